// The project tree of the "Editor" page: its node pictures, its filling by storey or by
// typology, the selection its clicks make (one element, a kind, a set built node by
// node) and the refresh that every change of the selection runs.
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QTabWidget>
#include <QTreeWidgetItem>
#include <algorithm>

#include "Cabecera.h"
#include "U_eplusresults.h"
#include "Unit1.h"
#include "Utiles.h"
#include "XML_CERRAMIENTO.h"
#include "XML_GEOMETRIA.h"
#include "XML_PLANTA_LOCAL.h"
#include "XML_PROYECTO.h"
#include "XML_SOMBRA_GRUPO.h"
#include "ui/texto.h"

using namespace plataforma::ui;

namespace {

// Index of the picture every node shows while it is selected.
constexpr int ICONO_SELECCIONADO = 46;
// Number of slots in the list ImagenesArbol returns. Every index IconoNodo can return, up to 54
// for SOMBRA, has a drawing in that list.
constexpr int NUM_ICONOS = 55;

// Order of the wall headings in the tree built by typology, one heading each. A wall whose subtype
// is not among these thirteen is hung under none of them.
const char* const SUBTIPOS_CERRAMIENTO[] = {"Muro_Exterior",  "Muro_Interior",  "Muro_Terreno",  "Muro_Otro",
                                            "Techo_Exterior", "Techo_Interior", "Techo_Terreno", "Techo_Otro",
                                            "Suelo_Exterior", "Suelo_Interior", "Suelo_Terreno", "Suelo_Otro",
                                            "Suelo_Vacio"};

// Appended to the label of a non-habitable local, and of a wall whose suphermano's local is
// non-habitable.
const char* const MARCA_NO_HABITABLE = "[No Hablitable]";

// The node pictures: a small square of the kind's colour with its letter. Walls,
// roofs, floors and openings each have their own hue, lighter for the interior kinds.
}  // namespace

// Draws each row of the table once into a vector indexed by the number IconoNodo gives a node.
// Indices not in the table, such as 0, 3 or 42, stay empty icons.
std::vector<QIcon> TF_VORLANT::ImagenesArbol() {
  struct Dibujo {
    int indice;
    QColor color;
    const char* letra;
  };
  // Entry {10, dark red, "M"} is what IconoNodo gives a Muro_Exterior wall, and {11, pale red,
  // "M"} a Muro_Interior one: the same letter on a lighter fill for the interior kind.
  const Dibujo dibujos[] = {
      {1, QColor(0, 150, 136), "Z"},    {2, QColor(63, 81, 181), "P"},    {4, QColor(76, 175, 80), "L"},
      {7, QColor(0, 188, 212), "V"},    {9, QColor(121, 85, 72), "S"},    {10, QColor(183, 28, 28), "M"},
      {11, QColor(239, 154, 154), "M"}, {12, QColor(229, 115, 115), "M"}, {13, QColor(109, 76, 65), "M"},
      {14, QColor(230, 81, 0), "T"},    {15, QColor(255, 204, 128), "T"}, {16, QColor(255, 167, 38), "T"},
      {17, QColor(141, 110, 99), "T"},  {18, QColor(130, 119, 23), "S"},  {19, QColor(220, 231, 117), "S"},
      {20, QColor(192, 202, 51), "S"},  {21, QColor(93, 64, 55), "S"},    {22, QColor(3, 169, 244), "V"},
      {23, QColor(129, 212, 250), "V"}, {24, QColor(0, 96, 100), "C"},    {25, QColor(2, 119, 189), "P"},
      {26, QColor(179, 229, 252), "P"}, {30, QColor(96, 125, 139), "E"},  {31, QColor(144, 164, 174), "I"},
      {32, QColor(156, 39, 176), "D"},  {33, QColor(233, 30, 99), "A"},   {34, QColor(255, 87, 34), "T"},
      {35, QColor(33, 33, 33), "O"},    {36, QColor(25, 118, 210), "E"},  {37, QColor(0, 137, 123), "G"},
      {38, QColor(186, 104, 200), "d"}, {39, QColor(117, 117, 117), "*"}, {40, QColor(211, 47, 47), "U"},
      {41, QColor(161, 136, 127), "C"}, {44, QColor(79, 195, 247), "V"},  {45, QColor(84, 110, 122), "M"},
      {46, QColor(255, 193, 7), ">"},   {47, QColor(188, 170, 164), "c"}, {48, QColor(102, 187, 106), "X"},
      {49, QColor(41, 182, 246), "H"},  {54, QColor(66, 66, 66), "S"}};
  std::vector<QIcon> iconos(NUM_ICONOS);
  for (const Dibujo& d : dibujos) {
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter lienzo(&p);
    lienzo.setRenderHint(QPainter::Antialiasing);
    lienzo.setBrush(d.color);
    lienzo.setPen(d.color.darker(140));
    // The half-pixel offset makes the one-pixel outline cover whole pixels of the 16x16 square
    // under antialiasing.
    lienzo.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    // The letter's colour follows the fill's lightness. (255, 204, 128) has lightness (255 + 128)
    // / 2 = 191, over 150, so its "T" is black; (183, 28, 28) has 105 and gets a white "M".
    lienzo.setPen(d.color.lightness() > 150 ? Qt::black : Qt::white);
    QFont letra = lienzo.font();
    letra.setPixelSize(11);
    letra.setBold(true);
    lienzo.setFont(letra);
    lienzo.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString::fromLatin1(d.letra));
    lienzo.end();
    iconos[static_cast<size_t>(d.indice)] = QIcon(p);
  }
  // Every node shows the same picture while it is selected.
  const QPixmap seleccionado = iconos[ICONO_SELECCIONADO].pixmap(16, 16);
  // Empty slots get this Selected pixmap too, so even a node whose index has no drawing shows the
  // selected picture while selected.
  for (QIcon& i : iconos) i.addPixmap(seleccionado, QIcon::Selected);
  return iconos;
}

