#include "os/nombres_propios.h"

#include "os/texto.h"

namespace plataforma {

std::string NombreNumerado(const REGLA_NOMBRES& regla, std::string_view base, long long numero) {
  std::string sufijo = regla.antes;
  for (long long k = regla.acumula ? regla.primero : numero; k <= numero; ++k)
    if (!(regla.primero_sin_numero && k == regla.primero)) sufijo += FormateaEntero(k);
  sufijo += regla.despues;
  const size_t cabe = regla.largo == 0              ? base.size()
                      : regla.largo > sufijo.size() ? regla.largo - sufijo.size()
                                                    : 0;
  return std::string(base.substr(0, cabe)).append(sufijo);
}

std::string NombreCortado(const REGLA_NOMBRES& regla, std::string_view base) {
  return std::string(regla.largo == 0 ? base : base.substr(0, regla.largo));
}

std::string ClaveNombre(const REGLA_NOMBRES& regla, std::string_view nombre) {
  return regla.distingue_mayusculas ? std::string(nombre) : Minusculas(nombre);
}

bool NOMBRES_PROPIOS::Toma(std::string_view nombre) {
  return tomados_.insert(ClaveNombre(regla_, nombre)).second;
}

bool NOMBRES_PROPIOS::Tomado(std::string_view nombre) const {
  return tomados_.count(ClaveNombre(regla_, nombre)) != 0;
}

std::string NOMBRES_PROPIOS::Propio(std::string_view base) {
  if (std::string n = NombreCortado(regla_, base); Toma(n)) return n;
  return Numerado(base);
}

std::string NOMBRES_PROPIOS::Numerado(std::string_view base, long long* numero) {
  // Names are only ever taken, never freed: a number found taken stays taken. Two bases
  // alike in what the shortest suffix leaves of them are numbered alike (the suffix is
  // never shorter for a higher number), so they share what was tried.
  std::string_view clave = base;
  if (regla_.largo != 0) {
    const size_t sufijo = NombreNumerado(regla_, "", regla_.primero).size();
    clave = base.substr(0, regla_.largo > sufijo ? regla_.largo - sufijo : 0);
  }
  long long& siguiente = siguiente_.try_emplace(ClaveNombre(regla_, clave), regla_.primero).first->second;
  long long k = 0;
  std::string n = PrimerNumeradoLibre(
      regla_, base, [&](const std::string& candidato) { return Toma(candidato); }, &k, siguiente);
  siguiente = k + 1;
  if (numero) *numero = k;
  return n;
}

}  // namespace plataforma
