// XML document library: writing (createText, saveFile).
//
// Rendering runs twice over the subtree: once to measure, once to write into a buffer of
// exactly that size.
#include <unistd.h>

#include <cerrno>

#include <cstring>
#include <string>
#include <string_view>

#include "os/files.h"
#include "os/nombres_bloques.h"
#include "os/nombres_idf.h"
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
  Escape e[4];  // texts, then attribute values, of each policy
};

// In an attribute value tab, line feed and carriage return are written as character
// references: a reader turns them into blanks otherwise (XML's normalisation of values).
const Escape& escapeDe(XMLEscaping politica, bool atributo = false) {
  static const Escapes tablas = [] {
    Escapes t;
    Escape* e = t.e;
    for (int k = 0; k < 2; ++k) {
      for (int i = 0; i < 256; ++i) e[k].texto[i] = nullptr, e[k].largo[i] = 0;
      // The five markup characters only: XML names no other character, so a file with
      // "&aacute;" is one no other reader takes. The accented letters of the table are
      // read (older files hold them) and written as they are, which ISO-8859-1 holds.
      for (int i = 0; i < 5; ++i) {
        const XMLEntidad& en = XMLEntidades[i];
        e[k].texto[en.byte] = en.texto;
        e[k].largo[en.byte] = static_cast<unsigned char>(en.largo);
      }
    }
    // Trazor's saving: the marked letters become their plain letters, by the one rule
    // (one or two of them: texts of the rule's own, ended by a zero).
    for (int i = 128; i < 256; ++i) {
      const std::string_view plana = plataforma::LetraPlana(static_cast<unsigned char>(i));
      if (plana.empty()) continue;
      e[1].texto[i] = plana.data();
      e[1].largo[i] = static_cast<unsigned char>(plana.size());
    }
    for (int k = 0; k < 2; ++k) {
      e[2 + k] = e[k];
      e[2 + k].texto['\t'] = "&#9;";
      e[2 + k].texto['\n'] = "&#10;";
      e[2 + k].texto['\r'] = "&#13;";
      e[2 + k].largo['\t'] = 4;
      e[2 + k].largo['\n'] = e[2 + k].largo['\r'] = 5;
    }
    return t;
  }();
  return tablas.e[(atributo ? 2 : 0) + (politica == XMLEscaping::Entities ? 0 : 1)];
}

// Whether the node is the last entry of its parent's content.
bool esUltimo(const XMLNodeData* d) {
  const XMLNodeData* p = d->parent;
  const int entradas = p->nChild + p->nText + p->nClear;
  if (entradas == 0) return true;
  if (!p->pOrder) return p->pChild[p->nChild - 1] == d;
  const int e = p->pOrder[entradas - 1];
  return (e & 3) == eNodeChild && p->pChild[e >> 2] == d;
}

// How an Escritor puts out what it renders.
enum ModoSalida {
  Medir,    // counts the bytes only
  Memoria,  // writes into a buffer of the measured size
  Flujo,    // writes through a buffer of its own into a file, as it goes
};

template <int Modo>
class Escritor {
 public:
  // `salida`: the buffer (Memoria) or the file (Flujo, a plataforma::FicheroAtomico).
  // `escape` for texts, `escapeAtributos` for attribute values.
  Escritor(const unsigned char* tabla, const Escape& escape, const Escape& escapeAtributos, void* salida)
      : tabla_(tabla),
        unByte_(tabla == XMLTablaLongitud(char_encoding_SingleByte)),
        utf8_(tabla == XMLTablaLongitud(char_encoding_UTF8)),
        quitaBlancos_(XMLAjustesGlobales().quitaBlancos),
        escapes_{&escape, &escapeAtributos} {
    if constexpr (Modo == Memoria) o_ = static_cast<char*>(salida);
    if constexpr (Modo == Flujo) {
      fichero_ = static_cast<plataforma::FicheroAtomico*>(salida);
      tramo_.resize(kTramo);
      o_ = tramo_.data();
    }
    // Bytes that stop a plain copy: those with an entity, those XML cannot hold, the
    // first bytes of multi-byte characters, the Windows-1252 signs that ISO-8859-1 lacks
    // (written as references in single-byte text), and the terminating zero.
    for (int k = 0; k < 2; ++k)
      for (int i = 0; i < 256; ++i)
        alto_[k][i] = escapes_[k]->texto[i] != nullptr ||
                      !plataforma::CaracterXmlAdmitido(static_cast<unsigned char>(i)) ||
                      (!unByte_ && tabla_[i] > 1) ||
                      (unByte_ && plataforma::ReferenciaFueraDeLatin1(static_cast<unsigned char>(i)));
  }

