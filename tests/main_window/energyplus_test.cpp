// The EnergyPlus page, the export of the project to EnergyPlus and the results viewer,
// driven without a display; every message is answered in advance and the opening of
// files with their program is recorded instead of done.
#include <gtest/gtest.h>

#include <cstring>

#include <QClipboard>
#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "../energyplus/idf_prueba.h"
#include "control.h"
#include "OBJ2XML.h"
#include "comun/proyecto_prueba.h"
#include "pagina_energyplus.h"
#include "U_eplusresults.h"
#include "XML_DATOSHU.h"
#include "XML_EPLUS.h"
#include "carpeta_programa.h"
#include "csv_resultados.h"
#include "graficas_resultados.h"
#include "ui/texto.h"

namespace fs = std::filesystem;
using namespace prueba;
using plataforma::ui::ArbolElementos;

namespace {

class EnergyPlus : public CarpetaPrograma {
 protected:
  void SetUp() override {
    CarpetaPrograma::SetUp();
    const fs::path datos = fs::path(SOURCE_DIR) / "data";
    fs::copy_file(datos / "database/Variables_EnergyPlus.xml", carpeta / "database/Variables_EnergyPlus.xml");
    fs::copy(datos / "recursos/EPLUS", carpeta / "recursos/EPLUS", fs::copy_options::recursive);
    fs::copy_file(datos / "database/Localidades_Zonas.xml", carpeta / "database/Localidades_Zonas.xml");
  }

  // The building in Madrid, a town the localities know: its IDF's site is its own.
  static void EnMadrid(XML_PROYECTO& p) {
    auto* d = new XML_DATOSHU();
    d->comunidad = "Comunidad de Madrid";
    d->provincia = d->poblacion = "Madrid";
    d->altitud = "657";
    Agrega(p, d, "Datos");
  }

  // Vorlant on the folder with a built project "Casa" of no file of its own.
  TF_VORLANT& ArrancaConProyecto() {
    TF_VORLANT& f = Arranca();
    f.estado.AbreProyecto(std::make_unique<XML_PROYECTO>((carpeta / "proyectos/Casa/Casa.xml").string()));
    fs::create_directories(carpeta / "proyectos/Casa");
    ConstruyeEdificio(*f.estado.Proyecto());
    SinValoresAjustados(*f.estado.Proyecto());
    EnMadrid(*f.estado.Proyecto());
    RegistraAbiertos(f);
    return f;
  }

  // The files `f` opens with their program are recorded in `abiertos`, not opened.
  void RegistraAbiertos(TF_VORLANT& f) {
    f.AbreConProgramaAsociado = [this](const std::string& ruta) {
      abiertos.push_back(ruta);
      return plataforma::Resultado::Bien();
    };
  }

  static std::vector<std::string> Elementos(const QListWidget* lista) {
    std::vector<std::string> t;
    for (int i = 0; i < lista->count(); ++i) t.push_back(plataforma::ui::AAnsi(lista->item(i)->text()));
    return t;
  }

  std::vector<std::string> abiertos;
};

std::string PrimeraLinea(const fs::path& ruta) {
  const std::string t = Lee(ruta);
  return t.substr(0, t.find('\n'));
}

// Chooses a variable of the viewer's list with the keyboard, as a user does: Home, then
// Down until it shows.
bool EligeVariable(TF_EPLUSRES& r, const std::string& nombre) {
  r.CB_VBLES->setFocus();
  QTest::keyClick(r.CB_VBLES, Qt::Key_Home);
  for (int i = 0; i < r.CB_VBLES->count() && r.CB_VBLES->Text() != nombre; ++i)
    QTest::keyClick(r.CB_VBLES, Qt::Key_Down);
  return r.CB_VBLES->Text() == nombre;
}

std::vector<std::string> Variables(const TF_EPLUSRES& r) {
  std::vector<std::string> t;
  for (int i = 0; i < r.CB_VBLES->count(); ++i) t.push_back(r.CB_VBLES->Item(i));
  return t;
}

// A click on a box, on its box.
void ClicCasilla(QWidget* casilla) {
  QTest::mouseClick(casilla, Qt::LeftButton, {}, QPoint(5, casilla->height() / 2));
}

}  // namespace

TEST_F(EnergyPlus, OutputVariablesAreAddedOnceAndRemoved) {
  TF_VORLANT& f = Arranca();
  ASSERT_GT(Control<QListWidget>(f.TS_EPLUS, "M_OUT1")->count(), 2);
  const std::vector<std::string> preseleccion = Elementos(Control<QListWidget>(f.TS_EPLUS, "M_OUT2"));
  // Nothing chosen: neither button acts.
  EXPECT_FALSE(Control<QPushButton>(f.TS_EPLUS, "B_ADDOUT")->isEnabled());
  EXPECT_FALSE(Control<QPushButton>(f.TS_EPLUS, "B_DELOUT")->isEnabled());

  // A variable not yet selected, added twice: one copy.
  int fila = -1;
  for (int i = 0; i < Control<QListWidget>(f.TS_EPLUS, "M_OUT1")->count() && fila < 0; ++i)
    if (Control<QListWidget>(f.TS_EPLUS, "M_OUT2")
            ->findItems(Control<QListWidget>(f.TS_EPLUS, "M_OUT1")->item(i)->text(), Qt::MatchExactly)
            .isEmpty())
      fila = i;
  ASSERT_GE(fila, 0);
  Control<QListWidget>(f.TS_EPLUS, "M_OUT1")->setCurrentRow(fila);
  EXPECT_TRUE(Control<QPushButton>(f.TS_EPLUS, "B_ADDOUT")->isEnabled());
  QTest::mouseClick(Control<QPushButton>(f.TS_EPLUS, "B_ADDOUT"), Qt::LeftButton);
  QTest::mouseClick(Control<QPushButton>(f.TS_EPLUS, "B_ADDOUT"), Qt::LeftButton);
  ASSERT_EQ(Control<QListWidget>(f.TS_EPLUS, "M_OUT2")->count(), static_cast<int>(preseleccion.size()) + 1);
  EXPECT_EQ(Control<QListWidget>(f.TS_EPLUS, "M_OUT2")
                ->item(Control<QListWidget>(f.TS_EPLUS, "M_OUT2")->count() - 1)
                ->text(),
            Control<QListWidget>(f.TS_EPLUS, "M_OUT1")->item(fila)->text());

  Control<QListWidget>(f.TS_EPLUS, "M_OUT2")->setCurrentRow(0);
  QTest::mouseClick(Control<QPushButton>(f.TS_EPLUS, "B_DELOUT"), Qt::LeftButton);
  EXPECT_EQ(Control<QListWidget>(f.TS_EPLUS, "M_OUT2")->count(), static_cast<int>(preseleccion.size()));

  // Another version: both lists come again from the file, the change is gone.
  Control<plataforma::ui::ListaDesplegable>(f.TS_EPLUS, "CB_VERSIONEP")->SetItemIndex(1);
  Control<plataforma::ui::ListaDesplegable>(f.TS_EPLUS, "CB_VERSIONEP")->OnChange();
  EXPECT_GT(Control<QListWidget>(f.TS_EPLUS, "M_OUT1")->count(), 0);
  EXPECT_FALSE(Control<QPushButton>(f.TS_EPLUS, "B_DELOUT")->isEnabled());
}

