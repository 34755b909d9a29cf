// Large projects, as Trazor makes them from grid plans (rooms of 4 x 4 m, a window on every
// façade edge):
//  - 1, 5 and 20 storeys of 13 x 7 = 91 rooms: Vorlant (offscreen) opens each, selects a
//    space with the 3D view on and saves it; the open time must grow linearly with the
//    rooms. Bars at 20 storeys (1,820 rooms): open under 3 s, select under 0.2 s, save
//    under 1 s.
//  - every size: the XML document library's first parse of the file against pugixml's,
//    each right after parsing the catalogue (bar: at most 1.2 times); then, in a process
//    that keeps what it frees, the model's read against pugixml's parse of the same file
//    (bar: at most 5 times) and the heap it holds (bar: at most 15 times the file).
//  - 200 storeys of 5 x 4 = 20 rooms (4,000 spaces): the composed IDF and the
//    ".ctehexml" each written in under 2 s.
//  - 20 and 88 storeys of 13 x 7 rooms (1,820 and 8,008 rooms): Vorlant in a process of its
//    own on 1, 2 and all cores, each goal with MET or MISSED: at 8,008 rooms open under
//    1.5 s, the first click on a space with the 3D view on under 0.1 s (0.05 s at 1,820),
//    later clicks under 0.05 s, save under 1 s, peak memory under 600 MB.
//   bench_proyecto            BENCH_PROYECTO_KEEP=1 keeps the folders.
//   bench_proyecto vorlant    only the Vorlant goals.

// The DXF headers come before Qt's, whose keyword macros they would otherwise meet.
#include "proyecto_grande.h"
#include "main_window/control.h"
#include "main_window/gestos.h"

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "OBJ2CTEHEXML.h"
#include "OBJ2XML.h"
#include "../afinidad.h"
#include "cronometro.h"
#include "Unit1.h"
#include "guardado_proyecto.h"
#include "XML2OBJ.h"
#include "XML_GEOMETRIA.h"
#include "XML_PROYECTO.h"
#include "os/memoria.h"
#include "formularios.h"
#include "idf.h"
#include "main_window/usa_planos.h"
#include "ui/dialogos.h"
#include "xmlParser.h"

namespace fs = std::filesystem;

