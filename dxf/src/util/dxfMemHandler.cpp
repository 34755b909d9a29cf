/*
 * An arena that hands out memory by advancing a cursor through the newest block of a list of
 * `ordinary` blocks, and frees nothing until the handler is destroyed. Blocks come from malloc at
 * `blockSize` until `ordinaryBytes` reaches `bigBlocksAfter`, then from 2 MiB-aligned mappings of
 * `bigBlockSize`. Requests above `largeRequest` get a malloc block of their own on the `large`
 * list. Every block's address range is kept sorted in `ranges`, so `contains` can tell pool memory
 * apart and `dxfFreeString` leaves it alone.
 */
#include "dxf/util/dxfMemHandler.h"

#include "dxf/util/dxfBase.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

dxfMemHandler::dxfMemHandler() {
  ordinary = newNode(blockSize);
  if (ordinary) ordinaryBytes = blockSize;
}

dxfMemHandler::~dxfMemHandler() {
  for (dxfMemNode* list : {ordinary, large}) {
    while (list) {
      dxfMemNode* next = list->next;
      if (list->mapped) ::munmap(list->memory, list->size);
      else std::free(list->memory);
      delete list;
      list = next;
    }
  }
}

namespace {

constexpr size_t hugePage = size_t{2} << 20;

// A mapping of `size` bytes that starts on a 2 MiB boundary, so that the system may back
// each whole 2 MiB of it with one page; null when none can be had.
char* mapAligned(size_t size) {
  // Asking for one extra huge page guarantees a 2 MiB boundary inside, with `size` bytes after it.
  // If `start` lies 4 KiB past a boundary, the head trim is 2 MiB minus 4 KiB and the tail trim is
  // 4 KiB.
  void* raw = ::mmap(nullptr, size + hugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  char* start = static_cast<char*>(raw);
  char* aligned =
      reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(start) + hugePage - 1) & ~(hugePage - 1));
  if (aligned > start) ::munmap(start, static_cast<size_t>(aligned - start));
  char* end = start + size + hugePage;
  if (end > aligned + size) ::munmap(aligned + size, static_cast<size_t>(end - (aligned + size)));
#ifdef MADV_HUGEPAGE
  ::madvise(aligned, size, MADV_HUGEPAGE);
#endif
  return aligned;
}

}  // namespace

void* dxfAllocLarge(size_t size) {
  const size_t page = 4096;
  // Rounds up to whole 4 KiB pages (5000 becomes 8192), as `dxfFreeLarge` does, so both calls must
  // be given the same `size`.
  return mapAligned((size + page - 1) & ~(page - 1));
}

void dxfFreeLarge(void* memory, size_t size) {
  const size_t page = 4096;
  if (memory) ::munmap(memory, (size + page - 1) & ~(page - 1));
}

// Takes ownership of `memory`: if no node can be made, the memory is released here. The insert
// point keeps `ranges` sorted by `begin`.
dxfMemNode* dxfMemHandler::track(char* memory, size_t size, bool mapped) {
  dxfMemNode* node = new (std::nothrow) dxfMemNode{nullptr, 0, size, memory, mapped};
  if (!node) {
    if (mapped) ::munmap(memory, size);
    else std::free(memory);
    return nullptr;
  }
  Range r{memory, memory + size};
  ranges.insert(std::upper_bound(ranges.begin(), ranges.end(), r,
                                 [](const Range& a, const Range& b) { return a.begin < b.begin; }),
                r);
  return node;
}

dxfMemNode* dxfMemHandler::newNode(size_t size) {
  // Asks for at least one byte, so that a zero size still gives a distinct, tracked address.
  char* memory = static_cast<char*>(std::malloc(size > 0 ? size : 1));
  return memory ? track(memory, size, false) : nullptr;
}

dxfMemNode* dxfMemHandler::newBigNode() {
  char* memory = mapAligned(bigBlockSize);
  // Without a mapping, an ordinary malloc block is used instead.
  return memory ? track(memory, bigBlockSize, true) : newNode(blockSize);
}

void* dxfMemHandler::allocMem(size_t size, size_t alignment) {
  if (size > largeRequest) {
    dxfMemNode* node = newNode(size);
    if (!node) {
      dxfFaltaMemoria();
      return nullptr;
    }
    node->used = size;
    node->next = large;
    large = node;
    return node->memory;
  }
  auto serve = [&](dxfMemNode* node) -> void* {
    if (!node) return nullptr;
    size_t used = node->used;
    // The mask requires `alignment` to be a power of two; with `used` 13 and `alignment` 8, it
    // gives 16.
    if (alignment > 1) used = (used + alignment - 1) & ~(alignment - 1);
    // Testing `used > node->size` first keeps the subtraction from wrapping.
    if (used > node->size || node->size - used < size) return nullptr;
    node->used = used + size;
    return node->memory + used;
  };
  // Only the newest block is tried, so space left in older blocks goes unused.
  if (void* p = serve(ordinary)) return p;
  dxfMemNode* node = ordinaryBytes >= bigBlocksAfter ? newBigNode() : newNode(blockSize);
  if (!node) {
    dxfFaltaMemoria();
    return nullptr;
  }
  ordinaryBytes += node->size;
  node->next = ordinary;
  ordinary = node;
  return serve(node);
}

char* dxfMemHandler::allocString(const char* text) {
  if (!text) return nullptr;
  size_t n = std::strlen(text) + 1;
  char* p = static_cast<char*>(allocMem(n, 1));
  if (p) std::memcpy(p, text, n);
  return p;
}

char* dxfMemHandler::sharedString(const char* text) {
  // Only the most recent copy is reused, so runs of equal strings share one copy.
  if (text && lastShared && std::strcmp(text, lastShared) == 0) return lastShared;
  char* copy = allocString(text);
  if (copy) lastShared = copy;
  return copy;
}

bool dxfMemHandler::contains(const void* p) const {
  const char* c = static_cast<const char*>(p);
  // Finds the last range whose `begin` is at or below `c`.
  auto it = std::upper_bound(ranges.begin(), ranges.end(), c,
                             [](const char* v, const Range& r) { return v < r.begin; });
  if (it == ranges.begin()) return false;
  --it;
  return c >= it->begin && c < it->end;
}

char* dxfCopyString(const char* text, dxfMemHandler* pool) {
  if (!text) return nullptr;
  if (pool) return pool->allocString(text);
  return strdup(text);
}

void dxfFreeString(char* text, dxfMemHandler* pool) {
  if (!text) return;
  // Pool strings live until the pool is destroyed.
  if (pool && pool->contains(text)) return;
  std::free(text);
}
