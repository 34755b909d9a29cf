// The XML document library: the first byte picks the character mode (and the two text
// options), the rest is parsed; a tree that parses is written in that mode and must
// parse again, in the same mode, to the same tree.
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_util.h"
#include "xmlParser.h"

namespace {

// Names the writer cannot put back as they were read: a quote or markup inside an
// attribute or tag name. The reader must never give one.
bool nombreEscribible(const char* nombre) {
  if (!nombre || !*nombre) return false;
  for (const char* c = nombre; *c; ++c)
    if (std::strchr("\"'=<> \t\r\n", *c)) return false;
  return true;
}

bool escribible(const XMLNode& n) {
  if (!n.isDeclaration() && !nombreEscribible(n.name())) return n.name() == nullptr;
  for (int i = 0; i < n.attributeCount(); ++i)
    if (!nombreEscribible(n.attributeName(i))) return false;
  for (int i = 0; i < n.childCount(); ++i)
    if (!escribible(n.child(i))) return false;
  return true;
}

std::string texto(const char* t) { return t ? t : "<null>"; }

bool iguales(const XMLNode& a, const XMLNode& b) {
  if (texto(a.name()) != texto(b.name()) || a.isDeclaration() != b.isDeclaration()) return false;
  if (a.attributeCount() != b.attributeCount() || a.textCount() != b.textCount() ||
      a.childCount() != b.childCount())
    return false;
  for (int i = 0; i < a.attributeCount(); ++i)
    if (texto(a.attributeName(i)) != texto(b.attributeName(i)) ||
        texto(a.attributeValue(i)) != texto(b.attributeValue(i)))
      return false;
  for (int i = 0; i < a.textCount(); ++i)
    if (texto(a.text(i)) != texto(b.text(i))) return false;
  for (int i = 0; i < a.childCount(); ++i)
    if (!iguales(a.child(i), b.child(i))) return false;
  return true;
}

// The tree's structure, one line per node, for a finding's report.
std::string estructura(const XMLNode& n, int nivel = 0) {
  std::string s(nivel, ' ');
  s += texto(n.name()) + (n.isDeclaration() ? " (declaration)" : "");
  for (int i = 0; i < n.attributeCount(); ++i)
    s += " @" + texto(n.attributeName(i)) + "=" + texto(n.attributeValue(i));
  for (int i = 0; i < n.textCount(); ++i) s += " [" + texto(n.text(i)) + "]";
  s += "\n";
  for (int i = 0; i < n.childCount(); ++i) s += estructura(n.child(i), nivel + 1);
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
  if (n < 1) return 0;
  const uint8_t opciones = datos[0];
  const auto modo = static_cast<XMLCharEncoding>(1 + (opciones & 7) % 6);
  const char soltarBlancos = (opciones >> 3) & 1;
  const char unirTextos = (opciones >> 4) & 1;
  XMLNode::setGlobalOptions(modo, 0, soltarBlancos, unirTextos);
  const std::string entrada(reinterpret_cast<const char*>(datos) + 1, n - 1);

  XMLResults r;
  XMLNode arbol = XMLNode::parseText(entrada.c_str(), nullptr, &r);
  // Only a document read without complaint is compared: one cut short may end in half a
  // multi-byte character, which the reader of the double-byte modes then joins to the
  // markup written after it.
  if (arbol.isEmpty() || r.error != eXMLErrorNone) return 0;
  // The writer writes the system's two encodings, Windows-1252 and UTF-8: a tree read in
  // a double-byte mode is written (it must not fail) but its bytes are not those of the
  // mode, so it is not compared. Nor are its names checked byte by byte: there a
  // character's second byte may be any byte ("<" or a blank too), and reads back so.
  const bool comparable = modo == char_encoding_SingleByte || modo == char_encoding_UTF8;
  if (comparable && !escribible(arbol))
    fuzz::fallaTextos("a name read that cannot be written back", estructura(arbol), "");
  const char* codificacion = modo == char_encoding_UTF8 ? "utf-8" : nullptr;
  const std::string escrito = arbol.createText(false, codificacion);
  XMLResults r2;
  XMLNode otra = XMLNode::parseText(escrito.c_str(), nullptr, &r2);
  if (otra.isEmpty() && comparable) fuzz::falla("a written tree does not parse again");
  if (comparable && !iguales(arbol, otra))
    fuzz::fallaTextos("a written tree parses to another tree", estructura(arbol), estructura(otra));
  // Guessing the mode from the bytes must stay within them.
  XMLNode::guessEncoding(datos + 1, static_cast<int>(n - 1), opciones & 0x80);
  return 0;
}
