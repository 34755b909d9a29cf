// The double heights' decision kept in the project: Trazor decides once, when it makes the
// building, and records it on each upper piece; Vorlant's writers read that record, the
// user changes it, and it is saved with the floors it gives. A project without it gets the
// rule when it is read.
#include "planos_generados.h"

#include "../ejemplo_trazor.h"
#include "../hulc_exchange/lector_bloques.h"

#include "OBJ2CTEHEXML.h"
#include "OBJ2XML.h"
#include "XML2OBJ.h"
#include "XML_PLANTA_LOCAL.h"
#include "XML_PROYECTO.h"
#include "comun/ficheros.h"
#include "doble_altura.h"
#include "os/texto.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Trazor run on the plans (3 m storeys), and the project it wrote, read as Vorlant reads it.
bool Construye(const std::string& nombre, const std::vector<PLANTA_DIBUJADA>& plantas, XML_PROYECTO& p,
               fs::path& carpeta) {
  carpeta =
      fs::temp_directory_path() / ("doble_altura_registro_" + nombre + "_" + std::to_string(::getpid()));
  fs::remove_all(carpeta);
  if (!PreparaCarpetaTrazor(carpeta)) return false;
  std::string control;
  for (size_t i = 0; i < plantas.size(); ++i) {
    const std::string plano = "p" + std::to_string(i) + ".dxf";
    EXPECT_TRUE(EscribePlano(plantas[i], {"AC1015"}, (carpeta / plano).string()));
    control += "PLANTA\n" + plano + "," + plataforma::FormateaNumero(plantas[i].cota) + "\n";
  }
  control += "ALTURA_ULTIMA_PLANTA,3\nOUT_FILE,Edificio.dxf\nESCRIBE_VORLANT,Edificio.xml\n";
  comun::Escribe(carpeta / "CAD_TREL.txt", control);
  EXPECT_EQ(EjecutaTrazorEn(carpeta), 0);
  return static_cast<bool>(XML2OBJ((carpeta / "Edificio.xml").string(), &p, true).leer());
}

XML_LOCAL* Local(const XML_PROYECTO& p, const std::string& nombre) {
  for (XML_BASE* o : p.objetos)
    if (auto* l = dynamic_cast<XML_LOCAL*>(o); l && l->name == nombre) return l;
  ADD_FAILURE() << "no space " << nombre;
  return nullptr;
}

// A space's attribute as the project holds it ("" when it has none).
std::string Atributo(const XML_LOCAL* l, const std::string& clave) {
  const XML_VBLE* v = l ? l->buscar_variable(clave) : nullptr;
  return v && v->name == clave ? v->valor_a_texto() : std::string();
}

// The record and the floor of each space that holds a record.
std::map<std::string, std::string> Registros(const XML_PROYECTO& p) {
  std::map<std::string, std::string> r;
  for (XML_BASE* o : p.objetos)
    if (auto* l = dynamic_cast<XML_LOCAL*>(o); l && !Atributo(l, plataforma::ATRIBUTO_DOBLE_ALTURA).empty())
      r[l->name] = Atributo(l, plataforma::ATRIBUTO_DOBLE_ALTURA) + " " + Atributo(l, "m2");
  return r;
}

// Each SPACE of the unified tool's file with its HEIGHT line.
std::map<std::string, double> AlturasHulc(XML_PROYECTO& p, const fs::path& carpeta) {
  const std::string ruta = (carpeta / "Edificio.ctehexml").string();
  OBJ2CTEHEXML escritor(SOURCE_DIR "/data/database/plantilla.ctehexml", &p, ruta, true);
  EXPECT_TRUE(escritor.escribir().correcto);
  const std::string texto = comun::Lee(ruta);
  std::string bloques, error;
  EXPECT_TRUE(lector::TextoBloques(texto, bloques));
  std::map<std::string, double> r;
  for (const lector::Bloque& b : lector::LeeBloques(bloques, error)) {
    if (b.clase == "SPACE") r[b.nombre] = lector::Valor(b, "HEIGHT");
    if (b.clase == "FLOOR") {
      EXPECT_GT(lector::Valor(b, "FLOOR-HEIGHT"), 0) << b.nombre;
    }
  }
  EXPECT_EQ(error, "");
  return r;
}

