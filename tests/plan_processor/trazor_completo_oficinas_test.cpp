// Trazor from end to end on plans as architects' offices draw them: layers in small
// letters, rooms drawn inside blocks, names with MTEXT codes, mirrored texts and room tags,
// no unit in the header, windows up to the ceiling, mezzanines, thick walls drawn as gaps,
// and names that differ only as a file writes them.
#include "trazor_completo.h"

#include "XML2OBJ.h"
#include "XML_GEOMETRIA.h"
#include "XML_PLANTA_LOCAL.h"
#include "comun/ficheros.h"
#include "os/files.h"
#include "reglas/regla_dobles_alturas.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace trazor_completo;
using comun::Lee;

// ---- Plans as architects' offices draw them ----------------------------------------------

// A storey plan's DXF text changed as an office's drawing differs from the guide's.
using RETOQUE = std::function<std::string(const std::string&)>;

// The entities' text of a DXF text: [desde, hasta) of its ENTITIES section's body.
bool CuerpoDeSeccion(const std::string& texto, const std::string& seccion, size_t& desde, size_t& hasta) {
  const size_t s = texto.find("\n" + seccion + "\n");
  if (s == std::string::npos) return false;
  desde = s + seccion.size() + 2;
  hasta = texto.find("  0\nENDSEC\n", desde);
  return hasta != std::string::npos;
}

RETOQUE AnadeEntidades(const std::string& entidades) {
  return [entidades](const std::string& texto) {
    size_t desde = 0, hasta = 0;
    if (!CuerpoDeSeccion(texto, "ENTITIES", desde, hasta)) return std::string();
    return texto.substr(0, hasta) + entidades + texto.substr(hasta);
  };
}

// The plan's entities moved into the block "SALAS", inserted once on layer "0".
std::string EnBloque(const std::string& texto) {
  size_t desde = 0, hasta = 0, bloques = 0, finBloques = 0;
  if (!CuerpoDeSeccion(texto, "ENTITIES", desde, hasta) ||
      !CuerpoDeSeccion(texto, "BLOCKS", bloques, finBloques) || finBloques > desde)
    return std::string();
  const std::string entidades = texto.substr(desde, hasta - desde);
  return texto.substr(0, finBloques) +
         "0\nBLOCK\n5\nFFF1\n8\n0\n2\nSALAS\n70\n0\n10\n0\n20\n0\n30\n0\n3\nSALAS\n" + entidades +
         "0\nENDBLK\n5\nFFF2\n8\n0\n" + texto.substr(finBloques, desde - finBloques) +
         "0\nINSERT\n5\nFFF0\n8\n0\n2\nSALAS\n10\n0\n20\n0\n30\n0\n" + texto.substr(hasta);
}

// Layer names as some offices write them, in small letters.
std::string EnMinusculas(const std::string& texto) {
  return RenombraCapa(RenombraCapa(RenombraCapa(texto, "LIDER", "Lider"), "TEXTO_LIDER", "texto_lider"),
                      "V_LIDER", "v_lider");
}

// A header without its unit ($INSUNITS).
std::string SinUnidades(const std::string& texto) {
  std::string r = texto;
  const size_t i = r.find("  9\n$INSUNITS\n");
  if (i == std::string::npos) return std::string();
  size_t fin = i;
  for (int lineas = 0; lineas < 4; ++lineas) fin = r.find('\n', fin) + 1;  // the name, 70 and its value
  r.erase(i, fin - i);
  return r;
}

struct CASO_OFICINA {
  CASO caso;                           // every plan of the control file, as the guide draws it
  std::map<size_t, RETOQUE> retoques;  // by plan
  std::set<size_t> sinEspacios;        // the plans that give no storey
  std::vector<std::string> dichos = {}, callados = {};
  // A point inside the room each name must name in the project (x, y).
  std::map<std::string, std::pair<double, double>> nombradas = {};
};

void PrintTo(const CASO_OFICINA& c, std::ostream* os) { *os << c.caso.nombre; }

class PlanosDeOficina : public ::testing::TestWithParam<CASO_OFICINA> {};

TEST_P(PlanosDeOficina, TrazorDeExtremoAExtremo) {
  const CASO_OFICINA& c = GetParam();
  CarpetaDePrueba carpeta;
  std::vector<std::string> planos;
  CASO construido = c.caso;
  construido.plantas.clear();
  std::vector<double> cotasPlanos;
  for (size_t i = 0; i < c.caso.plantas.size(); ++i) {
    planos.push_back("p" + std::to_string(i) + ".dxf");
    ASSERT_TRUE(EscribePlano(c.caso.plantas[i], c.caso.formatos[0], carpeta / planos.back()));
    if (const auto r = c.retoques.find(i); r != c.retoques.end()) {
      const std::string retocado = r->second(Lee(carpeta / planos.back()));
      ASSERT_FALSE(retocado.empty()) << planos.back();
      ASSERT_TRUE(plataforma::EscribeFicheroAtomico(carpeta / planos.back(), retocado));
    }
    cotasPlanos.push_back(c.caso.plantas[i].cota);
    if (!c.sinEspacios.count(i)) construido.plantas.push_back(c.caso.plantas[i]);
  }
  GEOMETRIA_DIBUJADA g = Geometria(construido);
  g.cotasPlanos = cotasPlanos;
  std::string dicho;
  EjecutaYComprueba(carpeta, g, c.caso.alturaUltima, c.caso.unir, c.caso.esperado, planos, true, &dicho);
  for (const std::string& linea : c.dichos)
    EXPECT_NE(dicho.find(linea), std::string::npos) << linea << "\n" << dicho;
  for (const std::string& linea : c.callados)
    EXPECT_EQ(dicho.find(linea), std::string::npos) << linea << "\n" << dicho;
  if (c.nombradas.empty()) return;
  XML_PROYECTO p;
  ASSERT_TRUE(XML2OBJ(carpeta / "Edificio.xml", &p, true).leer());
  std::vector<XML_BASE*> locales;
  p.objetos_de_tipo("LOCAL", locales);
  for (const auto& [nombre, punto] : c.nombradas) {
    const XML_LOCAL* l = nullptr;
    for (XML_BASE* b : locales)
      if (b->name == nombre) l = static_cast<const XML_LOCAL*>(b);
    ASSERT_TRUE(l && l->poligono) << nombre << " names no room";
    double x0 = 1e30, y0 = 1e30, x1 = -1e30, y1 = -1e30;
    for (const XML_PUNTO* v : l->poligono->vertices)
      x0 = std::min(x0, v->x), y0 = std::min(y0, v->y), x1 = std::max(x1, v->x), y1 = std::max(y1, v->y);
    EXPECT_TRUE(punto.first > x0 && punto.first < x1 && punto.second > y0 && punto.second < y1)
        << nombre << " names the room from (" << x0 << ", " << y0 << ") to (" << x1 << ", " << y1 << ")";
  }
}

