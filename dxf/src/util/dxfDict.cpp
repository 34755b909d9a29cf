/*
 * String-keyed hash table with chaining. Each entry is a single malloc block that holds the link,
 * the value and a copy of the key, so key pointers from enter and findKey stay valid until that
 * entry is removed or cleared. Values are stored as given, and the table never frees them.
 */
#include "dxf/util/dxfDict.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

#include "dxf/util/dxfAssert.h"
#include "dxf/util/dxfBase.h"

dxfDict::dxfDict(int n) : buckets(n > 0 ? n : 1) { table = new dxfDictEntry*[buckets](); }

dxfDict::~dxfDict() {
  clear();
  delete[] table;
}

// Each byte is XORed in at a shift that steps by 5 and wraps once it passes 24 (0, 5, 10, 15, 20,
// 1, ...), and the result is reduced modulo the bucket count. Example: "AB" gives 65 ^ (66 << 5) =
// 2177, which lands in bucket 6 of 13.
unsigned dxfDict::bucketOf(const char* key) const {
  unsigned h = 0;
  int shift = 0;
  for (const unsigned char* c = reinterpret_cast<const unsigned char*>(key); *c; ++c) {
    h ^= static_cast<unsigned>(*c) << shift;
    shift += 5;
    if (shift > 24) shift -= 24;
  }
  return h % static_cast<unsigned>(buckets);
}

// key must not be null, since bucketOf reads it; the public callers check or assert this first.
dxfDictEntry* dxfDict::lookup(const char* key) const {
  for (dxfDictEntry* e = table[bucketOf(key)]; e; e = e->next)
    if (std::strcmp(e->key, key) == 0) return e;
  return nullptr;
}

// An existing key keeps its entry and only takes the new value, returning false. A new key is
// appended at the end of its chain and returns true. A failed allocation is counted and returns
// false with storedKey null.
bool dxfDict::enter(const char* key, void* value, const char*& storedKey) {
  DXF_ASSERT(key != nullptr);
  storedKey = nullptr;
  if (dxfDictEntry* e = lookup(key)) {
    e->value = value;
    storedKey = e->key;
    return false;
  }
  const size_t length = std::strlen(key);
  auto* entry = static_cast<dxfDictEntry*>(std::malloc(offsetof(dxfDictEntry, key) + length + 1));
  if (!entry) {
    dxfFaltaMemoria();
    return false;
  }
  entry->next = nullptr;
  entry->value = value;
  std::memcpy(entry->key, key, length + 1);
  dxfDictEntry** link = &table[bucketOf(key)];
  while (*link) link = &(*link)->next;
  *link = entry;
  ++entries;
  storedKey = entry->key;
  // Growth starts once entries exceed twice the buckets: for example, at the third entry of a
  // table with one bucket.
  if (entries > 2 * buckets) grow();
  return true;
}

// Four times the buckets (and one): chains stay short however many entries come.
void dxfDict::grow() {
  // The cap keeps buckets * 4 + 1 within int, and a failed allocation keeps the old table.
  if (buckets > (1 << 28)) return;
  const int fresh = buckets * 4 + 1;
  auto** bigger = new (std::nothrow) dxfDictEntry*[fresh]();
  if (!bigger) {
    dxfFaltaMemoria();
    return;
  }
  dxfDictEntry** old = table;
  const int oldBuckets = buckets;
  table = bigger;
  buckets = fresh;
  for (int i = 0; i < oldBuckets; ++i) {
    for (dxfDictEntry* e = old[i]; e;) {
      dxfDictEntry* next = e->next;
      // Entries are pushed onto the front of their new chain, so after a grow, chain order no
      // longer follows insertion order.
      dxfDictEntry*& head = table[bucketOf(e->key)];
      e->next = head;
      head = e;
      e = next;
    }
  }
  delete[] old;
}

// Returns the stored key of the new or existing entry, or null when allocation failed.
const char* dxfDict::enter(const char* key, void* value) {
  const char* stored = nullptr;
  enter(key, value, stored);
  return stored;
}

bool dxfDict::find(const char* key, void*& value) const {
  value = nullptr;
  if (!key) return false;
  dxfDictEntry* e = lookup(key);
  if (!e) return false;
  value = e->value;
  return true;
}

const char* dxfDict::findKey(const char* key) const {
  if (!key) return nullptr;
  dxfDictEntry* e = lookup(key);
  return e ? e->key : nullptr;
}

// Removal never shrinks the bucket array.
bool dxfDict::remove(const char* key) {
  if (!key) return false;
  for (dxfDictEntry** link = &table[bucketOf(key)]; *link; link = &(*link)->next) {
    if (std::strcmp((*link)->key, key) == 0) {
      dxfDictEntry* e = *link;
      *link = e->next;
      std::free(e);
      --entries;
      return true;
    }
  }
  return false;
}

void dxfDict::clear() {
  for (int i = 0; i < buckets; ++i) {
    dxfDictEntry* e = table[i];
    while (e) {
      dxfDictEntry* next = e->next;
      std::free(e);
      e = next;
    }
    table[i] = nullptr;
  }
  entries = 0;
}