// Two flats per storey named per flat on two storeys, the landing named apart: a room per
// storey in the record, each with its floor, and in the file for the unified tool.
TEST(DobleAlturaRegistro, FlatsNamedPerFlatKeepEveryFloor) {
  std::vector<PLANTA_DIBUJADA> plantas;
  for (int i = 0; i < 2; ++i)
    plantas.push_back(
        Planta(3.0 * i,
               {Rectangulo(0, 0, 6, 5, "Sal\xF3n-comedor A"), Rectangulo(6, 0, 9, 5, "Cocina A"),
                Rectangulo(9, 0, 12, 5, "Dormitorio A"), Rectangulo(12, 0, 18, 5, "Sal\xF3n-comedor B"),
                Rectangulo(18, 0, 21, 5, "Cocina B"), Rectangulo(21, 0, 24, 5, "Dormitorio B"),
                Rectangulo(24, 0, 26, 5, i == 0 ? "Portal" : "Rellano")},
               {{1, 0, 3, 0}}));
  XML_PROYECTO p;
  fs::path carpeta;
  if (!Construye("pisos", plantas, p, carpeta)) GTEST_SKIP() << "Trazor is not built";
  EXPECT_EQ(Registros(p), (std::map<std::string, std::string>{{"Salon-comedor A[[2]]", "0 30.000"},
                                                              {"Cocina A[[2]]", "0 15.000"},
                                                              {"Dormitorio A[[2]]", "0 15.000"},
                                                              {"Salon-comedor B[[2]]", "0 30.000"},
                                                              {"Cocina B[[2]]", "0 15.000"},
                                                              {"Dormitorio B[[2]]", "0 15.000"}}));
  EXPECT_TRUE(PiezasAltasDeDobleAltura(p).empty());
  for (const auto& [espacio, altura] : AlturasHulc(p, carpeta)) EXPECT_EQ(altura, 3.0) << espacio;
  fs::remove_all(carpeta);
}

// Buildings as architects' offices draw them, through Trazor: what the project records on each
// upper piece ("1" one room with the piece below, "0" a room of its own) with the floor it
// counts, and each SPACE's height in the file for the unified tool.
TEST(DobleAlturaRegistro, BuildingsAsTheyAreDrawn) {
  struct CASO {
    const char* nombre;
    std::vector<PLANTA_DIBUJADA> plantas;
    std::map<std::string, std::string> registros;
    std::map<std::string, double> alturas;  // those given
  };
  const CASO casos[] = {
      // Terraced houses over a 2.45 m garage basement: only the stair and the toilet go on
      // up, each a room per storey.
      {"garaje",
       {Planta(-2.45, {Rectangulo(0, 0, 8, 10, "Garaje"), Rectangulo(8, 0, 10, 4, "Aseo"),
                       Rectangulo(8, 4, 10, 10, "Escalera")}),
        Planta(0,
               {Rectangulo(0, 0, 8, 10, "Sal\xF3n"), Rectangulo(8, 0, 10, 4, "Aseo"),
                Rectangulo(8, 4, 10, 10, "Escalera")},
               {{1, 0, 3, 0}}),
        Planta(3, {Rectangulo(0, 0, 8, 10, "Dormitorio"), Rectangulo(8, 0, 10, 4, "Aseo"),
                   Rectangulo(8, 4, 10, 10, "Escalera")})},
       {{"Aseo[[2]]", "0 8.000"},
        {"Aseo[[3]]", "0 8.000"},
        {"Escalera[[2]]", "0 12.000"},
        {"Escalera[[3]]", "0 12.000"}},
       {{"Garaje", 2.45}, {"Aseo[[1]]", 2.45}, {"Escalera[[1]]", 2.45}, {"Escalera[[3]]", 3}}},
      // A duplex whose living room (one outline on both its plans) stands over the flat's
      // smaller one: the duplex's is one room, the flat's its own.
      {"duplex",
       {Planta(0, {Rectangulo(0, 0, 5, 5, "Sal\xF3n"), Rectangulo(5, 0, 10, 5, "Cocina")}, {{1, 0, 3, 0}}),
        Planta(3, {Rectangulo(0, 0, 10, 5, "Sal\xF3n")}), Planta(6, {Rectangulo(0, 0, 10, 5, "Sal\xF3n")})},
       {{"Salon[[2]]", "0 50.000"}, {"Salon[[3]]", "1 0.000"}},
       {{"Salon[[1]]", 3}, {"Salon[[2]]", 6}}},
      // A 4.4 m shop drawn again at its loft's level, 2.2 m up: one room as high as both.
      {"altillo",
       {Planta(0, {Rectangulo(0, 0, 10, 8, "Tienda"), Rectangulo(10, 0, 14, 8, "Almac\xE9n")},
               {{2, 0, 8, 0}}),
        Planta(2.2, {Rectangulo(0, 0, 10, 8, "Tienda"), Rectangulo(10, 0, 14, 8, "Altillo")})},
       {{"Tienda[[2]]", "1 0.000"}},
       {{"Tienda[[1]]", 5.2}}},
      // An atrium through three storeys, and a hall drawn 1.1 cm off the one below: kept a
      // room per storey.
      {"atrio",
       {Planta(0, {Rectangulo(0, 0, 6, 6, "Atrio"), Rectangulo(6, 0, 10, 6, "Recepci\xF3n")}, {{1, 0, 3, 0}}),
        Planta(3, {Rectangulo(0, 0, 6, 6, "Atrio"), Rectangulo(6, 0, 10, 6, "Despacho 1")}),
        Planta(6, {Rectangulo(0, 0, 6, 6, "Atrio"), Rectangulo(6, 0, 10, 6, "Despacho 2")})},
       {{"Atrio[[2]]", "0 36.000"}, {"Atrio[[3]]", "0 36.000"}},
       {{"Atrio[[1]]", 3}}},
      {"hall_desviado",
       {Planta(0, {Rectangulo(0, 0, 6, 6, "Hall"), Rectangulo(6, 0, 10, 6, "Cocina")}, {{1, 0, 3, 0}}),
        Planta(3, {Rectangulo(0, 0, 6.011, 6, "Hall"), Rectangulo(6.011, 0, 10, 6, "Dormitorio")})},
       {{"Hall[[2]]", "0 36.066"}},
       {{"Hall[[1]]", 3}}},
  };
  for (const CASO& c : casos) {
    SCOPED_TRACE(c.nombre);
    XML_PROYECTO p;
    fs::path carpeta;
    if (!Construye(c.nombre, c.plantas, p, carpeta)) GTEST_SKIP() << "Trazor is not built";
    EXPECT_EQ(Registros(p), c.registros);
    const std::map<std::string, double> alturas = AlturasHulc(p, carpeta);
    for (const auto& [espacio, altura] : c.alturas) {
      const auto it = alturas.find(espacio);
      ASSERT_NE(it, alturas.end()) << espacio;
      EXPECT_NEAR(it->second, altura, 1e-9) << espacio;
    }
    fs::remove_all(carpeta);
  }
}