PLANTA_DIBUJADA Oficinas(double cota, const std::string& a, const std::string& b) {
  PLANTA_DIBUJADA p;
  p.cota = cota;
  p.salas = {Rectangulo(0, 0, 10, 8, a), Rectangulo(10, 0, 20, 8, b)};
  p.huecos = {{2, 0, 4, 0}};
  return p;
}

// Four plans, the second with its layers in small letters, the third drawn inside a block
// inserted on layer "0": neither gives a storey, each is named with why, and the ground
// floor's height up to the fourth is said.
CASO_OFICINA CapasYBloques() {
  CASO_OFICINA c{{"capas_en_minusculas_y_bloques",
                  {Oficinas(0, "Recepcion", "Sala de espera"), Oficinas(3, "Despacho 1", "Despacho 2"),
                   Oficinas(6, "Despacho 3", "Despacho 4"), Oficinas(9, "Direccion", "Archivo")},
                  {{"AC1015"}},
                  {4, 2, 0, 0, {"Recepcion", "Sala de espera", "Direccion", "Archivo"}}},
                 {{1, EnMinusculas}, {2, EnBloque}},
                 {1, 2}};
  const std::string alturas = ": LA PLANTA DE COTA 0.000 LLEGA HASTA LA COTA 9.000 (9.000 m DE ALTO)";
  c.dichos = {
      "AVISO: EL PLANO \"p1.dxf\" (COTA 3.000) NO DA NINGUN ESPACIO: NINGUNA DE SUS CAPAS TIENE \"LIDER\" "
      "EN SU NOMBRE; LAS CAPAS \"Lider\", \"texto_lider\", \"v_lider\" SOLO SE DISTINGUEN DE LAS DEL "
      "PROGRAMA EN MAYUSCULAS Y MINUSCULAS Y NO SE LEEN" +
          alturas,
      "AVISO: EL PLANO \"p2.dxf\" (COTA 6.000) NO DA NINGUN ESPACIO: SUS ENTIDADES EN CAPAS CON \"LIDER\" "
      "ESTAN DENTRO DE BLOQUES INSERTADOS, QUE NO SE DESCOMPONEN (INSERT FFF0 EN LA CAPA \"0\"): EXPLOTELOS" +
          alturas,
      "CAPA \"Lider\": 2 LWPOLYLINE NO SE LEEN (",
      "): EL NOMBRE DE LA CAPA LLEVA \"LIDER\" CON OTRAS MAYUSCULAS Y MINUSCULAS",
      "CAPA \"v_lider\", LINE ",
      "INSERT NO SE LEE: EL BLOQUE \"SALAS\" TIENE ENTIDADES EN LA CAPA \"LIDER\", QUE NO SE LEEN",
      "  PLANOS QUE NO DAN NINGUN ESPACIO: 2"};
  return c;
}

// Names in MTEXT with their format codes, and a centred TEXT in a narrow toilet whose first
// point lies in the room beside it: each room gets the name its drawing shows, and the
// rooms of one name one over the other are paired (an office on each storey, each with its
// floor).
CASO_OFICINA NombresConCodigos() {
  PLANTA_DIBUJADA baja, primera;
  baja.salas = {Rectangulo(0, 0, 6, 5, "Despacho {\\fArial|b1;1.02 (Direcci\xF3n)}"),
                Rectangulo(6, 0, 12, 5, "\\A1;Comedor de personal"),
                Rectangulo(12, 0, 16, 5,
                           "Archivo\\~&\\~reprograf\xED"
                           "a"),
                Rectangulo(16, 0, 18.5, 5), Rectangulo(0, 5, 6, 10, "Despacho 3\\P(Gerencia)")};
  baja.huecos = {{1, 0, 3, 0}, {17, 0, 18, 0}};
  primera.cota = 3;
  primera.salas = {Rectangulo(0, 0, 6, 5, "Sala {\\C1;de} juntas"),
                   Rectangulo(0, 5, 6, 10, "Despacho 3\\P(Gerencia)")};
  primera.huecos = {{1, 0, 3, 0}};
  CASO_OFICINA c{
      {"nombres_con_codigos",
       {baja, primera},
       {{"AC1015"}},
       {7,
        3,
        0,
        0,
        {"Despacho 1.02 (Direccion)", "Comedor de personal", "Archivo & reprografia", "Aseo Mujeres / PMR",
         "Despacho 3 (Gerencia)[[1]]", "Despacho 3 (Gerencia)[[2]]", "Sala de juntas"}}},
      {{0, AnadeEntidades("0\nTEXT\n5\nFFF0\n8\nTEXTO_LIDER\n10\n14.5\n20\n2.4\n30\n0\n40\n0.3\n1\nAseo "
                          "Mujeres / PMR\n72\n1\n11\n17.25\n21\n2.5\n31\n0\n73\n2\n")}},
      {}};
  c.caso.porPlanta = {"Despacho 3\\P(Gerencia)"};
  c.callados = {"SE TOMAN COMO UN SOLO ESPACIO DE DOBLE ALTURA",
                "QUE YA NOMBRA OTRO TEXTO ANTERIOR",
                "NO ESTA DENTRO DE NINGUN ESPACIO",
                "\\A1",
                "\\P",
                "\\~",
                "{"};
  return c;
}