namespace {

bool NoHabitable(const XML_LOCAL* local) { return local && local->TipoAcondicionado == "No habitable"; }

// "::" orientation "::" area "m2", for an element that has a polygon.
std::string ParteGeometrica(const XML_POLYGON* poligono) {
  // Without a polygon the label has no orientation or area part: only the name and any prefix or
  // mark.
  if (!poligono) return "";
  return "::" + NombreOrientacion(poligono->azimut()) + "::" + FormateaReal3(poligono->area()) + "m2";
}

// LlenaArbol and ActualizaRotulosArbol build labels with the same helpers, so the relabel compares
// like with like.
std::string TextoLocal(const XML_LOCAL* local) {
  return local->name + (NoHabitable(local) ? MARCA_NO_HABITABLE : "");
}

// The subtype prefix is used only in the tree by storey; by typology, the heading above already
// names the subtype.
std::string TextoCerramiento(const XML_CERRAMIENTO* c, bool por_plantas) {
  std::string t = (por_plantas ? c->subtipo + "::" : std::string()) + c->name + ParteGeometrica(c->poligono);
  // The mark follows the local of the wall's suphermano; with no suphermano or no local there is
  // no mark.
  if (c->suphermano && NoHabitable(c->suphermano->local)) t += MARCA_NO_HABITABLE;
  return t;
}

std::string TextoHueco(const XML_HUECO* h, bool por_plantas) {
  return (por_plantas ? h->subtipo + "::" : std::string()) + h->name + ParteGeometrica(h->poligono);
}

}  // namespace

