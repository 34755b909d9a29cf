// The unified tool from the main window: the export command (geometry check, the
// tool's project folder, the file, the project saved, the tool started through a
// stand-in that records its arguments) and the certification page on the result
// folders of tests/fixtures/certificacion, with every message answered in advance.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <cstdlib>
#include <filesystem>

#include "control.h"
#include "gestos.h"
#include "OBJ2XML.h"
#include "Unit1.h"
#include "XML2OBJ.h"
#include "XML_DATOSHU.h"
#include "carpeta_programa.h"
#include "os/files.h"
#include "ui/texto.h"

namespace fs = std::filesystem;
using plataforma::ui::Respuesta;

namespace {

const fs::path kResultados = fs::path(FIXTURES_DIR) / "certificacion";
const fs::path kDatos = fs::path(SOURCE_DIR) / "data/database";

XML_BASE* PorNombre(const XML_PROYECTO& p, const std::string& nombre) {
  for (XML_BASE* e : p.objetos)
    if (e->name == nombre) return e;
  return nullptr;
}

std::vector<std::string> Lineas(const std::string& texto) {
  std::vector<std::string> l;
  std::istringstream s(texto);
  for (std::string linea; std::getline(s, linea);) l.push_back(linea);
  return l;
}

// A stand-in for a program: records its arguments, one a line, in `registro` (written
// last, whole) and copies its last argument, as it finds it, to `copia`.
void EscribeSustituto(const fs::path& ruta, const fs::path& registro, const fs::path& copia) {
  Escribe(ruta, "#!/bin/sh\nfor a; do ultimo=$a; done\n[ -n \"$ultimo\" ] && cp \"$ultimo\" '" +
                    copia.string() + "'\nfor a; do printf '%s\\n' \"$a\"; done > '" + registro.string() +
                    ".tmp'\nmv '" + registro.string() + ".tmp' '" + registro.string() + "'\n");
  fs::permissions(ruta, fs::perms::owner_all);
}

class Certificacion : public CarpetaPrograma {
 protected:
  void SetUp() override {
    CarpetaPrograma::SetUp();
    for (const char* f :
         {"plantilla.ctehexml", "plantilla_sist_acs_acumulador.xml", "plantilla_sist_acs_calentador.xml"})
      fs::copy_file(kDatos / f, carpeta / "database" / f);
    fs::copy(kDatos / "imagenes", carpeta / "database/imagenes");
    fs::create_directories(carpeta / "hu");
  }
  // A one-space building loaded as an opened project, saved in its folder.
  XML_PROYECTO& CargaProyecto(TF_VORLANT& f, const std::string& nombre = "Casa") {
    const fs::path ruta = carpeta / "proyectos" / nombre / (nombre + ".xml");
    fs::create_directories(ruta.parent_path());
    f.estado.AbreProyecto(std::make_unique<XML_PROYECTO>(ruta.string()));
    LlenaEdificio(*f.estado.Proyecto(), nullptr, 1);
    f.PreparaProyectoCargado();
    // A project of a town, so that the export takes nothing of the template's.
    auto* d = dynamic_cast<XML_DATOSHU*>(f.estado.Proyecto()->objeto_de_tipo("DATOS_HU", 0));
    d->comunidad = d->provincia = d->poblacion = "Madrid";
    d->zonaClimatica = "D3";
    d->altitud = "650";
    EXPECT_TRUE(OBJ2XML(ruta.string(), f.estado.Proyecto()).escribir());
    previstas.mensajes.clear();
    return *f.estado.Proyecto();
  }
};

}  // namespace

// ---- The page ---------------------------------------------------------------------------

