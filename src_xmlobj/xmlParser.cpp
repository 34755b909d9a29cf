// XML document library: node data, reference counting, walking, building and the
// process-wide settings. Reading is in xmlParserRead.cpp, writing in xmlParserWrite.cpp.
#include "xmlParser.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "xmlParserInternal.h"

#if defined(__SANITIZE_ADDRESS__)
#define XML_CON_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define XML_CON_ASAN 1
#endif
#endif
#ifdef XML_CON_ASAN
#include <sanitizer/asan_interface.h>
#endif

// ---------------------------------------------------------------------------------------
// Blocks kept for the next parse

namespace {

using Bloque = XMLArena::Bloque;

// A kept block's bytes may not be touched until a parse takes it again (under the address
// sanitizer a stray pointer into a freed document is still caught).
void Vela(Bloque* b) {
#ifdef XML_CON_ASAN
  ASAN_POISON_MEMORY_REGION(b + 1, b->tam);
#else
  (void)b;
#endif
}
void Desvela(Bloque* b) {
#ifdef XML_CON_ASAN
  ASAN_UNPOISON_MEMORY_REGION(b + 1, b->tam);
#else
  (void)b;
#endif
}

// What one thread keeps. Plain data, so that it can be reached while the thread ends,
// after the guard below has given everything back (`acabado`: from then on nothing is kept).
struct Almacen {
  Bloque* bloques;  // linked through `siguiente`, in no order
  size_t total;
  size_t necesidades[kXMLLecturasRecordadas];  // what the last parses needed
  unsigned proxima;                            // where the next need is written
  bool conGuardia;
  bool acabado;
};
thread_local Almacen tAlmacen{};

void LiberaBloque(Bloque* b) {
  Desvela(b);
  std::free(b);
}

void LiberaGuardados() {
  Almacen& a = tAlmacen;
  while (a.bloques) {
    Bloque* b = a.bloques;
    a.bloques = b->siguiente;
    LiberaBloque(b);
  }
  a.total = 0;
}

// Gives the thread's blocks back when it ends.
struct Guardia {
  ~Guardia() {
    tAlmacen.acabado = true;
    LiberaGuardados();
  }
};

size_t Limite(const Almacen& a) {
  size_t mayor = 0;
  for (size_t n : a.necesidades) mayor = std::max(mayor, n);
  return std::min(mayor, kXMLTopeGuardado);
}

// Frees kept blocks until the total is within `limite`: the smallest block whose freeing
// is enough, or else the largest, and again (a little over the bound costs one small
// block, not the large one that the next parse of a large file would want).
void Recorta(Almacen& a, size_t limite) {
  while (a.total > limite) {
    const size_t exceso = a.total - limite;
    Bloque** elegido = nullptr;  // the smallest of those enough
    Bloque** mayor = &a.bloques;
    for (Bloque** p = &a.bloques; *p; p = &(*p)->siguiente) {
      const size_t tam = (*p)->tam;
      if (tam >= exceso && (!elegido || tam < (*elegido)->tam)) elegido = p;
      if (tam > (*mayor)->tam) mayor = p;
    }
    if (!elegido) elegido = mayor;
    Bloque* b = *elegido;
    *elegido = b->siguiente;
    a.total -= b->tam;
    LiberaBloque(b);
  }
}

// The smallest kept block of at least `minimo` bytes and at most twice that (a larger one
// would hold memory the document does not need); nullptr when none is.
Bloque* TomaGuardado(size_t minimo) {
  Almacen& a = tAlmacen;
  if (!a.bloques || 2 * minimo < kXMLGuardaDesde) return nullptr;
  Bloque** mejor = nullptr;
  for (Bloque** p = &a.bloques; *p; p = &(*p)->siguiente) {
    const size_t tam = (*p)->tam;
    if (tam >= minimo && tam / 2 <= minimo && (!mejor || tam < (*mejor)->tam)) mejor = p;
  }
  if (!mejor) return nullptr;
  Bloque* b = *mejor;
  *mejor = b->siguiente;
  a.total -= b->tam;
  Desvela(b);
  return b;
}

// A block of at least n bytes: a kept one, or a new one of n + holgura bytes (nullptr
// when memory runs out).
Bloque* NuevoBloque(size_t n, size_t holgura = 0) {
  if (Bloque* b = TomaGuardado(n)) return b;
  Bloque* b = static_cast<Bloque*>(std::malloc(sizeof(Bloque) + n + holgura));
  if (b) b->tam = n + holgura;
  return b;
}

// A block that a document no longer needs: kept within the bound, freed otherwise.
void DevuelveBloque(Bloque* b) {
  Almacen& a = tAlmacen;
  if (b->tam < kXMLGuardaDesde || a.acabado || a.total + b->tam > Limite(a)) {
    std::free(b);
    return;
  }
  if (!a.conGuardia) {
    static thread_local Guardia guardia;
    (void)&guardia;
    a.conGuardia = true;
  }
  Vela(b);
  b->siguiente = a.bloques;
  a.bloques = b;
  a.total += b->tam;
}

}  // namespace

