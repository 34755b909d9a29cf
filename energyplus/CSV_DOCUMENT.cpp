#include "CSV_DOCUMENT.h"

#include <cstdio>
#include <cstring>
#include <algorithm>
#include <deque>
#include <filesystem>
#include <new>
#include <string_view>
#include <vector>

#include "os/files.h"
#include "Utiles.h"
#include "os/texto.h"

namespace {

// Walks the rows of a CSV text: `fila(numero_de_linea, campos)` for every row, with its
// fields as they are meant (quotes taken off, a doubled quote read as one). A row ends at
// LF, CR LF or a lone CR outside quotes; a quoted field keeps its commas and line ends.
// `campos` counts the row's fields as a CSV row has them: a comma at the end of a row
// leaves an empty last field; an empty line has none.
class Filas {
 public:
  explicit Filas(std::string_view texto) : texto_(texto) {}

  template <class F>
  void Recorre(F&& fila) {
    std::vector<std::string_view> campos;
    long linea = 1;
    while (i_ < texto_.size()) {
      const long primera = linea;
      campos.clear();
      propios_.clear();
      bool fin_fila = false;
      bool vacia = true;
      while (!fin_fila) {
        // One field.
        if (i_ < texto_.size() && texto_[i_] == '"') {
          vacia = false;
          std::string& propio = propios_.emplace_back();
          ++i_;
          while (i_ < texto_.size()) {
            const char c = texto_[i_++];
            if (c == '"') {
              if (i_ < texto_.size() && texto_[i_] == '"') {
                propio += '"';
                ++i_;
              } else {
                break;
              }
            } else {
              if (c == '\n' || (c == '\r' && (i_ >= texto_.size() || texto_[i_] != '\n'))) ++linea;
              propio += c;
            }
          }
          // Whatever follows the closing quote up to the separator stays with the field.
          while (i_ < texto_.size() && texto_[i_] != ',' && texto_[i_] != '\n' && texto_[i_] != '\r')
            propio += texto_[i_++];
          campos.push_back(propio);
        } else {
          const size_t inicio = i_;
          while (i_ < texto_.size() && texto_[i_] != ',' && texto_[i_] != '\n' && texto_[i_] != '\r') ++i_;
          if (i_ > inicio) vacia = false;
          campos.push_back(texto_.substr(inicio, i_ - inicio));
        }
        if (i_ >= texto_.size()) {
          fin_fila = true;
        } else if (texto_[i_] == ',') {
          vacia = false;
          ++i_;
          // A comma as the last character of the text ends the row with an empty field.
          if (i_ >= texto_.size()) {
            campos.emplace_back();
            fin_fila = true;
          }
        } else {
          if (texto_[i_] == '\r' && i_ + 1 < texto_.size() && texto_[i_ + 1] == '\n') ++i_;
          ++i_;
          ++linea;
          fin_fila = true;
        }
      }
      if (vacia) campos.clear();
      fila(primera, campos);
    }
  }

 private:
  std::string_view texto_;
  size_t i_ = 0;
  std::deque<std::string> propios_;  // the quoted fields of the row, unquoted (they stay put)
};

// A text of 16-bit characters: a UTF-16 byte-order mark, or, among the first 4 KB, zero
// bytes in one of every two places (the high half of Latin letters) and seldom in the
// other. A zero byte that keeps no such rhythm is no UTF-16.
bool EsUtf16(std::string_view texto) {
  if (texto.size() >= 2 &&
      ((texto[0] == '\xFF' && texto[1] == '\xFE') || (texto[0] == '\xFE' && texto[1] == '\xFF')))
    return true;
  const std::string_view inicio = texto.substr(0, 4096);
  size_t ceros[2] = {0, 0};
  for (size_t i = 0; i < inicio.size(); ++i)
    if (inicio[i] == '\0') ++ceros[i % 2];
  const size_t pares = inicio.size() / 2;
  const size_t mas = std::max(ceros[0], ceros[1]), menos = std::min(ceros[0], ceros[1]);
  return pares > 0 && mas * 4 >= pares && menos * 8 <= mas;
}

// The line (1 for the first) where the byte at `posicion` lies: LF, CR LF and a lone CR
// each end one.
long LineaDe(std::string_view texto, size_t posicion) {
  long linea = 1;
  for (size_t i = 0; i < posicion && i < texto.size(); ++i)
    if (texto[i] == '\n' || (texto[i] == '\r' && (i + 1 >= texto.size() || texto[i + 1] != '\n'))) ++linea;
  return linea;
}

// The most a results file may weigh: its text and its values stay in memory at once (a
// value takes 8 bytes for the 2 or more it takes in the file), within a tenth of the
// machine's memory.
unsigned long long LimiteCsv() { return plataforma::LimiteLectura() / 5 * 2; }

// Reads a whole number of one or two digits at `p`.
bool Numero(std::string_view t, size_t& p, int& n) {
  const size_t inicio = p;
  n = 0;
  while (p < t.size() && p - inicio < 2 && t[p] >= '0' && t[p] <= '9') n = n * 10 + (t[p++] - '0');
  return p > inicio;
}

}  // namespace

