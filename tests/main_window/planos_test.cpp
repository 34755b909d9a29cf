// The plan list and "CREA 3D": editing the list, the command file Trazor is given, the
// refusals, the run of Trazor (stand-in scripts for the ways a run can fail, the real
// program on the example plans) and the loading of the building it wrote. Every
// message and file dialog is answered in advance.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidgetItem>
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "control.h"
#include "gestos.h"
#include "OBJ2XML.h"
#include "XML2OBJ.h"
#include "XML_CERRAMIENTO.h"
#include "XML_HORARIOS.h"
#include "XML_PROYECTO.h"
#include "carpeta_programa.h"
#include "celda_rejilla.h"
#include "chart/graficos.h"
#include "os/files.h"
#include "os/procesos.h"
#include "os/texto.h"
#include "ui/texto.h"
#include "usa_planos.h"

namespace fs = std::filesystem;
using plataforma::ui::AAnsi;
using plataforma::ui::Respuesta;
using usa_planos::Crea3D;
using usa_planos::DobleClic;
using usa_planos::Rejilla;

namespace {

const char* const ORDENADAS = "Las cotas de las plantas no están ordenadas";
const char* const SIN_XML =
    "No se ha generado el archivo xml. Revise la definición geométrica de los archivos dxf.";
const char* const SIN_GEOMETRIA = "El archivo no contiene geometría. No se pueden hacer cálculos.";

// A stand-in for Trazor that writes the project file it is asked for from a prepared
// file: the last ESCRIBE_VORLANT line of the command file gives the path.
const char* const TRAZOR_COPIA =
    "destino=$(sed -n 's/^ESCRIBE_VORLANT,//p' CAD_TREL.txt)\n"
    "cp ../edificio.xml \"$destino\"\n";

// The building the stand-in copies: one storey, one space (window 0.05 m off its wall).
void EscribeEdificio(const fs::path& ruta) {
  XML_PROYECTO p;
  LlenaEdificio(p, nullptr, 1);
  ASSERT_TRUE(OBJ2XML(ruta.string(), &p).escribir());
}

class Planos : public CarpetaPrograma {
 protected:
  void SetUp() override {
    CarpetaPrograma::SetUp();
    fs::create_directories(carpeta / "planos");
    // Started from a folder of its own: no command may move the program out of it.
    inicio = fs::canonical(carpeta / "planos");
    fs::current_path(inicio);
  }
  fs::path inicio;
  // Trazor replaced by a shell script: what it does is up to the test.
  void SustitutoTrazor(const std::string& cuerpo) {
    const fs::path ruta = carpeta / "recursos/Trazor";
    Escribe(ruta, "#!/bin/sh\n" + cuerpo);
    fs::permissions(ruta, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
  }
  std::string Plano(const std::string& nombre) {
    const fs::path ruta = carpeta / "planos" / nombre;
    if (!fs::exists(ruta)) Escribe(ruta, "0\nEOF\n");
    return ruta.string();
  }
  // The window on show and active, as the program starts it and as typing a plan's
  // level needs (the level is taken when the focus leaves its edit).
  static void Activa(TF_VORLANT& f) {
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  }
  // The plans p0.dxf, p1.dxf... in place of those listed, chosen in one dialog: each
  // storey's height above the one before, as the storey height box says. A level that
  // does not come out so (3 m apart, the first at 0) is typed into its cell, which needs
  // the window active.
  void PonPlantas(TF_VORLANT& f, const std::vector<double>& cotas) {
    usa_planos::QuitaPlanos(f.TS_VORLANT);
    std::vector<std::string> planos;
    for (size_t i = 0; i < cotas.size(); ++i) planos.push_back(Plano("p" + std::to_string(i) + ".dxf"));
    if (!planos.empty()) usa_planos::AnadePlanos(f.TS_VORLANT, previstas, planos);
    const bool tres = Caja(f, "E_ALTURAPLANTA")->text() == "3";
    for (size_t i = 0; i < cotas.size(); ++i) {
      if (i == 0 ? cotas[0] == 0 : tres && cotas[i] == 3.0 * static_cast<double>(i)) continue;
      ASSERT_TRUE(f.isActiveWindow()) << "the level " << cotas[i] << " is typed into an active window";
      ASSERT_TRUE(usa_planos::TecleaCota(f.TS_VORLANT, static_cast<int>(i) + 1,
                                         QString::number(cotas[i], 'g', QLocale::FloatingPointShortest)));
    }
  }
  static QLineEdit* Caja(TF_VORLANT& f, const char* nombre) {
    return Control<QLineEdit>(f.TS_VORLANT, nombre);
  }
  static QPlainTextEdit* Salida(TF_VORLANT& f) {
    return Control<QPlainTextEdit>(f.TS_VORLANT, "M_INFOTRAZOR");
  }
  // The joining of spaces ticked or not, with a click when it is not so.
  static void UneEspacios(TF_VORLANT& f, bool unir) {
    auto* casilla = Control<plataforma::ui::CasillaVerificacion>(f.TS_VORLANT, "CB_UNIRESPACIOS");
    if (casilla->Checked() != unir) casilla->click();
  }
  std::string Ordenes() const { return Lee(carpeta / "recursos/CAD_TREL.txt"); }
  std::string Proyecto(const std::string& nombre) const {
    return (carpeta / "proyectos" / nombre / (nombre + ".xml")).string();
  }
  // The real Trazor with its template in the program folder; false when it is not built.
  bool TrazorReal() {
    const fs::path trazor = fs::path(PROGRAM_DIR) / "recursos/Trazor";
    if (!fs::exists(trazor)) return false;
    const std::string fuente = SOURCE_DIR;
    fs::copy_file(trazor, carpeta / "recursos/Trazor");
    fs::copy_file(fuente + "/data/recursos/vacio.dxf", carpeta / "recursos/vacio.dxf");
    fs::create_directories(carpeta / "recursos/EPLUS");
    fs::copy_file(fuente + "/data/recursos/EPLUS/PLANTILLA.idf", carpeta / "recursos/EPLUS/PLANTILLA.idf");
    return true;
  }
  // The grid's plans and levels, as shown.
  static std::vector<std::string> Ficheros(TF_VORLANT& f) { return Columna(f, 0); }
  static std::vector<std::string> Cotas(TF_VORLANT& f) { return Columna(f, 1); }
  static std::vector<std::string> Columna(TF_VORLANT& f, int columna) {
    std::vector<std::string> c;
    for (int r = 1; r < Rejilla(f.TS_VORLANT)->RowCount(); ++r)
      c.push_back(Rejilla(f.TS_VORLANT)->Cell(columna, r));
    return c;
  }
};

// ---- The plan list -------------------------------------------------------------------

TEST_F(Planos, AddingEditingAndRemovingPlans) {
  TF_VORLANT& f = Arranca();
  Activa(f);
  plataforma::ui::RejillaCadenas* g = Rejilla(f.TS_VORLANT);
  EXPECT_EQ(g->Cell(0, 0), "Fichero dxf planta");
  EXPECT_EQ(g->Cell(1, 0), "Altura absoluta suelo [m]");
  EXPECT_EQ(g->RowCount(), 2);
  const std::string a = Plano("a.dxf"), b = Plano("b.dxf"), c = Plano("c.dxf");

  // The first plan, from the empty row, at level 0; the dialog offers DXF files from
  // the program folder.
  previstas.EligeFichero(a);
  DobleClic(f.TS_VORLANT, 0, 1);
  ASSERT_EQ(previstas.dialogos.size(), 1u);
  EXPECT_FALSE(previstas.dialogos[0].guardar);
  EXPECT_EQ(previstas.dialogos[0].dialogo.filtro, "Archivos DXF (*.dxf)|*.DXF");
  EXPECT_EQ(previstas.dialogos[0].dialogo.carpeta_inicial, carpeta.string());
  // The next one storey above, with the storey height typed with a decimal comma; a
  // double click on a plan's row appends too, it never replaces that plan.
  usa_planos::Teclea(Caja(f, "E_ALTURAPLANTA"), "3,5");
  previstas.EligeFichero(b);
  DobleClic(f.TS_VORLANT, 0, 2);
  previstas.EligeFichero(c);
  DobleClic(f.TS_VORLANT, 0, 1);
  EXPECT_EQ(Ficheros(f), (std::vector<std::string>{a, b, c, ""}));
  EXPECT_EQ(Cotas(f), (std::vector<std::string>{"0", "3.5", "7", ""}));

  // A cancelled dialog, and a path Trazor could not read back, add nothing.
  previstas.CancelaDialogo();
  DobleClic(f.TS_VORLANT, 0, 4);
  // Nor a comma, nor a '!' after a blank, which Trazor would take for a comment.
  for (const auto& [nombre, dicho] : {std::pair{"uno,dos.dxf", "comas"}, std::pair{"obra !2.dxf", "!"}}) {
    previstas.mensajes.clear();
    const std::string rechazado = Plano(nombre);
    previstas.EligeFichero(rechazado);
    DobleClic(f.TS_VORLANT, 0, 4);
    EXPECT_EQ(Ficheros(f), (std::vector<std::string>{a, b, c, ""}));
    ASSERT_EQ(previstas.mensajes.size(), 1u);
    EXPECT_NE(previstas.mensajes[0].texto.find(rechazado), std::string::npos);
    EXPECT_NE(previstas.mensajes[0].texto.find(dicho), std::string::npos);
  }

  // The level edit: nothing on the empty row; over a plan's level cell, with its text.
  QLineEdit* cota = Caja(f, "E_SG_DXFFILES");
  DobleClic(f.TS_VORLANT, 1, 4);
  EXPECT_TRUE(cota->isHidden());
  DobleClic(f.TS_VORLANT, 1, 2);
  EXPECT_FALSE(cota->isHidden());
  EXPECT_TRUE(cota->hasFocus());
  EXPECT_EQ(cota->text(), "3.5");
  const QRect celda = g->CellRect(1, 2).translated(g->viewport()->mapTo(f.TS_VORLANT, QPoint()));
  EXPECT_TRUE(celda.contains(cota->geometry()));
  // A level typed with a decimal comma is taken when a click elsewhere leaves the edit.
  usa_planos::Teclea(cota, "2,85");
  QTest::mouseClick(Caja(f, "E_PROY_NAME"), Qt::LeftButton);
  EXPECT_TRUE(cota->isHidden());
  EXPECT_EQ(Cotas(f), (std::vector<std::string>{"0", "2.85", "7", ""}));
  // Text that is not a number is refused with the grid's message; the level stays.
  previstas.mensajes.clear();
  for (const char* texto : {"abc", "", "3,5m"}) {
    SCOPED_TRACE(texto);
    EXPECT_TRUE(usa_planos::TecleaCota(f.TS_VORLANT, 3, texto));
    EXPECT_EQ(Cotas(f)[2], "7");
  }
  ASSERT_EQ(previstas.mensajes.size(), 3u);
  EXPECT_EQ(previstas.mensajes[0].titulo, "Aviso");
  EXPECT_EQ(previstas.mensajes[0].texto, A("El valor \"abc\" no es un número. No se ha cambiado."));
  // Escape abandons a typed level; leaving afterwards takes nothing.
  DobleClic(f.TS_VORLANT, 1, 3);
  usa_planos::Teclea(cota, "8");
  QTest::keyClick(cota, Qt::Key_Escape);
  EXPECT_TRUE(cota->isHidden());
  QTest::mouseClick(Caja(f, "E_PROY_NAME"), Qt::LeftButton);
  EXPECT_EQ(Cotas(f)[2], "7");

  // Removing: nothing with the empty row selected; the selected plan otherwise.
  auto* elimina = Control<QPushButton>(f.TS_VORLANT, "B_DELDXFFILE");
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->CellRect(0, 4).center());
  elimina->click();
  EXPECT_EQ(Ficheros(f), (std::vector<std::string>{a, b, c, ""}));
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->CellRect(1, 1).center());
  elimina->click();
  EXPECT_EQ(Ficheros(f), (std::vector<std::string>{b, c, ""}));
  EXPECT_EQ(Cotas(f), (std::vector<std::string>{"2.85", "7", ""}));
  // Trazor is given the levels as they were typed.
  SustitutoTrazor("");
  previstas.mensajes.clear();
  Crea3D(f.TS_VORLANT, "Niveles");
  EXPECT_EQ(Ordenes().rfind("PLANTA\n" + b + ",2.85\nPLANTA\n" + c + ",7\n", 0), 0u) << Ordenes();
}