// Looks the type up in order: the general types, then CERRAMIENTO and HUECO by subtype, then the
// rest, else 39. For example, ("CERRAMIENTO", "Techo_Otro") gives 16, ("HUECO", "Lucernario")
// gives 22, and "DATOS_HU", found in no table, gives 39.
int TF_VORLANT::IconoNodo(const std::string& tipo, const std::string& subtipo) {
  struct Fila {
    const char* tipo;
    int indice;
  };
  static const Fila por_tipo[] = {{"PLANTA", 2}, {"ZONA_DEMANDA", 1},         {"ZONA_VENTILACION", 7},
                                  {"LOCAL", 4},  {"VRV_DAIKIN_EXTERIOR", 30}, {"VRV_DAIKIN_INTERIOR", 31}};
  for (const Fila& f : por_tipo)
    if (tipo == f.tipo) return f.indice;
  if (tipo == "CERRAMIENTO") {
    static const Fila cerramientos[] = {
        {"Muro_Exterior", 10},  {"Muro_Interior", 11},  {"Muro_Otro", 12},  {"Muro_Terreno", 13},
        {"Techo_Exterior", 14}, {"Techo_Interior", 15}, {"Techo_Otro", 16}, {"Techo_Terreno", 17},
        {"Suelo_Exterior", 18}, {"Suelo_Interior", 19}, {"Suelo_Otro", 20}, {"Suelo_Terreno", 21},
        {"Suelo_Vacio", 9}};
    for (const Fila& f : cerramientos)
      if (subtipo == f.tipo) return f.indice;
    // A wall of any unlisted subtype shows the Muro_Exterior picture.
    return 10;
  }
  if (tipo == "HUECO") {
    static const Fila huecos[] = {{"Ventana_Exterior", 22},
                                  {"Puerta_Exterior", 25},
                                  {"Ventana_Interior", 23},
                                  {"Puerta_Interior", 26},
                                  {"Claraboya", 24}};
    for (const Fila& f : huecos)
      if (subtipo == f.tipo) return f.indice;
    // An opening of any unlisted subtype shows the Ventana_Exterior picture.
    return 22;
  }
  static const Fila resto[] = {{"CONDICIONES_EXTERIORES", 48},
                               {"DISTRIBUCION", 32},
                               {"ACTIVIDAD", 33},
                               {"TERMOSTATO", 34},
                               {"DATOS_PROYECTOOSTREL", 35},
                               {"PROYECTO", 36},
                               {"POLYGON", 37},
                               {"DIA_TIPO", 38},
                               {"PUENTES_TERMICOS", 40},
                               {"COMPOSICION_CERRAMIENTO", 41},
                               {"CAPA_MATERIAL", 47},
                               {"COMPOSICION_HUECO", 49},
                               {"CRISTAL", 44},
                               {"MARCO", 45},
                               {"ACTIVIDAD_SIMPLE", 33},
                               {"SOMBRA", 54}};
  for (const Fila& f : resto)
    if (tipo == f.tipo) return f.indice;
  return 39;
}

// llenando_arbol is true only while LlenaArbol runs.
void TF_VORLANT::ConstruyeArbol(ArbolElementos* arbol, XML_PROYECTO* proy) {
  llenando_arbol = true;
  LlenaArbol(arbol, proy);
  llenando_arbol = false;
}

// Relabels locals, walls, openings and storeys in place without rebuilding the tree. Headings and
// all other nodes are skipped, and only a label whose text differs is set.
void TF_VORLANT::ActualizaRotulosArbol() {
  const bool por_planta = !CB_PORELEMENTOS->Checked();
  for (QTreeWidgetItem* n : T_EDITOR->Nodes()) {
    XML_BASE* e = ArbolElementos::Element<XML_BASE>(n);
    std::string texto;
    if (auto* local = dynamic_cast<XML_LOCAL*>(e)) texto = TextoLocal(local);
    else if (auto* c = dynamic_cast<XML_CERRAMIENTO*>(e)) texto = TextoCerramiento(c, por_planta);
    else if (auto* h = dynamic_cast<XML_HUECO*>(e)) texto = TextoHueco(h, por_planta);
    else if (e && e->tipo == "PLANTA") texto = e->name;
    else continue;
    if (ArbolElementos::Text(n) != texto) n->setText(0, AUnicode(texto));
  }
}

