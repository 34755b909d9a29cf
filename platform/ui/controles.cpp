/*
 * Gives the Qt widgets the behaviours the forms expect. The grid, tree, combo, check box, panel
 * and picture turn Qt signals and mouse events into the forms' plain callbacks, and convert
 * Windows-1252 text at each boundary through AUnicode and AAnsi. The grid marks its fixed cells
 * with item flags and draws every cell through DibujoCelda, which reads the colour each cell keeps
 * under ROL_COLOR. The tree keeps an element pointer, an icon index and a kind in roles of each
 * node. OnExit and OnKeyPress attach watcher objects as children of a control, so each watcher
 * lives and dies with that control.
 */
#include "controles.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyledItemDelegate>

#include "os/files.h"
#include "rutas.h"
#include "texto.h"

namespace plataforma::ui {

namespace {

constexpr int ROL_ELEMENTO = Qt::UserRole;
constexpr int ROL_ICONO = Qt::UserRole + 1;
constexpr int ROL_CLASE = Qt::UserRole + 2;
constexpr int ROL_SUBCLASE = Qt::UserRole + 3;
constexpr int ROL_COLOR = Qt::UserRole + 2;

// Draws a cell as the form library does: headings in the button colour, the current
// cell highlighted, others in their own colour; then the form's own drawing.
class DibujoCelda : public QStyledItemDelegate {
 public:
  explicit DibujoCelda(RejillaCadenas* rejilla) : QStyledItemDelegate(rejilla), rejilla_(rejilla) {}

  // Colour precedence is fixed cell first, then selection, then the cell's own colour, then the
  // palette base. The OnDrawCell callback runs after the text is drawn, on a painter saved and
  // restored apart, so whatever it changes in the painter does not leak into later cells.
  void paint(QPainter* p, const QStyleOptionViewItem& opcion, const QModelIndex& i) const override {
    const int c = i.column(), f = i.row();
    EstadoCelda estado;
    estado.fija = rejilla_->EsFija(c, f);
    // Fixed cells carry NoItemFlags and cannot be selected, but the check keeps them drawn as
    // headings even if the view reports them selected.
    estado.seleccionada = !estado.fija && (opcion.state & QStyle::State_Selected);
    const QPalette& pal = rejilla_->palette();
    QColor fondo = pal.color(QPalette::Base);
    QColor letra = pal.color(QPalette::Text);
    if (estado.fija) {
      fondo = pal.color(QPalette::Button);
      letra = pal.color(QPalette::ButtonText);
    } else if (estado.seleccionada) {
      fondo = pal.color(QPalette::Highlight);
      letra = pal.color(QPalette::HighlightedText);
    } else if (const QVariant v = i.data(ROL_COLOR); v.isValid()) {
      fondo = v.value<QColor>();
    }
    p->save();
    p->fillRect(opcion.rect, fondo);
    p->setPen(letra);
    // A 2-pixel inset on each side keeps the text off the grid lines.
    p->drawText(opcion.rect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
                i.data(Qt::DisplayRole).toString());
    p->restore();
    if (rejilla_->OnDrawCell) {
      p->save();
      rejilla_->OnDrawCell(*p, c, f, opcion.rect, estado);
      p->restore();
    }
  }

 private:
  RejillaCadenas* rejilla_;
};

// A null widget is never inside; the control itself counts as inside.
bool Dentro(const QWidget* control, const QWidget* w) {
  return w && (w == control || control->isAncestorOf(w));
}

class VigiaSalida : public QObject {
 public:
  VigiaSalida(QWidget* control, std::function<void()> alsalir)
      : QObject(control), control_(control), alsalir_(std::move(alsalir)) {
    // Starts from where the focus is now, so a control that already holds the focus when watched
    // still reports its first exit.
    dentro_ = Dentro(control_, QApplication::focusWidget());
    // With `this` as the context the connection ends when the watcher is destroyed together with
    // its control.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* ahora) { Cambio(ahora); });
  }

