// The element panel on a real display with a window manager, driven as a user does:
// clicks on the project tree and on the grid's cells, the schedule's "Zoom" with its
// "2D" choice and Escape, a polygon's vertex typed into its cell and "Aplicar". Checks
// each step and keeps screenshots of the panel on a wall, a composition and a schedule,
// and of the zoom window. Every message and the start page are answered in advance.
// Usage: panel_vorlant PROGRAM_FOLDER PICTURES_FOLDER; exit code 0 when all held.
#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>

#include "../control.h"
#include "../conduce_pantalla.h"
#include "U_graf.h"
#include "Unit1.h"
#include "Utiles.h"
#include "XML_CATALOGO.h"
#include "XML_CERRAMIENTO.h"
#include "XML_GEOMETRIA.h"
#include "XML_HORARIOS.h"
#include "XML_PLANTA_LOCAL.h"
#include "XML_PROYECTO.h"
#include "XML_SOMBRA_GRUPO.h"
#include "chart/graficos.h"
#include "formularios.h"
#include "gl/panel_gl.h"
#include "ui/aplicacion.h"
#include "ui/dialogos.h"
#include "ui/texto.h"

// The X, D-Bus and Mesa libraries keep memory to the end of the process (the 3D chart
// draws with Mesa); the windows' own code is checked for leaks by the tests without a
// display.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

using conduce::Comprueba;
using conduce::fallos;
using conduce::Pulsa;
using conduce::Registra;

std::string carpeta_imagenes;

void PulsaNodo(TF_VORLANT* f, const XML_BASE* elemento) {
  QTreeWidgetItem* nodo = nullptr;
  auto* arbol = Control<plataforma::ui::ArbolElementos>(f->TS_EDITOR, "T_EDITOR");
  for (QTreeWidgetItem* n : arbol->Nodes())
    if (plataforma::ui::ArbolElementos::Element<XML_BASE>(n) == elemento) nodo = n;
  Comprueba(nodo != nullptr, ("el nodo de " + elemento->name + " está en el árbol").c_str());
  if (!nodo) return;
  arbol->scrollToItem(nodo);
  Pulsa(arbol->viewport(), arbol->visualItemRect(nodo).center());
}

// Clicks the value cell of a label of the grid (elements in columns).
void PulsaCelda(plataforma::ui::RejillaCadenas* g, const std::string& etiqueta, bool doble = false) {
  int fila = -1;
  for (int r = 0; r < g->RowCount(); ++r)
    if (g->Cell(0, r) == etiqueta) fila = r;
  Comprueba(fila > 0, ("la fila " + AnsiAUtf8(etiqueta.c_str()) + " está en la rejilla").c_str());
  if (fila <= 0) return;
  g->scrollTo(g->model()->index(fila, 1));
  Pulsa(g->viewport(), g->CellRect(1, fila).center(), doble);
}

