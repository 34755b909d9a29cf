#include "formularios.h"

#include "U_3dviewer.h"
#include "U_acercade.h"
#include "U_bd.h"
#include "U_eplusresults.h"
#include "U_graf.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"

void CreaFormularios(const std::string& carpeta_programa) {
  new TF_VORLANT(nullptr, carpeta_programa);  // sets F_VORLANT
  Form3D = new TForm3D(F_VORLANT);
  Form3D->setObjectName("Form3D");
  F_VORLANT->ConectaVista3D(Form3D);
  F_EDITOR_COMPO_CERR = new TF_EDITOR_COMPO_CERR(F_VORLANT);
  F_EDITOR_COMPO_HUECO = new TF_EDITOR_COMPO_HUECO(F_VORLANT);
  F_EPLUSRES = new TF_EPLUSRES(F_VORLANT);
  F_DB = new TF_DB(F_VORLANT);
  F_ACERCADE = new TF_ACERCADE(F_VORLANT);
  U_GRAFICA = new TU_GRAFICA(F_VORLANT);
}

template <class T>
static void Libera(T*& formulario) {
  delete formulario;
  formulario = nullptr;
}

void LiberaFormularios() {
  Libera(U_GRAFICA);
  Libera(F_ACERCADE);
  Libera(F_DB);
  Libera(F_EPLUSRES);
  Libera(F_EDITOR_COMPO_HUECO);
  Libera(F_EDITOR_COMPO_CERR);
  Libera(Form3D);
  delete F_VORLANT;
}
