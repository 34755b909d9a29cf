// Project commands (new, create, open, save), the set-up of a loaded building and the
// catalogue's loading, checking, purging and saving, driven through the window layer
// with every message and file dialog answered in advance.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "control.h"
#include "OBJ2XML.h"
#include "U_3dviewer.h"
#include "U_bd.h"
#include "Unit1.h"
#include "Utiles.h"
#include "XML2OBJ.h"
#include "XML_CATALOGO.h"
#include "XML_CERRAMIENTO.h"
#include "XML_DATOSHU.h"
#include "XML_GEOMETRIA.h"
#include "XML_HORARIOS.h"
#include "XML_PLANTA_LOCAL.h"
#include "XML_PROYECTO.h"
#include "XML_SOMBRA_GRUPO.h"
#include "../limite_escritura.h"
#include "carpeta_programa.h"
#include "formularios.h"
#include "panel_elemento.h"
#include "rejillas_propiedades.h"
#include "ui/dialogos.h"
#include "os/files.h"
#include "os/texto.h"
#include "ui/texto.h"
#include "usa_planos.h"

namespace fs = std::filesystem;
using plataforma::ui::Respuesta;
using plataforma::ui::RespuestasPrevistas;

namespace {

// A name taken refused, and what to do instead to add or change a storey.
const std::string YA_EXISTE =
    A("Ya existe un proyecto con este nombre, elija otro nombre.\n"
      "Para añadir o cambiar una planta, cree un proyecto nuevo con todos los planos y vuelva a hacer en "
      "él sus cambios: empieza con las composiciones, los horarios y la ocupación por defecto.");

// The file's lines, sorted (one element per line). Ids are computed over the values
// held, and an empty text is written as " ": the first file of a project made in
// memory has other ids than the ones read back, but the same elements.
std::vector<std::string> Lineas(const std::string& texto) {
  std::vector<std::string> l;
  std::istringstream s(texto);
  for (std::string linea; std::getline(s, linea);) l.push_back(linea);
  std::sort(l.begin(), l.end());
  return l;
}

const std::string CATALOGO_PROGRAMA = std::string(SOURCE_DIR) + "/data/database/bd_programa.xml";

class Proyecto : public CarpetaPrograma {
 protected:
  bool ConCatalogoDelPrograma() {
    if (!fs::exists(CATALOGO_PROGRAMA)) return false;
    fs::copy_file(CATALOGO_PROGRAMA, carpeta / "database/bd_programa.xml",
                  fs::copy_options::overwrite_existing);
    return true;
  }
  // Writes a project file with a building of `n` spaces and returns its path.
  std::string EscribeProyecto(const std::string& nombre, int n, bool sin_techo = false,
                              XML_PROYECTO* catalogo = nullptr) {
    const fs::path ruta = carpeta / "proyectos" / nombre / (nombre + ".xml");
    fs::create_directories(ruta.parent_path());
    XML_PROYECTO p;
    LlenaEdificio(p, catalogo, n, sin_techo);
    EXPECT_TRUE(OBJ2XML(ruta.string(), &p).escribir());
    // Catalogue objects the project only borrowed go back before it is freed.
    for (XML_BASE* e : std::vector<XML_BASE*>(p.objetos))
      if (!p.posee(e)) p.quitar_objeto(e);
    return ruta.string();
  }
  // The Editor grid showing `e` alone, its cell of the variable `clave` chosen as the
  // active one: what a click on that cell does. The grid.
  plataforma::ui::RejillaCadenas* EligeCelda(TF_VORLANT& f, XML_BASE* e, const char* clave) {
    f.seleccion = {e};
    f.ActualizaSeleccion();
    plataforma::ui::RejillaCadenas* g = Control<plataforma::ui::RejillaCadenas>(f.TS_EDITOR, "SG_EDITOR");
    const XML_VBLE* v = e->buscar_variable(clave, 0);
    for (int r = 0; r < g->RowCount(); ++r)
      for (int c = 0; c < g->ColCount(); ++c)
        if (f.rejillas->VariableCelda(g, f.estado.Proyecto(), r, c) == v) g->SetCurrentCell(c, r);
    f.rejillas->rejilla_activa = g;
    f.rejillas->MuestraElemento();
    return g;
  }
};

// ---- Names and creation -----------------------------------------------------------------

TEST_F(Proyecto, CreatingProjectsFromTypedNames) {
  TF_VORLANT& f = Arranca();
  const std::string aviso_acentos =
      "AVISO|" +
      A("El nombre del archivo no puede contener acentos ni \"ñ\". Estos carácteres serán eliminados.");
  const std::string ya_existe = "Vorlant|" + YA_EXISTE;
  const std::string sin_carpeta = "Vorlant|No se ha podido crear el directorio.";
  fs::create_directories(carpeta / "proyectos/Ocupado");
  struct Caso {
    std::string nombre;  // UTF-8
    bool creado;
    std::string queda;                  // E_PROY_NAME afterwards
    std::string fichero;                // under proyectos/, when created
    std::vector<std::string> mensajes;  // caption|text
  };
  const std::vector<Caso> casos = {
      {"", false, "", "", {"Vorlant|Debe indicar un nombre para poder guardar el proyecto."}},
      {"Año Piñón", true, "Ano Pinon", "Ano Pinon/Ano Pinon.xml", {aviso_acentos}},
      {"ÁREA", true, "aREA", "aREA/aREA.xml", {aviso_acentos}},
      {"Ñüç", true, "Nüç", "Nüç/Nüç.xml", {aviso_acentos}},
      // The name as typed, dots and all; a typed ".xml" is the file's extension.
      {"Casa.v2", true, "Casa.v2", "Casa.v2/Casa.v2.xml", {}},
      {"obra.xml", true, "obra.xml", "obra/obra.xml", {}},
      {"Ocupado", false, "Ocupado", "", {ya_existe}},
      {"../fuera",
       false,
       "../fuera",
       "",
       {"Vorlant|El nombre \"../fuera\" no puede ser el nombre de un archivo, elija otro nombre."}},
      {"..",
       false,
       "..",
       "",
       {"Vorlant|El nombre \"..\" no puede ser el nombre de un archivo, elija otro nombre."}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    previstas.mensajes.clear();
    usa_planos::Teclea(usa_planos::CajaNombre(f.TS_VORLANT), QString::fromStdString(c.nombre));
    EXPECT_EQ(f.CreaProyecto(), c.creado);
    EXPECT_EQ(usa_planos::CajaNombre(f.TS_VORLANT)->text().toStdString(), c.queda);
    std::vector<std::string> esperados;
    for (const auto& m : c.mensajes) esperados.push_back(m);
    EXPECT_EQ(Textos(), esperados);
    if (!c.creado) continue;
    const std::string ruta = carpeta.string() + "/proyectos/" + A(c.fichero);
    ASSERT_NE(f.estado.Proyecto(), nullptr);
    EXPECT_EQ(f.estado.Proyecto()->name, ruta);
    EXPECT_TRUE(fs::exists(plataforma::RutaLocal(ruta)));
    EXPECT_EQ(plataforma::ui::AAnsi(f.windowTitle()), "Vorlant. " + ruta);
    // Default data: general data named after the project, hot water, templates.
    auto* datos = dynamic_cast<XML_DATOSHU*>(f.estado.Proyecto()->objeto_de_tipo("DATOS_HU", 0));
    ASSERT_NE(datos, nullptr);
    EXPECT_EQ(datos->name, ruta);
    EXPECT_EQ(datos->nomPro, SinExtension(NombreFicheroDe(ruta)));  // the file's name
    ASSERT_NE(f.estado.Proyecto()->objeto_de_tipo("SISTEMA_ACS", 0), nullptr);
    EXPECT_EQ(f.estado.Proyecto()->objeto_de_tipo("SISTEMA_ACS", 0)->name, "SistemaACS");
    EXPECT_EQ(f.estado.Proyecto()->plantilla_ctehexml, carpeta.string() + "/database/plantilla.ctehexml");
  }
  EXPECT_FALSE(fs::exists(carpeta / "fuera"));

  // Without the projects folder nothing can be created.
  fs::remove_all(carpeta / "proyectos");
  previstas.mensajes.clear();
  usa_planos::Teclea(usa_planos::CajaNombre(f.TS_VORLANT), "Nuevo");
  EXPECT_FALSE(f.CreaProyecto());
  EXPECT_EQ(Textos(), std::vector<std::string>{sin_carpeta});
}

TEST_F(Proyecto, FreeNameProposalAndNewCommand) {
  Escribe(carpeta / "proyectos/ProyectoNuevo2/ProyectoNuevo2.xml", "<PROYECTO_VORLANT/>");
  fs::create_directories(carpeta / "proyectos/ProyectoNuevo1");  // folder without its file
  TF_VORLANT& f = Arranca();
  EXPECT_EQ(f.NombreProyectoNuevo(), "ProyectoNuevo1");
  EXPECT_FALSE(f.CreaProyecto());
  EXPECT_EQ(Textos(), std::vector<std::string>{"Vorlant|" + YA_EXISTE});
  Escribe(carpeta / "proyectos/ProyectoNuevo1/ProyectoNuevo1.xml", "<PROYECTO_VORLANT/>");
  usa_planos::Teclea(usa_planos::CajaNombre(f.TS_VORLANT), "");
  f.SB_HU->show();
  f.CB_VISTA3D->SetChecked(true);
  f.SBNuevo->click();
  EXPECT_EQ(usa_planos::CajaNombre(f.TS_VORLANT)->text(), "ProyectoNuevo3");
  EXPECT_FALSE(f.CB_VISTA3D->Checked());
  EXPECT_FALSE(F_VORLANT->Vista3D()->isVisible());
  EXPECT_TRUE(f.SB_HU->isHidden());
  EXPECT_EQ(f.PC_GENERAL->currentWidget(), f.TS_VORLANT);
}

// ---- Opening --------------------------------------------------------------------------------

TEST_F(Proyecto, OpenRefusalsKeepTheCurrentProject) {
  const std::string bueno = EscribeProyecto("Bueno", 1);
  Escribe(carpeta / "proyectos/Otro/otro.xml", "<?xml version=\"1.0\"?>\n<OTRA_COSA a=\"1\"/>\n");
  Escribe(carpeta / "proyectos/Roto/roto.xml", "<PROYECTO_VORLANT><LOCAL name=\"x\"");
  Escribe(carpeta / "proyectos/Mayus/MAYUS.XML", "<PROYECTO_VORLANT/>");
  fs::create_directories(carpeta / "proyectos/Cero");
  fs::create_symlink("/dev/zero", carpeta / "proyectos/Cero/cero.xml");
  fs::create_directories(carpeta / "proyectos/Fifo");
  ASSERT_EQ(::mkfifo((carpeta / "proyectos/Fifo/fifo.xml").c_str(), 0600), 0);
  fs::create_directories(carpeta / "proyectos/Carpeta.xml");
  TF_VORLANT& f = Arranca();
  previstas.EligeFichero(bueno);
  f.SBAbrir->click();
  ASSERT_NE(f.estado.Proyecto(), nullptr);
  XML_PROYECTO* actual = f.estado.Proyecto();
  ASSERT_EQ(previstas.dialogos.size(), 1u);
  EXPECT_EQ(previstas.dialogos[0].dialogo.carpeta_inicial, carpeta.string() + "/proyectos");
  EXPECT_EQ(previstas.dialogos[0].dialogo.filtro, "Proyecto Vorlant (*.xml)|*.XML");

  struct Caso {
    std::string fichero;  // "" cancels the dialog
    std::string mensaje;
  };
  const std::vector<Caso> casos = {
      {"", ""},
      {(carpeta / "proyectos/Mayus/MAYUS.XML").string(), "Aviso|" + A("Archivo de extensión no reconocida")},
      {(carpeta / "proyectos/no_esta.xml").string(), "Aviso|El archivo seleccionado no existe"},
      {(carpeta / "proyectos/Otro/otro.xml").string(),
       "Aviso|" + A("El archivo no tiene información de la aplicación") + "\nEl fichero " +
           (carpeta / "proyectos/Otro/otro.xml").string() +
           " no es un proyecto (falta el elemento PROYECTO_VORLANT)"},
      {(carpeta / "proyectos/Roto/roto.xml").string(),
       "Aviso|" + A("El archivo no tiene información de la aplicación") + "\nNo se puede leer el fichero " +
           (carpeta / "proyectos/Roto/roto.xml").string() +
           ": Error: Unexpected token found (linea 1, columna 34)"},
      // Not files at all: refused before they are read, not read for ever.
      {(carpeta / "proyectos/Cero/cero.xml").string(),
       "Aviso|" + A("El archivo no tiene información de la aplicación") + "\nNo se puede leer el fichero " +
           (carpeta / "proyectos/Cero/cero.xml").string() + ": no es un fichero normal"},
      {(carpeta / "proyectos/Fifo/fifo.xml").string(),
       "Aviso|" + A("El archivo no tiene información de la aplicación") + "\nNo se puede leer el fichero " +
           (carpeta / "proyectos/Fifo/fifo.xml").string() + ": no es un fichero normal"},
      {(carpeta / "proyectos/Carpeta.xml").string(),
       "Aviso|" + A("El archivo no tiene información de la aplicación") + "\nNo se puede leer el fichero " +
           (carpeta / "proyectos/Carpeta.xml").string() + ": es una carpeta"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.fichero);
    previstas.mensajes.clear();
    if (c.fichero.empty()) previstas.CancelaDialogo();
    else previstas.EligeFichero(c.fichero);
    f.SBAbrirClick();
    EXPECT_EQ(f.estado.Proyecto(), actual);
    EXPECT_EQ(f.estado.Proyecto()->name, bueno);
    EXPECT_EQ(Textos(), c.mensaje.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.mensaje});
  }
}

TEST_F(Proyecto, AnAccentedPathOpensAndSavesWhereItWas) {
  const std::string nombre = "Ñandú Ávila";
  const fs::path ruta_utf8 = carpeta / "proyectos" / nombre / (nombre + ".xml");
  {
    XML_PROYECTO p;
    LlenaEdificio(p, nullptr, 1);
    fs::create_directories(ruta_utf8.parent_path());
    EXPECT_TRUE(OBJ2XML(A(ruta_utf8.string()), &p).escribir());
  }
  ASSERT_TRUE(fs::exists(ruta_utf8));
  TF_VORLANT& f = Arranca();
  previstas.EligeFichero(A(ruta_utf8.string()));
  f.SBAbrirClick();
  ASSERT_NE(f.estado.Proyecto(), nullptr);
  EXPECT_EQ(f.estado.Proyecto()->name, A(ruta_utf8.string()));
  for (const auto& m : previstas.mensajes) EXPECT_EQ(m.texto.find("acentos"), std::string::npos) << m.texto;
  // Saved where it was opened.
  previstas.EligeFichero(f.estado.Proyecto()->name);
  const auto antes_guardar = fs::last_write_time(ruta_utf8);
  f.SBGuardarClick();
  EXPECT_EQ(f.estado.Proyecto()->name, A(ruta_utf8.string()));
  EXPECT_GE(fs::last_write_time(ruta_utf8), antes_guardar);
  EXPECT_EQ(std::distance(fs::directory_iterator(carpeta / "proyectos"), fs::directory_iterator()), 1);
}

// ---- Loaded-building set-up ---------------------------------------------------------------

TEST_F(Proyecto, SetUpOfALoadedBuilding) {
  // Two spaces without roof, one space whose only wall is written in small letters,
  // one with its own occupancy schedule, and general data of its own.
  const fs::path ruta = carpeta / "proyectos/Casa/Casa.xml";
  {
    XML_PROYECTO p;
    LlenaEdificio(p, nullptr, 2, true);
    std::vector<XML_BASE*> muros;
    p.objetos_de_tipo("CERRAMIENTO", muros);
    auto* propio = new XML_DISTRIBUCION();
    propio->name = "MiOcupacion";
    propio->actualizar_hash();
    p.agregar_objeto(propio, false);
    dynamic_cast<XML_LOCAL*>(p.buscar_por_nombre("Local1"))->distri_ocu = propio;
    for (XML_BASE* e : muros) {
      auto* c = dynamic_cast<XML_CERRAMIENTO*>(e);
      if (c->local->name == "Local2" && c->subtipo == "Muro_Exterior") c->subtipo = "muro_exterior";
    }
    auto* datos = new XML_DATOSHU();
    datos->name = "Datos de la casa";
    datos->anio = "1975";
    datos->actualizar_hash();
    p.agregar_objeto(datos, false);
    fs::create_directories(ruta.parent_path());
    EXPECT_TRUE(OBJ2XML(ruta.string(), &p).escribir());
  }
  TF_VORLANT& f = Arranca();
  previstas.EligeFichero(ruta.string());
  f.SBAbrirClick();
  ASSERT_NE(f.estado.Proyecto(), nullptr);
  XML_PROYECTO& p = *f.estado.Proyecto();
  const std::string cola = A(" Esto dará problemas en la Herramienta Unificada.");
  // The spaces' warnings of the load come in one list, shown once.
  EXPECT_EQ(Textos(), (std::vector<std::string>{"AVISO|El local Local1 no tiene un techo definido." + cola +
                                                    "\nEl local Local2 no tiene una pared definida." + cola +
                                                    "\nEl local Local2 no tiene un techo definido." + cola,
                                                "Aviso|" +
                                                    A("El proyecto tiene nuevos elementos que no están en "
                                                      "la base de datos. \n") +
                                                    "Elem_1: MiOcupacion\n"}));
  // Editing view, 3D view fed with the building.
  EXPECT_EQ(f.PC_GENERAL->currentWidget(), f.TS_EDITOR);
  EXPECT_FALSE(f.PC_GENERAL->isTabVisible(f.PC_GENERAL->indexOf(f.TS_VORLANT)));
  EXPECT_TRUE(f.CB_VISTA3D->Checked());
  EXPECT_TRUE(F_VORLANT->Vista3D()->isVisible());
  EXPECT_FALSE(F_VORLANT->Vista3D()->contornos.empty());
  // General data kept; hot water added once.
  std::vector<XML_BASE*> l;
  p.objetos_de_tipo("DATOS_HU", l);
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0]->name, "Datos de la casa");
  EXPECT_EQ(dynamic_cast<XML_DATOSHU*>(l[0])->anio, "1975");
  p.objetos_de_tipo("SISTEMA_ACS", l);
  EXPECT_EQ(l.size(), 1u);
  // Schedules: the own one kept, the empty slots filled with the defaults.
  auto* local1 = dynamic_cast<XML_LOCAL*>(p.buscar_por_nombre("Local1"));
  auto* local2 = dynamic_cast<XML_LOCAL*>(p.buscar_por_nombre("Local2"));
  EXPECT_EQ(local1->distri_ocu->name, "MiOcupacion");
  EXPECT_EQ(local1->distri_ilu->name, "distriLucesEquipos");
  EXPECT_EQ(local2->distri_ocu->name, "distriOcupantes");
  EXPECT_EQ(local2->distri_ven, local2->distri_ocu);
  EXPECT_EQ(local2->distri_termocal->name, "distriTermoCal");
  EXPECT_EQ(local2->distri_termoref->name, "distriTermoRef");
  EXPECT_DOUBLE_EQ(local2->distri_termocal->valor_hora(100), 20.0);
  EXPECT_DOUBLE_EQ(local2->distri_termoref->valor_hora(5000), 25.0);
  EXPECT_EQ(local2->distri_ocu->basedatos, "Si");
  XML_BASE* defecto = local2->distri_ocu;
  EXPECT_NE(f.estado.basedatos.proyecto->buscar_por_hash(defecto->hash), nullptr);

  // A second building: the catalogue keeps its schedules, the new spaces get the same.
  const std::string otra = EscribeProyecto("Otra", 3);
  const size_t en_catalogo = f.estado.basedatos.proyecto->objetos.size();
  previstas.EligeFichero(otra);
  f.SBAbrirClick();
  EXPECT_EQ(f.estado.basedatos.proyecto->objetos.size(), en_catalogo);
  auto* otro_local = dynamic_cast<XML_LOCAL*>(f.estado.Proyecto()->buscar_por_nombre("Local3"));
  ASSERT_NE(otro_local->distri_ocu, nullptr);
  EXPECT_EQ(otro_local->distri_ocu->hash, defecto->hash);
}