// An office drawn in millimetres whose header gives no unit: said, with the factor.
CASO_OFICINA EnMilimetros() {
  PLANTA_DIBUJADA p;
  p.salas = {Rectangulo(0, 0, 10000, 8000, "Sala"), Rectangulo(10000, 0, 16000, 8000, "Aseo")};
  p.huecos = {{2000, 0, 4000, 0}};
  return {
      {"oficina_en_milimetros", {p}, {{"AC1015"}}, {2, 1, 0, 0, {"Sala", "Aseo"}}},
      {{0, SinUnidades}},
      {},
      {"AVISO: EL PLANO p0.dxf NO DECLARA UNIDADES EN SU CABECERA ($INSUNITS) Y TOMADO EN METROS SUS "
       "ESPACIOS "
       "MIDEN HASTA 80000000.00 m2, QUE NO SON LOS DE UN EDIFICIO: SI ESTA DIBUJADO EN MILIMETROS, ESCALADO "
       "POR 0.001 MEDIRIAN HASTA 80.00 m2: REVISE LAS UNIDADES DEL DIBUJO",
       "  PLANOS EN MILIMETROS O CENTIMETROS: 1"}};
}

// Windows from 0.40 m up to their storey's top on storeys of 3.60 m whose levels the
// differences of doubles leave a hair short of it: they fit, unsaid.
CASO_OFICINA VentanasHastaElTecho() {
  std::vector<PLANTA_DIBUJADA> plantas;
  for (double cota : {0.8, 4.4, 8.0}) {
    PLANTA_DIBUJADA p;
    p.cota = cota;
    p.salas = {Rectangulo(0, 0, 10, 8, "Planta " + plataforma::FormateaNumero(cota))};
    p.huecos = {{2, 0, 4, 0, "V_LIDER[3.2][0.4]"}};
    plantas.push_back(p);
  }
  return {{"ventanas_hasta_el_techo",
           plantas,
           {{"AC1015"}},
           {3, 3, 0, 0, {"Planta 0.8", "Planta 4.4", "Planta 8"}},
           3.6},
          {},
          {},
          {},
          {"SE SALE POR ENCIMA", "VENTANAS MAS ALTAS"}};
}

// A hall with a mezzanine over part of it at +2.20 m, drawn alone on its plan (the hall's
// tall window is cut at 2.20 m and the rest of the hall gets a roof there): said once,
// with the plan and the guide's way; drawn the guide's way (the ground floor's rooms
// again on the mezzanine's plan, with their names), not said.
CASO_OFICINA Entreplanta(bool comoLaGuia) {
  PLANTA_DIBUJADA baja, altillo, primera;
  baja.salas = {Rectangulo(0, 0, 10, 10, "Hall"), Rectangulo(10, 0, 20, 10, "Oficina")};
  baja.huecos = {{2, 0, 8, 0, "V_LIDER[3.2][0.5]"}, {12, 0, 14, 0}};
  altillo.cota = 2.2;
  altillo.salas = {Rectangulo(0, 5, 10, 10, "Altillo")};
  if (comoLaGuia)
    altillo.salas.insert(altillo.salas.begin(),
                         {Rectangulo(0, 0, 10, 5, "Hall"), Rectangulo(10, 0, 20, 10, "Oficina")});
  primera.cota = 4.4;
  primera.salas = {Rectangulo(0, 0, 20, 10, "Planta primera")};
  primera.huecos = {{2, 0, 4, 0}};
  const std::string dicho =
      "AVISO: LA PLANTA 1 (COTA 0.000) MIDE 2.200 m DE ALTO, HASTA LA COTA 2.200 DEL PLANO \"p1.dxf\", QUE "
      "SOLO "
      "CUBRE 50.00 DE SUS 200.00 m2: SE RECORTAN O NO SE CREAN 1 DE SUS VENTANAS Y LOS 150.00 m2 SIN CUBRIR "
      "QUEDAN "
      "CON CUBIERTA EXTERIOR A ESA COTA. SI ESE PLANO ES UNA ENTREPLANTA, DIBUJE EN EL TAMBIEN LOS ESPACIOS "
      "DE LA "
      "PLANTA 1 QUE NO CUBRE, CON SUS MISMOS NOMBRES: CADA UNO SE TOMA COMO UN SOLO ESPACIO DE DOBLE ALTURA";
  if (comoLaGuia) {
    // The hall's upper piece covers half of it: the LIDER and CE3 texts keep it a space
    // per storey, and say so.
    CASO_OFICINA r{
        {"entreplanta_como_la_guia",
         {baja, altillo, primera},
         {{"AC1015"}},
         {6,
          3,
          0,
          0,
          {"Hall[[1]]", "Hall[[2]]", "Oficina[[1]]", "Oficina[[2]]", "Altillo", "Planta primera"}}},
        {},
        {},
        {"SE TOMAN COMO UN SOLO ESPACIO DE DOBLE ALTURA",
         "  ESPACIO \"Hall\" DE LAS PLANTAS 1 A 2 (COTAS 0.000 A 2.200): SUS PIEZAS DE LAS PLANTAS 1 Y 2 "
         "NO TIENEN EL MISMO CONTORNO; SU SUELO CUENTA 50.00 m2 DE MAS"},
        {"SOLO CUBRE", "ENTREPLANTAS"}};
    r.caso.esperado.piezasAltasSueltasCte = 1;
    return r;
  }
  return {{"entreplanta_sola",
           {baja, altillo, primera},
           {{"AC1015"}},
           {4, 3, 0, 0, {"Hall", "Oficina", "Altillo", "Planta primera"}}},
          {},
          {},
          {dicho, "  PLANTAS QUE ACABAN EN UN PLANO QUE SOLO CUBRE PARTE DE ELLAS (ENTREPLANTAS): 1"}};
}

// The block "ETIQUETA" of a room tag, its drawing and its attribute's definition on
// layer "0", added to the plan's BLOCKS section, and the entities given added to ENTITIES.
RETOQUE ConEtiquetas(const std::string& entidades) {
  return [entidades](const std::string& texto) {
    size_t desde = 0, hasta = 0, bloques = 0, finBloques = 0;
    if (!CuerpoDeSeccion(texto, "ENTITIES", desde, hasta) ||
        !CuerpoDeSeccion(texto, "BLOCKS", bloques, finBloques) || finBloques > desde)
      return std::string();
    return texto.substr(0, finBloques) +
           "0\nBLOCK\n5\nFF00\n8\n0\n2\nETIQUETA\n70\n2\n10\n0\n20\n0\n30\n0\n3\nETIQUETA\n"
           "0\nLWPOLYLINE\n5\nFF01\n8\n0\n90\n4\n70\n1\n10\n-0.6\n20\n-0.4\n10\n0.6\n20\n-0.4\n10\n0."
           "6\n20\n0.4\n"
           "10\n-0.6\n20\n0.4\n"
           "0\nATTDEF\n5\nFF02\n8\n0\n10\n0\n20\n0\n30\n0\n40\n0.3\n1\nSALA\n3\nNOMBRE\n2\nNOMBRE\n70\n0\n"
           "0\nENDBLK\n5\nFF03\n8\n0\n" +
           texto.substr(finBloques, hasta - finBloques) + entidades + texto.substr(hasta);
  };
}

