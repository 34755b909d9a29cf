// The same file parsed again and again in a long-lived process, by the XML document library
// and by pugixml, each parser in a process of its own (what one frees would otherwise
// serve the other's next parse): the first parse, then the best and the median of the
// next ones, in processor time of the thread, with the page faults of each. Not run by
// make bench: a tool to see what a parser pays for its memory once the process is warm.
//   relectura_xml [-n PARSES] FILE...
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "xmlParser.h"

namespace {

double Reloj() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

long Fallos() {
  rusage u;
  getrusage(RUSAGE_SELF, &u);
  return u.ru_minflt;
}

struct Medida {
  double segundos;
  long fallos;
};

struct Resumen {
  Medida primera;
  double mejor, mediana;
  long fallosMediana;
};

template <class F>
Resumen Mide(int veces, F lee) {
  auto una = [&] {
    const long f0 = Fallos();
    const double t0 = Reloj();
    lee();
    const double t = Reloj() - t0;
    return Medida{t, Fallos() - f0};
  };
  Resumen r{};
  r.primera = una();
  std::vector<double> t;
  std::vector<long> f;
  for (int i = 0; i < veces; ++i) {
    const Medida m = una();
    t.push_back(m.segundos);
    f.push_back(m.fallos);
  }
  std::sort(t.begin(), t.end());
  std::sort(f.begin(), f.end());
  r.mejor = t.front();
  r.mediana = t[t.size() / 2];
  r.fallosMediana = f[f.size() / 2];
  return r;
}

// Runs f in a child process and brings back what it measured.
template <class F>
bool EnProceso(F f, Resumen* r) {
  int tubo[2];
  if (::pipe(tubo) != 0) return false;
  const pid_t pid = ::fork();
  if (pid < 0) return false;
  if (pid == 0) {
    ::close(tubo[0]);
    const Resumen x = f();
    const ssize_t escrito = ::write(tubo[1], &x, sizeof x);
    ::_exit(escrito == static_cast<ssize_t>(sizeof x) ? 0 : 1);
  }
  ::close(tubo[1]);
  const ssize_t leido = ::read(tubo[0], r, sizeof *r);
  ::close(tubo[0]);
  int estado = 0;
  ::waitpid(pid, &estado, 0);
  return leido == static_cast<ssize_t>(sizeof *r) && WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  int veces = 20;
  int i = 1;
  if (argc > 2 && std::strcmp(argv[1], "-n") == 0) {
    veces = std::max(1, std::atoi(argv[2]));
    i = 3;
  }
  if (i >= argc) {
    std::fprintf(stderr, "usage: relectura_xml [-n PARSES] FILE...\n");
    return 2;
  }
  std::printf("%-40s %-8s | %9s %7s | %9s %9s %7s\n", "file", "parser", "first ms", "faults", "best ms",
              "median ms", "faults");
  for (; i < argc; ++i) {
    const char* ruta = argv[i];
    Resumen x{}, p{};
    const bool bienX =
        EnProceso([&] { return Mide(veces, [&] { XMLNode n = XMLNode::parseFile(ruta); }); }, &x);
    const bool bienP = EnProceso(
        [&] {
          return Mide(veces, [&] {
            pugi::xml_document d;
            d.load_file(ruta);
          });
        },
        &p);
    if (!bienX || !bienP) {
      std::fprintf(stderr, "relectura_xml: the parsing processes failed on %s\n", ruta);
      return 1;
    }
    std::string nombre = ruta;
    if (nombre.size() > 40) nombre = "..." + nombre.substr(nombre.size() - 37);
    for (const auto& [quien, r] : {std::pair<const char*, const Resumen&>{"XMLNode", x}, {"pugixml", p}})
      std::printf("%-40s %-8s | %9.3f %7ld | %9.3f %9.3f %7ld\n", nombre.c_str(), quien,
                  r.primera.segundos * 1e3, r.primera.fallos, r.mejor * 1e3, r.mediana * 1e3,
                  r.fallosMediana);
    std::printf("%-40s %-8s | %9.2f %7s | %9.2f %9.2f\n", "", "ratio",
                x.primera.segundos / p.primera.segundos, "", x.mejor / p.mejor, x.mediana / p.mediana);
  }
  return 0;
}