TEST_F(Proyecto, ABuildingWithoutPolygonsLeavesThe3DViewOff) {
  Escribe(carpeta / "proyectos/Vacio/Vacio.xml",
          "<?xml version=\"1.0\"?>\n<PROYECTO_VORLANT name=\"x\">\n\t<PLANTA hash=\"p1\" "
          "name=\"P01\"/>\n</PROYECTO_VORLANT>\n");
  TF_VORLANT& f = Arranca();
  f.CB_VISTA3D->SetChecked(true);
  previstas.EligeFichero((carpeta / "proyectos/Vacio/Vacio.xml").string());
  f.SBAbrirClick();
  ASSERT_NE(f.estado.Proyecto(), nullptr);
  EXPECT_FALSE(f.CB_VISTA3D->Checked());
  EXPECT_FALSE(F_VORLANT->Vista3D()->isVisible());
}

// ---- Catalogue --------------------------------------------------------------------------------

// A small catalogue: a program layer and composition, and a user composition that
// uses the program layer.
void EscribeCatalogos(const fs::path& carpeta) {
  XML_PROYECTO programa, usuario;
  auto* capa = new XML_CAPAMATERIAL();
  capa->name = "Ladrillo perforado";
  capa->THICKNESS = 0.115;
  capa->CONDUCTIVITY = 0.35;
  capa->actualizar_hash();
  programa.agregar_objeto(capa, false);
  auto* muro = new XML_COMPOSICION_CERRAMIENTO();
  muro->name = "Fachada";
  muro->subtipo = "Muro_Exterior";
  muro->insertar_capa(capa, -1);
  muro->actualizar_hash();
  programa.agregar_objeto(muro, false);
  EXPECT_TRUE(OBJ2XML((carpeta / "database/bd_programa.xml").string(), &programa).escribir());
  // The user's composition refers to the layer as the program file holds it.
  XML_PROYECTO leido;
  EXPECT_TRUE(XML2OBJ((carpeta / "database/bd_programa.xml").string(), &leido, false).leer());
  capa = dynamic_cast<XML_CAPAMATERIAL*>(leido.buscar_por_nombre("Ladrillo perforado"));
  auto* propia = new XML_COMPOSICION_CERRAMIENTO();
  propia->name = "Mi fachada";
  propia->usuario = 1;
  propia->insertar_capa(capa, -1);
  propia->insertar_capa(capa, -1);
  propia->actualizar_hash();
  usuario.agregar_objeto(propia, false);
  EXPECT_TRUE(OBJ2XML((carpeta / "database/bd_user.xml").string(), &usuario).escribir());
  usuario.quitar_objeto(propia);
  leido.agregar_objeto(propia, false);  // freed with the layer's registry
}

