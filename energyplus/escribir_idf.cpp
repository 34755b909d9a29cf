#include <cctype>
#include <map>
#include <sstream>

#include "Utiles.h"
#include "idf_interno.h"
#include "os/files.h"

namespace {

std::string Minusculas(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Two elements whose IDF names are one, where EnergyPlus needs them apart (zones; the
// surfaces, windows and shades, which share one set of names): names that differ only in
// an accented letter, a separator or letter case ("Salón" and "Salon", "A,B" and "A;B").
// The message naming the first such pair, or "".
std::string NombresQueCoinciden(const XML_PROYECTO& proyecto) {
  const std::vector<std::pair<const char*, std::vector<const char*>>> grupos = {
      {"Los locales", {"LOCAL"}}, {"Las superficies", {"CERRAMIENTO", "HUECO", "SOMBRA"}}};
  for (const auto& [que, tipos] : grupos) {
    std::map<std::string, std::string> vistos;  // IDF name without case -> model name
    for (const char* tipo : tipos)
      for (const XML_BASE* e : ObjetosIdf<XML_BASE>(proyecto, tipo)) {
        const std::string idf = NombreIdf(e->name);
        const auto [it, nuevo] = vistos.emplace(Minusculas(idf), e->name);
        if (!nuevo && it->second != e->name)
          return std::string(que) + " \"" + it->second + "\" y \"" + e->name +
                 "\" tienen el mismo nombre en EnergyPlus (\"" + idf +
                 "\"): cambie el nombre de uno de ellos";
      }
  }
  return std::string();
}

}  // namespace

plataforma::Resultado escribir_idf(const XML_PROYECTO* proyecto, const std::string& ruta_plantilla,
                                   const std::string& ruta_salida, const std::string& ruta_variables,
                                   const CONFIG_IDF& configuracion, std::vector<std::string>* avisos,
                                   const SITIO_IDF& sitio) {
  auto falla = [](std::string motivo) { return plataforma::Resultado::Fallo(std::move(motivo)); };
  if (!proyecto) return falla("No hay proyecto que exportar");
  if (const std::string repetidos = NombresQueCoinciden(*proyecto); !repetidos.empty())
    return falla(repetidos);
  if (std::string capas = ComposicionesConDemasiadasCapas(*proyecto); !capas.empty())
    return falla(std::move(capas));
  std::string plantilla;
  if (!plataforma::LeeFichero(ruta_plantilla, plantilla))
    return falla("No se ha encontrado la plantilla de EnergyPlus: " + ruta_plantilla);

  // The template is copied as its bytes stand (each version's template is in the
  // encoding its version reads); what is written here is Windows-1252, turned into
  // UTF-8 for 9.0.
  const bool utf8 = configuracion.F_VERSION_EPLUS == "9.0";
  auto propio = [&](const std::string& texto) { return utf8 ? AnsiAUtf8(texto) : texto; };

  std::ostringstream copia;
  CopiaLineasIdf(copia, plantilla);
  std::string datos = propio("Version, " + configuracion.F_VERSION_EPLUS + ";\n") + copia.str();
  if (sitio.conocido) {
    SITIO_IDF propio_sitio = sitio;
    propio_sitio.nombre = propio(sitio.nombre);
    datos = ConSitio(std::move(datos), propio_sitio);
  }

  std::ostringstream generado;
  std::string variables;
  if (plataforma::LeeFichero(ruta_variables, variables)) CopiaLineasIdf(generado, variables);
  escribir_zonas(generado, *proyecto, configuracion, ruta_plantilla);
  escribir_superficies(generado, *proyecto, configuracion, avisos);
  datos += propio(generado.str());

  if (const auto escrito = plataforma::EscribeFicheroAtomico(ruta_salida, datos); !escrito)
    return falla("No se ha podido escribir el archivo " + ruta_salida + ": " + escrito.mensaje);
  return plataforma::Resultado::Bien();
}

plataforma::Resultado escribir_variables_salida(const std::string& ruta,
                                                const std::vector<std::string>& variables) {
  std::string datos;
  for (const std::string& v : variables) {
    if (plataforma::Resultado revisada = RevisaVariableSalida(v); !revisada) return revisada;
    datos += "Output:Variable,*," + v + "Always On;\n";
  }
  if (const auto escrito = plataforma::EscribeFicheroAtomico(ruta, datos); !escrito)
    return plataforma::Resultado::Fallo("No se ha podido escribir el archivo de variables de salida " + ruta +
                                        ": " + escrito.mensaje);
  return plataforma::Resultado::Bien();
}
