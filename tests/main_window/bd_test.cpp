// The catalogue browser and its year calendar, the start page (with a web host of its own
// on the loopback) and the panel picture, driven without a display with every message
// answered in advance.
#include <QButtonGroup>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <cstdlib>
#include <sys/stat.h>

#include "control.h"
#include "U_bd.h"
#include "U_graf.h"
#include "chart/graficos.h"
#include "U_inicioweb.h"
#include "XML2OBJ.h"
#include "anfitrion_web.h"
#include "pagina_inicio.h"
#include "XML_HORARIOS.h"
#include "XML_SOMBRA_GRUPO.h"
#include "carpeta_programa.h"
#include "conduce_pantalla.h"
#include "panel_portapapeles.h"
#include "ui/controles.h"
#include "ui/texto.h"

namespace fs = std::filesystem;
using conduce::Registra;
using plataforma::ui::ArbolElementos;

namespace {

// ---- Calendar geometry -----------------------------------------------------------------

TEST(Calendario, EveryDaysCellMapsBackToThatDay) {
  // Round trip for every day of the year. celda_calendario gives the cell's corner; the point 10
  // right and 6 down is taken as inside the cell, and dia_en_calendario must read it back as the
  // same month and day of the month. The year day is rebuilt as dia_inicio_mes(0, mes) + dia, so
  // that call must give the days before the month.
  for (int n = 1; n <= 365; ++n) {
    const int d = dia_del_mes(n), m = mes_de_dia(n);
    int x = -1, y = -1;
    TF_DB::celda_calendario(d, m, x, y);
    int dia = 0, mes = 0;
    TF_DB::dia_en_calendario(x + 10, y + 6, dia, mes);
    // ASSERT_EQ stops at the first day that fails rather than reporting up to 365 failures; the
    // message names the day and the pixel tried.
    ASSERT_EQ(dia_inicio_mes(0, mes) + dia, n) << "day " << n << " at " << x << "," << y;
  }
  // The outputs are preset to values no cell uses. The checks below then prove that day 0 leaves x
  // and y as they were instead of writing a position.
  int x = 7, y = 9;
  TF_DB::celda_calendario(0, 3, x, y);  // day 0: untouched
  EXPECT_EQ(x, 7);
  EXPECT_EQ(y, 9);
}

// Only the first point lies inside a day's cell. Every other point falls in the picture's margins,
// gaps or outside it, and must come back as day 0, month 0.
TEST(Calendario, PixelsToDays) {
  struct Caso {
    int X, Y, dia, mes;
  };
  const Caso casos[] = {
      {20, 15, 1, 1},   // 1 January
      {184, 15, 0, 0},  // the gap column 8
      {5, 40, 0, 0},    // the month names' column
      {30, 5, 0, 0},    // the weekday letters
      {30, 77, 0, 0},   // the gap row between bands
      {30, 309, 0, 0},  // below the last band
      {-1, 20, 0, 0},   // outside the picture
      {600, 20, 0, 0},
  };
  for (const Caso& c : casos) {
    // Preset to -1 so a miss that leaves the outputs unwritten fails the expectation of 0: misses
    // must write zeros.
    int dia = -1, mes = -1;
    TF_DB::dia_en_calendario(c.X, c.Y, dia, mes);
    EXPECT_EQ(dia, c.dia) << c.X << "," << c.Y;
    EXPECT_EQ(mes, c.mes) << c.X << "," << c.Y;
  }
}

// Inclusive on both ends. Serie(2, 359, 7) gives 2, 9, ..., 359: (359 - 2) / 7 = 51 steps, so 52
// values, which is the count the weekday case needs.
std::vector<int> Serie(int desde, int hasta, int paso = 1) {
  std::vector<int> v;
  for (int i = desde; i <= hasta; i += paso) v.push_back(i);
  return v;
}

// dias_de_seleccion takes a 1-based year day and returns 0-based slots. Day 40 in day mode is slot
// 39. A week runs Monday to Sunday, so Sunday 7 January gives slots 0 to 6, and Monday 31 December
// gives only slot 364 because the week is cut at the year's end. Day 0, day 366 and the view-only
// mode give no slots.
TEST(Calendario, SlotsEachModeSets) {
  struct Caso {
    int modo, n;
    std::vector<int> esperados;
  };
  const Caso casos[] = {
      {TF_DB::UN_DIA, 40, {39}},
      {TF_DB::UNA_SEMANA, 7, Serie(0, 6)},  // Sunday 7 January
      {TF_DB::UNA_SEMANA, 365, {364}},      // Monday 31 December
      {TF_DB::UN_MES, 15, Serie(0, 30)},
      {TF_DB::UN_MES, 340, Serie(334, 364)},
      {TF_DB::TODO_EL_ANIO, 100, Serie(0, 364)},
      {TF_DB::UN_DIA_DE_LA_SEMANA, 3, Serie(2, 359, 7)},  // Wednesday 3 January: 52 slots
      {TF_DB::VER_TIPO_DIA, 3, {}},
      {TF_DB::UN_DIA, 0, {}},  // no day: nothing, never slot -1
      {TF_DB::UNA_SEMANA, 0, {}},
      {TF_DB::UN_DIA, 366, {}},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(TF_DB::dias_de_seleccion(c.modo, c.n), c.esperados) << "mode " << c.modo << " day " << c.n;
  // Checks the weekday case's size on its own, so a wrong count is reported as a number and not
  // only as a mismatched list.
  EXPECT_EQ(TF_DB::dias_de_seleccion(TF_DB::UN_DIA_DE_LA_SEMANA, 3).size(), 52u);
}

// The range always holds 0 and widens the far end by a tenth: {0, 5, 10} gives 0 to 11, {-2, -1,
// 0} gives -2.2 to 0, and {2, 3} gives 0 to 3.3. An all-zero day gets ±0.005 instead of an empty
// range.
TEST(Calendario, HourlyChartRange) {
  struct Caso {
    std::vector<double> valores;
    double lo, hi;
  };
  const Caso casos[] = {{std::vector<double>(24, 0.0), -0.005, 0.005},
                        {{0, 5, 10}, 0, 11},
                        {{-2, -1, 0}, -2.2, 0},
                        {{2, 3}, 0, 3.3}};  // 0 always in range
  for (const Caso& c : casos) {
    double lo = 0, hi = 0;
    // Takes a raw pointer and a count, so the count must match the vector's size.
    TF_DB::rango_grafica(c.valores.data(), static_cast<int>(c.valores.size()), lo, hi);
    EXPECT_NEAR(lo, c.lo, 1e-12);
    EXPECT_NEAR(hi, c.hi, 1e-12);
  }
}

// Builds a day type with every hour set to valor. The hash is refreshed after the name and values
// are set, because the browser's combo lists entries as name[hash] and Elige matches on that text.
// The caller owns the returned object.
XML_DIA_TIPO* Dia(const std::string& nombre, double valor) {
  auto* d = new XML_DIA_TIPO();
  d->name = nombre;
  d->valores.fill(valor);
  d->actualizar_hash();
  return d;
}

// Colours come from a day type's rank by use in the schedule. A type the schedule does not use, or
// a null schedule, gets color_paleta(0).
TEST(Calendario, ColoursFollowUseAndWrapPast16) {
  std::vector<std::unique_ptr<XML_DIA_TIPO>> dias;
  // Twenty types with distinct values, so each has its own content.
  for (int i = 0; i < 20; ++i) dias.emplace_back(Dia("d" + std::to_string(i), i));
  // Only slot 0 is set. The other 364 slots stay empty, and per the comment below those empty days
  // rank first, which puts dias[0] second.
  XML_DISTRIBUCION nueva;
  nueva.dias[0] = dias[0].get();
  // The empty days are the most used entry (position 0); A is next.
  EXPECT_EQ(TF_DB::color_dia_tipo(&nueva, dias[0].get()), QColor(0, 255, 0));
  EXPECT_EQ(TF_DB::color_dia_tipo(&nueva, dias[1].get()), TF_DB::color_paleta(0));  // not used
  EXPECT_EQ(TF_DB::color_dia_tipo(nullptr, dias[0].get()), TF_DB::color_paleta(0));

  // Every day set: day type k used (20 - k) times (the first one the rest) is the k-th
  // most used.
  XML_DISTRIBUCION llena;
  // Type k fills 20 - k slots for k = 0 to 17: 20 + 19 + ... + 3 = 207 slots. The other 158 go to
  // dias[0], giving it 178 uses and rank 0. Type 16 has 4 uses and rank 16, and type 17 has 3 uses
  // and rank 17.
  int slot = 0;
  for (int k = 0; k < 18; ++k)
    for (int j = 0; j < 20 - k; ++j) llena.dias[static_cast<size_t>(slot++)] = dias[k].get();
  while (slot < 365) llena.dias[static_cast<size_t>(slot++)] = dias[0].get();
  // Rank 16 keeps color_paleta(16) while rank 17 wraps to color_paleta(1). Ranks 1 to 16 cycle
  // through the palette, and entry 0 is reached only by unused types.
  EXPECT_EQ(TF_DB::color_dia_tipo(&llena, dias[16].get()), TF_DB::color_paleta(16));
  EXPECT_EQ(TF_DB::color_dia_tipo(&llena, dias[17].get()), TF_DB::color_paleta(1));
}

// ---- The browser ---------------------------------------------------------------------------

class Navegador : public CarpetaPrograma {
 protected:
  // A catalogue of two day types, a program schedule and a user schedule; a project
  // with a space whose occupancy is the program schedule.
  TF_VORLANT& Empieza() {
    // The catalogue is emptied before anything is registered, so the tree shows exactly these four
    // elements and the deletion counts below start from 4.
    TF_VORLANT& f = Arranca();
    catalogo = f.basedatos->proyecto;
    catalogo->vaciar();
    a = Registra(catalogo, Dia("Laborable", 1), "Laborable");
    b = Registra(catalogo, Dia("Festivo", 0), "Festivo");
    programa = new XML_DISTRIBUCION();
    // Both schedules start with every slot on Laborable, so any later change shows as Festivo in a
    // known slot.
    programa->dias.fill(a);
    // "Si" marks a program element: the tests below expect the browser to refuse edits, saves and
    // deletion on it.
    programa->basedatos = "Si";
    Registra(catalogo, programa, "Oficina");
    propia = new XML_DISTRIBUCION();
    propia->dias.fill(a);
    Registra(catalogo, propia, "Mia");
    f.proyecto = new XML_PROYECTO((carpeta / "proyectos/P/P.xml").string());
    local = new XML_LOCAL();
    // The space's occupancy is the program schedule, so opening from Origen() lands on an element
    // that cannot be edited and needs a copy.
    local->distri_ocu = programa;
    Registra(f.proyecto, local, "Aula");
    // The project also holds the referenced schedule, as a loaded project would.
    f.proyecto->agregar_objeto_y_referencias(programa, false);
    return f;
  }
  // The variable of the space's occupancy reference. mostrar_bd takes it as the slot the assign
  // button writes to.
  XML_VBLE* Origen() { return local->buscar_variable("distri_ocu", 0); }
  // Clicks the calendar in the middle of the cell of day n of the year.
  void PulsaDia(int n) {
    // The click acts on the day under the last mouse move, so the move must come first. The second
    // test moves to a gap and then clicks to use that.
    int x = 0, y = 0;
    TF_DB::celda_calendario(dia_del_mes(n), mes_de_dia(n), x, y);
    F_VORLANT->VentanaBd()->ImageCalendarioMouseMove(x + 10, y + 6);
    F_VORLANT->VentanaBd()->ImageCalendarioClick();
  }
  void Elige(const XML_BASE* dia) {
    // Matches the combo text name[hash]. If the hash changes after the list is filled, this no
    // longer finds the entry, and the list-items test relies on that.
    for (int i = 0; i < F_VORLANT->VentanaBd()->CB_DIATIPO_DISTRI->count(); ++i)
      if (F_VORLANT->VentanaBd()->CB_DIATIPO_DISTRI->Item(i) == dia->name + "[" + dia->hash + "]")
        F_VORLANT->VentanaBd()->CB_DIATIPO_DISTRI->SetItemIndex(i);
  }
  bool EnArbol(const std::string& texto) const {
    // Texts of every node of the tree in order, families and elements alike, so a rename or
    // removal shows as a change in this list.
    const std::vector<std::string> t = Arbol();
    return std::find(t.begin(), t.end(), texto) != t.end();
  }
  std::vector<std::string> Arbol() const {
    std::vector<std::string> t;
    for (QTreeWidgetItem* n : F_VORLANT->VentanaBd()->T_EDIFICIO_BD->Nodes())
      t.push_back(ArbolElementos::Text(n));
    return t;
  }
  // Pointers into the catalogue and project that Empieza builds. local is set to null where a test
  // frees the space itself.
  XML_PROYECTO* catalogo = nullptr;
  XML_DIA_TIPO *a = nullptr, *b = nullptr;
  XML_DISTRIBUCION *programa = nullptr, *propia = nullptr;
  XML_LOCAL* local = nullptr;
};

TEST_F(Navegador, OpensOnTheReferencedScheduleOnly) {
  TF_VORLANT& f = Empieza();
  // With no origin, or an origin whose reference is empty, the browser must stay hidden.
  F_VORLANT->VentanaBd()->mostrar_bd(nullptr);
  local->distri_ocu = nullptr;
  F_VORLANT->VentanaBd()->mostrar_bd(Origen());
  EXPECT_FALSE(F_VORLANT->VentanaBd()->isVisible());

  // "Editar" on the space's schedule cell.
  local->distri_ocu = programa;
  // Selecting the space and finding the grid cell whose variable is Origen() reproduces what a
  // click on the occupancy row does before "Editar" appears.
  f.seleccion = {local};
  f.ActualizaSeleccion();
  plataforma::ui::RejillaCadenas* g = Control<plataforma::ui::RejillaCadenas>(f.TS_EDITOR, "SG_EDITOR");
  for (int r = 0; r < g->RowCount(); ++r)
    for (int c = 0; c < g->ColCount(); ++c)
      if (f.rejillas->VariableCelda(g, f.proyecto, r, c) == Origen()) g->SetCurrentCell(c, r);
  f.rejillas->rejilla_activa = g;
  f.rejillas->MuestraElemento();
  ASSERT_FALSE(f.panel_elemento->P_HELP_DISTRI->isHidden());
  // Laborable is 1 at every hour, so hour 3 of day 0 in the panel chart reads 1.0.
  EXPECT_EQ(f.panel_elemento->ChartDistri->Valor(3, 0), 1.0);
  // The 3D view is switched on first so the click can be seen turning it off.
  f.CB_VISTA3D->SetChecked(true);
  ASSERT_TRUE(f.panel_elemento->B_DISTRIVIEW->isVisibleTo(f.panel_elemento->P_HELP_DISTRI));
  f.panel_elemento->B_DISTRIVIEW->click();
  EXPECT_FALSE(f.CB_VISTA3D->Checked());
  EXPECT_TRUE(F_VORLANT->VentanaBd()->isVisible());
  EXPECT_EQ(F_VORLANT->VentanaBd()->registro, catalogo);
  // The root, then each family that familias_de gives for DISTRIBUCION, each followed by its
  // elements in catalogue order.
  EXPECT_EQ(Arbol(), (std::vector<std::string>{"PROYECTO", "DISTRIBUCION", "Oficina", "Mia", "DIA_TIPO",
                                               "Laborable", "Festivo"}));
  EXPECT_EQ(ArbolElementos::Data(F_VORLANT->VentanaBd()->T_EDIFICIO_BD->Selected()), programa);
  EXPECT_TRUE(F_VORLANT->VentanaBd()->PanelCalendario->isVisibleTo(F_VORLANT->VentanaBd()));
  // A schedule shows the calendar instead of the property grid, and the assign button shows
  // because the browser was opened from a reference.
  EXPECT_FALSE(F_VORLANT->VentanaBd()->SG_BD->isVisibleTo(F_VORLANT->VentanaBd()));
  EXPECT_TRUE(F_VORLANT->VentanaBd()->B_SEL->isVisibleTo(F_VORLANT->VentanaBd()));
  EXPECT_EQ(plataforma::ui::AAnsi(F_VORLANT->VentanaBd()->E_NAME_DISTRI->text()), "Oficina");
  // Read-only because programa is a program element.
  EXPECT_TRUE(F_VORLANT->VentanaBd()->E_NAME_DISTRI->isReadOnly());
  // Only Laborable is used in the schedule, so the legend has one entry.
  EXPECT_EQ(F_VORLANT->VentanaBd()->LB_DIASTIPO_DISTRI->count(), 1);
  EXPECT_EQ(F_VORLANT->VentanaBd()->C_DISTRI->Valor(3, 0), 1.0);
  // A project schedule of the user's, edited here, is redrawn in the main window's panel.
  programa->basedatos = "No";
  F_VORLANT->VentanaBd()->mostrar_elemento();
  Elige(b);
  F_VORLANT->VentanaBd()->SetModoSeleccion(TF_DB::UN_DIA);
  PulsaDia(1);
  EXPECT_EQ(programa->dias[0], b);
  // Day 1 is now Festivo (0), while day 2 keeps Laborable (1). The second index of Valor is the
  // day, and the main window's chart was redrawn without being asked.
  EXPECT_EQ(f.panel_elemento->ChartDistri->Valor(3, 0), 0.0);
  EXPECT_EQ(f.panel_elemento->ChartDistri->Valor(3, 1), 1.0);
  programa->basedatos = "Si";

  // A day type chosen in the tree: its hourly chart beside the grid, no "assign".
  F_VORLANT->VentanaBd()->T_EDIFICIO_BD->setCurrentItem(
      F_VORLANT->VentanaBd()->T_EDIFICIO_BD->Nodes().back());
  F_VORLANT->VentanaBd()->T_EDIFICIO_BDClick();
  EXPECT_EQ(F_VORLANT->VentanaBd()->seleccion, std::vector<XML_BASE*>{b});
  EXPECT_TRUE(F_VORLANT->VentanaBd()->P_DIATIPO->isVisibleTo(F_VORLANT->VentanaBd()));
  EXPECT_FALSE(F_VORLANT->VentanaBd()->PanelCalendario->isVisibleTo(F_VORLANT->VentanaBd()));
  EXPECT_FALSE(F_VORLANT->VentanaBd()->B_SEL->isVisibleTo(F_VORLANT->VentanaBd()));
  EXPECT_EQ(F_VORLANT->VentanaBd()->C_DIATIPO->Titulo(), "Festivo");
  // A family node chooses every element of it.
  F_VORLANT->VentanaBd()->T_EDIFICIO_BD->setCurrentItem(F_VORLANT->VentanaBd()->T_EDIFICIO_BD->Nodes()[1]);
  F_VORLANT->VentanaBd()->T_EDIFICIO_BDClick();
  EXPECT_EQ(F_VORLANT->VentanaBd()->seleccion, (std::vector<XML_BASE*>{programa, propia}));
}

TEST_F(Navegador, ProgramSchedulesAreEditedThroughACopy) {
  Empieza();
  F_VORLANT->VentanaBd()->mostrar_bd(Origen());
  Elige(b);
  F_VORLANT->VentanaBd()->SetModoSeleccion(TF_DB::UN_DIA);
  // The click on a program schedule is refused. The schedule keeps Laborable, and the
  // answered-in-advance message list records exactly one warning.
  PulsaDia(1);
  EXPECT_EQ(programa->dias[0], a);
  ASSERT_EQ(previstas.mensajes.size(), 1u);
  EXPECT_EQ(previstas.mensajes[0].titulo, "Aviso");
  EXPECT_EQ(previstas.mensajes[0].texto.rfind("Los elementos de la base de datos no pueden modificarse", 0),
            0u);
  // Typing into its name changes nothing.
  QTest::keyClicks(F_VORLANT->VentanaBd()->E_NAME_DISTRI, "X");
  EXPECT_EQ(programa->name, "Oficina");

  // B_ADD copies the selected element under a new name, marks the copy as a user element,
  // registers it in the catalogue and selects it, so the name field becomes editable.
  QTest::mouseClick(F_VORLANT->VentanaBd()->B_ADD, Qt::LeftButton);
  ASSERT_EQ(F_VORLANT->VentanaBd()->seleccion.size(), 1u);
  auto* copia = dynamic_cast<XML_DISTRIBUCION*>(F_VORLANT->VentanaBd()->seleccion[0]);
  ASSERT_NE(copia, nullptr);
  EXPECT_NE(copia, programa);
  EXPECT_EQ(copia->name, "Copia de Oficina");
  EXPECT_EQ(copia->basedatos, "No");
  EXPECT_EQ(catalogo->buscar_por_hash(copia->hash), copia);
  EXPECT_TRUE(EnArbol("Copia de Oficina"));
  EXPECT_FALSE(F_VORLANT->VentanaBd()->E_NAME_DISTRI->isReadOnly());

  // The copy takes the clicks: a week, a month, a weekday; a gap changes nothing.
  previstas.mensajes.clear();
  Elige(b);
  F_VORLANT->VentanaBd()->SetModoSeleccion(TF_DB::UNA_SEMANA);
  // Day 10 lies in the Monday-to-Sunday week of days 8 to 14, which are slots 7 to 13.
  PulsaDia(10);  // Wednesday of the second week
  for (int i = 0; i < 365; ++i)
    ASSERT_EQ(copia->dias[static_cast<size_t>(i)], i >= 7 && i <= 13 ? b : a) << i;
  // (184, 15) is the gap column from the pixel table. The mode is changed after the move, and the
  // whole-year click then finds no day and writes nothing.
  F_VORLANT->VentanaBd()->ImageCalendarioMouseMove(184, 15);
  F_VORLANT->VentanaBd()->SetModoSeleccion(TF_DB::TODO_EL_ANIO);
  F_VORLANT->VentanaBd()->ImageCalendarioClick();
  EXPECT_EQ(copia->dias[0], a);
  EXPECT_EQ(copia->dias[364], a);
  // The program schedule is untouched by edits made to its copy.
  EXPECT_EQ(programa->dias[8], a);
  EXPECT_TRUE(previstas.mensajes.empty());
  // Legend: most used first, each in the colour the calendar paints it with.
  ASSERT_EQ(F_VORLANT->VentanaBd()->LB_DIASTIPO_DISTRI->count(), 2);
  EXPECT_EQ(plataforma::ui::AAnsi(F_VORLANT->VentanaBd()->LB_DIASTIPO_DISTRI->item(1)->text()),
            "Festivo");  // no id
  // A click on an entry picks that day type in the combo, by its id.
  F_VORLANT->VentanaBd()->LB_DIASTIPO_DISTRI->setCurrentRow(1);
  F_VORLANT->VentanaBd()->LB_DIASTIPO_DISTRIClick();
  EXPECT_EQ(
      F_VORLANT->VentanaBd()->CB_DIATIPO_DISTRI->Item(F_VORLANT->VentanaBd()->CB_DIATIPO_DISTRI->ItemIndex()),
      "Festivo[" + b->hash + "]");
  // A pixel just inside the 10 January cell. Festivo ranks 1 in the copy, so the calendar paints
  // it with color_paleta(1), matching color_dia_tipo.
  int x = 0, y = 0;
  TF_DB::celda_calendario(10, 1, x, y);
  EXPECT_EQ(F_VORLANT->VentanaBd()->ImageCalendario->pixmap().toImage().pixelColor(x + 1, y + 10),
            TF_DB::color_paleta(1));
  EXPECT_EQ(TF_DB::color_dia_tipo(copia, b), TF_DB::color_paleta(1));
  // Viewing a day's type picks it in the list.
  Elige(a);
  // In view mode a click paints nothing. It picks the clicked day's type, so day 9 (Festivo)
  // overrides the Laborable chosen just before, and the day chart shows it.
  F_VORLANT->VentanaBd()->SetModoSeleccion(TF_DB::VER_TIPO_DIA);
  PulsaDia(9);
  EXPECT_EQ(
      F_VORLANT->VentanaBd()->CB_DIATIPO_DISTRI->Item(F_VORLANT->VentanaBd()->CB_DIATIPO_DISTRI->ItemIndex()),
      "Festivo[" + b->hash + "]");
  EXPECT_EQ(F_VORLANT->VentanaBd()->C_DIATIPO_DISTRI->Titulo(), "Festivo");

  // The name follows every key; Escape puts back the one from before.
  F_VORLANT->VentanaBd()->E_NAME_DISTRI->setFocus();
  F_VORLANT->VentanaBd()->E_NAME_DISTRI->selectAll();
  QTest::keyClicks(F_VORLANT->VentanaBd()->E_NAME_DISTRI, "Aula");
  EXPECT_EQ(copia->name, "Aula");
  EXPECT_TRUE(EnArbol("Aula"));
  // Escape restores the name held before editing began, not the last text typed.
  QTest::keyClick(F_VORLANT->VentanaBd()->E_NAME_DISTRI, Qt::Key_Escape);
  EXPECT_EQ(copia->name, "Copia de Oficina");
  // The cursor stays at the end after Escape, so "2" is appended. E_NAME_DISTRIExit keeps what was
  // typed.
  QTest::keyClicks(F_VORLANT->VentanaBd()->E_NAME_DISTRI, "2");
  F_VORLANT->VentanaBd()->E_NAME_DISTRIExit();
  EXPECT_EQ(copia->name, "Copia de Oficina2");

  // Assigned to the space: the project holds it and the day types it uses.
  ASSERT_TRUE(F_VORLANT->VentanaBd()->B_SEL->isVisibleTo(F_VORLANT->VentanaBd()));
  // Assigning writes the copy into the space's reference, brings the copy and the day types it
  // uses into the project, and closes the browser.
  F_VORLANT->VentanaBd()->B_SELClick();
  EXPECT_EQ(local->distri_ocu, copia);
  EXPECT_NE(F_VORLANT->proyecto->buscar_por_hash(copia->hash), nullptr);
  EXPECT_NE(F_VORLANT->proyecto->buscar_por_hash(b->hash), nullptr);
  EXPECT_FALSE(F_VORLANT->VentanaBd()->isVisible());
}

TEST_F(Navegador, DayTypeListCarriesItsElements) {
  Empieza();
  XML_DIA_TIPO* puente = Registra(catalogo, Dia("Puente", 0), "Puente");
  F_VORLANT->VentanaBd()->mostrar_bd(Origen());
  QTest::mouseClick(F_VORLANT->VentanaBd()->B_ADD, Qt::LeftButton);
  XML_DISTRIBUCION* copia = F_VORLANT->VentanaBd()->distribucion_elegida();
  ASSERT_NE(copia, nullptr);
  // Laborable, Festivo and Puente.
  ASSERT_EQ(F_VORLANT->VentanaBd()->CB_DIATIPO_DISTRI->count(), 3);

  // An entry stands for its day type, whatever its shown id says: one whose id changed
  // since the list was filled is still the one a click gives.
  Elige(b);
  // The hash changes after the combo was filled. The entry must still carry its element, so the
  // day click paints b and the view click shows Festivo.
  b->hash = "0a1b2c3d";
  F_VORLANT->VentanaBd()->SetModoSeleccion(TF_DB::UN_DIA);
  PulsaDia(3);
  EXPECT_EQ(copia->dias[2], b);
  F_VORLANT->VentanaBd()->SetModoSeleccion(TF_DB::VER_TIPO_DIA);
  PulsaDia(3);
  EXPECT_EQ(F_VORLANT->VentanaBd()->C_DIATIPO_DISTRI->Titulo(), "Festivo");

  // A day type taken out of the catalogue and freed leaves the list.
  F_VORLANT->VentanaBd()->seleccion = {puente};
  F_VORLANT->VentanaBd()->B_DELClick();
  ASSERT_EQ(F_VORLANT->VentanaBd()->CB_DIATIPO_DISTRI->count(), 2);
  for (int i = 0; i < F_VORLANT->VentanaBd()->CB_DIATIPO_DISTRI->count(); ++i)
    EXPECT_EQ(F_VORLANT->VentanaBd()->CB_DIATIPO_DISTRI->Item(i).find("Puente"), std::string::npos);
}

TEST_F(Navegador, RemovingAndSaving) {
  Empieza();
  F_VORLANT->VentanaBd()->mostrar_bd(Origen());
  // A program element, or one others use, stays.
  F_VORLANT->VentanaBd()->B_DELClick();
  F_VORLANT->VentanaBd()->seleccion = {a};
  F_VORLANT->VentanaBd()->B_DELClick();
  // Nothing was removed: still the two day types and the two schedules.
  EXPECT_EQ(catalogo->objetos.size(), 4u);
  ASSERT_EQ(previstas.mensajes.size(), 2u);
  EXPECT_EQ(previstas.mensajes[0].texto, "Los elementos de la base de datos no pueden modificarse");
  EXPECT_NE(previstas.mensajes[1].texto.find("otros elementos"), std::string::npos);

  // The user's schedule goes to the user catalogue, then out of the catalogue.
  F_VORLANT->VentanaBd()->seleccion = {propia};
  // Only the user's elements go to the user catalogue file, so Mia is written and the program
  // schedule is not.
  ASSERT_TRUE(F_VORLANT->VentanaBd()->B_SAVEClick());
  const std::string guardado = Lee(carpeta / "database/bd_user.xml");
  EXPECT_NE(guardado.find("Mia"), std::string::npos);
  EXPECT_EQ(guardado.find("Oficina"), std::string::npos);
  previstas.mensajes.clear();
  F_VORLANT->VentanaBd()->seleccion = {programa};
  // Saving a program element fails with one message.
  EXPECT_FALSE(F_VORLANT->VentanaBd()->B_SAVEClick());
  EXPECT_EQ(previstas.mensajes.size(), 1u);

  // A user catalogue that could not be read at start is not replaced.
  F_VORLANT->basedatos->usuario_leida = false;
  previstas.mensajes.clear();
  F_VORLANT->VentanaBd()->seleccion = {propia};
  // Renamed so that any write would change the file; the equality below shows none happened.
  propia->name = "Mia2";
  EXPECT_FALSE(F_VORLANT->VentanaBd()->B_SAVEClick());
  ASSERT_EQ(previstas.mensajes.size(), 1u);
  EXPECT_NE(previstas.mensajes[0].texto.find("no se pudo leer"), std::string::npos);
  EXPECT_EQ(Lee(carpeta / "database/bd_user.xml"), guardado);
  // Restored so the later steps behave as after a normal start.
  F_VORLANT->basedatos->usuario_leida = true;

  // Nobody holds it any more: it is freed (the browser let go of it first).
  F_VORLANT->VentanaBd()->seleccion = {propia};
  const std::string id_propia = propia->hash;
  // Nothing references propia, so it is removed. The browser's selection is emptied so it holds no
  // pointer to the freed element.
  F_VORLANT->VentanaBd()->B_DELClick();
  EXPECT_EQ(catalogo->buscar_por_hash(id_propia), nullptr);
  EXPECT_TRUE(F_VORLANT->VentanaBd()->seleccion.empty());
  EXPECT_FALSE(EnArbol("Mia"));

  // Developer mode: the chosen elements to bd_user_2.xml.
  F_VORLANT->VentanaBd()->seleccion = {b};
  // The developer save writes only the selection. Reading the file back into a fresh project must
  // give one day type, Festivo.
  ASSERT_TRUE(F_VORLANT->VentanaBd()->B_SAVE2Click());
  XML_PROYECTO leido;
  ASSERT_TRUE(XML2OBJ((carpeta / "database/bd_user_2.xml").string(), &leido, true).leer());
  std::vector<XML_BASE*> dias;
  leido.objetos_de_tipo("DIA_TIPO", dias);
  ASSERT_EQ(dias.size(), 1u);
  EXPECT_EQ(dias[0]->name, "Festivo");
}

// Trash on a user schedule a space of the project uses: refused, naming the space; the
// schedule stays in the catalogue and in the tree.
TEST_F(Navegador, RemovingAScheduleTheProjectUsesNamesItsUsers) {
  TF_VORLANT& f = Empieza();
  // Two spaces use propia through different references, occupancy and lighting. The refusal must
  // list both, one "LOCAL name" line each.
  local->distri_ocu = propia;
  f.proyecto->agregar_objeto_y_referencias(propia, false);
  auto* otro = new XML_LOCAL();
  otro->distri_ilu = propia;
  Registra(f.proyecto, otro, "Despacho");
  F_VORLANT->VentanaBd()->mostrar_bd(Origen());
  for (QTreeWidgetItem* n : F_VORLANT->VentanaBd()->T_EDIFICIO_BD->Nodes())
    if (ArbolElementos::Text(n) == "Mia") F_VORLANT->VentanaBd()->T_EDIFICIO_BD->setCurrentItem(n);
  F_VORLANT->VentanaBd()->T_EDIFICIO_BDClick();
  ASSERT_EQ(F_VORLANT->VentanaBd()->seleccion, std::vector<XML_BASE*>{propia});
  QTest::mouseClick(F_VORLANT->VentanaBd()->B_DEL, Qt::LeftButton);
  EXPECT_EQ(Textos(), std::vector<std::string>{"Aviso|No se puede eliminar Mia: lo usan estos elementos del "
                                               "proyecto:\nLOCAL Aula\nLOCAL Despacho"});
  EXPECT_EQ(catalogo->buscar_por_hash(propia->hash), propia);
  EXPECT_TRUE(EnArbol("Mia"));
  EXPECT_EQ(local->distri_ocu, propia);

  // Used by nobody any more: it goes.
  local->distri_ocu = programa;
  otro->distri_ilu = nullptr;
  previstas.mensajes.clear();
  QTest::mouseClick(F_VORLANT->VentanaBd()->B_DEL, Qt::LeftButton);
  EXPECT_TRUE(previstas.mensajes.empty());
  EXPECT_FALSE(EnArbol("Mia"));
}

// A day type renamed in the grid: the tree shows the new name.
TEST_F(Navegador, RenamingInTheGridRenamesTheNode) {
  TF_VORLANT& f = Empieza();
  F_VORLANT->VentanaBd()->mostrar_bd(Origen());
  for (QTreeWidgetItem* n : F_VORLANT->VentanaBd()->T_EDIFICIO_BD->Nodes())
    if (ArbolElementos::Text(n) == "Laborable") F_VORLANT->VentanaBd()->T_EDIFICIO_BD->setCurrentItem(n);
  F_VORLANT->VentanaBd()->T_EDIFICIO_BDClick();
  ASSERT_EQ(F_VORLANT->VentanaBd()->seleccion, std::vector<XML_BASE*>{a});
  // Finds the grid cell of the day type's name variable and opens its text editor with a click and
  // a double click, as a user does.
  plataforma::ui::RejillaCadenas* g = F_VORLANT->VentanaBd()->SG_BD;
  for (int r = 0; r < g->RowCount(); ++r)
    for (int c = 0; c < g->ColCount(); ++c)
      if (f.rejillas->VariableCelda(g, catalogo, r, c) == a->buscar_variable("name", 0))
        g->SetCurrentCell(c, r);
  F_VORLANT->VentanaBd()->SG_BDClick();
  F_VORLANT->VentanaBd()->SG_BDDblClick();
  ASSERT_TRUE(F_VORLANT->VentanaBd()->E_VBLES->isVisibleTo(F_VORLANT->VentanaBd()));
  F_VORLANT->VentanaBd()->E_VBLES->setText("Lectivo");
  // Leaving the editor commits the text to the element and renames its node; the other nodes are
  // untouched.
  F_VORLANT->VentanaBd()->E_VBLESExit();
  EXPECT_EQ(a->name, "Lectivo");
  EXPECT_TRUE(EnArbol("Lectivo"));
  EXPECT_FALSE(EnArbol("Laborable"));
  EXPECT_TRUE(EnArbol("Festivo"));
}

TEST_F(Navegador, GridEditsOfTheCatalogue) {
  TF_VORLANT& f = Empieza();
  // The reference cells tested below need editor mode on.
  ASSERT_TRUE(f.configuracion.MODO_EDITOR);
  // A shading of the catalogue, its transmittance schedule picked from the grid.
  auto* sombra = Registra(catalogo, new XML_SOMBRA(), "Toldo");
  // The variable points at a local pointer holding the shading, so the browser gets an origin
  // reference that no project element owns.
  XML_SOMBRA* ranura = sombra;
  XML_VBLE origen("sombra", &ranura, "SOMBRA", VBLE_VISIBLE | VBLE_EDITABLE);
  F_VORLANT->VentanaBd()->mostrar_bd(&origen);
  ASSERT_TRUE(F_VORLANT->VentanaBd()->SG_BD->isVisibleTo(F_VORLANT->VentanaBd()));
  plataforma::ui::RejillaCadenas* g = F_VORLANT->VentanaBd()->SG_BD;
  XML_VBLE* v = sombra->buscar_variable("distri_transmitancia", 0);
  for (int r = 0; r < g->RowCount(); ++r)
    for (int c = 0; c < g->ColCount(); ++c)
      if (f.rejillas->VariableCelda(g, catalogo, r, c) == v) g->SetCurrentCell(c, r);
  F_VORLANT->VentanaBd()->SG_BDClick();
  F_VORLANT->VentanaBd()->SG_BDDblClick();
  ASSERT_TRUE(F_VORLANT->VentanaBd()->CB_VBLES->isVisibleTo(F_VORLANT->VentanaBd()));
  // Entries: none, then the catalogue's schedules in order; the second is picked.
  ASSERT_EQ(F_VORLANT->VentanaBd()->CB_VBLES->count(), 3);
  F_VORLANT->VentanaBd()->CB_VBLES->SetItemIndex(2);
  F_VORLANT->VentanaBd()->CB_VBLESExit();
  EXPECT_EQ(sombra->distri_transmitancia, propia);
  EXPECT_FALSE(F_VORLANT->VentanaBd()->CB_VBLES->isVisibleTo(F_VORLANT->VentanaBd()));

  // Escape drops a pick; entry 0 clears the reference.
  F_VORLANT->VentanaBd()->SG_BDDblClick();
  F_VORLANT->VentanaBd()->CB_VBLES->setFocus();
  // Escape hides the combo and keeps the reference as it was.
  QTest::keyClick(F_VORLANT->VentanaBd()->CB_VBLES, Qt::Key_Escape);
  EXPECT_FALSE(F_VORLANT->VentanaBd()->CB_VBLES->isVisibleTo(F_VORLANT->VentanaBd()));
  EXPECT_EQ(sombra->distri_transmitancia, propia);
  F_VORLANT->VentanaBd()->SG_BDDblClick();
  // Entry 0 clears the reference to null.
  F_VORLANT->VentanaBd()->CB_VBLES->SetItemIndex(0);
  F_VORLANT->VentanaBd()->CB_VBLESExit();
  EXPECT_EQ(sombra->distri_transmitancia, nullptr);

  // A day type's hour typed with a decimal comma; a word is refused.
  F_VORLANT->VentanaBd()->seleccion = {a};
  F_VORLANT->VentanaBd()->mostrar_elemento();
  XML_VBLE* hora = a->buscar_variable("hora_9", 0);
  auto edita = [&](const char* texto) {
    for (int r = 0; r < g->RowCount(); ++r)
      for (int c = 0; c < g->ColCount(); ++c)
        if (f.rejillas->VariableCelda(g, catalogo, r, c) == hora) g->SetCurrentCell(c, r);
    F_VORLANT->VentanaBd()->SG_BDDblClick();
    EXPECT_TRUE(F_VORLANT->VentanaBd()->E_VBLES->isVisibleTo(F_VORLANT->VentanaBd()));
    F_VORLANT->VentanaBd()->E_VBLES->setText(texto);
    F_VORLANT->VentanaBd()->E_VBLESExit();
  };
  // A decimal comma is read as 0.75 with no message. The word that follows is refused with one
  // message, and the hour keeps 0.75.
  edita("0,75");
  EXPECT_EQ(a->valores[9], 0.75);
  EXPECT_TRUE(previstas.mensajes.empty());
  edita("mucho");
  EXPECT_EQ(a->valores[9], 0.75);
  EXPECT_EQ(previstas.mensajes.size(), 1u);

  // A program element is not edited.
  F_VORLANT->VentanaBd()->seleccion = {sombra};
  // With the shading made a program element, the double click opens no editor and only warns.
  sombra->basedatos = "Si";
  previstas.mensajes.clear();
  F_VORLANT->VentanaBd()->mostrar_elemento();
  for (int r = 0; r < g->RowCount(); ++r)
    for (int c = 0; c < g->ColCount(); ++c)
      if (f.rejillas->VariableCelda(g, catalogo, r, c) == v) g->SetCurrentCell(c, r);
  F_VORLANT->VentanaBd()->SG_BDDblClick();
  EXPECT_FALSE(F_VORLANT->VentanaBd()->CB_VBLES->isVisibleTo(F_VORLANT->VentanaBd()));
  EXPECT_EQ(Textos(),
            std::vector<std::string>{"Aviso|Los elementos de la base de datos no pueden modificarse"});
}

TEST_F(Navegador, AnOriginElementRemovedIsNotWrittenTo) {
  TF_VORLANT& f = Empieza();
  F_VORLANT->VentanaBd()->mostrar_bd(Origen());
  ASSERT_TRUE(F_VORLANT->VentanaBd()->B_SEL->isVisibleTo(F_VORLANT->VentanaBd()));
  // The space is removed and freed while the browser still shows its reference, so its variable is
  // gone.
  f.proyecto->quitar_objeto(local);
  delete local;
  local = nullptr;
  F_VORLANT->VentanaBd()->seleccion = {propia};
  F_VORLANT->VentanaBd()->B_SELClick();  // the variable went with its element: nothing is written
  // Nothing was written: the project did not receive the schedule.
  EXPECT_EQ(f.proyecto->buscar_por_hash(propia->hash), nullptr);
  F_VORLANT->VentanaBd()->mostrar_elemento();
  // Refreshing hides the assign button, since there is no longer a reference to assign to.
  EXPECT_FALSE(F_VORLANT->VentanaBd()->B_SEL->isVisibleTo(F_VORLANT->VentanaBd()));
}

TEST_F(Navegador, ClosingTheProjectForgetsItsElements) {
  TF_VORLANT& f = Empieza();
  F_VORLANT->VentanaBd()->mostrar_bd(Origen());
  // Closing the project clears the browser's origin and selection and hides it, so it keeps no
  // pointer into the closed project.
  f.CierraProyecto();
  EXPECT_EQ(F_VORLANT->VentanaBd()->referencia_origen, nullptr);
  EXPECT_TRUE(F_VORLANT->VentanaBd()->seleccion.empty());
  EXPECT_FALSE(F_VORLANT->VentanaBd()->isVisible());
  // Both buttons run with nothing chosen; the test passes if they return.
  F_VORLANT->VentanaBd()->B_SELClick();  // nothing to assign to
  F_VORLANT->VentanaBd()->Button1Click();
}

TEST_F(Navegador, ZoomShowsTheSchedule) {
  Empieza();
  F_VORLANT->VentanaBd()->mostrar_bd(Origen());
  QTest::mouseClick(F_VORLANT->VentanaBd()->Button1, Qt::LeftButton);
  EXPECT_TRUE(F_VORLANT->Grafica()->isVisible());
  EXPECT_EQ(F_VORLANT->Grafica()->C_3D->Titulo(), "Oficina");
  // 8760 points is 365 days × 24 hours.
  EXPECT_EQ(F_VORLANT->Grafica()->C_2D->Puntos().size(), 8760u);
}

TEST(Arbol, CatalogueFamiliesAndTreePictures) {
  // A schedule's family list adds its day types, and a glazed opening adds glass and frames. A
  // shading has no other family.
  EXPECT_EQ(TF_DB::familias_de("DISTRIBUCION"), (std::vector<std::string>{"DISTRIBUCION", "DIA_TIPO"}));
  EXPECT_EQ(TF_DB::familias_de("COMPOSICION_HUECO"),
            (std::vector<std::string>{"COMPOSICION_HUECO", "VIDRIO", "MARCO"}));
  EXPECT_EQ(TF_DB::familias_de("SOMBRA"), std::vector<std::string>{"SOMBRA"});
  struct Caso {
    const char *tipo, *subtipo;
    int icono;
  };
  // The icon depends on the subtype only in some cases: a wall type with subtype Suelo_Vacio gives
  // its own icon, and an opening with any subtype gives 22.
  const Caso casos[] = {
      {"DISTRIBUCION", "", 32},          {"DIA_TIPO", "", 38}, {"PROYECTO", "", 36}, {"SOMBRA", "", 39},
      {"CERRAMIENTO", "Suelo_Vacio", 9}, {"HUECO", "x", 22}};
  for (const Caso& c : casos) EXPECT_EQ(TF_DB::icono_de_tipo(c.tipo, c.subtipo), c.icono) << c.tipo;
}

TEST_F(Navegador, CopyButtonsPutTheChartsOnTheClipboard) {
  Empieza();
  F_VORLANT->VentanaBd()->mostrar_bd(Origen());
  QGuiApplication::clipboard()->clear();
  // Each button copies its chart's picture at the chart widget's own size.
  QTest::mouseClick(F_VORLANT->VentanaBd()->BitBtn1, Qt::LeftButton);
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), F_VORLANT->VentanaBd()->C_DIATIPO_DISTRI->size());
  // Selecting a day type shows the day type panel, whose copy button is BitBtn6.
  F_VORLANT->VentanaBd()->seleccion = {b};
  F_VORLANT->VentanaBd()->mostrar_elemento();
  QGuiApplication::clipboard()->clear();
  QTest::mouseClick(F_VORLANT->VentanaBd()->BitBtn6, Qt::LeftButton);
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), F_VORLANT->VentanaBd()->C_DIATIPO->size());
}

