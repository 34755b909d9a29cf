#include "formularios.h"

#include <filesystem>
#include <memory>

#include "U_3dviewer.h"
#include "U_acercade.h"
#include "U_bd.h"
#include "U_eplusresults.h"
#include "U_graf.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "os/codepage.h"

namespace {
// The state of CreaFormularios(carpeta), freed after the forms.
std::unique_ptr<ESTADO_VORLANT> estado_propio;
}  // namespace

void CreaFormularios(ESTADO_VORLANT& estado) {
  new TF_VORLANT(estado);  // sets F_VORLANT
  Form3D = new TForm3D(F_VORLANT);
  Form3D->setObjectName("Form3D");
  F_VORLANT->ConectaVista3D(Form3D);
  F_EDITOR_COMPO_CERR = new TF_EDITOR_COMPO_CERR(estado, F_VORLANT, *F_VORLANT, *F_VORLANT->rejillas);
  F_EDITOR_COMPO_HUECO = new TF_EDITOR_COMPO_HUECO(estado, F_VORLANT, *F_VORLANT, *F_VORLANT->rejillas);
  F_EPLUSRES = new TF_EPLUSRES(F_VORLANT);
  F_DB = new TF_DB(estado, *F_VORLANT->rejillas, *F_VORLANT, F_VORLANT);
  F_ACERCADE = new TF_ACERCADE(F_VORLANT);
  U_GRAFICA = new TU_GRAFICA(F_VORLANT);
}

void CreaFormularios(const std::string& carpeta_programa) {
  LiberaFormularios();
  estado_propio = std::make_unique<ESTADO_VORLANT>(carpeta_programa);
  CreaFormularios(*estado_propio);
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
  estado_propio.reset();
}

bool AbreProyectoDeLaLineaDeOrdenes(const std::vector<std::string>& argumentos) {
  if (!F_VORLANT || argumentos.size() < 2 || argumentos[1].empty()) return false;
  // Made whole: the project remembers where its file is.
  std::string ruta = argumentos[1];
  if (ruta.front() != '/') {
    std::error_code ec;
    const std::filesystem::path aqui = std::filesystem::current_path(ec);
    if (!ec) ruta = plataforma::Utf8ACp1252(aqui.string()) + "/" + ruta;
  }
  return F_VORLANT->AbreProyecto(ruta);
}
