// The handles a drawing gives its elements: upper-case hexadecimal texts without leading
// zeros. A new handle takes the smallest released number, else the counter + 1.
//
// One table keyed by the handle's number leads to the element; the element's own text
// (asked through `TextOf`) leads back, so nothing is stored twice. Its slots are 12 bytes
// (a 32-bit number and the element); the rare numbers beyond 32 bits have a table of
// their own. Texts that are not a plain hexadecimal number (leading zeros, other
// letters, longer than 16 digits) are rare and kept by their text.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <set>
#include <string>
#include <utility>

#include "dxf/util/dxfMemHandler.h"

template <class T, class TextOf>
class GestorHandles {
 public:
  static constexpr int bufferSize = 20;  // callers' buffers hold at least 9 characters

  GestorHandles() = default;
  GestorHandles(const GestorHandles&) = delete;
  GestorHandles& operator=(const GestorHandles&) = delete;
  GestorHandles(GestorHandles&& o) noexcept { *this = std::move(o); }
  GestorHandles& operator=(GestorHandles&& o) noexcept {
    if (this == &o) return *this;
    freeSlots(slots, capacity);
    slots = o.slots;
    capacity = o.capacity;
    used = o.used;
    o.slots = nullptr;
    o.capacity = o.used = 0;
    anchos = std::move(o.anchos);
    porTexto = std::move(o.porTexto);
    libres = std::move(o.libres);
    contador = o.contador;
    return *this;
  }
  ~GestorHandles() { freeSlots(slots, capacity); }

  // Gives the element a new handle, written into `buffer`; null when the element already
  // has one (nothing changes then).
  const char* assignHandle(T element, char* buffer) {
    if (handleOf(element)) {
      std::fprintf(stderr, "\nel elemento ya tiene un handle asignado");
      return nullptr;
    }
    newHandle(buffer);
    if (!insertPair(buffer, element)) std::fprintf(stderr, "FALLO EN LA INSERCIÓN DEL PAR\n");
    return buffer;
  }

  char* newHandle(char* buffer) {
    long long number;
    if (!libres.empty()) {
      number = *libres.begin();
      libres.erase(libres.begin());
    } else {
      number = ++contador;
    }
    std::snprintf(buffer, 9, "%llX", number);
    return buffer;
  }

  // True when the table grew: neither the text nor the element had an entry.
  bool insertPair(const char* text, T element) {
    if (!text || !element || handleOf(element)) return false;
    uint64_t n;
    if (!plainNumber(text, n)) return porTexto.emplace(text, element).second;
    if (n > UINT32_MAX) return anchos.emplace(n, element).second;
    if (find(n)) return false;
    put(n, element);
    return true;
  }

  // The element's handle text while the element is known by it, else null.
  const char* handleOf(T element) const {
    const char* text = element ? TextOf()(element) : nullptr;
    if (!text) return nullptr;
    return objetoDeHandle(text) == element ? text : nullptr;
  }

  T objetoDeHandle(const char* text) const {
    if (!text) return T();
    uint64_t n;
    if (plainNumber(text, n)) {
      if (n > UINT32_MAX) {
        auto wide = anchos.find(n);
        return wide == anchos.end() ? T() : wide->second;
      }
      const Slot* s = find(n);
      return s ? s->element : T();
    }
    auto it = porTexto.find(text);
    return it == porTexto.end() ? T() : it->second;
  }

  // Registers a handle read from a file: only when neither the text nor the element is
  // known; the counter then rises to the handle's number.
  void registerHandle(T element, const char* text) {
    if (!text || !*text) return;
    if (!insertPair(text, element)) return;
    long long number = numberOf(text);
    if (number > contador) contador = number;
  }

  // Releases the element's handle for reuse; false when it has none.
  bool releaseHandle(T element) {
    const char* text = handleOf(element);
    if (!text) return false;
    long long number = numberOf(text);
    drop(text);
    if (number > 0) libres.insert(number);
    return true;
  }

  // Drops the element's entry without offering its number again (a handle that turned
  // out to be taken twice in a file).
  void forget(T element) {
    if (const char* text = handleOf(element)) drop(text);
  }

  // Makes room for `n` more handles in one step (no table grows while they come). The
  // table is then two thirds full: what a drawing holds besides (a few objects) still
  // fits without another step.
  void reserve(size_t n) {
    if ((used + n) * 4 <= capacity * 3) return;
    grow(std::max<size_t>(64, (used + n) * 3 / 2));
  }
  long long getCounter() const { return contador; }
  void raiseCounter(long long value) {
    if (value > contador) contador = value;
  }