TEST_F(EnergyPlus, ExportComposesTheVersionsFileAndOpensIt) {
  TF_VORLANT& f = ArrancaConProyecto();
  Control<plataforma::ui::ListaDesplegable>(f.TS_EPLUS, "CB_VERSIONEP")->SetItemIndex(1);  // 8.6
  Control<plataforma::ui::ListaDesplegable>(f.TS_EPLUS, "CB_VERSIONEP")->OnChange();
  Control<QListWidget>(f.TS_EPLUS, "M_OUT2")->clear();
  Control<QListWidget>(f.TS_EPLUS, "M_OUT2")->addItem("A,");
  Control<QListWidget>(f.TS_EPLUS, "M_OUT2")->addItem("B,Hourly,");
  f.SB_EPRES->hide();
  f.SB_EP->click();

  const fs::path idf = carpeta / "proyectos/Casa/Casa_EPLUS8.6.idf";
  ASSERT_TRUE(fs::exists(idf)) << ::testing::PrintToString(Textos());
  EXPECT_EQ(PrimeraLinea(idf), "Version, 8.6;");
  EXPECT_EQ(Lee(carpeta / "recursos/EPLUS/vblesEPLUS.idf"),
            "Output:Variable,*,A,Always On;\nOutput:Variable,*,B,Hourly,Always On;\n");
  const std::string texto = Lee(idf);
  EXPECT_NE(texto.find("Output:Variable,*,B,Hourly,Always On;"), std::string::npos);
  EXPECT_EQ(abiertos, std::vector<std::string>{idf.string()});
  EXPECT_TRUE(Textos().empty()) << ::testing::PrintToString(Textos());
  EXPECT_EQ(f.estado.configuracion.F_VERSION_EPLUS, "8.6");
  EXPECT_EQ(f.estado.configuracion.F_TIPOSISTEMA, "IdealLoadsAirSystem");
  EXPECT_FALSE(f.SB_EPRES->isHidden());

  // Surfaces EnergyPlus cannot take are left out (with their windows) and listed in
  // one message; the file is opened all the same.
  for (const char* nombre : {"Muro_Exterior", "Techo_Exterior"}) {
    std::vector<XML_BASE*> l;
    f.estado.Proyecto()->objetos_de_tipo_y_subtipo("CERRAMIENTO", nombre, l);
    ASSERT_FALSE(l.empty());
    dynamic_cast<XML_CERRAMIENTO*>(l[0])->poligono = Poligono(*f.estado.Proyecto(), {{0, 0, 0}, {1, 0, 0}});
  }
  abiertos.clear();
  previstas.mensajes.clear();
  f.SB_EP->click();
  ASSERT_EQ(previstas.mensajes.size(), 1u);
  EXPECT_EQ(previstas.mensajes[0].titulo, "Aviso");
  // The two surfaces and the window of the wall, one a line under the heading (then what
  // every export tells: the defaults the elements took).
  const std::vector<std::string> dichos = Textos();
  ASSERT_EQ(dichos.size(), 1u);
  EXPECT_EQ(std::count(dichos[0].begin(), dichos[0].end(), '\n'), 3) << dichos[0];
  EXPECT_NE(previstas.mensajes[0].texto.find("V1"), std::string::npos);
  EXPECT_EQ(abiertos, std::vector<std::string>{idf.string()});
  const std::string sin_dos = Lee(idf);
  previstas.mensajes.clear();

  // Without the version's template nothing is written over the good file nor opened.
  fs::remove(carpeta / "recursos/EPLUS/PLANTILLA_8.6.idf");
  abiertos.clear();
  previstas.mensajes.clear();
  f.SB_EP->click();
  ASSERT_EQ(previstas.mensajes.size(), 1u);
  EXPECT_EQ(previstas.mensajes[0].titulo, "Aviso");
  EXPECT_EQ(previstas.mensajes[0].texto.rfind(
                A("No se ha podido escribir el archivo de EnergyPlus ") + idf.string(), 0),
            0u);
  EXPECT_TRUE(abiertos.empty());
  EXPECT_EQ(Lee(idf), sin_dos);
}

