// The LIDER ".cte" and CE3 text writers: byte-exact outputs of small templates over
// building records made by hand, the template's line ends, what a missing template or an
// unwritable output leaves behind, and the structure of the texts written with the real
// LIDER files as templates over the example and the generated buildings.
#include "ayuda_modelos.h"
#include "edificio_rejilla.h"
#include "contexto_ejecucion.h"
#include "escritores.h"
#include "polilinea_dxf.h"
#include "texto_cte.h"
#include "texto_cte_leido.h"
#include "comun/ficheros.h"

#include "dxf/entities/dxfLine.h"

#include <gtest/gtest.h>

#include <cstdint>

#include <tuple>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

namespace fs = std::filesystem;
using namespace texto_cte;

namespace {

using comun::Lee;

using comun::Escribe;

// LF line ends turned into CR LF.
std::string Crlf(const std::string& texto) {
  // Each '\n' gets a '\r' put before it. Only LF text is passed in, so no line ends up with two
  // CRs.
  std::string r;
  for (char c : texto) {
    if (c == '\n') r += '\r';
    r += c;
  }
  return r;
}

// Every "{clave}" of the text replaced by its value.
std::string Sustituye(std::string texto, const std::map<std::string, std::string>& valores) {
  // Every mark is replaced, and each search starts again at the beginning of the text. The tests
  // map keys such as "A" to handles, so "P_{A}" becomes "P_" followed by that space outline's
  // handle.
  for (const auto& [clave, valor] : valores) {
    const std::string marca = "{" + clave + "}";
    for (size_t p; (p = texto.find(marca)) != std::string::npos;) texto.replace(p, marca.size(), valor);
  }
  return texto;
}

// A folder of its own for the files of one test.
class Carpeta {
 public:
  // The folder name joins the suite, the test name and the process id, so no two tests or runs
  // share files. A leftover folder with the same name is removed first, and the destructor removes
  // the folder with everything the test wrote.
  Carpeta() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    ruta_ = fs::temp_directory_path() / ("texto_cte_" + std::string(info->test_suite_name()) + "_" +
                                         info->name() + "_" + std::to_string(::getpid()));
    fs::remove_all(ruta_);
    fs::create_directories(ruta_);
  }
  ~Carpeta() { fs::remove_all(ruta_); }
  std::string Ruta(const std::string& nombre) const { return (ruta_ / nombre).string(); }

 private:
  fs::path ruta_;
};

// The storeys with their heights as a run gives them, the top one `ultima` high.
const std::vector<PLANTA*>& ConAlturas(const std::vector<PLANTA*>& plantas, double ultima) {
  // AsignaAlturas fills in the storeys' heights in place. The same vector is returned so the call
  // can sit inside a writer's argument list.
  AsignaAlturas(plantas, ultima);
  return plantas;
}

// Records made by hand over a model started from the template; polygons are given by
// their plane coordinates, as the writers read them.
struct EDIFICIO_A_MANO {
  EJECUCION ejecucion;
  // Starting from the empty template gives the model the tables and headers the writers read. The
  // EJECUCION above is the context that EscribeLider takes.
  std::unique_ptr<dxfModel> modelo = LeeDxf(PLANTILLA_VACIO);
  // plantas is the list handed to the writers. p and e own the storeys and spaces that it, and the
  // spaces, point to.
  std::vector<PLANTA*> plantas;
  std::vector<std::unique_ptr<PLANTA>> p;
  std::vector<std::unique_ptr<ESPACIO>> e;
  // Walls, openings and slabs belong to their spaces.
  std::vector<CERRAMIENTO*> c;
  std::vector<HUECO*> h;
  std::vector<FORJADO*> f;

  // The input and output layers exist before any polygon is placed on them.
  EDIFICIO_A_MANO() {
    for (const CAPA_COLOR& capa : CAPAS_INICIALES) AseguraCapa(m(), capa.nombre, capa.color);
    for (const CAPA_COLOR& capa : CAPAS_SALIDA) AseguraCapa(m(), capa.nombre, capa.color);
  }
  dxfModel* m() { return modelo.get(); }
  // The handle the model gave the polyline. The expected texts name each polygon "P_" followed by
  // it.
  std::string Handle(dxfLWPolyline* l) { return m()->handleOfElement(l); }

  // A closed polyline at elevation 0 on the given layer. It is added to the model so it gets a
  // handle, and its vertices are plane coordinates.
  dxfLWPolyline* Poligono(const char* capa, const std::vector<std::pair<double, double>>& v) {
    int n = static_cast<int>(v.size());
    double* x = new double[n];
    double* y = new double[n];
    for (int i = 0; i < n; ++i) x[i] = v[i].first, y[i] = v[i].second;
    auto* l = new dxfLWPolyline(0, n, x, y);
    l->setClosed(true);
    AnadeAlModelo(m(), l, capa);
    return l;
  }
  PLANTA* Planta(double cota) {
    p.push_back(std::make_unique<PLANTA>());
    p.back()->cota = cota;
    plantas.push_back(p.back().get());
    return p.back().get();
  }
  ESPACIO* Espacio(PLANTA* planta, const std::string& nombre,
                   const std::vector<std::pair<double, double>>& contorno) {
    // The space's outline is drawn on layer LIDER.
    e.push_back(std::make_unique<ESPACIO>(Poligono("LIDER", contorno)));
    e.back()->nombre = nombre;
    planta->espacios.push_back(e.back().get());
    return e.back().get();
  }
  CERRAMIENTO* Muro(ESPACIO* es, unsigned char tipo,
                    const std::vector<std::pair<double, double>>& plano = {}) {
    // The wall is made with no source entity. A polygon on ME_OSTREL is drawn only when plane
    // coordinates are given, and its openings are placed against that polygon.
    c.push_back(es->cerramientos.Anade(std::make_unique<CERRAMIENTO>(nullptr)));
    c.back()->tipo = tipo;
    if (!plano.empty()) c.back()->poligono = Poligono("ME_OSTREL", plano);
    return c.back();
  }
  // The outline edge a wall stands on.
  static void Lado(CERRAMIENTO* muro, double x0, double y0, double x1, double y1) {
    // A line at z 0 from (x0, y0) to (x1, y1). It replaces any line the wall already held.
    muro->linea = std::make_unique<dxfLine>();
    muro->linea->setCoords(0, dxfVec3f(x0, y0, 0));
    muro->linea->setCoords(1, dxfVec3f(x1, y1, 0));
  }
  HUECO* Hueco(ESPACIO* es, CERRAMIENTO* muro, const std::vector<std::pair<double, double>>& plano) {
    h.push_back(es->huecos.Anade(std::make_unique<HUECO>(nullptr)));
    // The opening's polygon, on V_OSTREL, is given in its wall's plane coordinates. cerramiento
    // ties the opening to the wall whose block it follows in the text.
    h.back()->poligono = Poligono("V_OSTREL", plano);
    h.back()->cerramiento = muro;
    return h.back();
  }
  FORJADO* Forjado(ESPACIO* es, unsigned char tipo, const std::vector<std::pair<double, double>>& v,
                   const std::string& vecino = "") {
    // CapaDeTipo picks the slab's layer from its type. vecino names the space on the other side,
    // and is empty when there is none.
    f.push_back(es->forjados.Anade(std::make_unique<FORJADO>(Poligono(CapaDeTipo(tipo), v), tipo)));
    f.back()->espacioVecino = vecino;
    return f.back();
  }
};

// Three storeys at 0, 2.8 and 5.6: two spaces on the first, one on the second, none on
// the third.
struct TRES_PLANTAS : EDIFICIO_A_MANO {
  ESPACIO *salon, *cocina, *dormitorio;
  TRES_PLANTAS() {
    PLANTA* p1 = Planta(0.0);
    PLANTA* p2 = Planta(2.8);
    Planta(5.6);
    // The salon is a three-vertex triangle and the dormitory starts at a negative x, so the text
    // shows 3-vertex polygons and "-1.250".
    salon = Espacio(p1, "SALON", {{1, 2}, {3.5, 2}, {3.5, 4}});
    cocina = Espacio(p1, "COCINA", {{3.5, 2}, {6, 2}, {6, 4}, {3.5, 4}});
    dormitorio = Espacio(p2, "DORMITORIO", {{-1.25, 0}, {2, 0}, {2, 3}});
  }
  // The keys match the "{A}", "{B}" and "{C}" marks of the expected texts.
  std::map<std::string, std::string> Handles() {
    return {
        {"A", Handle(salon->contorno)}, {"B", Handle(cocina->contorno)}, {"C", Handle(dormitorio->contorno)}};
  }
};

