// Double heights in the unified tool's file: Trazor builds plans drawn by the test, the
// project is written as "Exportar a HULC" writes it, and the file is read back through the
// block reader. A room of one name on consecutive plans, each piece wholly over the one
// below, is one space as high as its storeys, with every piece's walls and windows on the
// sides of its outline; one that cannot be written so keeps a space per piece and says so.
#include "trazor_en_planos.h"

#include "../ejemplo_trazor.h"
#include "../hulc_exchange/lector_bloques.h"
#include "colocacion_bloques.h"
#include "texto_cte_leido.h"

#include "OBJ2CTEHEXML.h"
#include "XML2OBJ.h"
#include "XML_CATALOGO.h"
#include "XML_CERRAMIENTO.h"
#include "XML_PLANTA_LOCAL.h"
#include "XML_PROYECTO.h"
#include "doble_altura.h"
#include "comun/ficheros.h"
#include "os/texto.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Trazor run on the plans, one per storey 3 m apart from level 0, with 1.2 m windows
// 0.9 m above each floor; the project it wrote, read as Vorlant reads it.
// With `textos`, the LIDER and CE3 texts too (when a template is at hand).
bool Construye(const std::string& nombre, const std::vector<PLANTA_DIBUJADA>& plantas, XML_PROYECTO& p,
               fs::path& carpeta, bool textos = false) {
  carpeta = fs::temp_directory_path() / ("doble_altura_hu_" + nombre + "_" + std::to_string(::getpid()));
  std::string control =
      "ALTURA_ULTIMA_PLANTA,3\nALTURA_HUECOS,1.2\nELEVACION_HUECOS,0.9\nOUT_FILE,Edificio.dxf\n"
      "ESCRIBE_VORLANT,Edificio.xml\n";
  if (const std::string lider = texto_cte::PlantillaLider(); textos && !lider.empty())
    control += "IN_LIDER," + lider + "\nLIDER_COMPLETO\nOUT_LIDER,Edificio.cte\nCE3_FILE," + lider +
               "\nOUT_CE3,Edificio.CE3\n";
  p.plantilla_acs_acumulador = SOURCE_DIR "/data/database/plantilla_sist_acs_acumulador.xml";
  p.plantilla_acs_calentador = SOURCE_DIR "/data/database/plantilla_sist_acs_calentador.xml";
  return ConstruyeConTrazor(carpeta, plantas, control, p);
}

struct EXPORTADO {
  std::vector<std::string> avisos;
  std::vector<lector::Bloque> bloques;
  lector::Edificio edificio;
};

// The full-geometry export, which must be written whole; its blocks are checked as the
// tool reads them: each wall on a side of its space's outline, each NEXT-TO a space of
// the file.
EXPORTADO Exporta(XML_PROYECTO& p, const fs::path& carpeta) {
  EXPORTADO r;
  const std::string ruta = (carpeta / "Edificio.ctehexml").string();
  OBJ2CTEHEXML escritor(SOURCE_DIR "/data/database/plantilla.ctehexml", &p, ruta, true);
  const plataforma::Resultado escrito = escritor.escribir();
  EXPECT_TRUE(escrito.correcto) << escrito.mensaje;
  EXPECT_TRUE(escritor.perdidos().empty());
  // Trazor's projects have no locality: the file's, the template's, is told apart, and so
  // are the defaults their elements take.
  for (const std::string& a : escritor.avisos())
    if (a.rfind("El proyecto no tiene localidad: ", 0) != 0 &&
        a.find("por defecto de su tipo") == std::string::npos)
      r.avisos.push_back(a);
  const std::string texto = comun::Lee(ruta);
  std::string bloques, error;
  EXPECT_TRUE(lector::TextoBloques(texto, bloques));
  r.bloques = lector::LeeBloques(bloques, error);
  EXPECT_EQ(error, "");
  r.edificio = lector::LeeEdificio(texto);
  EXPECT_EQ(r.edificio.error, "");

  std::set<std::string> espacios;
  for (const lector::Bloque& b : r.bloques)
    if (b.clase == "SPACE") espacios.insert(b.nombre);
  size_t lados = 0;
  for (const lector::Bloque& b : r.bloques) {
    if (b.clase == "SPACE") lados = r.edificio.poligonos[lector::Nombre(b, "POLYGON")].size();
    const std::string situacion = lector::Nombre(b, "LOCATION");
    if (situacion.rfind("SPACE-V", 0) == 0) {
      const size_t k = std::stoul(situacion.substr(7));
      EXPECT_TRUE(k >= 1 && k <= lados) << b.nombre << " at " << situacion << " of " << lados << " sides";
    }
    if (b.valor("NEXT-TO")) {
      EXPECT_TRUE(espacios.count(lector::Nombre(b, "NEXT-TO"))) << b.nombre;
    }
  }
  return r;
}

