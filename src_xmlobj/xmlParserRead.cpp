// XML document library: reading (parseFile, parseText, guessEncoding).
//
// The parser walks the text once, by whole characters of the length table in force, and
// keeps its open elements on an explicit stack (so nesting depth is bounded by
// XML_MAX_DEPTH, not by the machine stack). The contents of each open element are
// gathered on shared scratch stacks and copied, at their exact size, into the document's
// arena when the element is complete.
//
// The text is parsed in place, in a buffer the document's arena owns (the file as read,
// or a copy of the caller's text): names, values and texts point into it, entities are
// decoded where they stand (a character is never longer than its reference), and the
// zero that ends each string is written over the delimiter after it once the parser has
// gone past that delimiter. Where markup can be looked for byte by byte (single-byte
// text and UTF-8), the common forms (indentation, "<" and a name, name="value", an end
// tag repeating the open element's name) are read without going through the tokens,
// exactly as the tokens would read them; the text is followed by zero bytes so that
// those scans may read a few bytes at a time.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "os/codepage.h"
#include "os/files.h"
#include "xmlParser.h"
#include "xmlParserInternal.h"

namespace {

// Classes of the bytes, looked up once per byte by the scans below.
enum : unsigned char {
  kBlanco = 1,       // white space
  kDelimitador = 2,  // may end a text token: the zero, white space, "<", "=", ">" and "/"
  kComilla = 4,      // either quote
};
struct ClasesDeByte {
  unsigned char v[256];
  constexpr ClasesDeByte() : v() {
    for (unsigned char x : {' ', '\t', '\r', '\n'}) v[x] |= kBlanco | kDelimitador;
    for (unsigned char x : {'\0', '<', '=', '>', '/'}) v[x] |= kDelimitador;
    v[static_cast<unsigned char>('"')] |= kComilla;
    v[static_cast<unsigned char>('\'')] |= kComilla;
  }
};
constexpr ClasesDeByte kClases;

inline unsigned char clase(char c) { return kClases.v[static_cast<unsigned char>(c)]; }
inline bool esBlanco(char c) { return clase(c) & kBlanco; }

// Zero bytes after every text parsed: a scan that reads 16 bytes at a time from any
// place up to the text's end stays inside its block (XMLParseObserver promises it too).
constexpr size_t kRelleno = 16;

// First byte from p that is not white space (there is one: the text ends in zeros).
inline const char* saltaBlancos(const char* p) {
#if defined(__SSE2__)
  const __m128i espacio = _mm_set1_epi8(' '), tab = _mm_set1_epi8('\t');
  const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
  for (;; p += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i b = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, espacio), _mm_cmpeq_epi8(v, tab)),
                                   _mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)));
    const unsigned otros = ~static_cast<unsigned>(_mm_movemask_epi8(b)) & 0xFFFFu;
    if (otros) return p + __builtin_ctz(otros);
  }
#else
  while (esBlanco(*p)) ++p;
  return p;
#endif
}

// End of a quoted value from p: the first zero, "<" or closing quote `comilla`. *conRef
// is set when a "&" comes before it.
inline const char* finDeValor(const char* p, char comilla, bool* conRef) {
#if defined(__SSE2__)
  const __m128i cero = _mm_setzero_si128(), menor = _mm_set1_epi8('<');
  const __m128i cierre = _mm_set1_epi8(comilla), amp = _mm_set1_epi8('&');
  for (;; p += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const unsigned fin = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(v, cero), _mm_cmpeq_epi8(v, menor)), _mm_cmpeq_epi8(v, cierre))));
    const unsigned refs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, amp)));
    if (fin) {
      const unsigned k = static_cast<unsigned>(__builtin_ctz(fin));
      if (refs & ((1u << k) - 1)) *conRef = true;
      return p + k;
    }
    if (refs) *conRef = true;
  }
#else
  for (;; ++p) {
    const char x = *p;
    if (x == 0 || x == '<' || x == comilla) return p;
    if (x == '&') *conRef = true;
  }
#endif
}

#if defined(__SSE2__)
// name="value" at p in one look at the 32 bytes from p (which must be readable): true when
// they hold it whole, its name up to the first delimiter or quote, that delimiter "=", a
// quote, and the value up to the same quote with no "&" in it; *igual and *cierre get the
// "=" and the closing quote. false for any other form (nothing is said of it).
inline bool atributoCorto(const char* p, const char** igual, const char** cierre) {
  // Bit i of each: what byte i is (the bytes are told by these, never read again: the
  // answer waits for no load).
  struct Mascaras {
    uint32_t delimitadores, iguales, dobles, simples, finales, refs;
  };
  auto mira = [](const char* q) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
    const __m128i d = _mm_cmpeq_epi8(v, _mm_set1_epi8('"')), s = _mm_cmpeq_epi8(v, _mm_set1_epi8('\''));
    const __m128i f =
        _mm_or_si128(_mm_cmpeq_epi8(v, _mm_setzero_si128()), _mm_cmpeq_epi8(v, _mm_set1_epi8('<')));
    const __m128i i = _mm_cmpeq_epi8(v, _mm_set1_epi8('='));
    // Every byte up to the blank (more than the white space: the others are told apart
    // below), "/", "=", ">", the quotes and "<".
    const __m128i bajos = _mm_cmpeq_epi8(_mm_min_epu8(v, _mm_set1_epi8(' ')), v);
    const __m128i otros = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('/')), i),
                                       _mm_cmpeq_epi8(v, _mm_set1_epi8('>')));
    const __m128i todos = _mm_or_si128(_mm_or_si128(bajos, otros), _mm_or_si128(f, _mm_or_si128(d, s)));
    auto bits = [](__m128i x) { return static_cast<uint32_t>(_mm_movemask_epi8(x)); };
    return Mascaras{bits(todos), bits(i), bits(d),
                    bits(s),     bits(f), bits(_mm_cmpeq_epi8(v, _mm_set1_epi8('&')))};
  };
  // 0: not this form; 1: it is, *igual and *cierre set; 2: it may be, past the bytes seen.
  auto decide = [&](const Mascaras& m, unsigned vistos) -> int {
    if (!m.delimitadores) return 2;
    const unsigned k = static_cast<unsigned>(__builtin_ctz(m.delimitadores));
    if (k + 2 >= vistos) return 2;
    if (!((m.iguales >> k) & 1)) return 0;
    // The quote after the "=", and the value up to the first zero, "<" or that quote.
    const uint32_t comillas = (m.dobles >> (k + 1)) & 1    ? m.dobles
                              : (m.simples >> (k + 1)) & 1 ? m.simples
                                                           : 0;
    if (!comillas) return 0;
    const uint32_t valor = ~uint32_t(0) << (k + 2);  // the value's bytes and after
    const uint32_t fin = (comillas | m.finales) & valor;
    if (!fin) return 2;
    const unsigned j = static_cast<unsigned>(__builtin_ctz(fin));
    if (!((comillas >> j) & 1) || (m.refs & valor & ((uint32_t(1) << j) - 1))) return 0;
    *igual = p + k;
    *cierre = p + j;
    return 1;
  };
  // Most attributes fit in 16 bytes; the next 16 are looked at only when needed.
  Mascaras m = mira(p);
  const int r = decide(m, 16);
  if (r != 2) return r == 1;
  const Mascaras n = mira(p + 16);
  m = {m.delimitadores | n.delimitadores << 16,
       m.iguales | n.iguales << 16,
       m.dobles | n.dobles << 16,
       m.simples | n.simples << 16,
       m.finales | n.finales << 16,
       m.refs | n.refs << 16};
  return decide(m, 32) == 1;
}
#endif

// Whether the n bytes at a and at b are the same. Both lie in a parsed text, whose zeros
// at the end let it read eight bytes at a time past either.
inline bool mismosBytes(const char* a, const char* b, size_t n) {
#if !defined(__BYTE_ORDER__) || __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
  return std::memcmp(a, b, n) == 0;
#endif
  for (;; a += 8, b += 8, n -= 8) {
    uint64_t x, y;
    std::memcpy(&x, a, 8);
    std::memcpy(&y, b, 8);
    if (n <= 8) return ((x ^ y) & (~uint64_t(0) >> (64 - 8 * n))) == 0;
    if (x != y) return false;
  }
}

// Every byte of a class lies below this one (letters, and every byte above 0x7F, lie above).
constexpr unsigned char kTopeClases = 0x3F;
static_assert([] {
  for (int c = kTopeClases; c < 256; ++c)
    if (kClases.v[c]) return false;
  return true;
}());

// First byte from p of one of the classes (a zero must be one of them). Eight bytes a
// step: the bytes below kTopeClases are found at once and only they are looked up (a
// name is mostly letters). The text's zero bytes at its end let it read past a zero.
inline const char* hasta(const char* p, unsigned char clases) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  constexpr uint64_t unos = 0x0101010101010101ull, altos = 0x8080808080808080ull;
  for (;; p += 8) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    // The top bit of each byte below the bound (a borrow from a lower byte may mark a
    // byte of the bound itself, never leave one below it unmarked).
    for (uint64_t m = (w - unos * kTopeClases) & ~w & altos; m; m &= m - 1) {
      const char* c = p + (__builtin_ctzll(m) >> 3);
      if (clase(*c) & clases) return c;
    }
  }
