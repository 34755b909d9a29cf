// The year calendar of the catalogue browser: where each day of the year is drawn, which
// day a pixel of the picture shows, the colours of the day types, the slots a click
// sets in each mode, and the picture itself.
#include <QFont>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <array>

#include "U_bd.h"
#include "Utiles.h"
#include "XML_HORARIOS.h"
#include "ui/texto.h"

namespace {

// The grid has four bands of three months, and each month takes 8 columns. Columns 0, 8 and 16 are
// gaps, and rows 0, 6, 13 and 20 hold no day.
constexpr int FILAS = 27, COLUMNAS = 24;
constexpr int ANCHO_CELDA = 20, ALTO_CELDA = 12;
constexpr int ANCHO_IMAGEN = 490, ALTO_IMAGEN = 312;

// Week row and column of a day of a month (the year starts on a Monday).
void FilaColumna(int d, int m, int& r, int& c) {
  // For February 1, r = (1 + 2) / 7 + 1 = 1 and c = 8 + 1 + 3 = 12, the fourth day column of the
  // second block. That is a Thursday, since January's 31 days end on a Wednesday. Any month
  // outside 1 to 11 takes the default.
  switch (m) {
    case 1:
      r = (d - 1) / 7 + 1;
      c = d - 7 * (r - 1);
      break;
    case 2:
      r = (d + 2) / 7 + 1;
      c = 8 + d + 3 - 7 * (r - 1);
      break;
    case 3:
      r = (d + 2) / 7 + 1;
      c = 16 + d + 3 - 7 * (r - 1);
      break;
    case 4:
      r = (d + 5) / 7 + 7;
      c = d + 6 - 7 * (r - 7);
      break;
    case 5:
      r = d / 7 + 8;
      c = 8 + d + 1 - 7 * (r - 8);
      break;
    case 6:
      r = (d + 3) / 7 + 8;
      c = 16 + d + 4 - 7 * (r - 8);
      break;
    case 7:
      r = (d + 5) / 7 + 14;
      c = d + 6 - 7 * (r - 14);
      break;
    case 8:
      r = (d + 1) / 7 + 15;
      c = 8 + d + 2 - 7 * (r - 15);
      break;
    case 9:
      r = (d + 4) / 7 + 15;
      c = 16 + d + 5 - 7 * (r - 15);
      break;
    case 10:
      r = (d - 1) / 7 + 22;
      c = d - 7 * (r - 22);
      break;
    case 11:
      r = (d + 2) / 7 + 22;
      c = 8 + d + 3 - 7 * (r - 22);
      break;
    default:
      r = (d + 4) / 7 + 21;
      c = 16 + d + 5 - 7 * (r - 21);
      break;
  }
}

// The day of the month each cell (row, column) shows, 0 where none: the inverse of the
// day-to-cell rule, built from it.
const std::array<std::array<int, COLUMNAS>, FILAS>& TablaDias() {
  // Built once, on the first call, from FilaColumna over the 365 days; a cell outside the grid is
  // skipped.
  static const auto tabla = [] {
    std::array<std::array<int, COLUMNAS>, FILAS> t{};
    for (int dia = 1; dia <= 365; ++dia) {
      int r = 0, c = 0;
      FilaColumna(dia_del_mes(dia), mes_de_dia(dia), r, c);
      if (r >= 0 && r < FILAS && c >= 0 && c < COLUMNAS)
        t[static_cast<size_t>(r)][static_cast<size_t>(c)] = dia_del_mes(dia);
    }
    return t;
  }();
  return tabla;
}

}  // namespace

