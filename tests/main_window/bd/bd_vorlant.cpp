// The catalogue browser on a real display with a window manager, driven as a user does:
// "Editar" on a space's schedule, the click mode and the day type chosen with clicks,
// days of the calendar clicked, the name typed key by key and Escape; then the start
// page (from a host on the loopback), its button and the about box's keys. Checks each step and keeps screenshots of the
// calendar. Every message is answered in advance.
// Usage: bd_vorlant PROGRAM_FOLDER PICTURES_FOLDER; exit code 0 when all held.
#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <QWindow>
#include <cstdio>
#include <string>

#include "../control.h"
#include "../anfitrion_web.h"
#include "../conduce_pantalla.h"
#include "U_acercade.h"
#include "U_bd.h"
#include "U_inicioweb.h"
#include "Unit1.h"
#include "Utiles.h"
#include "XML_HORARIOS.h"
#include "XML_PLANTA_LOCAL.h"
#include "XML_PROYECTO.h"
#include "formularios.h"
#include "gl/panel_gl.h"
#include "os/files.h"
#include "ui/aplicacion.h"
#include "ui/dialogos.h"
#include "ui/texto.h"

// The X, D-Bus and Mesa libraries keep memory to the end of the process; the windows'
// own code is checked for leaks by the tests without a display.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

using conduce::Comprueba;
using conduce::fallos;
using conduce::Registra;

// Clicks a point of a widget through the window system of its window.
void Pulsa(QWidget* w, QPoint punto, bool doble = false) {
  QWidget* ventana = w->window();
  const QPoint en_ventana = w->mapTo(ventana, punto);
  QTest::mouseMove(ventana->windowHandle(), en_ventana);
  if (doble) QTest::mouseDClick(ventana->windowHandle(), Qt::LeftButton, Qt::NoModifier, en_ventana);
  else QTest::mouseClick(ventana->windowHandle(), Qt::LeftButton, Qt::NoModifier, en_ventana);
}

// The mouse moved over the calendar to the middle of the day's cell, then clicked.
void PulsaDia(TF_DB* b, int n) {
  int x = 0, y = 0;
  TF_DB::celda_calendario(dia_del_mes(n), mes_de_dia(n), x, y);
  Pulsa(b->ImageCalendario, QPoint(x + 10, y + 6));
}

void PulsaModo(TF_DB* b, int modo) {
  QAbstractButton* r = b->tipos_seleccion->button(modo);
  Pulsa(r, QPoint(8, r->height() / 2));
  Comprueba(QTest::qWaitFor([&] { return b->ModoSeleccion() == modo; }, 5000),
            "el modo " + r->text().toStdString() + " queda elegido");
}

void PulsaLeyenda(TF_DB* b, int fila) {
  QListWidget* l = b->LB_DIASTIPO_DISTRI;
  Pulsa(l->viewport(), l->visualItemRect(l->item(fila)).center());
}

