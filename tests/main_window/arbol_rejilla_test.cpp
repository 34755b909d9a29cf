// The project tree, the property grid and its in-cell editors, driven without a display
// with every message and file dialog answered in advance.
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "OBJ2XML.h"
#include "U_bd.h"
#include "Unit1.h"
#include "Utiles.h"
#include "XML_BD_LOCALIDADES.h"
#include "XML_CATALOGO.h"
#include "XML_CERRAMIENTO.h"
#include "XML_DATOSHU.h"
#include "XML_GEOMETRIA.h"
#include "XML_PLANTA_LOCAL.h"
#include "XML_PROYECTO.h"
#include "XML_SISMO_DATOS.h"
#include "XML_SOMBRA_GRUPO.h"
#include "arbol_proyecto.h"
#include "doble_altura.h"
#include "control.h"
#include "formularios.h"
#include "estado_vorlant.h"
#include "gestos.h"
#include "iconos_arbol.h"
#include "modelos_vistas.h"
#include "rejilla_html.h"
#include "ui/dialogos.h"
#include "ui/texto.h"
#include "comun/ficheros.h"

namespace fs = std::filesystem;
using plataforma::ui::ArbolElementos;
using plataforma::ui::CasillaVerificacion;
using plataforma::ui::ListaDesplegable;
using plataforma::ui::RejillaCadenas;
using plataforma::ui::Respuesta;
using plataforma::ui::RespuestasPrevistas;

namespace {

std::string A(const std::string& utf8) { return Utf8AAnsi(utf8); }

using comun::Lee;

// A localities library of two communities; the town "Bajo" is in both.
const char* const LOCALIDADES = R"(<?xml version="1.0" encoding="UTF-8"?>
<comunidades_autonomas>
 <comunidad_autonoma><nombre>"Norte"</nombre><provincias>
  <provincia><nombre>"P1"</nombre><localidades>
   <localidad><nombre>"Alto"</nombre><zonaClimatica>"D3"</zonaClimatica><altitud>"667"</altitud></localidad>
   <localidad><nombre>"Bajo"</nombre><zonaClimatica>"C1"</zonaClimatica><altitud>"20"</altitud></localidad>
  </localidades></provincia>
  <provincia><nombre>"P2"</nombre><localidades>
   <localidad><nombre>"Medio"</nombre><zonaClimatica>"C2"</zonaClimatica><altitud>"300"</altitud></localidad>
  </localidades></provincia>
 </provincias></comunidad_autonoma>
 <comunidad_autonoma><nombre>"Sur"</nombre><provincias>
  <provincia><nombre>"P3"</nombre><localidades>
   <localidad><nombre>"Bajo"</nombre><zonaClimatica>"B3"</zonaClimatica><altitud>"50.5"</altitud></localidad>
  </localidades></provincia>
 </provincias></comunidad_autonoma>
</comunidades_autonomas>
)";

