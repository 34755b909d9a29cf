// Internals shared by the three parts of the XML document library. Not for callers.
#pragma once

#include <cstddef>
#include <cstdint>

#include "xmlParser.h"

// Strings, node records and (for parsed trees) their arrays live in a string arena
// shared by all the nodes of one document; each node holds one reference on it, so the
// arena lives as long as some node of the document does.
//
// The arena also counts the handles (XMLNode objects) that point at its nodes. Nodes are
// reached only through handles, so when the last handle goes every node of the arena is
// out of reach: unless some node has an array on the heap (one built by appending), the
// arena is then freed at once, without visiting the nodes one by one.
struct XMLArena {
  struct Bloque {
    Bloque* siguiente;
    size_t tam;
  };
  int refs = 0;
  int manijas = 0;         // handles on nodes of this arena
  int retenciones = 0;     // XMLArenaRetiene calls not yet matched
  bool hayMonton = false;  // some node of the arena has an array on the heap
  Bloque* bloques = nullptr;
  char* cur = nullptr;
  char* fin = nullptr;
  size_t siguienteTam = 1024;

  explicit XMLArena(size_t primero);
  ~XMLArena();
  // n bytes aligned as asked; the usual case (room left in the current block) inline.
  void* reserva(size_t n, size_t alineacion = alignof(void*)) {
    const uintptr_t p = (reinterpret_cast<uintptr_t>(cur) + alineacion - 1) & ~(uintptr_t)(alineacion - 1);
    if (cur && p + n <= reinterpret_cast<uintptr_t>(fin)) {
      cur = reinterpret_cast<char*>(p + n);
      return reinterpret_cast<void*>(p);
    }
    return reservaEnBloqueNuevo(n, alineacion);
  }
  void* reservaEnBloqueNuevo(size_t n, size_t alineacion);
  // A block of n bytes of its own, freed with the arena but never used for reserva (a
  // parse keeps its text there and points into it). nullptr when memory runs out. A new
  // block gets `holgura` bytes more, so that once kept it can serve a somewhat larger
  // text.
  char* bloqueAparte(size_t n, size_t holgura = 0);
  char* copia(const char* s, size_t n);  // zero-terminated copy
  char* copia(const char* s);            // nullptr stays nullptr
  // Gives back the unused tail of the last allocation `p` of `reservado` bytes, of
  // which only `usado` were needed.
  void recorta(char* p, size_t reservado, size_t usado) {
    if (p + reservado == cur) cur = p + usado;
  }
  // Bytes of all the arena's blocks.
  size_t ocupado() const;
};

// Large blocks of a document that goes are kept on the thread that frees them, for its
// next parse to take (memory already touched) before asking malloc: a long-lived program
// parsing a large file again pays no page faults for its memory. What a thread keeps is
// bounded by the most that one of its last kXMLLecturasRecordadas parses needed, and by
// kXMLTopeGuardado; a thread that has not parsed keeps nothing, so a document freed on
// another thread than its parser's is simply freed there. Blocks under kXMLGuardaDesde are
// left to malloc, which reuses small ones well.
constexpr size_t kXMLGuardaDesde = size_t(64) << 10;
constexpr size_t kXMLTopeGuardado = size_t(64) << 20;
constexpr int kXMLLecturasRecordadas = 4;
// A parse of this thread needed `bytes` of blocks: the bound of what is kept follows it.
void XMLAnotaLectura(size_t bytes);
// Bytes this thread keeps, and the bound they stay under.
size_t XMLMemoriaGuardada();
size_t XMLLimiteGuardado();

// Keeps the arena alive while its nodes are being made (and no handle may hold one).
void XMLArenaRetiene(XMLArena* a);
void XMLArenaSuelta(XMLArena* a);

struct XMLClear {
  const char* value;
  const char* openTag;
  const char* closeTag;
};

// Kinds in the order list: entry = index * 4 + kind.
enum { eNodeChild = 0, eNodeText = 2, eNodeClear = 3 };

// Bits of XMLNodeData::enMonton: the array was allocated on the heap (grown by one
// entry per call when building) rather than in the arena (exact size, from a parse).
enum { eMontonHijos = 1, eMontonAtributos = 8, eMontonOrden = 16 };

// One record per element (80 bytes: a parse makes one for every element of the file).
// The texts and the clear sections share one array: the clears follow the texts. An
// element holding children only has no order list (pOrder null): its content is its
// children in turn.
struct XMLNodeData {
  const char* name;
  int nChild;
  int nText;
  int nClear;
  int nAttribute;
  unsigned char isDeclaration;
  unsigned char enMonton;
  int refCount;
  XMLNodeData* parent;  // not counted
  XMLNodeData** pChild;
  const char** pText;
  XMLAttribute* pAttribute;
  int* pOrder;
  XMLArena* arena;
};

inline const XMLClear* XMLClears(const XMLNodeData* d) {
  return reinterpret_cast<const XMLClear*>(d->pText + d->nText);
}

