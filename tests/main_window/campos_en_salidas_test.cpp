// Fields set through the Editor page's grid, found by their labels, kept by a save and a
// reopening, and carried alike by the composed IDF of every version and the unified
// tool's file; what the files write otherwise is told in the export's list.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "OBJ2CTEHEXML.h"
#include "Unit3.h"
#include "XML_DATOSHU.h"
#include "carpeta_programa.h"
#include "celda_rejilla.h"
#include "comun/proyecto_prueba.h"
#include "control.h"
#include "gestos.h"
#include "idf.h"
#include "pagina_energyplus.h"
#include "panel_elemento.h"
#include "ui/controles.h"
#include "ui/texto.h"

namespace fs = std::filesystem;
using plataforma::ui::ListaDesplegable;
using plataforma::ui::RejillaCadenas;

namespace {

class CamposEnSalidas : public CarpetaPrograma {
 protected:
  void SetUp() override {
    CarpetaPrograma::SetUp();
    const fs::path datos = fs::path(SOURCE_DIR) / "data";
    for (const char* sub : {"database", "recursos"})
      fs::copy(datos / sub, carpeta / sub,
               fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }

  TF_VORLANT& ArrancaAbierto() {
    TF_VORLANT& f = Arranca();
    f.AbreConProgramaAsociado = [](const std::string&) { return plataforma::Resultado::Bien(); };
    return f;
  }

  static XML_BASE* Elemento(TF_VORLANT& f, const char* tipo, const std::string& nombre) {
    std::vector<XML_BASE*> l;
    f.estado.Proyecto()->objetos_de_tipo(tipo, l);
    for (XML_BASE* e : l)
      if (e->name == nombre) return e;
    ADD_FAILURE() << "no " << tipo << " " << nombre;
    return nullptr;
  }
  // The element's cell of the row `etiqueta`, opened as a double click does.
  static void Abre(TF_VORLANT& f, XML_BASE* e, const std::string& etiqueta) {
    PulsaCeldaDe(f, e, etiqueta);
    f.rejillas->SG_EDITORDblClick(Control<RejillaCadenas>(f.TS_EDITOR, "SG_EDITOR"));
  }
  // A value typed in the cell, Enter to end.
  static void Teclea(TF_VORLANT& f, XML_BASE* e, const std::string& etiqueta, const char* texto) {
    Abre(f, e, etiqueta);
    QLineEdit* caja = f.rejillas->E_VBLES;
    ASSERT_FALSE(caja->isHidden()) << etiqueta;
    caja->setText(plataforma::ui::AUnicode(texto));
    QTest::keyClick(caja, Qt::Key_Return);
  }
  // An entry chosen from the cell's list.
  static void Elige(TF_VORLANT& f, XML_BASE* e, const std::string& etiqueta, const std::string& entrada) {
    Abre(f, e, etiqueta);
    ListaDesplegable* lista = f.rejillas->CB_VBLES;
    ASSERT_FALSE(lista->isHidden()) << etiqueta;
    const int i = lista->findText(plataforma::ui::AUnicode(entrada));
    ASSERT_GE(i, 0) << entrada;
    gestos::Elige(lista, i);
    f.rejillas->CB_VBLESChange();
  }

  std::string ExportaIdf(TF_VORLANT& f, const std::string& version) {
    auto* versiones = Control<ListaDesplegable>(f.TS_EPLUS, "CB_VERSIONEP");
    gestos::Elige(versiones, versiones->findText(QString::fromStdString(version)));
    f.SB_EP->click();
    return Lee(SinExtension(f.estado.Proyecto()->name) + "_EPLUS" + version + ".idf");
  }
};

}  // namespace

TEST_F(CamposEnSalidas, CadaCampoLlegaAAmbosArchivos) {
  const std::string ruta = (carpeta / "proyectos/Casa/Casa.xml").string();
  fs::create_directories(carpeta / "proyectos/Casa");
  TF_VORLANT* f = &ArrancaAbierto();
  {
    std::unique_ptr<XML_PROYECTO> casa = prueba::CasaDosPlantas();
    casa->name = ruta;
    f->estado.AbreProyecto(std::move(casa));
  }
  XML_BASE* datos = Elemento(*f, "DATOS_HU", "Datos generales");
  Teclea(*f, datos, A("Angulo orientación edificio"), "90");
  Elige(*f, datos, "Tipo de vivienda", "Bloque");
  Teclea(*f, datos, A("Año construcción"), "1975");
  Teclea(*f, datos, "Num. viviendas bloque", "12");
  Teclea(*f, datos, "Nombre del proyecto", "Edificio Sol");
  XML_BASE* ventana = Elemento(*f, "HUECO", "V_salon_sur");
  Teclea(*f, ventana, "Longitud OA[m]", "0,2");
  Teclea(*f, ventana, "Longitud OW[m]", "2,3");
  Teclea(*f, ventana, "Longitud OD[m]", "0,6");
  Teclea(*f, Elemento(*f, "PLANTA", "Planta primera"), "Nombre", "Nivel 1");
  Elige(*f, Elemento(*f, "CERRAMIENTO", "D_sur"), "Subtipo", "Muro_Terreno");
  Teclea(*f, Elemento(*f, "CAPA_MATERIAL", "Enlucido de yeso"), "Resistencia[m2K/W]", "0,5");
  ASSERT_FALSE(HasFailure());
  previstas.EligeFichero(ruta);
  ASSERT_TRUE(f->SBGuardarClick());

  f = &ArrancaAbierto();
  ASSERT_TRUE(f->AbreProyecto(ruta));
  const auto* d = dynamic_cast<XML_DATOSHU*>(f->estado.Proyecto()->objeto_de_tipo("DATOS_HU", 0));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->angulo_edificio, 90);
  EXPECT_EQ(d->numViviendasBloque, 12);
  const std::vector<std::string> notas = {
      A("El cerramiento D_sur es un muro en contacto con el terreno con huecos: se escribe como muro "
        "exterior, con sus huecos"),
      A("El material Enlucido de yeso se define por su espesor y su conductividad: su resistencia (0.500 "
        "m2K/W) no se usa")};
  for (const char* version : {"7.1", "8.6", "9.0"}) {
    SCOPED_TRACE(version);
    previstas.mensajes.clear();
    const std::string idf = ExportaIdf(*f, version);
    ASSERT_FALSE(idf.empty());
    // The locality's design days are not the program's: told, with the two notes.
    ASSERT_EQ(previstas.mensajes.size(), 1u);
    const std::string& lista = previstas.mensajes[0].texto;
    EXPECT_NE(lista.find(A("Los días de diseño (SizingPeriod:DesignDay) son los de la plantilla (Madrid): el "
                           "programa no tiene días de diseño de ") +
                         NombreIdf(A("León"))),
              std::string::npos)
        << lista;
    for (const std::string& nota : notas) EXPECT_NE(lista.find(nota), std::string::npos) << lista;
    // Turned 90 degrees: the south front's corner (6, 0, 0) at (0, -6, 0).
    const size_t sur = idf.find("BuildingSurface:Detailed,\nS_sur,");
    ASSERT_NE(sur, std::string::npos);
    EXPECT_NE(idf.substr(sur, idf.find(';', sur) - sur).find("\n0,\n0,\n0,\n0,\n-6,\n0,\n"),
              std::string::npos);
    EXPECT_NE(idf.find("Shading:Overhang,\noverhang_V_salon_sur,\nV_salon_sur,\n0,\n90,\n0.2,\n0.6,\n0.6;\n"),
              std::string::npos);
    EXPECT_NE(idf.find("Material,\nEnlucido de yeso_0.015,\nMediumRough,\n0.015,"), std::string::npos);
    EXPECT_NE(idf.find("ZoneList,\nNivel 1,"), std::string::npos);
    const size_t muro = idf.find("BuildingSurface:Detailed,\nD_sur,");
    EXPECT_NE(idf.substr(muro, 200).find("Outdoors,"), std::string::npos);
    EXPECT_NE(idf.find("FenestrationSurface:Detailed,\nV_dormitorio,"), std::string::npos);
  }

