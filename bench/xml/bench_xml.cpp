// Races the XML document library (XMLNode) against pugixml and tinyxml2 on files of every
// shape users open: the unified tool's project files and the certificate files of
// ../shared/samples as they are and each repeated to tens of MB, a document holding one
// long text, a deeply nested document and a generated project file. For each shape it
// prints parse times (from the file and from memory), write time and the memory of the
// parsed tree, each as a ratio to pugixml (and to tinyxml2 for parsing), then a summary.
//
// Each shape's parse in a long-lived process such as the window program (which parses
// catalogues, then the project) is measured apart: each parser runs in a process of its
// own, which parses the shapes one after the other, each from a fresh copy of its file
// that nothing has read yet, then the same file again at once, in rounds; between two
// first parses of a shape it has parsed every other shape. (Each parser in a process of
// its own: in one process shared by both, what one parser frees and the heap trims
// decides how much the other's next parse must fault in, so who went before would decide
// the race.) The two processes take turns shape by shape, so that both parses of a shape
// in a round meet the machine as busy as the other; a first round warms the processes.
// The first parse's ratio is the median of the rounds' ratios (a file under 4 MB, whose
// single parse is short, gets more rounds, over the small shapes alone); the second
// parse's is that of the best of each. The bar of a parse in a long-lived process: both
// at most 1.2 times pugixml's, per shape.
//
//   bench_xml [MB of the large shapes, default 32] [repetitions, default 5] [word...]
//
// Words, when given, keep only the shapes whose names hold one of them ("xsd", "deep").
// Times are the best of the repetitions, in processor time of the running thread (user
// and system: page faults count, waiting for a processor on a busy machine does not);
// a small file is parsed many times per repetition. Writing is saveFile against pugixml's save_file, both into /dev/shm when
// present, where the sync of saveFile's safe save costs nothing (save_file does not sync).
#include <fcntl.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>
#include <tinyxml2.h>

#include "xmlParser.h"

namespace fs = std::filesystem;

