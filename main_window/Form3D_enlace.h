// What the main window needs of the 3D view window `TForm3D`, which lives in the 3D
// viewer's own library. The main window holds it only through these calls, so the
// viewer can change without the main window knowing its class.
#pragma once

class QWidget;
class TForm3D;

// The 3D view window, created at start after the main window (null while the program
// is built without a 3D view).
extern TForm3D* Form3D;

// Creates the 3D window as a window of `Owner`.
TForm3D* CreaForm3D(QWidget* Owner);
// Empties the window's polygon, name and outline lists and closes it.
void VaciaYCierraForm3D(TForm3D* formulario);
// Destroys the window.
void DestruyeForm3D(TForm3D* formulario);
// Left position of the window (0 without one), used by the main window's layout.
int IzquierdaForm3D(const TForm3D* formulario);
