// What the EnergyPlus results viewer draws of one column of results: the points of the
// hourly surface (day against hour), of the hourly line and of the monthly bars, their
// titles and the range of the vertical axis. Nothing here knows of windows: the viewer
// hands each model to its chart as it stands.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "CSV_DOCUMENT.h"

// Hours in a year of 365 days: an hourly column longer than that draws its last year.
inline constexpr size_t HORAS_ANO = 8760;

enum class TipoVariable { Horaria, Mensual, Otra };

// "(Hourly:" or "(Hourly)" after the name's first character makes it hourly, "(Monthly:"
// or "(Monthly)" monthly: EnergyPlus writes the frequency with or without its schedule.
TipoVariable TipoDeVariable(const std::string& nombre);

// An energy in joules: its units, in brackets after the name, are "[J]". Only those are
// passed to kWh.
bool EsEnergia(const std::string& nombre);

// Who a column is of: the object's name before the ':' that starts the variable's name
// ("DORMITORIO" in "DORMITORIO:Zone Mean Air Temperature [C](Hourly)"; the name may hold
// ':' itself, the variable's name does not); "" for a column of no object ("Date/Time").
std::string ClaveDeColumna(const std::string& nombre);

// The month names of the bars, January first, and the days of each month.
extern const char* const MESES[12];
extern const int DIAS_MES[12];

struct RangoEje {
  double minimo = 0;
  double maximo = 0;
};

// The vertical axis over values from `minimo` to `maximo`: 10 % below the smallest and
// 10 % above the largest, on the side away from zero (-50 .. -10 gives -55 .. -9). When
// that leaves no room (every value 0) the axis runs 0 .. 1.
RangoEje RangoVertical(double minimo, double maximo);

// The vertical axis of bars: a bar stands on zero, so bars of values of one sign have
// zero at the axis' end (0 .. max + 10 % for positive ones, min - 10 % .. 0 for negative
// ones), and bars of both signs span them with 10 % to spare on each side.
RangoEje RangoBarras(double minimo, double maximo);

struct PuntoGrafica {
  double x = 0;
  double y = 0;
  double z = 0;
  std::string etiqueta;
};

struct ModeloGrafica {
  std::string titulo;    // lines separated by '\n'
  std::string titulo_x;  // the bottom axis' title; "" leaves the chart's own
  int dias_ano = 365;    // the surface's days: 366 for a leap year's results
  std::vector<PuntoGrafica> puntos;
  RangoEje eje_y;
};

// Where a column's last year starts: n - 8760 for n >= 8760 values, else 0.
size_t InicioUltimoAno(size_t n);

// Dated values (`fechas`, one per value, as FechasDeColumna gives them) are those of the
// run period: the last stretch of the column whose times follow one another (hour after
// hour, month after month), so that design days before it are left out, and of that no
// more than a year (8760 values, 8784 when 29 February is among them). Without dates, a
// column's last year stands for it, its first value on 1 January.

// The surface: x the day of the year (1 .. 365, 1 .. 366 for a leap year), z the hour
// (1 .. 24), y the value; the whole days of the run period, each on its own date, in
// order of the year. Without dates, day after day from the last year's first value, a
// shorter column stopping at its last value.
ModeloGrafica ModeloSuperficie(const std::string& nombre, const std::vector<double>& valores,
                               const std::vector<FechaCsv>& fechas = {});

// The line: x the hour of the year from 0 (00:00 of 1 January; without dates, of the
// first value drawn), y the value, over the run period's last year.
ModeloGrafica ModeloLinea(const std::string& nombre, const std::vector<double>& valores,
                          const std::vector<FechaCsv>& fechas = {});

// The bars: a monthly column's last 12 values over the title "mes", each labelled with
// the name of its own month when dated (the run period's months: "Abril" .. "Septiembre"
// for a run from April to September), "Enero" .. "Diciembre" in turn otherwise; any other column's last value alone, unlabelled, over "Año". In kWh an
// energy's values (J) are divided by 3,600,000 and the title gets the line "Unidades en
// kWh"; any other variable keeps its values and units, and the title says that it is not
// passed. A column without values draws no bar and leaves the axis title as it was.
ModeloGrafica ModeloBarras(const std::string& nombre, const std::vector<double>& valores, bool kwh,
                           const std::vector<FechaCsv>& fechas = {});

// A chart title of a column's name: line breaks and other control characters as
// blanks, and no more than a chart can show (LARGO_TITULO characters, then "...").
inline constexpr size_t LARGO_TITULO = 200;
std::string TituloDeColumna(const std::string& nombre);

// The variable list for a filter (a name of the model): the columns' names in order,
// each once, without the time column and unnamed columns; with a filter, only the
// columns of the object of that name, as the IDF names it (accents folded, separators
// as '_') and EnergyPlus writes it (in capitals), and, for a space, of the objects the
// IDF names after it (EsObjetoDeEspacio: its ideal loads air system...): the whole name
// before the variable's (ClaveDeColumna), so that "DORMITORIO" is not "DORMITORIO
// PRINCIPAL" nor its ideal loads. A filter no column is of lists them all.
struct ListaVariables {
  std::vector<std::string> nombres;
  bool filtrada = false;  // only the names of the filter's object
  // The item chosen at first: the first one; -1 for an empty list.
  int elegida = -1;
};
ListaVariables FiltraVariables(const CSV_DOCUMENT& documento, const std::string& filtro);