// An office drawn across the origin, its names as CAD programs leave them: single-line
// texts of mirrored blocks exploded (extrusion (0, 0, -1), their x running the other way),
// one centred on its alignment point; room tags inserted on layer "0" whose name
// attribute lies on TEXTO_LIDER, one of them mirrored, with an area attribute on "0" and
// an invisible code on TEXTO_LIDER; and a tag inserted on TEXTO_LIDER whose attribute lies
// on "0", where the CAD program shows it on the tag's layer. Each room is named as drawn.
CASO_OFICINA NombresEnEspejoYEtiquetas() {
  PLANTA_DIBUJADA p;
  p.salas = {Rectangulo(0, 0, 10, 8), Rectangulo(-10, 0, 0, 8), Rectangulo(10, 0, 16, 8),
             Rectangulo(16, 0, 20, 8), Rectangulo(20, 0, 24, 8)};
  p.huecos = {{2, 0, 4, 0}};
  const std::string espejo = "210\n0\n220\n0\n230\n-1\n";
  const std::string entidades =
      "0\nTEXT\n5\nFFE0\n8\nTEXTO_LIDER\n10\n-3.9\n20\n3.85\n30\n0\n40\n0.3\n1\nSala "
      "A\n72\n1\n11\n-5\n21\n4\n"
      "31\n0\n" +
      espejo + "0\nTEXT\n5\nFFE1\n8\nTEXTO_LIDER\n10\n5\n20\n4\n30\n0\n40\n0.3\n1\nSala B\n" + espejo +
      "0\nINSERT\n5\nFFE2\n8\n0\n66\n1\n2\nETIQUETA\n10\n-13\n20\n4\n30\n0\n" + espejo +
      "0\nATTRIB\n5\nFFE3\n8\nTEXTO_LIDER\n10\n-13\n20\n4\n30\n0\n40\n0.3\n1\nDespacho\n2\nNOMBRE\n70\n0\n" +
      espejo + "0\nATTRIB\n5\nFFE4\n8\n0\n10\n-13\n20\n3\n30\n0\n40\n0.2\n1\n48.00 m2\n2\nAREA\n70\n0\n" +
      espejo + "0\nSEQEND\n5\nFFE5\n8\n0\n" +
      "0\nINSERT\n5\nFFE6\n8\n0\n66\n1\n2\nETIQUETA\n10\n18\n20\n4\n30\n0\n"
      "0\nATTRIB\n5\nFFE7\n8\nTEXTO_LIDER\n10\n17.6\n20\n3.9\n30\n0\n40\n0."
      "3\n1\nAseo\n2\nNOMBRE\n70\n0\n72\n1\n"
      "11\n18\n21\n4\n31\n0\n74\n2\n"
      "0\nATTRIB\n5\nFFE8\n8\nTEXTO_LIDER\n10\n18\n20\n3\n30\n0\n40\n0.2\n1\nA-12\n2\nCODIGO\n70\n1\n"
      "0\nSEQEND\n5\nFFE9\n8\n0\n"
      "0\nINSERT\n5\nFFEA\n8\nTEXTO_LIDER\n66\n1\n2\nETIQUETA\n10\n22\n20\n4\n30\n0\n"
      "0\nATTRIB\n5\nFFEB\n8\n0\n10\n22\n20\n4\n30\n0\n40\n0.3\n1\nAlmacen\n2\nNOMBRE\n70\n0\n"
      "0\nSEQEND\n5\nFFEC\n8\n0\n";
  CASO_OFICINA c{{"nombres_en_espejo_y_etiquetas",
                  {p},
                  {{"AC1015"}},
                  {5, 1, 0, 0, {"Sala A", "Sala B", "Despacho", "Aseo", "Almacen"}}},
                 {{0, ConEtiquetas(entidades)}},
                 {}};
  c.dichos = {
      "CAPA \"TEXTO_LIDER\", ATTRIB FFE8 EN (18.000, 3.000): ATTRIB NO SE LEE: ES UN ATRIBUTO "
      "INVISIBLE: SOLO SE LEEN LOS VISIBLES",
      "ENTIDADES DE LOS PLANOS DEJADAS FUERA O CAMBIADAS: 1\n  ENTIDADES QUE SU CAPA NO LEE: 1\n"};
  c.callados = {"NO ESTA DENTRO DE NINGUN ESPACIO", "QUE YA NOMBRA", "INSERT NO SE LEE", "P1_E"};
  c.nombradas = {{"Sala A", {5, 4}},
                 {"Sala B", {-5, 4}},
                 {"Despacho", {13, 4}},
                 {"Aseo", {18, 4}},
                 {"Almacen", {22, 4}}};
  return c;
}

// Radiology rooms drawn to their inner faces, the 0.4 m lead-lined wall between them left
// as a slit closed by corridors at both ends: the slit's faces are fa√ßade, as the guide's
// rule makes them, and the rooms are named with the gap and the area, in one list.
CASO_OFICINA MurosGruesosComoHuecos() {
  PLANTA_DIBUJADA p;
  p.salas = {Rectangulo(0, 0, 6, 5, "Rayos 1"), Rectangulo(6.4, 0, 12.4, 5, "Rayos 2"),
             Rectangulo(0, 5, 12.4, 7, "Pasillo norte"), Rectangulo(0, -2, 12.4, 0, "Pasillo sur")};
  p.huecos = {{1, -2, 3, -2}};
  return {
      {"muros_gruesos_como_huecos",
       {p},
       {{"AC1015"}},
       {4, 1, 0, 0, {"Rayos 1", "Rayos 2", "Pasillo norte", "Pasillo sur"}}},
      {},
      {},
      {"AVISO: 2 ESPACIOS TIENEN MUROS EXTERIORES FRENTE A OTRO ESPACIO DE SU PLANTA, A MENOS DE 1.000 m: "
       "ESOS 30.00 m2 SE ESCRIBEN COMO FACHADA, AL SOL Y AL VIENTO (UN LADO QUE NO COMPARTE OTRO ESPACIO "
       "ES EXTERIOR); SI ENTRE ELLOS HAY UN MURO GRUESO, DIBUJE LOS CONTORNOS HASTA SU EJE\n"
       "  PLANTA 1 (COTA 0.000), ESPACIO \"Rayos 1\": 15.00 m2 FRENTE A \"Rayos 2\" (A 0.400 m)\n"
       "  PLANTA 1 (COTA 0.000), ESPACIO \"Rayos 2\": 15.00 m2 FRENTE A \"Rayos 1\" (A 0.400 m)\n",
       "  ESPACIOS CON FACHADA FRENTE A OTRO ESPACIO A MENOS DE 1 m (UN MURO GRUESO DIBUJADO COMO HUECO): "
       "2"}};
}