// ---- Panel picture -------------------------------------------------------------------------

TEST(PanelPortapapeles, TakenFromTheWidgetNotTheScreen) {
  plataforma::ui::Panel panel;
  panel.resize(120, 80);
  panel.setStyleSheet("background: rgb(10, 200, 30);");
  panel.show();
  // A red window lies exactly over the green panel. If the picture were taken from the screen, the
  // centre would be red.
  QWidget tapa;  // a window over the panel
  tapa.setGeometry(panel.geometry());
  tapa.setStyleSheet("background: rgb(250, 0, 0);");
  tapa.show();
  plataforma::ui::Imagen imagen;
  const QImage copia = copiar_panel_portapapeles(&panel, &imagen);
  ASSERT_FALSE(copia.isNull());
  EXPECT_EQ(imagen.size(), QSize(120, 80));
  EXPECT_EQ(copia.pixelColor(60, 40), QColor(10, 200, 30));
  EXPECT_EQ(QGuiApplication::clipboard()->image().pixelColor(60, 40), QColor(10, 200, 30));
  // No panel gives a null image.
  EXPECT_TRUE(copiar_panel_portapapeles(nullptr, &imagen).isNull());
}

// ---- Start page ----------------------------------------------------------------------------

class Inicio : public CarpetaPrograma {};

