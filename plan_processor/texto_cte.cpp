/*
 * Reads a template into memory and hands it out line by line, collects output text in pieces of
 * about a megabyte, names storeys and polygons through one registry, and writes the storey, space
 * and polygon blocks that both text writers share. NOMBRES_CTE is built first, and every block
 * writer takes its names from it. EscribePoligonosEdificio and EscribePlantasYEspacios walk the
 * storeys and spaces in the same order and pass over the same spaces under `dobles`, so
 * `trasEspacio` sees the same (i, j) pairs in both. The checks return a Resultado, and
 * GuardaTextoCte writes the pieces through an atomic file that is discarded on any failure.
 */
#include "texto_cte.h"

#include "registro.h"

#include "os/files.h"
#include "os/nombres_bloques.h"
#include "os/texto.h"

#include "dxf/dxfModel.h"
#include "dxf/entities/dxfLWPolyline.h"

using plataforma::FormateaEntero;
using plataforma::FormateaNumero;
using plataforma::FormateaReal3;

// Each call starts over: the old text and position are dropped, and the reader is good only if the
// file was read.
bool PLANTILLA_TEXTO::Abre(const std::string& ruta) {
  datos_.clear();
  pos_ = 0;
  buena_ = static_cast<bool>(plataforma::LeeFichero(ruta, datos_));
  // A failed read leaves Datos() empty, so nothing half-read is searched by the marker checks.
  if (!buena_) datos_.clear();
  return buena_;
}

std::string PLANTILLA_TEXTO::Lee() {
  if (!buena_) return std::string();
  std::string linea(plataforma::SiguienteLinea(datos_, pos_));
  buena_ = pos_ <= datos_.size();  // a last line without its line feed ends the file
  return linea;
}

bool TEXTO_CTE::Contiene(std::string_view que) const {
  // The empty text is held by any text, even one with no pieces.
  if (que.empty()) return true;
  for (size_t i = 0; i < tramos_.size(); ++i) {
    if (tramos_[i].find(que) != std::string::npos) return true;
    // Across the joint with the next piece.
    if (i + 1 == tramos_.size() || que.size() < 2) continue;
    const std::string& a = tramos_[i];
    const std::string& b = tramos_[i + 1];
    const size_t n = que.size() - 1;
    // A piece shorter than n gives all of itself.
    std::string junta = a.substr(a.size() - std::min(n, a.size()));
    junta.append(b, 0, std::min(n, b.size()));
    if (junta.find(que) != std::string::npos) return true;
  }
  return false;
}

std::string TEXTO_CTE::Texto() const {
  size_t n = 0;
  for (const std::string& t : tramos_) n += t.size();
  std::string texto;
  // The size is reserved in advance, so joining the pieces allocates only once.
  texto.reserve(n);
  for (const std::string& t : tramos_) texto += t;
  return texto;
}

std::string HandleDe(const dxfModel& modelo, const dxfLWPolyline* polilinea) {
  // A null polyline and a polyline with no handle in the model both give the empty name.
  const char* h = polilinea ? modelo.handleOfElement(polilinea) : nullptr;
  return h ? h : "";
}

// With signo -1 every vertex is mirrored through the origin. For example, the vertex (2, 3) is
// written as (-2, -3).
void EscribePoligono(TEXTO_CTE& salida, const std::string& nombre, int n, const double* x, const double* y,
                     double signo) {
  salida.Linea('"', nombre, "\" = POLYGON");
  for (int k = 0; k < n; ++k)
    salida.Linea('V', FormateaEntero(k + 1), " =( ", FormateaReal3(signo * x[k]), ", ",
                 FormateaReal3(signo * y[k]), " )");
  salida.Linea("..");
}

// The order of registration decides which name gets a namesake's suffix: the names of the storeys
// come first, then the outline of each space, then its slabs.
NOMBRES_CTE::NOMBRES_CTE(const dxfModel& modelo, const std::vector<PLANTA*>& plantas,
                         const std::vector<std::string>& espacios)
    : modelo_(modelo), registro_(plataforma::REGLA_PIEZA, espacios) {
  for (size_t i = 0; i < plantas.size(); ++i) {
    plantas_.push_back(registro_.Propio("PLANTA_" + FormateaEntero(static_cast<long long>(i + 1))));
    poligonosPlantas_.push_back(
        registro_.Propio("POLY_PLANTA_" + FormateaEntero(static_cast<long long>(i + 1))));
  }
  for (const PLANTA* p : plantas)
    for (const ESPACIO* e : p->espacios) {
      if (e->contorno)
        poligonos_.emplace(e->contorno, registro_.Propio("P_" + HandleDe(modelo, e->contorno)));
      for (const FORJADO* f : e->forjados)
        if (f->poligono && !poligonos_.count(f->poligono))
          poligonos_.emplace(f->poligono, registro_.Propio("P_" + HandleDe(modelo, f->poligono)));
    }
}