 private:
  void Cambio(QWidget* ahora) {
    // Focus leaving the application, or going to a popup, a message box or another
    // window, is not leaving the control: the form keeps it as its active control.
    if (!ahora || ahora->window() != control_->window()) return;
    if (Dentro(control_, ahora)) {
      dentro_ = true;
      return;
    }
    // Only a move from inside to outside counts; a move between two other controls of the same
    // window does nothing.
    if (!dentro_) return;
    dentro_ = false;
    // en_curso_ stops a callback that itself moves the focus from running again inside its own
    // call.
    if (en_curso_ || !alsalir_) return;
    en_curso_ = true;
    alsalir_();
    en_curso_ = false;
  }

  QWidget* control_;
  std::function<void()> alsalir_;
  bool dentro_ = false;
  bool en_curso_ = false;
};

// Turns a Windows-1252 byte into the Qt key code of a synthetic event. Control bytes map to their
// named keys, and any other byte maps to its uppercase Unicode value, so 'a' gives 0x41, which is
// Qt::Key_A. A byte AUnicode cannot convert gives Key_unknown.
int TeclaDe(char c) {
  switch (c) {
    case '\r': return Qt::Key_Return;
    case '\b': return Qt::Key_Backspace;
    case 27: return Qt::Key_Escape;
    case '\t': return Qt::Key_Tab;
    default: {
      const QString t = AUnicode(std::string_view(&c, 1));
      return t.isEmpty() ? static_cast<int>(Qt::Key_unknown) : static_cast<int>(t.at(0).toUpper().unicode());
    }
  }
}

class VigiaTeclas : public QObject {
 public:
  VigiaTeclas(QWidget* control, std::function<void(char&)> alpulsar)
      : QObject(control), control_(control), alpulsar_(std::move(alpulsar)) {
    control_->installEventFilter(this);
  }

  bool eventFilter(QObject* objeto, QEvent* evento) override {
    // reenviando_ lets the replacement event sent below reach the control without going through
    // the callback a second time.
    if (objeto != control_ || evento->type() != QEvent::KeyPress || reenviando_ || !alpulsar_) return false;
    auto* tecla = static_cast<QKeyEvent*>(evento);
    const QString texto = tecla->text();
    if (texto.size() != 1) return false;  // arrows, function keys: no character
    const std::string ansi = AAnsi(texto);
    // A character with no Windows-1252 form reaches the callback as '?'.
    char c = ansi.empty() ? '?' : ansi[0];
    const char original = c;
    alpulsar_(c);
    // An unchanged key goes on to the control as it was; 0 swallows it; any other value is typed
    // in its place by a new event with no modifiers, and the original is consumed.
    if (c == original) return false;
    if (c == 0) return true;
    QKeyEvent otra(QEvent::KeyPress, TeclaDe(c), Qt::NoModifier, AUnicode(std::string_view(&c, 1)));
    reenviando_ = true;
    QCoreApplication::sendEvent(control_, &otra);
    reenviando_ = false;
    return true;
  }