TEST_F(Inicio, ShowsTheLocalPageAndLinksLeaveThroughTheDesktop) {
  Escribe(carpeta / "database/web_inicio.html",
          "<html><body><p>Bienvenida</p><a href=\"https://example.org/a\">a</a>"
          "<a href=\"#abajo\">b</a><a href=\"manual.pdf\">c</a><p id=\"abajo\">fin</p></body></html>");
  const std::string antes = Lee(carpeta / "database/web_inicio.html");
  // A stand-in for the desktop's opener records what it was given.
  const fs::path bin = carpeta / "bin";
  Escribe(bin / "xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$(dirname \"$0\")/abiertos\"\n");
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  const std::string path_antes = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (bin.string() + ":" + path_antes).c_str(), 1);

  TF_INICIOWEB inicio(nullptr, carpeta.string(), " ");  // a blank host is none
  EXPECT_NE(inicio.CppWebBrowser1->toPlainText().indexOf("Bienvenida"), -1);
  // An in-page anchor is handled (true) without closing the window, so the result stays Rejected.
  EXPECT_TRUE(inicio.CppWebBrowser1BeforeNavigate2(QUrl("#abajo")));
  EXPECT_EQ(inicio.result(), QDialog::Rejected);  // still open
  // An external link is recorded in enlace_abierto, handed to the opener and accepts the dialog.
  EXPECT_TRUE(inicio.CppWebBrowser1BeforeNavigate2(QUrl("https://example.org/a")));
  EXPECT_EQ(inicio.enlace_abierto, "https://example.org/a");
  EXPECT_EQ(inicio.result(), QDialog::Accepted);
  // PATH is restored at once; the opener has already been started.
  setenv("PATH", path_antes.c_str(), 1);
  // The opener runs on its own: waited for until it has written, however loaded the machine.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return Lee(bin / "abiertos").find("https://example.org/a\n") != std::string::npos; }, 60000));
  EXPECT_NE(Lee(bin / "abiertos").find("https://example.org/a\n"), std::string::npos);
  // With no host the local copy is not rewritten.
  EXPECT_EQ(Lee(carpeta / "database/web_inicio.html"), antes);  // no host: left as it is
  EXPECT_TRUE(previstas.mensajes.empty());

  // Without the page the window still opens, empty, and the button enters.
  fs::remove(carpeta / "database/web_inicio.html");
  // The page file was removed, so the window opens empty; the button still accepts.
  TF_INICIOWEB vacia(nullptr, carpeta.string());
  EXPECT_TRUE(vacia.CppWebBrowser1->toPlainText().isEmpty());
  QTest::mouseClick(vacia.Button1, Qt::LeftButton);
  EXPECT_EQ(vacia.result(), QDialog::Accepted);
}

