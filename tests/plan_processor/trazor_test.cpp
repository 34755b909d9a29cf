// Trazor as a program: every test runs it in a program folder of its own (the program,
// the template, the control file and the plans), started from another folder. Standard
// output and the log are compared with the transcripts kept under
// tests/fixtures/plan_processor/transcripciones/; with TRAZOR_REGENERA=1 in the
// environment the transcripts are written afresh instead. The results DXF must read
// back in the DXF library and pass an outside reader's audit (ezdxf).
#include "ayuda_modelos.h"
#include "colectores.h"
#include "idf_leido.h"
#include "planos_generados.h"
#include "polilinea_dxf.h"
#include "audita_ezdxf.h"
#include "proyecto_leido.h"
#include "comun/ficheros.h"
#include "../sistema_lleno.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const std::string FIXTURES = FIXTURES_DIR "/plan_processor";
const std::string TRANSCRIPCIONES = FIXTURES + "/transcripciones";
const std::string EJEMPLOS = SOURCE_DIR "/data/examples";

using comun::Lee;

using comun::Escribe;

// Compares a text with its transcript (or writes the transcript when asked to).
void ComparaTranscripcion(const std::string& nombre, const std::string& texto) {
  const std::string ruta = TRANSCRIPCIONES + "/" + nombre;
  if (std::getenv("TRAZOR_REGENERA")) {
    fs::create_directories(TRANSCRIPCIONES);
    Escribe(ruta, texto);
    return;
  }
  ASSERT_TRUE(fs::exists(ruta)) << "missing transcript " << ruta << " (run the test with TRAZOR_REGENERA=1)";
  EXPECT_EQ(texto, Lee(ruta)) << "transcript " << nombre;
}

// A program folder of its own: Trazor, the template and what the test puts there.
class Programa {
 public:
  Programa() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    carpeta = fs::path(PROGRAM_DIR).parent_path() / "pruebas_trazor" /
              (std::string(info->test_suite_name()) + "_" + info->name() + "_" + std::to_string(::getpid()));
    fs::remove_all(carpeta);
    fs::create_directories(carpeta);
    const fs::path trazor = fs::path(PROGRAM_DIR) / "recursos" / "Trazor";
    std::error_code ec;
    fs::create_hard_link(trazor, carpeta / "Trazor", ec);
    if (ec) fs::copy_file(trazor, carpeta / "Trazor");
    fs::copy_file(PLANTILLA_VACIO, carpeta / "vacio.dxf");
    fs::create_directories(carpeta / "EPLUS");
    fs::copy_file(SOURCE_DIR "/data/recursos/EPLUS/PLANTILLA.idf", carpeta / "EPLUS" / "PLANTILLA.idf");
  }
  ~Programa() {
    if (!::testing::Test::HasFailure()) fs::remove_all(carpeta);
  }
  std::string nombreCarpeta() { return carpeta.string(); }
  std::string Ruta(const std::string& nombre) const { return (carpeta / nombre).string(); }
  void Pon(const std::string& nombre, const std::string& texto) const { Escribe(Ruta(nombre), texto); }
  void Copia(const std::string& origen, const std::string& nombre) const {
    fs::copy_file(origen, carpeta / nombre, fs::copy_options::overwrite_existing);
  }
  bool Existe(const std::string& nombre) const { return fs::exists(carpeta / nombre); }

  // Runs Trazor from the root folder; gives its exit code, standard output and error.
  int Ejecuta(const std::string& argumentos = "") {
    const std::string orden = "cd / && '" + Ruta("Trazor") + "' " + argumentos + " > '" + Ruta(".salida") +
                              "' 2> '" + Ruta(".errores") + "'";
    int estado = std::system(orden.c_str());
    salida = Lee(Ruta(".salida"));
    errores = Lee(Ruta(".errores"));
    fs::remove(carpeta / ".salida");
    fs::remove(carpeta / ".errores");
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
  }

  fs::path carpeta;
  std::string salida, errores;
};

