// The main window as the Editor page sees it: the selection, shown in the property grid,
// the element panel, the 3D view and the EnergyPlus results window; the tree's modes and
// the pages they show.
#include <QTabWidget>

#include "Cabecera.h"
#include "U_eplusresults.h"
#include "Unit1.h"
#include "Utiles.h"
#include "XML_PROYECTO.h"
#include "ui/texto.h"

using namespace plataforma::ui;

bool TF_VORLANT::ArbolModoHULC() const { return estado.configuracion.MODO_HULC; }

void TF_VORLANT::PaginaCambiada() { FormResize(); }

std::string TF_VORLANT::FiltroResultadosSeleccion() const {
  if (seleccion.empty() || !seleccion.front()) return "";
  const std::string& nombre = seleccion.front()->name;
  // The results name storeys PLANTA_<n>; a name with "Planta" but no "_" is kept.
  if (nombre.find("Planta") != std::string::npos) {
    const size_t guion = nombre.find('_');
    if (guion != std::string::npos) return "PLANTA" + nombre.substr(guion);
  }
  return nombre;
}

void TF_VORLANT::MuestraSeleccionEn(RejillaCadenas* rejilla) {
  TS_EDITOR->OcultaPanelVacio();
  rejilla->hide();
  rejillas->LlenaRejilla(rejilla, seleccion, TS_EDITOR->ElementosEnColumnas());
  if (!seleccion.empty()) rejilla->setVisible(estado.configuracion.MODO_EDITOR);
  FormResize();
}

void TF_VORLANT::ActualizaSeleccion() {
  MuestraSeleccionEn(TS_EDITOR->Rejilla());
  if (!seleccion.empty() && CB_VISTA3D->Checked()) PoligonosSeleccion(seleccion, estado.Proyecto());
  rejillas->MuestraElemento();
  if (resultados_eplus_ && resultados_eplus_->isVisible())
    resultados_eplus_->rellenar_variables(FiltroResultadosSeleccion());
}

void TF_VORLANT::AplicaModoArbol() {
  XML_PROYECTO* proyecto = estado.Proyecto();
  estado.configuracion.MODO_EPLUS = false;
  estado.configuracion.MODO_HULC = false;
  PC_GENERAL->setTabVisible(PC_GENERAL->indexOf(TS_EPLUS), false);
  PC_GENERAL->setTabVisible(PC_GENERAL->indexOf(TS_CERTIFICACION), false);
  int modo = TS_EDITOR->ModoArbol();
  if (!estado.configuracion.MODO_EDITOR) return;
  if (modo == 1 && proyecto && !proyecto->TO_HULC) {
    MuestraMensaje(
        Utf8AAnsi("Este proyecto no se puede pasar a HULC porque se han unido espacios en la geometría."));
    // The box reads "EnergyPlus" again, and the pages are that mode's.
    TS_EDITOR->PonModoArbol(0);
    modo = 0;
  }
  if (modo == 0 || modo == 2) {
    estado.configuracion.MODO_EPLUS = true;
    TS_EPLUS->ConstruyeArbolSistemas(proyecto);
    PC_GENERAL->setTabVisible(PC_GENERAL->indexOf(TS_EPLUS), true);
  }
  if (modo == 1 || modo == 2) {
    estado.configuracion.MODO_HULC = true;
    PC_GENERAL->setTabVisible(PC_GENERAL->indexOf(TS_CERTIFICACION), true);
  }
}