  // Whether a text or value held a byte XML cannot hold (a file outside readers refuse).
  bool prohibido() const { return prohibido_; }

  // Bytes put out so far.
  size_t largo() const { return total_ + n_; }

  void nodo(const XMLNodeData* d, int f);

  // Flujo: writes what the buffer holds; false once the file could not take something.
  // After a failed write the rest is rendered into the buffer and dropped: the caller
  // discards the file.
  bool vacia() {
    if constexpr (Modo == Flujo) {
      if (n_ && !fallo_ && !fichero_->Escribe(std::string_view(o_, n_))) fallo_ = true;
      total_ += n_;
      n_ = 0;
      return !fallo_;
    }
    return true;
  }

 private:
  static constexpr size_t kTramo = size_t(1) << 16;
  // Room for k more bytes in the buffer (Flujo writes out what it holds first).
  bool cabe(size_t k) {
    if constexpr (Modo == Flujo) {
      if (n_ + k > kTramo) vacia();
      return k <= kTramo;
    }
    return true;
  }
  void pon(const char* s, size_t k) {
    if constexpr (Modo == Flujo) {
      if (!cabe(k)) {
        if (!fallo_ && !fichero_->Escribe(std::string_view(s, k))) fallo_ = true;
        total_ += k;
        return;
      }
    }
    if constexpr (Modo != Medir) std::memcpy(o_ + n_, s, k);
    n_ += k;
  }
  void pon(const char* s) { pon(s, std::strlen(s)); }
  void pon(char c) {
    if constexpr (Modo == Flujo) cabe(1);
    if constexpr (Modo != Medir) o_[n_] = c;
    ++n_;
  }
  void tabs(int f) {
    while (f > 0) {
      const size_t k = static_cast<size_t>(f) < 4096 ? static_cast<size_t>(f) : 4096;
      cabe(k);
      if constexpr (Modo != Medir) std::memset(o_ + n_, '\t', k);
      n_ += k;
      f -= static_cast<int>(k);
    }
  }
  void escapado(const char* s, bool atributo = false);
  void texto(const char* s);
  void etiquetaInicio(const XMLNodeData* d, int f);
  void contenido(const XMLNodeData* d, int f, int fHijos, int fTextos);

  const unsigned char* tabla_;
  bool unByte_;
  bool utf8_;
  bool quitaBlancos_;
  const Escape* escapes_[2];  // texts, attribute values
  bool prohibido_ = false;
  char* o_ = nullptr;
  size_t n_ = 0;      // bytes in o_ (Memoria, Flujo) or counted so far (Medir)
  size_t total_ = 0;  // Flujo: bytes already written to the file
  plataforma::FicheroAtomico* fichero_ = nullptr;
  bool fallo_ = false;  // Flujo: a write failed
  std::string tramo_;
  bool alto_[2][256];
};

