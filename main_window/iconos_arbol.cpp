// The pictures of the element trees (the project tree, the catalogue browser's and the
// systems tree): one per kind of element, each a small square of the kind's colour with
// its letter.
#include "iconos_arbol.h"

#include <QPainter>
#include <QPixmap>

namespace {

// Index of the picture every node shows while it is selected.
constexpr int ICONO_SELECCIONADO = 46;
// Indices run from 0 to 54; those without a drawing below (0, 3, 5, 6, 8, 27–29, 42, 43, 50–53)
// stay empty icons.
constexpr int NUM_ICONOS = 55;

// The node pictures: a small square of the kind's colour with its letter. Walls,
// roofs, floors and openings each have their own hue, lighter for the interior kinds.
}  // namespace

std::vector<QIcon> ImagenesArbol() {
  struct Dibujo {
    int indice;
    QColor color;
    const char* letra;
  };
  // Each row gives the index IconoNodo returns for a kind, its colour and its letter; an index
  // must stay below NUM_ICONOS.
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
  // Sized to NUM_ICONOS first, so each index can be set directly and the gaps are null icons.
  std::vector<QIcon> iconos(NUM_ICONOS);
  for (const Dibujo& d : dibujos) {
    // A transparent 16×16 picture, so only the rounded square shows.
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter lienzo(&p);
    lienzo.setRenderHint(QPainter::Antialiasing);
    lienzo.setBrush(d.color);
    lienzo.setPen(d.color.darker(140));
    // The half-pixel offset puts the one-pixel border on pixel centres, and 15×15 keeps it inside
    // the 16 pixels.
    lienzo.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    // The letter's colour follows the fill's lightness (the largest plus the smallest of R, G and
    // B, halved): 239,154,154 gives 196, so black; 255,193,7 gives 131, so white.
    lienzo.setPen(d.color.lightness() > 150 ? Qt::black : Qt::white);
    QFont letra = lienzo.font();
    letra.setPixelSize(11);
    letra.setBold(true);
    lienzo.setFont(letra);
    lienzo.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString::fromLatin1(d.letra));
    // Painting is ended before the picture is copied into the icon.
    lienzo.end();
    // Each index appears once in the table, so no drawing overwrites another.
    iconos[static_cast<size_t>(d.indice)] = QIcon(p);
  }
  // Every node shows the same picture while it is selected.
  const QPixmap seleccionado = iconos[ICONO_SELECCIONADO].pixmap(16, 16);
  // Added to every entry, the empty ones too, as their selected picture.
  for (QIcon& i : iconos) i.addPixmap(seleccionado, QIcon::Selected);
  return iconos;
}

// Plain kinds are looked up first, then walls by subtipo, then openings by subtipo, then the rest;
// an unknown kind gives 39, the grey "*".
int IconoNodo(const std::string& tipo, const std::string& subtipo) {
  struct Fila {
    const char* tipo;
    int indice;
  };
  // These kinds ignore subtipo.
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
    // An unknown wall subtipo gets the exterior wall's picture, 10, while "Suelo_Terreno" gives
    // 21.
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
    // An unknown opening subtipo gets the exterior window's picture, 22.
    return 22;
  }
  // ACTIVIDAD and ACTIVIDAD_SIMPLE share picture 33.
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
