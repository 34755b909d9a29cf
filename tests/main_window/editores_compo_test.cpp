// The wall and opening composition editors, driven without a display with every
// message answered in advance: U values and mass of known build-ups, the layer
// commands, copies, renames, removals, property edits, glazing and frame choice, the
// frame fraction and the assignment back to the project.
#include <QAbstractButton>
#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "control.h"
#include "U_bd.h"
#include "XML_CATALOGO.h"
#include "XML_CERRAMIENTO.h"
#include "Unit2.h"
#include "Unit3.h"
#include "carpeta_programa.h"
#include "celda_rejilla.h"
#include "editor_compo_comun.h"
#include "editores_celda.h"
#include "gestos.h"
#include "ui/texto.h"

using plataforma::ui::ArbolElementos;
using plataforma::ui::RejillaCadenas;

namespace {

const std::string NO_MODIFICABLE =
    "Aviso|Las composiciones de la base de datos no se pueden modificar. Para modificarla debe crear una "
    "nueva";

class Editores : public CarpetaPrograma {
 protected:
  TF_VORLANT& Empieza() {
    TF_VORLANT& f = Arranca();
    bd = f.estado.basedatos.proyecto.get();
    return f;
  }
  template <class T>
  T* Cataloga(T* e, const std::string& nombre, bool de_usuario) {
    e->name = nombre;
    e->usuario = de_usuario ? 1 : 0;
    e->basedatos = de_usuario ? "No" : "Si";
    e->actualizar_hash();
    EXPECT_TRUE(bd->agregar_objeto(e, false));
    return e;
  }
  XML_CAPAMATERIAL* Material(const std::string& nombre, double espesor, double lambda, double densidad,
                             const std::string& grupo = "Fabricas", bool de_usuario = false) {
    auto* m = new XML_CAPAMATERIAL();
    m->THICKNESS = espesor;
    m->CONDUCTIVITY = lambda;
    m->DENSITY = densidad;
    m->GROUP = grupo;
    return Cataloga(m, nombre, de_usuario);
  }
  XML_COMPOSICION_CERRAMIENTO* Muro(const std::string& nombre, std::vector<XML_CAPAMATERIAL*> capas,
                                    bool de_usuario) {
    auto* c = new XML_COMPOSICION_CERRAMIENTO();
    for (XML_CAPAMATERIAL* m : capas) c->capas.push_back(m);
    c->regenerar_referencias();
    c->subtipo = "Muro_Exterior";
    return Cataloga(c, nombre, de_usuario);
  }
  XML_VIDRIO* Vidrio(const std::string& nombre, double u, double g, const std::string& grupo,
                     bool de_usuario) {
    auto* v = new XML_VIDRIO();
    v->GLASS_CONDUCTANCE = u;
    v->SHADING_COEF = g;
    v->GROUP = grupo;
    return Cataloga(v, nombre, de_usuario);
  }
  XML_MARCO* Marco(const std::string& nombre, double u, const std::string& grupo, bool de_usuario) {
    auto* m = new XML_MARCO();
    m->FRAME_CONDUCT = u;
    m->GROUP = grupo;
    return Cataloga(m, nombre, de_usuario);
  }
  XML_COMPOSICION_HUECO* Hueco(const std::string& nombre, XML_VIDRIO* v, XML_MARCO* m, bool de_usuario,
                               double porcentaje = 25) {
    auto* c = new XML_COMPOSICION_HUECO();
    c->VIDRIO = v;
    c->MARCO = m;
    c->PORCENTAGE = porcentaje;
    return Cataloga(c, nombre, de_usuario);
  }
  TF_EDITOR_COMPO_CERR& AbreMuro(TF_VORLANT& f, const XML_BASE* c) {
    f.panel_elemento->id_composicion_cerramiento = c ? c->hash : "";
    F_VORLANT->EditorCerramientos()->inicializar_editor();
    return *F_VORLANT->EditorCerramientos();
  }
  TF_EDITOR_COMPO_HUECO& AbreHueco(TF_VORLANT& f, const XML_BASE* c) {
    f.panel_elemento->id_composicion_hueco = c ? c->hash : "";
    F_VORLANT->EditorHuecos()->inicializar_editor();
    return *F_VORLANT->EditorHuecos();
  }
  // Chooses the row of the grid (elements in rows) whose "Nombre" is the name.
  static void Elige(RejillaCadenas* g, const std::string& nombre) {
    for (int r = 1; r < g->RowCount(); ++r)
      if (g->Cell(1, r) == nombre) {
        ASSERT_TRUE(g->SetCurrentCell(1, r));
        return;
      }
    FAIL() << "no row " << nombre;
  }
  static int Columna(const RejillaCadenas* g, const std::string& etiqueta) {
    for (int c = 0; c < g->ColCount(); ++c)
      if (g->Cell(c, 0) == etiqueta) return c;
    return -1;
  }
  static std::vector<std::string> Nombres(const XML_COMPOSICION_CERRAMIENTO* c) {
    std::vector<std::string> n;
    for (const XML_CAPAMATERIAL* m : c->capas) n.push_back(m->name);
    return n;
  }
  static std::vector<std::string> Entradas(const plataforma::ui::ListaDesplegable* l) {
    std::vector<std::string> n;
    for (int i = 0; i < l->count(); ++i) n.push_back(l->Item(i));
    return n;
  }
  static std::string Texto(const QWidget* w) {
    if (auto* l = qobject_cast<const QLabel*>(w)) return plataforma::ui::AAnsi(l->text());
    return plataforma::ui::AAnsi(qobject_cast<const QLineEdit*>(w)->text());
  }
  static bool Registrado(const XML_PROYECTO* p, const XML_BASE* e) {
    return std::find(p->objetos.begin(), p->objetos.end(), e) != p->objetos.end();
  }
  // A project with one space, a wall and an opening, the main grid on the cell of the
  // given element's variable.
  void ProyectoConCelda(TF_VORLANT& f, XML_BASE*& muro, XML_BASE*& ventana) {
    f.estado.AbreProyecto(std::make_unique<XML_PROYECTO>((carpeta / "proyectos/P/P.xml").string()));
    LlenaEdificio(*f.estado.Proyecto(), nullptr, 1);
    std::vector<XML_BASE*> l;
    f.estado.Proyecto()->objetos_de_tipo_y_subtipo("CERRAMIENTO", "Muro_Exterior", l);
    muro = l.at(0);
    ventana = f.estado.Proyecto()->objeto_de_tipo("HUECO", 0);
  }
  void PulsaCelda(TF_VORLANT& f, XML_BASE* e, const std::string& etiqueta) { PulsaCeldaDe(f, e, etiqueta); }
  XML_PROYECTO* bd = nullptr;
};

// ---- Wall composition editor ----------------------------------------------------------------

// U = 1 / sum(e / lambda) over the layers (resistance layers add their R), mass = sum(e rho)
// over the layers given by their properties: figures worked out by hand.
// The text of an in-cell edit as every grid reads it: the editors' cells, the project's
// and the catalogue's grids share this reading, and a refusal is told once.
TEST_F(Editores, CellTextReadsAsEveryGridReadsIt) {
  Empieza();
  struct Caso {
    const char* tipo;
    const char* texto;
    const char* valor;  // what the variable takes; null: refused
  };
  const Caso casos[] = {
      {"XML_DOUBLE", " 0,25 ", "0.25"}, {"XML_DOUBLE3", "-1e2", "-1e2"},     {"XML_DOUBLE", "3 m", nullptr},
      {"XML_DOUBLE", "1e999", nullptr}, {"XML_DOUBLE", "", nullptr},         {"XML_INT", "8,0", "8"},
      {"XML_INT", "7,5", nullptr},      {"XML_INT", "99999999999", nullptr}, {"XML_BOOL", "1", "1"},
      {"XML_BOOL", "0.5", nullptr},     {"XML_STRING", " 3 m ", " 3 m "},
  };
  XML_CAPAMATERIAL sin_rango;  // "x" is no field of the table of ranges
  double real = 0;
  int entero = 0;
  bool logico = false;
  std::string texto;
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.tipo) + " <- '" + c.texto + "'");
    previstas.mensajes.clear();
    const std::string tipo = c.tipo;
    const std::unique_ptr<XML_VBLE> v(tipo == "XML_INT"      ? new XML_VBLE("x", &entero, tipo, 0)
                                      : tipo == "XML_BOOL"   ? new XML_VBLE("x", &logico, tipo, 0)
                                      : tipo == "XML_STRING" ? new XML_VBLE("x", &texto, tipo, 0)
                                                             : new XML_VBLE("x", &real, tipo, 0));
    std::string valor = "antes";
    EXPECT_EQ(editor_compo::TextoParaVariable(sin_rango, *v, c.texto, valor), c.valor != nullptr);
    EXPECT_EQ(valor, c.valor ? c.valor : "antes");
    EXPECT_EQ(EsNumerico(c.tipo), std::string(c.tipo) != "XML_STRING");
    if (c.valor) {
      EXPECT_TRUE(previstas.mensajes.empty());
    } else {
      const bool es_entero = tipo == "XML_INT" || tipo == "XML_BOOL";
      EXPECT_EQ(Textos(), std::vector<std::string>{"Aviso|" + AvisoNoNumero(c.texto, es_entero)});
    }
  }
  // A field of the table takes what its range holds and refuses the rest, saying it.
  XML_CAPAMATERIAL capa;
  const XML_VBLE* conductividad = capa.buscar_variable("CONDUCTIVITY", 0);
  ASSERT_NE(conductividad, nullptr);
  std::string valor;
  previstas.mensajes.clear();
  EXPECT_TRUE(editor_compo::TextoParaVariable(capa, *conductividad, "0,04", valor));
  EXPECT_EQ(valor, "0.04");
  EXPECT_FALSE(editor_compo::TextoParaVariable(capa, *conductividad, "-0.03", valor));
  EXPECT_EQ(Textos(),
            std::vector<std::string>{"Aviso|" + A("El valor \"-0.03\" de Conductividad[W/(mK)] debe "
                                                  "ser mayor que 0. No se ha cambiado.")});
}

