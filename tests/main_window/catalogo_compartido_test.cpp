// An element the user made is one element: used by several walls and windows, saved,
// reopened in a new window state and edited from one user's editor, the change reaches
// every user in memory, in the saved file, after another reopen, in the ".ctehexml" and in
// every IDF, and the user's catalogue keeps one element per name. Driven through the
// windows' controls by their names, every message answered in advance.
#include <QAbstractButton>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QTest>

#include <algorithm>
#include <set>

#include "OBJ2CTEHEXML.h"
#include "U_bd.h"
#include "Unit2.h"
#include "Unit3.h"
#include "XML2OBJ.h"
#include "XML_HORARIOS.h"
#include "carpeta_programa.h"
#include "celda_rejilla.h"
#include "control.h"
#include "idf.h"
#include "panel_elemento.h"
#include "rejillas_propiedades.h"
#include "ui/controles.h"

namespace fs = std::filesystem;
using plataforma::ui::RejillaCadenas;
using plataforma::ui::Respuesta;

namespace {

class CatalogoCompartido : public CarpetaPrograma {
 protected:
  template <class T>
  T* DelUsuario(T* e, const std::string& nombre) {
    e->name = nombre;
    if constexpr (requires { e->usuario; }) e->usuario = 1;
    e->basedatos = "No";
    e->actualizar_hash();
    EXPECT_TRUE(F_VORLANT->estado.basedatos.proyecto->agregar_objeto(e, false));
    return e;
  }
  // The user's wall composition "C7 uno" of one layer, "C7 compartido" (0.05 m), both in
  // the catalogue.
  XML_COMPOSICION_CERRAMIENTO* ComposicionDeUnaCapa() {
    auto* capa = new XML_CAPAMATERIAL();
    capa->THICKNESS = 0.05;
    capa->CONDUCTIVITY = 0.04;
    DelUsuario(capa, "C7 compartido");
    auto* compo = new XML_COMPOSICION_CERRAMIENTO();
    compo->capas.push_back(capa);
    compo->regenerar_referencias();
    compo->subtipo = "Muro_Exterior";
    return DelUsuario(compo, "C7 uno");
  }
  // The walls and windows of the open project.
  std::vector<XML_CERRAMIENTO*> Muros() const {
    std::vector<XML_BASE*> l;
    F_VORLANT->estado.Proyecto()->objetos_de_tipo_y_subtipo("CERRAMIENTO", "Muro_Exterior", l);
    std::vector<XML_CERRAMIENTO*> m;
    for (XML_BASE* e : l) m.push_back(dynamic_cast<XML_CERRAMIENTO*>(e));
    return m;
  }
  std::vector<XML_HUECO*> Ventanas() const {
    std::vector<XML_BASE*> l;
    F_VORLANT->estado.Proyecto()->objetos_de_tipo("HUECO", l);
    std::vector<XML_HUECO*> v;
    for (XML_BASE* e : l) v.push_back(dynamic_cast<XML_HUECO*>(e));
    return v;
  }
  // A value typed into the cell of the row named `fila` and the column headed `columna` of
  // a catalogue grid, through its in-cell box, Enter to end.
  static void Teclea(QWidget* editor, const char* rejilla, const std::string& fila,
                     const std::string& columna, const char* texto) {
    auto* g = Control<RejillaCadenas>(editor, rejilla);
    ASSERT_NE(g, nullptr) << rejilla;
    int r = -1, c = -1;
    for (int i = 1; i < g->RowCount(); ++i)
      if (g->Cell(1, i) == fila) r = i;
    for (int i = 0; i < g->ColCount(); ++i)
      if (g->Cell(i, 0) == columna) c = i;
    ASSERT_TRUE(r > 0 && c > 0) << fila << " " << columna;
    ASSERT_TRUE(g->SetCurrentCell(c, r));
    g->OnDblClick();
    auto* caja = Control<QLineEdit>(editor, "E_VBLES");
    ASSERT_FALSE(caja->isHidden());
    caja->setText(texto);
    QTest::keyClick(caja, Qt::Key_Return);
    ASSERT_TRUE(caja->isHidden());
  }
  // How many elements of the file at `ruta` bear the name, by tag.
  static int Veces(const std::string& ruta, const std::string& tipo, const std::string& nombre) {
    XML_PROYECTO leido;
    EXPECT_TRUE(XML2OBJ(ruta, &leido, false).leer());
    std::vector<XML_BASE*> l;
    leido.objetos_de_tipo(tipo, l);
    return static_cast<int>(
        std::count_if(l.begin(), l.end(), [&](const XML_BASE* e) { return e->name == nombre; }));
  }
};

}  // namespace