TEST_F(Certificacion, PageShowsWhatTheToolLeft) {
  TF_VORLANT& f = Arranca();
  XML_PROYECTO& p = CargaProyecto(f);
  for (const char* caso :
       {"sin_documentacion", "documentacion_vacia", "solo_verificacion", "solo_certificacion", "completa",
        "terciario_dos_certificaciones", "sin_acs", "otro_nombre"})
    fs::copy(kResultados / caso, carpeta / "hu" / caso, fs::copy_options::recursive);
  fs::copy(kResultados / "completa", carpeta / "hu/sin_ctehexml", fs::copy_options::recursive);
  fs::remove(carpeta / "hu/sin_ctehexml/Casa.ctehexml");

  // Visibility of: information label, refresh button, verification report button,
  // certification report button, ratings (table, scale, arrows, titles), warning.
  struct Caso {
    const char* carpeta;  // "" never exported
    const char* visibles;
    const char* co2;  // the arrows: the band of their letter, or the words shown
    const char* epnr;
  };
  const Caso casos[] = {
      {"", "110000", "", ""},
      {"sin_documentacion", "110000", "", ""},
      {"documentacion_vacia", "110000", "", ""},
      {"sin_ctehexml", "110000", "", ""},
      {"solo_verificacion", "001000", "", ""},
      {"solo_certificacion", "000100", "", ""},
      {"completa", "001110", "1", "2"},
      {"terciario_dos_certificaciones", "000110", "4", "5"},
      {"sin_acs", "000110", "1", "2"},
      // A ratings file of another name: the table with empty ratings, no arrow, and why.
      {"otro_nombre", "110011", "Sin calificación", "Sin calificación"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.carpeta);
    p.ctehexml_file = *c.carpeta ? (carpeta / "hu" / c.carpeta / "Casa.ctehexml").string() : "";
    Control<QPushButton>(f.TS_CERTIFICACION, "B_RES_HULC")->click();
    const bool tabla =
        !Control<plataforma::ui::RejillaCadenas>(f.TS_CERTIFICACION, "SG_RES_CERTI")->isHidden();
    std::string v;
    for (QWidget* w : std::initializer_list<QWidget*>{
             Control<QLabel>(f.TS_CERTIFICACION, "L_INFO_RES_CERTI"),
             Control<QPushButton>(f.TS_CERTIFICACION, "B_RES_HULC"),
             Control<QPushButton>(f.TS_CERTIFICACION, "B_RES_HU_HE"),
             Control<QPushButton>(f.TS_CERTIFICACION, "B_RES_HU_CERTIFICACION"),
             Control<plataforma::ui::RejillaCadenas>(f.TS_CERTIFICACION, "SG_RES_CERTI"),
             Control<QLabel>(f.TS_CERTIFICACION, "L_AVISO_RES_CERTI")})
      v += w->isHidden() ? '0' : '1';
    EXPECT_EQ(v, c.visibles);
    for (QWidget* w :
         std::initializer_list<QWidget*>{Control<plataforma::ui::Imagen>(f.TS_CERTIFICACION, "I_ESCALA_CAL"),
                                         Control<plataforma::ui::Imagen>(f.TS_CERTIFICACION, "I_RES_CAL"),
                                         Control<plataforma::ui::Imagen>(f.TS_CERTIFICACION, "I_RES_EPNR"),
                                         Control<QLabel>(f.TS_CERTIFICACION, "L_TITULO_RES_CAL"),
                                         Control<QLabel>(f.TS_CERTIFICACION, "L_TITULO_RES_CAL_EPNR")})
      EXPECT_EQ(!w->isHidden(), tabla) << w->objectName().toStdString();
    EXPECT_TRUE(previstas.mensajes.empty());
    if (!tabla) continue;
    for (auto [imagen, esperado] :
         {std::pair{Control<plataforma::ui::Imagen>(f.TS_CERTIFICACION, "I_RES_CAL"), c.co2},
          {Control<plataforma::ui::Imagen>(f.TS_CERTIFICACION, "I_RES_EPNR"), c.epnr}}) {
      if (std::isdigit(static_cast<unsigned char>(esperado[0]))) {
        EXPECT_FALSE(imagen->pixmap().isNull());
        EXPECT_EQ(imagen->property("banda").toInt(), std::atoi(esperado));
      } else {
        EXPECT_TRUE(imagen->pixmap().isNull());
        EXPECT_EQ(imagen->text().toStdString(), esperado);
      }
    }
  }
}