class Editor : public ::testing::Test {
 protected:
  void SetUp() override {
    carpeta = fs::temp_directory_path() / ("vorlant_editor_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(carpeta);
    for (const char* sub : {"database", "recursos", "proyectos/casa"}) fs::create_directories(carpeta / sub);
    std::ofstream(carpeta / "database/Localidades_Zonas.xml") << LOCALIDADES;
    antes = fs::current_path();
    fs::current_path(carpeta);
    CreaFormularios(carpeta.string());
    f = F_VORLANT;
    f->estado.AbreProyecto(std::make_unique<XML_PROYECTO>((carpeta / "proyectos/casa/casa.xml").string()));
    f->PC_GENERAL->setTabVisible(f->PC_GENERAL->indexOf(f->TS_EDITOR), true);
    f->PC_GENERAL->setCurrentWidget(f->TS_EDITOR);
    f->resize(1200, 800);
    previstas.mensajes.clear();
  }
  void TearDown() override {
    LiberaFormularios();
    fs::current_path(antes);
    fs::remove_all(carpeta);
  }

  template <class T>
  T* Registra(T* e, const std::string& nombre, const std::string& subtipo = "") {
    e->name = nombre;
    if (!subtipo.empty()) e->subtipo = subtipo;
    e->actualizar_hash();
    f->estado.Proyecto()->agregar_objeto(e, true);
    return e;
  }
  XML_POLYGON* Poligono(const std::string& nombre, std::vector<std::array<double, 3>> v) {
    auto* p = new XML_POLYGON();
    for (const auto& q : v) p->agregar_vertice(q[0], q[1], q[2]);
    return Registra(p, nombre);
  }
  XML_LOCAL* Local(XML_PLANTA* planta, const std::string& nombre, bool habitable = true) {
    auto* l = new XML_LOCAL();
    l->planta = planta;
    if (!habitable) l->TipoAcondicionado = "No habitable";
    return Registra(l, nombre);
  }
  XML_CERRAMIENTO* Cerramiento(XML_LOCAL* local, const std::string& nombre, const std::string& subtipo,
                               XML_POLYGON* pol = nullptr) {
    auto* c = new XML_CERRAMIENTO();
    c->local = local;
    c->poligono = pol;
    return Registra(c, nombre, subtipo);
  }
  XML_HUECO* Hueco(XML_CERRAMIENTO* cerr, const std::string& nombre, const std::string& subtipo) {
    auto* h = new XML_HUECO();
    h->cerramiento = cerr;
    h->local = cerr->local;
    return Registra(h, nombre, subtipo);
  }

  // The Editor page's tree, grid, options and mode box, found as a user finds them.
  ArbolElementos* T() const { return Control<ArbolElementos>(f->TS_EDITOR, "T_EDITOR"); }
  RejillaCadenas* G() const { return Control<RejillaCadenas>(f->TS_EDITOR, "SG_EDITOR"); }
  CasillaVerificacion* Casilla(const char* nombre) const {
    return Control<CasillaVerificacion>(f->TS_EDITOR, nombre);
  }
  // A click on the option's box when it is not already as asked.
  void Opcion(const char* nombre, bool marcada) {
    if (Casilla(nombre)->isChecked() != marcada) gestos::PulsaCasilla(Casilla(nombre));
    EXPECT_EQ(Casilla(nombre)->isChecked(), marcada) << nombre;
  }
  // The mode chosen in the mode box (0 "EnergyPlus", 1 "HULC", 2 "Todo").
  void Modo(int modo) { gestos::Elige(Control<ListaDesplegable>(f->TS_EDITOR, "CB_TIPOARBOL"), modo); }

  // The tree as text lines: two blanks per level, the text, "#" and the icon index.
  std::vector<std::string> Arbol() const {
    std::vector<std::string> l;
    for (QTreeWidgetItem* n : T()->Nodes()) {
      int nivel = 0;
      for (QTreeWidgetItem* p = n->parent(); p; p = p->parent()) ++nivel;
      l.push_back(std::string(2 * nivel, ' ') + ArbolElementos::Text(n) + "#" +
                  std::to_string(ArbolElementos::ImageIndex(n)));
    }
    return l;
  }
  QTreeWidgetItem* Nodo(const std::string& texto) const {
    for (QTreeWidgetItem* n : T()->Nodes())
      if (ArbolElementos::Text(n) == texto) return n;
    ADD_FAILURE() << "no node " << texto;
    return nullptr;
  }
  // A click on the node of that text, or on the node of that element.
  void Pulsa(const std::string& texto) { EXPECT_TRUE(gestos::PulsaNodo(T(), Nodo(texto))) << texto; }
  void Pulsa(const XML_BASE* elemento) {
    QTreeWidgetItem* nodo = nullptr;
    for (QTreeWidgetItem* n : T()->Nodes())
      if (ElementoNodo(T(), n, f->estado.Proyecto()) == elemento) nodo = n;
    EXPECT_TRUE(gestos::PulsaNodo(T(), nodo)) << elemento->name;
  }
  // A set of elements built in the tree: "Conjunto de selección" turned on over an empty
  // selection, then a click on each element's node.
  void Conjunto(const std::vector<XML_BASE*>& elementos) {
    f->TS_EDITOR->ConstruyeArbol();
    f->seleccion.clear();
    Opcion("CB_MULTIPLE_SEL", true);
    for (const XML_BASE* e : elementos) Pulsa(e);
    EXPECT_EQ(f->seleccion, elementos);
  }
  // Selects the elements and shows them in the grid (one per column or per row).
  void Muestra(std::vector<XML_BASE*> elementos, bool columnas = true) {
    Opcion("CB_COLUMNAS", columnas);
    f->seleccion = std::move(elementos);
    f->ActualizaSeleccion();
  }
  // The cell of a variable (by label) of the k-th element of the grid (elements in columns).
  std::pair<int, int> Celda(int k, const std::string& etiqueta) const {
    RejillaCadenas* g = G();
    for (int fila = 0; fila < g->RowCount(); ++fila)
      if (g->Cell(0, fila) == etiqueta) return {k + 1, fila};
    std::string hay;
    for (int fila = 0; fila < g->RowCount(); ++fila) hay += "|" + g->Cell(0, fila);
    ADD_FAILURE() << "no row " << AnsiAUtf8(etiqueta.c_str()) << " in " << AnsiAUtf8(hay.c_str());
    return {-1, -1};
  }
  // Double-clicks the cell: the editor that opened, if any.
  bool Edita(int k, const std::string& etiqueta) {
    auto [c, fila] = Celda(k, etiqueta);
    EXPECT_TRUE(G()->SetCurrentCell(c, fila));
    f->rejillas->SG_EDITORDblClick(G());
    return !f->rejillas->E_VBLES->isHidden() || !f->rejillas->CB_VBLES->isHidden() ||
           !f->rejillas->DTP_VBLES->isHidden();
  }
  void Escribe(const std::string& texto) {
    f->rejillas->E_VBLES->setText(plataforma::ui::AUnicode(texto));
    f->rejillas->E_VBLESExit();
  }
  void Elige(const std::string& entrada) {
    const int i = f->rejillas->CB_VBLES->findText(plataforma::ui::AUnicode(entrada));
    ASSERT_GE(i, 0) << entrada;
    f->rejillas->CB_VBLES->SetItemIndex(i);
    f->rejillas->CB_VBLESChange();
  }
  std::vector<std::string> Entradas() const {
    std::vector<std::string> e;
    for (int i = 0; i < f->rejillas->CB_VBLES->count(); ++i) e.push_back(f->rejillas->CB_VBLES->Item(i));
    return e;
  }
  std::vector<std::string> Textos() const {
    std::vector<std::string> t;
    for (const auto& m : previstas.mensajes) t.push_back(m.titulo + "|" + m.texto);
    return t;
  }

  fs::path carpeta, antes;
  RespuestasPrevistas previstas;
  TF_VORLANT* f = nullptr;
};

// ---- Tree ----------------------------------------------------------------------------------

TEST(IconoNodo, TableOfKinds) {
  struct Caso {
    const char* tipo;
    const char* subtipo;
    int indice;
  };
  const Caso casos[] = {{"PLANTA", "x", 2},
                        {"ZONA_DEMANDA", "", 1},
                        {"ZONA_VENTILACION", "", 7},
                        {"LOCAL", "", 4},
                        {"VRV_DAIKIN_INTERIOR", "", 31},
                        {"CERRAMIENTO", "Muro_Terreno", 13},
                        {"CERRAMIENTO", "Suelo_Vacio", 9},
                        {"CERRAMIENTO", "Techo_Otro", 16},
                        {"CERRAMIENTO", "muro_exterior", 10},
                        {"CERRAMIENTO", "", 10},
                        {"HUECO", "Claraboya", 24},
                        {"HUECO", "Puerta_Interior", 26},
                        {"HUECO", "Otra", 22},
                        {"PROYECTO", "", 36},
                        {"ACTIVIDAD_SIMPLE", "", 33},
                        {"SOMBRA", "", 54},
                        {"CAPA_MATERIAL", "", 47},
                        {"DATOS_HU", "", 39},
                        {"GRUPO_ELEMENTOS", "", 39},
                        {"local", "", 39}};
  for (const Caso& c : casos) EXPECT_EQ(IconoNodo(c.tipo, c.subtipo), c.indice) << c.tipo << "/" << c.subtipo;
  EXPECT_EQ(ImagenesArbol().size(), 55u);
}

// Only a surface that stands or leans faces a compass point: a floor or a flat ceiling
// is labelled with its area alone.
TEST_F(Editor, OnlyWallsAndPitchedRoofsCarryAnOrientation) {
  XML_LOCAL* l = Local(Registra(new XML_PLANTA(), "P"), "L");
  const struct {
    const char* subtipo;
    std::vector<std::array<double, 3>> vertices;
    const char* texto;
  } casos[] = {
      {"Suelo_Terreno", {{0, 0, 0}, {0, 4, 0}, {5, 4, 0}, {5, 0, 0}}, "Suelo_Terreno::S::20.000m2"},
      {"Techo_Exterior", {{0, 0, 3}, {5, 0, 3}, {5, 4, 3}, {0, 4, 3}}, "Techo_Exterior::S::20.000m2"},
      {"Techo_Interior", {{0, 0, 3}, {0, 4, 3}, {5, 4, 3}, {5, 0, 3}}, "Techo_Interior::S::20.000m2"},
      // A roof rising 3 m over 4 m northwards: it faces south.
      {"Techo_Exterior", {{0, 0, 3}, {5, 0, 3}, {5, 4, 6}, {0, 4, 6}}, "Techo_Exterior::S::Sur::25.000m2"},
      {"Muro_Exterior", {{0, 4, 0}, {0, 0, 0}, {0, 0, 3}, {0, 4, 3}}, "Muro_Exterior::S::Oeste::12.000m2"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    XML_CERRAMIENTO* s = Cerramiento(l, "S", c.subtipo, Poligono("p", c.vertices));
    std::string texto;
    ASSERT_TRUE(TextoNodo(s, true, texto));
    EXPECT_EQ(texto, c.texto);
  }
}

TEST_F(Editor, TreeByStoreyAndByTypology) {
  auto* p1 = Registra(new XML_PLANTA(), "Planta_1");
  XML_LOCAL* l1 = Local(p1, "Local 1");
  XML_LOCAL* l2 = Local(p1, "Local 2", false);
  // A south wall 5 x 2.5 m.
  XML_CERRAMIENTO* m4 = Cerramiento(l1, "Muro 4", "Muro_Exterior",
                                    Poligono("pm4", {{0, 0, 0}, {5, 0, 0}, {5, 0, 2.5}, {0, 0, 2.5}}));
  XML_CERRAMIENTO* mi = Cerramiento(l1, "MI", "Muro_Interior");
  XML_CERRAMIENTO* mj = Cerramiento(l2, "MJ", "Muro_Interior");
  mi->suphermano = mj;
  mj->suphermano = mi;
  Hueco(m4, "V1", "Ventana_Exterior");
  Hueco(m4, "P1", "Puerta_Exterior");
  Registra(new XML_DATOSHU(), "datos");

  f->TS_EDITOR->ConstruyeArbol();
  const std::vector<std::string> por_plantas = {"Edificio#36",
                                                "  Planta_1#2",
                                                "    Local 1#4",
                                                "      Muro_Exterior::Muro 4::Sur::12.500m2#10",
                                                "        Ventana_Exterior::V1#22",
                                                "        Puerta_Exterior::P1#25",
                                                "      Muro_Interior::MI[No Hablitable]#11",
                                                "    Local 2[No Hablitable]#4",
                                                "      Muro_Interior::MJ#11"};
  EXPECT_EQ(Arbol(), por_plantas);
  EXPECT_EQ(T()->Selected(), T()->topLevelItem(0));
  EXPECT_TRUE(T()->topLevelItem(0)->isExpanded());

  f->estado.configuracion.MODO_HULC = true;
  Opcion("CB_PORELEMENTOS", true);  // rebuilds by typology
  std::vector<std::string> tipologia = {"Edificio#36",
                                        "  DATOS_HU#39",
                                        "  LOCAL#4",
                                        "    Local 1#4",
                                        "    Local 2[No Hablitable]#4",
                                        "  CERRAMIENTO::Muro_Exterior#10",
                                        "    Muro 4::Sur::12.500m2#10",
                                        "  CERRAMIENTO::Muro_Interior#11",
                                        "    MI[No Hablitable]#11",
                                        "    MJ#11"};
  for (const char* s : {"Muro_Terreno#13", "Muro_Otro#12", "Techo_Exterior#14", "Techo_Interior#15",
                        "Techo_Terreno#17", "Techo_Otro#16", "Suelo_Exterior#18", "Suelo_Interior#19",
                        "Suelo_Terreno#21", "Suelo_Otro#20", "Suelo_Vacio#9"})
    tipologia.push_back(std::string("  CERRAMIENTO::") + s);
  tipologia.push_back("  HUECO::Ventana_Exterior#22");
  tipologia.push_back("    V1#22");  // doors are not listed in this mode
  EXPECT_EQ(Arbol(), tipologia);
}

// Shadings are reached in the typology tree, one by one or all by their heading, and
// their polygon panel ("Aplicar", "Rotar", the vertices) comes with them.
TEST_F(Editor, ShadingsInTheTypologyTreeOpenTheirPolygonPanel) {
  auto* p = Registra(new XML_PLANTA(), "P");
  Local(p, "L");
  Opcion("CB_PORELEMENTOS", true);
  const std::vector<std::string> sin_sombras = Arbol();
  EXPECT_EQ(std::count(sin_sombras.begin(), sin_sombras.end(), "  SOMBRA#54"), 0);  // none: no heading
  auto* poligono = Registra(new XML_POLYGON(), "pol_toldo");
  poligono->agregar_vertice(0, 0, 3);
  poligono->agregar_vertice(2, 0, 3);
  poligono->agregar_vertice(2, 1, 3);
  auto* toldo = Registra(new XML_SOMBRA(), "Toldo");
  toldo->ref_poligono = poligono;
  auto* alero = Registra(new XML_SOMBRA(), "Alero");
  Opcion("CB_PORELEMENTOS", false);
  Opcion("CB_PORELEMENTOS", true);
  const std::vector<std::string> arbol = Arbol();
  const auto cabecera = std::find(arbol.begin(), arbol.end(), "  SOMBRA#54");
  ASSERT_NE(cabecera, arbol.end());
  EXPECT_EQ(std::vector<std::string>(cabecera + 1, arbol.end()),
            (std::vector<std::string>{"    Toldo#54", "    Alero#54"}));
  Pulsa("Toldo");
  EXPECT_EQ(f->seleccion, std::vector<XML_BASE*>{toldo});
  // Its grid is on show; a click on its polygon's cell brings the panel.
  ASSERT_FALSE(G()->isHidden());
  int fila = -1;
  for (int r = 0; r < G()->RowCount(); ++r)
    if (G()->Cell(0, r) == Utf8AAnsi("Polígono")) fila = r;
  ASSERT_GT(fila, 0);
  ASSERT_TRUE(G()->SetCurrentCell(1, fila));
  f->rejillas->SG_EDITORClick(G());
  EXPECT_TRUE(f->panel_elemento->P_POLIGONO->isVisibleTo(f));
  EXPECT_TRUE(f->panel_elemento->Button8->isVisibleTo(f));  // "Aplicar"
  EXPECT_TRUE(f->panel_elemento->Button9->isVisibleTo(f));  // "Rotar"
  EXPECT_EQ(f->panel_elemento->SG_VERTEX->RowCount(), 4);   // heading and three vertices
  Pulsa("SOMBRA");
  EXPECT_EQ(f->seleccion, (std::vector<XML_BASE*>{toldo, alero}));
}

// A cell wider than the grid (the year of the general data beside the help panel) gets
// an editor within the grid: nothing of it over the panel.
TEST_F(Editor, CellEditorsStayInsideTheGrid) {
  auto* datos = Registra(new XML_DATOSHU(), "datos");
  f->resize(1000, 700);
  f->show();  // as the program shows its window
  f->PC_GENERAL->setTabVisible(f->PC_GENERAL->indexOf(f->TS_EDITOR), true);
  f->PC_GENERAL->setCurrentWidget(f->TS_EDITOR);
  Muestra({datos});
  G()->SetColWidth(1, 3 * G()->width());
  ASSERT_TRUE(Edita(0, A("Año construcción")));
  ASSERT_FALSE(f->rejillas->E_VBLES->isHidden());
  const QRect rejilla(G()->viewport()->mapTo(f, QPoint()), G()->viewport()->size());
  const QRect editor(f->rejillas->E_VBLES->parentWidget()->mapTo(f, f->rejillas->E_VBLES->pos()),
                     f->rejillas->E_VBLES->size());
  EXPECT_TRUE(rejilla.contains(editor)) << editor.right() << " > " << rejilla.right();
  f->hide();
}

TEST_F(Editor, EmptyProjectTreeAndRootClick) {
  f->estado.configuracion.MODO_HULC = true;
  Registra(new XML_DATOSHU(), "datos");
  f->TS_EDITOR->ConstruyeArbol();
  EXPECT_EQ(Arbol(), (std::vector<std::string>{"Edificio#36", "  DATOS_HU#39"}));
  Opcion("CB_PORELEMENTOS", true);
  EXPECT_EQ(T()->Nodes().size(),
            2u + 1 + 13 + 1);  // root, data, spaces, 13 surfaces, windows
  Pulsa("Edificio");
  EXPECT_TRUE(f->seleccion.empty());
  EXPECT_TRUE(G()->isHidden());
  EXPECT_EQ(G()->RowCount(), 0);
}

TEST_F(Editor, SelectionByNodeKindAndSet) {
  auto* p = Registra(new XML_PLANTA(), "P");
  XML_LOCAL* l = Local(p, "L");
  XML_CERRAMIENTO* a = Cerramiento(l, "A", "Muro_Exterior");
  XML_CERRAMIENTO* b = Cerramiento(l, "B", "Muro_Exterior");
  XML_CERRAMIENTO* s = Cerramiento(l, "S", "Suelo_Terreno");
  Opcion("CB_PORELEMENTOS", true);
  Pulsa("CERRAMIENTO::Muro_Exterior");
  EXPECT_EQ(f->seleccion, (std::vector<XML_BASE*>{a, b}));
  EXPECT_FALSE(G()->isHidden());
  EXPECT_EQ(G()->ColCount(), 3);
  Pulsa("LOCAL");
  EXPECT_EQ(f->seleccion, (std::vector<XML_BASE*>{l}));
  Pulsa("S");
  EXPECT_EQ(f->seleccion, (std::vector<XML_BASE*>{s}));

  // Building a set: one kind only; a second click takes an element out.
  Opcion("CB_MULTIPLE_SEL", true);  // toggles the selected node's element out
  EXPECT_TRUE(f->seleccion.empty());
  Pulsa("A");
  Pulsa("B");
  Pulsa("L");
  EXPECT_EQ(f->seleccion, (std::vector<XML_BASE*>{a, b}));
  Pulsa("A");
  EXPECT_EQ(f->seleccion, (std::vector<XML_BASE*>{b}));
  Pulsa("LOCAL");  // a heading has no element
  EXPECT_EQ(f->seleccion, (std::vector<XML_BASE*>{b}));
  EXPECT_EQ(f->TS_EDITOR->IndiceEnSeleccion(b), 0);
  EXPECT_EQ(f->TS_EDITOR->IndiceEnSeleccion(a), -1);
}

TEST_F(Editor, TreeModesAndResultsFilter) {
  auto* h = Hueco(Cerramiento(nullptr, "M", "Muro_Exterior"), "V", "Ventana_Exterior");
  Muestra({h});
  auto fila = [&](const std::string& etiqueta) {
    for (int r = 0; r < G()->RowCount(); ++r)
      if (G()->Cell(0, r) == etiqueta) return r;
    return -1;
  };
  // EnergyPlus mode: the unified tool's values hidden, EnergyPlus ones shown.
  EXPECT_LT(fila("Aleta izquierda A [m]"), 0);
  EXPECT_GT(fila("Superficie [m2]"), 0);
  Modo(1);
  EXPECT_TRUE(f->estado.configuracion.MODO_HULC);
  EXPECT_FALSE(f->estado.configuracion.MODO_EPLUS);
  EXPECT_TRUE(f->PC_GENERAL->isTabVisible(f->PC_GENERAL->indexOf(f->TS_CERTIFICACION)));
  EXPECT_FALSE(f->PC_GENERAL->isTabVisible(f->PC_GENERAL->indexOf(f->TS_EPLUS)));
  EXPECT_TRUE(f->seleccion.empty());  // a mode change clears the selection
  Muestra({h});
  EXPECT_GT(fila("Aleta izquierda A [m]"), 0);
  EXPECT_LT(fila("Superficie [m2]"), 0);
  Modo(2);
  Muestra({h});
  EXPECT_GT(fila("Aleta izquierda A [m]"), 0);
  EXPECT_GT(fila("Superficie [m2]"), 0);

  // A project whose spaces were joined cannot go to the unified tool.
  f->estado.Proyecto()->TO_HULC = false;
  Modo(1);
  EXPECT_EQ(Textos(),
            std::vector<std::string>{
                "Vorlant|" +
                A("Este proyecto no se puede pasar a HULC porque se han unido espacios en la geometría.")});
  // The box reads "EnergyPlus" again, and its mode and page are the ones in force.
  EXPECT_EQ(Control<ListaDesplegable>(f->TS_EDITOR, "CB_TIPOARBOL")->ItemIndex(), 0);
  EXPECT_FALSE(f->estado.configuracion.MODO_HULC);
  EXPECT_TRUE(f->estado.configuracion.MODO_EPLUS);
  EXPECT_FALSE(f->PC_GENERAL->isTabVisible(f->PC_GENERAL->indexOf(f->TS_CERTIFICACION)));
  EXPECT_TRUE(f->PC_GENERAL->isTabVisible(f->PC_GENERAL->indexOf(f->TS_EPLUS)));

  for (auto [nombre, filtro] :
       std::vector<std::pair<std::string, std::string>>{{"Planta_1", "PLANTA_1"},
                                                        {"Local 3", "Local 3"},
                                                        {"Planta", "Planta"},
                                                        {"X_Planta_b", "PLANTA_Planta_b"}}) {
    h->name = nombre;
    f->seleccion = {h};
    EXPECT_EQ(f->FiltroResultadosSeleccion(), filtro);
  }
  f->seleccion.clear();
  EXPECT_EQ(f->FiltroResultadosSeleccion(), "");
}

// ---- Grid -----------------------------------------------------------------------------------

TEST_F(Editor, GridLayoutLabelsWidthsAndLookups) {
  auto* p = Registra(new XML_PLANTA(), "P");
  XML_LOCAL* l1 = Local(p, "L1");
  XML_LOCAL* l2 = Local(p, "L2");
  l2->agregar_variable(new XML_VBLE("propia", "x", VBLE_VISIBLE | VBLE_EDITABLE));
  l1->agregar_variable(new XML_VBLE("propia", "y", VBLE_VISIBLE | VBLE_EDITABLE));
  delete l2->variables.back();  // l2 lacks it
  l2->variables.pop_back();
  RejillaCadenas* g = G();

  Muestra({l1, p});  // two kinds
  EXPECT_EQ(g->RowCount(), 0);
  EXPECT_EQ(g->ColCount(), 0);

  Muestra({l1});
  EXPECT_EQ(g->ColCount(), 2);
  EXPECT_GE(g->ColWidth(1), 210);
  EXPECT_EQ(g->rowHeight(0), 0);  // the ids' line
  EXPECT_EQ(g->rowHeight(1), 20);
  EXPECT_EQ(g->Cell(1, 0), l1->hash);
  EXPECT_EQ(g->Cell(0, 1), "Nombre");
  EXPECT_EQ(g->Cell(1, 1), "L1");
  EXPECT_EQ(g->FixedRows(), 1);
  EXPECT_EQ(g->FixedCols(), 1);

  Muestra({l1, l2});
  const auto [c, fila] = Celda(1, "propia");
  EXPECT_EQ(g->Cell(1, fila), "y");
  EXPECT_EQ(g->Cell(c, fila), "");  // l2 has no such variable
  EXPECT_EQ(f->rejillas->ElementoCelda(g, f->estado.Proyecto(), fila, 2), l2);
  EXPECT_EQ(f->rejillas->VariableCelda(g, f->estado.Proyecto(), fila, 2), nullptr);
  EXPECT_EQ(f->rejillas->VariableCelda(g, f->estado.Proyecto(), fila, 1), l1->buscar_variable("propia"));
  EXPECT_EQ(f->rejillas->ElementoCelda(g, f->estado.Proyecto(), 0, 1), nullptr);
  EXPECT_TRUE(f->rejillas->ElementosEnColumnas(g));
  // A column is never narrower than one left of it.
  EXPECT_GE(g->ColWidth(2), g->ColWidth(1));

  // Every text fits its cell whole: the 2-pixel margins and the grid line included
  // (long labels and values such as "Transmitancia [W/m2K]" were cut by a few pixels).
  auto* m = Registra(new XML_CERRAMIENTO(), "Muro de fachada de ladrillo con aislamiento de hormigón",
                     "Muro_Exterior");
  Modo(2);
  Muestra({m});
  const QFontMetrics medida(g->font());
  for (int col = 0; col < g->ColCount(); ++col)
    for (int fil = 1; fil < g->RowCount(); ++fil)
      EXPECT_LE(medida.horizontalAdvance(plataforma::ui::AUnicode(g->Cell(col, fil))) + 5, g->ColWidth(col))
          << AnsiAUtf8(g->Cell(col, fil).c_str());

  Muestra({l1, l2}, false);
  EXPECT_EQ(g->RowCount(), 3);
  EXPECT_EQ(g->ColWidth(0), 0);
  EXPECT_EQ(g->Cell(0, 2), l2->hash);
  EXPECT_EQ(g->Cell(1, 0), "Nombre");
  EXPECT_EQ(g->Cell(1, 2), "L2");
  EXPECT_FALSE(f->rejillas->ElementosEnColumnas(g));
  g->SetCurrentCell(1, 2);
  EXPECT_EQ(f->rejillas->ElementoCeldaSeleccionada(g, f->estado.Proyecto()), l2);
  EXPECT_EQ(f->rejillas->VariableCeldaSeleccionada(g, f->estado.Proyecto()), l2->buscar_variable("name"));

  RejillasPropiedades::AjustaRejilla(g, true, true);
  EXPECT_EQ(g->height(), 3 * 20 + 40);
  RejillasPropiedades::VaciaRejilla(g);
  RejillasPropiedades::AjustaRejilla(g, true, true);
  EXPECT_EQ(g->height(), 0);
  EXPECT_EQ(g->width(), 0);
}

// The grid and the tree carry their elements: what a cell shows decides nothing, and an
// element taken out and freed while shown is never touched (the sanitizer would say so).
TEST_F(Editor, CellsAndNodesCarryTheirElements) {
  auto* p = Registra(new XML_PLANTA(), "P");
  XML_LOCAL* a = Local(p, "A");
  XML_LOCAL* b = Local(p, "B");
  f->TS_EDITOR->ConstruyeArbol();
  Muestra({a, b}, false);
  RejillaCadenas* g = G();
  int nombre = -1;
  for (int c = 0; c < g->ColCount(); ++c)
    if (g->Cell(c, 0) == "Nombre") nombre = c;
  ASSERT_GT(nombre, 0);
  // A's hidden id cell showing B's id, and the first label showing an id: A's row stays
  // A's, and the grid keeps its rows.
  g->SetCell(0, 1, b->hash);
  g->SetCell(1, 0, a->hash);
  EXPECT_EQ(f->rejillas->ElementoCelda(g, f->estado.Proyecto(), 1, nombre), a);
  EXPECT_FALSE(f->rejillas->ElementosEnColumnas(g));
  g->SetCurrentCell(nombre, 2);
  f->rejillas->SG_EDITORClick(g);
  EXPECT_EQ(f->rejillas->VariableCeldaSeleccionada(g, f->estado.Proyecto()), b->buscar_variable("name"));

  // B goes while its row and its node are on show.
  QTreeWidgetItem* nodo_b = Nodo("B");
  ASSERT_TRUE(f->estado.Proyecto()->quitar_objeto(b));
  delete b;
  EXPECT_EQ(f->rejillas->ElementoCeldaSeleccionada(g, f->estado.Proyecto()), nullptr);
  EXPECT_EQ(f->rejillas->ElementoCelda(g, f->estado.Proyecto(), 1, nombre), a);
  f->show();  // as the program shows its window: the grid is drawn
  (void)g->viewport()->grab();
  f->rejillas->SG_EDITORClick(g);
  f->TS_EDITOR->ActualizaRotulosArbol();
  EXPECT_TRUE(gestos::PulsaNodo(T(), nodo_b));
  EXPECT_TRUE(f->seleccion.empty());
  Opcion("CB_MULTIPLE_SEL", true);  // takes the chosen node's element in or out
  EXPECT_TRUE(f->seleccion.empty());
  EXPECT_TRUE(gestos::PulsaNodo(T(), nodo_b));
  EXPECT_TRUE(f->seleccion.empty());
  f->hide();

  // A project the state replaces by another: the window lets go of the selection, and
  // the grid stands for nothing in the next one.
  Muestra({a});
  ASSERT_FALSE(f->seleccion.empty());
  f->estado.AbreProyecto(std::make_unique<XML_PROYECTO>((carpeta / "proyectos/casa/casa.xml").string()));
  EXPECT_TRUE(f->seleccion.empty());
  EXPECT_EQ(f->rejillas->ElementoCelda(g, f->estado.Proyecto(), nombre, 1), nullptr);
}

// Two variables of one label each have their row, and the row edits its own: a wall
// composition's name and its "NAME" (both "Nombre"), a glazing's "TYPE" beside its hidden
// tag (both "Tipo").
TEST_F(Editor, RowsOfOneLabelEditTheirOwnVariable) {
  auto* compo = Registra(new XML_COMPOSICION_CERRAMIENTO(), "C1");
  auto* vidrio = Registra(new XML_VIDRIO(), "V1");
  RejillaCadenas* g = G();
  auto fila_de = [&](const XML_BASE* e, const char* clave) {
    for (int fila = 0; fila < g->RowCount(); ++fila)
      if (f->rejillas->VariableCelda(g, f->estado.Proyecto(), fila, 1) == e->buscar_variable(clave, 0))
        return fila;
    ADD_FAILURE() << "no row of " << clave;
    return -1;
  };
  auto escribe_en = [&](int fila, const std::string& texto) {
    ASSERT_TRUE(g->SetCurrentCell(1, fila));
    f->rejillas->SG_EDITORDblClick(g);
    ASSERT_FALSE(f->rejillas->E_VBLES->isHidden());
    Escribe(texto);
  };

  Muestra({compo});
  const int name = fila_de(compo, "name");
  const int NAME = fila_de(compo, "NAME");
  ASSERT_GE(name, 0);
  ASSERT_GE(NAME, 0);
  EXPECT_NE(name, NAME);
  EXPECT_EQ(g->Cell(0, name), "Nombre");
  EXPECT_EQ(g->Cell(0, NAME), "Nombre");
  escribe_en(NAME, "Ladrillo");
  EXPECT_EQ(compo->NAME, "Ladrillo");
  EXPECT_EQ(compo->name, "C1");
  escribe_en(fila_de(compo, "name"), "C2");
  EXPECT_EQ(compo->name, "C2");
  EXPECT_EQ(compo->NAME, "Ladrillo");

  Muestra({vidrio});
  const int TYPE = fila_de(vidrio, "TYPE");
  ASSERT_GE(TYPE, 0);
  EXPECT_EQ(g->Cell(0, TYPE), "Tipo");
  escribe_en(TYPE, "U-VALUE");
  EXPECT_EQ(vidrio->TYPE, "U-VALUE");
  EXPECT_EQ(vidrio->tipo, "VIDRIO");
}

// The save takes out of the project the library elements nothing uses and frees them:
// the grid that showed one stands for nothing, nor does it stand for a new element made
// afterwards (it may lie where the freed one lay). A space freed through the one place
// that removes elements leaves its tree node standing for nothing, new spaces or not.
TEST_F(Editor, FreedElementsLeaveTheirColumnAndNode) {
  auto* p = Registra(new XML_PLANTA(), "P");
  XML_LOCAL* aula = Local(p, "Aula");
  Local(p, "Pasillo");
  auto* suelta = Registra(new XML_COMPOSICION_CERRAMIENTO(), "Suelta");
  f->TS_EDITOR->ConstruyeArbol();
  Muestra({suelta});
  RejillaCadenas* g = G();
  ASSERT_EQ(f->rejillas->ElementoCelda(g, f->estado.Proyecto(), 1, 1), suelta);

  previstas.EligeFichero(f->estado.Proyecto()->name);
  ASSERT_TRUE(f->SBGuardarClick());
  std::vector<XML_BASE*> compos;
  f->estado.Proyecto()->objetos_de_tipo("COMPOSICION_CERRAMIENTO", compos);
  EXPECT_TRUE(compos.empty());
  EXPECT_TRUE(f->seleccion.empty());
  EXPECT_EQ(f->rejillas->ElementoCelda(g, f->estado.Proyecto(), 1, 1), nullptr);
  for (int n = 0; n < 8; ++n) Registra(new XML_COMPOSICION_CERRAMIENTO(), "Nueva" + std::to_string(n));
  for (int fila = 0; fila < g->RowCount(); ++fila) {
    EXPECT_EQ(f->rejillas->ElementoCelda(g, f->estado.Proyecto(), fila, 1), nullptr) << fila;
    EXPECT_EQ(f->rejillas->VariableCelda(g, f->estado.Proyecto(), fila, 1), nullptr) << fila;
  }

  QTreeWidgetItem* nodo = Nodo("Aula");
  Pulsa("Aula");
  ASSERT_EQ(f->seleccion, std::vector<XML_BASE*>{aula});
  f->estado.EliminaElemento(f->estado.Proyecto(), aula);
  EXPECT_TRUE(f->seleccion.empty());
  for (int n = 0; n < 8; ++n) Local(p, "Nuevo" + std::to_string(n));
  EXPECT_EQ(ElementoNodo(T(), nodo, f->estado.Proyecto()), nullptr);
  EXPECT_TRUE(gestos::PulsaNodo(T(), nodo));
  EXPECT_TRUE(f->seleccion.empty());
  EXPECT_NE(ElementoNodo(T(), Nodo("Pasillo"), f->estado.Proyecto()), nullptr);
}

TEST_F(Editor, ReadOnlyValuesOnSilver) {
  XML_LOCAL* l = Local(Registra(new XML_PLANTA(), "P"), "L");
  Muestra({l});
  RejillaCadenas* g = G();
  const auto [c, fila_sup] = Celda(0, "Superficie [m2]");
  const int fila_nombre = Celda(0, "Nombre").second;
  EXPECT_TRUE(f->rejillas->CeldaSoloLectura(c, fila_sup));
  EXPECT_FALSE(f->rejillas->CeldaSoloLectura(c, fila_nombre));
  EXPECT_FALSE(f->rejillas->CeldaSoloLectura(0, fila_sup));  // labels keep the grid's drawing
  f->show();  // as the program shows its window: the grid is drawn
  const QImage imagen = g->viewport()->grab().toImage();
  const QRect sup = g->CellRect(c, fila_sup), nombre = g->CellRect(c, fila_nombre);
  EXPECT_EQ(imagen.pixelColor(sup.right() - 3, sup.bottom() - 2), QColor(192, 192, 192));
  EXPECT_NE(imagen.pixelColor(nombre.right() - 3, nombre.bottom() - 2), QColor(192, 192, 192));
}

TEST_F(Editor, PropertyFilterKeepsTheClickedValue) {
  auto* p = Registra(new XML_PLANTA(), "P");
  std::vector<XML_BASE*> locales;
  for (int i = 0; i < 5; ++i) {
    XML_LOCAL* l = Local(p, "L" + std::to_string(i));
    l->w_per = i == 1 || i == 3 ? 80 : 60 + i;
    locales.push_back(l);
  }
  Muestra(locales);
  Opcion("CB_Filtro", true);
  const auto [c, fila] = Celda(1, "Actividad[W/persona]");
  G()->SetCurrentCell(c, fila);
  f->rejillas->SG_EDITORClick(G());
  EXPECT_EQ(f->seleccion, (std::vector<XML_BASE*>{locales[1], locales[3]}));
  EXPECT_EQ(G()->ColCount(), 3);
  EXPECT_EQ(f->rejillas->rejilla_activa, G());
}

TEST(GridHtml, ExactTextAndGroups) {
  RejillaCadenas g;
  g.SetColCount(1);
  g.SetRowCount(1);
  g.SetCell(0, 0, "X");
  EXPECT_EQ(grid_a_html(&g, 1),
            "<TABLE width=\"100%\" border=\"2\" >\n\t<TR "
            "VALIGN=MIDDLE>\n\t\t<TD>\t\tX\n\t\t</TD>\t</TR>\n</TABLE>\n");
  g.SetColCount(3);
  g.SetCell(1, 0, "Y");
  g.SetCell(2, 0, "a<b & \"c\"");
  EXPECT_EQ(grid_a_html(&g, 2),
            "<TABLE width=\"100%\" border=\"2\" >\n\t<TR VALIGN=MIDDLE>\n"
            "\t\t<TD>\t\tX\n<BR>\t\tY\n\t\t</TD>"
            "\t\t<TD>\t\ta&lt;b &amp; &quot;c&quot;\n\t\t</TD>\t</TR>\n</TABLE>\n");
}

TEST_F(Editor, TableFileNextToTheProject) {
  XML_LOCAL* l = Local(Registra(new XML_PLANTA(), "P"), A("Baño"));
  Muestra({l});
  const fs::path tabla = carpeta / "proyectos/casa/casa_tabla.html";
  ASSERT_TRUE(f->rejillas->Button2Click());
  const std::string html = Lee(tabla);
  EXPECT_NE(html.find("<META charset=\"windows-1252\">"), std::string::npos);
  EXPECT_NE(html.find(grid_a_html(G(), 1)), std::string::npos);
  EXPECT_NE(html.find("\t\t" + A("Baño") + "\n"), std::string::npos);
  EXPECT_EQ(Textos(), std::vector<std::string>{"Vorlant|Se ha generado el archivo " + tabla.string() +
                                               " con la tabla inferior."});

  // A folder that cannot take the file: reported, the earlier table kept.
  previstas.mensajes.clear();
  f->estado.Proyecto()->name = (carpeta / "no_existe/casa.xml").string();
  EXPECT_FALSE(f->rejillas->Button2Click());
  EXPECT_EQ(Textos(), std::vector<std::string>{"Aviso|No se ha podido generar el archivo " +
                                               (carpeta / "no_existe/casa_tabla.html").string() +
                                               ": no se puede crear el fichero temporal: No such file or "
                                               "directory."});
  EXPECT_EQ(Lee(tabla), html);
}

// ---- Editors --------------------------------------------------------------------------------

TEST_F(Editor, NumbersTakeADecimalCommaAndRefuseTheRest) {
  auto* h = Hueco(Cerramiento(nullptr, "M", "Muro_Exterior"), "V", "Ventana_Exterior");
  auto* d = Registra(new XML_DATOSHU(), "datos");
  struct Caso {
    XML_BASE* e;
    const char* etiqueta;
    const char* texto;
    const char* guardado;  // the cell afterwards; null: refused
  };
  const Caso casos[] = {
      {h, "Retranqueo[m]", "0,2", "0.20"},
      {h, "Retranqueo[m]", " 0.25 ", "0.25"},
      {h, "Retranqueo[m]", "1e-1", "0.10"},
      {h, "Retranqueo[m]", "abc", nullptr},
      {h, "Retranqueo[m]", "", nullptr},
      {h, "Retranqueo[m]", "1,2,3", nullptr},
      {h, "Retranqueo[m]", "3 m", nullptr},
      {h, "Retranqueo[m]", "1e999", nullptr},
      {h, "Retranqueo[m]", "1e200", nullptr},
      {h, "Retranqueo[m]", "-2e12", nullptr},
      {d, "Num. viviendas bloque", "7", "7"},
      {d, "Num. viviendas bloque", "8,0", "8"},
      {d, "Num. viviendas bloque", "7,5", nullptr},
      {d, "Num. viviendas bloque", "99999999999", nullptr},
  };
  d->tipoVivienda = "Bloque";
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.etiqueta) + " <- " + c.texto);
    previstas.mensajes.clear();
    Muestra({c.e});
    ASSERT_TRUE(Edita(0, c.etiqueta));
    EXPECT_FALSE(f->rejillas->E_VBLES->isHidden());
    const std::string antes = G()->Cell(1, Celda(0, c.etiqueta).second);
    EXPECT_EQ(plataforma::ui::AAnsi(f->rejillas->E_VBLES->text()), antes);
    Escribe(c.texto);
    EXPECT_TRUE(f->rejillas->E_VBLES->isHidden());
    const std::string despues = G()->Cell(1, Celda(0, c.etiqueta).second);
    EXPECT_EQ(despues, c.guardado ? c.guardado : antes);
    EXPECT_EQ(previstas.mensajes.size(), c.guardado ? 0u : 1u);
    if (!c.guardado && !previstas.mensajes.empty()) {
      const bool entero = c.e == d;
      EXPECT_EQ(Textos()[0], "Aviso|" + A("El valor \"") + c.texto +
                                 A(entero ? "\" no es un número entero. No se ha cambiado."
                                          : "\" no es un número. No se ha cambiado."));
    }
    EXPECT_EQ(G()->Row(), Celda(0, c.etiqueta).second);
  }
}