// One dialog takes several plans: appended in the dialog's order, each a storey above
// the one before; a refused path is named and the others are taken. Past the grid's
// height the new rows and the empty one after them stay in view.
TEST_F(Planos, SeveralPlansFromOneDialogStayInView) {
  TF_VORLANT& f = Arranca();
  f.resize(1000, 700);
  f.show();  // as the program shows its window at start
  plataforma::ui::RejillaCadenas* g = Rejilla(f.TS_VORLANT);
  std::vector<std::string> tres = {Plano("s.dxf"), Plano("b.dxf"), Plano("p1.dxf")};
  previstas.EligeFicheros(tres);
  DobleClic(f.TS_VORLANT, 0, 1);
  ASSERT_EQ(previstas.dialogos.size(), 1u);
  EXPECT_EQ(Ficheros(f), (std::vector<std::string>{tres[0], tres[1], tres[2], ""}));
  EXPECT_EQ(Cotas(f), (std::vector<std::string>{"0", "3", "6", ""}));
  const std::string con_coma = Plano("uno,dos.dxf");
  std::vector<std::string> muchas{con_coma};
  for (int i = 2; i < 30; ++i) muchas.push_back(Plano("p" + std::to_string(i) + ".dxf"));
  previstas.EligeFicheros(muchas);
  DobleClic(f.TS_VORLANT, 0, 4);
  ASSERT_EQ(Cotas(f).size(), 32u);
  EXPECT_EQ(Ficheros(f)[30], muchas.back());
  EXPECT_EQ(Cotas(f)[30], "90");
  ASSERT_EQ(previstas.mensajes.size(), 1u);
  EXPECT_NE(previstas.mensajes[0].texto.find(con_coma), std::string::npos);
  // The empty row is on screen, where the next double click goes.
  const int ultima = g->RowCount() - 1;
  EXPECT_EQ(ultima, 32);
  const QRect fila = g->CellRect(0, ultima);
  EXPECT_TRUE(g->viewport()->rect().contains(fila)) << fila.y();
  // Refilling for another reason (a plan removed) leaves the rows where they were.
  const int posicion = g->verticalScrollBar()->value();
  EXPECT_GT(posicion, 0);
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->CellRect(0, ultima - 1).center());
  Control<QPushButton>(f.TS_VORLANT, "B_DELDXFFILE")->click();
  EXPECT_EQ(Cotas(f).size(), 31u);
  EXPECT_GT(g->verticalScrollBar()->value(), 0);
  f.hide();
}

TEST_F(Planos, DoubleClickOnTheGridAndLeavingTheLevelEdit) {
  TF_VORLANT& f = Arranca();
  Activa(f);
  PonPlantas(f, {0});
  // A real double click on the level cell opens the edit; Enter moves the focus away,
  // which takes the level.
  plataforma::ui::RejillaCadenas* g = Rejilla(f.TS_VORLANT);
  QLineEdit* cota = Caja(f, "E_SG_DXFFILES");
  const QRect celda = g->CellRect(1, 1);
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, celda.center());
  QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, celda.center());
  ASSERT_FALSE(cota->isHidden());
  EXPECT_TRUE(cota->hasFocus());
  QTest::keyClicks(cota, "-1,5");  // what was there is selected, and goes
  QTest::keyClick(cota, Qt::Key_Return);
  EXPECT_TRUE(cota->isHidden());
  EXPECT_EQ(g->Cell(1, 1), "-1.5");
}

// Levels typed are shown as they are kept, to the millimetre (a car park under three
// storeys), and go to Trazor as typed; the edit opens with the level kept, so taking it
// unchanged changes nothing, a level finer than the millimetre included.
TEST_F(Planos, LevelsAreShownAsTheyAreKept) {
  TF_VORLANT& f = Arranca();
  Activa(f);
  PonPlantas(f, {-3.2, 2.95, 8.85, 14.75});
  EXPECT_EQ(Cotas(f), (std::vector<std::string>{"-3.2", "2.95", "8.85", "14.75", ""}));
  QLineEdit* cota = Caja(f, "E_SG_DXFFILES");
  ASSERT_TRUE(usa_planos::TecleaCota(f.TS_VORLANT, 1, "-3,2004"));
  EXPECT_EQ(Cotas(f)[0], "-3.2");
  for (const auto& [fila, texto] : {std::pair{1, "-3.2004"}, {3, "8.85"}}) {
    DobleClic(f.TS_VORLANT, 1, fila);
    ASSERT_FALSE(cota->isHidden());
    EXPECT_EQ(cota->text().toStdString(), texto);
    QTest::keyClick(cota, Qt::Key_Return);
    EXPECT_TRUE(cota->isHidden());
  }
  EXPECT_EQ(Cotas(f), (std::vector<std::string>{"-3.2", "2.95", "8.85", "14.75", ""}));
  SustitutoTrazor("");
  Crea3D(f.TS_VORLANT, "Garaje");
  const std::string o = Ordenes();
  for (const char* linea : {",-3.2004\n", ",2.95\n", ",8.85\n", ",14.75\n"})
    EXPECT_NE(o.find(linea), std::string::npos) << linea << " in " << o;
}

// ---- The command file -------------------------------------------------------------------