void TF_VORLANT::LlenaArbol(ArbolElementos* arbol, XML_PROYECTO* proy) {
  // With no tree or no project nothing is cleared, and the old nodes stay.
  if (!arbol || !proy) return;
  // Filled with painting held back: one layout at the end, not one per node. The
  // branch is built outside the tree and put in whole, every node expanded.
  arbol->setUpdatesEnabled(false);
  arbol->clear();
  auto nodo = [&](QTreeWidgetItem* padre, const std::string& texto, XML_BASE* e, int icono) {
    return arbol->Add(padre, texto, e, icono);
  };
  QTreeWidgetItem* raiz = arbol->Nuevo("Edificio", nullptr, IconoNodo("PROYECTO", ""));

  // HULC mode adds the project's first DATOS_HU and SISTEMA_ACS under the root, each only if one
  // exists, labelled with its type.
  if (configuracion.MODO_HULC) {
    for (const char* tipo : {"DATOS_HU", "SISTEMA_ACS"})
      if (XML_BASE* e = proy->objeto_de_tipo(tipo, 0)) nodo(raiz, tipo, e, IconoNodo(tipo, ""));
  }

  // By storey, the levels are the storey, its locals, their walls and the walls' openings, every
  // label with its subtype prefix.
  if (!CB_PORELEMENTOS->Checked()) {
    std::vector<XML_BASE*> plantas;
    proy->objetos_de_tipo("PLANTA", plantas);
    // The progress counts storeys; Paso gets 0, 1, ... before each one is filled.
    Progreso progreso(Utf8AAnsi("Construyendo el árbol del proyecto..."), static_cast<int>(plantas.size()));
    int hechas = 0;
    for (XML_BASE* planta : plantas) {
      progreso.Paso(hechas++);
      QTreeWidgetItem* n_planta = nodo(raiz, planta->name, planta, IconoNodo(planta->tipo, planta->subtipo));
      std::vector<XML_LOCAL*> locales;
      proy->locales_de_planta(planta, locales);
      for (XML_LOCAL* local : locales) {
        QTreeWidgetItem* n_local =
            nodo(n_planta, TextoLocal(local), local, IconoNodo(local->tipo, local->subtipo));
        std::vector<XML_CERRAMIENTO*> cerramientos;
        proy->cerramientos_de_local(local, cerramientos);
        for (XML_CERRAMIENTO* c : cerramientos) {
          QTreeWidgetItem* n_cerr =
              nodo(n_local, TextoCerramiento(c, true), c, IconoNodo(c->tipo, c->subtipo));
          std::vector<XML_HUECO*> huecos;
          proy->huecos_de_cerramiento(c, huecos);
          for (XML_HUECO* h : huecos) nodo(n_cerr, TextoHueco(h, true), h, IconoNodo(h->tipo, h->subtipo));
        }
      }
    }
  } else {
    // Heading nodes carry no element, so a click on one selects by its text in
    // SeleccionaEncabezado; "LOCAL" selects every local of the project.
    QTreeWidgetItem* n_locales = nodo(raiz, "LOCAL", nullptr, IconoNodo("LOCAL", ""));
    std::vector<XML_BASE*> lista;
    proy->objetos_de_tipo("LOCAL", lista);
    for (XML_BASE* e : lista)
      if (auto* local = dynamic_cast<XML_LOCAL*>(e))
        nodo(n_locales, TextoLocal(local), local, IconoNodo("LOCAL", ""));
    // lista is reused; the cast and the subtype test below pick the walls out of it for each
    // heading.
    proy->objetos_de_tipo("CERRAMIENTO", lista);
    // Each heading reads "CERRAMIENTO::" plus the subtype, the form SeleccionaEncabezado splits at
    // "::". A heading is made even when no wall has its subtype.
    for (const char* subtipo : SUBTIPOS_CERRAMIENTO) {
      QTreeWidgetItem* cabecera =
          nodo(raiz, std::string("CERRAMIENTO::") + subtipo, nullptr, IconoNodo("CERRAMIENTO", subtipo));
      for (XML_BASE* e : lista)
        if (auto* c = dynamic_cast<XML_CERRAMIENTO*>(e); c && c->subtipo == subtipo)
          nodo(cabecera, TextoCerramiento(c, false), c, IconoNodo(c->tipo, c->subtipo));
    }
    // Only exterior windows are listed; other openings have no heading in this layout.
    QTreeWidgetItem* n_huecos =
        nodo(raiz, "HUECO::Ventana_Exterior", nullptr, IconoNodo("HUECO", "Ventana_Exterior"));
    proy->objetos_de_tipo("HUECO", lista);
    for (XML_BASE* e : lista)
      if (auto* h = dynamic_cast<XML_HUECO*>(e); h && h->subtipo == "Ventana_Exterior")
        nodo(n_huecos, TextoHueco(h, false), h, IconoNodo(h->tipo, h->subtipo));
    // The shadings, so that their polygon panel can be reached; the heading selects them
    // all.
    proy->objetos_de_tipo("SOMBRA", lista);
    if (!lista.empty()) {
      QTreeWidgetItem* n_sombras = nodo(raiz, "SOMBRA", nullptr, IconoNodo("SOMBRA", ""));
      for (XML_BASE* e : lista) nodo(n_sombras, e->name, e, IconoNodo("SOMBRA", ""));
    }
  }
  arbol->addTopLevelItem(raiz);
  arbol->expandAll();
  // A fresh tree starts with the "Edificio" root as its current node.
  arbol->setCurrentItem(raiz);
  arbol->setUpdatesEnabled(true);
}

