// The threads kept to share out a pass: every share runs once, on as many threads as the
// machine gives (the caller among them); a pass asked for from inside one, or while
// another runs, gets the calling thread alone; an exception comes back to the caller once
// every share has ended.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "os/equipo.h"

using plataforma::HilosDisponibles;
using plataforma::Reparte;

TEST(Equipo, CadaParteUnaVezConElQueLlamaEntreLosHilos) {
  for (size_t maximo : {size_t{1}, size_t{2}, size_t{4}, size_t{64}}) {
    size_t hilos = 0;
    std::vector<std::atomic<int>> veces(64);
    std::atomic<int> en_el_que_llama{0};
    const std::thread::id yo = std::this_thread::get_id();
    Reparte(
        maximo, [&](size_t n) { hilos = n; },
        [&](size_t h, size_t n) {
          EXPECT_EQ(n, hilos);
          ++veces[h];
          if (std::this_thread::get_id() == yo) en_el_que_llama += static_cast<int>(h) + 1;
        });
    EXPECT_GE(hilos, 1u);
    EXPECT_LE(hilos, std::min(maximo, HilosDisponibles()));
    for (size_t h = 0; h < veces.size(); ++h) EXPECT_EQ(veces[h], h < hilos ? 1 : 0) << maximo << " " << h;
    EXPECT_EQ(en_el_que_llama, 1);  // share 0, and only it
  }
}

TEST(Equipo, DentroDeUnaPasadaOtraVaSola) {
  std::atomic<int> dentro{0};
  Reparte(
      4, [](size_t) {},
      [&](size_t, size_t) {
        Reparte(
            4, [](size_t n) { EXPECT_EQ(n, 1u); },
            [&](size_t h, size_t n) {
              EXPECT_EQ(h, 0u);
              EXPECT_EQ(n, 1u);
              ++dentro;
            });
      });
  EXPECT_GE(dentro, 1);
}

TEST(Equipo, PasadasALaVezDesdeVariosHilos) {
  std::atomic<int> partes{0}, pasadas{0};
  std::vector<std::thread> llamadores;
  for (int i = 0; i < 4; ++i)
    llamadores.emplace_back([&] {
      for (int k = 0; k < 50; ++k) {
        size_t hilos = 0;
        std::atomic<size_t> hechas{0};
        Reparte(
            4, [&](size_t n) { hilos = n; }, [&](size_t, size_t) { ++hechas; });
        EXPECT_EQ(hechas, hilos);
        partes += static_cast<int>(hechas);
        ++pasadas;
      }
    });
  for (std::thread& t : llamadores) t.join();
  EXPECT_EQ(pasadas, 200);
  EXPECT_GE(partes, 200);
}

TEST(Equipo, LaExcepcionVuelveCuandoTodasHanAcabado) {
  std::atomic<int> acabadas{0};
  size_t hilos = 0;
  EXPECT_THROW(Reparte(
                   4, [&](size_t n) { hilos = n; },
                   [&](size_t h, size_t n) {
                     ++acabadas;
                     if (h == n - 1) throw std::runtime_error("parte");
                   }),
               std::runtime_error);
  EXPECT_EQ(acabadas, static_cast<int>(hilos));
  // The team still works afterwards.
  std::atomic<int> despues{0};
  Reparte(
      4, [](size_t) {}, [&](size_t, size_t) { ++despues; });
  EXPECT_GE(despues, 1);
}
