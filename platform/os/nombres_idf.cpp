#include "os/nombres_idf.h"

#include "os/texto.h"

#include <cctype>

namespace plataforma {

namespace {

std::string Minusculas(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

char Plana(unsigned char c) {
  switch (c) {
    case 0xF1: return 'n';
    case 0xE1: return 'a';
    case 0xE9: return 'e';
    case 0xED: return 'i';
    case 0xF3: return 'o';
    case 0xFA: return 'u';
    case 0xD1: return 'N';
    case 0xC1: return 'A';
    case 0xC9: return 'E';
    case 0xCD: return 'I';
    case 0xD3: return 'O';
    case 0xDA: return 'U';
    default: return static_cast<char>(c);
  }
}

}  // namespace

std::string SinAcentos(std::string_view texto) {
  std::string s(texto);
  for (char& c : s) c = Plana(static_cast<unsigned char>(c));
  return s;
}

std::string NombreIdfLimpio(std::string_view nombre) {
  std::string s = SinAcentos(nombre);
  for (char& c : s)
    if (c == ',' || c == ';' || c == '!' || static_cast<unsigned char>(c) < 0x20) c = '_';
  const size_t i = s.find_first_not_of(' ');
  if (i == std::string::npos) return "";
  s = s.substr(i, s.find_last_not_of(' ') - i + 1);
  return s.substr(0, LARGO_NOMBRE_IDF);
}

bool NOMBRES_IDF::Reserva(const std::string& nombre) { return usados_.insert(Minusculas(nombre)).second; }

std::string NOMBRES_IDF::Libre(const std::string& base) {
  std::string n = base.substr(0, LARGO_NOMBRE_IDF);
  for (long long k = 2; !Reserva(n); ++k) {
    const std::string sufijo = std::string("_").append(FormateaEntero(k));
    n = base.substr(0, LARGO_NOMBRE_IDF - sufijo.size()) + sufijo;
  }
  return n;
}

std::string CopiaLineasIdf(std::string_view datos) {
  std::string r;
  r.reserve(datos.size() + 1);
  for (size_t i = 0; i < datos.size();) {
    r.append(SiguienteLinea(datos, i));
    r += '\n';
  }
  return r;
}

}  // namespace plataforma
