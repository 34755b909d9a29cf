// The behaviours of the Windows form library that the forms rely on and Qt lacks.
// Texts are Windows-1252; the controls convert at their boundary. Events are plain
// callbacks named as the forms' events (OnClick, OnChange, OnDrawCell...); an empty
// callback does nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QIcon>
#include <QTableWidget>
#include <QTreeWidget>

class QPainter;

namespace plataforma::ui {

// ---- What a control's items stand for ---------------------------------------------------
// Whoever fills a grid or a tree may leave with it what its items stand for (the
// elements behind them, the layout); the control only keeps it for them.
class ContenidoControl {
 public:
  virtual ~ContenidoControl() = default;
};

// ---- String grid ---------------------------------------------------------------------
// Cells addressed by column and row, the first FixedCols columns and FixedRows rows
// fixed (drawn as headings, never selected), widths per column, a colour per cell and
// a draw-cell callback that runs after the cell's own drawing.
struct EstadoCelda {
  bool seleccionada = false;
  bool fija = false;
};

class RejillaCadenas : public QTableWidget {
 public:
  explicit RejillaCadenas(QWidget* padre = nullptr);

  int ColCount() const { return columnCount(); }
  int RowCount() const { return rowCount(); }
  void SetColCount(int n);
  void SetRowCount(int n);
  int FixedCols() const { return fijas_columnas_; }
  int FixedRows() const { return fijas_filas_; }
  void SetFixedCols(int n);
  void SetFixedRows(int n);

  // Text of a cell; "" outside the grid, where writing does nothing.
  std::string Cell(int columna, int fila) const;
  void SetCell(int columna, int fila, const std::string& texto);
  // Empties every cell, keeping the size; what the cells stood for goes with them.
  void ClearCells();

  // What the cells stand for, as the filler left it (null when nothing was left).
  const ContenidoControl* Contenido() const { return contenido_.get(); }
  ContenidoControl* Contenido() { return contenido_.get(); }
  void SetContenido(std::unique_ptr<ContenidoControl> contenido) { contenido_ = std::move(contenido); }

  int ColWidth(int columna) const { return columnWidth(columna); }
  void SetColWidth(int columna, int ancho) { setColumnWidth(columna, ancho); }
  void SetDefaultRowHeight(int alto);

  // Background of one cell; an invalid colour gives the cell back its usual one.
  void SetCellColor(int columna, int fila, const QColor& color);
  QColor CellColor(int columna, int fila) const;

  // The current (selected) cell; -1 when there is none.
  int Col() const { return currentColumn(); }
  int Row() const { return currentRow(); }
  // Moves the current cell; a fixed or outside cell is refused (false).
  bool SetCurrentCell(int columna, int fila);

  // The rectangle of a cell in the grid's viewport.
  QRect CellRect(int columna, int fila) const;

  std::function<void(QPainter&, int columna, int fila, const QRect&, EstadoCelda)> OnDrawCell;
  std::function<void()> OnClick;
  std::function<void()> OnDblClick;

  bool EsFija(int columna, int fila) const { return columna < fijas_columnas_ || fila < fijas_filas_; }

 private:
  QTableWidgetItem* Celda(int columna, int fila, bool crear);
  void MarcaFijas();
  int fijas_columnas_ = 0;
  int fijas_filas_ = 0;
  int ancho_columna_ = 64;
  std::unique_ptr<ContenidoControl> contenido_;
};

// ---- Tree whose nodes carry an element and an icon index -------------------------------
class ArbolElementos : public QTreeWidget {
 public:
  explicit ArbolElementos(QWidget* padre = nullptr);

