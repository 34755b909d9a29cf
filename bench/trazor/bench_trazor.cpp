// Trazor on generated grid buildings: storeys of N x N rooms of 4 x 4 m with a window on
// every façade edge of a room and a zone text in every room. The sizes grow in storeys
// (1, 5 and 20 storeys of 20 x 20 rooms: 400, 2,000 and 8,000 rooms) and in rooms per
// storey (one storey of 31 x 31, 50 x 50 and 100 x 100 rooms: 961, 2,500 and 10,000).
// For each size the plans are written as DXF files, one per storey, and:
//  - the program itself runs on them (as Vorlant runs it): wall time and peak memory;
//  - the same run is replayed stage by stage in this process, with the time of each.
// Bars: the 8,000 rooms of 20 storeys in under 3 s, and the 10,000 rooms of one storey
// in under 2 s, the time growing close to linearly with the rooms either way.
// Then, by default, Trazor with every output on 8,000 and 16,000 rooms on 1, 2 and all
// cores, each goal with MET or MISSED (TodasLasSalidas; alone with "bench_trazor todas").
//   bench_trazor [STOREYS[xN]...]     (default 1 5 20 1x31 1x50 1x100; N defaults to 20)
// BENCH_TRAZOR_KEEP=1 keeps the folders (their paths are printed).
//   bench_trazor contorno [VERTICES...]   (default 5000 10000 20000 40000): one room whose
// outline has that many vertices, every one a corner of its shape (a star of 0.2 m
// points), with its project file and EnergyPlus geometry; the time per vertex must stay
// about the same as the vertices grow.
#include "edificio_rejilla.h"
#include "importa_planta.h"
#include "planos_generados.h"
#include "sismo.h"

#include "../afinidad.h"

#include "dxf/dxfInput.h"
#include "dxf/dxfOutput.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string PLANTILLA = SOURCE_DIR "/data/recursos/vacio.dxf";
const std::string TRAZOR = PROGRAM_DIR "/recursos/Trazor";

using Reloj = std::chrono::steady_clock;

double Segundos(Reloj::time_point desde) {
  return std::chrono::duration<double>(Reloj::now() - desde).count();
}

std::unique_ptr<dxfModel> Lee(const std::string& ruta) {
  auto m = std::make_unique<dxfModel>(false);
  dxfInput entrada;
  if (!entrada.openFile(ruta.c_str()) || !m->read(entrada)) return nullptr;
  return m;
}

// Writes the plans and the control file of the building into `carpeta`.
bool EscribePlanos(const REJILLA& r, const fs::path& carpeta) {
  std::ofstream control(carpeta / "CAD_TREL.txt", std::ios::binary);
  for (int s = 0; s < r.plantas; ++s) {
    auto m = Lee(PLANTILLA);
    if (!m) return false;
    for (const CAPA_COLOR& c : CAPAS_INICIALES) AseguraCapa(m.get(), c.nombre, c.color);
    DibujaPlanta(m.get(), r, s, 0.0);
    const std::string nombre = "planta_" + std::to_string(s) + ".dxf";
    dxfOutput salida;
    if (!salida.openFile((carpeta / nombre).string().c_str()) || !m->write(salida) || !salida.close())
      return false;
    control << "PLANTA\n" << nombre << "," << s * r.altura << "\n";
  }
  control << "ALTURA_ULTIMA_PLANTA," << r.altura << "\nOUT_FILE,Resultado.dxf\n";
  return static_cast<bool>(control);
}

struct MEDIDA {
  double segundos = -1;
  double cpu = -1;  // processor time (user and system): wall time beyond it is waiting
  long picoKB = -1;
  int codigo = -1;
};

// Runs the program in the folder, its output to a file, on the first `nucleos` cores (all
// for 0); time and peak memory.
MEDIDA EjecutaPrograma(const fs::path& carpeta, int nucleos = 0) {
  MEDIDA m;
  const auto inicio = Reloj::now();
  std::fflush(stdout);
  std::fflush(stderr);
  pid_t hijo = fork();
  if (hijo == 0) {
    const cpu_set_t c = afinidad::Primeros(nucleos);
    sched_setaffinity(0, sizeof c, &c);
    if (chdir(carpeta.c_str()) != 0) _exit(127);
    FILE* salida = std::freopen("salida.txt", "w", stdout);
    if (!salida) _exit(127);
    execl((carpeta / "Trazor").c_str(), "Trazor", static_cast<char*>(nullptr));
    _exit(127);
  }
  int estado = 0;
  rusage uso{};
  if (hijo < 0 || wait4(hijo, &estado, 0, &uso) < 0) return m;
  m.segundos = Segundos(inicio);
  m.cpu = static_cast<double>(uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) +
          static_cast<double>(uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) * 1e-6;
  m.picoKB = uso.ru_maxrss;
  m.codigo = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
  return m;
}