  const std::string ctehexml = (carpeta / "casa.ctehexml").string();
  OBJ2CTEHEXML hu(f->estado.Proyecto()->plantilla_ctehexml, f->estado.Proyecto(), ctehexml, true);
  ASSERT_TRUE(hu.escribir());
  EXPECT_EQ(hu.avisos(),
            (std::vector<std::string>{AnsiAUtf8(notas[0].c_str()), AnsiAUtf8(notas[1].c_str())}));
  const std::string texto = Lee(ctehexml);
  for (const char* linea :
       {"AZIMUTH   =90.00", "OVERHANG-W     =              2.300", "\"Nivel 1\" = FLOOR",
        "\"Dormitorio_1\" = EXTERIOR-WALL", "\"Dormitorio_1_1\" = WINDOW",
        "THICKNESS         = (0.115,0,0.015)", "<tipoVivienda>Bloque</tipoVivienda>",
        "     TYPE-HOUSING        = \"Bloque\"", "<anio>1975</anio>", "     YEAR                = \"1975\"",
        "<numViviendasBloque>12</numViviendasBloque>", "     NUM-VIVIENDAS       = 12",
        "<nomPro>Edificio Sol</nomPro>", "     NAME-PROJECT        \t= \"Edificio Sol\""})
    EXPECT_NE(texto.find(std::string(linea) + "\r\n"), std::string::npos) << linea;
}