// Escape abandons an edit in any of the three editors: the value stays, even when the
// user then clicks elsewhere; Enter commits.
TEST_F(Editor, EscapeAbandonsTheEditAndEnterCommits) {
  auto* h = Hueco(Cerramiento(nullptr, "M", "Muro_Exterior"), "V", "Ventana_Exterior");
  f->show();
  f->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f));
  Muestra({h});
  const double antes = h->SETBACK;
  ASSERT_TRUE(Edita(0, "Retranqueo[m]"));
  f->rejillas->E_VBLES->setText("99");
  QTest::keyClick(f->rejillas->E_VBLES, Qt::Key_Escape);
  EXPECT_TRUE(f->rejillas->E_VBLES->isHidden());
  T()->setFocus();  // clicking elsewhere
  f->rejillas->E_VBLESExit();
  EXPECT_EQ(h->SETBACK, antes);
  EXPECT_TRUE(previstas.mensajes.empty());

  ASSERT_TRUE(Edita(0, "Retranqueo[m]"));
  f->rejillas->E_VBLES->setText("0,2");
  QTest::keyClick(f->rejillas->E_VBLES, Qt::Key_Return);
  EXPECT_TRUE(f->rejillas->E_VBLES->isHidden());
  EXPECT_EQ(h->SETBACK, 0.2);

  // The pick list and the date picker close on Escape without a commit too.
  XML_CERRAMIENTO* c = h->cerramiento;
  Muestra({c});
  ASSERT_TRUE(Edita(0, "Subtipo"));
  const std::string subtipo = c->subtipo;
  ASSERT_FALSE(f->rejillas->CB_VBLES->isHidden());
  QTest::keyClick(f->rejillas->CB_VBLES, Qt::Key_Escape);
  EXPECT_TRUE(f->rejillas->CB_VBLES->isHidden());
  f->rejillas->CB_VBLESExit();
  EXPECT_EQ(c->subtipo, subtipo);
  f->rejillas->DTP_VBLES->show();
  QTest::keyClick(f->rejillas->DTP_VBLES, Qt::Key_Escape);
  EXPECT_TRUE(f->rejillas->DTP_VBLES->isHidden());
}