// A file that cannot be written gives the system's reason, not an empty one.
TEST_F(EnergyPlus, AFailedExportSaysWhy) {
  TF_VORLANT& f = ArrancaConProyecto();
  const fs::path idf = carpeta / "proyectos/Casa/Casa_EPLUS9.0.idf";
  fs::create_directories(idf / "ocupado");  // a folder where the file goes
  f.SB_EP->click();
  ASSERT_EQ(previstas.mensajes.size(), 1u);
  const std::string& texto = previstas.mensajes[0].texto;
  const std::string cabeza = A("No se ha podido escribir el archivo de EnergyPlus ") + idf.string() + ":\n";
  ASSERT_EQ(texto.rfind(cabeza, 0), 0u) << texto;
  const std::string motivo = texto.substr(cabeza.size());
  EXPECT_GT(motivo.size(), idf.string().size() + 40) << motivo;  // more than the path again
  EXPECT_NE(motivo.back(), ' ') << motivo;
  EXPECT_TRUE(abiertos.empty());
}

// A wall named like a room is written under a name of its own, which its sister names;
// the export tells it in its list of warnings and opens the file.
TEST_F(EnergyPlus, AWallNamedLikeARoomIsToldUnderItsNewName) {
  TF_VORLANT& f = ArrancaConProyecto();
  f.estado.Proyecto()->buscar_por_nombre("Aula, 1")->name = "A1";
  f.estado.Proyecto()->buscar_por_nombre("A este")->name = "a1";
  f.SB_EP->click();
  const fs::path idf = carpeta / "proyectos/Casa/Casa_EPLUS9.0.idf";
  ASSERT_EQ(previstas.mensajes.size(), 1u);
  EXPECT_EQ(previstas.mensajes[0].titulo, "Aviso");
  ASSERT_EQ(Textos().size(), 1u);
  EXPECT_EQ(Textos()[0].substr(Textos()[0].find('|') + 1),
            A("Estas superficies tienen en el archivo de EnergyPlus otro nombre, porque el suyo es el de un "
              "local o una lista de zonas:\nEl cerramiento \"a1\" se escribe como a1_S"));
  EXPECT_NE(Lee(idf).find("Surface,\na1_S,\n"), std::string::npos);
  EXPECT_EQ(abiertos, std::vector<std::string>{idf.string()});
}

TEST_F(EnergyPlus, OutsideEditorModeTheGeometryFileOfTrazorIsOpened) {
  TF_VORLANT& f = ArrancaConProyecto();
  f.estado.configuracion.MODO_EDITOR = false;
  f.SB_EP->click();
  EXPECT_EQ(Textos(),
            std::vector<std::string>{
                "Aviso|No se ha encontrado el archivo de EnergyPlus. Vuelva a generar el edificio"});
  EXPECT_TRUE(abiertos.empty());

  previstas.mensajes.clear();
  const fs::path idf = carpeta / "proyectos/Casa/Casa_EPLUS.idf";
  Escribe(idf, "Version, 8.6;\n");
  f.SB_EP->click();
  EXPECT_EQ(
      Textos(),
      std::vector<std::string>{
          "Aviso|En el directorio del proyecto tiene creado el archivo idf para ejecutar con EnergyPlus"});
  EXPECT_EQ(abiertos, std::vector<std::string>{idf.string()});
  EXPECT_FALSE(fs::exists(carpeta / "recursos/EPLUS/vblesEPLUS.idf"));
}

TEST_F(EnergyPlus, ResultsOfTheLastExportAreShownAndFollowTheSelection) {
  TF_VORLANT& f = ArrancaConProyecto();
  f.estado.configuracion.F_VERSION_EPLUS = "9.0";
  f.SB_EPRES->click();
  // The message names the file it looked for, where EnergyPlus's results are expected.
  EXPECT_EQ(Textos(), std::vector<std::string>{"Aviso|No existe el archivo csv " +
                                               (carpeta / "proyectos/Casa/Casa_EPLUS9.0.csv").string()});
  EXPECT_TRUE(F_VORLANT->ResultadosEPlus()->isHidden());

  previstas.mensajes.clear();
  Escribe(carpeta / "proyectos/Casa/Casa_EPLUS9.0.csv", CsvResultados());
  f.SB_EPRES->click();
  EXPECT_TRUE(Textos().empty()) << ::testing::PrintToString(Textos());
  ASSERT_TRUE(F_VORLANT->ResultadosEPlus()->isVisible());
  TF_EPLUSRES& r = *F_VORLANT->ResultadosEPlus();
  EXPECT_EQ(r.windowTitle(), "Resultados EnergyPlus");
  // The variables, not the time column; the first, hourly, on the surface.
  EXPECT_EQ(Variables(r), (std::vector<std::string>{HORARIA_EXTERIOR, HORARIA_AULA, MENSUAL_AULA}));
  EXPECT_EQ(r.CB_VBLES->Text(), HORARIA_EXTERIOR);
  EXPECT_TRUE(r.Chart3D->isVisible());
  EXPECT_FALSE(r.ChartHorario->isVisible());
  EXPECT_FALSE(r.Chart2D->isVisible());
  EXPECT_EQ(r.Chart3D->Titulo(), HORARIA_EXTERIOR);
  EXPECT_EQ(r.Chart3D->Zs().size(), 24u);
  EXPECT_EQ(r.Chart3D->Xs().size(), 365u);
  EXPECT_EQ(r.ChartHorario->Puntos().size(), 8760u);

  // A space selected in the main window narrows the list to its variables.
  XML_BASE* aula = f.estado.Proyecto()->buscar_por_nombre("Aula, 1");
  ASSERT_NE(aula, nullptr);
  aula->name = "Aula 1";
  f.seleccion = {aula};
  f.ActualizaSeleccion();
  ASSERT_EQ(r.CB_VBLES->count(), 2);
  EXPECT_EQ(r.CB_VBLES->Text(), HORARIA_AULA);
  // A name that no variable holds lists them all again.
  aula->name = "Cocina";
  f.ActualizaSeleccion();
  EXPECT_EQ(r.CB_VBLES->count(), 3);

  previstas.mensajes.clear();
  f.seleccion.clear();
  f.ActualizaSeleccion();
  EXPECT_EQ(r.CB_VBLES->count(), 3);
  EXPECT_TRUE(Textos().empty());
}