void XMLAnotaLectura(size_t bytes) {
  Almacen& a = tAlmacen;
  a.necesidades[a.proxima] = bytes;
  a.proxima = (a.proxima + 1) % kXMLLecturasRecordadas;
  // What the parse left in the store it did not need: only as much of it stays as leaves
  // room, within the bound, for the blocks of the document just made when it goes.
  const size_t limite = Limite(a);
  Recorta(a, limite > bytes ? limite - bytes : 0);
}

size_t XMLMemoriaGuardada() { return tAlmacen.total; }
size_t XMLLimiteGuardado() { return Limite(tAlmacen); }

void XMLNode::releaseKeptMemory() {
  Almacen& a = tAlmacen;
  LiberaGuardados();
  for (size_t& n : a.necesidades) n = 0;
}

// ---------------------------------------------------------------------------------------
// Arena

XMLArena::XMLArena(size_t primero) : siguienteTam(primero < 256 ? 256 : primero) {}

XMLArena::~XMLArena() {
  while (bloques) {
    Bloque* b = bloques;
    bloques = b->siguiente;
    DevuelveBloque(b);
  }
}

size_t XMLArena::ocupado() const {
  size_t n = 0;
  for (const Bloque* b = bloques; b; b = b->siguiente) n += b->tam;
  return n;
}

void* XMLArena::reservaEnBloqueNuevo(size_t n, size_t alineacion) {
  size_t tam = siguienteTam;
  if (tam < n + alineacion) tam = n + alineacion;
  Bloque* b = NuevoBloque(tam);
  if (!b) throw std::bad_alloc();
  tam = b->tam;  // a kept block may be larger than asked
  b->siguiente = bloques;
  bloques = b;
  cur = reinterpret_cast<char*>(b + 1);
  fin = cur + tam;
  // Later blocks grow by half up to 1 MB: few blocks for a large tree, and little
  // left unused at the end of the last one.
  siguienteTam = tam + tam / 2 < (size_t(1) << 20) ? tam + tam / 2 : (size_t(1) << 20);
  const uintptr_t p = (reinterpret_cast<uintptr_t>(cur) + alineacion - 1) & ~(uintptr_t)(alineacion - 1);
  cur = reinterpret_cast<char*>(p + n);
  return reinterpret_cast<void*>(p);
}

char* XMLArena::bloqueAparte(size_t n, size_t holgura) {
  Bloque* b = NuevoBloque(n, holgura);
  if (!b) return nullptr;
  // Linked after the block in use, so that reserva goes on in that one.
  if (bloques) {
    b->siguiente = bloques->siguiente;
    bloques->siguiente = b;
  } else {
    b->siguiente = nullptr;
    bloques = b;
    cur = fin = reinterpret_cast<char*>(b + 1);  // full: the next reserva takes a new block
  }
  return reinterpret_cast<char*>(b + 1);
}

char* XMLArena::copia(const char* s, size_t n) {
  char* r = static_cast<char*>(reserva(n + 1, 1));
  if (n) std::memcpy(r, s, n);
  r[n] = 0;
  return r;
}

char* XMLArena::copia(const char* s) { return s ? copia(s, std::strlen(s)) : nullptr; }

namespace {
// Releases one reference of a node record or of a retention.
void sueltaReferencia(XMLArena* a) {
  if (--a->refs == 0) delete a;
}
}  // namespace

void XMLArenaRetiene(XMLArena* a) {
  ++a->refs;
  ++a->retenciones;
}

