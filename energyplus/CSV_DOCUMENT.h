// EnergyPlus results in a comma-separated file: a header row naming the columns, then
// rows of values. The document holds every column with its values in memory, and the
// time of each row, which it reads.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "os/resultado.h"

// One column: its header text and its values in file order.
class CSV_VBLE {
 public:
  std::string nombre;
  std::vector<double> valores;
  // The data row (0 for the first after the header) each value was read from; empty
  // while the column has a value in every row, the value's own index then.
  std::vector<unsigned> filas = {};
  // The data row of value i.
  size_t fila(size_t i) const { return filas.empty() ? i : filas[i]; }
};

class CSV_DOCUMENT {
 public:
  // Replaces the contents with the file's: one column per header field, in header
  // order. Each later row adds to column i the number of its field i, unless the field
  // is empty (numbers read with '.' as the decimal point, the longest leading part
  // that is a number, 0 when there is none); fields beyond the header are ignored. A
  // comma at the very end of the header starts no column; LF, CR LF and a lone CR all
  // end a row; a field in double quotes keeps its commas ("" is a quote in it). A UTF-8
  // byte-order mark is dropped (the names taken into the program's code page); a UTF-16
  // file is refused with a message that says so, and so is one that holds a zero byte
  // (naming its line). Rows with fewer fields than the header are counted and their
  // lines kept (`aviso_filas_cortas`). A file that cannot be read prints "Cannot open
  // file." on standard output and gives a failure with that message, leaving no
  // columns. Memory goes to the values the file holds, not to the empty fields of its
  // rows; a file larger than a tenth of the machine's memory, or one whose values do not
  // fit in what is free, is refused as too large to show.
  plataforma::Resultado cargar(const std::string& ruta);

  // The lines (1 for the header) of the first rows shorter than the header, and how many
  // such rows there are in all.
  static constexpr size_t MAX_FILAS_CORTAS = 10;
  std::vector<long> filas_cortas;
  size_t numero_filas_cortas = 0;
  // What the user is told of the short rows, naming them; "" when there is none.
  std::string aviso_filas_cortas() const;

  // A copy of the first column whose name is exactly `nombre`; an empty column (no
  // name, no values) when there is none.
  CSV_VBLE obtener_variable(const std::string& nombre) const;

  size_t numero_variables() const { return variables.size(); }
  const CSV_VBLE& variable(size_t i) const { return variables[i]; }

  std::vector<CSV_VBLE> variables;
  // The text of the time column ("Date/Time") in each data row, when the header has one;
  // empty otherwise.
  std::vector<std::string> tiempos;

 private:
  plataforma::Resultado Lee(const std::string& ruta);
};

// The column of the time of each row ("Date/Time", as EnergyPlus heads it): no variable.
bool EsColumnaTiempo(const std::string& nombre);

// The time of a row as EnergyPlus writes it in the "Date/Time" column: " 04/01  01:00:00"
// (month, day and the hour that ends there, 1 .. 24) or, on a monthly row, the month's
// English name ("April", day and hour 0). `mes` 0: a text of neither form.
struct FechaCsv {
  int mes = 0;
  int dia = 0;
  int hora = 0;
};
FechaCsv LeeFechaCsv(std::string_view texto);

// The time of each value of a column of the document, from the rows it was read from;
// empty when the document has no time column.
std::vector<FechaCsv> FechasDeColumna(const CSV_DOCUMENT& documento, const CSV_VBLE& columna);

// Every ',' of the buffer becomes '.'; returns the buffer (null stays null).
char* coma_a_punto(char* texto);
