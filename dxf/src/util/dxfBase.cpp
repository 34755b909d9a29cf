/*
 * Provides the assertion failure handler, a count of allocation failures, and allocation for
 * dxfBase objects that uses a dxfMemHandler pool when one is given and the global heap otherwise.
 */
#include "dxf/util/dxfBase.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "dxf/util/dxfAssert.h"
#include "dxf/util/dxfMemHandler.h"

namespace dxfDetail {
void assertionFailed(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: assertion failed: %s\n", file, line, condition);
  std::fflush(stderr);
  std::abort();
}
}  // namespace dxfDetail

namespace {
std::atomic<unsigned long> faltasDeMemoria{0};
}

void dxfFaltaMemoria() { faltasDeMemoria.fetch_add(1, std::memory_order_relaxed); }

unsigned long dxfFaltasDeMemoria() { return faltasDeMemoria.load(std::memory_order_relaxed); }

void* dxfBase::operator new(size_t size, dxfMemHandler* pool, size_t alignment) {
  if (pool) {
    // Pool memory is aligned to at least dxfObjectAlignment, and a null result throws. Without a
    // pool the alignment argument goes unused.
    void* p = pool->allocMem(size, alignment < dxfObjectAlignment ? dxfObjectAlignment : alignment);
    if (!p) throw std::bad_alloc();
    return p;
  }
  return ::operator new(size);
}

void* dxfBase::operator new(size_t size) { return ::operator new(size); }

void dxfBase::operator delete(void* p) { ::operator delete(p); }

void dxfBase::operator delete(void* p, dxfMemHandler* pool, size_t) {
  // Runs only when a constructor throws after the matching placement new. Pool memory is left to
  // the pool.
  if (!pool) ::operator delete(p);
}

void dxfBase::operator delete(void* p, dxfMemHandler* pool) {
  if (!pool) ::operator delete(p);
}

void dxfDestroy(dxfBase* object, dxfMemHandler* pool) {
  if (!object) return;
  // Pool-owned objects only have their destructor run, because their memory stays with the pool.
  if (pool && pool->contains(object)) object->~dxfBase();
  else delete object;
}