TEST_F(Planos, CommandFileAsTrazorIsGivenIt) {
  struct Caso {
    const char* nombre;
    const char* paso;        // the storey height typed before the two plans are chosen
    const char* alturas[3];  // storey, window, sill, as typed then
    bool unir;
    std::string numeros;  // the lines from the plans' to the sill height
  };
  const std::string p0 = Plano("p0.dxf"), p1 = Plano("p1.dxf");
  const std::vector<Caso> casos = {
      {"DosPlantas",
       "2,85",
       {"3", "1", "1"},
       false,
       "PLANTA\n" + p0 + ",0\nPLANTA\n" + p1 +
           ",2.85\nALTURA_ULTIMA_PLANTA,3\nALTURA_HUECOS,1\nELEVACION_HUECOS,1\n"},
      {"Unidos",
       "2,85",
       {"3", "1", "1"},
       true,
       "PLANTA\n" + p0 + ",0\nPLANTA\n" + p1 +
           ",2.85\nALTURA_ULTIMA_PLANTA,3\nALTURA_HUECOS,1\nELEVACION_HUECOS,1\n"},
      {"Comas",
       "12,3456789",
       {"3,5", " 1,2", "0,9 m"},
       false,
       "PLANTA\n" + p0 + ",0\nPLANTA\n" + p1 +
           ",12.3457\nALTURA_ULTIMA_PLANTA,3.5\nALTURA_HUECOS,1.2\n"
           "ELEVACION_HUECOS,0.9\n"},
      {"Grandes",
       "1234567",
       {"2.75", "1.5 m", "0"},
       false,
       "PLANTA\n" + p0 + ",0\nPLANTA\n" + p1 +
           ",1.23457e+06\nALTURA_ULTIMA_PLANTA,2.75\nALTURA_HUECOS,1.5\nELEVACION_HUECOS,0\n"},
  };
  TF_VORLANT& f = Arranca();
  // Trazor notes where it was started and with what, and writes nothing.
  SustitutoTrazor("pwd > ../donde.txt\necho \"$#\" >> ../donde.txt\n");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    usa_planos::QuitaPlanos(f.TS_VORLANT);
    usa_planos::Teclea(Caja(f, "E_ALTURAPLANTA"), c.paso);
    usa_planos::AnadePlanos(f.TS_VORLANT, previstas, {p0, p1});
    usa_planos::Teclea(Caja(f, "E_ALTURAPLANTA"), QString::fromUtf8(c.alturas[0]));
    usa_planos::Teclea(Caja(f, "E_ALTURAVENTANA"), QString::fromUtf8(c.alturas[1]));
    usa_planos::Teclea(Caja(f, "E_ALTURAALFEIZAR"), QString::fromUtf8(c.alturas[2]));
    UneEspacios(f, c.unir);
    previstas.mensajes.clear();  // the warning that comes with ticking the joining
    Crea3D(f.TS_VORLANT, c.nombre);
    const std::string base = carpeta.string() + "/proyectos/" + c.nombre + "/" + c.nombre;
    EXPECT_EQ(Ordenes(), c.numeros + "OUT_FILE," + base + ".dxf\nESCRIBE_VORLANT," + base +
                             ".xml\nGEOMETRIA_EPLUS\n" + (c.unir ? "UNIR_ESPACIOS\n" : "") +
                             "PRINT_PROCESS_FILE\n");
    EXPECT_EQ(Lee(carpeta / "donde.txt"), fs::canonical(carpeta / "recursos").string() + "\n0\n");
    // The default project was left in place: no geometry.
    EXPECT_EQ(Textos(), std::vector<std::string>{"AVISO|" + A(SIN_GEOMETRIA)});
    EXPECT_EQ(f.PC_GENERAL->currentWidget(), f.TS_VORLANT);
    EXPECT_FALSE(f.PC_GENERAL->isTabVisible(f.PC_GENERAL->indexOf(f.TS_EDITOR)));
    EXPECT_FALSE(Salida(f)->isHidden());
    EXPECT_EQ(fs::current_path(), inicio);  // Trazor ran in its folder, this program stayed
  }
}

// ---- Refusals and failed runs ----------------------------------------------------------

TEST_F(Planos, RefusalsComeBeforeTheProjectIsCreated) {
  struct Caso {
    const char* nombre;
    std::vector<double> cotas;
    bool sin_trazor;  // recursos/Trazor missing
    std::string mensaje;
    bool sin_plano = false;  // the second plan was removed after it was chosen
  };
  const std::string ido = Plano("p1.dxf");
  const std::vector<Caso> casos = {
      {"Vacio", {}, false, "Vorlant|No existen archivos para generar el edificio"},
      {"Repetida", {0, 3, 3}, false, "Vorlant|" + A(ORDENADAS)},
      {"Bajando", {3, 0}, false, "Vorlant|" + A(ORDENADAS)},
      {"SinTrazor", {0, 3, 6}, true, "Vorlant|No se encuentra el ejecutable TRAZOR.exe"},
      {"SinPlano",
       {0, 3},
       false,
       "Aviso|" + A("No se puede leer el archivo dxf ") + ido + A(": no existe o no se puede abrir."),
       true},
  };
  TF_VORLANT& f = Arranca();
  Activa(f);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    fs::remove(carpeta / "recursos/Trazor");
    if (!c.sin_trazor) SustitutoTrazor("touch ../ejecutado\n");
    previstas.mensajes.clear();
    PonPlantas(f, c.cotas);
    if (c.sin_plano) fs::remove(ido);
    Crea3D(f.TS_VORLANT, c.nombre);
    EXPECT_EQ(Textos(), std::vector<std::string>{c.mensaje});
    EXPECT_FALSE(fs::exists(carpeta / "proyectos" / c.nombre));
    EXPECT_FALSE(fs::exists(carpeta / "ejecutado"));
    EXPECT_FALSE(fs::exists(carpeta / "recursos/CAD_TREL.txt"));
    EXPECT_EQ(Cotas(f).size(), c.cotas.size() + 1);
  }
  // Increasing levels pass, a single plan too.
  SustitutoTrazor("touch ../ejecutado\n");
  for (const std::vector<double>& cotas : {std::vector<double>{0, 3, 6}, std::vector<double>{4}}) {
    PonPlantas(f, cotas);
    Crea3D(f.TS_VORLANT, cotas.size() == 1 ? "Una" : "Tres");
    EXPECT_TRUE(fs::exists(carpeta / "ejecutado"));
    fs::remove(carpeta / "ejecutado");
  }
}

// Heights that are no number (Trazor would take them as 0), or that leave no storey or no
// window, are refused in one list before the project is made.
TEST_F(Planos, HeightsThatAreNoNumberAreRefusedInOneList) {
  TF_VORLANT& f = Arranca();
  SustitutoTrazor("touch ../ejecutado\n");
  PonPlantas(f, {0, 3});
  struct Caso {
    const char* alturas[3];  // storey, window, sill, as typed
    std::vector<const char*> avisos;
  };
  const Caso casos[] = {
      {{"", "x", "-1"},
       {"Altura relativa última planta [m]: \"\" no es una altura válida (un número mayor que 0, hasta 1000 "
        "m).",
        "Altura ventanas [m]: \"x\" no es una altura válida (un número mayor que 0, hasta 1000 m).",
        "Altura alféizar [m]: \"-1\" no es una altura válida (un número, 0 o mayor, hasta 1000 m)."}},
      {{"0", "0", "0"},
       {"Altura relativa última planta [m]: \"0\" no es una altura válida (un número mayor que 0, hasta 1000 "
        "m).",
        "Altura ventanas [m]: \"0\" no es una altura válida (un número mayor que 0, hasta 1000 m)."}},
      {{"m3", "1", "1"},
       {"Altura relativa última planta [m]: \"m3\" no es una altura válida (un número mayor que 0, hasta "
        "1000 m)."}},
      {{"3", "1001", "0"},
       {"Altura ventanas [m]: \"1001\" no es una altura válida (un número mayor que 0, hasta 1000 m)."}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.alturas[0]);
    previstas.mensajes.clear();
    usa_planos::Teclea(Caja(f, "E_ALTURAPLANTA"), QString::fromUtf8(c.alturas[0]));
    usa_planos::Teclea(Caja(f, "E_ALTURAVENTANA"), QString::fromUtf8(c.alturas[1]));
    usa_planos::Teclea(Caja(f, "E_ALTURAALFEIZAR"), QString::fromUtf8(c.alturas[2]));
    Crea3D(f.TS_VORLANT, "Alturas");
    std::string lista;
    for (const char* a : c.avisos) lista += (lista.empty() ? "" : "\n") + A(a);
    EXPECT_EQ(Textos(), std::vector<std::string>{"Aviso|" + lista});
    EXPECT_FALSE(fs::exists(carpeta / "proyectos/Alturas"));
    EXPECT_FALSE(fs::exists(carpeta / "ejecutado"));
  }
}

