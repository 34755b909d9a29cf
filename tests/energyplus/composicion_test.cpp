// The whole IDF composed for a building of closed boxes that uses every surface kind,
// load, schedule, construction and window case: it must pass the outside IDF checker
// for each version and system type, and every zone must be closed and face out.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include <sys/wait.h>
#include <unistd.h>

#include "Utiles.h"
#include "XML2OBJ.h"
#include "../ejemplo_trazor.h"
#include "idf.h"
#include "comprobador_idf.h"
#include "idf_prueba.h"
#include "os/files.h"
#include "os/texto.h"
#include "comun/proyecto_prueba.h"
#include "xmlParser.h"

namespace fs = std::filesystem;
using namespace prueba;

namespace {

struct Caso {
  const char* version;
  const char* sistema;
};

std::string Carpeta() {
  const fs::path p = fs::temp_directory_path() / ("vorlant_eplus_" + std::to_string(::getpid()));
  fs::create_directories(p);
  return p.string();
}

std::string Plantilla(const std::string& version) {
  return std::string(SOURCE_DIR) + "/data/recursos/EPLUS/PLANTILLA_" + version + ".idf";
}

// The output-variable file the EnergyPlus page writes: every variable offered for the
// version, of both systems.
std::string Variables(const std::string& version) {
  std::string clave = version;
  clave[1] = '_';
  const XMLNode raiz = XMLNode::parseFile(
      (std::string(SOURCE_DIR) + "/data/database/Variables_EnergyPlus.xml").c_str(), "VARIABLES_ENERGYPLUS");
  std::string texto;
  std::set<std::string> vistos;
  for (int i = 0; i < raiz.childCount(); ++i)
    for (int j = 0; j < raiz.child(i).childCount(); ++j) {
      const XMLNode v = raiz.child(i).child(j);
      const char* ver = v.attributeNamed("Version");
      if (!ver || clave != ver) continue;
      for (int k = 0; k < v.child(0).childCount(); ++k) {
        const std::string t = v.child(0).child(k).attributeNamed("TEXTO");
        if (vistos.insert(t).second) texto += "Output:Variable,*," + t + "Always On;\n";
      }
    }
  return texto;
}

struct V3 {
  double x, y, z;
};

// The surfaces of each zone as read back, with their vertex counts checked.
std::map<std::string, std::vector<std::vector<V3>>> SuperficiesPorZona(
    const std::vector<ObjetoIdf>& objetos) {
  std::map<std::string, std::vector<std::vector<V3>>> zonas;
  for (const ObjetoIdf& o : DeTipo(objetos, "BuildingSurface:Detailed")) {
    std::vector<V3> v;
    for (size_t i = 11; i + 2 < o.campos.size(); i += 3)
      v.push_back({TextoAReal(o.campos[i]), TextoAReal(o.campos[i + 1]), TextoAReal(o.campos[i + 2])});
    EXPECT_EQ(v.size(), static_cast<size_t>(TextoAEntero(o.campos[10]))) << o.campos[1];
    zonas[o.campos[4]].push_back(v);
  }
  EXPECT_EQ(zonas.size(), DeTipo(objetos, "Zone").size());
  return zonas;
}

// Volume under one face by the divergence theorem over its fan triangles from vertex 0.
double VolumenDeCara(const std::vector<V3>& c) {
  double volumen = 0;
  for (size_t i = 1; i + 1 < c.size(); ++i) {
    const V3 p = c[0], a = c[i], b = c[i + 1];
    volumen +=
        (p.x * (a.y * b.z - a.z * b.y) - p.y * (a.x * b.z - a.z * b.x) + p.z * (a.x * b.y - a.y * b.x)) / 6;
  }
  return volumen;
}

// Each zone's surfaces, as read back: every edge of the zone is met once in each
// direction (closed), and the volume from the outward normals is positive (faces out).
void CompruebaZonasCerradas(const std::vector<ObjetoIdf>& objetos) {
  const auto zonas = SuperficiesPorZona(objetos);
  for (const auto& [zona, caras] : zonas) {
    std::map<std::string, int> aristas;
    auto clave = [](V3 a, V3 b) {
      auto mm = [](double c) { return std::to_string(std::lround(c * 1000)); };
      return mm(a.x) + "," + mm(a.y) + "," + mm(a.z) + ">" + mm(b.x) + "," + mm(b.y) + "," + mm(b.z);
    };
    double volumen = 0;
    for (const auto& c : caras) {
      for (size_t i = 0; i < c.size(); ++i) {
        const V3 a = c[i], b = c[(i + 1) % c.size()];
        ++aristas[clave(a, b)];
        --aristas[clave(b, a)];
      }
      volumen += VolumenDeCara(c);
    }
    for (const auto& [arista, cuenta] : aristas) EXPECT_EQ(cuenta, 0) << zona << ": open edge " << arista;
    EXPECT_GT(volumen, 1.0) << zona << " faces in or has no volume";
  }
}

// A zone drawn from outlines that meet in T-junctions has edges split on one side only,
// so the edge test above does not apply: there the zone is closed when the vector areas
// of its surfaces add up to zero, and faces out when its volume is positive.
void CompruebaZonasCerradasPorAreas(const std::vector<ObjetoIdf>& objetos) {
  const auto zonas = SuperficiesPorZona(objetos);
  for (const auto& [zona, caras] : zonas) {
    V3 suma{0, 0, 0};
    double volumen = 0;
    for (const auto& c : caras) {
      for (size_t i = 0; i < c.size(); ++i) {
        const V3 a = c[i], b = c[(i + 1) % c.size()];
        suma.x += (a.y * b.z - a.z * b.y) / 2;
        suma.y += (a.z * b.x - a.x * b.z) / 2;
        suma.z += (a.x * b.y - a.y * b.x) / 2;
      }
      volumen += VolumenDeCara(c);
    }
    EXPECT_NEAR(suma.x, 0, 1e-6) << zona;
    EXPECT_NEAR(suma.y, 0, 1e-6) << zona;
    EXPECT_NEAR(suma.z, 0, 1e-6) << zona;
    EXPECT_GT(volumen, 1.0) << zona << " faces in or has no volume";
  }
}

class Composicion : public ::testing::TestWithParam<Caso> {};

TEST_P(Composicion, PasaElComprobadorYLasZonasSonCerradas) {
  const Caso caso = GetParam();
  XML_PROYECTO proyecto;
  ConstruyeEdificio(proyecto);
  CONFIG_IDF cfg;
  cfg.F_VERSION_EPLUS = caso.version;
  cfg.F_TIPOSISTEMA = caso.sistema;
  cfg.F_ZONALIST_LOCALES = true;
  const std::string carpeta = Carpeta();
  const std::string base = carpeta + "/ejemplo_" + caso.sistema + "_EPLUS" + caso.version;
  ASSERT_TRUE(plataforma::EscribeFicheroAtomico(base + "_vbles.idf", Variables(caso.version)));
  // The template's folder holds the fan-coil plant file.
  const plataforma::Resultado escrito =
      escribir_idf(&proyecto, Plantilla(caso.version), base + ".idf", base + "_vbles.idf", cfg);
  ASSERT_TRUE(escrito) << escrito.mensaje;

  std::string texto;
  ASSERT_TRUE(plataforma::LeeFichero(base + ".idf", texto));
  const std::vector<ObjetoIdf> objetos = LeeObjetos(texto);
  CompruebaZonasCerradas(objetos);
  EXPECT_EQ(DeTipo(objetos, "Zone").size(), 5u);
  EXPECT_EQ(DeTipo(objetos, "FenestrationSurface:Detailed").size(), 5u);
  EXPECT_EQ(DeTipo(objetos, "HVACTemplate:Plant:Boiler").size(),
            std::string(caso.sistema) == "FanCoil" ? 1u : 0u);

  if (!fs::exists("/usr/bin/python3") || !fs::exists(IDFCHECK))
    GTEST_SKIP() << "the IDF checker (python3 and " << IDFCHECK << ") is missing";
  std::string salida;
  const int estado = ComprobadorIdf(caso.version, base + ".idf", salida);
  EXPECT_EQ(estado, 0) << salida;
  EXPECT_EQ(salida.find("error:"), std::string::npos) << salida;
  if (!HasFailure()) fs::remove_all(carpeta);
}

// The same check catches what the checker reports: a template that lacks the fixed
// constructions leaves the composed file with dangling names, and the test sees it.
TEST(Composicion, ElComprobadorRechazaUnaPlantillaIncompleta) {
  if (!fs::exists("/usr/bin/python3") || !fs::exists(IDFCHECK))
    GTEST_SKIP() << "the IDF checker (python3 and " << IDFCHECK << ") is missing";
  XML_PROYECTO proyecto;
  ConstruyeEdificio(proyecto);
  const std::string carpeta = Carpeta() + "/incompleta";
  fs::create_directories(carpeta);
  ASSERT_TRUE(plataforma::EscribeFicheroAtomico(
      carpeta + "/PLANTILLA_8.6.idf",
      "Building,B;\nGlobalGeometryRules,UpperLeftCorner,Counterclockwise,World;\n"));
  CONFIG_IDF cfg;
  cfg.F_VERSION_EPLUS = "8.6";
  ASSERT_TRUE(escribir_idf(&proyecto, carpeta + "/PLANTILLA_8.6.idf", carpeta + "/x.idf", "", cfg));
  std::string salida;
  EXPECT_EQ(ComprobadorIdf("8.6", carpeta + "/x.idf", salida), 1);
  EXPECT_NE(salida.find("\"Ventana\" does not name any object"), std::string::npos) << salida;
  fs::remove_all(fs::path(carpeta).parent_path());
}

// An output variable that the IDF would read as more than its one object (a ';' ends it,
// a '!' comments out the rest, a line end or a control character splits it, a comma in
// the name adds a field) is refused with its text named, and the variable file written
// before stays as it was. The variables it takes give one Output:Variable each, which the
// checker accepts.
TEST(Composicion, VariablesDeSalidaQueElIdfTomaComoUnObjeto) {
  const std::string carpeta = Carpeta() + "/variables";
  fs::create_directories(carpeta);
  const std::string vbles = carpeta + "/vblesEPLUS.idf";
  const std::string antes = "Output:Variable,*,Zone Mean Air Temperature,Hourly,Always On;\n";
  ASSERT_TRUE(plataforma::EscribeFicheroAtomico(vbles, antes));
  const std::string buena = "Zone Mean Air Temperature,Hourly,";
  struct Hostil {
    const char* que;
    std::string texto;
    std::string motivo;  // part of the message
  };
  const Hostil hostiles[] = {
      {"a second Building", "Zone Air Relative Humidity,Hourly;\nBuilding,Otro;\nOutput:Variable,*,X,",
       "';'"},
      {"comment mark", "Zone Air Relative Humidity,Hourly,!", "'!'"},
      {"line feed", "Zone Air Relative Humidity,\nHourly,", "\\x0A"},
      {"carriage return", "Zone Air Relative Humidity,Hourly\r,", "\\x0D"},
      {"tab", "Zone Air\tRelative Humidity,Hourly,", "\\x09"},
      {"comma in the name", "Zone Air, Relative Humidity,Hourly,", "campos"},
      {"comma in the name, no frequency", "Zone Air,Relative Humidity,Hourly", "campos"},
  };
  for (const Hostil& h : hostiles) {
    SCOPED_TRACE(h.que);
    const plataforma::Resultado r = escribir_variables_salida(vbles, {buena, h.texto});
    EXPECT_FALSE(r.correcto);
    EXPECT_NE(r.mensaje.find(plataforma::Entrecomilla(VariableVisible(h.texto))), std::string::npos)
        << r.mensaje;
    EXPECT_NE(r.mensaje.find(h.motivo), std::string::npos) << r.mensaje;
    EXPECT_EQ(r.mensaje.find('\n'), std::string::npos) << r.mensaje;
    std::string ahora;
    ASSERT_TRUE(plataforma::LeeFichero(vbles, ahora));
    EXPECT_EQ(ahora, antes);
  }

  const std::vector<std::string> buenas = {buena, "Site Outdoor Air Drybulb Temperature,Timestep,",
                                           "Zone Air Relative Humidity,Hourly,"};
  const plataforma::Resultado escritas = escribir_variables_salida(vbles, buenas);
  ASSERT_TRUE(escritas) << escritas.mensaje;
  XML_PROYECTO proyecto;
  ConstruyeEdificio(proyecto);
  CONFIG_IDF cfg;
  cfg.F_VERSION_EPLUS = "8.6";
  const std::string idf = carpeta + "/proyecto_EPLUS8.6.idf";
  ASSERT_TRUE(escribir_idf(&proyecto, Plantilla("8.6"), idf, vbles, cfg));
  std::string texto;
  ASSERT_TRUE(plataforma::LeeFichero(idf, texto));
  const std::vector<ObjetoIdf> objetos = LeeObjetos(texto);
  const std::vector<ObjetoIdf> salidas = DeTipo(objetos, "Output:Variable");
  ASSERT_EQ(salidas.size(), buenas.size());
  for (size_t i = 0; i < buenas.size(); ++i)
    EXPECT_EQ(salidas[i].campos[2] + "," + salidas[i].campos[3] + ",", buenas[i]) << i;
  EXPECT_EQ(DeTipo(objetos, "Building").size(), 1u);
  if (!fs::exists("/usr/bin/python3") || !fs::exists(IDFCHECK))
    GTEST_SKIP() << "the IDF checker (python3 and " << IDFCHECK << ") is missing";
  std::string salida;
  EXPECT_EQ(ComprobadorIdf("8.6", idf, salida), 0) << salida;
  EXPECT_EQ(salida.find("error:"), std::string::npos) << salida;
  if (!HasFailure()) fs::remove_all(fs::path(carpeta).parent_path());
}

INSTANTIATE_TEST_SUITE_P(VersionesYSistemas, Composicion,
                         ::testing::Values(Caso{"7.1", "IdealLoadsAirSystem"},
                                           Caso{"8.6", "IdealLoadsAirSystem"},
                                           Caso{"9.0", "IdealLoadsAirSystem"}, Caso{"7.1", "FanCoil"},
                                           Caso{"8.6", "FanCoil"}, Caso{"9.0", "FanCoil"}),
                         [](const auto& info) {
                           std::string n = std::string(info.param.sistema) + "_" + info.param.version;
                           for (char& c : n)
                             if (c == '.') c = '_';
                           return n;
                         });

}  // namespace