#else
  for (;;) {
    if (clase(p[0]) & clases) return p;
    if (clase(p[1]) & clases) return p + 1;
    if (clase(p[2]) & clases) return p + 2;
    if (clase(p[3]) & clases) return p + 3;
    p += 4;
  }
#endif
}

// First occurrence of the k bytes of `aguja` in the n bytes from h (memchr finds the
// candidates, which is much faster than a general search for these short markers).
const char* busca(const char* h, size_t n, const char* aguja, size_t k) {
  const char* fin = h + n;
  while (static_cast<size_t>(fin - h) >= k) {
    const char* c = static_cast<const char*>(std::memchr(h, aguja[0], static_cast<size_t>(fin - h) - k + 1));
    if (!c) return nullptr;
    size_t i = 1;
    while (i < k && c[i] == aguja[i]) ++i;
    if (i == k) return c;
    h = c + 1;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------
// UTF-16

// Stands in for the Windows UTF-16 test: a byte-order mark, or text whose every other byte
// is zero while the bytes beside them are not (ASCII-range UTF-16, as XML markup is).
bool pareceUtf16(const unsigned char* b, size_t n, bool* grande) {
  if (n >= 2 && b[0] == 0xFF && b[1] == 0xFE) return *grande = false, true;
  if (n >= 2 && b[0] == 0xFE && b[1] == 0xFF) return *grande = true, true;
  if (n < 4) return false;
  size_t pares = (n < 512 ? n : 512) / 2;
  size_t bajosCero = 0, altosCero = 0;
  for (size_t i = 0; i < pares; ++i) {
    unsigned char a = b[2 * i], c = b[2 * i + 1];
    if (a == 0 && c == 0) return false;
    if (c == 0) ++altosCero;
    if (a == 0) ++bajosCero;
  }
  if (altosCero * 4 >= pares * 3 && bajosCero == 0) return *grande = false, true;
  if (bajosCero * 4 >= pares * 3 && altosCero == 0) return *grande = true, true;
  return false;
}

// ---------------------------------------------------------------------------------------
// Parser

// A stack of plain records that keeps its count (the scratch stacks of the parser are
// asked their size at every element).
template <typename T>
class Pila {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  explicit Pila(size_t capacidad)
      : datos_(static_cast<T*>(std::malloc(sizeof(T) * capacidad))), cap_(capacidad) {
    if (!datos_) throw std::bad_alloc();
  }
  ~Pila() { std::free(datos_); }
  Pila(const Pila&) = delete;
  Pila& operator=(const Pila&) = delete;

  size_t size() const { return n_; }
  bool empty() const { return n_ == 0; }
  T* data() { return datos_; }
  T& back() { return datos_[n_ - 1]; }
  T& operator[](size_t i) { return datos_[i]; }
  void pop_back() { --n_; }
  void resize(size_t n) { n_ = n; }  // only ever shrinks
  void clear() { n_ = 0; }
  void push_back(const T& x) {
    if (n_ == cap_) crece();
    datos_[n_++] = x;
  }

 private:
  void crece() {
    T* nuevo = static_cast<T*>(std::realloc(datos_, sizeof(T) * cap_ * 2));
    if (!nuevo) throw std::bad_alloc();
    datos_ = nuevo;
    cap_ *= 2;
  }
  T* datos_;
  size_t n_ = 0;
  size_t cap_;
};

// The attributes of the start tag being read. The first ones are written straight into
// the document's arena, the array growing in place while nothing else is taken from the
// arena after it (nothing is while a tag is read), so that the usual tag's attributes are
// written once; a tag with many goes on in a scratch array of its own, copied at its
// exact size when the tag is read (a large array grown in the arena would leave copies
// behind).
class Atributos {
  static constexpr size_t kEnArena = 64;  // most attributes kept in place in the arena

 public:
  explicit Atributos(XMLArena* arena) : arena_(arena) {}
  ~Atributos() { std::free(pila_); }
  Atributos(const Atributos&) = delete;
  Atributos& operator=(const Atributos&) = delete;

  void push_back(const XMLAttribute& x) {
    if (n_ == cap_) crece();
    a_[n_++] = x;
  }
  // Hands the attributes read to the node, and starts afresh.
  void guarda(XMLNodeData* d) {
    if (n_ != 0) {
      d->nAttribute = static_cast<int>(n_);
      if (a_ == pila_) {
        d->pAttribute =
            static_cast<XMLAttribute*>(arena_->reserva(sizeof(XMLAttribute) * n_, alignof(XMLAttribute)));
        std::memcpy(static_cast<void*>(d->pAttribute), pila_, sizeof(XMLAttribute) * n_);
      } else {
        d->pAttribute = a_;
        arena_->recorta(reinterpret_cast<char*>(a_), sizeof(XMLAttribute) * cap_, sizeof(XMLAttribute) * n_);
      }
    } else if (a_ && a_ != pila_) {
      arena_->recorta(reinterpret_cast<char*>(a_), sizeof(XMLAttribute) * cap_, 0);
    }
    a_ = nullptr;
    n_ = cap_ = 0;
  }

 private:
  void crece() {
    if (!a_) {
      a_ = static_cast<XMLAttribute*>(arena_->reserva(sizeof(XMLAttribute) * 8, alignof(XMLAttribute)));
      cap_ = 8;
      return;
    }
    if (a_ != pila_) {
      const size_t mas = sizeof(XMLAttribute) * cap_;
      char* fin = reinterpret_cast<char*>(a_ + cap_);
      if (cap_ < kEnArena && fin == arena_->cur && static_cast<size_t>(arena_->fin - fin) >= mas) {
        arena_->cur = fin + mas;
        cap_ *= 2;
        return;
      }
      // To the scratch array; the space in the arena is given back.
      if (capPila_ < 2 * cap_) nuevaPila(2 * cap_);
      std::memcpy(static_cast<void*>(pila_), a_, sizeof(XMLAttribute) * n_);
      arena_->recorta(reinterpret_cast<char*>(a_), sizeof(XMLAttribute) * cap_, 0);
      a_ = pila_;
      cap_ = capPila_;
      return;
    }
    nuevaPila(2 * cap_);
    a_ = pila_;
    cap_ = capPila_;
  }
  void nuevaPila(size_t cap) {
    auto* nueva = static_cast<XMLAttribute*>(std::realloc(pila_, sizeof(XMLAttribute) * cap));
    if (!nueva) throw std::bad_alloc();
    pila_ = nueva;
    capPila_ = cap;
  }

  XMLArena* arena_;
  XMLAttribute* a_ = nullptr;  // in the arena, or the scratch array
  size_t n_ = 0, cap_ = 0;
  XMLAttribute* pila_ = nullptr;
  size_t capPila_ = 0;
};

struct Token {
  enum Tipo { Fin, Clear, Entrecomillado, CierreCorto, AbreFin, AbreDecl, Abre, Igual, Cierre, Texto };
  Tipo tipo;
  const char* ini;
  const char* fin;  // one past the token
  int clear;        // index in the clear-section table
  bool comilla;     // a text token holding a quote anywhere
};

class Parser {
 public:
  // Reads in the character mode `modo` (none: with the UTF-8 rules), with the options of
  // the settings.
  Parser(char* texto, size_t n, XMLArena* arena, XMLParseObserver* observador, XMLCharEncoding modo)
      : ini_(texto), finTexto_(texto + n), arena_(arena), observador_(observador) {
    const XMLAjustes& a = XMLAjustesGlobales();
    tabla_ = XMLTablaLongitud(modo);
    quitaBlancos_ = a.quitaBlancos;
    unirTextos_ = a.unirTextos;
    unByte_ = tabla_ == XMLTablaLongitud(char_encoding_SingleByte);
    utf8_ = tabla_ == XMLTablaLongitud(char_encoding_UTF8);
    porBytes_ = unByte_ || utf8_;
  }

  void analiza(XMLNodeData* documento);
  XMLError codigo() const { return codigo_; }
  // Where the parser stopped, as an offset in the text; -1 when nowhere in particular.
  long donde() const { return donde_ ? static_cast<long>(donde_ - ini_) : -1; }

 private:
  // An element being read. Its order list is kept only once it holds a text or a clear
  // section (orden0 is kSinOrden until then): children alone need none.
  static constexpr size_t kSinOrden = ~size_t(0);
  struct Marco {
    XMLNodeData* nodo;
    size_t hijos0, textos0, clears0, orden0;
    size_t largoNombre;
  };
  // Starts the order list of the element on top, with its children so far.
  void abreOrden(Marco& m) {
    if (m.orden0 != kSinOrden) return;
    m.orden0 = orden_.size();
    for (size_t i = 0, n = hijos_.size() - m.hijos0; i < n; ++i)
      orden_.push_back(static_cast<int>(i) * 4 + eNodeChild);
  }

  // Next character; never steps over the terminating zero. In UTF-8 a character takes
  // only the continuation bytes (10xxxxxx) that follow its first byte: a lead byte
  // followed by anything else (a Windows-1252 letter before a quote) is one byte, so
  // markup is never swallowed.
  inline const char* siguiente(const char* p) const {
    unsigned k = tabla_[static_cast<unsigned char>(*p)];
    if (k <= 1) return p + 1;
    if (utf8_) {
      for (unsigned i = 1; i < k; ++i)
        if ((static_cast<unsigned char>(p[i]) & 0xC0) != 0x80) return p + i;
      return p + k;
    }
    for (unsigned i = 1; i < k; ++i)
      if (p[i] == 0) return p + i;
    return p + k;
  }

  inline Token token(const char* p) const __attribute__((always_inline));
  // End of a text token whose first character ends before q, when markup can be looked
  // for byte by byte (the bytes after a UTF-8 first byte are never markup or quotes).
  // *comilla is set when a quote comes before it.
  static const char* finDeTexto(const char* q, bool* comilla) {
    for (;;) {
      q = hasta(q, kDelimitador | kComilla);
      if (clase(*q) & kComilla) {
        *comilla = true;
        ++q;
        continue;
      }
      if (*q == '/' && q[1] != '>') {
        ++q;
        continue;
      }
      return q;
    }
  }
  bool falla(XMLError e, const char* donde) {
    codigo_ = e;
    donde_ = donde;
    return false;
  }
  bool etiquetaInicio(const char*& p);  // false: the parse stops
  bool anadeTexto(const char* a, const char* b);
  bool leeClear(const char*& p, int tipo);
  // The string [a, b) decoded in place; nullptr on failure. *largo gets its length.
  const char* decodifica(const char* a, const char* b, size_t* largo = nullptr);
  // The zero that ends a string goes at `fin` once the parser is past it.
  void termina(const char* fin) { pendientes_.push_back(const_cast<char*>(fin)); }
  void escribeFinales() {
    for (size_t i = 0; i < pendientes_.size(); ++i) *pendientes_[i] = 0;
    pendientes_.clear();
  }
  // False (the parse stops) when the start tag not yet looked over names an attribute
  // twice: the observer is not told of its element (the last one read).
  bool revisaAtributos() {
    const Revision r = porRevisar_;
    porRevisar_ = {};
    if (!r.nodo || !nombres_.repetido(r.nodo->pAttribute, r.nodo->nAttribute)) return true;
    leido_.nodo = nullptr;
    return falla(eXMLErrorDuplicateAttribute, r.donde);
  }
  void abreElemento(const Token& nombre, bool declaracion);
  void completa();  // copies the top element's contents into the arena and pops it
  // After the root element only blanks and comments may come: false (the parse stops)
  // for the text [a, b) or the markup at b otherwise.
  bool trasRaiz(const char* a, const char* b);
  static bool cierraA(const char* nombre, const char* etiqueta);

  char* ini_;
  const char* finTexto_;
  XMLArena* arena_;
  XMLParseObserver* observador_;
  // The element whose start tag is being read, and its place among its parent's children.
  XMLNodeData* nuevo_ = nullptr;
  int nuevoIndice_ = 0;
  // The element last read, told of the observer once the next one is read (the zeros just
  // written at the ends of its strings are then in memory: read at once they would wait
  // for the writes to complete).
  struct Leido {
    XMLNodeData* nodo = nullptr;
    int profundidad = 0, indice = 0;
  } leido_;
  void cuentaLeido() {
    if (leido_.nodo)
      observador_->elementRead(XMLNodeAccess::vista(leido_.nodo), leido_.profundidad, leido_.indice);
    leido_.nodo = nullptr;
  }
  const unsigned char* tabla_;
  bool quitaBlancos_, unirTextos_, unByte_, utf8_;
  // Single-byte text, or UTF-8 (whose characters hold no byte below 0x80 but their
  // first): markup can be looked for byte by byte.
  bool porBytes_;
  XMLError codigo_ = eXMLErrorNone;
  const char* donde_ = nullptr;
  int elementos_ = 0;         // open elements (declarations not counted)
  bool raizCerrada_ = false;  // the root element has been closed

  Pila<Marco> marcos_{64};
  Pila<XMLNodeData*> hijos_{64};
  Pila<const char*> textos_{64};
  Pila<XMLClear> clears_{16};
  Pila<int> orden_{128};
  Atributos atributos_{arena_};
  Pila<char*> pendientes_{64};  // ends of strings whose zero is still to be written
  // The start tag read last, whose attributes are still to be looked over, and where it ended.
  struct Revision {
    const XMLNodeData* nodo = nullptr;
    const char* donde = nullptr;
  } porRevisar_;
  XMLNombresAtributos nombres_;
};

// The clear section that the "<" at p opens (its index in the table), -1 for none. The
// openers are told apart by their second and third bytes.
inline int clearEn(const char* p) {
  for (int i = 0; i < 4; ++i) {
    const char* a = XMLClearTags[i].abre;
    if (p[1] != a[1] || p[2] != a[2]) continue;
    int k = 3;
    while (a[k] && p[k] == a[k]) ++k;
    return a[k] ? -1 : i;
  }
  return -1;
}

// Whether a token holds a quote anywhere.
inline bool conComilla(const Token& t) {
  for (const char* c = t.ini; c < t.fin; ++c)
    if (*c == '"' || *c == '\'') return true;
  return false;
}

// Whether "<" followed by the token would read as another kind of markup.
inline bool pareceMarca(const Token& t) {
  if (*t.ini == '/' || *t.ini == '?') return true;
  const size_t n = static_cast<size_t>(t.fin - t.ini);
  for (const XMLClearTag& c : XMLClearTags) {
    // The opener without its "<"; one ending in ">" ("<PRE>") is completed by the ">"
    // written after a name without attributes.
    const char* a = c.abre + 1;
    const size_t k = std::strlen(a);
    if (a[k - 1] == '>' ? n == k - 1 && std::strncmp(t.ini, a, k - 1) == 0
                        : n >= k && std::strncmp(t.ini, a, k) == 0)
      return true;
  }
  return false;
}

inline Token Parser::token(const char* p) const {
  while (esBlanco(*p)) ++p;
  Token t{Token::Texto, p, p + 1, -1, false};
  const char c = *p;
  if (c == 0) {
    t.tipo = Token::Fin;
    t.fin = p;
    return t;
  }
  if (c == '<') {
    const int i = clearEn(p);
    if (i >= 0) {
      t.tipo = Token::Clear;
      t.clear = i;
      t.fin = p + XMLClearTags[i].largoAbre;
      return t;
    }
    if (p[1] == '/') t.tipo = Token::AbreFin, t.fin = p + 2;
    else if (p[1] == '?') t.tipo = Token::AbreDecl, t.fin = p + 2;
    else t.tipo = Token::Abre;
    return t;
  }
  if (c == '"' || c == '\'') {
    const char* q = p + 1;
    if (porBytes_) {
      bool conRef = false;
      q = finDeValor(q, c, &conRef);
    } else {
      while (*q && *q != c && *q != '<') q = siguiente(q);
    }
    if (*q == c) {
      t.tipo = Token::Entrecomillado;
      t.fin = q + 1;
      return t;
    }
    // No closing quote before "<" or the end: the quote starts an ordinary text.
  } else if (c == '/' && p[1] == '>') {
    t.tipo = Token::CierreCorto;
    t.fin = p + 2;
    return t;
  } else if (c == '=') {
    t.tipo = Token::Igual;
    return t;
  } else if (c == '>') {
    t.tipo = Token::Cierre;
    return t;
  }
  const char* q = siguiente(p);
  if (porBytes_) {
    t.comilla = clase(c) & kComilla;
    t.fin = finDeTexto(q, &t.comilla);
    return t;
  }
  for (;;) {
    const char x = *q;
    if (x == 0 || esBlanco(x) || x == '<' || x == '=' || x == '>' || (x == '/' && q[1] == '>')) break;
    q = siguiente(q);
  }
  t.fin = q;
  t.comilla = conComilla(t);
  return t;
}

// An end tag closes an element when the element's name matches (ignoring case) as many
// characters of the tag, and the tag's next character is a delimiter.
bool Parser::cierraA(const char* nombre, const char* etiqueta) {
  if (!nombre) return false;
  size_t k = 0;
  for (; nombre[k]; ++k) {
    unsigned char a = static_cast<unsigned char>(nombre[k]);
    unsigned char b = static_cast<unsigned char>(etiqueta[k]);
    if (a == b) continue;  // end tags usually repeat the name as it stands
    if (a >= 'A' && a <= 'Z') a += 32;
    if (b >= 'A' && b <= 'Z') b += 32;
    if (a != b) return false;
  }
  const char x = etiqueta[k];
  return esBlanco(x) || x == '/' || x == '<' || x == '=' || x == '>';
}

const char* Parser::decodifica(const char* a, const char* b, size_t* largo) {
  const size_t n = static_cast<size_t>(b - a);
  if (largo) *largo = n;
  if (!std::memchr(a, '&', n)) {
    termina(b);
    return a;
  }
  // Decoded over itself: the decoded text is never longer than the source.
  char* salida = const_cast<char*>(a);
  char* o = salida;
  const char* p = a;
  while (p < b) {
    if (*p != '&') {
      const char* q = siguiente(p);
      if (q > b) q = b;
      while (p < q) *o++ = *p++;
      continue;
    }
    if (p + 1 < b && p[1] == '#') {
      const char* q = p + 2;
      int base = 10;
      if (q < b && (*q == 'x' || *q == 'X')) base = 16, ++q;
      unsigned valor = 0;
      bool digitos = false, tope = false;
      for (; q < b && *q != ';'; ++q) {
        int dig;
        const char c = *q;
        if (c >= '0' && c <= '9') dig = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') dig = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F') dig = c - 'A' + 10;
        else return falla(eXMLErrorUnknownCharacterEntity, q), nullptr;
        digitos = true;
        valor = valor * base + dig;
        if (valor > 0xFFFF) valor = 0xFFFF, tope = true;  // only "too large" matters from here
      }
      if (q >= b || !digitos) return falla(eXMLErrorUnknownCharacterEntity, p), nullptr;
      if (valor >= 256) {
        // A character beyond one byte: in single-byte text the Windows-1252 byte that holds
        // it (the writers write "€" and "–" so), in UTF-8 its bytes; else unreadable. The
        // reference is longer than what it becomes, so it is decoded in place too.
        const bool sustituto =
            tope || (valor >= 0xD800 && valor < 0xE000) || valor == 0xFFFE || valor == 0xFFFF;
        const unsigned char byte = unByte_ && !tope ? plataforma::CodigoACp1252(valor, 0) : 0;
        if (byte) {
          *o++ = static_cast<char>(byte);
        } else if (utf8_ && !sustituto) {
          if (valor < 0x800) {
            *o++ = static_cast<char>(0xC0 | (valor >> 6));
          } else {
            *o++ = static_cast<char>(0xE0 | (valor >> 12));
            *o++ = static_cast<char>(0x80 | ((valor >> 6) & 0x3F));
          }
          *o++ = static_cast<char>(0x80 | (valor & 0x3F));
        } else {
          return falla(eXMLErrorCharacterCodeAbove255, p), nullptr;
        }
        p = q + 1;
        continue;
      }
      if (valor == 0) return falla(eXMLErrorUnknownCharacterEntity, p), nullptr;
      *o++ = static_cast<char>(valor);
      p = q + 1;
      continue;
    }
    const size_t resto = static_cast<size_t>(b - p);
    int elegida = -1;
    for (int i = 0; i < 17 && elegida < 0; ++i) {
      const XMLEntidad& e = XMLEntidades[i];
      if (static_cast<size_t>(e.largo) <= resto && std::memcmp(p, e.texto, e.largo) == 0) elegida = i;
    }
    for (int i = 0; i < 17 && elegida < 0; ++i) {
      const XMLEntidad& e = XMLEntidades[i];
      if (static_cast<size_t>(e.largo) > resto) continue;
      int k = 0;
      for (; k < e.largo; ++k) {
        unsigned char x = static_cast<unsigned char>(p[k]), y = static_cast<unsigned char>(e.texto[k]);
        if (x >= 'A' && x <= 'Z') x += 32;
        if (y >= 'A' && y <= 'Z') y += 32;
        if (x != y) break;
      }
      if (k == e.largo) elegida = i;
    }
    if (elegida < 0) return falla(eXMLErrorUnknownCharacterEntity, p), nullptr;
    *o++ = static_cast<char>(XMLEntidades[elegida].byte);
    p += XMLEntidades[elegida].largo;
  }
  // At least one reference was decoded, so the end lies inside the text already read.
  *o = 0;
  if (largo) *largo = static_cast<size_t>(o - salida);
  return salida;
}

bool Parser::anadeTexto(const char* a, const char* b) {
  if (quitaBlancos_) {
    while (a < b && esBlanco(*a)) ++a;
    while (b > a && esBlanco(b[-1])) --b;
  }
  if (a == b) return true;
  size_t lb = 0;
  const char* texto = decodifica(a, b, &lb);
  if (!texto) return false;
  Marco& m = marcos_.back();
  const size_t entradas = m.orden0 == kSinOrden ? 0 : orden_.size() - m.orden0;
  if (unirTextos_ && entradas >= 2 && (orden_.back() & 3) == eNodeClear &&
      (orden_[orden_.size() - 2] & 3) == eNodeText && clears_.back().openTag == XMLClearTags[2].abre) {
    // A comment between two texts goes; the texts become one.
    clears_.pop_back();
    orden_.pop_back();
    const char* previo = textos_.back();  // its zero is written: the comment came after it
    const size_t la = std::strlen(previo);
    char* junto = static_cast<char*>(arena_->reserva(la + lb + 1, 1));
    std::memcpy(junto, previo, la);
    std::memcpy(junto + la, texto, lb);
    junto[la + lb] = 0;
    textos_.back() = junto;
    return true;
  }
  abreOrden(m);
  orden_.push_back(static_cast<int>(textos_.size() - m.textos0) * 4 + eNodeText);
  textos_.push_back(texto);
  return true;
}

bool Parser::leeClear(const char*& p, int tipo) {
  const XMLClearTag& ct = XMLClearTags[tipo];
  const char* valor = p + ct.largoAbre;
  const char* fin = nullptr;
  const char* cierre = ct.cierra;
  if (tipo == 1) {
    const char* q = valor;
    while (*q && *q != '<' && *q != '>') q = siguiente(q);
    if (*q == '>') {
      fin = q;
    } else if (*q == '<') {
      const char* r = static_cast<const char*>(busca(valor, static_cast<size_t>(finTexto_ - valor), "]>", 2));
      if (r) fin = r, cierre = "]>";
    }
  } else {
    fin = static_cast<const char*>(
        busca(valor, static_cast<size_t>(finTexto_ - valor), ct.cierra, static_cast<size_t>(ct.largoCierra)));
  }
  if (!fin) return falla(eXMLErrorUnmatchedEndClearTag, p);
  Marco& m = marcos_.back();
  abreOrden(m);
  orden_.push_back(static_cast<int>(clears_.size() - m.clears0) * 4 + eNodeClear);
  clears_.push_back({valor, ct.abre, cierre});
  termina(fin);
  p = fin + (cierre == ct.cierra ? ct.largoCierra : 2);
  return true;
}

void Parser::abreElemento(const Token& nombre, bool declaracion) {
  Marco& padre = marcos_.back();
  // The name's zero is written once its start tag has been read.
  XMLNodeData* h = XMLNuevoNodo(arena_, nombre.ini, declaracion, padre.nodo);
  nuevo_ = h;
  nuevoIndice_ = static_cast<int>(hijos_.size() - padre.hijos0);
  if (!declaracion) ++elementos_;
  if (padre.orden0 != kSinOrden)
    orden_.push_back(static_cast<int>(hijos_.size() - padre.hijos0) * 4 + eNodeChild);
  hijos_.push_back(h);
  marcos_.push_back({h, hijos_.size(), textos_.size(), clears_.size(), kSinOrden,
                     static_cast<size_t>(nombre.fin - nombre.ini)});
}

// Moves the entries of v from `desde` on to *cursor, which moves past them.
template <typename T>
T* mueve(char*& cursor, Pila<T>& v, size_t desde) {
  const size_t n = v.size() - desde;
  if (n == 0) return nullptr;
  T* r = reinterpret_cast<T*>(cursor);
  const T* de = v.data() + desde;
  for (size_t i = 0; i < n; ++i) r[i] = de[i];
  v.resize(desde);
  cursor += sizeof(T) * n;
  return r;
}

void Parser::completa() {
  // The record stays where it is until the next push (none comes before the end here).
  const Marco& m = marcos_.back();
  marcos_.pop_back();
  if (m.nodo->name && !m.nodo->isDeclaration && --elementos_ == 0) raizCerrada_ = true;
  const size_t nh = hijos_.size() - m.hijos0, nt = textos_.size() - m.textos0;
  const size_t nc = clears_.size() - m.clears0;
  if (nh + nt + nc == 0) return;  // an empty element: its record says so already
  XMLNodeData* d = m.nodo;
  d->nChild = static_cast<int>(nh);
  d->nText = static_cast<int>(nt);
  d->nClear = static_cast<int>(nc);
  // The arrays in one piece of the arena, the order (the only one of 4-byte entries)
  // last; children alone have none.
  static_assert(alignof(XMLClear) <= alignof(void*) && alignof(int) <= alignof(void*));
  const size_t nOrden = m.orden0 == kSinOrden ? 0 : orden_.size() - m.orden0;
  char* cursor = static_cast<char*>(arena_->reserva(nh * sizeof(XMLNodeData*) + nt * sizeof(const char*) +
                                                    nc * sizeof(XMLClear) + nOrden * sizeof(int)));
  d->pChild = mueve(cursor, hijos_, m.hijos0);
  if (nOrden == 0) return;
  d->pText = reinterpret_cast<const char**>(cursor);  // the clears follow the texts
  mueve(cursor, textos_, m.textos0);
  mueve(cursor, clears_, m.clears0);
  d->pOrder = mueve(cursor, orden_, m.orden0);
}

// Reads the attributes of the element on top of the stack, up to its ">" (it goes on in
// content mode, true) or "/>" (it is complete, true). false: the parse stops.
bool Parser::etiquetaInicio(const char*& p) {
  XMLNodeData* n = marcos_.back().nodo;
  const bool decl = n->isDeclaration;
  // Below the top level (the document, the element's parent and itself are open).
  const bool declInterna = decl && marcos_.size() >= 3;
  enum { EsperaNombre, TrasNombre, EsperaValor } estado = EsperaNombre;
  const char* nombreIni = nullptr;
  const char* nombreFin = nullptr;
  auto guardaAtributos = [&] { atributos_.guarda(n); };
  // name="value" at p, read at once as the tokens name, "=" and the quoted value would read
  // it (the name as a text token: up to a delimiter, holding no quote and no "/"): false
  // when p holds another form (nothing is read then), or when a reference in the value
  // cannot be decoded (the parse stops: *error is set).
  auto atributo = [&](const char* nombre, const char* finNombre, bool* error) {
    if (*finNombre != '=' || (finNombre[1] != '"' && finNombre[1] != '\'')) return false;
    const char c = finNombre[1];
    const char* v = finNombre + 2;
    bool conRef = false;
    const char* q = finDeValor(v, c, &conRef);
    if (*q != c) return false;
    const char* valor = v;
    if (conRef) {
      valor = decodifica(v, q);
      if (!valor) return *error = true, false;
    } else {
      *const_cast<char*>(q) = 0;  // the closing quote: never read again
    }
    *const_cast<char*>(finNombre) = 0;  // the "=": never read again
    atributos_.push_back({nombre, valor});
    p = q + 1;
    return true;
  };
  // The usual start tag, read here at once: blanks before each name="value", then ">" or
  // "/>". Any other form goes on below from where this stopped, as if read there.
  if (porBytes_ && !decl) {
    for (;;) {
      if (*p == '>') {
        guardaAtributos();
        ++p;
        return true;
      }
      if (*p == '/' && p[1] == '>') {
        guardaAtributos();
        p += 2;
        completa();
        return true;
      }
      if (!esBlanco(*p)) break;
      const char* nombre = p + 1;
      while (esBlanco(*nombre)) ++nombre;
      if (clase(*nombre) & (kDelimitador | kComilla)) {
        p = nombre;  // the tokens skip the blanks too
        continue;
      }
#if defined(__SSE2__)
      const char* igual;
      const char* cierre;
      if (nombre + 32 <= finTexto_ + kRelleno && atributoCorto(nombre, &igual, &cierre)) {
        // As atributo() below reads it.
        *const_cast<char*>(cierre) = 0;
        *const_cast<char*>(igual) = 0;
        atributos_.push_back({nombre, igual + 2});
        p = cierre + 1;
        continue;
      }
#endif
      bool error = false;
      if (!atributo(nombre, hasta(nombre + 1, kDelimitador | kComilla), &error)) {
        if (!error) break;
        guardaAtributos();
        return false;
      }
    }
  }
  for (;;) {
    if (*p == '>' && estado == EsperaNombre && !declInterna) {
      // The usual end of a start tag, straight after its last value.
      guardaAtributos();
      ++p;
      return true;
    }
    Token t = token(p);
    // A quote without its closing quote is read as text; as an attribute name, or inside
    // one, it could not be written back readably (name="a"" would be saved as "="" "), so
    // it is refused.
    if (t.tipo == Token::Texto && estado != EsperaValor && t.comilla) {
      guardaAtributos();
      return falla(eXMLErrorUnexpectedToken, t.ini);
    }
    if (estado == TrasNombre) {
      if (t.tipo == Token::Texto) {
        atributos_.push_back({nombreIni, nullptr});
        termina(nombreFin);
        nombreIni = t.ini, nombreFin = t.fin;
        p = t.fin;
        continue;
      }
      if (t.tipo == Token::Igual) {
        estado = EsperaValor;
        p = t.fin;
        continue;
      }
      if (t.tipo != Token::Cierre && t.tipo != Token::CierreCorto) {
        guardaAtributos();
        return falla(eXMLErrorUnexpectedToken, t.ini);
      }
      // The pending name is an attribute without value; then the tag ends as below.
      if (decl && nombreFin > nombreIni && nombreFin[-1] == '?') --nombreFin;
      if (nombreFin > nombreIni) {
        atributos_.push_back({nombreIni, nullptr});
        termina(nombreFin);
      }
      if (declInterna) t.tipo = Token::CierreCorto;
      estado = EsperaNombre;
    }
    if (estado == EsperaNombre) {
      if (t.tipo == Token::Texto && porBytes_) {
        // The usual name="value", written without blanks, read at once.
        bool error = false;
        if (atributo(t.ini, t.fin, &error)) continue;
        if (error) {
          guardaAtributos();
          return false;
        }
      }
      if (t.tipo == Token::Texto) {
        nombreIni = t.ini, nombreFin = t.fin;
        estado = TrasNombre;
        p = t.fin;
        continue;
      }
      guardaAtributos();
      // A declaration inside an element ends at its ">" whatever came before it (a
      // name, a value whose "?" was cut, nothing): else "<?a>" would hold what follows
      // it and "<?a?>", as it is written back, would not.
      if (declInterna && t.tipo == Token::Cierre) t.tipo = Token::CierreCorto;
      if (t.tipo == Token::Cierre) {
        p = t.fin;
        return true;
      }
      if (t.tipo == Token::CierreCorto) {
        p = t.fin;
        completa();
        return true;
      }
      return falla(eXMLErrorUnexpectedToken, t.ini);
    }
    // Expecting a value.
    if (t.tipo != Token::Texto && t.tipo != Token::Entrecomillado) {
      guardaAtributos();
      return falla(eXMLErrorUnexpectedToken, t.ini);
    }
    const char* a = t.ini;
    const char* b = t.fin;
    if (decl && b > a && b[-1] == '?') --b;
    if (t.tipo == Token::Entrecomillado && b - a >= 2) ++a, --b;
    const char* valor = decodifica(a, b);
    if (!valor) {
      guardaAtributos();
      return false;
    }
    atributos_.push_back({nombreIni, valor});
    termina(nombreFin);
    estado = EsperaNombre;
    p = t.fin;
  }
}

}  // namespace