// A schedule made in the editor is itself after a save: a copy of a default schedule,
// assigned to a space through the catalogue browser and saved, keeps its id when the
// project is read back, in this start and in the next, and the catalogue (and the user
// catalogue written on closing) holds it, and its day type, once.
TEST_F(Proyecto, AScheduleMadeInTheEditorKeepsItsIdThroughASave) {
  if (!ConCatalogoDelPrograma()) GTEST_SKIP() << CATALOGO_PROGRAMA << " is missing";
  const std::string ruta = EscribeProyecto("Horario", 1);
  TF_VORLANT& f = Arranca();
  previstas.EligeFichero(ruta);
  f.SBAbrirClick();
  ASSERT_NE(f.estado.Proyecto(), nullptr);
  EXPECT_EQ(Textos(), std::vector<std::string>{});
  auto* local = dynamic_cast<XML_LOCAL*>(f.estado.Proyecto()->buscar_por_nombre("Local1"));
  ASSERT_TRUE(local && local->distri_ocu);
  EXPECT_EQ(local->distri_ocu->name, "distriOcupantes");

  // "Editar" on the space's occupancy cell, "Crear nuevo elemento", "Asigna elemento".
  EligeCelda(f, local, "distri_ocu");
  ASSERT_TRUE(f.panel_elemento->B_DISTRIVIEW->isVisibleTo(f.panel_elemento->P_HELP_DISTRI));
  f.panel_elemento->B_DISTRIVIEW->click();
  ASSERT_TRUE(F_VORLANT->VentanaBd()->isVisible());
  QTest::mouseClick(F_VORLANT->VentanaBd()->B_ADD, Qt::LeftButton);
  ASSERT_EQ(F_VORLANT->VentanaBd()->seleccion.size(), 1u);
  XML_BASE* copia = F_VORLANT->VentanaBd()->seleccion[0];
  EXPECT_EQ(copia->name, "Copia de distriOcupantes");
  ASSERT_TRUE(F_VORLANT->VentanaBd()->B_SEL->isVisibleTo(F_VORLANT->VentanaBd()));
  QTest::mouseClick(F_VORLANT->VentanaBd()->B_SEL, Qt::LeftButton);
  ASSERT_EQ(local->distri_ocu, copia);
  const std::string id = copia->hash;
  previstas.EligeFichero(ruta);
  ASSERT_TRUE(f.SBGuardarClick());
  EXPECT_EQ(copia->hash, id);

  // The catalogue's elements of a name, and the project's schedule of the space.
  auto en_catalogo = [](const TF_VORLANT& v, const std::string& nombre) {
    return std::count_if(v.estado.basedatos.proyecto->objetos.begin(),
                         v.estado.basedatos.proyecto->objetos.end(),
                         [&](const XML_BASE* e) { return e->name == nombre; });
  };
  auto del_local = [](const TF_VORLANT& v) {
    auto* l = dynamic_cast<XML_LOCAL*>(v.estado.Proyecto()->buscar_por_nombre("Local1"));
    return l ? l->distri_ocu : nullptr;
  };
  // Read back in this start, in the next (the user catalogue written on closing): the
  // catalogue's own schedule, nothing new.
  for (int arranque = 0; arranque < 2; ++arranque) {
    SCOPED_TRACE(arranque);
    TF_VORLANT& v = arranque == 0 ? f : Arranca();
    previstas.mensajes.clear();
    previstas.EligeFichero(ruta);
    v.SBAbrirClick();
    ASSERT_NE(v.estado.Proyecto(), nullptr);
    EXPECT_EQ(Textos(), std::vector<std::string>{});
    const XML_DISTRIBUCION* leida = del_local(v);
    ASSERT_NE(leida, nullptr);
    EXPECT_EQ(leida->name, "Copia de distriOcupantes");
    EXPECT_EQ(leida->hash, id);
    EXPECT_EQ(en_catalogo(v, "Copia de distriOcupantes"), 1);
    EXPECT_EQ(en_catalogo(v, "diaOcu"), 1);
    EXPECT_EQ(v.estado.basedatos.proyecto->buscar_por_hash(id)->name, "Copia de distriOcupantes");
    v.close();
    XML_PROYECTO usuario;
    ASSERT_TRUE(XML2OBJ((carpeta / "database/bd_user.xml").string(), &usuario, false).leer());
    EXPECT_EQ(std::count_if(usuario.objetos.begin(), usuario.objetos.end(),
                            [](const XML_BASE* e) { return e->name == "Copia de distriOcupantes"; }),
              1);
    EXPECT_EQ(std::count_if(usuario.objetos.begin(), usuario.objetos.end(),
                            [](const XML_BASE* e) { return e->name == "diaOcu"; }),
              1);
  }
}

