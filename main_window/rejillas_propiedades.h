// The property grids: the services every grid of elements uses (filling, the lookups
// from a cell back to its element and variable, emptying and sizing), the in-cell
// editors, and the handlers of the Editor page's grid (SG_EDITOR) and of the EnergyPlus
// page's systems grid (SG_EPSIST). The main window owns the unit and hands it to the
// element panel, the catalogue browser and the composition editors; what the grids
// need of the window goes through AnfitrionRejillas. The grid's side is in
// rejillas_propiedades.cpp, the in-cell editors in editores_celda.cpp.
#pragma once

#include <string>
#include <vector>

#include <QObject>

#include "ui/dialogos.h"

class QDateEdit;
class QLineEdit;
class QPainter;
class QRect;
class QWidget;
class ESTADO_VORLANT;
class PaginaEditor;
class PaginaEnergyPlus;
class PanelElemento;
class XML_BASE;
class XML_BD_LOCALIDADES;
class XML_PROYECTO;
class XML_VBLE;
class basedatosHU;
class config;

namespace plataforma::ui {
class ListaDesplegable;
class RejillaCadenas;
}  // namespace plataforma::ui

// What a property grid's column takes beyond its widest text: the cell's inner margins
// and its grid line, with room to spare.
inline constexpr int MARGEN_TEXTO_CELDA = 8;

// What the Editor page's grid needs of the window it lies in: the tree's selection,
// which the grid shows, and the tree shown again after a change.
class AnfitrionRejillas {
 public:
  // The elements chosen in the tree (the filter narrows them; an edit in a selection
  // set writes to all of them).
  virtual std::vector<XML_BASE*>& Seleccion() = 0;
  // The selection is shown again: the grid, the element panel, the 3D view.
  virtual void SeleccionCambiada() = 0;
  // An element's name may have changed: the tree's node texts again.
  virtual void RotulosCambiados() = 0;
  // The tree's chosen node shown again, as a click on it does.
  virtual void MuestraNodoElegido() = 0;

 protected:
  ~AnfitrionRejillas() = default;
};

class RejillasPropiedades : public QObject {
 public:
  // The grids of the program's state; the in-cell editors of the window's own grids are
  // made on `ventana` by Conecta.
  RejillasPropiedades(ESTADO_VORLANT& estado, AnfitrionRejillas& anfitrion, QWidget* ventana);

  // The window's grids this unit serves from now on: the Editor page's grid, the
  // systems grid, the element panel's grids; `pestanas` holds the pages. Makes the
  // in-cell editors and connects the grids' and editors' handlers.
  void Conecta(PaginaEditor* editor, PaginaEnergyPlus* energyplus, PanelElemento* panel,
               const QWidget* pestanas);

  // ---- Every property grid (rejillas_propiedades.cpp) ----
  void LlenaRejilla(plataforma::ui::RejillaCadenas* rejilla, const std::vector<XML_BASE*>& lista,
                    bool columnas);
  // The grid's layout as it was filled: each element a column (true) or a row.
  bool ElementosEnColumnas(const plataforma::ui::RejillaCadenas* rejilla) const;
  XML_BASE* ElementoCeldaSeleccionada(const plataforma::ui::RejillaCadenas* rejilla,
                                      const XML_PROYECTO* registro) const;
  XML_BASE* ElementoCelda(const plataforma::ui::RejillaCadenas* rejilla, const XML_PROYECTO* registro,
                          int fila, int columna) const;
  XML_VBLE* VariableCeldaSeleccionada(const plataforma::ui::RejillaCadenas* rejilla,
                                      const XML_PROYECTO* registro) const;
  XML_VBLE* VariableCelda(const plataforma::ui::RejillaCadenas* rejilla, const XML_PROYECTO* registro,
                          int fila, int columna) const;
  static void VaciaRejilla(plataforma::ui::RejillaCadenas* rejilla);
  static void AjustaRejilla(plataforma::ui::RejillaCadenas* rejilla, bool alto, bool ancho);
  // The project's grids and trees forget the elements they show (the project goes):
  // nothing of it is looked up through them again.
  void OlvidaElementosMostrados();

  // ---- The active grid: the window's grid last clicked ----
  plataforma::ui::RejillaCadenas* rejilla_activa = nullptr;
  // Where the open pick list's references point into (the catalogue).
  XML_PROYECTO* proyecto_edicion = nullptr;
  // The element and the variable of the active grid's chosen cell (null without one).
  XML_BASE* ElementoActivo() const;
  XML_VBLE* VariableActiva() const;
  // The active grid's chosen cell shows this text.
  void TextoCeldaActiva(const std::string& texto);
  // Rebuilds the element panel for the selected cell of rejilla_activa.
  void MuestraElemento();

  // ---- In-cell editors (editores_celda.cpp) ----
  // Opens the editor of the grid's selected cell; false when none opens.
  bool EditaCelda(plataforma::ui::RejillaCadenas* rejilla, QLineEdit* texto,
                  plataforma::ui::ListaDesplegable* lista, XML_PROYECTO* registro,
                  XML_PROYECTO* registro_referencias, int arriba, int izquierda);
  // Escape in an in-cell editor: it closes and the value stays as it was. False when
  // the object is no open editor.
  bool CancelaEdicionCelda(QObject* editor);
  // The in-cell editors of the window's grids (hidden until a cell is edited).
  QLineEdit* E_VBLES = nullptr;
  plataforma::ui::ListaDesplegable* CB_VBLES = nullptr;
  QDateEdit* DTP_VBLES = nullptr;

  // ---- The Editor page's grid and the systems grid ----
  // Whether a value cell of SG_EDITOR shows a read-only value (drawn on silver).
  bool CeldaSoloLectura(int columna, int fila) const;
  void SG_EDITORClick(plataforma::ui::RejillaCadenas* rejilla);
  void SG_EDITORDblClick(plataforma::ui::RejillaCadenas* rejilla);
  void SG_EDITORDrawCell(QPainter& lienzo, int columna, int fila, const QRect& rectangulo);
  void CB_COLUMNASClick();
  // "Fichero tabla": false when the file could not be written (the user is told).
  [[nodiscard]] bool Button2Click();
  void E_VBLESExit();
  void CB_VBLESExit();
  void CB_VBLESChange();
  void DTP_VBLESExit();

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void CreaEditoresCelda();

  ESTADO_VORLANT& estado;
  AnfitrionRejillas& anfitrion_;
  QWidget* ventana_;
  // The window's parts the grids lie in (set by Conecta).
  PaginaEditor* TS_EDITOR = nullptr;
  PaginaEnergyPlus* TS_EPLUS = nullptr;
  PanelElemento* panel_elemento = nullptr;
  const QWidget* PC_GENERAL = nullptr;
  plataforma::ui::DialogoFichero OpenDialog1;
};
