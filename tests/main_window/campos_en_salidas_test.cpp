// Fields set through the Editor page's grid, found by their labels, kept by a save and a
// reopening, and carried alike by the composed IDF of every version and the unified
// tool's file; what the files write otherwise is told in the export's list.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "reglas/construcciones_defecto.h"
#include "../energyplus/comprobador_idf.h"
#include "OBJ2CTEHEXML.h"
#include "Unit2.h"
#include "Unit3.h"
#include "XML_DATOSHU.h"
#include "carpeta_con_datos.h"
#include "celda_rejilla.h"
#include "comun/proyecto_prueba.h"
#include "control.h"
#include "gestos.h"
#include "idf.h"
#include "pagina_energyplus.h"
#include "panel_elemento.h"
#include "rangos_valores.h"
#include "ui/controles.h"
#include "ui/texto.h"

namespace fs = std::filesystem;
using plataforma::ui::ListaDesplegable;
using plataforma::ui::RejillaCadenas;

namespace {

class CamposEnSalidas : public CarpetaConDatos {
 protected:
  static XML_BASE* Elemento(TF_VORLANT& f, const char* tipo, const std::string& nombre) {
    std::vector<XML_BASE*> l;
    f.estado.Proyecto()->objetos_de_tipo(tipo, l);
    for (XML_BASE* e : l)
      if (e->name == nombre) return e;
    ADD_FAILURE() << "no " << tipo << " " << nombre;
    return nullptr;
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
  TecleaEnCelda(*f, datos, A("Angulo orientación edificio"), "90");
  EligeEnCelda(*f, datos, "Tipo de vivienda", "Bloque");
  TecleaEnCelda(*f, datos, A("Año construcción"), "1975");
  TecleaEnCelda(*f, datos, "Num. viviendas bloque", "12");
  TecleaEnCelda(*f, datos, "Nombre del proyecto", "Edificio Sol");
  XML_BASE* ventana = Elemento(*f, "HUECO", "V_salon_sur");
  TecleaEnCelda(*f, ventana, "Longitud OA[m]", "0,2");
  TecleaEnCelda(*f, ventana, "Longitud OW[m]", "2,3");
  TecleaEnCelda(*f, ventana, "Longitud OD[m]", "0,6");
  TecleaEnCelda(*f, Elemento(*f, "PLANTA", "Planta primera"), "Nombre", "Nivel 1");
  EligeEnCelda(*f, Elemento(*f, "CERRAMIENTO", "D_sur"), "Subtipo", "Muro_Terreno");
  TecleaEnCelda(*f, Elemento(*f, "CAPA_MATERIAL", "Enlucido de yeso"), "Resistencia[m2K/W]", "0,5");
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
  std::vector<std::string> avisos_hu = hu.avisos();
  std::erase_if(avisos_hu,
                [](const std::string& a) { return a.find("por defecto de su tipo") != std::string::npos; });
  EXPECT_EQ(avisos_hu, (std::vector<std::string>{AnsiAUtf8(notas[0].c_str()), AnsiAUtf8(notas[1].c_str())}));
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

namespace {

// What the composition editors put into the window's and the wall's own compositions (the
// user's, in the user catalogue), chosen as the user chooses it, and how it reaches the
// files.
class PartesPropias : public CamposEnSalidas {
 protected:
  template <class T>
  T* DeUsuario(T* e, const char* nombre) {
    e->name = A(nombre);
    e->usuario = 1;
    e->basedatos = "No";
    e->actualizar();
    e->actualizar_hash();
    EXPECT_TRUE(catalogo->agregar_objeto(e, false));
    return e;
  }
  template <class T>
  T* DePrograma(const char* tipo, const std::string& nombre) {
    std::vector<XML_BASE*> l;
    catalogo->objetos_de_tipo(tipo, l);
    for (XML_BASE* e : l)
      if (e->name == nombre && e->basedatos == "Si") return dynamic_cast<T*>(e);
    ADD_FAILURE() << nombre;
    return nullptr;
  }
  // The row of the grid whose name is `nombre` chosen, as a click on it does.
  static void EligeFila(RejillaCadenas* g, const std::string& nombre) {
    for (int r = 1; r < g->RowCount(); ++r)
      if (g->Cell(1, r) == nombre) {
        ASSERT_TRUE(g->SetCurrentCell(1, r));
        return;
      }
    FAIL() << "no row " << nombre;
  }
  static void EligeGrupo(ListaDesplegable* lista, const std::string& grupo) {
    const int i = lista->findText(plataforma::ui::AUnicode(grupo));
    ASSERT_GE(i, 0) << grupo;
    gestos::Elige(lista, i);
  }
  // The window's composition editor, opened from its "Composición" cell and the panel.
  TF_EDITOR_COMPO_HUECO* EditorDe(TF_VORLANT& f, XML_BASE* hueco) {
    PulsaCeldaDe(f, hueco, A("Composición"));
    gestos::PulsaBoton(f.panel_elemento->Button4);
    TF_EDITOR_COMPO_HUECO* ed = f.EditorHuecos();
    EXPECT_FALSE(ed->isHidden());
    return ed;
  }
  TF_EDITOR_COMPO_CERR* EditorMuroDe(TF_VORLANT& f, XML_BASE* muro) {
    PulsaCeldaDe(f, muro, A("Composición"));
    gestos::PulsaBoton(f.panel_elemento->Button1);
    TF_EDITOR_COMPO_CERR* ed = f.EditorCerramientos();
    EXPECT_FALSE(ed->isHidden());
    return ed;
  }
  // A project of one space whose south wall and window use the given compositions.
  XML_PROYECTO* Proyecto(TF_VORLANT& f, XML_BASE* compo_muro, XML_BASE* compo_hueco) {
    fs::create_directories(carpeta / "proyectos/Casa");
    f.estado.AbreProyecto(std::make_unique<XML_PROYECTO>(Ruta()));
    XML_PROYECTO* p = f.estado.Proyecto();
    LlenaEdificio(*p, nullptr, 1);
    auto* ventana = dynamic_cast<XML_HUECO*>(p->objeto_de_tipo("HUECO", 0));
    ventana->composicion = dynamic_cast<XML_COMPOSICION_HUECO*>(compo_hueco);
    ventana->cerramiento->composicion = dynamic_cast<XML_COMPOSICION_CERRAMIENTO*>(compo_muro);
    for (XML_BASE* c : {compo_muro, compo_hueco})
      if (c) p->agregar_objeto_y_referencias(c, false);
    return p;
  }
  static XML_HUECO* Ventana(TF_VORLANT& f) {
    return dynamic_cast<XML_HUECO*>(f.estado.Proyecto()->objeto_de_tipo("HUECO", 0));
  }
  static std::vector<std::string> NombresDeTipo(const XML_PROYECTO* p, const char* tipo) {
    std::vector<XML_BASE*> l;
    p->objetos_de_tipo(tipo, l);
    std::vector<std::string> n;
    for (const XML_BASE* e : l) n.push_back(e->name);
    return n;
  }
  // The composed IDF of the version, which EnergyPlus's dictionary takes.
  std::string IdfComprobado(TF_VORLANT& f, const std::string& version) {
    const std::string idf = ExportaIdf(f, version);
    if (HayComprobadorIdf()) {
      std::string salida;
      EXPECT_EQ(ComprobadorIdf(version, SinExtension(f.estado.Proyecto()->name) + "_EPLUS" + version + ".idf",
                               salida),
                0)
          << salida;
    }
    return idf;
  }
  std::string Ctehexml(TF_VORLANT& f) {
    const std::string ruta_hu = (carpeta / "casa.ctehexml").string();
    OBJ2CTEHEXML hu(f.estado.Proyecto()->plantilla_ctehexml, f.estado.Proyecto(), ruta_hu, true);
    EXPECT_TRUE(hu.escribir());
    return Lee(ruta_hu);
  }

  std::string Ruta() const { return (carpeta / "proyectos/Casa/Casa.xml").string(); }
  XML_PROYECTO* catalogo = nullptr;
};

}  // namespace

// A program glazing and a copy of it given to the window's own composition, an air layer
// and a program material added to the wall's: all are in the saved project, opened again
// without a missing reference or a renamed copy, and in every file; the user catalogue
// keeps one composition of each name.
TEST_F(PartesPropias, LoQueAceptaUnEditorSeGuardaYLlegaACadaArchivo) {
  TF_VORLANT* f = &ArrancaAbierto();
  catalogo = f->estado.basedatos.proyecto.get();
  auto* vidrio = new XML_VIDRIO();
  vidrio->GLASS_CONDUCTANCE = 1.1;
  vidrio->SHADING_COEF = 0.5;
  DeUsuario(vidrio, "R9 vidrio");
  auto* marco = new XML_MARCO();
  marco->FRAME_CONDUCT = 2.2;
  DeUsuario(marco, "R9 marco");
  auto* ventana_c = new XML_COMPOSICION_HUECO();
  ventana_c->VIDRIO = vidrio;
  ventana_c->MARCO = marco;
  ventana_c->PORCENTAGE = 25;
  DeUsuario(ventana_c, "R9 ventana");
  auto* fachada = new XML_COMPOSICION_CERRAMIENTO();
  fachada->subtipo = "Muro_Exterior";
  fachada->capas.push_back(
      DePrograma<XML_CAPAMATERIAL>("CAPA_MATERIAL", "BC con mortero convencional espesor 190 mm"));
  fachada->capas.push_back(DePrograma<XML_CAPAMATERIAL>("CAPA_MATERIAL", "Enlucido de yeso 1000 < d < 1300"));
  fachada->regenerar_referencias();
  DeUsuario(fachada, "R9 fachada");
  // Made on an earlier day: the user catalogue holds them.
  ASSERT_TRUE(f->AnadeBaseDatosUsuario(ventana_c));
  ASSERT_TRUE(f->AnadeBaseDatosUsuario(fachada));
  Proyecto(*f, fachada, ventana_c);

  // The window's composition: a program glazing, then a copy of it.
  TF_EDITOR_COMPO_HUECO* ed = EditorDe(*f, Ventana(*f));
  EligeGrupo(ed->CB_GRUPOS_VIDRIOS, "Dobles acristalamientos");
  const std::string programa = "VER_DC_4-12-4 Doble acristalamiento";
  EligeFila(ed->SG_VIDRIOS, programa);
  gestos::PulsaBoton(ed->Button7);
  ASSERT_EQ(ventana_c->VIDRIO->name, programa);
  gestos::PulsaBoton(ed->Button2);
  ASSERT_EQ(Ventana(*f)->composicion, ventana_c);
  ed = EditorDe(*f, Ventana(*f));
  EligeGrupo(ed->CB_GRUPOS_VIDRIOS, "Dobles acristalamientos");
  EligeFila(ed->SG_VIDRIOS, programa);
  gestos::PulsaBoton(ed->Button6);  // "Crear vidrio": a copy of the chosen one
  EligeFila(ed->SG_VIDRIOS, "Copia_" + programa);
  gestos::PulsaBoton(ed->Button7);
  ASSERT_EQ(ventana_c->VIDRIO->name, "Copia_" + programa);
  gestos::PulsaBoton(ed->Button2);

  // The wall's: an air layer on top, a program insulation under it.
  TF_EDITOR_COMPO_CERR* em = EditorMuroDe(*f, Ventana(*f)->cerramiento);
  const std::string camara = A("Cámara de aire sin ventilar vertical 5 cm");
  const std::string lana = "MW Lana mineral [0.04 W/[mK]] 40 mm";
  for (const auto& [grupo, capa] :
       {std::pair{A("Cámaras de aire"), camara}, std::pair{std::string("Aislantes"), lana}}) {
    const QList<QListWidgetItem*> g =
        em->LB_GRUPOS_MAT->findItems(plataforma::ui::AUnicode(grupo), Qt::MatchExactly);
    ASSERT_EQ(g.size(), 1) << grupo;
    em->LB_GRUPOS_MAT->setCurrentItem(g[0]);
    EligeFila(em->SG_MATERIALES, capa);
    ASSERT_TRUE(em->SG_MAT_COMPO->SetCurrentCell(1, 2));
    gestos::PulsaBoton(em->B_ADD_MAT_COMPO);
  }
  const std::vector<std::string> capas = {"BC con mortero convencional espesor 190 mm", lana, camara,
                                          "Enlucido de yeso 1000 < d < 1300"};
  ASSERT_EQ(fachada->capas.size(), 4u);
  for (size_t i = 0; i < capas.size(); ++i) EXPECT_EQ(fachada->capas[i]->name, capas[i]);
  gestos::PulsaBoton(em->Button2);
  const double u_muro = Ventana(*f)->cerramiento->U;
  const double u_ventana = Ventana(*f)->composicion->TRANSMITANCIA;
  previstas.EligeFichero(Ruta());
  ASSERT_TRUE(f->SBGuardarClick());
  const std::string guardado = Lee(Ruta());
  for (const XML_BASE* e :
       std::initializer_list<const XML_BASE*>{ventana_c->VIDRIO, fachada->capas[1], fachada->capas[2]})
    EXPECT_NE(guardado.find("hash=\"" + e->hash + "\" name=\"" + e->name), std::string::npos) << e->name;

  previstas.mensajes.clear();
  f = &ArrancaAbierto();
  ASSERT_TRUE(f->AbreProyecto(Ruta()));
  for (const std::string& t : Textos()) {
    EXPECT_EQ(t.find(A("no llevan a ningún elemento")), std::string::npos) << t;
    EXPECT_EQ(t.find(" -> "), std::string::npos) << t;
  }
  XML_HUECO* ventana = Ventana(*f);
  ASSERT_NE(ventana->composicion, nullptr);
  ASSERT_NE(ventana->composicion->VIDRIO, nullptr);
  EXPECT_EQ(ventana->composicion->name, "R9 ventana");
  EXPECT_EQ(ventana->composicion->VIDRIO->name, "Copia_" + programa);
  EXPECT_EQ(ventana->composicion->TRANSMITANCIA, u_ventana);
  const XML_COMPOSICION_CERRAMIENTO* muro_c = ventana->cerramiento->composicion;
  ASSERT_NE(muro_c, nullptr);
  ASSERT_EQ(muro_c->capas.size(), 4u);
  for (size_t i = 0; i < capas.size(); ++i) EXPECT_EQ(muro_c->capas[i]->name, capas[i]);
  EXPECT_EQ(ventana->cerramiento->U, u_muro);
  // One composition of each name in the catalogue.
  const XML_PROYECTO* bd = f->estado.basedatos.proyecto.get();
  for (const char* tipo : {"COMPOSICION_HUECO", "COMPOSICION_CERRAMIENTO"}) {
    const std::vector<std::string> n = NombresDeTipo(bd, tipo);
    EXPECT_EQ(std::set<std::string>(n.begin(), n.end()).size(), n.size()) << tipo;
  }
  EXPECT_EQ(Lee((carpeta / "database/bd_user.xml").string()).find("R9 fachada_1"), std::string::npos);

  const std::string nombre_vidrio = NombreIdf("Copia_" + programa);
  for (const char* version : {"7.1", "8.6", "9.0"}) {
    SCOPED_TRACE(version);
    const std::string idf = IdfComprobado(*f, version);
    EXPECT_NE(idf.find("WindowMaterial:SimpleGlazingSystem,\n" + nombre_vidrio + ",\n"), std::string::npos);
    EXPECT_NE(idf.find("Material:AirGap,\n" + NombreIdf(camara)), std::string::npos);
    EXPECT_NE(idf.find("Material,\n" + NombreIdf(lana)), std::string::npos);
  }
  const std::string hu = Ctehexml(*f);
  EXPECT_NE(hu.find("GLASS-TYPE         = \"" + ("Copia_" + programa)), std::string::npos);
  EXPECT_NE(hu.find("THICKNESS         = (0.19,0.04,0.05,0.015)"), std::string::npos);
}

// A door's composition (all frame) is not one for a window: its list leaves it out and
// the window editor's "Aceptar" says why and keeps the window's; a door takes it, and a
// frame that would be wider than any frame stops every export, named.
TEST_F(PartesPropias, LaComposicionDeUnaPuertaNoEsDeUnaVentana) {
  TF_VORLANT* f = &ArrancaAbierto();
  catalogo = f->estado.basedatos.proyecto.get();
  const std::string puerta = "Puerta de madera maciza";
  auto* programa = DePrograma<XML_COMPOSICION_HUECO>("COMPOSICION_HUECO",
                                                     "Ventana de vidrio doble 4-12-4 con marco de madera");
  auto* de_puerta = DePrograma<XML_COMPOSICION_HUECO>("COMPOSICION_HUECO", puerta);
  ASSERT_TRUE(programa && de_puerta);
  Proyecto(*f, nullptr, programa);
  XML_HUECO* ventana = Ventana(*f);

  AbreCelda(*f, ventana, A("Composición"));
  ListaDesplegable* lista = f->rejillas->CB_VBLES;
  ASSERT_FALSE(lista->isHidden());
  EXPECT_LT(lista->findText(plataforma::ui::AUnicode(puerta)), 0);
  EXPECT_GE(lista->findText(plataforma::ui::AUnicode(programa->name)), 0);
  lista->hide();

  TF_EDITOR_COMPO_HUECO* ed = EditorDe(*f, ventana);
  EligeGrupo(ed->CB_COMPOSICIONES_CERRAMIENTO, puerta);
  previstas.mensajes.clear();
  gestos::PulsaBoton(ed->Button2);
  EXPECT_EQ(ventana->composicion, programa);
  EXPECT_FALSE(ed->isHidden());
  EXPECT_EQ(Textos(),
            std::vector<std::string>{A("Aviso|La composición Puerta de madera maciza es de puerta (toda "
                                       "marco, sin vidrio): no se asigna a la ventana ") +
                                     ventana->name + A(". Elija una composición de ventana.")});
  gestos::PulsaBoton(ed->Button1);

  // The opening made a door of 3.0 x 3.5 m, as the plans make it: all frame, a band 1.5 m wide.
  ventana->subtipo = "Puerta_Exterior";
  ventana->poligono->vertices.clear();
  for (const auto& [x, z] : {std::pair{0.5, 0.0}, {3.5, 0.0}, {3.5, 3.5}, {0.5, 3.5}})
    ventana->poligono->agregar_vertice(x, -0.05, z);
  ed = EditorDe(*f, ventana);
  EligeGrupo(ed->CB_COMPOSICIONES_CERRAMIENTO, puerta);
  previstas.mensajes.clear();
  gestos::PulsaBoton(ed->Button2);
  EXPECT_EQ(ventana->composicion, de_puerta);
  EXPECT_TRUE(ed->isHidden());
  previstas.mensajes.clear();
  EXPECT_TRUE(ExportaIdf(*f, "9.0").empty());
  const std::string ruta_hu = (carpeta / "casa.ctehexml").string();
  const plataforma::Resultado hu =
      OBJ2CTEHEXML(f->estado.Proyecto()->plantilla_ctehexml, f->estado.Proyecto(), ruta_hu, true).escribir();
  EXPECT_FALSE(hu);
  EXPECT_NE(hu.mensaje.find(A("no debe pasar de 1 m")), std::string::npos) << hu.mensaje;
  EXPECT_FALSE(fs::exists(ruta_hu));
  ASSERT_FALSE(previstas.mensajes.empty());
  EXPECT_NE(
      previstas.mensajes[0].texto.find(A("el marco tendría 1.500 m de ancho (por el 100 % de marco de ") +
                                       puerta + A("); no debe pasar de 1 m")),
      std::string::npos)
      << previstas.mensajes[0].texto;
}

// The frame-fraction box: a value typed without Enter is what "Aceptar" gives, saved,
// opened again and in every file; one that would make the frame of a window using the
// composition wider than a frame can be is refused, when entered and by "Aceptar", with
// its range. A glazing made with nothing chosen is one its own range takes.
TEST_F(PartesPropias, LaFraccionDeMarcoTecleadaSeTomaOSeRechaza) {
  TF_VORLANT* f = &ArrancaAbierto();
  catalogo = f->estado.basedatos.proyecto.get();
  auto* vidrio = new XML_VIDRIO();
  vidrio->GLASS_CONDUCTANCE = 1.1;
  vidrio->SHADING_COEF = 0.5;
  DeUsuario(vidrio, "R9 vidrio");
  auto* compo = new XML_COMPOSICION_HUECO();
  compo->VIDRIO = vidrio;
  auto* marco = new XML_MARCO();
  marco->FRAME_CONDUCT = 2.2;
  marco->FRAME_ABS = 0.7;
  compo->MARCO = DeUsuario(marco, "R9 marco");  // of no width: the fraction makes it
  compo->PORCENTAGE = 25;
  DeUsuario(compo, "R9 ventana");
  Proyecto(*f, nullptr, compo);
  XML_HUECO* ventana = Ventana(*f);

  TF_EDITOR_COMPO_HUECO* ed = EditorDe(*f, ventana);
  ed->E_PORCENTAJE->setText("33");
  previstas.mensajes.clear();
  gestos::PulsaBoton(ed->Button2);
  EXPECT_TRUE(ed->isHidden());
  EXPECT_EQ(Textos(), std::vector<std::string>{});
  EXPECT_EQ(compo->PORCENTAGE, 33);
  previstas.EligeFichero(Ruta());
  ASSERT_TRUE(f->SBGuardarClick());
  EXPECT_NE(Lee(Ruta()).find("name=\"R9 ventana\""), std::string::npos);
  EXPECT_NE(Lee(Ruta()).find("PORCENTAGE=\"33"), std::string::npos);

  f = &ArrancaAbierto();
  ASSERT_TRUE(f->AbreProyecto(Ruta()));
  ventana = Ventana(*f);
  ASSERT_NE(ventana->composicion, nullptr);
  EXPECT_EQ(ventana->composicion->PORCENTAGE, 33);
  // The 1 x 1 m window's frame at 33 %: a band (4 - sqrt(16 - 4 x 0.33)) / 8 m wide.
  const std::string ancho = plataforma::FormateaRealCorto((2 - std::sqrt(4 - 4 * 0.33)) / 4);
  for (const char* version : {"7.1", "8.6", "9.0"})
    EXPECT_NE(
        IdfComprobado(*f, version)
            .find("marco_" + NombreIdf(ventana->name) + ",                   !- Name\n" + ancho.substr(0, 6)),
        std::string::npos)
        << version << " " << ancho;
  EXPECT_NE(Ctehexml(*f).find("PORCENTAGE         =           33"), std::string::npos);

  // Made 6 x 3.5 m: at 90 % its frame would be 1.418 m wide; up to 71.42 % it is 1 m at most.
  catalogo = f->estado.basedatos.proyecto.get();
  compo = ventana->composicion;
  ventana->poligono->vertices.clear();
  for (const auto& [x, z] : {std::pair{0.0, 0.0}, {6.0, 0.0}, {6.0, 3.5}, {0.0, 3.5}})
    ventana->poligono->agregar_vertice(x, -0.05, z);
  ed = EditorDe(*f, ventana);
  const std::string rechazo =
      A("Aviso|El dato de porcentaje no es válido. Debe ser de 0 a 71.42: con más, el "
        "marco del hueco ") +
      ventana->name + A(" pasaría de 1 m.");
  for (const bool intro : {true, false}) {
    SCOPED_TRACE(intro ? "Enter" : "Aceptar");
    previstas.mensajes.clear();
    ed->E_PORCENTAJE->setText("90");
    if (intro) QTest::keyClick(ed->E_PORCENTAJE, Qt::Key_Return);
    else gestos::PulsaBoton(ed->Button2);
    EXPECT_EQ(Textos(), std::vector<std::string>{rechazo});
    EXPECT_EQ(compo->PORCENTAGE, 33);
    EXPECT_EQ(ed->E_PORCENTAJE->text(), "33");
    EXPECT_FALSE(ed->isHidden());
  }
  previstas.mensajes.clear();
  ed->E_PORCENTAJE->setText("71,42");
  QTest::keyClick(ed->E_PORCENTAJE, Qt::Key_Return);
  EXPECT_EQ(compo->PORCENTAGE, 71.42);
  EXPECT_EQ(ValoresFueraDeRango(*f->estado.Proyecto()), std::vector<std::string>{});

  // "Crear vidrio" on an empty group.
  EligeGrupo(ed->CB_GRUPOS_VIDRIOS, "Otros");
  ASSERT_EQ(ed->SG_VIDRIOS->RowCount(), 0);
  gestos::PulsaBoton(ed->Button6);
  std::vector<XML_BASE*> nuevos;
  catalogo->objetos_de_tipo("VIDRIO", nuevos);
  ASSERT_EQ(nuevos.back()->name, "Nuevo_vidrio");
  XML_PROYECTO solo;
  ASSERT_TRUE(solo.agregar_objeto(nuevos.back(), false));
  EXPECT_EQ(ValoresFueraDeRango(solo), std::vector<std::string>{});
  solo.soltar_prestados();
  EXPECT_TRUE(previstas.mensajes.empty()) << Textos()[0];
}

// The setback of a window in a wall without a composition (every wall "CREA 3D" makes)
// goes up to the thickness the outputs give that wall; a minus sign or full-width digits
// read as the plain ones, and a refusal shows them so.
TEST_F(PartesPropias, ElRetranqueoEnUnMuroSinComposicion) {
  TF_VORLANT* f = &ArrancaAbierto();
  catalogo = f->estado.basedatos.proyecto.get();
  Proyecto(*f, nullptr, nullptr);
  XML_HUECO* ventana = Ventana(*f);
  ASSERT_EQ(ventana->cerramiento->composicion, nullptr);
  const auto rechazo = [&](const std::string& valor) {
    return A("Aviso|El valor \"") + valor +
           A("\" de Retranqueo[m] debe ser de 0 a 0.275. No se ha cambiado.");
  };
  struct Caso {
    const char* tecleado;  // UTF-8
    double queda;
    std::string aviso;
  };
  const Caso casos[] = {
      {"5", 0, rechazo("5")},
      {"\u22125", 0, rechazo("-5")},
      {"0,275", 0.275, ""},
      {"\uFF10,\uFF11", 0.1, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tecleado);
    previstas.mensajes.clear();
    AbreCelda(*f, ventana, "Retranqueo[m]");
    QLineEdit* caja = f->rejillas->E_VBLES;
    ASSERT_FALSE(caja->isHidden());
    caja->setText(QString::fromUtf8(c.tecleado));
    QTest::keyClick(caja, Qt::Key_Return);
    EXPECT_EQ(Textos(), c.aviso.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.aviso});
    if (!c.aviso.empty()) continue;
    EXPECT_EQ(ventana->SETBACK, c.queda);
  }
  EXPECT_EQ(ValoresFueraDeRango(*f->estado.Proyecto()), std::vector<std::string>{});
  previstas.EligeFichero(Ruta());
  ASSERT_TRUE(f->SBGuardarClick());
  EXPECT_NE(Lee(Ruta()).find("SETBACK=\"0.1"), std::string::npos);
  f = &ArrancaAbierto();
  ASSERT_TRUE(f->AbreProyecto(Ruta()));
  EXPECT_EQ(Ventana(*f)->SETBACK, 0.1);
  for (const char* version : {"7.1", "8.6", "9.0"})
    EXPECT_FALSE(IdfComprobado(*f, version).empty()) << version;
  EXPECT_NE(Ctehexml(*f).find("SETBACK        =              0.100\r\n"), std::string::npos);
}

// That thickness is the default exterior wall's, which both files write such a wall with.
TEST(MuroSinComposicion, EsLaFachadaPorDefecto) {
  double espesor = 0;
  for (const plataforma::CAPA_DEFECTO& c : plataforma::DefectoDeTipo("Muro_Exterior")->construccion->capas)
    espesor += c.espesor;
  EXPECT_NEAR(espesor, ESPESOR_MURO_SIN_COMPOSICION, 1e-9);
}
