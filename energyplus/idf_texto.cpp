#include "idf_interno.h"
#include "os/nombres_idf.h"
#include "os/texto.h"

std::string NombreIdf(std::string_view nombre) { return plataforma::NombreIdfLimpio(nombre); }

std::string NumeroIdf(double valor) {
  const std::string s = plataforma::FormateaNumero(valor);
  if (s.empty()) return "0";
  return s == "-0" ? "0" : s;
}

std::string CoordenadaIdf(double valor) { return plataforma::FormateaRealSinCeros(valor, 6); }

void CopiaLineasIdf(std::ostream& o, std::string_view datos) { o << plataforma::CopiaLineasIdf(datos); }
