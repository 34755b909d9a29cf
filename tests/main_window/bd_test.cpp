// The catalogue browser and its year calendar and the panel picture, driven without a
// display with every message answered in advance.
#include <QButtonGroup>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <cstdlib>

#include "control.h"
#include "U_bd.h"
#include "U_graf.h"
#include "chart/graficos.h"
#include "XML2OBJ.h"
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
  for (int n = 1; n <= 365; ++n) {
    const int d = dia_del_mes(n), m = mes_de_dia(n);
    int x = -1, y = -1;
    TF_DB::celda_calendario(d, m, x, y);
    int dia = 0, mes = 0;
    TF_DB::dia_en_calendario(x + 10, y + 6, dia, mes);
    ASSERT_EQ(dia_inicio_mes(0, mes) + dia, n) << "day " << n << " at " << x << "," << y;
  }
  int x = 7, y = 9;
  TF_DB::celda_calendario(0, 3, x, y);  // day 0: untouched
  EXPECT_EQ(x, 7);
  EXPECT_EQ(y, 9);
}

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
    int dia = -1, mes = -1;
    TF_DB::dia_en_calendario(c.X, c.Y, dia, mes);
    EXPECT_EQ(dia, c.dia) << c.X << "," << c.Y;
    EXPECT_EQ(mes, c.mes) << c.X << "," << c.Y;
  }
}

std::vector<int> Serie(int desde, int hasta, int paso = 1) {
  std::vector<int> v;
  for (int i = desde; i <= hasta; i += paso) v.push_back(i);
  return v;
}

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
  EXPECT_EQ(TF_DB::dias_de_seleccion(TF_DB::UN_DIA_DE_LA_SEMANA, 3).size(), 52u);
}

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
    TF_DB::rango_grafica(c.valores.data(), static_cast<int>(c.valores.size()), lo, hi);
    EXPECT_NEAR(lo, c.lo, 1e-12);
    EXPECT_NEAR(hi, c.hi, 1e-12);
  }
}

XML_DIA_TIPO* Dia(const std::string& nombre, double valor) {
  auto* d = new XML_DIA_TIPO();
  d->name = nombre;
  d->valores.fill(valor);
  d->actualizar_hash();
  return d;
}

TEST(Calendario, ColoursFollowUseAndWrapPast16) {
  std::vector<std::unique_ptr<XML_DIA_TIPO>> dias;
  for (int i = 0; i < 20; ++i) dias.emplace_back(Dia("d" + std::to_string(i), i));
  XML_DISTRIBUCION nueva;
  nueva.dias[0] = dias[0].get();
  // The empty days are the most used entry (position 0); A is next.
  EXPECT_EQ(TF_DB::color_dia_tipo(&nueva, dias[0].get()), QColor(0, 255, 0));
  EXPECT_EQ(TF_DB::color_dia_tipo(&nueva, dias[1].get()), TF_DB::color_paleta(0));  // not used
  EXPECT_EQ(TF_DB::color_dia_tipo(nullptr, dias[0].get()), TF_DB::color_paleta(0));

  // Every day set: day type k used (20 - k) times (the first one the rest) is the k-th
  // most used.
  XML_DISTRIBUCION llena;
  int slot = 0;
  for (int k = 0; k < 18; ++k)
    for (int j = 0; j < 20 - k; ++j) llena.dias[static_cast<size_t>(slot++)] = dias[k].get();
  while (slot < 365) llena.dias[static_cast<size_t>(slot++)] = dias[0].get();
  EXPECT_EQ(TF_DB::color_dia_tipo(&llena, dias[16].get()), TF_DB::color_paleta(16));
  EXPECT_EQ(TF_DB::color_dia_tipo(&llena, dias[17].get()), TF_DB::color_paleta(1));
}

// ---- The browser ---------------------------------------------------------------------------