bool XMLAtributoRepetidoExacto(const XMLAttribute* a, int n) {
  if (n < 2) return false;
  constexpr int kPocos = 8;
  if (n <= kPocos) {
    for (int i = 1; i < n; ++i)
      for (int j = 0; j < i; ++j)
        if (std::strcmp(a[i].name, a[j].name) == 0) return true;
    return false;
  }
  std::vector<const char*> nombres(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) nombres[static_cast<size_t>(i)] = a[i].name;
  std::sort(nombres.begin(), nombres.end(),
            [](const char* x, const char* y) { return std::strcmp(x, y) < 0; });
  for (size_t i = 1; i < nombres.size(); ++i)
    if (std::strcmp(nombres[i], nombres[i - 1]) == 0) return true;
  return false;
}

bool XMLNombresAtributos::repetido(const XMLAttribute* a, int n) {
  if (n < 2) return false;
  if (n > kRanuras / 2) return XMLAtributoRepetidoExacto(a, n);
  constexpr uint64_t kUnos = 0x0101010101010101ull, kAltos = 0x8080808080808080ull;
  // The first eight bytes of a name, the bytes from its zero on cleared (little-endian:
  // the low bytes come first); `corto` when the zero is among them, the word then being
  // the whole name.
  auto palabra = [&](const char* c, bool& corto) {
    uint64_t w;
    std::memcpy(&w, c, 8);
    const uint64_t ceros = (w - kUnos) & ~w & kAltos;
    corto = ceros != 0;
    return corto ? w & (((ceros & (~ceros + 1)) >> 7) - 1) : w;
  };
  // A tag whose names are, in order, those of the last tag of as many found without a
  // repeat has none either: the first words compared (equal, they end alike), then what
  // follows them in a longer name.
  Memoria* ultima = n <= kMemoria ? &memoria_[n - 1] : nullptr;
  if (ultima && ultima->vale) {
    int i = 0;
    for (bool corto; i < n; ++i) {
      if (palabra(a[i].name, corto) != ultima->palabras[i]) break;
      if (!corto && std::strcmp(a[i].name + 8, ultima->nombres[i] + 8) != 0) break;
    }
    if (i == n) return false;
  }
  if (++vuelta_ == 0) {  // the round number wrapped: no entry may look current
    for (Ranura& r : ranuras_) r = Ranura();
    vuelta_ = 1;
  }
  for (int i = 0; i < n; ++i) {
    // The whole name hashed eight bytes at a time, up to the word that holds its zero.
    bool corto;
    const uint64_t primera = palabra(a[i].name, corto);
    if (ultima) ultima->palabras[i] = primera, ultima->nombres[i] = a[i].name;
    uint64_t h = (0x9E3779B97F4A7C15ull ^ primera) * 0xFF51AFD7ED558CCDull;
    for (const char* c = a[i].name + 8; !corto; c += 8) h = (h ^ palabra(c, corto)) * 0xFF51AFD7ED558CCDull;
    const uint32_t hash = static_cast<uint32_t>(h >> 32);
    for (uint32_t k = hash;; ++k) {
      Ranura& r = ranuras_[k & (kRanuras - 1)];
      if (r.vuelta != vuelta_) {
        r = {vuelta_, hash, a[i].name};
        break;
      }
      if (r.hash == hash && std::strcmp(r.nombre, a[i].name) == 0) {
        if (ultima) ultima->vale = false;  // a list with a repeat is not remembered
        return true;
      }
    }
  }
  if (ultima) ultima->vale = true;
  return false;
}