// Texts and attribute values, character by character. Only a character of one byte is
// compared with the table: in single-byte text that is every byte, and the bytes of a
// multi-byte character are never taken for a markup character or an accented letter.
// Runs of bytes that need nothing are copied in one go.
template <int Modo>
void Escritor<Modo>::escapado(const char* s, bool atributo) {
  const auto* p = reinterpret_cast<const unsigned char*>(s);
  const bool* alto = alto_[atributo ? 1 : 0];
  const Escape& escape = *escapes_[atributo ? 1 : 0];
  for (;;) {
    const unsigned char* q = p;
    while (!alto[*q]) ++q;
    if (q > p) pon(reinterpret_cast<const char*>(p), static_cast<size_t>(q - p));
    p = q;
    if (!*p) return;
    const unsigned k = unByte_ ? 1 : tabla_[*p];
    if (k <= 1) {
      if (escape.texto[*p]) {
        pon(escape.texto[*p], escape.largo[*p]);
      } else if (const char* ref = unByte_ ? plataforma::ReferenciaFueraDeLatin1(*p) : nullptr) {
        pon(ref);
      } else {
        if (!plataforma::CaracterXmlAdmitido(*p)) prohibido_ = true;
        pon(static_cast<char>(*p));
      }
      ++p;
      continue;
    }
    // The first byte, then the bytes that belong to the character: in UTF-8 only
    // continuation bytes, so a stray lead byte never carries a "&" or "<" out unescaped.
    pon(static_cast<char>(*p++));
    for (unsigned i = 1; i < k && *p && (!utf8_ || (*p & 0xC0) == 0x80); ++i, ++p) pon(static_cast<char>(*p));
  }
}

// A text. While white space is dropped from the ends of texts read, the blanks at its
// ends are written as character references, which the reader keeps: else " x" would be
// read back as "x".
template <int Modo>
void Escritor<Modo>::texto(const char* s) {
  auto blanco = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  const size_t n = std::strlen(s);
  if (!quitaBlancos_ || n == 0 || (!blanco(s[0]) && !blanco(s[n - 1]))) {
    escapado(s);
    return;
  }
  auto referencia = [&](char c) {
    pon(c == ' ' ? "&#32;" : c == '\t' ? "&#9;" : c == '\r' ? "&#13;" : "&#10;");
  };
  size_t a = 0, b = n;
  while (a < n && blanco(s[a])) referencia(s[a++]);
  while (b > a && blanco(s[b - 1])) --b;
  escapado(std::string(s + a, b - a).c_str());
  for (size_t i = b; i < n; ++i) referencia(s[i]);
}

template <int Modo>
void Escritor<Modo>::etiquetaInicio(const XMLNodeData* d, int f) {
  if (f >= 0) tabs(f);
  pon('<');
  if (d->isDeclaration) pon('?');
  pon(d->name);
  bool barraAlFinal = false;  // the last one written is a name ending in "/", without value
  for (int i = 0; i < d->nAttribute; ++i) {
    const XMLAttribute& a = d->pAttribute[i];
    if (!a.name || !*a.name) continue;
    pon(' ');
    pon(a.name);
    if (a.value) {
      pon("=\"", 2);
      escapado(a.value, true);
      pon('"');
    }
    barraAlFinal = !a.value && a.name[std::strlen(a.name) - 1] == '/';
  }
  // Its "/" and the ">" that follows would read as "/>", ending the element there.
  if (barraAlFinal && !d->isDeclaration) pon(' ');
}