void XMLArenaSuelta(XMLArena* a) {
  --a->retenciones;
  sueltaReferencia(a);
}

// ---------------------------------------------------------------------------------------
// Node data

// Releases one reference. At zero every child is detached (its parent link cleared) and
// released in turn, so a child still held elsewhere survives as a top node. Done with an
// explicit list so that a deep tree cannot exhaust the stack.
void XMLSueltaNodo(XMLNodeData* d) {
  if (!d || --d->refCount > 0) return;
  std::vector<XMLNodeData*> pendientes;
  for (;;) {
    for (int i = 0; i < d->nChild; ++i) {
      XMLNodeData* h = d->pChild[i];
      h->parent = nullptr;
      if (--h->refCount == 0) pendientes.push_back(h);
    }
    if (d->enMonton & eMontonHijos) std::free(d->pChild);
    if (d->enMonton & eMontonAtributos) std::free(d->pAttribute);
    if (d->enMonton & eMontonOrden) std::free(d->pOrder);
    XMLArena* a = d->arena;
    d->nChild = d->nText = d->nClear = d->nAttribute = 0;
    sueltaReferencia(a);  // the record itself lives in the arena
    if (pendientes.empty()) return;
    d = pendientes.back();
    pendientes.pop_back();
  }
}

void XMLSueltaManija(XMLNodeData* d) {
  if (!d) return;
  XMLArena* a = d->arena;
  if (--a->manijas == 0 && a->retenciones == 0 && !a->hayMonton) {
    delete a;  // no node of the arena can be reached any more
    return;
  }
  XMLSueltaNodo(d);
}

XMLNode::XMLNode() : d(nullptr) {}
XMLNode::XMLNode(XMLNodeData* datos) : d(datos) {
  if (d) ++d->arena->manijas;
}
XMLNode::XMLNode(const XMLNode& otro) : d(otro.d) {
  if (d) ++d->refCount, ++d->arena->manijas;
}
XMLNode& XMLNode::operator=(const XMLNode& otro) {
  if (d == otro.d) return *this;
  XMLNodeData* viejo = d;
  d = otro.d;
  if (d) ++d->refCount, ++d->arena->manijas;
  XMLSueltaManija(viejo);
  return *this;
}
XMLNode::~XMLNode() { XMLSueltaManija(d); }

// ---------------------------------------------------------------------------------------
// Settings and tables

namespace {

struct Tablas {
  unsigned char utf8[256], simple[256], sjis[256], gb2312[256], big5[256];
  Tablas() {
    for (int i = 0; i < 256; ++i) {
      utf8[i] = simple[i] = sjis[i] = gb2312[i] = big5[i] = 1;
    }
    for (int i = 0xC2; i <= 0xDF; ++i) utf8[i] = 2;
    for (int i = 0xE0; i <= 0xEF; ++i) utf8[i] = 3;
    for (int i = 0xF0; i <= 0xF4; ++i) utf8[i] = 4;
    for (int i = 0x81; i <= 0x9F; ++i) sjis[i] = 2;
    for (int i = 0xE0; i <= 0xEF; ++i) sjis[i] = 2;
    for (int i = 0xA1; i <= 0xF7; ++i) gb2312[i] = 2;
    for (int i = 0x81; i <= 0xFE; ++i) big5[i] = 2;
    utf8[0] = simple[0] = sjis[0] = gb2312[0] = big5[0] = 0;
  }
};

const Tablas& tablas() {
  static const Tablas t;
  return t;
}

}  // namespace

const unsigned char* XMLTablaLongitud(XMLCharEncoding modo) {
  const Tablas& t = tablas();
  switch (modo) {
    case char_encoding_SingleByte: return t.simple;
    case char_encoding_ShiftJIS: return t.sjis;
    case char_encoding_GB2312: return t.gb2312;
    case char_encoding_Big5:
    case char_encoding_GBK: return t.big5;
    default: return t.utf8;
  }
}

XMLAjustes& XMLAjustesGlobales() {
  static XMLAjustes a;
  return a;
}

bool XMLNode::setGlobalOptions(XMLCharEncoding mode, char guessWideCharChars, char dropWhiteSpace,
                               char joinTexts) {
  XMLAjustes& a = XMLAjustesGlobales();
  a.adivinaAncho = guessWideCharChars;
  a.quitaBlancos = dropWhiteSpace;
  a.unirTextos = joinTexts;
  if (mode < char_encoding_UTF8 || mode > char_encoding_GBK) return true;
  a.modo = mode;
  return false;
}