namespace {

bool Parser::trasRaiz(const char* a, const char* b) {
  for (const char* x = a; x < b; ++x)
    if (!esBlanco(*x)) return falla(eXMLErrorContentAfterRoot, x);
  // An end tag there is an unmatched one, said as such below.
  if (*b == '<' && b[1] != '/' && std::strncmp(b, "<!--", 4) != 0) return falla(eXMLErrorContentAfterRoot, b);
  return true;
}

void Parser::analiza(XMLNodeData* documento) {
  marcos_.push_back({documento, 0, 0, 0, kSinOrden, 0});
  const char* p = ini_;
  const char* textoIni = p;  // pending text of the element on top, in content mode
  bool enContenido = true;
  const char* pendiente = nullptr;  // end-tag name that closed a deeper element
  const char* finNombre = nullptr;  // end of the name of the start tag being read
  for (;;) {
    // Every string end noted so far lies behind the parser now.
    escribeFinales();
    if (!enContenido) {
      // After ">" the element goes on in content mode; after "/>" its parent does.
      // Its depth, before "/>" takes it off the stack.
      const int profundidad = static_cast<int>(marcos_.size()) - 1;
      const bool sigue = etiquetaInicio(p);
      *const_cast<char*>(finNombre) = 0;  // the tag is read: its name ends here
      if (!sigue) break;
      // The tag before this one is looked over for repeated attributes (XMLNombresAtributos)
      // before the observer hears of it; this one, when the next is read.
      if (!revisaAtributos()) break;
      if (!nuevo_->isDeclaration) porRevisar_ = {nuevo_, p};
      if (observador_) {
        escribeFinales();  // its attributes' values end where they should
        cuentaLeido();
        leido_ = {nuevo_, profundidad, nuevoIndice_};
      }
      textoIni = p;
      enContenido = true;
      continue;
    }
    // Content mode: the text runs to the next "<" or the end.
    const char* q = textoIni;
    // Indentation before a tag is the usual content: skipped at once when white space
    // is dropped, and no text is looked for.
    if (quitaBlancos_ && *q != '<') q = saltaBlancos(q);
    const bool soloBlancos = *q == '<';
    if (!soloBlancos) {
      const char* r = static_cast<const char*>(std::memchr(q, '<', static_cast<size_t>(finTexto_ - q)));
      if (!r) r = finTexto_;
      // Bytes below 0x80 are one character in every mode, and a UTF-8 character never
      // holds one: only a text with other bytes in the other multi-byte modes needs the
      // walk by characters (a character may hide a "<").
      bool porBytes = porBytes_;
      if (!porBytes) {
        porBytes = true;
        for (const char* x = q; x < r; ++x)
          if (static_cast<unsigned char>(*x) >= 0x80) {
            porBytes = false;
            break;
          }
      }
      if (porBytes) {
        q = r;
      } else {
        while (*q && *q != '<') q = siguiente(q);
      }
    }
    if (raizCerrada_ && elementos_ == 0 && !trasRaiz(textoIni, q)) break;
    XMLNodeData* n = marcos_.back().nodo;
    if (*q == 0) {
      if (!n->isDeclaration && marcos_.size() > 1) codigo_ = eXMLWarningUnmatchedEndTag, donde_ = q;
      if (!anadeTexto(textoIni, q)) break;
      break;
    }
    if (!soloBlancos && !anadeTexto(textoIni, q)) break;
    // "<" and a name: the tokens "<" and the name, read here at once ("<P" unless it opens
    // a "<PRE>" section).
    Token t, nombre;
    const bool conNombre = porBytes_ && !(clase(q[1]) & (kDelimitador | kComilla)) && q[1] != '!' &&
                           q[1] != '?' && (q[1] != 'P' || clearEn(q) < 0);
    if (conNombre) {
      t = Token{Token::Abre, q, q + 1, -1, false};
      nombre = Token{Token::Texto, q + 1, nullptr, -1, false};
      nombre.fin = finDeTexto(siguiente(q + 1), &nombre.comilla);
    } else if (q[1] == '/') {
      t = Token{Token::AbreFin, q, q + 2, -1, false};  // as the tokens read "</"
    } else {
      t = token(q);
    }
    if (t.tipo == Token::Clear) {
      p = q;
      if (!leeClear(p, t.clear)) break;
      textoIni = p;
      continue;
    }
    if (t.tipo == Token::Abre || t.tipo == Token::AbreDecl) {
      if (!conNombre) nombre = token(t.fin);
      if (nombre.tipo != Token::Texto) {
        falla(eXMLErrorMissingTagName, nombre.ini);
        break;
      }
      if (marcos_.size() > static_cast<size_t>(XML_MAX_DEPTH)) {
        falla(eXMLErrorTooDeep, q);
        break;
      }
      // A quote in a tag name could not be written back readably either.
      if (nombre.comilla) {
        falla(eXMLErrorUnexpectedToken, nombre.ini);
        break;
      }
      // Nor could an element's name that, once written straight after its "<", would
      // open something else: "< /a>" or "< ?a>" (an end tag, a declaration), "< !--a>".
      // (A name read at once above starts with none of "/", "?" and "!": only "PRE", which
      // "<PRE>" would complete, can.)
      if (t.tipo == Token::Abre && (!conNombre || (*nombre.ini == 'P' && nombre.fin - nombre.ini == 3)) &&
          pareceMarca(nombre)) {
        falla(eXMLErrorMissingTagName, nombre.ini);
        break;
      }
      // "<?name?>": the "?" closes the declaration and is not part of its name.
      if (t.tipo == Token::AbreDecl && *nombre.fin == '>' && nombre.fin - nombre.ini > 1 &&
          nombre.fin[-1] == '?')
        --nombre.fin;
      abreElemento(nombre, t.tipo == Token::AbreDecl);
      finNombre = nombre.fin;
      p = nombre.fin;
      enContenido = false;
      continue;
    }
    // "</": name and ">". Usually the open element's name as it stands, then ">": that
    // closes it at once (a name holds no delimiter, so the tokens would read the same,
    // unless it ends in "/", which would make "/>").
    if (porBytes_ && n->name) {
      const size_t largo = marcos_.back().largoNombre;
      if (largo < static_cast<size_t>(finTexto_ - t.fin) && t.fin[largo] == '>' &&
          n->name[largo - 1] != '/' && mismosBytes(n->name, t.fin, largo)) {
        textoIni = t.fin + largo + 1;
        completa();
        continue;
      }
    }
    nombre = token(t.fin);
    if (nombre.tipo != Token::Texto) {
      falla(eXMLErrorMissingEndTagName, nombre.ini);
      break;
    }
    Token cierre = token(nombre.fin);
    if (cierre.tipo != Token::Cierre) {
      falla(eXMLErrorMissingEndTagName, cierre.ini);
      break;
    }
    textoIni = cierre.fin;
    if (marcos_.size() == 1) {
      // An end tag with no element open: nothing after it could be placed.
      falla(eXMLErrorUnmatchedEndTag, q);
      break;
    }
    if (!cierraA(n->name, nombre.ini)) {
      codigo_ = eXMLWarningUnmatchedEndTag, donde_ = q;
      pendiente = nombre.ini;
    }
    completa();
    // An end tag naming an outer element closes every element up to that one.
    bool error = false;
    while (pendiente) {
      if (marcos_.size() == 1) {
        falla(eXMLErrorUnmatchedEndTag, q);
        error = true;
        break;
      }
      if (cierraA(marcos_.back().nodo->name, pendiente)) pendiente = nullptr;
      completa();
    }
    if (error) break;
  }
  while (!marcos_.empty()) completa();
  // The last tag read: a repeat there stands before whatever stopped the parse after it.
  escribeFinales();
  revisaAtributos();
  if (observador_) cuentaLeido();
}

// Line and column (1-based, in bytes) of an offset in the text as it was before the
// parse changed it; 0 and 0 for no offset.
void posicion(const char* original, size_t n, long donde, XMLResults* r) {
  r->nLine = r->nColumn = 0;
  if (donde < 0 || !original) return;
  const size_t fin = static_cast<size_t>(donde) < n ? static_cast<size_t>(donde) : n;
  int linea = 1;
  size_t inicioLinea = 0;
  for (size_t i = 0; i < fin; ++i)
    if (original[i] == '\n') ++linea, inicioLinea = i + 1;
  r->nLine = linea;
  r->nColumn = static_cast<int>(fin - inicioLinea) + 1;
}

// Parses the zero-terminated text of n bytes in place, in the character mode `modo`; the
// text lives in a block of the arena, which the tree takes over. `*donde` gets the offset
// where the parse stopped (-1 for none), for the caller to turn into a line and column of
// its original text.
XMLNode parseEnSitio(XMLArena* arena, char* texto, size_t n, const char* tag, XMLResults* results,
                     long* donde, XMLParseObserver* observador, XMLCharEncoding modo) {
  XMLArenaRetiene(arena);
  XMLNode documento = XMLNodeAccess::adopta(XMLNuevoNodo(arena, nullptr, false, nullptr));
  XMLNodeData* doc = XMLNodeAccess::datos(documento);
  XMLError codigo;
  {
    Parser parser(texto, n, arena, observador, modo);
    parser.analiza(doc);
    codigo = parser.codigo();
    *donde = parser.donde();
  }
  XMLAnotaLectura(arena->ocupado());
  XMLArenaSuelta(arena);
  if (doc->nChild == 0 && codigo <= eXMLWarningUnmatchedEndTag) {
    codigo = eXMLWarningNoXMLTagFound;
    *donde = -1;
  }
  XMLNode resultado = documento;
  if (doc->nChild == 1 && doc->nText == 0 && doc->nClear == 0 && doc->nAttribute == 0)
    resultado = documento.child(0);
  documento = XMLNode();  // the document node goes; its only child is now a top node
  if (codigo > eXMLWarningNoXMLTagFound) resultado = XMLNode();
  else if (tag && *tag && (!resultado.name() || !XMLIgualSinCaso(resultado.name(), tag))) {
    resultado = resultado.childNamed(tag);
    if (resultado.isEmpty()) codigo = eXMLErrorFirstTagNotFound, *donde = -1;
  }
  if (results) {
    results->error = codigo;
    results->encoding = modo;
  }
  return resultado;
}

// The arena that a parse of n bytes of text starts with, for its nodes (the text has a
// block of its own): small for a small file, so that its tree holds little unused memory.
size_t TamPrimerBloque(size_t n) {
  size_t primero = n / 8;
  if (primero < 1024) primero = 1024;
  if (primero > (size_t(1) << 20)) primero = size_t(1) << 20;
  return primero;
}
XMLArena* ArenaPara(size_t n) { return new XMLArena(TamPrimerBloque(n)); }

// A copy of n bytes of text, followed by kRelleno zeros, in a block of the arena
// (nullptr when memory runs out).
char* CopiaEnArena(XMLArena* arena, const char* texto, size_t n) {
  char* copia = arena->bloqueAparte(n + kRelleno);
  if (!copia) return nullptr;
  std::memcpy(copia, texto, n);
  std::memset(copia + n, 0, kRelleno);
  return copia;
}

XMLNode parseCopia(const char* texto, size_t n, const char* tag, XMLResults* results,
                   XMLParseObserver* observador, XMLCharEncoding modo) {
  XMLArena* arena = ArenaPara(n);
  char* copia = CopiaEnArena(arena, texto, n);
  if (!copia) {
    delete arena;
    if (results) *results = XMLResults{eXMLErrorNoXMLData, 0, 0, modo};
    return XMLNode();
  }
  long donde;
  XMLNode r = parseEnSitio(arena, copia, n, tag, results, &donde, observador, modo);
  if (results) posicion(texto, n, donde, results);
  return r;
}

}  // namespace