void Captura(const std::string& ruta) {
  QCoreApplication::processEvents();
  QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromStdString(ruta), "PNG");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "uso: bd_vorlant CARPETA_PROGRAMA CARPETA_IMAGENES\n");
    return 2;
  }
  const std::string imagenes = argv[2];
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  conduce::Sesion sesion(argc, argv, argv[1]);
  plataforma::ui::RespuestasPrevistas& previstas = sesion.previstas;
  TF_VORLANT* f = F_VORLANT;

  // The catalogue: two day types and a user's schedule (working days, Sundays off); a
  // space whose occupancy is that schedule.
  XML_PROYECTO* catalogo = f->estado.basedatos.proyecto.get();
  auto* laborable = new XML_DIA_TIPO();
  for (int h = 0; h < 24; ++h) laborable->valores[static_cast<size_t>(h)] = h >= 8 && h < 18 ? 1 : 0;
  Registra(catalogo, laborable, "Laborable");
  auto* festivo = Registra(catalogo, new XML_DIA_TIPO(), "Festivo");
  auto* horario = new XML_DISTRIBUCION();
  for (int d = 0; d < XML_DISTRIBUCION::DIAS; ++d)
    horario->dias[static_cast<size_t>(d)] = d % 7 == 6 ? festivo : laborable;
  Registra(catalogo, horario, "Horario");
  XML_PROYECTO* p = f->estado.AbreProyecto(
      std::make_unique<XML_PROYECTO>(std::string(argv[1]) + "/proyectos/Aula/Aula.xml"));
  auto* planta = Registra(p, new XML_PLANTA(), "P01");
  auto* local = new XML_LOCAL();
  local->planta = planta;
  local->distri_ocu = horario;
  Registra(p, local, "Aula");
  p->agregar_objeto_y_referencias(horario, false);
  f->PreparaProyectoCargado();
  f->CB_VISTA3D->SetChecked(false);
  f->showMaximized();
  if (!conduce::Expuesta(f)) return 1;
  Comprueba(conduce::Activa(f), "la ventana principal está activa");
  previstas.mensajes.clear();

  // "Editar" on the space's occupancy opens the browser on the schedule.
  f->seleccion = {local};
  f->ActualizaSeleccion();
  plataforma::ui::RejillaCadenas* g = Control<plataforma::ui::RejillaCadenas>(f->TS_EDITOR, "SG_EDITOR");
  int fila = -1;
  for (int r = 0; r < g->RowCount(); ++r)
    if (g->Cell(0, r) == Utf8AAnsi("Distribución ocupantes")) fila = r;
  Comprueba(fila > 0, "la fila del horario está en la rejilla");
  if (fila <= 0) return 1;
  g->scrollTo(g->model()->index(fila, 1));
  Pulsa(g->viewport(), g->CellRect(1, fila).center());
  Comprueba(QTest::qWaitFor([&] { return f->panel_elemento->B_DISTRIVIEW->isVisible(); }, 5000),
            "\"Editar\" se muestra");
  Pulsa(f->panel_elemento->B_DISTRIVIEW, f->panel_elemento->B_DISTRIVIEW->rect().center());
  TF_DB* b = F_VORLANT->VentanaBd();
  Comprueba(QTest::qWaitForWindowExposed(b, 10000), "el navegador se abre");
  b->activateWindow();
  Comprueba(QTest::qWaitForWindowActive(b, 5000), "el navegador está activo");
  Comprueba(b->PanelCalendario->isVisible() && b->ImageCalendario->isVisible(), "el calendario se ve");
  Comprueba(b->LB_DIASTIPO_DISTRI->count() == 2, "la leyenda con los dos tipos de día");
  Captura(imagenes + "/bd_calendario.png");

  // A week given "Festivo": the mode and the day type chosen with clicks, then a click on
  // Wednesday 10 January.
  PulsaModo(b, TF_DB::UNA_SEMANA);
  PulsaLeyenda(b, 1);
  Comprueba(b->CB_DIATIPO_DISTRI->Item(b->CB_DIATIPO_DISTRI->ItemIndex()) == "Festivo[" + festivo->hash + "]",
            "la leyenda elige Festivo para pintar");
  PulsaDia(b, 10);
  bool semana = true;
  for (int i = 0; i < 365; ++i)
    semana = semana && horario->dias[static_cast<size_t>(i)] ==
                           ((i >= 7 && i <= 13) || i % 7 == 6 ? festivo : laborable);
  Comprueba(semana, "la segunda semana pasa a Festivo y nada más cambia");
  // One day back to "Laborable": Sunday 14 January.
  PulsaModo(b, TF_DB::UN_DIA);
  PulsaLeyenda(b, 0);
  PulsaDia(b, 14);
  Comprueba(horario->dias[13] == laborable && horario->dias[12] == festivo && horario->dias[6] == festivo,
            "el domingo 14 vuelve a Laborable");
  // A click on the gap between months changes nothing, even for the whole year.
  PulsaModo(b, TF_DB::TODO_EL_ANIO);
  Pulsa(b->ImageCalendario, QPoint(175, 40));
  Comprueba(horario->dias[0] == laborable && horario->dias[7] == festivo,
            "un clic entre meses no cambia nada");
  Comprueba(previstas.mensajes.empty(), "sin mensajes");
  int x = 0, y = 0;
  TF_DB::celda_calendario(10, 1, x, y);
  Comprueba(b->ImageCalendario->pixmap().toImage().pixelColor(x + 1, y + 10) ==
                TF_DB::color_dia_tipo(horario, festivo),
            "el 10 de enero se pinta del color de Festivo");

  // The name typed key by key follows each key; Escape puts the old one back.
  Pulsa(b->E_NAME_DISTRI, b->E_NAME_DISTRI->rect().center());
  Comprueba(QTest::qWaitFor([&] { return QApplication::focusWidget() == b->E_NAME_DISTRI; }, 5000),
            "el nombre toma el foco");
  QTest::keyClick(b->windowHandle(), Qt::Key_A, Qt::ControlModifier);
  for (const char* c = "Aula"; *c; ++c) QTest::keyClick(b->windowHandle(), *c);
  Comprueba(horario->name == "Aula", "el nombre sigue a cada tecla");
  QTest::keyClick(b->windowHandle(), Qt::Key_Escape);
  Comprueba(horario->name == "Horario", "Escape devuelve el nombre");
  for (const char* c = " 2"; *c; ++c) QTest::keyClick(b->windowHandle(), *c);
  QTest::keyClick(b->windowHandle(), Qt::Key_Tab);
  Comprueba(horario->name == "Horario 2", "el nombre escrito queda al salir");
  Captura(imagenes + "/bd_calendario_editado.png");

  // Escape outside an editor closes the browser.
  b->T_EDIFICIO_BD->setFocus();
  QTest::keyClick(b->windowHandle(), Qt::Key_Escape);
  Comprueba(QTest::qWaitFor([&] { return !b->isVisible(); }, 5000), "Escape cierra el navegador");

  // The start page, shown as at start from a host on the loopback that serves the
  // shipped page with a line of news, left with its button.
  const std::string ruta_inicio = std::string(argv[1]) + "/database/web_inicio.html";
  std::string pagina;
  Comprueba(plataforma::LeeFichero(ruta_inicio, pagina).correcto, "la página local está");
  const std::string novedad = "<p><b>Novedad:</b> servida por el anfitri&oacute;n.</p>\n";
  if (const size_t h1 = pagina.find("</h1>"); h1 != std::string::npos) pagina.insert(h1 + 6, novedad);
  Anfitrion host(Http("200 OK", pagina));
  // A wait no loaded machine reaches: the host on the loopback answers.
  TF_INICIOWEB inicio(nullptr, argv[1], host.servidor(), 120000);
  inicio.show();
  Comprueba(QTest::qWaitForWindowExposed(&inicio, 10000), "la página de inicio se muestra");
  Comprueba(inicio.CppWebBrowser1->toPlainText().contains("servida por el anfitri"),
            "la página del anfitrión se ve");
  std::string copia;
  Comprueba(plataforma::LeeFichero(ruta_inicio, copia) && copia == pagina,
            "la página del anfitrión queda como copia local");
  Captura(imagenes + "/inicio.png");
  Pulsa(inicio.Button1, inicio.Button1->rect().center());
  Comprueba(
      QTest::qWaitFor([&] { return inicio.result() == QDialog::Accepted && !inicio.isVisible(); }, 5000),
      "\"ENTRAR AL PROGRAMA\" cierra la página");

  // The about box: typing changes nothing, Escape closes it.
  F_VORLANT->AcercaDe()->FormActivate(argv[1]);
  const QString texto = F_VORLANT->AcercaDe()->M_ACERCADE->toPlainText();
  F_VORLANT->AcercaDe()->show();
  Comprueba(QTest::qWaitForWindowExposed(F_VORLANT->AcercaDe(), 10000), "el acerca de se muestra");
  F_VORLANT->AcercaDe()->activateWindow();
  Comprueba(QTest::qWaitForWindowActive(F_VORLANT->AcercaDe(), 5000), "el acerca de está activo");
  Pulsa(F_VORLANT->AcercaDe()->M_ACERCADE->viewport(), QPoint(20, 20));
  for (const char* c = "xyz"; *c; ++c) QTest::keyClick(F_VORLANT->AcercaDe()->windowHandle(), *c);
  Comprueba(F_VORLANT->AcercaDe()->M_ACERCADE->toPlainText() == texto,
            "el texto del acerca de no cambia al escribir");
  QTest::keyClick(F_VORLANT->AcercaDe()->windowHandle(), Qt::Key_Escape);
  Comprueba(QTest::qWaitFor([&] { return !F_VORLANT->AcercaDe()->isVisible(); }, 5000),
            "Escape cierra el acerca de");

  f->close();
  LiberaFormularios();
  std::printf("%d fallos\n", fallos);
  return fallos == 0 ? 0 : 1;
}