 private:
  QWidget* control_;
  std::function<void(char&)> alpulsar_;
  bool reenviando_ = false;
};

}  // namespace

// ---- RejillaCadenas ---------------------------------------------------------------------

RejillaCadenas::RejillaCadenas(QWidget* padre) : QTableWidget(padre) {
  // The headings are drawn as fixed cells, not as Qt headers.
  horizontalHeader()->hide();
  verticalHeader()->hide();
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setItemDelegate(new DibujoCelda(this));
  // Starts at 64 pixels per column and 24 per row. The minimums let a row shrink to 1 pixel and a
  // column to 0, so a column can be hidden by giving it width 0.
  horizontalHeader()->setDefaultSectionSize(ancho_columna_);
  verticalHeader()->setDefaultSectionSize(24);
  verticalHeader()->setMinimumSectionSize(1);
  horizontalHeader()->setMinimumSectionSize(0);
  // Clicks on the headings do not count, as they never become the current cell.
  connect(this, &QTableWidget::cellClicked, this, [this](int f, int c) {
    // Qt passes row then column, while EsFija takes column then row.
    if (OnClick && !EsFija(c, f)) OnClick();
  });
  connect(this, &QTableWidget::cellDoubleClicked, this, [this](int, int) {
    if (OnDblClick) OnDblClick();
  });
}

void RejillaCadenas::SetColCount(int n) {
  // Negative counts become 0. MarcaFijas runs again so that cells added by the new size get their
  // flags.
  setColumnCount(std::max(0, n));
  MarcaFijas();
}

void RejillaCadenas::SetRowCount(int n) {
  setRowCount(std::max(0, n));
  MarcaFijas();
}

void RejillaCadenas::SetFixedCols(int n) {
  fijas_columnas_ = std::max(0, n);
  MarcaFijas();
}

void RejillaCadenas::SetFixedRows(int n) {
  fijas_filas_ = std::max(0, n);
  MarcaFijas();
}

// Items are created only for fixed cells, since an empty fixed cell still needs an item to carry
// NoItemFlags. Non-fixed cells get their item when first written.
void RejillaCadenas::MarcaFijas() {
  for (int f = 0; f < rowCount(); ++f)
    for (int c = 0; c < columnCount(); ++c) {
      const bool fija = EsFija(c, f);
      QTableWidgetItem* i = Celda(c, f, fija);
      if (!i) continue;
      // A fixed cell can never become the current one.
      i->setFlags(fija ? Qt::NoItemFlags : (Qt::ItemIsEnabled | Qt::ItemIsSelectable));
    }
  // With no current cell both coordinates are -1, and EsFija(-1, -1) is always true (-1 < 0 for
  // any fixed count), so the column check keeps a grid with no current cell from being reset.
  if (EsFija(currentColumn(), currentRow()) && currentColumn() >= 0) setCurrentCell(-1, -1);
}

// Returns null outside the grid. With `crear` it makes the missing item, setting its flags from
// whether the cell is fixed at that moment.
QTableWidgetItem* RejillaCadenas::Celda(int columna, int fila, bool crear) {
  if (columna < 0 || fila < 0 || columna >= columnCount() || fila >= rowCount()) return nullptr;
  QTableWidgetItem* i = item(fila, columna);
  if (!i && crear) {
    i = new QTableWidgetItem;
    i->setFlags(EsFija(columna, fila) ? Qt::NoItemFlags : (Qt::ItemIsEnabled | Qt::ItemIsSelectable));
    setItem(fila, columna, i);
  }
  return i;
}

// Reads without creating items, so a cell never written gives "".
std::string RejillaCadenas::Cell(int columna, int fila) const {
  if (columna < 0 || fila < 0 || columna >= columnCount() || fila >= rowCount()) return "";
  const QTableWidgetItem* i = item(fila, columna);
  return i ? AAnsi(i->text()) : std::string();
}

void RejillaCadenas::SetCell(int columna, int fila, const std::string& texto) {
  if (QTableWidgetItem* i = Celda(columna, fila, true)) i->setText(AUnicode(texto));
}

// Only the texts are emptied: items keep their colours and flags.
void RejillaCadenas::ClearCells() {
  contenido_.reset();
  for (int f = 0; f < rowCount(); ++f)
    for (int c = 0; c < columnCount(); ++c)
      if (QTableWidgetItem* i = item(f, c)) i->setText(QString());
}

void RejillaCadenas::SetDefaultRowHeight(int alto) {
  // The default size applies only to rows added later, so each existing row is set too.
  verticalHeader()->setDefaultSectionSize(alto);
  for (int f = 0; f < rowCount(); ++f) setRowHeight(f, alto);
}

void RejillaCadenas::SetCellColor(int columna, int fila, const QColor& color) {
  if (QTableWidgetItem* i = Celda(columna, fila, true))
    i->setData(ROL_COLOR, color.isValid() ? QVariant(color) : QVariant());
}

QColor RejillaCadenas::CellColor(int columna, int fila) const {
  if (columna < 0 || fila < 0 || columna >= columnCount() || fila >= rowCount()) return {};
  const QTableWidgetItem* i = item(fila, columna);
  const QVariant v = i ? i->data(ROL_COLOR) : QVariant();
  return v.isValid() ? v.value<QColor>() : QColor();
}

bool RejillaCadenas::SetCurrentCell(int columna, int fila) {
  if (columna < 0 || fila < 0 || columna >= columnCount() || fila >= rowCount() || EsFija(columna, fila))
    return false;
  // Qt takes row then column.
  setCurrentCell(fila, columna);
  return true;
}

QRect RejillaCadenas::CellRect(int columna, int fila) const {
  // An index outside the model is invalid, and visualRect then gives an empty rectangle.
  return visualRect(model()->index(fila, columna));
}

// ---- ArbolElementos ----------------------------------------------------------------------

ArbolElementos::ArbolElementos(QWidget* padre) : QTreeWidget(padre) {
  setHeaderHidden(true);
  setColumnCount(1);
  // Every node is one line of text beside a 16-pixel picture: the view takes the height
  // of one row for all, instead of laying out the text of every row above the one it
  // scrolls to (seconds on a tree of a hundred thousand nodes).
  setUniformRowHeights(true);
  connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem*, int) {
    if (OnClick) OnClick();
  });
}