// A conditioned SPACE block as the writers put it: the named polygon, the residential type, and
// "Res-Acondicionado" conditions. The SPACE-TYPE line appears twice in the expected text.
std::string BloqueEspacio(const std::string& nombre, const std::string& altura, const std::string& poligono) {
  return "\"" + nombre + "\" = SPACE\nHEIGHT  = " + altura + "\nSHAPE  = POLYGON\nPOLYGON  = \"" + poligono +
         "\"\nTYPE  = CONDITIONED\n"
         "SPACE-TYPE  = \"Residencial\"\nSPACE-TYPE  = \"Residencial\"\n"
         "SYSTEM-CONDITIONS  = \"Res-Acondicionado\"\nSPACE-CONDITIONS  = \"Res-Acondicionado\"\n"
         "FLOOR-WEIGHT  = 0\nMULTIPLIER  = 1\nMULTIPLIED  = 0\nPILLARS-NUMBERS  = 0\n"
         "INTERIOR-RADIATION  = FIXED\nPOWER  = 4.4\nVEEI-OBJ  = 7.000000\n"
         "VEEI-REF  = 10.000000\nAIR-CHANGES/HR  = 1.000000\n..\n";
}

// The expected POLYGON blocks, in order: each storey's square of side 0.5, then its spaces'
// outlines with three decimals. The third storey gets its square and no space.
const char* const POLIGONOS_TRES_PLANTAS =
    "\"POLY_PLANTA_1\" = POLYGON\nV1=(0,0)\nV2=(0.5,0)\nV3=(0.5,0.5)\nV4=(0,0.5)\n..\n"
    "\"P_{A}\" = POLYGON\nV1 =( 1.000, 2.000 )\nV2 =( 3.500, 2.000 )\nV3 =( 3.500, 4.000 )\n..\n"
    "\"P_{B}\" = POLYGON\nV1 =( 3.500, 2.000 )\nV2 =( 6.000, 2.000 )\nV3 =( 6.000, 4.000 )\n"
    "V4 =( 3.500, 4.000 )\n..\n"
    "\"POLY_PLANTA_2\" = POLYGON\nV1=(0,0)\nV2=(0.5,0)\nV3=(0.5,0.5)\nV4=(0,0.5)\n..\n"
    "\"P_{C}\" = POLYGON\nV1 =( -1.250, 0.000 )\nV2 =( 2.000, 0.000 )\nV3 =( 2.000, 3.000 )\n..\n"
    "\"POLY_PLANTA_3\" = POLYGON\nV1=(0,0)\nV2=(0.5,0)\nV3=(0.5,0.5)\nV4=(0,0.5)\n..\n";

// The FLOOR and SPACE blocks of the three storeys, given the names of the spaces.
std::string PlantasTresPlantas(const std::string& e1, const std::string& e2, const std::string& e3) {
  // FLOOR-HEIGHT is the gap to the next storey's level (2.8 − 0 and 5.6 − 2.8). For the top storey
  // it is the height given to ConAlturas, here 3. PREVIOUS names the storey below, or "Ninguna"
  // for the first.
  return "\"PLANTA_1\" = FLOOR\nZ = 0\nPOLYGON = \"POLY_PLANTA_1\"\nFLOOR-HEIGHT  = 2.8\n"
         "SPACE-HEIGHT  = 2.8\nSHAPE  = POLYGON\nPREVIOUS  = \"Ninguna\"\n..\n" +
         BloqueEspacio(e1, "2.8", "P_{A}") + BloqueEspacio(e2, "2.8", "P_{B}") +
         "\"PLANTA_2\" = FLOOR\nZ = 2.8\nPOLYGON = \"POLY_PLANTA_2\"\nFLOOR-HEIGHT  = 2.8\n"
         "SPACE-HEIGHT  = 2.8\nSHAPE  = POLYGON\nPREVIOUS  = \"PLANTA_1\"\n..\n" +
         BloqueEspacio(e3, "2.8", "P_{C}") +
         "\"PLANTA_3\" = FLOOR\nZ = 5.6\nPOLYGON = \"POLY_PLANTA_3\"\nFLOOR-HEIGHT  = 3\n"
         "SPACE-HEIGHT  = 3\nSHAPE  = POLYGON\nPREVIOUS  = \"PLANTA_2\"\n..\n";
}

TEST(EscribeCE3, PlantillaPequena) {
  TRES_PLANTAS ed;
  Carpeta dir;
  // The old "VIEJO" polygon and "VIEJA" floor are there to be dropped. The indented lines check
  // what happens to indentation.
  const std::string plantilla =
      "$ cabecera\n"
      "$ -----------------------------------\n"
      "$             POLIGONOS\n"
      "$ -----------------------------------\n"
      "$\n"
      "\"VIEJO\" = POLYGON\n"
      "    V1 =( 0, 0 )\n"
      "    ..\n"
      "$ -----------------------------------\n"
      "        STOP-AFTER-MINIMUM-REQUIREMENTS = \"NO\"\n"
      "        ..\n"
      "\"VIEJA\" = FLOOR\n"
      "   ..\n"
      "$ -----------------------------------\n"
      "\n"
      "fin\n";
  // In CE3, every copied line gets a space before its end, and the indented ".." after
  // STOP-AFTER-MINIMUM-REQUIREMENTS becomes "..". The old polygon and floor are gone. The final
  // "fin\n" gives "fin " plus a blank " " line. Spaces are named by storey and position (P1_E1)
  // rather than by their own names.
  const std::string esperado =
      "$ cabecera \n"
      "$ ----------------------------------- \n"
      "$             POLIGONOS \n"
      "$ ----------------------------------- \n"
      "$ \n" +
      std::string(POLIGONOS_TRES_PLANTAS) +
      "$ ----------------------------------- \n"
      "        STOP-AFTER-MINIMUM-REQUIREMENTS = \"NO\" \n"
      "..\n" +
      PlantasTresPlantas("P1_E1", "P1_E2", "P2_E1") +
      "$ ----------------------------------- \n"
      " \n"
      "fin \n"
      " \n";
  // The template's line ends do not matter: LF and CR LF give the same output.
  for (const std::string& t : {plantilla, Crlf(plantilla)}) {
    // Both rounds write the same template and output paths, so the second round overwrites the
    // first.
    Escribe(dir.Ruta("plantilla.CE3"), t);
    ASSERT_TRUE(
        EscribeCE3(*ed.m(), ConAlturas(ed.plantas, 3.0), dir.Ruta("plantilla.CE3"), dir.Ruta("salida.CE3")));
    // The expectation is written with LF and its handles filled in, then turned into CR LF, the
    // only line end the writers produce.
    EXPECT_EQ(Lee(dir.Ruta("salida.CE3")), Crlf(Sustituye(esperado, ed.Handles())));
  }
}

// The conditions every SPACE of the LIDER text names, as a template of dwellings defines
// them.
const char* const CONDICIONES_LIDER =
    "\"Res-Acondicionado\" = SPACE-CONDITIONS\n..\n\"Res-Acondicionado\" = SYSTEM-CONDITIONS\n..\n";

// A template of every section; `fin` is what follows its last line.
std::string PlantillaLider(const std::string& fin) {
  // A template holding every section the LIDER writer touches: auxiliary lines, plans, polygons
  // and the building, each with old contents to drop. The conditions every SPACE refers to come
  // after them.
  return "$ ------------------------------------------------------------------\n"
         "   PEConstruccionV = \"Muro A\"\n"
         "$ -----------------------------------\n"
         "$         Lineas Auxiliares\n"
         "$ -----------------------------------\n"
         "$\n"
         "\"L1\" = LINE\n"
         "  ..\n"
         "$ -----------------------------------\n"
         "$              Planos\n"
         "$ -----------------------------------\n"
         "$\n"
         "$ -----------------------------------\n"
         "$             POLIGONOS\n"
         "$ -----------------------------------\n"
         "$\n"
         "\"VIEJO\" = POLYGON\n"
         "  ..\n"
         "$ -----------------------------------\n"
         "  SET-DEFAULT\n"
         "..\xFF\n"
         "\"P01\" = FLOOR\n"
         "  ..\n"
         "$ -----------------------------------\n"
         "\"X\" = SPACE\n" +
         std::string(CONDICIONES_LIDER) +
         "$ ------------------------------------------------------------------\n"
         "$ fin" +
         fin;
}

