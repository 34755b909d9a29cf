// The run's log "PROCESS_FILE.txt": one stream for the whole program, opened only when
// the control file asks for it. Writing while it is closed has no effect.
#pragma once

#include <fstream>

extern std::ofstream registro;