TEST_F(Editores, WallUAndMassOfKnownBuildUps) {
  TF_VORLANT& f = Empieza();
  struct Capa {
    const char* nombre;
    double e, lambda, rho, r;  // r > 0: a layer given by its resistance
  };
  struct Caso {
    std::vector<Capa> capas;
    const char* u;
    const char* peso;
  };
  const Caso casos[] = {
      {{{"Ladrillo", 0.115, 0.35, 900, 0}, {"XPS", 0.06, 0.034, 38, 0}, {"Yeso", 0.015, 0.57, 1150, 0}},
       "U capas sin Rsi/Rse = 0.47 W/(m2K)",
       "Peso = 123.03 kg/m2"},
      {{{"Hormigon", 0.25, 2.3, 2400, 0}, {"Camara", 0, 0, 0, 0.18}},
       "U capas sin Rsi/Rse = 3.46 W/(m2K)",
       "Peso = 600.00 kg/m2"},
      {{{"Lana", 0.1, 0.04, 40, 0}}, "U capas sin Rsi/Rse = 0.40 W/(m2K)", "Peso = 4.00 kg/m2"},
      {{}, "U capas sin Rsi/Rse = 0.00 W/(m2K)", "Peso = 0.00 kg/m2"},
  };
  int n = 0;
  for (const Caso& caso : casos) {
    std::vector<XML_CAPAMATERIAL*> capas;
    for (const Capa& c : caso.capas) {
      XML_CAPAMATERIAL* m = Material(c.nombre + std::to_string(n), c.e, c.lambda, c.rho);
      if (c.r > 0) {
        m->TYPE = "RESISTANCE";
        m->RESISTANCE = c.r;
      }
      capas.push_back(m);
    }
    TF_EDITOR_COMPO_CERR& ed = AbreMuro(f, Muro("Muro" + std::to_string(n++), capas, false));
    EXPECT_EQ(Texto(ed.L_U), caso.u);
    EXPECT_EQ(Texto(ed.L_PESO), caso.peso);
    EXPECT_EQ(ed.SG_MAT_COMPO->RowCount(), caso.capas.empty() ? 0 : static_cast<int>(caso.capas.size()) + 1);
  }
  EXPECT_TRUE(previstas.mensajes.empty());
}

TEST_F(Editores, WallEditorShowsWhatItWasOpenedOn) {
  // An empty catalogue: a new user composition, which the catalogue keeps.
  {
    TF_VORLANT& f = Empieza();
    TF_EDITOR_COMPO_CERR& ed = AbreMuro(f, nullptr);
    XML_COMPOSICION_CERRAMIENTO* c = ed.Composicion();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->name, "Nueva_Composicion");
    EXPECT_EQ(c->GROUP, "Otras");
    EXPECT_EQ(c->usuario, 1);
    EXPECT_TRUE(bd->posee(c));
    EXPECT_EQ(Entradas(ed.CB_COMPOSICIONES_CERRAMIENTO), std::vector<std::string>{"Nueva_Composicion"});
    EXPECT_EQ(ed.LB_GRUPOS_MAT->count(), 0);
    EXPECT_EQ(ed.SG_MATERIALES->RowCount(), 0);  // no group to show
  }
  // A composition of the project alone joins the catalogue and is the one shown, and
  // "Aceptar" gives it to the wall.
  TF_VORLANT& f = Empieza();
  Muro("Primera", {Material("Ladrillo", 0.115, 0.35, 900)}, false);
  XML_BASE *muro, *ventana;
  ProyectoConCelda(f, muro, ventana);
  auto* propia = new XML_COMPOSICION_CERRAMIENTO();
  auto* capa = new XML_CAPAMATERIAL();
  capa->name = "Capa del proyecto";
  capa->actualizar_hash();
  f.estado.Proyecto()->agregar_objeto(capa, false);
  propia->capas.push_back(capa);
  propia->regenerar_referencias();
  propia->name = "Del proyecto";
  propia->actualizar_hash();
  f.estado.Proyecto()->agregar_objeto(propia, false);
  TF_EDITOR_COMPO_CERR& ed = AbreMuro(f, propia);
  EXPECT_EQ(ed.Composicion(), propia);
  EXPECT_TRUE(Registrado(bd, propia));
  EXPECT_TRUE(Registrado(bd, capa));
  EXPECT_EQ(ed.CB_COMPOSICIONES_CERRAMIENTO->Text(), "Del proyecto");
  PulsaCelda(f, muro, A("Composición"));
  ed.Button2Click();
  EXPECT_EQ(dynamic_cast<XML_CERRAMIENTO*>(muro)->composicion, propia);
  EXPECT_TRUE(ed.isHidden());
}