// EnergyPlus also names its columns with the frequency alone, "(Hourly)", "(Monthly)":
// the same charts as with the schedule after it. A file the reader refuses or whose
// rows are short says so.
TEST_F(EnergyPlus, ViewerTakesBothFormsOfTheFrequencyAndSaysWhatIsWrongWithTheFile) {
  TF_EPLUSRES& r = *(Arranca(), F_VORLANT->ResultadosEPlus());
  std::string texto = CsvResultados();
  for (const char* de : {"(Hourly:ON)", "(Monthly:ON)"})
    for (size_t p = texto.find(de); p != std::string::npos; p = texto.find(de)) {
      const std::string a = std::string(de).substr(0, std::string(de).find(':')) + ")";
      texto.replace(p, std::string(de).size(), a);
    }
  const fs::path csv = carpeta / "r.csv";
  Escribe(csv, texto);
  r.cargar_csv(csv.string());
  r.show();
  ASSERT_EQ(r.CB_VBLES->count(), 3);
  EXPECT_EQ(r.CB_VBLES->Text(), "Environment:Site Outdoor Air Drybulb Temperature [C](Hourly)");
  EXPECT_EQ(r.Chart3D->Xs().size(), 365u);  // a surface of the year, not one bar
  EXPECT_EQ(r.Chart3D->Zs().size(), 24u);
  ASSERT_TRUE(EligeVariable(r, "AULA 1:Zone Ideal Loads Supply Air Total Heating Energy [J](Monthly)"));
  EXPECT_EQ(r.Chart2D->Valores().size(), 12u);
  EXPECT_TRUE(Textos().empty());

  // A short row is named; a UTF-16 file is refused by name.
  Escribe(csv, texto.substr(0, texto.find('\n', texto.find('\n') + 1) + 1) + " 01/01  02:00:00\n" +
                   texto.substr(texto.find('\n', texto.find('\n') + 1) + 1));
  r.cargar_csv(csv.string());
  ASSERT_EQ(previstas.mensajes.size(), 1u);
  EXPECT_EQ(previstas.mensajes[0].texto.rfind("La fila 3 del archivo", 0), 0u) << previstas.mensajes[0].texto;
  previstas.mensajes.clear();
  Escribe(csv, std::string("\xFF\xFE"
                           "D\0a\0t\0e\0\n\0",
                           12));
  r.cargar_csv(csv.string());
  ASSERT_EQ(previstas.mensajes.size(), 1u);
  EXPECT_NE(previstas.mensajes[0].texto.find("UTF-16"), std::string::npos);
}

TEST_F(EnergyPlus, ViewerChartsAndTheirBoxes) {
  TF_EPLUSRES& r = *(Arranca(), F_VORLANT->ResultadosEPlus());
  const fs::path csv = carpeta / "r.csv";
  Escribe(csv, CsvResultados());
  r.cargar_csv(csv.string());
  r.show();

  // "Vista en 2D" shows the line; "Vista en 3D" clears it and brings the surface back.
  ClicCasilla(r.CB_CHART2D);
  EXPECT_TRUE(r.CB_CHART2D->Checked());
  EXPECT_TRUE(r.ChartHorario->isVisible());
  EXPECT_FALSE(r.Chart3D->isVisible());
  ClicCasilla(r.CB_CHART3D);
  EXPECT_FALSE(r.CB_CHART2D->Checked());
  EXPECT_TRUE(r.CB_CHART3D->Checked());
  EXPECT_TRUE(r.Chart3D->isVisible());
  EXPECT_FALSE(r.ChartHorario->isVisible());

  // The monthly variable in bars, then in kWh.
  ASSERT_TRUE(EligeVariable(r, MENSUAL_AULA));
  ASSERT_TRUE(r.Chart2D->isVisible());
  EXPECT_FALSE(r.Chart3D->isVisible());
  EXPECT_EQ(r.Chart2D->Valores().size(), 12u);
  EXPECT_EQ(r.Chart2D->Etiquetas().front(), "Enero");
  EXPECT_EQ(r.Chart2D->Etiquetas().back(), "Diciembre");
  EXPECT_EQ(r.Chart2D->TituloEjeInferior(), "mes");
  EXPECT_DOUBLE_EQ(r.Chart2D->Valores()[0], CalefaccionMes(0));
  ClicCasilla(r.CB_J2KWH);
  EXPECT_DOUBLE_EQ(r.Chart2D->Valores()[0], 900);
  EXPECT_EQ(r.Chart2D->Titulo(), std::string(MENSUAL_AULA) + "\nUnidades en kWh");
  EXPECT_DOUBLE_EQ(r.Chart2D->EjeIzquierdoMax(), 900 * 1.1);
  EXPECT_DOUBLE_EQ(r.Chart2D->EjeIzquierdoMin(), 0);

  // "Copiar" puts the chart on the clipboard.
  QGuiApplication::clipboard()->clear();
  QTest::mouseClick(r.BitBtn1, Qt::LeftButton);
  EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());

  // The schedule chart of the main window copies itself the same way.
  QGuiApplication::clipboard()->clear();
  F_VORLANT->panel_elemento->BitBtn6->click();
  EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());

  // A file without columns is reported and the list stays as it was.
  const fs::path vacio = carpeta / "vacio.csv";
  Escribe(vacio, "");
  previstas.mensajes.clear();
  r.cargar_csv(vacio.string());
  EXPECT_EQ(Textos(), std::vector<std::string>{"Aviso|No existen datos en el archivo"});
  EXPECT_EQ(r.CB_VBLES->count(), 3);
  // Escape puts the viewer away.
  QTest::keyClick(&r, Qt::Key_Escape);
  EXPECT_TRUE(r.isHidden());
}

