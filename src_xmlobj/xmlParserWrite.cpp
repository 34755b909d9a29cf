// XML document library: writing (createText, saveFile).
//
// Rendering runs twice over the subtree: once to measure, once to write into a buffer of
// exactly that size.
#include <unistd.h>

#include <cstring>
#include <string>

#include "os/files.h"
#include "xmlParser.h"
#include "xmlParserInternal.h"

namespace {

// What a character becomes when written: for each first byte, the text to write in its
// place (nullptr: the character is copied).
struct Escape {
  const char* texto[256];
  unsigned char largo[256];
};

struct Escapes {
  Escape e[2];
};

const Escape& escapeDe(XMLEscaping politica) {
  static const Escapes tablas = [] {
    Escapes t;
    Escape* e = t.e;
    for (int k = 0; k < 2; ++k) {
      for (int i = 0; i < 256; ++i) e[k].texto[i] = nullptr, e[k].largo[i] = 0;
      for (int i = 16; i >= 0; --i) {  // the first entry of a byte wins
        const XMLEntidad& en = XMLEntidades[i];
        e[k].texto[en.byte] = en.texto;
        e[k].largo[en.byte] = static_cast<unsigned char>(en.largo);
      }
    }
    // Trazor's saving: the accented letters become their plain letters.
    static const char* const planas[] = {"n", "a", "e", "i", "o", "u",
                                         "N", "A", "E", "I", "O", "U"};
    for (int i = 5; i < 17; ++i) {
      e[1].texto[XMLEntidades[i].byte] = planas[i - 5];
      e[1].largo[XMLEntidades[i].byte] = 1;
    }
    return t;
  }();
  return tablas.e[politica == XMLEscaping::Entities ? 0 : 1];
}

// Either measures (Escribe false) or writes into a buffer of the measured size.
template <bool Escribe>
class Escritor {
 public:
  Escritor(const unsigned char* tabla, const Escape& escape, char* salida)
      : tabla_(tabla), unByte_(tabla == XMLTablaLongitud(char_encoding_SingleByte)),
        utf8_(tabla == XMLTablaLongitud(char_encoding_UTF8)), escape_(escape), o_(salida) {
    // Bytes that stop a plain copy: those with an entity, the first bytes of multi-byte
    // characters, and the terminating zero.
    for (int i = 0; i < 256; ++i)
      alto_[i] = escape_.texto[i] != nullptr || (!unByte_ && tabla_[i] > 1) || i == 0;
  }

  size_t largo() const { return n_; }

  void nodo(const XMLNodeData* d, int f);

 private:
  void pon(const char* s, size_t k) {
    if constexpr (Escribe) std::memcpy(o_ + n_, s, k);
    n_ += k;
  }
  void pon(const char* s) { pon(s, std::strlen(s)); }
  void pon(char c) {
    if constexpr (Escribe) o_[n_] = c;
    ++n_;
  }
  void tabs(int f) {
    if (f <= 0) return;
    if constexpr (Escribe) std::memset(o_ + n_, '\t', static_cast<size_t>(f));
    n_ += static_cast<size_t>(f);
  }
  void escapado(const char* s);
  void etiquetaInicio(const XMLNodeData* d, int f);
  void contenido(const XMLNodeData* d, int f, int fHijos, int fTextos);