// Waits until the area of the widget shows a picture (many colours), then saves the
// screen.
void Captura(QWidget* zona, const char* nombre) {
  auto colores = [&] {
    const QImage i = QGuiApplication::primaryScreen()
                         ->grabWindow(0, zona->mapToGlobal(QPoint()).x(), zona->mapToGlobal(QPoint()).y(),
                                      zona->width(), zona->height())
                         .toImage();
    std::set<QRgb> c;
    for (int y = 0; y < i.height(); y += 3)
      for (int x = 0; x < i.width(); x += 3) c.insert(i.pixel(x, y));
    return c.size();
  };
  Comprueba(QTest::qWaitFor([&] { return colores() > 8; }, 10000), (std::string("se ve ") + nombre).c_str());
  QGuiApplication::primaryScreen()->grabWindow(0).save(
      QString::fromStdString(carpeta_imagenes + "/" + nombre), "PNG");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "uso: panel_vorlant CARPETA_PROGRAMA CARPETA_IMAGENES\n");
    return 2;
  }
  carpeta_imagenes = argv[2];
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  conduce::Sesion sesion(argc, argv, argv[1]);
  plataforma::ui::RespuestasPrevistas& previstas = sesion.previstas;
  TF_VORLANT* f = F_VORLANT;

  // A storey with one space: an office schedule, a wall of three layers, a shading.
  XML_PROYECTO* p = f->estado.AbreProyecto(
      std::make_unique<XML_PROYECTO>(std::string(argv[1]) + "/proyectos/Aula/Aula.xml"));
  auto* planta = Registra(p, new XML_PLANTA(), "P01");
  auto* laborable = new XML_DIA_TIPO();
  for (int h = 0; h < 24; ++h)
    laborable->valores[static_cast<size_t>(h)] = h >= 8 && h < 18 ? (h == 13 ? 0.5 : 1) : 0;
  Registra(p, laborable, "Laborable");
  auto* festivo = Registra(p, new XML_DIA_TIPO(), "Festivo");
  auto* oficina = new XML_DISTRIBUCION();
  for (int d = 0; d < XML_DISTRIBUCION::DIAS; ++d)
    oficina->dias[static_cast<size_t>(d)] = d % 7 >= 5 || (d >= 212 && d < 243) ? festivo : laborable;
  Registra(p, oficina, "Oficina");
  auto capa = [&](const char* nombre, double espesor) {
    auto* c = new XML_CAPAMATERIAL();
    c->THICKNESS = espesor;
    return Registra(p, c, nombre);
  };
  auto* compo = new XML_COMPOSICION_CERRAMIENTO();
  for (XML_CAPAMATERIAL* c :
       {capa("Ladrillo perforado", 0.115), capa("Aislante XPS", 0.06), capa("Enlucido de yeso", 0.015)})
    compo->capas.push_back(c);
  compo->regenerar_referencias();
  compo->subtipo = "Muro_Exterior";
  Registra(p, compo, "Fachada ventilada");
  auto* local = new XML_LOCAL();
  local->planta = planta;
  local->distri_ocu = oficina;
  Registra(p, local, "Aula");
  auto* muro = new XML_CERRAMIENTO();
  muro->local = local;
  muro->subtipo = "Muro_Exterior";
  muro->composicion = compo;
  muro->color = "Claro";
  Registra(p, muro, "Fachada sur");
  auto* poligono = new XML_POLYGON();
  for (auto [x, y] : {std::pair{0.0, 0.0}, {2.0, 0.0}, {2.0, 1.0}, {0.0, 1.0}})
    poligono->agregar_vertice(x, y, 3);
  Registra(p, poligono, "toldo");
  auto* sombra = new XML_SOMBRA();
  sombra->ref_poligono = poligono;
  Registra(p, sombra, "Toldo");
  f->PreparaProyectoCargado();
  f->CB_VISTA3D->SetChecked(false);

  f->showMaximized();
  if (!conduce::Expuesta(f)) return 1;
  Comprueba(conduce::Activa(f), "la ventana está activa");
  previstas.mensajes.clear();

  // The wall: its colour's help with the picture of the value, then its composition.
  PulsaNodo(f, muro);
  Comprueba(f->seleccion.size() == 1 && f->seleccion[0] == muro, "el clic selecciona el muro");
  PulsaCelda(Control<plataforma::ui::RejillaCadenas>(f->TS_EDITOR, "SG_EDITOR"), "Color");
  Comprueba(f->panel_elemento->P_HELP_EDITOR->isVisible() && f->panel_elemento->I_HELP->isVisible(),
            "la ayuda del color con su imagen");
  Captura(f->panel_elemento->P_HELP_EDITOR, "panel_muro.png");
  PulsaCelda(Control<plataforma::ui::RejillaCadenas>(f->TS_EDITOR, "SG_EDITOR"), Utf8AAnsi("Composición"));
  Comprueba(f->panel_elemento->P_HELP_COMPO_CERR->isVisible(), "el panel de la composición");
  Comprueba(f->panel_elemento->SG_MAT_COMPO_CERR->RowCount() == 4, "las tres capas en la rejilla");
  Comprueba(f->panel_elemento->I_COMPO->width() == 23 + 12 + 3, "el dibujo de las capas a escala");
  Captura(f->panel_elemento->P_HELP_COMPO_CERR, "panel_composicion.png");

  // The space's occupancy: the year chart, then its zoom in 2D, closed with Escape.
  PulsaNodo(f, local);
  PulsaCelda(Control<plataforma::ui::RejillaCadenas>(f->TS_EDITOR, "SG_EDITOR"),
             Utf8AAnsi("Distribución ocupantes"));
  Comprueba(f->panel_elemento->P_HELP_DISTRI->isVisible(), "el panel del horario");
  Comprueba(f->panel_elemento->ChartDistri->NumeroPuntos() == 8760, "el año del horario en el gráfico");
  std::printf("gráfico 3D: %s\n", f->panel_elemento->ChartDistri->EsTridimensional() ? "sí" : "no");
  // The small surface's labels: few, and large letters for its size.
  if (f->panel_elemento->ChartDistri->EsTridimensional()) {
    Comprueba(f->panel_elemento->ChartDistri->SegmentosEjeInferior() <= 4,
              "el eje de días del gráfico pequeño tiene pocas marcas");
    Comprueba(f->panel_elemento->ChartDistri->TamanoLetraEjes() > 40, "y letras grandes para su tamaño");
  }
  Captura(f->panel_elemento->ChartDistri, "panel_horario.png");
  Pulsa(f->panel_elemento->Button10, f->panel_elemento->Button10->rect().center());
  TU_GRAFICA* z = F_VORLANT->Grafica();
  Comprueba(QTest::qWaitForWindowExposed(z, 10000), "la ventana de zoom se abre");
  z->activateWindow();
  Comprueba(QTest::qWaitForWindowActive(z, 5000), "la ventana de zoom está activa");
  Captura(z->C_3D, "zoom_horario.png");
  QAbstractButton* dos_d = z->tipos_grafico->button(0);
  Pulsa(dos_d, QPoint(8, dos_d->height() / 2));
  Comprueba(z->C_2D->isVisible() && !z->C_3D->isVisible(), "\"2D\" muestra la línea");
  Captura(z->C_2D, "zoom_horario_2d.png");
  QTest::keyClick(z->windowHandle(), Qt::Key_Escape);
  Comprueba(QTest::qWaitFor([&] { return !z->isVisible(); }, 5000), "Escape cierra la ventana de zoom");

  // A shading's polygon, reached in the tree by typology, a vertex typed into its cell,
  // then the rectangle of "Aplicar".
  f->activateWindow();
  Comprueba(QTest::qWaitForWindowActive(f, 5000), "la ventana principal vuelve a estar activa");
  auto* por_tipologia = Control<plataforma::ui::CasillaVerificacion>(f->TS_EDITOR, "CB_PORELEMENTOS");
  Pulsa(por_tipologia, QPoint(8, por_tipologia->height() / 2));
  Comprueba(QTest::qWaitFor([&] { return por_tipologia->Checked(); }, 5000), "el árbol por tipología");
  PulsaNodo(f, sombra);
  Comprueba(f->seleccion.size() == 1 && f->seleccion[0] == sombra, "el clic en el árbol elige la sombra");
  PulsaCelda(Control<plataforma::ui::RejillaCadenas>(f->TS_EDITOR, "SG_EDITOR"), Utf8AAnsi("Polígono"));
  Comprueba(f->panel_elemento->P_POLIGONO->isVisible() && f->panel_elemento->SG_VERTEX->RowCount() == 5,
            "los vértices del polígono");
  plataforma::ui::RejillaCadenas* v = f->panel_elemento->SG_VERTEX;
  Pulsa(v->viewport(), v->CellRect(3, 1).center(), true);
  Comprueba(QTest::qWaitFor([&] { return QApplication::focusWidget() == f->panel_elemento->E_COORD; }, 5000),
            "el cuadro de la coordenada se abre con el foco");
  QTest::keyClick(f->windowHandle(), Qt::Key_A, Qt::ControlModifier);
  for (const char* c = "2,5"; *c; ++c) QTest::keyClick(f->windowHandle(), *c);
  QTest::keyClick(f->windowHandle(), Qt::Key_Return);
  Comprueba(QTest::qWaitFor([&] { return f->panel_elemento->E_COORD->isHidden(); }, 5000),
            "Intro cierra el cuadro");
  Comprueba(poligono->vertices[0]->z == 2.5, "el vértice 1 toma z = 2,5");
  plataforma::ui::RejillaCadenas* d = f->panel_elemento->SG_PROP_POLI;
  auto escribe_valor = [&](int fila, const char* texto) {
    Pulsa(d->viewport(), d->CellRect(1, fila).center(), true);
    Comprueba(
        QTest::qWaitFor([&] { return QApplication::focusWidget() == f->panel_elemento->E_PROP_POLI; }, 5000),
        "el cuadro del valor se abre con el foco");
    QTest::keyClick(f->windowHandle(), Qt::Key_A, Qt::ControlModifier);
    for (const char* c = texto; *c; ++c) QTest::keyClick(f->windowHandle(), *c);
    QTest::keyClick(f->windowHandle(), Qt::Key_Return);
  };
  escribe_valor(0, "0");   // azimuth
  escribe_valor(1, "90");  // inclination
  escribe_valor(5, "4");   // length
  escribe_valor(6, "3");   // height
  Pulsa(f->panel_elemento->Button8, f->panel_elemento->Button8->rect().center());
  auto cerca = [](double a, double b) { return std::fabs(a - b) < 1e-9; };
  const auto& w = poligono->vertices;
  Comprueba(w.size() == 4 && cerca(w[2]->x, 4) && cerca(w[2]->y, 0) && cerca(w[2]->z, 5.5),
            "\"Aplicar\" da el rectángulo vertical de 4 x 3 sobre el primer vértice");
  Captura(f->panel_elemento->P_POLIGONO, "panel_poligono.png");
  Comprueba(previstas.mensajes.empty(), "sin mensajes");

  f->close();
  LiberaFormularios();
  std::printf("%d fallos\n", fallos);
  return fallos == 0 ? 0 : 1;
}