std::string NOMBRES_CTE::Poligono(const dxfLWPolyline* p) const {
  const auto it = poligonos_.find(p);
  // A polyline the constructor did not register gets the plain "P_<handle>", and the registry is
  // not asked.
  return it != poligonos_.end() ? it->second : "P_" + HandleDe(modelo_, p);
}

namespace {

// Every storey gets the same fixed 0.5 m square, and only its name differs.
void EscribePoligonoPlanta(TEXTO_CTE& salida, const NOMBRES_CTE& nombres, size_t i) {
  salida.Linea('"', nombres.PoligonoPlanta(i), "\" = POLYGON");
  salida.Linea("V1=(0,0)");
  salida.Linea("V2=(0.5,0)");
  salida.Linea("V3=(0.5,0.5)");
  salida.Linea("V4=(0,0.5)");
  salida.Linea("..");
}

void EscribePlanta(TEXTO_CTE& salida, const NOMBRES_CTE& nombres, size_t i, double cota, double altura) {
  const std::string h = FormateaNumero(altura);
  salida.Linea('"', nombres.Planta(i), "\" = FLOOR");
  // The level is written to at most three decimals, without trailing zeros.
  salida.Linea("Z = ", plataforma::FormateaRealSinCeros(cota, 3));
  salida.Linea("POLYGON = \"", nombres.PoligonoPlanta(i), '"');
  salida.Linea("FLOOR-HEIGHT  = ", h);
  salida.Linea("SPACE-HEIGHT  = ", h);
  salida.Linea("SHAPE  = POLYGON");
  // The storeys are chained through PREVIOUS, each to the one before it, and the first names
  // "Ninguna".
  salida.Linea("PREVIOUS  = \"", i == 0 ? std::string("Ninguna") : nombres.Planta(i - 1), '"');
  salida.Linea("..");
}

void EscribeEspacio(TEXTO_CTE& salida, const std::string& nombre, const std::string& altura,
                    const std::string& poligono) {
  constexpr std::string_view tipo = "SPACE-TYPE  = \"Residencial\"";
  salida.Linea('"', nombre, "\" = SPACE");
  salida.Linea("HEIGHT  = ", altura);
  salida.Linea("SHAPE  = POLYGON");
  salida.Linea("POLYGON  = \"", poligono, '"');
  salida.Linea("TYPE  = CONDITIONED");
  salida.Linea(tipo);
  salida.Linea(tipo);
  salida.Linea("SYSTEM-CONDITIONS  = \"", NOMBRE_CONDICIONES, '"');
  salida.Linea("SPACE-CONDITIONS  = \"", NOMBRE_CONDICIONES, '"');
  salida.Linea("FLOOR-WEIGHT  = 0");
  salida.Linea("MULTIPLIER  = 1");
  salida.Linea("MULTIPLIED  = 0");
  salida.Linea("PILLARS-NUMBERS  = 0");
  salida.Linea("INTERIOR-RADIATION  = FIXED");
  salida.Linea("POWER  = 4.4");
  salida.Linea("VEEI-OBJ  = 7.000000");
  salida.Linea("VEEI-REF  = 10.000000");
  salida.Linea("AIR-CHANGES/HR  = 1.000000");
  salida.Linea("..");
}

}  // namespace

void EscribePoligonosEdificio(TEXTO_CTE& salida, const NOMBRES_CTE& nombres,
                              const std::vector<PLANTA*>& plantas, const TRAS_ESPACIO& trasEspacio,
                              const DOBLES_ALTURAS_CTE* dobles) {
  for (size_t i = 0; i < plantas.size(); ++i) {
    // Every storey gets its placeholder, the ones without spaces too: their FLOOR block
    // names it all the same.
    EscribePoligonoPlanta(salida, nombres, i);
    const std::vector<ESPACIO*>& espacios = plantas[i]->espacios;
    for (size_t j = 0; j < espacios.size(); ++j) {
      // The upper pieces of a double-height room written as one SPACE get no polygon here, just as
      // they get no SPACE in EscribePlantasYEspacios.
      if (dobles && !dobles->TieneBloque(espacios[j])) continue;
      const dxfLWPolyline* c = espacios[j]->contorno;
      if (c)
        EscribePoligono(salida, nombres.Poligono(c), c->getNumVertices(), c->getXCoords(), c->getYCoords());
      // A space without an outline writes no polygon, but trasEspacio still runs for it.
      if (trasEspacio) trasEspacio(i, j, espacios[j]);
    }
  }
}