TEST_F(Certificacion, RatingsTableAndArrows) {
  TF_VORLANT& f = Arranca();
  XML_PROYECTO& p = CargaProyecto(f);
  fs::copy(kResultados / "completa", carpeta / "hu/completa", fs::copy_options::recursive);
  p.ctehexml_file = (carpeta / "hu/completa/Casa.ctehexml").string();
  f.TS_CERTIFICACION->ActualizaResultados();
  const std::vector<std::vector<std::string>> filas = {{A("Calificación"), "Emisiones CO2", "EPnR"},
                                                       {"Global", "B", "C"},
                                                       {A("Refrigeración"), "A", "A"},
                                                       {A("Calefacción"), "C", "D"},
                                                       {"ACS", "D", "E"},
                                                       {A("Iluminación"), "", ""}};
  ASSERT_EQ(Control<plataforma::ui::RejillaCadenas>(f.TS_CERTIFICACION, "SG_RES_CERTI")->RowCount(), 6);
  ASSERT_EQ(Control<plataforma::ui::RejillaCadenas>(f.TS_CERTIFICACION, "SG_RES_CERTI")->ColCount(), 3);
  EXPECT_EQ(Control<plataforma::ui::RejillaCadenas>(f.TS_CERTIFICACION, "SG_RES_CERTI")->FixedRows(), 1);
  EXPECT_EQ(Control<plataforma::ui::RejillaCadenas>(f.TS_CERTIFICACION, "SG_RES_CERTI")->FixedCols(), 1);
  for (int r = 0; r < 6; ++r) {
    for (int c = 0; c < 3; ++c)
      EXPECT_EQ(Control<plataforma::ui::RejillaCadenas>(f.TS_CERTIFICACION, "SG_RES_CERTI")->Cell(c, r),
                filas[r][c])
          << c << "," << r;
    EXPECT_EQ(Control<plataforma::ui::RejillaCadenas>(f.TS_CERTIFICACION, "SG_RES_CERTI")->rowHeight(r), 20);
  }
  for (int c = 0; c < 3; ++c)
    EXPECT_GE(Control<plataforma::ui::RejillaCadenas>(f.TS_CERTIFICACION, "SG_RES_CERTI")->ColWidth(c), 95);
  // The page names the rating one way, with its accents.
  EXPECT_EQ(Control<QLabel>(f.TS_CERTIFICACION, "L_TITULO_RES_CAL_EPNR")->text(), "EPnR");
  EXPECT_EQ(Control<QPushButton>(f.TS_CERTIFICACION, "B_RES_HU_CERTIFICACION")->text(),
            QString::fromUtf8("Comprobar resultados Certificación HU"));
  // Each arrow at its letter's band of the scale.
  EXPECT_EQ(Control<plataforma::ui::Imagen>(f.TS_CERTIFICACION, "I_RES_CAL")->y() -
                Control<plataforma::ui::Imagen>(f.TS_CERTIFICACION, "I_ESCALA_CAL")->y(),
            30);
  EXPECT_EQ(Control<plataforma::ui::Imagen>(f.TS_CERTIFICACION, "I_RES_EPNR")->y() -
                Control<plataforma::ui::Imagen>(f.TS_CERTIFICACION, "I_ESCALA_CAL")->y(),
            60);
  EXPECT_GT(Control<plataforma::ui::Imagen>(f.TS_CERTIFICACION, "I_RES_EPNR")->x(),
            Control<plataforma::ui::Imagen>(f.TS_CERTIFICACION, "I_RES_CAL")->x());

  // A rating without its picture is said in words: the arrow shown before goes.
  fs::remove(carpeta / "database/imagenes/flechaB.bmp");
  f.TS_CERTIFICACION->ActualizaResultados();
  EXPECT_TRUE(Control<plataforma::ui::Imagen>(f.TS_CERTIFICACION, "I_RES_CAL")->pixmap().isNull());
  EXPECT_EQ(plataforma::ui::AAnsi(Control<plataforma::ui::Imagen>(f.TS_CERTIFICACION, "I_RES_CAL")->text()),
            A("Calificación B"));
  EXPECT_FALSE(Control<plataforma::ui::Imagen>(f.TS_CERTIFICACION, "I_RES_EPNR")->pixmap().isNull());

  // Ratings off the scale ("Z", a small "b"): no arrow, and said not to be valid.
  {
    std::string texto = Lee(carpeta / "hu/completa/Documentacion/Casa.xml");
    for (auto [de, a] : {std::pair<std::string, std::string>{"</EscalaGlobal><Global>C</Global>",
                                                             "</EscalaGlobal><Global>Z</Global>"},
                         {"</EscalaGlobal><Global>B</Global>", "</EscalaGlobal><Global>b</Global>"}}) {
      ASSERT_NE(texto.find(de), std::string::npos);
      texto.replace(texto.find(de), de.size(), a);
    }
    Escribe(carpeta / "hu/completa/Documentacion/Casa.xml", texto);
  }
  f.TS_CERTIFICACION->ActualizaResultados();
  EXPECT_TRUE(Control<plataforma::ui::Imagen>(f.TS_CERTIFICACION, "I_RES_CAL")->pixmap().isNull());
  EXPECT_TRUE(Control<plataforma::ui::Imagen>(f.TS_CERTIFICACION, "I_RES_EPNR")->pixmap().isNull());
  EXPECT_EQ(plataforma::ui::AAnsi(Control<plataforma::ui::Imagen>(f.TS_CERTIFICACION, "I_RES_CAL")->text()),
            A("Calificación no válida: \"b\""));
  EXPECT_EQ(plataforma::ui::AAnsi(Control<plataforma::ui::Imagen>(f.TS_CERTIFICACION, "I_RES_EPNR")->text()),
            A("Calificación no válida: \"Z\""));
  EXPECT_FALSE(Control<QLabel>(f.TS_CERTIFICACION, "L_AVISO_RES_CERTI")->isHidden());
  EXPECT_NE(plataforma::ui::AAnsi(Control<QLabel>(f.TS_CERTIFICACION, "L_AVISO_RES_CERTI")->text())
                .find(A("no es una letra de la A a la G")),
            std::string::npos);

  // A ratings file that cannot be read: empty ratings, no arrow, and the reason.
  Escribe(carpeta / "hu/completa/Documentacion/Casa.xml", "<DatosEnergeticosDelEdificio><Calificacion>");
  f.TS_CERTIFICACION->ActualizaResultados();
  EXPECT_FALSE(Control<plataforma::ui::RejillaCadenas>(f.TS_CERTIFICACION, "SG_RES_CERTI")->isHidden());
  EXPECT_EQ(Control<plataforma::ui::RejillaCadenas>(f.TS_CERTIFICACION, "SG_RES_CERTI")->Cell(1, 1), "");
  EXPECT_EQ(Control<plataforma::ui::Imagen>(f.TS_CERTIFICACION, "I_RES_CAL")->text().toStdString(),
            "Sin calificación");
  EXPECT_FALSE(Control<QLabel>(f.TS_CERTIFICACION, "L_AVISO_RES_CERTI")->isHidden());
  EXPECT_EQ(plataforma::ui::AAnsi(Control<QLabel>(f.TS_CERTIFICACION, "L_AVISO_RES_CERTI")->text()),
            A("No se ha podido leer el archivo de calificación ") +
                (carpeta / "hu/completa/Documentacion/Casa.xml").string());
}

