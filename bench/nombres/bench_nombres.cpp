// One output's registry of names (plataforma::NOMBRES_PROPIOS) asked for runs of names
// alike: namesakes' pieces ("Sala" n times), IDF zones of one name, and IDF zones whose
// names differ only after the 100 characters EnergyPlus keeps (each a name of its own to
// the user, one name to the IDF). Each run is timed three times; the median, and the time
// per name, which must stay about the same as the run grows.
//   bench_nombres [NAMES...]     (default 4000 8000 16000 50000)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "os/nombres_propios.h"

namespace {

using plataforma::NOMBRES_PROPIOS;

struct SERIE {
  const char* que;
  const plataforma::REGLA_NOMBRES& regla;
  bool distintos;  // each name differs after the first 100 characters
};

double Segundos(const SERIE& s, int n) {
  const std::string comun = std::string(100, 'x');
  std::vector<std::string> bases;
  bases.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) bases.push_back(s.distintos ? comun + std::to_string(i) : std::string("Sala"));
  const auto t0 = std::chrono::steady_clock::now();
  NOMBRES_PROPIOS registro(s.regla);
  size_t largo = 0;
  for (const std::string& b : bases) largo += registro.Numerado(b).size();
  const auto t1 = std::chrono::steady_clock::now();
  if (largo == 0) std::abort();
  return std::chrono::duration<double>(t1 - t0).count();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> tamanos;
  for (int i = 1; i < argc; ++i) tamanos.push_back(std::atoi(argv[i]));
  if (tamanos.empty()) tamanos = {4000, 8000, 16000, 50000};
  const SERIE series[] = {
      {"pieces of one name", plataforma::REGLA_PIEZA, false},
      {"IDF zones of one name", plataforma::REGLA_IDF, false},
      {"IDF zones alike in 100 characters", plataforma::REGLA_IDF, true},
  };
  std::printf("%-36s %8s %12s %14s\n", "run", "names", "median s", "us per name");
  for (const SERIE& s : series)
    for (int n : tamanos) {
      std::vector<double> t;
      for (int k = 0; k < 3; ++k) t.push_back(Segundos(s, n));
      std::sort(t.begin(), t.end());
      std::printf("%-36s %8d %12.4f %14.3f\n", s.que, n, t[1], 1e6 * t[1] / n);
    }
  return 0;
}