bool EsColumnaTiempo(const std::string& nombre) {
  const size_t inicio = nombre.find_first_not_of(' ');
  if (inicio == std::string::npos) return false;
  return nombre.compare(inicio, nombre.find_last_not_of(' ') + 1 - inicio, "Date/Time") == 0;
}

FechaCsv LeeFechaCsv(std::string_view t) {
  static const char* const MESES_INGLES[12] = {"January",   "February", "March",    "April",
                                               "May",       "June",     "July",     "August",
                                               "September", "October",  "November", "December"};
  const size_t a = t.find_first_not_of(' ');
  if (a == std::string_view::npos) return {};
  t = t.substr(a, t.find_last_not_of(' ') + 1 - a);
  for (int m = 0; m < 12; ++m)
    if (t == MESES_INGLES[m]) return {m + 1, 0, 0};
  FechaCsv f;
  size_t p = 0;
  if (!Numero(t, p, f.mes) || p >= t.size() || t[p++] != '/' || !Numero(t, p, f.dia)) return {};
  while (p < t.size() && t[p] == ' ') ++p;
  if (!Numero(t, p, f.hora) || p >= t.size() || t[p] != ':') return {};
  if (f.mes < 1 || f.mes > 12) return {};
  return f;
}

std::vector<FechaCsv> FechasDeColumna(const CSV_DOCUMENT& documento, const CSV_VBLE& columna) {
  std::vector<FechaCsv> fechas;
  if (documento.tiempos.empty()) return fechas;
  fechas.reserve(columna.valores.size());
  for (size_t i = 0; i < columna.valores.size(); ++i) {
    const size_t fila = columna.fila(i);
    fechas.push_back(fila < documento.tiempos.size() ? LeeFechaCsv(documento.tiempos[fila]) : FechaCsv{});
  }
  return fechas;
}

char* coma_a_punto(char* texto) {
  if (texto)
    for (char* c = texto; *c; ++c)
      if (*c == ',') *c = '.';
  return texto;
}

plataforma::Resultado CSV_DOCUMENT::cargar(const std::string& ruta) {
  variables.clear();
  tiempos.clear();
  filas_cortas.clear();
  numero_filas_cortas = 0;
  const std::string demasiado_grande = Utf8AAnsi("El archivo es demasiado grande para mostrarlo.");
  std::error_code error;
  const auto tam = std::filesystem::file_size(plataforma::RutaLocal(ruta), error);
  if (!error && tam > LimiteCsv()) return plataforma::Resultado::Fallo(demasiado_grande);
  // Memory that is not there ends the reading, not the program.
  try {
    return Lee(ruta);
  } catch (const std::bad_alloc&) {
    std::vector<CSV_VBLE>().swap(variables);
    std::vector<std::string>().swap(tiempos);
    filas_cortas.clear();
    numero_filas_cortas = 0;
    return plataforma::Resultado::Fallo(demasiado_grande);
  }
}

