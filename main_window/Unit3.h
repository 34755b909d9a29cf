// Opening composition editor: the catalogue's opening compositions, the glazing and
// frame of one of them with their U values, the frame fraction, the glazings and frames
// by group on two pages with their commands, new compositions, glazings and frames,
// removal of user elements, and "Aceptar", which gives the composition on show to the
// opening whose "composicion" cell is chosen in the main grid.
#pragma once

#include <memory>
#include <string>

#include "editor_compo_comun.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class XML_BASE;
class XML_COMPOSICION_HUECO;
class XML_VBLE;

namespace plataforma::ui {
class ListaDesplegable;
class Panel;
class RejillaCadenas;
}  // namespace plataforma::ui

class TF_EDITOR_COMPO_HUECO : public editor_compo::EditorComposicion {
 public:
  // `anfitrion`: the window whose element panel opens the editor, and all it reaches of it.
  TF_EDITOR_COMPO_HUECO(ESTADO_VORLANT& estado, QWidget* Owner, AnfitrionComposiciones& anfitrion,
                        RejillasPropiedades& rejillas);

  plataforma::ui::Panel* const P_COMPO_HUECO = panel;
  QLineEdit* const E_NAME_COMPO_HUECO = caja_nombre;
  QPushButton* const Button10 = eliminar;  // "Eliminar de la base datos"
  QPushButton* const Button9 = imprimir;   // "Imprimir compo", hidden
  QLabel* L_CRISTAL;
  QLabel* L_MARCO;
  QLabel* Label2;
  QLineEdit* E_PORCENTAJE;
  QTabWidget* PC_VIDRIOS_MARCOS;
  QWidget* TS_VIDRIOS;
  QWidget* TS_MARCOS;
  QLabel* Label1;  // "Vidrios. Grupo:"
  QLabel* Label7;  // "Marcos. Grupo:"
  plataforma::ui::ListaDesplegable* CB_GRUPOS_VIDRIOS;
  plataforma::ui::ListaDesplegable* CB_GRUPOS_MARCOS;
  plataforma::ui::RejillaCadenas* SG_VIDRIOS;
  plataforma::ui::RejillaCadenas* SG_MARCOS;
  QPushButton* Button6;        // "Crear vidrio"
  QPushButton* Button5;        // "Crear marco"
  QPushButton* Button7;        // "Asignar" (glazing)
  QPushButton* Button8;        // "Asignar" (frame)
  QPushButton* Button11;       // "Eliminar vidrio de bd"
  QPushButton* Button12;       // "Eliminar marco de bd"
  QPushButton* B_ADDVIDRIOBD;  // hidden
  QPushButton* B_ADDMARCOBD;   // hidden

  // Fills the whole window for the composition of the panel's opening composition.
  void inicializar_editor() override;
  void rellenar_grupos_vidrios();
  void rellenar_grupos_marcos();
  void mostrar_vidrios();
  void mostrar_marcos();
  // The composition on show (the last one filled in): the catalogue's element of its id,
  // when it is an opening composition.
  XML_COMPOSICION_HUECO* Composicion() const;

  void Button5Click();
  void Button6Click();
  void Button7Click();
  void Button8Click();
  void Button9Click() { ImprimeComposicion(); }
  void Button10Click() { QuitaComposicion(); }
  void Button11Click();
  void Button12Click();
  void E_NAME_COMPO_HUECOKeyPress(char& tecla) { NombreKeyPress(tecla); }
  void E_PORCENTAJEKeyPress(char& tecla);
  void SG_VIDRIOSDblClick();
  void SG_MARCOSDblClick();
  void B_ADDVIDRIOBDClick();
  void B_ADDMARCOBDClick();
  void FormResize() override;

 protected:
  // A copy keeps the glazing and the frame of the composition copied.
  std::unique_ptr<XML_BASE> Copia(const XML_BASE& composicion) const override;
  // Both grids again, the chosen cell back, the groups of a "GROUP" change, and the
  // composition's texts.
  void TrasEdicion(XML_BASE* elemento, const XML_VBLE* variable, const PosicionRejilla& posicion) override;
  // A frame fraction typed and not entered is entered.
  bool TomaTecleado() override;

 private:
  // The frame fraction of the box given to the composition on show; false when refused
  // (said, and the box shows the composition's again) or when none may change.
  bool TomaPorcentaje();
  // Every signal connection of the window's own controls, in one place.
  void Conecta();
  XML_COMPOSICION_HUECO* CompoModificable();
  void MuestraPartes(const XML_COMPOSICION_HUECO* c);
  void RellenaGrupos(plataforma::ui::ListaDesplegable* combo, bool vidrios);
  void MuestraElementos(bool vidrios);
  void CreaParte(bool vidrio);
  void AsignaParte(bool vidrio);
  void QuitaParte(bool vidrio);
  void EditaParte(bool vidrio);
  void AnadeParteBD(bool vidrio);
};
