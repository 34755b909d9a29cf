#include "registro.h"

#include "os/codepage.h"

#include <iostream>

std::ofstream registro;

namespace {

std::string rutaRegistro;
bool abierto = false;  // the log was asked for and opened
bool fallido = false;  // a failure has been reported

void InformaFallo() {
  if (fallido) return;
  fallido = true;
  MensajePantalla("ERROR: NO SE HA PODIDO ESCRIBIR EL ARCHIVO: " + rutaRegistro);
}

}  // namespace

bool AbreRegistro(const std::string& ruta) {
  CierraRegistro();
  rutaRegistro = ruta;
  fallido = false;
  registro.open(ruta, std::ios::binary | std::ios::trunc);
  abierto = registro.is_open();
  if (!abierto) InformaFallo();
  return abierto;
}

bool CierraRegistro() {
  if (!abierto) return !fallido;
  abierto = false;
  registro.close();
  if (registro.fail()) InformaFallo();
  return !fallido;
}

bool RegistroFallido() { return fallido; }

std::string TextoConsola(const std::string& linea) {
  if (plataforma::EsUtf8Valido(linea)) return linea;
  return plataforma::Cp1252AUtf8(linea);
}

void MensajePantalla(const std::string& linea) { std::cout << TextoConsola(linea) << std::endl; }

void MensajeRegistro(const std::string& linea) {
  if (!abierto) return;
  registro << linea << std::endl;
  if (!registro.good()) InformaFallo();
}

void Mensaje(const std::string& linea) {
  MensajePantalla(linea);
  MensajeRegistro(linea);
}
