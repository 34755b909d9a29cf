#include "idf_interno.h"
#include "os/texto.h"

std::string NombreIdf(std::string_view nombre) {
  std::string s(nombre);
  for (char& c : s)
    if (c == ',' || c == ';' || c == '!' || static_cast<unsigned char>(c) < 0x20) c = ' ';
  return s;
}

std::string NumeroIdf(double valor) {
  const std::string s = plataforma::FormateaNumero(valor);
  if (s.empty()) return "0";
  return s == "-0" ? "0" : s;
}

std::string CoordenadaIdf(double valor) {
  std::string s = plataforma::FormateaReal(valor, 6);
  if (s.empty()) return "0";
  const size_t punto = s.find('.');
  if (punto != std::string::npos) {
    size_t fin = s.find_last_not_of('0');
    if (fin == punto) --fin;
    s.resize(fin + 1);
  }
  return s == "-0" ? "0" : s;
}

void CopiaLineasIdf(std::ostream& o, std::string_view datos) {
  size_t i = 0;
  while (i < datos.size()) {
    size_t fin = datos.find('\n', i);
    if (fin == std::string_view::npos) fin = datos.size();
    size_t largo = fin - i;
    if (largo > 0 && datos[i + largo - 1] == '\r') --largo;
    o.write(datos.data() + i, static_cast<std::streamsize>(largo));
    o << '\n';
    i = fin + 1;
  }
}