// The grid follows the tree's moves with the arrow keys; a renamed space shows its new
// name in the tree at once.
TEST_F(Editor, TreeFollowsKeysAndRenames) {
  auto* p = Registra(new XML_PLANTA(), "P");
  XML_LOCAL* a = Local(p, "Aula");
  XML_LOCAL* b = Local(p, "Biblioteca");
  f->TS_EDITOR->ConstruyeArbol();
  EXPECT_TRUE(f->seleccion.empty());  // filling the tree selects nothing
  Pulsa(ArbolElementos::Text(T()->Nodes()[2]));
  ASSERT_EQ(f->seleccion, std::vector<XML_BASE*>{a});
  QTest::keyClick(T(), Qt::Key_Down);
  ASSERT_EQ(f->seleccion, std::vector<XML_BASE*>{b});
  EXPECT_NE(G()->Cell(1, Celda(0, "Nombre").second).find("Biblioteca"), std::string::npos);

  ASSERT_TRUE(Edita(0, "Nombre"));
  Escribe("Sala de lectura");
  EXPECT_EQ(b->name, "Sala de lectura");
  bool visto = false;
  for (QTreeWidgetItem* n : T()->Nodes())
    visto = visto || ArbolElementos::Text(n).find("Sala de lectura") != std::string::npos;
  EXPECT_TRUE(visto);
}