// The results DXF reads back in the DXF library; gives the number of outlines it holds.
int ReleeResultados(const std::string& ruta) {
  auto m = LeeDxf(ruta);
  EXPECT_TRUE(m) << ruta << " does not read back";
  if (!m) return -1;
  std::vector<dxfLWPolyline*> contornos;
  RecogePolilineas(m.get(), "LIDER", contornos);
  return static_cast<int>(contornos.size());
}

// A stopped run: the exit code, the transcripts, and no output file.
struct Parada {
  const char* nombre;
  const char* control;                                      // null: no control file at all
  std::vector<std::pair<std::string, std::string>> planos;  // fixture → name in the folder
  bool conRegistro;                                         // whether the log is written
};

TEST(Trazor, ParadasConSusMensajes) {
  const std::string baja = EJEMPLOS + "/planta_baja.dxf";
  const Parada casos[] = {
      {"sin_archivo_control", nullptr, {}, false},
      {"sin_planos", "! solo comentarios\nPROCESS_FILE\n", {}, true},
      {"cotas_desordenadas", "PLANTA\na.dxf,0\nPLANTA\nb.dxf,0\nPROCESS_FILE\n", {}, false},
      // A name with a letter of the code page: UTF-8 on the console, as held in the log.
      {"planos_ausentes", "PLANTA\nfalta1.dxf,0\nPLANTA\nfalta_a\xF1o.dxf,3\nPROCESS_FILE\n", {}, true},
      {"plano_ilegible",
       "PLANTA\nbaja.dxf,0\nPLANTA\nroto.dxf,3\nPLANTA\nfalta.dxf,6\nPROCESS_FILE\n",
       {{baja, "baja.dxf"}, {FIXTURES + "/ilegible.dxf", "roto.dxf"}},
       true},
      {"ya_contiene_edificio",
       "PLANTA\nbaja.dxf,0\nPLANTA\nresultado.dxf,3\nPROCESS_FILE\n",
       {{baja, "baja.dxf"}, {FIXTURES + "/edificio_generado.dxf", "resultado.dxf"}},
       true},
      {"salida_es_un_plano",
       "PLANTA\nbaja.dxf,0\nOUT_FILE,./baja.dxf\nPROCESS_FILE\n",
       {{baja, "baja.dxf"}},
       true},
      {"derivada_es_un_plano",
       "PLANTA\nbaja.dxf,0\nPLANTA\nbaja_CAD.dxf,3\nPROCESS_FILE\n",
       {{baja, "baja.dxf"}, {baja, "baja_CAD.dxf"}},
       true},
      {"sin_extension_dxf", "PLANTA\nbaja.DXF,0\nPROCESS_FILE\n", {{baja, "baja.DXF"}}, true},
      {"salida_es_la_plantilla",
       "PLANTA\nbaja.dxf,0\nOUT_FILE,vacio.dxf\nPROCESS_FILE\n",
       {{baja, "baja.dxf"}},
       true},
      {"salida_es_el_control",
       "PLANTA\nbaja.dxf,0\nOUT_FILE,CAD_TREL.txt\nPROCESS_FILE\n",
       {{baja, "baja.dxf"}},
       true},
  };
  for (const Parada& c : casos) {
    SCOPED_TRACE(c.nombre);
    Programa p;
    if (c.control) p.Pon("CAD_TREL.txt", c.control);
    for (const auto& [origen, nombre] : c.planos) p.Copia(origen, nombre);
    std::vector<fs::path> antes;
    for (const auto& e : fs::directory_iterator(p.carpeta)) antes.push_back(e.path());
    const std::string plantilla = Lee(p.Ruta("vacio.dxf"));
    const std::string control = c.control ? Lee(p.Ruta("CAD_TREL.txt")) : "";

    EXPECT_EQ(p.Ejecuta(), 2);
    EXPECT_EQ(Lee(p.Ruta("vacio.dxf")), plantilla);
    if (c.control) {
      EXPECT_EQ(Lee(p.Ruta("CAD_TREL.txt")), control);
    }
    ComparaTranscripcion(std::string(c.nombre) + ".salida", p.salida);
    EXPECT_EQ(p.Existe("PROCESS_FILE.txt"), c.conRegistro);
    if (c.conRegistro)
      ComparaTranscripcion(std::string(c.nombre) + ".registro", Lee(p.Ruta("PROCESS_FILE.txt")));
    // Nothing else written, and the plans untouched.
    for (const auto& e : fs::directory_iterator(p.carpeta)) {
      if (e.path().filename() == "PROCESS_FILE.txt") continue;
      EXPECT_NE(std::find(antes.begin(), antes.end(), e.path()), antes.end()) << e.path();
    }
    for (const auto& [origen, nombre] : c.planos) EXPECT_EQ(Lee(p.Ruta(nombre)), Lee(origen)) << nombre;
  }
}

