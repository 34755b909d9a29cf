// Line by line reading of a template and writing of the file made from it.
//
// A template is read whole and split into lines without their line ends (LF or CR LF,
// so a template saved on either system reads the same); the output is held in memory,
// every line followed by CR LF as the unified tool's own files are, and put in place
// only when the whole file has been made.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class LINEAS_PLANTILLA {
 public:
  // Reads the file at `ruta`; false when it cannot be read.
  bool abrir(const std::string& ruta);
  // The lines of a text (tests and callers that already hold the text).
  void asignar(std::string_view texto);

  // True while lines are left to read.
  bool quedan() const { return siguiente_ < lineas_.size(); }
  // The next line into `linea`; false (and `linea` empty) when none is left.
  bool leer(std::string& linea);
  size_t numero_linea() const { return siguiente_; }  // lines read so far
  // The whole text, as read (for the encoding check).
  const std::string& texto() const { return texto_; }

 private:
  std::string texto_;
  std::vector<std::string> lineas_;
  size_t siguiente_ = 0;
};

class SALIDA_LINEAS {
 public:
  // Appends the line and its CR LF.
  void escribir(std::string_view linea) {
    texto_.append(linea);
    texto_.append("\r\n");
  }
  const std::string& texto() const { return texto_; }
  void vaciar() { texto_.clear(); }

 private:
  std::string texto_;
};

// Whether `linea` holds `buscado` anywhere.
inline bool Contiene(std::string_view linea, std::string_view buscado) {
  return linea.find(buscado) != std::string_view::npos;
}

// Text for XML text content: '&', '<' and '>' as entities, and the bytes XML cannot hold
// as '_' (plataforma::TextoXmlAdmitido).
std::string EscapaXml(std::string_view texto);