int TF_VORLANT::IndiceEnSeleccion(const XML_BASE* elemento) const {
  const auto i = std::find(seleccion.begin(), seleccion.end(), elemento);
  return i == seleccion.end() ? -1 : static_cast<int>(i - seleccion.begin());
}

// In multiple mode a click toggles the clicked element; otherwise it replaces the selection. Both
// paths end in the same refresh.
void TF_VORLANT::T_EDITORClick() {
  if (CB_MULTIPLE_SEL->Checked()) AlternaSeleccion();
  else SeleccionaNodo();
  ActualizaSeleccion();
}

// A GRUPO_ELEMENTOS expands to its non-null members, and any other element is selected alone. A
// node with no element, such as a heading or the root, selects by its text.
void TF_VORLANT::SeleccionaNodo() {
  seleccion.clear();
  const QTreeWidgetItem* n = T_EDITOR->Selected();
  XML_BASE* e = ArbolElementos::Element<XML_BASE>(n);
  if (e && e->tipo == "GRUPO_ELEMENTOS") {
    if (auto* grupo = dynamic_cast<XML_GRUPOELEMENTOS*>(e))
      for (XML_BASE* miembro : grupo->elementos)
        if (miembro) seleccion.push_back(miembro);
  } else if (e) {
    seleccion.push_back(e);
  } else {
    SeleccionaEncabezado(n);
  }
  if (seleccion.empty()) FormResize();
}

// "CERRAMIENTO::Muro_Exterior" splits at 11 into type "CERRAMIENTO" and subtype "Muro_Exterior".
// "SOMBRA" has no "::" and selects by type alone, as does a text starting with "::".
void TF_VORLANT::SeleccionaEncabezado(const QTreeWidgetItem* n) {
  if (!n || !proyecto) return;
  const std::string texto = ArbolElementos::Text(n);
  const size_t sep = texto.find("::");
  if (sep != std::string::npos && sep > 0)
    proyecto->objetos_de_tipo_y_subtipo(texto.substr(0, sep), texto.substr(sep + 2), seleccion);
  else proyecto->objetos_de_tipo(texto, seleccion);
}

void TF_VORLANT::AlternaSeleccion() {
  XML_BASE* e = ArbolElementos::Element<XML_BASE>(T_EDITOR->Selected());
  // Headings, which carry no element, are ignored in multiple mode.
  if (!e) return;
  // A set holds elements of one kind only.
  if (!seleccion.empty() && seleccion.front()->tipo != e->tipo) return;
  const int i = IndiceEnSeleccion(e);
  // A second click on a member takes it out again.
  if (i < 0) seleccion.push_back(e);
  else seleccion.erase(seleccion.begin() + i);
  if (seleccion.empty()) FormResize();
}