class Navegador : public CarpetaPrograma {
 protected:
  // A catalogue of two day types, a program schedule and a user schedule; a project
  // with a space whose occupancy is the program schedule.
  TF_VORLANT& Empieza() {
    TF_VORLANT& f = Arranca();
    catalogo = f.estado.basedatos.proyecto.get();
    catalogo->vaciar();
    a = Registra(catalogo, Dia("Laborable", 1), "Laborable");
    b = Registra(catalogo, Dia("Festivo", 0), "Festivo");
    programa = new XML_DISTRIBUCION();
    programa->dias.fill(a);
    programa->basedatos = "Si";
    Registra(catalogo, programa, "Oficina");
    propia = new XML_DISTRIBUCION();
    propia->dias.fill(a);
    Registra(catalogo, propia, "Mia");
    f.estado.AbreProyecto(std::make_unique<XML_PROYECTO>((carpeta / "proyectos/P/P.xml").string()));
    local = new XML_LOCAL();
    local->distri_ocu = programa;
    Registra(f.estado.Proyecto(), local, "Aula");
    f.estado.Proyecto()->agregar_objeto_y_referencias(programa, false);
    return f;
  }
  XML_VBLE* Origen() { return local->buscar_variable("distri_ocu", 0); }
  // Clicks the calendar in the middle of the cell of day n of the year.
  void PulsaDia(int n) {
    int x = 0, y = 0;
    TF_DB::celda_calendario(dia_del_mes(n), mes_de_dia(n), x, y);
    F_VORLANT->VentanaBd()->ImageCalendarioMouseMove(x + 10, y + 6);
    F_VORLANT->VentanaBd()->ImageCalendarioClick();
  }
  void Elige(const XML_BASE* dia) {
    for (int i = 0; i < F_VORLANT->VentanaBd()->CB_DIATIPO_DISTRI->count(); ++i)
      if (F_VORLANT->VentanaBd()->CB_DIATIPO_DISTRI->Item(i) == dia->name + "[" + dia->hash + "]")
        F_VORLANT->VentanaBd()->CB_DIATIPO_DISTRI->SetItemIndex(i);
  }
  bool EnArbol(const std::string& texto) const {
    const std::vector<std::string> t = Arbol();
    return std::find(t.begin(), t.end(), texto) != t.end();
  }
  std::vector<std::string> Arbol() const {
    std::vector<std::string> t;
    for (QTreeWidgetItem* n : F_VORLANT->VentanaBd()->T_EDIFICIO_BD->Nodes())
      t.push_back(ArbolElementos::Text(n));
    return t;
  }
  XML_PROYECTO* catalogo = nullptr;
  XML_DIA_TIPO *a = nullptr, *b = nullptr;
  XML_DISTRIBUCION *programa = nullptr, *propia = nullptr;
  XML_LOCAL* local = nullptr;
};

