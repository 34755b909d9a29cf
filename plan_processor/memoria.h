// How the program's memory is laid out for a run: Trazor builds the whole building in
// memory (hundreds of thousands of small records, output texts of tens of megabytes) and
// then ends, so the time it spends taking pages from the system counts.
#pragma once

// Sets the allocator up for such a run: the heap reserves its address space in one large
// step, keeps what is freed for the next allocation instead of giving it back, serves
// large blocks too, and asks the system for transparent huge pages over it (where the
// system offers them on request; elsewhere nothing changes). Called once, at start.
void PreparaMemoriaDelProceso();
