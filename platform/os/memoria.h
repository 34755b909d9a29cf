// Room on the heap for what a large read, write or run is about to make.
#pragma once

#include <cstddef>

namespace plataforma {

// A large project file becomes hundreds of thousands of small blocks, nearly all on memory
// the process touches for the first time: on 4 KiB pages that is a page fault every few
// elements (tens of microseconds each on a virtual machine) and, once read, a model spread
// over more pages than the processor's address cache holds (a save's document tree too).
// Before such a read or write the heap is given `bytes` of room at its end at once, which
// the kernel may back with 2 MiB pages; the room stays with the process when freed, for
// the next one. Does nothing for less than 8 MB, when the heap already has the room, or
// where the C library or the kernel offers no such thing.
void PreparaMemoria(size_t bytes);

}  // namespace plataforma