// The project Trazor writes for the example plans, read as Vorlant reads it: its IDF
// passes the checker for every version, and every zone is closed and faces out.
TEST(Composicion, ElProyectoDelEjemploDeTrazorPasaElComprobador) {
  const fs::path carpeta = fs::path(Carpeta()) / "trazor";
  const std::string xml = EjecutaTrazorEnElEjemplo(carpeta);
  if (xml.empty()) GTEST_SKIP() << "Trazor is not built";
  ASSERT_FALSE(HasFailure());
  XML_PROYECTO proyecto;
  XML2OBJ lectura(xml, &proyecto, true);
  const plataforma::Resultado leido = lectura.leer();
  ASSERT_TRUE(leido.correcto) << leido.mensaje;

  const bool comprobador = fs::exists("/usr/bin/python3") && fs::exists(IDFCHECK);
  for (const char* version : {"7.1", "8.6", "9.0"}) {
    SCOPED_TRACE(version);
    CONFIG_IDF cfg;
    cfg.F_VERSION_EPLUS = version;
    cfg.F_TIPOSISTEMA = "IdealLoadsAirSystem";
    const std::string base = (carpeta / (std::string("Ejemplo_EPLUS") + version)).string();
    const plataforma::Resultado escrito = escribir_idf(&proyecto, Plantilla(version), base + ".idf", "", cfg);
    ASSERT_TRUE(escrito) << escrito.mensaje;
    std::string texto;
    ASSERT_TRUE(plataforma::LeeFichero(base + ".idf", texto));
    const std::vector<ObjetoIdf> objetos = LeeObjetos(texto);
    CompruebaZonasCerradasPorAreas(objetos);
    EXPECT_EQ(DeTipo(objetos, "Zone").size(), 6u);
    EXPECT_EQ(DeTipo(objetos, "FenestrationSurface:Detailed").size(), 6u);
    if (!comprobador) continue;
    std::string salida;
    EXPECT_EQ(ComprobadorIdf(version, base + ".idf", salida), 0) << salida;
    EXPECT_EQ(salida.find("error:"), std::string::npos) << salida;
  }
  if (!comprobador) GTEST_SKIP() << "the IDF checker (python3 and " << IDFCHECK << ") is missing";
  if (!HasFailure()) fs::remove_all(carpeta.parent_path());
}