// A living room through two storeys beside a stacked classroom: the rule joins the living
// room. The user makes the classroom one room and the living room a room per storey; every
// writer follows, the floors too, and so does the project saved and read again. Without
// the record (a project made before), the rule decides again, and says how many.
TEST(DobleAlturaRegistro, TheUsersWordReachesEveryWriterAndTheSavedProject) {
  const std::vector<PLANTA_DIBUJADA> plantas = {
      Planta(0,
             {Rectangulo(0, 0, 8, 5, "Sal\xF3n"), Rectangulo(8, 0, 12, 5, "Aula"),
              Rectangulo(12, 0, 15, 5, "Cocina")},
             {{1, 0, 3, 0}}),
      Planta(3, {Rectangulo(0, 0, 8, 5, "Sal\xF3n"), Rectangulo(8, 0, 12, 5, "Aula"),
                 Rectangulo(12, 0, 15, 5, "Dormitorio")})};
  XML_PROYECTO p;
  fs::path carpeta;
  if (!Construye("eleccion", plantas, p, carpeta)) GTEST_SKIP() << "Trazor is not built";
  EXPECT_EQ(Registros(p),
            (std::map<std::string, std::string>{{"Salon[[2]]", "1 0.000"}, {"Aula[[2]]", "0 20.000"}}));
  EXPECT_EQ(AlturasHulc(p, carpeta),
            (std::map<std::string, double>{
                {"Salon[[1]]", 6}, {"Aula[[1]]", 3}, {"Aula[[2]]", 3}, {"Cocina", 3}, {"Dormitorio", 3}}));
  EXPECT_EQ(RegistraDoblesAlturas(p), 0u);

  EligeDobleAltura(*Local(p, "Aula[[2]]"), true);
  EligeDobleAltura(*Local(p, "Salon[[2]]"), false);
  EXPECT_EQ(RegistraDoblesAlturas(p), 0u);
  const std::map<std::string, std::string> elegidos = {{"Salon[[2]]", "0 40.000"}, {"Aula[[2]]", "1 0.000"}};
  EXPECT_EQ(Registros(p), elegidos);
  const std::map<const XML_LOCAL*, double> altas = PiezasAltasDeDobleAltura(p);
  ASSERT_EQ(altas.size(), 1u);
  EXPECT_EQ(altas.begin()->first->name, "Aula[[2]]");
  EXPECT_EQ(AlturasHulc(p, carpeta),
            (std::map<std::string, double>{
                {"Salon[[1]]", 3}, {"Salon[[2]]", 3}, {"Aula[[1]]", 6}, {"Cocina", 3}, {"Dormitorio", 3}}));

  const std::string guardado = (carpeta / "Guardado.xml").string();
  ASSERT_TRUE(OBJ2XML(guardado, &p).escribir().correcto);
  XML_PROYECTO leido;
  ASSERT_TRUE(static_cast<bool>(XML2OBJ(guardado, &leido, true).leer()));
  EXPECT_EQ(Registros(leido), elegidos);
  EXPECT_EQ(DoblesAlturasDeProyecto(leido).SinRegistro(), 0u);

  // Renamed, the upper classroom is a room of its own: no record, its floor counted.
  Local(leido, "Aula[[2]]")->name = "Aula 2";
  RegistraDoblesAlturas(leido);
  EXPECT_EQ(Atributo(Local(leido, "Aula 2"), plataforma::ATRIBUTO_DOBLE_ALTURA), "");
  EXPECT_EQ(Atributo(Local(leido, "Aula 2"), "m2"), "20.000");

  // A project without the record: the rule, told by the count.
  for (XML_BASE* o : leido.objetos)
    if (auto* l = dynamic_cast<XML_LOCAL*>(o))
      for (size_t i = l->variables.size(); i > 0; --i)
        if (l->variables[i - 1]->name == plataforma::ATRIBUTO_DOBLE_ALTURA) l->quitar_variable(i - 1);
  EXPECT_EQ(DoblesAlturasDeProyecto(leido).SinRegistro(), 1u);
  EXPECT_EQ(RegistraDoblesAlturas(leido), 1u);
  EXPECT_EQ(Registros(leido), (std::map<std::string, std::string>{{"Salon[[2]]", "1 0.000"}}));
  fs::remove_all(carpeta);
}