// "Asigna elemento" in the catalogue browser puts in a space's schedule slot only what
// the grid's list of that slot offers: a set-point schedule is refused for occupancy,
// said, and the slot keeps its schedule; a fraction schedule is taken.
TEST_F(Proyecto, TheBrowserPutsInASlotOnlyWhatTheSlotTakes) {
  const std::string ruta = EscribeProyecto("Ranuras", 1);
  TF_VORLANT& f = Arranca();
  previstas.EligeFichero(ruta);
  f.SBAbrirClick();
  auto* local = dynamic_cast<XML_LOCAL*>(f.estado.Proyecto()->buscar_por_nombre("Local1"));
  ASSERT_TRUE(local && local->distri_ocu);
  XML_DISTRIBUCION* antes = local->distri_ocu;
  XML_BASE* consigna = f.estado.basedatos.proyecto->buscar_por_nombre("distriTermoCal");
  XML_BASE* fraccion = f.estado.basedatos.proyecto->buscar_por_nombre("distriLucesEquipos");
  ASSERT_TRUE(consigna && fraccion);

  EligeCelda(f, local, "distri_ocu");
  f.panel_elemento->B_DISTRIVIEW->click();
  TF_DB* bd = F_VORLANT->VentanaBd();
  ASSERT_TRUE(bd->isVisible());
  previstas.mensajes.clear();
  bd->seleccion = {consigna};
  bd->mostrar_elemento();
  ASSERT_TRUE(bd->B_SEL->isVisibleTo(bd));
  QTest::mouseClick(bd->B_SEL, Qt::LeftButton);
  EXPECT_EQ(local->distri_ocu, antes);
  ASSERT_EQ(Textos().size(), 1u);
  EXPECT_EQ(Textos()[0].rfind("Aviso|" + A("La distribución \"distriTermoCal\" no sirve para "), 0), 0u)
      << Textos()[0];
  EXPECT_TRUE(bd->isVisible());

  previstas.mensajes.clear();
  bd->seleccion = {fraccion};
  bd->mostrar_elemento();
  QTest::mouseClick(bd->B_SEL, Qt::LeftButton);
  EXPECT_EQ(local->distri_ocu, fraccion);
  EXPECT_TRUE(Textos().empty());
}

// A shading's transmittance schedule: its list offers fractions only (no set points),
// and the one chosen is there again after a save and a new start.
TEST_F(Proyecto, AShadingKeepsItsTransmittanceScheduleThroughASave) {
  const std::string ruta = EscribeProyecto("Toldo", 1);
  for (const char* elegida : {"distriOcupantes", "Mi toldo"}) {
    SCOPED_TRACE(elegida);
    TF_VORLANT& f = Arranca();
    previstas.EligeFichero(ruta);
    f.SBAbrirClick();
    XML_PROYECTO& p = *f.estado.Proyecto();
    auto* sombra = dynamic_cast<XML_SOMBRA*>(p.buscar_por_nombre("Toldo"));
    if (!sombra) {
      auto* pol = new XML_POLYGON();
      for (const auto& v : {std::array<double, 3>{0, -1, 3}, {2, -1, 3}, {2, 0, 3}, {0, 0, 3}})
        pol->agregar_vertice(v[0], v[1], v[2]);
      pol->name = "toldo";
      pol->actualizar_hash();
      p.agregar_objeto(pol, true);
      sombra = new XML_SOMBRA();
      sombra->ref_poligono = pol;
      sombra->name = "Toldo";
      sombra->actualizar_hash();
      p.agregar_objeto(sombra, true);
    }
    if (std::string(elegida) == "Mi toldo" && !f.estado.basedatos.proyecto->buscar_por_nombre(elegida)) {
      // A schedule of the user's own, a fraction of its own values.
      auto* dia = new XML_DIA_TIPO();
      dia->name = "Dia toldo";
      dia->valores.fill(0.3);
      dia->actualizar_hash();
      f.estado.basedatos.proyecto->agregar_objeto(dia, true);
      auto* distri = new XML_DISTRIBUCION();
      distri->name = elegida;
      distri->dias.fill(dia);
      distri->actualizar_hash();
      f.estado.basedatos.proyecto->agregar_objeto(distri, true);
    }
    f.rejillas->SG_EDITORDblClick(EligeCelda(f, sombra, "distri_transmitancia"));
    plataforma::ui::ListaDesplegable* lista = f.rejillas->CB_VBLES;
    ASSERT_FALSE(lista->isHidden());
    std::vector<std::string> entradas;
    for (int i = 0; i < lista->count(); ++i) entradas.push_back(lista->Item(i));
    EXPECT_EQ(std::count(entradas.begin(), entradas.end(), "distriTermoCal"), 0);
    EXPECT_EQ(std::count(entradas.begin(), entradas.end(), "distriTermoRef"), 0);
    const auto it = std::find(entradas.begin(), entradas.end(), elegida);
    ASSERT_NE(it, entradas.end()) << ::testing::PrintToString(entradas);
    lista->SetItemIndex(static_cast<int>(it - entradas.begin()));
    f.rejillas->CB_VBLESChange();
    ASSERT_NE(sombra->distri_transmitancia, nullptr);
    previstas.EligeFichero(ruta);
    ASSERT_TRUE(f.SBGuardarClick());
    EXPECT_EQ(Lee(ruta).find("distri_transmitancia=\" \""), std::string::npos);

    TF_VORLANT& g2 = Arranca();
    previstas.EligeFichero(ruta);
    g2.SBAbrirClick();
    auto* leida = dynamic_cast<XML_SOMBRA*>(g2.estado.Proyecto()->buscar_por_nombre("Toldo"));
    ASSERT_NE(leida, nullptr);
    ASSERT_NE(leida->distri_transmitancia, nullptr);
    EXPECT_EQ(leida->distri_transmitancia->name, elegida);
  }
}