TEST(Trazor, SinPlantillaTerminaConUno) {
  Programa p;
  p.Pon("CAD_TREL.txt", "PLANTA\nbaja.dxf,0\n");
  fs::remove(p.carpeta / "vacio.dxf");
  EXPECT_EQ(p.Ejecuta(), 1);
  EXPECT_EQ(p.salida, "");
  EXPECT_NE(p.errores.find("vacio.dxf"), std::string::npos) << p.errores;

  // A template that cannot be read is no better.
  p.Pon("vacio.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\nx\n");
  EXPECT_EQ(p.Ejecuta(), 1);
  EXPECT_EQ(p.salida, "");
  EXPECT_NE(p.errores.find("vacio.dxf"), std::string::npos) << p.errores;
}

TEST(Trazor, EjemploComoLoEscribeVorlant) {
  Programa p;
  p.Copia(EJEMPLOS + "/CAD_TREL.txt", "CAD_TREL.txt");
  p.Copia(EJEMPLOS + "/planta_baja.dxf", "planta_baja.dxf");
  p.Copia(EJEMPLOS + "/planta_primera.dxf", "planta_primera.dxf");
  EXPECT_EQ(p.Ejecuta(), 0) << p.errores;
  ComparaTranscripcion("ejemplo.salida", p.salida);
  ComparaTranscripcion("ejemplo.registro", Lee(p.Ruta("PROCESS_FILE.txt")));
  ASSERT_TRUE(p.Existe("Ejemplo.dxf"));
  EXPECT_EQ(ReleeResultados(p.Ruta("Ejemplo.dxf")), 6);
  // The project file, read as Vorlant reads it, holds what the plans draw.
  ASSERT_TRUE(p.Existe("Ejemplo.xml"));
  EXPECT_EQ(CompruebaProyectoLeido(p.Ruta("Ejemplo.xml")), (CUENTAS_PROYECTO{2, 6, 26, 6, 12, 1}));
  // The EnergyPlus geometry: closed zones that together hold the outlines drawn times the
  // storey height (3 m for both storeys), and a clean check with its template.
  ASSERT_TRUE(p.Existe("Ejemplo_EPLUS.idf"));
  std::map<std::string, double> volumenes;
  CompruebaIdf(p.Ruta("Ejemplo_EPLUS.idf"), {}, &volumenes);
  EXPECT_EQ(volumenes.size(), 6u);
  double total = 0, dibujado = 0;
  for (const auto& [zona, v] : volumenes) total += v;
  auto resultados = LeeDxf(p.Ruta("Ejemplo.dxf"));
  ASSERT_TRUE(resultados);
  for (dxfEntity* e : Entidades(resultados.get()))
    if (e->isOfType(dxfLWPolylineType) && std::string(e->getLayerName()) == "LIDER")
      dibujado += 3.0 * AreaPolilinea(static_cast<dxfLWPolyline*>(e));
  EXPECT_NEAR(total, dibujado, 1e-6 * dibujado);
  CompruebaConIdfcheck(p.Ruta("Ejemplo_EPLUS.idf"));
  AuditaConEzdxf(p.Ruta("Ejemplo.dxf"));
}