TEST_F(Editores, LayerCommands) {
  TF_VORLANT& f = Empieza();
  XML_CAPAMATERIAL* ladrillo = Material("Ladrillo", 0.115, 0.35, 900);
  XML_CAPAMATERIAL* xps = Material("XPS", 0.06, 0.034, 38, "Aislantes");
  XML_CAPAMATERIAL* yeso = Material("Yeso", 0.015, 0.57, 1150);
  XML_COMPOSICION_CERRAMIENTO* c = Muro("Propia", {}, true);
  TF_EDITOR_COMPO_CERR& ed = AbreMuro(f, c);
  ASSERT_EQ(ed.LB_GRUPOS_MAT->count(), 2);
  EXPECT_EQ(plataforma::ui::AAnsi(ed.LB_GRUPOS_MAT->currentItem()->text()), "Fabricas");

  // No material chosen: nothing at all.
  ed.B_ADD_MAT_COMPOClick();
  EXPECT_TRUE(c->capas.empty());
  // Into a composition with no layers, then before the chosen layer.
  Elige(ed.SG_MATERIALES, "Ladrillo");
  ed.B_ADD_MAT_COMPOClick();
  Elige(ed.SG_MATERIALES, "Yeso");
  ed.B_ADD_MAT_COMPOClick();
  EXPECT_EQ(Nombres(c), (std::vector<std::string>{"Ladrillo", "Yeso"}));
  ed.LB_GRUPOS_MAT->setCurrentRow(1);  // "Aislantes"
  ASSERT_EQ(ed.SG_MATERIALES->RowCount(), 2);
  Elige(ed.SG_MATERIALES, "XPS");
  ASSERT_TRUE(ed.SG_MAT_COMPO->SetCurrentCell(1, 2));  // the second layer
  ed.B_ADD_MAT_COMPOClick();
  EXPECT_EQ(Nombres(c), (std::vector<std::string>{"Ladrillo", "XPS", "Yeso"}));
  EXPECT_EQ(ed.SG_MAT_COMPO->Row(), 2);  // the chosen row stays
  EXPECT_EQ(Texto(ed.L_U), "U capas sin Rsi/Rse = 0.47 W/(m2K)");
  EXPECT_EQ(ed.I_COMPO->width(), 23 + 12 + 3);

  struct Paso {
    int fila;
    void (TF_EDITOR_COMPO_CERR::*orden)();
    std::vector<std::string> capas;
    int fila_despues;  // the selection follows the moved layer
  };
  const Paso pasos[] = {
      {1, &TF_EDITOR_COMPO_CERR::B_UP_CAPAClick, {"Ladrillo", "XPS", "Yeso"}, 1},    // first up: nothing
      {3, &TF_EDITOR_COMPO_CERR::B_DOWN_CAPAClick, {"Ladrillo", "XPS", "Yeso"}, 3},  // last down: nothing
      {2, &TF_EDITOR_COMPO_CERR::B_UP_CAPAClick, {"XPS", "Ladrillo", "Yeso"}, 1},
      {0, &TF_EDITOR_COMPO_CERR::B_DOWN_CAPAClick, {"Ladrillo", "XPS", "Yeso"}, 2},  // XPS back down
      {0, &TF_EDITOR_COMPO_CERR::B_DOWN_CAPAClick, {"Ladrillo", "Yeso", "XPS"}, 3},  // and again
      {0, &TF_EDITOR_COMPO_CERR::B_UP_CAPAClick, {"Ladrillo", "XPS", "Yeso"}, 2},
      {0, &TF_EDITOR_COMPO_CERR::B_UP_CAPAClick, {"XPS", "Ladrillo", "Yeso"}, 1},
      {2, &TF_EDITOR_COMPO_CERR::B_DOWN_CAPAClick, {"XPS", "Yeso", "Ladrillo"}, 3},
      {1, &TF_EDITOR_COMPO_CERR::B_MAT_COMPOClick, {"Yeso", "Ladrillo"}, 1},
  };
  for (const Paso& p : pasos) {
    // Row 0: the selection left where the step before put it.
    if (p.fila > 0) {
      ASSERT_TRUE(ed.SG_MAT_COMPO->SetCurrentCell(1, p.fila));
    }
    (ed.*p.orden)();
    EXPECT_EQ(Nombres(c), p.capas);
    EXPECT_EQ(ed.SG_MAT_COMPO->Row(), p.fila_despues);
  }
  EXPECT_EQ(Texto(ed.L_U), "U capas sin Rsi/Rse = 2.82 W/(m2K)");  // 1 / (0.015/0.57 + 0.115/0.35)
  EXPECT_TRUE(previstas.mensajes.empty());
  (void)xps;
  (void)yeso;
  (void)ladrillo;

  // A program composition: the message, even with no layers; its layers stay.
  XML_COMPOSICION_CERRAMIENTO* programa = Muro("Programa", {}, false);
  AbreMuro(f, programa);
  ed.LB_GRUPOS_MAT->setCurrentRow(0);
  Elige(ed.SG_MATERIALES, "Ladrillo");
  using Orden = void (TF_EDITOR_COMPO_CERR::*)();
  for (Orden orden : {&TF_EDITOR_COMPO_CERR::B_ADD_MAT_COMPOClick, &TF_EDITOR_COMPO_CERR::B_MAT_COMPOClick,
                      &TF_EDITOR_COMPO_CERR::B_UP_CAPAClick, &TF_EDITOR_COMPO_CERR::B_DOWN_CAPAClick,
                      static_cast<Orden>(&TF_EDITOR_COMPO_CERR::Button3Click)})
    (ed.*orden)();
  EXPECT_EQ(Textos(), std::vector<std::string>(5, A(NO_MODIFICABLE)));
  EXPECT_TRUE(programa->capas.empty());
  EXPECT_TRUE(ed.E_NAME_COMPO_CERR->isHidden());
}

TEST_F(Editores, CopiesAndRenames) {
  TF_VORLANT& f = Empieza();
  XML_COMPOSICION_CERRAMIENTO* x = Muro("X", {Material("Ladrillo", 0.115, 0.35, 900)}, false);
  TF_EDITOR_COMPO_CERR& ed = AbreMuro(f, x);
  ed.Button4Click();
  XML_COMPOSICION_CERRAMIENTO* copia = ed.Composicion();
  ASSERT_NE(copia, x);
  EXPECT_EQ(copia->name, "Copia_X");
  EXPECT_EQ(copia->usuario, 1);
  EXPECT_EQ(copia->basedatos, "No");
  EXPECT_EQ(Nombres(copia), std::vector<std::string>{"Ladrillo"});
  EXPECT_TRUE(bd->posee(copia));
  // X again: the same copy once more has the first copy's id and is refused.
  ed.CB_COMPOSICIONES_CERRAMIENTO->SetItemIndex(0);
  ed.CB_COMPOSICIONES_CERRAMIENTOChange();
  ASSERT_EQ(ed.Composicion(), x);
  const size_t antes = bd->objetos.size();
  ed.Button4Click();
  EXPECT_EQ(bd->objetos.size(), antes);
  EXPECT_EQ(ed.Composicion(), x);

  // Renaming the copy: blank names refused, Escape leaves it, Enter takes it.
  AbreMuro(f, copia);
  const std::string id = copia->hash;
  ed.Button3Click();
  ASSERT_FALSE(ed.E_NAME_COMPO_CERR->isHidden());
  for (const char* nombre : {"", " "}) {
    ed.E_NAME_COMPO_CERR->setText(nombre);
    char intro = 13;
    ed.E_NAME_COMPO_CERRKeyPress(intro);
  }
  EXPECT_EQ(Textos(), std::vector<std::string>(2, A("Aviso|Nombre de composición no válido.")));
  EXPECT_FALSE(ed.E_NAME_COMPO_CERR->isHidden());
  ed.E_NAME_COMPO_CERR->setText("Otra");
  char escape = 27;
  ed.E_NAME_COMPO_CERRKeyPress(escape);
  EXPECT_TRUE(ed.E_NAME_COMPO_CERR->isHidden());
  EXPECT_EQ(copia->name, "Copia_X");
  ed.Button3Click();
  ed.E_NAME_COMPO_CERR->setText(plataforma::ui::AUnicode(A("Fachada ñ")));
  char intro = 13;
  ed.E_NAME_COMPO_CERRKeyPress(intro);
  EXPECT_EQ(copia->name, A("Fachada ñ"));
  EXPECT_EQ(copia->hash, id);
  EXPECT_EQ(ed.CB_COMPOSICIONES_CERRAMIENTO->Text(), A("Fachada ñ"));
}

TEST_F(Editores, RemovalFromTheCatalogue) {
  TF_VORLANT& f = Empieza();
  XML_CAPAMATERIAL* usada = Material("Usada", 0.1, 1, 1000, "Propios", true);
  XML_CAPAMATERIAL* suelta = Material("Suelta", 0.1, 1, 1000, "Propios", true);
  XML_COMPOSICION_CERRAMIENTO* programa = Muro("Programa", {usada}, false);
  XML_COMPOSICION_CERRAMIENTO* propia = Muro("Propia", {usada}, true);
  XML_BASE *muro, *ventana;
  ProyectoConCelda(f, muro, ventana);
  TF_EDITOR_COMPO_CERR& ed = AbreMuro(f, programa);
  ed.Button7Click();
  Elige(ed.SG_MATERIALES, "Usada");
  ed.Button8Click();
  EXPECT_EQ(Textos(),
            (std::vector<std::string>{
                A("Aviso|Los elementos de la base de datos del programa no se pueden eliminar."),
                A("Aviso|El elemento no se puede eliminar del proyecto porque esta referenciado por "
                  "otros elmementos.")}));
  EXPECT_TRUE(Registrado(bd, programa));
  EXPECT_TRUE(Registrado(bd, usada));
  previstas.mensajes.clear();

  // A material nobody uses goes (and is freed); a composition only the project's wall
  // uses leaves the catalogue and stays the project's.
  Elige(ed.SG_MATERIALES, "Suelta");
  ed.Button8Click();
  EXPECT_FALSE(Registrado(bd, suelta));
  EXPECT_EQ(ed.SG_MATERIALES->RowCount(), 2);
  AbreMuro(f, propia);
  PulsaCelda(f, muro, A("Composición"));
  ed.Button2Click();
  ASSERT_EQ(dynamic_cast<XML_CERRAMIENTO*>(muro)->composicion, propia);
  AbreMuro(f, propia);
  ed.Button7Click();
  EXPECT_FALSE(Registrado(bd, propia));
  EXPECT_TRUE(f.estado.Proyecto()->posee(propia));
  EXPECT_EQ(ed.Composicion(), programa);  // the first left
  // ...and the removal says that the project keeps it for the wall that uses it.
  ASSERT_EQ(Textos().size(), 1u);
  EXPECT_EQ(
      Textos()[0].rfind("Aviso|Propia " + A("se ha eliminado de la base de datos, pero el proyecto la sigue "
                                            "usando en 1 elementos"),
                        0),
      0u)
      << Textos()[0];
}