// EnergyPlus's own columns of a house, as a user goes through them: the list holds the
// variables and not the time; a space chosen in the tree narrows it to that space's
// columns, its zone's and its ideal loads air system's (DORMITORIO's are not DORMITORIO
// PRINCIPAL's, "Salón" is SALON); "Pasar a kWh"
// passes energies only; bars stand on zero; a run's single value is over "Año".
TEST_F(EnergyPlus, ViewerOfAHouseThroughItsControls) {
  TF_VORLANT& f = ArrancaConProyecto();
  f.estado.configuracion.F_VERSION_EPLUS = "9.0";
  f.estado.Proyecto()->buscar_por_nombre("Aula, 1")->name = "Dormitorio";
  f.estado.Proyecto()->buscar_por_nombre("Sala;2")->name = "Dormitorio principal";
  f.estado.Proyecto()->buscar_por_nombre("Despacho")->name = A("Salón");
  f.TS_EDITOR->ConstruyeArbol();
  Escribe(carpeta / "proyectos/Casa/Casa_EPLUS9.0.csv", CsvCasa());
  f.show();
  QTest::mouseClick(f.SB_EPRES, Qt::LeftButton);
  ASSERT_TRUE(F_VORLANT->ResultadosEPlus()->isVisible());
  TF_EPLUSRES& r = *F_VORLANT->ResultadosEPlus();
  const std::vector<std::string> todas = {
      TEMPERATURA_DORMITORIO,     TEMPERATURA_PRINCIPAL,  CALEFACCION_DORMITORIO_HORA,
      CALEFACCION_PRINCIPAL_HORA, CALEFACCION_DORMITORIO, CALEFACCION_PRINCIPAL,
      TEMPERATURA_SALON_MES,      ELECTRICIDAD_MES,       ELECTRICIDAD_ANO};
  EXPECT_EQ(Variables(r), todas);
  EXPECT_TRUE(r.Chart3D->isVisible());

  // Spaces chosen in the tree, with the mouse.
  ArbolElementos* arbol = Control<plataforma::ui::ArbolElementos>(f.TS_EDITOR, "T_EDITOR");
  auto elige = [&](const std::string& texto) {
    for (QTreeWidgetItem* n : arbol->Nodes())
      if (ArbolElementos::Text(n) == texto) {
        arbol->scrollToItem(n);
        QTest::mouseClick(arbol->viewport(), Qt::LeftButton, {}, arbol->visualItemRect(n).center());
        return;
      }
    std::string hay;
    for (QTreeWidgetItem* n : arbol->Nodes()) hay += "|" + ArbolElementos::Text(n);
    ADD_FAILURE() << "no node " << texto << " in " << hay;
  };
  struct {
    std::string nodo;
    std::vector<std::string> variables;
  } casos[] = {
      {"Dormitorio", {TEMPERATURA_DORMITORIO, CALEFACCION_DORMITORIO_HORA, CALEFACCION_DORMITORIO}},
      {"Dormitorio principal", {TEMPERATURA_PRINCIPAL, CALEFACCION_PRINCIPAL_HORA, CALEFACCION_PRINCIPAL}},
      {A("Salón"), {TEMPERATURA_SALON_MES}},
      {"Sotano", todas},    // a space of no column
      {"Planta 1", todas},  // a storey: no column is of it
  };
  for (const auto& c : casos) {
    elige(c.nodo);
    EXPECT_EQ(Variables(r), c.variables) << c.nodo;
    EXPECT_EQ(r.CB_VBLES->ItemIndex(), 0) << c.nodo;
  }
  // The space's own heating, by the month, drawn from its ideal loads system's column.
  elige("Dormitorio principal");
  ASSERT_TRUE(EligeVariable(r, CALEFACCION_PRINCIPAL));
  ASSERT_EQ(r.Chart2D->Valores().size(), 12u);
  EXPECT_DOUBLE_EQ(r.Chart2D->Valores()[0], CalefaccionMes(0) / 2);
  elige("Planta 1");

  // The month's electricity: twelve bars on zero, then in kWh.
  ASSERT_TRUE(EligeVariable(r, ELECTRICIDAD_MES));
  ASSERT_TRUE(r.Chart2D->isVisible());
  ASSERT_EQ(r.Chart2D->Valores().size(), 12u);
  EXPECT_DOUBLE_EQ(r.Chart2D->EjeIzquierdoMin(), 0);
  EXPECT_DOUBLE_EQ(r.Chart2D->EjeIzquierdoMax(), 101 * 3600000.0 * 1.1);
  ASSERT_TRUE(r.CB_J2KWH->isEnabled());
  ClicCasilla(r.CB_J2KWH);
  EXPECT_DOUBLE_EQ(r.Chart2D->Valores()[0], 101);
  EXPECT_DOUBLE_EQ(r.Chart2D->Valores()[4], 73);
  EXPECT_DOUBLE_EQ(r.Chart2D->EjeIzquierdoMin(), 0);
  EXPECT_EQ(r.Chart2D->Titulo(), std::string(ELECTRICIDAD_MES) + "\nUnidades en kWh");

  // A month's temperature stays in degrees, ticked box or not: the box is out of use, and
  // both it and the title say why.
  ASSERT_TRUE(EligeVariable(r, TEMPERATURA_SALON_MES));
  EXPECT_FALSE(r.CB_J2KWH->isEnabled());
  EXPECT_FALSE(r.CB_J2KWH->toolTip().isEmpty());
  EXPECT_DOUBLE_EQ(r.Chart2D->Valores()[0], 19.5);
  EXPECT_EQ(r.Chart2D->Titulo().rfind(std::string(TEMPERATURA_SALON_MES) + "\nEn sus unidades", 0), 0u);
  EXPECT_DOUBLE_EQ(r.Chart2D->EjeIzquierdoMin(), 0);

  // The run's electricity: one bar, in kWh, over "Año".
  ASSERT_TRUE(EligeVariable(r, ELECTRICIDAD_ANO));
  EXPECT_TRUE(r.CB_J2KWH->isEnabled());
  ASSERT_EQ(r.Chart2D->Valores().size(), 1u);
  EXPECT_DOUBLE_EQ(r.Chart2D->Valores()[0], ELECTRICIDAD_ANO_J / 3600000.0);
  EXPECT_EQ(r.Chart2D->TituloEjeInferior(), A("Año"));
  ClicCasilla(r.CB_J2KWH);
  EXPECT_DOUBLE_EQ(r.Chart2D->Valores()[0], ELECTRICIDAD_ANO_J);
  EXPECT_DOUBLE_EQ(r.Chart2D->EjeIzquierdoMin(), 0);

  // An hourly temperature on the surface: every hour of the day on its axis.
  ASSERT_TRUE(EligeVariable(r, TEMPERATURA_PRINCIPAL));
  EXPECT_TRUE(r.Chart3D->isVisible());
  EXPECT_EQ(r.Chart3D->EjeProfundidad().minimo, 1);
  EXPECT_EQ(r.Chart3D->EjeProfundidad().maximo, 24);
  EXPECT_EQ(r.Chart3D->EjeProfundidad().paso, 1);
  EXPECT_TRUE(Textos().empty()) << ::testing::PrintToString(Textos());
}