const XMLEntidad XMLEntidades[17] = {
    {"&amp;", 5, 0x26},    {"&lt;", 4, 0x3C},     {"&gt;", 4, 0x3E},     {"&quot;", 6, 0x22},
    {"&apos;", 6, 0x27},   {"&ntilde;", 8, 0xF1}, {"&aacute;", 8, 0xE1}, {"&eacute;", 8, 0xE9},
    {"&iacute;", 8, 0xED}, {"&oacute;", 8, 0xF3}, {"&uacute;", 8, 0xFA}, {"&Ntilde;", 8, 0xD1},
    {"&Aacute;", 8, 0xC1}, {"&Eacute;", 8, 0xC9}, {"&Iacute;", 8, 0xCD}, {"&Oacute;", 8, 0xD3},
    {"&Uacute;", 8, 0xDA},
};

const XMLClearTag XMLClearTags[4] = {
    {"<![CDATA[", 9, "]]>", 3},
    {"<!DOCTYPE", 9, ">", 1},
    {"<!--", 4, "-->", 3},
    {"<PRE>", 5, "</PRE>", 6},
};

const char* XMLNode::errorText(XMLError code) {
  switch (code) {
    case eXMLErrorNone: return "No error";
    case eXMLWarningUnmatchedEndTag: return "Warning: Unmatched end tag";
    case eXMLWarningNoXMLTagFound: return "Warning: No XML tag found";
    case eXMLErrorNoXMLData: return "Error: No XML data";
    case eXMLErrorMissingTagName: return "Error: Missing start tag name";
    case eXMLErrorMissingEndTagName: return "Error: Missing end tag name";
    case eXMLErrorUnmatchedEndTag: return "Error: Unmatched end tag";
    case eXMLErrorUnmatchedEndClearTag: return "Error: Unmatched clear tag end";
    case eXMLErrorUnexpectedToken: return "Error: Unexpected token found";
    case eXMLErrorNoElements: return "Error: No elements found";
    case eXMLErrorFileNotFound: return "Error: File not found";
    case eXMLErrorFirstTagNotFound: return "Error: First Tag not found";
    case eXMLErrorUnknownCharacterEntity: return "Error: Unknown character entity";
    case eXMLErrorCharacterCodeAbove255:
      return "Error: Character code above 255 is forbidden in MultiByte char mode.";
    case eXMLErrorCharConversionError: return "Error: unable to convert between WideChar and MultiByte chars";
    case eXMLErrorCannotOpenWriteFile: return "Error: unable to open file for writing";
    case eXMLErrorCannotWriteFile: return "Error: cannot write into file";
    case eXMLErrorTooDeep: return "Error: Elements nested too deeply";
    case eXMLErrorContentAfterRoot: return "Error: Content after the root element";
    case eXMLErrorDuplicateAttribute: return "Error: Duplicate attribute";
  }
  return "Unknown";
}

namespace {
inline unsigned char minuscula(unsigned char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c;
}
bool empiezaSinCaso(const char* s, size_t n, const char* prefijo) {
  size_t k = std::strlen(prefijo);
  if (k > n) return false;
  for (size_t i = 0; i < k; ++i) {
    if (minuscula(static_cast<unsigned char>(s[i])) != minuscula(static_cast<unsigned char>(prefijo[i])))
      return false;
  }
  return true;
}
}  // namespace

bool XMLIgualSinCaso(const char* a, const char* b) {
  for (;; ++a, ++b) {
    unsigned char x = minuscula(static_cast<unsigned char>(*a));
    unsigned char y = minuscula(static_cast<unsigned char>(*b));
    if (x != y) return false;
    if (x == 0) return true;
  }
}

XMLCharEncoding XMLModoDeNombre(const char* s, size_t n) {
  if (empiezaSinCaso(s, n, "utf-8") || empiezaSinCaso(s, n, "utf8")) return char_encoding_UTF8;
  if (empiezaSinCaso(s, n, "shiftjis") || empiezaSinCaso(s, n, "shift-jis") || empiezaSinCaso(s, n, "sjis"))
    return char_encoding_ShiftJIS;
  if (empiezaSinCaso(s, n, "GB2312")) return char_encoding_GB2312;
  if (empiezaSinCaso(s, n, "Big5")) return char_encoding_Big5;
  if (empiezaSinCaso(s, n, "GBK")) return char_encoding_GBK;
  return char_encoding_SingleByte;
}

