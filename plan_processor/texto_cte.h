// What the LIDER ".cte" writer and the CE3 writer share: the template read line by line,
// the output text with CR LF line ends, and the blocks both write for storeys and spaces
// (the placeholder and outline polygons, FLOOR and SPACE). Where the two differ (how a
// space is named, what follows each space polygon) the caller says so.
#pragma once

#include "dobles_alturas_cte.h"
#include "edificio.h"
#include "escritores.h"

#include "os/nombres_propios.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class dxfLWPolyline;

// The template's lines, read as a text stream reads them: each without its line end (LF
// or CR LF). The reader stays good while the template has more to read; the read that
// meets its end (the empty text after a final line end, or a last line without one)
// leaves it no longer good.
class PLANTILLA_TEXTO {
 public:
  // Reads the whole file; false (and never good) when it cannot be read.
  bool Abre(const std::string& ruta);
  bool Buena() const { return buena_; }
  // The next line; "" once the reader is no longer good.
  std::string Lee();
  // The whole template as read.
  const std::string& Datos() const { return datos_; }

 private:
  std::string datos_;
  size_t pos_ = 0;
  bool buena_ = false;
};

// The text of an output file, each line ended with CR LF. It is held in pieces of about
// a megabyte, so that a large text is never copied to grow.
class TEXTO_CTE {
 public:
  // One line from its parts (texts, and single characters).
  template <class... PARTES>
  void Linea(const PARTES&... partes) {
    (Pon(partes), ...);
    Pon(std::string_view("\r\n"));
  }
  // The line without a line end (the last line of a template that has none).
  void Parte(std::string_view texto) { Pon(texto); }
  // Whether the text holds `que` anywhere.
  bool Contiene(std::string_view que) const;
  // The pieces of the text, in order.
  const std::vector<std::string>& Tramos() const { return tramos_; }
  // The whole text in one string.
  std::string Texto() const;

 private:
  static constexpr size_t kTramo = size_t(1) << 20;
  void Pon(std::string_view texto) {
    if (tramos_.empty() || tramos_.back().size() + texto.size() > kTramo) {
      tramos_.emplace_back();
      tramos_.back().reserve(std::max(kTramo, texto.size()));
    }
    tramos_.back() += texto;
  }
  void Pon(char c) { Pon(std::string_view(&c, 1)); }
  std::vector<std::string> tramos_;
};

inline bool Contiene(const std::string& linea, std::string_view que) {
  return linea.find(que) != std::string::npos;
}

// The conditions every space is given (SYSTEM-CONDITIONS and SPACE-CONDITIONS).
constexpr const char* NOMBRE_CONDICIONES = "Res-Acondicionado";

// Markers of the template sections.
constexpr std::string_view MARCA_POLIGONOS = "$             POLIGONOS";
constexpr std::string_view SEPARADOR_CORTO = "$ -----------------------------------";
constexpr std::string_view SEPARADOR_LARGO =
    "$ ------------------------------------------------------------------";

// The handle of a polyline in the model ("" for one it does not know).
std::string HandleDe(const dxfModel& modelo, const dxfLWPolyline* polilinea);

// "V<k> =( x, y )" lines of a polygon block, k from 1, with the coordinates multiplied by
// `signo`; then "..".
void EscribePoligono(TEXTO_CTE& salida, const std::string& nombre, int n, const double* x, const double* y,
                     double signo = 1.0);

// The names the text gives its storeys and polygons: "PLANTA_<n>", "POLY_PLANTA_<n>" and
// "P_<handle>" of each space outline and slab, each of its own. The spaces' names, as the
// text writes them, are taken first; a name a space holds, or one given before, is
// numbered as a namesake's piece ("PLANTA_1[[1]]"). What the text names after them (walls,
// windows) asks the same registry.
class NOMBRES_CTE {
 public:
  NOMBRES_CTE(const dxfModel& modelo, const std::vector<PLANTA*>& plantas,
              const std::vector<std::string>& espacios);
  const std::string& Planta(size_t i) const { return plantas_[i]; }
  const std::string& PoligonoPlanta(size_t i) const { return poligonosPlantas_[i]; }
  // The polygon of a space's outline or of a slab.
  std::string Poligono(const dxfLWPolyline* p) const;
  plataforma::NOMBRES_PROPIOS& Registro() { return registro_; }

 private:
  const dxfModel& modelo_;
  plataforma::NOMBRES_PROPIOS registro_;
  std::vector<std::string> plantas_, poligonosPlantas_;
  std::unordered_map<const dxfLWPolyline*, std::string> poligonos_;
};

// Called after each space's outline polygon (and given the storey and space positions
// from 0).
using TRAS_ESPACIO = std::function<void(size_t planta, size_t espacio, ESPACIO* e)>;

// The polygon section: for every storey its placeholder polygon "POLY_PLANTA_<n>" (a
// 0.5 m square), then the outline polygon "P_<handle>" of each of its spaces. With
// `dobles`, the upper pieces of a double-height room written as one SPACE are passed over.
void EscribePoligonosEdificio(TEXTO_CTE& salida, const NOMBRES_CTE& nombres,
                              const std::vector<PLANTA*>& plantas, const TRAS_ESPACIO& trasEspacio = nullptr,
                              const DOBLES_ALTURAS_CTE* dobles = nullptr);

// The name a writer gives to space j of storey i (both from 0).
using NOMBRE_ESPACIO = std::function<std::string(size_t planta, size_t espacio, ESPACIO* e)>;

// One FLOOR block per storey, each followed by the SPACE block of each of its spaces and
// whatever `trasEspacio` adds after it. Both are as high as the storey; with `dobles`, a
// double-height room written as one SPACE has it with its lowest piece, as high as all its
// storeys, and its upper pieces have none (their positions stay theirs).
void EscribePlantasYEspacios(TEXTO_CTE& salida, const NOMBRES_CTE& nombres,
                             const std::vector<PLANTA*>& plantas, const NOMBRE_ESPACIO& nombreEspacio,
                             const TRAS_ESPACIO& trasEspacio = nullptr,
                             const DOBLES_ALTURAS_CTE* dobles = nullptr);

// Puts the text in place of the output file through the atomic writer; a failure says
// the file was not written (TextoNoEscrito).
plataforma::Resultado GuardaTextoCte(const std::string& ruta, const TEXTO_CTE& salida);
// A section the writer fills, found by the text of its marker line.
struct MARCA_PLANTILLA {
  std::string_view texto;
  const char* nombre;  // as the message names it
};
// Each marker must stand once in the template: a template without one would give a file
// without the building, one with it twice the building twice. The failure names the
// template and the section.
plataforma::Resultado CompruebaMarcasPlantilla(const std::string& datos, const std::string& ruta,
                                               const char* tipo,
                                               std::initializer_list<MARCA_PLANTILLA> marcas);
// A space joined from several outlines (UNIR_ESPACIOS) is no SPACE of these texts: a
// SPACE is one polygon, and its walls are placed by the sides of that polygon. A failure
// names each such space, with its outlines, walls and windows, and says the file `ruta`
// (of kind `tipo`) is not written; a building without them passes.
plataforma::Resultado CompruebaEspaciosDeUnContorno(const std::vector<PLANTA*>& plantas,
                                                    const std::string& ruta, const char* tipo);
// Reads the template; a failure says the template cannot be read.
plataforma::Resultado AbrePlantillaCte(PLANTILLA_TEXTO& plantilla, const std::string& ruta);
