#include "idf_interno.h"
#include "os/nombres_idf.h"
#include "os/texto.h"

std::string NombreIdf(std::string_view nombre) { return plataforma::NombreIdfLimpio(nombre); }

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

void CopiaLineasIdf(std::ostream& o, std::string_view datos) { o << plataforma::CopiaLineasIdf(datos); }
