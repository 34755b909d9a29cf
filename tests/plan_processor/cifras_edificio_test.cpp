// The building's figures worked out from its floor, in every output that gives them, against
// figures worked out by hand: the floor as the project counts it (a room joined over
// storeys counts its floor once, with its lowest piece; an upper piece adds only what it
// has of its own) and the storeys as the building has them (a mezzanine plan, or a split
// level's half levels, count with the storey they stand in).
#include "trazor_en_planos.h"

#include "../ejemplo_trazor.h"

#include "OBJ2CTEHEXML.h"
#include "XML2OBJ.h"
#include "XML_DATOSHU.h"
#include "XML_PLANTA_LOCAL.h"
#include "XML_PROYECTO.h"
#include "comun/ficheros.h"
#include "doble_altura.h"
#include "idf.h"
#include "os/texto.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Trazor run on the plans (the highest storey `ultima` m high), with its project file and
// its EnergyPlus geometry, and the project read as Vorlant reads it.
bool Construye(const std::string& nombre, const std::vector<PLANTA_DIBUJADA>& plantas, double ultima,
               XML_PROYECTO& p, fs::path& carpeta) {
  carpeta = fs::temp_directory_path() / ("cifras_edificio_" + nombre + "_" + std::to_string(::getpid()));
  return ConstruyeConTrazor(carpeta, plantas,
                            "ALTURA_ULTIMA_PLANTA," + plataforma::FormateaNumero(ultima) +
                                "\nOUT_FILE,Edificio.dxf\nESCRIBE_VORLANT,Edificio.xml\nGEOMETRIA_EPLUS\n",
                            p);
}

// An IDF's objects, each its fields (the class first).
std::vector<std::vector<std::string>> ObjetosIdf(const std::string& texto) {
  std::vector<std::vector<std::string>> objetos(1);
  std::string campo;
  bool comentario = false;
  for (const char c : texto) {
    if (comentario) {
      comentario = c != '\n';
    } else if (c == '!') {
      comentario = true;
    } else if (c == ',' || c == ';') {
      objetos.back().push_back(plataforma::Recorta(campo));
      campo.clear();
      if (c == ';') objetos.emplace_back();
    } else {
      campo += c;
    }
  }
  objetos.pop_back();
  return objetos;
}

// The building's floor area as EnergyPlus counts it: each zone that is part of it ("Part
// of Total Floor Area" not No) with the floor area it gives, or else the area of its
// floors.
double SueloIdf(const std::string& texto) {
  const std::vector<std::vector<std::string>> objetos = ObjetosIdf(texto);
  std::map<std::string, double> suelos;
  for (const auto& o : objetos) {
    if (o[0] != "BuildingSurface:Detailed" || o[2] != "Floor") continue;
    const size_t n = std::stoul(o[10]);
    double ax = 0, ay = 0, az = 0;  // Newell's vector
    for (size_t i = 0; i < n; ++i) {
      const size_t j = (i + 1) % n;
      const double x0 = std::stod(o[11 + 3 * i]), y0 = std::stod(o[12 + 3 * i]),
                   z0 = std::stod(o[13 + 3 * i]);
      const double x1 = std::stod(o[11 + 3 * j]), y1 = std::stod(o[12 + 3 * j]),
                   z1 = std::stod(o[13 + 3 * j]);
      ax += (y0 - y1) * (z0 + z1), ay += (z0 - z1) * (x0 + x1), az += (x0 - x1) * (y0 + y1);
    }
    suelos[o[4]] += std::sqrt(ax * ax + ay * ay + az * az) / 2;
  }
  double total = 0;
  for (const auto& o : objetos) {
    if (o[0] != "Zone") continue;
    if (o.size() > 13 && o[13] == "No") continue;
    total += o.size() > 10 && !o[10].empty() ? std::stod(o[10]) : suelos[o[1]];
  }
  return total;
}

// The number after `clave` in `texto` (quotes and blanks skipped); NAN without it.
double Cifra(const std::string& texto, const std::string& clave) {
  const size_t i = texto.find(clave);
  if (i == std::string::npos) return NAN;
  const size_t desde = texto.find_first_of("-0123456789", i + clave.size());
  return std::stod(texto.substr(desde, 30));
}

struct CIFRAS {
  double area, sobre, bajo, acs, idf_trazor, idf_compuesto, m2;
};