// A project saved before vertices kept their millimetres (each coordinate written with
// two decimals) opens as it did: its references resolved, its catalogue elements known
// (no new-element message), its coordinates as the file gives them.
TEST_F(Proyecto, AProjectSavedWithTwoDecimalsOpensAsBefore) {
  if (!ConCatalogoDelPrograma()) GTEST_SKIP() << CATALOGO_PROGRAMA << " is missing";
  XML_PROYECTO catalogo;
  ASSERT_TRUE(XML2OBJ(CATALOGO_PROGRAMA, &catalogo, false).leer());
  for (XML_BASE* e : catalogo.objetos) e->basedatos = "Si";
  catalogo.recalcular_hashes();
  const fs::path ruta = carpeta / "proyectos/Antiguo/Antiguo.xml";
  fs::create_directories(ruta.parent_path());
  {
    XML_PROYECTO p;
    LlenaEdificio(p, &catalogo, 2);
    for (XML_BASE* e : p.objetos)
      if (auto* pol = dynamic_cast<XML_POLYGON*>(e))
        for (auto& v : pol->vertices) v->x += 0.1234, v->y -= 0.0567;
    ASSERT_TRUE(OBJ2XML(ruta.string(), &p).escribir());
    for (XML_BASE* e : std::vector<XML_BASE*>(p.objetos))
      if (!p.posee(e)) p.quitar_objeto(e);
  }
  // As the earlier writer wrote it: the coordinates with two decimals ("%.2f").
  std::string texto = Lee(ruta);
  for (size_t p = texto.find("_"); p != std::string::npos; p = texto.find("_", p + 1)) {
    const char letra = texto[p - 1];
    if ((letra != 'x' && letra != 'y' && letra != 'z') || texto[p - 2] != ' ') continue;
    const size_t abre = texto.find("=\"", p) + 2, cierra = texto.find('"', abre);
    texto.replace(abre, cierra - abre,
                  plataforma::FormateaReal2(plataforma::TextoAReal(texto.substr(abre, cierra - abre))));
  }
  ASSERT_NE(texto.find("x_0=\"0.12\""), std::string::npos);
  Escribe(ruta, texto);

  TF_VORLANT& f = Arranca();
  previstas.EligeFichero(ruta.string());
  f.SBAbrirClick();
  ASSERT_NE(f.estado.Proyecto(), nullptr);
  EXPECT_EQ(Textos(), std::vector<std::string>{});
  std::vector<XML_BASE*> muros;
  f.estado.Proyecto()->objetos_de_tipo_y_subtipo("CERRAMIENTO", "Muro_Exterior", muros);
  ASSERT_EQ(muros.size(), 4u);
  for (XML_BASE* e : muros) {
    const auto* muro = dynamic_cast<XML_CERRAMIENTO*>(e);
    ASSERT_TRUE(muro->composicion && muro->local && muro->poligono);
    const XML_BASE* en_catalogo = f.estado.basedatos.proyecto->buscar_por_hash(muro->composicion->hash);
    ASSERT_NE(en_catalogo, nullptr);
    EXPECT_EQ(en_catalogo->name, muro->composicion->name);
  }
  const auto* local = dynamic_cast<XML_LOCAL*>(f.estado.Proyecto()->buscar_por_nombre("Local1"));
  ASSERT_TRUE(local && local->poligono);
  EXPECT_EQ(local->poligono->vertices[0]->x, 0.12);
  EXPECT_EQ(local->poligono->vertices[0]->y, -0.06);
  EXPECT_FALSE(f.ProyectoCambiado());
}

// The check on opening says what becomes of each composition the catalogue does not hold
// as the project does: one it has nothing of that name of is new; one a user's element of
// its name holds with other values keeps its values under a name of its own; one a program
// element of its name holds with other values joins beside it. Opened again, nothing is
// new.
TEST_F(Proyecto, TheCheckOnOpeningSaysWhatBecomesOfEachElement) {
  const std::string nuevo =
      A("El proyecto tiene nuevos elementos que no están en la base de datos. \n") + "Elem_1: Otra fachada\n";
  const std::string renombrado =
      A("La base de datos tiene elementos del usuario con estos nombres y otros valores; los del proyecto "
        "se conservan con sus valores y pasan a llamarse así:\n") +
      "Mi fachada -> Mi fachada_1\n";
  const std::string de_programa =
      A("La base de datos tiene elementos del programa con estos nombres y otros valores; los del "
        "proyecto se conservan con sus valores y se añaden a la base de datos con el mismo nombre:\n") +
      "Fachada\n";
  struct Caso {
    bool cambia_programa, cambia_usuario, otra;
    std::string dicho;
  };
  const Caso casos[] = {
      {true, false, false, de_programa}, {false, true, false, renombrado},
      {false, false, true, nuevo},       {true, true, true, nuevo + "\n" + renombrado + "\n" + de_programa},
      {false, false, false, ""},
  };
  int n = 0;
  for (const Caso& caso : casos) {
    const std::string nombre = "Caso" + std::to_string(++n);
    SCOPED_TRACE(nombre);
    EscribeCatalogos(carpeta);
    TF_VORLANT& f = Arranca();
    ASSERT_EQ(f.estado.basedatos.proyecto->objetos.size(), 3u);
    // A project holding the catalogue's compositions, each on a wall, as the case has them.
    const fs::path ruta = carpeta / "proyectos" / nombre / (nombre + ".xml");
    {
      XML_PROYECTO p;
      EXPECT_TRUE(XML2OBJ((carpeta / "database/bd_programa.xml").string(), &p, false).leer());
      for (XML_BASE* e : p.objetos) e->basedatos = "Si";  // picked from the catalogue
      EXPECT_TRUE(XML2OBJ((carpeta / "database/bd_user.xml").string(), &p, false).leer());
      p.recalcular_hashes();
      auto* fachada = dynamic_cast<XML_COMPOSICION_CERRAMIENTO*>(p.buscar_por_nombre("Fachada"));
      auto* mia = dynamic_cast<XML_COMPOSICION_CERRAMIENTO*>(p.buscar_por_nombre("Mi fachada"));
      if (caso.cambia_programa) fachada->NAME = "otra";
      if (caso.cambia_usuario) mia->quitar_capa(0);
      std::vector<XML_COMPOSICION_CERRAMIENTO*> compos{fachada, mia};
      if (caso.otra) {
        auto* otra = dynamic_cast<XML_COMPOSICION_CERRAMIENTO*>(fachada->clonar());
        otra->name = "Otra fachada";
        otra->basedatos = "No";
        otra->usuario = 1;
        otra->actualizar_hash();
        EXPECT_TRUE(p.agregar_objeto(otra, false));
        compos.push_back(otra);
      }
      p.recalcular_hashes();
      LlenaEdificio(p, nullptr, 2);
      std::vector<XML_BASE*> muros;
      p.objetos_de_tipo_y_subtipo("CERRAMIENTO", "Muro_Exterior", muros);
      ASSERT_GE(muros.size(), compos.size());
      for (size_t i = 0; i < compos.size(); ++i)
        dynamic_cast<XML_CERRAMIENTO*>(muros[i])->composicion = compos[i];
      fs::create_directories(ruta.parent_path());
      EXPECT_TRUE(OBJ2XML(ruta.string(), &p).escribir());
    }
    previstas.EligeFichero(ruta.string());
    f.SBAbrirClick();
    EXPECT_EQ(Textos(), caso.dicho.empty() ? std::vector<std::string>{}
                                           : std::vector<std::string>{"Aviso|" + caso.dicho});
    // A program element changed joins beside its namesake, on the catalogue's own layer.
    std::vector<XML_BASE*> fachadas;
    for (XML_BASE* e : f.estado.basedatos.proyecto->objetos)
      if (e->name == "Fachada") fachadas.push_back(e);
    ASSERT_EQ(fachadas.size(), caso.cambia_programa ? 2u : 1u);
    auto* ultima = dynamic_cast<XML_COMPOSICION_CERRAMIENTO*>(fachadas.back());
    ASSERT_EQ(ultima->capas.size(), 1u);
    EXPECT_EQ(ultima->capas[0], f.estado.basedatos.proyecto->buscar_por_nombre("Ladrillo perforado"));

    // Opened again: nothing new; the user's element changed is the same "_1" again.
    previstas.mensajes.clear();
    previstas.EligeFichero(ruta.string());
    f.SBAbrirClick();
    EXPECT_EQ(Textos(), caso.cambia_usuario ? std::vector<std::string>{"Aviso|" + renombrado}
                                            : std::vector<std::string>{});
  }
}

