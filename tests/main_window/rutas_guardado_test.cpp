// Where users keep their files: projects opened, saved and shown under folders with
// accents (in UTF-8 and in Latin-1 bytes), the program's pictures under such a folder,
// saves over a file changed on disk or made read-only, and the results page of a reopened
// project. Every control is reached by its name, every message and dialog answered in
// advance.
#include <gtest/gtest.h>

#include <QDir>
#include <QPushButton>
#include <QToolButton>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "OBJ2XML.h"
#include "U_eplusresults.h"
#include "carpeta_programa.h"
#include "control.h"
#include "csv_resultados.h"
#include "ui/controles.h"
#include "ui/rutas.h"

namespace fs = std::filesystem;
using plataforma::ui::Respuesta;

namespace {

// One folder name, "Año 2026/Edificio Ñ & Cía (v2)", as the file system may hold it.
struct Carpeta {
  const char* que;
  std::string bytes;
};
const Carpeta CARPETAS[] = {
    {"UTF-8",
     "A\xC3\xB1o 2026/Edificio \xC3\x91 & C\xC3\xAD"
     "a (v2)"},
    {"Latin-1",
     "A\xF1o 2026/Edificio \xD1 & C\xED"
     "a (v2)"},
};
// How the window shows that folder, whichever bytes hold it.
const QString MOSTRADA = QString::fromUtf8(
    "A\xC3\xB1o 2026/Edificio \xC3\x91 & C\xC3\xAD"
    "a (v2)");

class Rutas : public CarpetaPrograma {
 protected:
  // A one-space project file at `ruta`.
  static void EscribeProyecto(const fs::path& ruta, const std::string& atributos = "") {
    fs::create_directories(ruta.parent_path());
    XML_PROYECTO p;
    LlenaEdificio(p, nullptr, 1);
    ASSERT_TRUE(OBJ2XML(ruta.string(), &p).escribir());
    if (atributos.empty()) return;
    std::string texto = Lee(ruta);
    texto.insert(texto.find("<PROYECTO_VORLANT") + std::strlen("<PROYECTO_VORLANT"), atributos);
    Escribe(ruta, texto);
  }
  // The project opened with "Abrir", the dialog answered with `ruta`.
  void Abre(TF_VORLANT& f, const fs::path& ruta) {
    previstas.EligeFichero(ruta.string());
    Control<QToolButton>(&f, "SBAbrir")->click();
  }
  // "Guardar", the dialog answered with the file it offers (the project's own).
  void Guarda(TF_VORLANT& f) {
    previstas.EligeFichero(f.estado.Proyecto()->name);
    Control<QToolButton>(&f, "SBGuardar")->click();
  }
  // The project changed in the window: its space renamed.
  static void Cambia(TF_VORLANT& f, const std::string& nombre) {
    f.estado.Proyecto()->objeto_de_tipo("LOCAL", 0)->name = nombre;
  }
};

}  // namespace