// The figures every output gives of the project `p`, built in `carpeta`.
CIFRAS Cifras(XML_PROYECTO& p, const fs::path& carpeta) {
  CIFRAS c{};
  auto* acs = new XML_SIST_ACS();
  acs->name = "ACS";
  acs->tipoSistema = "Calentador";
  acs->actualizar_hash();
  EXPECT_TRUE(p.agregar_objeto(acs, false));
  p.plantilla_acs_acumulador = SOURCE_DIR "/data/database/plantilla_sist_acs_acumulador.xml";
  p.plantilla_acs_calentador = SOURCE_DIR "/data/database/plantilla_sist_acs_calentador.xml";
  const std::string hulc = (carpeta / "Edificio.ctehexml").string();
  OBJ2CTEHEXML escritor(SOURCE_DIR "/data/database/plantilla.ctehexml", &p, hulc, true);
  const plataforma::Resultado escrito = escritor.escribir();
  EXPECT_TRUE(escrito.correcto) << escrito.mensaje;
  const std::string texto = comun::Lee(hulc);
  c.area = Cifra(texto, "BUILDING-AREA");
  c.sobre = Cifra(texto, "FLOORS-ABOVE-GROUND-LEVEL");
  c.bajo = Cifra(texto, "FLOORS-BEYOND-GROUND-LEVEL");
  c.acs = Cifra(texto, "<conACSDiario>") / 0.33;
  c.idf_trazor = SueloIdf(comun::Lee(carpeta / "Edificio_EPLUS.idf"));
  CONFIG_IDF cfg;
  cfg.F_VERSION_EPLUS = "8.6";
  const std::string compuesto = (carpeta / "Compuesto.idf").string();
  const plataforma::Resultado idf =
      escribir_idf(&p, SOURCE_DIR "/data/recursos/EPLUS/PLANTILLA_8.6.idf", compuesto, "", cfg);
  EXPECT_TRUE(idf) << idf.mensaje;
  c.idf_compuesto = SueloIdf(comun::Lee(compuesto));
  for (const XML_BASE* o : p.objetos)
    if (const auto* l = dynamic_cast<const XML_LOCAL*>(o))
      if (const XML_VBLE* v = l->buscar_variable("m2"); v && v->name == "m2")
        c.m2 += std::stod(v->valor_a_texto());
  return c;
}

// Joined pairs, a pair kept a room per storey, an upper piece that overhangs, a mezzanine
// plan and a school's split levels, each with the figures worked out by hand: BUILDING-AREA,
// the storeys above and below ground, the hot water's floor (its daily use over 0.33 l per
// m2), each IDF's floor area and the sum of the project's "m2" are one floor.
TEST(CifrasEdificio, EveryFigureTakesTheFloorAsCountedAndTheStoreysAsBuilt) {
  // Two wings of three 3.5 m storeys on a slope, the second 1.75 m up: each plan the rooms
  // its level crosses, each room drawn on the two plans of its height.
  std::vector<PLANTA_DIBUJADA> escalonado;
  for (int k = 0; k < 6; ++k) {
    std::vector<SALA> salas;
    const int a = k / 2 + 1, b = (k + 1) / 2;  // wing A's storey, wing B's (0: ground)
    salas.push_back(Rectangulo(0, 0, 10, 8, "Aula A" + std::to_string(a)));
    if (b > 0) salas.push_back(Rectangulo(10, 0, 20, 8, "Aula B" + std::to_string(b)));
    escalonado.push_back(Planta(
        1.75 * k, salas, k == 0 ? std::vector<LINEA_HUECO>{{1, 0, 3, 0}} : std::vector<LINEA_HUECO>{}));
  }
  struct CASO {
    const char* nombre;
    std::vector<PLANTA_DIBUJADA> plantas;
    double ultima;
    double suelo;  // by hand (m2)
    int sobre, bajo;
  };
  const CASO casos[] = {
      // A living room through both storeys: 40 + 20 below, 20 above.
      {"unido",
       {Planta(0, {Rectangulo(0, 0, 8, 5, "Sal\xF3n"), Rectangulo(8, 0, 12, 5, "Cocina")}, {{1, 0, 3, 0}}),
        Planta(3, {Rectangulo(0, 0, 8, 5, "Sal\xF3n"), Rectangulo(8, 0, 12, 5, "Dormitorio")})},
       3,
       80,
       2,
       0},
      // Stacked classrooms, a room per storey: 60 on each.
      {"por_planta",
       {Planta(0, {Rectangulo(0, 0, 8, 5, "Aula"), Rectangulo(8, 0, 12, 5, "Cocina")}, {{1, 0, 3, 0}}),
        Planta(3, {Rectangulo(0, 0, 8, 5, "Aula"), Rectangulo(8, 0, 12, 5, "Dormitorio")})},
       3,
       120,
       2,
       0},
      // The void labelled over the workshop, 2 m out over the street: 40 + 20 below, the
      // 16 m2 out and 20 of archive above.
      {"voladizo",
       {Planta(0, {Rectangulo(0, 0, 8, 5, "Taller"), Rectangulo(8, 0, 12, 5, "Oficina")}, {{1, 0, 3, 0}}),
        Planta(3, {Rectangulo(0, -2, 8, 5, "DOBLE ALTURA"), Rectangulo(8, 0, 12, 5, "Archivo")})},
       3,
       96,
       2,
       0},
      // A 4.4 m shop drawn again at its loft's level, 2.2 m up, and an office floor over
      // both: 80 + 32 of store, 32 of loft, 112 of office; two storeys.
      {"altillo",
       {Planta(0, {Rectangulo(0, 0, 10, 8, "Tienda"), Rectangulo(10, 0, 14, 8, "Almac\xE9n")},
               {{2, 0, 8, 0}}),
        Planta(2.2, {Rectangulo(0, 0, 10, 8, "Tienda"), Rectangulo(10, 0, 14, 8, "Altillo")}),
        Planta(4.4, {Rectangulo(0, 0, 14, 8, "Oficina")})},
       3,
       256,
       2,
       0},
      // Six classrooms of 80 m2 on six plans; three storeys.
      {"escalonado", escalonado, 1.75, 480, 3, 0},
      // A garage basement 2.45 m high whose stair and toilet go on up a room per storey:
      // a storey of its own, below ground. 80 + 8 + 12 under two storeys of 100.
      {"garaje", CasaSobreGaraje(), 3, 300, 2, 1},
  };
  for (const CASO& c : casos) {
    SCOPED_TRACE(c.nombre);
    XML_PROYECTO p;
    fs::path carpeta;
    if (!Construye(c.nombre, c.plantas, c.ultima, p, carpeta)) GTEST_SKIP() << "Trazor is not built";
    const CIFRAS f = Cifras(p, carpeta);
    EXPECT_NEAR(f.area, c.suelo, 0.005) << "BUILDING-AREA";
    EXPECT_EQ(f.sobre, c.sobre) << "FLOORS-ABOVE-GROUND-LEVEL";
    EXPECT_EQ(f.bajo, c.bajo) << "FLOORS-BEYOND-GROUND-LEVEL";
    EXPECT_NEAR(f.acs, c.suelo, 0.005) << "hot water";
    EXPECT_NEAR(f.idf_trazor, c.suelo, 0.001) << "Trazor's IDF";
    EXPECT_NEAR(f.idf_compuesto, c.suelo, 0.001) << "composed IDF";
    EXPECT_NEAR(f.m2, c.suelo, 0.001) << "project's m2";
    fs::remove_all(carpeta);
  }
}