// The page declares its charset in a meta tag. Its non-ASCII byte is read through that charset,
// which is what lets the "versión" checks below hold.
const std::string kPaginaWeb =
    "<html><head><meta charset=\"windows-1252\"></head><body><p>Novedades de la versi\xF3n</p>"
    "<a href=\"manual.pdf\">manual</a></body></html>";

TEST_F(Inicio, HostThatAnswersInFullRefreshesTheLocalCopy) {
  Escribe(carpeta / "database/web_inicio.html", "<html><body>vieja</body></html>");
  Anfitrion host(Http("200 OK", kPaginaWeb));
  ASSERT_TRUE(host.Escucha());
  const fs::path bin = carpeta / "bin";
  Escribe(bin / "xdg-open", "#!/bin/sh\nexit 0\n");
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  PathDelante delante(bin);

  // The constructor fetches the page before returning, so the request, the copy and the shown text
  // can be checked right after it.
  TF_INICIOWEB inicio(nullptr, carpeta.string(), host.servidor());
  EXPECT_EQ(host.pedido.rfind("GET /web_inicio.html HTTP/1.1\r\n", 0), 0u) << host.pedido;
  EXPECT_TRUE(previstas.mensajes.empty());
  // The copy is replaced byte for byte by what the host sent.
  EXPECT_EQ(Lee(carpeta / "database/web_inicio.html"), kPaginaWeb);
  EXPECT_NE(inicio.CppWebBrowser1->toPlainText().indexOf(QString::fromUtf8("versión")), -1);
  const std::string web = "http://" + host.servidor() + "/web_inicio.html";
  // direccion is the page's address on the host, and relative links resolve against it, as the
  // manual.pdf check shows.
  EXPECT_EQ(inicio.direccion, web);
  // The page's links are the host's.
  EXPECT_TRUE(inicio.CppWebBrowser1BeforeNavigate2(QUrl("manual.pdf")));
  EXPECT_EQ(inicio.enlace_abierto, "http://" + host.servidor() + "/manual.pdf");

  // A copy that cannot be written (a folder in its place) is said; the page still shows.
  fs::remove(carpeta / "database/web_inicio.html");
  // A folder with the copy's name makes the write fail. The failure is a warning, the fetched page
  // still shows, and the folder is left in place.
  fs::create_directories(carpeta / "database/web_inicio.html");
  TF_INICIOWEB sin_copia(nullptr, carpeta.string(), host.servidor());
  ASSERT_EQ(previstas.mensajes.size(), 1u);
  EXPECT_EQ(previstas.mensajes[0].titulo, "Aviso");
  EXPECT_EQ(previstas.mensajes[0].texto.rfind("No se ha podido guardar la copia local", 0), 0u);
  EXPECT_NE(sin_copia.CppWebBrowser1->toPlainText().indexOf(QString::fromUtf8("versión")), -1);
  EXPECT_TRUE(fs::is_directory(carpeta / "database/web_inicio.html"));
}