TEST_F(CatalogoCompartido, AnEditAfterReopeningReachesEveryUserAndEveryOutput) {
  for (const char* nombre :
       {"plantilla.ctehexml", "plantilla_sist_acs_acumulador.xml", "plantilla_sist_acs_calentador.xml"})
    fs::copy_file(std::string(SOURCE_DIR) + "/data/database/" + nombre, carpeta / "database" / nombre);
  TF_VORLANT* f = &Arranca();
  // The day before: a material shared by two wall compositions, a glass and a window
  // composition, all the user's, used by every wall and window of the building.
  auto* capa = new XML_CAPAMATERIAL();
  capa->THICKNESS = 0.05;
  capa->CONDUCTIVITY = 0.04;
  capa->DENSITY = 30;
  capa->SPECIFIC_HEAT = 1000;
  DelUsuario(capa, "C7 compartido");
  std::vector<XML_COMPOSICION_CERRAMIENTO*> compos;
  for (const char* nombre : {"C7 uno", "C7 dos"}) {
    auto* c = new XML_COMPOSICION_CERRAMIENTO();
    c->capas.push_back(capa);
    c->regenerar_referencias();
    c->subtipo = "Muro_Exterior";
    compos.push_back(DelUsuario(c, nombre));
  }
  auto* vidrio = new XML_VIDRIO();
  vidrio->GLASS_CONDUCTANCE = 2.7;
  vidrio->SHADING_COEF = 0.75;
  DelUsuario(vidrio, "C7 vidrio");
  auto* marco = new XML_MARCO();
  marco->FRAME_CONDUCT = 2.2;
  DelUsuario(marco, "C7 marco");
  auto* ventana = new XML_COMPOSICION_HUECO();
  ventana->VIDRIO = vidrio;
  ventana->MARCO = marco;
  DelUsuario(ventana, "C7 ventana");
  auto* dia = new XML_DIA_TIPO();
  dia->valores.fill(0.5);
  DelUsuario(dia, "C7 dia");
  auto* horario = new XML_DISTRIBUCION();
  horario->dias.fill(dia);
  DelUsuario(horario, "C7 horario");

  const std::string ruta = (carpeta / "proyectos/Casa/Casa.xml").string();
  fs::create_directories(carpeta / "proyectos/Casa");
  f->estado.AbreProyecto(std::make_unique<XML_PROYECTO>(ruta));
  LlenaEdificio(*f->estado.Proyecto(), nullptr, 2);
  {
    XML_PROYECTO* p = f->estado.Proyecto();
    const std::vector<XML_CERRAMIENTO*> muros = Muros();
    ASSERT_EQ(muros.size(), 4u);
    for (size_t i = 0; i < muros.size(); ++i) {
      muros[i]->composicion = compos[i % 2];
      p->agregar_objeto_y_referencias(compos[i % 2], false);
    }
    for (XML_HUECO* h : Ventanas()) h->composicion = ventana;
    p->agregar_objeto_y_referencias(ventana, false);
    dynamic_cast<XML_LOCAL*>(p->objeto_de_tipo("LOCAL", 0))->distri_ocu = horario;
    p->agregar_objeto_y_referencias(horario, false);
  }
  ASSERT_TRUE(f->GuardaBaseDatosUsuario());
  previstas.EligeFichero(ruta);
  ASSERT_TRUE(f->SBGuardarClick());

  // The next day: a new window state, the project opened again, and nothing is new.
  f = &Arranca();
  ASSERT_TRUE(f->AbreProyecto(ruta));
  EXPECT_EQ(Textos(), std::vector<std::string>{});
  // The project's library elements are the catalogue's own.
  for (XML_CERRAMIENTO* m : Muros()) {
    EXPECT_TRUE(f->estado.basedatos.Tiene(m->composicion)) << m->name;
    EXPECT_TRUE(f->estado.basedatos.Tiene(m->composicion->capas[0])) << m->name;
  }

  // The material set from one wall's editor, "Aceptar": the other walls are named.
  XML_CERRAMIENTO* primero = Muros().at(0);
  PulsaCeldaDe(*f, primero, A("Composición"));
  f->panel_elemento->Button1->click();
  TF_EDITOR_COMPO_CERR* ed = f->EditorCerramientos();
  ASSERT_FALSE(ed->isHidden());
  auto* grupos = Control<QListWidget>(ed, "LB_GRUPOS_MAT");
  const QList<QListWidgetItem*> usuario = grupos->findItems("Usuario", Qt::MatchExactly);
  ASSERT_EQ(usuario.size(), 1);
  grupos->setCurrentItem(usuario[0]);
  Teclea(ed, "SG_MATERIALES", "C7 compartido", "Espesor[m]", "0,10");
  Teclea(ed, "SG_MATERIALES", "C7 compartido", "Conductividad[W/(mK)]", "0.4");
  Control<QPushButton>(ed, "Button2")->click();
  ASSERT_EQ(previstas.mensajes.size(), 1u);
  const std::string dicho = previstas.mensajes[0].texto;
  for (XML_CERRAMIENTO* m : Muros())
    EXPECT_EQ(dicho.find("CERRAMIENTO " + m->name + ":") != std::string::npos, m != primero) << dicho;
  previstas.mensajes.clear();

  // The glass from one window's editor.
  XML_HUECO* una = Ventanas().at(0);
  PulsaCeldaDe(*f, una, A("Composición"));
  f->panel_elemento->Button4->click();
  TF_EDITOR_COMPO_HUECO* eh = f->EditorHuecos();
  ASSERT_FALSE(eh->isHidden());
  eh->CB_GRUPOS_VIDRIOS->SetItemIndex(std::max(0, eh->CB_GRUPOS_VIDRIOS->findText("Usuario")));
  eh->mostrar_vidrios();
  Teclea(eh, "SG_VIDRIOS", "C7 vidrio", "U [W/m2K]", "1,3");
  Control<QPushButton>(eh, "Button2")->click();
  previstas.mensajes.clear();

  auto comprueba = [&](const char* cuando) {
    SCOPED_TRACE(cuando);
    for (XML_CERRAMIENTO* m : Muros()) {
      ASSERT_EQ(m->composicion->capas.size(), 1u);
      EXPECT_EQ(m->composicion->capas[0]->THICKNESS, 0.10) << m->name;
      EXPECT_EQ(m->composicion->capas[0]->CONDUCTIVITY, 0.4) << m->name;
    }
    for (XML_HUECO* h : Ventanas()) EXPECT_EQ(h->composicion->VIDRIO->GLASS_CONDUCTANCE, 1.3) << h->name;
  };
  comprueba("in memory");
  previstas.EligeFichero(ruta);
  ASSERT_TRUE(f->SBGuardarClick());
  EXPECT_EQ(Veces(ruta, "CAPA_MATERIAL", "C7 compartido"), 1);
  EXPECT_EQ(Veces(ruta, "VIDRIO", "C7 vidrio"), 1);
  ASSERT_TRUE(f->GuardaBaseDatosUsuario());

  // Opened again: the same, nothing new, and the outputs write the new values only.
  f = &Arranca();
  ASSERT_TRUE(f->AbreProyecto(ruta));
  EXPECT_EQ(Textos(), std::vector<std::string>{});
  comprueba("after reopening");
  const std::string cte = (carpeta / "Casa.ctehexml").string();
  ASSERT_TRUE(
      OBJ2CTEHEXML(f->estado.Proyecto()->plantilla_ctehexml, f->estado.Proyecto(), cte, true).escribir());
  const std::string texto_cte = Lee(cte);
  EXPECT_EQ(texto_cte.find("\"C7 compartido\" = MATERIAL"), texto_cte.rfind("\"C7 compartido\" = MATERIAL"));
  EXPECT_NE(texto_cte.find("\"C7 compartido\" = MATERIAL"), std::string::npos);
  for (const char* version : {"7.1", "8.6", "9.0"}) {
    SCOPED_TRACE(version);
    CONFIG_IDF opciones;
    opciones.F_VERSION_EPLUS = version;
    const std::string idf = (carpeta / "Casa.idf").string();
    ASSERT_TRUE(escribir_idf(f->estado.Proyecto(),
                             std::string(SOURCE_DIR) + "/data/recursos/EPLUS/PLANTILLA_" + version + ".idf",
                             idf, "", opciones));
    const std::string texto = Lee(idf);
    EXPECT_NE(texto.find(nombre_idf(Muros()[0]->composicion->capas[0]) + ",\n"), std::string::npos);
    EXPECT_EQ(texto.find("C7_compartido_0.050"), std::string::npos);
    EXPECT_NE(texto.find("1.3"), std::string::npos);
  }

  // The user's catalogue: one element per name.
  XML_PROYECTO usuario_bd;
  ASSERT_TRUE(XML2OBJ((carpeta / "database/bd_user.xml").string(), &usuario_bd, false).leer());
  std::set<std::pair<std::string, std::string>> nombres;
  for (const XML_BASE* e : usuario_bd.objetos)
    EXPECT_TRUE(nombres.emplace(e->tipo, e->name).second) << e->tipo << " " << e->name;

  // The schedule a space uses: "Eliminar" in the catalogue browser names the space.
  auto* local = dynamic_cast<XML_LOCAL*>(f->estado.Proyecto()->objeto_de_tipo("LOCAL", 0));
  XML_BASE* usado = local->distri_ocu;
  ASSERT_TRUE(f->estado.basedatos.Tiene(usado));
  TF_DB* db = f->VentanaBd();
  db->mostrar_bd(local->buscar_variable("distri_ocu", 0));
  ASSERT_EQ(db->seleccion, std::vector<XML_BASE*>{usado});
  QTest::mouseClick(Control<QAbstractButton>(db, "B_DEL"), Qt::LeftButton);
  EXPECT_EQ(Textos(),
            std::vector<std::string>{"Aviso|No se puede eliminar C7 horario: lo usan estos elementos "
                                     "del proyecto:\nLOCAL " +
                                     local->name});
  EXPECT_TRUE(f->estado.basedatos.Tiene(usado));
}