// A project that lists its storeys out of level order (an older or hand-edited file), with
// no record: the rule and the file for the unified tool take the storeys by level, each as
// high as the next level above.
TEST(DobleAlturaRegistro, StoreysListedOutOfLevelOrder) {
  const std::vector<PLANTA_DIBUJADA> plantas = {
      Planta(0, {Rectangulo(0, 0, 8, 5, "Hall"), Rectangulo(8, 0, 12, 5, "Cocina")}, {{1, 0, 3, 0}}),
      Planta(3, {Rectangulo(0, 0, 8, 5, "Hall"), Rectangulo(8, 0, 12, 5, "Dormitorio")})};
  XML_PROYECTO hecho;
  fs::path carpeta;
  if (!Construye("desordenado", plantas, hecho, carpeta)) GTEST_SKIP() << "Trazor is not built";
  std::string texto = comun::Lee(carpeta / "Edificio.xml");
  const size_t p1 = texto.find("\t<PLANTA name=\"Planta_1\""), p2 = texto.find("\t<PLANTA name=\"Planta_2\"");
  ASSERT_TRUE(p1 != std::string::npos && p2 != std::string::npos && p1 < p2);
  const std::string linea = texto.substr(p2, texto.find('\n', p2) + 1 - p2);
  texto.erase(p2, linea.size());
  texto.insert(p1, linea);
  for (size_t i; (i = texto.find(" doble_altura=\"1\"")) != std::string::npos;) texto.erase(i, 17);
  comun::Escribe(carpeta / "Desordenado.xml", texto);
  XML_PROYECTO p;
  ASSERT_TRUE(static_cast<bool>(XML2OBJ((carpeta / "Desordenado.xml").string(), &p, true).leer()));
  const DOBLES_ALTURAS_PROYECTO d = DoblesAlturasDeProyecto(p);
  EXPECT_EQ(d.SinRegistro(), 1u);
  ASSERT_EQ(d.altas.size(), 1u);
  EXPECT_EQ(d.altas.begin()->first->name, "Hall[[2]]");
  EXPECT_EQ(AlturasHulc(p, carpeta),
            (std::map<std::string, double>{{"Hall[[1]]", 6}, {"Cocina", 3}, {"Dormitorio", 3}}));
  fs::remove_all(carpeta);
}

// The architect's label of the void over the room below, on the upper plan: the void is
// the room below's upper piece, one room with it, whatever its name or outline.
TEST(DobleAlturaRegistro, AVoidLabelledOnTheUpperPlanIsOneRoomWithTheRoomBelow) {
  for (const char* etiqueta : {"DOBLE ALTURA", "Hueco", "VAC\xCDO"}) {
    SCOPED_TRACE(etiqueta);
    const std::vector<PLANTA_DIBUJADA> plantas = {
        Planta(0, {Rectangulo(0, 0, 8, 5, "Taller"), Rectangulo(8, 0, 12, 5, "Oficina")}, {{1, 0, 3, 0}}),
        Planta(3, {Rectangulo(0, 0, 8, 5, etiqueta), Rectangulo(8, 0, 12, 5, "Archivo")})};
    XML_PROYECTO p;
    fs::path carpeta;
    if (!Construye("vacio", plantas, p, carpeta)) GTEST_SKIP() << "Trazor is not built";
    EXPECT_EQ(Registros(p), (std::map<std::string, std::string>{{"Taller[[2]]", "1 0.000"}}));
    EXPECT_EQ(AlturasHulc(p, carpeta)["Taller[[1]]"], 6.0);
    fs::remove_all(carpeta);
  }
}

}  // namespace
