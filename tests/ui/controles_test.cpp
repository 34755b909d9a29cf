/*
 * Tests for the widgets in plataforma::ui: a grid of text cells with fixed heading rows and
 * columns, a tree whose nodes carry an element pointer and an icon index, a check box, a drop-down
 * list, and the OnExit and OnKeyPress hooks. Each test shows real widgets and drives them with
 * QTest mouse and key events. Each one counts how often the OnClick, OnChange or hook callbacks
 * run. Painting is checked by reading pixels from a grab of the widget.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

#include "ui/controles.h"

using namespace plataforma::ui;

namespace {
// Renders the widget into an image and reads the pixel at p in widget coordinates, so it sees what
// painting actually produced, including OnDrawCell output.
QColor ColorEn(QWidget& w, QPoint p) { return w.grab().toImage().pixelColor(p); }
}  // namespace

// Cells are addressed column first: SetCell(2, 1) fills column 2, row 1, so Cell(1, 2) is another,
// empty cell.
TEST(RejillaCadenas, CellsByColumnAndRowWithFixedHeadingsThatNeverBecomeCurrent) {
  RejillaCadenas g;
  g.SetColCount(3);
  g.SetRowCount(4);
  g.SetFixedRows(1);
  g.SetFixedCols(1);
  g.SetCell(2, 1, "Espesor [m]");
  g.SetCell(0, 0, "Nombre \xF1");
  EXPECT_EQ(g.Cell(2, 1), "Espesor [m]");
  EXPECT_EQ(g.Cell(1, 2), "");
  EXPECT_EQ(g.Cell(0, 0), "Nombre \xF1");
  // An index past the grid is ignored on set and reads back as an empty string, as does -1.
  g.SetCell(7, 1, "fuera");  // outside: nothing, no crash
  EXPECT_EQ(g.Cell(7, 1), "");
  EXPECT_EQ(g.Cell(-1, 0), "");

  // With one fixed row and one fixed column, (0, 2) lies in the heading column and (1, 0) in the
  // heading row; (1, 1) is the first cell that can be current.
  EXPECT_FALSE(g.SetCurrentCell(0, 2));
  EXPECT_FALSE(g.SetCurrentCell(1, 0));
  EXPECT_TRUE(g.SetCurrentCell(1, 1));
  g.resize(300, 200);
  g.show();
  int clics = 0;
  g.OnClick = [&] { ++clics; };
  QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.CellRect(1, 0).center());  // fixed row
  EXPECT_EQ(g.Row(), 1);
  EXPECT_EQ(g.Col(), 1);
  QTest::keyClick(&g, Qt::Key_Up);  // the row above is fixed
  EXPECT_EQ(g.Row(), 1);
  QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.CellRect(2, 3).center());
  EXPECT_EQ(g.Col(), 2);
  EXPECT_EQ(g.Row(), 3);
  // The count is 1 because the click on the heading row left the current cell at (1, 1) and did
  // not run OnClick.
  EXPECT_EQ(clics, 1);

  // Growing keeps the texts; the new fixed column cells are fixed too.
  g.SetRowCount(6);
  EXPECT_EQ(g.Cell(2, 1), "Espesor [m]");
  // After growing to six rows, the new row 5 in column 0 is still fixed.
  EXPECT_FALSE(g.SetCurrentCell(0, 5));
  g.SetColWidth(2, 150);
  EXPECT_EQ(g.ColWidth(2), 150);
  // ClearCells empties the texts but keeps the grid's size.
  g.ClearCells();
  EXPECT_EQ(g.Cell(2, 1), "");
  EXPECT_EQ(g.RowCount(), 6);
}

TEST(RejillaCadenas, CellColoursAndTheDrawCellCallback) {
  RejillaCadenas g;
  g.SetColCount(4);
  g.SetRowCount(3);
  g.SetFixedRows(1);
  g.resize(400, 150);
  g.SetCellColor(1, 1, QColor(0, 200, 0));
  std::vector<std::pair<int, int>> fijas;
  g.OnDrawCell = [&](QPainter& p, int c, int f, const QRect& r, EstadoCelda e) {
    if (e.fija) fijas.emplace_back(c, f);
    if (c == 3 && f == 2) p.fillRect(r.adjusted(2, 2, -2, -2), QColor(255, 0, 0));
  };
  g.show();
  // The offset of (5, 3) from the top-left corner keeps the sample point inside cell (1, 1).
  EXPECT_EQ(ColorEn(g, g.CellRect(1, 1).topLeft() + QPoint(5, 3)), QColor(0, 200, 0));
  EXPECT_EQ(ColorEn(g, g.CellRect(3, 2).center()), QColor(255, 0, 0));
  // The colour belongs to cell (1, 1) alone; its neighbour (2, 1) is painted otherwise.
  EXPECT_NE(ColorEn(g, g.CellRect(2, 1).topLeft() + QPoint(5, 3)), QColor(0, 200, 0));
  EXPECT_EQ(g.CellColor(1, 1), QColor(0, 200, 0));
  // OnDrawCell marks fixed cells with e.fija. With one fixed row and no fixed column, heading (2,
  // 0) is among them and every fixed cell reported is in row 0.
  EXPECT_FALSE(std::find(fijas.begin(), fijas.end(), std::pair{2, 0}) == fijas.end());
  for (auto [c, f] : fijas) EXPECT_EQ(f, 0);
  // An invalid QColor removes the cell's own colour.
  g.SetCellColor(1, 1, QColor());  // back to the usual colour
  EXPECT_FALSE(g.CellColor(1, 1).isValid());
}

TEST(ArbolElementos, NodesCarryTheirElementAndIconIndex) {
  struct Elemento {
    int n;
  } a{1}, b{2};
  ArbolElementos t;
  // A null parent makes a top-level node; the third argument is the element pointer and the fourth
  // is the icon index.
  QTreeWidgetItem* raiz = t.Add(nullptr, "Plantas", nullptr, 0);
  QTreeWidgetItem* hijo = t.Add(raiz, "Planta \xF1", &a, 3);
  t.Add(raiz, "P2", &b);
  EXPECT_EQ(ArbolElementos::Element<Elemento>(hijo)->n, 1);
  EXPECT_EQ(ArbolElementos::Data(raiz), nullptr);
  EXPECT_EQ(ArbolElementos::ImageIndex(hijo), 3);
  EXPECT_EQ(ArbolElementos::Text(hijo), "Planta \xF1");
  EXPECT_TRUE(hijo->icon(0).isNull());  // no image list yet
  QPixmap rojo(16, 16);
  rojo.fill(Qt::red);
  // Index 3 picks the fourth icon (red), so the child gets an icon. The root's index 0 points to a
  // null QIcon and stays blank.
  t.SetImages({QIcon(), QIcon(), QIcon(), QIcon(rojo)});
  EXPECT_FALSE(hijo->icon(0).isNull());
  EXPECT_TRUE(raiz->icon(0).isNull());
  // Nodes lists parents before their children, in the order they were added.
  const auto nodos = t.Nodes();
  ASSERT_EQ(nodos.size(), 3u);
  EXPECT_EQ(nodos[0], raiz);
  EXPECT_EQ(nodos[1], hijo);
  EXPECT_EQ(ArbolElementos::Element<Elemento>(nodos[2])->n, 2);
}

// Only the left button chooses a node (and runs OnClick): the right one leaves the node on
// show as it is.
TEST(ArbolElementos, OnlyTheLeftButtonChoosesANode) {
  ArbolElementos t;
  QTreeWidgetItem* uno = t.Add(nullptr, "Uno", nullptr);
  QTreeWidgetItem* dos = t.Add(nullptr, "Dos", nullptr);
  int clics = 0;
  t.OnClick = [&] { ++clics; };
  t.resize(200, 100);
  t.show();
  QTest::mouseClick(t.viewport(), Qt::LeftButton, {}, t.visualItemRect(uno).center());
  ASSERT_EQ(t.Selected(), uno);
  EXPECT_EQ(clics, 1);
  // Neither the right nor the middle button changes the selection or runs OnClick.
  for (Qt::MouseButton boton : {Qt::RightButton, Qt::MiddleButton}) {
    QTest::mouseClick(t.viewport(), boton, {}, t.visualItemRect(dos).center());
    EXPECT_EQ(t.Selected(), uno);
    EXPECT_EQ(clics, 1);
  }
  QTest::mouseClick(t.viewport(), Qt::LeftButton, {}, t.visualItemRect(dos).center());
  EXPECT_EQ(t.Selected(), dos);
  EXPECT_EQ(clics, 2);
}

TEST(CasillaVerificacion, OnClickRunsWhenSetInCodeAndWhenClicked) {
  CasillaVerificacion c("Vista 3D");
  int clics = 0;
  c.OnClick = [&] { ++clics; };
  // Setting the check state from code runs OnClick, but only when the state changes.
  c.SetChecked(true);
  EXPECT_EQ(clics, 1);
  c.SetChecked(true);  // no change, no click
  EXPECT_EQ(clics, 1);
  c.show();
  // A click on the box at x = 5 toggles the state back to false and counts as the second click.
  QTest::mouseClick(&c, Qt::LeftButton, {}, QPoint(5, c.height() / 2));
  EXPECT_FALSE(c.Checked());
  EXPECT_EQ(clics, 2);
}

TEST(ListaDesplegable, OnChangeRunsOnlyOnTheUsersChanges) {
  ListaDesplegable l;
  for (const char* t : {"7.1", "8.6", "9.0"}) l.AddItem(t);
  int cambios = 0;
  l.OnChange = [&] { ++cambios; };
  // Neither SetItemIndex nor SetText runs OnChange. SetText("8.6") selects item 1, and Key_Down
  // then moves to item 2.
  l.SetItemIndex(2);
  l.SetText("8.6");
  EXPECT_EQ(l.ItemIndex(), 1);
  EXPECT_EQ(cambios, 0);
  l.show();
  QTest::keyClick(&l, Qt::Key_Down);
  EXPECT_EQ(l.Text(), "9.0");
  EXPECT_EQ(cambios, 1);

  ListaDesplegable e;
  e.SetEditable(true);
  e.AddItem("a");
  e.OnChange = [&] { ++cambios; };
  e.SetText(
      "escrito en c\xF3"
      "digo");
  EXPECT_EQ(e.Text(),
            "escrito en c\xF3"
            "digo");
  // The count stays at 1 from the first list, because SetText on the editable list did not run
  // OnChange either.
  EXPECT_EQ(cambios, 1);
  e.show();
  QTest::keyClicks(e.lineEdit(), "xy");
  // Each typed character runs OnChange once: 1 + 2 = 3.
  EXPECT_EQ(cambios, 3);
}

namespace {
// A form with three edits, shown and active.
struct Formulario {
  QWidget ventana;
  QLineEdit* e1 = new QLineEdit(&ventana);
  QLineEdit* e2 = new QLineEdit(&ventana);
  QLineEdit* e3 = new QLineEdit(&ventana);
  // The window is shown and waited on until active, since the focus checks below depend on it.
  Formulario() {
    auto* l = new QVBoxLayout(&ventana);
    l->addWidget(e1), l->addWidget(e2), l->addWidget(e3);
    ventana.show();
    ventana.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&ventana));
  }
};
}  // namespace

TEST(OnExit, RunsWhenFocusMovesToAnotherControlOfTheForm) {
  Formulario f;
  int salidas = 0;
  f.e1->setFocus();
  // The hook is installed while e1 already has focus, and it runs once focus moves to another
  // control of the same form.
  OnExit(f.e1, [&] { ++salidas; });
  f.e2->setFocus();
  EXPECT_EQ(salidas, 1);
  f.e3->setFocus();  // e1 had already been left
  EXPECT_EQ(salidas, 1);

  // Another window (a message box, a popup) and back: not leaving.
  f.e1->setFocus();
  QWidget otra;
  QLineEdit* campo = new QLineEdit(&otra);
  otra.show();
  otra.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&otra));
  campo->setFocus();
  EXPECT_EQ(salidas, 1);
  otra.hide();
  f.ventana.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f.ventana));
  f.e1->setFocus();
  EXPECT_EQ(salidas, 1);

  // A popup belonging to the form also takes focus without counting as leaving e1.
  QWidget emergente(&f.ventana, Qt::Popup);
  QLineEdit* en_popup = new QLineEdit(&emergente);
  emergente.show();
  en_popup->setFocus();
  emergente.hide();
  f.e1->setFocus();
  EXPECT_EQ(salidas, 1);
  f.e3->setFocus();
  EXPECT_EQ(salidas, 2);
}

// The handler moves focus back into e1 and out again while it is still running. That counts only
// once, and e3 keeps the focus.
TEST(OnExit, NeverReentersWhateverTheHandlerDoesWithTheFocus) {
  Formulario f;
  int salidas = 0;
  f.e1->setFocus();
  OnExit(f.e1, [&] {
    ++salidas;
    f.e1->setFocus();  // back into the edit, then out again while still running
    f.e3->setFocus();
  });
  f.e2->setFocus();
  EXPECT_EQ(salidas, 1);
  EXPECT_TRUE(f.e3->hasFocus());
  f.e1->setFocus();
  f.e2->setFocus();
  EXPECT_EQ(salidas, 2);
}

TEST(OnKeyPress, SeesTheTextBeforeTheKeyAndCanChangeOrDropIt) {
  QLineEdit e("12");
  e.show();
  e.setFocus();
  std::vector<std::string> antes;
  std::string teclas;
  // The handler gets each character by reference before it is inserted. Changing it alters what is
  // inserted, and 0 drops it. For "3,x4" it sees "12", "123" (comma → point), "123." (x dropped)
  // and "123.", leaving "123.4".
  OnKeyPress(&e, [&](char& t) {
    antes.push_back(e.text().toStdString());
    teclas += t;
    if (t == ',') t = '.';  // decimal comma typed: a point
    if (t == 'x') t = 0;    // dropped
  });
  // end(false) puts the cursor after "12" without selecting.
  e.end(false);
  QTest::keyClicks(&e, "3,x4");
  EXPECT_EQ(e.text(), "123.4");
  EXPECT_EQ(antes, (std::vector<std::string>{"12", "123", "123.", "123."}));
  QTest::keyClick(&e, Qt::Key_Return);
  // Return reaches the handler as '\r'; Left produces no character, so the handler never sees it.
  QTest::keyClick(&e, Qt::Key_Left);  // no character: not seen
  EXPECT_EQ(teclas, "3,x4\r");
  // The Left press above put the cursor before the 4, so this character is inserted there. The
  // handler records it as the last char.
  QKeyEvent enie(QEvent::KeyPress, Qt::Key_Ntilde, Qt::NoModifier, QString::fromUtf8("ñ"));
  QApplication::sendEvent(&e, &enie);
  EXPECT_EQ(e.text(), QString::fromUtf8("123.ñ4"));  // typed before the last digit
  EXPECT_EQ(teclas.back(), '\xF1');
}