// For a day of 0 or less, or a month outside 1 to 12, x and y are not written. For January 1, r =
// 1 and c = 1, so x = 0 + 20 = 20 and y = 0 + 15 = 15.
void TF_DB::celda_calendario(int dia, int mes, int& x, int& y) {
  if (dia <= 0 || mes < 1 || mes > 12) return;
  int r = 0, c = 0;
  FilaColumna(dia, mes, r, c);
  static const int X0[3] = {20, 24, 28};
  static const int Y0[4] = {15, 9, 3, -3};
  x = ANCHO_CELDA * (c - 1) + X0[(mes - 1) % 3];
  y = ALTO_CELDA * (r - 1) + Y0[(mes - 1) / 3];
  // Columns 7, 15 and 23, and the listed rows, are drawn one pixel further on.
  if (c == 7 || c == 15 || c == 23) x += 1;
  if (r == 4 || r == 5 || r == 11 || r == 12 || r == 18 || r == 19 || r == 25 || r == 26) y += 1;
}

// For X = 25, Y = 20, the row is (20 − 15) / 12 + 1 = 1 and the column 26 / 20 = 1. The table
// gives day 1, and the month is (1 / 7) * 3 + 1 / 8 + 1 = 1.
void TF_DB::dia_en_calendario(int X, int Y, int& dia, int& mes) {
  dia = 0;
  mes = 0;
  // Outside the picture, and below its last band, no day is shown.
  if (X < 0 || Y < 0 || X >= ANCHO_IMAGEN || Y >= 309) return;
  int fila;
  if (Y < 15) fila = 0;
  else if (Y < 75) fila = (Y - 15) / 12 + 1;
  else if (Y < 81) fila = 6;
  else if (Y < 153) fila = (Y - 81) / 12 + 7;
  else if (Y < 159) fila = 13;
  else if (Y < 231) fila = (Y - 159) / 12 + 14;
  else if (Y < 237) fila = 20;
  else fila = (Y - 237) / 12 + 21;
  int columna;
  if (X < 160) columna = (X + 1) / 20;
  else if (X < 185) columna = 8;
  else if (X < 325) columna = (X - 185) / 20 + 9;
  else if (X < 348) columna = 16;
  else if (X < 488) columna = (X - 348) / 20 + 17;
  else columna = 23;
  if (fila >= FILAS || columna >= COLUMNAS) return;
  dia = TablaDias()[static_cast<size_t>(fila)][static_cast<size_t>(columna)];
  // Gap cells and empty rows hold 0, so the month stays 0 along with the day.
  if (dia != 0) mes = (fila / 7) * 3 + columna / 8 + 1;
}

// n is a 1-based day of the year, and the slots are 0-based. An n outside 1 to DIAS, or an unknown
// mode, gives none. For example, UNA_SEMANA with n = 10 gives w = 1 and slots 7 to 13;
// UN_DIA_DE_LA_SEMANA with n = 3 gives 2, 9, 16 and so on.
std::vector<int> TF_DB::dias_de_seleccion(int modo, int n) {
  std::vector<int> dias;
  if (n < 1 || n > XML_DISTRIBUCION::DIAS) return dias;
  switch (modo) {
    case UN_DIA: dias.push_back(n - 1); break;
    case UNA_SEMANA: {
      const int w = (n - 1) / 7;
      // The last block is cut at DIAS − 1.
      for (int i = 7 * w; i <= std::min(7 * w + 6, XML_DISTRIBUCION::DIAS - 1); ++i) dias.push_back(i);
      break;
    }
    case UN_MES:
      for (int d = 1; d <= XML_DISTRIBUCION::DIAS; ++d)
        if (mes_de_dia(d) == mes_de_dia(n)) dias.push_back(d - 1);
      break;
    case TODO_EL_ANIO:
      for (int i = 0; i < XML_DISTRIBUCION::DIAS; ++i) dias.push_back(i);
      break;
    case UN_DIA_DE_LA_SEMANA:
      for (int i = (n - 1) % 7; i < XML_DISTRIBUCION::DIAS; i += 7) dias.push_back(i);
      break;
    default: break;
  }
  return dias;
}