TEST_F(Editor, SetCommitAndYearCoupling) {
  XML_LOCAL* l = Local(Registra(new XML_PLANTA(), "P"), "L");
  std::vector<XML_BASE*> muros;
  for (const char* n : {"A", "B", "C"}) {
    muros.push_back(Cerramiento(l, n, "Muro_Exterior"));
    static_cast<XML_CERRAMIENTO*>(muros.back())->color = "Usuario";
  }
  Conjunto(muros);
  ASSERT_TRUE(Edita(1, A("Coef.absorción")));
  f->rejillas->E_VBLES->setText("0,35");
  QTest::keyClick(f->rejillas->E_VBLES, Qt::Key_Return);  // Enter takes the value
  EXPECT_TRUE(f->rejillas->E_VBLES->isHidden());
  for (XML_BASE* m : muros) EXPECT_DOUBLE_EQ(static_cast<XML_CERRAMIENTO*>(m)->ABSORPTANCE, 0.35);
  // A refused number changes none of them.
  ASSERT_TRUE(Edita(0, A("Coef.absorción")));
  Escribe("x");
  for (XML_BASE* m : muros) EXPECT_DOUBLE_EQ(static_cast<XML_CERRAMIENTO*>(m)->ABSORPTANCE, 0.35);
  Opcion("CB_MULTIPLE_SEL", false);

  auto* d = Registra(new XML_DATOSHU(), "datos");
  auto* s = Registra(new XML_SISMO_DATOSGENERALES(), "sismo");
  Muestra({d});
  ASSERT_TRUE(Edita(0, A("Año construcción")));
  Escribe("2005");
  EXPECT_EQ(d->anio, "2005");
  EXPECT_EQ(s->anyo_contruccion, 2005);
  Muestra({d});
  ASSERT_TRUE(Edita(0, A("Año construcción")));
  Escribe("hacia 1990");  // a text for the general data, nothing for the seismic year
  EXPECT_EQ(d->anio, "hacia 1990");
  EXPECT_EQ(s->anyo_contruccion, 2005);
  Muestra({s});
  ASSERT_TRUE(Edita(0, A("Año de contrucción")));
  Escribe("1975");
  EXPECT_EQ(d->anio, "1975");
}

