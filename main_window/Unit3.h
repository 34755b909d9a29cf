// Opening composition editor: the catalogue's opening compositions, the glazing and
// frame of one of them with their U values, the frame fraction, the glazings and frames
// by group on two pages with their commands, new compositions, glazings and frames,
// removal of user elements, and "Aceptar", which gives the composition on show to the
// opening whose "composicion" cell is chosen in the main grid.
#pragma once

#include <string>

#include "editor_compo_comun.h"
#include "formulario_secundario.h"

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

class TF_EDITOR_COMPO_HUECO : public FormularioSecundario, public editor_compo::VistaCatalogo {
 public:
  // `anfitrion`: the window whose element panel opens the editor, and all it reaches of it.
  TF_EDITOR_COMPO_HUECO(ESTADO_VORLANT& estado, QWidget* Owner, AnfitrionComposiciones& anfitrion,
                        RejillasPropiedades& rejillas);

  plataforma::ui::Panel* P_COMPO_HUECO;
  QLabel* Label10;
  plataforma::ui::ListaDesplegable* CB_COMPOSICIONES_CERRAMIENTO;
  QLineEdit* E_NAME_COMPO_HUECO;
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
  QPushButton* Button6;            // "Crear vidrio"
  QPushButton* Button5;            // "Crear marco"
  QPushButton* Button7;            // "Asignar" (glazing)
  QPushButton* Button8;            // "Asignar" (frame)
  QPushButton* Button11;           // "Eliminar vidrio de bd"
  QPushButton* Button12;           // "Eliminar marco de bd"
  QPushButton* B_ADDVIDRIOBD;      // hidden
  QPushButton* B_ADDMARCOBD;       // hidden
  QPushButton* Button2;            // "Aceptar"
  QPushButton* Button3;            // "Renombrar"
  QPushButton* Button1;            // "Cancelar"
  QPushButton* Button4;            // "Crear composición"
  QPushButton* Button10;           // "Eliminar de la base datos"
  QPushButton* B_ADDCOMPOBD;       // hidden
  QPushButton* Button9;            // "Imprimir compo", hidden
  plataforma::ui::Imagen* Image1;  // the panel's picture, hidden
  // In-cell editors of the two grids.
  QLineEdit* E_VBLES;
  plataforma::ui::ListaDesplegable* CB_VBLES;

  // Fills the whole window for the composition of the panel's opening composition.
  void inicializar_editor();
  void rellenar_grupos_vidrios();
  void rellenar_grupos_marcos();
  void mostrar_vidrios();
  void mostrar_marcos();
  // The composition on show (the last one filled in): the catalogue's element of its id,
  // when it is an opening composition.
  XML_COMPOSICION_HUECO* Composicion() const;

  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void Button5Click();
  void Button6Click();
  void Button7Click();
  void Button8Click();
  void Button9Click();
  void Button10Click();
  void Button11Click();
  void Button12Click();
  void E_NAME_COMPO_HUECOKeyPress(char& tecla);
  void E_PORCENTAJEKeyPress(char& tecla);
  void CB_COMPOSICIONES_CERRAMIENTOChange();
  void SG_VIDRIOSDblClick();
  void SG_MARCOSDblClick();
  void E_VBLESExit();
  void CB_VBLESExit();
  void B_ADDCOMPOBDClick();
  void B_ADDVIDRIOBDClick();
  void B_ADDMARCOBDClick();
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
  XML_COMPOSICION_HUECO* CompoModificable();
  void MuestraPartes(const XML_COMPOSICION_HUECO* c);
  void RellenaGrupos(plataforma::ui::ListaDesplegable* combo, bool vidrios);
  void MuestraElementos(bool vidrios);
  void CreaParte(bool vidrio);
  void AsignaParte(bool vidrio);
  void QuitaParte(bool vidrio);
  void EditaParte(bool vidrio);
  void AnadeParteBD(bool vidrio);
  // After an in-cell commit: both grids again, the chosen cell back, the groups of a
  // "GROUP" change, and the composition's texts.
  void TrasCommit(XML_BASE* e, const XML_VBLE* v, int columna, int fila);
  plataforma::ui::RejillaCadenas* rejilla_activa = nullptr;
};