TEST(Trazor, PlanoAusenteDefinicionYNombresDerivados) {
  Programa p;
  p.Pon("CAD_TREL.txt",
        "PLANTA\nbaja.dxf,0\nPLANTA\nfalta.dxf,3\nPLANTA\ntodo.dxf,6\nDXF_INTERMEDIO\n"
        "UNIR_ESPACIOS\nPROCESS_FILE\n");
  // The second plan holds one entity of every kind the import copies.
  p.Copia(EJEMPLOS + "/planta_baja.dxf", "baja.dxf");
  p.Copia(FIXTURES + "/importa.dxf", "todo.dxf");
  EXPECT_EQ(p.Ejecuta(), 0) << p.errores;
  ComparaTranscripcion("plano_ausente.salida", p.salida);
  ComparaTranscripcion("plano_ausente.registro", Lee(p.Ruta("PROCESS_FILE.txt")));
  // The definition DXF holds the merged plans before the output layers.
  ASSERT_TRUE(p.Existe("baja_CAD_DEFINITION.dxf"));
  ASSERT_TRUE(p.Existe("baja_CAD.dxf"));
  EXPECT_EQ(ReleeResultados(p.Ruta("baja_CAD_DEFINITION.dxf")), 8);
  auto definicion = LeeDxf(p.Ruta("baja_CAD_DEFINITION.dxf"));
  ASSERT_TRUE(definicion);
  EXPECT_FALSE(definicion->layerEntryByName("ME_OSTREL"));
  EXPECT_EQ(ReleeResultados(p.Ruta("baja_CAD.dxf")), 8);
  AuditaConEzdxf(p.Ruta("baja_CAD_DEFINITION.dxf"));
  AuditaConEzdxf(p.Ruta("baja_CAD.dxf"));
}

TEST(Trazor, SalidaQueNoSePuedeEscribir) {
  Programa p;
  p.Pon("CAD_TREL.txt", "PLANTA\nbaja.dxf,0\nOUT_FILE,no_existe/Resultado.dxf\nPROCESS_FILE\n");
  p.Copia(EJEMPLOS + "/planta_baja.dxf", "baja.dxf");
  EXPECT_EQ(p.Ejecuta(), 2);
  EXPECT_EQ(p.salida.find("EDIFICIO CAD ESCRITO"), std::string::npos) << p.salida;
  EXPECT_NE(p.salida.find("NO SE HA PODIDO ESCRIBIR EL ARCHIVO: no_existe/Resultado.dxf"), std::string::npos)
      << p.salida;
}

TEST(Trazor, RegistroQueNoSePuedeEscribirSeAvisaYLaEjecucionSigue) {
  // A folder in the log's place cannot be opened; /dev/full opens but takes no line.
  for (bool carpeta : {true, false}) {
    SCOPED_TRACE(carpeta ? "folder" : "/dev/full");
    Programa p;
    p.Pon("CAD_TREL.txt", "PLANTA\nbaja.dxf,0\nPROCESS_FILE\n");
    p.Copia(EJEMPLOS + "/planta_baja.dxf", "baja.dxf");
    if (carpeta) fs::create_directory(p.carpeta / "PROCESS_FILE.txt");
    else fs::create_symlink("/dev/full", p.carpeta / "PROCESS_FILE.txt");
    EXPECT_EQ(p.Ejecuta(), 2);
    const std::string aviso = "ERROR: NO SE HA PODIDO ESCRIBIR EL ARCHIVO: PROCESS_FILE.txt (";
    const size_t donde = p.salida.find(aviso);
    ASSERT_NE(donde, std::string::npos) << p.salida;
    EXPECT_EQ(p.salida.find(aviso, donde + 1), std::string::npos) << "reported once";
    EXPECT_NE(p.salida.find("...EDIFICIO CAD ESCRITO EN EL ARCHIVO: baja_CAD.dxf"), std::string::npos)
        << p.salida;
    EXPECT_EQ(ReleeResultados(p.Ruta("baja_CAD.dxf")), 4);
  }
}

