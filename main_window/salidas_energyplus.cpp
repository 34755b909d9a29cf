#include "salidas_energyplus.h"

#include "XML_PROYECTO.h"
#include "pagina_energyplus.h"

namespace {

const char* const CLAVE_VERSION = "EPLUS_VERSION";
const char* const PREFIJO_VARIABLE = "EPLUS_VARIABLE_";

}  // namespace

bool SalidasEPlus(const XML_PROYECTO& proyecto, std::string& version, std::vector<std::string>& variables) {
  const XML_VBLE* v = proyecto.buscar_variable(CLAVE_VERSION, 0);
  if (!v) return false;
  version = v->valor_a_texto();
  variables.clear();
  for (size_t n = 0;; ++n) {
    const XML_VBLE* w = proyecto.buscar_variable(PREFIJO_VARIABLE + std::to_string(n), 0);
    if (!w) break;
    variables.push_back(w->valor_a_texto());
  }
  return true;
}

void GuardaSalidasEPlus(XML_PROYECTO& proyecto, const PaginaEnergyPlus& pagina) {
  const std::vector<std::string> variables = pagina.VariablesElegidas();
  const std::string version = pagina.Version();
  std::string antes_version;
  std::vector<std::string> antes;
  if (SalidasEPlus(proyecto, antes_version, antes) && antes_version == version && antes == variables) return;
  // The ones held before go (a shorter list leaves none of its tail), the new ones follow.
  for (size_t i = proyecto.variables.size(); i > 0; --i) {
    const std::string& clave = proyecto.variables[i - 1]->name;
    if (clave == CLAVE_VERSION || clave.rfind(PREFIJO_VARIABLE, 0) == 0) proyecto.quitar_variable(i - 1);
  }
  proyecto.agregar_variable(new XML_VBLE(CLAVE_VERSION, version, VBLE_EDITABLE));
  for (size_t n = 0; n < variables.size(); ++n)
    proyecto.agregar_variable(
        new XML_VBLE(PREFIJO_VARIABLE + std::to_string(n), variables[n], VBLE_EDITABLE));
}

void MuestraSalidasEPlus(PaginaEnergyPlus& pagina, const XML_PROYECTO& proyecto) {
  std::string version;
  std::vector<std::string> variables;
  if (!SalidasEPlus(proyecto, version, variables)) {
    pagina.PonVersion(VERSION_EPLUS_INICIAL);
    pagina.LlenaListasVariables();
    return;
  }
  pagina.MuestraSalidas(version, variables);
}