// ---------------------------------------------------------------------------------------
// Walking

const char* XMLNode::name() const { return d ? d->name : nullptr; }
bool XMLNode::isDeclaration() const { return d && d->isDeclaration; }
int XMLNode::childCount() const { return d ? d->nChild : 0; }
int XMLNode::textCount() const { return d ? d->nText : 0; }
int XMLNode::attributeCount() const { return d ? d->nAttribute : 0; }

XMLNode XMLNode::child(int i) const {
  if (!d || i < 0 || i >= d->nChild) return XMLNode();
  XMLNodeData* h = d->pChild[i];
  ++h->refCount;
  return XMLNode(h);
}

const char* XMLNode::text(int i) const { return (d && i >= 0 && i < d->nText) ? d->pText[i] : nullptr; }

std::string XMLNode::textContent() const {
  std::string r;
  if (!d || !d->pOrder) return r;  // an element of children only has no order list
  const int entradas = d->nChild + d->nText + d->nClear;
  for (int k = 0; k < entradas; ++k) {
    const int e = d->pOrder[k];
    const int i = e >> 2;
    if ((e & 3) == eNodeText && d->pText[i]) r += d->pText[i];
    const XMLClear* c = (e & 3) == eNodeClear ? &XMLClears(d)[i] : nullptr;
    if (c && c->openTag == XMLClearTags[0].abre && c->value) r += c->value;
  }
  return r;
}
const char* XMLNode::attributeName(int i) const {
  return (d && i >= 0 && i < d->nAttribute) ? d->pAttribute[i].name : nullptr;
}
const char* XMLNode::attributeValue(int i) const {
  return (d && i >= 0 && i < d->nAttribute) ? d->pAttribute[i].value : nullptr;
}
const XMLAttribute* XMLNode::attributes() const { return d && d->nAttribute > 0 ? d->pAttribute : nullptr; }

const char* XMLElementView::name() const { return d ? d->name : nullptr; }
int XMLElementView::childCount() const { return d ? d->nChild : 0; }
XMLElementView XMLElementView::child(int i) const {
  return (d && i >= 0 && i < d->nChild) ? XMLElementView(d->pChild[i]) : XMLElementView();
}
int XMLElementView::attributeCount() const { return d ? d->nAttribute : 0; }
const XMLAttribute* XMLElementView::attributes() const {
  return d && d->nAttribute > 0 ? d->pAttribute : nullptr;
}
void XMLElementView::prefetch(int stage) const {
  if (!d) return;
  if (stage == 0) {
    __builtin_prefetch(d);
    __builtin_prefetch(reinterpret_cast<const char*>(d) + 64);
    return;
  }
  // The attributes' entries, and the element's text from its name on, where a parse in
  // place leaves its attributes' names and values (a few hundred bytes for most).
  const char* a = reinterpret_cast<const char*>(d->pAttribute);
  const size_t n = sizeof(XMLAttribute) * static_cast<size_t>(d->nAttribute);
  for (size_t i = 0; a && i < n; i += 64) __builtin_prefetch(a + i);
  for (size_t i = 0; d->name && i < 384; i += 64) __builtin_prefetch(d->name + i);
}

namespace {
inline bool mismoNombre(const char* a, const char* b) { return a && b && XMLIgualSinCaso(a, b); }
}  // namespace

int XMLNode::childCountNamed(const char* nombre) const {
  if (!d || !nombre) return 0;
  int n = 0;
  for (int i = 0; i < d->nChild; ++i)
    if (mismoNombre(d->pChild[i]->name, nombre)) ++n;
  return n;
}

XMLNode XMLNode::childNamed(const char* nombre, int* contador) const {
  if (!d || !nombre) return XMLNode();
  int i = contador ? *contador : 0;
  if (i < 0) i = 0;
  for (; i < d->nChild; ++i) {
    if (mismoNombre(d->pChild[i]->name, nombre)) {
      if (contador) *contador = i + 1;
      return child(i);
    }
  }
  return XMLNode();
}

