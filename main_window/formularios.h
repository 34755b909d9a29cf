// The forms of Vorlant: the main form, which makes and owns the others, created at
// start and destroyed at the end.
#pragma once

#include <functional>
#include <string>
#include <vector>

class ESTADO_VORLANT;
class TF_VORLANT;

// The main form CreaFormularios made (null before and after): the entry point's and the
// tests' handle on the program's windows. No window reaches another through it; each is
// handed those it needs by the main form.
extern TF_VORLANT* F_VORLANT;

// Creates the main form (which loads into the state everything from its program folder
// and makes the 3D view, the two composition editors, the EnergyPlus results, the
// catalogue browser, the about box and the chart zoom, each handed the state it shows).
// The state outlives them.
void CreaFormularios(ESTADO_VORLANT& estado);
// The same on a state of its own, made for the program folder and freed with the forms.
void CreaFormularios(const std::string& carpeta_programa);
// Destroys the main form (which destroys the others first); F_VORLANT becomes null.
void LiberaFormularios();

// The project file named first on the command line (after the program), opened in the
// main window; a relative path is taken from the folder the program was started in.
// False when none is named or it cannot be opened (the user is told).
bool AbreProyectoDeLaLineaDeOrdenes(const std::vector<std::string>& argumentos);

// Runs the program's start and its loop (`programa`, which gives the loop's code). An
// exception that escapes it is said in a message box, and the program ends as failed:
// the code is then 1.
int EjecutaVorlant(const std::function<int()>& programa);
