// The building's site in the composed IDF: the project's locality, found in the
// localities library, in place of the template's Site:Location.
#include <cctype>

#include "Utiles.h"
#include "XML_BD_LOCALIDADES.h"
#include "XML_DATOSHU.h"
#include "XML_PROYECTO.h"
#include "idf_interno.h"
#include "os/texto.h"

namespace {

// Walks communities, then provinces, then localities, matching each name exactly (letter case
// counts) against the project's data; it returns a pointer into `bd` for the first match, or
// nullptr when any level has no match.
const XML_LIB_LOCALIDAD* BuscaLocalidad(const XML_BD_LOCALIDADES& bd, const XML_DATOSHU& d) {
  for (const XML_LIB_COMUNIDAD& c : bd.comunidades)
    if (c.nombre == d.comunidad)
      for (const XML_LIB_PROVINCIA& p : c.provincias)
        if (p.nombre == d.provincia)
          for (const XML_LIB_LOCALIDAD& l : p.localidades)
            if (l.nombre == d.poblacion) return &l;
  return nullptr;
}

// True for an empty string too; only spaces count as blank, not tabs.
bool Blanco(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

// Where the object whose keyword is `clave` (in lower case; any letter case in the file,
// blanks before it) first begins, and where it ends (after its ';'); npos when there is
// none.
std::pair<size_t, size_t> ObjetoIdf(const std::string& idf, const std::string& clave) {
  for (size_t linea = 0; linea < idf.size();) {
    size_t i = idf.find_first_not_of(" \t", linea);
    // The keyword must be followed by at least one more character, so there is room for the comma
    // that the match requires.
    if (i != std::string::npos && idf.size() - i > clave.size()) {
      bool igual = true;
      // The file's character is lowered but `clave` is not, so `clave` must already be lower case.
      for (size_t k = 0; k < clave.size() && igual; ++k)
        igual = std::tolower(static_cast<unsigned char>(idf[i + k])) == clave[k];
      const size_t tras = idf.find_first_not_of(" \t", i + clave.size());
      // Blanks may come between the keyword and the comma, but nothing else may, so a longer
      // keyword that starts with `clave` is not taken for it.
      if (igual && tras != std::string::npos && idf[tras] == ',') {
        // The object's ';' outside comments.
        for (size_t j = tras; j < idf.size(); ++j) {
          // A '!' skips to the end of its line; the min keeps `j` in range when the comment has no
          // newline after it, so the loop then ends.
          if (idf[j] == '!') j = std::min(idf.find('\n', j), idf.size() - 1);
          else if (idf[j] == ';') {
            const size_t fin = idf.find('\n', j);
            // The range runs from the start of the keyword's line (indentation included) through
            // the newline after ';', so a replacement swaps whole lines.
            return {linea, fin == std::string::npos ? idf.size() : fin + 1};
          }
        }
        return {std::string::npos, std::string::npos};
      }
    }
    // Moves to the next line; a last line with no newline ends the search.
    const size_t fin = idf.find('\n', linea);
    if (fin == std::string::npos) break;
    linea = fin + 1;
  }
  return {std::string::npos, std::string::npos};
}

std::pair<size_t, size_t> ObjetoSitio(const std::string& idf) { return ObjetoIdf(idf, "site:location"); }

std::string Minusculas(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

std::string AvisoDiasDeDiseno(const std::string& plantilla, const SITIO_IDF& sitio) {
  // No warning is given when the site is unknown or the template has no design days.
  if (!sitio.conocido || ObjetoIdf(plantilla, "sizingperiod:designday").first == std::string::npos) return "";
  // The template's place: the name its Site:Location gives (its first field).
  std::string lugar;
  if (const auto [inicio, fin] = ObjetoSitio(plantilla); inicio != std::string::npos) {
    const size_t coma = plantilla.find(',', inicio);
    if (coma < fin) {
      // The name ends at the next ',', ';' or '!' and never goes past the object:
      // "Site:Location,\n  Madrid ,  !- Name" gives " Madrid " before trimming.
      const size_t hasta = plantilla.find_first_of(",;!", coma + 1);
      lugar = plantilla.substr(coma + 1, std::min(hasta, fin) - coma - 1);
      const size_t a = lugar.find_first_not_of(" \t\r\n");
      lugar = a == std::string::npos ? "" : lugar.substr(a, lugar.find_last_not_of(" \t\r\n") - a + 1);
    }
  }
  // The names are compared without regard to letter case, so a template already set for the
  // project's place gives no warning.
  if (!lugar.empty() && Minusculas(lugar) == Minusculas(sitio.nombre)) return "";
  return Utf8AAnsi("Los días de diseño (SizingPeriod:DesignDay) son los de la plantilla") +
         (lugar.empty() ? std::string() : " (" + lugar + ")") +
         Utf8AAnsi(": el programa no tiene días de diseño de ") + sitio.nombre;
}

SITIO_IDF SitioDelProyecto(const XML_PROYECTO& proyecto, const XML_BD_LOCALIDADES* localidades) {
  SITIO_IDF sitio;
  const std::vector<XML_DATOSHU*> datos = ObjetosIdf<XML_DATOSHU>(proyecto, "DATOS_HU");
  const XML_DATOSHU* d = datos.empty() ? nullptr : datos.front();
  // Each early return leaves `conocido` as it was and gives the reason in `motivo`.
  if (!d || Blanco(d->poblacion)) {
    sitio.motivo = Utf8AAnsi("el proyecto no tiene localidad");
    return sitio;
  }
  const std::string lugar = d->poblacion + " (" + d->provincia + ", " + d->comunidad + ")";
  const XML_LIB_LOCALIDAD* l = localidades ? BuscaLocalidad(*localidades, *d) : nullptr;
  if (!l) {
    sitio.motivo =
        Utf8AAnsi("la localidad ") + lugar + Utf8AAnsi(" no está en la base de datos de localidades");
    return sitio;
  }
  // Latitude, longitude and time zone are all needed; altitude has a fallback below.
  if (!l->posicion || !l->con_huso) {
    sitio.motivo = Utf8AAnsi(
                       "la base de datos de localidades no tiene la latitud, la longitud y el huso "
                       "horario de ") +
                   lugar;
    return sitio;
  }
  sitio.conocido = true;
  sitio.nombre = NombreIdf(d->poblacion);
  sitio.latitud = l->latitud;
  sitio.longitud = l->longitud;
  sitio.huso = l->huso_horario;
  const std::string_view alt = d->altitud;
  // The min turns npos (an empty or all-space altitude) into the end of the string.
  const size_t desde = std::min(alt.find_first_not_of(' '), alt.size());
  const plataforma::RealLeido leida = plataforma::LeeReal(alt.substr(desde));
  // The project's altitude is used when it parses with at least one character and no overflow, so
  // "  650" gives 650; otherwise the library's altitude is used.
  sitio.altitud = leida.largo > 0 && !leida.desborde ? leida.valor : l->altitud;
  return sitio;
}

std::string ConSitio(std::string idf, const SITIO_IDF& sitio) {
  const std::string objeto = "Site:Location,\n    " + sitio.nombre + ",                  !- Name\n    " +
                             NumeroIdf(sitio.latitud) + ",                   !- Latitude {deg}\n    " +
                             NumeroIdf(sitio.longitud) + ",                   !- Longitude {deg}\n    " +
                             NumeroIdf(sitio.huso) + ",                       !- Time Zone {hr}\n    " +
                             NumeroIdf(sitio.altitud) + ";                     !- Elevation {m}\n";
  const auto [inicio, fin] = ObjetoSitio(idf);
  // With no Site:Location present, the object is appended on a line of its own.
  if (inicio == std::string::npos) {
    if (!idf.empty() && idf.back() != '\n') idf += '\n';
    return idf + objeto;
  }
  return idf.replace(inicio, fin - inicio, objeto);
}
