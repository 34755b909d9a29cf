// The element panel beside the property grid, the element operations (vertex editing,
// "Aplicar", "Rotar", catalogue additions, the small handlers) and the chart zoom
// window, driven without a display with every message answered in advance.
#include <QApplication>
#include <QButtonGroup>
#include <QPushButton>
#include <QToolButton>
#include <QClipboard>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <cmath>

#include "Cabecera.h"
#include "OBJ2XML.h"
#include "U_acercade.h"
#include "U_bd.h"
#include "U_graf.h"
#include "XML2OBJ.h"
#include "XML_DATOSHU.h"
#include "XML_FABRICA.h"
#include "XML_HORARIOS.h"
#include "XML_SOMBRA_GRUPO.h"
#include "basedatos_hu.h"
#include "carpeta_programa.h"
#include "control.h"
#include "editores_celda.h"
#include "gestos.h"
#include "chart/graficos.h"
#include "help_vorlant.h"
#include "ui/texto.h"

namespace fs = std::filesystem;
using plataforma::ui::RejillaCadenas;

namespace {

// Fixture whose helpers start the main window, open the test project and put elements into it, so
// each test builds only the model it needs; every helper works on the TF_VORLANT that Arranca
// returns.
class Panel : public CarpetaPrograma {
 protected:
  // MODO_EPLUS is set before the project at proyectos/P/P.xml under the test folder is opened, so
  // the project opens with that flag already on.
  TF_VORLANT& Empieza() {
    TF_VORLANT& f = Arranca();
    f.estado.configuracion.MODO_EPLUS = true;
    f.estado.AbreProyecto(std::make_unique<XML_PROYECTO>((carpeta / "proyectos/P/P.xml").string()));
    return f;
  }
  // Names the element, recomputes its hash only after the name is set, then adds it to the open
  // project with the flag true. Returns the same pointer typed as T, so callers can go on setting
  // fields of the concrete class.
  template <class T>
  T* Registra(TF_VORLANT& f, T* e, const std::string& nombre) {
    e->name = nombre;
    e->actualizar_hash();
    f.estado.Proyecto()->agregar_objeto(e, true);
    return e;
  }
  // The vertices are appended in the order given and the polygon is registered under the name; an
  // empty list gives a polygon with no vertices.
  XML_POLYGON* Poligono(TF_VORLANT& f, const std::string& nombre, std::vector<std::array<double, 3>> v) {
    auto* p = new XML_POLYGON();
    for (const auto& q : v) p->agregar_vertice(q[0], q[1], q[2]);
    return Registra(f, p, nombre);
  }
  // Selects the element and clicks the cell of its variable (by label).
  void Pulsa(TF_VORLANT& f, XML_BASE* e, const std::string& etiqueta) {
    // The selection is replaced by this one element before ActualizaSeleccion, so the grid lists
    // only its variables.
    f.seleccion = {e};
    f.ActualizaSeleccion();
    RejillaCadenas* g = Control<RejillaCadenas>(f.TS_EDITOR, "SG_EDITOR");
    // Column 0 holds the labels and the last matching row wins; row 0 is the header, hence the
    // check that fila is above 0. A failed ASSERT here only leaves Pulsa, so the calling test goes
    // on.
    int fila = -1;
    for (int r = 0; r < g->RowCount(); ++r)
      if (g->Cell(0, r) == etiqueta) fila = r;
    ASSERT_GT(fila, 0) << AnsiAUtf8(etiqueta.c_str());
    ASSERT_TRUE(g->SetCurrentCell(1, fila));
    // The handler is called directly with the grid after the current cell has been moved to value
    // column 1, as a click would leave it.
    f.rejillas->SG_EDITORClick(g);
  }
  // The panels on show, by name.
  static std::string Paneles(const TF_VORLANT& f) {
    // Reads each panel's own hidden flag, so the window need not be shown; names are joined with
    // commas in this fixed order, and an empty string means no panel is on show.
    std::string t;
    for (const QWidget* w : std::initializer_list<const QWidget*>{
             f.panel_elemento->P_HELP_EDITOR, f.panel_elemento->P_HELP_COMPO_CERR,
             f.panel_elemento->P_HELP_COMPO_HUECO, f.panel_elemento->P_HELP_DISTRI,
             f.panel_elemento->P_POLIGONO})
      if (!w->isHidden()) t += (t.empty() ? "" : ",") + w->objectName().toStdString();
    return t;
  }
  static std::vector<std::array<double, 3>> Vertices(const XML_POLYGON* p) {
    std::vector<std::array<double, 3>> v;
    for (const auto& q : p->vertices) {
      // Rounding to nine decimals lets residues such as 6e-17 from rotations compare equal to 0,
      // and adding 0.0 turns -0.0 into 0.0.
      auto r = [](double x) { return std::round(x * 1e9) / 1e9 + 0.0; };
      v.push_back({r(q->x), r(q->y), r(q->z)});
    }
    return v;
  }
  // The program's own pictures of the panel.
  void CopiaDibujos() {
    // Copies recursively and overwrites existing files, so the folder may already hold some of
    // them.
    for (const char* sub : {"Materiales", "imagenes"})
      fs::copy(fs::path(SOURCE_DIR) / "data/database" / sub, carpeta / "database" / sub,
               fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }
};

// Builds one day type whose 24 hourly values repeat por_hora in turn, e.g. {0, 1} gives 0 at even
// hours and 1 at odd ones, points every day slot of a new distribution at it and registers both in
// p. por_hora must not be empty, since each hour takes h modulo its size.
XML_DISTRIBUCION* Distribucion(XML_PROYECTO& p, const std::string& nombre, std::vector<double> por_hora) {
  auto* dia = new XML_DIA_TIPO();
  for (size_t h = 0; h < 24; ++h) dia->valores[h] = por_hora[h % por_hora.size()];
  dia->name = nombre + "_dia";
  dia->actualizar_hash();
  p.agregar_objeto(dia, true);
  auto* d = new XML_DISTRIBUCION();
  for (auto& s : d->dias) s = dia;
  d->dias[364] = nullptr;  // the last day has none
  d->name = nombre;
  d->actualizar_hash();
  p.agregar_objeto(d, true);
  return d;
}

}  // namespace

// ---- Choosing the panel ----------------------------------------------------------------------

TEST_F(Panel, EachCellShowsItsPanel) {
  // A help file of its own with one entry: the help text and default picture for the LOCAL
  // variable TipoAcondicionado; the picture path points into the images that CopiaDibujos copies
  // just after.
  Escribe(carpeta / "database/help_vorlant.xml",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<help_vorlant>"
          "<LOCAL><TipoAcondicionado><ayuda>Condici\xC3\xB3n</ayuda><defecto>database/imagenes/caldera.jpg"
          "</defecto></TipoAcondicionado></LOCAL></help_vorlant>\n");
  CopiaDibujos();
  TF_VORLANT& f = Empieza();
  XML_PROYECTO& p = *f.estado.Proyecto();
  // The same layer goes in twice, so the composition shows two layer rows.
  auto* capa = Registra(f, new XML_CAPAMATERIAL(), "Ladrillo");
  auto* muro = new XML_COMPOSICION_CERRAMIENTO();
  muro->capas.push_back(capa);
  muro->capas.push_back(capa);
  muro->regenerar_referencias();
  Registra(f, muro, "Muro doble");
  muro->hash = "no_es_su_id";  // showing must not recompute it
  auto* compo_hueco = Registra(f, new XML_COMPOSICION_HUECO(), "Ventana");
  auto* c = new XML_CERRAMIENTO();
  c->composicion = muro;
  Registra(f, c, "Fachada");
  auto* h = new XML_HUECO();
  h->composicion = compo_hueco;
  Registra(f, h, "V1");
  auto* l = new XML_LOCAL();
  // With {0, 1} every odd hour of the schedule is 1 and every even hour 0.
  l->distri_ocu = Distribucion(p, "Oficina", {0, 1});
  Registra(f, l, "Aula");
  auto* sombra = new XML_SOMBRA();
  sombra->ref_poligono = Poligono(f, "toldo", {{0, 0, 3}, {2, 0, 3}, {2, 1, 3}});
  Registra(f, sombra, "Toldo");
  auto* acs = Registra(f, new XML_SIST_ACS(), "ACS");

  // Each case selects an element's cell and names the panels expected on show, in the order
  // Paneles lists them.
  struct Caso {
    XML_BASE* elemento;
    const char* etiqueta;
    const char* paneles;
  } casos[] = {
      {l, "Nombre", ""},  // no help entry: nothing beside the grid
      {l, "Acondicionamiento", "P_HELP_EDITOR"},
      {c, "Composición", "P_HELP_COMPO_CERR"},
      {h, "Composición", "P_HELP_COMPO_HUECO"},
      {l, "Distribución ocupantes", "P_HELP_DISTRI"},
      {sombra, "Nombre", "P_POLIGONO"},
      {sombra, "Polígono", "P_POLIGONO"},
      {acs, "Nombre", "P_HELP_EDITOR"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(std::string(k.elemento->name) + " " + k.etiqueta);
    // Labels reach the grid search through A here; later plain labels are passed as they are.
    Pulsa(f, k.elemento, A(k.etiqueta));
    EXPECT_EQ(Paneles(f), k.paneles);
  }

  // The help text and the default picture of the value.
  Pulsa(f, l, "Acondicionamiento");
  // The help text comes from the file written above, and its picture is shown too.
  EXPECT_EQ(f.panel_elemento->M_HELP->toPlainText(), QString::fromUtf8("Condición"));
  EXPECT_FALSE(f.panel_elemento->I_HELP->isHidden());
  // Each panel on show takes half the grid's room.
  EXPECT_LT(Control<RejillaCadenas>(f.TS_EDITOR, "SG_EDITOR")->width(), f.TS_EDITOR->width() / 2);

  // The wall composition: its layers in rows, the drawing, the id it holds.
  Pulsa(f, c, A("Composición"));
  // Three rows are the header and one per layer; column 1 of row 1 names the first layer.
  EXPECT_EQ(f.panel_elemento->SG_MAT_COMPO_CERR->RowCount(), 3);
  EXPECT_EQ(f.panel_elemento->SG_MAT_COMPO_CERR->Cell(1, 1), "Ladrillo");
  // The panel keeps the hash as stored on the composition, and showing it leaves that hash alone.
  EXPECT_EQ(f.panel_elemento->id_composicion_cerramiento, "no_es_su_id");
  EXPECT_EQ(muro->hash, "no_es_su_id");
  EXPECT_EQ(f.panel_elemento->I_COMPO->pixmap().width(), 2 * 2);  // two layers of 1 cm
  // Without a composition the panel is still chosen, but its layer grid and drawing are hidden.
  c->composicion = nullptr;
  Pulsa(f, c, A("Composición"));
  EXPECT_EQ(Paneles(f), "P_HELP_COMPO_CERR");
  EXPECT_TRUE(f.panel_elemento->SG_MAT_COMPO_CERR->isHidden());
  EXPECT_TRUE(f.panel_elemento->I_COMPO->isHidden());

  // The window composition's name fills its grid, and the panel keeps that composition's hash.
  Pulsa(f, h, A("Composición"));
  EXPECT_EQ(f.panel_elemento->SG_COMPO_HUECO->Cell(1, 1), "Ventana");
  EXPECT_EQ(f.panel_elemento->id_composicion_hueco, compo_hueco->hash);

  // The schedule: 24 hours by 365 days, hour 0 to 23 on the depth axis.
  Pulsa(f, l, A("Distribución ocupantes"));
  // 8760 points are 24 hours times 365 days: days 1 to 365 run along X and hours 0 to 23 along the
  // depth axis Z.
  plataforma::chart::GraficoSuperficie* g = f.panel_elemento->ChartDistri;
  EXPECT_EQ(g->Titulo(), "Oficina");
  EXPECT_EQ(g->NumeroPuntos(), 8760u);
  EXPECT_EQ(g->Zs().front(), 0);
  EXPECT_EQ(g->Zs().back(), 23);
  EXPECT_EQ(g->EjeProfundidad().minimo, 0);
  EXPECT_EQ(g->EjeProfundidad().maximo, 23);
  EXPECT_EQ(g->Xs().front(), 1);
  EXPECT_EQ(g->Xs().back(), 365);
  EXPECT_EQ(g->Valor(1, 0), 1);    // hour 1 of 1 January
  EXPECT_EQ(g->Valor(2, 0), 0);    // hour 2
  EXPECT_EQ(g->Valor(1, 364), 0);  // the last day has no day type
  // The hot-water system: its line and the picture of its type.
  Pulsa(f, acs, "Nombre");
  // The hot-water system's Nombre cell shows its help line and a picture sized 260 by 220.
  EXPECT_EQ(f.panel_elemento->M_HELP->toPlainText(),
            QString::fromUtf8("Sistema de acumulador con resistencia eléctrica o sistema de caldera."));
  EXPECT_FALSE(f.panel_elemento->I_HELP->isHidden());
  EXPECT_EQ(f.panel_elemento->I_HELP->size(), QSize(260, 220));
}

TEST_F(Panel, LayersDrawnTwoPixelsACentimetre) {
  CopiaDibujos();
  // A layer picture of its own: solid red.
  QImage rojo(10, 74, QImage::Format_RGB32);
  rojo.fill(Qt::red);
  ASSERT_TRUE(rojo.save(QString::fromStdString((carpeta / "database/Materiales/rojo.bmp").string())));
  TF_VORLANT& f = Empieza();
  auto capa = [&](double espesor, const char* imagen) {
    auto* c = new XML_CAPAMATERIAL();
    c->THICKNESS = espesor;
    c->IMAGE = imagen;
    return c;
  };
  // The layers are held by unique_ptrs here and the composition gets their raw pointers; the
  // insulation names " " as its picture and the third layer a file that does not exist.
  std::unique_ptr<XML_CAPAMATERIAL> ladrillo(capa(0.24, "rojo.bmp")), aislante(capa(0.05, " ")),
      fantasma(capa(0.02, "no_existe.bmp"));
  // The placeholder picture from the copied Materiales folder is the reference for layers drawn
  // without a picture of their own.
  const QImage hueco(QString::fromStdString((carpeta / "database/Materiales/CapaSinDibujo.bmp").string()));
  XML_COMPOSICION_CERRAMIENTO compo;
  compo.capas.push_back(ladrillo.get());
  compo.capas.push_back(nullptr);
  compo.capas.push_back(aislante.get());
  compo.capas.push_back(fantasma.get());

  struct Caso {
    const char* subtipo;
    int ancho, inicio_capas;
  } casos[] = {{"Muro_Exterior", 48 + 10 + 4, 0}, {"Muro_Terreno", 30 + 48 + 10 + 4, 30}};
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.subtipo);
    f.panel_elemento->DibujaCapas(f.panel_elemento->I_COMPO, k.subtipo, &compo);
    const QImage dibujo = f.panel_elemento->I_COMPO->pixmap().toImage();
    EXPECT_EQ(dibujo.size(), QSize(k.ancho, 74));
    EXPECT_EQ(f.panel_elemento->I_COMPO->size(), QSize(k.ancho, 74));
    // inicio_capas + 20 lies inside the 48-pixel brick band.
    EXPECT_EQ(dibujo.pixelColor(k.inicio_capas + 20, 30), QColor(Qt::red));
    // " " and a missing picture take the placeholder, stretched to their width.
    const int x = k.inicio_capas + 48 + 5;
    // inicio_capas + 48 + 5 is the middle of the 10-pixel insulation band, compared with the same
    // column of the placeholder scaled to 10 by 74.
    EXPECT_EQ(dibujo.pixelColor(x, 40), hueco.scaled(10, 74).pixelColor(5, 40));
    if (k.inicio_capas) {
      EXPECT_NE(dibujo.pixelColor(10, 30), QColor(Qt::red));  // the soil first
    }
  }
}

