// Stand-in until the 3D viewer library provides these: no 3D window is made, and the
// main window's calls find none.
#include "Form3D_enlace.h"

#include "Unit1.h"

TForm3D* Form3D = nullptr;

TForm3D* CreaForm3D(QWidget*) { return nullptr; }
void VaciaYCierraForm3D(TForm3D*) {}
void DestruyeForm3D(TForm3D*) {}
int IzquierdaForm3D(const TForm3D*) { return 0; }

// The "Vista 3D" box shows or hides the 3D window.
void TF_VORLANT::CB_VISTA3DClick() {}
