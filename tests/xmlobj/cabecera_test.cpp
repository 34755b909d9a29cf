/*
 * Checks the header module's fixed tables and helpers: IndiceEtiqueta against the ETIQUETAS_XML
 * tag table, the option lists that cargar_listas_opciones fills into LISTAS_OPCIONES, the text
 * constants and RutaEnPrograma's path joining. It also checks that an extra pair of
 * InicializaGlobalesCabecera and LiberaGlobalesCabecera calls leaves the global texts in place.
 * The option lists are loaded before they are read.
 */
#include <gtest/gtest.h>

#include <set>

#include "Cabecera.h"

TEST(Cabecera, IndicesDeEtiquetas) {
  const struct {
    const char* t;
    int i;
  } casos[] = {{"XML_STRING", 0},
               {"VERTEX", 6},
               {"PROYECTO_VORLANT", 7},
               {"DATOS_HU", 8},
               {"CAPA_MATERIAL", 13},
               {"ZONA_VENTILACION", 18},
               {"ZONA_DEMANDA", 19},
               {"PLANTA", 20},
               {"SISMO_TERRENO", 33},
               {"GRUPO_ELEMENTOS", 36},
               {"FIN", 37},
               {"planta", -1},
               {"", -1},
               {"PLANTA ", -1}};
  // The lookup is exact and case-sensitive, so a lower-case tag, an empty text or a trailing space
  // all give -1.
  for (const auto& c : casos) EXPECT_EQ(IndiceEtiqueta(c.t), c.i) << c.t;
  EXPECT_EQ(ETIQUETAS_XML[PRIMERA_ETIQUETA_FICHERO], "DATOS_HU");
  EXPECT_EQ(ETIQUETAS_XML[ULTIMA_ETIQUETA_FICHERO], "GRUPO_ELEMENTOS");
  // 38 distinct texts means the table has no duplicates, so each tag has exactly one index from 0
  // to 37.
  EXPECT_EQ(std::set<std::string_view>(ETIQUETAS_XML.begin(), ETIQUETAS_XML.end()).size(), 38u);
  // Every tag of the tree sits at index 8 or later, that is from PRIMERA_ETIQUETA_FICHERO on.
  for (const auto& t : ETIQUETAS_ARBOL) EXPECT_GE(IndiceEtiqueta(t), 8) << t;
}

TEST(Cabecera, ListasDeOpciones) {
  // Loading twice must not append to the lists: the sizes checked below are those of a single
  // load.
  cargar_listas_opciones();
  cargar_listas_opciones();  // as a second project would
  const auto& L = LISTAS_OPCIONES;
  const size_t tamanos[NUM_LISTAS_OPCIONES] = {38, 2, 13, 2, 4, 3, 3, 3, 6,  2, 3, 4, 3, 2, 3, 3, 4, 3, 3,
                                               3,  3, 4,  3, 3, 6, 3, 6, 22, 3, 2, 4, 6, 2, 2, 2, 3, 3, 8};
  for (int k = 0; k < NUM_LISTAS_OPCIONES; ++k) EXPECT_EQ(L[k].size(), tamanos[k]) << k;
  EXPECT_EQ(L[0][7], "PROYECTO_VORLANT");
  EXPECT_EQ(L[2].front(), "Muro_Exterior");
  EXPECT_EQ(L[2].back(), "Suelo_Vacio");
  // Lists 23 and 25 hold equal contents but are separate objects, so changing one does not change
  // the other.
  EXPECT_EQ(L[23], L[25]);
  EXPECT_NE(&L[23], &L[25]);
  EXPECT_EQ(L[9][0], "limite_da\xF1os");  // Windows-1252 in memory
  EXPECT_EQ(L[27][9], "ha_port_pil_vig");
  EXPECT_EQ(L[27].back(), "mad");
  EXPECT_EQ(L[37][3], "SurEste");
}

TEST(Cabecera, ConstantesYRutas) {
  EXPECT_EQ(ETIQUETA_PROYECTO, "PROYECTO_VORLANT");
  EXPECT_EQ(VERSION_VORLANT, "Versi\xF3n 2.1.11 [23/06/2016]");
  EXPECT_EQ(EJECUTABLE_HULC, "C:\\ProgramasCTEyCEE\\CTEHE2013\\CTEHE2013.exe");
  EXPECT_EQ(CARPETA_PROYECTOS_HULC, "C:\\ProyectosCTEyCEE\\CTEHE2013\\Proyectos");
  // The base and the relative name are joined as given. A name that starts with backslashes keeps
  // them, so no separator is converted.
  EXPECT_EQ(RutaEnPrograma("/opt/v", FICHERO_LOCALIDADES), "/opt/v/database/Localidades_Zonas.xml");
  EXPECT_EQ(RutaEnPrograma("/opt/v", FICHERO_BD_USER), "/opt/v/database/bd_user.xml");
  EXPECT_EQ(RutaEnPrograma("/opt/v", "\\database\\bd_programa.xml"), "/opt/v\\database\\bd_programa.xml");
  EXPECT_EQ(RutaEnPrograma("/opt/v", FICHERO_VBLES_EPLUS), "/opt/v/recursos/EPLUS/vblesEPLUS.idf");
  EXPECT_EQ(FICHERO_AYUDA, "database/help_vorlant.xml");
  EXPECT_EQ(FICHERO_BD_PROGRAMA, "database/bd_programa.xml");
}

TEST(Cabecera, InicializacionContada) {
  // Start-up already ran once; a module's own pair of calls leaves the texts in place.
  InicializaGlobalesCabecera();
  // The release only undoes this extra initialisation, so the texts set at start-up stay readable.
  LiberaGlobalesCabecera();
  EXPECT_EQ(VERSION_VORLANT, "Versi\xF3n 2.1.11 [23/06/2016]");
}