// A round hall on two storeys, a room per storey (its name keeps to its storey): the floor
// Trazor writes of each outline is the one the project counts when it is read and saved
// again, to the last figure written, and the polygon's own area.
TEST(CifrasEdificio, ACurvedOutlineKeepsItsFloorWhenReadAndSaved) {
  SALA circulo{{}, "Aula"};
  constexpr int lados = 256;
  constexpr double radio = 10, pi = 3.14159265358979323846;
  for (int k = 0; k < lados; ++k)
    circulo.puntos.push_back(
        {1000 + radio * std::cos(2 * pi * k / lados), 2000 + radio * std::sin(2 * pi * k / lados)});
  XML_PROYECTO p;
  fs::path carpeta;
  if (!Construye("circulo", {Planta(0, {circulo}), Planta(3, {circulo})}, 3, p, carpeta))
    GTEST_SKIP() << "Trazor is not built";
  std::map<std::string, std::string> escritos;
  for (const XML_BASE* o : p.objetos)
    if (const auto* l = dynamic_cast<const XML_LOCAL*>(o))
      escritos[l->name] = l->buscar_variable("m2")->valor_a_texto();
  ASSERT_EQ(escritos.count("Aula[[1]]"), 1u);
  // By hand: 256 triangles of the centre, r^2 sin(2 pi / 256) / 2 each; the plan's
  // millimetres move it little.
  EXPECT_NEAR(std::stod(escritos["Aula[[1]]"]), lados * radio * radio * std::sin(2 * pi / lados) / 2, 0.05);
  RegistraDoblesAlturas(p);
  for (const XML_BASE* o : p.objetos)
    if (const auto* l = dynamic_cast<const XML_LOCAL*>(o)) {
      EXPECT_EQ(l->buscar_variable("m2")->valor_a_texto(), escritos[l->name]) << l->name;
      EXPECT_EQ(plataforma::FormateaReal3(l->Superficie), escritos[l->name]) << l->name;
    }
  fs::remove_all(carpeta);
}

}  // namespace