// Files made to break the viewer: each shows at once or is refused with a message that
// says what it is, and the program goes on.
TEST_F(EnergyPlus, ViewerShowsOrRefusesHostileFiles) {
  TF_EPLUSRES& r = *(Arranca(), F_VORLANT->ResultadosEPlus());
  const std::string largo(100000, 'N');
  std::string muchas = "Date/Time";
  for (int i = 0; i < 20000; ++i) muchas += ",ZONA " + std::to_string(i) + ":T [C](Monthly)";
  muchas += "\n";
  struct {
    const char* caso;
    std::string texto;
    std::string mensaje;  // the start of the message; "" for none
    int variables;
  } casos[] = {
      {"200,000 empty columns over 200,000 empty lines",
       std::string(200000, ',') + "\n" + std::string(200000, '\n'), "Aviso|No existen datos en el archivo",
       -1},
      {"a name of 100,000 characters", "Date/Time," + largo + "(Hourly)\n x,1.5\n x,2.5\n", "", 1},
      {"20,000 variables", muchas, "", 20000},
      {"the time column alone", "Date/Time\n 01/01  01:00:00\n", "Aviso|No existen datos en el archivo", -1},
      {"a zero byte in a UTF-8 file",
       "\xEF\xBB\xBF"
       "Date/Time,A [C](Hourly)\n x,1" +
           std::string(1, '\0') + "\n",
       A("Aviso|El archivo tiene un byte nulo en la línea 2"), -1},
  };
  const fs::path csv = carpeta / "r.csv";
  Escribe(csv, CsvResultados());
  r.cargar_csv(csv.string());
  r.show();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    previstas.mensajes.clear();
    const int antes = r.CB_VBLES->count();
    Escribe(csv, c.texto);
    r.cargar_csv(csv.string());
    const std::vector<std::string> textos = Textos();
    if (c.mensaje.empty()) {
      EXPECT_TRUE(textos.empty()) << ::testing::PrintToString(textos);
    } else {
      ASSERT_EQ(textos.size(), 1u);
      EXPECT_EQ(textos[0].rfind(c.mensaje, 0), 0u) << textos[0];
    }
    EXPECT_EQ(r.CB_VBLES->count(), c.variables < 0 ? antes : c.variables);
  }
  // The long name: the list and the chart show what fits; the whole name picks it.
  Escribe(csv, "Date/Time," + largo + "(Hourly)\n x,1.5\n x,2.5\n");
  r.cargar_csv(csv.string());
  ASSERT_EQ(r.CB_VBLES->count(), 1);
  EXPECT_LE(r.CB_VBLES->Text().size(), LARGO_TITULO);
  EXPECT_LE(r.Chart3D->Titulo().size(), LARGO_TITULO);
  EXPECT_EQ(r.ChartHorario->Puntos().size(), 2u);
  r.grab();  // drawn at the window's size
}

