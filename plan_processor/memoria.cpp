#include "memoria.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

void PreparaMemoriaDelProceso() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  // The sanitizers bring allocators of their own.
#else
  // Address space only: pages are taken when first written.
  constexpr size_t RESERVA = size_t(1) << 28;
  constexpr uintptr_t PAGINA_GRANDE = uintptr_t(1) << 21;
  if (!mallopt(M_MMAP_THRESHOLD, static_cast<int>(RESERVA)) ||
      !mallopt(M_TRIM_THRESHOLD, static_cast<int>(RESERVA * 4)) ||
      !mallopt(M_TOP_PAD, static_cast<int>(RESERVA)))
    return;
  // A block larger than the heap holds makes it grow by the reserve at once; freed, it
  // stays in the heap.
  void* bloque = std::malloc(RESERVA / 2);
  if (!bloque) return;
  const uintptr_t desde = (reinterpret_cast<uintptr_t>(bloque) + PAGINA_GRANDE - 1) & ~(PAGINA_GRANDE - 1);
  const uintptr_t hasta = reinterpret_cast<uintptr_t>(sbrk(0)) & ~(PAGINA_GRANDE - 1);
  // Only when the block came from the heap that sbrk grows (not from a mapping of its own).
  if (desde < hasta && hasta - desde <= 2 * RESERVA)
    (void)madvise(reinterpret_cast<void*>(desde), hasta - desde, MADV_HUGEPAGE);
  std::free(bloque);
#endif
}