TEST_F(Planos, FailedRunsAreReportedAsWhatTheyAre) {
  struct Caso {
    const char* nombre;
    std::string trazor;   // the stand-in's script
    std::string mensaje;  // caption|text, or the start of the text
    bool exacto;
    std::string salida;  // what M_INFOTRAZOR shows of it
  };
  const std::vector<Caso> casos = {
      {"Detenido",
       "echo 'PROCESANDO p0.dxf'\necho 'ORDENE PRIMERO LAS COTAS DE LOS ARCHIVOS'\necho\nexit 2\n",
       "|" + A("TRAZOR se ha detenido sin generar el edificio (código de salida 2).\n\nPROCESANDO p0.dxf\n"
               "ORDENE PRIMERO LAS COTAS DE LOS ARCHIVOS"),
       true, "ORDENE PRIMERO LAS COTAS DE LOS ARCHIVOS"},
      {"SinPlantilla",
       "echo 'Trazor: falta la plantilla \"vacio.dxf\" en la carpeta del programa.' >&2\nexit 1\n",
       "|" + A("TRAZOR se ha detenido sin generar el edificio (código de salida 1).\n\n") +
           "Trazor: falta la plantilla \"vacio.dxf\" en la carpeta del programa.",
       true, "falta la plantilla"},
      {"Roto", "echo 'Ñ PROCESANDO'\nkill -SEGV $$\n", "|" + A("TRAZOR ha terminado de forma anómala ("),
       false, "Ñ PROCESANDO"},
      {"Borrado", "echo hecho\nrm \"$(sed -n 's/^ESCRIBE_VORLANT,//p' CAD_TREL.txt)\"\n", "|" + A(SIN_XML),
       true, "hecho"},
      // The building written, then a later output refused: the run failed, and what it
      // wrote stays as it wrote it.
      {"EscritoYDetenido",
       std::string(TRAZOR_COPIA) + "echo 'ERROR: NOMBRE DEMASIADO LARGO PARA EL IDF'\nexit 2\n",
       "|" + A("TRAZOR se ha detenido sin generar el edificio (código de salida 2).\n\n"
               "ERROR: NOMBRE DEMASIADO LARGO PARA EL IDF"),
       true, "DEMASIADO LARGO"},
  };
  EscribeEdificio(carpeta / "edificio.xml");
  TF_VORLANT& f = Arranca();
  f.show();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    SustitutoTrazor(c.trazor);
    previstas.mensajes.clear();
    PonPlantas(f, {0, 3});
    Crea3D(f.TS_VORLANT, c.nombre);
    ASSERT_EQ(previstas.mensajes.size(), 1u);
    // Titles: none of its own, so the program's.
    const std::string visto = Textos()[0].substr(std::string("Vorlant").size());
    if (c.exacto) EXPECT_EQ(visto, c.mensaje);
    else EXPECT_EQ(visto.substr(0, c.mensaje.size()), c.mensaje);
    // The output is shown beside the options, which stay usable; the plan list is kept.
    EXPECT_FALSE(Salida(f)->isHidden());
    EXPECT_TRUE(Salida(f)->toPlainText().contains(QString::fromUtf8(c.salida.c_str()))) << c.salida;
    const QWidget* boton = Control<QPushButton>(f.TS_VORLANT, "B_CREA3D");
    const QRect crea(boton->mapTo(f.TS_VORLANT, QPoint()), boton->size());
    EXPECT_FALSE(Salida(f)->geometry().intersects(crea));
    EXPECT_EQ(f.PC_GENERAL->currentWidget(), f.TS_VORLANT);
    EXPECT_EQ(Cotas(f).size(), 3u);
    // The project made for the failed run is closed: no "Guardar" of it can replace what
    // the run wrote.
    EXPECT_EQ(f.estado.Proyecto(), nullptr);
    EXPECT_FALSE(Control<QToolButton>(&f, "SBGuardar")->isEnabled());
    EXPECT_EQ(f.windowTitle(), "Vorlant");
    if (std::string(c.nombre) == "EscritoYDetenido") {
      EXPECT_EQ(Lee(Proyecto(c.nombre)), Lee(carpeta / "edificio.xml"));
    }
  }

  // A program that cannot be started (not a format the system runs).
  Escribe(carpeta / "recursos/Trazor",
          "\x7f"
          "ELF roto");
  previstas.mensajes.clear();
  Crea3D(f.TS_VORLANT, "NoArranca");
  ASSERT_EQ(previstas.mensajes.size(), 1u);
  EXPECT_EQ(previstas.mensajes[0].texto.rfind("No se ha podido ejecutar TRAZOR: no se puede ejecutar ", 0),
            0u)
      << previstas.mensajes[0].texto;
  EXPECT_FALSE(Salida(f)->isHidden());

  // A new name and a good run after the failures.
  SustitutoTrazor(TRAZOR_COPIA);
  previstas.mensajes.clear();
  Crea3D(f.TS_VORLANT, "Bueno");
  EXPECT_EQ(Textos(), std::vector<std::string>{});
  ASSERT_NE(f.estado.Proyecto(), nullptr);
  EXPECT_NE(f.estado.Proyecto()->objeto_de_tipo("PLANTA", 0), nullptr);
  EXPECT_EQ(f.PC_GENERAL->currentWidget(), f.TS_EDITOR);
}

// While another Vorlant's run holds the program folder's "recursos", a second "CREA 3D"
// says so and leaves the control file that run is reading as it is.
TEST_F(Planos, ASecondRunOnOneProgramFolderWaitsItsTurn) {
  TF_VORLANT& f = Arranca();
  f.show();
  EscribeEdificio(carpeta / "edificio.xml");
  SustitutoTrazor(TRAZOR_COPIA);
  Escribe(carpeta / "recursos/CAD_TREL.txt", "de la otra ventana");
  {
    plataforma::CerrojoCarpeta otra;
    ASSERT_TRUE(otra.Toma((carpeta / "recursos").string(), false));
    PonPlantas(f, {0});
    Crea3D(f.TS_VORLANT, "Segunda");
    EXPECT_EQ(Textos(),
              std::vector<std::string>{"Aviso|" + A("Otro Vorlant está creando un edificio con TRAZOR en "
                                                    "esta carpeta del programa. Espere a que termine y "
                                                    "vuelva a intentarlo.")});
    EXPECT_EQ(Lee(carpeta / "recursos/CAD_TREL.txt"), "de la otra ventana");
  }
  // Once it ends, the run goes.
  previstas.mensajes.clear();
  Crea3D(f.TS_VORLANT, "Tercera");
  EXPECT_EQ(Textos(), std::vector<std::string>{});
  EXPECT_NE(Lee(carpeta / "recursos/CAD_TREL.txt"), "de la otra ventana");
}

TEST_F(Planos, AFileTrazorWroteThatCannotBeReadIsLeftAsItIs) {
  TF_VORLANT& f = Arranca();
  const std::string roto = "<PROYECTO_VORLANT><LOCAL name=\"x\"";
  Escribe(carpeta / "edificio.xml", roto);
  SustitutoTrazor(TRAZOR_COPIA);
  PonPlantas(f, {0});
  Crea3D(f.TS_VORLANT, "Roto");
  ASSERT_EQ(previstas.mensajes.size(), 1u);
  EXPECT_EQ(previstas.mensajes[0].texto.rfind(
                A("No se ha podido leer el archivo generado por TRAZOR ") + Proyecto("Roto"), 0),
            0u);
  EXPECT_EQ(Lee(Proyecto("Roto")), roto);
  EXPECT_EQ(f.PC_GENERAL->currentWidget(), f.TS_VORLANT);
  EXPECT_FALSE(Salida(f)->isHidden());
}

// ---- Loading the building -------------------------------------------------------------