  const unsigned char* tabla_;
  bool unByte_;
  bool utf8_;
  const Escape& escape_;
  char* o_;
  size_t n_ = 0;
  bool alto_[256];
};

// Texts and attribute values, character by character. Only a character of one byte is
// compared with the table: in single-byte text that is every byte, and the bytes of a
// multi-byte character are never taken for a markup character or an accented letter.
// Runs of bytes that need nothing are copied in one go.
template <bool Escribe>
void Escritor<Escribe>::escapado(const char* s) {
  const auto* p = reinterpret_cast<const unsigned char*>(s);
  for (;;) {
    const unsigned char* q = p;
    while (!alto_[*q]) ++q;
    if (q > p) pon(reinterpret_cast<const char*>(p), static_cast<size_t>(q - p));
    p = q;
    if (!*p) return;
    const unsigned k = unByte_ ? 1 : tabla_[*p];
    if (k <= 1) {
      pon(escape_.texto[*p], escape_.largo[*p]);
      ++p;
      continue;
    }
    // The first byte, then the bytes that belong to the character: in UTF-8 only
    // continuation bytes, so a stray lead byte never carries a "&" or "<" out unescaped.
    pon(static_cast<char>(*p++));
    for (unsigned i = 1; i < k && *p && (!utf8_ || (*p & 0xC0) == 0x80); ++i, ++p)
      pon(static_cast<char>(*p));
  }
}

template <bool Escribe>
void Escritor<Escribe>::etiquetaInicio(const XMLNodeData* d, int f) {
  if (f >= 0) tabs(f);
  pon('<');
  if (d->isDeclaration) pon('?');
  pon(d->name);
  for (int i = 0; i < d->nAttribute; ++i) {
    const XMLAttribute& a = d->pAttribute[i];
    if (!a.name || !*a.name) continue;
    pon(' ');
    pon(a.name);
    if (a.value) {
      pon("=\"", 2);
      escapado(a.value);
      pon('"');
    }
  }
}

template <bool Escribe>
void Escritor<Escribe>::contenido(const XMLNodeData* d, int f, int fHijos, int fTextos) {
  const int entradas = d->nChild + d->nText + d->nClear;
  for (int k = 0; k < entradas; ++k) {
    const int e = d->pOrder[k];
    const int i = e >> 2;
    switch (e & 3) {
      case eNodeChild:
        nodo(d->pChild[i], fHijos);
        break;
      case eNodeText: {
        const char* t = d->pText[i];
        if (!t || !*t) break;
        if (f >= 0) tabs(fTextos);
        escapado(t);
        if (f >= 0) pon('\n');
        break;
      }
      case eNodeClear: {
        const XMLClear& c = d->pClear[i];
        if (f >= 0) tabs(fTextos);
        pon(c.openTag);
        pon(c.value);
        pon(c.closeTag);
        if (f >= 0) pon('\n');
        break;
      }
    }
  }
}

template <bool Escribe>
void Escritor<Escribe>::nodo(const XMLNodeData* d, int f) {
  const int hijos = f >= 0 ? f + 1 : -1;
  if (!d->name) {  // a document node: its content only, at its own level
    contenido(d, f, f, f);
    return;
  }
  const bool tieneContenido = d->nChild + d->nText + d->nClear > 0;
  if (d->isDeclaration) {
    etiquetaInicio(d, f);
    pon("?>", 2);
    if (f != -1) pon('\n');
    contenido(d, f, f, hijos);
    return;
  }
  if (f >= 0 && d->nText == 1 && d->nChild == 0 && d->nClear == 0) {
    // One text only: start tag, text and end tag on one line.
    etiquetaInicio(d, f);
    pon('>');
    escapado(d->pText[0]);
    pon("</", 2);
    pon(d->name);
    pon(">\n", 2);
    return;
  }
  etiquetaInicio(d, f);
  if (!tieneContenido) {
    pon("/>", 2);
    if (f != -1) pon('\n');
    return;
  }
  pon('>');
  if (f >= 0) pon('\n');
  contenido(d, f, hijos, hijos);
  if (f >= 0) tabs(f);
  pon("</", 2);
  pon(d->name);
  pon('>');
  if (f != -1) pon('\n');
}

XMLCharEncoding modoEscritura(const char* encoding) {
  return encoding ? XMLModoDeNombre(encoding, std::strlen(encoding)) : char_encoding_SingleByte;
}

// The subtree as text, after `prefijo` (the declaration line of a save), in one buffer.
std::string renderiza(const XMLNodeData* d, bool formatted, XMLCharEncoding modo,
                      XMLEscaping escaping, const std::string& prefijo = std::string()) {
  if (!d) return {};
  const int f = formatted && XMLAjustesGlobales().quitaBlancos ? 0 : -1;
  const unsigned char* tabla = XMLTablaLongitud(modo);
  const Escape& escape = escapeDe(escaping);
  Escritor<false> medida(tabla, escape, nullptr);
  medida.nodo(d, f);
  std::string texto(prefijo.size() + medida.largo(), '\0');
  std::memcpy(texto.data(), prefijo.data(), prefijo.size());
  Escritor<true> escritor(tabla, escape, texto.data() + prefijo.size());
  escritor.nodo(d, f);
  return texto;
}

}  // namespace

std::string XMLNode::createText(bool formatted, const char* encoding, XMLEscaping escaping) const {
  return renderiza(d, formatted, modoEscritura(encoding), escaping);
}

XMLError XMLNode::saveFile(const char* path, const char* encoding, bool formatted,
                           XMLEscaping escaping) const {
  if (!d) return eXMLErrorNoElements;
  if (!path || !*path) return eXMLErrorCannotOpenWriteFile;
  // A folder that is missing or cannot take a new file gives 15, before anything is written.
  const std::string ruta = plataforma::RutaLocal(path);
  const size_t barra = ruta.find_last_of('/');
  const std::string carpeta = barra == std::string::npos ? "." : (barra == 0 ? "/" : ruta.substr(0, barra));
  if (::access(carpeta.c_str(), W_OK | X_OK) != 0) return eXMLErrorCannotOpenWriteFile;

  const XMLCharEncoding modo = modoEscritura(encoding);
  std::string salida;
  const bool propia = d->isDeclaration || (!d->name && d->nChild > 0 && d->pChild[0]->isDeclaration);
  if (modo == char_encoding_UTF8) salida = "\xEF\xBB\xBF";
  if (!propia) {
    const char* nombre = modo == char_encoding_UTF8       ? "utf-8"
                         : modo == char_encoding_ShiftJIS ? "SHIFT-JIS"
                         : encoding                       ? encoding
                                                          : "ISO-8859-1";
    salida += "<?xml version=\"1.0\" encoding=\"";
    salida += nombre;
    salida += "\"?>\n";
  }
  const std::string texto = renderiza(d, formatted, modo, escaping, salida);
  if (texto.size() == salida.size()) return eXMLErrorCannotWriteFile;
  if (!plataforma::EscribeFicheroAtomico(ruta, texto)) return eXMLErrorCannotWriteFile;
  return eXMLErrorNone;
}