namespace {

using namespace cronometro;

const std::string PLANTILLA_DXF = SOURCE_DIR "/data/recursos/vacio.dxf";
const std::string TRAZOR = PROGRAM_DIR "/recursos/Trazor";
const std::string BASEDATOS = PROGRAM_DIR "/database";

size_t Montón() { return mallinfo2().uordblks; }

// The fastest of `veces` runs.
template <class F>
double Mejor(int veces, F f) {
  double mejor = 1e9;
  for (int i = 0; i < veces; ++i) {
    const auto t = Reloj::now();
    f();
    mejor = std::min(mejor, Segundos(t));
  }
  return mejor;
}

bool todo_bien = true;
// Each figure is printed with the limit it is checked against. A goal (Meta) is what a user
// of Vorlant must get on a machine of two cores: seconds waited, or the memory a project
// holds, MET or MISSED. A bar (Barra) is a ceiling a figure must stay under: a ratio to the
// outside library raced in the same process (pugixml's parse of the same file), the memory
// per megabyte of file, or the seconds of a writer; ok or MISSED.
void Meta(const char* que, double valor, double limite, const char* unidad) {
  const bool ok = valor < limite;
  todo_bien = todo_bien && ok;
  std::printf("    %-44s %9.3f %s (goal < %.3g) %s\n", que, valor, unidad, limite, ok ? "MET" : "MISSED");
}
void Barra(const char* que, double valor, double limite, const char* unidad) {
  const bool ok = valor <= limite;
  todo_bien = todo_bien && ok;
  std::printf("    %-44s %9.3f %s (bar %.3g) %s\n", que, valor, unidad, limite, ok ? "ok" : "MISSED");
}

struct Hecho {
  int plantas, nx, ny;
  std::string xml;
  fs::path carpeta;
};

Hecho Genera(int plantas, int nx, int ny) {
  Hecho h{plantas, nx, ny, "",
          fs::temp_directory_path() / ("bench_proyecto_" + std::to_string(plantas) + "x" +
                                       std::to_string(nx * ny) + "_" + std::to_string(getpid()))};
  h.xml = proyecto_grande::Genera(h.carpeta, plantas, nx, ny, TRAZOR, PLANTILLA_DXF);
  return h;
}

// Each parser's first parse of the project in a long-lived process, as the window program
// makes it: the catalogue, then a copy of the project that nothing has read yet. The two
// parsers take turns at going first, each parsing the catalogue right before its own first
// parse (so that the heap it meets is what its own catalogue left, not what the other
// parser freed); processor time of the thread and page faults of the project's parse.
// Returns the median of the rounds' ratios (the ratio of one 0.3 ms parse is noise).
double PrimeraLectura(const Hecho& h) {
  const std::string catalogo = BASEDATOS + "/bd_programa.xml";
  constexpr int kRondas = 7;
  struct Medida {
    double segundos;
    long fallos;
  };
  auto mide = [](auto f) {
    auto reloj = [] {
      timespec t;
      clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
      return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
    };
    auto fallos = [] {
      rusage u;
      getrusage(RUSAGE_SELF, &u);
      return u.ru_minflt;
    };
    const long f0 = fallos();
    const double t0 = reloj();
    f();
    const double t = reloj() - t0;
    return Medida{t, fallos() - f0};
  };
  auto mediana = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  std::vector<double> propio, ajeno, ratio, fallosPropio, fallosAjeno;
  for (int k = 0; k < kRondas; ++k) {
    const fs::path x = h.carpeta / ("nueva_x_" + std::to_string(k) + ".xml");
    const fs::path p = h.carpeta / ("nueva_p_" + std::to_string(k) + ".xml");
    fs::copy_file(h.xml, x, fs::copy_options::overwrite_existing);
    fs::copy_file(h.xml, p, fs::copy_options::overwrite_existing);
    auto lee_propio = [&] {
      { XMLNode c = XMLNode::parseFile(catalogo.c_str()); }
      return mide([&] { XMLNode n = XMLNode::parseFile(x.c_str()); });
    };
    auto lee_pugi = [&] {
      {
        pugi::xml_document c;
        c.load_file(catalogo.c_str());
      }
      return mide([&] {
        pugi::xml_document d;
        d.load_file(p.c_str());
      });
    };
    Medida a, b;
    if (k % 2 == 0) a = lee_propio(), b = lee_pugi();
    else b = lee_pugi(), a = lee_propio();
    propio.push_back(a.segundos), ajeno.push_back(b.segundos), ratio.push_back(a.segundos / b.segundos);
    fallosPropio.push_back(double(a.fallos)), fallosAjeno.push_back(double(b.fallos));
    fs::remove(x);
    fs::remove(p);
  }
  std::printf(
      "    first parse after the catalogue, median of %d: pugixml %.4f s (%.0f page faults), XML library "
      "%.4f s (%.0f)\n",
      kRondas, mediana(ajeno), mediana(fallosAjeno), mediana(propio), mediana(fallosPropio));
  return mediana(ratio);
}

void Titulo(const Hecho& h) {
  std::printf("  %d storeys x %d rooms (%d rooms), %.1f MB\n", h.plantas, h.nx * h.ny,
              h.plantas * h.nx * h.ny, static_cast<double>(fs::file_size(h.xml)) / 1e6);
}

// The parsers on the file, as the allocator does by default (its first parse's page faults
// are what is measured).
void Parsers(const Hecho& h) {
  Titulo(h);
  const double primera = PrimeraLectura(h);
  const double pugi = Mejor(3, [&] {
    pugi::xml_document d;
    d.load_file(h.xml.c_str());
  });
  const double propio = Mejor(3, [&] { XMLNode r = XMLNode::parseFile(h.xml.c_str()); });
  std::printf("    parse, best of 3: pugixml %.3f s, XML library %.3f s (%.2fx)\n", pugi, propio,
              propio / pugi);
  Barra("first XML parse of the file / pugixml's", primera, 1.2, "x");
}

// The model's read and its memory against pugixml's parse of the same file, in a process
// that keeps what it frees (MemoriaQueSeQueda).
void Modelo(const Hecho& h) {
  const double megas = static_cast<double>(fs::file_size(h.xml)) / 1e6;
  Titulo(h);
  // The model's read against pugixml's parse, both timed alike: what is read into is made
  // before the clock starts, the heap is read outside it, and the destruction is timed
  // apart (shown, but not part of a read). In a long-lived process (the window program's)
  // each finds the memory it freed the round before; with the heap trimmed before every
  // round on both sides, each pays for the first touch of all it takes (shown too).
  constexpr int veces = 5;
  size_t antes = 0, ocupado = 0;
  auto carrera = [&](bool recortar, Tiempos& pugixml, Tiempos& modelo) {
    pugi::xml_document* d = nullptr;
    pugixml = MejorLectura(
        veces,
        [&] {
          if (recortar) malloc_trim(0);
          d = new pugi::xml_document();
        },
        [&] { d->load_file(h.xml.c_str()); }, [] {}, [&] { delete d; });
    XML_PROYECTO* p = nullptr;
    modelo = MejorLectura(
        veces,
        [&] {
          if (recortar) malloc_trim(0);
          antes = Montón();
          p = new XML_PROYECTO();
        },
        [&] {
          plataforma::PreparaMemoria(XML2OBJ::MemoriaParaLeer(h.xml));
          (void)XML2OBJ(h.xml, p, true).leer();
        },
        [&] { ocupado = Montón() - antes; }, [&] { delete p; });
  };
  Tiempos pugixml, modelo, pugixml_frio, modelo_frio;
  carrera(true, pugixml_frio, modelo_frio);
  carrera(false, pugixml, modelo);
  std::printf(
      "    best of %d: pugixml parse %.4f s (%.4f s with its destruction, %ld page faults), model read "
      "%.4f s (%.4f s, %ld)\n",
      veces, pugixml.lectura, pugixml.con_destruccion, pugixml.fallos, modelo.lectura, modelo.con_destruccion,
      modelo.fallos);
  std::printf(
      "    heap trimmed before each: pugixml parse %.4f s (%ld page faults), model read %.4f s (%ld): %.3f "
      "x\n",
      pugixml_frio.lectura, pugixml_frio.fallos, modelo_frio.lectura, modelo_frio.fallos,
      modelo_frio.lectura / pugixml_frio.lectura);
  std::printf("    model read and destruction / pugixml parse and destruction %9.3f x\n",
              modelo.con_destruccion / pugixml.con_destruccion);
  Barra("model read / pugixml parse", modelo.lectura / pugixml.lectura, 5.0, "x");
  Barra("model heap / file size", static_cast<double>(ocupado) / 1e6 / megas, 15.0, "x");
}

// Vorlant opens the file, selects a space with the 3D view on and saves it.
double Ventana(const Hecho& h, bool barras) {
  plataforma::ui::RespuestasPrevistas previstas;
  CreaFormularios(PROGRAM_DIR);
  TF_VORLANT& f = *F_VORLANT;
  previstas.EligeFichero(h.xml);
  double abrir = Mejor(1, [&] { f.SBAbrirClick(); });
  auto* arbol = Control<plataforma::ui::ArbolElementos>(f.TS_EDITOR, "T_EDITOR");
  size_t nodos = 0;
  for (QTreeWidgetItemIterator it(arbol); *it; ++it) ++nodos;
  std::printf("  Vorlant, %d storeys: open %.3f s (%zu tree nodes, %zu elements)\n", h.plantas, abrir, nodos,
              f.estado.Proyecto() ? f.estado.Proyecto()->objetos.size() : 0);
  if (barras) {
    Barra("open", abrir, 3.0, "s");
    f.CB_VISTA3D->SetChecked(true);
    QTreeWidgetItem* espacio = nullptr;
    for (QTreeWidgetItemIterator it(arbol); *it && !espacio; ++it) {
      XML_BASE* e = plataforma::ui::ArbolElementos::Element<XML_BASE>(*it);
      if (e && e->tipo == "LOCAL") espacio = *it;
    }
    // A click on the space's node (found and scrolled to before the clock starts).
    const QPoint punto = gestos::ALaVista(arbol, espacio);
    const double seleccion = Mejor(3, [&] { gestos::Clic(arbol->viewport(), punto); });
    Barra("select a space, 3D view on", seleccion, 0.2, "s");
    auto* por_tipologia = Control<plataforma::ui::CasillaVerificacion>(f.TS_EDITOR, "CB_PORELEMENTOS");
    const double modo = Mejor(1, [&] { gestos::PulsaCasilla(por_tipologia); });
    std::printf("    tree mode switched in %.3f s\n", modo);
    previstas.EligeFichero((h.carpeta / "guardado.xml").string());
    const double guardar = Mejor(1, [&] { f.SBGuardarClick(); });
    Barra("save", guardar, 1.0, "s");
    // What a save adds to see whether another program changed the file: its bytes hashed
    // (once after the save, once before the next one, once on opening).
    const std::string guardado = (h.carpeta / "guardado.xml").string();
    const double huella = Mejor(3, [&] { (void)HuellaEnDisco(guardado); });
    std::printf("    contents fingerprint of the %.1f MB file in %.4f s\n",
                static_cast<double>(fs::file_size(guardado)) / 1e6, huella);
  }
  LiberaFormularios();
  return abrir;
}

// ---- Vorlant on a real-size building, in a process of its own ----------------------------
// The 13 x 7 plan stacked to 20 and 88 storeys (1,820 and 8,008 rooms). Each run is a child
// process (this program again, with "--vorlant"), so that its peak memory is Vorlant's
// alone, pinned to 1, 2 or all the cores this process may use. It opens the project,
// ticks the 3D view, clicks a space (the first click), then nine other spaces, and saves.
struct FigurasVorlant {
  double abrir = -1, primer_clic = -1, clics = -1, clic_maximo = -1, guardar = -1;
  double picoMB = -1;
};

// The child's side: prints "abrir primer_clic clics clic_maximo guardar" into `resultado`.
int VorlantSolo(const std::string& xml, const std::string& guardado, const std::string& resultado) {
  plataforma::ui::RespuestasPrevistas previstas;
  CreaFormularios(PROGRAM_DIR);
  TF_VORLANT& f = *F_VORLANT;
  previstas.EligeFichero(xml);
  const double abrir = Mejor(1, [&] { f.SBAbrirClick(); });
  QCoreApplication::processEvents();
  f.CB_VISTA3D->SetChecked(true);
  QCoreApplication::processEvents();
  auto* arbol = Control<plataforma::ui::ArbolElementos>(f.TS_EDITOR, "T_EDITOR");
  std::vector<QTreeWidgetItem*> espacios;
  for (QTreeWidgetItemIterator it(arbol); *it; ++it) {
    XML_BASE* e = plataforma::ui::ArbolElementos::Element<XML_BASE>(*it);
    if (e && e->tipo == "LOCAL") espacios.push_back(*it);
  }
  if (espacios.size() < 10) return 1;
  // The clicks go to spaces spread over the whole tree, the first one in the middle.
  auto clic = [&](size_t i) {
    const QPoint punto = gestos::ALaVista(arbol, espacios[i]);
    return Mejor(1, [&] { gestos::Clic(arbol->viewport(), punto); });
  };
  const double primero = clic(espacios.size() / 2);
  std::vector<double> despues;
  for (size_t k = 0; k < 9; ++k)
    despues.push_back(clic((k * 7 + 3) * espacios.size() / 64 % espacios.size()));
  std::sort(despues.begin(), despues.end());
  previstas.EligeFichero(guardado);
  const double guardar = Mejor(1, [&] { f.SBGuardarClick(); });
  LiberaFormularios();
  FILE* r = std::fopen(resultado.c_str(), "w");
  if (!r) return 1;
  std::fprintf(r, "%.6f %.6f %.6f %.6f %.6f\n", abrir, primero, despues[despues.size() / 2], despues.back(),
               guardar);
  return std::fclose(r) == 0 ? 0 : 1;
}

FigurasVorlant VorlantEnProceso(const Hecho& h, int nucleos) {
  FigurasVorlant r;
  const std::string resultado = (h.carpeta / "vorlant.txt").string();
  const std::string guardado = (h.carpeta / "guardado_vorlant.xml").string();
  fs::remove(resultado);
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t hijo = fork();
  if (hijo == 0) {
    const cpu_set_t c = afinidad::Primeros(nucleos);
    sched_setaffinity(0, sizeof c, &c);
    // What Qt says on the way (no runtime folder, no raise() offscreen) is not the bench's.
    if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr)) _exit(127);
    execl("/proc/self/exe", "bench_proyecto", "--vorlant", h.xml.c_str(), guardado.c_str(), resultado.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  int estado = 0;
  rusage uso{};
  if (hijo < 0 || wait4(hijo, &estado, 0, &uso) < 0 || !WIFEXITED(estado) || WEXITSTATUS(estado) != 0)
    return r;
  std::ifstream f(resultado);
  f >> r.abrir >> r.primer_clic >> r.clics >> r.clic_maximo >> r.guardar;
  r.picoMB = static_cast<double>(uso.ru_maxrss) / 1024.0;
  return r;
}

// Three runs on each core count, taken in turns; the medians.
void VorlantGrande(const Hecho& pequeno, const Hecho& grande) {
  std::printf("Vorlant on the 13 x 7 plan stacked, a process of its own, median of 3 runs taken in turns\n");
  double carga[3];
  if (getloadavg(carga, 3) > 0) std::printf("  machine load average %.1f\n", carga[0]);
  struct Caso {
    const Hecho* h;
    int nucleos;
    std::vector<FigurasVorlant> runs;
  };
  std::vector<Caso> casos;
  for (const Hecho* h : {&pequeno, &grande})
    for (int n : {1, 2, 0}) casos.push_back({h, n, {}});
  for (int vuelta = 0; vuelta < 3; ++vuelta)
    for (Caso& c : casos) c.runs.push_back(VorlantEnProceso(*c.h, c.nucleos));
  auto mediana = [](const std::vector<FigurasVorlant>& v, double FigurasVorlant::*m) {
    std::vector<double> x;
    for (const FigurasVorlant& f : v) x.push_back(f.*m);
    std::sort(x.begin(), x.end());
    return x[x.size() / 2];
  };
  for (const Caso& c : casos) {
    const int salas = c.h->plantas * c.h->nx * c.h->ny;
    const bool g = c.h == &grande;
    char nucleos[32];
    if (c.nucleos > 0)
      std::snprintf(nucleos, sizeof nucleos, "%d core%s", c.nucleos, c.nucleos > 1 ? "s" : "");
    else std::snprintf(nucleos, sizeof nucleos, "all %d cores", afinidad::Todos());
    std::printf("  %d storeys, %d rooms, %s\n", c.h->plantas, salas, nucleos);
    if (mediana(c.runs, &FigurasVorlant::abrir) < 0) {
      std::printf("    the run failed\n");
      todo_bien = false;
      continue;
    }
    if (g) Meta("open", mediana(c.runs, &FigurasVorlant::abrir), 1.5, "s");
    else std::printf("    %-44s %9.3f s\n", "open", mediana(c.runs, &FigurasVorlant::abrir));
    Meta("first click on a space, 3D view on", mediana(c.runs, &FigurasVorlant::primer_clic), g ? 0.1 : 0.05,
         "s");
    Meta("later clicks (median of 9)", mediana(c.runs, &FigurasVorlant::clics), 0.05, "s");
    std::printf("    %-44s %9.3f s\n", "slowest later click", mediana(c.runs, &FigurasVorlant::clic_maximo));
    if (g) {
      Meta("save", mediana(c.runs, &FigurasVorlant::guardar), 1.0, "s");
      Meta("peak memory", mediana(c.runs, &FigurasVorlant::picoMB), 600, "MB");
    } else {
      std::printf("    %-44s %9.3f s\n", "save", mediana(c.runs, &FigurasVorlant::guardar));
      std::printf("    %-44s %9.0f MB\n", "peak memory", mediana(c.runs, &FigurasVorlant::picoMB));
    }
  }
}

// "CREA 3D" on the plans of the building, in a copy of the program folder: Trazor's run,
// the load of what it wrote, the set-up, the tree and the 3D lists.
void Crea3D(const Hecho& h) {
  const fs::path programa = h.carpeta / "programa";
  fs::copy(PROGRAM_DIR, programa, fs::copy_options::recursive);
  plataforma::ui::RespuestasPrevistas previstas;
  CreaFormularios(programa.string());
  TF_VORLANT& f = *F_VORLANT;
  // The plans chosen in one dialog, 3 m apart (the storey height the program starts with).
  std::vector<std::string> planos;
  for (int s = 0; s < h.plantas; ++s)
    planos.push_back((h.carpeta / ("planta_" + std::to_string(s) + ".dxf")).string());
  usa_planos::AnadePlanos(f.TS_VORLANT, previstas, planos);
  usa_planos::Teclea(usa_planos::CajaNombre(f.TS_VORLANT), "Grande");
  QPushButton* crea = Control<QPushButton>(f.TS_VORLANT, "B_CREA3D");
  const double t = Mejor(1, [&] { crea->click(); });
  std::printf("  CREA 3D, %d storeys (%d rooms): %.3f s, %zu elements loaded\n", h.plantas,
              h.plantas * h.nx * h.ny, t, f.estado.Proyecto() ? f.estado.Proyecto()->objetos.size() : 0);
  LiberaFormularios();
}

void Escritores(const Hecho& h) {
  std::printf("  %d storeys x %d rooms (%d spaces)\n", h.plantas, h.nx * h.ny, h.plantas * h.nx * h.ny);
  XML_PROYECTO p;
  plataforma::PreparaMemoria(XML2OBJ::MemoriaParaLeer(h.xml));
  (void)XML2OBJ(h.xml, &p, true).leer();
  CONFIG_IDF cfg;
  cfg.F_VERSION_EPLUS = "8.6";
  const double idf = Mejor(1, [&] {
    const plataforma::Resultado escrito = escribir_idf(&p, PROGRAM_DIR "/recursos/EPLUS/PLANTILLA_8.6.idf",
                                                       (h.carpeta / "edificio.idf").string(), "", cfg);
    if (!escrito) std::printf("    IDF not written: %s\n", escrito.mensaje.c_str());
  });
  Barra("composed IDF", idf, 2.0, "s");
  const double hulc = Mejor(1, [&] {
    OBJ2CTEHEXML w(BASEDATOS + "/plantilla.ctehexml", &p, (h.carpeta / "edificio.ctehexml").string(), true);
    const plataforma::Resultado resultado = w.escribir();
    if (!resultado.correcto) std::printf("    .ctehexml not written: %s\n", resultado.mensaje.c_str());
  });
  Barra(".ctehexml", hulc, 2.0, "s");
  const double xml = Mejor(1, [&] {
    plataforma::PreparaMemoria(OBJ2XML::MemoriaParaEscribir(&p));
    OBJ2XML w((h.carpeta / "copia.xml").string(), &p);
    const plataforma::Resultado resultado = w.escribir();
    if (!resultado.correcto) std::printf("    project file not written: %s\n", resultado.mensaje.c_str());
  });
  std::printf("    project file written in %.3f s\n", xml);
}

// Files that once made the reader quadratic: many copies of one space (one id, renamed
// apart) and one polygon of many vertices. Each is read at a quarter of the size and at
// the full size (8,000 copies, 100,000 vertices); bar: the full size costs at most twice
// as much per element or vertex (a quadratic read costs four times; a linear one a little
// more than once, as a larger model fits the processor's caches less well), and under 1 s.
void Patologicos(const fs::path& carpeta) {
  fs::create_directories(carpeta);
  auto copias = [&](int n) {
    const fs::path ruta = carpeta / ("copias_" + std::to_string(n) + ".xml");
    std::ofstream f(ruta, std::ios::binary);
    f << "<?xml version=\"1.0\"?>\n<PROYECTO_VORLANT name=\"copias\">\n";
    for (int i = 0; i < n; ++i) f << "\t<LOCAL hash=\"1a2b\" name=\"Sala\" subtipo=\"Local\"/>\n";
    f << "</PROYECTO_VORLANT>\n";
    return ruta.string();
  };
  auto poligono = [&](int n) {
    const fs::path ruta = carpeta / ("poligono_" + std::to_string(n) + ".xml");
    std::ofstream f(ruta, std::ios::binary);
    f << "<?xml version=\"1.0\"?>\n<PROYECTO_VORLANT name=\"largo\">\n\t<POLYGON hash=\"p\" name=\"p\"";
    for (int i = 0; i < n; ++i)
      f << " x_" << i << "=\"" << i % 97 << ".00\" y_" << i << "=\"" << i % 89 << ".00\" z_" << i
        << "=\"0.00\"";
    f << "/>\n</PROYECTO_VORLANT>\n";
    return ruta.string();
  };
  // Best of two reads: seconds, and how many elements (or vertices) came in.
  auto lee = [](const std::string& ruta, bool vertices, size_t& n) {
    return Mejor(2, [&] {
      XML_PROYECTO p;
      plataforma::PreparaMemoria(XML2OBJ::MemoriaParaLeer(ruta));
      (void)XML2OBJ(ruta, &p, true).leer();
      auto* pol = dynamic_cast<XML_POLYGON*>(p.objeto_de_tipo("POLYGON", 0));
      n = vertices ? (pol ? pol->vertices.size() : 0) : p.objetos.size();
    });
  };
  struct Caso {
    const char* nombre;
    std::function<std::string(int)> escribe;
    int tamano;
    bool vertices;
  };
  for (const Caso& c : {Caso{"copies of one space", copias, 8000, false},
                        Caso{"vertices of one polygon", poligono, 100000, true}}) {
    size_t n4 = 0, n = 0;
    const double t4 = lee(c.escribe(c.tamano / 4), c.vertices, n4);
    const double t = lee(c.escribe(c.tamano), c.vertices, n);
    std::printf("  %zu %s: %.3f s (%zu: %.3f s)\n", n, c.nombre, t, n4, t4);
    Barra("read", t, 1.0, "s");
    Barra("cost per item, full size / quarter size",
          (t / static_cast<double>(n)) / (t4 / static_cast<double>(n4)), 2.0, "x");
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (!fs::exists(TRAZOR)) {
    std::fprintf(stderr, "bench_proyecto: %s is missing: build Trazor first\n", TRAZOR.c_str());
    return 1;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  if (argc == 5 && std::string(argv[1]) == "--vorlant") return VorlantSolo(argv[2], argv[3], argv[4]);
  const bool conservar = std::getenv("BENCH_PROYECTO_KEEP") != nullptr;
  // "bench_proyecto vorlant": only Vorlant on the stacked plan.
  if (argc == 2 && std::string(argv[1]) == "vorlant") {
    const Hecho pequeno = Genera(20, 13, 7), grande = Genera(88, 13, 7);
    if (pequeno.xml.empty() || grande.xml.empty()) {
      std::fprintf(stderr, "bench_proyecto: Trazor did not make the projects\n");
      return 1;
    }
    VorlantGrande(pequeno, grande);
    for (const Hecho* h : {&pequeno, &grande}) {
      if (conservar) std::printf("kept: %s\n", h->carpeta.c_str());
      else fs::remove_all(h->carpeta);
    }
    std::printf(todo_bien ? "bench_proyecto: every goal met\n" : "bench_proyecto: some goals MISSED\n");
    return 0;
  }
  std::vector<Hecho> hechos;
  std::printf("Large projects made by Trazor (rooms of 4 x 4 m)\n");
  for (int plantas : {1, 5, 20}) hechos.push_back(Genera(plantas, 13, 7));
  hechos.push_back(Genera(200, 5, 4));
  for (const Hecho& h : hechos)
    if (h.xml.empty()) {
      std::fprintf(stderr, "bench_proyecto: Trazor did not make the project in %s\n", h.carpeta.c_str());
      return 1;
    }
  std::printf("XML parse\n");
  for (const Hecho& h : hechos) Parsers(h);
  // From here on the process keeps what it frees (the figures that follow are of a
  // long-lived process).
  MemoriaQueSeQueda();
  std::printf("Model read and memory\n");
  for (const Hecho& h : hechos) Modelo(h);
  std::printf("Vorlant, offscreen\n");
  std::vector<double> abrir;
  for (size_t i = 0; i < 3; ++i) abrir.push_back(Ventana(hechos[i], i == 2));
  Crea3D(hechos[2]);
  {
    const Hecho grande = Genera(88, 13, 7);
    if (grande.xml.empty()) {
      std::printf("  Trazor did not make the 88-storey project\n");
      todo_bien = false;
    } else {
      VorlantGrande(hechos[2], grande);
    }
    if (conservar) std::printf("kept: %s\n", grande.carpeta.c_str());
    else fs::remove_all(grande.carpeta);
  }
  std::printf("  open time per room: %.2f, %.2f, %.2f ms (1, 5, 20 storeys)\n", abrir[0] / 91 * 1e3,
              abrir[1] / 455 * 1e3, abrir[2] / 1820 * 1e3);
  std::printf("Writers of a 4,000-space project\n");
  Escritores(hechos[3]);
  std::printf("Files that once made the reader quadratic\n");
  Patologicos(hechos[3].carpeta / "patologicos");
  for (const Hecho& h : hechos) {
    if (conservar) std::printf("kept: %s\n", h.carpeta.c_str());
    else fs::remove_all(h.carpeta);
  }
  std::printf(todo_bien ? "bench_proyecto: every bar met\n" : "bench_proyecto: some bars MISSED\n");
  return 0;
}