TEST_F(Proyecto, SavingTheCatalogue) {
  EscribeCatalogos(carpeta);
  TF_VORLANT& f = Arranca();
  // The user file: the user composition with the program layer it uses.
  EXPECT_TRUE(f.GuardaBaseDatos(true));
  XML_PROYECTO usuario;
  EXPECT_TRUE(XML2OBJ((carpeta / "database/bd_user.xml").string(), &usuario, false).leer());
  std::vector<std::string> nombres;
  for (XML_BASE* e : usuario.objetos) nombres.push_back(e->name + "/" + e->basedatos);
  EXPECT_EQ(nombres, (std::vector<std::string>{"Ladrillo perforado/Si", "Mi fachada/No"}));
  EXPECT_EQ(Lee(carpeta / "guarda_bd.txt"), "Mi fachada\nEscribe proyecto\n");

  // Program copies are numbered after the ones there.
  Escribe(carpeta / "database/bd_programa1.xml", "x");
  Escribe(carpeta / "database/bd_programa2.xml", "x");
  EXPECT_EQ(f.NombreCopiaBaseDatos(), carpeta.string() + "/database/bd_programa3.xml");
  f.CB_MODIFICABD->SetChecked(true);
  f.SB_BDClick();
  XML_PROYECTO copia;
  EXPECT_TRUE(XML2OBJ((carpeta / "database/bd_programa3.xml").string(), &copia, false).leer());
  nombres.clear();
  for (XML_BASE* e : copia.objetos) nombres.push_back(e->name);
  EXPECT_EQ(nombres, (std::vector<std::string>{"Ladrillo perforado", "Fachada"}));
}

// A catalogue or a first project file that cannot be written is shown; the old file
// stays, and a project whose file could not be made leaves neither project nor folder.
TEST_F(Proyecto, SavesThatFailAreShown) {
  EscribeCatalogos(carpeta);
  const std::string usuario = Lee(carpeta / "database/bd_user.xml");
  TF_VORLANT& f = Arranca();
  const std::string fallo = "Aviso|No se ha podido guardar el fichero ";
  {
    LimiteEscritura lleno(0);
    ASSERT_TRUE(lleno.activo());
    EXPECT_FALSE(f.GuardaBaseDatos(true));
    f.SB_BD->click();  // the same, from the button
    usa_planos::Teclea(usa_planos::CajaNombre(f.TS_VORLANT), "Nuevo");
    EXPECT_FALSE(f.CreaProyecto());
    f.close();  // the user catalogue, on closing in editor mode
  }
  const std::vector<std::string> vistos = Textos();
  ASSERT_EQ(vistos.size(), 4u);
  for (const std::string& m : vistos) EXPECT_EQ(m.rfind(fallo, 0), 0u) << m;
  EXPECT_NE(vistos[2].find("/proyectos/Nuevo/Nuevo.xml"), std::string::npos) << vistos[2];
  EXPECT_NE(vistos[2].find(std::strerror(EFBIG)), std::string::npos) << vistos[2];  // and why
  EXPECT_EQ(Lee(carpeta / "database/bd_user.xml"), usuario);
  EXPECT_FALSE(fs::exists(carpeta / "database/bd_programa1.xml"));
  EXPECT_FALSE(fs::exists(carpeta / "proyectos/Nuevo"));
  EXPECT_EQ(f.estado.Proyecto(), nullptr);
}

TEST_F(Proyecto, AnUnreadableUserCatalogueIsNotOverwrittenOnClosing) {
  const std::string roto = "<PROYECTO_VORLANT><CAPA_MATERIAL name=\"a\"";
  Escribe(carpeta / "database/bd_user.xml", roto);
  TF_VORLANT& f = Arranca();
  EXPECT_TRUE(f.estado.configuracion.MODO_EDITOR);
  f.close();
  EXPECT_EQ(Lee(carpeta / "database/bd_user.xml"), roto);
}

// ---- Saving -------------------------------------------------------------------------------------

TEST_F(Proyecto, SaveNamesAndCancel) {
  TF_VORLANT& f = Arranca();
  usa_planos::Teclea(usa_planos::CajaNombre(f.TS_VORLANT), "Obra");
  ASSERT_TRUE(f.CreaProyecto());
  const std::string nombre = f.estado.Proyecto()->name;
  previstas.CancelaDialogo();
  f.SBGuardarClick();
  EXPECT_EQ(f.estado.Proyecto()->name, nombre);
  struct Caso {
    std::string elegido, escrito;
  };
  for (const Caso& c :
       {Caso{"obra", "obra.xml"}, Caso{"obra.XML", "obra.XML.xml"}, Caso{"otra.xml", "otra.xml"}}) {
    previstas.EligeFichero((carpeta / c.elegido).string());
    f.SBGuardarClick();
    EXPECT_TRUE(fs::exists(carpeta / c.escrito)) << c.escrito;
    EXPECT_EQ(f.estado.Proyecto()->name, (carpeta / c.escrito).string());
    EXPECT_EQ(plataforma::ui::AAnsi(f.windowTitle()), "Vorlant. " + (carpeta / c.escrito).string());
  }
  EXPECT_EQ(previstas.dialogos.back().dialogo.filtro, "Proyecto Vorlant (*.xml)|*.XML");
  // A file that cannot be written is reported; the name stays.
  previstas.EligeFichero((carpeta / "no/existe/x.xml").string());
  previstas.mensajes.clear();
  f.SBGuardarClick();
  EXPECT_EQ(previstas.mensajes.size(), 1u);
  EXPECT_EQ(f.estado.Proyecto()->name, (carpeta / "otra.xml").string());
}

// The save dialog offers the project's own file; a name the extension is added to is
// asked about before an existing file is replaced.
TEST_F(Proyecto, SaveOffersTheCurrentFileAndAsksBeforeReplacing) {
  TF_VORLANT& f = Arranca();
  usa_planos::Teclea(usa_planos::CajaNombre(f.TS_VORLANT), "Obra");
  ASSERT_TRUE(f.CreaProyecto());
  const std::string nombre = f.estado.Proyecto()->name;
  previstas.CancelaDialogo();
  EXPECT_FALSE(f.SBGuardarClick());
  ASSERT_EQ(previstas.dialogos.size(), 1u);
  EXPECT_TRUE(previstas.dialogos[0].guardar);
  EXPECT_EQ(previstas.dialogos[0].dialogo.nombre, nombre);
  EXPECT_EQ(previstas.dialogos[0].dialogo.carpeta_inicial, DirectorioDe(nombre));

  Escribe(carpeta / "ocupado.xml", "no tocar");
  previstas.mensajes.clear();
  previstas.EligeFichero((carpeta / "ocupado").string());
  previstas.Responde(Respuesta::No);
  EXPECT_FALSE(f.SBGuardarClick());
  ASSERT_EQ(previstas.mensajes.size(), 1u);
  EXPECT_EQ(previstas.mensajes[0].botones, plataforma::ui::Botones::SiNo);
  EXPECT_EQ(previstas.mensajes[0].texto,
            A("El archivo ") + (carpeta / "ocupado.xml").string() + A(" ya existe. ¿Desea reemplazarlo?"));
  EXPECT_EQ(Lee(carpeta / "ocupado.xml"), "no tocar");
  EXPECT_EQ(f.estado.Proyecto()->name, nombre);
  previstas.EligeFichero((carpeta / "ocupado").string());
  previstas.Responde(Respuesta::Si);
  EXPECT_TRUE(f.SBGuardarClick());
  EXPECT_NE(Lee(carpeta / "ocupado.xml"), "no tocar");
  EXPECT_EQ(f.estado.Proyecto()->name, (carpeta / "ocupado.xml").string());
}

