// Trazor as a program: every test runs it in a program folder of its own (the program,
// the template, the control file and the plans), started from another folder. Standard
// output and the log are compared with the transcripts kept under
// tests/fixtures/plan_processor/transcripciones/; with TRAZOR_REGENERA=1 in the
// environment the transcripts are written afresh instead. The results DXF must read
// back in the DXF library and pass an outside reader's audit (ezdxf).
#include "ayuda_modelos.h"
#include "colectores.h"
#include "ejecucion.h"
#include "idf_leido.h"
#include "planos_generados.h"
#include "polilinea_dxf.h"
#include "audita_ezdxf.h"
#include "colocacion_bloques.h"
#include "proyecto_leido.h"
#include "salidas_por_planta.h"
#include "XML_PROYECTO.h"
#include "comun/ficheros.h"
#include "../sistema_lleno.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const std::string FIXTURES = FIXTURES_DIR "/plan_processor";
const std::string TRANSCRIPCIONES = FIXTURES + "/transcripciones";
const std::string EJEMPLOS = SOURCE_DIR "/data/examples";

using comun::Lee;

using comun::Escribe;

// Compares a text with its transcript (or writes the transcript when asked to). The
// test's own folder, which the run names, is "<carpeta>" there.
void ComparaTranscripcion(const std::string& nombre, std::string texto, const fs::path& carpeta = {}) {
  const std::string propia = carpeta.string();
  for (size_t p; !propia.empty() && (p = texto.find(propia)) != std::string::npos;)
    texto.replace(p, propia.size(), "<carpeta>");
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

  // Runs Trazor from the folder `desde`; gives its exit code, standard output and error.
  int Ejecuta(const std::string& argumentos = "", const std::string& desde = "/") {
    // A run that hangs (on a FIFO, say) is stopped, and fails the test.
    const std::string orden = "cd '" + desde + "' && timeout 120 '" + Ruta("Trazor") + "' " + argumentos +
                              " > '" + Ruta(".salida") + "' 2> '" + Ruta(".errores") + "'";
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
      // Outputs named as one file, in two spellings: neither is written.
      {"dos_salidas_en_un_archivo",
       "PLANTA\nbaja.dxf,0\nOUT_FILE,uno.dxf\nESCRIBE_VORLANT,./uno.dxf\nPROCESS_FILE\n",
       {{baja, "baja.dxf"}},
       true},
      // A control file as people write it: what is not read as written is said, and a
      // value that is no number stops the run naming its line.
      {"control_escrito_a_mano",
       "planta\nbaja.dxf,0\n# OUT_FILE,viejo.dxf\nALTURA_ULTIMA_PLANTA,3,5\nPROCESS_FILE\n",
       {{baja, "baja.dxf"}},
       false},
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
    ComparaTranscripcion(std::string(c.nombre) + ".salida", p.salida, p.carpeta);
    EXPECT_EQ(p.Existe("PROCESS_FILE.txt"), c.conRegistro);
    if (c.conRegistro)
      ComparaTranscripcion(std::string(c.nombre) + ".registro", Lee(p.Ruta("PROCESS_FILE.txt")), p.carpeta);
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
  ComparaTranscripcion("ejemplo.salida", p.salida, p.carpeta);
  ComparaTranscripcion("ejemplo.registro", Lee(p.Ruta("PROCESS_FILE.txt")), p.carpeta);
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

// Trazor alone repeats the last run of "CREA 3D": it replaces the project only while it is
// as that run left it (the record beside it says so); a project saved since, by hand or by
// Vorlant, or one no run recorded, stops the run before anything is written, naming it and
// the control file.
TEST(Trazor, UnProyectoGuardadoDespuesNoSeSustituye) {
  const struct {
    const char* nombre;
    std::function<void(const Programa&)> cambia;
    int codigo;
  } casos[] = {
      {"sin cambios", [](const Programa&) {}, 0},
      {"la misma copia en su lugar",
       [](const Programa& p) {
         const std::string texto = Lee(p.Ruta("Ejemplo.xml"));
         fs::remove(p.carpeta / "Ejemplo.xml");
         Escribe(p.Ruta("Ejemplo.xml"), texto);
       },
       0},
      {"proyecto quitado", [](const Programa& p) { fs::remove(p.carpeta / "Ejemplo.xml"); }, 0},
      {"guardado con otro valor del mismo largo",
       [](const Programa& p) {
         std::string texto = Lee(p.Ruta("Ejemplo.xml"));
         // A name given another letter case, as a rename in the grid would.
         const size_t i = texto.find("<LOCAL ");
         const size_t j = texto.find(" name=\"", i) + 7;
         ASSERT_NE(i, std::string::npos);
         ASSERT_TRUE(std::isalpha(static_cast<unsigned char>(texto[j])));
         texto[j] = static_cast<char>(texto[j] ^ 0x20);
         Escribe(p.Ruta("Ejemplo.xml"), texto);
       },
       2},
      {"sin registro", [](const Programa& p) { fs::remove(p.carpeta / "Ejemplo.xml.trazor"); }, 2},
      {"registro de otro contenido",
       [](const Programa& p) { Escribe(p.Ruta("Ejemplo.xml.trazor"), "TRAZOR\n1\n0000000000000001\n"); }, 2},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    Programa p;
    p.Copia(EJEMPLOS + "/CAD_TREL.txt", "CAD_TREL.txt");
    p.Copia(EJEMPLOS + "/planta_baja.dxf", "planta_baja.dxf");
    p.Copia(EJEMPLOS + "/planta_primera.dxf", "planta_primera.dxf");
    ASSERT_EQ(p.Ejecuta(), 0) << p.errores;
    ASSERT_TRUE(p.Existe("Ejemplo.xml.trazor"));
    c.cambia(p);
    const bool habia = p.Existe("Ejemplo.xml");
    const std::string antes = habia ? Lee(p.Ruta("Ejemplo.xml")) : "";
    fs::remove(p.carpeta / "Ejemplo.dxf");
    EXPECT_EQ(p.Ejecuta(), c.codigo) << p.salida << p.errores;
    if (c.codigo == 0) {
      ASSERT_TRUE(p.Existe("Ejemplo.xml"));
      EXPECT_TRUE(p.Existe("Ejemplo.dxf"));
      EXPECT_EQ(p.salida.find("NO SE SUSTITUYE"), std::string::npos) << p.salida;
      continue;
    }
    EXPECT_EQ(Lee(p.Ruta("Ejemplo.xml")), antes);
    EXPECT_FALSE(p.Existe("Ejemplo.dxf"));
    EXPECT_NE(p.salida.find("ERROR: EL PROYECTO \"" + p.Ruta("Ejemplo.xml") +
                            "\" NO ESTA COMO LO DEJO LA ULTIMA EJECUCION"),
              std::string::npos)
        << p.salida;
    EXPECT_NE(
        p.salida.find("EL ARCHIVO DE CONTROL \"" + p.Ruta("CAD_TREL.txt") + "\" LO PIDE EN ESCRIBE_VORLANT"),
        std::string::npos)
        << p.salida;
  }
}

// The files of the folder that a writer left half-way (its temporary files).
std::vector<std::string> Temporales(const fs::path& carpeta) {
  std::vector<std::string> r;
  for (const auto& e : fs::directory_iterator(carpeta))
    if (e.path().filename().string().find(".tmp.") != std::string::npos) r.push_back(e.path().string());
  return r;
}

// A save by another program while a run writes the project, at each moment the run's hook
// lets the test choose (no timing): after the run's first check, before its first output;
// when the project's file is written whole, before it is put in place; right after it is in
// place, before its record. The save is never lost: the first two meet a check made again
// (the run stops, exit 2, naming the project, and writes nothing more: no results DXF, no
// temporary file, the record as it was); the third stays, and since the record is of the
// bytes the run wrote, not of the file read back, the next run refuses to replace it.
TEST(Trazor, UnGuardadoMientrasEscribeNoSePierde) {
  using MOMENTO = EJECUCION::MOMENTO_ESCRITURA;
  const struct {
    const char* nombre;
    MOMENTO momento;
    int codigo;
  } casos[] = {{"antes de la primera salida", MOMENTO::ANTES_DE_ESCRIBIR, 2},
               {"escrito, antes de ponerlo en su sitio", MOMENTO::ANTES_DE_SUSTITUIR, 2},
               {"en su sitio, antes de su registro", MOMENTO::SUSTITUIDO, 0}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    Programa p;
    p.Copia(EJEMPLOS + "/CAD_TREL.txt", "CAD_TREL.txt");
    p.Copia(EJEMPLOS + "/planta_baja.dxf", "planta_baja.dxf");
    p.Copia(EJEMPLOS + "/planta_primera.dxf", "planta_primera.dxf");
    ASSERT_EQ(p.Ejecuta(), 0) << p.salida;
    const std::string registro = Lee(p.Ruta("Ejemplo.xml.trazor"));
    fs::remove(p.carpeta / "Ejemplo.dxf");
    // The user's edit, saved as Vorlant saves: the whole file replaced by rename.
    std::string guardado = Lee(p.Ruta("Ejemplo.xml"));
    const size_t salon = guardado.find("name=\"SALON\"");
    ASSERT_NE(salon, std::string::npos);
    guardado.replace(salon, 12, "name=\"SALON GRANDE\"");
    int guardados = 0;
    EJECUCION ejecucion;
    ejecucion.alEscribir = [&](MOMENTO momento, const std::string& ruta) {
      if (momento != c.momento || ruta != "Ejemplo.xml") return;
      ++guardados;
      Escribe(p.Ruta("guardado"), guardado);
      fs::rename(p.carpeta / "guardado", p.carpeta / "Ejemplo.xml");
    };
    const fs::path desde = fs::current_path();
    fs::current_path(p.carpeta);
    testing::internal::CaptureStdout();
    const int codigo = EjecutaTrazor(ejecucion, "CAD_TREL.txt");
    const std::string salida = testing::internal::GetCapturedStdout();
    fs::current_path(desde);
    EXPECT_EQ(guardados, 1);
    EXPECT_EQ(codigo, c.codigo) << salida;
    EXPECT_EQ(Lee(p.Ruta("Ejemplo.xml")), guardado);
    EXPECT_EQ(Temporales(p.carpeta), std::vector<std::string>{});
    if (c.codigo != 0) {
      EXPECT_NE(salida.find("ERROR: EL PROYECTO \"" + p.Ruta("Ejemplo.xml") +
                            "\" NO ESTA COMO LO DEJO LA ULTIMA EJECUCION (SE HA GUARDADO MIENTRAS TRAZOR "
                            "TRABAJABA"),
                std::string::npos)
          << salida;
      EXPECT_EQ(Lee(p.Ruta("Ejemplo.xml.trazor")), registro);
      EXPECT_FALSE(p.Existe("Ejemplo.dxf"));
      continue;
    }
    EXPECT_EQ(p.Ejecuta(), 2) << p.salida;
    EXPECT_EQ(Lee(p.Ruta("Ejemplo.xml")), guardado);
  }
}

// Any output a control file points at a saved project is checked as the project's own
// key is: an OUT_FILE would put a DXF there, OUT_LIDER a LIDER text, ESCRIBE_XML and
// ESCRIBE_DORMIKET another XML. Pointed at the example's project saved since its run, or at
// a copy Vorlant saved under another name (no record beside it), the run stops before
// writing anything, naming the project and the key, and both files stay as saved.
TEST(Trazor, OtraSalidaSobreUnProyectoGuardadoNoLoSustituye) {
  Programa p;
  p.Copia(EJEMPLOS + "/CAD_TREL.txt", "CAD_TREL.txt");
  p.Copia(EJEMPLOS + "/planta_baja.dxf", "planta_baja.dxf");
  p.Copia(EJEMPLOS + "/planta_primera.dxf", "planta_primera.dxf");
  ASSERT_EQ(p.Ejecuta(), 0) << p.salida;
  const std::string guardado = Lee(p.Ruta("Ejemplo.xml")) + "\n";
  Escribe(p.Ruta("Ejemplo.xml"), guardado);
  Escribe(p.Ruta("Ejemplo_mio.xml"), guardado);
  const char* claves[] = {"OUT_FILE", "ESCRIBE_XML", "ESCRIBE_DORMIKET", "OUT_LIDER"};
  for (const char* proyecto : {"Ejemplo.xml", "Ejemplo_mio.xml"})
    for (const std::string clave : claves) {
      SCOPED_TRACE(clave + " on " + proyecto);
      std::string control = "PLANTA\nplanta_baja.dxf,0\nESCRIBE_VORLANT,otro.xml\n";
      if (clave != "OUT_FILE") control += "OUT_FILE,otro.dxf\n";
      if (clave == "OUT_LIDER") control += "IN_LIDER,plantilla.cte\n";
      control += clave + "," + proyecto + "\n";
      p.Pon("otro.txt", control);
      EXPECT_EQ(p.Ejecuta("otro.txt", p.nombreCarpeta()), 2) << p.salida;
      EXPECT_NE(p.salida.find("ERROR: EL PROYECTO \"" + p.Ruta(proyecto) +
                              "\" NO ESTA COMO LO DEJO LA ULTIMA EJECUCION"),
                std::string::npos)
          << p.salida;
      EXPECT_NE(p.salida.find("LO PIDE EN " + clave + ":"), std::string::npos) << p.salida;
      EXPECT_EQ(Lee(p.Ruta("Ejemplo.xml")), guardado);
      EXPECT_EQ(Lee(p.Ruta("Ejemplo_mio.xml")), guardado);
      EXPECT_FALSE(p.Existe("otro.xml"));
      EXPECT_FALSE(p.Existe("otro.dxf"));
    }
}

TEST(Trazor, PlanoAusenteDefinicionYNombresDerivados) {
  Programa p;
  p.Pon("CAD_TREL.txt",
        "PLANTA\nbaja.dxf,0\nPLANTA\nfalta.dxf,3\nPLANTA\ntodo.dxf,6\nDXF_INTERMEDIO\n"
        "UNIR_ESPACIOS\nPROCESS_FILE\n");
  // The second plan holds one entity of every kind the import copies.
  p.Copia(EJEMPLOS + "/planta_baja.dxf", "baja.dxf");
  p.Copia(FIXTURES + "/importa.dxf", "todo.dxf");
  // The building is written without the missing storey, and the run says it failed.
  EXPECT_EQ(p.Ejecuta(), 2) << p.errores;
  ComparaTranscripcion("plano_ausente.salida", p.salida, p.carpeta);
  ComparaTranscripcion("plano_ausente.registro", Lee(p.Ruta("PROCESS_FILE.txt")), p.carpeta);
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
// `limite` bytes of a file fail, as on a full disk: with SIGXFSZ ignored by the caller
// (`ignorada`), or left at its default, as a shell's "ulimit -f" leaves it, for the
// program to ignore itself. With `recurso` RLIMIT_AS, `limite` bounds the child's address
// space instead. Gives the exit code (-1 for a signal, 134 when it aborted) and the output.
int EjecutaConLimite(const fs::path& carpeta, rlim_t limite, std::string& salida, bool ignorada = true,
                     int recurso = RLIMIT_FSIZE) {
  int tubo[2];
  if (::pipe(tubo) != 0) return -1;
  const pid_t hijo = ::fork();
  if (hijo == 0) {
    ::signal(SIGXFSZ, ignorada ? SIG_IGN : SIG_DFL);
    struct rlimit r;
    ::getrlimit(recurso, &r);
    r.rlim_cur = limite;
    ::setrlimit(recurso, &r);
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
  if (WIFSIGNALED(estado) && WTERMSIG(estado) == SIGABRT) return 134;
  return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}

// Out of memory a run stops with its message and its code, not aborted, and what it was
// writing leaves no temporary file: the outputs already there stay as they were. A block
// of seven storeys of 144 rooms runs under address-space limits from too small to start
// to enough: each run starts not, stops so (the template's read and the plans' included),
// or ends well, and at least one stops so.
TEST(Trazor, SinMemoriaSeDetieneConSuMensajeYNoDejaTemporales) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizers reserve address space of their own: this runs on the build without them";
#else
  Programa p;
  // Each storey 12 x 12 rooms with a window on every outer wall.
  PLANTA_DIBUJADA planta;
  constexpr int N = 12;
  for (int j = 0; j < N; ++j)
    for (int i = 0; i < N; ++i)
      planta.salas.push_back(Rectangulo(4.0 * i, 4.0 * j, 4.0 * (i + 1), 4.0 * (j + 1),
                                        "Z" + std::to_string(j) + "_" + std::to_string(i)));
  for (int i = 0; i < N; ++i) {
    planta.huecos.push_back({4.0 * i + 1, 0, 4.0 * i + 3, 0});
    planta.huecos.push_back({0, 4.0 * i + 3, 0, 4.0 * i + 1});
  }
  ASSERT_TRUE(EscribePlano(planta, FORMATO_PLANO(), p.Ruta("bloque.dxf")));
  std::string control;
  for (int i = 0; i < 7; ++i) control += "PLANTA\nbloque.dxf," + std::to_string(3 * i) + "\n";
  control += "OUT_FILE,Resultado.dxf\nESCRIBE_VORLANT,Resultado.xml\nGEOMETRIA_EPLUS\nPROCESS_FILE\n";
  p.Pon("CAD_TREL.txt", control);
  std::string salida;
  ASSERT_EQ(EjecutaConLimite(p.carpeta, RLIM_INFINITY, salida), 0) << salida;
  std::map<std::string, std::string> antes;
  for (const char* s : {"Resultado.dxf", "Resultado.xml", "Resultado_EPLUS.idf"}) {
    ASSERT_TRUE(p.Existe(s)) << s;
    antes[s] = Lee(p.Ruta(s));
  }
  int detenidas = 0;
  // Every 64 KB through the first megabytes, where the program starts and reads its
  // template and plans, then by larger steps.
  std::vector<rlim_t> limites;
  for (rlim_t k = 4 << 10; k < 16 << 10; k += 64) limites.push_back(k);
  for (const rlim_t megas : {20, 24, 32, 48, 64, 96, 128}) limites.push_back(megas << 10);
  for (const rlim_t kb : limites) {
    SCOPED_TRACE(std::to_string(kb) + " KB");
    const int codigo = EjecutaConLimite(p.carpeta, kb << 10, salida, true, RLIMIT_AS);
    for (const auto& e : fs::directory_iterator(p.carpeta))
      EXPECT_EQ(e.path().filename().string().find(".tmp."), std::string::npos) << e.path();
    // The same plans give the same files: one written whole is as it was, and none is
    // left half-written.
    for (const auto& [nombre, texto] : antes) EXPECT_EQ(Lee(p.Ruta(nombre)), texto) << nombre;
    if (codigo == 0) break;
    // The loader found no room to start it: the program said nothing of its own.
    if (salida.find("Trazor") == std::string::npos ||
        salida.find("error while loading shared libraries") != std::string::npos)
      continue;
    // Stopped for want of memory wherever it ran out (reading the template or a plan,
    // building, writing): said so, with its code, never as a bad file.
    EXPECT_EQ(codigo, 2) << salida;
    EXPECT_NE(salida.find("Trazor: no queda memoria; la ejecuci\xC3\xB3n se detiene"), std::string::npos)
        << salida;
    EXPECT_EQ(salida.find("plantilla"), std::string::npos) << salida;
    EXPECT_EQ(salida.find("Error en la lectura del archivo"), std::string::npos) << salida;
    ++detenidas;
  }
  EXPECT_GT(detenidas, 0) << "no limit stopped the run for want of memory";
#endif
}

// Every output of a run when the disk takes no more (a file-size limit, with SIGXFSZ
// ignored by whoever started Trazor or left at its default, and a full file system where
// the test may mount one): each is said with the system's reason, the files of an
// earlier run are as they were, no temporary file is left, and the run ends with its
// code, not killed by the signal.
TEST(Trazor, SalidasQueNoCabenEnElDisco) {
  const std::vector<std::string> salidas = {"Resultado.dxf", "Resultado.xml", "Resultado_EPLUS.idf",
                                            "Resultado_DEFINITION.dxf", "PROCESS_FILE.txt"};
  enum class CASO { LIMITE_SENAL_IGNORADA, LIMITE, DISCO_LLENO };
  for (const CASO caso : {CASO::LIMITE_SENAL_IGNORADA, CASO::LIMITE, CASO::DISCO_LLENO}) {
    const bool disco_lleno = caso == CASO::DISCO_LLENO;
    SCOPED_TRACE(disco_lleno            ? "full file system"
                 : caso == CASO::LIMITE ? "file-size limit, SIGXFSZ at its default"
                                        : "file-size limit, SIGXFSZ ignored");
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
    const int codigo =
        EjecutaConLimite(p.carpeta, disco_lleno ? RLIM_INFINITY : 512, salida, caso != CASO::LIMITE);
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

// A control file as people write it, run whole: a line commented out in another way is
// said and obeyed in nothing, a key after a blank or in small letters is read as that
// key and said, and the building has every storey listed.
TEST(Trazor, ArchivoDeControlEscritoAMano) {
  Programa p;
  p.Copia(EJEMPLOS + "/planta_baja.dxf", "baja.dxf");
  p.Copia(EJEMPLOS + "/planta_primera.dxf", "primera.dxf");
  p.Pon("viejo.dxf", "viejo");
  p.Pon("CAD_TREL.txt",
        "PLANTA\nbaja.dxf,0\n planta\nprimera.dxf,3\nOUT_FILE,nuevo.dxf\n# OUT_FILE,viejo.dxf\n"
        "// ESCRIBE_VORLANT,viejo.xml\nESCRIBE_VORLANT,nuevo.xml\n");
  EXPECT_EQ(p.Ejecuta(), 0) << p.salida << p.errores;
  EXPECT_EQ(Lee(p.Ruta("viejo.dxf")), "viejo");
  EXPECT_FALSE(p.Existe("viejo.xml"));
  EXPECT_EQ(ReleeResultados(p.Ruta("nuevo.dxf")), 6);
  EXPECT_EQ(CompruebaProyectoLeido(p.Ruta("nuevo.xml")).plantas, 2);
  for (const std::string& dicho :
       {"ARCHIVO DE CONTROL: " + p.Ruta("CAD_TREL.txt") + "\n",
        std::string("AVISO: LA LINEA 3 DEL ARCHIVO DE CONTROL, \" planta\", SE LEE COMO PLANTA\n"),
        std::string(
            "AVISO: LA LINEA 6 DEL ARCHIVO DE CONTROL, \"# OUT_FILE,viejo.dxf\", NO ES DE NINGUNA CLAVE"),
        std::string(
            "AVISO: LA LINEA 7 DEL ARCHIVO DE CONTROL, \"// ESCRIBE_VORLANT,viejo.xml\", NO ES DE NINGUNA"),
        std::string("ARCHIVOS PARA PROCESAR (2)\n")})
    EXPECT_NE(p.salida.find(dicho), std::string::npos) << dicho << "\n" << p.salida;
}

// Each line form of the control file, run whole: its exit code, the files it writes (each
// project XML of its own kind, found by its root) and what it says. A switch given a
// value and a comment after a value stop the run before anything is written; values are
// read without the blanks around them; each project XML key writes its own file, and two
// that name one file are refused as other outputs are.
TEST(Trazor, LineasDelArchivoDeControlHechasYDichas) {
  const std::string inicio = "PLANTA\nbaja.dxf,0\nOUT_FILE,r.dxf\n";
  const std::string noEntiende = " DEL ARCHIVO DE CONTROL, ";
  const struct {
    const char* lineas;
    int codigo;
    std::map<std::string, std::string> escritos;  // file → root of a project XML ("" for others)
    std::string dicho;
  } casos[] = {
      {"UNIR_ESPACIOS,NO\n",
       2,
       {},
       "LA LINEA 4" + noEntiende + "\"UNIR_ESPACIOS,NO\", NO SE ENTIENDE: UNIR_ESPACIOS NO LLEVA VALOR"},
      {"GEOMETRIA_EPLUS,NO\n",
       2,
       {},
       "\"GEOMETRIA_EPLUS,NO\", NO SE ENTIENDE: GEOMETRIA_EPLUS NO LLEVA VALOR"},
      {"DXF_INTERMEDIO,NO\n", 2, {}, "\"DXF_INTERMEDIO,NO\", NO SE ENTIENDE: DXF_INTERMEDIO NO LLEVA VALOR"},
      {"PROCESS_FILE,NO\n", 2, {}, "\"PROCESS_FILE,NO\", NO SE ENTIENDE: PROCESS_FILE NO LLEVA VALOR"},
      {"ESCRIBE_VORLANT,NO\n",
       2,
       {},
       "\"ESCRIBE_VORLANT,NO\", NO SE ENTIENDE: ESCRIBE_VORLANT LLEVA LA RUTA"},
      {"GEOMETRIA_EPLUS\nPROCESS_FILE\n",
       0,
       {{"r.dxf", ""}, {"r_EPLUS.idf", ""}, {"PROCESS_FILE.txt", ""}},
       "EDIFICIO CAD ESCRITO EN EL ARCHIVO: r.dxf"},
      {"ESCRIBE_XML,a.xml\nESCRIBE_VORLANT,b.xml\n",
       0,
       {{"r.dxf", ""}, {"a.xml", "PROYECTO_TREL_NDR"}, {"b.xml", "PROYECTO_VORLANT"}},
       "ESCRIBIENDO XML VORLANT"},
      {"ESCRIBE_VORLANT,b.xml\nESCRIBE_XML\nESCRIBE_DORMIKET,d.xml\n",
       0,
       {{"r.dxf", ""},
        {"b.xml", "PROYECTO_VORLANT"},
        {"r_BASIC.xml", "PROYECTO_TREL_NDR"},
        {"d.xml", "PROYECTO_DORMIKET"}},
       "ESCRIBIENDO XML DORMIKET"},
      {"ESCRIBE_XML,a.xml\nESCRIBE_VORLANT,./a.xml\n",
       2,
       {},
       "ERROR: DOS SALIDAS EN UN MISMO ARCHIVO: \"a.xml\" (ESCRIBE_XML) Y \"./a.xml\" (ESCRIBE_VORLANT): UNA "
       "SUSTITUIRIA A LA OTRA, NO SE ESCRIBE NINGUNA"},
      {"OUT_FILE,s.dxf\t\nESCRIBE_VORLANT, b.xml \n",
       0,
       {{"s.dxf", ""}, {"b.xml", "PROYECTO_VORLANT"}},
       "EDIFICIO CAD ESCRITO EN EL ARCHIVO: s.dxf\n"},
      {"OUT_FILE,s.dxf ! resultados\n",
       2,
       {},
       "NO SE ENTIENDE: UN COMENTARIO VA EN UNA LINEA PROPIA, QUE EMPIEZA POR !"},
  };
  const std::string baja = Lee(EJEMPLOS + "/planta_baja.dxf");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.lineas);
    Programa p;
    p.Pon("baja.dxf", baja);
    p.Pon("CAD_TREL.txt", inicio + c.lineas);
    std::set<std::string> antes;
    for (const auto& e : fs::directory_iterator(p.carpeta)) antes.insert(e.path().filename().string());
    EXPECT_EQ(p.Ejecuta(), c.codigo) << p.salida << p.errores;
    EXPECT_NE(p.salida.find(c.dicho), std::string::npos) << p.salida;
    std::map<std::string, std::string> escritos;
    for (const auto& e : fs::directory_iterator(p.carpeta)) {
      const std::string nombre = e.path().filename().string();
      if (antes.count(nombre)) continue;
      // The record of what was written, beside the Vorlant project (and only there).
      if (e.path().extension() == ".trazor") {
        EXPECT_NE(Lee(p.Ruta(e.path().stem().string())).find("<PROYECTO_VORLANT"), std::string::npos)
            << nombre;
        continue;
      }
      std::string raiz;
      if (e.path().extension() == ".xml") {
        const std::string texto = Lee(e.path().string());
        const size_t a = texto.find('<', texto.find("?>"));
        raiz = texto.substr(a + 1, texto.find_first_of(" >", a) - a - 1);
      }
      escritos[nombre] = raiz;
    }
    EXPECT_EQ(escritos, c.escritos);
    EXPECT_EQ(Lee(p.Ruta("baja.dxf")), baja);
  }
}

// A control file named on the command line is read where the user's folder has it, not
// the one of the program's folder that "CREA 3D" left; its full path comes first, and one
// that is not there is named.
TEST(Trazor, ArchivoDeControlDeLaCarpetaActual) {
  Programa p;
  p.Copia(EJEMPLOS + "/planta_baja.dxf", "baja.dxf");
  p.Pon("CAD_TREL.txt", "PLANTA\nbaja.dxf,0\nOUT_FILE,del_programa.dxf\n");
  const fs::path usuario = p.carpeta / "A\xC3\xB1o 2026" /
                           "Edificio \xC3\x91 & C\xC3\xAD"
                           "a (v2)";
  fs::create_directories(usuario);
  Escribe((usuario / "CAD_TREL.txt").string(),
          "PLANTA\nbaja.dxf,0\nOUT_FILE," + (usuario / "del_usuario.dxf").string() + "\n");
  EXPECT_EQ(p.Ejecuta("CAD_TREL.txt", usuario.string()), 0) << p.salida << p.errores;
  EXPECT_EQ(p.salida.rfind("ARCHIVO DE CONTROL: " + (usuario / "CAD_TREL.txt").string() + "\n", 0), 0u)
      << p.salida;
  EXPECT_TRUE(fs::exists(usuario / "del_usuario.dxf"));
  EXPECT_FALSE(p.Existe("del_programa.dxf"));

  EXPECT_EQ(p.Ejecuta("falta.txt", usuario.string()), 2);
  EXPECT_EQ(p.salida, "ARCHIVO DE CONTROL: " + (usuario / "falta.txt").string() +
                          "\nEL ARCHIVO DE CONTROL \"" + (usuario / "falta.txt").string() +
                          "\" NO EXISTE\nNO HAY ARCHIVOS PARA PROCESAR\n\n");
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
    EXPECT_EQ(p.salida, "ARCHIVO DE CONTROL: " + p.Ruta("CAD_TREL.txt") +
                            "\nEL ARCHIVO DE CONTROL \"CAD_TREL.txt\" NO ES UN ARCHIVO NORMAL\n\n");
  }
}

// The log written through a link, as every output is, may not replace a plan or a file
// of the program any more than they may: the run stops before it writes anything, the
// link and what it names stay as they were. A link to a file of the user's is written
// through.
TEST(Trazor, RegistroQueEsUnEnlaceAUnPlanoOAlPrograma) {
  const std::string baja = Lee(EJEMPLOS + "/planta_baja.dxf");
  const struct {
    const char* destino;  // of the link PROCESS_FILE.txt
    const char* mensaje;  // "": the run goes on and writes the log there
  } casos[] = {
      {"planos/p0.dxf", "es uno de los planos"},
      {"Trazor", "es un archivo del programa"},
      {"vacio.dxf", "es un archivo del programa"},
      {"CAD_TREL.txt", "es un archivo del programa"},
      {"EPLUS/PLANTILLA.idf", "es un archivo del programa"},
      {"registros/mio.txt", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.destino);
    Programa p;
    p.Pon("CAD_TREL.txt", "PLANTA\nplanos/p0.dxf,0\nESCRIBE_VORLANT\nPROCESS_FILE\n");
    fs::create_directories(p.carpeta / "planos");
    fs::create_directories(p.carpeta / "registros");
    p.Pon("planos/p0.dxf", baja);
    p.Pon("registros/mio.txt", "un registro anterior\n");
    fs::create_symlink(c.destino, p.carpeta / "PROCESS_FILE.txt");
    std::map<fs::path, std::string> antes;
    for (const auto& e : fs::recursive_directory_iterator(p.carpeta))
      if (e.is_regular_file()) antes[e.path()] = Lee(e.path().string());

    const int codigo = p.Ejecuta();
    EXPECT_TRUE(fs::is_symlink(p.carpeta / "PROCESS_FILE.txt"));
    if (!*c.mensaje) {
      EXPECT_EQ(codigo, 0) << p.salida;
      EXPECT_NE(Lee(p.Ruta("registros/mio.txt")).find("ARCHIVOS PARA PROCESAR (1)"), std::string::npos);
      continue;
    }
    EXPECT_EQ(codigo, 2) << p.salida;
    EXPECT_NE(p.salida.find("El archivo de salida \"PROCESS_FILE.txt\" " + std::string(c.mensaje) +
                            ": no se sobrescribe!"),
              std::string::npos)
        << p.salida;
    // Every file as it was, and none new.
    std::map<fs::path, std::string> despues;
    for (const auto& e : fs::recursive_directory_iterator(p.carpeta))
      if (e.is_regular_file()) despues[e.path()] = Lee(e.path().string());
    EXPECT_TRUE(despues == antes);
  }
}

namespace {

// The text of every file in the folder (and its subfolders), for what no output may hold.
std::string TextoDeTodo(const fs::path& carpeta, const std::vector<std::string>& salvo) {
  std::string todo;
  for (const auto& e : fs::recursive_directory_iterator(carpeta))
    if (e.is_regular_file() &&
        std::find(salvo.begin(), salvo.end(), e.path().filename().string()) == salvo.end())
      todo += Lee(e.path().string());
  return todo;
}

// A LIDER and CE3 template with the sections both writers fill, once each, and the
// conditions the LIDER text gives every space.
const char* const PLANTILLA_CTE =
    "$             POLIGONOS\n$\n$\n$\n..\xFF\n$ -----------------------------------\n"
    "STOP-AFTER-MINIMUM-REQUIREMENTS\n$ -----------------------------------\n"
    "\"Res-Acondicionado\" = SPACE-CONDITIONS\n..\n\"Res-Acondicionado\" = SYSTEM-CONDITIONS\n..\n";
const char* const TODAS_LAS_SALIDAS =
    "OUT_FILE,Edificio.dxf\nESCRIBE_VORLANT,Edificio.xml\nGEOMETRIA_EPLUS\nIN_LIDER,plantilla.cte\n"
    "LIDER_COMPLETO\nOUT_LIDER,Edificio.cte\nCE3_FILE,plantilla.CE3\nOUT_CE3,Edificio.CE3\nPROCESS_FILE\n";

}  // namespace

// Two rooms named Año and Ano on one plan: the project file would write both "Ano" and
// merge them. They stay two: Ano keeps its name and Año takes one of its own, each with its
// own walls, in the project file and in the EnergyPlus zones alike; the run says which and
// finishes.
TEST(Trazor, EspaciosQueSeEscribiranIgualSeDistinguen) {
  Programa p;
  PLANTA_DIBUJADA planta;
  planta.salas = {Rectangulo(0, 0, 4, 4, "A\xF1o"), Rectangulo(4, 0, 8, 4, "Ano")};
  ASSERT_TRUE(EscribePlano(planta, FORMATO_PLANO{}, p.Ruta("baja.dxf")));
  p.Pon("CAD_TREL.txt",
        "PLANTA\nbaja.dxf,0\nOUT_FILE,Edificio.dxf\nESCRIBE_VORLANT,Edificio.xml\n"
        "GEOMETRIA_EPLUS\nPROCESS_FILE\n");
  EXPECT_EQ(p.Ejecuta(), 0) << p.salida;
  for (const char* linea :
       {"EL NOMBRE DEL ESPACIO \"A\xC3\xB1o\" SE ESCRIBIRIA EN EL PROYECTO COMO EL DE OTRO ESPACIO "
        "(\"Ano\"): "
        "SE ESCRIBE \"Ano (2)\"",
        "  ESPACIOS CON OTRO NOMBRE EN EL PROYECTO: 1"})
    EXPECT_NE(p.salida.find(linea), std::string::npos) << linea << "\n" << p.salida;
  EXPECT_NE(Lee(p.Ruta("PROCESS_FILE.txt")).find("SE ESCRIBE \"Ano (2)\""), std::string::npos);

  XML_PROYECTO leido;
  EXPECT_EQ(CompruebaProyectoLeido(p.Ruta("Edificio.xml"), true, &leido).espacios, 2);
  std::map<std::string, int> murosDe;
  for (const XML_BASE* o : leido.objetos)
    if (o->tipo == "CERRAMIENTO" && o->subtipo.rfind("Muro", 0) == 0)
      if (const XML_VBLE* v = o->buscar_variable("local"); v && v->referencia())
        ++murosDe[v->referencia()->name];
  EXPECT_EQ(murosDe, (std::map<std::string, int>{{"Ano (2)", 4}, {"Ano", 4}}));
  const std::string idf = Lee(p.Ruta("Edificio_EPLUS.idf"));
  EXPECT_NE(idf.find("Zone,\nAno (2),"), std::string::npos);
  EXPECT_NE(idf.find("Zone,\nAno,"), std::string::npos);
}

// The EnergyPlus zones a room cannot be named after as the project names it: a separator,
// a line break, a name another zone took first (letter case aside) or one of the surfaces'
// form. Each takes a free name and is told, the name shown escaped; a name the letter rule
// makes plain is the project's and needs no word.
TEST(Trazor, ZonasRenombradasEnElIdfSeDicen) {
  Programa p;
  PLANTA_DIBUJADA planta;
  planta.salas = {Rectangulo(0, 0, 4, 4, "Sala, 1"),
                  Rectangulo(4, 0, 8, 4, "Sala"),
                  Rectangulo(8, 0, 12, 4, "sala"),
                  Rectangulo(12, 0, 16, 4, "V_1A"),
                  Rectangulo(16, 0, 20, 4, "Pasillo\nnorte"),
                  Rectangulo(20, 0, 24, 4, "Cocina d'\xC0ngel 2A")};
  ASSERT_TRUE(EscribePlano(planta, FORMATO_PLANO{}, p.Ruta("baja.dxf")));
  p.Pon("CAD_TREL.txt",
        "PLANTA\nbaja.dxf,0\nOUT_FILE,Edificio.dxf\nESCRIBE_VORLANT,Edificio.xml\nGEOMETRIA_EPLUS\nPROCESS_"
        "FILE\n");
  EXPECT_EQ(p.Ejecuta(), 0) << p.salida;
  for (const char* linea : {"EL NOMBRE DEL ESPACIO \"Sala, 1\" TIENE CARACTERES QUE EL ARCHIVO DE ENERGYPLUS "
                            "NO ADMITE: SU ZONA SE "
                            "LLAMA \"Sala_ 1\"",
                            "EL NOMBRE DEL ESPACIO \"sala\" SOLO SE DISTINGUE POR MAYUSCULAS DEL DE OTRO "
                            "ESPACIO, Y ENERGYPLUS NO LAS DISTINGUE: SE ESCRIBE \"sala (2)\"",
                            "EL NOMBRE DEL ESPACIO \"V_1A\" SERIA EN EL ARCHIVO DE ENERGYPLUS EL DE OTRA "
                            "ZONA O SUPERFICIE: SU ZONA SE "
                            "LLAMA \"V_1A_2\"",
                            "EL NOMBRE DEL ESPACIO \"Pasillo\\U+000Anorte\" TIENE CARACTERES QUE EL ARCHIVO "
                            "DE ENERGYPLUS NO ADMITE: "
                            "SU ZONA SE LLAMA \"Pasillo_norte\"",
                            "  ESPACIOS CON OTRO NOMBRE EN EL ARCHIVO DE ENERGYPLUS: 3"})
    EXPECT_NE(p.salida.find(linea), std::string::npos) << linea << "\n" << p.salida;
  EXPECT_EQ(p.salida.find("Angel"), std::string::npos) << p.salida;
  const std::string idf = Lee(p.Ruta("Edificio_EPLUS.idf"));
  for (const char* zona : {"Sala_ 1", "Sala", "sala (2)", "V_1A_2", "Pasillo_norte", "Cocina d'Angel 2A"})
    EXPECT_NE(idf.find(std::string("Zone,\n") + zona + ",\n"), std::string::npos) << zona;
}

// Room names the LIDER text cannot hold between double quotes: a double quote, a line
// break with ".." and a forged block after it. Each room keeps one SPACE block under a
// name of its own, every NEXT-TO names a space of the file; the names changed are told,
// old and new, and counted; names that needed nothing are written as they are.
TEST(Trazor, NombresQueLasComillasNoGuardanSeCambianYSeDicen) {
  Programa p;
  PLANTA_DIBUJADA planta;
  planta.salas = {Rectangulo(0, 0, 5, 4, "SALA \"A\""), Rectangulo(5, 0, 10, 4, "B\n..\n\"EVIL\" = SPACE"),
                  Rectangulo(0, 4, 5, 8, "C;Zone,EVIL;!x"), Rectangulo(5, 4, 10, 8, "D\" = FLOOR"),
                  Rectangulo(10, 0, 15, 8, "SALA 'A'")};
  planta.huecos = {{1, 0, 3, 0}};
  ASSERT_TRUE(EscribePlano(planta, FORMATO_PLANO{}, p.Ruta("baja.dxf")));
  p.Pon("CAD_TREL.txt", std::string("PLANTA\nbaja.dxf,0\n") + TODAS_LAS_SALIDAS);
  p.Pon("plantilla.cte", PLANTILLA_CTE);
  p.Pon("plantilla.CE3", PLANTILLA_CTE);
  EXPECT_EQ(p.Ejecuta(), 0) << p.salida;
  for (const char* linea :
       {"EL NOMBRE DEL ESPACIO \"SALA \"A\"\" NO CABE ENTRE COMILLAS EN EL TEXTO LIDER: SE ESCRIBE "
        "\"SALA 'A'[[1]]\"",
        "EL NOMBRE DEL ESPACIO \"B\\U+000A..\\U+000A\"EVIL\" = SPACE\" NO CABE ENTRE COMILLAS EN EL TEXTO "
        "LIDER: SE ESCRIBE \"B_.._'EVIL' = SPACE\"",
        "EL NOMBRE DEL ESPACIO \"D\" = FLOOR\" NO CABE ENTRE COMILLAS EN EL TEXTO LIDER: SE ESCRIBE \"D' = "
        "FLOOR\"",
        "  ESPACIOS CON OTRO NOMBRE EN EL TEXTO LIDER: 3"})
    EXPECT_NE(p.salida.find(linea), std::string::npos) << linea << "\n" << p.salida;
  EXPECT_EQ(p.salida.find("NINGUNA"), std::string::npos) << p.salida;

  const std::string cte = Lee(p.Ruta("Edificio.cte"));
  const std::string bloques = colocacion::SeccionesGeneradas(cte);
  colocacion::CompruebaBloques(bloques, "LIDER text", true);
  const lector::Edificio leido = EdificioDeTextoLider(bloques);
  ASSERT_EQ(leido.error, "");
  std::set<std::string> espacios;
  for (const auto& [nombre, area] : leido.area_espacio) espacios.insert(nombre);
  EXPECT_EQ(espacios, (std::set<std::string>{"SALA 'A'[[1]]", "B_.._'EVIL' = SPACE", "C;Zone,EVIL;!x",
                                             "D' = FLOOR", "SALA 'A'"}));
  int interiores = 0;
  for (const lector::Bloque& b : leido.bloques) interiores += b.clase == "INTERIOR-WALL";
  EXPECT_EQ(interiores, 6);  // each pair of walls once
  // The project file keeps the names as they were, and outside readers accept it.
  XML_PROYECTO proyecto;
  EXPECT_EQ(CompruebaProyectoLeido(p.Ruta("Edificio.xml"), true, &proyecto).espacios, 5);
  std::set<std::string> nombres;
  for (const XML_BASE* o : proyecto.objetos)
    if (o->tipo == "LOCAL") nombres.insert(o->name);
  EXPECT_EQ(nombres, (std::set<std::string>{"SALA \"A\"", "B\n..\n\"EVIL\" = SPACE", "C;Zone,EVIL;!x",
                                            "D\" = FLOOR", "SALA 'A'"}));
}

namespace {

// The names of the blocks a LIDER or CE3 text defines ("name" = KIND), but constructions,
// which each wall repeats; and the names its lines refer to by POLYGON, PREVIOUS, NEXT-TO.
struct NOMBRES_TEXTO_CTE {
  std::multiset<std::string> definidos;
  std::map<std::string, std::string> clase;                    // name -> kind
  std::vector<std::pair<std::string, std::string>> referidos;  // key, name
};
NOMBRES_TEXTO_CTE NombresDeTextoCte(const std::string& texto) {
  NOMBRES_TEXTO_CTE r;
  std::istringstream in(texto);
  for (std::string l; std::getline(in, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    const size_t a = l.find('"'), b = a == std::string::npos ? a : l.find('"', a + 1);
    if (b == std::string::npos) continue;
    const std::string nombre = l.substr(a + 1, b - a - 1);
    const size_t igual = l.find('=', b);
    if (a == 0 && igual != std::string::npos) {
      std::string clase = l.substr(igual + 1);
      clase.erase(0, clase.find_first_not_of(' '));
      if (clase == "CONSTRUCTION") continue;
      r.definidos.insert(nombre);
      r.clase[nombre] = clase;
    } else if (a > 0) {
      std::string clave = l.substr(0, l.find_first_of(" =")), valor = nombre;
      if (clave == "POLYGON" || clave == "PREVIOUS" || clave == "NEXT-TO")
        r.referidos.emplace_back(clave, valor);
    }
  }
  return r;
}

}  // namespace

// Rooms drawn with the names the writers give their own objects (the LIDER and CE3
// storeys and polygons, the IDF's zone list, the project's storeys), and names that differ
// only in letter case: every output keeps one name per object, and what a line refers to
// is the object meant.
TEST(Trazor, NombresDeLosEscritoresFrenteALosDelUsuario) {
  Programa p;
  PLANTA_DIBUJADA planta;
  // The plan's polylines take handles from 26 on: "P_2A" is a room's polygon.
  const std::vector<std::string> nombres = {"PLANTA_1", "POLY_PLANTA_1", "P_27", "P_28", "P_2A",
                                            "EDIFICIO", "Planta_1",      "Sala", "SALA", "P1_E1"};
  for (size_t i = 0; i < nombres.size(); ++i)
    planta.salas.push_back(Rectangulo(4.0 * i, 0, 4.0 * i + 4, 4, nombres[i]));
  planta.huecos = {{1, 0, 3, 0}};
  ASSERT_TRUE(EscribePlano(planta, FORMATO_PLANO{}, p.Ruta("baja.dxf")));
  p.Pon("CAD_TREL.txt", std::string("PLANTA\nbaja.dxf,0\n") + TODAS_LAS_SALIDAS);
  p.Pon("plantilla.cte", PLANTILLA_CTE);
  p.Pon("plantilla.CE3", PLANTILLA_CTE);
  EXPECT_EQ(p.Ejecuta(), 0) << p.salida;
  for (const char* texto : {"Edificio.cte", "Edificio.CE3"}) {
    SCOPED_TRACE(texto);
    const NOMBRES_TEXTO_CTE n = NombresDeTextoCte(colocacion::SeccionesGeneradas(Lee(p.Ruta(texto))));
    for (const std::string& d : n.definidos) EXPECT_EQ(n.definidos.count(d), 1u) << d;
    for (const auto& [clave, nombre] : n.referidos) {
      if (clave == "PREVIOUS" && nombre == "Ninguna") continue;
      ASSERT_TRUE(n.clase.count(nombre)) << clave << " " << nombre;
      EXPECT_EQ(n.clase.at(nombre), clave == "POLYGON"    ? "POLYGON"
                                    : clave == "PREVIOUS" ? "FLOOR"
                                                          : "SPACE")
          << clave << " " << nombre;
    }
  }
  // The LIDER text names every room as drawn; the storey and polygons step aside.
  const NOMBRES_TEXTO_CTE lider =
      NombresDeTextoCte(colocacion::SeccionesGeneradas(Lee(p.Ruta("Edificio.cte"))));
  for (const char* n : {"PLANTA_1", "POLY_PLANTA_1", "P_27", "P_2A"})
    EXPECT_EQ(lider.clase.at(n), "SPACE") << n;
  EXPECT_EQ(lider.clase.at("PLANTA_1[[1]]"), "FLOOR");
  EXPECT_EQ(lider.clase.at("POLY_PLANTA_1[[1]]"), "POLYGON");
  // The project and the IDF: one zone per room, none named like a zone list, letter case
  // aside, and the same names in both; the renamed ones told.
  XML_PROYECTO proyecto;
  EXPECT_EQ(CompruebaProyectoLeido(p.Ruta("Edificio.xml"), true, &proyecto).espacios,
            static_cast<int>(nombres.size()));
  std::set<std::string> locales, sinMayusculas;
  for (const XML_BASE* o : proyecto.objetos)
    if (o->tipo == "LOCAL") {
      locales.insert(o->name);
      EXPECT_TRUE(sinMayusculas.insert(plataforma::Minusculas(o->name)).second) << o->name;
    }
  EXPECT_EQ(sinMayusculas.count("edificio") + sinMayusculas.count("planta_1"), 0u);
  for (const char* n : {"EDIFICIO (2)", "PLANTA_1 (2)", "Planta_1 (3)", "SALA (2)"})
    EXPECT_TRUE(locales.count(n)) << n;
  const std::string idf = Lee(p.Ruta("Edificio_EPLUS.idf"));
  for (const std::string& l : locales) EXPECT_NE(idf.find("Zone,\n" + l + ",\n"), std::string::npos) << l;
  EXPECT_EQ(p.salida.find("ESPACIOS CON OTRO NOMBRE EN EL ARCHIVO DE ENERGYPLUS"), std::string::npos)
      << p.salida;
  for (const char* linea :
       {"EL NOMBRE DEL ESPACIO \"EDIFICIO\" ES EN ENERGYPLUS EL DE UNA LISTA DE ZONAS DEL "
        "EDIFICIO: SE ESCRIBE \"EDIFICIO (2)\"",
        "EL NOMBRE DEL ESPACIO \"SALA\" SOLO SE DISTINGUE POR MAYUSCULAS DEL DE OTRO ESPACIO, Y "
        "ENERGYPLUS NO LAS DISTINGUE: SE ESCRIBE \"SALA (2)\""})
    EXPECT_NE(p.salida.find(linea), std::string::npos) << linea << "\n" << p.salida;
  CompruebaConIdfcheck(p.Ruta("Edificio_EPLUS.idf"));  // of the template's version
}

// A run that ends without the building it was asked for says so and exits 2: a plan that
// is not there (also under a name in another encoding that is there, or too long a path),
// and plans whose every outline is refused.
TEST(Trazor, EdificioIncompletoTerminaConDos) {
  const std::string baja = Lee(EJEMPLOS + "/planta_baja.dxf");
  {
    // A name made on another system: the bytes as they are.
    Programa p;
    p.Pon("CAD_TREL.txt", "PLANTA\nbaja.dxf,0\nPLANTA\nprimera_a\xF1o.dxf,3\nPROCESS_FILE\n");
    p.Pon("baja.dxf", baja);
    p.Pon("primera_a\xF1o.dxf", Lee(EJEMPLOS + "/planta_primera.dxf"));
    EXPECT_EQ(p.Ejecuta(), 0) << p.salida;
    EXPECT_EQ(p.salida.find("no existe"), std::string::npos) << p.salida;
  }
  {
    Programa p;
    const std::string larga = std::string(300, 'x') + ".dxf";
    p.Pon("CAD_TREL.txt",
          "PLANTA\nbaja.dxf,0\nPLANTA\nfalta.dxf,3\nPLANTA\n" + larga + ",6\nGEOMETRIA_EPLUS\n");
    p.Pon("baja.dxf", baja);
    EXPECT_EQ(p.Ejecuta(), 2) << p.salida;
    EXPECT_NE(p.salida.find("El archivo \"falta.dxf\" no existe!"), std::string::npos) << p.salida;
    // Where a relative path was looked for: the program's folder, whatever folder it ran from.
    EXPECT_NE(p.salida.find("SE HA BUSCADO EN \"" + p.Ruta("falta.dxf") + "\""), std::string::npos)
        << p.salida;
    EXPECT_NE(
        p.salida.find(larga + "\" no se puede usar: el nombre es mas largo de lo que admite el sistema!"),
        std::string::npos)
        << p.salida;
    // What was built is written; each missing plan is named at the end.
    EXPECT_TRUE(p.Existe("baja_CAD.dxf"));
    EXPECT_TRUE(p.Existe("baja_CAD_EPLUS.idf"));
    EXPECT_NE(p.salida.find("ERROR: FALTA EL PLANO \"falta.dxf\": EL EDIFICIO ESTA INCOMPLETO"),
              std::string::npos);
    EXPECT_NE(p.salida.find("ERROR: FALTA EL PLANO \"" + larga + "\""), std::string::npos);
  }
  {
    // No plan there at all: the run says it builds nothing.
    // A relative path with a folder is looked for there too, and said.
    Programa p;
    p.Pon("CAD_TREL.txt", "PLANTA\nfalta.dxf,0\nPLANTA\nproyectos/planta_baja.dxf,3\nGEOMETRIA_EPLUS\n");
    EXPECT_EQ(p.Ejecuta(), 2) << p.salida;
    EXPECT_NE(p.salida.find("SE HA BUSCADO EN \"" + p.Ruta("proyectos/planta_baja.dxf") +
                            "\" (UNA RUTA RELATIVA SE LEE DESDE LA CARPETA DE TRAZOR"),
              std::string::npos)
        << p.salida;
    EXPECT_NE(p.salida.find("ERROR: NO SE HA PODIDO LEER NINGUN PLANO: NO SE ESCRIBE EL EDIFICIO"),
              std::string::npos)
        << p.salida;
  }
  {
    // Every outline refused (spike, slit, no area): no space, no building written.
    PLANTA_DIBUJADA d;
    d.salas = {{{{0, 0}, {5, 0}, {5, 2}, {7, 2}, {5, 2}, {5, 4}, {0, 4}}, "Punta"},
               {{{10, 0}, {12, 0}, {14, 0}}, "Plana"}};
    Programa p;
    ASSERT_TRUE(EscribePlano(d, {}, p.Ruta("baja.dxf")));
    p.Pon("CAD_TREL.txt", std::string("PLANTA\nbaja.dxf,0\n") + TODAS_LAS_SALIDAS);
    p.Pon("plantilla.cte", PLANTILLA_CTE);
    p.Pon("plantilla.CE3", PLANTILLA_CTE);
    EXPECT_EQ(p.Ejecuta(), 2) << p.salida;
    EXPECT_NE(p.salida.find("SE TOCA A SI MISMO"), std::string::npos) << p.salida;
    EXPECT_NE(p.salida.find("NINGUN CONTORNO DE LOS PLANOS FORMA UN ESPACIO"), std::string::npos) << p.salida;
    for (const char* f : {"Edificio.xml", "Edificio_EPLUS.idf", "Edificio.cte", "Edificio.CE3"})
      EXPECT_FALSE(p.Existe(f)) << f;
    EXPECT_EQ(ReleeResultados(p.Ruta("Edificio.dxf")), 2);  // both outlines set apart there
  }
}

// Numbers no building has, from the control file or the plans, are refused or set apart
// with their name; no output ever holds "nan" or "inf".
TEST(Trazor, NumerosImposiblesNoLleganANingunaSalida) {
  PLANTA_DIBUJADA sana;
  sana.salas = {Rectangulo(0, 0, 5, 4, "A"), Rectangulo(5, 0, 10, 4, "B")};
  sana.huecos = {{1, 0, 3, 0}};
  PLANTA_DIBUJADA lejana = sana;
  lejana.salas.push_back(Rectangulo(1e307, 0, 1e307 + 1e300, 4, "Lejos"));
  lejana.salas.push_back(Rectangulo(-1e307, -1e307, 0, -1, "Negativa"));
  lejana.huecos.push_back({-1e307, 0, 3, 0});
  lejana.huecos.push_back({6, 0, 8, 0, "V_LIDER[1e999][0.8]"});
  const struct {
    const char* caso;
    std::string control;  // before the outputs
    const PLANTA_DIBUJADA* plano;
    int codigo;
    const char* mensaje;
  } casos[] = {
      {"top storey height 1e308", "ALTURA_ULTIMA_PLANTA,1e308\n", &sana, 2,
       "ERROR: ALTURA_ULTIMA_PLANTA VALE \"1e308\" EN EL ARCHIVO DE CONTROL"},
      {"window height 1e999", "ALTURA_HUECOS,1e999\n", &sana, 2, "ERROR: ALTURA_HUECOS VALE \"1e999\""},
      {"sill -1e400", "ELEVACION_HUECOS,-1e400\n", &sana, 2, "ERROR: ELEVACION_HUECOS VALE \"-1e400\""},
      {"storey height 2000 m", "ALTURA_ULTIMA_PLANTA,2000\n", &sana, 2, "NINGUN EDIFICIO MIDE ESO"},
      {"plan level 1e999", "", &sana, 2, "ERROR: LA COTA DEL PLANO baja.dxf VALE \"1e999\""},
      {"plan coordinates of 1e307", "", &lejana, 0, "TIENE COORDENADAS QUE NINGUN PLANO TIENE"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    Programa p;
    ASSERT_TRUE(EscribePlano(*c.plano, {}, p.Ruta("baja.dxf")));
    const std::string plan =
        std::string(c.caso) == "plan level 1e999" ? "PLANTA\nbaja.dxf,1e999\n" : "PLANTA\nbaja.dxf,0\n";
    p.Pon("CAD_TREL.txt", plan + c.control + TODAS_LAS_SALIDAS);
    p.Pon("plantilla.cte", PLANTILLA_CTE);
    p.Pon("plantilla.CE3", PLANTILLA_CTE);
    EXPECT_EQ(p.Ejecuta(), c.codigo) << p.salida;
    EXPECT_NE(p.salida.find(c.mensaje), std::string::npos) << p.salida;
    std::string todo = TextoDeTodo(p.carpeta, {"Trazor", "CAD_TREL.txt", "baja.dxf"});
    for (char& ch : todo) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    for (const char* malo : {"nan", "inf"})
      for (size_t i = todo.find(malo); i != std::string::npos; i = todo.find(malo, i + 1)) {
        // Within a word ("infiltration", "inf-coef", "zone_info") it is no number.
        auto letra = [](char ch) {
          return std::isalpha(static_cast<unsigned char>(ch)) || ch == '_' || ch == '-';
        };
        const bool palabra = (i > 0 && letra(todo[i - 1])) || (i + 3 < todo.size() && letra(todo[i + 3]));
        EXPECT_TRUE(palabra) << "\"" << malo << "\" at " << i << ": " << todo.substr(i > 40 ? i - 40 : 0, 80);
        if (!palabra) break;
      }
    if (c.codigo == 0) {
      EXPECT_EQ(CompruebaProyectoLeido(p.Ruta("Edificio.xml")).espacios, 2);
      EXPECT_NE(p.salida.find("V_LIDER[1e999][0.8] DA AL HUECO"), std::string::npos) << p.salida;
    }
  }
}

// Heights that make a storey or a window of no height, or a window below its floor, are
// refused by name, as the window's plans page refuses them: the run stops and writes
// nothing. A sill at the floor is a window's.
TEST(Trazor, AlturasQueLaVentanaRechazaSeRechazan) {
  PLANTA_DIBUJADA sana;
  sana.salas = {Rectangulo(0, 0, 5, 4, "A")};
  sana.huecos = {{1, 0, 3, 0}};
  const struct {
    const char* control;
    int codigo;
    const char* mensaje;
  } casos[] = {
      {"ELEVACION_HUECOS,-0.5\n", 2,
       "ERROR: ELEVACION_HUECOS VALE \"-0.5\" EN LA LINEA 3 DEL ARCHIVO DE CONTROL: "
       "DEBE SER UN NUMERO, 0 O MAYOR"},
      {"ALTURA_HUECOS,-1\n", 2,
       "ERROR: ALTURA_HUECOS VALE \"-1\" EN LA LINEA 3 DEL ARCHIVO DE CONTROL: DEBE SER "
       "UN NUMERO MAYOR QUE 0"},
      {"ALTURA_ULTIMA_PLANTA,0\n", 2, "ERROR: ALTURA_ULTIMA_PLANTA VALE \"0\""},
      {"ALTURA_ULTIMA_PLANTA,-3\n", 2, "ERROR: ALTURA_ULTIMA_PLANTA VALE \"-3\""},
      {"ELEVACION_HUECOS,0\n", 0, ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.control);
    Programa p;
    ASSERT_TRUE(EscribePlano(sana, {}, p.Ruta("baja.dxf")));
    p.Pon("CAD_TREL.txt", std::string("PLANTA\nbaja.dxf,0\n") + c.control + TODAS_LAS_SALIDAS);
    p.Pon("plantilla.cte", PLANTILLA_CTE);
    p.Pon("plantilla.CE3", PLANTILLA_CTE);
    EXPECT_EQ(p.Ejecuta(), c.codigo) << p.salida;
    EXPECT_NE(p.salida.find(c.mensaje), std::string::npos) << p.salida;
    for (const char* f :
         {"Edificio.xml", "Edificio_EPLUS.idf", "Edificio.cte", "Edificio.CE3", "Edificio.dxf"})
      EXPECT_EQ(p.Existe(f), c.codigo == 0) << f;
  }
}

// Templates that are not templates (empty, random, without the sections the writer fills
// or with them twice, a FIFO) are refused by name, within seconds, and leave the output
// that was there as it was.
TEST(Trazor, PlantillasRotasSeRechazan) {
  std::string azar(4096, '\0');
  uint32_t x = 2463534242u;
  for (char& c : azar) x ^= x << 13, x ^= x >> 17, x ^= x << 5, c = static_cast<char>(x);
  const std::string baja = Lee(EJEMPLOS + "/planta_baja.dxf");
  struct PLANTILLA {
    const char* nombre;
    const char* archivo;  // in the program folder
    const char* salida;   // the output it makes ("": the template of the whole run)
    const char* mensaje;
  };
  const PLANTILLA plantillas[] = {
      {"LIDER", "plantilla.cte", "Edificio.cte", "plantilla.cte"},
      {"CE3", "plantilla.CE3", "Edificio.CE3", "plantilla.CE3"},
      {"EnergyPlus", "EPLUS/PLANTILLA.idf", "Edificio_EPLUS.idf", "PLANTILLA.idf\""},
      {"vacio.dxf", "vacio.dxf", "", "vacio.dxf"},
  };
  const std::pair<const char*, std::string> malas[] = {
      {"empty", ""},
      {"random", azar},
      {"no markers", "$ una plantilla\nFLOOR\n..\n"},
      {"markers twice", std::string(PLANTILLA_CTE) + PLANTILLA_CTE},
      {"FIFO", ""},
  };
  for (const PLANTILLA& t : plantillas)
    for (const auto& [caso, texto] : malas) {
      const std::string nombre = std::string(caso);
      // The IDF template has no sections: twice the text is still one template.
      if (nombre == "markers twice" && std::string(t.nombre) != "LIDER" && std::string(t.nombre) != "CE3")
        continue;
      SCOPED_TRACE(std::string(t.nombre) + ", " + caso);
      Programa p;
      p.Pon("baja.dxf", baja);
      p.Pon("CAD_TREL.txt", std::string("PLANTA\nbaja.dxf,0\n") + TODAS_LAS_SALIDAS);
      p.Pon("plantilla.cte", PLANTILLA_CTE);
      p.Pon("plantilla.CE3", PLANTILLA_CTE);
      for (const char* f : {"Edificio.cte", "Edificio.CE3", "Edificio_EPLUS.idf", "Edificio.dxf"})
        p.Pon(f, "antes");
      fs::remove(p.Ruta(t.archivo));
      if (nombre == "FIFO") ASSERT_EQ(::mkfifo(p.Ruta(t.archivo).c_str(), 0600), 0);
      else p.Pon(t.archivo, texto);
      const int codigo = p.Ejecuta();
      EXPECT_NE(p.salida.find(t.mensaje) == std::string::npos ? p.errores.find(t.mensaje) : 0,
                std::string::npos)
          << p.salida << p.errores;
      if (*t.salida) {
        EXPECT_EQ(codigo, 2) << p.salida;
        EXPECT_EQ(Lee(p.Ruta(t.salida)), "antes");
      } else {
        // The template every run starts from: the program cannot start.
        EXPECT_EQ(codigo, 1) << p.salida;
        for (const char* f : {"Edificio.cte", "Edificio.CE3", "Edificio_EPLUS.idf", "Edificio.dxf"})
          EXPECT_EQ(Lee(p.Ruta(f)), "antes") << f;
      }
    }
}