// A project saved before its user's material was changed in the catalogue (in another
// project): opened, its older copy joins the catalogue under a name of its own, which the
// message gives, and the user's catalogue keeps one element per name.
TEST_F(CatalogoCompartido, AnOlderCopyOfAUserElementJoinsTheCatalogueNamedApart) {
  TF_VORLANT* f = &Arranca();
  XML_COMPOSICION_CERRAMIENTO* compo = ComposicionDeUnaCapa();
  const std::string ruta = (carpeta / "proyectos/Casa/Casa.xml").string();
  fs::create_directories(carpeta / "proyectos/Casa");
  f->estado.AbreProyecto(std::make_unique<XML_PROYECTO>(ruta));
  LlenaEdificio(*f->estado.Proyecto(), nullptr, 1);
  for (XML_CERRAMIENTO* m : Muros()) m->composicion = compo;
  f->estado.Proyecto()->agregar_objeto_y_referencias(compo, false);
  ASSERT_TRUE(f->GuardaBaseDatosUsuario());
  previstas.EligeFichero(ruta);
  ASSERT_TRUE(f->SBGuardarClick());

  // Another day, without that project: the material changed in the catalogue.
  f = &Arranca();
  auto* nueva =
      dynamic_cast<XML_CAPAMATERIAL*>(f->estado.basedatos.proyecto->buscar_por_nombre("C7 compartido"));
  ASSERT_NE(nueva, nullptr);
  nueva->THICKNESS = 0.10;
  ASSERT_TRUE(f->GuardaBaseDatosUsuario());

  f = &Arranca();
  ASSERT_TRUE(f->AbreProyecto(ruta));
  const std::vector<std::string> dicho = Textos();
  ASSERT_EQ(dicho.size(), 1u);
  EXPECT_NE(dicho[0].find("C7 compartido -> C7 compartido_1\n"), std::string::npos) << dicho[0];
  EXPECT_NE(dicho[0].find("C7 uno -> C7 uno_1\n"), std::string::npos) << dicho[0];
  for (XML_CERRAMIENTO* m : Muros()) {
    EXPECT_EQ(m->composicion->name, "C7 uno_1");
    EXPECT_EQ(m->composicion->capas[0]->name, "C7 compartido_1");
    EXPECT_EQ(m->composicion->capas[0]->THICKNESS, 0.05);
    EXPECT_TRUE(f->estado.basedatos.Tiene(m->composicion->capas[0]));
  }
  ASSERT_TRUE(f->GuardaBaseDatosUsuario());
  EXPECT_EQ(Veces((carpeta / "database/bd_user.xml").string(), "CAPA_MATERIAL", "C7 compartido"), 1);
  EXPECT_EQ(Veces((carpeta / "database/bd_user.xml").string(), "CAPA_MATERIAL", "C7 compartido_1"), 1);
  EXPECT_EQ(Veces((carpeta / "database/bd_user.xml").string(), "COMPOSICION_CERRAMIENTO", "C7 uno"), 1);
  // Opened again: nothing new.
  previstas.EligeFichero(ruta);
  ASSERT_TRUE(f->SBGuardarClick());
  f = &Arranca();
  ASSERT_TRUE(f->AbreProyecto(ruta));
  EXPECT_EQ(Textos(), std::vector<std::string>{});
}

