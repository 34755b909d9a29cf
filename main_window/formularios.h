// The forms of Vorlant, created at start in their order and destroyed at the end.
#pragma once

#include <string>
#include <vector>

class ESTADO_VORLANT;

// Creates the main form (which loads into the state everything from its program
// folder), then the 3D view, the two composition editors, the EnergyPlus results, the
// catalogue browser, the about box and the chart zoom, each handed the state it shows.
// The state outlives them.
void CreaFormularios(ESTADO_VORLANT& estado);
// The same on a state of its own, made for the program folder and freed with the forms.
void CreaFormularios(const std::string& carpeta_programa);
// Destroys them in the reverse order; the globals become null.
void LiberaFormularios();

// The project file named first on the command line (after the program), opened in the
// main window; a relative path is taken from the folder the program was started in.
// False when none is named or it cannot be opened (the user is told).
bool AbreProyectoDeLaLineaDeOrdenes(const std::vector<std::string>& argumentos);
