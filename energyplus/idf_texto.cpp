/*
 * Text helpers of the IDF writers. Names, numbers and coordinates are passed to the platform's
 * formatters, and an empty or "-0" number is written as "0". Output-variable texts are checked for
 * forbidden characters and then counted by fields before they go into an Output:Variable object. A
 * refused text is quoted with its control characters escaped, so the message stays on one line.
 */
#include "idf_interno.h"

#include <algorithm>
#include <cstdio>

#include "Utiles.h"
#include "os/nombres_idf.h"
#include "os/texto.h"

std::string NombreIdf(std::string_view nombre) { return plataforma::NombreIdfLimpio(nombre); }

std::string NumeroIdf(double valor) {
  const std::string s = plataforma::FormateaNumero(valor);
  // An empty formatted text and a negative zero both give "0", so the field is never blank or
  // signed.
  if (s.empty()) return "0";
  return s == "-0" ? "0" : s;
}

std::string ValorIdf(double valor) {
  const std::string s = plataforma::FormateaNumeroExacto(valor);
  if (s.empty()) return "0";
  return s == "-0" ? "0" : s;
}

std::string CoordenadaIdf(double valor) { return plataforma::FormateaRealSinCeros(valor, 6); }

void CopiaLineasIdf(std::ostream& o, std::string_view datos) { o << plataforma::CopiaLineasIdf(datos); }

namespace {

// Control means the C0 range below 0x20, plus DEL.
bool EsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

std::string HexadecimalDe(unsigned char c) {
  char t[8];
  // For example, a tab (0x09) gives "\x09". The 8-byte buffer holds its 4 characters and the
  // terminator.
  std::snprintf(t, sizeof t, "\\x%02X", c);
  return t;
}

}  // namespace

std::string VariableVisible(std::string_view texto) {
  std::string visible;
  visible.reserve(texto.size());
  for (const char c : texto) {
    if (EsControl(static_cast<unsigned char>(c))) visible += HexadecimalDe(static_cast<unsigned char>(c));
    else visible += c;
  }
  return visible;
}

plataforma::Resultado RevisaVariableSalida(std::string_view texto) {
  auto rechaza = [&](const std::string& motivo) {
    return plataforma::Resultado::Fallo(Utf8AAnsi("La variable de salida ") +
                                        plataforma::Entrecomilla(VariableVisible(texto)) + " " + motivo);
  };
  // Characters are checked before fields are counted, so a ';' is reported as such even when the
  // text also has too many commas.
  for (const char c : texto) {
    const auto u = static_cast<unsigned char>(c);
    if (c == ';') return rechaza(Utf8AAnsi("tiene ';', que en el archivo IDF cierra el objeto"));
    if (c == '!') return rechaza(Utf8AAnsi("tiene '!', que en el archivo IDF abre un comentario"));
    if (EsControl(u))
      return rechaza(Utf8AAnsi("tiene un carácter de control (") + HexadecimalDe(u) +
                     Utf8AAnsi("), que un campo del archivo IDF no admite"));
  }
  // The fields: the name, then the frequency when there is one; a comma after the last
  // ends it.
  size_t campos = static_cast<size_t>(std::count(texto.begin(), texto.end(), ','));
  // A text that does not end in a comma has a field after its last comma. "Zone Mean Air
  // Temperature,Hourly" has 1 comma, plus 1, giving 2 fields. "A,B,C," gives 3 and is refused. An
  // empty text gives 0.
  if (!texto.empty() && texto.back() != ',') ++campos;
  if (campos > 2)
    return rechaza(Utf8AAnsi("tiene más campos que su nombre y su frecuencia (una coma en el nombre)"));
  return plataforma::Resultado::Bien();
}