void ArbolElementos::mousePressEvent(QMouseEvent* e) {
  // Other buttons are accepted and dropped, so they neither change the current node nor reach the
  // parent widget.
  if (e->button() != Qt::LeftButton) {
    e->accept();
    return;
  }
  QTreeWidget::mousePressEvent(e);
}

void ArbolElementos::SetImages(const std::vector<QIcon>& imagenes) {
  imagenes_ = imagenes;
  // Each node keeps its index even when no icon existed for it, so nodes added before the list get
  // their picture here.
  for (QTreeWidgetItem* n : Nodes()) SetImageIndex(n, ImageIndex(n));
}

QTreeWidgetItem* ArbolElementos::Add(QTreeWidgetItem* padre, const std::string& texto, void* elemento,
                                     int indice_icono) {
  // A null parent makes a top-level node.
  auto* n = padre ? new QTreeWidgetItem(padre) : new QTreeWidgetItem(this);
  Rellena(n, texto, elemento, indice_icono);
  return n;
}

QTreeWidgetItem* ArbolElementos::Nuevo(const std::string& texto, void* elemento, int indice_icono) {
  // The node has no owner until it is put into a tree; the caller must insert or delete it.
  auto* n = new QTreeWidgetItem();
  Rellena(n, texto, elemento, indice_icono);
  return n;
}

void ArbolElementos::Rellena(QTreeWidgetItem* n, const std::string& texto, void* elemento, int indice_icono) {
  n->setText(0, AUnicode(texto));
  // The tree only keeps the address and never owns or frees the element.
  n->setData(0, ROL_ELEMENTO, QVariant::fromValue(reinterpret_cast<quintptr>(elemento)));
  SetImageIndex(n, indice_icono);
}

std::string ArbolElementos::Text(const QTreeWidgetItem* nodo) {
  return nodo ? AAnsi(nodo->text(0)) : std::string();
}

void* ArbolElementos::Data(const QTreeWidgetItem* nodo) {
  return nodo ? reinterpret_cast<void*>(nodo->data(0, ROL_ELEMENTO).value<quintptr>()) : nullptr;
}

void ArbolElementos::SetKind(QTreeWidgetItem* nodo, const std::string& tag, const std::string& subtag) {
  if (!nodo) return;
  nodo->setData(0, ROL_CLASE, QByteArray::fromStdString(tag));
  nodo->setData(0, ROL_SUBCLASE, QByteArray::fromStdString(subtag));
}

std::string ArbolElementos::KindTag(const QTreeWidgetItem* nodo) {
  return nodo ? nodo->data(0, ROL_CLASE).toByteArray().toStdString() : std::string();
}

std::string ArbolElementos::KindSubtag(const QTreeWidgetItem* nodo) {
  return nodo ? nodo->data(0, ROL_SUBCLASE).toByteArray().toStdString() : std::string();
}

int ArbolElementos::ImageIndex(const QTreeWidgetItem* nodo) {
  if (!nodo) return -1;
  const QVariant v = nodo->data(0, ROL_ICONO);
  return v.isValid() ? v.toInt() : -1;
}

void ArbolElementos::SetImageIndex(QTreeWidgetItem* nodo, int indice) {
  if (!nodo) return;
  nodo->setData(0, ROL_ICONO, indice);
  // An index outside the list, -1 included, shows no icon but is still stored for a later
  // SetImages.
  const bool hay = indice >= 0 && indice < static_cast<int>(imagenes_.size());
  nodo->setIcon(0, hay ? imagenes_[indice] : QIcon());
}

