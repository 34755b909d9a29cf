// The help texts of the element properties: "database/help_vorlant.xml", a tree of
// element tipo → variable key → entries ("ayuda" the text, "defecto" the default
// picture, or a value of the variable and its picture).
#pragma once

#include <string>
#include <vector>

#include "os/resultado.h"

struct val_img {
  std::string valor;  // value key, Windows-1252
  std::string texto;  // the entry's content, UTF-8 as in the file
};

struct help_vble {
  std::string nombre;  // variable key
  std::vector<val_img> valores;
};

struct help_obj {
  std::string nombre;  // element tipo
  std::vector<help_vble> variables;
};

class help_vorlant {
 public:
  std::vector<help_obj> objetos;

  // Appends the entries of the file (root element "help_vorlant"); a file that cannot
  // be read, or has another root, adds nothing and gives a failure saying why, with the
  // line where the XML stopped being readable.
  plataforma::Resultado leer_ayuda(const std::string& ruta);
  // The text of the first entry, in file order, with that tipo, key and value key
  // (compared exactly); "" when there is none.
  std::string buscar_ayuda(const std::string& tipo, const std::string& clave, const std::string& valor) const;
};
