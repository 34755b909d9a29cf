// Prints, for every file given and every reading setting, one line with the outcome of the
// XML document library's parse: the code, line and column, and a hash of everything a
// caller can see of the tree (names, declarations, attributes, texts, children, walked
// by index, and the tree written back indented and plain). Each file is also parsed
// after a number of seeded random changes (bytes dropped, markup bytes and 8-bit bytes
// put in, pieces repeated, the end cut), so that damaged input is compared too.
//
// Two builds of the library give the same lines exactly when their readers agree: build
// this program against each and diff the outputs (nothing here depends on the build).
//
//   volcado_xml [-m mutants per file] [-v] file...
//
// -v prints the whole walk instead of its hash (to see where two builds part).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "xmlParser.h"

namespace {

bool gDetalle = false;

struct Huella {
  uint64_t h = 1469598103934665603ull;
  std::string detalle;
  void mete(const char* s, size_t n) {
    for (size_t i = 0; i < n; ++i) h = (h ^ static_cast<unsigned char>(s[i])) * 1099511628211ull;
    h = (h ^ 0xFF) * 1099511628211ull;
    if (gDetalle) detalle.append(s, n).push_back('\n');
  }
  void mete(const char* s) { s ? mete(s, std::strlen(s)) : mete("<null>", 6); }
  void mete(const std::string& s) { mete(s.data(), s.size()); }
  void mete(long v) { mete(std::to_string(v)); }
};

void Recorre(const XMLNode& n, Huella& h, int hondo) {
  h.mete(n.name());
  h.mete(static_cast<long>(n.isDeclaration()));
  h.mete(static_cast<long>(n.attributeCount()));
  for (int i = 0; i < n.attributeCount(); ++i) {
    h.mete(n.attributeName(i));
    h.mete(n.attributeValue(i));
  }
  h.mete(static_cast<long>(n.textCount()));
  for (int i = 0; i < n.textCount(); ++i) h.mete(n.text(i));
  h.mete(static_cast<long>(n.childCount()));
  if (hondo > 20000) return;
  for (int i = 0; i < n.childCount(); ++i) Recorre(n.child(i), h, hondo + 1);
}

std::string Resultado(const XMLNode& n, const XMLResults& r) {
  Huella h;
  h.mete(static_cast<long>(r.error));
  h.mete(static_cast<long>(r.nLine));
  h.mete(static_cast<long>(r.nColumn));
  h.mete(static_cast<long>(n.isEmpty()));
  if (!n.isEmpty()) {
    Recorre(n, h, 0);
    h.mete(n.createText(true));
    h.mete(n.createText(false, "utf-8", XMLEscaping::PlainLetters));
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, "%d %d %d %016llx", r.error, r.nLine, r.nColumn,
                static_cast<unsigned long long>(h.h));
  return gDetalle ? std::string(buf) + "\n" + h.detalle : std::string(buf);
}

std::string Muta(const std::string& s, std::mt19937& rng) {
  static const char marcas[] = "<>/=\"'&;?![]- \n#x\xE9\xC3\xA9\x81";
  std::string m = s;
  const int cambios = 1 + static_cast<int>(rng() % 4);
  for (int c = 0; c < cambios && !m.empty(); ++c) {
    const size_t p = rng() % m.size();
    switch (rng() % 6) {
      case 0: m.erase(p, 1 + rng() % 8); break;
      case 1: m.insert(p, 1, marcas[rng() % (sizeof marcas - 1)]); break;
      case 2: m[p] = marcas[rng() % (sizeof marcas - 1)]; break;
      case 3: m.insert(p, m.substr(rng() % m.size(), 1 + rng() % 64)); break;
      case 4: m.resize(p); break;
      default: m[p] = static_cast<char>(rng() & 0xFF); break;
    }
  }
  return m;
}

// Every setting a caller can choose: the character modes, white space kept or dropped,
// texts around comments joined or not.
void Compara(const std::string& nombre, const std::string& texto) {
  static const XMLCharEncoding modos[] = {char_encoding_UTF8, char_encoding_SingleByte,
                                          char_encoding_ShiftJIS, char_encoding_GB2312, char_encoding_Big5};
  const std::string ruta = "/tmp/volcado_xml_" + std::to_string(getpid()) + ".xml";
  {
    std::ofstream f(ruta, std::ios::binary);
    f << texto;
  }
  for (int blancos = 0; blancos < 2; ++blancos) {
    for (int unir = 0; unir < 2; ++unir) {
      for (XMLCharEncoding modo : modos) {
        XMLNode::setGlobalOptions(modo, 1, static_cast<char>(blancos), static_cast<char>(unir));
        XMLResults r;
        XMLNode n = XMLNode::parseText(texto.c_str(), nullptr, &r);
        std::printf("%s text m%d b%d u%d: %s\n", nombre.c_str(), modo, blancos, unir,
                    Resultado(n, r).c_str());
      }
      XMLNode::setGlobalOptions(char_encoding_UTF8, 1, static_cast<char>(blancos), static_cast<char>(unir));
      XMLResults r;
      XMLNode n = XMLNode::parseFile(ruta.c_str(), nullptr, &r);
      std::printf("%s file b%d u%d mode %d: %s\n", nombre.c_str(), blancos, unir, r.encoding,
                  Resultado(n, r).c_str());
      // A wanted tag: the name of the root's first child, as callers ask for sections.
      if (!n.isEmpty() && n.childCount() > 0 && n.child(0).name()) {
        const std::string tag = n.child(0).name();
        XMLNode m = XMLNode::parseFile(ruta.c_str(), tag.c_str(), &r);
        std::printf("%s file tag: %s\n", nombre.c_str(), Resultado(m, r).c_str());
      }
    }
  }
  std::remove(ruta.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  int mutantes = 0;
  int i = 1;
  for (; i < argc && argv[i][0] == '-'; ++i) {
    if (!std::strcmp(argv[i], "-m") && i + 1 < argc) mutantes = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "-v")) gDetalle = true;
  }
  for (; i < argc; ++i) {
    std::ifstream f(argv[i], std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    const std::string texto = s.str();
    Compara(argv[i], texto);
    std::mt19937 rng(static_cast<unsigned>(texto.size()) * 2654435761u + 17u);
    for (int k = 0; k < mutantes; ++k) {
      // Large files are cut to a window around the change, so mutants stay quick.
      std::string base = texto;
      if (base.size() > 65536) base = base.substr(rng() % (base.size() - 65536), 65536);
      Compara(std::string(argv[i]) + " #" + std::to_string(k), Muta(base, rng));
    }
  }
  return 0;
}