TEST_F(Editor, OptionsAndCatalogueReferences) {
  XML_LOCAL* l = Local(Registra(new XML_PLANTA(), "P"), "L");
  Muestra({l});
  ASSERT_TRUE(Edita(0, "Acondicionamiento"));
  EXPECT_EQ(Entradas(), (std::vector<std::string>{"Acondicionado", "No habitable"}));
  EXPECT_EQ(f->rejillas->CB_VBLES->Text(), "Acondicionado");
  Elige("No habitable");
  EXPECT_TRUE(f->rejillas->CB_VBLES->isHidden());
  EXPECT_EQ(l->TipoAcondicionado, "No habitable");

  // A composition of the catalogue, with its layer, for three walls at once.
  XML_PROYECTO* catalogo = f->estado.basedatos.proyecto.get();
  auto* capa = new XML_CAPAMATERIAL();
  capa->name = "Ladrillo";
  capa->actualizar_hash();
  catalogo->agregar_objeto(capa, false);
  // A roof's composition, before the wall's in the catalogue: a wall is not offered it,
  // and the entry chosen is still the one named.
  auto* cubierta = new XML_COMPOSICION_CERRAMIENTO();
  cubierta->name = "Cubierta";
  cubierta->subtipo = "Techo_Exterior";
  cubierta->actualizar_hash();
  catalogo->agregar_objeto(cubierta, false);
  auto* compo = new XML_COMPOSICION_CERRAMIENTO();
  compo->name = "Fachada";
  compo->subtipo = "Muro_Exterior";
  compo->insertar_capa(capa, -1);
  compo->actualizar_hash();
  catalogo->agregar_objeto(compo, false);
  std::vector<XML_BASE*> muros;
  for (const char* n : {"A", "B", "C"}) muros.push_back(Cerramiento(l, n, "Muro_Exterior"));
  Conjunto(muros);
  ASSERT_TRUE(Edita(2, A("Composición")));
  std::vector<XML_BASE*> del_catalogo;
  catalogo->objetos_de_tipo("COMPOSICION_CERRAMIENTO", del_catalogo);
  ASSERT_FALSE(del_catalogo.empty());
  EXPECT_EQ(Entradas().front(), "--Ninguno--");
  EXPECT_EQ(Entradas().size(), del_catalogo.size());  // all but the roof's
  const std::vector<std::string> ofrecidas = Entradas();
  EXPECT_EQ(std::count(ofrecidas.begin(), ofrecidas.end(), "Cubierta"), 0);
  Elige("Fachada");
  for (XML_BASE* m : muros) EXPECT_EQ(static_cast<XML_CERRAMIENTO*>(m)->composicion, compo);
  int registradas = 0;
  for (XML_BASE* e : f->estado.Proyecto()->objetos) registradas += e == compo || e == capa;
  EXPECT_EQ(registradas, 2);
  EXPECT_EQ(G()->Cell(1, Celda(0, A("Composición")).second), "Fachada");

  // The set given up: the first wall alone.
  Opcion("CB_MULTIPLE_SEL", false);
  Pulsa(muros[0]);
  ASSERT_EQ(f->seleccion, std::vector<XML_BASE*>{muros[0]});
  ASSERT_TRUE(Edita(0, A("Composición")));
  Elige("--Ninguno--");
  EXPECT_EQ(static_cast<XML_CERRAMIENTO*>(muros[0])->composicion, nullptr);
  EXPECT_EQ(static_cast<XML_CERRAMIENTO*>(muros[1])->composicion, compo);
  EXPECT_EQ(G()->Cell(1, Celda(0, A("Composición")).second), "");
  // The catalogue's elements go back to it before the project is freed.
  f->LiberaListasBiblioteca();
}

TEST_F(Editor, LocalityPickersAndClimateOfTheTown) {
  auto* d = Registra(new XML_DATOSHU(), "datos");
  d->poblacion = "Vieja";
  d->zonaClimatica = "E1";
  d->altitud = "900.00";
  Muestra({d});
  // No community chosen: the province picker opens nothing and changes nothing.
  EXPECT_FALSE(Edita(0, "Provincia"));
  EXPECT_EQ(d->poblacion + d->zonaClimatica + d->altitud, "ViejaE1900.00");

  ASSERT_TRUE(Edita(0, A("Comunidad Autónoma")));
  EXPECT_EQ(Entradas(), (std::vector<std::string>{"Norte", "Sur"}));
  Elige("Norte");
  EXPECT_EQ(d->comunidad, "Norte");
  // A new community: the town chosen under another goes, with its climate.
  EXPECT_EQ(d->poblacion + d->zonaClimatica + d->altitud, "");
  ASSERT_TRUE(Edita(0, "Provincia"));
  EXPECT_EQ(Entradas(), (std::vector<std::string>{"P1", "P2"}));
  Elige("P1");
  ASSERT_TRUE(Edita(0, A("Población")));
  EXPECT_EQ(Entradas(), (std::vector<std::string>{"Alto", "Bajo"}));
  Elige("Alto");
  EXPECT_EQ(d->poblacion, "Alto");
  EXPECT_EQ(d->zonaClimatica, "D3");
  EXPECT_EQ(d->altitud, "667.00");
  EXPECT_EQ(G()->Cell(1, Celda(0, "Altitud").second), "667.00");
  ASSERT_TRUE(Edita(0, A("Población")));
  Elige("Bajo");  // a namesake later in the library wins
  EXPECT_EQ(d->zonaClimatica + " " + d->altitud, "B3 50.50");
  EXPECT_TRUE(previstas.mensajes.empty());

  // The climate values are not edited by hand; places only for the general data.
  EXPECT_FALSE(Edita(0, "Altitud"));
  auto* otro = Registra(new XML_LOCAL(), "L");
  otro->agregar_variable(new XML_VBLE("provincia", "", VBLE_VISIBLE | VBLE_EDITABLE | VBLE_OPCIONES));
  Muestra({otro});
  EXPECT_FALSE(Edita(0, "provincia"));

  // Without the library: the community picker opens empty, the others do not open.
  f->estado.localidades.reset();
  Muestra({d});
  ASSERT_TRUE(Edita(0, A("Comunidad Autónoma")));
  EXPECT_TRUE(Entradas().empty());
  EXPECT_EQ(d->provincia, "P1");
  f->rejillas->CB_VBLES->hide();
  d->comunidad = "Norte";
  d->provincia = "P1";
  EXPECT_FALSE(Edita(0, A("Población")));
  const std::string falta = "Aviso|No se encuetra el archivo de localidades en la base de datos";
  EXPECT_EQ(Textos(), (std::vector<std::string>{falta, falta}));
}

// A locality list closed without a choice (Escape, or the focus leaving it) changes
// nothing: the town, its province, climate zone and altitude stay as they were.
TEST_F(Editor, EscapeOnALocalityListKeepsThePlace) {
  auto* d = Registra(new XML_DATOSHU(), "datos");
  d->comunidad = "Norte";
  d->provincia = "P1";
  d->poblacion = "Alto";
  d->zonaClimatica = "D3";
  d->altitud = "667.00";
  f->show();
  f->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f));
  Muestra({d});
  const auto lugar = [&] {
    return d->comunidad + "|" + d->provincia + "|" + d->poblacion + "|" + d->zonaClimatica + "|" + d->altitud;
  };
  for (const char* etiqueta : {"Comunidad Autónoma", "Provincia", "Población"}) {
    SCOPED_TRACE(etiqueta);
    ASSERT_TRUE(Edita(0, A(etiqueta)));
    ASSERT_FALSE(f->rejillas->CB_VBLES->isHidden());
    QTest::keyClick(f->rejillas->CB_VBLES, Qt::Key_Escape);
    EXPECT_TRUE(f->rejillas->CB_VBLES->isHidden());
    T()->setFocus();  // clicking elsewhere afterwards
    f->rejillas->CB_VBLESExit();
    EXPECT_EQ(lugar(), "Norte|P1|Alto|D3|667.00");
    // Opened and left by the focus: the entry it opened on is no new choice.
    ASSERT_TRUE(Edita(0, A(etiqueta)));
    f->rejillas->CB_VBLESExit();
    EXPECT_EQ(lugar(), "Norte|P1|Alto|D3|667.00");
  }
  // Another province: the town and its climate are chosen anew.
  ASSERT_TRUE(Edita(0, "Provincia"));
  Elige("P2");
  EXPECT_EQ(lugar(), "Norte|P2|||");
  EXPECT_TRUE(previstas.mensajes.empty());
}

