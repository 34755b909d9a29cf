// The EnergyPlus output chosen for a project on the page "Sistemas EnergyPlus" (the
// version and the output variables), kept with the project: the root attributes
// "EPLUS_VERSION" and "EPLUS_VARIABLE_0", "EPLUS_VARIABLE_1"... of its file, in order.
// A project saved without them shows the version the program starts with and its
// preselected variables.
#pragma once

#include <string>
#include <vector>

class PaginaEnergyPlus;
class XML_PROYECTO;

// The item of the version box the program starts with ("9.0").
constexpr int VERSION_EPLUS_INICIAL = 2;

// The project's choice as its file gave it.
struct SALIDAS_EPLUS {
  std::string version;
  // EPLUS_VARIABLE_0, _1... up to the first number missing, but those the IDF cannot
  // take as one object (RevisaVariableSalida).
  std::vector<std::string> variables;
  // Each attribute left out, named with why: a variable the IDF cannot take, one whose
  // number does not follow the others, variables without a version. The project keeps
  // them as they came until the page's choice replaces them.
  std::vector<std::string> avisos;
};

// The project's choice; false, nothing given but what was left out, when it holds no
// version.
bool SalidasEPlus(const XML_PROYECTO& proyecto, SALIDAS_EPLUS& salidas);
// The project's choice becomes the one on the page (replacing any it held).
void GuardaSalidasEPlus(XML_PROYECTO& proyecto, const PaginaEnergyPlus& pagina);
// The page shows the project's choice, or the program's start without one; what was left
// out of it (SALIDAS_EPLUS::avisos) is said in one message.
void MuestraSalidasEPlus(PaginaEnergyPlus& pagina, const XML_PROYECTO& proyecto);
