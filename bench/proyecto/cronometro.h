// The clock the project benches share: seconds since a moment, and a read timed alone and
// with the destruction of what it made.
#pragma once

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>

namespace cronometro {

using Reloj = std::chrono::steady_clock;

inline double Segundos(Reloj::time_point desde) {
  return std::chrono::duration<double>(Reloj::now() - desde).count();
}

// A read timed alone and with the destruction of what it made, each the best of `veces`
// runs: `prepara` (outside the clock) makes what is read into, `lee` is timed, `mide` reads
// what the read made (outside the clock), and `destruye` is timed on its own.
struct Tiempos {
  double lectura = 1e9, con_destruccion = 1e9;
  long fallos = 0;  // page faults of the fastest read
};

// A long-lived process keeps what it frees for its next rounds: the C library otherwise
// gives the top of its heap back to the system after a large free, and maps large blocks
// apart, so that whichever side of a race freed last would pay page faults on its next
// round, depending on what ran before it. Called once, before any round.
inline void MemoriaQueSeQueda() {
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
}

inline long FallosDePagina() {
  rusage u;
  getrusage(RUSAGE_SELF, &u);
  return u.ru_minflt + u.ru_majflt;
}
template <class Prepara, class Lee, class Mide, class Destruye>
Tiempos MejorLectura(int veces, Prepara prepara, Lee lee, Mide mide, Destruye destruye) {
  Tiempos t;
  for (int i = 0; i < veces; ++i) {
    prepara();
    const long f0 = FallosDePagina();
    const auto inicio = Reloj::now();
    lee();
    const double lectura = Segundos(inicio);
    const long fallos = FallosDePagina() - f0;
    mide();
    const auto fin = Reloj::now();
    destruye();
    if (lectura < t.lectura) t.fallos = fallos;
    t.lectura = std::min(t.lectura, lectura);
    t.con_destruccion = std::min(t.con_destruccion, lectura + Segundos(fin));
  }
  return t;
}

}  // namespace cronometro
