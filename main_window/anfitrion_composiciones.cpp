// The main window as the composition editors and the element panel see it.
#include "U_bd.h"
#include "Unit1.h"
#include "XML_PROYECTO.h"
#include "ui/controles.h"

XML_PROYECTO* TF_VORLANT::Catalogo() const { return basedatos ? basedatos->proyecto : nullptr; }

XML_PROYECTO* TF_VORLANT::ProyectoAbierto() const { return proyecto; }

bool TF_VORLANT::ModificaCatalogo() const { return CB_MODIFICABD->Checked(); }

std::string TF_VORLANT::ComposicionPanel(const std::string& tipo) const {
  return tipo == "COMPOSICION_HUECO" ? panel_elemento->id_composicion_hueco
                                     : panel_elemento->id_composicion_cerramiento;
}

void TF_VORLANT::ComposicionMostrada(const std::string& tipo, const std::string& id) {
  (tipo == "COMPOSICION_HUECO" ? panel_elemento->id_composicion_hueco
                               : panel_elemento->id_composicion_cerramiento) = id;
}

XML_BASE* TF_VORLANT::ElementoPanel() const {
  return ElementoCeldaSeleccionada(TS_EDITOR->SG_EDITOR, proyecto);
}

XML_VBLE* TF_VORLANT::VariablePanel() const {
  return VariableCeldaSeleccionada(TS_EDITOR->SG_EDITOR, proyecto);
}

void TF_VORLANT::ComposicionEnlazada() { T_EDITORClick(); }

void TF_VORLANT::ActualizaPanel() { MuestraElemento(); }

void TF_VORLANT::DibujaCapas(plataforma::ui::Imagen* imagen, const std::string& subtipo,
                             XML_COMPOSICION_CERRAMIENTO* composicion) {
  panel_elemento->DibujaCapas(imagen, subtipo, composicion);
}

void TF_VORLANT::MuestraElemento() {
  if (rejilla_activa) panel_elemento->MuestraElemento();
}

XML_BASE* TF_VORLANT::ElementoActivo() const { return ElementoCeldaSeleccionada(rejilla_activa, proyecto); }

XML_VBLE* TF_VORLANT::VariableActiva() const { return VariableCeldaSeleccionada(rejilla_activa, proyecto); }

void TF_VORLANT::TextoCeldaActiva(const std::string& texto) {
  if (rejilla_activa) rejilla_activa->SetCell(rejilla_activa->Col(), rejilla_activa->Row(), texto);
}

void TF_VORLANT::PanelCambiado() {
  // The grid takes back the room of a panel just hidden.
  FormResize();
  update();
}

void TF_VORLANT::PoligonoCambiado() {
  if (CB_VISTA3D->Checked()) ActualizaVista3D();
}

void TF_VORLANT::CierraVista3D() { CB_VISTA3D->SetChecked(false); }