// Column 1 of SG_PROP_POLI, rows 0 to 6, holds in order azimuth, tilt, X, Y, Z, length and height
// of the polygon's definition.
TEST_F(Panel, VertexGridAndDefinitionValues) {
  TF_VORLANT& f = Empieza();
  struct Caso {
    const char* nombre;
    std::vector<std::array<double, 3>> vertices;
    std::vector<std::string> valores;  // Azimut ... Altura
  } casos[] = {
      // A rectangle in the plane x = 0: length and height are its sides.
      {"rectangulo",
       {{0, 0, 0}, {0, 4, 0}, {0, 4, 3}, {0, 0, 3}},
       {"-90.00", "90.00", "0.00", "0.00", "0.00", "4.00", "3.00"}},
      // A triangle: no length nor height, the orientation of its normal.
      {"triangulo",
       {{1, 2, 0}, {3, 2, 0}, {3, 2, 2}},
       {"180.00", "90.00", "1.00", "2.00", "0.00", "0.00", "0.00"}},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nombre);
    // The rectangle spans 4 along Y and 3 along Z in the plane x = 0, hence length 4, height 3,
    // azimuth -90 and tilt 90; for the triangle X and Y read 1 and 2, those of its first vertex.
    XML_POLYGON* p = Poligono(f, k.nombre, k.vertices);
    f.panel_elemento->LlenaRejillaVertices(p);
    RejillaCadenas* g = f.panel_elemento->SG_VERTEX;
    // Row 0 is the header, so n vertices give n + 1 rows; column 2 of row 2 is the second vertex's
    // Y with two decimals.
    EXPECT_EQ(g->RowCount(), 1 + static_cast<int>(k.vertices.size()));
    EXPECT_EQ(g->Cell(1, 0), "X");
    EXPECT_EQ(g->Cell(0, 1), A("Vértice_1"));
    EXPECT_EQ(g->Cell(2, 2), FormateaReal2(k.vertices[1][1]));
    std::vector<std::string> valores;
    for (int r = 0; r < 7; ++r) valores.push_back(f.panel_elemento->SG_PROP_POLI->Cell(1, r));
    EXPECT_EQ(valores, k.valores);
    EXPECT_EQ(f.panel_elemento->SG_PROP_POLI->Cell(0, 1), A("Inclinación"));
  }
  // azimut_norte of the same triangle formats to the value the grid shows.
  EXPECT_EQ(FormateaReal2(Poligono(f, "t2", {{1, 2, 0}, {3, 2, 0}, {3, 2, 2}})->azimut_norte()), "180.00");
  // A null polygon leaves only the header row and empties the value column.
  f.panel_elemento->LlenaRejillaVertices(nullptr);
  EXPECT_EQ(f.panel_elemento->SG_VERTEX->RowCount(), 1);
  EXPECT_EQ(f.panel_elemento->SG_PROP_POLI->Cell(1, 0), "");
}

