/*
 * Reads a template whole and splits it into lines that are then handed out one at a time;
 * EscapaXml prepares text for XML content.
 */
#include "lineas_plantilla.h"

#include "os/files.h"
#include "os/nombres_bloques.h"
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
  // An empty text gives no lines, so quedan() is false at once; asignar always restarts reading at
  // the first line.
  for (size_t i = 0; i < texto_.size();) lineas_.emplace_back(plataforma::SiguienteLinea(texto_, i));
}

bool LINEAS_PLANTILLA::leer(std::string& linea) {
  if (!quedan()) {
    linea.clear();
    return false;
  }
  linea = lineas_[siguiente_++];
  return true;
}

std::string EscapaXml(std::string_view texto) {
  return plataforma::EscapaMarcas(plataforma::TextoXmlAdmitido(texto), false);
}