TEST(EscribeLider, FormaCortaConSusSeccionesYFinalesDeLinea) {
  TRES_PLANTAS ed;
  Carpeta dir;
  // The "L1" line, the "VIEJO" polygon and the "P01" floor are gone. In the auxiliary-lines and
  // plans sections, one separator is written where the dropped lines were, ahead of the template's
  // own separator. The polygon marker, the two lines after it and the building marker line gain a
  // trailing space. Everything else is copied as it was.
  const std::string cuerpo =
      "$ ------------------------------------------------------------------\n"
      "   PEConstruccionV = \"Muro A\"\n"
      "$ -----------------------------------\n"
      "$         Lineas Auxiliares\n"
      "$ -----------------------------------\n"
      "$\n"
      "$ -----------------------------------\n"
      "$ -----------------------------------\n"
      "$              Planos\n"
      "$ -----------------------------------\n"
      "$\n"
      "$ -----------------------------------\n"
      "$ -----------------------------------\n"
      "$             POLIGONOS \n"
      "$ ----------------------------------- \n"
      "$ \n" +
      std::string(POLIGONOS_TRES_PLANTAS) +
      "$ -----------------------------------\n"
      "  SET-DEFAULT\n"
      "..\xFF \n" +
      PlantasTresPlantas("SALON", "COCINA", "DORMITORIO") +
      // The template's building goes; the section after it stays.
      "$ -----------------------------------\n"
      "\"X\" = SPACE\n" +
      CONDICIONES_LIDER +
      "$ ------------------------------------------------------------------\n"
      "$ fin";
  const std::string esperado = Crlf(Sustituye(cuerpo, ed.Handles()));
  // A last line with a line end keeps it; one without stays without; LF and CR LF
  // templates give the same output.
  const std::pair<std::string, std::string> casos[] = {
      {PlantillaLider(""), esperado},
      {Crlf(PlantillaLider("")), esperado},
      {PlantillaLider("\n"), esperado + "\r\n"},
      {Crlf(PlantillaLider("\n")), esperado + "\r\n"},
  };
  // A template ending in a line end gives "\r\n" after "$ fin", and one without leaves "$ fin"
  // bare. The false argument selects the short form, which writes no walls or slabs.
  for (const auto& [plantilla, salida] : casos) {
    Escribe(dir.Ruta("plantilla.cte"), plantilla);
    ASSERT_TRUE(EscribeLider(ed.ejecucion, *ed.m(), ConAlturas(ed.plantas, 3.0), dir.Ruta("plantilla.cte"),
                             dir.Ruta("salida.cte"), false));
    EXPECT_EQ(Lee(dir.Ruta("salida.cte")), salida);
  }
}

// Two spaces sharing a wall on the first storey, one above; every kind of wall and slab.
struct EDIFICIO_COMPLETO : EDIFICIO_A_MANO {
  ESPACIO *a, *b, *c;
  FORJADO *techoB, *sueloC;
  EDIFICIO_COMPLETO() {
    PLANTA* p1 = Planta(0.0);
    PLANTA* p2 = Planta(2.8);
    a = Espacio(p1, "A", {{0, 0}, {4, 0}, {4, 3}, {0, 3}});
    b = Espacio(p1, "B", {{4, 0}, {8, 0}, {8, 3}, {4, 3}});
    c = Espacio(p2, "C", {{0, 0}, {4, 0}, {4, 3}});
    // A's exterior walls stand on its south and north edges, the ground slab's exposed ones.
    Lado(Muro(a, TIPO_MURO_EXTERIOR, {{0, 0}, {4, 0}, {4, 2.8}, {0, 2.8}}), 0, 0, 4, 0);
    // An interior wall pair: each side's hermano is the other wall, and espacioVecino names the
    // other space. The expected text writes it once, as A's "P1_E1_Med2" with NEXT-TO "B", and B
    // gets no interior-wall block.
    CERRAMIENTO* ab = Muro(a, TIPO_MURO_INTERIOR);
    CERRAMIENTO* conVentana = Muro(a, TIPO_MURO_EXTERIOR, {{0.25, 0}, {3.25, 0}, {3.25, 2.8}, {0.25, 2.8}});
    Lado(conVentana, 4, 3, 0, 3);
    // An unclassified wall. The expected text has no block for it.
    Muro(a, TIPO_SIN_CLASIFICAR);
    CERRAMIENTO* ba = Muro(b, TIPO_MURO_INTERIOR);
    Muro(b, TIPO_MURO_EXTERIOR, {{0, 0}, {3, 0}, {3, 2.8}, {0, 2.8}});
    ab->hermano = ba, ba->hermano = ab;
    ab->espacioVecino = "B", ba->espacioVecino = "A";
    // The window runs from x 1 to 2.5 and y 0.9 to 2.1 on a wall whose polygon starts at x 0.25.
    // That gives X = 1 − 0.25 = 0.75, WIDTH 1.5, Y 0.9 and HEIGHT 1.2, as the expected WINDOW
    // block reads.
    Hueco(a, conVentana, {{1, 0.9}, {2.5, 0.9}, {2.5, 2.1}, {1, 2.1}});
    // A ground slab of 4 × 3 gives AREA 12. PERIMETRO 8 is 4 + 4 over the two edges that carry
    // exterior walls.
    Forjado(a, TIPO_SUELO_TERRENO, {{0, 0}, {4, 0}, {4, 3}, {0, 3}});
    // A's interior ceiling has no block in the expected text.
    Forjado(a, TIPO_TECHO_INTERIOR, {{0, 0}, {4, 0}, {4, 3}});
    // B's exterior floor becomes an EXTERIOR-WALL at LOCATION BOTTOM, and its polygon is still
    // listed. It is mirrored (y becomes −y) and reordered to stay counter-clockwise:
    // (1.5,−2),(3,−2),(3,0) becomes (3,0),(3,2),(1.5,2).
    Forjado(b, TIPO_SUELO_EXTERIOR, {{1.5, -2}, {3, -2}, {3, 0}});
    // Its second vertex lies 0.05 from the third, on the edge: the written copy drops it.
    // (One whose dropping took area would stay: every piece closes its space.)
    techoB = Forjado(b, TIPO_TECHO_EXTERIOR, {{4, 0}, {7.95, 0}, {8, 0}, {8, 3}, {4, 3}});
    Muro(c, TIPO_MURO_EXTERIOR, {{0, 2.8}, {4, 2.8}, {4, 5.8}, {0, 5.8}});
    // C's interior floor is written as an INTERIOR-WALL with NEXT-TO "A", TILT 180 and its polygon
    // mirrored like B's floor.
    sueloC = Forjado(c, TIPO_SUELO_INTERIOR, {{1.5, -2}, {3, -2}, {3, 0}}, "A");
    Forjado(c, TIPO_SUELO_EXTERIOR, {{-5, 0}, {-4, 0}, {-4, 1}});
    Forjado(c, TIPO_TECHO_EXTERIOR, {{0, 0}, {4, 0}, {4, 3}});
    // The ceiling against the ground has no block in the expected text.
    Forjado(c, TIPO_TECHO_TERRENO, {{0, 0}, {4, 0}, {4, 3}});
  }
  // Slabs are picked by their position in the forjados list. b->forjados[0] is B's exterior floor,
  // c->forjados[1] is C's exterior floor, and c->forjados[2] is C's roof.
  std::map<std::string, std::string> Handles() {
    return {{"A", Handle(a->contorno)},
            {"B", Handle(b->contorno)},
            {"C", Handle(c->contorno)},
            {"BSE", Handle(b->forjados[0]->poligono)},
            {"BTE", Handle(techoB->poligono)},
            {"CSI", Handle(sueloC->poligono)},
            {"CSE", Handle(c->forjados[1]->poligono)},
            {"CTE", Handle(c->forjados[2]->poligono)}};
  }
};

// The CONSTRUCTION block that follows each wall or slab block naming it. It is repeated for every
// use, so "Cubierta" appears four times in FormaCompleta.
std::string Construccion(const std::string& nombre) {
  return "\"" + nombre + "\" =  CONSTRUCTION\nTYPE   = LAYERS\nLAYERS = \"" + nombre + "\"\n..\n";
}

