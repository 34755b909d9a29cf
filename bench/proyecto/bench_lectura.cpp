// The project model's read, on one thread, against pugixml's parse of the same file, on
// projects Trazor makes from grid plans (1, 5 and 20 storeys of 13 x 7 = 91 rooms, 200
// storeys of 5 x 4 = 20 rooms), measured on 1 core, on 2 and on every core the process
// may use (each set in a process of its own, pinned with sched_setaffinity as `taskset`
// pins one). Each file is read in interleaved rounds (pugixml, model, pugixml, ...) in a
// process that keeps what it frees; the figures are medians of the rounds. They are
// wall-clock times: on a machine busy with other work, the pinned core is shared, and
// the figures are only as steady as that core is free.
// Goals, each printed with its figure and MET or MISSED:
//  1. On one core, the read of every size within 5 times pugixml's parse, and its cost per
//     megabyte flat: 200 storeys at most 1.3 times the per-MB cost of 20.
//  2. The read is right without anything of a class skipped: the file saved from the usual
//     read is byte for byte the one saved from a read where every element makes its whole
//     variable list as its constructor does.
//  5. The figures of 1, 2 and every core side by side (the read within 5 times on each).
//   bench_lectura            BENCH_PROYECTO_KEEP=1 keeps the folders.
#include "proyecto_grande.h"

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "OBJ2XML.h"
#include "XML2OBJ.h"
#include "XML_PROYECTO.h"
#include "os/memoria.h"
#include "cronometro.h"

namespace fs = std::filesystem;