// A wall without composition opens the editor on the catalogue's first of its kind, not
// on the last one shown; "Aceptar" does not give a wall a roof's composition, and says so.
TEST_F(Editores, AWallWithoutCompositionGetsOneOfItsKind) {
  TF_VORLANT& f = Empieza();
  auto* techo = new XML_COMPOSICION_CERRAMIENTO();
  techo->subtipo = "Techo_Otro";
  Cataloga(techo, "Cubierta", false);
  XML_COMPOSICION_CERRAMIENTO* fachada = Muro("Fachada", {Material("Ladrillo", 0.115, 0.35, 900)}, false);
  XML_BASE *muro, *ventana;
  ProyectoConCelda(f, muro, ventana);
  auto* pared = dynamic_cast<XML_CERRAMIENTO*>(muro);
  pared->composicion = nullptr;
  TF_EDITOR_COMPO_CERR& ed = AbreMuro(f, techo);  // the last one shown: a roof's
  PulsaCelda(f, muro, A("Composición"));
  f.panel_elemento->Button1->click();
  EXPECT_EQ(ed.Composicion(), fachada);
  previstas.mensajes.clear();
  ed.CB_COMPOSICIONES_CERRAMIENTO->SetItemIndex(ed.CB_COMPOSICIONES_CERRAMIENTO->findText("Cubierta"));
  ed.CB_COMPOSICIONES_CERRAMIENTOChange();
  ASSERT_EQ(ed.Composicion(), techo);
  ed.Button2Click();
  EXPECT_EQ(pared->composicion, nullptr);
  EXPECT_FALSE(ed.isHidden());
  ASSERT_EQ(Textos().size(), 1u);
  EXPECT_NE(Textos()[0].find("Cubierta (Techo_Otro)"), std::string::npos) << Textos()[0];
}

TEST_F(Editores, MaterialLayers) {
  TF_VORLANT& f = Empieza();
  XML_CAPAMATERIAL* ladrillo = Material("Ladrillo", 0.115, 0.35, 900);
  Material("XPS", 0.06, 0.034, 38, "Aislantes");
  XML_COMPOSICION_CERRAMIENTO* c = Muro("Propia", {ladrillo}, true);
  TF_EDITOR_COMPO_CERR& ed = AbreMuro(f, c);
  ed.LB_GRUPOS_MAT->setCurrentRow(1);  // "Aislantes"
  // A new layer with none chosen lands in the group on show, and is chosen.
  ed.Button5Click();
  ASSERT_EQ(ed.SG_MATERIALES->RowCount(), 3);
  EXPECT_EQ(ed.SG_MATERIALES->Cell(1, 2), "Nueva_Capa");
  EXPECT_EQ(ed.SG_MATERIALES->Row(), 2);
  // A copy of the chosen one.
  ed.Button5Click();
  auto* copia = dynamic_cast<XML_CAPAMATERIAL*>(bd->buscar_por_nombre("Copia_Nueva_Capa"));
  ASSERT_NE(copia, nullptr);
  EXPECT_EQ(copia->usuario, 1);
  EXPECT_EQ(copia->GROUP, "Aislantes");

  // A program material is edited only with "modify the catalogue" on.
  ed.LB_GRUPOS_MAT->setCurrentRow(0);
  Elige(ed.SG_MATERIALES, "Ladrillo");
  ed.SG_MATERIALES->SetCurrentCell(Columna(ed.SG_MATERIALES, "Espesor[m]"), ed.SG_MATERIALES->Row());
  ed.SG_MATERIALESDblClick();
  EXPECT_TRUE(ed.E_VBLES->isHidden());
  EXPECT_EQ(Textos(),
            std::vector<std::string>{A("Aviso|Las composiciones de la base de datos del programa no se "
                                       "pueden modificar. Debes crear un material nuevo.")});
  previstas.mensajes.clear();
  f.CB_MODIFICABD->SetChecked(true);
  ed.SG_MATERIALESDblClick();
  ASSERT_FALSE(ed.E_VBLES->isHidden());
  // Not a number: refused with its message, nothing changes.
  ed.E_VBLES->setText("doce");
  ed.E_VBLESExit();
  EXPECT_EQ(ladrillo->THICKNESS, 0.115);
  EXPECT_EQ(previstas.mensajes.size(), 1u);
  // A decimal comma; the composition on show follows the thicker brick.
  ed.SG_MATERIALESDblClick();
  ed.E_VBLES->setText("0,24");
  ed.E_VBLESExit();
  EXPECT_EQ(ladrillo->THICKNESS, 0.24);
  EXPECT_TRUE(ed.E_VBLES->isHidden());
  EXPECT_EQ(Texto(ed.L_U), "U capas sin Rsi/Rse = 1.46 W/(m2K)");  // 0.35 / 0.24
  EXPECT_EQ(ed.SG_MATERIALES->Cell(Columna(ed.SG_MATERIALES, "Espesor[m]"), ed.SG_MATERIALES->Row()),
            "0.240");

  // An option through the pick list (the EnergyPlus mode shows it).
  f.estado.configuracion.MODO_EPLUS = true;
  ed.LB_GRUPOS_MAT->setCurrentRow(1);
  auto* nueva = dynamic_cast<XML_CAPAMATERIAL*>(bd->buscar_por_nombre("Nueva_Capa"));
  ASSERT_NE(nueva, nullptr);
  Elige(ed.SG_MATERIALES, "Nueva_Capa");
  const int columna = Columna(ed.SG_MATERIALES, A("Definición eplus"));
  ASSERT_GT(columna, 0);
  ASSERT_TRUE(ed.SG_MATERIALES->SetCurrentCell(columna, ed.SG_MATERIALES->Row()));
  ed.SG_MATERIALESDblClick();
  ASSERT_FALSE(ed.CB_VBLES->isHidden());
  ASSERT_GT(ed.CB_VBLES->count(), 1);
  ed.CB_VBLES->SetItemIndex(1);
  const std::string opcion = ed.CB_VBLES->Item(1);
  ed.CB_VBLESExit();
  EXPECT_TRUE(ed.CB_VBLES->isHidden());
  EXPECT_EQ(nueva->tipo_definicion_eplus, opcion);
  EXPECT_EQ(ed.SG_MATERIALES->Cell(columna, ed.SG_MATERIALES->Row()), opcion);
}

TEST_F(Editores, WallAcceptOnlyOnAWallsCompositionCell) {
  TF_VORLANT& f = Empieza();
  XML_COMPOSICION_CERRAMIENTO* c = Muro("Programa", {Material("Ladrillo", 0.115, 0.35, 900)}, false);
  XML_BASE *muro, *ventana;
  ProyectoConCelda(f, muro, ventana);
  TF_EDITOR_COMPO_CERR& ed = AbreMuro(f, c);
  ed.show();
  // A space's cell: nothing assigned, the window closes.
  PulsaCelda(f, f.estado.Proyecto()->objeto_de_tipo("LOCAL", 0), "Nombre");
  ed.Button2Click();
  EXPECT_TRUE(ed.isHidden());
  EXPECT_FALSE(Registrado(f.estado.Proyecto(), c));
  // The wall's composition cell: the composition and its layer join the project.
  PulsaCelda(f, muro, A("Composición"));
  f.panel_elemento->Button1->click();
  EXPECT_FALSE(ed.isHidden());
  EXPECT_TRUE(f.panel_elemento->P_HELP_COMPO_CERR->isHidden());
  ed.Button2Click();
  EXPECT_EQ(dynamic_cast<XML_CERRAMIENTO*>(muro)->composicion, c);
  EXPECT_TRUE(Registrado(f.estado.Proyecto(), c));
  EXPECT_TRUE(Registrado(f.estado.Proyecto(), c->capas[0]));
  EXPECT_TRUE(ed.isHidden());
  // "Cancelar" closes and brings the panel back.
  PulsaCelda(f, muro, A("Composición"));
  f.panel_elemento->Button1->click();
  ed.Button1Click();
  EXPECT_TRUE(ed.isHidden());
  EXPECT_FALSE(f.panel_elemento->P_HELP_COMPO_CERR->isHidden());
}