// "Renombrar" to the name another composition of the catalogue bears: refused, the box
// back for another name.
TEST_F(CatalogoCompartido, ARenameToATakenNameIsRefused) {
  TF_VORLANT& f = Arranca();
  auto* a = DelUsuario(new XML_COMPOSICION_CERRAMIENTO(), "A");
  DelUsuario(new XML_COMPOSICION_CERRAMIENTO(), "B");
  f.panel_elemento->id_composicion_cerramiento = a->hash;
  TF_EDITOR_COMPO_CERR* ed = f.EditorCerramientos();
  ed->inicializar_editor();
  auto* caja = Control<QLineEdit>(ed, "E_NAME_COMPO_CERR");
  for (const char* nombre : {"B", "C"}) {
    Control<QPushButton>(ed, "Button3")->click();
    ASSERT_FALSE(caja->isHidden());
    caja->setText(nombre);
    QTest::keyClick(caja, Qt::Key_Return);
  }
  EXPECT_EQ(Textos(), std::vector<std::string>{A(
                          "Aviso|La base de datos ya tiene una composición llamada B: elija otro nombre.")});
  EXPECT_EQ(a->name, "C");
  EXPECT_TRUE(caja->isHidden());
}

namespace {

class CatalogoDeclinado : public CatalogoCompartido {
 protected:
  // The catalogue's "C7 compartido" (0.05 m), the only layer of "C7 uno", which every wall
  // of projects A and B uses; both saved, and the catalogue.
  void SetUp() override {
    CatalogoCompartido::SetUp();
    TF_VORLANT* f = &Arranca();
    XML_COMPOSICION_CERRAMIENTO* compo = ComposicionDeUnaCapa();
    for (const std::string& ruta : {a, b}) {
      fs::create_directories(fs::path(ruta).parent_path());
      f->estado.AbreProyecto(std::make_unique<XML_PROYECTO>(ruta));
      LlenaEdificio(*f->estado.Proyecto(), nullptr, 1);
      for (XML_CERRAMIENTO* m : Muros()) m->composicion = compo;
      f->estado.Proyecto()->agregar_objeto_y_referencias(compo, false);
      previstas.EligeFichero(ruta);
      ASSERT_TRUE(f->SBGuardarClick());
    }
    ASSERT_TRUE(f->GuardaBaseDatosUsuario());
  }
  // A new window that saves the user catalogue on closing.
  TF_VORLANT& Ventana() {
    TF_VORLANT& f = Arranca();
    f.estado.configuracion.MODO_EDITOR = true;
    return f;
  }
  void Abre(TF_VORLANT& f, const std::string& ruta) {
    previstas.EligeFichero(ruta);
    Control<QToolButton>(&f, "SBAbrir")->click();
    ASSERT_NE(f.estado.Proyecto(), nullptr);
    ASSERT_EQ(f.estado.Proyecto()->name, ruta);
  }
  // The layer's thickness typed in the wall editor opened from the first wall's cell.
  void EditaEspesor(TF_VORLANT& f, const char* espesor) {
    PulsaCeldaDe(f, Muros().at(0), A("Composición"));
    f.panel_elemento->Button1->click();
    TF_EDITOR_COMPO_CERR* ed = f.EditorCerramientos();
    ASSERT_FALSE(ed->isHidden());
    auto* grupos = Control<QListWidget>(ed, "LB_GRUPOS_MAT");
    const QList<QListWidgetItem*> usuario = grupos->findItems("Usuario", Qt::MatchExactly);
    ASSERT_EQ(usuario.size(), 1);
    grupos->setCurrentItem(usuario[0]);
    Teclea(ed, "SG_MATERIALES", "C7 compartido", "Espesor[m]", espesor);
    Control<QPushButton>(ed, "Button2")->click();
    previstas.mensajes.clear();
  }
  // The layer of the open project's walls, by name and thickness.
  void LaCapaEs(TF_VORLANT& f, const std::string& nombre, double espesor) {
    for (XML_CERRAMIENTO* m : Muros()) {
      ASSERT_EQ(m->composicion->capas.size(), 1u);
      XML_CAPAMATERIAL* capa = m->composicion->capas[0];
      EXPECT_EQ(capa->name, nombre);
      EXPECT_EQ(capa->THICKNESS, espesor);
      EXPECT_TRUE(f.estado.basedatos.Tiene(capa));
    }
  }
  // The thickness of the user file's layer of that name (0 when it holds none).
  double EspesorEnFichero(const std::string& nombre) {
    XML_PROYECTO leido;
    EXPECT_TRUE(XML2OBJ(usuario, &leido, false).leer());
    auto* capa = dynamic_cast<XML_CAPAMATERIAL*>(leido.buscar_por_nombre(nombre));
    return capa ? capa->THICKNESS : 0;
  }
  const std::string a = (carpeta / "proyectos/A/A.xml").string();
  const std::string b = (carpeta / "proyectos/B/B.xml").string();
  const std::string usuario = (carpeta / "database/bd_user.xml").string();
  const std::string pregunta =
      "Aviso|" + A("El proyecto ha cambiado desde que se guardó. ¿Desea guardar los cambios?");
};

}  // namespace