// A new node record in the arena, with one reference (the caller's).
inline XMLNodeData* XMLNuevoNodo(XMLArena* arena, const char* nombreCopiado, bool declaracion,
                                 XMLNodeData* padre) {
  auto* d = static_cast<XMLNodeData*>(arena->reserva(sizeof(XMLNodeData)));
  // Field by field: a zeroing of the whole record costs more than the record's stores
  // (this runs once per element parsed).
  d->name = nombreCopiado;
  d->nChild = d->nText = d->nClear = d->nAttribute = 0;
  d->isDeclaration = declaracion ? 1 : 0;
  d->enMonton = 0;
  d->parent = padre;
  d->pChild = nullptr;
  d->pText = nullptr;
  d->pAttribute = nullptr;
  d->pOrder = nullptr;
  d->refCount = 1;
  d->arena = arena;
  ++arena->refs;
  return d;
}
void XMLSueltaNodo(XMLNodeData* d);
// Releases a handle's reference on d (nullptr: nothing).
void XMLSueltaManija(XMLNodeData* d);

struct XMLNodeAccess {
  static XMLNodeData* datos(const XMLNode& n) { return n.d; }
  static XMLNode adopta(XMLNodeData* d) { return XMLNode(d); }  // takes the reference
  static XMLElementView vista(const XMLNodeData* d) { return XMLElementView(d); }
};

// Process-wide settings: only setGlobalOptions writes them. A parse reads its character
// mode from them only when its text tells none, and keeps it in its results.
struct XMLAjustes {
  XMLCharEncoding modo = char_encoding_none;  // read with the UTF-8 rules
  char adivinaAncho = 1;
  char quitaBlancos = 1;
  char unirTextos = 1;
};
XMLAjustes& XMLAjustesGlobales();

// Character-length table of a mode (the UTF-8 table for 0 and unknown modes).
const unsigned char* XMLTablaLongitud(XMLCharEncoding modo);

// The entity table (17 entries) and the clear-section table (4 entries).
struct XMLEntidad {
  const char* texto;
  int largo;
  unsigned char byte;
};
extern const XMLEntidad XMLEntidades[17];
struct XMLClearTag {
  const char* abre;
  int largoAbre;
  const char* cierra;
  int largoCierra;
};
extern const XMLClearTag XMLClearTags[4];

// Mode named by an encoding name ("utf-8", "shift-jis", "GB2312"…), 2 for other names.
XMLCharEncoding XMLModoDeNombre(const char* nombre, size_t n);

// ASCII case-insensitive comparison.
bool XMLIgualSinCaso(const char* a, const char* b);

// Whether a start tag's attributes name one of them twice, which XML does not allow (the
// names compared byte for byte, letter case included).
//
// The parser's way (XMLNombresAtributos) is the one shortcut of the check. A tag whose
// names are in order those of the last tag of as many names found without a repeat has
// none (a program writes every element of a kind with the same names: most tags end
// there, a word compared per name). Otherwise each name is hashed eight bytes at a time
// into a table kept from tag to tag (a round number marks the entries of the tag at hand,
// so it is never cleared), and two names are compared only when their hashes meet. The
// exact way compares the names themselves, every pair of a few, sorted when there are
// many; tests hold the parser's way to it. The parser looks over a tag when the next one
// is read (or at the end), as it tells the observer of an element, never at once: its
// names have just been ended by zeros, and a read of eight bytes over a byte still being
// written waits for the write. On the 20-storey building of bench_lectura (4.8 MB, 27,000
// tags, most of 6 to 14 attributes) the names sorted at once cost the parse 38 million
// instructions (66 million before the check, 104 with it, as callgrind counts them); this
// way costs it 9.5 million (76 in all), of which the remembered lists save 4 (the table
// alone costs 13.3).
bool XMLAtributoRepetidoExacto(const XMLAttribute* a, int n);
class XMLNombresAtributos {
 public:
  // The names must lie in a text with at least 7 readable bytes after each name's zero
  // (the parser's text ends in zeros of padding): they are read eight bytes at a time.
  // The names of a tag found without a repeat must stay where they are while later tags
  // are looked over (the parser's text does).
  bool repetido(const XMLAttribute* a, int n);

 private:
  static constexpr int kRanuras = 128;  // a tag of up to kRanuras / 2 attributes
  struct Ranura {
    uint32_t vuelta = 0;
    uint32_t hash = 0;
    const char* nombre = nullptr;
  };
  Ranura ranuras_[kRanuras];
  uint32_t vuelta_ = 0;
  // For each count of attributes up to kMemoria, the names of the last tag of that many
  // found without a repeat, and their first words.
  static constexpr int kMemoria = 24;
  struct Memoria {
    bool vale = false;
    uint64_t palabras[kMemoria];
    const char* nombres[kMemoria];
  };
  Memoria memoria_[kMemoria];
};