namespace {

int gRepeticiones = 5;

struct Forma {
  std::string nombre;
  std::string texto;
};

std::string LeeTodo(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// The file's root element repeated inside one new root until the text reaches `objetivo`
// bytes (the declaration, a byte-order mark and anything before the root are kept once).
std::string Repite(const std::string& original, size_t objetivo) {
  size_t raiz = 0;
  for (size_t p = original.find('<'); p != std::string::npos; p = original.find('<', p + 1)) {
    const char c = p + 1 < original.size() ? original[p + 1] : 0;
    if (c != '?' && c != '!') {
      raiz = p;
      break;
    }
  }
  const std::string cabecera = original.substr(0, raiz);
  const std::string cuerpo = original.substr(raiz);
  std::string s = cabecera + "<REPETIDO>\n";
  s.reserve(objetivo + cuerpo.size() + 64);
  while (s.size() < objetivo) s += cuerpo;
  s += "</REPETIDO>\n";
  return s;
}

// Many elements with 10 to 40 attributes each, as a project file has.
std::string GeneraProyecto(size_t objetivo) {
  std::mt19937 rng(12345);
  std::string s =
      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<PROYECTO_VORLANT name=\"Banco\" "
      "version=\"1.0\">\n";
  s.reserve(objetivo + 4096);
  const char* tipos[] = {"LOCAL", "CERRAMIENTO", "HUECO", "POLYGON", "CAPAMATERIAL"};
  char buf[128];
  for (long i = 0; s.size() < objetivo; ++i) {
    s += "\t<";
    s += tipos[i % 5];
    snprintf(buf, sizeof buf, " hash=\"%08lx\" name=\"Elemento &amp; n&ntilde;%ld\"",
             static_cast<unsigned long>(i) * 2654435761ul, i);
    s += buf;
    const int n = 10 + int(rng() % 31);
    for (int k = 0; k < n; ++k) {
      snprintf(buf, sizeof buf, " x_%d=\"%.2f\"", k, (rng() % 100000) / 100.0);
      s += buf;
    }
    s += "/>\n";
  }
  s += "</PROYECTO_VORLANT>\n";
  return s;
}

// One element holding a long text, in lines of 76 characters (as an embedded picture).
std::string GeneraTextoLargo(size_t objetivo) {
  static const char b64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::mt19937 rng(7);
  std::string s = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Documento>\n<Imagen>";
  s.reserve(objetivo + 256);
  while (s.size() < objetivo) {
    for (int i = 0; i < 76; ++i) s += b64[rng() % 64];
    s += '\n';
  }
  s += "</Imagen>\n</Documento>\n";
  return s;
}

// Elements nested 256 deep, each level with an attribute, repeated. (No texts between
// the levels: a writer may indent mixed content or not, which would race outputs of
// very different sizes.)
std::string GeneraProfundo(size_t objetivo) {
  std::string s = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<raiz>\n";
  s.reserve(objetivo + 65536);
  const int hondo = 256;
  while (s.size() < objetivo) {
    for (int i = 0; i < hondo; ++i) s += "<nivel n=\"" + std::to_string(i) + "\">";
    s += "<hoja/>";
    for (int i = 0; i < hondo; ++i) s += "</nivel>";
    s += '\n';
  }
  s += "</raiz>\n";
  return s;
}

// Processor time of this thread, in seconds.
double Reloj() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Seconds per run of each function: the best of the repetitions, where each repetition
// runs every function in turn (so that a busy spell of the machine falls on all of them
// alike), each often enough to last at least 50 ms.
std::vector<double> Segundos(const std::vector<std::function<void()>>& fs) {
  std::vector<double> mejor(fs.size(), 1e30);
  std::vector<int> veces(fs.size());
  for (size_t k = 0; k < fs.size(); ++k) {
    const double t0 = Reloj();
    fs[k]();
    const double uno = Reloj() - t0;
    veces[k] = uno >= 0.05 ? 1 : std::max(1, int(0.05 / std::max(uno, 1e-6)));
    if (veces[k] == 1) mejor[k] = uno;
  }
  for (int r = 0; r < gRepeticiones; ++r) {
    for (size_t k = 0; k < fs.size(); ++k) {
      const double t0 = Reloj();
      for (int i = 0; i < veces[k]; ++i) fs[k]();
      mejor[k] = std::min(mejor[k], (Reloj() - t0) / veces[k]);
    }
  }
  return mejor;
}

size_t MemoriaEnUso() {
  struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

void EscribeFichero(const char* ruta, const std::string& texto) {
  const int fd = ::open(ruta, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return;
  size_t hecho = 0;
  while (hecho < texto.size()) {
    const ssize_t r = ::write(fd, texto.data() + hecho, texto.size() - hecho);
    if (r <= 0) break;
    hecho += static_cast<size_t>(r);
  }
  ::close(fd);
}

struct Resultado {
  double ficheroX, ficheroP, ficheroT;  // parse from the file
  double memoriaX, memoriaP, memoriaT;  // parse from memory
  double escribeX, escribeP;
  size_t arbolX, arbolP;
  bool tinyLee;
};

struct Peor {
  double ratio = 0;
  std::string forma;
  void mira(double r, const std::string& f) {
    if (r > ratio) ratio = r, forma = f;
  }
};

double Mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Processor time of one run of f.
template <class F>
double UnaVez(F f) {
  const double t0 = Reloj();
  f();
  return Reloj() - t0;
}

// Writes all of n bytes (false when the other end is gone).
bool EscribeBytes(int fd, const void* datos, size_t n) {
  const char* p = static_cast<const char*>(datos);
  while (n) {
    const ssize_t r = ::write(fd, p, n);
    if (r <= 0) return false;
    p += r, n -= static_cast<size_t>(r);
  }
  return true;
}
bool LeeBytes(int fd, void* datos, size_t n) {
  char* p = static_cast<char*>(datos);
  while (n) {
    const ssize_t r = ::read(fd, p, n);
    if (r <= 0) return false;
    p += r, n -= static_cast<size_t>(r);
  }
  return true;
}

// The parent's ends of the pipes to the parsing processes, which a process forked later
// must not keep open (its parent's closing of them must reach the reader).
std::vector<int> gExtremos;

// A process that parses, with one of the two parsers, the shape it is asked for, from a
// fresh copy of its file, and answers the processor time of the parse.
struct Lector {
  pid_t pid = -1;
  int orden = -1, respuesta = -1;

  Lector(bool propio, const std::vector<Forma>& formas, const std::string& carpeta) {
    int a[2], b[2];
    if (::pipe(a) != 0) return;
    if (::pipe(b) != 0) {
      ::close(a[0]), ::close(a[1]);
      return;
    }
    pid = ::fork();
    if (pid == 0) {
      for (int fd : gExtremos) ::close(fd);
      ::close(a[1]);
      ::close(b[0]);
      const std::string ruta = carpeta + (propio ? "/nueva_x.xml" : "/nueva_p.xml");
      uint32_t i;
      while (LeeBytes(a[0], &i, sizeof i) && i < formas.size()) {
        EscribeFichero(ruta.c_str(), formas[i].texto);
        auto lee = [&] {
          if (propio) {
            XMLNode n = XMLNode::parseFile(ruta.c_str());
          } else {
            pugi::xml_document d;
            d.load_file(ruta.c_str());
          }
        };
        const double t[2] = {UnaVez(lee), UnaVez(lee)};  // the first parse, and again
        ::unlink(ruta.c_str());
        if (!EscribeBytes(b[1], t, sizeof t)) break;
      }
      ::_exit(0);
    }
    ::close(a[0]);
    ::close(b[1]);
    if (pid < 0) {
      ::close(a[1]), ::close(b[0]);
      return;
    }
    orden = a[1];
    respuesta = b[0];
    gExtremos.push_back(orden);
    gExtremos.push_back(respuesta);
  }
  // The times of a first parse of shape i and of a second one of the same file right
  // after it (false when the process failed).
  bool Lee(uint32_t i, double t[2]) {
    return pid > 0 && EscribeBytes(orden, &i, sizeof i) && LeeBytes(respuesta, t, 2 * sizeof(double));
  }
  ~Lector() {
    if (pid <= 0) return;
    ::close(orden);  // the process ends when it reads no more orders
    ::close(respuesta);
    int estado;
    ::waitpid(pid, &estado, 0);
  }
};

// What the parsers' own long-lived processes measure of one shape.
struct Vida {
  double primeraX, primeraP, primera;  // first parses: medians of each, median of the ratios
  double mejorX, mejorP;               // the best of the second parses
};

// Each shape's first parse by each parser in a long-lived process of its own, and the
// parse of the same file again right after it, over `rondas` rounds after a first one.
// false when a process failed.
bool PrimerasLecturas(const std::vector<Forma>& formas, const std::string& carpeta, int rondas,
                      std::vector<Vida>& vidas) {
  Lector propio(true, formas, carpeta), pugi(false, formas, carpeta);
  std::vector<std::vector<double>> tx(formas.size()), tp(formas.size()), tr(formas.size());
  std::vector<double> mejorX(formas.size(), 1e30), mejorP(formas.size(), 1e30);
  // A small file's single parse is short and its time varies much more from one parse to
  // the next: after the full rounds, more rounds over the small shapes alone.
  const int rondasPequenas = 4 * rondas;
  for (int k = 0; k <= rondas + rondasPequenas; ++k) {
    for (uint32_t i = 0; i < formas.size(); ++i) {
      if (k > rondas && formas[i].texto.size() >= (4u << 20)) continue;
      // Who goes first changes from shape to shape and from round to round.
      const bool propioAntes = (k + i) % 2 == 0;
      double x[2], p[2];
      if (!(propioAntes ? propio.Lee(i, x) && pugi.Lee(i, p) : pugi.Lee(i, p) && propio.Lee(i, x)))
        return false;
      if (k == 0) continue;  // the round that warms the processes
      tx[i].push_back(x[0]);
      tp[i].push_back(p[0]);
      tr[i].push_back(x[0] / p[0]);
      mejorX[i] = std::min(mejorX[i], x[1]);
      mejorP[i] = std::min(mejorP[i], p[1]);
    }
  }
  vidas.clear();
  for (size_t i = 0; i < formas.size(); ++i)
    vidas.push_back({Mediana(tx[i]), Mediana(tp[i]), Mediana(tr[i]), mejorX[i], mejorP[i]});
  return true;
}

Resultado Mide(const Forma& forma, const std::string& carpeta) {
  Resultado r{};
  const std::string ruta = carpeta + "/entrada.xml";
  EscribeFichero(ruta.c_str(), forma.texto);
  const std::string& t = forma.texto;
  // Parsing from memory uses the character mode of the text, as a parse of its file would.
  XMLNode::setGlobalOptions(XMLNode::guessEncoding(t.data(), int(std::min<size_t>(t.size(), INT32_MAX))), 1,
                            1, 1);

  {
    tinyxml2::XMLDocument d;
    r.tinyLee = d.LoadFile(ruta.c_str()) == tinyxml2::XML_SUCCESS;
  }
  std::vector<double> s = Segundos({
      [&] { XMLNode n = XMLNode::parseFile(ruta.c_str()); },
      [&] {
        pugi::xml_document d;
        d.load_file(ruta.c_str());
      },
      [&] {
        tinyxml2::XMLDocument d;
        d.LoadFile(ruta.c_str());
      },
  });
  r.ficheroX = s[0], r.ficheroP = s[1], r.ficheroT = s[2];
  s = Segundos({
      [&] { XMLNode n = XMLNode::parseText(t.c_str()); },
      [&] {
        pugi::xml_document d;
        d.load_buffer(t.data(), t.size());
      },
      [&] {
        tinyxml2::XMLDocument d;
        d.Parse(t.data(), t.size());
      },
  });
  r.memoriaX = s[0], r.memoriaP = s[1], r.memoriaT = s[2];

  // Memory held by each tree (the text itself is held by the caller in both cases). The
  // memory that the parses above left for the next one is given back first: the tree
  // would otherwise be built in it and not be counted.
  XMLNode::releaseKeptMemory();
  malloc_trim(0);
  size_t antes = MemoriaEnUso();
  XMLResults leido;
  XMLNode arbol = XMLNode::parseText(t.c_str(), nullptr, &leido);
  r.arbolX = MemoriaEnUso() - antes;
  antes = MemoriaEnUso();
  auto* pdoc = new pugi::xml_document;
  pdoc->load_buffer(t.data(), t.size());
  r.arbolP = MemoriaEnUso() - antes;

  // Both save into the same folder; in memory (/dev/shm) when there is one, where the
  // sync of saveFile's safe save costs nothing.
  const std::string salida = (fs::is_directory("/dev/shm") ? std::string("/dev/shm") : carpeta) +
                             "/bench_xml_" + std::to_string(getpid()) + ".xml";
  const char* codificacion = leido.encoding == char_encoding_UTF8 ? "utf-8" : nullptr;
  s = Segundos({[&] { (void)arbol.saveFile(salida.c_str(), codificacion); },
                [&] { pdoc->save_file(salida.c_str(), "\t"); }});
  r.escribeX = s[0], r.escribeP = s[1];
  delete pdoc;
  fs::remove(ruta);
  fs::remove(salida);
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  const size_t mb = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 32;
  if (argc > 2) gRepeticiones = std::max(1, std::atoi(argv[2]));
  const size_t grande = mb << 20;

  std::vector<Forma> formas;
  const fs::path muestras = fs::path(SAMPLES_DIR);
  for (const char* sub : {"hulc", "cee"}) {
    const fs::path dir = muestras / sub;
    if (!fs::is_directory(dir)) {
      std::printf("(%s absent: its shapes are skipped)\n", dir.c_str());
      continue;
    }
    std::vector<fs::path> ficheros;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
      const std::string ext = e.path().extension().string();
      if (e.is_regular_file() && (ext == ".ctehexml" || ext == ".xml" || ext == ".xsd"))
        ficheros.push_back(e.path());
    }
    std::sort(ficheros.begin(), ficheros.end());
    for (const fs::path& p : ficheros) {
      const std::string texto = LeeTodo(p);
      const std::string nombre = std::string(sub) + "/" + p.filename().string();
      formas.push_back({nombre, texto});
      formas.push_back({nombre + " x" + std::to_string(grande / std::max<size_t>(texto.size(), 1)),
                        Repite(texto, grande)});
    }
  }
  formas.push_back({"long text", GeneraTextoLargo(std::min<size_t>(grande, 16u << 20))});
  // Indented, its output is some twenty times the input: kept to 8 MB.
  formas.push_back({"deep (256 levels)", GeneraProfundo(std::min<size_t>(grande, 8u << 20))});
  formas.push_back({"generated project", GeneraProyecto(grande)});
  if (argc > 3) {
    std::vector<Forma> elegidas;
    for (Forma& f : formas)
      for (int i = 3; i < argc; ++i)
        if (f.nombre.find(argv[i]) != std::string::npos) {
          elegidas.push_back(std::move(f));
          break;
        }
    formas.swap(elegidas);
  }

  const std::string carpeta = fs::temp_directory_path() / ("bench_xml_" + std::to_string(getpid()));
  fs::create_directories(carpeta);

  // First, before this process parses anything, the first parses in the parsers' own
  // processes.
  std::vector<Vida> vidas;
  const int rondas = 2 * gRepeticiones - 1;
  if (!PrimerasLecturas(formas, carpeta, rondas, vidas)) {
    std::fprintf(stderr, "bench_xml: the processes of the first parses failed\n");
    return 1;
  }

  // A long-lived process: every shape parsed once by each parser before any is measured.
  for (const Forma& f : formas) {
    XMLNode::setGlobalOptions(
        XMLNode::guessEncoding(f.texto.data(), int(std::min<size_t>(f.texto.size(), INT32_MAX))), 1, 1, 1);
    XMLNode n = XMLNode::parseText(f.texto.c_str());
    pugi::xml_document d;
    d.load_buffer(f.texto.data(), f.texto.size());
  }

  std::printf(
      "XMLNode against pugixml (P) and tinyxml2 (T), processor time; ratios are XMLNode's time or memory\n"
      "over the other's. file, memory, write: best of %d, in this process, which has parsed every shape\n"
      "first (bars: parse <= 1.5 x P and < 1 x T, memory <= 1.5 x P, write <= 2 x P).\n"
      "Long-lived: each parser in a long-lived process of its own, which parses the shapes in rounds, each\n"
      "time from a fresh copy of the file; first: the file's first parse (median of %d rounds, %d for the\n"
      "files under 4 MB; the ratio is the median of the rounds' ratios); again: the same file parsed\n"
      "again at once (the best of the rounds). Bar: both <= 1.2 x P.\n\n",
      gRepeticiones, rondas, 5 * rondas);
  std::printf("%-40s %8s | %9s %5s %5s | %9s %5s %5s | %9s %5s | %8s %5s || %9s %5s | %9s %5s | %s\n",
              "shape", "MB", "file ms", "/P", "/T", "memory ms", "/P", "/T", "write ms", "/P", "tree MB",
              "/P", "first ms", "/P", "again ms", "/P", "1.2 x P");
  Peor parseP, parseT, escribe, memoria, larga;
  int fallos = 0;
  for (size_t i = 0; i < formas.size(); ++i) {
    const Forma& f = formas[i];
    const Resultado r = Mide(f, carpeta);
    const Vida& v = vidas[i];
    const double fp = r.ficheroX / r.ficheroP, ft = r.ficheroX / r.ficheroT;
    const double mp = r.memoriaX / r.memoriaP, mt = r.memoriaX / r.memoriaT;
    const double wp = r.escribeX / r.escribeP, ap = double(r.arbolX) / double(r.arbolP);
    const double otra = v.mejorX / v.mejorP;
    const double vida = std::max(v.primera, otra);
    std::printf(
        "%-40s %8.2f | %9.3f %5.2f %5s | %9.3f %5.2f %5s | %9.3f %5.2f | %8.2f %5.2f || %9.3f %5.2f | %9.3f "
        "%5.2f | %s\n",
        f.nombre.c_str(), f.texto.size() / 1048576.0, r.ficheroX * 1e3, fp,
        r.tinyLee ? std::to_string(ft).substr(0, 4).c_str() : "n/a", r.memoriaX * 1e3, mp,
        r.tinyLee ? std::to_string(mt).substr(0, 4).c_str() : "n/a", r.escribeX * 1e3, wp,
        r.arbolX / 1048576.0, ap, v.primeraX * 1e3, v.primera, v.mejorX * 1e3, otra,
        vida <= 1.2 ? "ok" : "MISSED");
    std::fflush(stdout);
    parseP.mira(std::max(fp, mp), f.nombre);
    if (r.tinyLee) parseT.mira(std::max(ft, mt), f.nombre);
    escribe.mira(wp, f.nombre);
    memoria.mira(ap, f.nombre);
    larga.mira(vida, f.nombre);
    if (vida > 1.2) ++fallos;
  }
  fs::remove_all(carpeta);
  const bool ok = parseP.ratio <= 1.5 && parseT.ratio < 1.0 && memoria.ratio <= 1.5 && escribe.ratio <= 2.0 &&
                  larga.ratio <= 1.2;
  std::printf(
      "\nsummary: worst parse %.2f x pugixml (%s), %.2f x tinyxml2 (%s); write %.2f x pugixml "
      "(%s); tree memory %.2f x pugixml (%s); long-lived process, worst of first parse and again\n"
      "%.2f x pugixml (%s), %d shape(s) over 1.2: %s\n",
      parseP.ratio, parseP.forma.c_str(), parseT.ratio, parseT.forma.c_str(), escribe.ratio,
      escribe.forma.c_str(), memoria.ratio, memoria.forma.c_str(), larga.ratio, larga.forma.c_str(), fallos,
      ok ? "bars met" : "BARS NOT MET");
  return 0;
}