// A user material shared by projects A and B, edited while B is open: B closed answering
// "No" to saving it, by opening A or by closing the window, takes the edit with it. The
// catalogue and its file keep the material as it was, and A opens with it as it was saved,
// under its own name.
TEST_F(CatalogoDeclinado, DecliningToSaveAProjectDeclinesItsEditsOfTheCatalogue) {
  TF_VORLANT* f = &Ventana();
  Abre(*f, b);
  EditaEspesor(*f, "0,10");
  LaCapaEs(*f, "C7 compartido", 0.10);
  // Another project opened instead, B not saved.
  previstas.Responde(Respuesta::No);
  Abre(*f, a);
  EXPECT_EQ(Textos(), std::vector<std::string>{pregunta});
  LaCapaEs(*f, "C7 compartido", 0.05);

  // B again, edited, and the window closed without saving it.
  previstas.mensajes.clear();
  Abre(*f, b);
  EditaEspesor(*f, "0,10");
  previstas.Responde(Respuesta::No);
  EXPECT_TRUE(f->close());
  EXPECT_EQ(Textos(), std::vector<std::string>{pregunta});
  EXPECT_EQ(EspesorEnFichero("C7 compartido"), 0.05);
  EXPECT_EQ(EspesorEnFichero("C7 compartido_1"), 0);
  EXPECT_EQ(Lee(b).find("0.10"), std::string::npos);

  // The next day A opens as it was saved: nothing new, nothing renamed.
  f = &Ventana();
  Abre(*f, a);
  EXPECT_EQ(Textos(), std::vector<std::string>{});
  LaCapaEs(*f, "C7 compartido", 0.05);

  // Saved, the edit stays: in the catalogue file once the window closes.
  EditaEspesor(*f, "0,10");
  previstas.EligeFichero(a);
  Control<QToolButton>(f, "SBGuardar")->click();
  EXPECT_TRUE(f->close());
  EXPECT_EQ(EspesorEnFichero("C7 compartido"), 0.10);
}