TEST_F(Navegador, OpensOnTheReferencedScheduleOnly) {
  TF_VORLANT& f = Empieza();
  F_VORLANT->VentanaBd()->mostrar_bd(nullptr);
  local->distri_ocu = nullptr;
  F_VORLANT->VentanaBd()->mostrar_bd(Origen());
  EXPECT_FALSE(F_VORLANT->VentanaBd()->isVisible());

  // "Editar" on the space's schedule cell.
  local->distri_ocu = programa;
  f.seleccion = {local};
  f.ActualizaSeleccion();
  plataforma::ui::RejillaCadenas* g = Control<plataforma::ui::RejillaCadenas>(f.TS_EDITOR, "SG_EDITOR");
  for (int r = 0; r < g->RowCount(); ++r)
    for (int c = 0; c < g->ColCount(); ++c)
      if (f.rejillas->VariableCelda(g, f.estado.Proyecto(), r, c) == Origen()) g->SetCurrentCell(c, r);
  f.rejillas->rejilla_activa = g;
  f.rejillas->MuestraElemento();
  ASSERT_FALSE(f.panel_elemento->P_HELP_DISTRI->isHidden());
  EXPECT_EQ(f.panel_elemento->ChartDistri->Valor(3, 0), 1.0);
  f.CB_VISTA3D->SetChecked(true);
  ASSERT_TRUE(f.panel_elemento->B_DISTRIVIEW->isVisibleTo(f.panel_elemento->P_HELP_DISTRI));
  f.panel_elemento->B_DISTRIVIEW->click();
  EXPECT_FALSE(f.CB_VISTA3D->Checked());
  EXPECT_TRUE(F_VORLANT->VentanaBd()->isVisible());
  EXPECT_EQ(F_VORLANT->VentanaBd()->registro, catalogo);
  EXPECT_EQ(Arbol(), (std::vector<std::string>{"PROYECTO", "DISTRIBUCION", "Oficina", "Mia", "DIA_TIPO",
                                               "Laborable", "Festivo"}));
  EXPECT_EQ(ArbolElementos::Data(F_VORLANT->VentanaBd()->T_EDIFICIO_BD->Selected()), programa);
  EXPECT_TRUE(F_VORLANT->VentanaBd()->PanelCalendario->isVisibleTo(F_VORLANT->VentanaBd()));
  EXPECT_FALSE(F_VORLANT->VentanaBd()->SG_BD->isVisibleTo(F_VORLANT->VentanaBd()));
  EXPECT_TRUE(F_VORLANT->VentanaBd()->B_SEL->isVisibleTo(F_VORLANT->VentanaBd()));
  EXPECT_EQ(plataforma::ui::AAnsi(F_VORLANT->VentanaBd()->E_NAME_DISTRI->text()), "Oficina");
  EXPECT_TRUE(F_VORLANT->VentanaBd()->E_NAME_DISTRI->isReadOnly());
  EXPECT_EQ(F_VORLANT->VentanaBd()->LB_DIASTIPO_DISTRI->count(), 1);
  EXPECT_EQ(F_VORLANT->VentanaBd()->C_DISTRI->Valor(3, 0), 1.0);
  // A project schedule of the user's, edited here, is redrawn in the main window's panel.
  programa->basedatos = "No";
  F_VORLANT->VentanaBd()->mostrar_elemento();
  Elige(b);
  F_VORLANT->VentanaBd()->SetModoSeleccion(TF_DB::UN_DIA);
  PulsaDia(1);
  EXPECT_EQ(programa->dias[0], b);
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
  PulsaDia(1);
  EXPECT_EQ(programa->dias[0], a);
  ASSERT_EQ(previstas.mensajes.size(), 1u);
  EXPECT_EQ(previstas.mensajes[0].titulo, "Aviso");
  EXPECT_EQ(previstas.mensajes[0].texto.rfind("Los elementos de la base de datos no pueden modificarse", 0),
            0u);
  // Typing into its name changes nothing.
  QTest::keyClicks(F_VORLANT->VentanaBd()->E_NAME_DISTRI, "X");
  EXPECT_EQ(programa->name, "Oficina");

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
  PulsaDia(10);  // Wednesday of the second week
  for (int i = 0; i < 365; ++i)
    ASSERT_EQ(copia->dias[static_cast<size_t>(i)], i >= 7 && i <= 13 ? b : a) << i;
  F_VORLANT->VentanaBd()->ImageCalendarioMouseMove(184, 15);
  F_VORLANT->VentanaBd()->SetModoSeleccion(TF_DB::TODO_EL_ANIO);
  F_VORLANT->VentanaBd()->ImageCalendarioClick();
  EXPECT_EQ(copia->dias[0], a);
  EXPECT_EQ(copia->dias[364], a);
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
  int x = 0, y = 0;
  TF_DB::celda_calendario(10, 1, x, y);
  EXPECT_EQ(F_VORLANT->VentanaBd()->ImageCalendario->pixmap().toImage().pixelColor(x + 1, y + 10),
            TF_DB::color_paleta(1));
  EXPECT_EQ(TF_DB::color_dia_tipo(copia, b), TF_DB::color_paleta(1));
  // Viewing a day's type picks it in the list.
  Elige(a);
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
  QTest::keyClick(F_VORLANT->VentanaBd()->E_NAME_DISTRI, Qt::Key_Escape);
  EXPECT_EQ(copia->name, "Copia de Oficina");
  QTest::keyClicks(F_VORLANT->VentanaBd()->E_NAME_DISTRI, "2");
  F_VORLANT->VentanaBd()->E_NAME_DISTRIExit();
  EXPECT_EQ(copia->name, "Copia de Oficina2");

  // Assigned to the space: the project holds it and the day types it uses.
  ASSERT_TRUE(F_VORLANT->VentanaBd()->B_SEL->isVisibleTo(F_VORLANT->VentanaBd()));
  F_VORLANT->VentanaBd()->B_SELClick();
  EXPECT_EQ(local->distri_ocu, copia);
  EXPECT_NE(F_VORLANT->estado.Proyecto()->buscar_por_hash(copia->hash), nullptr);
  EXPECT_NE(F_VORLANT->estado.Proyecto()->buscar_por_hash(b->hash), nullptr);
  EXPECT_FALSE(F_VORLANT->VentanaBd()->isVisible());
}