std::vector<const lector::Bloque*> DeClase(const EXPORTADO& e, const std::string& clase) {
  std::vector<const lector::Bloque*> r;
  for (const lector::Bloque& b : e.bloques)
    if (b.clase == clase) r.push_back(&b);
  return r;
}

// Each space with its HEIGHT.
std::map<std::string, double> Espacios(const EXPORTADO& e) {
  std::map<std::string, double> r;
  for (const lector::Bloque* b : DeClase(e, "SPACE")) r[b->nombre] = lector::Valor(*b, "HEIGHT");
  return r;
}

// Each interior wall or slab as (its space, the space it is next to).
std::multiset<std::pair<std::string, std::string>> Interiores(const EXPORTADO& e) {
  std::multiset<std::pair<std::string, std::string>> r;
  std::string espacio;
  for (const lector::Bloque& b : e.bloques) {
    if (b.clase == "SPACE") espacio = b.nombre;
    if (b.clase == "INTERIOR-WALL") r.insert({espacio, lector::Nombre(b, "NEXT-TO")});
  }
  return r;
}

// The 10 x 10 m "Sala" on the plans at 0 and 3, a window on each storey's south wall.
// Beside it on each storey, the rooms given, and a third storey at 6 when given.
std::vector<PLANTA_DIBUJADA> Sala(std::vector<SALA> abajo = {}, std::vector<SALA> arriba = {},
                                  std::vector<SALA> encima = {}) {
  abajo.insert(abajo.begin(), Rectangulo(0, 0, 10, 10, "Sala"));
  arriba.insert(arriba.begin(), Rectangulo(0, 0, 10, 10, "Sala"));
  std::vector<PLANTA_DIBUJADA> r = {Planta(0, abajo, {{2, 0, 4, 0}}), Planta(3, arriba, {{6, 0, 8, 0}})};
  if (!encima.empty()) r.push_back(Planta(6, encima));
  return r;
}

TEST(DobleAlturaHulc, OneSpaceAsHighAsItsStoreysWithEveryWallAndWindow) {
  XML_PROYECTO p;
  fs::path carpeta;
  if (!Construye("sola", Sala(), p, carpeta)) GTEST_SKIP() << "Trazor is not built";
  const EXPORTADO e = Exporta(p, carpeta);
  EXPECT_TRUE(e.avisos.empty()) << e.avisos.front();
  EXPECT_EQ(Espacios(e), (std::map<std::string, double>{{"Sala[[1]]", 6.0}}));
  // Four walls, one a side, and the roof over both storeys.
  std::set<std::string> lados;
  const lector::Bloque* cubierta = nullptr;
  for (const lector::Bloque* b : DeClase(e, "EXTERIOR-WALL")) {
    if (b->valor("LOCATION")) lados.insert(lector::Nombre(*b, "LOCATION"));
    else cubierta = b;
  }
  EXPECT_EQ(lados, (std::set<std::string>{"SPACE-V1", "SPACE-V2", "SPACE-V3", "SPACE-V4"}));
  ASSERT_NE(cubierta, nullptr);
  EXPECT_DOUBLE_EQ(lector::Valor(*cubierta, "Z"), 6.0);
  EXPECT_EQ(DeClase(e, "UNDERGROUND-WALL").size(), 1u);  // the floor on the ground
  EXPECT_TRUE(Interiores(e).empty());
  // Both windows on the one south wall, placed from its first vertex and the room's floor.
  std::set<std::pair<double, double>> ventanas;
  for (const lector::Bloque* b : DeClase(e, "WINDOW"))
    ventanas.insert({lector::Valor(*b, "X"), lector::Valor(*b, "Y")});
  EXPECT_EQ(ventanas, (std::set<std::pair<double, double>>{{2.0, 0.9}, {6.0, 3.9}}));
  ASSERT_EQ(e.edificio.ventanas.size(), 2u);
  EXPECT_EQ(e.edificio.ventanas[0].espacio, "Sala[[1]]");
  EXPECT_EQ(e.edificio.area_espacio, (std::map<std::string, double>{{"Sala[[1]]", 100.0}}));
}

