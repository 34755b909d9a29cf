#include "memoria.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace plataforma {

void PreparaMemoria(size_t bytes) {
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
  constexpr size_t MINIMO = size_t(8) << 20, MAXIMO = size_t(1) << 30;
  constexpr size_t PAGINA_GRANDE = size_t(2) << 20;
  // Blocks below the largest threshold the allocator takes for mapping a block apart, so
  // that they come from the heap and grow it.
  constexpr size_t TROZO = size_t(16) << 20;
  if (bytes < MINIMO) return;
  if (bytes > MAXIMO) bytes = MAXIMO;
  static std::mutex guarda;
  const std::lock_guard<std::mutex> cerrojo(guarda);
  // The free room at the heap's end.
  if (mallinfo2().keepcost >= bytes) return;
  // Blocks of up to 32 MiB from the heap, and the heap's end kept when freed (up to what
  // is asked here): the room serves this read and the next ones.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, static_cast<int>(bytes + TROZO));
  std::vector<void*> trozos;
  trozos.reserve(bytes / TROZO + 1);
  for (size_t hecho = 0; hecho < bytes; hecho += TROZO) {
    void* p = std::malloc(TROZO);
    if (!p) break;
    trozos.push_back(p);
  }
  for (auto it = trozos.rbegin(); it != trozos.rend(); ++it) std::free(*it);
  // The heap's end as it is now, free; the kernel's 2 MiB pages wanted there.
  const auto fin = reinterpret_cast<uintptr_t>(sbrk(0));
  const size_t libre = mallinfo2().keepcost;
  if (fin == UINTPTR_MAX || libre < PAGINA_GRANDE || libre > fin) return;
  const uintptr_t desde = (fin - libre + PAGINA_GRANDE - 1) & ~(PAGINA_GRANDE - 1);
  const uintptr_t hasta = fin & ~(PAGINA_GRANDE - 1);
  if (hasta > desde) madvise(reinterpret_cast<void*>(desde), hasta - desde, MADV_HUGEPAGE);
#else
  (void)bytes;
#endif
}

}  // namespace plataforma