XMLNode XMLNode::parseText(const char* texto, const char* tag, XMLResults* results,
                           XMLParseObserver* observador) {
  const XMLCharEncoding modo = XMLAjustesGlobales().modo;
  if (!texto) {
    if (results) *results = XMLResults{eXMLErrorNoElements, 0, 0, modo};
    return XMLNode();
  }
  return parseCopia(texto, std::strlen(texto), tag, results, observador, modo);
}

namespace {

// The check that the bytes are UTF-8 as far as the length table tells: every continuation
// byte that a first byte asks for (and that lies within the text) has the form 10xxxxxx.
// A zero byte ends the check. It can be fed the text piece by piece as it is read, while
// each piece is still in the processor's caches.
class ComprobacionUtf8 {
 public:
  enum Estado { Sigue, Si, No };

  // Goes on over the first n bytes of the text (n grows from one call to the next), up
  // to the characters that may still need bytes not read yet; `todo` says the text ends
  // at n. Once it is Si, fin() is where the check ended: the offset of the zero byte
  // that ended it, or the text's length.
  Estado avanza(const unsigned char* b, size_t n, bool todo) {
    if (estado_ != Sigue) return estado_;
    // A character starting before `limite` has all its bytes (four at most) read.
    const size_t limite = todo ? n : (n > 3 ? n - 3 : 0);
    const unsigned char* utf8 = XMLTablaLongitud(char_encoding_UTF8);
    size_t i = i_;
    // One character that is not ASCII at i: false when it breaks the rule, otherwise i
    // moves past it.
    auto caracter = [&] {
      const unsigned k = utf8[b[i]];
      for (unsigned j = 1; j < k && i + j < n; ++j)
        if ((b[i + j] & 0xC0) != 0x80) return false;
      i += k;
      return true;
    };
#if defined(__SSE2__)
    // Sixty-four bytes a step: a byte is marked when it is not ASCII or it is a zero, and
    // only the marked ones are looked at, in turn (texts are mostly ASCII).
    const __m128i cero = _mm_setzero_si128();
    auto marcas = [&](size_t j) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + j));
      return static_cast<uint64_t>(
          static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(v, _mm_cmpeq_epi8(v, cero)))));
    };
    while (i + 64 <= limite) {
      const size_t base = i;
      i += 64;
      // First whether any byte of the step is marked: the bytes' union and their minimum.
      const auto* v = reinterpret_cast<const __m128i*>(b + base);
      const __m128i a0 = _mm_loadu_si128(v), a1 = _mm_loadu_si128(v + 1);
      const __m128i a2 = _mm_loadu_si128(v + 2), a3 = _mm_loadu_si128(v + 3);
      const __m128i menor = _mm_min_epu8(_mm_min_epu8(a0, a1), _mm_min_epu8(a2, a3));
      const __m128i todos = _mm_or_si128(_mm_or_si128(a0, a1), _mm_or_si128(a2, a3));
      if (!_mm_movemask_epi8(_mm_or_si128(todos, _mm_cmpeq_epi8(menor, cero)))) continue;
      uint64_t m = marcas(base) | marcas(base + 16) << 16 | marcas(base + 32) << 32 | marcas(base + 48) << 48;
      while (m) {
        i = base + static_cast<size_t>(__builtin_ctzll(m));
        if (!b[i]) return acaba(i);
        if (!caracter()) return estado_ = No;
        const size_t pasados = i - base;  // bytes of the step behind the character
        if (pasados >= 64) break;
        m &= ~uint64_t(0) << pasados;
        if (!m) i = base + 64;
      }
    }