// A project under a folder with accents opens, shows its folder as it is named, and saves
// (with "Guardar" and with "save changes?" on closing) in its own file: the save dialog
// starts in its folder, and nothing is written in the current folder.
TEST_F(Rutas, ProyectoEnUnaCarpetaConAcentos) {
  for (const Carpeta& c : CARPETAS) {
    SCOPED_TRACE(c.que);
    const fs::path carpeta_proyecto = carpeta / "Mis Documentos" / c.bytes;
    const fs::path ruta = carpeta_proyecto / "Casa.xml";
    EscribeProyecto(ruta);
    TF_VORLANT& f = Arranca();
    Abre(f, ruta);
    EXPECT_EQ(Textos(), std::vector<std::string>{});
    ASSERT_NE(f.estado.Proyecto(), nullptr);
    EXPECT_TRUE(f.windowTitle().endsWith(MOSTRADA + "/Casa.xml")) << f.windowTitle().toStdString();

    Cambia(f, "Sala");
    Guarda(f);
    EXPECT_EQ(Textos(), std::vector<std::string>{});
    ASSERT_FALSE(previstas.dialogos.empty());
    const plataforma::ui::DialogoFichero& dialogo = previstas.dialogos.back().dialogo;
    EXPECT_TRUE(plataforma::ui::RutaAUnicode(dialogo.carpeta_inicial).endsWith(MOSTRADA));
    // Qt's own calls reach a name only in UTF-8.
    if (c.que == std::string("UTF-8")) {
      EXPECT_TRUE(QDir(plataforma::ui::RutaAUnicode(dialogo.carpeta_inicial)).exists());
    }
    EXPECT_NE(Lee(ruta).find("\"Sala\""), std::string::npos);
    EXPECT_FALSE(fs::exists(carpeta / "Casa.xml"));

    // Closing with a change: saved where it was opened.
    Cambia(f, "Cocina");
    previstas.Responde(Respuesta::Si);
    previstas.EligeFichero(f.estado.Proyecto()->name);
    EXPECT_TRUE(f.close());
    EXPECT_NE(Lee(ruta).find("\"Cocina\""), std::string::npos);
    EXPECT_FALSE(fs::exists(carpeta / "Casa.xml"));
    previstas.mensajes.clear();
    previstas.dialogos.clear();
    // One spelling at a time: where both are there, a Latin-1 name is read as its letters.
    fs::remove_all(carpeta / "Mis Documentos");
  }
}

// The program folder itself under such a folder: its pictures (the rating arrows) load, and
// the paths the program keeps are its own text, not the system's UTF-8.
TEST_F(Rutas, DibujosDelProgramaEnUnaCarpetaConAcentos) {
  const fs::path raiz = carpeta;
  for (const Carpeta& c : CARPETAS) {
    SCOPED_TRACE(c.que);
    carpeta = raiz / c.bytes;
    for (const char* sub : {"database", "recursos", "proyectos", "hu"}) fs::create_directories(carpeta / sub);
    fs::copy(fs::path(SOURCE_DIR) / "data/database/imagenes", carpeta / "database/imagenes");
    fs::copy(fs::path(FIXTURES_DIR) / "certificacion/completa", carpeta / "hu/completa",
             fs::copy_options::recursive);
    TF_VORLANT& f = Arranca();
    EXPECT_EQ(plataforma::ui::RutaAUnicode(f.estado.dir_programa),
              QString::fromStdString(raiz.string()) + "/" + MOSTRADA);
    const fs::path ruta = carpeta / "proyectos/Casa/Casa.xml";
    EscribeProyecto(ruta);
    Abre(f, ruta);
    ASSERT_NE(f.estado.Proyecto(), nullptr);
    f.estado.Proyecto()->ctehexml_file = (carpeta / "hu/completa/Casa.ctehexml").string();
    Control<QPushButton>(f.TS_CERTIFICACION, "B_RES_HULC")->click();
    EXPECT_EQ(Control<plataforma::ui::Imagen>(f.TS_CERTIFICACION, "I_RES_CAL")->property("banda").toInt(), 1);
    EXPECT_EQ(Control<plataforma::ui::Imagen>(f.TS_CERTIFICACION, "I_RES_EPNR")->property("banda").toInt(),
              2);
    LiberaFormularios();
    fs::remove_all(raiz / fs::path(c.bytes).begin()->string());
  }
  carpeta = raiz;
}