// Names that differ as drawn are rooms of their own, however a file's letters fold them:
// "Sal√≥n" under "Salon", "Sala[[7]]" (the user's text) over "Sala"; and two bathrooms side
// by side, "Ba√±o" and "Bano", each on two storeys (a room per storey). Every output keeps a
// space for each room drawn, with its floor and loads.
CASO_OFICINA NombresQueSoloDifierenAlEscribirse() {
  PLANTA_DIBUJADA baja = Planta(0,
                                {Rectangulo(0, 0, 5, 5, "Sal\xF3n"), Rectangulo(5, 0, 10, 5, "Sala"),
                                 Rectangulo(10, 0, 15, 5, "Ba\xF1o"), Rectangulo(15, 0, 20, 5, "Bano")},
                                {{1, 0, 3, 0}});
  const PLANTA_DIBUJADA primera =
      Planta(3, {Rectangulo(0, 0, 5, 5, "Salon"), Rectangulo(5, 0, 10, 5, "Sala[[7]]"),
                 Rectangulo(10, 0, 15, 5, "Ba\xF1o"), Rectangulo(15, 0, 20, 5, "Bano")});
  CASO_OFICINA c{{"nombres_que_solo_difieren_al_escribirse",
                  {baja, primera},
                  {{"AC1015"}},
                  {8,
                   1,
                   0,
                   0,
                   {"Salon (2)", "Sala", "Bano (2)[[1]]", "Bano[[1]]", "Salon", "Sala[[7]]", "Bano (2)[[2]]",
                    "Bano[[2]]"}}},
                 {},
                 {}};
  c.dichos = {
      "EL NOMBRE DEL ESPACIO \"Sal\xC3\xB3n\" SE ESCRIBIRIA EN EL PROYECTO COMO EL DE OTRO ESPACIO "
      "(\"Salon\"): SE ESCRIBE \"Salon (2)\"",
      // A namesake's piece is told by the name drawn, never by the number the run gave it.
      "EL NOMBRE DEL ESPACIO \"Ba\xC3\xB1o\" (PIEZA 2 DE LAS DE ESE NOMBRE) SE ESCRIBIRIA EN EL PROYECTO "
      "COMO EL DE OTRO ESPACIO (\"Bano\"): SE ESCRIBE \"Bano (2)[[2]]\"",
      "  ESPACIOS CON OTRO NOMBRE EN EL PROYECTO: 3"};
  c.caso.porPlanta = {"Ba\xF1o", "Bano"};
  c.callados = {"LOS ESPACIOS \"Sala", "LOS ESPACIOS \"Sal\xC3\xB3n", "LOS ESPACIOS \"Salon"};
  c.nombradas = {{"Salon (2)", {2, 2}},
                 {"Salon", {2, 2}},
                 {"Sala[[7]]", {7, 2}},
                 {"Bano (2)[[1]]", {12, 2}},
                 {"Bano[[2]]", {17, 2}}};
  return c;
}

// One storey with names that differ only in letter case, a typed piece's number beside
// a name, namesakes, and the names the IDFs give the building's own zone lists. The
// project holds one name per room, letter case aside, which Trazor's IDF and every IDF
// Vorlant composes from it take as they stand (each rename told once); the unified
// tool's file is written too, its template's names taken first.
CASO_OFICINA UnaRespuestaParaNombresQueSoloDifierenEnMayusculas() {
  const char* dibujados[] = {"Sal\xF3n", "Salon",   "SAL\xD3N", "Sala[[1]]", "Sala",
                             "Ba\xF1o",  "Ba\xF1o", "EDIFICIO", "planta_1",  "Residencial"};
  std::vector<SALA> salas;
  for (size_t i = 0; i < std::size(dibujados); ++i)
    salas.push_back(
        Rectangulo(5.0 * static_cast<double>(i), 0, 5.0 * static_cast<double>(i) + 5, 5, dibujados[i]));
  PLANTA_DIBUJADA baja = Planta(0, salas, {{1, 0, 3, 0}});
  CASO_OFICINA c{{"una_respuesta_para_nombres_que_solo_difieren_en_mayusculas",
                  {baja},
                  {{"AC1015"}},
                  {10,
                   1,
                   0,
                   0,
                   {"Salon (2)", "Salon", "SALON (3)", "Sala[[1]]", "Sala", "Bano[[1]]", "Bano[[2]]",
                    "EDIFICIO (2)", "planta_1 (2)", "Residencial"}}},
                 {},
                 {}};
  // The unified tool's template holds conditions named "Residencial": the room steps aside
  // there, and there only.
  c.caso.esperado.localesRenombradosHulc = 1;
  c.caso.esperado.nombresHulc = {{"Residencial", "Residencial[[1]]"}};
  c.dichos = {
      "EL NOMBRE DEL ESPACIO \"SAL\xC3\x93N\" SOLO SE DISTINGUE POR MAYUSCULAS DEL DE OTRO ESPACIO, Y "
      "ENERGYPLUS NO LAS DISTINGUE: SE ESCRIBE \"SALON (3)\"",
      "EL NOMBRE DEL ESPACIO \"EDIFICIO\" ES EN ENERGYPLUS EL DE UNA LISTA DE ZONAS DEL EDIFICIO: SE "
      "ESCRIBE \"EDIFICIO (2)\"",
      "  ESPACIOS CON OTRO NOMBRE EN EL PROYECTO: 4"};
  c.callados = {"ESPACIOS CON OTRO NOMBRE EN EL ARCHIVO DE ENERGYPLUS", "Bano[[3]]", "Bano (2)"};
  c.nombradas = {{"Salon (2)", {2, 2}}, {"Salon", {7, 2}}, {"SALON (3)", {12, 2}}, {"EDIFICIO (2)", {37, 2}}};
  return c;
}