// ---- Charts ----------------------------------------------------------------------------------

TEST(GraficaDistribucion, LineAxisFromTheValues) {
  // The left axis takes in 0 and gets ten per cent of room beyond each end: {2, 10} gives 0 to 11,
  // {-4, -1} gives -4.4 to 0, {-2, 5} gives -2.2 to 5.5, and all zero gives -0.005 to 0.005.
  struct Caso {
    std::vector<double> por_hora;
    double abajo, arriba;
  } casos[] = {
      {{0}, -0.005, 0.005},  // all zero
      {{2, 10}, 0, 11},      // the minimum starts at 0
      {{-4, -1}, -4.4, 0},   // the maximum starts at 0
      {{-2, 5}, -2.2, 5.5},
  };
  for (const Caso& k : casos) {
    // A fresh project for each case keeps every distribution named D apart.
    XML_PROYECTO p;
    XML_DISTRIBUCION* d = Distribucion(p, "D", k.por_hora);
    plataforma::chart::GraficoLineas g;
    PanelElemento::GraficaDistribucionLinea(d, &g);
    EXPECT_EQ(g.Puntos().size(), 8760u);
    // Point 1 is hour 1 of the first day, por_hora[1 % size]; the final point falls on the null
    // day and reads 0.
    EXPECT_EQ(g.Puntos()[1].y(), k.por_hora[1 % k.por_hora.size()]);
    EXPECT_EQ(g.Puntos().back().y(), 0);  // the last day has no day type
    EXPECT_NEAR(g.EjeIzquierdoMin(), k.abajo, 1e-9);
    EXPECT_NEAR(g.EjeIzquierdoMax(), k.arriba, 1e-9);
  }
  plataforma::chart::GraficoLineas g;
  // A null distribution adds no points.
  PanelElemento::GraficaDistribucionLinea(nullptr, &g);
  EXPECT_TRUE(g.Puntos().empty());
}