// The run replayed stage by stage on the plans of the folder.
std::vector<std::pair<std::string, double>> Etapas(const REJILLA& r, const fs::path& carpeta, int& espacios) {
  std::vector<std::pair<std::string, double>> t;
  auto inicio = Reloj::now();
  auto marca = [&](const char* nombre) {
    t.emplace_back(nombre, Segundos(inicio));
    inicio = Reloj::now();
  };
  auto m = Lee(PLANTILLA);
  EDIFICIO_PRUEBA ed;
  ed.modelo = m.get();
  for (const CAPA_COLOR& c : CAPAS_INICIALES) AseguraCapa(m.get(), c.nombre, c.color);
  for (int s = 0; s < r.plantas; ++s) {
    auto plano = Lee((carpeta / ("planta_" + std::to_string(s) + ".dxf")).string());
    ImportaPlanta(ed.ejecucion, m.get(), plano.get(), s * r.altura);
  }
  marca("read and import the plans");
  for (const CAPA_COLOR& c : CAPAS_SALIDA) AseguraCapa(m.get(), c.nombre, c.color);
  RedondeaCoordenadas(m.get());
  std::vector<dxfLWPolyline*> contornos;
  RecogePolilineas(m.get(), "LIDER", contornos);
  for (dxfLWPolyline* p : contornos)
    if (AreaPolilinea(p) < 0.0) InviertePolilinea(p);
  marca("millimetres and orientation");
  ed.espacios = ed.registros.Toma(CreaEspacios(ed.ejecucion, m.get()));
  marca("spaces (overlap check)");
  ed.plantas = ed.registros.Toma(BuscaPlantas(ed.espacios));
  marca("storeys");
  std::vector<dxfMtext*> textos;
  RecogeTextos(m.get(), "TEXTO_LIDER", textos);
  const INDICE_ESPACIAL indice = IndiceDeTextos(textos);
  std::vector<int> candidatos;
  for (size_t i = 0; i < ed.plantas.size(); ++i)
    for (size_t j = 0; j < ed.plantas[i]->espacios.size(); ++j) {
      ESPACIO* e = ed.plantas[i]->espacios[j];
      dxfMtext* texto = IdentificaNombreZona(e, textos, indice, candidatos);
      e->nombre = texto ? NombreDeTextoZona(texto->getText())
                        : std::string("P") + std::to_string(i + 1) + "_E" + std::to_string(j + 1);
    }
  marca("zone names");
  const size_t n = ed.plantas.size();
  double comunes = 0, huecos = 0, vecinos = 0, verticales = 0;
  AsignaAlturas(ed.plantas, r.altura);
  for (size_t i = 0; i < n; ++i) {
    PLANTA* p = ed.plantas[i];
    auto t0 = Reloj::now();
    AnadeVerticesComunes(p);
    comunes += Segundos(t0), t0 = Reloj::now();
    CreaHuecos(ed.ejecucion, m.get(), p);
    huecos += Segundos(t0), t0 = Reloj::now();
    BuscaCerramientosVecinos(p);
    vecinos += Segundos(t0), t0 = Reloj::now();
    for (size_t j = 0; j < p->espacios.size(); ++j)
      CreaCerramientosVerticales(ed.ejecucion, m.get(), p->espacios[j], static_cast<int>(i),
                                 static_cast<int>(j), p->altura, 1.0, 1.0);
    verticales += Segundos(t0);
  }
  t.emplace_back("shared vertices", comunes);
  t.emplace_back("walls and openings", huecos);
  t.emplace_back("wall pairing", vecinos);
  t.emplace_back("wall and window polygons", verticales);
  inicio = Reloj::now();
  for (size_t i = 0; i < n; ++i) {
    if (i == 0) CreaForjadosSuelo(m.get(), ed.plantas[0]);
    if (i + 1 == n) CreaForjadosCubierta(m.get(), ed.plantas[i]);
    else CreaForjadosEntrePlantas(m.get(), ed.plantas[i], ed.plantas[i + 1]);
  }
  marca("slabs");
  LimpiaForjadosMismoEspacio(ed.plantas);
  NumeraEspaciosIguales(ed.espacios);
  marca("namesakes");
  ELEMENTOS_SISMO sismo;
  CreaElementosSismo(m.get(), ed.plantas, sismo.plantas, sismo.pilares, sismo.muros, sismo.vigas);
  marca("seismic storey plans");
  for (PLANTA* p : ed.plantas)
    for (ESPACIO* e : p->espacios) CreaGrupos(m.get(), e);
  marca("groups");
  dxfOutput salida;
  const std::string ruta = (carpeta / "Etapas.dxf").string();
  if (salida.openFile(ruta.c_str()) && m->write(salida)) salida.close();
  marca("write the results DXF");
  espacios = static_cast<int>(ed.espacios.size());
  return t;
}