// Runs Trazor in `carpeta` with standard output on a pipe; in the child alone, writes past
// `limite` bytes of a file fail (SIGXFSZ ignored), as on a full disk. Gives the exit code
// (-1 for a signal) and the output.
int EjecutaConLimite(const fs::path& carpeta, rlim_t limite, std::string& salida) {
  int tubo[2];
  if (::pipe(tubo) != 0) return -1;
  const pid_t hijo = ::fork();
  if (hijo == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit r;
    ::getrlimit(RLIMIT_FSIZE, &r);
    r.rlim_cur = limite;
    ::setrlimit(RLIMIT_FSIZE, &r);
    ::dup2(tubo[1], 1);
    ::dup2(tubo[1], 2);
    ::close(tubo[0]);
    if (::chdir(carpeta.c_str()) != 0) ::_exit(120);
    ::execl("./Trazor", "Trazor", static_cast<char*>(nullptr));
    ::_exit(121);
  }
  ::close(tubo[1]);
  salida.clear();
  char b[4096];
  for (ssize_t n; (n = ::read(tubo[0], b, sizeof b)) > 0;) salida.append(b, static_cast<size_t>(n));
  ::close(tubo[0]);
  int estado = 0;
  ::waitpid(hijo, &estado, 0);
  return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}

// Every output of a run when the disk takes no more (a file-size limit, and a full file
// system where the test may mount one): each is said with the system's reason, the files
// of an earlier run are as they were, no temporary file is left, and the run ends with
// its code, not a crash.
TEST(Trazor, SalidasQueNoCabenEnElDisco) {
  const std::vector<std::string> salidas = {"Resultado.dxf", "Resultado.xml", "Resultado_EPLUS.idf",
                                            "Resultado_DEFINITION.dxf", "PROCESS_FILE.txt"};
  for (const bool disco_lleno : {false, true}) {
    SCOPED_TRACE(disco_lleno ? "full file system" : "file-size limit");
    Programa p;
    p.Copia(EJEMPLOS + "/planta_baja.dxf", "baja.dxf");
    p.Pon("CAD_TREL.txt",
          "PLANTA\nbaja.dxf,0\nOUT_FILE,salida/Resultado.dxf\nESCRIBE_VORLANT,salida/Resultado.xml\n"
          "GEOMETRIA_EPLUS\nDXF_INTERMEDIO\nPROCESS_FILE\n");
    std::unique_ptr<SistemaLleno> lleno;
    if (disco_lleno) {
      lleno = std::make_unique<SistemaLleno>(p.carpeta / "salida");
      if (!lleno->activo()) {
        std::cout << "[ SKIPPED  ] full file system: " << lleno->motivo() << "\n";
        continue;
      }
    }
    fs::create_directories(p.carpeta / "salida");
    std::string salida;
    ASSERT_EQ(EjecutaConLimite(p.carpeta, RLIM_INFINITY, salida), 0) << salida;
    std::map<std::string, std::string> antes;
    for (const std::string& s : salidas) {
      const fs::path ruta = p.carpeta / (s == "PROCESS_FILE.txt" ? s : "salida/" + s);
      ASSERT_TRUE(fs::exists(ruta)) << ruta;
      antes[ruta.string()] = Lee(ruta.string());
    }
    if (lleno) {
      // The log stays beside Trazor: put it on the full disk too.
      fs::copy_file(p.carpeta / "PROCESS_FILE.txt", p.carpeta / "salida/PROCESS_FILE.txt");
      fs::remove(p.carpeta / "PROCESS_FILE.txt");
      fs::create_symlink("salida/PROCESS_FILE.txt", p.carpeta / "PROCESS_FILE.txt");
      antes[(p.carpeta / "salida/PROCESS_FILE.txt").string()] =
          antes[(p.carpeta / "PROCESS_FILE.txt").string()];
      antes.erase((p.carpeta / "PROCESS_FILE.txt").string());
      lleno->Llena();
    }
    const int codigo = EjecutaConLimite(p.carpeta, disco_lleno ? RLIM_INFINITY : 512, salida);
    EXPECT_EQ(codigo, 2) << salida;
    const std::string razon = std::strerror(disco_lleno ? ENOSPC : EFBIG);
    for (const std::string& s : salidas) {
      const std::string ruta = s == "PROCESS_FILE.txt" ? s : "salida/" + s;
      EXPECT_NE(
          salida.find("NO SE HA PODIDO ESCRIBIR EL ARCHIVO: " + ruta + " (no se puede escribir: " + razon),
          std::string::npos)
          << ruta << "\n"
          << salida;
    }
    for (const auto& [ruta, texto] : antes) EXPECT_EQ(Lee(ruta), texto) << ruta;
    for (const auto& e : fs::recursive_directory_iterator(p.carpeta))
      EXPECT_EQ(e.path().filename().string().find(".tmp."), std::string::npos) << e.path();
  }
}