// Beside other rooms: walls to rooms of one storey are theirs, naming the room; a wall
// between two double heights over the same storeys is written once, at full height; a
// room that cannot be written as one (an annex against its lower piece only) keeps a
// space per piece and says why and how much floor the tool counts twice.
TEST(DobleAlturaHulc, NeighboursAndRoomsThatStayOneSpacePerStorey) {
  struct CASO {
    const char* nombre;
    std::vector<PLANTA_DIBUJADA> plantas;
    std::map<std::string, double> espacios;
    std::multiset<std::pair<std::string, std::string>> interiores;
    std::string aviso;  // a part of the one warning; "" for none
  };
  const CASO casos[] = {
      {"vecinos",
       Sala({Rectangulo(10, 0, 14, 10, "Aseo")}, {Rectangulo(10, 0, 14, 10, "Despacho")}),
       {{"Sala[[1]]", 6.0}, {"Aseo", 3.0}, {"Despacho", 3.0}},
       {{"Aseo", "Sala[[1]]"}, {"Despacho", "Sala[[1]]"}, {"Despacho", "Aseo"}},
       ""},
      // The lower outline split where two rooms beside it meet, the wall above it whole.
      {"lado_partido",
       Sala({Rectangulo(10, 0, 14, 5, "Aseo"), Rectangulo(10, 5, 14, 10, "Cuarto")},
            {Rectangulo(10, 0, 14, 10, "Despacho")}),
       {{"Sala[[1]]", 6.0}, {"Aseo", 3.0}, {"Cuarto", 3.0}, {"Despacho", 3.0}},
       {{"Aseo", "Sala[[1]]"},
        {"Cuarto", "Sala[[1]]"},
        {"Aseo", "Cuarto"},
        {"Despacho", "Sala[[1]]"},
        {"Despacho", "Aseo"},
        {"Despacho", "Cuarto"}},
       ""},
      // Beside a room of the upper storey that does not repeat (a storey whose rooms all
      // repeat the one below is a storey of its own).
      {"dos_dobles_alturas",
       Sala({Rectangulo(10, 0, 14, 10, "Gimnasio")},
            {Rectangulo(10, 0, 14, 10, "Gimnasio"), Rectangulo(20, 0, 24, 4, "Caseta")}),
       {{"Sala[[1]]", 6.0}, {"Gimnasio[[1]]", 6.0}, {"Caseta", 3.0}},
       {{"Sala[[1]]", "Gimnasio[[1]]"}},
       ""},
      // Two double heights a storey apart, side by side on the storey they share: the first
      // keeps a space per piece, which lets the other be one space.
      {"dobles_alturas_desplazadas",
       Sala({Rectangulo(10, 0, 14, 10, "Aseo")}, {Rectangulo(10, 0, 14, 10, "Gimnasio")},
            {Rectangulo(0, 0, 10, 10, "Estudio"), Rectangulo(10, 0, 14, 10, "Gimnasio")}),
       {{"Sala[[1]]", 3.0}, {"Sala[[2]]", 3.0}, {"Aseo", 3.0}, {"Gimnasio[[1]]", 6.0}, {"Estudio", 3.0}},
       {{"Sala[[1]]", "Aseo"},
        {"Sala[[2]]", "Sala[[1]]"},
        {"Sala[[2]]", "Gimnasio[[1]]"},
        {"Gimnasio[[1]]", "Aseo"},
        {"Estudio", "Sala[[2]]"},
        {"Estudio", "Gimnasio[[1]]"}},
       "La doble altura \"Sala\" (Sala[[1]], Sala[[2]]) se escribe como un espacio por planta: linda en su "
       "lado 2 "
       "con piezas de otra doble altura que no cubren sus plantas; la Herramienta Unificada contar\xC3\xA1 "
       "dos "
       "veces 100.00 m2 de su suelo"},
      {"anexo_abajo",
       Sala({Rectangulo(10, 0, 14, 10, "Anexo")}),
       {{"Sala[[1]]", 3.0}, {"Sala[[2]]", 3.0}, {"Anexo", 3.0}},
       {{"Sala[[1]]", "Anexo"}, {"Sala[[2]]", "Sala[[1]]"}},
       "La doble altura \"Sala\" (Sala[[1]], Sala[[2]]) se escribe como un espacio por planta: hay muros de "
       "distinto tipo en su lado 2; la Herramienta Unificada contar\xC3\xA1 dos veces 100.00 m2 de su suelo"},
  };
  for (const CASO& c : casos) {
    SCOPED_TRACE(c.nombre);
    XML_PROYECTO p;
    fs::path carpeta;
    if (!Construye(c.nombre, c.plantas, p, carpeta)) GTEST_SKIP() << "Trazor is not built";
    const EXPORTADO e = Exporta(p, carpeta);
    EXPECT_EQ(Espacios(e), c.espacios);
    EXPECT_EQ(Interiores(e), c.interiores);
    EXPECT_EQ(e.avisos, c.aviso.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.aviso});
    EXPECT_EQ(DeClase(e, "WINDOW").size(), 2u);
  }
}