// A project saved before its material changed in the catalogue, opened again and again
// without being saved: its older copy is one element of the catalogue, "C7 compartido_1",
// not another identical pair each time.
TEST_F(CatalogoDeclinado, AnOlderCopyOpenedAgainAndAgainIsOneElement) {
  TF_VORLANT* f = &Ventana();
  Abre(*f, b);
  EditaEspesor(*f, "0,10");
  previstas.EligeFichero(b);
  Control<QToolButton>(f, "SBGuardar")->click();
  EXPECT_TRUE(f->close());
  for (int vez = 1; vez <= 3; ++vez) {
    SCOPED_TRACE(vez);
    f = &Ventana();
    Abre(*f, a);
    const std::vector<std::string> dicho = Textos();
    ASSERT_EQ(dicho.size(), 1u);
    EXPECT_NE(dicho[0].find("C7 compartido -> C7 compartido_1\n"), std::string::npos) << dicho[0];
    LaCapaEs(*f, "C7 compartido_1", 0.05);
    EXPECT_EQ(Muros().at(0)->composicion->name, "C7 uno_1");
    EXPECT_TRUE(f->estado.basedatos.Tiene(Muros().at(0)->composicion));
    EXPECT_TRUE(f->close());
    EXPECT_EQ(Textos().size(), 1u);  // A unchanged: nothing asked on closing
    EXPECT_EQ(EspesorEnFichero("C7 compartido"), 0.10);
    EXPECT_EQ(EspesorEnFichero("C7 compartido_1"), 0.05);
    EXPECT_EQ(Veces(usuario, "CAPA_MATERIAL", "C7 compartido_1"), 1);
    EXPECT_EQ(Veces(usuario, "CAPA_MATERIAL", "C7 compartido_2"), 0);
    EXPECT_EQ(Veces(usuario, "COMPOSICION_CERRAMIENTO", "C7 uno_2"), 0);
  }
}