TEST_F(Certificacion, RefreshedOnOpeningAndOnChangingToThePage) {
  fs::copy(kResultados / "completa", carpeta / "hu/completa", fs::copy_options::recursive);
  const fs::path ruta = carpeta / "proyectos/Casa/Casa.xml";
  {
    XML_PROYECTO p(ruta.string());
    LlenaEdificio(p, nullptr, 1);
    p.ctehexml_file = (carpeta / "hu/completa/Casa.ctehexml").string();
    fs::create_directories(ruta.parent_path());
    EXPECT_TRUE(OBJ2XML(ruta.string(), &p).escribir());
  }
  TF_VORLANT& f = Arranca();
  previstas.EligeFichero(ruta.string());
  f.SBAbrir->click();
  ASSERT_NE(f.estado.Proyecto(), nullptr);
  EXPECT_FALSE(f.SB_HU->isHidden());
  EXPECT_FALSE(Control<QPushButton>(f.TS_CERTIFICACION, "B_RES_HU_HE")->isHidden());
  EXPECT_FALSE(Control<plataforma::ui::RejillaCadenas>(f.TS_CERTIFICACION, "SG_RES_CERTI")->isHidden());

  // The results appear while the program runs: seen when the page is shown again.
  gestos::Elige(Control<plataforma::ui::ListaDesplegable>(f.TS_EDITOR, "CB_TIPOARBOL"), 2);
  fs::remove(carpeta / "hu/completa/Documentacion/Casa_verificacion.pdf");
  f.PC_GENERAL->setCurrentWidget(f.TS_CERTIFICACION);
  EXPECT_TRUE(Control<QPushButton>(f.TS_CERTIFICACION, "B_RES_HU_HE")->isHidden());
  EXPECT_FALSE(Control<QPushButton>(f.TS_CERTIFICACION, "B_RES_HU_CERTIFICACION")->isHidden());
}

TEST_F(Certificacion, ReportsOpenWithTheDesktopProgram) {
  // A stand-in for the desktop's opener, first in PATH.
  const fs::path bin = carpeta / "bin";
  EscribeSustituto(bin / "xdg-open", carpeta / "abierto.txt", carpeta / "abierto.pdf");
  const PathDelante path(bin);

  TF_VORLANT& f = Arranca();
  XML_PROYECTO& p = CargaProyecto(f);
  fs::copy(kResultados / "terciario_dos_certificaciones", carpeta / "hu/t", fs::copy_options::recursive);
  const std::string ctehexml = (carpeta / "hu/t/Casa.ctehexml").string();
  struct Caso {
    std::string ctehexml;
    int tipo;
    std::string mensaje;  // caption|text, "" when the report opens
  };
  const std::vector<Caso> casos = {
      {"", 1, "Vorlant|No existe el archivo de la Herramienta Unificada"},
      {(carpeta / "hu/no_esta.ctehexml").string(), 1,
       "Vorlant|No existe el archivo " + (carpeta / "hu/no_esta.ctehexml").string()},
      {ctehexml, 0, "Vorlant|" + A("No existe el archivo de resultados de la certificación")},
      {ctehexml, 1, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mensaje);
    previstas.mensajes.clear();
    p.ctehexml_file = c.ctehexml;
    if (c.tipo == 0) Control<QPushButton>(f.TS_CERTIFICACION, "B_RES_HU_HE")->click();
    else Control<QPushButton>(f.TS_CERTIFICACION, "B_RES_HU_CERTIFICACION")->click();
    EXPECT_EQ(Textos(), c.mensaje.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.mensaje});
  }
  // Of two certification reports, the one listed last.
  ASSERT_TRUE(EsperaProgramas()) << lanzados->motivo();
  EXPECT_EQ(Lineas(Lee(carpeta / "abierto.txt")),
            std::vector<std::string>{(carpeta / "hu/t/Documentacion/B_certificacion.pdf").string()});
}