#endif
    for (;;) {
      while (i < limite && b[i] && b[i] < 0x80) ++i;
      if (i >= limite) break;
      if (!b[i]) return acaba(i);
      if (!caracter()) return estado_ = No;
    }
    i_ = i;
    return todo ? acaba(n) : Sigue;
  }
  Estado estado() const { return estado_; }
  size_t fin() const { return fin_; }

 private:
  Estado acaba(size_t fin) {
    fin_ = fin;
    return estado_ = Si;
  }
  Estado estado_ = Sigue;
  size_t i_ = 0;  // where the check goes on
  size_t fin_ = 0;
};

// guessEncoding, with the UTF-8 check over the whole text given by `comprueba` (which
// answers whether the text passes it), and telling what the UTF-16 test found: *utf16
// whether it ran (0: it did not) and said yes (1) or no (-1), with *grande its byte order.
// Only the first 512 bytes are looked at but for that check.
template <class Comprueba>
XMLCharEncoding Adivina(const unsigned char* b, size_t n, bool useDeclaration, int* utf16, bool* grande,
                        Comprueba comprueba) {
  if (!b || n < 25) return char_encoding_none;
  if (XMLAjustesGlobales().adivinaAncho) {
    *utf16 = pareceUtf16(b, n, grande) ? 1 : -1;
    if (*utf16 > 0) return char_encoding_none;
  }
  if (b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) return char_encoding_UTF8;
  // The check over the bytes decides only when no encoding is declared or UTF-8 is (a
  // declared UTF-8 file that fails it gives no guess); it runs only then.
  auto comprobado = [&] { return comprueba() ? char_encoding_UTF8 : char_encoding_SingleByte; };
  if (!useDeclaration) return comprobado();

  const size_t m = n < 200 ? n : 200;
  const char* s = reinterpret_cast<const char*>(b);
  const char* e = busca(s, m, "encoding", 8);
  if (!e) return comprobado();
  const char* finDecl = s + m;
  const char* p = e + 8;
  while (p < finDecl && esBlanco(*p)) ++p;
  if (p >= finDecl || *p != '=') return comprobado();
  ++p;
  while (p < finDecl && esBlanco(*p)) ++p;
  if (p >= finDecl || (*p != '"' && *p != '\'')) return comprobado();
  ++p;
  while (p < finDecl && esBlanco(*p)) ++p;
  const XMLCharEncoding nombrado = XMLModoDeNombre(p, static_cast<size_t>(finDecl - p));
  if (nombrado == char_encoding_UTF8 && comprobado() != char_encoding_UTF8) return char_encoding_none;
  return nombrado;
}

}  // namespace