// Closing with unsaved changes asks: save, discard or cancel; without changes (opened,
// saved, or set up and nothing edited) it closes without a word.
TEST_F(Proyecto, ClosingWithUnsavedChangesAsks) {
  struct Caso {
    const char* nombre;
    bool editar;
    std::vector<Respuesta> respuestas;
    bool guardar_elige;  // the save dialog is answered with the project's file
    bool cerrada;
    bool guardado;
  };
  const Caso casos[] = {
      {"sin cambios", false, {}, false, true, false},
      {"cancelar", true, {Respuesta::Cancelar}, false, false, false},
      {"descartar", true, {Respuesta::No}, false, true, false},
      {"guardar", true, {Respuesta::Si}, true, true, true},
      {"guardar y cancelar el dialogo", true, {Respuesta::Si}, false, false, false},
  };
  int n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const std::string ruta = EscribeProyecto("Casa" + std::to_string(++n), 2);
    TF_VORLANT& f = Arranca();
    previstas.EligeFichero(ruta);
    f.SBAbrirClick();
    ASSERT_NE(f.estado.Proyecto(), nullptr);
    EXPECT_FALSE(f.ProyectoCambiado());
    const std::string antes = Lee(ruta);
    if (c.editar) f.estado.Proyecto()->buscar_por_nombre("Local1")->name = "Cocina";
    previstas.mensajes.clear();
    for (Respuesta r : c.respuestas) previstas.Responde(r);
    const bool dialogo = !c.respuestas.empty() && c.respuestas[0] == Respuesta::Si;
    if (dialogo && c.guardar_elige) previstas.EligeFichero(ruta);
    else if (dialogo) previstas.CancelaDialogo();
    EXPECT_EQ(f.close(), c.cerrada);
    ASSERT_EQ(previstas.mensajes.size(), c.editar ? 1u : 0u);
    if (c.editar) {
      EXPECT_EQ(previstas.mensajes[0].botones, plataforma::ui::Botones::SiNoCancelar);
      EXPECT_EQ(previstas.mensajes[0].texto,
                A("El proyecto ha cambiado desde que se guardó. ¿Desea guardar los cambios?"));
    }
    EXPECT_EQ(Lee(ruta).find("Cocina") != std::string::npos, c.guardado);
    if (!c.guardado) {
      EXPECT_EQ(Lee(ruta), antes);
    }
    if (!c.cerrada) {
      EXPECT_NE(F_VORLANT->estado.Proyecto(), nullptr);
    }
  }
}

// A save remembers the text it wrote: nothing is unsaved after saving an edit, in
// place or under another name (the project takes that name after writing), and the
// next edit counts again.
TEST_F(Proyecto, ASaveLeavesNothingUnsaved) {
  const std::string ruta = EscribeProyecto("Guardado", 2);
  const std::string otra = (fs::path(ruta).parent_path() / "Otro.xml").string();
  TF_VORLANT& f = Arranca();
  previstas.EligeFichero(ruta);
  f.SBAbrirClick();
  ASSERT_NE(f.estado.Proyecto(), nullptr);
  for (const std::string& destino : {ruta, otra}) {
    SCOPED_TRACE(destino);
    f.estado.Proyecto()->buscar_por_nombre(destino == ruta ? "Local1" : "Cocina")->name =
        destino == ruta ? "Cocina" : "Sala";
    EXPECT_TRUE(f.ProyectoCambiado());
    previstas.EligeFichero(destino);
    ASSERT_TRUE(f.SBGuardarClick());
    EXPECT_EQ(f.estado.Proyecto()->name, destino);
    EXPECT_FALSE(f.ProyectoCambiado());
  }
  f.estado.Proyecto()->buscar_por_nombre("Sala")->name = "Comedor";
  EXPECT_TRUE(f.ProyectoCambiado());
}

// The fingerprint, taken from the ids, sees values written in place in elements read
// from the file (a polygon's vertex, a wall's reference), and a value put back is no
// change.
TEST_F(Proyecto, EditsOfElementsReadFromTheFileCountUntilPutBack) {
  const std::string ruta = EscribeProyecto("Ediciones", 2);
  TF_VORLANT& f = Arranca();
  previstas.EligeFichero(ruta);
  f.SBAbrirClick();
  ASSERT_NE(f.estado.Proyecto(), nullptr);
  XML_PROYECTO& p = *f.estado.Proyecto();
  auto* poligono = dynamic_cast<XML_POLYGON*>(p.buscar_por_nombre("planta1"));
  auto* local1 = dynamic_cast<XML_LOCAL*>(p.buscar_por_nombre("Local1"));
  auto* local2 = dynamic_cast<XML_LOCAL*>(p.buscar_por_nombre("Local2"));
  ASSERT_TRUE(poligono && local1 && local2);
  XML_CERRAMIENTO* muro = nullptr;
  for (XML_BASE* e : p.objetos)
    if (auto* c = dynamic_cast<XML_CERRAMIENTO*>(e); c && c->local == local1 && !muro) muro = c;
  ASSERT_NE(muro, nullptr);
  const double x = poligono->vertices[0]->x;
  struct Caso {
    const char* que;
    std::function<void()> cambia, deshace;
  };
  const Caso casos[] = {
      {"a vertex", [&] { poligono->vertices[0]->x = x + 0.01; }, [&] { poligono->vertices[0]->x = x; }},
      {"a reference", [&] { muro->local = local2; }, [&] { muro->local = local1; }},
  };
  EXPECT_FALSE(f.ProyectoCambiado());
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    c.cambia();
    EXPECT_TRUE(f.ProyectoCambiado());
    c.deshace();
    EXPECT_FALSE(f.ProyectoCambiado());
  }
  f.close();
}

// Opening another project over a changed one asks first; cancelling keeps the project
// and shows no open dialog, discarding opens the other one.
TEST_F(Proyecto, OpeningOverUnsavedChangesAsks) {
  const std::string uno = EscribeProyecto("Uno", 1), dos = EscribeProyecto("Dos", 2);
  TF_VORLANT& f = Arranca();
  previstas.EligeFichero(uno);
  f.SBAbrirClick();
  ASSERT_NE(f.estado.Proyecto(), nullptr);
  f.estado.Proyecto()->buscar_por_nombre("Local1")->name = "Cocina";
  previstas.dialogos.clear();
  previstas.mensajes.clear();
  previstas.Responde(Respuesta::Cancelar);
  f.SBAbrirClick();
  EXPECT_TRUE(previstas.dialogos.empty());
  ASSERT_EQ(previstas.mensajes.size(), 1u);
  EXPECT_EQ(previstas.mensajes[0].botones, plataforma::ui::Botones::SiNoCancelar);
  EXPECT_EQ(f.estado.Proyecto()->name, uno);
  previstas.Responde(Respuesta::No);
  previstas.EligeFichero(dos);
  f.SBAbrirClick();
  EXPECT_EQ(f.estado.Proyecto()->name, dos);
  EXPECT_EQ(Lee(uno).find("Cocina"), std::string::npos);
}