TEST_F(Inicio, HostDownFailingOrSilentLeavesTheLocalCopy) {
  const std::string local = "<html><body><p>Copia local</p></body></html>";
  // Caido gives a host address that nothing answers on.
  const std::string caido = Anfitrion::Caido();
  ASSERT_FALSE(caido.empty());
  enum Donde { ANFITRION, CAIDO, CON_RUTA };
  struct Caso {
    const char* que;
    std::string respuesta;  // empty: a host that never answers
    Donde donde = ANFITRION;
  };
  const Caso casos[] = {
      {"not found", Http("404 Not Found", "<html>no</html>")},
      {"server error", Http("500 Internal Server Error", kPaginaWeb)},
      {"cut short", Http("200 OK", kPaginaWeb.substr(0, 20), std::to_string(kPaginaWeb.size()))},
      {"empty page", Http("200 OK", "")},
      {"never answers", ""},
      {"host down", "", CAIDO},
      {"not a host name", Http("200 OK", kPaginaWeb), CON_RUTA},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    Escribe(carpeta / "database/web_inicio.html", local);
    previstas.mensajes.clear();
    Anfitrion host(c.respuesta);
    ASSERT_TRUE(host.Escucha());
    // CAIDO uses the dead address, and CON_RUTA adds a path to the host name, which must not count
    // as a host.
    const std::string servidor =
        c.donde == CAIDO ? caido : host.servidor() + (c.donde == CON_RUTA ? "/otra" : "");
    QElapsedTimer reloj;
    reloj.start();
    // A wait of 400, small against the 30000 bound checked next.
    TF_INICIOWEB inicio(nullptr, carpeta.string(), servidor, 400);
    // The start waits no longer than the wait: the bound leaves a loaded machine its time
    // and still tells a start that waits for the host itself.
    EXPECT_LT(reloj.elapsed(), 30000);
    // Every failure gives the same single "not connected" message. The local copy is kept, shown
    // and used as the address.
    EXPECT_EQ(Textos(), std::vector<std::string>{
                            A("Vorlant|No está conectado a internet. La web no está actualizada.")});
    EXPECT_EQ(Lee(carpeta / "database/web_inicio.html"), local);
    EXPECT_NE(inicio.CppWebBrowser1->toPlainText().indexOf("Copia local"), -1);
    EXPECT_EQ(inicio.direccion, (carpeta / "database/web_inicio.html").string());
  }
}