// Trazor's LIDER text and the file for HULC decide the double heights alike: each room is
// one space, or a space per storey, in both, as high in one as in the other. Two double
// heights a storey apart, the upper one failing on its own (its east side is exterior
// on one storey and against a room on the other): it falls first, which lets the lower
// one stand. Two rooms that make their whole storey repeat the one below are a storey
// of their own in both.
TEST(DobleAlturaHulc, TheLiderTextAndTheFileForHulcDecideAlike) {
  if (texto_cte::PlantillaLider().empty()) GTEST_SKIP() << "no LIDER template";
  struct CASO {
    const char* nombre;
    std::vector<PLANTA_DIBUJADA> plantas;
    std::multiset<std::pair<std::string, double>> espacios;  // by name as drawn, with the height
  };
  const CASO casos[] = {
      {"hall_y_gimnasio",
       Sala({Rectangulo(10, 0, 14, 10, "Aseo")}, {Rectangulo(10, 0, 14, 10, "Gimnasio")},
            {Rectangulo(0, 0, 10, 10, "Estudio"), Rectangulo(10, 0, 14, 10, "Gimnasio"),
             Rectangulo(14, 0, 18, 10, "Anexo")}),
       {{"Sala", 6.0},
        {"Aseo", 3.0},
        {"Gimnasio", 3.0},
        {"Gimnasio", 3.0},
        {"Estudio", 3.0},
        {"Anexo", 3.0}}},
      {"planta_repetida",
       Sala({Rectangulo(10, 0, 14, 10, "Gimnasio"), Rectangulo(14, 0, 18, 10, "Despacho")},
            {Rectangulo(10, 0, 14, 10, "Gimnasio"), Rectangulo(14, 0, 18, 10, "Despacho")}),
       {{"Sala", 3.0},
        {"Sala", 3.0},
        {"Gimnasio", 3.0},
        {"Gimnasio", 3.0},
        {"Despacho", 3.0},
        {"Despacho", 3.0}}},
      // One upper vertex 1 mm out, over the neighbour below: a sliver of floor neither
      // check counts, one room in both.
      {"vertice_fuera",
       {Planta(0, {Rectangulo(0, 0, 10, 10, "Sala"), Rectangulo(10, 0, 14, 10, "Aseo")}, {{2, 0, 4, 0}}),
        Planta(3, {SALA{{{0, 0}, {10, 0}, {10.001, 10}, {0, 10}}, "Sala"},
                   SALA{{{10, 0}, {14, 0}, {14, 10}, {10.001, 10}}, "Aseo"}})},
       {{"Sala", 6.0}, {"Aseo", 3.0}, {"Aseo", 3.0}}},
      // A neighbour above taking 3 mm of the lower piece's ceiling: a ceiling of its own in
      // both, a space per storey.
      {"vecino_encima",
       {Planta(0, {Rectangulo(0, 0, 10, 10, "Sala"), Rectangulo(10, 0, 14, 10, "Aseo")}, {{2, 0, 4, 0}}),
        Planta(3, {Rectangulo(0, 0, 9.997, 10, "Sala"), Rectangulo(9.997, 0, 14, 10, "Despacho")})},
       {{"Sala", 3.0}, {"Sala", 3.0}, {"Aseo", 3.0}, {"Despacho", 3.0}}},
      // Two halls side by side on a storey of their own: two double heights.
      {"dos_salas",
       Sala({Rectangulo(10, 0, 14, 10, "Gimnasio")}, {Rectangulo(10, 0, 14, 10, "Gimnasio")}),
       {{"Sala", 6.0}, {"Gimnasio", 6.0}}},
  };
  for (const CASO& c : casos) {
    SCOPED_TRACE(c.nombre);
    XML_PROYECTO p;
    fs::path carpeta;
    if (!Construye(std::string("textos_") + c.nombre, c.plantas, p, carpeta, true))
      GTEST_SKIP() << "Trazor is not built";
    std::string error;
    const std::vector<lector::Bloque> cte = lector::LeeBloques(
        colocacion::SeccionesGeneradas(comun::Lee((carpeta / "Edificio.cte").string())), error);
    ASSERT_EQ(error, "");
    std::multiset<std::pair<std::string, double>> enCte, enHulc;
    for (const lector::Bloque& b : cte)
      if (b.clase == "SPACE") enCte.insert({NombreSinNumero(b.nombre), lector::Valor(b, "HEIGHT")});
    for (const auto& [nombre, alto] : Espacios(Exporta(p, carpeta)))
      enHulc.insert({NombreSinNumero(nombre), alto});
    EXPECT_EQ(enCte, c.espacios);
    EXPECT_EQ(enHulc, c.espacios);
  }
}