TEST(EscribeLider, FormaCompleta) {
  EDIFICIO_COMPLETO ed;
  Carpeta dir;
  // Key lines: quoted, without quotes (the whole line), with one quote (the rest of the
  // line), and one after the building (too late for it).
  const std::string plantilla =
      "   PEConstruccionV = \"Muro A\" resto\n"
      "   ParticionesInterioresConstruccion = Tabique\n"
      "   VTIPO           = \"Doble\n"
      "$             POLIGONOS\n"
      "$ -----------------------------------\n"
      "$\n"
      "$ -----------------------------------\n"
      "..\xFF\n"
      "$ ------------------------------------------------------------------\n"
      "   ForjadosTerreno = \"Solera\"\n" +
      std::string(CONDICIONES_LIDER);
  // Roofs keep their orientation: BTE loses its vertex at 7.95. Floors are mirrored in y: CSE's
  // (−5,0),(−4,0),(−4,1) becomes (−4,−1),(−4,0),(−5,0).
  const std::string poligonos =
      "\"POLY_PLANTA_1\" = POLYGON\nV1=(0,0)\nV2=(0.5,0)\nV3=(0.5,0.5)\nV4=(0,0.5)\n..\n"
      "\"P_{A}\" = POLYGON\nV1 =( 0.000, 0.000 )\nV2 =( 4.000, 0.000 )\nV3 =( 4.000, 3.000 )\n"
      "V4 =( 0.000, 3.000 )\n..\n"
      "\"P_{B}\" = POLYGON\nV1 =( 4.000, 0.000 )\nV2 =( 8.000, 0.000 )\nV3 =( 8.000, 3.000 )\n"
      "V4 =( 4.000, 3.000 )\n..\n"
      "\"P_{BSE}\" = POLYGON\nV1 =( 3.000, 0.000 )\nV2 =( 3.000, 2.000 )\nV3 =( 1.500, 2.000 )\n..\n"
      "\"P_{BTE}\" = POLYGON\nV1 =( 4.000, 0.000 )\nV2 =( 8.000, 0.000 )\nV3 =( 8.000, 3.000 )\n"
      "V4 =( 4.000, 3.000 )\n..\n"
      "\"POLY_PLANTA_2\" = POLYGON\nV1=(0,0)\nV2=(0.5,0)\nV3=(0.5,0.5)\nV4=(0,0.5)\n..\n"
      "\"P_{C}\" = POLYGON\nV1 =( 0.000, 0.000 )\nV2 =( 4.000, 0.000 )\nV3 =( 4.000, 3.000 )\n..\n"
      "\"P_{CSI}\" = POLYGON\nV1 =( 3.000, 0.000 )\nV2 =( 3.000, 2.000 )\nV3 =( 1.500, 2.000 )\n..\n"
      "\"P_{CSE}\" = POLYGON\nV1 =( -4.000, -1.000 )\nV2 =( -4.000, 0.000 )\nV3 =( -5.000, 0.000 )\n..\n"
      "\"P_{CTE}\" = POLYGON\nV1 =( 0.000, 0.000 )\nV2 =( 4.000, 0.000 )\nV3 =( 4.000, 3.000 )\n..\n";
  // The GAP name "Doble" comes from the VTIPO line, which has only one quote, so the name runs to
  // the end of that line. The window is named after its wall, P1_E1_PE3, followed by "_V0".
  const std::string ventana =
      "\"P1_E1_PE3_V0\" = WINDOW\n"
      "X              =           0.750\n"
      "Y              =           0.900\n"
      "SETBACK        =              0\n"
      "HEIGHT          =            1.200\n"
      "WIDTH         =            1.500\n"
      "GAP            = \"Doble\"\n"
      "COEFF = ( 1.000000, 1.000000, 1.000000, 1.000000)\n"
      "GLASS-TYPE     = \"VER_ML_331\"\n"
      "FRAME-WIDTH   =      0.0175846\n"
      "FRAME-CONDUCT =              4\n"
      "FRAME-ABS     =            0.7\n"
      "INF-COEF       =             25\n"
      "OVERHANG-A     =              0\nOVERHANG-B     =              0\n"
      "OVERHANG-W     =              0\nOVERHANG-D     =              0\n"
      "OVERHANG-ANGLE =              0\n"
      "LEFT-FIN-A     =              0\nLEFT-FIN-B     =              0\n"
      "LEFT-FIN-H     =              0\nLEFT-FIN-D     =              0\n"
      "RIGHT-FIN-A    =              0\nRIGHT-FIN-B    =              0\n"
      "RIGHT-FIN-H    =              0\nRIGHT-FIN-D    =              0\n"
      "..\n";
  // An exterior wall block whose LOCATION is SPACE-V followed by the given number. "Muro A" is
  // taken from between the quotes of the PEConstruccionV line, so " resto" is left out.
  auto muroExterior = [](const std::string& nombre, int w) {
    return "\"" + nombre +
           "\" = EXTERIOR-WALL\nABSORPTANCE   =            0.6\n"
           "COMPROBAR-REQUISITOS-MINIMOS = YES\nCONSTRUCTION  = \"Muro A\"\n"
           "LOCATION      = SPACE-V" +
           std::to_string(w) + "\n..\n" + Construccion("Muro A");
  };
  // A key without quotes gives its whole line as the construction name, indentation included.
  const std::string tabique = "   ParticionesInterioresConstruccion = Tabique";
  // Ground slabs use "Forjado terreno" and roofs "Cubierta", because the ForjadosTerreno key comes
  // after the building marker. BTE's Z 2.800 is storey 1's height and C's roof Z 3.000 is its
  // height. The floors sit at Z 0 with TILT 180.
  const std::string edificio =
      "\"PLANTA_1\" = FLOOR\nZ = 0\nPOLYGON = \"POLY_PLANTA_1\"\nFLOOR-HEIGHT  = 2.8\n"
      "SPACE-HEIGHT  = 2.8\nSHAPE  = POLYGON\nPREVIOUS  = \"Ninguna\"\n..\n" +
      BloqueEspacio("A", "2.8", "P_{A}") + muroExterior("P1_E1_PE1", 1) +
      "\"P1_E1_Med2\" = INTERIOR-WALL\nINT-WALL-TYPE = STANDARD\nNEXT-TO       = \"B\"\n"
      "COMPROBAR-REQUISITOS-MINIMOS = NO\nCONSTRUCTION  = \"" +
      tabique +
      "\"\n"
      "LOCATION      = SPACE-V2\n..\n" +
      Construccion(tabique) + muroExterior("P1_E1_PE3", 3) + ventana +
      "\"P1_E1_FTER1\" = UNDERGROUND-WALL\nZ-GROUND      =              0\n"
      "COMPROBAR-REQUISITOS-MINIMOS = YES\nCONSTRUCTION  = \"Forjado terreno\"\n"
      "LOCATION      = BOTTOM\nAREA      =        12\nPERIMETRO     =        8\n..\n" +
      Construccion("Forjado terreno") + BloqueEspacio("B", "2.8", "P_{B}") + muroExterior("P1_E2_PE2", 2) +
      "\"P1_E2_FE1\" = EXTERIOR-WALL\nABSORPTANCE   =            0.6\n"
      "COMPROBAR-REQUISITOS-MINIMOS = YES\nCONSTRUCTION  = \"Cubierta\"\n"
      "LOCATION      = BOTTOM\n..\n" +
      Construccion("Cubierta") +
      "\"P1_E2_FE2\" = EXTERIOR-WALL\nABSORPTANCE   =            0.6\n"
      "COMPROBAR-REQUISITOS-MINIMOS = YES\nCONSTRUCTION  = \"Cubierta\"\n"
      "X             =0\nY             =0\nZ             =2.800\nAZIMUTH       = 180\n"
      "TILT          = 0\nPOLYGON       = \"P_{BTE}\"\n..\n" +
      Construccion("Cubierta") +
      "\"PLANTA_2\" = FLOOR\nZ = 2.8\nPOLYGON = \"POLY_PLANTA_2\"\nFLOOR-HEIGHT  = 3\n"
      "SPACE-HEIGHT  = 3\nSHAPE  = POLYGON\nPREVIOUS  = \"PLANTA_1\"\n..\n" +
      BloqueEspacio("C", "3", "P_{C}") + muroExterior("P2_E1_PE1", 1) +
      "\"P2_E1_FI1\" = INTERIOR-WALL\nINT-WALL-TYPE = STANDARD\nNEXT-TO       = \"A\"\n"
      "COMPROBAR-REQUISITOS-MINIMOS = NO\nCONSTRUCTION  = \"Forjado interno\"\n"
      "X             =0\nY             =0\nZ             =0\nAZIMUTH       =180\n"
      "TILT          =180\nPOLYGON       = \"P_{CSI}\"\n..\n" +
      Construccion("Forjado interno") +
      "\"P2_E1_FE2\" = EXTERIOR-WALL\nABSORPTANCE   =            0.6\n"
      "COMPROBAR-REQUISITOS-MINIMOS = YES\nCONSTRUCTION  = \"Cubierta\"\n"
      "X             =0\nY             =0\nZ             =0\nAZIMUTH       = 180\n"
      "TILT          = 180\nPOLYGON       = \"P_{CSE}\"\n..\n" +
      Construccion("Cubierta") +
      "\"P2_E1_FE3\" = EXTERIOR-WALL\nABSORPTANCE   =            0.6\n"
      "COMPROBAR-REQUISITOS-MINIMOS = YES\nCONSTRUCTION  = \"Cubierta\"\n"
      "X             =0\nY             =0\nZ             =3.000\nAZIMUTH       = 180\n"
      "TILT          = 0\nPOLYGON       = \"P_{CTE}\"\n..\n" +
      Construccion("Cubierta");
  // Template lines outside the sections are copied unchanged. The polygon marker lines and the
  // building marker line gain a trailing space.
  const std::string esperado = "   PEConstruccionV = \"Muro A\" resto\n" + tabique +
                               "\n"
                               "   VTIPO           = \"Doble\n"
                               "$             POLIGONOS \n"
                               "$ ----------------------------------- \n"
                               "$ \n" +
                               poligonos +
                               "$ -----------------------------------\n"
                               "..\xFF \n" +
                               edificio +
                               "$ ------------------------------------------------------------------\n"
                               "   ForjadosTerreno = \"Solera\"\n" +
                               CONDICIONES_LIDER;
  Escribe(dir.Ruta("plantilla.cte"), plantilla);
  // true selects the full form, which adds walls, windows and slabs to the spaces and storeys.
  ASSERT_TRUE(EscribeLider(ed.ejecucion, *ed.m(), ConAlturas(ed.plantas, 3.0), dir.Ruta("plantilla.cte"),
                           dir.Ruta("salida.cte"), true));
  EXPECT_EQ(Lee(dir.Ruta("salida.cte")), Crlf(Sustituye(esperado, ed.Handles())));
  // The model's slab polygon is not cleaned: only the written copy is.
  EXPECT_EQ(ed.techoB->poligono->getNumVertices(), 5);
}