std::vector<QTreeWidgetItem*> ArbolElementos::Nodes() const {
  std::vector<QTreeWidgetItem*> nodos;
  // The iterator walks the tree depth first, parents before children; its constructor needs a
  // non-const tree, hence the const_cast.
  for (QTreeWidgetItemIterator it(const_cast<ArbolElementos*>(this)); *it; ++it) nodos.push_back(*it);
  return nodos;
}

// ---- CasillaVerificacion -------------------------------------------------------------------

CasillaVerificacion::CasillaVerificacion(const std::string& texto, QWidget* padre)
    : QCheckBox(AUnicode(texto), padre) {
  // toggled fires only on a real change of state, whether from a click or from setChecked.
  connect(this, &QCheckBox::toggled, this, [this](bool) {
    if (OnClick) OnClick();
  });
}

// ---- ListaDesplegable ----------------------------------------------------------------------

ListaDesplegable::ListaDesplegable(QWidget* padre) : QComboBox(padre) {
  // activated fires only for the user's choices, never for setCurrentIndex.
  connect(this, &QComboBox::activated, this, [this](int) {
    if (OnChange) OnChange();
  });
}

QString ListaDesplegable::Convierte(const std::string& texto) { return AUnicode(texto); }

std::string ListaDesplegable::Item(int i) const {
  return i >= 0 && i < count() ? AAnsi(itemText(i)) : std::string();
}

std::string ListaDesplegable::Text() const { return AAnsi(currentText()); }

void ListaDesplegable::SetText(const std::string& texto) {
  const QString t = AUnicode(texto);
  if (isEditable()) {
    setEditText(t);
  } else {
    // A text not in the list gives index -1, leaving no item chosen.
    setCurrentIndex(findText(t));
  }
}

void ListaDesplegable::SetEditable(bool editable) {
  setEditable(editable);
  // The property marks the line edit already connected, so repeated calls do not run OnChange
  // twice per edit. textEdited fires only for typing, not for setEditText.
  if (editable && lineEdit() && !lineEdit()->property("vorlant_onchange").toBool()) {
    lineEdit()->setProperty("vorlant_onchange", true);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString&) {
      if (OnChange) OnChange();
    });
  }
}

// ---- Panel and Imagen ----------------------------------------------------------------------

namespace {
template <class W>
void Soltado(W* w, QMouseEvent* e) {
  // A press that is dragged off the control before release is not a click.
  if (e->button() == Qt::LeftButton && w->rect().contains(e->position().toPoint()) && w->OnClick)
    w->OnClick();
}
}  // namespace

Panel::Panel(QWidget* padre) : QFrame(padre) { setFrameShape(QFrame::StyledPanel); }
void Panel::mouseReleaseEvent(QMouseEvent* e) { Soltado(this, e); }
void Panel::mouseDoubleClickEvent(QMouseEvent*) {
  if (OnDblClick) OnDblClick();
}

Imagen::Imagen(QWidget* padre) : QLabel(padre) { setAlignment(Qt::AlignCenter); }

bool Imagen::Carga(const std::string& ruta, bool ajusta) {
  QPixmap p;
  // On failure the previous picture is cleared as well.
  if (!CargaImagen(p, ruta)) {
    clear();
    return false;
  }
  setPixmap(p);
  if (ajusta) resize(p.size());
  return true;
}

void Imagen::mouseReleaseEvent(QMouseEvent* e) { Soltado(this, e); }
void Imagen::mouseDoubleClickEvent(QMouseEvent*) {
  if (OnDblClick) OnDblClick();
}

// ---- Events ------------------------------------------------------------------------------

void OnExit(QWidget* control, std::function<void()> alsalir) {
  // A null control is ignored. Each call adds one more watcher, so two calls on one control run
  // both callbacks.
  if (control) new VigiaSalida(control, std::move(alsalir));
}

void OnKeyPress(QWidget* control, std::function<void(char& tecla)> alpulsar) {
  if (control) new VigiaTeclas(control, std::move(alpulsar));
}

}  // namespace plataforma::ui