TEST_F(Navegador, DayTypeListCarriesItsElements) {
  Empieza();
  XML_DIA_TIPO* puente = Registra(catalogo, Dia("Puente", 0), "Puente");
  F_VORLANT->VentanaBd()->mostrar_bd(Origen());
  QTest::mouseClick(F_VORLANT->VentanaBd()->B_ADD, Qt::LeftButton);
  XML_DISTRIBUCION* copia = F_VORLANT->VentanaBd()->distribucion_elegida();
  ASSERT_NE(copia, nullptr);
  ASSERT_EQ(F_VORLANT->VentanaBd()->CB_DIATIPO_DISTRI->count(), 3);

  // An entry stands for its day type, whatever its shown id says: one whose id changed
  // since the list was filled is still the one a click gives.
  Elige(b);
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
  EXPECT_EQ(catalogo->objetos.size(), 4u);
  ASSERT_EQ(previstas.mensajes.size(), 2u);
  EXPECT_EQ(previstas.mensajes[0].texto, "Los elementos de la base de datos no pueden modificarse");
  EXPECT_NE(previstas.mensajes[1].texto.find("otros elementos"), std::string::npos);

  // The user's schedule goes to the user catalogue, then out of the catalogue.
  F_VORLANT->VentanaBd()->seleccion = {propia};
  ASSERT_TRUE(F_VORLANT->VentanaBd()->B_SAVEClick());
  const std::string guardado = Lee(carpeta / "database/bd_user.xml");
  EXPECT_NE(guardado.find("Mia"), std::string::npos);
  EXPECT_EQ(guardado.find("Oficina"), std::string::npos);
  previstas.mensajes.clear();
  F_VORLANT->VentanaBd()->seleccion = {programa};
  EXPECT_FALSE(F_VORLANT->VentanaBd()->B_SAVEClick());
  EXPECT_EQ(previstas.mensajes.size(), 1u);

  // A user catalogue that could not be read at start is not replaced.
  F_VORLANT->estado.basedatos.usuario_leida = false;
  previstas.mensajes.clear();
  F_VORLANT->VentanaBd()->seleccion = {propia};
  propia->name = "Mia2";
  EXPECT_FALSE(F_VORLANT->VentanaBd()->B_SAVEClick());
  ASSERT_EQ(previstas.mensajes.size(), 1u);
  EXPECT_NE(previstas.mensajes[0].texto.find("no se pudo leer"), std::string::npos);
  EXPECT_EQ(Lee(carpeta / "database/bd_user.xml"), guardado);
  F_VORLANT->estado.basedatos.usuario_leida = true;

  // Nobody holds it any more: it is freed (the browser let go of it first).
  F_VORLANT->VentanaBd()->seleccion = {propia};
  const std::string id_propia = propia->hash;
  F_VORLANT->VentanaBd()->B_DELClick();
  EXPECT_EQ(catalogo->buscar_por_hash(id_propia), nullptr);
  EXPECT_TRUE(F_VORLANT->VentanaBd()->seleccion.empty());
  EXPECT_FALSE(EnArbol("Mia"));

  // Developer mode: the chosen elements to bd_user_2.xml.
  F_VORLANT->VentanaBd()->seleccion = {b};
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
  local->distri_ocu = propia;
  f.estado.Proyecto()->agregar_objeto_y_referencias(propia, false);
  auto* otro = new XML_LOCAL();
  otro->distri_ilu = propia;
  Registra(f.estado.Proyecto(), otro, "Despacho");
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
  plataforma::ui::RejillaCadenas* g = F_VORLANT->VentanaBd()->SG_BD;
  for (int r = 0; r < g->RowCount(); ++r)
    for (int c = 0; c < g->ColCount(); ++c)
      if (f.rejillas->VariableCelda(g, catalogo, r, c) == a->buscar_variable("name", 0))
        g->SetCurrentCell(c, r);
  F_VORLANT->VentanaBd()->SG_BDClick();
  F_VORLANT->VentanaBd()->SG_BDDblClick();
  ASSERT_TRUE(F_VORLANT->VentanaBd()->E_VBLES->isVisibleTo(F_VORLANT->VentanaBd()));
  F_VORLANT->VentanaBd()->E_VBLES->setText("Lectivo");
  F_VORLANT->VentanaBd()->E_VBLESExit();
  EXPECT_EQ(a->name, "Lectivo");
  EXPECT_TRUE(EnArbol("Lectivo"));
  EXPECT_FALSE(EnArbol("Laborable"));
  EXPECT_TRUE(EnArbol("Festivo"));
}

