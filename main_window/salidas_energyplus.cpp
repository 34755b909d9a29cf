/*
 * Reads, saves and shows a project's EnergyPlus output choice, which the project holds as its own
 * variables: a version under CLAVE_VERSION and output variables named PREFIJO_VARIABLE plus a
 * number. SalidasEPlus gathers the numbered variables, keeps the unbroken run from 0 that
 * RevisaVariableSalida accepts, and names every other one in avisos. GuardaSalidasEPlus rewrites
 * all of them from the page unless a clean read already matches it. MuestraSalidasEPlus fills the
 * page from that read, or with the starting version and lists when there is no version, and then
 * shows the avisos in one message.
 */
#include "salidas_energyplus.h"

#include "Utiles.h"
#include "XML_PROYECTO.h"
#include "idf.h"
#include "pagina_energyplus.h"
#include "ui/dialogos.h"

namespace {

const char* const CLAVE_VERSION = "EPLUS_VERSION";
const char* const PREFIJO_VARIABLE = "EPLUS_VARIABLE_";

// The number of a key "EPLUS_VARIABLE_<n>" as the save writes it (decimal, no leading
// zero); -1 for any other text after the prefix.
long NumeroDeClave(std::string_view clave) {
  // The caller has already checked that the key starts with the prefix, so only the number is left
  // here.
  const std::string_view numero = clave.substr(std::string_view(PREFIJO_VARIABLE).size());
  // Leading zeros would let "EPLUS_VARIABLE_01" and "EPLUS_VARIABLE_1" both claim slot 1, so they
  // are refused. Nine digits at most keeps n within a 32-bit long.
  if (numero.empty() || numero.size() > 9 || (numero.size() > 1 && numero[0] == '0')) return -1;
  long n = 0;
  for (const char c : numero) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

}  // namespace

bool SalidasEPlus(const XML_PROYECTO& proyecto, SALIDAS_EPLUS& salidas) {
  salidas = SALIDAS_EPLUS();
  const XML_VBLE* v = proyecto.buscar_variable(CLAVE_VERSION, 0);
  // The numbered variables in one pass: the run from 0 is the choice, in order.
  std::vector<const XML_VBLE*> numeradas;
  for (const XML_VBLE* w : proyecto.variables)
    if (w->name.str().rfind(PREFIJO_VARIABLE, 0) == 0) numeradas.push_back(w);
  // A run from 0 can be no longer than the count of numbered variables, so any number at or past
  // it falls outside the run. When two keys give the same number, the first one seen takes the
  // slot.
  std::vector<const XML_VBLE*> por_numero(numeradas.size(), nullptr);
  for (const XML_VBLE* w : numeradas) {
    const long n = NumeroDeClave(w->name.str());
    if (n >= 0 && static_cast<size_t>(n) < por_numero.size() && !por_numero[static_cast<size_t>(n)])
      por_numero[static_cast<size_t>(n)] = w;
  }
  // The run's length is the count of slots filled from 0, e.g. numbers 0, 1 and 3 give slots [0,
  // 1, null] and a run of 2.
  size_t seguidas = 0;
  while (seguidas < por_numero.size() && por_numero[seguidas]) ++seguidas;
  // Without a version, every numbered variable is reported, version stays empty and nothing is
  // chosen.
  if (!v) {
    for (const XML_VBLE* w : numeradas)
      salidas.avisos.push_back(w->name.str() + Utf8AAnsi(": no se usa, porque el proyecto no tiene ") +
                               CLAVE_VERSION);
    return false;
  }
  salidas.version = v->valor_a_texto();
  // A variable that fails its check is reported, but it still counts toward the run, so the
  // variables after it keep their place.
  for (size_t n = 0; n < seguidas; ++n) {
    const std::string texto = por_numero[n]->valor_a_texto();
    if (const plataforma::Resultado revisada = RevisaVariableSalida(texto); !revisada)
      salidas.avisos.push_back(por_numero[n]->name.str() + ": " + revisada.mensaje);
    else salidas.variables.push_back(texto);
  }
  // With a run of 2 this reads "la última es EPLUS_VARIABLE_1"; with no run it says that 0 is
  // missing.
  const std::string ultima =
      seguidas ? Utf8AAnsi("la última es ") + PREFIJO_VARIABLE + std::to_string(seguidas - 1)
               : std::string("falta ") + PREFIJO_VARIABLE + "0";
  for (const XML_VBLE* w : numeradas) {
    const long n = NumeroDeClave(w->name.str());
    // Only the holders of the run's slots are skipped: duplicates, numbers past a gap and
    // malformed keys are each reported once.
    if (n >= 0 && static_cast<size_t>(n) < seguidas && por_numero[static_cast<size_t>(n)] == w) continue;
    salidas.avisos.push_back(w->name.str() +
                             Utf8AAnsi(": no se usa, porque su número no sigue a los de las "
                                       "anteriores (") +
                             ultima + ")");
  }
  return true;
}

void GuardaSalidasEPlus(XML_PROYECTO& proyecto, const PaginaEnergyPlus& pagina) {
  const std::vector<std::string> variables = pagina.VariablesElegidas();
  const std::string version = pagina.Version();
  SALIDAS_EPLUS antes;
  // The project is left untouched only when the earlier read had no avisos and matches the page
  // exactly.
  if (SalidasEPlus(proyecto, antes) && antes.avisos.empty() && antes.version == version &&
      antes.variables == variables)
    return;
  // The ones held before go (a shorter list leaves none of its tail), the new ones follow.
  for (size_t i = proyecto.variables.size(); i > 0; --i) {
    const std::string& clave = proyecto.variables[i - 1]->name;
    if (clave == CLAVE_VERSION || clave.rfind(PREFIJO_VARIABLE, 0) == 0) proyecto.quitar_variable(i - 1);
  }
  // The version and then the numbers 0, 1… are written with no gap, so a later read gets the whole
  // list as its run.
  proyecto.agregar_variable(new XML_VBLE(CLAVE_VERSION, version, VBLE_EDITABLE));
  for (size_t n = 0; n < variables.size(); ++n)
    proyecto.agregar_variable(
        new XML_VBLE(PREFIJO_VARIABLE + std::to_string(n), variables[n], VBLE_EDITABLE));
}

void MuestraSalidasEPlus(PaginaEnergyPlus& pagina, const XML_PROYECTO& proyecto) {
  SALIDAS_EPLUS salidas;
  // On false, salidas still carries the avisos, and they are shown below.
  if (SalidasEPlus(proyecto, salidas)) {
    pagina.MuestraSalidas(salidas.version, salidas.variables);
  } else {
    pagina.PonVersion(VERSION_EPLUS_INICIAL);
    pagina.LlenaListasVariables();
  }
  if (salidas.avisos.empty()) return;
  // The heading goes first, so the message lists the avisos under it.
  salidas.avisos.insert(
      salidas.avisos.begin(),
      Utf8AAnsi("Estas variables de salida de EnergyPlus del proyecto no se usan; se guardan "
                "como estaban mientras no cambie la selección de variables:"));
  plataforma::ui::MensajeLista(salidas.avisos, "Aviso");
}
