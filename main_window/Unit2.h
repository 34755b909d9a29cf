// Wall composition editor: the catalogue's wall compositions, the layers of one of them
// (grid, drawing, U value and mass), the material layers by group, the layer commands,
// new compositions and layers, removal of user elements, and "Aceptar", which gives the
// composition on show to the wall whose "composicion" cell is chosen in the main grid.
#pragma once

#include <string>

#include "editor_compo_comun.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class XML_COMPOSICION_CERRAMIENTO;

namespace plataforma::ui {
class ListaDesplegable;
class Panel;
class Imagen;
class RejillaCadenas;
}  // namespace plataforma::ui

class TF_EDITOR_COMPO_CERR : public editor_compo::EditorComposicion {
 public:
  // `anfitrion`: the window whose element panel opens the editor, and all it reaches of it.
  TF_EDITOR_COMPO_CERR(ESTADO_VORLANT& estado, QWidget* Owner, AnfitrionComposiciones& anfitrion,
                       RejillasPropiedades& rejillas);

  plataforma::ui::Panel* const P_COMPO_CERR = panel;
  QLineEdit* const E_NAME_COMPO_CERR = caja_nombre;
  QPushButton* const Button7 = eliminar;  // "Eliminar de la base datos"
  QPushButton* const Button6 = imprimir;  // "Imprimir compo", hidden
  plataforma::ui::RejillaCadenas* SG_MAT_COMPO;
  plataforma::ui::Imagen* I_COMPO;
  plataforma::ui::Panel* P_DATOSCOMPO;
  QLabel* L_U;
  QLabel* L_PESO;
  QListWidget* LB_GRUPOS_MAT;
  plataforma::ui::RejillaCadenas* SG_MATERIALES;
  QPushButton* B_ADD_MAT_COMPO;  // "Añadir capa"
  QPushButton* B_MAT_COMPO;      // "Eliminar capa"
  QPushButton* B_UP_CAPA;
  QPushButton* B_DOWN_CAPA;
  QPushButton* Button5;     // "Crear capa en bd"
  QPushButton* Button8;     // "Eliminar capa de bd"
  QPushButton* B_ADDMATBD;  // hidden

  // Fills the whole window for the composition of the panel's wall composition.
  void inicializar_editor() override;
  // The material layers of a group ("" = the group chosen in LB_GRUPOS_MAT).
  void mostrar_capas(const std::string& grupo);
  void mostrar_u_y_peso(const XML_COMPOSICION_CERRAMIENTO* composicion);
  // The composition on show (the last one filled in): the catalogue's element of its id,
  // when it is a wall composition.
  XML_COMPOSICION_CERRAMIENTO* Composicion() const;

  void Button5Click();
  void Button6Click() { ImprimeComposicion(); }
  void Button7Click() { QuitaComposicion(); }
  void Button8Click();
  void E_NAME_COMPO_CERRKeyPress(char& tecla) { NombreKeyPress(tecla); }
  void B_ADD_MAT_COMPOClick();
  void B_MAT_COMPOClick();
  void B_UP_CAPAClick();
  void B_DOWN_CAPAClick();
  void LB_GRUPOS_MATClick();
  void SG_MATERIALESDblClick();
  void B_ADDMATBDClick();
  void FormResize() override;

 protected:
  void TrasEdicion(XML_BASE* elemento, const XML_VBLE* variable, const PosicionRejilla& posicion) override;

 private:
  // Every signal connection of the window's own controls, in one place.
  void Conecta();
  // The chosen layer's position (-1 with none) for the layer commands; null, after the
  // message, when the composition may not be changed.
  XML_COMPOSICION_CERRAMIENTO* CompoModificable();
  // The layer grid, drawing and labels again from the composition.
  void MuestraCapasComposicion(XML_COMPOSICION_CERRAMIENTO* c, bool ajusta_columnas);
  void RellenaGrupos();
};
