#include "CSV_DOCUMENT.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "os/files.h"
#include "os/texto.h"

namespace {

// Calls f(index, field) for every field of a line; a comma at its end starts no field
// and an empty line has none.
template <class F>
void Campos(std::string_view linea, F&& f) {
  size_t i = 0, indice = 0;
  while (i < linea.size()) {
    size_t fin = linea.find(',', i);
    if (fin == std::string_view::npos) fin = linea.size();
    f(indice++, linea.substr(i, fin - i));
    i = fin + 1;
  }
}

}  // namespace

char* coma_a_punto(char* texto) {
  if (texto)
    for (char* c = texto; *c; ++c)
      if (*c == ',') *c = '.';
  return texto;
}

plataforma::Resultado CSV_DOCUMENT::cargar(const std::string& ruta) {
  variables.clear();
  std::string datos;
  if (!plataforma::LeeFichero(ruta, datos)) {
    std::fputs("Cannot open file.\n", stdout);
    return plataforma::Resultado::Fallo("Cannot open file.");
  }
  const std::string_view texto(datos);
  // One value per row at most in each column: room for them all at once.
  size_t filas = 0;
  for (const char* c = datos.data();
       (c = static_cast<const char*>(std::memchr(c, '\n', datos.data() + datos.size() - c))); ++c)
    ++filas;
  bool cabecera = true;
  size_t i = 0;
  while (i < texto.size()) {
    const std::string_view linea = plataforma::SiguienteLinea(texto, i);
    if (cabecera) {
      Campos(linea, [&](size_t, std::string_view campo) { variables.push_back({std::string(campo), {}}); });
      cabecera = false;
      for (CSV_VBLE& v : variables) v.valores.reserve(filas + 1);
      continue;
    }
    // A row cannot hold a decimal comma (commas separate its fields), so a field is
    // read as it stands.
    Campos(linea, [&](size_t k, std::string_view campo) {
      if (campo.empty() || k >= variables.size()) return;
      variables[k].valores.push_back(plataforma::TextoAReal(campo));
    });
  }
  return plataforma::Resultado::Bien();
}

CSV_VBLE CSV_DOCUMENT::obtener_variable(const std::string& nombre) const {
  for (const CSV_VBLE& v : variables)
    if (v.nombre == nombre) return v;
  return CSV_VBLE();
}