TEST_F(Planos, TheGeneratedBuildingBecomesTheProject) {
  TF_VORLANT& f = Arranca();
  EscribeEdificio(carpeta / "edificio.xml");
  SustitutoTrazor(TRAZOR_COPIA);
  for (bool unir : {false, true}) {
    SCOPED_TRACE(unir);
    const std::string nombre = unir ? "Unidos" : "Separados";
    // The unified tool's tree mode: a building with joined spaces cannot go to the tool,
    // and is refused the mode as when its file is opened again.
    f.TS_EDITOR->PonModoArbol(1);
    previstas.mensajes.clear();
    PonPlantas(f, {0});
    UneEspacios(f, unir);
    previstas.mensajes.clear();  // the warning that comes with ticking the joining
    Crea3D(f.TS_VORLANT, QString::fromStdString(nombre));
    EXPECT_EQ(Textos(),
              unir ? std::vector<std::string>{"Vorlant|" + A("Este proyecto no se puede pasar a HULC "
                                                             "porque se han unido espacios en la "
                                                             "geometría.")}
                   : std::vector<std::string>{});
    ASSERT_NE(f.estado.Proyecto(), nullptr);
    const std::string ruta = Proyecto(nombre);
    EXPECT_EQ(f.estado.Proyecto()->name, ruta);
    EXPECT_EQ(AAnsi(f.windowTitle()), "Vorlant. " + ruta);
    EXPECT_EQ(f.TS_EDITOR->ModoArbol(), unir ? 0 : 1);
    EXPECT_EQ(f.PC_GENERAL->isTabVisible(f.PC_GENERAL->indexOf(f.TS_CERTIFICACION)), !unir);
    EXPECT_EQ(!f.SB_HU->isHidden(), !unir);
    // What was written is what the project is: nothing to save.
    EXPECT_FALSE(f.ProyectoCambiado());
    // The tree shows the loaded building.
    bool local_en_arbol = false;
    auto* arbol = Control<plataforma::ui::ArbolElementos>(f.TS_EDITOR, "T_EDITOR");
    for (QTreeWidgetItem* n : arbol->Nodes())
      local_en_arbol |= n->parent() && arbol->Data(n) == f.estado.Proyecto()->objeto_de_tipo("LOCAL", 0);
    EXPECT_TRUE(local_en_arbol);
    EXPECT_EQ(f.estado.Proyecto()->TO_HULC, !unir);
    EXPECT_EQ(f.PC_GENERAL->currentWidget(), f.TS_EDITOR);
    EXPECT_FALSE(f.PC_GENERAL->isTabVisible(f.PC_GENERAL->indexOf(f.TS_VORLANT)));
    // The window moved 0.05 m further along its normal; the set-up added the general
    // data.
    auto* hueco = dynamic_cast<XML_HUECO*>(f.estado.Proyecto()->objeto_de_tipo("HUECO", 0));
    ASSERT_NE(hueco, nullptr);
    ASSERT_NE(hueco->poligono, nullptr);
    for (const auto& v : hueco->poligono->vertices) EXPECT_NEAR(std::abs(v->y + 0.05), 0.05, 1e-9);
    EXPECT_NE(f.estado.Proyecto()->objeto_de_tipo("DATOS_HU", 0), nullptr);
    // The file was written back with both.
    XML_PROYECTO leido;
    ASSERT_TRUE(XML2OBJ(ruta, &leido, true).leer());
    auto* h = dynamic_cast<XML_HUECO*>(leido.objeto_de_tipo("HUECO", 0));
    ASSERT_TRUE(h && h->poligono);
    EXPECT_NEAR(std::abs(h->poligono->vertices[0]->y + 0.05), 0.05, 1e-6);
    EXPECT_NE(leido.objeto_de_tipo("DATOS_HU", 0), nullptr);
    // The file says whether the building may go to the unified tool.
    EXPECT_EQ(leido.TO_HULC, !unir);
    EXPECT_NE(Lee(ruta).find(unir ? "TO_HULC=\"0\"" : "TO_HULC=\"1\""), std::string::npos);
    EXPECT_EQ(fs::current_path(), inicio);  // Trazor ran in its folder, this program stayed
  }
}

// However the building arrives ("CREA 3D", the open command, a file named on the command
// line), the toolbar offers what a building offers and the pages follow the mode box;
// each button then does its work. "Proyecto nuevo" takes it all away again.
TEST_F(Planos, EveryWayABuildingArrivesOpensTheToolbarAndThePages) {
  const fs::path datos = fs::path(SOURCE_DIR) / "data";
  fs::copy_file(datos / "database/Variables_EnergyPlus.xml", carpeta / "database/Variables_EnergyPlus.xml");
  fs::copy(datos / "recursos/EPLUS", carpeta / "recursos/EPLUS", fs::copy_options::recursive);
  EscribeEdificio(carpeta / "edificio.xml");
  SustitutoTrazor(TRAZOR_COPIA);
  enum class Llegada { Crea3D, Abrir, LineaDeOrdenes };
  auto pagina = [](TF_VORLANT& f, QWidget* p) {
    return f.PC_GENERAL->isTabVisible(f.PC_GENERAL->indexOf(p));
  };
  int n = 0;
  for (Llegada llegada : {Llegada::Crea3D, Llegada::Abrir, Llegada::LineaDeOrdenes})
    for (int modo : {0, 1, 2}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(llegada)) + " mode " + std::to_string(modo));
      TF_VORLANT& f = Arranca();
      f.AbreConProgramaAsociado = [](const std::string&) { return plataforma::Resultado::Bien(); };
      f.TS_EDITOR->PonModoArbol(modo);
      const std::string nombre = "Casa" + std::to_string(++n);
      if (llegada == Llegada::Crea3D) {
        PonPlantas(f, {0});
        Crea3D(f.TS_VORLANT, QString::fromStdString(nombre));
      } else {
        fs::create_directories(carpeta / "proyectos" / nombre);
        fs::copy_file(carpeta / "edificio.xml", Proyecto(nombre));
        if (llegada == Llegada::Abrir) {
          previstas.EligeFichero(Proyecto(nombre));
          f.SBAbrir->click();
        } else {
          ASSERT_TRUE(AbreProyectoDeLaLineaDeOrdenes({"Vorlant", Proyecto(nombre)}));
        }
      }
      ASSERT_NE(f.estado.Proyecto(), nullptr);
      EXPECT_EQ(f.estado.Proyecto()->name, Proyecto(nombre));
      EXPECT_EQ(AAnsi(f.windowTitle()), "Vorlant. " + Proyecto(nombre));
      for (QWidget* b : std::initializer_list<QWidget*>{f.SBNuevo, f.SBAbrir, f.SBGuardar, f.SB_HU, f.SB_EP,
                                                        f.SB_EPRES, f.CB_VISTA3D}) {
        EXPECT_TRUE(b->isVisibleTo(&f)) << b->objectName().toStdString();
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
      }
      EXPECT_EQ(f.TS_EDITOR->ModoArbol(), modo);
      EXPECT_EQ(pagina(f, f.TS_EPLUS), modo != 1);
      EXPECT_EQ(pagina(f, f.TS_CERTIFICACION), modo != 0);
      EXPECT_TRUE(pagina(f, f.TS_EDITOR));
      EXPECT_FALSE(pagina(f, f.TS_VORLANT));

      // Each button at work: the EnergyPlus file, its results (none yet), the unified tool
      // (its question), the save (the dialog).
      previstas.mensajes.clear();
      f.SB_EP->click();
      EXPECT_TRUE(fs::exists(carpeta / "proyectos" / nombre / (nombre + "_EPLUS9.0.idf")));
      // A building without a locality: the export says its site is the template's.
      ASSERT_EQ(previstas.mensajes.size(), 1u) << ::testing::PrintToString(Textos());
      EXPECT_NE(previstas.mensajes[0].texto.find("Site:Location"), std::string::npos);
      previstas.mensajes.clear();
      f.SB_EPRES->click();
      EXPECT_EQ(Textos(), std::vector<std::string>{
                              "Aviso|No existe el archivo csv " +
                              (carpeta / "proyectos" / nombre / (nombre + "_EPLUS9.0.csv")).string()});
      previstas.mensajes.clear();
      previstas.Responde(plataforma::ui::Respuesta::No);
      f.SB_HU->click();
      ASSERT_FALSE(previstas.mensajes.empty());
      EXPECT_EQ(previstas.mensajes[0].texto,
                A("¿Desea escribir la geometría completa en la Herramienta Unificada?"));
      previstas.dialogos.clear();
      previstas.CancelaDialogo();
      f.SBGuardar->click();
      EXPECT_EQ(previstas.dialogos.size(), 1u);
      previstas.EligeFichero(Proyecto(nombre));
      EXPECT_TRUE(f.SBGuardarClick());
      // Open, save, the run of Trazor and the export handed their folders on.
      EXPECT_EQ(fs::current_path(), inicio);

      // A new project: nothing of this one is left to be taken for it.
      previstas.mensajes.clear();
      previstas.Responde(plataforma::ui::Respuesta::No);  // its changes, if any, not saved
      f.SBNuevo->click();
      EXPECT_EQ(f.estado.Proyecto(), nullptr);
      EXPECT_EQ(f.windowTitle(), "Vorlant");
      EXPECT_FALSE(f.SBGuardar->isEnabled());
      for (QWidget* b : std::initializer_list<QWidget*>{f.SB_HU, f.SB_EP, f.SB_EPRES})
        EXPECT_FALSE(b->isVisibleTo(&f)) << b->objectName().toStdString();
      EXPECT_TRUE(pagina(f, f.TS_VORLANT));
      EXPECT_FALSE(pagina(f, f.TS_EDITOR));
    }
}