TEST(EscribeLider, AlturasRealesEnteras) {
  // A height computed a hair below 3 is 3, and 2.8 stays 2.8, in every place it is written.
  struct Caso {
    double cota2, alturaUltima;
    const char* altura1;
    const char* altura2;
  };
  // Each case gives the second storey's level, the top height, and the heights expected for the
  // first and second storeys. For example, 2.9999999 − 0 is written "3".
  const Caso casos[] = {{2.9999999, 2.8, "3", "2.8"}, {2.8, 3.0, "2.8", "3"}, {4.0, 2.95, "4", "2.95"}};
  Carpeta dir;
  // The least template the LIDER writer accepts: the polygon marker and its three "$" lines, the
  // building marker, the long separator, and the conditions.
  Escribe(dir.Ruta("plantilla.cte"),
          "$             POLIGONOS\n$\n$\n$\n..\xFF\n$ "
          "------------------------------------------------------------------\n" +
              std::string(CONDICIONES_LIDER));
  for (const Caso& c : casos) {
    // A fresh building for each case. The template and the output path are shared between cases.
    EDIFICIO_A_MANO ed;
    ed.Espacio(ed.Planta(0.0), "E1", {{0, 0}, {1, 0}, {1, 1}});
    ed.Espacio(ed.Planta(c.cota2), "E2", {{0, 0}, {1, 0}, {1, 1}});
    ASSERT_TRUE(EscribeLider(ed.ejecucion, *ed.m(), ConAlturas(ed.plantas, c.alturaUltima),
                             dir.Ruta("plantilla.cte"), dir.Ruta("s.cte"), false));
    const std::string s = Lee(dir.Ruta("s.cte"));
    // Each line is searched for with its leading "\n", so "HEIGHT  = " matches only the SPACE's
    // HEIGHT line, not FLOOR-HEIGHT or SPACE-HEIGHT. The second storey's value must come after the
    // first storey's.
    for (const auto& [campo, valor] : {std::pair{"FLOOR-HEIGHT  = ", c.altura1},
                                       {"SPACE-HEIGHT  = ", c.altura1},
                                       {"HEIGHT  = ", c.altura1}}) {
      const std::string linea = std::string("\n") + campo + valor + "\r\n";
      const size_t primera = s.find(linea);
      EXPECT_NE(primera, std::string::npos) << linea;
      const std::string segunda = std::string("\n") + campo + c.altura2 + "\r\n";
      EXPECT_NE(s.find(segunda, primera), std::string::npos) << segunda;
    }
  }
}

// Storeys drawn at their altitude keep their millimetres: a level is no six-digit number.
TEST(EscribeLider, CotasEnAltitud) {
  Carpeta dir;
  Escribe(dir.Ruta("plantilla.cte"),
          "$             POLIGONOS\n$\n$\n$\n..\xFF\n$ "
          "------------------------------------------------------------------\n" +
              std::string(CONDICIONES_LIDER));
  EDIFICIO_A_MANO ed;
  // Storeys 3 apart at 2345.675. Their Z must keep all seven significant digits rather than be cut
  // to six (2345.68).
  ed.Espacio(ed.Planta(2345.675), "E1", {{0, 0}, {1, 0}, {1, 1}});
  ed.Espacio(ed.Planta(2348.675), "E2", {{0, 0}, {1, 0}, {1, 1}});
  ASSERT_TRUE(EscribeLider(ed.ejecucion, *ed.m(), ConAlturas(ed.plantas, 3.0), dir.Ruta("plantilla.cte"),
                           dir.Ruta("s.cte"), false));
  const std::string s = Lee(dir.Ruta("s.cte"));
  EXPECT_NE(s.find("\nZ = 2345.675\r\n"), std::string::npos) << s;
  EXPECT_NE(s.find("\nZ = 2348.675\r\n"), std::string::npos);
}

// A text of several megabytes is held in pieces: what it holds is found across the joints,
// and the file gets every line in order.
TEST(TextoCte, TextoGrandeEnTramos) {
  TEXTO_CTE texto;
  std::string esperado;
  const std::string relleno(1000, 'x');
  // 3000 lines of about 1008 bytes each (quote, number, "\" = ", 1000 x, CR LF), about 3 MB in
  // all.
  for (int i = 0; i < 3000; ++i) {
    const std::string n = std::to_string(i);
    // Linea joins its arguments and ends the line with CR LF, as esperado shows.
    texto.Linea('"', n, "\" = ", relleno);
    esperado += "\"" + n + "\" = " + relleno + "\r\n";
  }
  // More than two pieces, so there are at least two joints to check.
  ASSERT_GT(texto.Tramos().size(), 2u);
  EXPECT_EQ(texto.Texto(), esperado);
  // Every joint's last and first bytes, found with their neighbours.
  size_t desde = 0;
  // desde adds up the piece sizes, so it is the offset of the next piece's first byte. The 10
  // bytes starting at desde − 5 straddle that joint.
  for (size_t i = 0; i + 1 < texto.Tramos().size(); ++i) {
    desde += texto.Tramos()[i].size();
    EXPECT_TRUE(texto.Contiene(esperado.substr(desde - 5, 10))) << desde;
  }
  EXPECT_TRUE(texto.Contiene("\"2999\" = x"));
  EXPECT_FALSE(texto.Contiene("\"3000\""));
  Carpeta dir;
  // The saved file must hold the pieces joined in order, byte for byte.
  ASSERT_TRUE(GuardaTextoCte(dir.Ruta("grande.cte"), texto));
  EXPECT_EQ(Lee(dir.Ruta("grande.cte")), esperado);
}