TEST_F(EnergyPlus, SystemsTree) {
  TF_VORLANT& f = ArrancaConProyecto();
  XML_PROYECTO& p = *f.estado.Proyecto();
  auto sistema = [&](const std::string& nombre) {
    auto* s = Agrega(p, new XML_EPLUS_SISTEMA(), nombre);
    s->subtipo = "IdealLoads";
    return s;
  };
  auto equipo = [&](const std::string& nombre, XML_EPLUS_SISTEMA* s, const std::string& local) {
    auto* e = Agrega(p, new XML_EPLUS_EQUIPO(), nombre);
    e->subtipo = "FanCoil";
    e->sistema = s;
    e->local = local.empty() ? nullptr : dynamic_cast<XML_LOCAL*>(p.buscar_por_nombre(local));
    return e;
  };
  XML_EPLUS_EQUIPO* suelto = equipo("Suelto", nullptr, "Sotano");
  XML_EPLUS_SISTEMA* s1 = sistema("S1");
  equipo("E1", s1, "Despacho");
  equipo("E2", s1, "");
  sistema("S2");
  f.TS_EPLUS->ConstruyeArbolSistemas(&p);

  std::vector<std::string> textos;
  QTreeWidgetItem* nodo_sotano = nullptr;
  for (QTreeWidgetItem* n : Control<plataforma::ui::ArbolElementos>(f.TS_EPLUS, "T_EPSIST")->Nodes()) {
    textos.push_back(std::string(n->parent() ? "  " : "") +
                     (n->parent() && n->parent()->parent() ? "  " : "") +
                     (n->parent() && n->parent()->parent() && n->parent()->parent()->parent() ? "  " : "") +
                     ArbolElementos::Text(n));
    if (ArbolElementos::Text(n) == "Sotano") nodo_sotano = n;
  }
  EXPECT_EQ(textos, (std::vector<std::string>{"SistemasEnergyPlus", "  IdealLoads::S1", "    FanCoil::E1",
                                              "      Despacho", "    FanCoil::E2", "  IdealLoads::S2",
                                              "  FanCoil::Suelto", "    Sotano"}));

  // A space under an equipment selects that space; the root selects nothing.
  ASSERT_NE(nodo_sotano, nullptr);
  Control<plataforma::ui::ArbolElementos>(f.TS_EPLUS, "T_EPSIST")->setCurrentItem(nodo_sotano);
  f.T_EPSISTClick();
  ASSERT_EQ(f.seleccion.size(), 1u);
  EXPECT_EQ(f.seleccion[0], suelto->local);
  EXPECT_FALSE(Control<plataforma::ui::RejillaCadenas>(f.TS_EPLUS, "SG_EPSIST")->isHidden());
  Control<plataforma::ui::ArbolElementos>(f.TS_EPLUS, "T_EPSIST")
      ->setCurrentItem(Control<plataforma::ui::ArbolElementos>(f.TS_EPLUS, "T_EPSIST")->topLevelItem(0));
  f.T_EPSISTClick();
  EXPECT_TRUE(f.seleccion.empty());
  EXPECT_TRUE(Control<plataforma::ui::RejillaCadenas>(f.TS_EPLUS, "SG_EPSIST")->isHidden());
}