// ---- The export -------------------------------------------------------------------------

class Exportacion : public Certificacion {
 protected:
  void SetUp() override {
    Certificacion::SetUp();
    herramienta = carpeta / "bin/CTEHE2013";
    registro = carpeta / "argumentos.txt";
    copia = carpeta / "copia.ctehexml";
    EscribeSustituto(herramienta, registro, copia);
    fs::create_directories(carpeta / "ProyectosHU");
    Configura("\"" + herramienta.string() + "\" \"C:\\Programas CTE\\CTEHE2013.exe\"",
              (carpeta / "ProyectosHU/").string());
  }
  void Configura(const std::string& herramienta_hu, const std::string& proyectos_hu) {
    Escribe(carpeta / "database/config.txt", "EJECUTABLE_HULC\r\n" + herramienta_hu +
                                                 "\r\nCARPETA_PROYECTOS_HULC\r\n" + proyectos_hu + "\r\n");
  }
  fs::path Proyecto(const char* nombre = "Casa") { return carpeta / "ProyectosHU" / nombre; }
  // The saved project file's ctehexml_file.
  std::string GuardadoCtehexml(const std::string& ruta) {
    XML_PROYECTO leido;
    EXPECT_TRUE(XML2OBJ(ruta, &leido, true).leer());
    // An empty text is saved as " ".
    return leido.ctehexml_file == " " ? std::string() : leido.ctehexml_file;
  }
  fs::path herramienta, registro, copia;
};

// The end of the export names the tool's project folder as it is named, whatever letters
// the configured folder has, and whether the configuration is written in UTF-8 (as a
// Linux editor writes it) or in Windows-1252.
TEST_F(Exportacion, TheEndOfTheExportNamesTheFolderAsItIsNamed) {
  const struct {
    const char* nombre;  // the folder, as the file system names it
    const char* en1252;  // the configuration's line for it in Windows-1252 ("": UTF-8)
  } casos[] = {
      {"Mis Documentos/A\xC3\xB1o 2026/Edificio \xC3\x91 & C\xC3\xAD"
       "a (v2)/HULC proyectos \xC3\xB1 & co",
       ""},
      {"Mis Documentos/A\xC3\xB1o 2026/Edificio \xC3\x91 & C\xC3\xAD"
       "a (v2)/HULC proyectos \xC3\xB1 & co",
       "Mis Documentos/A\xF1o 2026/Edificio \xD1 & C\xED"
       "a (v2)/HULC proyectos \xF1 & co"},
      {"\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB5\xD0\xBA\xD1\x82\xD1\x8B", ""},
      {"\xE9\xA1\xB9\xE7\x9B\xAE", ""},
  };
  for (const auto& c : casos) {
    const char* nombre = c.nombre;
    SCOPED_TRACE(std::string(nombre) + (*c.en1252 ? " (Windows-1252)" : ""));
    const fs::path proyectos = carpeta / nombre;
    fs::create_directories(proyectos);
    Configura("\"" + herramienta.string() + "\"",
              (*c.en1252 ? carpeta.string() + "/" + c.en1252 : proyectos.string()) + "/");
    TF_VORLANT& f = Arranca();
    CargaProyecto(f);
    previstas.Responde(Respuesta::No);
    fs::remove(registro);
    f.SB_HU->click();
    ASSERT_FALSE(previstas.mensajes.empty());
    // Where it went, then what it tells (the defaults its elements took).
    EXPECT_TRUE(previstas.mensajes.back().mostrado.startsWith(
        QString::fromUtf8("Proyecto exportado a la Herramienta Unificada en ") +
        QString::fromUtf8((proyectos / "Casa/Casa.ctehexml").string())))
        << previstas.mensajes.back().mostrado.toStdString();
    // The tool started writes in the test's folder until it ends.
    ASSERT_TRUE(EsperaProgramas()) << lanzados->motivo();
    EXPECT_TRUE(fs::exists(registro));
    LiberaFormularios();
  }
}