XMLCharEncoding XMLNode::guessEncoding(const void* buffer, int largo, bool useDeclaration) {
  const auto* b = static_cast<const unsigned char*>(buffer);
  const size_t n = largo > 0 ? static_cast<size_t>(largo) : 0;
  int utf16 = 0;
  bool grande = false;
  return Adivina(b, n, useDeclaration, &utf16, &grande,
                 [&] { return ComprobacionUtf8().avanza(b, n, true) == ComprobacionUtf8::Si; });
}

namespace {

// Up to how many bytes the guess of the character mode looks at (UTF-16 test, encoding
// declaration) but for the UTF-8 check over the whole text.
constexpr size_t kCabecera = 512;

// Bytes read at a time: a piece is checked while the processor's caches still hold it.
constexpr size_t kTrozo = size_t(256) << 10;

// Reads the whole file into a block of the arena, at its size when it is known, followed
// by kRelleno zero bytes. When the guess of its character mode will need the UTF-8 check
// (it is told by the first bytes), the check goes on as the file is read; otherwise the
// first zero byte is looked for as the file is read, and *cero gets its offset (n when
// there is none; SIZE_MAX when it was not looked for). false when it cannot be read or
// memory runs out.
bool LeeEnArena(const char* ruta, XMLArena* arena, char** texto, size_t* n, ComprobacionUtf8* comprobacion,
                size_t* cero) {
  *cero = SIZE_MAX;
  // Regular files only, and none larger than memory can hold: a device that never ends
  // or a FIFO that never opens is refused, not read for ever.
  static const unsigned long long limite = plataforma::LimiteLectura();  // the machine's memory
  unsigned long long tamFichero = 0;
  int fd = -1;
  if (!plataforma::AbreFicheroLectura(ruta, limite, fd, tamFichero)) return false;
  size_t tam = static_cast<size_t>(tamFichero);
  std::string resto;  // what a file that grew, or reports no size, held beyond `tam`
  // A large file's block is made a sixteenth larger: kept for the next parse, it serves
  // the same file again after an edit that made it somewhat larger.
  char* bloque = arena->bloqueAparte(tam + kRelleno, tam >= kXMLGuardaDesde ? tam / 16 : 0);
  size_t leido = 0;
  bool bien = bloque != nullptr;
  int comprueba = 0;   // the UTF-8 check as the file is read: 1 yes, -1 no, 0 not known yet
  size_t buscado = 0;  // bytes looked at for a zero
  while (bien) {
    char extra[65536];
    const bool enBloque = leido < tam;
    const ssize_t r = enBloque ? ::read(fd, bloque + leido, std::min(tam - leido, kTrozo))
                               : ::read(fd, extra, sizeof extra);
    if (r < 0) {
      if (errno == EINTR) continue;
      bien = false;
      break;
    }
    if (r == 0) break;
    if (enBloque) {
      leido += static_cast<size_t>(r);
      const auto* b = reinterpret_cast<const unsigned char*>(bloque);
      const size_t hasta = std::min(leido, size_t(INT_MAX));  // as far as the guess looks
      if (comprueba == 0 && leido >= kCabecera) {
        int utf16 = 0;
        bool grande = false;
        comprueba = -1;
        Adivina(b, hasta, true, &utf16, &grande, [&] { return comprueba = 1, true; });
      }
      if (comprueba > 0) comprobacion->avanza(b, hasta, false);
      if (comprueba < 0 && *cero == SIZE_MAX) {
        if (const void* z = std::memchr(bloque + buscado, 0, leido - buscado))
          *cero = static_cast<size_t>(static_cast<const char*>(z) - bloque);
        buscado = leido;
      }
    } else {
      resto.append(extra, static_cast<size_t>(r));
    }
    if (leido + resto.size() > limite) bien = false;  // it grows while read
  }
  ::close(fd);
  if (!bien) return false;
  if (*cero == SIZE_MAX && buscado == leido && comprueba < 0) *cero = leido;
  if (!resto.empty()) {
    // Rare (a file that grew while read, or one without a size): one block for all.
    if (*cero == leido) *cero = SIZE_MAX;  // the rest is not looked at
    char* todo = arena->bloqueAparte(leido + resto.size() + kRelleno);
    if (!todo) return false;
    std::memcpy(todo, bloque, leido);
    std::memcpy(todo + leido, resto.data(), resto.size());
    bloque = todo;
    leido += resto.size();
  }
  std::memset(bloque + leido, 0, kRelleno);
  *texto = bloque;
  *n = leido;
  return true;
}

}  // namespace