TEST_F(Panel, ZoomWindowShowsBothChartsAndKeepsItsChoice) {
  TF_VORLANT& f = Empieza();
  auto* l = new XML_LOCAL();
  l->distri_ilu = Distribucion(*f.estado.Proyecto(), "Luces", {0.5, 1});
  Registra(f, l, "Aula");
  // A lighting schedule's cell shows the schedule panel with its zoom button, Button10.
  Pulsa(f, l, A("Distribución iluminación"));
  ASSERT_TRUE(f.panel_elemento->Button10->isVisibleTo(f.panel_elemento->P_HELP_DISTRI));
  QTest::mouseClick(f.panel_elemento->Button10, Qt::LeftButton);
  // The zoom window opens on the surface chart (type index 1) with both charts filled; the hidden
  // line chart has the same geometry, and the surface is 20 pixels narrower than the window.
  TU_GRAFICA& z = *F_VORLANT->Grafica();
  EXPECT_TRUE(z.isVisible());
  EXPECT_EQ(z.windowTitle(), QString::fromUtf8("Gráfica"));
  EXPECT_EQ(z.C_3D->NumeroPuntos(), 8760u);
  EXPECT_EQ(z.C_2D->Puntos().size(), 8760u);
  EXPECT_EQ(z.C_3D->Titulo(), "Luces");
  EXPECT_EQ(z.IndiceTipo(), 1);
  EXPECT_FALSE(z.C_3D->isHidden());
  EXPECT_TRUE(z.C_2D->isHidden());
  EXPECT_EQ(z.C_2D->geometry(), z.C_3D->geometry());
  EXPECT_EQ(z.C_3D->width(), z.width() - 20);

  // "2D" then "Copiar": the line chart goes to the clipboard.
  QTest::mouseClick(z.tipos_grafico->button(0), Qt::LeftButton);
  // Button 0 of the chart type group shows the line chart and hides the surface.
  EXPECT_FALSE(z.C_2D->isHidden());
  EXPECT_TRUE(z.C_3D->isHidden());
  // The clipboard is emptied first, so the image read back can only come from the BitBtn6 click.
  QApplication::clipboard()->clear();
  QTest::mouseClick(z.BitBtn6, Qt::LeftButton);
  const QImage copia = QApplication::clipboard()->image();
  EXPECT_EQ(copia.size(), z.C_2D->Imagen().size());
  // Closed with Escape and opened again: still the line chart.
  QTest::keyClick(&z, Qt::Key_Escape);
  // Escape hides the window; opening it again keeps the type chosen before, index 0.
  EXPECT_FALSE(z.isVisible());
  f.panel_elemento->Button10->click();
  EXPECT_TRUE(z.isVisible());
  EXPECT_EQ(z.IndiceTipo(), 0);
  EXPECT_FALSE(z.C_2D->isHidden());
  // Not a schedule: nothing opens.
  z.hide();
  // With a cell that is not a schedule, Button10 leaves the window closed.
  Pulsa(f, l, "Nombre");
  f.panel_elemento->Button10->click();
  EXPECT_FALSE(z.isVisible());
}

// ---- Polygon operations ----------------------------------------------------------------------