TEST_F(Exportacion, WithoutFullGeometryNothingIsCheckedAndTheToolGetsTheWholeFile) {
  TF_VORLANT& f = Arranca();
  XML_PROYECTO& p = CargaProyecto(f);
  // Repeated vertices would stop a full export; this one is not checked.
  dynamic_cast<XML_POLYGON*>(p.objeto_de_tipo("POLYGON", 0))->vertices[1]->x = 0.1;
  previstas.Responde(Respuesta::No);
  f.SB_HU->click();
  const fs::path ctehexml = Proyecto() / "Casa.ctehexml";
  // The end of the export says where the project went.
  EXPECT_EQ(Textos(), (std::vector<std::string>{
                          "Aviso|" + A("¿Desea escribir la geometría completa en la Herramienta Unificada?"),
                          "Aviso|Proyecto exportado a la Herramienta Unificada en " + ctehexml.string()}));
  for (const char* sub : {"Resultados", "Documentacion", "Planos", "Temporales"})
    EXPECT_TRUE(fs::is_directory(Proyecto() / sub)) << sub;
  EXPECT_EQ(p.ctehexml_file, ctehexml.string());
  EXPECT_EQ(GuardadoCtehexml(p.name), ctehexml.string());
  ASSERT_TRUE(EsperaProgramas()) << lanzados->motivo();
  EXPECT_EQ(Lineas(Lee(registro)),
            (std::vector<std::string>{"C:\\Programas CTE\\CTEHE2013.exe", ctehexml.string()}));
  const std::string escrito = Lee(ctehexml);
  EXPECT_GT(escrito.size(), 1000u);
  EXPECT_EQ(Lee(copia), escrito);
}

// What the file takes that the project does not say closes the export's one list: the
// template's locality, and a hot-water equipment sized for no dwelling.
TEST_F(Exportacion, LoQueElArchivoSuponeSeDiceAlFinal) {
  TF_VORLANT& f = Arranca();
  XML_PROYECTO& p = CargaProyecto(f);
  auto* d = dynamic_cast<XML_DATOSHU*>(p.objeto_de_tipo("DATOS_HU", 0));
  d->comunidad = d->provincia = d->poblacion = d->zonaClimatica = d->altitud = "";
  dynamic_cast<XML_SIST_ACS*>(p.objeto_de_tipo("SISTEMA_ACS", 0))->NumViviendas = 0;
  previstas.Responde(Respuesta::No);
  f.SB_HU->click();
  const std::vector<std::string> textos = Textos();
  ASSERT_FALSE(textos.empty());
  const std::string& fin = textos.back();
  EXPECT_EQ(fin.rfind("Aviso|Proyecto exportado a la Herramienta Unificada en ", 0), 0u) << fin;
  EXPECT_NE(fin.find(A("\nEl proyecto no tiene localidad: el archivo de la Herramienta Unificada lleva la de "
                       "la plantilla (Madrid, zona climática D3, 650 m)")),
            std::string::npos)
      << fin;
  EXPECT_NE(
      fin.find("\nEl sistema de ACS sirve a 0 viviendas: el archivo de la Herramienta Unificada lleva "),
      std::string::npos)
      << fin;
}

TEST_F(Exportacion, FullGeometryIsCheckedFirstAndEveryProblemListedOnce) {
  TF_VORLANT& f = Arranca();
  XML_PROYECTO& p = CargaProyecto(f);
  // The floor of the space and its south wall with repeated vertices, and a window
  // larger than its wall.
  auto* suelo = dynamic_cast<XML_POLYGON*>(PorNombre(p, "suelo1"));
  auto* sur = dynamic_cast<XML_POLYGON*>(PorNombre(p, "sur1"));
  auto* ventana = dynamic_cast<XML_POLYGON*>(PorNombre(p, "ventana1"));
  ASSERT_TRUE(suelo && sur && ventana);
  suelo->vertices[1]->y = 0.25;
  sur->vertices[2]->z = 0.1;
  for (auto& v : ventana->vertices) v->z *= 10;
  previstas.Responde(Respuesta::Si);
  f.SB_HUClick();
  ASSERT_EQ(previstas.mensajes.size(), 2u);
  EXPECT_EQ(previstas.mensajes[1].titulo, "Aviso");
  EXPECT_EQ(
      Lineas(previstas.mensajes[1].texto),
      (std::vector<std::string>{
          A("El polígono del cerramiento Suelo_Terreno1_suelo1 tiene vértices repetidos: (0.000, 0.000, "
            "0.000) y (0.000, 0.250, 0.000), a 0.250 m"),
          A("El polígono del cerramiento Muro_Exterior1_sur1 tiene vértices repetidos: (5.000, 0.000, "
            "0.000) y (5.000, 0.000, 0.100), a 0.100 m"),
          "El cerramiento Muro_Exterior1_sur1 tiene menor superficies que sus huecos"}));
  EXPECT_FALSE(fs::exists(Proyecto()));
  EXPECT_EQ(p.ctehexml_file, "");
}

