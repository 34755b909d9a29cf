// What the unified certification tool leaves for a project it has calculated: its
// reports (a verification PDF, a certification PDF) and the energy ratings XML, in the
// "Documentacion" folder beside the tool's project file (".ctehexml").
#pragma once

#include <string>

// Root element of the tool's results XML.
extern const char* const RAIZ_RESULTADOS_HU;

// The ratings of the results XML: one text per element (a letter "A" to "G"), empty
// while the file has not named it.
class infoHU {
 public:
  std::string co2_global, co2_calefaccion, co2_refrigeracion, co2_acs, co2_iluminacion;
  std::string epnr_global, epnr_calefaccion, epnr_refrigeracion, epnr_acs, epnr_iluminacion;

  // Reads the ratings of every "Calificacion" element under the root, in order (a later
  // one replaces only the values it holds). 1, with nothing changed, when the file
  // cannot be read, is not well formed (also when cut short) or has another root; 0
  // otherwise. Texts come back in
  // Windows-1252.
  int leer_resultados_hu(const std::string& ruta);
};

// The reports and ratings file found in a "Documentacion" folder (full paths, empty
// when there is none): the last PDF (in listing order) whose name holds "verificacion",
// the last one whose name holds "certificacion", and the first XML file.
struct FICHEROS_RESULTADOS_HU {
  std::string verificacion;
  std::string certificacion;
  std::string xml;
};
FICHEROS_RESULTADOS_HU BuscaResultadosHU(const std::string& carpeta_documentacion);

// The tool project's "Documentacion" folder, and the ratings file the tool writes there
// for it (named as the project file), from the path of the ".ctehexml".
std::string CarpetaDocumentacionHU(const std::string& ctehexml);
std::string RutaCalificacionHU(const std::string& ctehexml);

// Whether a rating is one of the letters the certificate scale has ("A" to "G").
bool LetraCalificacionValida(const std::string& calificacion);