XMLNode XMLNode::parseFile(const char* ruta, const char* tag, XMLResults* results,
                           XMLParseObserver* observador) {
  if (results) *results = XMLResults{};
  XMLArena* arena = new XMLArena(1024);
  char* datos = nullptr;
  size_t n = 0;
  ComprobacionUtf8 comprobacion;
  size_t ceroLeido;  // the first zero byte, when the read looked for it
  if (!ruta || !LeeEnArena(ruta, arena, &datos, &n, &comprobacion, &ceroLeido)) {
    delete arena;
    if (results) results->error = eXMLErrorFileNotFound;
    return XMLNode();
  }
  const XMLAjustes& a = XMLAjustesGlobales();
  // The guess looks at the whole file: a Windows-1252 letter far from the start must
  // not leave the file read as UTF-8. The declaration is still looked for at the start.
  // Without a guess the text is read in the settings' mode.
  const size_t todos = n < size_t(INT_MAX) ? n : size_t(INT_MAX);
  const auto* b = reinterpret_cast<const unsigned char*>(datos);
  int utf16 = 0;  // the guess's UTF-16 test: 0 not run, 1 yes, -1 no
  bool grande = false;
  const XMLCharEncoding adivinado = Adivina(b, todos, true, &utf16, &grande, [&] {
    return comprobacion.avanza(b, todos, true) == ComprobacionUtf8::Si;
  });
  const XMLCharEncoding modo = adivinado != char_encoding_none ? adivinado : a.modo;
  // Where the UTF-8 check ended, when it ran and passed.
  const size_t finComprobado = comprobacion.estado() == ComprobacionUtf8::Si ? comprobacion.fin() : SIZE_MAX;
  if (n == 0) {
    delete arena;
    if (results) results->error = eXMLErrorNoXMLData, results->encoding = modo;
    return XMLNode();
  }
  if (a.adivinaAncho && (utf16 != 0 ? utf16 > 0 : pareceUtf16(b, n, &grande))) {
    size_t salto = 0;
    if (n >= 2 && ((b[0] == 0xFF && b[1] == 0xFE) || (b[0] == 0xFE && b[1] == 0xFF))) salto = 2;
    const std::string texto = modo == char_encoding_UTF8
                                  ? plataforma::Utf16BytesAUtf8(b + salto, n - salto, grande)
                                  : plataforma::Utf16BytesACp1252(b + salto, n - salto, grande);
    delete arena;
    return parseCopia(texto.c_str(), std::strlen(texto.c_str()), tag, results, observador, modo);
  }
  size_t salto = 0;
  if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) salto = 3;
  char* texto = datos + salto;
  // A zero byte ends the text; the UTF-8 check, when it ran over the whole file, or the
  // read found it.
  size_t largo;
  if (finComprobado != SIZE_MAX && finComprobado >= salto && (finComprobado < todos || todos == n))
    largo = finComprobado - salto;
  else if (ceroLeido != SIZE_MAX && ceroLeido >= salto) largo = ceroLeido - salto;
  else largo = std::strlen(texto);
  // The nodes' blocks are sized for this text (the arena holds only the text so far).
  arena->siguienteTam = TamPrimerBloque(largo);
  long donde;
  XMLNode r = parseEnSitio(arena, texto, largo, tag, results, &donde, observador, modo);
  if (results && donde >= 0) {
    // The text has changed in place: the position is counted in the file as it is.
    std::string original;
    if (plataforma::LeeFichero(ruta, original) && original.size() >= salto)
      posicion(original.data() + salto, original.size() - salto, donde, results);
  }
  return r;
}