// Two windows on one program folder: while this one has A open, another changes the shared
// layer and saves the user catalogue. This one, which never touched the layer, saves A and
// closes: the catalogue file keeps the other's layer, once, under its name, and nothing is
// said of it (no copy of what this window merely read). A, saved with the layer as it was,
// opens the next day with its own values, under a name of their own.
TEST_F(CatalogoDeclinado, AWindowSavingAfterAnotherKeepsTheOthersChangeOfWhatItLeft) {
  TF_VORLANT* f = &Ventana();
  Abre(*f, a);
  {
    ESTADO_VORLANT otra(carpeta.string());
    (void)otra.CargaBaseDatos();
    auto* capa = dynamic_cast<XML_CAPAMATERIAL*>(otra.basedatos.proyecto->buscar_por_nombre("C7 compartido"));
    ASSERT_NE(capa, nullptr);
    capa->THICKNESS = 0.10;
    ASSERT_TRUE(otra.basedatos.Guarda(otra.dir_programa, true));
  }
  previstas.EligeFichero(a);
  Control<QToolButton>(f, "SBGuardar")->click();
  EXPECT_TRUE(f->close());
  EXPECT_EQ(Textos(), std::vector<std::string>{});
  EXPECT_EQ(EspesorEnFichero("C7 compartido"), 0.10);
  EXPECT_EQ(Veces(usuario, "CAPA_MATERIAL", "C7 compartido"), 1);
  EXPECT_EQ(Veces(usuario, "CAPA_MATERIAL", "C7 compartido_1"), 0);
  EXPECT_EQ(Veces(usuario, "COMPOSICION_CERRAMIENTO", "C7 uno_1"), 0);

  f = &Ventana();
  Abre(*f, a);
  ASSERT_EQ(Textos().size(), 1u);
  EXPECT_NE(Textos()[0].find("C7 compartido -> C7 compartido_1\n"), std::string::npos) << Textos()[0];
  LaCapaEs(*f, "C7 compartido_1", 0.05);
}

