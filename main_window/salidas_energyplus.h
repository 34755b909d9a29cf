// The EnergyPlus output chosen for a project on the page "Sistemas EnergyPlus" (the
// version and the output variables), kept with the project: the root attributes
// "EPLUS_VERSION" and "EPLUS_VARIABLE_0", "EPLUS_VARIABLE_1"... of its file, in order.
// A project saved without them shows the version the program starts with and its
// preselected variables.
#pragma once

#include <functional>
#include <string>
#include <vector>

class PaginaEnergyPlus;
class XML_PROYECTO;

// The item of the version box the program starts with ("9.0").
constexpr int VERSION_EPLUS_INICIAL = 2;

// The project's choice; false, nothing given, when it holds none.
bool SalidasEPlus(const XML_PROYECTO& proyecto, std::string& version, std::vector<std::string>& variables);
// The project's choice becomes the one on the page (replacing any it held).
void GuardaSalidasEPlus(XML_PROYECTO& proyecto, const PaginaEnergyPlus& pagina);
// The page shows the project's choice, or the program's start without one.
void MuestraSalidasEPlus(PaginaEnergyPlus& pagina, const XML_PROYECTO& proyecto);