// Each number refuses, when typed, what its quantity cannot be, saying the range; the
// value stays. Inside the range it is taken. (Every field of the table, docs/guia.md.)
TEST_F(Editor, EachFieldRefusesWhatItsPhysicsForbids) {
  Modo(2);
  auto* local = Registra(new XML_LOCAL(), "L");
  auto* capa = Registra(new XML_CAPAMATERIAL(), "Ladrillo");
  capa->THICKNESS = 0.3;
  auto* compo = Registra(new XML_COMPOSICION_CERRAMIENTO(), "Muro");
  compo->insertar_capa(capa, -1);
  XML_CERRAMIENTO* muro = Cerramiento(local, "M", "Muro_Exterior");
  muro->composicion = compo;
  muro->color = "Usuario";  // the absorptance is the user's, not the colour's
  XML_HUECO* h = Hueco(muro, "V", "Ventana_Exterior");
  auto* vidrio = Registra(new XML_VIDRIO(), "Vidrio");
  auto* marco = Registra(new XML_MARCO(), "Marco");
  auto* ventana = Registra(new XML_COMPOSICION_HUECO(), "Ventana");
  auto* datos = Registra(new XML_DATOSHU(), "datos");
  datos->tipoVivienda = "Bloque";
  auto* acs = Registra(new XML_SIST_ACS(), "acs");
  acs->tipoSistema = "Caldera";
  for (XML_BASE* e :
       std::initializer_list<XML_BASE*>{local, muro, h, capa, vidrio, marco, ventana, datos, acs})
    e->actualizar();
  struct Caso {
    XML_BASE* e;
    const char* clave;
    const char* fuera;   // refused
    const char* rango;   // as the refusal says it
    const char* dentro;  // taken
  };
  const Caso casos[] = {
      {local, "ilu_wm2", "-3", "mayor o igual que 0", "0"},
      {local, "equ_sen_wm2", "-3", "mayor o igual que 0", "4,5"},
      {local, "equ_lat_wm2", "-1", "mayor o igual que 0", "0"},
      {local, "vent_renh", "-4", "mayor o igual que 0", "8"},
      {local, "m2_per", "5e-324", "mayor o igual que 0.01", "12"},
      {local, "w_per", "-50", "mayor que 0", "120"},
      {muro, "ABSORPTANCE", "0.999995", "mayor que 0 y menor o igual que 0.99999", "0.99999"},
      {h, "OVERHANG_ANGLE", "400", "de 0 a 180", "180"},
      {h, "OVERHANG_D", "-0.7", "mayor o igual que 0", "0.7"},
      {h, "OVERHANG_W", "-1", "mayor o igual que 0", "2.3"},
      {h, "SETBACK", "5", "de 0 a 0.3", "0.3"},  // within its wall's thickness
      {h, "LEFT_FIN_D", "-0.2", "mayor o igual que 0", "0.2"},
      {h, "COEF1", "1.09", "de 0.01 a 1", "0.5"},
      {h, "COEF4", "1.13", "de 0.01 a 1", "1"},
      {h, "COEF2", "0", "de 0.01 a 1", "0.01"},
      {capa, "CONDUCTIVITY", "-0.03", "mayor que 0", "0.04"},
      {capa, "THICKNESS", "0", "mayor que 0 y menor o igual que 3", "0.001"},
      {capa, "DENSITY", "-5", "mayor que 0", "30"},
      {capa, "SPECIFIC-HEAT", "50", "mayor o igual que 100", "1000"},
      {vidrio, "GLASS-CONDUCTANCE", "-1.2", "mayor que 0 y menor o igual que 7", "1.2"},
      {vidrio, "SHADING-COEF", "1", "mayor que 0 y menor que 1", "0.99"},
      {marco, "FRAME-ABS", "1.5", "de 0 a 1", "0.6"},
      {marco, "FRAME-CONDUCT", "-2", "de 0 a 5.8", "2.2"},
      {marco, "FRAME-CONDUCT", "6", "de 0 a 5.8", "5.8"},
      {ventana, "PORCENTAGE", "100", "mayor o igual que 0 y menor que 100", "99"},
      {datos, "angulo_edificio", "400", "de -360 a 360", "-22.5"},
      {datos, "numRenovacionesHS3", "-1", "mayor o igual que 0", "0"},
      {datos, "numViviendasBloque", "-5", "mayor o igual que 1", "12"},
      {acs, "porcentajeES", "250", "de 0 a 100", "100"},
      {acs, "porcentajeES", "-10", "de 0 a 100", "0"},
      {acs, "contribucionSolarMinima", "101", "de 0 a 100", "60"},
      {acs, "rendCaldera", "0", "mayor que 0", "0.92"},
      {acs, "NumViviendas", "-5", "mayor o igual que 0", "5"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.e->tipo) + "." + c.clave + " <- " + c.fuera);
    XML_VBLE* v = c.e->buscar_variable(c.clave, 0);
    ASSERT_NE(v, nullptr);
    Muestra({c.e});
    int fila = -1;
    for (int r = 0; r < G()->RowCount(); ++r)
      if (f->rejillas->VariableCelda(G(), f->estado.Proyecto(), r, 1) == v) fila = r;
    ASSERT_GE(fila, 0) << "no row";
    const std::string etiqueta = v->etiquetas.size() > 1 ? v->etiquetas[1] : v->name;
    const std::string antes = v->valor_a_texto();
    previstas.mensajes.clear();
    ASSERT_TRUE(G()->SetCurrentCell(1, fila));
    f->rejillas->SG_EDITORDblClick(G());
    ASSERT_FALSE(f->rejillas->E_VBLES->isHidden());
    Escribe(c.fuera);
    EXPECT_EQ(v->valor_a_texto(), antes);
    EXPECT_EQ(Textos(),
              std::vector<std::string>{"Aviso|" + A("El valor \"") + c.fuera + A("\" de ") + etiqueta +
                                       A(" debe ser ") + c.rango + A(". No se ha cambiado.")});
    previstas.mensajes.clear();
    ASSERT_TRUE(G()->SetCurrentCell(1, fila));
    f->rejillas->SG_EDITORDblClick(G());
    Escribe(c.dentro);
    EXPECT_TRUE(previstas.mensajes.empty()) << Textos().front();
    EXPECT_DOUBLE_EQ(TextoAReal(v->valor_a_texto()), TextoAReal(ComaAPunto(c.dentro)));
  }
}

