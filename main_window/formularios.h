// The forms of Vorlant, created at start in their order and destroyed at the end.
#pragma once

#include <string>

// Creates the main form (which loads everything from `carpeta_programa`), then the
// 3D view, the two composition editors, the EnergyPlus results, the catalogue
// browser, the about box and the chart zoom.
void CreaFormularios(const std::string& carpeta_programa);
// Destroys them in the reverse order; the globals become null.
void LiberaFormularios();