// "Proyecto nuevo" starts from an empty plan list, whatever was built or opened before,
// and the element panel never keeps showing what belonged to the project that went.
TEST_F(Planos, ANewProjectStartsFromNoPlanAndThePanelFollowsTheBuilding) {
  EscribeEdificio(carpeta / "edificio.xml");
  SustitutoTrazor(TRAZOR_COPIA);
  fs::create_directories(carpeta / "proyectos/Otro");
  fs::copy_file(carpeta / "edificio.xml", Proyecto("Otro"));
  TF_VORLANT& f = Arranca();
  auto paneles = [&f] {
    std::string t;
    for (const QWidget* w : std::initializer_list<const QWidget*>{
             f.panel_elemento->P_HELP_EDITOR, f.panel_elemento->P_HELP_COMPO_CERR,
             f.panel_elemento->P_HELP_COMPO_HUECO, f.panel_elemento->P_HELP_DISTRI,
             f.panel_elemento->P_POLIGONO})
      if (!w->isHidden()) t += (t.empty() ? "" : ",") + w->objectName().toStdString();
    return t;
  };
  // The space chosen in the tree, then the cell of its occupancy schedule in the grid.
  auto eligeHorario = [&f] {
    QTreeWidgetItem* nodo = nullptr;
    auto* arbol = Control<plataforma::ui::ArbolElementos>(f.TS_EDITOR, "T_EDITOR");
    for (QTreeWidgetItem* n : arbol->Nodes())
      if (n->parent() && arbol->Data(n) == f.estado.Proyecto()->objeto_de_tipo("LOCAL", 0)) nodo = n;
    ASSERT_NE(nodo, nullptr);
    ASSERT_TRUE(gestos::PulsaNodo(arbol, nodo));
    plataforma::ui::RejillaCadenas* g = Control<plataforma::ui::RejillaCadenas>(f.TS_EDITOR, "SG_EDITOR");
    int fila = -1;
    for (int r = 0; r < g->RowCount(); ++r)
      if (g->Cell(0, r) == A("Distribución ocupantes")) fila = r;
    ASSERT_GT(fila, 0);
    ASSERT_TRUE(g->SetCurrentCell(1, fila));
    f.rejillas->SG_EDITORClick(g);
  };

  previstas.EligeFichero(Plano("p0.dxf"));
  DobleClic(f.TS_VORLANT, 0, 1);
  previstas.EligeFichero(Plano("p1.dxf"));
  DobleClic(f.TS_VORLANT, 0, 2);
  Crea3D(f.TS_VORLANT, "Primero");
  ASSERT_NE(f.estado.Proyecto(), nullptr);
  eligeHorario();
  EXPECT_EQ(paneles(), "P_HELP_DISTRI");

  // Another project opened: nothing of the first one stays beside the grid.
  previstas.EligeFichero(Proyecto("Otro"));
  f.SBAbrir->click();
  ASSERT_EQ(f.estado.Proyecto()->name, Proyecto("Otro"));
  EXPECT_EQ(paneles(), "");
  eligeHorario();
  EXPECT_EQ(paneles(), "P_HELP_DISTRI");

  // "Proyecto nuevo": the plans of the first run are gone.
  f.SBNuevo->click();
  EXPECT_EQ(paneles(), "");
  EXPECT_EQ(Ficheros(f), std::vector<std::string>{""});
  // The plan added is the building's only storey, at level 0.
  previstas.EligeFichero(Plano("nuevo.dxf"));
  DobleClic(f.TS_VORLANT, 0, 1);
  EXPECT_EQ(Ficheros(f), (std::vector<std::string>{Plano("nuevo.dxf"), ""}));
  EXPECT_EQ(Cotas(f), (std::vector<std::string>{"0", ""}));
  Control<QPushButton>(f.TS_VORLANT, "B_CREA3D")->click();
  ASSERT_NE(f.estado.Proyecto(), nullptr);
  const std::string ordenes = Ordenes();
  EXPECT_EQ(ordenes.find("p0.dxf"), std::string::npos) << ordenes;
  EXPECT_NE(ordenes.find("nuevo.dxf,0\n"), std::string::npos) << ordenes;
  // The new building is on show, and nothing of the project before it.
  EXPECT_EQ(paneles(), "");
  eligeHorario();
  EXPECT_EQ(paneles(), "P_HELP_DISTRI");
  EXPECT_EQ(f.panel_elemento->ChartDistri->Titulo(),
            dynamic_cast<XML_LOCAL*>(f.estado.Proyecto()->objeto_de_tipo("LOCAL", 0))->distri_ocu->name);
}

// ---- The real Trazor on the example plans ---------------------------------------------

TEST_F(Planos, ExamplePlansThroughTrazorIntoTheWindow) {
  if (!TrazorReal()) GTEST_SKIP() << "Trazor is not built";
  const std::string fuente = SOURCE_DIR;
  // A plan whose path holds a blank and an accented letter (the dialog gives it in
  // Windows-1252, Trazor finds it on disk).
  fs::copy_file(fuente + "/data/examples/planta_baja.dxf", carpeta / "planos/Planta bája.dxf");
  const std::string baja = A((carpeta / "planos/Planta bája.dxf").string());
  const std::string primera = fuente + "/data/examples/planta_primera.dxf";

  TF_VORLANT& f = Arranca();
  usa_planos::Teclea(Caja(f, "E_ALTURAPLANTA"), "2,85");
  previstas.EligeFichero(baja);
  DobleClic(f.TS_VORLANT, 0, 1);
  previstas.EligeFichero(primera);
  DobleClic(f.TS_VORLANT, 0, 2);
  EXPECT_EQ(Ficheros(f), (std::vector<std::string>{baja, primera, ""}));
  // A project name with a letter beyond ASCII: Trazor writes where Vorlant reads.
  Crea3D(f.TS_VORLANT, QString::fromUtf8("Casa Güell"));
  EXPECT_NE(Ordenes().find("PLANTA\n" + primera + ",2.85\n"), std::string::npos) << Ordenes();

  ASSERT_NE(f.estado.Proyecto(), nullptr);
  const std::string ruta = Proyecto(A("Casa Güell"));
  EXPECT_EQ(f.estado.Proyecto()->name, ruta);
  EXPECT_EQ(AAnsi(f.windowTitle()), "Vorlant. " + ruta);
  EXPECT_EQ(f.PC_GENERAL->currentWidget(), f.TS_EDITOR);
  EXPECT_TRUE(Salida(f)->isHidden());
  EXPECT_FALSE(Salida(f)->toPlainText().isEmpty());
  // Only space warnings, and the one entity the run tells: the example's fourth room of the
  // ground floor, drawn without a name on purpose.
  for (const auto& m : previstas.mensajes) {
    if (m.texto.rfind("TRAZOR ha dejado fuera o cambiado 1 entidad de los planos", 0) == 0) continue;
    EXPECT_EQ(m.titulo, "AVISO") << m.texto;
  }

  std::vector<XML_BASE*> plantas, locales, muros, huecos;
  f.estado.Proyecto()->objetos_de_tipo("PLANTA", plantas);
  f.estado.Proyecto()->objetos_de_tipo("LOCAL", locales);
  f.estado.Proyecto()->objetos_de_tipo_y_subtipo("CERRAMIENTO", "Muro_Exterior", muros);
  f.estado.Proyecto()->objetos_de_tipo("HUECO", huecos);
  EXPECT_EQ(plantas.size(), 2u);
  EXPECT_GE(locales.size(), 2u);
  EXPECT_FALSE(muros.empty());
  EXPECT_FALSE(huecos.empty());
  // The tree (by storey) holds every storey and every space of the building.
  std::vector<const void*> en_arbol;
  for (QTreeWidgetItem* n : Control<plataforma::ui::ArbolElementos>(f.TS_EDITOR, "T_EDITOR")->Nodes())
    en_arbol.push_back(Control<plataforma::ui::ArbolElementos>(f.TS_EDITOR, "T_EDITOR")->Data(n));
  for (const std::vector<XML_BASE*>* lista : {&plantas, &locales})
    for (XML_BASE* e : *lista)
      EXPECT_NE(std::find(en_arbol.begin(), en_arbol.end(), e), en_arbol.end()) << e->name;
  // Trazor's own outputs beside the project.
  EXPECT_TRUE(fs::exists(carpeta / "proyectos/Casa Güell/Casa Güell.dxf"));
  EXPECT_TRUE(fs::exists(carpeta / "proyectos/Casa Güell/Casa Güell_EPLUS.idf"));
  EXPECT_TRUE(fs::exists(carpeta / "recursos/PROCESS_FILE.txt"));

  // Looking is no change: every element shown in the grid, the project still counts as
  // saved; closing then asks nothing. An edit does count.
  for (const std::vector<XML_BASE*>* lista : {&plantas, &locales, &muros, &huecos}) {
    f.seleccion = *lista;
    f.ActualizaSeleccion();
  }
  EXPECT_FALSE(f.ProyectoCambiado());
  locales[0]->name += " 2";
  EXPECT_TRUE(f.ProyectoCambiado());
}

// "Trazor" alone repeats the last run of "CREA 3D": on the project as that run left it, it
// writes the building again; once the user has saved an edit in it, it stops before
// writing anything and names the project and its control file, which stay as they were.
TEST_F(Planos, TrazorAloneReplacesNoProjectSavedWithAnEdit) {
  if (!TrazorReal()) GTEST_SKIP() << "Trazor is not built";
  const std::string ejemplos = std::string(SOURCE_DIR) + "/data/examples/";
  const struct {
    const char* nombre;
    bool edita;
    int codigo;
  } casos[] = {{"Intacto", false, 0}, {"Editado", true, 2}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    TF_VORLANT& f = Arranca();
    usa_planos::AnadePlanos(f.TS_VORLANT, previstas,
                            {ejemplos + "planta_baja.dxf", ejemplos + "planta_primera.dxf"});
    Crea3D(f.TS_VORLANT, c.nombre);
    ASSERT_NE(f.estado.Proyecto(), nullptr) << ::testing::PrintToString(Textos());
    const std::string ruta = Proyecto(c.nombre);
    if (c.edita) {
      // A choice in the grid, saved; then the project closed.
      XML_BASE* datos = f.estado.Proyecto()->objeto_de_tipo("DATOS_HU", 0);
      ASSERT_NE(datos, nullptr);
      EligeEnCelda(f, datos, "Tipo de vivienda", "Bloque");
      ASSERT_TRUE(f.ProyectoCambiado());
      previstas.EligeFichero(ruta);
      ASSERT_TRUE(f.SBGuardarClick());
    }
    previstas.mensajes.clear();
    f.SBNuevo->click();
    EXPECT_EQ(Textos(), std::vector<std::string>{});
    const std::string guardado = Lee(ruta), ordenes = Ordenes();
    const plataforma::ResultadoProceso r = plataforma::EjecutaYEspera((carpeta / "recursos/Trazor").string(),
                                                                      {}, (carpeta / "recursos").string());
    ASSERT_TRUE(r.terminado);
    EXPECT_EQ(r.codigo, c.codigo) << r.salida;
    EXPECT_EQ(Ordenes(), ordenes);
    if (c.codigo == 0) continue;
    EXPECT_EQ(Lee(ruta), guardado);
    EXPECT_NE(r.salida.find("ERROR: EL PROYECTO \"" + ruta + "\" NO ESTA COMO LO DEJO LA ULTIMA EJECUCION"),
              std::string::npos)
        << r.salida;
    EXPECT_NE(r.salida.find("EL ARCHIVO DE CONTROL \"" + (carpeta / "recursos/CAD_TREL.txt").string() + "\""),
              std::string::npos)
        << r.salida;
  }
}

