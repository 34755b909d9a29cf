// Writer of the project file: the project's variables as the root's attributes, then
// one element per registered object of a file tag, in registry order.
#pragma once

#include <cstddef>
#include <string>

#include "os/resultado.h"

#include "xmlParser.h"

class XML_BASE;
class XML_PROYECTO;

class [[nodiscard]] OBJ2XML {
 public:
  // A writer of the project to the file; escribir() does the writing.
  OBJ2XML(const std::string& ruta, XML_PROYECTO* proyecto) : ruta_(ruta), proyecto_(proyecto) {}

  // Writes the file (through a temporary file renamed over it, so a failed save leaves
  // the old file as it was): a failure says why, in the program's words. On success the
  // project's name becomes the path.
  plataforma::Resultado escribir();

  // The heap a save of the project will take, for a program that prepares its heap
  // before it writes (plataforma::PreparaMemoria).
  static size_t MemoriaParaEscribir(const XML_PROYECTO* proyecto);

  // The text the file would hold, nothing written (the ids are brought up to date as a
  // save does): what tells whether a project changed since it was last written.
  static std::string texto(XML_PROYECTO* proyecto);

  // A fingerprint of a project's text: equal texts give equal fingerprints, and a change
  // of any written value changes it (but for one chance in 2^32 for each element that
  // changed). It is taken from the ids and tags of the written elements, brought up to
  // date as a save does, without composing the text. huella(p) is that of texto(p); the
  // member one is that of the text this writer wrote, under the name the project has now
  // (a save under another name gives the project that name afterwards).
  static size_t huella(XML_PROYECTO* proyecto);
  [[nodiscard]] size_t huella() const;

  void escribir_documento();
  void escribir_objeto(XMLNode& elemento, XML_BASE* objeto);
  static void escribir_atributo(XMLNode& elemento, const std::string& clave, const std::string& texto);

 private:
  OBJ2XML() = default;
  void escribir_fichero(const std::string& ruta);
  std::string ruta_;
  XMLNode raiz_;                      // the root element of the tree being built
  XML_PROYECTO* proyecto_ = nullptr;  // not owned
  plataforma::Resultado resultado_;
  std::string ilegible_;  // the first variable whose key cannot be written as a name
};