void EscribePlantasYEspacios(TEXTO_CTE& salida, const NOMBRES_CTE& nombres,
                             const std::vector<PLANTA*>& plantas, const NOMBRE_ESPACIO& nombreEspacio,
                             const TRAS_ESPACIO& trasEspacio, const DOBLES_ALTURAS_CTE* dobles) {
  for (size_t i = 0; i < plantas.size(); ++i) {
    const double altura = plantas[i]->altura;
    EscribePlanta(salida, nombres, i, plantas[i]->cota, altura);
    const std::string textoAltura = FormateaNumero(altura);
    const std::vector<ESPACIO*>& espacios = plantas[i]->espacios;
    for (size_t j = 0; j < espacios.size(); ++j) {
      ESPACIO* e = espacios[j];
      if (dobles && !dobles->TieneBloque(e)) continue;
      // Only a space that `dobles` knows gets its own height from Altura(e, altura). Every other
      // space takes the storey's height, which is formatted once per storey.
      const std::string alturaEspacio =
          dobles && dobles->DeEspacio(e) ? FormateaNumero(dobles->Altura(e, altura)) : textoAltura;
      EscribeEspacio(salida, nombreEspacio(i, j, e), alturaEspacio, nombres.Poligono(e->contorno));
      if (trasEspacio) trasEspacio(i, j, e);
    }
  }
}

plataforma::Resultado GuardaTextoCte(const std::string& ruta, const TEXTO_CTE& salida) {
  plataforma::FicheroAtomico fichero;
  bool escrito = fichero.Abre(ruta);
  // Once a write fails, the && stops every later write.
  for (const std::string& tramo : salida.Tramos()) escrito = escrito && fichero.Escribe(tramo);
  if (escrito && fichero.Cierra()) return plataforma::Resultado::Bien();
  // The error is read before Descarta, which may clear it.
  const std::string motivo = fichero.Error();
  fichero.Descarta();
  return plataforma::Resultado::Fallo(TextoNoEscrito(ruta, motivo));
}

plataforma::Resultado AbrePlantillaCte(PLANTILLA_TEXTO& plantilla, const std::string& ruta) {
  if (plantilla.Abre(ruta)) return plataforma::Resultado::Bien();
  return plataforma::Resultado::Fallo("ERROR: NO SE PUEDE LEER LA PLANTILLA: " + ruta);
}

plataforma::Resultado CompruebaMarcasPlantilla(const std::string& datos, const std::string& ruta,
                                               const char* tipo,
                                               std::initializer_list<MARCA_PLANTILLA> marcas) {
  for (const MARCA_PLANTILLA& m : marcas) {
    int veces = 0;
    // The count skips past each match, so overlapping occurrences count once. Exactly one
    // occurrence passes, and zero or two or more fail with the message for that case.
    for (size_t i = 0; (i = datos.find(m.texto, i)) != std::string::npos; i += m.texto.size()) ++veces;
    if (veces == 1) continue;
    return plataforma::Resultado::Fallo(
        "ERROR: LA PLANTILLA " + std::string(tipo) + " " + plataforma::Entrecomilla(ruta) +
        (veces == 0 ? " NO TIENE LA SECCION " : " TIENE REPETIDA LA SECCION ") + m.nombre +
        ": NO ES UNA PLANTILLA QUE SE PUEDA RELLENAR");
  }
  return plataforma::Resultado::Bien();
}

plataforma::Resultado CompruebaEspaciosDeUnContorno(const std::vector<PLANTA*>& plantas,
                                                    const std::string& ruta, const char* tipo) {
  std::string unidos;
  for (const PLANTA* p : plantas)
    for (const ESPACIO* e : p->espacios) {
      // Only spaces joined from two or more outlines are listed, each on its own indented line.
      if (e->contornos.size() < 2) continue;
      const auto n = [](size_t k) { return plataforma::FormateaEntero(static_cast<long long>(k)); };
      unidos += "\n  EL ESPACIO " + plataforma::NombreVisible(e->nombre) + ", DE " + n(e->contornos.size()) +
                " CONTORNOS, CON " + n(e->cerramientos.size()) + " MUROS Y " + n(e->huecos.size()) +
                " VENTANAS";
    }
  if (unidos.empty()) return plataforma::Resultado::Bien();
  return plataforma::Resultado::Fallo("ERROR: NO SE ESCRIBE EL ARCHIVO " + std::string(tipo) + " " + ruta +
                                      ": LOS ESPACIOS UNIDOS (UNIR_ESPACIOS) NO CABEN EN EL, QUE DA A CADA "
                                      "ESPACIO UN SOLO CONTORNO:" +
                                      unidos);
}

std::string TextoNoEscrito(const std::string& ruta, const std::string& motivo) {
  // An empty reason adds no parentheses.
  return "ERROR: NO SE HA PODIDO ESCRIBIR EL ARCHIVO: " + ruta + (motivo.empty() ? "" : " (" + motivo + ")");
}