TEST_F(Navegador, GridEditsOfTheCatalogue) {
  TF_VORLANT& f = Empieza();
  ASSERT_TRUE(f.estado.configuracion.MODO_EDITOR);
  // A shading of the catalogue, its transmittance schedule picked from the grid.
  auto* sombra = Registra(catalogo, new XML_SOMBRA(), "Toldo");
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
  QTest::keyClick(F_VORLANT->VentanaBd()->CB_VBLES, Qt::Key_Escape);
  EXPECT_FALSE(F_VORLANT->VentanaBd()->CB_VBLES->isVisibleTo(F_VORLANT->VentanaBd()));
  EXPECT_EQ(sombra->distri_transmitancia, propia);
  F_VORLANT->VentanaBd()->SG_BDDblClick();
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
  edita("0,75");
  EXPECT_EQ(a->valores[9], 0.75);
  EXPECT_TRUE(previstas.mensajes.empty());
  edita("mucho");
  EXPECT_EQ(a->valores[9], 0.75);
  EXPECT_EQ(previstas.mensajes.size(), 1u);

  // A program element is not edited.
  F_VORLANT->VentanaBd()->seleccion = {sombra};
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
  f.estado.Proyecto()->quitar_objeto(local);
  delete local;
  local = nullptr;
  F_VORLANT->VentanaBd()->seleccion = {propia};
  F_VORLANT->VentanaBd()->B_SELClick();  // the variable went with its element: nothing is written
  EXPECT_EQ(f.estado.Proyecto()->buscar_por_hash(propia->hash), nullptr);
  F_VORLANT->VentanaBd()->mostrar_elemento();
  EXPECT_FALSE(F_VORLANT->VentanaBd()->B_SEL->isVisibleTo(F_VORLANT->VentanaBd()));
}

TEST_F(Navegador, ClosingTheProjectForgetsItsElements) {
  TF_VORLANT& f = Empieza();
  F_VORLANT->VentanaBd()->mostrar_bd(Origen());
  f.estado.CierraProyecto();
  EXPECT_EQ(F_VORLANT->VentanaBd()->referencia_origen, nullptr);
  EXPECT_TRUE(F_VORLANT->VentanaBd()->seleccion.empty());
  EXPECT_FALSE(F_VORLANT->VentanaBd()->isVisible());
  F_VORLANT->VentanaBd()->B_SELClick();  // nothing to assign to
  F_VORLANT->VentanaBd()->Button1Click();
}

TEST_F(Navegador, ZoomShowsTheSchedule) {
  Empieza();
  F_VORLANT->VentanaBd()->mostrar_bd(Origen());
  QTest::mouseClick(F_VORLANT->VentanaBd()->Button1, Qt::LeftButton);
  EXPECT_TRUE(F_VORLANT->Grafica()->isVisible());
  EXPECT_EQ(F_VORLANT->Grafica()->C_3D->Titulo(), "Oficina");
  EXPECT_EQ(F_VORLANT->Grafica()->C_2D->Puntos().size(), 8760u);
}

TEST(Arbol, CatalogueFamiliesAndTreePictures) {
  EXPECT_EQ(TF_DB::familias_de("DISTRIBUCION"), (std::vector<std::string>{"DISTRIBUCION", "DIA_TIPO"}));
  EXPECT_EQ(TF_DB::familias_de("COMPOSICION_HUECO"),
            (std::vector<std::string>{"COMPOSICION_HUECO", "VIDRIO", "MARCO"}));
  EXPECT_EQ(TF_DB::familias_de("SOMBRA"), std::vector<std::string>{"SOMBRA"});
  struct Caso {
    const char *tipo, *subtipo;
    int icono;
  };
  const Caso casos[] = {
      {"DISTRIBUCION", "", 32},          {"DIA_TIPO", "", 38}, {"PROYECTO", "", 36}, {"SOMBRA", "", 39},
      {"CERRAMIENTO", "Suelo_Vacio", 9}, {"HUECO", "x", 22}};
  for (const Caso& c : casos) EXPECT_EQ(TF_DB::icono_de_tipo(c.tipo, c.subtipo), c.icono) << c.tipo;
}

TEST_F(Navegador, CopyButtonsPutTheChartsOnTheClipboard) {
  Empieza();
  F_VORLANT->VentanaBd()->mostrar_bd(Origen());
  QGuiApplication::clipboard()->clear();
  QTest::mouseClick(F_VORLANT->VentanaBd()->BitBtn1, Qt::LeftButton);
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), F_VORLANT->VentanaBd()->C_DIATIPO_DISTRI->size());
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
  EXPECT_TRUE(copiar_panel_portapapeles(nullptr, &imagen).isNull());
}

}  // namespace
