// Threads kept for the whole process to share out a pass over many elements (a large
// project's ids and derived values): a pass does not wait for threads to be made, and the
// threads keep what they set up (their stacks, their tables of remembered values).
#pragma once

#include <cstddef>
#include <functional>

namespace plataforma {

// Runs trabajo(h, n) for h = 0 ... n-1 at once, h = 0 on the calling thread, and returns
// when every one has returned. n is at most `maximo` and at most the threads the machine
// runs at once (8 at the most); n is 1 (the calling thread alone) when another pass is
// running, from inside a pass, or when no thread can be had. `prepara(n)` runs first, on
// the calling thread (what the n share: a barrier for n, say). The first exception thrown
// by any of them is thrown again here, once all have returned; a `trabajo` that waits on
// the others (a barrier) must not let one escape before it has done its waiting.
void Reparte(size_t maximo, const std::function<void(size_t n)>& prepara,
             const std::function<void(size_t h, size_t n)>& trabajo);

// The most threads Reparte may give a pass on this machine.
size_t HilosDisponibles();

// The items [desde, hasta) of `total` that share h of n takes: the shares follow one
// another in order, as even as they can be.
struct Tramo {
  size_t desde, hasta;
};
inline Tramo TramoDe(size_t total, size_t h, size_t n) {
  const size_t trozo = (total + n - 1) / n;
  const size_t desde = h * trozo < total ? h * trozo : total;
  return {desde, desde + trozo < total ? desde + trozo : total};
}

}  // namespace plataforma
