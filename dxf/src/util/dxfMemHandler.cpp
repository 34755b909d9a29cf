#include "dxf/util/dxfMemHandler.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

dxfMemHandler::dxfMemHandler() { ordinary = newNode(blockSize); }

dxfMemHandler::~dxfMemHandler() {
  for (dxfMemNode* list : {ordinary, large}) {
    while (list) {
      dxfMemNode* next = list->next;
      std::free(list->memory);
      delete list;
      list = next;
    }
  }
}

dxfMemNode* dxfMemHandler::newNode(size_t size) {
  char* memory = static_cast<char*>(std::malloc(size > 0 ? size : 1));
  if (!memory) return nullptr;
  dxfMemNode* node = new (std::nothrow) dxfMemNode{nullptr, 0, size, memory};
  if (!node) {
    std::free(memory);
    return nullptr;
  }
  Range r{memory, memory + size};
  ranges.insert(std::upper_bound(ranges.begin(), ranges.end(), r,
                                 [](const Range& a, const Range& b) { return a.begin < b.begin; }),
                r);
  return node;
}

void* dxfMemHandler::allocMem(size_t size, size_t alignment) {
  if (size > largeRequest) {
    dxfMemNode* node = newNode(size);
    if (!node) return nullptr;
    node->used = size;
    node->next = large;
    large = node;
    return node->memory;
  }
  auto serve = [&](dxfMemNode* node) -> void* {
    if (!node) return nullptr;
    size_t used = node->used;
    if (alignment > 1) used = (used + alignment - 1) & ~(alignment - 1);
    if (used > node->size || node->size - used < size) return nullptr;
    node->used = used + size;
    return node->memory + used;
  };
  if (void* p = serve(ordinary)) return p;
  dxfMemNode* node = newNode(blockSize);
  if (!node) return nullptr;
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

bool dxfMemHandler::contains(const void* p) const {
  const char* c = static_cast<const char*>(p);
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
  if (pool && pool->contains(text)) return;
  std::free(text);
}