TEST_F(Exportacion, FullGeometryWritesMoreAndAnExistingProjectIsAskedAbout) {
  TF_VORLANT& f = Arranca();
  XML_PROYECTO& p = CargaProyecto(f);
  const fs::path ctehexml = Proyecto() / "Casa.ctehexml";
  previstas.Responde(Respuesta::No);
  f.SB_HUClick();
  ASSERT_TRUE(EsperaProgramas()) << lanzados->motivo();
  const auto sin_geometria = fs::file_size(ctehexml);
  fs::remove(registro);

  // Again, with the full geometry: the overwrite question; Cancel leaves all as it was.
  fs::remove_all(Proyecto() / "Planos");
  const std::string pregunta =
      "Aviso|" + A("Ya existe un proyecto con este nombre en la Herramienta Unificada. ¿Desea reescribirlo?");
  previstas.mensajes.clear();
  previstas.Responde(Respuesta::Si);
  previstas.Responde(Respuesta::Cancelar);
  f.SB_HUClick();
  ASSERT_EQ(Textos().size(), 2u);
  EXPECT_EQ(Textos()[1], pregunta);
  EXPECT_EQ(fs::file_size(ctehexml), sin_geometria);
  EXPECT_FALSE(fs::exists(Proyecto() / "Planos"));

  // OK: the missing subfolder is made again and the file rewritten with the geometry.
  previstas.mensajes.clear();
  previstas.Responde(Respuesta::Si);
  previstas.Responde(Respuesta::Aceptar);
  f.SB_HUClick();
  EXPECT_EQ(Textos().size(), 3u);  // the question, the one about the project there, the end
  EXPECT_TRUE(fs::is_directory(Proyecto() / "Planos"));
  EXPECT_GT(fs::file_size(ctehexml), sin_geometria);
  ASSERT_TRUE(EsperaProgramas()) << lanzados->motivo();
  EXPECT_EQ(Lee(copia), Lee(ctehexml));
  EXPECT_EQ(p.ctehexml_file, ctehexml.string());
}

