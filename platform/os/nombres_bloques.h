// How a name is written in the block language that LIDER's ".cte" and the unified tool's
// ".ctehexml" share ("name" = KIND, key = value lines, ".."), and in XML: the characters
// each cannot hold are replaced by a visible stand-in, and names that would then read
// alike are told apart. One rule for each; the IDF's is in nombres_idf.h.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plataforma {

// A name as the block language holds it between double quotes: a double quote becomes
// an apostrophe, control characters (line breaks too) and DEL become '_', and "]]>" becomes
// "]]_" (the language travels inside an XML CDATA section in a ".ctehexml"). Any other
// name is written as it is.
std::string NombreBloquesLimpio(std::string_view nombre);

// The name a line of the block language defines: the quoted name it starts with (blanks
// aside) when "=" follows it ("Residencial" = SPACE-CONDITIONS); false for any other line.
bool NombreDefinidoEnLinea(std::string_view linea, std::string_view& nombre);

// Whether XML 1.0 holds the byte at all (as a character or a reference): every byte but
// the control characters below 0x20 other than tab, line feed and carriage return.
inline bool CaracterXmlAdmitido(unsigned char c) { return c >= 0x20 || c == '\t' || c == '\n' || c == '\r'; }
// What a Windows-1252 byte between 0x80 and 0x9F ("€", "–", "’", "…"...) is written as in
// an XML file that declares ISO-8859-1, which reads those bytes as control characters: a
// reference to the character it holds ("&#8211;" for 0x96), which the XML library reads
// back as the byte. nullptr for every other byte.
const char* ReferenciaFueraDeLatin1(unsigned char c);
// The text with every byte XML cannot hold replaced by '_'.
std::string TextoXmlAdmitido(std::string_view texto);
// A text as a message shows it: control characters as "\U+000A" (as the DXF library
// writes them), between double quotes.
std::string NombreVisible(std::string_view texto);

// Namesakes (rooms of one name as drawn, one space per piece) carry their number at the
// end of their name, "[[k]]": "Sala[[2]]" is the second piece of the room "Sala", whose
// name BaseDeHomonimo gives (true); a name without that ending gives false.
bool BaseDeHomonimo(std::string_view nombre, std::string& base);
// Whether two names are those of two pieces of one room: both end in a number of the form
// above and are equal without it. A name without a number ("Sala" beside "Sala[[7]]") is
// a room of its own.
bool SonHomonimos(std::string_view a, std::string_view b);

// The names of a set of elements as one output writes them with its rule: a name the
// rule keeps is written as it is; one it changes takes the rule's form, and when that
// form is another element's name, or one given before, "[[1]]", "[[2]]"... after it, the
// first number no name holds (as namesakes are numbered: REGLA_PIEZA, nombres_propios.h).
// One name given twice is written alike both times: namesakes stay namesakes.
class NOMBRES_ESCRITOS {
 public:
  // `nombres`: every name of the set, the kept ones told apart from the changed ones
  // before any is written.
  NOMBRES_ESCRITOS(const std::vector<std::string>& nombres, std::string (*regla)(std::string_view));
  // The name as written (`nombre` must be one of the set; another is cleaned by the rule).
  const std::string& Escrito(const std::string& nombre) const;
  // The names the rule changed, with what each became, in the order given.
  const std::vector<std::pair<std::string, std::string>>& Cambiados() const { return cambiados_; }

 private:
  std::map<std::string, std::string> escritos_;
  std::vector<std::pair<std::string, std::string>> cambiados_;
  std::string (*regla_)(std::string_view);
  mutable std::string otro_;
};

}  // namespace plataforma
