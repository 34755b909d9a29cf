// Wall composition editor: the catalogue's wall compositions, the layers of one of them
// (grid, drawing, U value and mass), the material layers by group, the layer commands,
// new compositions and layers, removal of user elements, and "Aceptar", which gives the
// composition on show to the wall whose "composicion" cell is chosen in the main grid.
#pragma once

#include <string>

#include "editor_compo_comun.h"
#include "formulario_secundario.h"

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

class TF_EDITOR_COMPO_CERR : public FormularioSecundario, public editor_compo::VistaCatalogo {
 public:
  // `anfitrion`: the window whose element panel opens the editor, and all it reaches of it.
  TF_EDITOR_COMPO_CERR(ESTADO_VORLANT& estado, QWidget* Owner, AnfitrionComposiciones& anfitrion,
                       RejillasPropiedades& rejillas);

  plataforma::ui::Panel* P_COMPO_CERR;
  QLabel* Label10;
  plataforma::ui::ListaDesplegable* CB_COMPOSICIONES_CERRAMIENTO;
  QLineEdit* E_NAME_COMPO_CERR;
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
  QPushButton* Button2;            // "Aceptar"
  QPushButton* Button3;            // "Renombrar"
  QPushButton* Button1;            // "Cancelar"
  QPushButton* Button4;            // "Crear composición"
  QPushButton* Button5;            // "Crear capa en bd"
  QPushButton* Button7;            // "Eliminar de la base datos"
  QPushButton* Button8;            // "Eliminar capa de bd"
  QPushButton* B_ADDCOMPOBD;       // hidden
  QPushButton* B_ADDMATBD;         // hidden
  QPushButton* Button6;            // "Imprimir compo", hidden
  plataforma::ui::Imagen* Image1;  // the panel's picture, hidden
  // In-cell editors of SG_MATERIALES.
  QLineEdit* E_VBLES;
  plataforma::ui::ListaDesplegable* CB_VBLES;

  // Fills the whole window for the composition of the panel's wall composition.
  void inicializar_editor();
  // The material layers of a group ("" = the group chosen in LB_GRUPOS_MAT).
  void mostrar_capas(const std::string& grupo);
  void mostrar_u_y_peso(const XML_COMPOSICION_CERRAMIENTO* composicion);
  // The composition on show (the last one filled in): the catalogue's element of its id,
  // when it is a wall composition.
  XML_COMPOSICION_CERRAMIENTO* Composicion() const;

  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void Button5Click();
  void Button6Click();
  void Button7Click();
  void Button8Click();
  void E_NAME_COMPO_CERRKeyPress(char& tecla);
  void B_ADD_MAT_COMPOClick();
  void B_MAT_COMPOClick();
  void B_UP_CAPAClick();
  void B_DOWN_CAPAClick();
  void CB_COMPOSICIONES_CERRAMIENTOChange();
  void LB_GRUPOS_MATClick();
  void SG_MATERIALESDblClick();
  void E_VBLESExit();
  void CB_VBLESExit();
  void B_ADDCOMPOBDClick();
  void B_ADDMATBDClick();
  void FormResize();

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void ElementoLiberado(const XML_BASE* elemento) override;

 private:
  // Every signal connection of the window's controls, in one place.
  void Conecta();
  // Hides the window and any box left open in it.
  void Cierra();
  // Fills the window again for the composition on show (the element panel may have
  // named another one meanwhile).
  void Rellena();
  // The id of the composition on show: what the commands and "Aceptar" act on.
  std::string id_mostrada_;
  // The chosen layer's position (-1 with none) for the layer commands; null, after the
  // message, when the composition may not be changed.
  XML_COMPOSICION_CERRAMIENTO* CompoModificable();
  // The layer grid, drawing and labels again from the composition.
  void MuestraCapasComposicion(XML_COMPOSICION_CERRAMIENTO* c, bool ajusta_columnas);
  void RellenaGrupos();
  plataforma::ui::RejillaCadenas* rejilla_activa = nullptr;
};