TEST(TextoCte, PlantillaAusenteOSalidaImposible) {
  TRES_PLANTAS ed;
  Carpeta dir;
  // A missing template leaves a good output as it was.
  Escribe(dir.Ruta("bueno.cte"), "bueno");
  // A failed result must carry exactly the given message.
  const auto dice = [](const plataforma::Resultado& r, const std::string& mensaje) {
    EXPECT_FALSE(r.correcto);
    EXPECT_EQ(r.mensaje, mensaje);
  };
  // With the template unreadable, both writers fail before touching the output: "bueno.cte" still
  // reads "bueno".
  dice(EscribeLider(ed.ejecucion, *ed.m(), ConAlturas(ed.plantas, 3.0), dir.Ruta("no_existe.cte"),
                    dir.Ruta("bueno.cte"), true),
       "ERROR: NO SE PUEDE LEER LA PLANTILLA: " + dir.Ruta("no_existe.cte"));
  dice(EscribeCE3(*ed.m(), ConAlturas(ed.plantas, 3.0), dir.Ruta("no_existe.CE3"), dir.Ruta("bueno.cte")),
       "ERROR: NO SE PUEDE LEER LA PLANTILLA: " + dir.Ruta("no_existe.CE3"));
  EXPECT_EQ(Lee(dir.Ruta("bueno.cte")), "bueno");
  // An output that cannot be made is reported, with the system's reason.
  const std::string SIN_CARPETA = " (no se puede crear el fichero temporal: No such file or directory)";
  // A valid template for both writers: the polygon and building markers for LIDER,
  // STOP-AFTER-MINIMUM-REQUIREMENTS for CE3, and the conditions.
  Escribe(dir.Ruta("plantilla"),
          "$             POLIGONOS\n$\n$\n$\n..\xFF\n$ -----------------------------------\n"
          "STOP-AFTER-MINIMUM-REQUIREMENTS\n$ -----------------------------------\n" +
              std::string(CONDICIONES_LIDER));
  // The output folder does not exist, so the temporary file cannot be created.
  dice(EscribeLider(ed.ejecucion, *ed.m(), ConAlturas(ed.plantas, 3.0), dir.Ruta("plantilla"),
                    dir.Ruta("no/hay/carpeta.cte"), false),
       "ERROR: NO SE HA PODIDO ESCRIBIR EL ARCHIVO: " + dir.Ruta("no/hay/carpeta.cte") + SIN_CARPETA);
  dice(
      EscribeCE3(*ed.m(), ConAlturas(ed.plantas, 3.0), dir.Ruta("plantilla"), dir.Ruta("no/hay/carpeta.CE3")),
      "ERROR: NO SE HA PODIDO ESCRIBIR EL ARCHIVO: " + dir.Ruta("no/hay/carpeta.CE3") + SIN_CARPETA);
  // Templates without the sections the writers fill, or with one twice, are refused by
  // name and write nothing: empty, random, without markers, with markers twice.
  std::string azar(2048, '\0');
  // An xorshift sequence from a fixed seed, so the random template is the same on every run.
  uint32_t x = 2463534242u;
  for (char& c : azar) x ^= x << 13, x ^= x >> 17, x ^= x << 5, c = static_cast<char>(x);
  // The valid template twice holds each marker twice.
  const std::string buena = Lee(dir.Ruta("plantilla"));
  for (const auto& [caso, texto, seccion] :
       std::initializer_list<std::tuple<const char*, std::string, const char*>>{
           {"empty", "", "NO TIENE LA SECCION DE POLIGONOS"},
           {"random", azar, "NO TIENE LA SECCION DE POLIGONOS"},
           {"no markers", "$ una plantilla\nFLOOR\n..\n", "NO TIENE LA SECCION DE POLIGONOS"},
           {"markers twice", buena + buena, "TIENE REPETIDA LA SECCION DE POLIGONOS"}}) {
    SCOPED_TRACE(caso);
    Escribe(dir.Ruta("mala"), texto);
    // Both writers, each with its own output path. The message names the writer, the template path
    // and the missing or repeated section, and no output file may exist afterwards.
    for (bool lider : {true, false}) {
      const std::string salida = dir.Ruta(lider ? "mala.cte" : "mala.CE3");
      const plataforma::Resultado r =
          lider ? EscribeLider(ed.ejecucion, *ed.m(), ConAlturas(ed.plantas, 3.0), dir.Ruta("mala"), salida,
                               true)
                : EscribeCE3(*ed.m(), ConAlturas(ed.plantas, 3.0), dir.Ruta("mala"), salida);
      EXPECT_FALSE(r.correcto);
      EXPECT_NE(r.mensaje.find(std::string("ERROR: LA PLANTILLA ") + (lider ? "LIDER \"" : "CE3 \"") +
                               dir.Ruta("mala") + "\" " + seccion),
                std::string::npos)
          << r.mensaje;
      EXPECT_FALSE(fs::exists(salida));
    }
  }
  // No storeys: the sections are still copied and dropped, with no block in them.
  std::vector<PLANTA*> ninguna;
  // The full template with a final line end, over an empty storey list.
  Escribe(dir.Ruta("p.cte"), PlantillaLider("\n"));
  EXPECT_TRUE(EscribeLider(ed.ejecucion, *ed.m(), ConAlturas(ninguna, 3.0), dir.Ruta("p.cte"),
                           dir.Ruta("n.cte"), true));
  const std::string n = Lee(dir.Ruta("n.cte"));
  EXPECT_EQ(n.find("POLYGON"), std::string::npos);
  EXPECT_EQ(n.find("FLOOR"), std::string::npos);
  // The building marker line keeps its trailing space. The section after it and the final line end
  // are copied in CR LF.
  EXPECT_NE(n.find("..\xFF \r\n$ -----------------------------------\r\n\"X\" = SPACE\r\n" +
                   Crlf(CONDICIONES_LIDER) +
                   "$ ------------------------------------------------------------------\r\n$ fin\r\n"),
            std::string::npos);
}

// Each search starts one past the last hit, so overlapping matches count: "aa" in "aaa" is 2.
size_t Cuenta(const std::string& texto, const std::string& que) {
  size_t n = 0;
  for (size_t p = texto.find(que); p != std::string::npos; p = texto.find(que, p + 1)) ++n;
  return n;
}

// Every fixed name the text refers to that the template does not define is reported
// once; names it defines (at the start of a line, however indented) are not.
TEST(EscribeLider, NombresQueLaPlantillaNoDefineSeAvisan) {
  EDIFICIO_COMPLETO ed;
  Carpeta dir;
  // Constructions are defined at the start of a line, one of them indented two spaces. "Cubierta"
  // is defined as a GAP, and there is no TEConstruccion or VTIPO key.
  Escribe(dir.Ruta("plantilla.cte"),
          "   PEConstruccionV = \"Muro A\"\n"
          "\"Muro A\" = LAYERS\n..\n"
          "  \"Tabiques\" = LAYERS\n..\n"
          "\"VER_ML_331\" = GLASS-TYPE\n..\n"
          "\"Cubierta\" = GAP\n..\n"
          "$             POLIGONOS\n$\n$\n$\n..\xFF\n$ -----------------------------------\n"
          "\"Res-Acondicionado\" = SPACE-CONDITIONS\n..\n\"Res-Acondicionado\" = SYSTEM-CONDITIONS\n..\n");
  // The writer prints its warnings to stdout.
  testing::internal::CaptureStdout();
  ASSERT_TRUE(EscribeLider(ed.ejecucion, *ed.m(), ConAlturas(ed.plantas, 3.0), dir.Ruta("plantilla.cte"),
                           dir.Ruta("s.cte"), true));
  const std::string salida = testing::internal::GetCapturedStdout();
  // The names the text uses that this template does not define. Each must be warned about exactly
  // once.
  for (const char* falta : {"Forjado interno", "Forjado terreno", "VIDRIO SIMPLE CON ROTURA"})
    EXPECT_EQ(Cuenta(salida, std::string("AVISO: LA PLANTILLA LIDER NO DEFINE \"") + falta + "\"\n"), 1u)
        << salida;
  for (const char* definido : {"Muro A", "Tabiques", "VER_ML_331", "Res-Acondicionado"})
    EXPECT_EQ(salida.find(std::string("\"") + definido + "\""), std::string::npos) << salida;
  // "Cubierta" is defined, though not as layers: it is not reported either.
  EXPECT_EQ(salida.find("\"Cubierta\""), std::string::npos) << salida;
}

