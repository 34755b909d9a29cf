// Memory pool of a model: many small objects and strings served from 64 KiB blocks and
// released all at once when the pool is destroyed.
#pragma once

#include <cstddef>
#include <vector>

struct dxfMemNode {
  dxfMemNode* next;
  size_t used;
  size_t size;
  char* memory;
};

class dxfMemHandler {
 public:
  static constexpr size_t blockSize = 65536;
  static constexpr size_t largeRequest = 32768;

  dxfMemHandler();
  ~dxfMemHandler();
  dxfMemHandler(const dxfMemHandler&) = delete;
  dxfMemHandler& operator=(const dxfMemHandler&) = delete;

  // Null when memory cannot be had. `alignment` is a power of two.
  void* allocMem(size_t size, size_t alignment);
  // A copy of the text in pool memory; null for a null text or when memory runs out.
  char* allocString(const char* text);
  // True when `p` points into one of the pool's blocks.
  bool contains(const void* p) const;

 private:
  dxfMemNode* newNode(size_t size);
  dxfMemNode* ordinary = nullptr;  // head: the block being filled
  dxfMemNode* large = nullptr;
  struct Range { const char* begin; const char* end; };
  std::vector<Range> ranges;  // every block, sorted by address
};

// Text helpers shared by the library: a copy from the pool when one is given, else from
// the heap (free it with dxfFreeString).
char* dxfCopyString(const char* text, dxfMemHandler* pool);
// Frees a heap copy; a copy that lives in `pool` is left to the pool.
void dxfFreeString(char* text, dxfMemHandler* pool);