XMLNode XMLNode::childNamedAt(const char* nombre, int j) const {
  if (!d || !nombre) return XMLNode();
  int ultimo = -1;
  for (int i = 0; i < d->nChild; ++i) {
    if (!mismoNombre(d->pChild[i]->name, nombre)) continue;
    if (j >= 0 && j-- == 0) return child(i);
    ultimo = i;
  }
  return (j < 0 && ultimo >= 0) ? child(ultimo) : XMLNode();
}

const char* XMLNode::attributeNamed(const char* nombre, int* contador) const {
  if (!d || !nombre) return nullptr;
  int i = contador ? *contador : 0;
  if (i < 0) i = 0;
  for (; i < d->nAttribute; ++i) {
    if (mismoNombre(d->pAttribute[i].name, nombre)) {
      if (contador) *contador = i + 1;
      return d->pAttribute[i].value;
    }
  }
  return nullptr;
}

const char* XMLNode::attributeNamedAt(const char* nombre, int j) const {
  if (!d || !nombre || j < 0) return nullptr;
  for (int i = 0; i < d->nAttribute; ++i)
    if (mismoNombre(d->pAttribute[i].name, nombre) && j-- == 0) return d->pAttribute[i].value;
  return nullptr;
}

// ---------------------------------------------------------------------------------------
// Building

namespace {

// Grows an array by one entry; an exact-size array from a parse moves to the heap. A heap
// array of n entries has room for max(MINIMO, bit_ceil(n)) of them, so a node built by
// appending one child after another copies each entry a bounded number of times, and the
// attributes of an element as a writer builds it (a dozen or two) take one or two blocks,
// not five.
template <typename T>
T* creceUno(XMLArena* arena, T* viejo, int n, unsigned char& enMonton, unsigned char bit) {
  constexpr size_t MINIMO = 16;
  const size_t entradas = static_cast<size_t>(n);
  if (enMonton & bit) {
    if (entradas > 0 && (entradas < MINIMO || !std::has_single_bit(entradas))) return viejo;  // room left
    T* nuevo = static_cast<T*>(std::realloc(viejo, sizeof(T) * std::max<size_t>(MINIMO, 2 * entradas)));
    if (!nuevo) throw std::bad_alloc();
    return nuevo;
  }
  T* nuevo = static_cast<T*>(std::malloc(sizeof(T) * std::max(MINIMO, std::bit_ceil(entradas + 1))));
  if (!nuevo) throw std::bad_alloc();
  if (n) std::memcpy(nuevo, viejo, sizeof(T) * n);
  enMonton |= bit;
  arena->hayMonton = true;
  return nuevo;
}

}  // namespace

XMLNode XMLNode::topNode(const char* nombre, bool declaracion) {
  auto* arena = new XMLArena(1024);
  XMLNodeData* n = XMLNuevoNodo(arena, arena->copia(nombre), declaracion, nullptr);
  return XMLNode(n);
}

XMLNode XMLNode::appendChild(const char* nombre, bool declaracion, int /*position*/) {
  if (!d || !nombre) return XMLNode();
  XMLNodeData* h = XMLNuevoNodo(d->arena, d->arena->copia(nombre), declaracion, d);
  d->pChild = creceUno(d->arena, d->pChild, d->nChild, d->enMonton, eMontonHijos);
  if (d->pOrder) {  // children among texts or clears (children alone need no list)
    const int entradas = d->nChild + d->nText + d->nClear;
    d->pOrder = creceUno(d->arena, d->pOrder, entradas, d->enMonton, eMontonOrden);
    d->pOrder[entradas] = d->nChild * 4 + eNodeChild;
  }
  d->pChild[d->nChild++] = h;  // the parent's entry holds the first reference
  ++h->refCount;
  return XMLNode(h);
}

void XMLNode::appendAttribute(const char* nombre, const char* valor) {
  if (!d || !nombre) return;
  d->pAttribute = creceUno(d->arena, d->pAttribute, d->nAttribute, d->enMonton, eMontonAtributos);
  d->pAttribute[d->nAttribute].name = d->arena->copia(nombre);
  d->pAttribute[d->nAttribute].value = d->arena->copia(valor);
  ++d->nAttribute;
}
