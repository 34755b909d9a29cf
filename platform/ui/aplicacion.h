// Set-up of the application object that every window program of the system needs.
#pragma once

class QApplication;

namespace plataforma::ui {

// Call right after creating the application object: puts numbers back in the C
// locale (the application object takes LC_NUMERIC from the environment, and every
// number the programs write or read must use '.'), and loads Qt's Spanish texts so
// the standard dialogs and buttons speak Spanish. Returns false when the Spanish
// translations are not installed (the dialogs then stay in English).
bool PreparaAplicacion(QApplication& aplicacion);

// Numbers in the C locale again (also for a locale changed later by a library).
void NumerosEnLocaleC();

}  // namespace plataforma::ui