// The frame editor offers the width of a frame of the user's own ("Espesor [m]"): every
// window with that frame takes it, in every IDF version and in the unified tool's file, and
// still after the project is saved and opened again.
TEST_F(CamposEnSalidas, ElEspesorDelMarcoLlegaACadaVentana) {
  TF_VORLANT* f = &ArrancaAbierto();
  XML_PROYECTO* catalogo = f->estado.basedatos.proyecto.get();
  auto usuario = [&](XML_BASE* e, const char* nombre) {
    e->name = nombre;
    e->basedatos = "No";
    e->actualizar_hash();
    EXPECT_TRUE(catalogo->agregar_objeto(e, false));
  };
  auto* vidrio = new XML_VIDRIO();
  vidrio->usuario = 1;
  vidrio->GLASS_CONDUCTANCE = 2.7;
  vidrio->SHADING_COEF = 0.75;
  usuario(vidrio, "C7 vidrio");
  auto* marco = new XML_MARCO();
  marco->usuario = 1;
  marco->FRAME_CONDUCT = 2.2;
  marco->FRAME_WIDTH = 0.04;
  usuario(marco, "C7 marco");
  auto* compo = new XML_COMPOSICION_HUECO();
  compo->usuario = 1;
  compo->VIDRIO = vidrio;
  compo->MARCO = marco;
  compo->PORCENTAGE = 25;
  usuario(compo, "C7 ventana");

  const std::string ruta = (carpeta / "proyectos/Casa/Casa.xml").string();
  fs::create_directories(carpeta / "proyectos/Casa");
  f->estado.AbreProyecto(std::make_unique<XML_PROYECTO>(ruta));
  LlenaEdificio(*f->estado.Proyecto(), nullptr, 1);
  XML_HUECO* ventana = nullptr;
  {
    std::vector<XML_BASE*> huecos;
    f->estado.Proyecto()->objetos_de_tipo("HUECO", huecos);
    ASSERT_EQ(huecos.size(), 1u);
    ventana = dynamic_cast<XML_HUECO*>(huecos[0]);
    ventana->composicion = compo;
    f->estado.Proyecto()->agregar_objeto_y_referencias(compo, false);
  }

  // "Espesor [m]" typed in the frame editor's grid, found by its column.
  PulsaCeldaDe(*f, ventana, A("Composición"));
  f->panel_elemento->Button4->click();
  TF_EDITOR_COMPO_HUECO* editor = f->EditorHuecos();
  ASSERT_FALSE(editor->isHidden());
  editor->CB_GRUPOS_MARCOS->SetItemIndex(std::max(0, editor->CB_GRUPOS_MARCOS->findText("Usuario")));
  editor->mostrar_marcos();
  auto* g = Control<RejillaCadenas>(editor, "SG_MARCOS");
  int fila = -1, columna = -1;
  for (int i = 1; i < g->RowCount(); ++i)
    if (g->Cell(1, i) == "C7 marco") fila = i;
  for (int i = 0; i < g->ColCount(); ++i)
    if (g->Cell(i, 0) == "Espesor [m]") columna = i;
  ASSERT_TRUE(fila > 0 && columna > 0);
  ASSERT_TRUE(g->SetCurrentCell(columna, fila));
  g->OnDblClick();
  auto* caja = Control<QLineEdit>(editor, "E_VBLES");
  ASSERT_FALSE(caja->isHidden());
  caja->setText("0,06");
  QTest::keyClick(caja, Qt::Key_Return);
  Control<QPushButton>(editor, "Button2")->click();
  EXPECT_EQ(marco->FRAME_WIDTH, 0.06);
  previstas.EligeFichero(ruta);
  ASSERT_TRUE(f->SBGuardarClick());

  f = &ArrancaAbierto();
  ASSERT_TRUE(f->AbreProyecto(ruta));
  std::vector<XML_BASE*> huecos;
  f->estado.Proyecto()->objetos_de_tipo("HUECO", huecos);
  ASSERT_EQ(huecos.size(), 1u);
  const std::string nombre = NombreIdf(huecos[0]->name);
  for (const char* version : {"7.1", "8.6", "9.0"})
    EXPECT_NE(ExportaIdf(*f, version).find("marco_" + nombre + ",                   !- Name\n0.06,"),
              std::string::npos)
        << version;
  const std::string ctehexml = (carpeta / "casa.ctehexml").string();
  OBJ2CTEHEXML hu(f->estado.Proyecto()->plantilla_ctehexml, f->estado.Proyecto(), ctehexml, true);
  ASSERT_TRUE(hu.escribir());
  const std::string texto = Lee(ctehexml);
  const size_t v = texto.find(" = WINDOW\r\n");
  ASSERT_NE(v, std::string::npos);
  EXPECT_NE(texto.find("FRAME-WIDTH   = 0.06\r\n", v), std::string::npos);
}
