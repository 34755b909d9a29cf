// Takes the screenshots of the user's guide: Vorlant on a display, driven as the user
// does it, from the plan list through "CREA 3D" on the example plans to the tree, the 3D
// view and the page of Trazor's messages, then a plan with drawing mistakes and the page
// naming them. Every message is answered in advance (and printed). Run by
// scripts/capturas-guia under xvfb-run with openbox.
// Usage: guia_vorlant PROGRAM_FOLDER PLAN_0 PLAN_1 PLAN_WITH_MISTAKES PICTURES_FOLDER
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QScrollBar>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <string>

#include "../control.h"
#include "../conduce_pantalla.h"
#include "U_3dviewer.h"
#include "Unit1.h"
#include "formularios.h"
#include "ui/texto.h"

// The building is drawn in the 3D view: Mesa keeps memory to the end of the process.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

std::string carpeta_imagenes;

void Espera(int ms) {
  QTest::qWait(ms);
  QCoreApplication::processEvents();
}

// The screen saved as a PNG of 256 colours at most (a window has few), to keep the
// guide's pictures small.
bool Captura(const char* nombre) {
  Espera(400);
  QApplication::sync();
  const QImage pantalla = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
  const QImage reducida =
      pantalla.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
  return conduce::Comprueba(reducida.save(QString::fromStdString(carpeta_imagenes + "/" + nombre), "PNG", 0),
                            nombre);
}

plataforma::ui::RejillaCadenas* ListaPlanos(TF_VORLANT& f) {
  return Control<plataforma::ui::RejillaCadenas>(f.TS_VORLANT, "SG_DXFFILES");
}

// A plan chosen with a double click on the plan list's empty row.
void AnadePlano(TF_VORLANT& f, plataforma::ui::RespuestasPrevistas& previstas, const std::string& ruta) {
  previstas.EligeFichero(ruta);
  plataforma::ui::RejillaCadenas* lista = ListaPlanos(f);
  conduce::Pulsa(lista->viewport(), lista->CellRect(0, lista->RowCount() - 1).center(), true);
  Espera(100);
}

// The new project's name typed into its box: a click in it, everything selected, the keys.
void TecleaNombre(TF_VORLANT& f, const char* nombre) {
  auto* caja = Control<QLineEdit>(f.TS_VORLANT, "E_PROY_NAME");
  conduce::Pulsa(caja, caja->rect().center());
  QTest::keyClick(caja->window()->windowHandle(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(caja, nombre);
}

void PulsaCrea3D(TF_VORLANT& f) {
  auto* boton = Control<QPushButton>(f.TS_VORLANT, "B_CREA3D");
  conduce::Pulsa(boton, boton->rect().center());
}

void PulsaPestana(TF_VORLANT& f, QWidget* pagina) {
  QTabBar* barra = f.PC_GENERAL->tabBar();
  conduce::Pulsa(barra, barra->tabRect(f.PC_GENERAL->indexOf(pagina)).center());
  Espera(100);
}

void DiceMensajes(plataforma::ui::RespuestasPrevistas& previstas) {
  for (const auto& m : previstas.mensajes)
    std::printf("mensaje: %s\n", plataforma::ui::AUnicode(m.texto).toUtf8().constData());
  previstas.mensajes.clear();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr,
                 "uso: guia_vorlant CARPETA_PROGRAMA PLANO_0 PLANO_1 PLANO_ERRORES CARPETA_IMAGENES\n");
    return 2;
  }
  carpeta_imagenes = argv[5];
  conduce::Sesion sesion(argc, argv, argv[1]);
  plataforma::ui::RespuestasPrevistas& previstas = sesion.previstas;
  TF_VORLANT& f = *F_VORLANT;
  f.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
  f.show();
  if (!conduce::Expuesta(&f)) return 1;
  conduce::Activa(&f);

  // 1. The plan list: one plan per storey with its floor level, the name (the heights as
  // the program starts them).
  TecleaNombre(f, "Ejemplo");
  AnadePlano(f, previstas, argv[2]);
  AnadePlano(f, previstas, argv[3]);
  conduce::Comprueba(ListaPlanos(f)->RowCount() == 4, "two plans listed");
  Captura("01_planos.png");

  // 2. "CREA 3D": the building in the tree and in the 3D view ("Vista 3D" is ticked when
  // a building arrives).
  PulsaCrea3D(f);
  Espera(300);
  DiceMensajes(previstas);
  conduce::Comprueba(f.estado.Proyecto() && f.PC_GENERAL->currentWidget() == f.TS_EDITOR,
                     "the building is loaded");
  if (!f.CB_VISTA3D->Checked()) conduce::Pulsa(f.CB_VISTA3D, f.CB_VISTA3D->rect().center());
  conduce::Comprueba(F_VORLANT->Vista3D() && QTest::qWaitForWindowExposed(F_VORLANT->Vista3D(), 30000),
                     "the 3D view is on show");
  Espera(800);
  Captura("02_edificio.png");
  // Untick it: the pages that follow take the whole window.
  conduce::Pulsa(f.CB_VISTA3D, f.CB_VISTA3D->rect().center());
  Espera(300);

  // 3. Trazor's messages of that run.
  PulsaPestana(f, f.TS_TRAZOR);
  conduce::Comprueba(f.PC_GENERAL->currentWidget() == f.TS_TRAZOR, "Trazor's messages on show");
  Captura("03_mensajes.png");

  // 4. A plan with drawing mistakes: told once, each named on the messages page.
  conduce::Pulsa(f.SBNuevo, f.SBNuevo->rect().center());
  Espera(200);
  DiceMensajes(previstas);
  conduce::Comprueba(ListaPlanos(f)->RowCount() == 2, "a new project starts from no plan");
  TecleaNombre(f, "Errores");
  AnadePlano(f, previstas, argv[4]);
  PulsaCrea3D(f);
  Espera(300);
  DiceMensajes(previstas);
  if (f.CB_VISTA3D->Checked()) conduce::Pulsa(f.CB_VISTA3D, f.CB_VISTA3D->rect().center());
  Espera(300);
  PulsaPestana(f, f.TS_TRAZOR);
  const QString texto = Control<QPlainTextEdit>(f.TS_TRAZOR, "M_MENSAJESTRAZOR")->toPlainText();
  conduce::Comprueba(texto.contains("ERROR_LIDER"), "the refused outline is named");
  // The first report line at the top of the page.
  const int linea = static_cast<int>(texto.left(static_cast<int>(texto.indexOf("AVISO: PLANO"))).count('\n'));
  Control<QPlainTextEdit>(f.TS_TRAZOR, "M_MENSAJESTRAZOR")
      ->verticalScrollBar()
      ->setValue(std::max(0, linea - 4));
  Captura("04_mensajes_errores.png");

  f.close();
  LiberaFormularios();
  return conduce::fallos == 0 ? 0 : 1;
}
