#include "lineas_plantilla.h"

#include "os/files.h"
#include "os/texto.h"

bool LINEAS_PLANTILLA::abrir(const std::string& ruta) {
  std::string datos;
  if (!plataforma::LeeFichero(ruta, datos)) return false;
  asignar(datos);
  return true;
}

void LINEAS_PLANTILLA::asignar(std::string_view texto) {
  texto_.assign(texto);
  lineas_.clear();
  siguiente_ = 0;
  size_t inicio = 0;
  while (inicio < texto_.size()) {
    size_t fin = texto_.find('\n', inicio);
    const size_t siguiente = fin == std::string::npos ? texto_.size() : fin + 1;
    if (fin == std::string::npos) fin = texto_.size();
    size_t largo = fin - inicio;
    if (largo > 0 && texto_[inicio + largo - 1] == '\r') --largo;
    lineas_.emplace_back(texto_, inicio, largo);
    inicio = siguiente;
  }
}

bool LINEAS_PLANTILLA::leer(std::string& linea) {
  if (!quedan()) {
    linea.clear();
    return false;
  }
  linea = lineas_[siguiente_++];
  return true;
}

std::string EscapaXml(std::string_view texto) { return plataforma::EscapaMarcas(texto, false); }