// The LIDER template every output run reads (the first sample LIDER file), or "".
std::string PlantillaLider() {
  std::vector<std::string> r;
  const fs::path carpeta = SAMPLES_DIR "/lider";
  std::error_code ec;
  for (fs::directory_iterator it(carpeta, ec), fin; !ec && it != fin; it.increment(ec))
    r.push_back(it->path().string());
  std::sort(r.begin(), r.end());
  return r.empty() ? "" : r.front();
}

// A folder with the plans of `plantas` storeys of 20 x 20 rooms and a control file that
// asks for every output: the results and definition DXF, the complete LIDER text, the CE3
// text, the EnergyPlus geometry, the project XML and the log.
bool PreparaTodasLasSalidas(int plantas, const fs::path& carpeta, const std::string& lider) {
  REJILLA r;
  r.plantas = plantas;
  r.nx = r.ny = 20;
  std::error_code ec;
  fs::remove_all(carpeta, ec);
  fs::create_directories(carpeta, ec);
  fs::copy_file(TRAZOR, carpeta / "Trazor", ec);
  fs::copy_file(PLANTILLA, carpeta / "vacio.dxf", ec);
  fs::copy(PROGRAM_DIR "/recursos/EPLUS", carpeta / "EPLUS", fs::copy_options::recursive, ec);
  if (ec || !EscribePlanos(r, carpeta)) return false;
  std::ofstream control(carpeta / "CAD_TREL.txt", std::ios::app | std::ios::binary);
  control << "DXF_INTERMEDIO\nGEOMETRIA_EPLUS\nESCRIBE_VORLANT,Resultado.xml\nPRINT_PROCESS_FILE\n";
  if (!lider.empty())
    control << "IN_LIDER," << lider << "\nLIDER_COMPLETO\nOUT_LIDER,Resultado.cte\nCE3_FILE," << lider
            << "\nOUT_CE3,Resultado.CE3\n";
  return static_cast<bool>(control);
}

// Trazor with every output on 8,000 and 16,000 rooms (20 and 40 storeys of 20 x 20), on 1,
// 2 and all the cores this process may use; five runs of each, taken in turns, and their
// medians (a machine shared with other work spreads single runs). Goals: the time per room
// grows at most 1.1 times from 8,000 to 16,000 rooms, and 16,000 rooms take under 2.2 s.
bool TodasLasSalidas() {
  const std::string lider = PlantillaLider();
  std::printf("\nTrazor with every output, 20 x 20 rooms a storey, median of 5 runs taken in turns\n");
  if (lider.empty())
    std::printf("  (no sample LIDER template in %s: the LIDER and CE3 texts are not written)\n",
                SAMPLES_DIR "/lider");
  double carga[3];
  if (getloadavg(carga, 3) > 0) std::printf("  machine load average %.1f\n", carga[0]);
  const int plantas[2] = {20, 40};
  fs::path carpetas[2];
  for (int k = 0; k < 2; ++k) {
    carpetas[k] = fs::temp_directory_path() /
                  ("bench_trazor_todas_" + std::to_string(plantas[k]) + "_" + std::to_string(getpid()));
    if (!PreparaTodasLasSalidas(plantas[k], carpetas[k], lider)) {
      std::printf("  cannot write the plans in %s\n", carpetas[k].c_str());
      return false;
    }
  }
  const int nucleos[3] = {1, 2, 0};
  std::vector<double> tiempos[3][2], cpu[3][2];
  long pico[3][2] = {};
  bool bien = true;
  for (int vuelta = 0; vuelta < 5; ++vuelta)
    for (int n = 0; n < 3; ++n)
      for (int k = 0; k < 2; ++k) {
        const MEDIDA m = EjecutaPrograma(carpetas[k], nucleos[n]);
        bien = bien && m.codigo == 0;
        tiempos[n][k].push_back(m.segundos);
        cpu[n][k].push_back(m.cpu);
        pico[n][k] = std::max(pico[n][k], m.picoKB);
      }
  if (getloadavg(carga, 3) > 0) std::printf("  machine load average after the runs %.1f\n", carga[0]);
  auto mediana = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  bool metas = bien;
  for (int n = 0; n < 3; ++n) {
    const double t8 = mediana(tiempos[n][0]), t16 = mediana(tiempos[n][1]);
    const double ratio = (t16 / 16000) / (t8 / 8000);
    if (nucleos[n] > 0) std::printf("  %d core%s\n", nucleos[n], nucleos[n] > 1 ? "s" : "");
    else std::printf("  all %d cores\n", afinidad::Todos());
    // The processor time beside the wall time: on a busy machine the two part (waiting
    // for a core, or for the disk), and the processor time tells a slower program from a
    // busier machine.
    std::printf("    8,000 rooms  %.3f s (%.1f us per room, processor %.3f s, peak %.0f MB)\n", t8,
                t8 * 1e6 / 8000, mediana(cpu[n][0]), pico[n][0] / 1024.0);
    std::printf("    16,000 rooms %.3f s (%.1f us per room, processor %.3f s, peak %.0f MB)\n", t16,
                t16 * 1e6 / 16000, mediana(cpu[n][1]), pico[n][1] / 1024.0);
    std::printf("    per-room time, 16,000 / 8,000 rooms    %6.3f x (goal <= 1.1) %s\n", ratio,
                ratio <= 1.1 ? "MET" : "MISSED");
    std::printf("    16,000 rooms                            %6.3f s (goal < 2.2) %s\n", t16,
                t16 < 2.2 ? "MET" : "MISSED");
    metas = metas && ratio <= 1.1 && t16 < 2.2;
  }
  if (!bien) std::printf("  a run did not finish with exit code 0\n");
  if (std::getenv("BENCH_TRAZOR_KEEP"))
    for (const fs::path& c : carpetas) std::printf("  kept in %s\n", c.c_str());
  else
    for (const fs::path& c : carpetas) fs::remove_all(c);
  return metas;
}