plataforma::Resultado CSV_DOCUMENT::Lee(const std::string& ruta) {
  std::string datos;
  if (!plataforma::LeeFichero(ruta, datos)) {
    std::fputs("Cannot open file.\n", stdout);
    return plataforma::Resultado::Fallo("Cannot open file.");
  }
  std::string_view texto(datos);
  if (EsUtf16(texto))
    return plataforma::Resultado::Fallo(Utf8AAnsi(
        "El archivo está en UTF-16: guárdelo como texto de 8 bits (UTF-8 o ANSI) y vuelva a abrirlo."));
  // A zero byte is no character of a text: a file cut short by a failure is often filled
  // with them, and a value read over them would be a 0 the run never gave.
  if (const size_t cero = texto.find('\0'); cero != std::string_view::npos) {
    const long linea = LineaDe(texto, cero);
    return plataforma::Resultado::Fallo(Utf8AAnsi("El archivo tiene un byte nulo en la línea ") +
                                            std::to_string(linea) +
                                            Utf8AAnsi(": no es un texto CSV (puede estar dañado)."),
                                        linea);
  }
  // A UTF-8 byte-order mark is no part of the first column's name, and the names of such
  // a file are taken into the program's code page.
  const bool utf8 = texto.substr(0, 3) == "\xEF\xBB\xBF";
  if (utf8) texto.remove_prefix(3);
  // Room for the values is taken at once for the columns the first row fills (a monthly
  // column of an hourly file fills few rows), and only as much as the file can hold:
  // each value takes two bytes of it at least.
  size_t filas = 0;
  for (char c : texto)
    if (c == '\n' || c == '\r') ++filas;
  bool cabecera = true, primera = true;
  size_t fila = 0;
  size_t columna_tiempo = std::string::npos;
  Filas(texto).Recorre([&](long linea, const std::vector<std::string_view>& campos) {
    if (cabecera) {
      // A comma at the end of the header starts no column.
      size_t n = campos.size();
      if (n > 1 && campos.back().empty()) --n;
      variables.reserve(n);
      for (size_t k = 0; k < n; ++k)
        variables.push_back({utf8 ? Utf8AAnsi(std::string(campos[k])) : std::string(campos[k]), {}});
      for (size_t k = 0; k < n && columna_tiempo == std::string::npos; ++k)
        if (EsColumnaTiempo(variables[k].nombre)) columna_tiempo = k;
      cabecera = false;
      return;
    }
    if (campos.empty()) return;
    if (primera) {
      primera = false;
      size_t llenos = 0;
      for (size_t k = 0; k < campos.size() && k < variables.size(); ++k) llenos += !campos[k].empty();
      if (llenos > 0 && filas <= texto.size() / 2 / llenos)
        for (size_t k = 0; k < campos.size() && k < variables.size(); ++k)
          if (!campos[k].empty()) variables[k].valores.reserve(filas);
    }
    // A row with fewer fields than the header leaves its columns a value short: the
    // values after it no longer fall on their hours, so the row is named.
    if (campos.size() < variables.size()) {
      if (filas_cortas.size() < MAX_FILAS_CORTAS) filas_cortas.push_back(linea);
      ++numero_filas_cortas;
    }
    // A row cannot hold a decimal comma (commas separate its fields), so a field is
    // read as it stands.
    for (size_t k = 0; k < campos.size() && k < variables.size(); ++k) {
      if (campos[k].empty()) continue;
      CSV_VBLE& v = variables[k];
      // A column that skipped a row keeps the row of each of its values from then on.
      if (v.filas.empty() && v.valores.size() != fila) {
        v.filas.reserve(v.valores.capacity());
        for (size_t i = 0; i < v.valores.size(); ++i) v.filas.push_back(static_cast<unsigned>(i));
      }
      if (!v.filas.empty() || v.valores.size() != fila) v.filas.push_back(static_cast<unsigned>(fila));
      v.valores.push_back(plataforma::TextoAReal(campos[k]));
    }
    if (columna_tiempo != std::string::npos)
      tiempos.emplace_back(columna_tiempo < campos.size() ? campos[columna_tiempo] : std::string_view());
    ++fila;
  });
  return plataforma::Resultado::Bien();
}

std::string CSV_DOCUMENT::aviso_filas_cortas() const {
  if (numero_filas_cortas == 0) return "";
  std::string t = numero_filas_cortas == 1 ? "La fila " : "Las filas ";
  for (size_t i = 0; i < filas_cortas.size(); ++i) {
    if (i > 0) t += i + 1 == filas_cortas.size() && numero_filas_cortas == filas_cortas.size() ? " y " : ", ";
    t += std::to_string(filas_cortas[i]);
  }
  if (numero_filas_cortas > filas_cortas.size())
    t += Utf8AAnsi(" y ") + std::to_string(numero_filas_cortas - filas_cortas.size()) + Utf8AAnsi(" más");
  t += numero_filas_cortas == 1
           ? Utf8AAnsi(
                 " del archivo tiene menos valores que columnas la cabecera: los valores que siguen "
                 "pueden no corresponder a su hora.")
           : Utf8AAnsi(
                 " del archivo tienen menos valores que columnas la cabecera: los valores que siguen "
                 "pueden no corresponder a su hora.");
  return t;
}

CSV_VBLE CSV_DOCUMENT::obtener_variable(const std::string& nombre) const {
  for (const CSV_VBLE& v : variables)
    if (v.nombre == nombre) return v;
  return CSV_VBLE();
}