// The program's own default schedules are neither written into a saved project nor
// reported as new elements when one is opened (an older file holding them too); a
// default schedule edited in the project is the project's own and is kept.
TEST_F(Proyecto, DefaultSchedulesStayOutOfSavedProjects) {
  const std::string ruta = EscribeProyecto("Casa", 2);
  TF_VORLANT& f = Arranca();
  previstas.EligeFichero(ruta);
  f.SBAbrirClick();
  ASSERT_NE(f.estado.Proyecto(), nullptr);
  auto* local = dynamic_cast<XML_LOCAL*>(f.estado.Proyecto()->buscar_por_nombre("Local1"));
  ASSERT_NE(local->distri_ocu, nullptr);
  previstas.EligeFichero(ruta);
  ASSERT_TRUE(f.SBGuardarClick());
  const std::string guardado = Lee(ruta);
  for (const char* nombre :
       {"distriOcupantes", "distriLucesEquipos", "distriTermoRef", "distriTermoCal", "diaOcu", "diaTC"})
    EXPECT_EQ(guardado.find(nombre), std::string::npos) << nombre;
  // Still in the project in memory, and the spaces keep them.
  EXPECT_NE(f.estado.Proyecto()->buscar_por_nombre("distriOcupantes"), nullptr);
  EXPECT_EQ(local->distri_ocu->name, "distriOcupantes");

  // Reopened: no warning about them, the spaces get them again.
  Arranca();
  previstas.EligeFichero(ruta);
  F_VORLANT->SBAbrirClick();
  EXPECT_TRUE(Textos().empty()) << Textos().front();
  auto* otro = dynamic_cast<XML_LOCAL*>(F_VORLANT->estado.Proyecto()->buscar_por_nombre("Local1"));
  ASSERT_NE(otro->distri_termocal, nullptr);
  EXPECT_EQ(otro->distri_termocal->name, "distriTermoCal");

  // A file written with them (as earlier versions did) opens without the warning too.
  {
    XML_PROYECTO p;
    LlenaEdificio(p, nullptr, 1);
    auto* dia = new XML_DIA_TIPO();
    dia->name = "diaOcu";
    dia->valores.fill(0.5);
    dia->actualizar_hash();
    p.agregar_objeto(dia, false);
    auto* distri = new XML_DISTRIBUCION();
    distri->name = "distriOcupantes";
    distri->dias.fill(dia);
    distri->actualizar_hash();
    p.agregar_objeto(distri, false);
    EXPECT_TRUE(OBJ2XML(ruta, &p).escribir());
  }
  Arranca();
  previstas.EligeFichero(ruta);
  F_VORLANT->SBAbrirClick();
  EXPECT_TRUE(Textos().empty()) << Textos().front();
}

// The project named on the command line (as make run names the example's) is opened at
// start; a relative path is taken from the folder the program was started in.
TEST_F(Proyecto, TheProjectNamedOnTheCommandLineOpens) {
  const std::string ruta = EscribeProyecto("Ejemplo", 2);
  TF_VORLANT& f = Arranca();
  EXPECT_FALSE(AbreProyectoDeLaLineaDeOrdenes({"Vorlant"}));
  EXPECT_EQ(f.estado.Proyecto(), nullptr);
  fs::current_path(carpeta / "proyectos");
  EXPECT_TRUE(AbreProyectoDeLaLineaDeOrdenes({"Vorlant", "Ejemplo/Ejemplo.xml"}));
  ASSERT_NE(f.estado.Proyecto(), nullptr);
  EXPECT_EQ(fs::canonical(f.estado.Proyecto()->name), fs::canonical(ruta));
  EXPECT_EQ(f.PC_GENERAL->currentWidget(), f.TS_EDITOR);
  EXPECT_FALSE(f.ProyectoCambiado());
  previstas.mensajes.clear();
  EXPECT_FALSE(AbreProyectoDeLaLineaDeOrdenes({"Vorlant", "no/hay.xml"}));
  EXPECT_EQ(Textos(), std::vector<std::string>{"Aviso|El archivo seleccionado no existe"});
}

TEST_F(Proyecto, SavingDropsScheduleNothingUsesAnyMore) {
  TF_VORLANT& f = Arranca();
  usa_planos::Teclea(usa_planos::CajaNombre(f.TS_VORLANT), "Horarios");
  ASSERT_TRUE(f.CreaProyecto());
  XML_PROYECTO& p = *f.estado.Proyecto();
  auto* dia = new XML_DIA_TIPO();
  dia->name = "MiDia";
  dia->valores.fill(0.3);
  dia->actualizar_hash();
  p.agregar_objeto(dia, false);
  auto* distri = new XML_DISTRIBUCION();
  distri->name = "MiHorario";
  distri->dias.fill(dia);
  distri->actualizar_hash();
  p.agregar_objeto(distri, false);
  auto* local = new XML_LOCAL();
  local->name = "Unico";
  local->distri_ocu = distri;
  local->actualizar_hash();
  p.agregar_objeto(local, false);
  f.seleccion = {local, distri};
  const std::string ruta = (carpeta / "horarios.xml").string();
  previstas.EligeFichero(ruta);
  f.SBGuardarClick();
  EXPECT_NE(Lee(ruta).find("MiHorario"), std::string::npos);
  // The last space that used them goes: the schedule and its day type go with it.
  p.quitar_objeto(local);
  delete local;
  f.seleccion = {distri};
  previstas.EligeFichero(ruta);
  f.SBGuardarClick();
  EXPECT_EQ(Lee(ruta).find("MiHorario"), std::string::npos);
  EXPECT_EQ(Lee(ruta).find("MiDia"), std::string::npos);
  EXPECT_TRUE(f.seleccion.empty());
}

// Created, filled from the program catalogue, saved, closed, reopened: the same file
// again; joined spaces and edited default schedules survive the cycle.
TEST_F(Proyecto, RoundTripThroughTheFileGivesTheSameFile) {
  if (!ConCatalogoDelPrograma()) GTEST_SKIP() << "no program catalogue at " << CATALOGO_PROGRAMA;
  TF_VORLANT& f = Arranca();
  ASSERT_FALSE(f.estado.basedatos.proyecto->objetos.empty());
  usa_planos::Teclea(usa_planos::CajaNombre(f.TS_VORLANT), "Vivienda");
  ASSERT_TRUE(f.CreaProyecto());
  LlenaEdificio(*f.estado.Proyecto(), f.estado.basedatos.proyecto.get(), 3);
  f.estado.Proyecto()->TO_HULC = false;  // spaces were joined
  f.PreparaProyectoCargado();
  // A default schedule edited in the project.
  auto* local = dynamic_cast<XML_LOCAL*>(f.estado.Proyecto()->buscar_por_nombre("Local1"));
  ASSERT_NE(local->distri_ocu, nullptr);
  local->distri_ocu->dias[0]->valores[9] = 0.8;
  const std::string ruta = f.estado.Proyecto()->name;
  previstas.EligeFichero(ruta);
  f.SBGuardarClick();
  const std::string primera = Lee(plataforma::RutaLocal(ruta));
  ASSERT_NE(primera.find("COMPOSICION_CERRAMIENTO"), std::string::npos);
  ASSERT_NE(primera.find("COMPOSICION_HUECO"), std::string::npos);

  // Closed (a fresh start of the program), reopened, saved again.
  Arranca();
  TF_VORLANT& g = *F_VORLANT;
  previstas.EligeFichero(ruta);
  g.SBAbrirClick();
  ASSERT_NE(g.estado.Proyecto(), nullptr);
  EXPECT_TRUE(g.SB_HU->isHidden());
  EXPECT_FALSE(g.estado.Proyecto()->TO_HULC);
  auto* reabierto = dynamic_cast<XML_LOCAL*>(g.estado.Proyecto()->buscar_por_nombre("Local1"));
  ASSERT_NE(reabierto->distri_ocu, nullptr);
  EXPECT_DOUBLE_EQ(reabierto->distri_ocu->valor_hora(9), 0.8);
  EXPECT_DOUBLE_EQ(reabierto->distri_ocu->valor_hora(10), 0.5);
  previstas.EligeFichero(ruta);
  g.SBGuardarClick();
  // The same elements and values; the reader puts them in tag order, so the file
  // written after reopening is the one every later cycle gives, byte for byte.
  const std::string segunda = Lee(plataforma::RutaLocal(ruta));
  EXPECT_EQ(Lineas(segunda).size(), Lineas(primera).size());
  Arranca();
  previstas.EligeFichero(ruta);
  F_VORLANT->SBAbrirClick();
  previstas.EligeFichero(ruta);
  F_VORLANT->SBGuardarClick();
  EXPECT_EQ(Lee(plataforma::RutaLocal(ruta)), segunda);
  F_VORLANT->close();
}

}  // namespace