// The element panel may name another composition while an editor is open: the commands
// and "Aceptar" still act on the one on show.
TEST_F(Editores, CommandsActOnTheCompositionOnShow) {
  TF_VORLANT& f = Empieza();
  Material("Ladrillo", 0.115, 0.35, 900);
  XML_COMPOSICION_CERRAMIENTO* x = Muro("X", {}, true);
  XML_COMPOSICION_CERRAMIENTO* y = Muro("Y", {}, true);
  XML_COMPOSICION_HUECO* hx = Hueco("HX", nullptr, nullptr, true);
  XML_COMPOSICION_HUECO* hy = Hueco("HY", nullptr, nullptr, true);
  XML_BASE *muro, *ventana;
  ProyectoConCelda(f, muro, ventana);
  TF_EDITOR_COMPO_CERR& ed = AbreMuro(f, x);
  TF_EDITOR_COMPO_HUECO& eh = AbreHueco(f, hx);
  f.panel_elemento->id_composicion_cerramiento = y->hash;
  f.panel_elemento->id_composicion_hueco = hy->hash;
  Elige(ed.SG_MATERIALES, "Ladrillo");
  ed.B_ADD_MAT_COMPOClick();
  ed.Button3Click();
  ed.E_NAME_COMPO_CERR->setText("X2");
  char intro = 13;
  ed.E_NAME_COMPO_CERRKeyPress(intro);
  EXPECT_EQ(Nombres(x), std::vector<std::string>{"Ladrillo"});
  EXPECT_EQ(x->name, "X2");
  EXPECT_TRUE(y->capas.empty());
  EXPECT_EQ(ed.Composicion(), x);
  eh.E_PORCENTAJE->setText("40");
  intro = 13;
  eh.E_PORCENTAJEKeyPress(intro);
  EXPECT_EQ(hx->PORCENTAGE, 40);
  EXPECT_EQ(hy->PORCENTAGE, 25);
  f.panel_elemento->id_composicion_cerramiento = y->hash;
  f.panel_elemento->id_composicion_hueco = hy->hash;
  PulsaCelda(f, muro, A("Composición"));
  ed.Button2Click();
  EXPECT_EQ(dynamic_cast<XML_CERRAMIENTO*>(muro)->composicion, x);
  PulsaCelda(f, ventana, A("Composición"));
  eh.Button2Click();
  EXPECT_EQ(dynamic_cast<XML_HUECO*>(ventana)->composicion, hx);
}

// The project may hold its own copy of a catalogue composition (same id): the one the
// user changed in the editor joins the project under the id of what it holds now, so
// the project file keeps the change.
TEST_F(Editores, AcceptedCompositionIsSavedAsSeen) {
  TF_VORLANT& f = Empieza();
  XML_CAPAMATERIAL* ladrillo = Material("Ladrillo", 0.115, 0.35, 900);
  XML_COMPOSICION_CERRAMIENTO* c = Muro("Propia", {ladrillo}, true);
  XML_BASE *muro, *ventana;
  ProyectoConCelda(f, muro, ventana);
  XML_BASE* gemela = c->clonar();
  gemela->hash = c->hash;
  ASSERT_TRUE(f.estado.Proyecto()->agregar_objeto(gemela, false));
  TF_EDITOR_COMPO_CERR& ed = AbreMuro(f, c);
  ASSERT_TRUE(ed.SG_MAT_COMPO->SetCurrentCell(1, 1));
  ed.B_MAT_COMPOClick();
  ASSERT_TRUE(c->capas.empty());
  PulsaCelda(f, muro, A("Composición"));
  ed.Button2Click();
  EXPECT_EQ(dynamic_cast<XML_CERRAMIENTO*>(muro)->composicion, c);
  EXPECT_EQ(c->hash, c->calcular_hash());
  EXPECT_NE(c->hash, gemela->hash);
  EXPECT_EQ(f.estado.Proyecto()->buscar_por_hash(c->hash), c);
  EXPECT_EQ(f.panel_elemento->id_composicion_cerramiento, c->hash);
}

// ---- Opening composition editor -------------------------------------------------------------------

TEST_F(Editores, OpeningPartsAndTheirTexts) {
  TF_VORLANT& f = Empieza();
  // No glazing or frame in the catalogue: a user composition gets new ones, which the
  // catalogue owns, with one message for both.
  XML_COMPOSICION_HUECO* propia = Hueco("Propia", nullptr, nullptr, true);
  TF_EDITOR_COMPO_HUECO& ed = AbreHueco(f, propia);
  ASSERT_NE(propia->VIDRIO, nullptr);
  ASSERT_NE(propia->MARCO, nullptr);
  EXPECT_TRUE(bd->posee(propia->VIDRIO));
  EXPECT_TRUE(bd->posee(propia->MARCO));
  EXPECT_EQ(Textos(),
            std::vector<std::string>{A("Aviso|Se le ha asignado un vidrio por defecto a la composición\n"
                                       "Se le ha asignado un marco por defecto a la composición")});
  // Within the ranges of a glazing: a single clear pane's.
  EXPECT_EQ(Texto(ed.L_CRISTAL), "Vidrio: Nuevo VIDRIO [U: 5.700W/m2K; FS:0.820]");
  previstas.mensajes.clear();

  // A program composition lacking its frame is shown as it is.
  XML_VIDRIO* doble = Vidrio("Doble", 2.7, 0.75, "Dobles", false);
  XML_MARCO* pvc = Marco("PVC", 2.2, "Plasticos", false);
  XML_COMPOSICION_HUECO* programa = Hueco("Programa", doble, nullptr, false);
  AbreHueco(f, programa);
  EXPECT_EQ(programa->MARCO, nullptr);
  EXPECT_TRUE(previstas.mensajes.empty());
  EXPECT_EQ(Texto(ed.L_CRISTAL), "Vidrio: Doble [U: 2.700W/m2K; FS:0.750]");
  EXPECT_EQ(Texto(ed.L_MARCO), A("Marco: La composición no tiene marco asignado"));
  EXPECT_EQ(Texto(ed.E_PORCENTAJE), "25");
  // Its copy may be changed: it gets the catalogue's first frame.
  ed.Button4Click();
  XML_COMPOSICION_HUECO* copia = ed.Composicion();
  ASSERT_NE(copia, programa);
  EXPECT_EQ(copia->VIDRIO, doble);
  EXPECT_NE(copia->MARCO, nullptr);
  EXPECT_EQ(Textos(),
            std::vector<std::string>{A("Aviso|Se le ha asignado un marco por defecto a la composición")});
  previstas.mensajes.clear();

  // Choosing parts: refused on the program composition, taken by the copy.
  ed.CB_GRUPOS_MARCOS->SetItemIndex(ed.CB_GRUPOS_MARCOS->findText("Plasticos"));
  ed.mostrar_marcos();
  Elige(ed.SG_MARCOS, "PVC");
  ed.Button8Click();
  EXPECT_EQ(copia->MARCO, pvc);
  EXPECT_EQ(Texto(ed.L_MARCO), "Marco: PVC [U: 2.200W/m2K]");
  EXPECT_NEAR(copia->TRANSMITANCIA, 0.75 * 2.7 + 0.25 * 2.2, 1e-12);
  AbreHueco(f, programa);
  Elige(ed.SG_MARCOS, "PVC");
  ed.Button8Click();
  EXPECT_EQ(programa->MARCO, nullptr);
  EXPECT_EQ(Textos(), std::vector<std::string>{A(NO_MODIFICABLE)});
}

TEST_F(Editores, FrameFraction) {
  TF_VORLANT& f = Empieza();
  XML_COMPOSICION_HUECO* c = Hueco("Propia", Vidrio("Doble", 2.7, 0.75, "Dobles", false),
                                   Marco("Metal", 5.7, "Metalicos", false), true);
  TF_EDITOR_COMPO_HUECO& ed = AbreHueco(f, c);
  struct Caso {
    const char* texto;
    double queda;
    bool aviso;
  };
  // A window's frame leaves it some glass: up to, not reaching, 100 %.
  const Caso casos[] = {
      {"99.5", 99.5, false}, {"100", 99.5, true},   {"100.5", 99.5, true}, {"-1", 99.5, true},
      {"0", 0, false},       {"12,5", 12.5, false}, {"abc", 12.5, true},   {"", 12.5, true},
      {" 30 ", 30, false},   {"30,5", 30.5, false}, {"1,2,3", 30.5, true}, {"100,01", 30.5, true},
  };
  for (const Caso& caso : casos) {
    previstas.mensajes.clear();
    ed.E_PORCENTAJE->setText(caso.texto);
    char intro = 13;
    ed.E_PORCENTAJEKeyPress(intro);
    EXPECT_EQ(c->PORCENTAGE, caso.queda) << caso.texto;
    // What "Aceptar" gives, decimals and all.
    EXPECT_EQ(Texto(ed.E_PORCENTAJE), plataforma::FormateaRealCorto(caso.queda)) << caso.texto;
    // A number outside the range says the range too.
    const plataforma::RealLeido leido = plataforma::LeeReal(ComaAPunto(caso.texto));
    const bool numero = leido.largo > 0 && leido.largo == std::string(caso.texto).size();
    const std::string aviso = A("Aviso|El dato de porcentaje no es válido.") +
                              (numero ? A(" Debe ser mayor o igual que 0 y menor que 100.") : "");
    EXPECT_EQ(Textos(), caso.aviso ? std::vector<std::string>{aviso} : std::vector<std::string>{})
        << caso.texto;
  }
  EXPECT_NEAR(c->TRANSMITANCIA, 0.695 * 2.7 + 0.305 * 5.7, 1e-12);
  // Escape puts the value back.
  ed.E_PORCENTAJE->setText("77");
  char escape = 27;
  ed.E_PORCENTAJEKeyPress(escape);
  EXPECT_EQ(Texto(ed.E_PORCENTAJE), "30.5");
  // A program composition keeps its fraction.
  XML_COMPOSICION_HUECO* programa = Hueco("Programa", c->VIDRIO, c->MARCO, false);
  AbreHueco(f, programa);
  previstas.mensajes.clear();
  ed.E_PORCENTAJE->setText("50");
  char intro = 13;
  ed.E_PORCENTAJEKeyPress(intro);
  EXPECT_EQ(programa->PORCENTAGE, 25);
  EXPECT_EQ(Texto(ed.E_PORCENTAJE), "25");
  EXPECT_EQ(Textos(), std::vector<std::string>{A(NO_MODIFICABLE)});
}