TEST_F(Editor, RenamingAJoinedSpaceAsksFirst) {
  auto* p = Registra(new XML_PLANTA(), "P");
  struct Caso {
    const char* nombre;
    const char* otro;
    bool pregunta;
  };
  const Caso casos[] = {{"Aula[[1]]", "Aula[[2]]", true},
                        {"Aula", "Aula 2", false},
                        {"Aula", "Aula[[3]]", true},
                        {"[[1]]", "Otro", true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    for (XML_BASE* e : std::vector<XML_BASE*>(f->estado.Proyecto()->objetos))
      if (e->tipo == "LOCAL") {
        f->estado.Proyecto()->quitar_objeto(e);
        delete e;
      }
    XML_LOCAL* l = Local(p, c.nombre);
    Local(p, c.otro);
    Muestra({l});
    previstas.mensajes.clear();
    if (c.pregunta) previstas.Responde(Respuesta::Cancelar);
    const bool abierto = Edita(0, "Nombre");
    EXPECT_EQ(previstas.mensajes.size(), c.pregunta ? 1u : 0u);
    EXPECT_EQ(abierto, !c.pregunta);
    f->rejillas->E_VBLES->hide();
    if (c.pregunta) {
      EXPECT_EQ(Textos().front(),
                "Aviso|" + A("Si modifica el nombre de este local se desvinculará de otros a los "
                             "que está unido. ¿Desea continuar?"));
    }
  }
  // Answered OK, the name is edited as any text.
  XML_LOCAL* l = Local(p, "Sala[[1]]");
  Local(p, "Sala[[2]]");
  Muestra({l});
  previstas.Responde(Respuesta::Aceptar);
  ASSERT_TRUE(Edita(0, "Nombre"));
  Escribe("Sala nueva");
  EXPECT_EQ(l->name, "Sala nueva");
}

TEST_F(Editor, DatesPicturesAndReadOnlyCells) {
  XML_LOCAL* l = Local(Registra(new XML_PLANTA(), "P"), "L");
  l->agregar_variable(new XML_VBLE("Fecha", "no es fecha", VBLE_VISIBLE | VBLE_EDITABLE));
  Muestra({l});

  ASSERT_TRUE(Edita(0, "Fecha"));
  EXPECT_FALSE(f->rejillas->DTP_VBLES->isHidden());
  EXPECT_EQ(f->rejillas->DTP_VBLES->date(), QDate::currentDate());
  f->rejillas->DTP_VBLES->setDate(QDate(2016, 6, 23));
  f->rejillas->DTP_VBLESExit();
  EXPECT_TRUE(f->rejillas->DTP_VBLES->isHidden());
  EXPECT_EQ(l->buscar_variable("Fecha")->valor_a_texto(), "23/06/2016");
  Muestra({l});  // the commit took the selection from the tree, which has no node here
  ASSERT_TRUE(Edita(0, "Fecha"));
  EXPECT_EQ(f->rejillas->DTP_VBLES->date(), QDate(2016, 6, 23));
  f->rejillas->DTP_VBLES->hide();

  // Read-only values and catalogue elements open nothing.
  EXPECT_FALSE(Edita(0, "Superficie [m2]"));
  l->flags &= ~VBLE_EDITABLE;
  Muestra({l});
  EXPECT_FALSE(Edita(0, "Nombre"));
  l->flags |= VBLE_EDITABLE;

  // Pictures come from a file dialog: a missing file changes nothing.
  auto* d = Registra(new XML_DATOSHU(), "datos");
  std::ofstream(carpeta / "casa.bmp") << "BM";
  Muestra({d});
  previstas.EligeFichero((carpeta / "nada.bmp").string());
  EXPECT_FALSE(Edita(0, "Imagen edificio"));
  EXPECT_EQ(d->imgEdif, "");
  // The dialog is handed its folder: the program's current folder stays where it was.
  fs::current_path(carpeta / "proyectos");
  previstas.EligeFichero((carpeta / "casa.bmp").string());
  EXPECT_FALSE(Edita(0, "Imagen edificio"));
  EXPECT_EQ(d->imgEdif, (carpeta / "casa.bmp").string());
  EXPECT_EQ(fs::current_path(), fs::canonical(carpeta / "proyectos"));
  ASSERT_EQ(previstas.dialogos.size(), 2u);
  EXPECT_EQ(previstas.dialogos[0].dialogo.filtro, "Imagenes (*bmp)|*.BMP");
  EXPECT_EQ(previstas.dialogos[0].dialogo.carpeta_inicial, carpeta.string());
}

// A classroom over its namesake, kept a room of its own: the grid shows the decision with
// the room below; written 1 there, the two are one room for every writer.
TEST_F(Editor, TheDoubleHeightsDecisionIsTheUsersInTheGrid) {
  auto* p0 = Registra(new XML_PLANTA(), "P0");
  auto* p1 = Registra(new XML_PLANTA(), "P1");
  p1->cota = 3;
  XML_LOCAL* abajo = Local(p0, "Aula[[1]]");
  XML_LOCAL* arriba = Local(p1, "Aula[[2]]");
  XML_CERRAMIENTO* techo = Cerramiento(abajo, "T", "Techo_Interior");
  XML_CERRAMIENTO* suelo = Cerramiento(arriba, "S", "Suelo_Interior");
  techo->suphermano = suelo;
  suelo->suphermano = techo;
  EligeDobleAltura(*arriba, false);
  RegistraDoblesAlturas(*f->estado.Proyecto());
  ASSERT_TRUE(PiezasAltasDeDobleAltura(*f->estado.Proyecto()).empty());
  Muestra({arriba});
  const std::string fila =
      "Doble altura con Aula[[1]] (1: un solo espacio; 0: uno por planta, 0.00 m2 de suelo)";
  // A list of the two decisions; left with Escape, nothing changes.
  ASSERT_TRUE(Edita(0, fila));
  ASSERT_FALSE(f->rejillas->CB_VBLES->isHidden());
  EXPECT_EQ(Entradas(), (std::vector<std::string>{"1", "0"}));
  QTest::keyClick(f->rejillas->CB_VBLES, Qt::Key_Escape);
  ASSERT_TRUE(PiezasAltasDeDobleAltura(*f->estado.Proyecto()).empty());
  ASSERT_TRUE(Edita(0, fila));
  Elige("1");
  const std::map<const XML_LOCAL*, double> altas = PiezasAltasDeDobleAltura(*f->estado.Proyecto());
  ASSERT_EQ(altas.size(), 1u);
  EXPECT_EQ(altas.begin()->first, arriba);
}

// A project saved before the decision was recorded: opened, it gets the rule, and the user
// is told how many pieces it decided and where to change them.
TEST_F(Editor, AnOlderProjectGetsTheRuleWhenOpenedAndIsTold) {
  auto* p0 = Registra(new XML_PLANTA(), "P0");
  auto* p1 = Registra(new XML_PLANTA(), "P1");
  p1->cota = 3;
  XML_CERRAMIENTO* techo = Cerramiento(Local(p0, "Aula[[1]]"), "T", "Techo_Interior");
  XML_CERRAMIENTO* suelo = Cerramiento(Local(p1, "Aula[[2]]"), "S", "Suelo_Interior");
  techo->suphermano = suelo;
  suelo->suphermano = techo;
  const fs::path ruta = carpeta / "proyectos" / "viejo.xml";
  fs::create_directories(ruta.parent_path());
  ASSERT_TRUE(OBJ2XML(ruta.string(), f->estado.Proyecto()).escribir());
  previstas.mensajes.clear();
  ASSERT_TRUE(f->AbreProyecto(ruta.string()));
  const std::vector<std::string> dichos = Textos();
  // Told once, in the load's one list of warnings.
  const std::string aviso =
      A("El proyecto no guardaba qué espacios de un mismo nombre, uno sobre otro en plantas consecutivas, "
        "son un solo espacio de doble altura: se decide ahora por la regla de la guía (1 espacio). La "
        "rejilla muestra la decisión de cada uno en \"Doble altura con\", donde puede cambiarse.");
  EXPECT_EQ(std::count_if(dichos.begin(), dichos.end(),
                          [&](const std::string& d) {
                            return d.rfind("AVISO|", 0) == 0 && d.find(aviso) != std::string::npos;
                          }),
            1)
      << ::testing::PrintToString(dichos);
  EXPECT_EQ(dichos.size(), 1u) << ::testing::PrintToString(dichos);
  EXPECT_EQ(DoblesAlturasDeProyecto(*f->estado.Proyecto()).SinRegistro(), 0u);
}

// A hand-edited record that is no decision (two decisions for the one pair among them):
// opened, the rule decides that pair, and the user is told which piece held what.
TEST_F(Editor, ARecordThatIsNoDecisionIsNamedWithWhatItHeld) {
  for (const std::string& valor :
       {std::string("2"), std::string(""), A("sí"), std::string("0:Aula[[1]];1:Aula[[1]]")}) {
    SCOPED_TRACE(valor);
    f->estado.AbreProyecto(std::make_unique<XML_PROYECTO>((carpeta / "proyectos/casa/casa.xml").string()));
    auto* p0 = Registra(new XML_PLANTA(), "P0");
    auto* p1 = Registra(new XML_PLANTA(), "P1");
    p1->cota = 3;
    XML_CERRAMIENTO* techo = Cerramiento(Local(p0, "Aula[[1]]"), "T", "Techo_Interior");
    XML_LOCAL* arriba = Local(p1, "Aula[[2]]");
    XML_CERRAMIENTO* suelo = Cerramiento(arriba, "S", "Suelo_Interior");
    techo->suphermano = suelo;
    suelo->suphermano = techo;
    arriba->agregar_variable(new XML_VBLE(plataforma::ATRIBUTO_DOBLE_ALTURA, valor, 0));
    const fs::path ruta = carpeta / "proyectos" / "editado.xml";
    fs::create_directories(ruta.parent_path());
    ASSERT_TRUE(OBJ2XML(ruta.string(), f->estado.Proyecto()).escribir());
    previstas.mensajes.clear();
    ASSERT_TRUE(f->AbreProyecto(ruta.string()));
    const std::vector<std::string> dichos = Textos();
    ASSERT_EQ(dichos.size(), 1u) << ::testing::PrintToString(dichos);
    EXPECT_NE(dichos[0].find(A("La decisión de doble altura guardada no es 1 (un solo espacio) ni 0 (uno por "
                               "planta) en Aula[[2]] (\"") +
                             valor + A("\"): se decide ahora por la regla de la guía.")),
              std::string::npos)
        << dichos[0];
    EXPECT_EQ(dichos[0].find("no guardaba"), std::string::npos) << dichos[0];
  }
}

// A classroom through two storeys, one room: the upper piece's loads are the room's. A
// selection set given 12,5 m2 per person writes it on the lowest piece too and says so
// once; the upper piece's own lines say where its loads are taken from, and a value typed
// there reaches the room.
TEST_F(Editor, ALoadTypedOnAnUpperPieceIsTheRooms) {
  auto* p0 = Registra(new XML_PLANTA(), "P0");
  auto* p1 = Registra(new XML_PLANTA(), "P1");
  p1->cota = 3;
  XML_LOCAL* abajo = Local(p0, "Aula[[1]]");
  XML_LOCAL* arriba = Local(p1, "Aula[[2]]");
  XML_LOCAL* cocina = Local(p0, "Cocina");
  XML_LOCAL* dormitorio = Local(p1, "Dormitorio");
  XML_CERRAMIENTO* techo = Cerramiento(abajo, "T", "Techo_Interior");
  XML_CERRAMIENTO* suelo = Cerramiento(arriba, "S", "Suelo_Interior");
  techo->suphermano = suelo;
  suelo->suphermano = techo;
  EligeDobleAltura(*arriba, true);
  const fs::path ruta = carpeta / "proyectos" / "aula.xml";
  ASSERT_TRUE(OBJ2XML(ruta.string(), f->estado.Proyecto()).escribir());
  ASSERT_TRUE(f->AbreProyecto(ruta.string()));
  auto local = [&](const char* nombre) {
    return dynamic_cast<XML_LOCAL*>(f->estado.Proyecto()->buscar_por_nombre(nombre));
  };
  abajo = local("Aula[[1]]");
  arriba = local("Aula[[2]]");
  cocina = local("Cocina");
  dormitorio = local("Dormitorio");
  ASSERT_TRUE(abajo && arriba && cocina && dormitorio);

  Conjunto({cocina, arriba, dormitorio});
  previstas.mensajes.clear();
  ASSERT_TRUE(Edita(0, "Ratio personas [m2/per]"));
  Escribe("12,5");
  for (const XML_LOCAL* l : {cocina, arriba, dormitorio, abajo}) EXPECT_EQ(l->m2_per, 12.5) << l->name;
  EXPECT_EQ(Textos(),
            (std::vector<std::string>{
                "Aviso|" + A("Las cargas de un espacio de doble altura son las de su pieza más baja, "
                             "sobre el suelo de todo el espacio: el valor dado a Aula[[2]] (en "
                             "Aula[[1]]) se ha puesto también en ella.")}));
  Opcion("CB_MULTIPLE_SEL", false);

  Muestra({arriba});
  previstas.mensajes.clear();
  ASSERT_TRUE(Edita(0, A("Ratio iluminación [W/m2] (doble altura: se toma de Aula[[1]])")));
  Escribe("7");
  EXPECT_EQ(abajo->ilu_wm2, 7.0);
  EXPECT_EQ(arriba->ilu_wm2, 7.0);
  EXPECT_EQ(previstas.mensajes.size(), 1u);
  // The lower piece and any other space keep their own labels.
  Muestra({abajo});
  EXPECT_EQ(Celda(0, A("Ratio iluminación [W/m2]")).second >= 0, true);

  // Renamed, the upper piece is a room of its own at once: its decision line goes, its
  // loads are its own.
  Muestra({arriba});
  previstas.Responde(Respuesta::Aceptar);
  ASSERT_TRUE(Edita(0, "Nombre"));
  Escribe("Aula alta");
  for (int fila = 0; fila < G()->RowCount(); ++fila)
    EXPECT_EQ(G()->Cell(0, fila).rfind("Doble altura con", 0), std::string::npos) << G()->Cell(0, fila);
  EXPECT_GE(Celda(0, A("Ratio iluminación [W/m2]")).second, 0);
  previstas.mensajes.clear();
  ASSERT_TRUE(Edita(0, "Ratio personas [m2/per]"));
  Escribe("30");
  EXPECT_EQ(arriba->m2_per, 30.0);
  EXPECT_EQ(abajo->m2_per, 12.5);
  EXPECT_TRUE(previstas.mensajes.empty());
}

}  // namespace