// A save over the project's file asks when another program changed the file since it was
// read, and refuses a file made read-only: the file stays as the other program left it.
// "Exportar a HULC", which saves the project too, asks the same.
TEST_F(Rutas, GuardarSobreUnArchivoCambiadoOSoloDeLectura) {
  const fs::path ruta = carpeta / "proyectos/Casa/Casa.xml";
  EscribeProyecto(ruta);
  TF_VORLANT& f = Arranca();
  Abre(f, ruta);
  ASSERT_NE(f.estado.Proyecto(), nullptr);
  const std::string cambiado = A("El archivo ") + f.estado.Proyecto()->name +
                               A(" ha cambiado en el disco desde que se abrió o se guardó (otro programa lo "
                                 "ha modificado). ¿Desea reemplazarlo con el proyecto abierto?");

  // Another program renames the space, a minute later.
  std::string otro = Lee(ruta);
  otro.replace(otro.find("\"Local1\""), 8, "\"Otro\"");
  Escribe(ruta, otro);
  fs::last_write_time(ruta, fs::last_write_time(ruta) + std::chrono::minutes(1));
  Cambia(f, "Sala");
  previstas.Responde(Respuesta::No);
  Guarda(f);
  EXPECT_EQ(Textos(), std::vector<std::string>{"Aviso|" + cambiado});
  EXPECT_EQ(Lee(ruta), otro);
  // Saved when the user says so; the next save, over its own file, asks nothing.
  previstas.mensajes.clear();
  previstas.Responde(Respuesta::Si);
  Guarda(f);
  EXPECT_EQ(Textos(), std::vector<std::string>{"Aviso|" + cambiado});
  EXPECT_NE(Lee(ruta).find("\"Sala\""), std::string::npos);
  previstas.mensajes.clear();
  Cambia(f, "Cocina");
  Guarda(f);
  EXPECT_EQ(Textos(), std::vector<std::string>{});
  EXPECT_NE(Lee(ruta).find("\"Cocina\""), std::string::npos);

  // Made read-only: refused, by "Guardar" and by "save changes?", which keeps the window.
  const std::string guardado = Lee(ruta);
  fs::permissions(ruta, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  Cambia(f, "Aula");
  Guarda(f);
  const std::string solo_lectura =
      "Aviso|" + A("El archivo ") + f.estado.Proyecto()->name +
      A(" es de solo lectura: no se sustituye. Guarde el proyecto con otro nombre.");
  EXPECT_EQ(Textos(), std::vector<std::string>{solo_lectura});
  previstas.mensajes.clear();
  previstas.Responde(Respuesta::Si);
  previstas.EligeFichero(f.estado.Proyecto()->name);
  EXPECT_FALSE(f.close());
  EXPECT_EQ(Textos(),
            (std::vector<std::string>{
                "Aviso|" + A("El proyecto ha cambiado desde que se guardó. ¿Desea guardar los cambios?"),
                solo_lectura}));
  EXPECT_EQ(Lee(ruta), guardado);
  fs::permissions(ruta, fs::perms::owner_read | fs::perms::owner_write);
}

// "Guardar" tells the file changed on disk by its contents: a change another program made
// in place at the same size, its time put back or within a 2 s step, is asked about and
// kept unless the user says otherwise; an identical copy put in its place is not.
TEST_F(Rutas, GuardarMiraElContenidoDelArchivo) {
  const fs::path ruta = carpeta / "proyectos/Casa/Casa.xml";
  for (const comun::CASO_CAMBIO_EN_DISCO& caso : comun::CASOS_CAMBIO_EN_DISCO) {
    SCOPED_TRACE(caso.que);
    EscribeProyecto(ruta);
    comun::PreparaCambioEnDisco(ruta, caso.como);
    TF_VORLANT& f = Arranca();
    Abre(f, ruta);
    ASSERT_NE(f.estado.Proyecto(), nullptr);
    comun::CambiaEnDisco(ruta, caso.como, "\"Local1\"", "\"Otro_1\"");
    const std::string otro = Lee(ruta);
    Cambia(f, "Sala");
    previstas.mensajes.clear();
    if (caso.cambia) previstas.Responde(Respuesta::No);
    Guarda(f);
    if (caso.cambia) {
      EXPECT_EQ(Textos(), std::vector<std::string>{
                              "Aviso|" + A("El archivo ") + f.estado.Proyecto()->name +
                              A(" ha cambiado en el disco desde que se abrió o se guardó (otro programa lo "
                                "ha modificado). ¿Desea reemplazarlo con el proyecto abierto?")});
      EXPECT_EQ(Lee(ruta), otro);
    } else {
      EXPECT_EQ(Textos(), std::vector<std::string>{});
      EXPECT_NE(Lee(ruta).find("\"Sala\""), std::string::npos);
    }
    LiberaFormularios();
    previstas.mensajes.clear();
  }
}

// Every message and progress text that names the project's file shows its folder as it is
// named, as the window's title does, whatever letters it has: Cyrillic and Chinese (held
// in the system's UTF-8) and Spanish ones taken from the system as they are.
TEST_F(Rutas, LosMensajesMuestranLaCarpetaComoSeLlama) {
  const char* const carpetas[] = {
      "\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB5\xD0\xBA\xD1\x82\xD1\x8B/\xD0\x94\xD0\xBE\xD0\xBC",  // Проекты/Дом
      "\xE9\xA1\xB9\xE7\x9B\xAE/\xE6\x88\xBF\xE5\xAD\x90",                                  // 项目/房子
      "A\xC3\xB1o 2026/Edificio \xC3\x91 & C\xC3\xAD"
      "a (v2)",
  };
  for (const char* nombre : carpetas) {
    SCOPED_TRACE(nombre);
    const QString mostrada = QString::fromUtf8(nombre);
    const fs::path ruta = carpeta / "Mis Documentos" / nombre / "Casa.xml";
    EscribeProyecto(ruta);
    TF_VORLANT& f = Arranca();
    previstas.progresos.clear();
    // Opened and saved through the dialogs, as the system names the file.
    Abre(f, ruta);
    ASSERT_NE(f.estado.Proyecto(), nullptr);
    EXPECT_TRUE(f.windowTitle().endsWith(mostrada + "/Casa.xml")) << f.windowTitle().toStdString();
    Cambia(f, "Sala");
    Guarda(f);
    // Over a file another program changed; then made read-only.
    comun::CambiaEnDisco(ruta, comun::CAMBIO_EN_DISCO::EN_SU_SITIO_HORA_DEVUELTA, "\"Sala\"", "\"Aula\"");
    previstas.Responde(Respuesta::No);
    Guarda(f);
    fs::permissions(ruta, fs::perms::owner_read);
    Guarda(f);
    fs::permissions(ruta, fs::perms::owner_read | fs::perms::owner_write);
    // Under a name without its extension, which names a file that is there.
    previstas.Responde(Respuesta::No);
    previstas.EligeFichero((ruta.parent_path() / "Casa").string());
    Control<QToolButton>(&f, "SBGuardar")->click();

    // What named the file: two progress texts (opening, saving) and three questions or
    // notices.
    std::vector<QString> vistos(previstas.progresos.begin(), previstas.progresos.end());
    for (const plataforma::ui::MensajeVisto& m : previstas.mensajes) vistos.push_back(m.mostrado);
    int con_ruta = 0;
    for (const QString& t : vistos) {
      if (!t.contains("Casa")) continue;
      ++con_ruta;
      EXPECT_TRUE(t.contains(mostrada + "/Casa")) << t.toStdString();
    }
    EXPECT_EQ(con_ruta, 2 + 3);
    LiberaFormularios();
    previstas.mensajes.clear();
    fs::remove_all(carpeta / "Mis Documentos");
  }
}

// A reopened project shows the EnergyPlus version it was saved with, and "Resultados
// EnergyPlus" reads the results of that version before any export.
TEST_F(Rutas, ResultadosDeLaVersionDelProyecto) {
  const fs::path ruta = carpeta / "proyectos/Casa/Casa.xml";
  EscribeProyecto(ruta, " EPLUS_VERSION=\"8.6\"");
  Escribe(carpeta / "proyectos/Casa/Casa_EPLUS8.6.csv", CsvResultados());
  TF_VORLANT& f = Arranca();
  f.estado.configuracion.MODO_EDITOR = true;
  f.estado.configuracion.F_VERSION_EPLUS = "7.1";
  Abre(f, ruta);
  ASSERT_NE(f.estado.Proyecto(), nullptr);
  EXPECT_EQ(Control<plataforma::ui::ListaDesplegable>(f.TS_EPLUS, "CB_VERSIONEP")->Text(), "8.6");
  previstas.mensajes.clear();
  Control<QToolButton>(&f, "SB_EPRES")->click();
  EXPECT_EQ(Textos(), std::vector<std::string>{});
  EXPECT_TRUE(f.ResultadosEPlus()->isVisible());
}
