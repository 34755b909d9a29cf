#include "os/equipo.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace plataforma {

namespace {

constexpr size_t MAX_HILOS = 8;

// Set on the team's threads, and on a caller while its pass runs: a pass asked for there
// runs on that thread alone.
thread_local bool en_pasada = false;

class Equipo {
 public:
  ~Equipo() {
    {
      const std::lock_guard<std::mutex> l(m_);
      fin_ = true;
    }
    hay_trabajo_.notify_all();
    for (std::thread& t : hilos_) t.join();
  }

  void reparte(size_t maximo, const std::function<void(size_t)>& prepara,
               const std::function<void(size_t, size_t)>& trabajo) {
    std::unique_lock<std::mutex> libre(una_pasada_, std::defer_lock);
    size_t n = 1;
    if (maximo > 1 && !en_pasada && libre.try_lock()) n = std::min(maximo, reunir(maximo));
    prepara(n);
    if (n == 1) {
      trabajo(0, 1);
      return;
    }
    {
      const std::lock_guard<std::mutex> l(m_);
      trabajo_ = &trabajo;
      participantes_ = n;
      pendientes_ = n - 1;
      error_ = nullptr;
      ++turno_;
    }
    hay_trabajo_.notify_all();
    en_pasada = true;
    try {
      trabajo(0, n);
    } catch (...) {
      anota(std::current_exception());
    }
    en_pasada = false;
    std::unique_lock<std::mutex> l(m_);
    hecho_.wait(l, [this] { return pendientes_ == 0; });
    trabajo_ = nullptr;
    if (std::exception_ptr e = std::exchange(error_, nullptr)) std::rethrow_exception(e);
  }

 private:
  // Threads for a pass of `maximo` (the caller is one of them); how many there are.
  size_t reunir(size_t maximo) {
    const size_t querido = std::min({maximo, HilosDisponibles()}) - 1;
    while (hilos_.size() < querido) {
      try {
        // It starts at the passes after the last one given out (only a caller holding
        // una_pasada_ changes turno_).
        hilos_.emplace_back([this, i = hilos_.size() + 1, t = turno_] { bucle(i, t); });
      } catch (const std::system_error&) {
        break;  // as many as there are
      }
    }
    return hilos_.size() + 1;
  }

  void bucle(size_t indice, uint64_t visto) {
    en_pasada = true;
    std::unique_lock<std::mutex> l(m_);
    for (;;) {
      hay_trabajo_.wait(l, [&] { return fin_ || turno_ != visto; });
      if (fin_) return;
      visto = turno_;
      if (indice >= participantes_) continue;
      const std::function<void(size_t, size_t)>* trabajo = trabajo_;
      const size_t n = participantes_;
      l.unlock();
      try {
        (*trabajo)(indice, n);
      } catch (...) {
        anota(std::current_exception());
      }
      l.lock();
      if (--pendientes_ == 0) hecho_.notify_one();
    }
  }

  void anota(std::exception_ptr e) {
    const std::lock_guard<std::mutex> l(m_);
    if (!error_) error_ = std::move(e);
  }

  std::mutex una_pasada_;  // held by the caller of the pass running
  std::mutex m_;           // guards what follows
  std::condition_variable hay_trabajo_, hecho_;
  std::vector<std::thread> hilos_;
  const std::function<void(size_t, size_t)>* trabajo_ = nullptr;
  size_t participantes_ = 0, pendientes_ = 0;
  uint64_t turno_ = 0;
  std::exception_ptr error_;
  bool fin_ = false;
};

Equipo& ElEquipo() {
  static Equipo equipo;
  return equipo;
}

}  // namespace

void Reparte(size_t maximo, const std::function<void(size_t)>& prepara,
             const std::function<void(size_t, size_t)>& trabajo) {
  ElEquipo().reparte(maximo, prepara, trabajo);
}

size_t HilosDisponibles() { return std::clamp<size_t>(std::thread::hardware_concurrency(), 1, MAX_HILOS); }

}  // namespace plataforma