// For "Planta_2", '_' is at 6, giving "PLANTA" + "_2" = "PLANTA_2". The test is case-sensitive, so
// "PLANTA_2" itself has no "Planta" and is returned as it is.
std::string TF_VORLANT::FiltroResultadosSeleccion() const {
  if (seleccion.empty() || !seleccion.front()) return "";
  const std::string& nombre = seleccion.front()->name;
  // The results name storeys PLANTA_<n>; a name with "Planta" but no "_" is kept.
  if (nombre.find("Planta") != std::string::npos) {
    const size_t guion = nombre.find('_');
    if (guion != std::string::npos) return "PLANTA" + nombre.substr(guion);
  }
  return nombre;
}

// The empty panel and the grid are hidden first; the grid is shown again only for a non-empty
// selection in editor mode.
void TF_VORLANT::MuestraSeleccionEn(RejillaCadenas* rejilla) {
  P_VACIO->hide();
  rejilla->hide();
  LlenaRejilla(rejilla, seleccion, CB_COLUMNAS->Checked());
  if (!seleccion.empty()) rejilla->setVisible(configuracion.MODO_EDITOR);
  FormResize();
}

// The refresh runs in order: the grid, the 3D polygons when that box is ticked, the element panel,
// then the results window's variables. Those variables are filtered by the first element, and only
// while that window is shown.
void TF_VORLANT::ActualizaSeleccion() {
  MuestraSeleccionEn(SG_EDITOR);
  if (!seleccion.empty() && CB_VISTA3D->Checked()) PoligonosSeleccion(seleccion, proyecto);
  MuestraElemento();
  if (F_EPLUSRES && F_EPLUSRES->isVisible()) F_EPLUSRES->rellenar_variables(FiltroResultadosSeleccion());
}

void TF_VORLANT::CB_PORELEMENTOSClick() { ConstruyeArbol(T_EDITOR, proyecto); }

// Mode 0 is EnergyPlus, 1 is HULC and 2 is both. Flags and pages are cleared first, so outside
// editor mode both stay off. For example, 1 on a project with TO_HULC false shows the message and
// falls back to 0.
void TF_VORLANT::AplicaModoArbol() {
  configuracion.MODO_EPLUS = false;
  configuracion.MODO_HULC = false;
  PC_GENERAL->setTabVisible(PC_GENERAL->indexOf(TS_EPLUS), false);
  PC_GENERAL->setTabVisible(PC_GENERAL->indexOf(TS_CERTIFICACION), false);
  int modo = CB_TIPOARBOL->ItemIndex();
  if (!configuracion.MODO_EDITOR) return;
  // With no project open, mode 1 is taken as it is.
  if (modo == 1 && proyecto && !proyecto->TO_HULC) {
    MuestraMensaje(
        Utf8AAnsi("Este proyecto no se puede pasar a HULC porque se han unido espacios en la geometría."));
    // The box reads "EnergyPlus" again, and the pages are that mode's.
    CB_TIPOARBOL->SetItemIndex(0);
    modo = 0;
  }
  if (modo == 0 || modo == 2) {
    configuracion.MODO_EPLUS = true;
    TS_EPLUS->ConstruyeArbolSistemas(proyecto);
    PC_GENERAL->setTabVisible(PC_GENERAL->indexOf(TS_EPLUS), true);
  }
  if (modo == 1 || modo == 2) {
    configuracion.MODO_HULC = true;
    PC_GENERAL->setTabVisible(PC_GENERAL->indexOf(TS_CERTIFICACION), true);
  }
}

// The mode is applied first, because it sets MODO_HULC, which LlenaArbol reads for its HULC nodes.
// The selection is then emptied and the views refreshed to match.
void TF_VORLANT::CB_TIPOARBOLChange() {
  AplicaModoArbol();
  ConstruyeArbol(T_EDITOR, proyecto);
  seleccion.clear();
  ActualizaSeleccion();
}

// The certification results refresh every time their page is shown. The EnergyPlus variable lists
// are filled only while M_OUT1 is still empty.
void TF_VORLANT::PC_GENERALChange() {
  if (PC_GENERAL->currentWidget() == TS_CERTIFICACION) TS_CERTIFICACION->ActualizaResultados();
  if (PC_GENERAL->currentWidget() == TS_EPLUS && TS_EPLUS->M_OUT1->count() == 0)
    TS_EPLUS->LlenaListasVariables();
}