// An edit that matters: the upper piece's south wall given another composition (as the
// grid's "Composición" does) leaves the room one space per storey, and says why.
TEST(DobleAlturaHulc, AnotherCompositionOnOnePieceKeepsTwoSpaces) {
  XML_PROYECTO p;
  fs::path carpeta;
  if (!Construye("composicion", Sala(), p, carpeta)) GTEST_SKIP() << "Trazor is not built";
  XML_CERRAMIENTO* muro = nullptr;
  for (XML_BASE* o : p.objetos)
    if (auto* h = dynamic_cast<XML_HUECO*>(o);
        h && h->cerramiento && h->cerramiento->local->name == "Sala[[2]]")
      muro = h->cerramiento;
  ASSERT_NE(muro, nullptr);
  auto otra = std::make_unique<XML_COMPOSICION_CERRAMIENTO>();
  otra->name = "Fachada ventilada";
  muro->composicion = p.agregar_nuevo(std::move(otra), true);
  ASSERT_NE(muro->composicion, nullptr);
  muro->actualizar();
  const EXPORTADO e = Exporta(p, carpeta);
  EXPECT_EQ(Espacios(e), (std::map<std::string, double>{{"Sala[[1]]", 3.0}, {"Sala[[2]]", 3.0}}));
  ASSERT_EQ(e.avisos.size(), 1u);
  EXPECT_NE(e.avisos[0].find("hay muros de distinta composici\xC3\xB3n en su lado "), std::string::npos)
      << e.avisos[0];
  EXPECT_EQ(DeClase(e, "WINDOW").size(), 2u);
}

}  // namespace