// Two runs at once on one program folder (two "CREA 3D", or a script), each asking for
// the log: the log left is one run's whole log, never the two mixed.
TEST(Trazor, DosEjecucionesALaVezDejanUnRegistroEntero) {
  Programa p;
  p.Copia(EJEMPLOS + "/planta_baja.dxf", "baja.dxf");
  p.Copia(EJEMPLOS + "/planta_primera.dxf", "primera.dxf");
  // Each run's own log, alone.
  const char* controles[] = {"PLANTA\nbaja.dxf,0\nOUT_FILE,a.dxf\nPROCESS_FILE\n",
                             "PLANTA\nbaja.dxf,0\nPLANTA\nprimera.dxf,3\nOUT_FILE,b.dxf\nPROCESS_FILE\n"};
  std::string solos[2];
  for (int i = 0; i < 2; ++i) {
    p.Pon("control_" + std::to_string(i) + ".txt", controles[i]);
    ASSERT_EQ(p.Ejecuta("'" + p.Ruta("control_" + std::to_string(i) + ".txt") + "'"), 0) << p.salida;
    solos[i] = Lee(p.Ruta("PROCESS_FILE.txt"));
  }
  ASSERT_NE(solos[0], solos[1]);
  for (int intento = 0; intento < 5; ++intento) {
    pid_t hijos[2];
    for (int i = 0; i < 2; ++i) {
      hijos[i] = ::fork();
      if (hijos[i] == 0) {
        const int nulo = ::open("/dev/null", O_WRONLY);
        ::dup2(nulo, 1);
        ::dup2(nulo, 2);
        if (::chdir(p.carpeta.c_str()) != 0) ::_exit(120);
        const std::string control = "control_" + std::to_string(i) + ".txt";
        ::execl("./Trazor", "Trazor", control.c_str(), static_cast<char*>(nullptr));
        ::_exit(121);
      }
    }
    for (pid_t h : hijos) {
      int estado = 0;
      ::waitpid(h, &estado, 0);
      EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
    }
    const std::string registro = Lee(p.Ruta("PROCESS_FILE.txt"));
    EXPECT_TRUE(registro == solos[0] || registro == solos[1]) << "try " << intento << ":\n" << registro;
  }
  for (const auto& e : fs::directory_iterator(p.carpeta))
    EXPECT_EQ(e.path().filename().string().find(".tmp."), std::string::npos) << e.path();
}

}  // namespace