TEST_F(Panel, AddVertexMakesAndBindsThePolygon) {
  TF_VORLANT& f = Empieza();
  auto* s = Registra(f, new XML_SOMBRA(), "Muro 1");
  Poligono(f, "poly_Muro 1", {{9, 9, 9}});  // the first name is taken
  Pulsa(f, s, A("Polígono"));
  // poly_Muro 1 is taken, so the polygon made for Muro 1 is named poly_Muro 11; it has one vertex
  // at the origin, and the vertex grid shows the header plus one row.
  QTest::mouseClick(f.panel_elemento->B_ADD_VERTEX, Qt::LeftButton);
  ASSERT_NE(s->ref_poligono, nullptr);
  EXPECT_EQ(s->ref_poligono->name, "poly_Muro 11");
  EXPECT_EQ(f.estado.Proyecto()->buscar_por_nombre("poly_Muro 11"), s->ref_poligono);
  EXPECT_EQ(Vertices(s->ref_poligono), (std::vector<std::array<double, 3>>{{0, 0, 0}}));
  EXPECT_EQ(f.panel_elemento->SG_VERTEX->RowCount(), 2);

  // With the current row on vertex 2 of a square the new vertex is the third.
  s->ref_poligono = Poligono(f, "cuadro", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
  Pulsa(f, s, A("Polígono"));
  // Row 2 is the second vertex (1, 0, 0); the new origin vertex goes in after it, giving five
  // vertices.
  f.panel_elemento->SG_VERTEX->SetCurrentCell(1, 2);
  f.panel_elemento->B_ADD_VERTEX->click();
  EXPECT_EQ(Vertices(s->ref_poligono),
            (std::vector<std::array<double, 3>>{{0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {1, 1, 0}, {0, 1, 0}}));
  // Coordinate variables are numbered from 0, so x_4 exists only once there are five vertices.
  EXPECT_NE(s->ref_poligono->buscar_variable("x_4"), nullptr);
  // "Del vertex" takes the vertex of the current row away, and its variables.
  f.panel_elemento->SG_VERTEX->SetCurrentCell(1, 3);
  // Row 3 is the vertex just added; deleting it brings back the square, drops x_4 and leaves the
  // header plus four rows.
  QTest::mouseClick(f.panel_elemento->B_DEL_VERTEX, Qt::LeftButton);
  EXPECT_EQ(Vertices(s->ref_poligono),
            (std::vector<std::array<double, 3>>{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}));
  EXPECT_EQ(s->ref_poligono->buscar_variable("x_4"), nullptr);
  EXPECT_EQ(f.panel_elemento->SG_VERTEX->RowCount(), 5);

  // Not a polygon cell: nothing.
  Pulsa(f, s, "Nombre");
  f.panel_elemento->B_ADD_VERTEX->click();
  // With the Nombre cell selected the button does nothing, and four vertices stay.
  EXPECT_EQ(s->ref_poligono->vertices.size(), 4u);
}

TEST_F(Panel, CoordinateTypedIntoTheCellOrDropped) {
  TF_VORLANT& f = Empieza();
  auto* s = new XML_SOMBRA();
  // Row 2 of the grid is vertex (1, 0, 0) and columns 1, 2 and 3 are X, Y and Z; each case starts
  // from what the cases before it left.
  s->ref_poligono = Poligono(f, "p", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
  Registra(f, s, "S");
  Pulsa(f, s, A("Polígono"));
  struct Caso {
    int columna, fila;
    const char* texto;
    Qt::Key tecla;
    std::array<double, 3> vertice;
  } casos[] = {
      {2, 2, "2,5", Qt::Key_Return, {1, 2.5, 0}},  // a decimal comma reads as a point
      {3, 2, "7", Qt::Key_Return, {1, 2.5, 7}},
      {1, 2, "9", Qt::Key_Escape, {1, 2.5, 7}},    // Escape drops the edit
      {1, 2, "abc", Qt::Key_Return, {1, 2.5, 7}},  // no number: refused, as the grid does
      {3, 2, "7x", Qt::Key_Return, {1, 2.5, 7}},
      {2, 2, "", Qt::Key_Return, {1, 2.5, 7}},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.texto);
    // Messages are cleared for each case, so the check below sees only this edit's.
    previstas.mensajes.clear();
    f.panel_elemento->SG_VERTEX->SetCurrentCell(k.columna, k.fila);
    // A double click opens E_COORD over the current cell; Return commits, Escape drops, and either
    // way the editor hides and the current row is kept.
    f.panel_elemento->SG_VERTEX->OnDblClick();
    ASSERT_FALSE(f.panel_elemento->E_COORD->isHidden());
    f.panel_elemento->E_COORD->setText(k.texto);
    QTest::keyClick(f.panel_elemento->E_COORD, k.tecla);
    EXPECT_TRUE(f.panel_elemento->E_COORD->isHidden());
    EXPECT_EQ(Vertices(s->ref_poligono)[1], k.vertice);
    EXPECT_EQ(f.panel_elemento->SG_VERTEX->Row(), k.fila);
    // Only Escape and the two numbers give no message; text that is not a number, the empty text
    // included, leaves the vertex as it was and gives one Aviso built by AvisoNoNumero.
    const bool numero =
        k.tecla == Qt::Key_Escape || std::string(k.texto) == "2,5" || std::string(k.texto) == "7";
    EXPECT_EQ(Textos(), numero ? std::vector<std::string>{}
                               : std::vector<std::string>{"Aviso|" + AvisoNoNumero(k.texto, false)});
  }
}

TEST_F(Panel, ApplyRebuildsTheRectangle) {
  TF_VORLANT& f = Empieza();
  struct Caso {
    const char* nombre;
    std::vector<std::array<double, 3>> antes;
    std::vector<const char*> valores;  // Azimut, Inclinación, X, Y, Z, Longitud, Altura
    std::vector<std::array<double, 3>> despues;
  } casos[] = {
      {"vertical",
       {{5, 5, 5}},
       {"0", "90", "0", "0", "0", "4", "3"},
       {{0, 0, 0}, {4, 0, 0}, {4, 0, 3}, {0, 0, 3}}},
      {"seis",
       {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {0, 1, 0}},
       {"90", "0", "1", "2", "3", "2", "1"},
       {{1, 2, 3}, {1, 4, 3}, {0, 4, 3}, {0, 2, 3}}},
      {"pequeno",
       {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}},
       {"0", "0", "0", "0", "0", "0,05", "0,1"},
       {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}},  // 0.005 m2: nothing changes
  };
  // vertical, azimuth 0 and tilt 90 at the origin, 4 by 3, stands upright in the plane y = 0;
  // seis, azimuth 90 and tilt 0 at (1, 2, 3), lies flat at z = 3 with its length along +Y and its
  // height toward -X, replacing six vertices with four.
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nombre);
    auto* s = new XML_SOMBRA();
    s->ref_poligono = Poligono(f, std::string("p_") + k.nombre, k.antes);
    Registra(f, s, k.nombre);
    Pulsa(f, s, A("Polígono"));
    // Each of the seven rows is edited in turn: a double click, the text, then E_PROP_POLIExit
    // stores it.
    for (int r = 0; r < 7; ++r) {
      f.panel_elemento->SG_PROP_POLI->SetCurrentCell(1, r);
      f.panel_elemento->SG_PROP_POLI->OnDblClick();
      ASSERT_FALSE(f.panel_elemento->E_PROP_POLI->isHidden());
      f.panel_elemento->E_PROP_POLI->setText(k.valores[static_cast<size_t>(r)]);
      f.panel_elemento->E_PROP_POLIExit();
    }
    // Button8 rebuilds the polygon as a rectangle from the seven values.
    QTest::mouseClick(f.panel_elemento->Button8, Qt::LeftButton);
    EXPECT_EQ(Vertices(s->ref_poligono), k.despues);
    // The coordinate variables follow the vertices: one triple each, bound to them.
    int triples = 0;
    // Counts the variables whose names begin with x_, which must be one per vertex after the
    // rebuild; y_1 must hold the second vertex's Y as text.
    for (const XML_VBLE* v : s->ref_poligono->variables) triples += v->name.rfind("x_", 0) == 0;
    EXPECT_EQ(triples, static_cast<int>(k.despues.size()));
    EXPECT_EQ(s->ref_poligono->buscar_variable("y_1")->valor_a_texto(), FormateaReal2(k.despues[1][1]));
  }
  // Saved and read again, the six-vertex polygon has four.
  ASSERT_TRUE(OBJ2XML((carpeta / "p.xml").string(), f.estado.Proyecto()).escribir());
  registrar_clases_modelo();
  XML_PROYECTO leido;
  ASSERT_TRUE(XML2OBJ((carpeta / "p.xml").string(), &leido, true).leer());
  auto* seis = dynamic_cast<XML_POLYGON*>(leido.buscar_por_nombre("p_seis"));
  ASSERT_NE(seis, nullptr);
  EXPECT_EQ(Vertices(seis), (std::vector<std::array<double, 3>>{{1, 2, 3}, {1, 4, 3}, {0, 4, 3}, {0, 2, 3}}));
}