std::string Repite(const std::string& s, int n) {
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}

// What the database folder holds, names and kinds (a left-over temporary file shows).
std::vector<std::string> Contenido(const fs::path& carpeta) {
  std::vector<std::string> v;
  for (const auto& e : fs::directory_iterator(carpeta))
    v.push_back(e.path().filename().string() + (e.is_symlink() ? "@" : e.is_fifo() ? "|" : ""));
  std::sort(v.begin(), v.end());
  return v;
}

// The neighbours a hostile page would have the browser read: a FIFO, a link to a device
// and a picture of its own.
void Vecinos(const fs::path& database) {
  // A FIFO and a link to a device, both named like pictures, beside a real 20 by 10 picture that
  // pages may show.
  ASSERT_EQ(::mkfifo((database / "tuberia.png").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", database / "cero.png");
  QImage logo(20, 10, QImage::Format_RGB32);
  logo.fill(Qt::blue);
  ASSERT_TRUE(logo.save(QString::fromStdString((database / "logo.png").string())));
}

TEST_F(Inicio, HostilePagesAndAnswersAreRefusedAndTheLocalCopyKept) {
  const fs::path database = carpeta / "database";
  Vecinos(database);
  const std::string local = "<html><body><p>Copia local</p><img src=\"logo.png\"></body></html>";
  Escribe(database / "web_inicio.html", local);
  // The folder listing before any fetch; each case must leave it the same.
  const std::vector<std::string> ficheros = Contenido(database);
  // A second host that a redirect points to. Its request count must stay 0, so redirects to
  // another port are not followed.
  Anfitrion otro(Http("200 OK", kPaginaWeb));  // where a redirection would lead
  ASSERT_TRUE(otro.Escucha());
  struct Caso {
    const char* que;
    std::string respuesta;
    bool sin_fin = false;
  };
  // Pictures, backgrounds and style sheets reaching devices, FIFOs or paths outside the folder;
  // nesting and element counts beyond what the page may hold; and answers with a wrong type,
  // encoding, protocol or length. Each case must be refused whole.
  const Caso casos[] = {
      {"picture of a device", Http("200 OK", "<html><body><img src='file:///dev/zero'></body></html>")},
      {"picture up the tree", Http("200 OK", "<p>x</p><img src='" + Repite("../", 12) + "dev/zero'>")},
      {"picture by absolute path", Http("200 OK", "<img src=/dev/zero>")},
      {"picture that is a FIFO", Http("200 OK", "<p>x</p><img src='tuberia.png'>")},
      {"picture linked to a device", Http("200 OK", "<img src=\"cero.png\">")},
      {"background of a device", Http("200 OK", "<body background='/dev/zero'>x</body>")},
      {"style sheet of a device",
       Http("200 OK",
            "<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"/dev/zero\"></head>x</html>")},
      {"style sheet imported from a FIFO",
       Http("200 OK", "<style>@import url(tuberia.png);</style><p>x</p>")},
      {"200,000 nested divisions", Http("200 OK", Repite("<div>", 200000))},
      {"nested divisions", Http("200 OK", Repite("<div>", 300) + "x")},
      {"too many elements", Http("200 OK", "<ul>" + Repite("<li>a</li>", 2000) + "</ul>")},
      {"tables inside tables", Http("200 OK", Repite("<table><tr><td>", 12) + "x")},
      {"a tag name spelt with a reference", Http("200 OK", Repite("<tabl&#101;><tr><td>", 12) + "x")},
      {"redirection to another port", "HTTP/1.1 302 Found\r\nLocation: http://" + otro.servidor() +
                                          "/web_inicio.html\r\nContent-Length: 0\r\n\r\n"},
      {"any content type", Http("200 OK", std::string(25000, 'x'), "", "application/octet-stream")},
      {"no content type", "HTTP/1.1 200 OK\r\nContent-Length: 8\r\nConnection: close\r\n\r\n<p>x</p>"},
      {"compressed", "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Encoding: gzip\r\n\r\n\x1f\x8b"},
      {"unknown encoding", Http("200 OK", "<p>x</p>", "", "text/html; charset=x-ninguna")},
      {"no HTTP", "SSH-2.0-OpenSSH\r\n\r\n"},
      {"endless header line", "HTTP/1.1 200 OK\r\nX-Relleno: ", true},
      {"endless page", "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n\r\n<html><body>", true},
      {"page longer than it says", Http("200 OK", "<p>x</p>", "999999999999")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    previstas.mensajes.clear();
    Anfitrion host(c.respuesta);
    // sin_fin makes the host keep the answer open without end, for the endless line and endless
    // page cases.
    host.sin_fin = c.sin_fin;
    ASSERT_TRUE(host.Escucha());
    TF_INICIOWEB inicio(nullptr, carpeta.string(), host.servidor());
    // Exactly one request per start, so a refused answer is not retried or followed.
    EXPECT_EQ(host.pedidos, 1);
    EXPECT_EQ(Textos(), std::vector<std::string>{
                            A("Vorlant|No está conectado a internet. La web no está actualizada.")});
    EXPECT_EQ(Lee(database / "web_inicio.html"), local);
    // Refusing must leave no partial copy or temporary file beside the page.
    EXPECT_EQ(Contenido(database), ficheros);
    EXPECT_NE(inicio.CppWebBrowser1->toPlainText().indexOf("Copia local"), -1);
    EXPECT_EQ(inicio.direccion, (database / "web_inicio.html").string());
  }
  EXPECT_EQ(otro.pedidos, 0);
}

TEST_F(Inicio, LocalCopyThatCannotBeShownStillLetsTheProgramStart) {
  const fs::path database = carpeta / "database", copia = database / "web_inicio.html";
  Vecinos(database);
  // A copy with pictures it may not show is shown without them; its own picture shows.
  Escribe(copia,
          "<html><body><p>Bienvenida</p><img src='file:///dev/zero'><img src='" + Repite("../", 12) +
              "dev/zero'><img src='tuberia.png'><img src='cero.png'><img src='logo.png'></body></html>");
  {
    TF_INICIOWEB inicio(nullptr, carpeta.string());
    EXPECT_NE(inicio.CppWebBrowser1->toPlainText().indexOf("Bienvenida"), -1);
    EXPECT_EQ(inicio.CppWebBrowser1->imagenes.Prohibidas().size(), 3u);  // the first two are one file
    const QUrl logo = QUrl::fromLocalFile(QString::fromStdString((database / "logo.png").string()));
    EXPECT_EQ(inicio.CppWebBrowser1->document()
                  ->resource(QTextDocument::ImageResource, logo)
                  .value<QImage>()
                  .size(),
              QSize(20, 10));
    EXPECT_TRUE(previstas.mensajes.empty());
  }
  enum Forma { TEXTO, FIFO, ENLACE };
  struct Caso {
    const char* que;
    Forma forma;
    std::string texto;
  };
  // The copy itself is a FIFO, a link to a device, or text too deep or too long to show. The
  // window must open with a notice instead, raise no message, and leave the folder and the text
  // unchanged.
  const Caso casos[] = {
      {"a FIFO", FIFO, ""},
      {"a link to a device", ENLACE, "/dev/zero"},
      {"200,000 nested divisions", TEXTO, Repite("<div>", 200000)},
      {"20,000 nested divisions", TEXTO, Repite("<div>", 20000)},
      {"too many list items", TEXTO, "<ul>" + Repite("<li>a", 5000) + "</ul>"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    fs::remove(copia);
    if (c.forma == FIFO) {
      // The FIFO is made in the copy's place, with no writer, so reading it must not block the
      // start.
      ASSERT_EQ(::mkfifo(copia.c_str(), 0600), 0);
    }
    if (c.forma == ENLACE) fs::create_symlink(c.texto, copia);
    if (c.forma == TEXTO) Escribe(copia, c.texto);
    const std::vector<std::string> ficheros = Contenido(database);
    previstas.mensajes.clear();
    TF_INICIOWEB inicio(nullptr, carpeta.string());
    EXPECT_NE(inicio.CppWebBrowser1->toPlainText().indexOf(
                  QString::fromUtf8("La página de inicio guardada no se puede mostrar")),
              -1)
        << inicio.CppWebBrowser1->toPlainText().toStdString();
    EXPECT_TRUE(previstas.mensajes.empty());
    EXPECT_EQ(Contenido(database), ficheros);
    if (c.forma == TEXTO) {
      EXPECT_EQ(Lee(copia), c.texto);
    }
    // The button still enters the program when the page could not be shown.
    QTest::mouseClick(inicio.Button1, Qt::LeftButton);
    EXPECT_EQ(inicio.result(), QDialog::Accepted);
  }
}

TEST_F(Inicio, PageKeptInTheEncodingItWasSentInFromWhereTheHostSent) {
  // The same word in three encodings. Each case must save a copy that, read again without the
  // host, still shows "CAMIÑO".
  const std::string cami = "<html><body><p>CAMI\xD1O</p></body></html>";  // Windows-1252
  const std::string utf8 = "<html><body><p>CAMI\xC3\x91O</p></body></html>";
  const std::string declarada =
      "<html><head><meta charset=\"windows-1252\"></head><body><p>CAMI\xD1O</p></body></html>";
  std::string utf16;
  // Each byte followed by a zero byte, which is UTF-16LE for characters below 256.
  for (const char c : std::string("<p>CAMI\xD1O</p>")) utf16 += std::string{c, '\0'};
  struct Caso {
    const char* que;
    std::string tipo, cuerpo, copia;
    bool troceada = false;
  };
  // When the charset comes only in the header, a meta tag naming it is put in front of the copy.
  // UTF-8, a page that already declares its charset, and no charset at all are kept as sent. The
  // UTF-16 copy gains the mark the body lacked.
  const Caso casos[] = {
      {"charset only in the header", "text/html; charset=windows-1252", cami,
       "<meta charset=\"windows-1252\">\n" + cami},
      {"quoted, in capitals", "Text/HTML; Charset=\"ISO-8859-1\"", cami,
       "<meta charset=\"ISO-8859-1\">\n" + cami},
      {"UTF-8 in the header, as the page is read anyway", "text/html;charset=utf-8", utf8, utf8},
      {"the page says the same", "text/html; charset=windows-1252", declarada, declarada},
      {"UTF-16 without its mark", "text/html; charset=utf-16le", utf16, "\xFF\xFE" + utf16},
      {"no charset anywhere: kept as sent", "text/html", utf8, utf8},
      {"sent in chunks", "text/html; charset=windows-1252", cami, "<meta charset=\"windows-1252\">\n" + cami,
       true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    Escribe(carpeta / "database/web_inicio.html", "<p>vieja</p>");
    previstas.mensajes.clear();
    // The page moved within the host: followed there.
    Anfitrion host([&c](const std::string& pedido) -> std::string {
      // The first request is moved within the same host. That redirect is followed, making two
      // requests, and direccion is the new address.
      if (pedido.rfind("GET /web_inicio.html ", 0) == 0)
        return "HTTP/1.1 301 Moved Permanently\r\nLocation: /nueva/inicio.html\r\nContent-Length: 0\r\n\r\n";
      if (!c.troceada) return Http("200 OK", c.cuerpo, "", c.tipo);
      // Two chunks with sizes in hex, the first with a chunk extension, then the zero chunk. For
      // the 39-byte Windows-1252 body, mitad is 19, so the sizes are "13" and "14".
      const size_t mitad = c.cuerpo.size() / 2;
      char largos[64];
      std::snprintf(largos, sizeof largos, "%zx", mitad);
      std::string r = "HTTP/1.1 200 OK\r\nContent-Type: " + c.tipo +
                      "\r\nTransfer-Encoding: chunked\r\n\r\n" + largos + ";x=1\r\n" +
                      c.cuerpo.substr(0, mitad) + "\r\n";
      std::snprintf(largos, sizeof largos, "%zx", c.cuerpo.size() - mitad);
      return r + largos + "\r\n" + c.cuerpo.substr(mitad) + "\r\n0\r\n\r\n";
    });
    ASSERT_TRUE(host.Escucha());
    TF_INICIOWEB inicio(nullptr, carpeta.string(), host.servidor());
    // Exactly the moved request and the followed one.
    EXPECT_EQ(host.pedidos, 2);
    EXPECT_TRUE(previstas.mensajes.empty())
        << (previstas.mensajes.empty() ? "" : previstas.mensajes[0].texto);
    EXPECT_EQ(Lee(carpeta / "database/web_inicio.html"), c.copia);
    EXPECT_NE(inicio.CppWebBrowser1->toPlainText().indexOf(QString::fromUtf8("CAMIÑO")), -1);
    EXPECT_EQ(inicio.direccion, "http://" + host.servidor() + "/nueva/inicio.html");
    EXPECT_TRUE(inicio.CppWebBrowser1BeforeNavigate2(QUrl("#x")));
    // Shown again without the host, the copy reads the same.
    TF_INICIOWEB sin_host(nullptr, carpeta.string());
    EXPECT_NE(sin_host.CppWebBrowser1->toPlainText().indexOf(QString::fromUtf8("CAMIÑO")), -1)
        << sin_host.CppWebBrowser1->toPlainText().toStdString();
  }
}

TEST_F(Inicio, OnlyWebAndMailLinksLeaveForTheDesktop) {
  Escribe(carpeta / "database/web_inicio.html", "<html><body><p>Bienvenida</p></body></html>");
  const fs::path bin = carpeta / "bin";
  Escribe(bin / "xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$(dirname \"$0\")/abiertos\"\n");
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  PathDelante delante(bin);
  // Other schemes, scriptlets, bare paths, a relative file with no host to resolve against, a mail
  // link carrying an attachment and an http address with no host are refused. Each gets one
  // warning, nothing is opened and the window stays open.
  const char* rechazados[] = {"file:///etc/passwd",   "javascript:alert(1)",
                              "smb://evil/share",
                              "manual.pdf",  // without a host, a file of the program folder
                              "/etc/passwd",          "mailto:a@example.org?attach=/etc/passwd",
                              "http:///sin-servidor", "vbscript:x"};
  for (const char* enlace : rechazados) {
    SCOPED_TRACE(enlace);
    previstas.mensajes.clear();
    TF_INICIOWEB inicio(nullptr, carpeta.string());
    EXPECT_FALSE(inicio.CppWebBrowser1BeforeNavigate2(QUrl(enlace)));
    ASSERT_EQ(previstas.mensajes.size(), 1u);
    EXPECT_EQ(previstas.mensajes[0].titulo, "Aviso");
    EXPECT_EQ(previstas.mensajes[0].texto.rfind("No se abre el enlace ", 0), 0u)
        << previstas.mensajes[0].texto;
    EXPECT_TRUE(inicio.enlace_abierto.empty());
    EXPECT_EQ(inicio.result(), QDialog::Rejected);  // still open
  }
  // Only web links, with any case in the scheme, and a plain mail link leave for the desktop and
  // accept the dialog.
  const char* abiertos[] = {"https://example.org/a", "HTTP://example.org/b?c=d",
                            "mailto:info@example.org?subject=Hola"};
  for (const char* enlace : abiertos) {
    SCOPED_TRACE(enlace);
    previstas.mensajes.clear();
    TF_INICIOWEB inicio(nullptr, carpeta.string());
    EXPECT_TRUE(inicio.CppWebBrowser1BeforeNavigate2(QUrl(enlace)));
    EXPECT_TRUE(previstas.mensajes.empty());
    EXPECT_EQ(inicio.result(), QDialog::Accepted);
  }
  auto lineas = [&] {
    const std::string abiertos = Lee(bin / "abiertos");
    return std::count(abiertos.begin(), abiertos.end(), '\n');
  };
  // Waits for three lines because each link starts its own opener and they finish in any order;
  // sorting makes the check order-free. The upper-case scheme is recorded in lower case.
  EXPECT_TRUE(QTest::qWaitFor([&] { return lineas() >= 3; }, 60000));
  // The desktop's openers run side by side: in any order.
  std::vector<std::string> vistos;
  std::istringstream lector(Lee(bin / "abiertos"));
  for (std::string linea; std::getline(lector, linea);) vistos.push_back(linea);
  std::sort(vistos.begin(), vistos.end());
  EXPECT_EQ(vistos, (std::vector<std::string>{"http://example.org/b?c=d", "https://example.org/a",
                                              "mailto:info@example.org?subject=Hola"}));
}

}  // namespace
