// How zone texts become names: the lines of an MTEXT that name, the attribute of a room tag
// that names, which names label a void over the room below; and the review of blocks nested
// many times over, which looks into each block once.
#include "ayuda_modelos.h"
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

// Every kind of label through the reading of its name: what it names, the lines left out
// (an area, a number or a room code; a stamp's finishes and height), a cut, and whether
// the name labels a void. The labels that worked before read as before.
TEST(NombreZona, TablaDeEtiquetas) {
  const struct {
    std::string texto, nombre;
    int datos = 0, sello = 0;
    bool vacio = false, cortado = false;
  } casos[] = {
      // The name with its area, number or code on lines of their own.
      {"GIMNASIO\\P432,00 m\xB2", "GIMNASIO", 1},
      {"{\\fArial|b1;AULA 2}\\P{\\H0.7x;48.20 m2}", "AULA 2", 1},
      {"SALA DE ESPERA\\PS = 48,20", "SALA DE ESPERA", 1},
      {"(0.01)\\PGIMNASIO\\P432,00 m\xB2", "GIMNASIO", 2},
      {"SALA DE\\PPROFESORES\\P(0.12)\\PSup. \xFAtil: 36,00 m\xB2", "SALA DE PROFESORES", 2},
      {"A1\\PDORMITORIO\\P12 m\\S2^;", "DORMITORIO", 2},
      {"COCINA\\PH = 2,60 m", "COCINA", 0, 1},
      // A stamp longer than a DXF group, read whole.
      {FICHA, "Dormitorio principal", 1, 4},
      // Void labels, with words after them or as they always were.
      {"HUECO GIMNASIO", "HUECO GIMNASIO", 0, 0, true},
      {"VAC\xCDO SOBRE VEST\xCD"
       "BULO\\P144,00 m\xB2",
       "VAC\xCDO SOBRE VEST\xCD"
       "BULO",
       1, 0, true},
      {"{\\H0.3;DOBLE}\\PALTURA", "DOBLE ALTURA", 0, 0, true},
      {"Doble espacio sal\xF3n", "Doble espacio sal\xF3n", 0, 0, true},
      {"HUECO DE ESCALERA", "HUECO DE ESCALERA", 0, 0, true},
      {"vacio", "vacio", 0, 0, true},
      {"DOBLE_ALTURA", "DOBLE_ALTURA", 0, 0, true},
      {"Hueco", "Hueco", 0, 0, true},
      {"HUECOS", "HUECOS"},
      {"SALA DOBLE ALTURA", "SALA DOBLE ALTURA"},
      {"DOBLE", "DOBLE"},
      // What worked before: one line is its name, numbers and codes included.
      {"0.01 GIMNASIO", "0.01 GIMNASIO"},
      {"A1", "A1"},
      {"432,00 m\xB2", "432,00 m\xB2"},
      {"  Sala  de estar ", "  Sala  de estar "},
      {"Despacho 3\\P(Direccion)", "Despacho 3 (Direccion)"},
      {"{\\H0.7x;\\C1;\\LAula} 2\\l\\P", "Aula 2"},
      // A text whose every line would go keeps them.
      {"0.01\\P432,00 m2", "0.01 432,00 m2"},
      // Too long a name is cut at a word's end, and said.
      {std::string(60, 'A') + " " + std::string(60, 'B'), std::string(60, 'A'), 0, 0, false, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    const LECTURA_NOMBRE l = LeeNombreDeZona(c.texto);
    EXPECT_EQ(l.nombre, c.nombre);
    EXPECT_EQ(NombreDeTextoZona(c.texto.c_str()), c.nombre);
    EXPECT_EQ(l.datos, c.datos);
    EXPECT_EQ(l.sello, c.sello);
    EXPECT_EQ(l.cortado, c.cortado);
    EXPECT_EQ(EsNombreDeVacio(l.nombre), c.vacio);
  }
}

TEST(NombreZona, LineasDeDatosYDeFicha) {
  for (const char* datos : {"432,00 m\xB2", "48.20 m2", "S = 48,20", "(0.01)", "0.01", "1.02", "A1", "P1-03",
                            "Sup. \xFAtil: 12,5 m2", "SUPERFICIE 1.234,50 m2", "12", "[B.12]"})
    EXPECT_TRUE(EsLineaDeDatos(datos)) << datos;
  for (const char* nombre :
       {"GIMNASIO", "ASEO 3", "SUM", "AULA 1.01", "(Direccion)", "S.U.M.", "Planta 2", ""})
    EXPECT_FALSE(EsLineaDeDatos(nombre)) << nombre;
  for (const char* sello :
       {"Suelo: gres", "Techo: falso techo", "Paredes: pintura", "h = 2,50", "H=2.50 m",
        "Altura libre: 2,60 m", "Falso techo: escayola", "Pavimento: terrazo", "Revestimientos: alicatado"})
    EXPECT_TRUE(EsLineaDeSello(sello)) << sello;
  for (const char* nombre : {"SUELO TECNICO", "TECHO", "Sala: juntas", "HALL", "h"})
    EXPECT_FALSE(EsLineaDeSello(nombre)) << nombre;
}

// The attribute that names among a room tag's: by its tag, else the one that is no number,
// code or area; a tag of one attribute is read as it stands.
TEST(NombreZona, AtributoQueNombra) {
  const struct {
    std::vector<ATRIBUTO_ETIQUETA> atributos;
    int nombra;
  } casos[] = {
      {{{"NUMERO", "0.01"}, {"NOMBRE", "GIMNASIO"}, {"SUPERFICIE", "432,00 m\xB2"}}, 1},
      {{{"NUM", "1.01"}, {"Denominaci\xF3n", "Aula 3"}, {"SUP", "48,20 m2"}}, 1},
      {{{"ROOM_NUMBER", "101"}, {"ROOM_NAME", "OFFICE"}}, 1},
      {{{"NOMBRE_LOCAL", "ALMACEN"}, {"USO", "ALMACEN GENERAL"}}, 0},
      {{{"CODIGO", "0.05"}, {"USO", "COCINA"}, {"AREA", "20 m2"}}, 1},
      {{{"LOCAL", "0.05"}, {"TEXTO", "COCINA"}}, 1},
      {{{"COD", "A1"}, {"X", "DESPACHO"}, {"AREA", "12 m2"}}, 1},
      {{{"NOMBRE", ""}, {"NUMERO", "0.07"}, {"SUPERFICIE", "9 m2"}}, 1},
      {{{"NUMERO", "0.01"}}, 0},
      {{{"A", ""}, {"B", " "}}, -1},
  };
  for (const auto& c : casos) EXPECT_EQ(AtributoQueNombra(c.atributos), c.nombra) << c.atributos[0].valor;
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
