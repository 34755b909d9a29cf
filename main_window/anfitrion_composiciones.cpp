// The main window as the composition editors, the element panel, the property grids and
// the catalogue browser see it.
#include "U_bd.h"
#include "Unit1.h"
#include "XML_HORARIOS.h"
#include "XML_PROYECTO.h"
#include "panel_elemento.h"
#include "ui/controles.h"

// Answers the composition editors, element panel, property grids and catalogue browser by handing
// each request on to the program's state, the element panel, the property grids or the Editor
// page. The catalogue is the project held in the state's catalogue. The panel's element and
// variable are those of the chosen cell in the Editor page's grid, looked up in the open project.
// The element panel holds two composition ids, one for openings and one for walls.
XML_PROYECTO* TF_VORLANT::Catalogo() const { return estado.basedatos.proyecto.get(); }

XML_PROYECTO* TF_VORLANT::ProyectoAbierto() const { return estado.Proyecto(); }

bool TF_VORLANT::ModificaCatalogo() const { return CB_MODIFICABD->Checked(); }

std::string TF_VORLANT::ComposicionPanel(const std::string& tipo) const {
  // Only "COMPOSICION_HUECO" picks the opening id; any other type, known or not, gets the wall id.
  return tipo == "COMPOSICION_HUECO" ? panel_elemento->id_composicion_hueco
                                     : panel_elemento->id_composicion_cerramiento;
}

// The conditional yields a reference to one of the panel's two id fields, so the id is stored
// where ComposicionPanel reads it.
void TF_VORLANT::ComposicionMostrada(const std::string& tipo, const std::string& id) {
  (tipo == "COMPOSICION_HUECO" ? panel_elemento->id_composicion_hueco
                               : panel_elemento->id_composicion_cerramiento) = id;
}

XML_BASE* TF_VORLANT::ElementoPanel() const {
  return rejillas->ElementoCeldaSeleccionada(TS_EDITOR->Rejilla(), estado.Proyecto());
}

XML_VBLE* TF_VORLANT::VariablePanel() const {
  return rejillas->VariableCeldaSeleccionada(TS_EDITOR->Rejilla(), estado.Proyecto());
}

void TF_VORLANT::ComposicionEnlazada() { TS_EDITOR->MuestraNodoElegido(); }

void TF_VORLANT::ActualizaPanel() { rejillas->MuestraElemento(); }

void TF_VORLANT::DibujaCapas(plataforma::ui::Imagen* imagen, const std::string& subtipo,
                             XML_COMPOSICION_CERRAMIENTO* composicion) {
  panel_elemento->DibujaCapas(imagen, subtipo, composicion);
}

void TF_VORLANT::PanelCambiado() {
  // The grid takes back the room of a panel just hidden.
  FormResize();
  update();
}

void TF_VORLANT::PoligonoCambiado() {
  // With the 3D box unchecked the view is left as it is.
  if (CB_VISTA3D->Checked()) ActualizaVista3D();
}

void TF_VORLANT::CierraVista3D() { CB_VISTA3D->SetChecked(false); }

void TF_VORLANT::OcultaVista3D() {
  // Only hides the window; the 3D box keeps its state, unlike CierraVista3D.
  if (vista3d_) vista3d_->hide();
}

std::vector<XML_BASE*>& TF_VORLANT::Seleccion() { return seleccion; }

void TF_VORLANT::SeleccionCambiada() { ActualizaSeleccion(); }

void TF_VORLANT::RotulosCambiados() { TS_EDITOR->ActualizaRotulosArbol(); }

void TF_VORLANT::MuestraNodoElegido() { TS_EDITOR->MuestraNodoElegido(); }

void TF_VORLANT::DistribucionCambiada(XML_DISTRIBUCION* distribucion) {
  // The main window's panel, when it shows this schedule, shows the change too.
  if (!panel_elemento->P_HELP_DISTRI->isHidden()) {
    // Redraws only when the active variable refers to this very schedule; another schedule's
    // change leaves the chart alone.
    const XML_VBLE* v = rejillas->VariableActiva();
    if (v && v->referencia() == distribucion)
      PanelElemento::GraficaDistribucionSuperficie(distribucion, panel_elemento->ChartDistri);
  }
}