// Plans that are not plans: the run stops at the bad one with a message naming it and
// the line where reading stopped, writes no results file, and leaves every file as it was.
TEST(Trazor, PlanosRotosParanConSuMensaje) {
  const std::string baja = Lee(EJEMPLOS + "/planta_baja.dxf");
  std::string basura(4096, '\0');
  uint32_t x = 2463534242u;  // a fixed xorshift: the same bytes on every run
  for (char& c : basura) {
    x ^= x << 13, x ^= x >> 17, x ^= x << 5;
    c = static_cast<char>(x);
  }
  const std::string binario = "AutoCAD Binary DXF\r\n\x1a";
  const std::pair<const char*, std::string> casos[] = {
      {"empty", ""},
      {"cut in the middle", baja.substr(0, baja.size() / 2)},
      {"cut inside a value", baja.substr(0, baja.find("ENTITIES") + 4)},
      {"binary garbage", basura},
      {"binary DXF cut after its sentinel", binario + std::string("\0\0\0SEC", 6)},
      // A drawing file of another format saved under a DXF name.
      {"a DWG file", std::string("AC1032\0\0\0\0\0\0\x01", 13) + basura.substr(0, 512)},
      {"only blank lines", "\n\n\r\n  \n"},
  };
  for (const auto& [caso, texto] : casos) {
    SCOPED_TRACE(caso);
    Programa p;
    p.Pon("CAD_TREL.txt", "PLANTA\nbaja.dxf,0\nPLANTA\nmalo.dxf,3\nPROCESS_FILE\n");
    p.Pon("baja.dxf", baja);
    p.Pon("malo.dxf", texto);
    EXPECT_EQ(p.Ejecuta(), 2) << p.salida << p.errores;
    EXPECT_NE(p.salida.find("Error en la lectura del archivo:malo.dxf. Error linea: "), std::string::npos)
        << p.salida;
    EXPECT_FALSE(p.Existe("baja_CAD.dxf"));
    EXPECT_EQ(Lee(p.Ruta("malo.dxf")), texto);
    EXPECT_EQ(Lee(p.Ruta("baja.dxf")), baja);
  }
}

// A plan of a version the reader does not know is read as the groups it holds; a control
// file of garbage lines names no plan and stops with its message; garbage lines among good
// ones are passed over.
TEST(Trazor, VersionDesconocidaYControlConBasura) {
  const std::string baja = Lee(EJEMPLOS + "/planta_baja.dxf");
  {
    Programa p;
    std::string otra = baja;
    otra.replace(otra.find("AC1015"), 6, "AC9999");
    p.Pon("CAD_TREL.txt", "PLANTA\nbaja.dxf,0\n");
    p.Pon("baja.dxf", otra);
    EXPECT_EQ(p.Ejecuta(), 0) << p.salida << p.errores;
    EXPECT_EQ(ReleeResultados(p.Ruta("baja_CAD.dxf")), 4);
  }
  std::string basura = "\x01\x02 \xff\xfe,,,\n";
  basura += std::string(100000, 'x') + std::string("\n\0PLANTAS\n,,\r\r\n=OUT_FILE", 24);
  {
    Programa p;
    p.Pon("CAD_TREL.txt", basura);
    EXPECT_EQ(p.Ejecuta(), 2) << p.errores;
    EXPECT_NE(p.salida.find("NO HAY ARCHIVOS PARA PROCESAR"), std::string::npos) << p.salida;
  }
  {
    Programa p;
    p.Pon("CAD_TREL.txt", basura + "\nPLANTA\nbaja.dxf,0\n" + basura);
    p.Pon("baja.dxf", baja);
    EXPECT_EQ(p.Ejecuta(), 0) << p.salida << p.errores;
    EXPECT_EQ(ReleeResultados(p.Ruta("baja_CAD.dxf")), 4);
  }
}

