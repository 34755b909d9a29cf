#include "infoHU.h"

#include <cstring>
#include <vector>

#include "Utiles.h"
#include "os/codepage.h"
#include "xmlParser.h"

const char* const RAIZ_RESULTADOS_HU = "DatosEnergeticosDelEdificio";

namespace {

// The text of the child of that name, CDATA sections included (the first one, the name compared without regard
// to case), when there is such a child; `utf8` when the file was read as UTF-8.
void CopiaHijo(const XMLNode& padre, const char* nombre, bool utf8, std::string& destino) {
  const XMLNode hijo = padre.childNamed(nombre);
  if (hijo.isEmpty()) return;
  const std::string t = hijo.textContent();
  destino = utf8 ? Utf8AAnsi(t) : t;
}

void CopiaGrupo(const XMLNode& grupo, bool utf8, std::string& global, std::string& calefaccion,
                std::string& refrigeracion, std::string& acs, std::string& iluminacion) {
  if (grupo.isEmpty()) return;
  CopiaHijo(grupo, "Global", utf8, global);
  CopiaHijo(grupo, "Calefaccion", utf8, calefaccion);
  CopiaHijo(grupo, "Refrigeracion", utf8, refrigeracion);
  CopiaHijo(grupo, "ACS", utf8, acs);
  CopiaHijo(grupo, "Iluminacion", utf8, iluminacion);
}

std::string SinSeparadorFinal(std::string ruta) {
  while (ruta.size() > 1 && (ruta.back() == '/' || ruta.back() == '\\')) ruta.pop_back();
  return ruta;
}

}  // namespace

int infoHU::leer_resultados_hu(const std::string& ruta) {
  // The tool writes whole, well-formed files: one cut short (still being written, or
  // broken) is not read for what it may hold.
  XMLResults resultado;
  const XMLNode raiz =
      XMLNode::parseFile(plataforma::RutaLocal(ruta).c_str(), RAIZ_RESULTADOS_HU, &resultado);
  if (raiz.isEmpty() || resultado.error != eXMLErrorNone) return 1;
  const bool utf8 = resultado.encoding == char_encoding_UTF8;
  for (int i = 0; i < raiz.childCount(); ++i) {
    const XMLNode hijo = raiz.child(i);
    if (hijo.isEmpty() || !hijo.name() || std::strcmp(hijo.name(), "Calificacion") != 0) continue;
    CopiaGrupo(hijo.childNamed("EmisionesCO2"), utf8, co2_global, co2_calefaccion, co2_refrigeracion, co2_acs,
               co2_iluminacion);
    CopiaGrupo(hijo.childNamed("EnergiaPrimariaNoRenovable"), utf8, epnr_global, epnr_calefaccion,
               epnr_refrigeracion, epnr_acs, epnr_iluminacion);
  }
  return 0;
}

FICHEROS_RESULTADOS_HU BuscaResultadosHU(const std::string& carpeta_documentacion) {
  FICHEROS_RESULTADOS_HU r;
  const std::string carpeta = SinSeparadorFinal(carpeta_documentacion);
  std::vector<std::string> pdf, xml;
  ListaFicheros(carpeta + "/*.pdf", pdf);
  ListaFicheros(carpeta + "/*.xml", xml);
  // The file system's names (UTF-8) joined to the folder as the program holds paths.
  for (std::vector<std::string>* lista : {&pdf, &xml})
    for (std::string& nombre : *lista)
      if (plataforma::EsUtf8Valido(nombre)) nombre = Utf8AAnsi(nombre);
  for (const std::string& nombre : pdf) {
    if (nombre.find("verificacion") != std::string::npos) r.verificacion = carpeta + "/" + nombre;
    if (nombre.find("certificacion") != std::string::npos) r.certificacion = carpeta + "/" + nombre;
  }
  if (!xml.empty()) r.xml = carpeta + "/" + xml.front();
  return r;
}

std::string CarpetaDocumentacionHU(const std::string& ctehexml) {
  return DirectorioDe(ctehexml) + "/Documentacion";
}

std::string RutaCalificacionHU(const std::string& ctehexml) {
  return CarpetaDocumentacionHU(ctehexml) + "/" + SinExtension(NombreFicheroDe(ctehexml)) + ".xml";
}

bool LetraCalificacionValida(const std::string& calificacion) {
  return calificacion.size() == 1 && calificacion[0] >= 'A' && calificacion[0] <= 'G';
}