  // Icons of the nodes, by index (the form's image list).
  void SetImages(const std::vector<QIcon>& imagenes);
  // A node under `padre` (the top level when null) with its text, element and icon.
  QTreeWidgetItem* Add(QTreeWidgetItem* padre, const std::string& texto, void* elemento,
                       int indice_icono = -1);
  // A node outside the tree, for a branch built whole before it is put in with
  // addTopLevelItem (the view then takes it in at once, not node by node).
  QTreeWidgetItem* Nuevo(const std::string& texto, void* elemento, int indice_icono = -1);
  static std::string Text(const QTreeWidgetItem* nodo);
  static void* Data(const QTreeWidgetItem* nodo);
  template <class T>
  static T* Element(const QTreeWidgetItem* nodo) {
    return static_cast<T*>(Data(nodo));
  }
  // What a node of no element stands for: a kind of element, its tag and subtag ("" for
  // every subtag), kept with the node whatever its text says. An empty tag: nothing.
  static void SetKind(QTreeWidgetItem* nodo, const std::string& tag, const std::string& subtag);
  static std::string KindTag(const QTreeWidgetItem* nodo);
  static std::string KindSubtag(const QTreeWidgetItem* nodo);
  static int ImageIndex(const QTreeWidgetItem* nodo);
  void SetImageIndex(QTreeWidgetItem* nodo, int indice);
  // The selected node, or null.
  QTreeWidgetItem* Selected() const { return currentItem(); }
  // Every node in display order (parents before their children).
  std::vector<QTreeWidgetItem*> Nodes() const;

  // What the nodes stand for, as the filler left it (null when nothing was left).
  const ContenidoControl* Contenido() const { return contenido_.get(); }
  void SetContenido(std::unique_ptr<ContenidoControl> contenido) { contenido_ = std::move(contenido); }

  std::function<void()> OnClick;

 protected:
  // Only the left button chooses a node: it alone runs OnClick, so a node another button
  // made current would not be the one whose data are on show.
  void mousePressEvent(QMouseEvent* e) override;

 private:
  void Rellena(QTreeWidgetItem* n, const std::string& texto, void* elemento, int indice_icono);
  std::vector<QIcon> imagenes_;
  std::unique_ptr<ContenidoControl> contenido_;
};

// ---- Check box whose OnClick also runs when the box is set in code ---------------------
class CasillaVerificacion : public QCheckBox {
 public:
  explicit CasillaVerificacion(const std::string& texto = "", QWidget* padre = nullptr);
  bool Checked() const { return isChecked(); }
  // Runs OnClick when the state changes, as a click does.
  void SetChecked(bool marcada) { setChecked(marcada); }
  std::function<void()> OnClick;
};

// ---- Combo whose OnChange runs only on the user's changes ------------------------------
class ListaDesplegable : public QComboBox {
 public:
  explicit ListaDesplegable(QWidget* padre = nullptr);
  void AddItem(const std::string& texto) { addItem(Convierte(texto)); }
  void ClearItems() { clear(); }
  std::string Item(int i) const;
  int ItemIndex() const { return currentIndex(); }
  // Chooses an item (or none with -1) without running OnChange.
  void SetItemIndex(int i) { setCurrentIndex(i); }
  std::string Text() const;
  void SetText(const std::string& texto);
  // An editable combo also runs OnChange for each edit the user types.
  void SetEditable(bool editable);
  std::function<void()> OnChange;

 private:
  static QString Convierte(const std::string& texto);
};

// ---- Panel and image that answer clicks -----------------------------------------------
// OnClick runs when the left button is released over the control; OnDblClick on a
// double click.
class Panel : public QFrame {
 public:
  explicit Panel(QWidget* padre = nullptr);
  std::function<void()> OnClick;
  std::function<void()> OnDblClick;

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
};

class Imagen : public QLabel {
 public:
  explicit Imagen(QWidget* padre = nullptr);
  // Shows the picture of the file (Windows-1252 path); false, and no picture, when it
  // cannot be read. With `ajusta` the control takes the picture's size.
  bool Carga(const std::string& ruta, bool ajusta = true);
  std::function<void()> OnClick;
  std::function<void()> OnDblClick;

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
};

// ---- Leaving a control -----------------------------------------------------------------
// Runs `alsalir` when the focus moves from `control` (or a widget inside it) to another
// control of the same window. Moving to a popup, a message box or another window does
// not count (coming back from it does not either), and the callback never runs again
// while it is running, whatever it does with the focus.
void OnExit(QWidget* control, std::function<void()> alsalir);

// ---- Keys ------------------------------------------------------------------------------
// Runs `alpulsar` for every character key typed into `control` before the control sees
// it, so the control still holds its text from before the key. The key arrives as a
// Windows-1252 byte (Enter 13, Escape 27, Backspace 8); setting it to 0 drops the key,
// changing it types the other character instead.
void OnKeyPress(QWidget* control, std::function<void(char& tecla)> alpulsar);

}  // namespace plataforma::ui