// A project changed on disk after "CREA 3D" made it for the run and before Trazor replaces
// it (another program saved in it): Trazor leaves it, and the window asks. "No", or the box
// closed, leaves the file as the other program wrote it and no project open, and no other
// box follows; "Sí" runs Trazor again over it.
TEST_F(Planos, CreaTresDeAsksBeforeReplacingAProjectChangedForItsRun) {
  if (!TrazorReal()) GTEST_SKIP() << "Trazor is not built";
  fs::rename(carpeta / "recursos/Trazor", carpeta / "recursos/Trazor.real");
  SustitutoTrazor(
      "destino=$(sed -n 's/^ESCRIBE_VORLANT,//p' CAD_TREL.txt)\n"
      "if [ ! -f ../cambiado ]; then printf ' ' >> \"$destino\"; cp \"$destino\" ../cambiado; fi\n"
      "exec ./Trazor.real \"$@\"\n");
  const std::string ejemplos = std::string(SOURCE_DIR) + "/data/examples/";
  const std::string pregunta = A(" ha cambiado en el disco desde que se creó para TRAZOR");
  const struct {
    const char* nombre;
    Respuesta respuesta;
    bool sustituye;
  } casos[] = {
      {"Si", Respuesta::Si, true}, {"No", Respuesta::No, false}, {"Escape", Respuesta::Cancelar, false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    TF_VORLANT& f = Arranca();
    fs::remove(carpeta / "cambiado");
    usa_planos::AnadePlanos(f.TS_VORLANT, previstas,
                            {ejemplos + "planta_baja.dxf", ejemplos + "planta_primera.dxf"});
    previstas.Responde(c.respuesta);
    Crea3D(f.TS_VORLANT, c.nombre);
    const std::string ruta = Proyecto(c.nombre);
    ASSERT_FALSE(previstas.mensajes.empty());
    EXPECT_EQ(previstas.mensajes[0].texto,
              A("El proyecto ") + ruta + pregunta +
                  A(" (otro programa lo ha guardado) y TRAZOR no lo ha sustituido. "
                    "¿Desea reemplazarlo con el edificio de los planos? Se perderá "
                    "lo que tiene ahora."));
    EXPECT_EQ(previstas.mensajes[0].botones, plataforma::ui::Botones::SiNo);
    if (c.sustituye) {
      ASSERT_NE(f.estado.Proyecto(), nullptr);
      EXPECT_NE(f.estado.Proyecto()->objeto_de_tipo("PLANTA", 0), nullptr);
      EXPECT_NE(Lee(ruta), Lee(carpeta / "cambiado"));
      continue;
    }
    EXPECT_EQ(Lee(ruta), Lee(carpeta / "cambiado"));
    EXPECT_EQ(f.estado.Proyecto(), nullptr);
    // The answer is the last word: no box follows with advice for a control file run by hand.
    EXPECT_EQ(previstas.mensajes.size(), 1u) << previstas.mensajes.back().texto;
  }
}

// The record "CREA 3D" writes beside the project it loads (Trazor's run replaces it again
// only as it is then) is told when it cannot be written: a folder in its place here. The
// building is loaded all the same.
TEST_F(Planos, CreaTresDeTellsTheRecordItCannotWrite) {
  if (!TrazorReal()) GTEST_SKIP() << "Trazor is not built";
  fs::rename(carpeta / "recursos/Trazor", carpeta / "recursos/Trazor.real");
  SustitutoTrazor(
      "./Trazor.real \"$@\"; estado=$?\n"
      "destino=$(sed -n 's/^ESCRIBE_VORLANT,//p' CAD_TREL.txt)\n"
      "rm -f \"$destino.trazor\" && mkdir \"$destino.trazor\"\n"
      "exit $estado\n");
  const std::string ejemplos = std::string(SOURCE_DIR) + "/data/examples/";
  TF_VORLANT& f = Arranca();
  usa_planos::AnadePlanos(f.TS_VORLANT, previstas,
                          {ejemplos + "planta_baja.dxf", ejemplos + "planta_primera.dxf"});
  Crea3D(f.TS_VORLANT, "Registro");
  ASSERT_NE(f.estado.Proyecto(), nullptr) << ::testing::PrintToString(Textos());
  EXPECT_NE(f.estado.Proyecto()->objeto_de_tipo("PLANTA", 0), nullptr);
  const std::string aviso =
      "Aviso|No se ha podido escribir el registro " + Proyecto("Registro") + ".trazor (";
  const std::vector<std::string> vistos = Textos();
  EXPECT_EQ(std::count_if(vistos.begin(), vistos.end(),
                          [&](const std::string& t) {
                            return t.rfind(aviso, 0) == 0 &&
                                   t.find(A("no sustituirá este proyecto")) != std::string::npos;
                          }),
            1)
      << ::testing::PrintToString(vistos);
}

}  // namespace

