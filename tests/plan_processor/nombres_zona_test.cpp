// How zone texts become names: the lines of an MTEXT that name, the attribute of a room tag
// that names, which names label a void over the room below; and the review of blocks nested
// many times over, which looks into each block once.
#include "ayuda_modelos.h"
#include "colectores.h"
#include "importa_planta.h"
#include "contexto_ejecucion.h"
#include "ejecucion.h"
#include "nombres_zona.h"
#include "revisa_capas.h"

#include "comun/ficheros.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A room stamp of 366 characters as an office's template writes it: the name, its area
// and its finishes as paragraphs with font codes.
const std::string FICHA =
    "{\\fArial|b1|i0|c0|p34;Dormitorio principal}\\P{\\fArial|b0|i0|c0|p34;\\H0.8x;S = 14,20 m\xB2}\\P"
    "{\\fArial|b0|i0|c0|p34;\\H0.7x;Suelo: tarima flotante de roble sobre l\xE1mina anti-impacto}\\P"
    "{\\fArial|b0|i0|c0|p34;\\H0.7x;Paredes: enlucido de yeso y pintura plastica lisa}\\P"
    "{\\fArial|b0|i0|c0|p34;\\H0.7x;Techo: falso techo de placa de yeso laminado}\\P"
    "{\\fArial|b0|i0|c0|p34;\\H0.7x;h = 2,50}";