template <int Modo>
void Escritor<Modo>::contenido(const XMLNodeData* d, int f, int fHijos, int fTextos) {
  if (!d->pOrder) {  // children only
    for (int i = 0; i < d->nChild; ++i) nodo(d->pChild[i], fHijos);
    return;
  }
  const int entradas = d->nChild + d->nText + d->nClear;
  for (int k = 0; k < entradas; ++k) {
    const int e = d->pOrder[k];
    const int i = e >> 2;
    switch (e & 3) {
      case eNodeChild: nodo(d->pChild[i], fHijos); break;
      case eNodeText: {
        const char* t = d->pText[i];
        if (!t || !*t) break;
        if (f >= 0) tabs(fTextos);
        texto(t);
        if (f >= 0) pon('\n');
        break;
      }
      case eNodeClear: {
        const XMLClear& c = XMLClears(d)[i];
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

template <int Modo>
void Escritor<Modo>::nodo(const XMLNodeData* d, int f) {
  const int hijos = f >= 0 ? f + 1 : -1;
  if (!d->name) {  // a document node: its content only, at its own level
    contenido(d, f, f, f);
    return;
  }
  const bool tieneContenido = d->nChild + d->nText + d->nClear > 0;
  if (d->isDeclaration) {
    etiquetaInicio(d, f);
    // A declaration at the top of a document holds what follows its "?>": one read
    // closed by "/>", holding nothing while something follows it, is written back so.
    // One read closed by its end tag, with something after it, is written with that tag.
    const bool seguida = d->parent && !d->parent->name && !esUltimo(d);
    if (seguida && !tieneContenido) pon("/>", 2);
    else pon("?>", 2);
    if (f != -1) pon('\n');
    contenido(d, f, f, hijos);
    if (seguida && tieneContenido) {
      if (f >= 0) tabs(f);
      pon("</", 2);
      pon(d->name);
      pon('>');
      if (f != -1) pon('\n');
    }
    return;
  }
  if (f >= 0 && d->nText == 1 && d->nChild == 0 && d->nClear == 0) {
    // One text only: start tag, text and end tag on one line.
    etiquetaInicio(d, f);
    pon('>');
    texto(d->pText[0]);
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

// The subtree as text, in one buffer of its exact size.
std::string renderiza(const XMLNodeData* d, bool formatted, XMLCharEncoding modo, XMLEscaping escaping) {
  if (!d) return {};
  const int f = formatted && XMLAjustesGlobales().quitaBlancos ? 0 : -1;
  const unsigned char* tabla = XMLTablaLongitud(modo);
  const Escape& escape = escapeDe(escaping);
  const Escape& atributos = escapeDe(escaping, true);
  Escritor<Medir> medida(tabla, escape, atributos, nullptr);
  medida.nodo(d, f);
  std::string texto(medida.largo(), '\0');
  Escritor<Memoria> escritor(tabla, escape, atributos, texto.data());
  escritor.nodo(d, f);
  return texto;
}

}  // namespace

std::string XMLNode::createText(bool formatted, const char* encoding, XMLEscaping escaping) const {
  return renderiza(d, formatted, modoEscritura(encoding), escaping);
}

plataforma::Resultado XMLNode::saveFile(const char* path, const char* encoding, bool formatted,
                                        XMLEscaping escaping) const {
  using plataforma::Resultado;
  if (!d) return Resultado::Fallo(errorText(eXMLErrorNoElements));
  if (!path || !*path) return Resultado::Fallo(errorText(eXMLErrorCannotOpenWriteFile));
  // A folder that is missing or cannot take a new file fails before anything is written.
  const std::string ruta = plataforma::RutaLocal(path);
  const size_t barra = ruta.find_last_of('/');
  const std::string carpeta = barra == std::string::npos ? "." : (barra == 0 ? "/" : ruta.substr(0, barra));
  if (::access(carpeta.c_str(), W_OK | X_OK) != 0) return Resultado::Fallo(std::strerror(errno));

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
  // Rendered straight into the temporary file, through a small buffer: a large document
  // is never held twice in memory.
  plataforma::FicheroAtomico fichero;
  auto falla = [&] {
    Resultado r = Resultado::Fallo(fichero.Error().empty() ? "no se ha escrito nada" : fichero.Error());
    fichero.Descarta();
    return r;
  };
  if (!fichero.Abre(ruta)) return falla();
  fichero.Escribe(salida);
  const int f = formatted && XMLAjustesGlobales().quitaBlancos ? 0 : -1;
  Escritor<Flujo> escritor(XMLTablaLongitud(modo), escapeDe(escaping), escapeDe(escaping, true), &fichero);
  escritor.nodo(d, f);
  if (escritor.largo() == 0 || !escritor.vacia() || fichero.HaFallado()) return falla();
  if (escritor.prohibido()) {
    fichero.Descarta();
    return Resultado::Fallo("un texto tiene caracteres de control que XML no admite");
  }
  if (!fichero.Cierra()) return falla();
  return Resultado::Bien();
}