// One room outlined by `vertices` corners: a star around a circle whose points stand 0.2 m
// out, vertices about 0.3 m apart, so no two are close enough to be taken as one.
bool EscribeContorno(int vertices, const fs::path& carpeta) {
  const double paso = 0.3, radio = paso * vertices / (2 * M_PI);
  PLANTA_DIBUJADA planta;
  SALA sala;
  for (int i = 0; i < vertices; ++i) {
    const double a = 2 * M_PI * i / vertices, r = radio + (i % 2 ? 0.2 : 0.0);
    sala.puntos.emplace_back(r * std::cos(a), r * std::sin(a));
  }
  sala.nombre = "Sala";
  sala.tx = sala.ty = 0;
  planta.salas.push_back(sala);
  if (!EscribePlano(planta, FORMATO_PLANO{}, (carpeta / "planta.dxf").string())) return false;
  std::ofstream control(carpeta / "CAD_TREL.txt", std::ios::binary);
  control << "PLANTA\nplanta.dxf,0\nOUT_FILE,Resultado.dxf\nESCRIBE_VORLANT,Resultado.xml\nGEOMETRIA_EPLUS\n";
  return static_cast<bool>(control);
}

// Trazor on one room of many vertices: the time grows with the vertices, not with their
// square (each of the room's walls finds the edge it stands on at once).
bool Contornos(const std::vector<int>& tamanos) {
  std::printf("Trazor on one room outlined by many vertices (project file and EnergyPlus geometry)\n");
  bool bien = true;
  for (const int n : tamanos) {
    const fs::path carpeta = fs::temp_directory_path() /
                             ("bench_trazor_contorno_" + std::to_string(n) + "_" + std::to_string(getpid()));
    fs::remove_all(carpeta);
    fs::create_directories(carpeta);
    fs::copy_file(TRAZOR, carpeta / "Trazor");
    fs::copy_file(PLANTILLA, carpeta / "vacio.dxf");
    fs::create_directories(carpeta / "EPLUS");
    fs::copy_file(SOURCE_DIR "/data/recursos/EPLUS/PLANTILLA.idf", carpeta / "EPLUS" / "PLANTILLA.idf");
    if (!EscribeContorno(n, carpeta)) {
      std::printf("  cannot write the plan in %s\n", carpeta.c_str());
      return false;
    }
    const MEDIDA m = EjecutaPrograma(carpeta);
    std::printf("  %6d vertices: %.3f s (%.1f us per vertex), peak %.1f MB, exit code %d\n", n, m.segundos,
                m.segundos * 1e6 / n, m.picoKB / 1024.0, m.codigo);
    bien = bien && m.codigo == 0;
    if (std::getenv("BENCH_TRAZOR_KEEP")) std::printf("  kept in %s\n", carpeta.c_str());
    else fs::remove_all(carpeta);
  }
  return bien;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::string(argv[1]) == "contorno") {
    if (!fs::exists(TRAZOR)) {
      std::cerr << "bench_trazor: " << TRAZOR << " is missing: build Trazor first" << std::endl;
      return 1;
    }
    std::vector<int> tamanos;
    for (int i = 2; i < argc; ++i) tamanos.push_back(std::atoi(argv[i]));
    if (tamanos.empty()) tamanos = {5000, 10000, 20000, 40000};
    return Contornos(tamanos) ? 0 : 1;
  }
  if (argc == 2 && std::string(argv[1]) == "todas") {
    if (!fs::exists(TRAZOR)) {
      std::cerr << "bench_trazor: " << TRAZOR << " is missing: build Trazor first" << std::endl;
      return 1;
    }
    return TodasLasSalidas() ? 0 : 1;
  }
  std::vector<std::pair<int, int>> tamanos;  // storeys, rooms along each side
  for (int i = 1; i < argc; ++i) {
    const char* x = std::strchr(argv[i], 'x');
    tamanos.emplace_back(std::atoi(argv[i]), x ? std::atoi(x + 1) : 20);
  }
  if (tamanos.empty()) tamanos = {{1, 20}, {5, 20}, {20, 20}, {1, 31}, {1, 50}, {1, 100}};
  if (!fs::exists(TRAZOR)) {
    std::cerr << "bench_trazor: " << TRAZOR << " is missing: build Trazor first" << std::endl;
    return 1;
  }
  const bool conservar = std::getenv("BENCH_TRAZOR_KEEP") != nullptr;
  std::printf("Trazor on grid buildings of rooms of 4 x 4 m\n");
  struct TOTAL {
    int plantas, salas;
    double segundos;
  };
  std::vector<TOTAL> totales;
  bool todo = true;
  for (const auto& [plantas, lado] : tamanos) {
    REJILLA r;
    r.plantas = plantas;
    r.nx = r.ny = lado;
    const fs::path carpeta =
        fs::temp_directory_path() / ("bench_trazor_" + std::to_string(plantas) + "x" + std::to_string(lado) +
                                     "_" + std::to_string(getpid()));
    fs::remove_all(carpeta);
    fs::create_directories(carpeta);
    fs::copy_file(TRAZOR, carpeta / "Trazor");
    fs::copy_file(PLANTILLA, carpeta / "vacio.dxf");
    if (!EscribePlanos(r, carpeta)) {
      std::cerr << "bench_trazor: cannot write the plans in " << carpeta << std::endl;
      return 1;
    }
    const int salas = plantas * r.nx * r.ny;
    MEDIDA programa = EjecutaPrograma(carpeta);
    int espacios = 0;
    auto etapas = Etapas(r, carpeta, espacios);
    std::printf("\n%d storeys of %d x %d rooms, %d rooms (%d spaces made)\n", plantas, lado, lado, salas,
                espacios);
    std::printf("  Trazor run: %.3f s, peak memory %.1f MB, exit code %d\n", programa.segundos,
                programa.picoKB / 1024.0, programa.codigo);
    double suma = 0;
    for (const auto& [nombre, s] : etapas) {
      std::printf("    %-28s %8.3f s\n", nombre.c_str(), s);
      suma += s;
    }
    std::printf("    %-28s %8.3f s\n", "(stages together)", suma);
    todo = todo && programa.codigo == 0 && espacios == salas;
    totales.push_back({plantas, salas, programa.segundos});
    if (conservar) std::printf("  kept in %s\n", carpeta.c_str());
    else fs::remove_all(carpeta);
  }
  std::printf("\n");
  for (const TOTAL& t : totales) {
    const char* barra = "";
    if (t.salas == 8000 && t.plantas == 20)
      barra = t.segundos < 3.0 ? "  (bar 3 s: met)" : "  (bar 3 s: NOT met)";
    if (t.salas == 10000 && t.plantas == 1)
      barra = t.segundos < 2.0 ? "  (bar 2 s: met)" : "  (bar 2 s: NOT met)";
    std::printf("%2d storeys, %6d rooms: %.3f s, %.1f us per room%s\n", t.plantas, t.salas, t.segundos,
                t.segundos * 1e6 / t.salas, barra);
  }
  if (argc == 1) todo = TodasLasSalidas() && todo;
  return todo ? 0 : 1;
}