TEST_F(Exportacion, FailuresAreReportedAndTheToolIsNotStartedOnNoFile) {
  const std::string no_herramienta =
      A("Vorlant|No se encuentra la aplicación de certificación Herramienta Unificada.");
  const std::string no_carpeta =
      "Vorlant|No se encuentra el directorio de proyectos de la Herramienta Unificada.";
  struct Caso {
    const char* que;
    std::string herramienta_hu, proyectos_hu;
    void (*prepara)(const fs::path& carpeta, XML_PROYECTO& p);
    std::vector<std::string> mensajes;  // after the question, caption|text ("@" the tool file's path)
    bool guardado;                      // the project saved with the tool file's path
  };
  const std::string hu = (carpeta / "ProyectosHU").string();
  const std::string ctehexml = hu + "/Casa/Casa.ctehexml";
  const std::string orden = "\"" + herramienta.string() + "\"";
  const std::vector<Caso> casos = {
      {"no tool configured", "", hu, nullptr, {no_herramienta}, false},
      {"tool not there", "/no/esta/CTEHE2013 C:\\x.exe", hu, nullptr, {no_herramienta}, false},
      {"no projects folder configured", orden, "", nullptr, {no_carpeta}, false},
      {"projects folder not there", orden, hu + "/no_esta", nullptr, {no_carpeta}, false},
      {"project file without name",
       orden,
       hu,
       [](const fs::path&, XML_PROYECTO& p) { p.name = DirectorioDe(p.name) + "/.xml"; },
       {"Vorlant|No se ha podido crear el directorio: " + hu + "/"},
       false},
      {"no template",
       orden,
       hu,
       [](const fs::path&, XML_PROYECTO& p) { p.plantilla_ctehexml += ".no"; },
       {"Vorlant|No se ha podido generar el archivo " + ctehexml + ":\nNo se puede leer la plantilla "},
       true},
      // Spaces joined into spaces of several outlines, whichever way the project was made.
      {"spaces joined",
       orden,
       hu,
       [](const fs::path&, XML_PROYECTO& p) { p.TO_HULC = false; },
       {"Aviso|Si se unen los espacios con el mismo nombre no se puede pasar el edificio a la HULC."},
       false},
      {"the tool project is a file",
       orden,
       hu,
       [](const fs::path& c, XML_PROYECTO&) { Escribe(c / "ProyectosHU/Casa", "x"); },
       {"Aviso|" +
            A("Ya existe un proyecto con este nombre en la Herramienta Unificada. ¿Desea reescribirlo?"),
        "Vorlant|No se ha podido generar el archivo " + ctehexml + ":\nNo se ha podido escribir el archivo "},
       true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    Configura(c.herramienta_hu, c.proyectos_hu);
    TF_VORLANT& f = Arranca();
    XML_PROYECTO& p = CargaProyecto(f);
    const std::string ruta_proyecto = p.name;
    if (c.prepara) c.prepara(carpeta, p);
    previstas.Responde(Respuesta::No);
    f.SB_HUClick();
    std::vector<std::string> vistos = Textos();
    ASSERT_EQ(vistos.size(), c.mensajes.size() + 1);
    for (size_t i = 0; i < c.mensajes.size(); ++i)  // texts that end in a reason: its start
      EXPECT_EQ(vistos[i + 1].substr(0, c.mensajes[i].size()), c.mensajes[i]);
    // A tool or a folder not configured is told with how to configure both: the two keys,
    // each followed by its value on the next line, in the program's configuration file.
    if (c.mensajes[0] == no_herramienta || c.mensajes[0] == no_carpeta) {
      for (const std::string& parte :
           {std::string("EJECUTABLE_HULC\nwine "), std::string("CARPETA_PROYECTOS_HULC\n/"),
            (carpeta / "database/config.txt").string(), A("al arrancar")})
        EXPECT_NE(vistos[1].find(parte), std::string::npos) << parte;
    }
    EXPECT_EQ(GuardadoCtehexml(ruta_proyecto), c.guardado ? ctehexml : "");
    // Not started: nothing of it is still to come.
    ASSERT_TRUE(EsperaProgramas()) << lanzados->motivo();
    EXPECT_FALSE(fs::exists(registro));
    fs::remove_all(carpeta / "ProyectosHU");
    fs::create_directories(carpeta / "ProyectosHU");
  }
}

// Spanish project names: the tool's folder and file on disk in the file system's
// encoding, the tool and the desktop's opener handed those paths, and the page finding
// reports named after the project.
TEST_F(Exportacion, AnAccentedProjectGoesToTheToolAndItsResultsAreFound) {
  const fs::path bin = carpeta / "bin";
  EscribeSustituto(bin / "xdg-open", carpeta / "abierto.txt", carpeta / "abierto.pdf");
  const PathDelante path(bin);

  TF_VORLANT& f = Arranca();
  const fs::path ruta = carpeta / "proyectos/Ñandú/Ñandú.xml";
  fs::create_directories(ruta.parent_path());
  f.estado.AbreProyecto(std::make_unique<XML_PROYECTO>(A(ruta.string())));
  LlenaEdificio(*f.estado.Proyecto(), nullptr, 1);
  f.PreparaProyectoCargado();
  previstas.mensajes.clear();
  previstas.Responde(Respuesta::No);
  f.SB_HUClick();
  EXPECT_EQ(Textos().size(), 2u);  // the question and the end
  const fs::path ctehexml = Proyecto("Ñandú") / "Ñandú.ctehexml";
  EXPECT_TRUE(fs::exists(ctehexml));
  EXPECT_EQ(f.estado.Proyecto()->ctehexml_file, A(ctehexml.string()));
  EXPECT_TRUE(fs::exists(ruta));
  ASSERT_TRUE(EsperaProgramas()) << lanzados->motivo();
  EXPECT_EQ(Lineas(Lee(registro)).back(), ctehexml.string());

  const fs::path doc = Proyecto("Ñandú") / "Documentacion";
  fs::copy_file(kResultados / "completa/Documentacion/Casa.xml", doc / "Ñandú.xml");
  fs::copy_file(kResultados / "completa/Documentacion/Casa_certificacion.pdf",
                doc / "Ñandú_certificacion.pdf");
  f.TS_CERTIFICACION->ActualizaResultados();
  EXPECT_FALSE(Control<QPushButton>(f.TS_CERTIFICACION, "B_RES_HU_CERTIFICACION")->isHidden());
  EXPECT_EQ(Control<plataforma::ui::RejillaCadenas>(f.TS_CERTIFICACION, "SG_RES_CERTI")->Cell(1, 1), "B");
  EXPECT_TRUE(Control<QLabel>(f.TS_CERTIFICACION, "L_AVISO_RES_CERTI")->isHidden());
  Control<QPushButton>(f.TS_CERTIFICACION, "B_RES_HU_CERTIFICACION")->click();
  ASSERT_TRUE(EsperaProgramas()) << lanzados->motivo();
  EXPECT_EQ(Lineas(Lee(carpeta / "abierto.txt")),
            std::vector<std::string>{(doc / "Ñandú_certificacion.pdf").string()});
  EXPECT_EQ(Textos().size(), 2u);
}