  // Number of the hexadecimal digits a text starts with (at most eight); -1 for none.
  static long long numberOf(const char* text) {
    long long v = 0;
    int digits = 0;
    for (const char* c = text; c && *c && digits < 9; ++c, ++digits) {
      int d = digit(*c);
      if (d < 0) break;
      v = v * 16 + d;
    }
    if (digits == 0 || digits > 8) return -1;
    return v;
  }

  // The number of a text made only of hexadecimal digits (either case), 1 to 16 of them,
  // without leading zeros ("0" itself is one).
  static bool plainNumber(const char* text, uint64_t& n) {
    n = 0;
    int digits = 0;
    for (const char* c = text; *c; ++c, ++digits) {
      int d = digit(*c);
      if (d < 0 || digits == 16) return false;
      n = n * 16 + static_cast<uint64_t>(d);
    }
    return digits > 0 && (digits == 1 || text[0] != '0');
  }

 private:
  struct __attribute__((packed)) Slot {
    uint32_t number;
    T element;  // empty slot: T()
  };

  static int digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  }

  // The slot a number starts looking from: its mixed bits scaled to the capacity (which
  // need not be a power of two).
  size_t home(uint64_t n) const {
    n ^= n >> 33;
    n *= 0xff51afd7ed558ccdULL;
    n ^= n >> 33;
    return static_cast<size_t>((static_cast<unsigned __int128>(n) * capacity) >> 64);
  }
  size_t next(size_t i) const { return i + 1 == capacity ? 0 : i + 1; }

  const Slot* find(uint64_t n) const {
    if (!capacity) return nullptr;
    for (size_t i = home(n);; i = next(i)) {
      if (!slots[i].element) return nullptr;
      if (slots[i].number == n) return &slots[i];
    }
  }

  void put(uint64_t n, T element) {
    if ((used + 1) * 4 > capacity * 3) grow();
    size_t i = home(n);
    while (slots[i].element) i = next(i);
    slots[i] = Slot{static_cast<uint32_t>(n), element};
    ++used;
  }

  void grow() { grow(capacity ? capacity * 2 : 64); }

  void grow(size_t fresh) {
    Slot* old = slots;
    const size_t oldCapacity = capacity;
    capacity = fresh;
    slots = allocSlots(capacity);
    if (!slots) {
      // The table stays as it was, for the program to stop as it does without memory.
      slots = old;
      capacity = oldCapacity;
      throw std::bad_alloc();
    }
    used = 0;
    for (size_t i = 0; i < oldCapacity; ++i)
      if (old[i].element) put(old[i].number, old[i].element);
    freeSlots(old, oldCapacity);
  }

  // Tables of a megabyte and more (drawings of hundreds of thousands of elements) are
  // laid out for large pages; they are filled at once after a section is read.
  static constexpr size_t largeTable = size_t{1} << 20;
  static Slot* allocSlots(size_t n) {
    if (n * sizeof(Slot) >= largeTable) return static_cast<Slot*>(dxfAllocLarge(n * sizeof(Slot)));
    return static_cast<Slot*>(std::calloc(n, sizeof(Slot)));
  }
  static void freeSlots(Slot* p, size_t n) {
    if (n * sizeof(Slot) >= largeTable) dxfFreeLarge(p, n * sizeof(Slot));
    else std::free(p);
  }

  // Takes the text's entry out (linear probing: later entries of the run move back).
  void drop(const char* text) {
    uint64_t n;
    if (!plainNumber(text, n)) {
      porTexto.erase(text);
      return;
    }
    if (n > UINT32_MAX) {
      anchos.erase(n);
      return;
    }
    Slot* s = const_cast<Slot*>(find(n));
    if (!s) return;
    size_t hole = static_cast<size_t>(s - slots);
    for (size_t i = next(hole); slots[i].element; i = next(i)) {
      const size_t h = home(slots[i].number);
      // The entry may fill the hole when its home does not lie in (hole, i].
      const bool between = hole <= i ? (h > hole && h <= i) : (h > hole || h <= i);
      if (between) continue;
      slots[hole] = slots[i];
      hole = i;
    }
    slots[hole] = Slot{0, T()};
    --used;
  }

  Slot* slots = nullptr;
  size_t capacity = 0;
  size_t used = 0;
  std::map<uint64_t, T> anchos;  // numbers beyond 32 bits
  std::map<std::string, T> porTexto;
  std::set<long long> libres;
  long long contador = 0;
};
