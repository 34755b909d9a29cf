#include <sstream>

#include "Utiles.h"
#include "idf_interno.h"
#include "os/files.h"

bool escribir_idf(const XML_PROYECTO* proyecto, const std::string& ruta_plantilla,
                  const std::string& ruta_salida, const std::string& ruta_variables,
                  const CONFIG_IDF& configuracion, std::string* error, std::vector<std::string>* avisos) {
  auto falla = [&](const std::string& motivo) {
    if (error) *error = motivo;
    return false;
  };
  if (!proyecto) return falla("No hay proyecto que exportar");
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

  std::ostringstream generado;
  std::string variables;
  if (plataforma::LeeFichero(ruta_variables, variables)) CopiaLineasIdf(generado, variables);
  escribir_zonas(generado, *proyecto, configuracion, ruta_plantilla);
  escribir_superficies(generado, *proyecto, configuracion, avisos);
  datos += propio(generado.str());

  std::string motivo;
  if (!plataforma::EscribeFicheroAtomico(ruta_salida, datos, &motivo))
    return falla("No se ha podido escribir el archivo " + ruta_salida + ": " + motivo);
  return true;
}

bool escribir_variables_salida(const std::string& ruta, const std::vector<std::string>& variables) {
  std::string datos;
  for (const std::string& v : variables) datos += "Output:Variable,*," + v + "Always On;\n";
  return plataforma::EscribeFicheroAtomico(ruta, datos);
}
