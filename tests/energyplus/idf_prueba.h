// Reading back what the IDF writers wrote: objects as their trimmed fields.
#pragma once

#include <sstream>
#include <string>
#include <vector>

// One object of the IDF text, its fields in the order they were written.
struct ObjetoIdf {
  std::vector<std::string> campos;  // campos[0] is the object type
};

// Trims spaces, tabs and line ends from both sides, so a field that is blank or empty gives "".
inline std::string Recorta(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

// Reads each object as its trimmed fields, so "Version,\n  8.6;" gives {"Version", "8.6"}; any
// text after the last ';' forms no object.
inline std::vector<ObjetoIdf> LeeObjetos(const std::string& texto) {
  std::string limpio;
  std::istringstream in(texto);
  for (std::string linea; std::getline(in, linea);) {
    // Comments go first, from '!' to the end of the line, so a ',' or ';' inside one never splits
    // a field.
    const size_t c = linea.find('!');
    limpio += (c == std::string::npos ? linea : linea.substr(0, c)) + "\n";
  }
  std::vector<ObjetoIdf> objetos;
  ObjetoIdf actual;
  std::string campo;
  for (char ch : limpio) {
    if (ch == ',' || ch == ';') {
      actual.campos.push_back(Recorta(campo));
      campo.clear();
      // Only a ';' closes an object; a ',' only ends a field, and line ends stay in the field
      // until Recorta trims them.
      if (ch == ';') {
        objetos.push_back(actual);
        actual = ObjetoIdf();
      }
    } else {
      campo += ch;
    }
  }
  return objetos;
}

inline std::vector<ObjetoIdf> DeTipo(const std::vector<ObjetoIdf>& objetos, const std::string& tipo) {
  std::vector<ObjetoIdf> r;
  for (const ObjetoIdf& o : objetos)
    if (!o.campos.empty() && o.campos[0] == tipo) r.push_back(o);
  return r;
}