namespace {

using namespace cronometro;

const std::string PLANTILLA_DXF = SOURCE_DIR "/data/recursos/vacio.dxf";
const std::string TRAZOR = PROGRAM_DIR "/recursos/Trazor";

struct Proyecto {
  int plantas, nx, ny;
  fs::path carpeta;
  std::string xml;
  double megas = 0;
};

// One file's figures on one set of cores.
struct Medida {
  double pugixml = 0, modelo = 0;  // seconds, medians
  double ratio() const { return modelo / pugixml; }
};

double Mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

// Interleaved rounds of pugixml's parse and the model's read of `ruta`.
Medida Mide(const std::string& ruta, int rondas) {
  std::vector<double> pugi, modelo;
  for (int r = 0; r < rondas; ++r) {
    {
      auto* d = new pugi::xml_document();
      const auto t = Reloj::now();
      d->load_file(ruta.c_str());
      pugi.push_back(Segundos(t));
      delete d;
    }
    {
      auto* p = new XML_PROYECTO();
      const auto t = Reloj::now();
      plataforma::PreparaMemoria(XML2OBJ::MemoriaParaLeer(ruta));
      (void)XML2OBJ(ruta, p, true).leer();
      modelo.push_back(Segundos(t));
      delete p;
    }
  }
  return {Mediana(pugi), Mediana(modelo)};
}

// The cores this process may use.
std::vector<int> Nucleos() {
  cpu_set_t s;
  CPU_ZERO(&s);
  std::vector<int> n;
  if (sched_getaffinity(0, sizeof s, &s) != 0) return n;
  for (int c = 0; c < CPU_SETSIZE; ++c)
    if (CPU_ISSET(c, &s)) n.push_back(c);
  return n;
}

// Measures every project in a child pinned to `nucleos`; empty when the child failed.
std::vector<Medida> EnNucleos(const std::vector<Proyecto>& proyectos, const std::vector<int>& nucleos) {
  int tubo[2];
  if (pipe(tubo) != 0) return {};
  std::fflush(stdout);
  const pid_t hijo = fork();
  if (hijo == 0) {
    close(tubo[0]);
    cpu_set_t s;
    CPU_ZERO(&s);
    for (int c : nucleos) CPU_SET(c, &s);
    if (sched_setaffinity(0, sizeof s, &s) != 0) _exit(2);
    MemoriaQueSeQueda();
    std::ostringstream o;
    for (const Proyecto& p : proyectos) {
      Mide(p.xml, 2);  // warm: the file in the page cache, the heap grown
      const Medida m = Mide(p.xml, p.megas > 5 ? 7 : 15);
      o << m.pugixml << " " << m.modelo << "\n";
    }
    const std::string t = o.str();
    const bool escrito = write(tubo[1], t.data(), t.size()) == static_cast<ssize_t>(t.size());
    _exit(escrito ? 0 : 3);
  }
  close(tubo[1]);
  std::string t;
  char b[4096];
  for (ssize_t n; (n = read(tubo[0], b, sizeof b)) > 0;) t.append(b, static_cast<size_t>(n));
  close(tubo[0]);
  int estado = 0;
  if (hijo < 0 || waitpid(hijo, &estado, 0) < 0 || !WIFEXITED(estado) || WEXITSTATUS(estado) != 0) return {};
  std::vector<Medida> r;
  std::istringstream i(t);
  Medida m;
  while (i >> m.pugixml >> m.modelo) r.push_back(m);
  if (r.size() != proyectos.size()) return {};
  return r;
}

bool todo_bien = true;
void Meta(const char* que, double valor, double limite, const char* unidad) {
  const bool ok = valor <= limite;
  todo_bien = todo_bien && ok;
  std::printf("  %-62s %7.3f %s (goal <= %.3g) %s\n", que, valor, unidad, limite, ok ? "MET" : "MISSED");
}

// Whether the file saved from the usual read equals the one saved from the exact read, in
// which every element builds its whole variable list and no shortcut is taken.
bool GuardadosIguales(const Proyecto& p) {
  auto guarda = [&](XML2OBJ::Modo modo, const char* nombre) {
    XML_PROYECTO m;
    plataforma::PreparaMemoria(XML2OBJ::MemoriaParaLeer(p.xml));
    XML2OBJ lector(p.xml, &m, true, modo);
    const plataforma::Resultado leido = lector.leer();
    const fs::path ruta = p.carpeta / nombre;
    m.name = p.xml;
    if (!leido.correcto || !OBJ2XML(ruta.string(), &m).escribir()) return std::string("-");
    std::ifstream f(ruta, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  };
  const std::string usual = guarda(XML2OBJ::Modo::RAPIDA, "usual.xml"),
                    entera = guarda(XML2OBJ::Modo::EXACTA, "entera.xml");
  return usual != "-" && usual == entera;
}

}  // namespace

int main() {
  std::setlocale(LC_NUMERIC, "C");
  if (!fs::exists(TRAZOR)) {
    std::fprintf(stderr, "bench_lectura: %s is missing: build Trazor first\n", TRAZOR.c_str());
    return 1;
  }
  std::vector<Proyecto> proyectos;
  for (auto [plantas, nx, ny] : {std::tuple{1, 13, 7}, {5, 13, 7}, {20, 13, 7}, {200, 5, 4}}) {
    Proyecto p{plantas,
               nx,
               ny,
               fs::temp_directory_path() /
                   ("bench_lectura_" + std::to_string(plantas) + "_" + std::to_string(getpid())),
               "",
               0.0};
    p.xml = proyecto_grande::Genera(p.carpeta, plantas, nx, ny, TRAZOR, PLANTILLA_DXF);
    if (p.xml.empty()) {
      std::fprintf(stderr, "bench_lectura: Trazor did not make the project in %s\n", p.carpeta.c_str());
      return 1;
    }
    p.megas = static_cast<double>(fs::file_size(p.xml)) / 1e6;
    proyectos.push_back(p);
  }
  const std::vector<int> todos = Nucleos();
  struct Conjunto {
    std::string nombre;
    std::vector<int> nucleos;
    std::vector<Medida> medidas;
  };
  std::vector<Conjunto> conjuntos;
  conjuntos.push_back({"1 core", {todos.at(0)}, {}});
  if (todos.size() >= 2) conjuntos.push_back({"2 cores", {todos[0], todos[1]}, {}});
  if (todos.size() > 2) conjuntos.push_back({std::to_string(todos.size()) + " cores", todos, {}});
  std::printf("Project model read, one thread, against pugixml's parse (medians of interleaved rounds)\n");
  for (Conjunto& c : conjuntos) {
    c.medidas = EnNucleos(proyectos, c.nucleos);
    if (c.medidas.empty()) {
      std::fprintf(stderr, "bench_lectura: the measuring process on %s failed\n", c.nombre.c_str());
      return 1;
    }
  }
  std::printf("  %-24s", "storeys x rooms, MB");
  for (const Conjunto& c : conjuntos) std::printf(" | %-31s", c.nombre.c_str());
  std::printf("\n  %-24s", "");
  for (size_t k = 0; k < conjuntos.size(); ++k)
    std::printf(" | %8s %8s %5s %7s", "pugixml", "model", "x", "ms/MB");
  std::printf("\n");
  for (size_t i = 0; i < proyectos.size(); ++i) {
    const Proyecto& p = proyectos[i];
    char t[64];
    std::snprintf(t, sizeof t, "%d x %d, %.1f MB", p.plantas, p.nx * p.ny, p.megas);
    std::printf("  %-24s", t);
    for (const Conjunto& c : conjuntos) {
      const Medida& m = c.medidas[i];
      std::printf(" | %8.4f %8.4f %5.2f %7.2f", m.pugixml, m.modelo, m.ratio(), m.modelo * 1e3 / p.megas);
    }
    std::printf("\n");
  }
  auto peor = [&](const Conjunto& c) {
    double r = 0;
    for (const Medida& m : c.medidas) r = std::max(r, m.ratio());
    return r;
  };
  const std::vector<Medida>& uno = conjuntos[0].medidas;
  const size_t i20 = 2, i200 = 3;
  const double por_mega =
      (uno[i200].modelo / proyectos[i200].megas) / (uno[i20].modelo / proyectos[i20].megas);
  std::printf("Goal 1: the read on one thread, on one core\n");
  Meta("model read / pugixml parse, worst size, 1 core", peor(conjuntos[0]), 5.0, "x");
  Meta("cost per MB, 200 storeys / 20 storeys, 1 core", por_mega, 1.3, "x");
  std::printf("Goal 2: the usual read saves what the exact read saves\n");
  int iguales = 0;
  for (const Proyecto& p : proyectos) iguales += GuardadosIguales(p);
  const bool ok2 = iguales == static_cast<int>(proyectos.size());
  todo_bien = todo_bien && ok2;
  std::printf("  %-62s %3d of %zu %s\n", "files saved alike", iguales, proyectos.size(),
              ok2 ? "MET" : "MISSED");
  std::printf("Goal 5: the read on 1, 2 and every core\n");
  for (const Conjunto& c : conjuntos) {
    const std::string que = "model read / pugixml parse, worst size, " + c.nombre;
    Meta(que.c_str(), peor(c), 5.0, "x");
  }
  for (const Proyecto& p : proyectos) {
    if (std::getenv("BENCH_PROYECTO_KEEP")) std::printf("kept: %s\n", p.carpeta.c_str());
    else fs::remove_all(p.carpeta);
  }
  std::printf(todo_bien ? "bench_lectura: every goal MET\n" : "bench_lectura: some goals MISSED\n");
  return 0;
}