// Both windows change the shared layer, each its way: the one that saves later keeps its
// values under a name of their own, in the catalogue and in the project it saves, and its
// save says so.
TEST_F(CatalogoDeclinado, AWindowSavingAfterAnotherThatChangedTheSameLayerKeepsBoth) {
  TF_VORLANT* f = &Ventana();
  Abre(*f, a);
  EditaEspesor(*f, "0,07");
  {
    ESTADO_VORLANT otra(carpeta.string());
    (void)otra.CargaBaseDatos();
    auto* capa = dynamic_cast<XML_CAPAMATERIAL*>(otra.basedatos.proyecto->buscar_por_nombre("C7 compartido"));
    ASSERT_NE(capa, nullptr);
    capa->THICKNESS = 0.10;
    ASSERT_TRUE(otra.basedatos.Guarda(otra.dir_programa, true));
  }
  previstas.EligeFichero(a);
  Control<QToolButton>(f, "SBGuardar")->click();
  EXPECT_TRUE(f->close());
  const std::vector<std::string> dicho = Textos();
  ASSERT_EQ(dicho.size(), 1u);
  EXPECT_EQ(dicho[0].rfind("Aviso|Otro Vorlant ha guardado", 0), 0u) << dicho[0];
  EXPECT_NE(dicho[0].find("C7 compartido -> C7 compartido_1\n"), std::string::npos) << dicho[0];
  EXPECT_EQ(EspesorEnFichero("C7 compartido"), 0.10);
  EXPECT_EQ(EspesorEnFichero("C7 compartido_1"), 0.07);
  for (const char* nombre : {"C7 compartido", "C7 compartido_1"})
    EXPECT_EQ(Veces(usuario, "CAPA_MATERIAL", nombre), 1) << nombre;

  // A was saved with the name its layer took: it opens the next day as it is, nothing said.
  f = &Ventana();
  Abre(*f, a);
  EXPECT_EQ(Textos(), std::vector<std::string>{});
  LaCapaEs(*f, "C7 compartido_1", 0.07);
}