QColor TF_DB::color_paleta(int indice) {
  static const QColor paleta[17] = {
      {128, 128, 128}, {0, 255, 0},     {0, 255, 255}, {255, 255, 0},   {255, 255, 255}, {0, 128, 0},
      {0, 0, 255},     {128, 128, 128}, {255, 0, 255}, {192, 192, 192}, {128, 0, 0},     {0, 0, 128},
      {128, 128, 0},   {128, 0, 128},   {255, 0, 0},   {192, 192, 192}, {0, 128, 128}};
  // Indices below 0 take entry 0, and indices above 16 take entry 16.
  return paleta[std::clamp(indice, 0, 16)];
}

// A day type's colour is its position among the distribution's used types, matched by hash. Past
// 16 the position drops by 16 until it is 16 or less, so 17 and 33 both take entry 1. Null input
// or no match gives entry 0.
QColor TF_DB::color_dia_tipo(XML_DISTRIBUCION* distribucion, XML_DIA_TIPO* dia) {
  if (!distribucion || !dia) return color_paleta(0);
  std::vector<XML_DIA_TIPO*> usados;
  distribucion->dias_tipo_por_uso(usados);
  for (size_t k = 0; k < usados.size(); ++k) {
    if (!usados[k] || usados[k]->hash != dia->hash) continue;
    int indice = static_cast<int>(k);
    while (indice > 16) indice -= 16;
    return color_paleta(indice);
  }
  return color_paleta(0);
}

QImage TF_DB::calendario_vacio() {
  QImage imagen(ANCHO_IMAGEN, ALTO_IMAGEN, QImage::Format_RGB32);
  imagen.fill(Qt::white);
  QPainter p(&imagen);
  QFont letra("Sans");
  letra.setPixelSize(10);
  p.setFont(letra);
  static const char* const meses[12] = {"ENE", "FEB", "MAR", "ABR", "MAY", "JUN",
                                        "JUL", "AGO", "SEP", "OCT", "NOV", "DIC"};
  static const char* const semana = "LMXJVSD";
  static const int X0[3] = {20, 24, 28};
  static const int ARRIBA_BANDA[4] = {15, 81, 159, 237};
  for (int mes = 1; mes <= 12; ++mes) {
    const int banda = (mes - 1) / 3, posicion = (mes - 1) % 3;
    // The month's gap column (8 * posicion) and the top of its band.
    const int hueco = ANCHO_CELDA * (8 * posicion - 1) + X0[posicion];
    const int arriba = ARRIBA_BANDA[banda];
    // The month's name written upwards in the gap at the block's left.
    p.save();
    p.setPen(QColor(0, 0, 128));
    p.translate(hueco + 14, arriba + 40);
    // Rotating −90 degrees about the translated point makes the text run bottom to top.
    p.rotate(-90);
    p.drawText(0, 0, meses[mes - 1]);
    p.restore();
    // Weekday letters are written only above the first band, at the picture's top.
    if (banda == 0) {
      p.setPen(Qt::black);
      for (int i = 0; i < 7; ++i)
        p.drawText(QRect(ANCHO_CELDA * (8 * posicion + i) + X0[posicion], 2, ANCHO_CELDA, ALTO_CELDA),
                   Qt::AlignCenter, QString(QChar(semana[i])));
    }
  }
  // Every day's cell framed, with its number.
  for (int dia = 1; dia <= XML_DISTRIBUCION::DIAS; ++dia) {
    int x = 0, y = 0;
    const int d = dia_del_mes(dia);
    celda_calendario(d, mes_de_dia(dia), x, y);
    p.setPen(QColor(192, 192, 192));
    // Drawn one pixel short in each direction, so the outline stays inside the 20 by 12 cell.
    p.drawRect(x, y, ANCHO_CELDA - 1, ALTO_CELDA - 1);
    p.setPen(QColor(96, 96, 96));
    // One-digit numbers start 6 pixels in and two-digit ones 3, so both sit near the middle.
    p.drawText(QPoint(x + (d < 10 ? 6 : 3), y + 10), QString::number(d));
  }
  return imagen;
}