// Every SPACE takes the conditions of a conditioned dwelling, "Res-Acondicionado": a
// template that does not define them (one of an office building) is refused naming them,
// nothing written. A room named like an object the template keeps (its conditions) is
// written under a name of its own, told, and every neighbour names it so; a room named
// like an object of the sections the text replaces keeps its name.
TEST(EscribeLider, CondicionesYNombresDeLaPlantilla) {
  // The dwelling conditions plus another, indented conditions object, "NIVEL_ESTANQUEIDAD_2".
  const std::string condiciones =
      "\"Res-Acondicionado\" = SPACE-CONDITIONS\n..\n\"Res-Acondicionado\" = SYSTEM-CONDITIONS\n..\n"
      "  \"NIVEL_ESTANQUEIDAD_2\" = SPACE-CONDITIONS\n..\n";
  // A building section holding the old polygon "P_viejo" and space "Viejo", both of which the
  // writer replaces.
  const std::string edificio =
      "$             POLIGONOS\n$\n$\n\"P_viejo\" = POLYGON\n..\n$\n..\xFF\n\"Viejo\" = SPACE\n..\n"
      "$ -----------------------------------\n";
  Carpeta dir;
  {
    EDIFICIO_COMPLETO ed;
    // A and B are named like objects the template keeps; C is named like an object of the replaced
    // building section.
    ed.a->nombre = "Res-Acondicionado";
    ed.b->nombre = "NIVEL_ESTANQUEIDAD_2";
    ed.c->nombre = "Viejo";
    Escribe(dir.Ruta("plantilla.cte"), edificio + condiciones);
    testing::internal::CaptureStdout();
    const plataforma::Resultado r = EscribeLider(ed.ejecucion, *ed.m(), ConAlturas(ed.plantas, 3.0),
                                                 dir.Ruta("plantilla.cte"), dir.Ruta("s.cte"), true);
    const std::string dicho = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(r) << r.mensaje;
    const std::string s = Lee(dir.Ruta("s.cte"));
    // The clashing names are written with "[[1]]" appended, and "Viejo" keeps its name. Each SPACE
    // appears exactly once.
    for (const char* espacio : {"Res-Acondicionado[[1]]", "NIVEL_ESTANQUEIDAD_2[[1]]", "Viejo"})
      EXPECT_EQ(Cuenta(s, std::string("\"") + espacio + "\" = SPACE\r\n"), 1u) << espacio << "\n" << s;
    for (const char* plantilla : {"Res-Acondicionado", "NIVEL_ESTANQUEIDAD_2"}) {
      EXPECT_EQ(Cuenta(s, std::string("\"") + plantilla + "\" = SPACE\r\n"), 0u) << s;
      EXPECT_EQ(Cuenta(dicho, std::string("AVISO: EL NOMBRE DEL ESPACIO \"") + plantilla +
                                  "\" ES EL DE UN OBJETO DE LA PLANTILLA LIDER: SE ESCRIBE \"" + plantilla +
                                  "[[1]]\"\n"),
                1u)
          << dicho;
    }
    // A's interior wall names B by its new name.
    EXPECT_NE(s.find("NEXT-TO       = \"NIVEL_ESTANQUEIDAD_2[[1]]\""), std::string::npos) << s;
    // SPACE-CONDITIONS still refers to the template's object, and no warning says the template
    // lacks it.
    EXPECT_NE(s.find("SPACE-CONDITIONS  = \"Res-Acondicionado\""), std::string::npos);
    EXPECT_EQ(dicho.find("NO DEFINE \"Res-Acondicionado\""), std::string::npos) << dicho;
  }
  // Templates without SYSTEM-CONDITIONS: one written here with only SPACE-CONDITIONS, plus the
  // office sample when it is present.
  std::vector<std::string> sinCondiciones = {dir.Ruta("sin.cte")};
  Escribe(sinCondiciones[0], edificio + "\"Res-Acondicionado\" = SPACE-CONDITIONS\n..\n");
  if (fs::exists(SAMPLES_DIR "/lider/04_terciario_super.cte"))
    sinCondiciones.push_back(SAMPLES_DIR "/lider/04_terciario_super.cte");
  for (const std::string& plantilla : sinCondiciones) {
    SCOPED_TRACE(plantilla);
    EDIFICIO_COMPLETO ed;
    const plataforma::Resultado r =
        EscribeLider(ed.ejecucion, *ed.m(), ConAlturas(ed.plantas, 3.0), plantilla, dir.Ruta("n.cte"), true);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.mensaje,
              "ERROR: NO SE ESCRIBE EL ARCHIVO LIDER " + dir.Ruta("n.cte") + ": LA PLANTILLA \"" + plantilla +
                  "\" NO DEFINE LAS CONDICIONES \"Res-Acondicionado\" (SPACE-CONDITIONS Y "
                  "SYSTEM-CONDITIONS) QUE EL TEXTO DA A CADA ESPACIO, LAS DE UNA VIVIENDA "
                  "ACONDICIONADA: USE COMO PLANTILLA UN ARCHIVO LIDER DE UN EDIFICIO DE VIVIENDAS, "
                  "QUE LAS DEFINE");
    // A refused template leaves no output file.
    EXPECT_FALSE(fs::exists(dir.Ruta("n.cte")));
  }
}

// A wall against the ground is an underground wall on its side of the space, its foot at
// the storey's level, built of the template's TEConstruccion or, without that key, as the
// exterior walls are.
TEST(EscribeLider, MurosContraElTerreno) {
  for (const bool clave : {true, false}) {
    SCOPED_TRACE(clave);
    EDIFICIO_A_MANO ed;
    // A basement at −3.2 whose second wall is against the ground.
    PLANTA* sotano = ed.Planta(-3.2);
    ESPACIO* garaje = ed.Espacio(sotano, "GARAJE", {{0, 0}, {4, 0}, {4, 3}, {0, 3}});
    ed.Muro(garaje, TIPO_MURO_EXTERIOR);
    ed.Muro(garaje, TIPO_MURO_TERRENO);
    Carpeta dir;
    Escribe(dir.Ruta("plantilla.cte"),
            std::string("   PEConstruccionV = \"Muro A\"\n") +
                (clave ? "   TEConstruccion  = \"Muro terreno\"\n" : "") +
                "$             POLIGONOS\n$\n$\n$\n..\xFF\n$ -----------------------------------\n" +
                CONDICIONES_LIDER);
    testing::internal::CaptureStdout();
    // 3.2 is the height of this, the top storey.
    ASSERT_TRUE(EscribeLider(ed.ejecucion, *ed.m(), ConAlturas(ed.plantas, 3.2), dir.Ruta("plantilla.cte"),
                             dir.Ruta("s.cte"), true));
    // The captured warnings are dropped; only the written text is checked.
    testing::internal::GetCapturedStdout();
    const std::string construccion = clave ? "Muro terreno" : "Muro A";
    // The ground wall is the space's second wall, hence "PCT2" and SPACE-V2, and Z-GROUND is the
    // storey's level, −3.2. Its construction is TEConstruccion when that key exists, otherwise
    // "Muro A" from PEConstruccionV.
    EXPECT_NE(Lee(dir.Ruta("s.cte"))
                  .find("\"P1_E1_PCT2\" = UNDERGROUND-WALL\r\nZ-GROUND      =           -3.2\r\n"
                        "COMPROBAR-REQUISITOS-MINIMOS = YES\r\nCONSTRUCTION  = \"" +
                        construccion + "\"\r\nLOCATION      = SPACE-V2\r\n..\r\n\"" + construccion +
                        "\" =  CONSTRUCTION\r\n"),
              std::string::npos)
        << Lee(dir.Ruta("s.cte"));
  }
}

