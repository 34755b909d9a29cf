#include "registro.h"

#include "os/codepage.h"
#include "os/files.h"

#include <iostream>

std::ostringstream registro;

namespace {

std::string rutaRegistro;
plataforma::FicheroAtomico fichero;  // the log's temporary file, from the start of the run
bool abierto = false;                // the log was asked for and opened
bool fallido = false;                // a failure has been reported

void InformaFallo(const std::string& motivo) {
  if (fallido) return;
  fallido = true;
  MensajePantalla("ERROR: NO SE HA PODIDO ESCRIBIR EL ARCHIVO: " + rutaRegistro +
                  (motivo.empty() ? std::string() : " (" + motivo + ")"));
}

}  // namespace

bool AbreRegistro(const std::string& ruta) {
  CierraRegistro();
  rutaRegistro = ruta;
  fallido = false;
  registro.str(std::string());
  registro.clear();
  // Made now, so that a log that cannot be written is said at the start of the run.
  abierto = fichero.Abre(ruta);
  if (!abierto) InformaFallo(fichero.Error());
  return abierto;
}

bool CierraRegistro() {
  if (!abierto) return !fallido;
  abierto = false;
  const std::string texto = registro.str();
  registro.str(std::string());
  if (!fichero.Escribe(texto) || !fichero.Cierra()) InformaFallo(fichero.Error());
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
  registro << linea << '\n';
}

void Mensaje(const std::string& linea) {
  MensajePantalla(linea);
  MensajeRegistro(linea);
}
