// The "Editor" page: the project tree, the property grid with the element panel beside
// it, the bar between them, and the page's options and commands above them. The page
// lays itself out; the window fills the tree and the grid and answers their commands
// (arbol_vorlant.cpp, rejilla_vorlant.cpp, editores_celda.cpp, operaciones_elemento.cpp).
#pragma once

#include <functional>

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class PanelElemento;

namespace plataforma::ui {
class ArbolElementos;
class CasillaVerificacion;
class ListaDesplegable;
class Panel;
class RejillaCadenas;
}  // namespace plataforma::ui

class PaginaEditor : public QWidget {
 public:
  // `crea_panel` makes the element panel on the page (it lies beside the grid).
  explicit PaginaEditor(const std::function<PanelElemento*(QWidget* pagina)>& crea_panel);

  // Lays the page out on its size (also when the tree's bar moved).
  void Coloca();

  plataforma::ui::ListaDesplegable* CB_TIPOARBOL;
  plataforma::ui::CasillaVerificacion* CB_PORELEMENTOS;
  plataforma::ui::CasillaVerificacion* CB_COLUMNAS;
  plataforma::ui::CasillaVerificacion* CB_MULTIPLE_SEL;
  plataforma::ui::CasillaVerificacion* CB_Filtro;
  QPushButton* B_ADD_ELEM;
  QPushButton* Button2;
  QPushButton* Button6;
  QPushButton* Button3;
  plataforma::ui::ArbolElementos* T_EDITOR;
  QWidget* SP_ARBOL;     // the bar between the tree and the grid, dragged to resize them
  int ancho_arbol = -1;  // the tree's width the bar was dragged to; -1: the default
  static constexpr int ANCHO_SEPARADOR = 6;
  plataforma::ui::RejillaCadenas* SG_EDITOR;
  plataforma::ui::Panel* P_VACIO;
  QPushButton* B_ADD_ELEMENT;
  plataforma::ui::Panel* P_GIRAR;
  QLineEdit* Edit1;
  QPushButton* Button5;

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  QLabel* L_GIRAR;
  PanelElemento* panel_;
};