TEST_F(Editores, GlazingGroupsGridsAndEdits) {
  TF_VORLANT& f = Empieza();
  XML_VIDRIO* doble = Vidrio("Doble", 2.7, 0.75, "Dobles", false);
  XML_VIDRIO* propio = Vidrio("Propio", 1.1, 0.5, "Otros", true);
  XML_COMPOSICION_HUECO* c = Hueco("Propia", propio, Marco("PVC", 2.2, "Plasticos", false), true);
  TF_EDITOR_COMPO_HUECO& ed = AbreHueco(f, c);
  // "Otros" only once; the frames' list gets it.
  EXPECT_EQ(Entradas(ed.CB_GRUPOS_VIDRIOS), (std::vector<std::string>{"Dobles", "Otros"}));
  EXPECT_EQ(Entradas(ed.CB_GRUPOS_MARCOS), (std::vector<std::string>{"Plasticos", "Otros"}));
  ASSERT_EQ(ed.SG_VIDRIOS->RowCount(), 2);
  ASSERT_GT(ed.SG_VIDRIOS->ColCount(), 3);
  EXPECT_EQ(ed.SG_VIDRIOS->ColWidth(0), 0);
  EXPECT_EQ(ed.SG_VIDRIOS->ColWidth(1), 300);
  EXPECT_EQ(ed.SG_VIDRIOS->ColWidth(2), 300);
  EXPECT_EQ(ed.SG_VIDRIOS->ColWidth(3), 90);

  // A program glazing is not edited.
  Elige(ed.SG_VIDRIOS, "Doble");
  ed.SG_VIDRIOSDblClick();
  EXPECT_TRUE(ed.E_VBLES->isHidden());
  EXPECT_EQ(Textos(), std::vector<std::string>{A("Aviso|Los elementos de la base de datos del programa no se "
                                                 "pueden modificar. Debes crear un vidrio nuevo.")});
  (void)doble;
  // The user's glazing: its U, then its group, which moves it out of "Otros".
  ed.CB_GRUPOS_VIDRIOS->SetItemIndex(1);
  ed.mostrar_vidrios();
  Elige(ed.SG_VIDRIOS, "Propio");
  ed.SG_VIDRIOS->SetCurrentCell(Columna(ed.SG_VIDRIOS, "U [W/m2K]"), 1);
  ed.SG_VIDRIOSDblClick();
  ASSERT_FALSE(ed.E_VBLES->isHidden());
  ed.E_VBLES->setText("1,4");
  ed.E_VBLESExit();
  EXPECT_EQ(propio->GLASS_CONDUCTANCE, 1.4);
  EXPECT_EQ(Texto(ed.L_CRISTAL), "Vidrio: Propio [U: 1.400W/m2K; FS:0.500]");
  EXPECT_NEAR(c->TRANSMITANCIA, 0.75 * 1.4 + 0.25 * 2.2, 1e-12);
  ed.SG_VIDRIOS->SetCurrentCell(Columna(ed.SG_VIDRIOS, "Grupo"), 1);
  ed.SG_VIDRIOSDblClick();
  ed.E_VBLES->setText("Bajo emisivos");
  ed.E_VBLESExit();
  EXPECT_EQ(propio->GROUP, "Bajo emisivos");
  EXPECT_EQ(Entradas(ed.CB_GRUPOS_VIDRIOS), (std::vector<std::string>{"Dobles", "Bajo emisivos", "Otros"}));
  EXPECT_EQ(ed.CB_GRUPOS_VIDRIOS->ItemIndex(), 1);  // the index kept
  EXPECT_EQ(ed.SG_VIDRIOS->RowCount(), 2);          // its grid refilled for the group still chosen...
  EXPECT_EQ(ed.SG_VIDRIOS->Cell(1, 1), "Propio");   // ...which now sits at that index
}

// Long catalogue names are shown whole: the composition list and the name and group
// columns of the glazing and frame grids widen to them.
TEST_F(Editores, LongNamesAreNotCut) {
  TF_VORLANT& f = Empieza();
  const std::string largo = A("Metálico con rotura de puente térmico entre 4 y 12 mm, lacado en blanco");
  XML_MARCO* marco = Marco(largo, 4.0, "Metalicos", false);
  XML_VIDRIO* vidrio = Vidrio("Doble", 2.7, 0.75, "Dobles", false);
  TF_EDITOR_COMPO_HUECO& hueco = AbreHueco(f, Hueco(largo + " y vidrio doble", vidrio, marco, false));
  const auto ancho = [](const QWidget* w, const std::string& texto) {
    return QFontMetrics(w->font()).horizontalAdvance(plataforma::ui::AUnicode(texto));
  };
  EXPECT_GT(hueco.SG_MARCOS->ColWidth(1), ancho(hueco.SG_MARCOS, largo));
  EXPECT_EQ(hueco.SG_MARCOS->ColWidth(2), 300);  // short groups keep their width
  EXPECT_GT(hueco.CB_COMPOSICIONES_CERRAMIENTO->width(), ancho(hueco.CB_COMPOSICIONES_CERRAMIENTO, largo));
  TF_EDITOR_COMPO_CERR& muro = AbreMuro(f, Muro(largo, {Material("Ladrillo", 0.115, 0.35, 900)}, false));
  EXPECT_GT(muro.CB_COMPOSICIONES_CERRAMIENTO->width(), ancho(muro.CB_COMPOSICIONES_CERRAMIENTO, largo));
  EXPECT_TRUE(previstas.mensajes.empty());
}

TEST_F(Editores, NewAndRemovedGlazingsAndFrames) {
  TF_VORLANT& f = Empieza();
  XML_VIDRIO* doble = Vidrio("Doble", 2.7, 0.75, "Dobles", false);
  XML_MARCO* pvc = Marco("PVC", 2.2, "Plasticos", false);
  Hueco("Programa", doble, pvc, false);
  TF_EDITOR_COMPO_HUECO& ed = AbreHueco(f, nullptr);
  // Nothing chosen: a new one in the group on show.
  ed.Button6Click();
  ed.Button5Click();
  auto* vidrio = dynamic_cast<XML_VIDRIO*>(bd->buscar_por_nombre("Nuevo_vidrio"));
  auto* marco = dynamic_cast<XML_MARCO*>(bd->buscar_por_nombre("Nuevo_marco"));
  ASSERT_NE(vidrio, nullptr);
  ASSERT_NE(marco, nullptr);
  EXPECT_EQ(vidrio->GROUP, "Dobles");
  EXPECT_EQ(marco->GROUP, "Plasticos");
  EXPECT_EQ(vidrio->usuario, 1);
  EXPECT_EQ(ed.SG_VIDRIOS->RowCount(), 3);
  // A copy of the chosen one.
  Elige(ed.SG_VIDRIOS, "Doble");
  ed.Button6Click();
  EXPECT_NE(bd->buscar_por_nombre("Copia_Doble"), nullptr);
  // Removing: a program element and one a composition uses are refused; a free one goes.
  Elige(ed.SG_VIDRIOS, "Doble");
  ed.Button11Click();
  Elige(ed.SG_MARCOS, "PVC");
  ed.Button12Click();
  EXPECT_EQ(Textos(),
            std::vector<std::string>(
                2, A("Aviso|Los elementos de la base de datos del programa no se pueden eliminar.")));
  previstas.mensajes.clear();
  XML_COMPOSICION_HUECO* propia = Hueco("Propia", vidrio, marco, true);
  (void)propia;
  Elige(ed.SG_VIDRIOS, "Nuevo_vidrio");
  ed.Button11Click();
  EXPECT_EQ(Textos(), std::vector<std::string>{A("Aviso|El elemento no se puede eliminar del proyecto porque "
                                                 "esta referenciado por otros elmementos.")});
  previstas.mensajes.clear();
  Elige(ed.SG_VIDRIOS, "Copia_Doble");
  ed.Button11Click();
  EXPECT_EQ(bd->buscar_por_nombre("Copia_Doble"), nullptr);
  EXPECT_EQ(ed.SG_VIDRIOS->RowCount(), 3);
  EXPECT_TRUE(previstas.mensajes.empty());
}

