#include "registro.h"

#include "os/codepage.h"

#include <iostream>

std::ofstream registro;

std::string TextoConsola(const std::string& linea) {
  if (plataforma::EsUtf8Valido(linea)) return linea;
  return plataforma::Cp1252AUtf8(linea);
}

void MensajePantalla(const std::string& linea) { std::cout << TextoConsola(linea) << std::endl; }

void MensajeRegistro(const std::string& linea) { registro << linea << std::endl; }

void Mensaje(const std::string& linea) {
  MensajePantalla(linea);
  MensajeRegistro(linea);
}