// A room tag of the block "ETIQUETA" inserted on TEXTO_LIDER at (x, y), its attributes on
// layer "0" one under the other: number, name and area, as public-works offices tag rooms.
std::string EtiquetaDeLocal(const std::string& handle, double x, double y, const std::string& numero,
                            const std::string& nombre, const std::string& superficie) {
  const std::string px = plataforma::FormateaNumero(x);
  std::string r = "0\nINSERT\n5\n" + handle + "0\n8\nTEXTO_LIDER\n66\n1\n2\nETIQUETA\n10\n" + px + "\n20\n" +
                  plataforma::FormateaNumero(y) + "\n30\n0\n";
  const std::pair<const char*, std::string> atributos[] = {
      {"NUMERO", numero}, {"NOMBRE", nombre}, {"SUPERFICIE", superficie}};
  for (size_t i = 0; i < std::size(atributos); ++i)
    r += "0\nATTRIB\n5\n" + handle + std::to_string(i + 1) + "\n8\n0\n10\n" + px + "\n20\n" +
         plataforma::FormateaNumero(y + 0.5 - 0.5 * static_cast<double>(i)) + "\n30\n0\n40\n0.3\n1\n" +
         atributos[i].second + "\n2\n" + atributos[i].first + "\n70\n0\n";
  return r + "0\nSEQEND\n5\n" + handle + "9\n8\n0\n";
}

// An MTEXT on TEXTO_LIDER at (x, y), its text in chunks of 250 characters (group 3) before
// its last part (group 1), as a DXF keeps a long one.
std::string MtextEnTrozos(const std::string& handle, double x, double y, const std::string& texto) {
  std::string r = "0\nMTEXT\n5\n" + handle + "\n8\nTEXTO_LIDER\n10\n" + plataforma::FormateaNumero(x) +
                  "\n20\n" + plataforma::FormateaNumero(y) + "\n30\n0\n40\n0.3\n41\n4\n";
  size_t i = 0;
  for (; texto.size() - i > 250; i += 250) r += "3\n" + texto.substr(i, 250) + "\n";
  return r + "1\n" + texto.substr(i) + "\n";
}

// A small primary school drawn as a public-works office draws it, its ground floor at
// +0.45 (levels 0.45 and 3.95): rooms named by tags of three attributes (number, name and
// area) and by MTEXT with the area, the number or a whole stamp of finishes under the name
// (longer than a DXF group); on the upper plan the gym's void labelled "HUECO GIMNASIO" and
// the hall's "VACIO SOBRE VESTIBULO". Each room takes its name, each void joins the room
// under it as one double height whose upper floor does not count, every output holds each
// storey's floor once (756 and 180 m2), and the run says what it read, once per plan, and
// that the ground floor stands over the outside air.
TEST(EscuelaDeObraPublica, CadaPlantaConSuSuelo) {
  const std::vector<SALA> contornos = {Rectangulo(0, 0, 24, 18), Rectangulo(24, 0, 36, 12),
                                       Rectangulo(24, 12, 36, 18), Rectangulo(36, 0, 42, 18)};
  PLANTA_DIBUJADA baja = Planta(0.45, contornos, {{2, 0, 8, 0}, {26, 0, 30, 0}, {37, 0, 39, 0}});
  PLANTA_DIBUJADA primera = Planta(3.95, contornos, {{26, 18, 30, 18}, {37, 18, 39, 18}});
  const std::string ficha =
      "{\\fArial|b1|i0|c0|p34;ASEOS Y\\PVESTUARIOS}\\P{\\fArial|b0|i0|c0|p34;\\H0.8x;(0.04)}\\P"
      "{\\fArial|b0|i0|c0|p34;\\H0.8x;S = 108,00 m\xB2}\\P"
      "{\\fArial|b0|i0|c0|p34;\\H0.7x;Suelo: gres porcelanico antideslizante clase 3 sobre mortero}\\P"
      "{\\fArial|b0|i0|c0|p34;\\H0.7x;Paredes: alicatado de azulejo blanco hasta el techo}\\P"
      "{\\fArial|b0|i0|c0|p34;\\H0.7x;Techo: falso techo registrable de placa de yeso}\\P"
      "{\\fArial|b0|i0|c0|p34;\\H0.7x;h = 2,50}";
  ASSERT_GT(ficha.size(), 250u);
  const std::string abajo = EtiquetaDeLocal("FE1", 12, 9, "0.01", "GIMNASIO", "432,00 m\xB2") +
                            MtextEnTrozos("FE20", 30, 6,
                                          "{\\fArial|b1;VEST\xCD"
                                          "BULO}\\P(0.02)\\P144,00 m\xB2") +
                            EtiquetaDeLocal("FE3", 30, 15, "0.03", "AULA 1", "72,00 m\xB2") +
                            MtextEnTrozos("FE40", 39, 9, ficha);
  const std::string arriba =
      MtextEnTrozos("FE50", 12, 9, "HUECO GIMNASIO") +
      "0\nTEXT\n5\nFE60\n8\nTEXTO_LIDER\n10\n28\n20\n6\n30\n0\n40\n0.3\n1\nVAC\xCDO SOBRE VEST\xCD"
      "BULO\n" +
      EtiquetaDeLocal("FE7", 30, 15, "1.01", "AULA 2", "72,00 m\xB2") +
      MtextEnTrozos("FE80", 39, 9, "ASEOS PLANTA 1\\P108,00 m2");
  CarpetaDePrueba carpeta;
  const std::vector<std::string> planos = {"p0.dxf", "p1.dxf"};
  const std::pair<const PLANTA_DIBUJADA*, std::string> dibujos[] = {{&baja, abajo}, {&primera, arriba}};
  for (size_t i = 0; i < planos.size(); ++i) {
    ASSERT_TRUE(EscribePlano(*dibujos[i].first, {"AC1015"}, carpeta / planos[i]));
    const std::string retocado = ConEtiquetas(dibujos[i].second)(Lee(carpeta / planos[i]));
    ASSERT_FALSE(retocado.empty());
    ASSERT_TRUE(plataforma::EscribeFicheroAtomico(carpeta / planos[i], retocado));
  }
  // The building as the names are read: each void one room with the room under it.
  CASO leido;
  leido.plantas = {baja, primera};
  leido.alturaUltima = 3.5;
  const char* nombres[2][4] = {{"GIMNASIO", "VESTIBULO", "AULA 1", "ASEOS Y VESTUARIOS"},
                               {"GIMNASIO", "VESTIBULO", "AULA 2", "ASEOS PLANTA 1"}};
  for (size_t i = 0; i < 2; ++i)
    for (size_t k = 0; k < 4; ++k) leido.plantas[i].salas[k].nombre = nombres[i][k];
  const GEOMETRIA_DIBUJADA g = Geometria(leido);
  ASSERT_DOUBLE_EQ(g.dobleEncima[0], 576.0);
  ESPERADO e{8,
             5,
             0,
             0,
             {"GIMNASIO[[1]]", "GIMNASIO[[2]]", "VESTIBULO[[1]]", "VESTIBULO[[2]]", "AULA 1", "AULA 2",
              "ASEOS Y VESTUARIOS", "ASEOS PLANTA 1"}};
  std::string dicho;
  EjecutaYComprueba(carpeta, g, 3.5, false, e, planos, true, &dicho);
  for (const std::string linea :
       {"PLANO \"p0.dxf\": 2 ETIQUETAS DE LOCAL CON LOS ATRIBUTOS \"NUMERO\", \"NOMBRE\", \"SUPERFICIE\" "
        "NOMBRAN "
        "SU ESPACIO CON EL ATRIBUTO \"NOMBRE\" (COMO \"GIMNASIO\"; NO SE LEEN \"0.01\", \"432,00 m",
        "PLANO \"p0.dxf\": EN 2 TEXTOS DE NOMBRE SE DEJAN FUERA DEL NOMBRE LAS LINEAS QUE SOLO DAN UNA "
        "SUPERFICIE, UN NUMERO O UN CODIGO DE LOCAL",
        "PLANO \"p0.dxf\": EN 1 TEXTO DE NOMBRE SE DEJAN FUERA DEL NOMBRE LOS ACABADOS, LA ALTURA Y EL USO",
        "QUE NOMBRA \"ASEOS Y VESTUARIOS\"", "PLANO \"p1.dxf\": 1 ETIQUETA DE LOCAL CON LOS ATRIBUTOS",
        "PLANO \"p1.dxf\": EN 1 TEXTO DE NOMBRE SE DEJAN FUERA DEL NOMBRE LAS LINEAS QUE SOLO DAN UNA "
        "SUPERFICIE",
        "LOS ESPACIOS \"GIMNASIO\" DE LA PLANTA 1 (COTA 0.450) Y DE LA PLANTA 2 (COTA 3.950) SE TOMAN COMO "
        "UN "
        "SOLO ESPACIO DE DOBLE ALTURA (432.00 m2",
        "LOS ESPACIOS \"VEST\xC3\x8D"
        "BULO\" DE LA PLANTA 1 (COTA 0.450) Y DE LA PLANTA 2 (COTA 3.950) SE TOMAN COMO "
        "UN SOLO ESPACIO DE DOBLE ALTURA (144.00 m2",
        "AVISO: LA PLANTA 1 (COTA 0.450), LA MAS BAJA, ESTA SOBRE EL NIVEL 0: EL SUELO DE SUS 4 ESPACIOS, "
        "756.00 m2, SE ESCRIBE SOBRE EL AIRE EXTERIOR"})
    EXPECT_NE(dicho.find(linea), std::string::npos) << linea << "\n" << dicho;
  for (const std::string linea : {"QUE YA NOMBRA OTRO TEXTO", "NO ESTA DENTRO DE NINGUN ESPACIO", "P1_E",
                                  "P2_E", "\"HUECO", "\"VAC", "de yeso", "SE CORTA"})
    EXPECT_EQ(dicho.find(linea), std::string::npos) << linea << "\n" << dicho;
}