TEST_F(Editores, OpeningAccept) {
  TF_VORLANT& f = Empieza();
  XML_COMPOSICION_HUECO* c = Hueco("Programa", Vidrio("Doble", 2.7, 0.75, "Dobles", false),
                                   Marco("PVC", 2.2, "Plasticos", false), false);
  // No project: only closed.
  TF_EDITOR_COMPO_HUECO& ed = AbreHueco(f, c);
  ed.show();
  ed.Button2Click();
  EXPECT_TRUE(ed.isHidden());
  XML_BASE *muro, *ventana;
  ProyectoConCelda(f, muro, ventana);
  // Nothing chosen in the main grid: the window still closes.
  ASSERT_LT(Control<plataforma::ui::RejillaCadenas>(f.TS_EDITOR, "SG_EDITOR")->currentRow(), 0);
  ed.show();
  ed.Button2Click();
  EXPECT_TRUE(ed.isHidden());
  // The opening's composition cell.
  PulsaCelda(f, ventana, A("Composición"));
  f.panel_elemento->Button4->click();
  EXPECT_FALSE(ed.isHidden());
  EXPECT_TRUE(f.panel_elemento->P_HELP_COMPO_HUECO->isHidden());
  ed.Button2Click();
  EXPECT_EQ(dynamic_cast<XML_HUECO*>(ventana)->composicion, c);
  EXPECT_TRUE(Registrado(f.estado.Proyecto(), c));
  EXPECT_TRUE(Registrado(f.estado.Proyecto(), c->VIDRIO));
  EXPECT_TRUE(Registrado(f.estado.Proyecto(), c->MARCO));
  EXPECT_TRUE(ed.isHidden());
  EXPECT_TRUE(previstas.mensajes.empty());
}

// A user element the open project does not use, taken out of the catalogue from each
// editor's own buttons, then the window left with "Aceptar" or "Cancelar": the element is
// freed, and nothing of the editor reads it after (the suite runs under ASan). The wall
// and the window of the project keep or take a composition the catalogue still holds.
TEST_F(Editores, AnUnusedUserElementRemovedInAnEditorLeavesTheWindowWhole) {
  struct Caso {
    bool hueco;           // the opening editor, otherwise the wall editor
    const char* quita;    // the removal button
    const char* rejilla;  // the grid the element is chosen in; null: the composition list
    const char* nombre;   // the element taken out
    const char* boton;    // "Aceptar" (Button2) or "Cancelar" (Button1)
  };
  const Caso casos[] = {
      {false, "Button7", nullptr, "Muro suelto", "Button2"},
      {false, "Button7", nullptr, "Muro suelto", "Button1"},
      {false, "Button8", "SG_MATERIALES", "Capa suelta", "Button2"},
      {false, "Button8", "SG_MATERIALES", "Capa suelta", "Button1"},
      {true, "Button10", nullptr, "Puerta suelta", "Button2"},
      {true, "Button10", nullptr, "Puerta suelta", "Button1"},
      {true, "Button11", "SG_VIDRIOS", "Vidrio suelto", "Button2"},
      {true, "Button11", "SG_VIDRIOS", "Vidrio suelto", "Button1"},
      {true, "Button12", "SG_MARCOS", "Marco suelto", "Button2"},
      {true, "Button12", "SG_MARCOS", "Marco suelto", "Button1"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(std::string(caso.nombre) + " " + caso.quita + " then " + caso.boton);
    TF_VORLANT& f = Empieza();
    XML_CAPAMATERIAL* capa = Material("Capa usada", 0.2, 0.5, 1200, "Propios", true);
    Material("Capa suelta", 0.05, 0.04, 30, "Propios", true);
    XML_COMPOSICION_CERRAMIENTO* pared = Muro("Muro propio", {capa}, true);
    Muro("Muro suelto", {capa}, true);
    XML_VIDRIO* vidrio = Vidrio("Vidrio usado", 2.8, 0.75, "Propios", true);
    XML_MARCO* marco = Marco("Marco usado", 2.2, "Propios", true);
    Vidrio("Vidrio suelto", 1.1, 0.5, "Propios", true);
    Marco("Marco suelto", 1.4, "Propios", true);
    XML_COMPOSICION_HUECO* ventana_propia = Hueco("Ventana propia", vidrio, marco, true);
    Hueco("Puerta suelta", vidrio, marco, true, 100);
    XML_BASE *muro, *ventana;
    ProyectoConCelda(f, muro, ventana);
    dynamic_cast<XML_CERRAMIENTO*>(muro)->composicion = pared;
    dynamic_cast<XML_HUECO*>(ventana)->composicion = ventana_propia;
    f.estado.Proyecto()->agregar_objeto_y_referencias(pared, false);
    f.estado.Proyecto()->agregar_objeto_y_referencias(ventana_propia, false);
    XML_BASE* elemento = caso.hueco ? ventana : muro;

    // The element's composition cell, then the panel's "Editar".
    PulsaCelda(f, elemento, A("Composición"));
    QWidget* ed = caso.hueco ? static_cast<QWidget*>(F_VORLANT->EditorHuecos())
                             : static_cast<QWidget*>(F_VORLANT->EditorCerramientos());
    gestos::PulsaBoton(caso.hueco ? f.panel_elemento->Button4 : f.panel_elemento->Button1);
    ASSERT_TRUE(ed->isVisible());
    if (caso.rejilla) {
      if (std::string(caso.rejilla) == "SG_MARCOS")
        F_VORLANT->EditorHuecos()->PC_VIDRIOS_MARCOS->setCurrentWidget(F_VORLANT->EditorHuecos()->TS_MARCOS);
      auto* g = Control<RejillaCadenas>(ed, caso.rejilla);
      ASSERT_NE(g, nullptr);
      Elige(g, caso.nombre);
    } else {
      auto* lista = Control<plataforma::ui::ListaDesplegable>(ed, "CB_COMPOSICIONES_CERRAMIENTO");
      const std::vector<std::string> nombres = Entradas(lista);
      const auto it = std::find(nombres.begin(), nombres.end(), caso.nombre);
      ASSERT_NE(it, nombres.end());
      gestos::Elige(lista, static_cast<int>(it - nombres.begin()));
      ASSERT_EQ(lista->Text(), caso.nombre);
    }
    gestos::PulsaBoton(Control<QPushButton>(ed, caso.quita));
    EXPECT_EQ(bd->buscar_por_nombre(caso.nombre), nullptr);
    EXPECT_EQ(f.estado.Proyecto()->buscar_por_nombre(caso.nombre), nullptr);
    gestos::PulsaBoton(Control<QPushButton>(ed, caso.boton));
    EXPECT_FALSE(ed->isVisible());
    // The wall and the window keep their own compositions, which the catalogue still holds.
    EXPECT_EQ(dynamic_cast<XML_CERRAMIENTO*>(muro)->composicion, pared);
    EXPECT_EQ(dynamic_cast<XML_HUECO*>(ventana)->composicion, ventana_propia);
    EXPECT_TRUE(Registrado(bd, pared) && Registrado(bd, ventana_propia));
    EXPECT_EQ(Textos(), std::vector<std::string>{});
    previstas.mensajes.clear();
  }
}

// ---- Connections ----------------------------------------------------------------------------------

struct Receptores : QObject {
  using QObject::receivers;
};

// The buttons on show (a page counts as on show) that nothing is connected to.
std::vector<std::string> SinConexion(const QWidget& ventana) {
  std::vector<std::string> sueltos;
  for (QAbstractButton* b : ventana.findChildren<QAbstractButton*>()) {
    bool en_vista = true;
    for (const QWidget* w = b; w && w != &ventana; w = w->parentWidget()) {
      if (qobject_cast<const QStackedWidget*>(w->parentWidget())) break;
      if (w->isHidden()) en_vista = false;
    }
    if (!en_vista || qobject_cast<const QTabBar*>(b->parentWidget())) continue;  // the tabs' own arrows
    if ((b->*(&Receptores::receivers))(SIGNAL(clicked(bool))) == 0)
      sueltos.push_back(b->objectName().toStdString());
  }
  return sueltos;
}

TEST_F(Editores, EveryButtonOnShowHasAHandler) {
  TF_VORLANT& f = Empieza();
  AbreMuro(f, nullptr);
  AbreHueco(f, nullptr);
  EXPECT_EQ(SinConexion(*F_VORLANT->EditorCerramientos()), std::vector<std::string>{});
  EXPECT_EQ(SinConexion(*F_VORLANT->EditorHuecos()), std::vector<std::string>{});
  // The panel's "Editar" buttons of both compositions are on show with their handlers.
  for (const QPushButton* b : {f.panel_elemento->Button1, f.panel_elemento->Button4}) {
    EXPECT_FALSE(b->isHidden());
    EXPECT_GT((b->*(&Receptores::receivers))(SIGNAL(clicked(bool))), 0);
  }
  EXPECT_TRUE(f.panel_elemento->Button7->isHidden());
}

// "Imprimir compo" (kept hidden) puts the panel of each editor, as drawn, into the form's
// hidden picture and onto the clipboard.
TEST_F(Editores, PrintButtonsCopyThePanel) {
  TF_VORLANT& f = Empieza();
  TF_EDITOR_COMPO_CERR& muro = AbreMuro(f, Muro("Uno", {Material("Ladrillo", 0.115, 0.35, 900)}, true));
  TF_EDITOR_COMPO_HUECO& hueco = AbreHueco(f, Hueco("Dos", Vidrio("Simple", 5.7, 0.85, "Simples", true),
                                                    Marco("Madera", 2.2, "Maderas", true), true));
  struct Caso {
    QPushButton* boton;
    QWidget* panel;
    plataforma::ui::Imagen* imagen;
  };
  for (const Caso& c : {Caso{muro.Button6, muro.P_COMPO_CERR, muro.Image1},
                        Caso{hueco.Button9, hueco.P_COMPO_HUECO, hueco.Image1}}) {
    EXPECT_TRUE(c.boton->isHidden());
    EXPECT_EQ(plataforma::ui::AAnsi(c.boton->text()), "Imprimir compo");
    EXPECT_TRUE(c.imagen->isHidden());
    QGuiApplication::clipboard()->clear();
    c.boton->click();
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), c.panel->size());
    EXPECT_EQ(c.imagen->size(), c.panel->size());
    EXPECT_FALSE(c.imagen->pixmap().isNull());
  }
  EXPECT_TRUE(previstas.mensajes.empty());
}

