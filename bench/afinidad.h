// The cores a bench runs a child process on: the first n of those this process may use,
// so that a figure on 1 or 2 cores stands beside the one on all of them.
#pragma once

#include <sched.h>

namespace afinidad {

// The cores this process may use, and the first `n` of them (all for n <= 0).
inline cpu_set_t Primeros(int n) {
  cpu_set_t todos, elegidos;
  CPU_ZERO(&todos);
  CPU_ZERO(&elegidos);
  sched_getaffinity(0, sizeof todos, &todos);
  int tomados = 0;
  for (int c = 0; c < CPU_SETSIZE; ++c)
    if (CPU_ISSET(c, &todos) && (n <= 0 || tomados < n)) CPU_SET(c, &elegidos), ++tomados;
  return elegidos;
}

// How many cores this process may use.
inline int Todos() {
  const cpu_set_t c = Primeros(0);
  return CPU_COUNT(&c);
}

}  // namespace afinidad
