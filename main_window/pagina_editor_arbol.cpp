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
#include "modelos_vistas.h"
#include "ui/texto.h"

using namespace plataforma::ui;

namespace {

// Index of the picture every node shows while it is selected.
constexpr int ICONO_SELECCIONADO = 46;
constexpr int NUM_ICONOS = 55;

// The node pictures: a small square of the kind's colour with its letter. Walls,
// roofs, floors and openings each have their own hue, lighter for the interior kinds.
}  // namespace

std::vector<QIcon> TF_VORLANT::ImagenesArbol() {
  struct Dibujo {
    int indice;
    QColor color;
    const char* letra;
  };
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
    lienzo.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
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
  for (QIcon& i : iconos) i.addPixmap(seleccionado, QIcon::Selected);
  return iconos;
}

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

void TF_VORLANT::ConstruyeArbol(ArbolElementos* arbol, XML_PROYECTO* proy) {
  llenando_arbol = true;
  LlenaArbol(arbol, proy);
  llenando_arbol = false;
}

void TF_VORLANT::ActualizaRotulosArbol() {
  const bool por_planta = !TS_EDITOR->CB_PORELEMENTOS->Checked();
  for (QTreeWidgetItem* n : TS_EDITOR->T_EDITOR->Nodes()) {
    std::string texto;
    if (!TextoNodo(ElementoNodo(TS_EDITOR->T_EDITOR, n, proyecto), por_planta, texto)) continue;
    if (ArbolElementos::Text(n) != texto) n->setText(0, AUnicode(texto));
  }
}

void TF_VORLANT::LlenaArbol(ArbolElementos* arbol, XML_PROYECTO* proy) {
  if (!arbol || !proy) return;
  // The tree's nodes carry their elements, and its headings the kind they select. Long
  // work (thousands of rooms) shows its progress, storey by storey, while the nodes are
  // gathered and while they are made.
  std::unique_ptr<Progreso> progreso;
  int pasos = 0;
  const std::function<void(int, int)> avanza = [&](int, int total) {
    if (!progreso)
      progreso = std::make_unique<Progreso>(Utf8AAnsi("Construyendo el árbol del proyecto..."), 2 * total);
    progreso->Paso(pasos++);
  };
  const NodoArbol raiz =
      ArbolProyecto(*proy, !TS_EDITOR->CB_PORELEMENTOS->Checked(), configuracion.MODO_HULC, avanza);
  LlenaArbolDe(arbol, raiz, proy, IconoNodo, progreso ? avanza : std::function<void(int, int)>());
}

int TF_VORLANT::IndiceEnSeleccion(const XML_BASE* elemento) const {
  const auto i = std::find(seleccion.begin(), seleccion.end(), elemento);
  return i == seleccion.end() ? -1 : static_cast<int>(i - seleccion.begin());
}

void TF_VORLANT::T_EDITORClick() {
  if (TS_EDITOR->CB_MULTIPLE_SEL->Checked()) AlternaSeleccion();
  else SeleccionaNodo();
  ActualizaSeleccion();
}

void TF_VORLANT::SeleccionaNodo() {
  seleccion.clear();
  const QTreeWidgetItem* n = TS_EDITOR->T_EDITOR->Selected();
  XML_BASE* e = ElementoNodo(TS_EDITOR->T_EDITOR, n, proyecto);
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

void TF_VORLANT::SeleccionaEncabezado(const QTreeWidgetItem* n) {
  if (!n || !proyecto) return;
  const std::string tipo = ArbolElementos::KindTag(n);
  const std::string subtipo = ArbolElementos::KindSubtag(n);
  if (tipo.empty()) return;
  if (!subtipo.empty()) proyecto->objetos_de_tipo_y_subtipo(tipo, subtipo, seleccion);
  else proyecto->objetos_de_tipo(tipo, seleccion);
}

void TF_VORLANT::AlternaSeleccion() {
  XML_BASE* e = ElementoNodo(TS_EDITOR->T_EDITOR, TS_EDITOR->T_EDITOR->Selected(), proyecto);
  if (!e) return;
  // A set holds elements of one kind only.
  if (!seleccion.empty() && seleccion.front()->tipo != e->tipo) return;
  const int i = IndiceEnSeleccion(e);
  if (i < 0) seleccion.push_back(e);
  else seleccion.erase(seleccion.begin() + i);
  if (seleccion.empty()) FormResize();
}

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

void TF_VORLANT::MuestraSeleccionEn(RejillaCadenas* rejilla) {
  TS_EDITOR->P_VACIO->hide();
  rejilla->hide();
  rejillas->LlenaRejilla(rejilla, seleccion, TS_EDITOR->CB_COLUMNAS->Checked());
  if (!seleccion.empty()) rejilla->setVisible(configuracion.MODO_EDITOR);
  FormResize();
}

void TF_VORLANT::ActualizaSeleccion() {
  MuestraSeleccionEn(TS_EDITOR->SG_EDITOR);
  if (!seleccion.empty() && CB_VISTA3D->Checked()) PoligonosSeleccion(seleccion, proyecto);
  rejillas->MuestraElemento();
  if (F_EPLUSRES && F_EPLUSRES->isVisible()) F_EPLUSRES->rellenar_variables(FiltroResultadosSeleccion());
}

void TF_VORLANT::CB_PORELEMENTOSClick() { ConstruyeArbol(TS_EDITOR->T_EDITOR, proyecto); }

void TF_VORLANT::AplicaModoArbol() {
  configuracion.MODO_EPLUS = false;
  configuracion.MODO_HULC = false;
  PC_GENERAL->setTabVisible(PC_GENERAL->indexOf(TS_EPLUS), false);
  PC_GENERAL->setTabVisible(PC_GENERAL->indexOf(TS_CERTIFICACION), false);
  int modo = TS_EDITOR->CB_TIPOARBOL->ItemIndex();
  if (!configuracion.MODO_EDITOR) return;
  if (modo == 1 && proyecto && !proyecto->TO_HULC) {
    MuestraMensaje(
        Utf8AAnsi("Este proyecto no se puede pasar a HULC porque se han unido espacios en la geometría."));
    // The box reads "EnergyPlus" again, and the pages are that mode's.
    TS_EDITOR->CB_TIPOARBOL->SetItemIndex(0);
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

void TF_VORLANT::CB_TIPOARBOLChange() {
  AplicaModoArbol();
  ConstruyeArbol(TS_EDITOR->T_EDITOR, proyecto);
  seleccion.clear();
  ActualizaSeleccion();
}

void TF_VORLANT::PC_GENERALChange() {
  if (PC_GENERAL->currentWidget() == TS_CERTIFICACION) TS_CERTIFICACION->ActualizaResultados();
  if (PC_GENERAL->currentWidget() == TS_EPLUS && TS_EPLUS->M_OUT1->count() == 0)
    TS_EPLUS->LlenaListasVariables();
}
