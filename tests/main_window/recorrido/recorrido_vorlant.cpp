// A user's whole road through Vorlant on a real display with a window manager: the plans
// chosen in one dialog, "CREA 3D", an edit in the grid, both exports, both results pages,
// the save, the program closed and started again on the saved file. Nothing here shows,
// enables or moves a control: every control is reached with clicks and keys from what
// the program put on the screen. Screenshots of each stage go to the pictures folder as
// <NAME>_<n>_<stage>.png. Usage:
//   recorrido_vorlant PROGRAM_FOLDER PICTURES_FOLDER NAME STOREY_HEIGHT CERTIFICATION_RESULTS PLAN...
// PROGRAM_FOLDER holds Trazor, the templates and a configuration that names a stand-in
// for the unified tool; CERTIFICATION_RESULTS a "Documentacion" folder of that tool for a
// project "Casa". Exit code 0 when every step held; each step is reported on the
// standard output.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "../control.h"
#include "../conduce_pantalla.h"
#include "../csv_resultados.h"
#include "comun/procesos_lanzados.h"
#include "U_bd.h"
#include "U_eplusresults.h"
#include "Unit1.h"
#include "Utiles.h"
#include "XML_CATALOGO.h"
#include "XML_CERRAMIENTO.h"
#include "formularios.h"
#include "ui/dialogos.h"
#include "ui/texto.h"

// The X, D-Bus and Mesa libraries keep memory to the end of the process; the windows'
// own code is checked for leaks by the tests without a display.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

namespace fs = std::filesystem;
using conduce::Comprueba;
using conduce::fallos;

void Clic(QWidget* w, QPoint punto = QPoint(-1, -1)) {
  if (punto.x() < 0) punto = w->rect().center();
  conduce::Pulsa(w, punto);
}

bool Espera(const std::function<bool()>& condicion) { return QTest::qWaitFor(condicion, 60000); }

size_t Colores(const QImage& imagen) {
  std::set<QRgb> colores;
  for (int y = 0; y < imagen.height(); y += 4)
    for (int x = 0; x < imagen.width(); x += 4) colores.insert(imagen.pixel(x, y));
  return colores.size();
}

// The screen once it has stopped changing (two grabs alike), kept as the picture.
void Captura(const std::string& ruta, const char* que) {
  QImage anterior, pantalla;
  const bool quieta = QTest::qWaitFor(
      [&] {
        QCoreApplication::processEvents();
        anterior = pantalla;
        pantalla = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        return pantalla == anterior && Colores(pantalla) > 20;
      },
      15000);
  Comprueba(quieta, que);
  pantalla.save(QString::fromLocal8Bit(ruta.c_str()), "PNG");
  std::printf("captura: %s\n", ruta.c_str());
}