TEST_F(Panel, RotateAboutTheChosenAxis) {
  TF_VORLANT& f = Empieza();
  auto* s = new XML_SOMBRA();
  Registra(f, s, "S");
  struct Caso {
    int eje;
    const char* grados;
    std::vector<std::array<double, 3>> despues;
  } casos[] = {
      {2, "90", {{1, 1, 0}, {1, 2, 0}, {0, 2, 0}, {0, 1, 0}}},
      {0, "90", {{1, 1, 0}, {2, 1, 0}, {2, 1, 1}, {1, 1, 1}}},
      {1, "-90", {{1, 1, 0}, {1, 1, 1}, {1, 2, 1}, {1, 2, 0}}},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.eje);
    // The square starts at (1, 1, 0), and each turn keeps that first vertex fixed: by 90 about Z,
    // (2, 1, 0) goes to (1, 2, 0); by 90 about X, (1, 2, 0) goes to (1, 1, 1); by -90 about Y, (2,
    // 1, 0) goes to (1, 1, 1).
    s->ref_poligono =
        Poligono(f, "cuadro" + std::to_string(k.eje), {{1, 1, 0}, {2, 1, 0}, {2, 2, 0}, {1, 2, 0}});
    Pulsa(f, s, A("Polígono"));
    // The k-th radio button found under RG_EJEROT picks the axis; the cases trace indices 0, 1 and
    // 2 as X, Y and Z.
    f.panel_elemento->RG_EJEROT->findChildren<QRadioButton*>()[k.eje]->setChecked(true);
    f.panel_elemento->E_ROT->setText(k.grados);
    QTest::mouseClick(f.panel_elemento->Button9, Qt::LeftButton);
    EXPECT_EQ(Vertices(s->ref_poligono), k.despues);
  }
  // Only four-vertex polygons turn.
  s->ref_poligono = Poligono(f, "tri", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
  Pulsa(f, s, A("Polígono"));
  // A triangle stays as it was.
  f.panel_elemento->Button9->click();
  EXPECT_EQ(Vertices(s->ref_poligono), (std::vector<std::array<double, 3>>{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}));
}

// ---- Catalogue files -----------------------------------------------------------------------------

TEST_F(Panel, UserCatalogueGoesThroughTheCatalogueInMemory) {
  TF_VORLANT& f = Empieza();
  const fs::path usuario = carpeta / "database/bd_user.xml";
  auto* propia = new XML_CAPAMATERIAL();
  propia->name = "Mi capa";
  propia->basedatos = "No";
  propia->actualizar_hash();
  ASSERT_TRUE(f.AnadeBaseDatosUsuario(propia));  // the catalogue owns it now
  // The catalogue in memory now finds it by its hash, and the user file was written with it.
  EXPECT_EQ(f.estado.basedatos.proyecto->buscar_por_hash(propia->hash), propia);
  const std::string escrito = Lee(usuario);
  EXPECT_NE(escrito.find("Mi capa"), std::string::npos);
  // Its twin (same id): the catalogue keeps its own, the file reads as it was.
  std::unique_ptr<XML_BASE> gemela(propia->clonar());
  // A clone with the same hash is accepted without replacing the first or rewriting the file,
  // while nullptr is refused.
  gemela->actualizar_hash();
  EXPECT_TRUE(f.AnadeBaseDatosUsuario(gemela.get()));
  EXPECT_EQ(f.estado.basedatos.proyecto->buscar_por_hash(propia->hash), propia);
  EXPECT_EQ(Lee(usuario), escrito);
  EXPECT_FALSE(f.AnadeBaseDatosUsuario(nullptr));
  // Closing saves the same catalogue: the element stays in the file.
  f.close();
  EXPECT_NE(Lee(usuario).find("Mi capa"), std::string::npos);
}

