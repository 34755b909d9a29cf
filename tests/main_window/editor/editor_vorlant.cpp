// The composition editors on a real display with a window manager, driven as a user
// does: the wall's composition cell clicked in the main grid, its "Editar", a material
// group and a material clicked, "Añadir capa", a layer's thickness typed into its cell,
// "Aceptar"; then an opening's editor with a glazing assigned, the frame fraction typed
// and Escape. Checks that the wall's U value follows each step and keeps screenshots of
// both editors. Every message is answered in advance.
// Usage: editor_vorlant PROGRAM_FOLDER PICTURES_FOLDER; exit code 0 when all held.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWindow>
#include <cstdio>
#include <set>
#include <string>

#include "../control.h"
#include "../conduce_pantalla.h"
#include "U_bd.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Utiles.h"
#include "XML_CATALOGO.h"
#include "XML_CERRAMIENTO.h"
#include "XML_GEOMETRIA.h"
#include "XML_PLANTA_LOCAL.h"
#include "XML_PROYECTO.h"
#include "formularios.h"
#include "gl/panel_gl.h"
#include "ui/aplicacion.h"
#include "ui/dialogos.h"
#include "ui/texto.h"

// The X and Mesa libraries keep memory to the end of the process; the windows' own code
// is checked for leaks by the tests without a display.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

using conduce::Comprueba;
using conduce::fallos;
using conduce::Pulsa;
using conduce::Registra;

std::string carpeta_imagenes;

void PulsaBoton(QPushButton* b) {
  Comprueba(b->isVisible(), "se ve el botón " + b->text().toStdString());
  Pulsa(b, b->rect().center());
}

void Escribe(QWidget* ventana, const char* texto) {
  QTest::keyClick(ventana->windowHandle(), Qt::Key_A, Qt::ControlModifier);
  for (const char* c = texto; *c; ++c) QTest::keyClick(ventana->windowHandle(), *c);
  QTest::keyClick(ventana->windowHandle(), Qt::Key_Return);
}

void PulsaNodo(TF_VORLANT* f, const XML_BASE* elemento) {
  QTreeWidgetItem* nodo = nullptr;
  auto* arbol = Control<plataforma::ui::ArbolElementos>(f->TS_EDITOR, "T_EDITOR");
  for (QTreeWidgetItem* n : arbol->Nodes())
    if (plataforma::ui::ArbolElementos::Element<XML_BASE>(n) == elemento) nodo = n;
  Comprueba(nodo != nullptr, "el nodo de " + elemento->name + " está en el árbol");
  if (!nodo) return;
  arbol->scrollToItem(nodo);
  Pulsa(arbol->viewport(), arbol->visualItemRect(nodo).center());
}

// Clicks a cell of a grid: (column of the label in row 0 or column 1, row of the text in
// column 0 or 1).
void PulsaCelda(plataforma::ui::RejillaCadenas* g, int columna, int fila, bool doble = false) {
  Comprueba(fila > 0 && columna >= 0, "la celda está en la rejilla");
  if (fila <= 0 || columna < 0) return;
  g->scrollTo(g->model()->index(fila, columna));
  Pulsa(g->viewport(), g->CellRect(columna, fila).center(), doble);
}
int Fila(const plataforma::ui::RejillaCadenas* g, int columna, const std::string& texto) {
  for (int r = 1; r < g->RowCount(); ++r)
    if (g->Cell(columna, r) == texto) return r;
  return -1;
}
int Columna(const plataforma::ui::RejillaCadenas* g, const std::string& etiqueta) {
  for (int c = 0; c < g->ColCount(); ++c)
    if (g->Cell(c, 0) == etiqueta) return c;
  return -1;
}

std::string Texto(const QLabel* l) { return plataforma::ui::AAnsi(l->text()); }

void Captura(QWidget* ventana, const char* nombre) {
  QTest::qWait(200);
  QGuiApplication::primaryScreen()->grabWindow(0).save(
      QString::fromStdString(carpeta_imagenes + "/" + nombre), "PNG");
  (void)ventana;
}