// The version and the output variables chosen on the page go with the project: saved,
// and opened again in a new start, it shows them and exports the same file; a project
// saved without a choice of its own opens with the program's preselection, whatever
// the page showed before.
TEST_F(EnergyPlus, OutputChosenGoesWithTheProject) {
  struct Caso {
    const char* nombre;
    int version;  // item of the version box; -1 leaves the box as it starts
    bool anade, quita;
  };
  const Caso casos[] = {
      {"Anadida", -1, true, false}, {"OtraVersion", 1, true, true}, {"SinNinguna", 0, false, true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const fs::path ruta = carpeta / "proyectos" / c.nombre / (std::string(c.nombre) + ".xml");
    {
      XML_PROYECTO p;
      ConstruyeEdificio(p);
      SinValoresAjustados(p);
      EnMadrid(p);
      fs::create_directories(ruta.parent_path());
      ASSERT_TRUE(OBJ2XML(ruta.string(), &p).escribir());
    }
    TF_VORLANT& f = Arranca();
    previstas.EligeFichero(ruta.string());
    f.SBAbrirClick();
    ASSERT_NE(f.estado.Proyecto(), nullptr);
    EXPECT_FALSE(f.ProyectoCambiado());
    PaginaEnergyPlus& pagina = *f.TS_EPLUS;
    auto* version_ep = Control<plataforma::ui::ListaDesplegable>(&pagina, "CB_VERSIONEP");
    auto* ofrecidas = Control<QListWidget>(&pagina, "M_OUT1");
    auto* elegidas_lista = Control<QListWidget>(&pagina, "M_OUT2");
    if (c.version >= 0) {
      version_ep->SetItemIndex(c.version);
      version_ep->OnChange();
    }
    if (c.anade) {
      int fila = -1;
      for (int i = ofrecidas->count() - 1; i >= 0 && fila < 0; --i)
        if (elegidas_lista->findItems(ofrecidas->item(i)->text(), Qt::MatchExactly).isEmpty()) fila = i;
      ASSERT_GE(fila, 0);
      ofrecidas->setCurrentRow(fila);
      QTest::mouseClick(Control<QPushButton>(&pagina, "B_ADDOUT"), Qt::LeftButton);
    }
    while (c.quita && elegidas_lista->count() > (c.anade ? 1 : 0)) {
      elegidas_lista->setCurrentRow(0);
      QTest::mouseClick(Control<QPushButton>(&pagina, "B_DELOUT"), Qt::LeftButton);
    }
    const std::string version = version_ep->Text();
    const std::vector<std::string> elegidas = Elementos(elegidas_lista);
    // A change to the page is a change to the project: closing would offer to save it.
    EXPECT_TRUE(f.ProyectoCambiado());
    previstas.EligeFichero(ruta.string());
    ASSERT_TRUE(f.SBGuardarClick());
    RegistraAbiertos(f);
    f.SB_EP->click();
    const fs::path idf =
        carpeta / "proyectos" / c.nombre / (std::string(c.nombre) + "_EPLUS" + version + ".idf");
    const std::string antes = Lee(idf);
    ASSERT_FALSE(antes.empty()) << ::testing::PrintToString(Textos());

    // Another project, saved without a choice of its own, opens with the preselection.
    const fs::path otra = carpeta / "proyectos/Otra/Otra.xml";
    {
      XML_PROYECTO p;
      ConstruyeEdificio(p);
      SinValoresAjustados(p);
      EnMadrid(p);
      fs::create_directories(otra.parent_path());
      ASSERT_TRUE(OBJ2XML(otra.string(), &p).escribir());
    }
    const std::vector<std::string> preseleccion = [&] {
      TF_VORLANT& g = Arranca();
      return Elementos(Control<QListWidget>(g.TS_EPLUS, "M_OUT2"));
    }();
    TF_VORLANT& g = Arranca();
    previstas.EligeFichero(ruta.string());
    g.SBAbrirClick();
    previstas.EligeFichero(otra.string());
    g.SBAbrirClick();
    EXPECT_EQ(Control<plataforma::ui::ListaDesplegable>(g.TS_EPLUS, "CB_VERSIONEP")->Text(), "9.0");
    EXPECT_EQ(Elementos(Control<QListWidget>(g.TS_EPLUS, "M_OUT2")), preseleccion);
    EXPECT_FALSE(g.ProyectoCambiado());

    // Opened again in a new start: the same choice, the same file.
    TF_VORLANT& h = Arranca();
    RegistraAbiertos(h);
    previstas.EligeFichero(ruta.string());
    h.SBAbrirClick();
    EXPECT_EQ(Control<plataforma::ui::ListaDesplegable>(h.TS_EPLUS, "CB_VERSIONEP")->Text(), version);
    EXPECT_EQ(Elementos(Control<QListWidget>(h.TS_EPLUS, "M_OUT2")), elegidas);
    EXPECT_FALSE(h.ProyectoCambiado());
    fs::remove(idf);
    h.SB_EP->click();
    EXPECT_EQ(Lee(idf), antes);
  }
}

// Output variables of a project file that the IDF would read as more than their one object
// are named when it opens, and left out of the page and the export, whose file holds one
// Output:Variable for each variable shown; so is a variable whose number follows none.
// Saved, the file keeps what it had. (A root naming one attribute twice is no XML: the
// file is refused whole.)
TEST_F(EnergyPlus, HostileOutputVariablesOfAProjectAreNamedAndLeftOut) {
  const std::string temperatura = "Zone Mean Air Temperature,Hourly,";
  const std::string humedad = "Zone Air Relative Humidity,Hourly,";
  const std::string exterior = "Site Outdoor Air Drybulb Temperature,Hourly,";
  struct Caso {
    const char* que;
    std::string atributos;            // of the root, as the file holds them
    std::vector<std::string> vistas;  // the variables the page shows
    std::string nombrada;             // the attribute the message names
  };
  auto atributo = [](int n, const std::string& valor) {
    return " EPLUS_VARIABLE_" + std::to_string(n) + "=\"" + valor + "\"";
  };
  const Caso casos[] = {
      {"a second Building",
       atributo(0, temperatura) +
           atributo(1, "Zone Air Relative Humidity,Hourly;Building,Otro;Output:Variable,*,X,") +
           atributo(2, exterior),
       {temperatura, exterior},
       "EPLUS_VARIABLE_1"},
      {"a comment that swallows the next object",
       atributo(0, temperatura) + atributo(1, humedad + "!"),
       {temperatura},
       "EPLUS_VARIABLE_1"},
      {"a line break",
       atributo(0, "Zone Mean Air Temperature,&#10;Hourly,") + atributo(1, humedad),
       {humedad},
       "EPLUS_VARIABLE_0"},
      {"a comma in the name",
       atributo(0, "Zone Mean, Air Temperature,Hourly,") + atributo(1, humedad),
       {humedad},
       "EPLUS_VARIABLE_0"},
      {"a number that follows none",
       atributo(0, temperatura) + atributo(1000000, humedad),
       {temperatura},
       "EPLUS_VARIABLE_1000000"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    const fs::path ruta = carpeta / "proyectos/Hostil/Hostil.xml";
    fs::remove_all(ruta.parent_path());
    fs::create_directories(ruta.parent_path());
    {
      XML_PROYECTO p;
      ConstruyeEdificio(p);
      SinValoresAjustados(p);
      EnMadrid(p);
      ASSERT_TRUE(OBJ2XML(ruta.string(), &p).escribir());
    }
    std::string texto = Lee(ruta);
    const size_t raiz = texto.find("<PROYECTO_VORLANT");
    ASSERT_NE(raiz, std::string::npos);
    texto.insert(raiz + std::strlen("<PROYECTO_VORLANT"), " EPLUS_VERSION=\"8.6\"" + c.atributos);
    Escribe(ruta, texto);

    TF_VORLANT& f = Arranca();
    RegistraAbiertos(f);
    previstas.EligeFichero(ruta.string());
    f.SBAbrirClick();
    ASSERT_NE(f.estado.Proyecto(), nullptr);
    const auto nombra = [&](const plataforma::ui::MensajeVisto& m) {
      return m.titulo == "Aviso" && m.texto.find(c.nombrada) != std::string::npos;
    };
    EXPECT_EQ(std::count_if(previstas.mensajes.begin(), previstas.mensajes.end(), nombra), 1)
        << ::testing::PrintToString(Textos());
    EXPECT_EQ(Elementos(Control<QListWidget>(f.TS_EPLUS, "M_OUT2")), c.vistas);
    previstas.mensajes.clear();

    f.SB_EP->click();
    EXPECT_TRUE(Textos().empty()) << ::testing::PrintToString(Textos());
    const std::vector<ObjetoIdf> objetos = LeeObjetos(Lee(ruta.parent_path() / "Hostil_EPLUS8.6.idf"));
    std::vector<std::string> pedidas;
    for (const ObjetoIdf& o : DeTipo(objetos, "Output:Variable")) {
      ASSERT_EQ(o.campos.size(), 5u);
      pedidas.push_back(o.campos[2] + "," + o.campos[3] + ",");
    }
    EXPECT_EQ(pedidas, c.vistas);
    EXPECT_EQ(DeTipo(objetos, "Building").size(), 1u);

    // Nothing changed on the page: the file keeps what it had.
    previstas.EligeFichero(ruta.string());
    ASSERT_TRUE(f.SBGuardarClick());
    EXPECT_NE(Lee(ruta).find(c.nombrada + "=\""), std::string::npos);
  }
}