// A two-storey office drawn by a public-works office: on both plans, one over the other,
// the hall stamped with its code on a line of its own ("0.01\PVESTÕBULO\P40,00 m≤" under
// "1.01\PVESTÕBULO\P40,00 m≤") and the office tagged NUMERO / NOMBRE. The codes tell the
// rooms apart: each storey keeps its floor in every output, no double height is made, the
// names stay clean and the project keeps each room's code.
TEST(OficinaConSellosCodificados, CadaPlantaConSuSuelo) {
  const std::vector<SALA> contornos = {Rectangulo(0, 0, 10, 4), Rectangulo(10, 0, 16, 4)};
  PLANTA_DIBUJADA baja = Planta(0, contornos, {{2, 0, 6, 0}, {11, 0, 13, 0}});
  PLANTA_DIBUJADA primera = Planta(3, contornos, {{2, 0, 6, 0}, {11, 0, 13, 0}});
  const std::string abajo = MtextEnTrozos("FE10", 5, 2,
                                          "0.01\\PVEST\xCD"
                                          "BULO\\P40,00 m\xB2") +
                            EtiquetaDeLocal("FE2", 13, 2, "0.02", "DESPACHO", "24,00 m\xB2");
  const std::string arriba = MtextEnTrozos("FE30", 5, 2,
                                           "1.01\\PVEST\xCD"
                                           "BULO\\P40,00 m\xB2") +
                             EtiquetaDeLocal("FE4", 13, 2, "1.02", "DESPACHO", "24,00 m\xB2");
  CarpetaDePrueba carpeta;
  const std::vector<std::string> planos = {"p0.dxf", "p1.dxf"};
  const std::pair<const PLANTA_DIBUJADA*, std::string> dibujos[] = {{&baja, abajo}, {&primera, arriba}};
  for (size_t i = 0; i < planos.size(); ++i) {
    ASSERT_TRUE(EscribePlano(*dibujos[i].first, {"AC1015"}, carpeta / planos[i]));
    const std::string retocado = ConEtiquetas(dibujos[i].second)(Lee(carpeta / planos[i]));
    ASSERT_FALSE(retocado.empty());
    ASSERT_TRUE(plataforma::EscribeFicheroAtomico(carpeta / planos[i], retocado));
  }
  // The building as the codes read it: four rooms, each with its own floor.
  CASO leido;
  leido.plantas = {baja, primera};
  leido.alturaUltima = 3;
  const char* nombres[2][2] = {{"VESTIBULO 0.01", "DESPACHO 0.02"}, {"VESTIBULO 1.01", "DESPACHO 1.02"}};
  for (size_t i = 0; i < 2; ++i)
    for (size_t k = 0; k < 2; ++k) leido.plantas[i].salas[k].nombre = nombres[i][k];
  const GEOMETRIA_DIBUJADA g = Geometria(leido);
  ESPERADO e{4, 4, 0, 0, {"VESTIBULO[[1]]", "VESTIBULO[[2]]", "DESPACHO[[1]]", "DESPACHO[[2]]"}};
  std::string dicho;
  EjecutaYComprueba(carpeta, g, 3, false, e, planos, true, &dicho);
  for (const std::string linea : {"DOBLE ALTURA", "SIN NOMBRE", "QUE NOMBRA \"0.01",
                                  "\"VEST\xC3\x8D"
                                  "BULO 40"})
    EXPECT_EQ(dicho.find(linea), std::string::npos) << linea << "\n" << dicho;
  XML_PROYECTO p;
  ASSERT_TRUE(XML2OBJ(carpeta / "Edificio.xml", &p, true).leer());
  std::vector<XML_BASE*> locales;
  p.objetos_de_tipo("LOCAL", locales);
  std::set<std::string> codigos;
  for (XML_BASE* b : locales)
    static_cast<XML_LOCAL*>(b)->cada_variable([&](const VISTA_VBLE& v) {
      if (v.name() == TEXTO_COMUN(plataforma::ATRIBUTO_CODIGO_LOCAL)) {
        std::string t;
        v.anadir_valor(t);
        codigos.insert(b->name + " " + t);
      }
    });
  EXPECT_EQ(codigos, (std::set<std::string>{"VESTIBULO[[1]] 0.01", "VESTIBULO[[2]] 1.01",
                                            "DESPACHO[[1]] 0.02", "DESPACHO[[2]] 1.02"}));
  // The results DXF labels each room under its code.
  const std::string resultados = Lee(carpeta / "Edificio.dxf");
  EXPECT_NE(resultados.find("\n1.01\\PVEST"), std::string::npos);
}