TEST_F(Panel, GivenCatalogueFileKeepsWhatItHeldAndFreesWhatItRead) {
  TF_VORLANT& f = Empieza();
  const fs::path ruta = carpeta / "database/bd_user_2.xml";
  {
    // The file first holds Vieja, written from a project that lives only inside this block.
    XML_PROYECTO antes;
    auto* vieja = new XML_CAPAMATERIAL();
    vieja->name = "Vieja";
    vieja->actualizar_hash();
    antes.agregar_objeto(vieja, false);
    ASSERT_TRUE(OBJ2XML(ruta.string(), &antes).escribir());
  }
  // Free-standing elements stay the caller's (freed here, after the call).
  auto capa = std::make_unique<XML_CAPAMATERIAL>();
  capa->name = "Nueva";
  capa->actualizar_hash();
  auto compo = std::make_unique<XML_COMPOSICION_CERRAMIENTO>();
  compo->capas.push_back(capa.get());
  compo->regenerar_referencias();
  compo->name = "Compo";
  compo->actualizar_hash();
  // Adding the composition also writes the layer it references and keeps what the file held; the
  // caller's composition still points at the caller's layer.
  ASSERT_TRUE(f.AnadeBaseDatosFichero({compo.get()}, ruta.string()));
  registrar_clases_modelo();
  XML_PROYECTO leido;
  ASSERT_TRUE(XML2OBJ(ruta.string(), &leido, true).leer());
  EXPECT_NE(leido.buscar_por_nombre("Vieja"), nullptr);
  EXPECT_NE(leido.buscar_por_nombre("Nueva"), nullptr);  // with what it references
  EXPECT_NE(leido.buscar_por_nombre("Compo"), nullptr);
  EXPECT_EQ(compo->capas[0], capa.get());

  // A file that cannot be read is left as it was.
  Escribe(ruta, "<PROYECTO_VORLANT><roto");
  // An unreadable file makes the call fail and is left byte for byte, and an empty list is
  // refused.
  EXPECT_FALSE(f.AnadeBaseDatosFichero({capa.get()}, ruta.string()));
  EXPECT_EQ(Lee(ruta), "<PROYECTO_VORLANT><roto");
  EXPECT_FALSE(f.AnadeBaseDatosFichero({}, ruta.string()));

  // Each failure says why, the file named.
  struct Caso {
    const char* que;
    std::vector<XML_BASE*> elementos;
    std::string ruta, cabeza;
  };
  const std::string sin_carpeta = (ruta.parent_path() / "no_existe" / "bd.xml").string();
  const Caso casos[] = {
      {"unreadable", {capa.get()}, ruta.string(), "No se puede leer el archivo " + ruta.string() + ": "},
      {"unwritable", {capa.get()}, sin_carpeta, "No se ha podido escribir el archivo " + sin_carpeta + ": "},
      {"nothing to add", {}, ruta.string(), A("No hay elementos que añadir a ") + ruta.string()},
  };
  // Each failure's message starts with the expected head naming the file; heads ending in a space
  // must be followed by a reason.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    const plataforma::Resultado r = basedatosHU::AnadeFichero(c.elementos, c.ruta);
    EXPECT_FALSE(r.correcto);
    ASSERT_EQ(r.mensaje.rfind(c.cabeza, 0), 0u) << r.mensaje;
    if (c.cabeza.back() == ' ') {
      EXPECT_GT(r.mensaje.size(), c.cabeza.size()) << r.mensaje;
    }
  }
  // None of the failures touched the broken file or created the missing folder.
  EXPECT_EQ(Lee(ruta), "<PROYECTO_VORLANT><roto");
  EXPECT_FALSE(fs::exists(sin_carpeta));
}

// ---- Small handlers and element commands ----------------------------------------------------

TEST_F(Panel, JoiningWarningVersionAndAboutBox) {
  TF_VORLANT& f = Empieza();
  previstas.modales.clear();
  // The first click ticks CB_UNIRESPACIOS and warns; the second unticks it without a message.
  QWidget* unir = Control<QWidget>(f.TS_VORLANT, "CB_UNIRESPACIOS");
  QTest::mouseClick(unir, Qt::LeftButton);
  QTest::mouseClick(unir, Qt::LeftButton);  // unticked: no warning
  // With no credits file, the About click shows the version, then says the file is missing and
  // opens F_ACERCADE modally, and the memo holds only the version.
  QTest::mouseClick(f.B_ACERCADE, Qt::LeftButton);
  EXPECT_EQ(Textos(),
            (std::vector<std::string>{
                "Aviso|Si se unen los espacios con el mismo nombre no se puede pasar el edificio a la HULC.",
                "Vorlant|" + VERSION_VORLANT, "Vorlant|Falta el archivo de Acerca de."}));
  EXPECT_EQ(previstas.modales, std::vector<std::string>{"F_ACERCADE"});
  EXPECT_EQ(plataforma::ui::AAnsi(F_VORLANT->AcercaDe()->M_ACERCADE->toPlainText()), VERSION_VORLANT);
  // With its credits: the version, then the file's lines.
  fs::copy_file(fs::path(SOURCE_DIR) / "data/database/librerias.txt", carpeta / "database/librerias.txt");
  // The configuration's version, when it gives one, in the message and the box.
  previstas.mensajes.clear();
  // A VERSION set in the configuration follows Versión in the message and heads the memo, followed
  // by the credit lines with no empty line after the last.
  f.estado.configuracion.VERSION = "3.0 [01/02/2027]";
  f.B_ACERCADEClick();
  const std::string version = A("Versión 3.0 [01/02/2027]");
  EXPECT_EQ(Textos(), std::vector<std::string>{"Vorlant|" + version});
  const std::string memo = plataforma::ui::AAnsi(F_VORLANT->AcercaDe()->M_ACERCADE->toPlainText());
  EXPECT_EQ(memo.rfind(version + "\n" + A("Vorlant: modelado energético"), 0), 0u);
  EXPECT_EQ(memo.back(), '.');  // no empty line after the last
}