bool Activa(QWidget* w) { return QTest::qWaitForWindowExposed(w, 10000) && conduce::Activa(w); }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "uso: editor_vorlant CARPETA_PROGRAMA CARPETA_IMAGENES\n");
    return 2;
  }
  carpeta_imagenes = argv[2];
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  conduce::Sesion sesion(argc, argv, argv[1]);
  plataforma::ui::RespuestasPrevistas& previstas = sesion.previstas;
  TF_VORLANT* f = F_VORLANT;

  // The catalogue: two material groups, a user wall composition of one brick layer, a
  // glazing and a frame with a user opening composition.
  XML_PROYECTO* bd = f->estado.basedatos.proyecto.get();
  auto material = [&](const char* nombre, double e, double lambda, double rho, const char* grupo) {
    auto* m = new XML_CAPAMATERIAL();
    m->THICKNESS = e;
    m->CONDUCTIVITY = lambda;
    m->DENSITY = rho;
    m->GROUP = grupo;
    m->usuario = 1;
    return Registra(bd, m, nombre);
  };
  XML_CAPAMATERIAL* ladrillo = material("Ladrillo perforado", 0.115, 0.35, 900, "Fabricas");
  material("Enlucido de yeso", 0.015, 0.57, 1150, "Enlucidos");
  XML_CAPAMATERIAL* xps = material("Aislante XPS", 0.06, 0.034, 38, "Aislantes");
  auto* compo = new XML_COMPOSICION_CERRAMIENTO();
  compo->capas.push_back(ladrillo);
  compo->regenerar_referencias();
  compo->subtipo = "Muro_Exterior";
  compo->usuario = 1;
  Registra(bd, compo, "Fachada propia");
  auto* doble = new XML_VIDRIO();
  doble->GLASS_CONDUCTANCE = 2.7;
  doble->SHADING_COEF = 0.75;
  doble->GROUP = "Dobles";
  Registra(bd, doble, "Doble 4-12-4");
  auto* bajo = new XML_VIDRIO();
  bajo->GLASS_CONDUCTANCE = 1.6;
  bajo->SHADING_COEF = 0.6;
  bajo->GROUP = "Dobles";
  Registra(bd, bajo, "Bajo emisivo");
  auto* pvc = new XML_MARCO();
  pvc->FRAME_CONDUCT = 2.2;
  pvc->GROUP = "Plasticos";
  Registra(bd, pvc, "PVC");
  auto* ventana_compo = new XML_COMPOSICION_HUECO();
  ventana_compo->VIDRIO = doble;
  ventana_compo->MARCO = pvc;
  ventana_compo->usuario = 1;
  Registra(bd, ventana_compo, "Ventana propia");

  // A storey with one space, its wall and a window, both with the catalogue's compositions.
  XML_PROYECTO* p = f->estado.AbreProyecto(
      std::make_unique<XML_PROYECTO>(std::string(argv[1]) + "/proyectos/Aula/Aula.xml"));
  auto* planta = Registra(p, new XML_PLANTA(), "P01");
  auto* local = new XML_LOCAL();
  local->planta = planta;
  Registra(p, local, "Aula");
  p->agregar_objeto_y_referencias(compo, false);
  p->agregar_objeto_y_referencias(ventana_compo, false);
  auto* muro = new XML_CERRAMIENTO();
  muro->local = local;
  muro->subtipo = "Muro_Exterior";
  muro->composicion = compo;
  Registra(p, muro, "Fachada sur");
  auto* hueco = new XML_HUECO();
  hueco->local = local;
  hueco->cerramiento = muro;
  hueco->subtipo = "Ventana_Exterior";
  hueco->composicion = ventana_compo;
  Registra(p, hueco, "Ventana sur");
  f->PreparaProyectoCargado();
  f->CB_VISTA3D->SetChecked(false);

  f->showMaximized();
  if (!Activa(f)) {
    std::fprintf(stderr, "la ventana no llega a mostrarse\n");
    return 1;
  }
  previstas.mensajes.clear();

  // The wall's composition cell, then "Editar".
  auto* rejilla = Control<plataforma::ui::RejillaCadenas>(f->TS_EDITOR, "SG_EDITOR");
  PulsaNodo(f, muro);
  PulsaCelda(rejilla, 1, Fila(rejilla, 0, Utf8AAnsi("Composición")));
  Comprueba(f->panel_elemento->P_HELP_COMPO_CERR->isVisible(), "el panel de la composición");
  PulsaBoton(f->panel_elemento->Button1);
  TF_EDITOR_COMPO_CERR* ed = F_VORLANT->EditorCerramientos();
  Comprueba(Activa(ed), "el editor de composiciones de muro se abre");
  Comprueba(Texto(ed->L_U) == "U capas sin Rsi/Rse = 3.04 W/(m2K)",
            "U del ladrillo solo: " + Texto(ed->L_U));  // 0.35 / 0.115

  // The insulation's group, the insulation, "Añadir capa": appended, U follows.
  QListWidget* grupos = ed->LB_GRUPOS_MAT;
  QListWidgetItem* aislantes = nullptr;
  for (int i = 0; i < grupos->count(); ++i)
    if (grupos->item(i)->text() == "Aislantes") aislantes = grupos->item(i);
  Comprueba(aislantes != nullptr, "el grupo Aislantes está en la lista");
  if (aislantes) Pulsa(grupos->viewport(), grupos->visualItemRect(aislantes).center());
  PulsaCelda(ed->SG_MATERIALES, 1, Fila(ed->SG_MATERIALES, 1, "Aislante XPS"));
  PulsaBoton(ed->B_ADD_MAT_COMPO);
  Comprueba(compo->capas.size() == 2 && compo->capas[1] == xps, "la capa de aislante se añade al final");
  // 1 / (0.115/0.35 + 0.06/0.034)
  Comprueba(Texto(ed->L_U) == "U capas sin Rsi/Rse = 0.48 W/(m2K)", "U con el aislante: " + Texto(ed->L_U));
  Comprueba(ed->SG_MAT_COMPO->RowCount() == 3, "dos capas en la rejilla");

  // The insulation's thickness typed into its cell: 0.12 m halves its share.
  PulsaCelda(ed->SG_MATERIALES, Columna(ed->SG_MATERIALES, "Espesor[m]"),
             Fila(ed->SG_MATERIALES, 1, "Aislante XPS"), true);
  Comprueba(QTest::qWaitFor([&] { return QApplication::focusWidget() == ed->E_VBLES; }, 5000),
            "el cuadro del espesor se abre con el foco");
  Escribe(ed, "0,12");
  Comprueba(QTest::qWaitFor([&] { return ed->E_VBLES->isHidden(); }, 5000), "Intro cierra el cuadro");
  Comprueba(xps->THICKNESS == 0.12, "el aislante toma 0,12 m");
  // 1 / (0.115/0.35 + 0.12/0.034)
  Comprueba(Texto(ed->L_U) == "U capas sin Rsi/Rse = 0.26 W/(m2K)",
            "U con 12 cm de aislante: " + Texto(ed->L_U));
  Captura(ed, "editor_muro.png");

  // "Aceptar": the wall keeps the composition, the panel shows its two layers.
  PulsaBoton(ed->Button2);
  Comprueba(QTest::qWaitFor([&] { return !ed->isVisible(); }, 5000), "\"Aceptar\" cierra el editor");
  Comprueba(muro->composicion == compo, "el muro conserva su composición");
  Comprueba(previstas.mensajes.empty(), "sin mensajes en el editor de muros");

  // The window's composition, its editor: the low-emissivity glazing, 30 % of frame.
  Comprueba(Activa(f), "la ventana principal vuelve a estar activa");
  PulsaNodo(f, hueco);
  PulsaCelda(rejilla, 1, Fila(rejilla, 0, Utf8AAnsi("Composición")));
  PulsaBoton(f->panel_elemento->Button4);
  TF_EDITOR_COMPO_HUECO* eh = F_VORLANT->EditorHuecos();
  Comprueba(Activa(eh), "el editor de composiciones de hueco se abre");
  QTabBar* pestanas = eh->PC_VIDRIOS_MARCOS->tabBar();
  Pulsa(pestanas, pestanas->tabRect(0).center());
  Comprueba(eh->PC_VIDRIOS_MARCOS->currentWidget() == eh->TS_VIDRIOS, "la página de vidrios");
  PulsaCelda(eh->SG_VIDRIOS, 1, Fila(eh->SG_VIDRIOS, 1, "Bajo emisivo"));
  PulsaBoton(eh->Button7);
  Comprueba(ventana_compo->VIDRIO == bajo, "\"Asignar\" da el vidrio bajo emisivo");
  Comprueba(Texto(eh->L_CRISTAL) == "Vidrio: Bajo emisivo [U: 1.600W/m2K; FS:0.600]", Texto(eh->L_CRISTAL));
  Pulsa(eh->E_PORCENTAJE, eh->E_PORCENTAJE->rect().center());
  Escribe(eh, "30");
  Comprueba(ventana_compo->PORCENTAGE == 30, "la fracción de marco es 30");
  Captura(eh, "editor_hueco.png");
  // Escape (away from an edit box) closes as "Cancelar".
  PulsaCelda(eh->SG_VIDRIOS, 1, Fila(eh->SG_VIDRIOS, 1, "Doble 4-12-4"));
  QTest::keyClick(eh->windowHandle(), Qt::Key_Escape);
  Comprueba(QTest::qWaitFor([&] { return !eh->isVisible(); }, 5000), "Escape cierra el editor");
  Comprueba(previstas.mensajes.empty(), "sin mensajes");

  f->close();
  LiberaFormularios();
  std::printf("%d fallos\n", fallos);
  return fallos == 0 ? 0 : 1;
}