// Every kind of stamp through the reading of its name and code, as offices write them:
// codes, areas, finishes, heights and uses in any order and abbreviation; what names
// nothing; a cut; void labels. The stamps that read right before read as before.
TEST(NombreZona, TablaDeSellos) {
  const struct {
    std::string texto, nombre;
    std::string codigo = {};
    int datos = 0, sello = 0;
    bool vacio = false, cortado = false;
  } casos[] = {
      // A code on a line of its own, before or after the name, in brackets or not.
      {"0.01\\PVEST\xCD"
       "BULO\\P40,00 m\xB2",
       "VEST\xCD"
       "BULO",
       "0.01", 2},
      {"VEST\xCD"
       "BULO\\P0.01",
       "VEST\xCD"
       "BULO",
       "0.01", 1},
      {"(0.01)\\PGIMNASIO\\P432,00 m\xB2", "GIMNASIO", "0.01", 2},
      {"SALA\\P1", "SALA", "1", 1},
      {"A1\\PDORMITORIO\\P12 m\\S2^;", "DORMITORIO", "A1", 2},
      {"N\xBA 12\\PDESPACHO", "DESPACHO", "12", 1},
      // A code on the name's line, before it; a hotel's room code is no height.
      {"0.01 GIMNASIO", "GIMNASIO", "0.01", 1},
      {"H101 HABITACION DOBLE 24,50 m\xB2", "HABITACION DOBLE", "H101", 2},
      {"(0.02) ASEO", "ASEO", "0.02", 1},
      // Short names with a number are names.
      {"WC 1\\P3,20 m\xB2", "WC 1", "", 1},
      {"BOX 1\\P12,00 m2", "BOX 1", "", 1},
      {"HAB 101", "HAB 101"},
      {"UCI 3", "UCI 3"},
      {"S.U.M. 1\\P80 m2", "S.U.M. 1", "", 1},
      {"C-1\\P9,00 m2", "C-1", "", 1},
      {"AULA 1.01", "AULA 1.01"},
      {"SALA 1: REUNIONES", "SALA 1: REUNIONES"},
      // Areas as offices write them, on their own line or after the name.
      {"COCINA\\PSup. constr.: 11,20 m\xB2", "COCINA", "", 1},
      {"COCINA\\PS. const.: 11,20 m2", "COCINA", "", 1},
      {"BA\xD1O\\PSuperf. \xFAtil: 9,00 m\xB2", "BA\xD1O", "", 1},
      {"BA\xD1O\\PSup. \xFAtil (m\xB2): 9,00", "BA\xD1O", "", 1},
      {"ASEO\\P9,00 m\xB2 \xFAtiles", "ASEO", "", 1},
      {"ASEO\\PSu: 8,00 m\xB2 (50%)", "ASEO", "", 1},
      {"DESPENSA\\P(3,10 m\xB2)", "DESPENSA", "", 1},
      {"ESTAR\\PS. construida:\\P24,50", "ESTAR", "", 2},
      {"ESTAR\\PA = 24,50", "ESTAR", "", 1},
      {"TRASTERO\\~\\~\\~5,40 m\xB2", "TRASTERO", "", 1},
      {"SALA DE ESPERA\\PS = 48,20", "SALA DE ESPERA", "", 1},
      {"{\\fArial|b1;AULA 2}\\P{\\H0.7x;48.20 m2}", "AULA 2", "", 1},
      {"SALA DE\\PPROFESORES\\P(0.12)\\PSup. \xFAtil: 36,00 m\xB2", "SALA DE PROFESORES", "0.12", 2},
      {"ESTAR\\P24,50 m\\U+00B2", "ESTAR", "", 1},
      {"DORMITORIO\\PS.\xDA.: 12,00", "DORMITORIO", "", 1},
      {"COCINA\\PS.\xDA. 8,20", "COCINA", "", 1},
      {"Dorm. 2\\PSu: 9,80 m\xB2", "Dorm. 2", "", 1},
      {"DESPACHO\\P(P.B.-03)", "DESPACHO", "P.B.-03", 1},
      // Finishes, heights and uses, keyed or not, in any order; a height first.
      {"COCINA\\PSoler\xED"
       "a: gres\\PPav.: tarima",
       "COCINA", "", 0, 2},
      {"DORMITORIO\\PAcab.: tarima\\PRevest.: pintura\\PF.T.: escayola", "DORMITORIO", "", 0, 3},
      {"BA\xD1O\\PAlicatado hasta techo\\PPintura: pl\xE1stica lisa", "BA\xD1O", "", 0, 2},
      {"SALA\\PAlt. libre: 2,50 m", "SALA", "", 0, 1},
      {"SALA\\PAltura de techo: 2,70", "SALA", "", 0, 1},
      {"SALA\\Ph=2,50 (falso techo)", "SALA", "", 0, 1},
      {"h = 2,70\\PGIMNASIO\\P432,00 m2", "GIMNASIO", "", 1, 1},
      {"COCINA\\PH = 2,60 m", "COCINA", "", 0, 1},
      {"DESPACHO 1\\PUso: administrativo", "DESPACHO 1", "", 0, 1},
      {"Uso: DORMITORIO\\P12 m2", "DORMITORIO", "", 1, 1},
      {"ZONA DE ESPERA\\PAforo: 20 personas", "ZONA DE ESPERA", "", 0, 1},
      {"LAVANDERIA\\Pcota +0,45", "LAVANDERIA", "", 0, 1},
      // A stamp longer than a DXF group, read whole: its name wrapped, lines after the
      // finishes left out with them.
      {FICHA, "Dormitorio principal", "", 1, 4},
      {"Suelo: tarima flotante\\Psobre l\xE1mina\\PDORMITORIO", "DORMITORIO", "", 0, 2},
      // A name wrapped at its hyphen, and other wraps.
      {"SAL\xD3N-\\PCOMEDOR", "SAL\xD3N-COMEDOR"},
      {"SALA DE\\PPROFESORES", "SALA DE PROFESORES"},
      {"Despacho 3\\P(Direccion)", "Despacho 3 (Direccion)"},
      {"{\\H0.7x;\\C1;\\LAula} 2\\l\\P", "Aula 2"},
      // What names nothing: no visible character, or only an area, a finish or a height.
      {"{\\fArial|b0|i0;\\H0.2x;}", ""},
      {"\\P\\P", ""},
      {"\\~", ""},
      {"{ }", ""},
      {"\xA0", ""},
      {"432,00 m\xB2", "", "", 1},
      {"Suelo: gres\\Ph=2,60", "", "", 0, 2},
      // A code alone is the room's name.
      {"0.01\\P432,00 m2", "0.01", "", 1},
      {"A1", "A1"},
      // Plain texts that name stay as written.
      {"  Sala  de estar ", "  Sala  de estar "},
      // Void labels.
      {"HUECO GIMNASIO", "HUECO GIMNASIO", "", 0, 0, true},
      {"VAC\xCDO SOBRE VEST\xCD"
       "BULO\\P144,00 m\xB2",
       "VAC\xCDO SOBRE VEST\xCD"
       "BULO",
       "", 1, 0, true},
      {"{\\H0.3;DOBLE}\\PALTURA", "DOBLE ALTURA", "", 0, 0, true},
      {"DOBLE_ALTURA", "DOBLE_ALTURA", "", 0, 0, true},
      {"HUECOS", "HUECOS"},
      {"SALA DOBLE ALTURA", "SALA DOBLE ALTURA"},
      // Too long a name is cut at a word's end and marked by the whole name.
      {std::string(60, 'A') + " " + std::string(60, 'B'), std::string(60, 'A') + "~", "", 0, 0, false, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    const LECTURA_NOMBRE l = LeeNombreDeZona(c.texto);
    if (c.cortado) EXPECT_EQ(l.nombre.substr(0, c.nombre.size()), c.nombre);
    else EXPECT_EQ(l.nombre, c.nombre);
    EXPECT_EQ(l.nombra, !c.nombre.empty());
    EXPECT_EQ(l.codigo, c.codigo);
    EXPECT_EQ(l.datos, c.datos);
    EXPECT_EQ(l.sello, c.sello);
    EXPECT_EQ(l.cortado, c.cortado);
    EXPECT_EQ(EsNombreDeVacio(l.nombre), c.vacio);
  }
}

// Names that differ only past the cut stay different; one name cut twice is one name.
TEST(NombreZona, UnCorteNoIgualaNombres) {
  const std::string comun(98, 'S');
  const std::string a = LeeNombreDeZona(comun + " PLANTA ALTA").nombre;
  const std::string b = LeeNombreDeZona(comun + " PLANTA BAJA").nombre;
  EXPECT_LE(a.size(), LARGO_NOMBRE_ZONA);
  EXPECT_NE(a, b);
  EXPECT_EQ(a, LeeNombreDeZona(comun + " PLANTA ALTA").nombre);
}

TEST(NombreZona, ClaseDeCadaLinea) {
  const struct {
    const char* linea;
    CLASE_LINEA clase;
  } casos[] = {
      {"432,00 m\xB2", CLASE_LINEA::SUPERFICIE},
      {"S = 48,20", CLASE_LINEA::SUPERFICIE},
      {"SUPERFICIE 1.234,50 m2", CLASE_LINEA::SUPERFICIE},
      {"Sup. \xFAtil: 12,5 m2", CLASE_LINEA::SUPERFICIE},
      {"(0.01)", CLASE_LINEA::CODIGO},
      {"[B.12]", CLASE_LINEA::CODIGO},
      {"P1-03", CLASE_LINEA::CODIGO},
      {"12", CLASE_LINEA::CODIGO},
      {"H101", CLASE_LINEA::CODIGO},
      {"Suelo: gres", CLASE_LINEA::ACABADO},
      {"Falso techo: escayola", CLASE_LINEA::ACABADO},
      {"Revestimientos: alicatado", CLASE_LINEA::ACABADO},
      {"H=2.50 m", CLASE_LINEA::ALTURA},
      {"Altura libre: 2,60 m", CLASE_LINEA::ALTURA},
      {"2,50 m", CLASE_LINEA::ALTURA},
      {"Uso: oficina", CLASE_LINEA::USO},
      {"SUELO TECNICO", CLASE_LINEA::NOMBRE},
      {"TECHO", CLASE_LINEA::NOMBRE},
      {"Sala: juntas", CLASE_LINEA::NOMBRE},
      {"HALL", CLASE_LINEA::NOMBRE},
      {"h", CLASE_LINEA::NOMBRE},
      {"S.U.M.", CLASE_LINEA::NOMBRE},
      {"Planta 2", CLASE_LINEA::NOMBRE},
      {"PINTURA", CLASE_LINEA::NOMBRE},
      {"ASEO 3", CLASE_LINEA::NOMBRE},
      {"", CLASE_LINEA::VACIA},
  };
  for (const auto& c : casos) EXPECT_EQ(ClaseDeLinea(c.linea), c.clase) << c.linea;
}

// The attribute that names among a room tag's, by its tag's words whatever their order,
// and the code beside it.
TEST(NombreZona, EtiquetasDeLocal) {
  const struct {
    std::vector<ATRIBUTO_ETIQUETA> atributos;
    int nombra;
    std::string codigo;
  } casos[] = {
      {{{"NUMERO", "0.01"}, {"NOMBRE", "GIMNASIO"}, {"SUPERFICIE", "432,00 m\xB2"}}, 1, "0.01"},
      {{{"SUPERFICIE", "432,00 m\xB2"}, {"NOMBRE", "GIMNASIO"}, {"NUMERO", "0.01"}}, 1, "0.01"},
      {{{"NUM", "1.01"}, {"Denominaci\xF3n", "Aula 3"}, {"SUP", "48,20 m2"}}, 1, "1.01"},
      {{{"ROOM_NUMBER", "101"}, {"ROOM_NAME", "OFFICE"}}, 1, "101"},
      {{{"NOMBRE_LOCAL", "ALMACEN"}, {"USO", "ALMACEN GENERAL"}}, 0, ""},
      {{{"CODIGO", "0.05"}, {"USO", "COCINA"}, {"AREA", "20 m2"}}, 1, "0.05"},
      {{{"LOCAL", "0.05"}, {"TEXTO", "COCINA"}}, 1, "0.05"},
      {{{"NOMBRE", ""}, {"NUMERO", "0.07"}, {"SUPERFICIE", "9 m2"}}, 1, ""},
      {{{"NUMERO", "0.01"}}, 0, ""},
      {{{"A", ""}, {"B", " "}}, -1, ""},
      // Tags of what holds the room, or of its data, name nothing.
      {{{"PLANTA", "PB"}, {"NOM", "RECEPCION"}}, 1, ""},
      {{{"SUELO", "Tarima"}, {"DESCRIP", "DORMITORIO 2"}, {"ALTURA", "2,50"}}, 1, ""},
      {{{"DEPARTAMENTO", "CARDIOLOGIA"}, {"ESTANCIA", "CONSULTA"}}, 1, ""},
      {{{"NOMBRE_PLANTA", "PLANTA BAJA"}, {"NOMBRE_LOCAL", "SALA DE ESPERA"}}, 1, ""},
      {{{"NOMBRE_VIVIENDA",
         "1\xBA"
         "A"},
        {"ESTANCIA", "SAL\xD3N-COMEDOR"}},
       1,
       ""},
      {{{"NUMERO", "12"}, {"USO", "WC 1"}}, 1, "12"},
      {{{"NUM", "1"}, {"DEPENDENCIA", "SAL\xD3N"}, {"SUP_UTIL", "24,00 m2"}, {"ACABADO", "Tarima"}}, 1, "1"},
      // A multi-line value reads whole.
      {{{"NUMERO", "2.04"}, {"NOMBRE", "SALA DE\\PREUNIONES"}}, 1, "2.04"},
  };
  for (const auto& c : casos) {
    const LECTURA_ETIQUETA l = LeeEtiqueta(c.atributos);
    EXPECT_EQ(l.nombra, c.nombra) << c.atributos[0].etiqueta << " " << c.atributos[0].valor;
    EXPECT_EQ(l.codigo, c.codigo) << c.atributos[0].etiqueta << " " << c.atributos[0].valor;
  }
  EXPECT_EQ(LeeNombreDeZona("SALA DE\\PREUNIONES").nombre, "SALA DE REUNIONES");
}

// Room tags as a CAD program leaves them: an attribute on a frozen or switched-off layer
// is not shown, so it names nothing ahead of a visible one; a multi-line attribute reads
// whole, with all its lines in its value or the rest in its embedded MTEXT.
TEST(NombreZona, EtiquetasOcultasYDeVariasLineas) {
  auto capa = [](const std::string& nombre, int banderas, int color) {
    return "0\nLAYER\n2\n" + nombre + "\n70\n" + std::to_string(banderas) + "\n62\n" + std::to_string(color) +
           "\n6\nCONTINUOUS\n";
  };
  auto atributo = [](const std::string& capa, const std::string& tag, const std::string& valor,
                     const std::string& embebido = {}) {
    return "0\nATTRIB\n8\n" + capa + "\n10\n1\n20\n1\n30\n0\n40\n0.3\n1\n" + valor + "\n2\n" + tag +
           "\n70\n0\n" +
           (embebido.empty()
                ? std::string()
                : "101\nEmbedded Object\n10\n1\n20\n1\n30\n0\n40\n0.3\n41\n4\n1\n" + embebido + "\n");
  };
  auto insercion = [](const std::string& atributos) {
    return "0\nINSERT\n8\n0\n66\n1\n2\nSELLO\n10\n1\n20\n1\n30\n0\n" + atributos + "0\nSEQEND\n8\n0\n";
  };
  const std::string dxf =
      "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n4\n" + capa("0", 0, 7) + capa("TEXTO_LIDER", 0, 7) +
      capa("TEXTO_LIDER_CONGELADA", 1, 7) + capa("TEXTO_LIDER_APAGADA", 0, -7) +
      "0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nSELLO\n70\n2\n10\n0\n20\n0\n30\n0\n"
      "0\nENDBLK\n8\n0\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" +
      insercion(atributo("TEXTO_LIDER_CONGELADA", "NOMBRE", "CONGELADA") +
                atributo("TEXTO_LIDER_APAGADA", "NOMBRE", "APAGADA") +
                atributo("TEXTO_LIDER", "USO", "ASEO")) +
      insercion(atributo("TEXTO_LIDER", "NOMBRE", "SALA DE\\PREUNIONES")) +
      insercion(atributo("TEXTO_LIDER", "NOMBRE", "SALA DE", "SALA DE\\PJUNTAS")) +
      insercion(atributo("TEXTO_LIDER", "NOMBRE", "SALA DE", "ESPERA")) + "0\nENDSEC\n0\nEOF\n";
  const fs::path ruta = fs::temp_directory_path() / ("etiquetas_" + std::to_string(::getpid()) + ".dxf");
  comun::Escribe(ruta, dxf);
  auto plano = LeeDxf(ruta.string());
  fs::remove(ruta);
  ASSERT_TRUE(plano);
  std::vector<std::vector<dxfEntity*>> etiquetas;
  RecogeAtributos(plano.get(), "TEXTO_LIDER", etiquetas);
  ASSERT_EQ(etiquetas.size(), 4u);
  ASSERT_EQ(etiquetas[0].size(), 1u);
  EXPECT_EQ(ValorDeAtributo(etiquetas[0][0]), "ASEO");
  const char* nombres[] = {"SALA DE REUNIONES", "SALA DE JUNTAS", "SALA DE ESPERA"};
  for (size_t i = 0; i < 3; ++i)
    EXPECT_EQ(LeeNombreDeZona(ValorDeAtributo(etiquetas[i + 1][0])).nombre, nombres[i]);
}

// Nine levels of blocks, each inserting the next ten times, the last drawing a room on
// "LIDER", inserted on layer "0": the plan's review names the block, looking into each
// block once at each level rather than 10^9 times.
TEST(NombreZona, BloquesAnidadosSeMiranUnaVez) {
  std::string bloques;
  for (int nivel = 0; nivel < 9; ++nivel) {
    bloques += "0\nBLOCK\n8\n0\n2\nB" + std::to_string(nivel) + "\n70\n0\n10\n0\n20\n0\n30\n0\n";
    if (nivel == 8) bloques += "0\nLINE\n8\nLIDER\n10\n0\n20\n0\n30\n0\n11\n1\n21\n0\n31\n0\n";
    else
      for (int k = 0; k < 10; ++k)
        bloques += "0\nINSERT\n8\n0\n2\nB" + std::to_string(nivel + 1) + "\n10\n" + std::to_string(k) +
                   "\n20\n0\n30\n0\n";
    bloques += "0\nENDBLK\n8\n0\n";
  }
  const fs::path ruta =
      fs::temp_directory_path() / ("bloques_anidados_" + std::to_string(::getpid()) + ".dxf");
  comun::Escribe(ruta, "0\nSECTION\n2\nBLOCKS\n" + bloques + "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" +
                           "0\nINSERT\n5\nAB\n8\n0\n2\nB0\n10\n0\n20\n0\n30\n0\n0\nENDSEC\n0\nEOF\n");
  auto plano = LeeDxf(ruta.string());
  fs::remove(ruta);
  ASSERT_TRUE(plano);
  EXPECT_NE(MotivoPlanoSinEspacios(plano.get()).find("INSERT AB EN LA CAPA \"0\""), std::string::npos)
      << MotivoPlanoSinEspacios(plano.get());
  EJECUCION ejecucion;
  RevisaCapas(ejecucion, plano.get());
  EXPECT_EQ(ejecucion.informe.TotalIncidencias(), 1);
}

}  // namespace