TEST_F(Panel, ElementCommandsAddCopyGroupAndTurn) {
  TF_VORLANT& f = Empieza();
  // A storey, a space on it and a two-vertex polygon used later to check the turn.
  auto* planta = Registra(f, new XML_PLANTA(), "P1");
  auto* l = new XML_LOCAL();
  l->planta = planta;
  Registra(f, l, "Aula");
  XML_POLYGON* p = Poligono(f, "suelo", {{1, 0, 0}, {2, 0, 5}});
  f.TS_EDITOR->ConstruyeArbol();
  auto* arbol = Control<plataforma::ui::ArbolElementos>(f.TS_EDITOR, "T_EDITOR");
  // Returns the first tree node whose text starts with the given prefix, or null.
  auto nodo = [&](const std::string& texto) {
    for (QTreeWidgetItem* n : arbol->Nodes())
      if (plataforma::ui::ArbolElementos::Text(n).rfind(texto, 0) == 0) return n;
    return static_cast<QTreeWidgetItem*>(nullptr);
  };
  // The page's element commands, each a button of its own.
  auto pulsa = [&](const char* boton) { gestos::PulsaBoton(Control<QPushButton>(f.TS_EDITOR, boton)); };
  // A copy of the space, named apart and numbered, never grown: Aula1, then Aula2.
  for (const char* nombre : {"Aula1", "Aula2"}) {
    // Each copy is made from the node found for Aula, and the names must come out as Aula1 and
    // then Aula2.
    ASSERT_TRUE(gestos::PulsaNodo(arbol, nodo("Aula")));
    pulsa("B_ADD_ELEM");
    const XML_BASE* copia = f.estado.Proyecto()->buscar_por_nombre(nombre);
    ASSERT_NE(copia, nullptr) << nombre;
    EXPECT_EQ(copia->tipo, "LOCAL");
  }
  // A new element of a heading's kind.
  gestos::PulsaCasilla(Control<QCheckBox>(f.TS_EDITOR, "CB_PORELEMENTOS"));  // the tree by typology
  const size_t antes = f.estado.Proyecto()->objetos.size();
  // In the typology tree, the Muro_Exterior heading under CERRAMIENTO adds one new element of that
  // kind at the end of the project's objects.
  ASSERT_TRUE(gestos::PulsaNodo(arbol, nodo("CERRAMIENTO::Muro_Exterior")));
  pulsa("B_ADD_ELEM");
  ASSERT_EQ(f.estado.Proyecto()->objetos.size(), antes + 1);
  EXPECT_EQ(f.estado.Proyecto()->objetos.back()->tipo, "CERRAMIENTO");

  // Button6 groups the selected elements; the group is named Grupo de Aula and holds both.
  f.seleccion = {l, planta};
  pulsa("Button6");
  auto* grupo = dynamic_cast<XML_GRUPOELEMENTOS*>(f.estado.Proyecto()->buscar_por_nombre("Grupo de Aula"));
  ASSERT_NE(grupo, nullptr);
  EXPECT_EQ(grupo->elementos.size(), 2u);

  // The building turned about the vertical through the origin.
  pulsa("Button3");
  // Button3 shows the P_GIRAR panel.
  QWidget* girar = Control<QWidget>(f.TS_EDITOR, "P_GIRAR");
  EXPECT_FALSE(girar->isHidden());
  // The angle typed over what the box holds.
  auto teclea = [&](const char* grados) {
    // Ctrl+A selects the box's text, so the typed angle replaces it.
    QLineEdit* angulo = Control<QLineEdit>(girar, "Edit1");
    QTest::keyClick(angulo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(angulo, grados);
    EXPECT_EQ(angulo->text(), grados);
  };
  // Neither 0 nor 400 moves the vertices.
  for (const char* grados : {"0", "400"}) {
    teclea(grados);
    pulsa("Button5");
    EXPECT_EQ(Vertices(p), (std::vector<std::array<double, 3>>{{1, 0, 0}, {2, 0, 5}})) << grados;
  }
  // 90 turns counter-clockwise seen from above: (1, 0, 0) goes to (0, 1, 0), heights are kept, and
  // the panel hides.
  teclea("90");
  pulsa("Button5");
  EXPECT_EQ(Vertices(p), (std::vector<std::array<double, 3>>{{0, 1, 0}, {0, 2, 5}}));
  EXPECT_TRUE(girar->isHidden());

  // The catalogue's elements of the cell's kind.
  auto* d = new XML_DISTRIBUCION();
  d->name = "Catalogada";
  d->actualizar_hash();
  // The distribution goes into the catalogue, not the project, with the flag false.
  f.estado.basedatos.proyecto->agregar_objeto(d, false);
  Pulsa(f, l, A("Distribución ocupantes"));
  // The list for the distribution cell holds exactly this catalogue entry.
  f.panel_elemento->LlenaListaCatalogo();
  ASSERT_EQ(f.panel_elemento->LB_DISTRI->count(), 1);
  EXPECT_EQ(f.panel_elemento->LB_DISTRI->item(0)->text(), "Catalogada");
}

// ---- Help file -------------------------------------------------------------------------------------

TEST(AyudaPrograma, EveryPropertyTheGridShowsHasItsText) {
  // Classes are registered before the help file is read and objects are built by tag.
  registrar_clases_modelo();
  help_vorlant ayuda;
  ASSERT_TRUE(ayuda.leer_ayuda(std::string(SOURCE_DIR) + "/data/database/help_vorlant.xml"));
  XML_PROYECTO p;
  int vistas = 0;
  // Every tag a project file holds.
  for (int i = PRIMERA_ETIQUETA_FICHERO; i <= ULTIMA_ETIQUETA_FICHERO; ++i) {
    const std::string tipo(ETIQUETAS_XML[static_cast<size_t>(i)]);
    std::unique_ptr<XML_BASE> e(p.crear_objeto(tipo, ""));
    ASSERT_NE(e, nullptr) << tipo;
    // Polygons get 64 vertices, so their per-vertex variables are among those checked.
    if (auto* pol = dynamic_cast<XML_POLYGON*>(e.get()))
      for (int k = 0; k < 64; ++k) pol->agregar_vertice(k, k, k);
    for (const XML_VBLE* v : e->variables) {
      // Only variables flagged VBLE_VISIBLE are counted, and each must have a non-empty ayuda
      // text.
      if (!(v->flags & VBLE_VISIBLE)) continue;
      ++vistas;
      EXPECT_NE(ayuda.buscar_ayuda(tipo, v->name, "ayuda"), "") << tipo << " " << v->name;
    }
  }
  // Requiring more than 700 checked variables makes the test fail if the loops saw next to
  // nothing.
  EXPECT_GT(vistas, 700);
  // Every picture it names ships with the program.
  for (const help_obj& o : ayuda.objetos)
    for (const help_vble& v : o.variables)
      for (const val_img& e : v.valores)
        if (e.valor != "ayuda") {
          EXPECT_TRUE(fs::exists(fs::path(SOURCE_DIR) / "data" / e.texto)) << e.texto;
        }
}