// Text typed into an edit box as a user does: a click in it, everything selected, the
// keys.
void Teclea(QLineEdit* caja, const std::string& utf8) {
  Clic(caja);
  QTest::keyClick(caja->window()->windowHandle(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(caja, QString::fromUtf8(utf8.c_str()));
}

// The tree's node of the first element the predicate takes.
// The Editor page's tree and grid, found by their names.
plataforma::ui::ArbolElementos* Arbol(TF_VORLANT* f) {
  return Control<plataforma::ui::ArbolElementos>(f->TS_EDITOR, "T_EDITOR");
}
plataforma::ui::RejillaCadenas* Rejilla(TF_VORLANT* f) {
  return Control<plataforma::ui::RejillaCadenas>(f->TS_EDITOR, "SG_EDITOR");
}

QTreeWidgetItem* NodoDe(TF_VORLANT* f, const std::function<bool(XML_BASE*)>& es) {
  for (QTreeWidgetItem* n : Arbol(f)->Nodes())
    if (XML_BASE* e = plataforma::ui::ArbolElementos::Element<XML_BASE>(n); e && es(e)) return n;
  return nullptr;
}

void PulsaNodo(TF_VORLANT* f, QTreeWidgetItem* n) {
  Arbol(f)->scrollToItem(n);
  QCoreApplication::processEvents();
  Clic(Arbol(f)->viewport(), Arbol(f)->visualItemRect(n).center());
}

struct Cuenta {
  size_t plantas = 0, locales = 0, cerramientos = 0, huecos = 0;
  bool operator==(const Cuenta&) const = default;
};

Cuenta Cuenta_(const XML_PROYECTO* p) {
  Cuenta c;
  std::vector<XML_BASE*> l;
  p->objetos_de_tipo("PLANTA", l);
  c.plantas = l.size();
  p->objetos_de_tipo("LOCAL", l);
  c.locales = l.size();
  p->objetos_de_tipo("CERRAMIENTO", l);
  c.cerramientos = l.size();
  p->objetos_de_tipo("HUECO", l);
  c.huecos = l.size();
  return c;
}

// The program's window up and active, as the user starts it (the forms made on the
// folder first when `crea`).
TF_VORLANT* Arranca(const std::string& carpeta, bool crea) {
  if (crea) CreaFormularios(carpeta);
  TF_VORLANT* f = F_VORLANT;
  f->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
  f->show();
  if (!conduce::Expuesta(f)) return nullptr;
  Comprueba(conduce::Activa(f), "la ventana principal está activa");
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 7) {
    std::fprintf(stderr,
                 "uso: recorrido_vorlant CARPETA_PROGRAMA CARPETA_IMAGENES NOMBRE ALTURA_PLANTA "
                 "RESULTADOS_CERTIFICACION PLANO...\n");
    return 2;
  }
  const std::string carpeta = argv[1], imagenes = argv[2], nombre = argv[3], altura = argv[4];
  const fs::path resultados_hu = argv[5];
  std::vector<std::string> planos(argv + 6, argv + argc);
  const std::string prefijo = imagenes + "/" + nombre + "_";

  // Started from its folder, as the user starts it: the configuration is read there.
  std::error_code ec;
  fs::current_path(carpeta, ec);
  int cero = 0;
  conduce::Sesion sesion(cero, argv, carpeta);
  plataforma::ui::RespuestasPrevistas& previstas = sesion.previstas;
  TF_VORLANT* f = Arranca(carpeta, false);
  if (!f) return 1;
  std::vector<std::string> abiertos;
  f->AbreConProgramaAsociado = [&](const std::string& ruta) {
    abiertos.push_back(ruta);
    return plataforma::Resultado::Bien();
  };

  // ---- The plans, all in one dialog, a storey apart.
  auto* lista = Control<plataforma::ui::RejillaCadenas>(f->TS_VORLANT, "SG_DXFFILES");
  Teclea(Control<QLineEdit>(f->TS_VORLANT, "E_ALTURAPLANTA"), altura);
  previstas.EligeFicheros(planos);
  const QRect vacia = lista->CellRect(0, 1);
  conduce::Pulsa(lista->viewport(), vacia.center(), true);
  Comprueba(Espera([&] { return lista->RowCount() == static_cast<int>(planos.size()) + 2; }),
            "un doble clic en la fila vacía añade los " + std::to_string(planos.size()) + " planos elegidos");
  const QRect ultima = lista->CellRect(0, lista->RowCount() - 1);
  Comprueba(lista->viewport()->rect().contains(ultima), "la fila vacía tras los planos está a la vista");
  Teclea(Control<QLineEdit>(f->TS_VORLANT, "E_PROY_NAME"), nombre);
  Captura(prefijo + "1_planos.png", "la página de planos está dibujada");

  // ---- CREA 3D.
  previstas.mensajes.clear();
  Clic(Control<QPushButton>(f->TS_VORLANT, "B_CREA3D"));
  Comprueba(Espera([&] { return f->estado.Proyecto() && f->estado.Proyecto()->objeto_de_tipo("PLANTA", 0); }),
            "CREA 3D carga el edificio");
  if (!f->estado.Proyecto()) return 1;
  const std::string fichero = f->estado.Proyecto()->name;
  Comprueba(f->SB_HU->isVisible() && f->SB_EP->isVisible() && f->SB_EPRES->isVisible(),
            "tras CREA 3D se ven Exportar a HULC, Exportar a EnergyPlus y Resultados EnergyPlus");
  Comprueba(f->PC_GENERAL->currentWidget() == f->TS_EDITOR, "la página del editor se muestra");
  Comprueba(f->PC_GENERAL->isTabVisible(f->PC_GENERAL->indexOf(f->TS_EPLUS)),
            "la página de EnergyPlus acompaña al modo EnergyPlus");
  Captura(prefijo + "2_edificio.png", "el edificio está dibujado");

  // ---- An edit: a wall's composition picked in its cell, among the walls' own.
  f->activateWindow();
  QTreeWidgetItem* nodo =
      NodoDe(f, [](XML_BASE* e) { return e->tipo == "CERRAMIENTO" && e->subtipo == "Muro_Exterior"; });
  Comprueba(nodo != nullptr, "hay un muro exterior en el árbol");
  if (!nodo) return 1;
  auto* muro = plataforma::ui::ArbolElementos::Element<XML_CERRAMIENTO>(nodo);
  const std::string nombre_muro = muro->name;
  PulsaNodo(f, nodo);
  Comprueba(Espera([&] { return f->seleccion.size() == 1 && f->seleccion[0] == muro; }),
            "un clic en el árbol elige el muro");
  int fila = -1;
  for (int r = 0; r < Rejilla(f)->RowCount(); ++r)
    if (Rejilla(f)->Cell(0, r) == Utf8AAnsi("Composición")) fila = r;
  Comprueba(fila > 0 && Rejilla(f)->isVisible(), "la rejilla muestra su composición");
  if (fila <= 0) return 1;
  conduce::Pulsa(Rejilla(f)->viewport(), Rejilla(f)->CellRect(1, fila).center(), true);
  Comprueba(Espera([&] { return f->rejillas->CB_VBLES->isVisible(); }),
            "un doble clic abre la lista de composiciones");
  bool solo_muros = f->rejillas->CB_VBLES->count() > 1;
  for (int i = 1; i < f->rejillas->CB_VBLES->count(); ++i) {
    const XML_BASE* c = f->estado.basedatos.proyecto->buscar_por_nombre(f->rejillas->CB_VBLES->Item(i));
    solo_muros = solo_muros && c && (c->subtipo.empty() || c->subtipo.rfind("Muro", 0) == 0);
  }
  Comprueba(solo_muros, "la lista ofrece composiciones de muro y ninguna de cubierta o suelo");
  Captura(prefijo + "3_composicion.png", "la lista de composiciones está dibujada");
  Clic(f->rejillas->CB_VBLES);
  Comprueba(Espera([] { return QApplication::activePopupWidget() != nullptr; }), "la lista se despliega");
  if (QWidget* lista = QApplication::activePopupWidget()) {
    QTest::keyClick(lista->windowHandle(), Qt::Key_Down);
    QTest::keyClick(lista->windowHandle(), Qt::Key_Return);
  }
  Comprueba(Espera([&] { return muro->composicion != nullptr; }), "la composición elegida queda en el muro");
  const std::string compo_muro = muro->composicion ? muro->composicion->name : std::string();

  // ---- The export to the unified tool (without the full geometry).
  previstas.mensajes.clear();
  previstas.Responde(plataforma::ui::Respuesta::No);
  comun::PROCESOS_LANZADOS herramienta;
  Clic(f->SB_HU);
  // The tool's stand-in, started and left running, has ended before its folder goes.
  Comprueba(herramienta.Espera(), "la herramienta iniciada termina");
  const std::string ctehexml = f->estado.Proyecto()->ctehexml_file;
  Comprueba(!ctehexml.empty() && fs::exists(ctehexml) && fs::file_size(ctehexml) > 0,
            "Exportar a HULC escribe el proyecto de la herramienta");
  Comprueba(
      !previstas.mensajes.empty() && previstas.mensajes.back().texto.find(ctehexml) != std::string::npos,
      "al acabar dice dónde lo ha escrito");

  // ---- The export to EnergyPlus.
  previstas.mensajes.clear();
  Clic(f->SB_EP);
  const std::string idf = SinExtension(fichero) + "_EPLUS9.0.idf";
  Comprueba(Espera([&] { return fs::exists(idf); }), "Exportar a EnergyPlus escribe el IDF");
  Comprueba(abiertos == std::vector<std::string>{idf}, "el IDF se abre con su programa");

  // ---- The EnergyPlus results (EnergyPlus has left its CSV beside the file).
  std::ofstream(SinExtension(idf) + ".csv", std::ios::binary) << CsvResultados();
  Clic(f->SB_EPRES);
  TF_EPLUSRES* r = F_VORLANT->ResultadosEPlus();
  Comprueba(QTest::qWaitForWindowExposed(r, 10000), "Resultados EnergyPlus abre la ventana de resultados");
  Comprueba(r->CB_VBLES->count() == 3, "con las tres variables del archivo");
  Captura(prefijo + "4_resultados_energyplus.png", "los resultados están dibujados");
  r->activateWindow();
  (void)QTest::qWaitForWindowActive(r, 5000);
  QTest::keyClick(r->windowHandle(), Qt::Key_Escape);
  Comprueba(Espera([&] { return r->isHidden(); }), "Escape cierra los resultados");

  // ---- The certification page: the mode "Todo" with the keyboard, the tool's results.
  f->activateWindow();
  (void)QTest::qWaitForWindowActive(f, 5000);
  auto* modos = Control<plataforma::ui::ListaDesplegable>(f->TS_EDITOR, "CB_TIPOARBOL");
  Clic(modos);
  Comprueba(Espera([] { return QApplication::activePopupWidget() != nullptr; }), "la lista de modos se abre");
  if (QWidget* lista = QApplication::activePopupWidget()) {
    QTest::keyClick(lista->windowHandle(), Qt::Key_End);
    QTest::keyClick(lista->windowHandle(), Qt::Key_Return);
  }
  Comprueba(Espera([&] { return modos->currentIndex() == 2; }), "el modo Todo");
  const fs::path documentacion = fs::path(ctehexml).parent_path() / "Documentacion";
  const std::string base = fs::path(ctehexml).stem().string();
  for (const auto& e : fs::directory_iterator(resultados_hu)) {
    std::string destino = e.path().filename().string();
    if (destino.rfind("Casa", 0) == 0) destino = base + destino.substr(4);
    fs::copy_file(e.path(), documentacion / destino, fs::copy_options::overwrite_existing);
  }
  QTabBar* pestanas = f->PC_GENERAL->tabBar();
  const int certificacion = f->PC_GENERAL->indexOf(f->TS_CERTIFICACION);
  Comprueba(f->PC_GENERAL->isTabVisible(certificacion), "la pestaña Certificación se ve");
  Clic(pestanas, pestanas->tabRect(certificacion).center());
  Comprueba(
      Espera([&] {
        return Control<plataforma::ui::RejillaCadenas>(f->TS_CERTIFICACION, "SG_RES_CERTI")->isVisible() &&
               Control<plataforma::ui::Imagen>(f->TS_CERTIFICACION, "I_RES_CAL")->isVisible();
      }),
      "la página muestra las calificaciones");
  Captura(prefijo + "5_certificacion.png", "la página de certificación está dibujada");
  Clic(pestanas, pestanas->tabRect(f->PC_GENERAL->indexOf(f->TS_EDITOR)).center());

  // ---- Save, close, and the program started again on the saved file.
  const Cuenta antes = Cuenta_(f->estado.Proyecto());
  previstas.mensajes.clear();
  previstas.EligeFichero(fichero);
  Clic(f->SBGuardar);
  Comprueba(Espera([&] { return !f->ProyectoCambiado(); }), "Guardar deja el proyecto guardado");
  Comprueba(plataforma::ui::AAnsi(f->windowTitle()) == "Vorlant. " + fichero,
            "el título sigue siendo el del programa");
  previstas.mensajes.clear();
  f->close();
  Comprueba(previstas.mensajes.empty(), "cerrar no pregunta nada: todo está guardado");
  LiberaFormularios();

  f = Arranca(carpeta, true);
  if (!f) return 1;
  f->AbreConProgramaAsociado = [&](const std::string& ruta) {
    abiertos.push_back(ruta);
    return plataforma::Resultado::Bien();
  };
  Comprueba(AbreProyectoDeLaLineaDeOrdenes({"Vorlant", fichero}), "el archivo guardado se abre al empezar");
  Comprueba(Cuenta_(f->estado.Proyecto()) == antes, "con las mismas plantas, locales, cerramientos y huecos");
  auto* leido = dynamic_cast<XML_CERRAMIENTO*>(f->estado.Proyecto()->buscar_por_nombre(nombre_muro));
  Comprueba(leido && leido->composicion && leido->composicion->name == compo_muro,
            "el muro editado conserva su composición");
  Comprueba(f->SB_HU->isVisible() && f->SB_EP->isVisible() && f->SB_EPRES->isVisible(),
            "los botones del edificio se ven otra vez");
  Comprueba(f->PC_GENERAL->isTabVisible(f->PC_GENERAL->indexOf(f->TS_EPLUS)),
            "y la página del modo del cuadro");
  Captura(prefijo + "6_reabierto.png", "el proyecto reabierto está dibujado");

  f->close();
  LiberaFormularios();
  std::printf("%d fallos\n", fallos);
  return fallos == 0 ? 0 : 1;
}