// An element on show in the catalogue browser and in a composition editor, taken out of
// the catalogue in one of them: nothing holds it any more, so it is freed, and every
// window that showed it lets go of it first (the suite runs under ASan, which sees a
// window that kept it at the next use).
TEST_F(Editores, AnElementFreedInOneWindowLeavesTheOthers) {
  TF_VORLANT& f = Empieza();
  XML_CAPAMATERIAL* ladrillo = Material("Ladrillo", 0.115, 0.35, 900, "Propios", true);
  Material("Suelta", 0.1, 1, 1000, "Propios", true);
  XML_COMPOSICION_CERRAMIENTO* pared = Muro("Propia", {ladrillo}, true);
  XML_VIDRIO* doble = Vidrio("Doble", 2.8, 0.75, "Dobles", true);
  Vidrio("Suelto", 1.1, 0.5, "Dobles", true);
  XML_COMPOSICION_HUECO* hueco = Hueco("Ventana", doble, Marco("PVC", 2.2, "Plasticos", true), true);
  XML_BASE *muro, *ventana;
  ProyectoConCelda(f, muro, ventana);
  dynamic_cast<XML_CERRAMIENTO*>(muro)->composicion = pared;
  dynamic_cast<XML_HUECO*>(ventana)->composicion = hueco;
  auto en_arbol = [](const std::string& nombre) {
    for (QTreeWidgetItem* n : F_VORLANT->VentanaBd()->T_EDIFICIO_BD->Nodes())
      if (ArbolElementos::Data(n) && ArbolElementos::Text(n) == nombre) return n;
    return static_cast<QTreeWidgetItem*>(nullptr);
  };
  auto en_rejilla = [](const RejillaCadenas* g, const std::string& nombre) {
    for (int r = 1; r < g->RowCount(); ++r)
      if (g->Cell(1, r) == nombre) return true;
    return false;
  };

  // The wall editor lists the loose layer; the browser, opened on the wall's composition,
  // has it chosen and takes it out.
  f.panel_elemento->id_composicion_cerramiento = pared->hash;
  f.panel_elemento->Button1->click();
  TF_EDITOR_COMPO_CERR& cerr = *F_VORLANT->EditorCerramientos();
  ASSERT_TRUE(cerr.isVisible());
  ASSERT_TRUE(en_rejilla(cerr.SG_MATERIALES, "Suelta"));
  F_VORLANT->VentanaBd()->mostrar_bd(muro->buscar_variable("composicion", 0));
  ASSERT_NE(en_arbol("Suelta"), nullptr);
  F_VORLANT->VentanaBd()->T_EDIFICIO_BD->setCurrentItem(en_arbol("Suelta"));
  F_VORLANT->VentanaBd()->T_EDIFICIO_BDClick();
  F_VORLANT->VentanaBd()->B_DELClick();
  EXPECT_EQ(bd->buscar_por_nombre("Suelta"), nullptr);
  EXPECT_TRUE(F_VORLANT->VentanaBd()->seleccion.empty());
  EXPECT_EQ(en_arbol("Suelta"), nullptr);
  EXPECT_FALSE(en_rejilla(cerr.SG_MATERIALES, "Suelta"));
  EXPECT_TRUE(en_rejilla(cerr.SG_MATERIALES, "Ladrillo"));
  EXPECT_EQ(cerr.Composicion(), pared);

  // The browser, opened on the window's composition, has the loose glazing chosen; the
  // opening editor takes it out.
  f.panel_elemento->id_composicion_hueco = hueco->hash;
  f.panel_elemento->Button4->click();
  TF_EDITOR_COMPO_HUECO& ed = *F_VORLANT->EditorHuecos();
  F_VORLANT->VentanaBd()->mostrar_bd(ventana->buscar_variable("composicion", 0));
  F_VORLANT->VentanaBd()->T_EDIFICIO_BD->setCurrentItem(en_arbol("Suelto"));
  F_VORLANT->VentanaBd()->T_EDIFICIO_BDClick();
  ASSERT_EQ(F_VORLANT->VentanaBd()->seleccion.size(), 1u);
  Elige(ed.SG_VIDRIOS, "Suelto");
  ed.Button11Click();
  EXPECT_EQ(bd->buscar_por_nombre("Suelto"), nullptr);
  EXPECT_TRUE(F_VORLANT->VentanaBd()->seleccion.empty());
  EXPECT_EQ(en_arbol("Suelto"), nullptr);
  EXPECT_NE(en_arbol("Doble"), nullptr);
  // The browser's commands on its choice find none.
  const size_t en_catalogo = bd->objetos.size();
  F_VORLANT->VentanaBd()->B_ADDClick();
  F_VORLANT->VentanaBd()->B_DELClick();
  EXPECT_EQ(bd->objetos.size(), en_catalogo);
  EXPECT_TRUE(previstas.mensajes.empty());
}

TEST_F(Editores, EditorsNeverOpenedStayOutOfSightWhenTheCatalogueLosesAnElement) {
  // The main window on screen, as at start: the composition editors, its own windows, were
  // never opened. A composition they would take up lacks its glazing and frame, which a
  // refill fixes with a message.
  TF_VORLANT& f = Empieza();
  Hueco("Propia", nullptr, nullptr, true);
  XML_VIDRIO* suelto = Vidrio("Suelto", 1.1, 0.5, "Dobles", true);
  XML_CAPAMATERIAL* suelta = Material("Suelta", 0.1, 1, 1000, "Propios", true);
  f.show();
  QApplication::processEvents();
  ASSERT_FALSE(F_VORLANT->EditorHuecos()->isVisible());
  ASSERT_FALSE(F_VORLANT->EditorCerramientos()->isVisible());
  const size_t vidrios = F_VORLANT->EditorHuecos()->SG_VIDRIOS->RowCount();

  // Another window takes a glazing and a material out of the catalogue: the editors are not
  // filled, nor do they speak.
  EXPECT_EQ(f.estado.QuitaDelCatalogo(suelto), basedatosHU::Quita::Quitado);
  EXPECT_EQ(f.estado.QuitaDelCatalogo(suelta), basedatosHU::Quita::Quitado);
  EXPECT_TRUE(previstas.mensajes.empty());
  EXPECT_FALSE(F_VORLANT->EditorHuecos()->isVisible());
  EXPECT_FALSE(F_VORLANT->EditorCerramientos()->isVisible());
  EXPECT_EQ(F_VORLANT->EditorHuecos()->SG_VIDRIOS->RowCount(), vidrios);
}

}  // namespace