// A developer's stamp block (NUM / DEPENDENCIA / SUP_UTIL / ACABADO) inserted with its
// attributes on layer "0", as such blocks usually sit: no room is named, and the run says
// so per plan, with the stamps found inside the rooms and how to mend them, and counts it.
TEST(SellosEnLaCapa0, LosEspaciosSinNombreSeDicen) {
  const std::vector<SALA> contornos = {Rectangulo(0, 0, 10, 4), Rectangulo(10, 0, 16, 4)};
  PLANTA_DIBUJADA baja = Planta(0, contornos, {{2, 0, 6, 0}, {11, 0, 13, 0}});
  auto sello = [](const std::string& h, double x, const std::string& num, const std::string& dep) {
    std::string r = "0\nINSERT\n5\n" + h + "\n8\n0\n66\n1\n2\nETIQUETA\n10\n" +
                    plataforma::FormateaNumero(x) + "\n20\n2\n30\n0\n";
    const std::pair<const char*, std::string> atributos[] = {
        {"NUM", num}, {"DEPENDENCIA", dep}, {"SUP_UTIL", "24,00 m2"}, {"ACABADO", "Tarima"}};
    for (size_t i = 0; i < std::size(atributos); ++i)
      r += "0\nATTRIB\n5\n" + h + std::to_string(i + 1) + "\n8\n0\n10\n" + plataforma::FormateaNumero(x) +
           "\n20\n" + std::to_string(2 - static_cast<int>(i) / 2) + "\n30\n0\n40\n0.3\n1\n" +
           atributos[i].second + "\n2\n" + atributos[i].first + "\n70\n0\n";
    return r + "0\nSEQEND\n5\n" + h + "9\n8\n0\n";
  };
  CarpetaDePrueba carpeta;
  ASSERT_TRUE(EscribePlano(baja, {"AC1015"}, carpeta / "p0.dxf"));
  const std::string retocado = ConEtiquetas(sello("FE1", 5, "1", "SAL\xD3N") +
                                            sello("FE2", 13, "2", "DOBLE ALTURA"))(Lee(carpeta / "p0.dxf"));
  ASSERT_FALSE(retocado.empty());
  ASSERT_TRUE(plataforma::EscribeFicheroAtomico(carpeta / "p0.dxf", retocado));
  CASO leido;
  leido.plantas = {baja};
  leido.alturaUltima = 3;
  leido.plantas[0].salas[0].nombre = "P1_E1";
  leido.plantas[0].salas[1].nombre = "P1_E2";
  ESPERADO e{2, 2, 0, 0, {"P1_E1", "P1_E2"}};
  std::string dicho;
  EjecutaYComprueba(carpeta, Geometria(leido), 3, false, e, {"p0.dxf"}, true, &dicho);
  for (const std::string linea :
       {"AVISO: PLANO \"p0.dxf\", CAPA \"LIDER\": 2 ESPACIOS SIN NOMBRE", "INSERT FE1",
        "DEL BLOQUE \"ETIQUETA\": NUM \"1\", DEPENDENCIA \"SAL", "DEPENDENCIA \"DOBLE ALTURA\"",
        "PASELOS (O LOS ATRIBUTOS DE LAS ETIQUETAS) A UNA CAPA CUYO NOMBRE CONTENGA \"TEXTO_LIDER\"",
        "ENTIDADES DE LOS PLANOS DEJADAS FUERA O CAMBIADAS: 2\n  ESPACIOS SIN NOMBRE (P<PLANTA>_E<ESPACIO>): "
        "2\n"})
    EXPECT_NE(dicho.find(linea), std::string::npos) << linea << "\n" << dicho;
}

INSTANTIATE_TEST_SUITE_P(Casos, PlanosDeOficina,
                         ::testing::Values(CapasYBloques(), NombresConCodigos(), EnMilimetros(),
                                           VentanasHastaElTecho(), Entreplanta(false), Entreplanta(true),
                                           NombresEnEspejoYEtiquetas(), MurosGruesosComoHuecos(),
                                           NombresQueSoloDifierenAlEscribirse(),
                                           UnaRespuestaParaNombresQueSoloDifierenEnMayusculas()),
                         [](const ::testing::TestParamInfo<CASO_OFICINA>& i) {
                           return std::string(i.param.caso.nombre);
                         });

}  // namespace