TEST(TextoCte, PlantillaQueTerminaEnUnaSeccion) {
  // No storeys: what a template cut short keeps; the dropped contents never come back.
  struct Caso {
    bool lider;
    const char* plantilla;
    const char* salida;
  };
  // Each case is a template cut short and the expected tail. In LIDER, the two lines after a plans
  // marker are kept and the rest is dropped up to a separator, which is then doubled, or up to the
  // end. In CE3, every line gains a space, and "a\n\nb" becomes "a \r\n \r\nb \r\n".
  const Caso casos[] = {
      {true, "a\n$         Lineas Auxiliares", "a\r\n$         Lineas Auxiliares"},
      {true, "$         Lineas Auxiliares\n", "$         Lineas Auxiliares\r\n"},
      {true, "$              Planos\n$ a\n$ b", "$              Planos\r\n$ a\r\n$ b"},
      {true, "$              Planos\n$ a\n$ b\nfuera\nfuera", "$              Planos\r\n$ a\r\n$ b\r\n"},
      {true, "$              Planos\n$ a\n$ b\nfuera\n$ -----------------------------------",
       "$              Planos\r\n$ a\r\n$ b\r\n$ -----------------------------------\r\n"
       "$ -----------------------------------"},
      {true, "$             POLIGONOS\n$\n$\n\"V\" = POLYGON\nfuera",
       "$             POLIGONOS \r\n$ \r\n$ \r\n"},
      {true, "..\xFF\nfuera\n  ..\nfuera", "..\xFF \r\n"},
      {true, "$             POLIGONOS", "$             POLIGONOS \r\n"},
      {false, "$             POLIGONOS\n$\n$\nfuera\nfuera", "$             POLIGONOS \r\n$ \r\n$ \r\n \r\n"},
      {false, "STOP-AFTER-MINIMUM-REQUIREMENTS\nfuera\nfuera",
       "STOP-AFTER-MINIMUM-REQUIREMENTS \r\n..\r\n \r\n"},
      {false, "a\n\nb", "a \r\n \r\nb \r\n"},
  };
  EDIFICIO_A_MANO ed;
  Carpeta dir;
  // The sections a writer fills that the case does not hold go first, whole.
  struct SECCION {
    const char* marca;
    const char* plantilla;
    const char* lider;
    const char* ce3;
  };
  // For each section: its marker, its template text, and the expected output in LIDER and in CE3
  // (null when that writer does not fill it). LIDER leaves the fourth "$" bare, and CE3 adds ".."
  // after STOP-AFTER-MINIMUM-REQUIREMENTS.
  const SECCION secciones[] = {
      {"POLIGONOS", "$             POLIGONOS\n$\n$\n$\n", "$             POLIGONOS \r\n$ \r\n$ \r\n$\r\n",
       "$             POLIGONOS \r\n$ \r\n$ \r\n$ \r\n"},
      {"..\xFF", "..\xFF\n$ -----------------------------------\n",
       "..\xFF \r\n$ -----------------------------------\r\n", nullptr},
      {"STOP-AFTER", "STOP-AFTER-MINIMUM-REQUIREMENTS\n$ -----------------------------------\n", nullptr,
       "STOP-AFTER-MINIMUM-REQUIREMENTS \r\n..\r\n$ ----------------------------------- \r\n"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.plantilla);
    std::string plantilla, salida;
    // Sections the case lacks are put first, so the writer does not refuse the template for a
    // missing marker.
    for (const SECCION& k : secciones)
      if ((c.lider ? k.lider : k.ce3) && std::string(c.plantilla).find(k.marca) == std::string::npos) {
        plantilla += k.plantilla;
        salida += c.lider ? k.lider : k.ce3;
      }
    Escribe(dir.Ruta("p"), plantilla + c.plantilla);
    // The empty storey list leaves only the copied and dropped text.
    ASSERT_TRUE(c.lider ? EscribeLider(ed.ejecucion, *ed.m(), ConAlturas(ed.plantas, 3.0), dir.Ruta("p"),
                                       dir.Ruta("s"), true)
                        : EscribeCE3(*ed.m(), ConAlturas(ed.plantas, 3.0), dir.Ruta("p"), dir.Ruta("s")));
    EXPECT_EQ(Lee(dir.Ruta("s")), salida + c.salida);
  }
}

// The real LIDER files of dwellings, which define the conditions every space takes (an
// office's is refused: CondicionesYNombresDeLaPlantilla).
std::vector<std::string> PlantillasLider() {
  // Only templates that define "Res-Acondicionado" as SPACE-CONDITIONS are kept, sorted by path.
  std::vector<std::string> r;
  const fs::path carpeta = SAMPLES_DIR "/lider";
  if (fs::is_directory(carpeta))
    for (const auto& f : fs::directory_iterator(carpeta))
      if (Lee(f.path().string()).find("\"Res-Acondicionado\" = SPACE-CONDITIONS") != std::string::npos)
        r.push_back(f.path().string());
  std::sort(r.begin(), r.end());
  return r;
}

TEST(EscribeLider, PlantillasRealesSobreEdificiosGenerados) {
  const std::vector<std::string> plantillas = PlantillasLider();
  if (plantillas.empty()) GTEST_SKIP() << SAMPLES_DIR "/lider is missing";
  REJILLA r;
  // A 4 × 3 grid of three storeys with varied spaces, run through every stage.
  r.nx = 4, r.ny = 3, r.plantas = 3, r.variada = true;
  auto m = ModeloDeRejilla(PLANTILLA_VACIO, r);
  ASSERT_TRUE(m);
  EDIFICIO_PRUEBA ed;
  EjecutaEtapas(m.get(), ed, BUSQUEDA::INDICE);
  // The slab polygons are recorded before writing, to check that neither form changes the model.
  std::vector<std::pair<dxfLWPolyline*, POLIGONO>> antes;
  for (PLANTA* p : ed.plantas)
    for (ESPACIO* e : p->espacios)
      for (FORJADO* f : e->forjados) antes.emplace_back(f->poligono, PoligonoDePolilinea(f->poligono));
  Carpeta dir;
  for (const std::string& plantilla : plantillas) {
    SCOPED_TRACE(plantilla);
    for (bool completo : {false, true}) {
      // Short form first, then full form. Each output is checked against its template's structure.
      ASSERT_TRUE(EscribeLider(ed.ejecucion, *m, ConAlturas(ed.plantas, 3.0), plantilla, dir.Ruta("s.cte"),
                               completo));
      CompruebaEstructura(Lee(plantilla), Lee(dir.Ruta("s.cte")));
    }
  }
  // Later writers see the slab polygons as the stages left them.
  for (const auto& [l, p] : antes) {
    // After both forms over every template, each slab keeps the vertices it had.
    POLIGONO ahora = PoligonoDePolilinea(l);
    EXPECT_EQ(ahora.x, p.x);
    EXPECT_EQ(ahora.y, p.y);
  }
}

TEST(EscribeLider, PlantillasRealesEnUnaEjecucionDelEjemplo) {
  const std::vector<std::string> plantillas = PlantillasLider();
  if (plantillas.empty()) GTEST_SKIP() << SAMPLES_DIR "/lider is missing";
  // The run folder sits beside the program's folder and carries the process id. Any leftover
  // folder with the same name is removed first.
  const fs::path carpeta =
      fs::path(PROGRAM_DIR).parent_path() / "pruebas_trazor" / ("lider_" + std::to_string(::getpid()));
  fs::remove_all(carpeta);
  fs::create_directories(carpeta);
  // The program, the empty template and the two example plans are copied into the run folder.
  fs::copy_file(fs::path(PROGRAM_DIR) / "recursos" / "Trazor", carpeta / "Trazor");
  fs::copy_file(PLANTILLA_VACIO, carpeta / "vacio.dxf");
  for (const char* plano : {"planta_baja.dxf", "planta_primera.dxf"})
    fs::copy_file(fs::path(SOURCE_DIR "/data/examples") / plano, carpeta / plano);
  for (const std::string& plantilla : plantillas) {
    SCOPED_TRACE(plantilla);
    {
      const char* completo = "LIDER_COMPLETO\n";
      // The run's configuration: storeys at 0 and 3 with a top height of 2.8, one sample template
      // for both the LIDER and the CE3 text, and the full form.
      Escribe((carpeta / "CAD_TREL.txt").string(),
              "PLANTA\nplanta_baja.dxf,0\nPLANTA\nplanta_primera.dxf,3\n"
              "ALTURA_ULTIMA_PLANTA,2.8\nOUT_FILE,Ejemplo.dxf\nIN_LIDER," +
                  plantilla + "\nOUT_LIDER,Ejemplo.cte\nCE3_FILE," + plantilla + "\nOUT_CE3,Ejemplo.CE3\n" +
                  completo);
      const std::string orden = "cd '" + carpeta.string() + "' && ./Trazor > salida.txt 2>&1";
      const int estado = std::system(orden.c_str());
      // A nonzero exit shows the run's log.
      ASSERT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << Lee((carpeta / "salida.txt").string());
      const std::string cte = Lee((carpeta / "Ejemplo.cte").string());
      CompruebaEstructura(Lee(plantilla), cte);
      // Storey 1's height is 3 − 0 = 3, and the top storey's is 2.8.
      EXPECT_NE(cte.find("\r\nFLOOR-HEIGHT  = 3\r\n"), std::string::npos);
      EXPECT_NE(cte.find("\r\nFLOOR-HEIGHT  = 2.8\r\n"), std::string::npos);
      // The CE3 text over the same template: storeys and spaces, every line ended CR LF.
      const std::string ce3 = Lee((carpeta / "Ejemplo.CE3").string());
      EXPECT_NE(ce3.find("\r\n\"P1_E1\" = SPACE\r\n"), std::string::npos);
      EXPECT_NE(ce3.find("\r\n\"P2_E1\" = SPACE\r\n"), std::string::npos);
      // The count of lines equals the count of '\n' only when the last line also ends in one.
      EXPECT_EQ(Lineas(ce3).size(), static_cast<size_t>(std::count(ce3.begin(), ce3.end(), '\n')));
    }
  }
  // The folder is kept after a failure, so its files can be looked at.
  if (!::testing::Test::HasFailure()) fs::remove_all(carpeta);
}

}  // namespace
