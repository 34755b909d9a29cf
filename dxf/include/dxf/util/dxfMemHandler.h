// Memory pool of a model: many small objects and strings served from blocks and released
// all at once when the pool is destroyed. The first blocks are 64 KiB from the heap; once
// a pool holds a large drawing (bigBlocksAfter), further blocks are 4 MiB mappings that
// may be backed by 2 MiB pages: a large read then takes a page fault per 2 MiB instead of
// one per 4 KiB, and only the pages it touches count.
#pragma once

#include <cstddef>
#include <vector>

struct dxfMemNode {
  dxfMemNode* next;
  size_t used;
  size_t size;
  char* memory;
  bool mapped;  // a mapping of its own (else heap memory)
};

class dxfMemHandler {
 public:
  static constexpr size_t blockSize = 65536;
  static constexpr size_t largeRequest = 32768;
  static constexpr size_t bigBlockSize = size_t{4} << 20;
  static constexpr size_t bigBlocksAfter = size_t{8} << 20;

  dxfMemHandler();
  ~dxfMemHandler();
  dxfMemHandler(const dxfMemHandler&) = delete;
  dxfMemHandler& operator=(const dxfMemHandler&) = delete;

  // Null when memory cannot be had. `alignment` is a power of two.
  void* allocMem(size_t size, size_t alignment);
  // A copy of the text in pool memory; null for a null text or when memory runs out.
  char* allocString(const char* text);
  // The same for a text that is never changed in place: equal to the last one asked for,
  // it is that same copy (elements read one after another mostly have one owner).
  char* sharedString(const char* text);
  // True when `p` points into one of the pool's blocks.
  bool contains(const void* p) const;

 private:
  // Takes the memory into the pool's blocks (freed when no node can be had).
  dxfMemNode* track(char* memory, size_t size, bool mapped);
  dxfMemNode* newNode(size_t size);
  dxfMemNode* newBigNode();
  dxfMemNode* ordinary = nullptr;  // head: the block being filled
  size_t ordinaryBytes = 0;        // size of the ordinary blocks
  char* lastShared = nullptr;
  dxfMemNode* large = nullptr;
  struct Range {
    const char* begin;
    const char* end;
  };
  std::vector<Range> ranges;  // every block, sorted by address
};

// Zeroed memory for a large table (megabytes), laid out so that the system may back each
// whole 2 MiB of it with one page: filling it then takes a page fault per 2 MiB instead of
// one per 4 KiB. Null when none can be had; freed with dxfFreeLarge and the same size.
void* dxfAllocLarge(size_t size);
void dxfFreeLarge(void* memory, size_t size);

// Text helpers shared by the library: a copy from the pool when one is given, else from
// the heap (free it with dxfFreeString).
char* dxfCopyString(const char* text, dxfMemHandler* pool);
// Frees a heap copy; a copy that lives in `pool` is left to the pool.
void dxfFreeString(char* text, dxfMemHandler* pool);