// Outputs that name an input or a program file in another spelling, and plans that are
// not files: the run stops with its message and every file stays as it was.
TEST(Trazor, EntradasYArchivosDelProgramaNoSeSobrescriben) {
  const std::string baja = Lee(EJEMPLOS + "/planta_baja.dxf");
  const struct {
    const char* nombre;
    std::string control;
    std::string mensaje;
    bool escribe = false;  // the run goes on and writes its outputs
  } casos[] = {
      {"barras de Windows", "PLANTA\nplanos/p0.dxf,0\nOUT_FILE,planos\\p0.dxf\n", "es uno de los planos"},
      {"nombre en Windows-1252", "PLANTA\na\xC3\xB1o.dxf,0\nESCRIBE_VORLANT,a\xF1o.dxf\n",
       "es uno de los planos"},
      {"plantilla de EnergyPlus", "PLANTA\nplanos/p0.dxf,0\nESCRIBE_VORLANT,EPLUS/PLANTILLA.idf\n",
       "es un archivo del programa"},
      {"plantilla de EnergyPlus con barra de Windows",
       "PLANTA\nplanos/p0.dxf,0\nESCRIBE_VORLANT,EPLUS\\PLANTILLA.idf\n", "es un archivo del programa"},
      {"otra plantilla de EnergyPlus", "PLANTA\nplanos/p0.dxf,0\nESCRIBE_VORLANT,EPLUS/OTRA.idf\n",
       "es un archivo del programa"},
      {"el ejecutable", "PLANTA\nplanos/p0.dxf,0\nOUT_FILE,Trazor\n", "es un archivo del programa"},
      {"el ejecutable por ruta absoluta", "PLANTA\nplanos/p0.dxf,0\nESCRIBE_VORLANT,@/Trazor\n",
       "es un archivo del programa"},
      {"un plano que es una carpeta", "PLANTA\nplanos/p0.dxf,0\nPLANTA\nplanos,3\n",
       "Error en la lectura del archivo:planos. Es una carpeta, no un plano!"},
      {"un plano que es un FIFO", "PLANTA\nplanos/p0.dxf,0\nPLANTA\ntuberia.dxf,3\n",
       "Error en la lectura del archivo:tuberia.dxf. No es un archivo normal!"},
      {"una plantilla LIDER que es un FIFO", "PLANTA\nplanos/p0.dxf,0\nIN_LIDER,tuberia.dxf\n",
       "ERROR: NO SE PUEDE LEER LA PLANTILLA: tuberia.dxf\nERROR: NO SE HA PODIDO ESCRIBIR EL ARCHIVO: ",
       true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    Programa p;
    std::string control = c.control;
    if (const size_t arroba = control.find('@'); arroba != std::string::npos)
      control.replace(arroba, 1, p.carpeta.string());
    p.Pon("CAD_TREL.txt", control);
    fs::create_directories(p.carpeta / "planos");
    p.Pon("planos/p0.dxf", baja);
    p.Pon("a\xC3\xB1o.dxf", baja);
    p.Pon("EPLUS/OTRA.idf", "otra\n");
    ASSERT_EQ(::mkfifo(p.Ruta("tuberia.dxf").c_str(), 0600), 0);
    const std::string plantilla = Lee(p.Ruta("EPLUS/PLANTILLA.idf"));
    const std::string programa = Lee(p.Ruta("Trazor"));
    std::vector<fs::path> antes;
    for (const auto& e : fs::recursive_directory_iterator(p.carpeta)) antes.push_back(e.path());

    EXPECT_EQ(p.Ejecuta(), 2) << p.salida;
    EXPECT_NE(p.salida.find(c.mensaje), std::string::npos) << p.salida;
    EXPECT_EQ(Lee(p.Ruta("planos/p0.dxf")), baja);
    EXPECT_EQ(Lee(p.Ruta("a\xC3\xB1o.dxf")), baja);
    EXPECT_EQ(Lee(p.Ruta("EPLUS/PLANTILLA.idf")), plantilla);
    EXPECT_EQ(Lee(p.Ruta("EPLUS/OTRA.idf")), "otra\n");
    EXPECT_TRUE(Lee(p.Ruta("Trazor")) == programa);
    for (const auto& e : fs::recursive_directory_iterator(p.carpeta))
      if (!c.escribe) {
        EXPECT_NE(std::find(antes.begin(), antes.end(), e.path()), antes.end()) << e.path();
      }
  }
  // A control file that is a FIFO or a folder stops the run at once.
  for (bool fifo : {true, false}) {
    SCOPED_TRACE(fifo ? "FIFO" : "folder");
    Programa p;
    if (fifo) ASSERT_EQ(::mkfifo(p.Ruta("CAD_TREL.txt").c_str(), 0600), 0);
    else fs::create_directory(p.carpeta / "CAD_TREL.txt");
    EXPECT_EQ(p.Ejecuta(), 2);
    EXPECT_EQ(p.salida, "EL ARCHIVO DE CONTROL \"CAD_TREL.txt\" NO ES UN ARCHIVO NORMAL\n\n");
  }
}