namespace {

// Trazor's words stay in the window: after "CREA 3D" on a plan with an outline that
// overlaps another, the user is told once and reads, on the page of Trazor's messages,
// the line naming that outline (plan, layer, handle) and why it was refused.
TEST_F(Planos, TrazorsMessagesStayReadableAfterTheRun) {
  if (!TrazorReal()) GTEST_SKIP() << "Trazor is not built";
  auto contorno = [](const char* handle, double x0, double y0, double x1, double y1) {
    auto n = [](double v) { return plataforma::FormateaNumero(v); };
    return std::string("0\nLWPOLYLINE\n5\n") + handle + "\n8\nLIDER\n90\n4\n70\n1\n10\n" + n(x0) + "\n20\n" +
           n(y0) + "\n10\n" + n(x1) + "\n20\n" + n(y0) + "\n10\n" + n(x1) + "\n20\n" + n(y1) + "\n10\n" +
           n(x0) + "\n20\n" + n(y1) + "\n";
  };
  Escribe(carpeta / "planos/solapes.dxf", "0\nSECTION\n2\nENTITIES\n" + contorno("A1", 0, 0, 10, 8) +
                                              contorno("A2", 10, 0, 16, 8) + contorno("A3", 2, 2, 6, 6) +
                                              "0\nENDSEC\n0\nEOF\n");
  TF_VORLANT& f = Arranca();
  previstas.EligeFichero((carpeta / "planos/solapes.dxf").string());
  DobleClic(f.TS_VORLANT, 0, 1);
  Crea3D(f.TS_VORLANT, "Solapes");
  ASSERT_NE(f.estado.Proyecto(), nullptr);
  ASSERT_EQ(f.PC_GENERAL->currentWidget(), f.TS_EDITOR);
  const std::vector<std::string> vistos = Textos();
  ASSERT_FALSE(vistos.empty());
  // The overlap, and the two rooms the plan leaves without a name.
  EXPECT_EQ(vistos[0].rfind(A("Aviso|TRAZOR ha dejado fuera o cambiado 3 entidades de los planos. La página "
                              "«Mensajes de TRAZOR»"),
                            0),
            0u)
      << vistos[0];

  // The page's tab is on show; a click on it brings the messages.
  QTabBar* pestanas = f.PC_GENERAL->tabBar();
  const int i = f.PC_GENERAL->indexOf(f.TS_TRAZOR);
  ASSERT_TRUE(f.PC_GENERAL->isTabVisible(i));
  EXPECT_EQ(pestanas->tabText(i), "Mensajes de TRAZOR");
  QTest::mouseClick(pestanas, Qt::LeftButton, {}, pestanas->tabRect(i).center());
  EXPECT_EQ(f.PC_GENERAL->currentWidget(), f.TS_TRAZOR);
  EXPECT_TRUE(Control<QPlainTextEdit>(f.TS_TRAZOR, "M_MENSAJESTRAZOR")->isVisibleTo(&f));
  const std::string texto = AAnsi(Control<QPlainTextEdit>(f.TS_TRAZOR, "M_MENSAJESTRAZOR")->toPlainText());
  const std::string linea = "AVISO: PLANO \"" + (carpeta / "planos/solapes.dxf").string() +
                            "\", CAPA \"LIDER\", LWPOLYLINE A3 EN (2.000, 2.000)";
  EXPECT_NE(texto.find(linea), std::string::npos) << texto;
  EXPECT_NE(texto.find("PASA A LA CAPA ERROR_LIDER"), std::string::npos) << texto;
  EXPECT_NE(texto.find("ENTIDADES DE LOS PLANOS DEJADAS FUERA O CAMBIADAS: 3"), std::string::npos) << texto;
  EXPECT_NE(texto.find("2 ESPACIOS SIN NOMBRE"), std::string::npos) << texto;
  EXPECT_NE(AAnsi(Control<QLabel>(f.TS_TRAZOR, "L_MENSAJESTRAZOR")->text()).find("Solapes"),
            std::string::npos);
  // Back on the tree, the page stays for a later look.
  QTest::mouseClick(pestanas, Qt::LeftButton, {},
                    pestanas->tabRect(f.PC_GENERAL->indexOf(f.TS_EDITOR)).center());
  EXPECT_EQ(f.PC_GENERAL->currentWidget(), f.TS_EDITOR);
  EXPECT_TRUE(f.PC_GENERAL->isTabVisible(i));
}

// What "CREA 3D" decided of rooms named alike one over the other is told in the window,
// in one message with the floor at stake, as the project it opened records it: a
// two-storey living room taken as one room (its upper piece's floor not counted), and a
// hall on three storeys kept a room per storey that might be one room, with how to decide.
TEST_F(Planos, CreaTresDeTellsWhatItJoinedAndWhatItKept) {
  if (!TrazorReal()) GTEST_SKIP() << "Trazor is not built";
  auto sala = [](double x0, double x1, const char* nombre) {
    auto n = [](double v) { return plataforma::FormateaNumero(v); };
    return std::string("0\nLWPOLYLINE\n8\nLIDER\n90\n4\n70\n1\n10\n") + n(x0) + "\n20\n0\n10\n" + n(x1) +
           "\n20\n0\n10\n" + n(x1) + "\n20\n6\n10\n" + n(x0) + "\n20\n6\n0\nMTEXT\n8\nTEXTO_LIDER\n10\n" +
           n((x0 + x1) / 2) + "\n20\n3\n30\n0\n1\n" + nombre + "\n";
  };
  auto plano = [&](const char* archivo, const std::string& salas) {
    const std::string ruta = (carpeta / "planos" / archivo).string();
    Escribe(ruta, "0\nSECTION\n2\nENTITIES\n" + salas + "0\nENDSEC\n0\nEOF\n");
    return ruta;
  };
  const std::vector<std::string> planos = {
      plano("baja.dxf", sala(0, 8, "Salon") + sala(8, 12, "Cocina") + sala(12, 14, "Vestibulo")),
      plano("primera.dxf", sala(0, 8, "Salon") + sala(8, 12, "Dormitorio") + sala(12, 14, "Vestibulo")),
      plano("segunda.dxf", sala(0, 12, "Estudio") + sala(12, 14, "Vestibulo"))};
  TF_VORLANT& f = Arranca();
  usa_planos::AnadePlanos(f.TS_VORLANT, previstas, planos);
  Crea3D(f.TS_VORLANT, "Casa");
  ASSERT_NE(f.estado.Proyecto(), nullptr);
  const std::vector<std::string> vistos = Textos();
  ASSERT_EQ(vistos.size(), 1u) << (vistos.empty() ? "" : vistos[0] + "\n" + vistos.back());
  EXPECT_EQ(
      vistos[0],
      A("Aviso|Ha tomado como un solo espacio de doble altura 1 par de espacios de un mismo nombre, uno "
        "sobre otro; el suelo de sus piezas altas (48.00 m²) no cuenta:\n  \"Salon[[1]]\" y \"Salon[[2]]\": "
        "plantas 1 y 2, "
        "48.00 m² de la planta 2\n\nHa dejado un espacio por planta, cada uno con su suelo, en 1 nombre "
        "que se repiten en plantas consecutivas y podrían ser un solo espacio de doble altura (24.00 m² "
        "que una doble altura contaría una sola vez): \"Vestibulo[[1]]\", \"Vestibulo[[2]]\" y "
        "\"Vestibulo[[3]]\" "
        "(plantas 1 a 3, 24.00 m2). Si alguno es "
        "un solo local de doble altura, nombre «DOBLE ALTURA» su hueco en el plano de arriba y vuelva a "
        "crear "
        "el edificio, o elija 1 en la fila «Doble altura con» de su pieza de arriba en la rejilla del "
        "espacio."));
}

// A storey half below ground drawn right: its walls across level 0 are written as exterior
// walls, which is what the guide says, and nothing of the plans is left out or changed:
// "CREA 3D" says nothing, and the messages page's heading counts nothing left out.
TEST_F(Planos, HalfBasementDrawnRightIsNothingLeftOut) {
  if (!TrazorReal()) GTEST_SKIP() << "Trazor is not built";
  auto sala = [](const char* nombre) {
    return std::string(
               "0\nLWPOLYLINE\n8\nLIDER\n90\n4\n70\n1\n10\n0\n20\n0\n10\n8\n20\n0\n10\n8\n20\n6\n10\n0\n20\n"
               "6\n0\nMTEXT\n8\nTEXTO_LIDER\n10\n4\n20\n3\n30\n0\n1\n") +
           nombre + "\n";
  };
  std::vector<std::string> planos;
  for (const char* nombre : {"Taller", "Oficina"}) {
    planos.push_back((carpeta / "planos" / (std::string(nombre) + ".dxf")).string());
    Escribe(planos.back(), "0\nSECTION\n2\nENTITIES\n" + sala(nombre) + "0\nENDSEC\n0\nEOF\n");
  }
  TF_VORLANT& f = Arranca();
  Activa(f);
  usa_planos::AnadePlanos(f.TS_VORLANT, previstas, planos);
  ASSERT_TRUE(usa_planos::TecleaCota(f.TS_VORLANT, 1, "-1,5"));
  ASSERT_TRUE(usa_planos::TecleaCota(f.TS_VORLANT, 2, "1,5"));
  Crea3D(f.TS_VORLANT, "Semisotano");
  ASSERT_NE(f.estado.Proyecto(), nullptr);
  EXPECT_TRUE(Textos().empty()) << Textos()[0];
  const std::string texto = AAnsi(Control<QPlainTextEdit>(f.TS_TRAZOR, "M_MENSAJESTRAZOR")->toPlainText());
  EXPECT_NE(
      texto.find("QUEDAN EN PARTE BAJO EL TERRENO (DE -1.500 m A 1.500 m): SE ESCRIBEN COMO EXTERIORES"),
      std::string::npos)
      << texto;
  EXPECT_NE(texto.find("ENTIDADES DE LOS PLANOS DEJADAS FUERA O CAMBIADAS: NINGUNA"), std::string::npos);
  EXPECT_EQ(AAnsi(Control<QLabel>(f.TS_TRAZOR, "L_MENSAJESTRAZOR")->text()).find("dejadas fuera"),
            std::string::npos);
}

// A ground floor drawn at +0.45, as public-works plans give it: the level rule writes its
// floor over the outside air, and "CREA 3D" says so with the storey and the floor's area.
TEST_F(Planos, CreaTresDeTellsAGroundFloorOverTheOutsideAir) {
  if (!TrazorReal()) GTEST_SKIP() << "Trazor is not built";
  std::vector<std::string> planos;
  for (const char* nombre : {"Aula", "Biblioteca"}) {
    planos.push_back((carpeta / "planos" / (std::string(nombre) + ".dxf")).string());
    Escribe(planos.back(),
            std::string(
                "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n8\nLIDER\n90\n4\n70\n1\n10\n0\n20\n0\n10\n8\n20\n"
                "0\n10\n8\n20\n6\n10\n0\n20\n6\n0\nMTEXT\n8\nTEXTO_LIDER\n10\n4\n20\n3\n30\n0\n1\n") +
                nombre + "\n0\nENDSEC\n0\nEOF\n");
  }
  TF_VORLANT& f = Arranca();
  Activa(f);
  usa_planos::AnadePlanos(f.TS_VORLANT, previstas, planos);
  ASSERT_TRUE(usa_planos::TecleaCota(f.TS_VORLANT, 1, "0,45"));
  ASSERT_TRUE(usa_planos::TecleaCota(f.TS_VORLANT, 2, "3,95"));
  Crea3D(f.TS_VORLANT, "PlantaBajaElevada");
  ASSERT_NE(f.estado.Proyecto(), nullptr);
  EXPECT_EQ(Textos(), std::vector<std::string>{
                          A("Aviso|La planta 1 (cota 0.450), la más baja, está sobre el nivel 0: el suelo "
                            "de sus espacios (48.00 m²) se escribe sobre el aire exterior. Si es una planta "
                            "baja elevada sobre el terreno o un forjado sanitario, la guía (apartado 2.2) "
                            "dice cómo darlo.")});
}

}  // namespace
