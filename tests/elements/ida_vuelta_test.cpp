/*
 * Saves a project holding objects of many classes to XML, reads it back and saves it again,
 * checking that the saved text settles and that each kind of reference survives. Construye builds
 * the project: objects are made through the project's factory and filled with values and pointers
 * to each other. Only then are they updated, hashed and added in one pass. The fixture gives each
 * test its own temporary folder. A second test reads hand-written files in which a pair of walls
 * names each other from one side only, and a hole names a polygon that appears later in the file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "OBJ2XML.h"
#include "Utiles.h"
#include "XML2OBJ.h"
#include "XML_CATALOGO.h"
#include "XML_CERRAMIENTO.h"
#include "XML_DATOSHU.h"
#include "XML_EPLUS.h"
#include "XML_GEOMETRIA.h"
#include "XML_HORARIOS.h"
#include "XML_PLANTA_LOCAL.h"
#include "XML_PROYECTO.h"
#include "XML_SISMO_DATOS.h"
#include "XML_SISMO_ELEMENTOS.h"
#include "XML_SOMBRA_GRUPO.h"
#include "ayuda.h"
#include "comun/ficheros.h"

namespace {

class IdaYVuelta : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string plantilla = (std::filesystem::temp_directory_path() / "vorlant_elementos_XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in place in the string's buffer and creates the folder,
    // so plantilla holds the real path afterwards.
    ASSERT_NE(mkdtemp(plantilla.data()), nullptr);
    carpeta_ = plantilla;
  }
  // Removes the folder together with every file the test wrote into it.
  void TearDown() override { std::filesystem::remove_all(carpeta_); }
  std::string ruta(const std::string& nombre) const {
    return (std::filesystem::path(carpeta_) / nombre).string();
  }
  static std::string Lee(const std::string& r) { return comun::Lee(r); }
  // Binary mode writes the text bytes unchanged; the temporary stream is closed at the end of the
  // statement.
  static void Escribe(const std::string& r, const std::string& t) { std::ofstream(r, std::ios::binary) << t; }

  std::string carpeta_;
};

template <class T>
T* Nuevo(XML_PROYECTO& p, const char* tag, const std::string& nombre, const std::string& subtipo = "") {
  // The object comes from the project's factory but is not yet added to the project; Construye
  // adds it in its final loop.
  auto* o = dynamic_cast<T*>(p.crear_objeto(tag, subtipo));
  EXPECT_NE(o, nullptr) << tag;
  o->name = nombre;
  return o;
}

XML_POLYGON* Pol(const std::string& nombre, std::initializer_list<std::array<double, 3>> puntos) {
  // Poligono comes from the shared test helpers; only the name is set here.
  XML_POLYGON* pol = Poligono(puntos);
  pol->name = nombre;
  return pol;
}

template <class T>
T* Por(const XML_PROYECTO& p, const std::string& nombre) {
  // Gives null when no object has that name or the object is of another class.
  return dynamic_cast<T*>(p.buscar_por_nombre(nombre));
}

// A project with an element of every class of the model's building and catalogue,
// with references of every kind between them.
void Construye(XML_PROYECTO& p) {
  std::vector<XML_BASE*> todos;
  auto* datos = Nuevo<XML_DATOSHU>(p, "DATOS_HU", "datos");
  datos->tipoVivienda = "Bloque";
  datos->numViviendasBloque = 24;
  datos->poblacion = Utf8AAnsi("Logroño");
  datos->zonaClimatica = "D2";
  datos->altitud = "384";
  datos->tipoUso = "Residencial";  // not saved
  todos.push_back(datos);
  // The floor outlines are 5 by 4 and 4 by 4 metres; the two partition polygons lie in the same
  // plane but run in opposite directions, one for each side of the pair, and so do the two doors.
  auto* suelo1 = Pol("suelo1", {{0, 0, 0}, {5, 0, 0}, {5, 4, 0}, {0, 4, 0}});
  auto* suelo2 = Pol("suelo2", {{5, 0, 0}, {9, 0, 0}, {9, 4, 0}, {5, 4, 0}});
  auto* muro_sur = Pol("muro_sur", {{0, 0, 0}, {5, 0, 0}, {5, 0, 3}, {0, 0, 3}});
  auto* medianera1 = Pol("medianera1", {{5, 0, 0}, {5, 4, 0}, {5, 4, 3}, {5, 0, 3}});
  auto* medianera2 = Pol("medianera2", {{5, 4, 0}, {5, 0, 0}, {5, 0, 3}, {5, 4, 3}});
  auto* ventana = Pol("ventana", {{1, 0, 1}, {2.25, 0, 1}, {2.25, 0, 2.2}, {1, 0, 2.2}});
  auto* puerta1 = Pol("puerta1", {{5, 1, 0}, {5, 2, 0}, {5, 2, 2.1}, {5, 1, 2.1}});
  auto* puerta2 = Pol("puerta2", {{5, 2, 0}, {5, 1, 0}, {5, 1, 2.1}, {5, 2, 2.1}});
  auto* toldo = Pol("toldo", {{0, -1, 3}, {5, -1, 3}, {5, 0, 3}, {0, 0, 3}});
  todos.insert(todos.end(),
               {suelo1, suelo2, muro_sur, medianera1, medianera2, ventana, puerta1, puerta2, toldo});
  auto* forjado = Pol("forjado", {{0, 0, 2.8}, {9, 0, 2.8}, {9, 4, 2.8}, {0, 4, 2.8}});
  // patio lies within forjado, and the read side later nests it as an inner polygon of forjado;
  // the next outlines serve the column section, its faces and the beam.
  auto* patio = Pol("patio", {{6, 1, 2.8}, {7, 1, 2.8}, {7, 2, 2.8}, {6, 2, 2.8}});
  auto* seccion = Pol("seccion", {{0, 0, 0}, {0.3, 0, 0}, {0.3, 0.3, 0}, {0, 0.3, 0}});
  auto* cara1 = Pol("cara1", {{0, 0, 0}, {0.3, 0, 0}, {0.3, 0, 2.8}, {0, 0, 2.8}});
  auto* cara2 = Pol("cara2", {{0.3, 0, 0}, {0.3, 0.3, 0}, {0.3, 0.3, 2.8}, {0.3, 0, 2.8}});
  auto* banda = Pol("banda", {{0, 4, 2.5}, {9, 4, 2.5}, {9, 4, 2.8}, {0, 4, 2.8}});
  todos.insert(todos.end(), {forjado, patio, seccion, cara1, cara2, banda});

  auto* linea = Nuevo<XML_LINE>(p, "LINEA", "eje");
  for (const char* k : {"x_0", "y_0", "z_0", "x_1", "y_1", "z_1"})
    linea->agregar_variable(new XML_VBLE(k, std::to_string(k[0] - 'w') + "." + k[2], VBLE_EDITABLE));
  todos.push_back(linea);

  auto* laborable = Nuevo<XML_DIA_TIPO>(p, "DIA_TIPO", "laborable");
  auto* festivo = Nuevo<XML_DIA_TIPO>(p, "DIA_TIPO", "festivo");
  for (size_t h = 0; h < 24; ++h) {
    // Workdays are 1.0 from hour 8 to 17 and 0.25 otherwise; holiday values cycle 0, 0.1, 0.2 by h
    // % 3.
    laborable->valores[h] = h >= 8 && h < 18 ? 1.0 : 0.25;
    festivo->valores[h] = 0.1 * static_cast<double>(h % 3);
  }
  auto* ocupacion = Nuevo<XML_DISTRIBUCION>(p, "DISTRIBUCION", "ocupacion");
  // Days with d % 7 equal to 5 or 6 are holidays; day 364 is left unset, so it reads back as null.
  for (size_t d = 0; d < 364; ++d) ocupacion->dias[d] = d % 7 >= 5 ? festivo : laborable;
  todos.insert(todos.end(), {laborable, festivo, ocupacion});

  auto* ladrillo = Nuevo<XML_CAPAMATERIAL>(p, "CAPA_MATERIAL", "ladrillo", "Vertical");
  ladrillo->THICKNESS = 0.115;
  ladrillo->CONDUCTIVITY = 0.567;
  ladrillo->DENSITY = 1140;
  auto* camara = Nuevo<XML_CAPAMATERIAL>(p, "CAPA_MATERIAL", "camara");
  camara->TYPE = "RESISTANCE";
  camara->RESISTANCE = 0.18;
  auto* fachada = Nuevo<XML_COMPOSICION_CERRAMIENTO>(p, "COMPOSICION_CERRAMIENTO", "fachada");
  // The same brick layer goes in twice, around the air gap, so reading must restore one object
  // referenced from two positions.
  fachada->insertar_capa(ladrillo, -1);
  fachada->insertar_capa(camara, -1);
  fachada->insertar_capa(ladrillo, -1);
  auto* vidrio = Nuevo<XML_VIDRIO>(p, "VIDRIO", "doble");
  vidrio->GLASS_CONDUCTANCE = 2.8;
  vidrio->SHADING_COEF = 0.75;
  auto* marco = Nuevo<XML_MARCO>(p, "MARCO", "aluminio");
  marco->FRAME_CONDUCT = 5.7;
  auto* carpinteria = Nuevo<XML_COMPOSICION_HUECO>(p, "COMPOSICION_HUECO", "carpinteria");
  carpinteria->VIDRIO = vidrio;
  carpinteria->MARCO = marco;
  // With a 20% frame share, the window U checked later is 0.8 × 2.8 + 0.2 × 5.7 = 3.38.
  carpinteria->PORCENTAGE = 20;
  carpinteria->MARKER_WINTER = 0.5;
  carpinteria->SHADE_COEF_SUMMER = 0.7;
  todos.insert(todos.end(), {ladrillo, camara, fachada, vidrio, marco, carpinteria});

  auto* planta = Nuevo<XML_PLANTA>(p, "PLANTA", "Planta_1");
  planta->altura = 2.8;
  auto* salon = Nuevo<XML_LOCAL>(p, "LOCAL", "salon");
  auto* cocina = Nuevo<XML_LOCAL>(p, "LOCAL", "cocina");
  // Both rooms share the storey and the occupancy schedule, and each gets its own floor outline.
  for (auto [l, s] : {std::pair{salon, suelo1}, std::pair{cocina, suelo2}}) {
    l->planta = planta;
    l->poligono = s;
    l->distri_ocu = ocupacion;
  }
  cocina->tipo_vent = "ren_hora";
  todos.insert(todos.end(), {planta, salon, cocina});

  auto* fachada_sur = Nuevo<XML_CERRAMIENTO>(p, "CERRAMIENTO", "fachada_sur", "Muro_Exterior");
  fachada_sur->local = salon;
  fachada_sur->poligono = muro_sur;
  fachada_sur->composicion = fachada;
  fachada_sur->color = "Oscuro";
  auto* tabique1 = Nuevo<XML_CERRAMIENTO>(p, "CERRAMIENTO", "tabique1", "Muro_Interior");
  auto* tabique2 = Nuevo<XML_CERRAMIENTO>(p, "CERRAMIENTO", "tabique2", "Muro_Interior");
  tabique1->local = salon;
  tabique1->poligono = medianera1;
  tabique2->local = cocina;
  tabique2->poligono = medianera2;
  tabique1->composicion = tabique2->composicion = fachada;
  // The two partitions point to each other, a two-way pair whose references must resolve from both
  // sides after reading.
  tabique1->suphermano = tabique2;
  tabique2->suphermano = tabique1;
  auto* v1 = Nuevo<XML_HUECO>(p, "HUECO", "v1", "Ventana_Exterior");
  v1->local = salon;
  v1->cerramiento = fachada_sur;
  v1->poligono = ventana;
  v1->composicion = carpinteria;
  v1->OVERHANG_W = 2.5;  // not the window's width: the stored value stays
  v1->COEF2 = 0.5;
  auto* p1 = Nuevo<XML_HUECO>(p, "HUECO", "p1", "Ventana_Interior");
  auto* p2 = Nuevo<XML_HUECO>(p, "HUECO", "p2", "Ventana_Interior");
  p1->local = salon;
  p1->cerramiento = tabique1;
  p1->poligono = puerta1;
  p2->local = cocina;
  p2->cerramiento = tabique2;
  p2->poligono = puerta2;
  // The two doors form a second two-way pair, each on one of the paired partitions.
  p1->suphermano = p2;
  p2->suphermano = p1;
  todos.insert(todos.end(), {fachada_sur, tabique1, tabique2, v1, p1, p2});

  auto* datos_sismo = Nuevo<XML_SISMO_DATOSGENERALES>(p, "SISMO_DATOS_GENERALES", "sismo");
  datos_sismo->orig_esp_cap = "usuarcap";
  datos_sismo->anyo_contruccion = 1968;
  auto* deficiencias = Nuevo<XML_SISMO_DEFICIENCIAS>(p, "SISMO_DEFICIENCIAS", "deficiencias");
  deficiencias->piso_blando = "no";
  auto* forjado_sismo = Nuevo<XML_SISMO_PLANTA>(p, "SISMO_PLANTA", "forjado_1");
  forjado_sismo->planta = planta;
  forjado_sismo->poligonos.push_back(forjado);
  forjado_sismo->poligonos.push_back(patio);
  auto* pilar = Nuevo<XML_SISMO_PILAR>(p, "SISMO_PILAR", "pilar_1");
  pilar->planta = forjado_sismo;
  pilar->poligono = seccion;
  pilar->poligonos3D.push_back(cara1);
  pilar->poligonos3D.push_back(cara2);
  pilar->tipo_definicion = "Usuario";
  pilar->area_cm2 = 900;
  auto* muro_carga = Nuevo<XML_SISMO_MUROCARGA>(p, "SISMO_MUROCARGA", "muro_carga");
  muro_carga->planta = forjado_sismo;
  muro_carga->poligono3D = muro_sur;
  muro_carga->linea = linea;
  auto* viga = Nuevo<XML_SISMO_VIGA>(p, "SISMO_VIGA", "viga");
  viga->planta = forjado_sismo;
  viga->poligono3D = banda;
  viga->linea = linea;
  viga->ancho_m = 0.25;
  auto* blando = Nuevo<XML_SISMO_ESTRATO>(p, "SISMO_ESTRATO", "blando");
  blando->espesor = 4;
  auto* roca = Nuevo<XML_SISMO_ESTRATO>(p, "SISMO_ESTRATO", "roca");
  roca->tipoestrato = "roca";
  roca->tipo_definicion = "Usuario";
  roca->vs_m_s = 800;
  auto* terreno = Nuevo<XML_SISMO_ESTRATOS>(p, "SISMO_TERRENO", "terreno");
  terreno->estratos.push_back(blando);
  terreno->estratos.push_back(roca);
  todos.insert(todos.end(),
               {datos_sismo, deficiencias, forjado_sismo, pilar, muro_carga, viga, blando, roca, terreno});

  auto* sombra = Nuevo<XML_SOMBRA>(p, "SOMBRA", "sombra");
  sombra->ref_poligono = toldo;
  sombra->distri_transmitancia = ocupacion;
  auto* grupo = Nuevo<XML_GRUPOELEMENTOS>(p, "GRUPO_ELEMENTOS", "seleccion");
  // fachada_sur is listed twice; the group keeps both entries, four in all.
  grupo->agregar_elementos({fachada_sur, salon, fachada_sur, linea});
  grupo->agregar_variable(new XML_VBLE("nota", "de prueba", VBLE_EDITABLE));
  todos.insert(todos.end(), {sombra, grupo});
  // EnergyPlus systems and hot water (registry order plays no part in reading).
  auto* sistema = Nuevo<XML_EPLUS_SISTEMA>(p, "EPLUS_SISTEMA", "climatizacion", "VAV");
  auto* fancoil = Nuevo<XML_EPLUS_EQUIPO>(p, "EPLUS_EQUIPO", "fancoil", "Fancoil");
  fancoil->sistema = sistema;
  fancoil->local = salon;
  auto* libre = Nuevo<XML_EPLUS_EQUIPO>(p, "EPLUS_EQUIPO", "libre");
  auto* acs = Nuevo<XML_SIST_ACS>(p, "SISTEMA_ACS", "acs");
  todos.insert(todos.end(), {sistema, fancoil, libre, acs});

  // Each object is updated and hashed before being added; once the whole set is in, the project
  // updates and rehashes everything in one more pass.
  for (XML_BASE* o : todos) {
    o->actualizar();
    o->actualizar_hash();
    ASSERT_TRUE(p.agregar_objeto(o, false)) << o->name;
  }
  p.actualizar_todo();
  p.recalcular_hashes();
}

TEST_F(IdaYVuelta, ProyectoConTodasLasClases) {
  XML_PROYECTO p1;
  Construye(p1);
  // From memory to a file, then the file read and written twice: the second and third
  // files are the same, byte for byte (an empty text comes back from a file as " ",
  // which is why the first file may differ from them).
  const std::string f1 = ruta("1.xml"), f2 = ruta("2.xml"), f3 = ruta("3.xml");
  // f1 comes from the in-memory project; p2 is read from it and must hold as many objects.
  ASSERT_TRUE(OBJ2XML(f1, &p1).escribir());
  XML_PROYECTO p2;
  XML2OBJ lector(f1, &p2, true);
  const plataforma::Resultado leido = lector.leer();
  ASSERT_TRUE(leido.correcto) << leido.mensaje;
  ASSERT_EQ(p2.objetos.size(), p1.objetos.size());
  // p2 takes the name f2 before saving; p3 gets the same name before the save into f4 below.
  p2.name = f2;
  ASSERT_TRUE(OBJ2XML(f2, &p2).escribir());
  XML_PROYECTO p3;
  // The reader's result is used directly as the condition here.
  ASSERT_TRUE(XML2OBJ(f2, &p3, true).leer());
  ASSERT_EQ(p3.objetos.size(), p1.objetos.size());
  ASSERT_TRUE(OBJ2XML(f3, &p3).escribir());
  const std::string texto2 = Lee(f2), texto3 = Lee(f3);
  // On a mismatch, the message gives the offset of the first differing byte.
  EXPECT_TRUE(texto2 == texto3)
      << "first difference at byte "
      << std::mismatch(texto2.begin(), texto2.end(), texto3.begin(), texto3.end()).first - texto2.begin();

  // Pairs linked both ways, numbered references and plain ones resolved.
  auto* t1 = Por<XML_CERRAMIENTO>(p2, "tabique1");
  auto* t2 = Por<XML_CERRAMIENTO>(p2, "tabique2");
  ASSERT_TRUE(t1 && t2);
  EXPECT_EQ(t1->suphermano, t2);
  EXPECT_EQ(t2->suphermano, t1);
  auto* h1 = Por<XML_HUECO>(p2, "p1");
  auto* h2 = Por<XML_HUECO>(p2, "p2");
  ASSERT_TRUE(h1 && h2);
  EXPECT_EQ(h1->suphermano, h2);
  EXPECT_EQ(h2->suphermano, h1);
  EXPECT_EQ(h1->cerramiento, t1);
  auto* fachada = Por<XML_COMPOSICION_CERRAMIENTO>(p2, "fachada");
  ASSERT_NE(fachada, nullptr);
  ASSERT_EQ(fachada->capas.size(), 3u);
  EXPECT_EQ(fachada->capas[0], fachada->capas[2]);
  EXPECT_EQ(fachada->capas[1]->name, "camara");
  // Two brick layers of 0.115 / 0.567 each plus the gap's 0.18 give a resistance near 0.586, so U
  // is near 1.708.
  EXPECT_NEAR(t1->U, 1.0 / (2 * 0.115 / 0.567 + 0.18), 1e-9);
  auto* grupo = Por<XML_GRUPOELEMENTOS>(p2, "seleccion");
  ASSERT_NE(grupo, nullptr);
  ASSERT_EQ(grupo->elementos.size(), 4u);
  // The repeated group member comes back as the same object in both positions.
  EXPECT_EQ(grupo->elementos[0], grupo->elementos[2]);
  EXPECT_EQ(grupo->elementos[3]->tipo, "LINEA");
  auto* ocupacion = Por<XML_DISTRIBUCION>(p2, "ocupacion");
  ASSERT_NE(ocupacion, nullptr);
  // Hour 9 of day 0, a workday, is 1.0; hour 2 of day 5, a holiday, is 0.1 × 2 = 0.2.
  EXPECT_EQ(ocupacion->valor_hora(9), 1.0);
  EXPECT_EQ(ocupacion->valor_hora(5 * 24 + 2), 0.2);
  EXPECT_EQ(ocupacion->dias[364], nullptr);
  auto* sombra = Por<XML_SOMBRA>(p2, "sombra");
  ASSERT_NE(sombra, nullptr);
  EXPECT_EQ(sombra->distri_transmitancia, ocupacion);
  ASSERT_NE(sombra->ref_poligono, nullptr);
  EXPECT_EQ(sombra->ref_poligono->vertices.size(), 4u);
  auto* v1 = Por<XML_HUECO>(p2, "v1");
  ASSERT_NE(v1, nullptr);
  // The overhang width set by hand reads back unchanged.
  EXPECT_EQ(v1->OVERHANG_W, 2.5);
  EXPECT_EQ(v1->orientacion, "Sur");
  EXPECT_NEAR(v1->U, 0.8 * 2.8 + 0.2 * 5.7, 1e-9);
  auto* carpinteria = Por<XML_COMPOSICION_HUECO>(p2, "carpinteria");
  ASSERT_NE(carpinteria, nullptr);
  // INF_COEF was never set in Construye, yet it comes back as 25.
  EXPECT_EQ(carpinteria->INF_COEF, 25.0);
  EXPECT_EQ(carpinteria->MARKER_WINTER, 0.5);
  EXPECT_EQ(carpinteria->SHADE_COEF_SUMMER, 0.7);
  auto* cocina = Por<XML_LOCAL>(p2, "cocina");
  ASSERT_NE(cocina, nullptr);
  // The kitchen floor is 4 by 4 m, 16 m², times the 2.8 m storey height, 44.8 m³.
  EXPECT_NEAR(cocina->Volumen, 16 * 2.8, 1e-9);
  auto* datos = dynamic_cast<XML_DATOSHU*>(p2.objeto_de_tipo("DATOS_HU", 0));
  ASSERT_NE(datos, nullptr);
  EXPECT_EQ(datos->poblacion, Utf8AAnsi("Logroño"));
  EXPECT_EQ(datos->numViviendasBloque, 24);
  EXPECT_TRUE(Visible(*datos, "numViviendasBloque"));
  // tipoUso was set before saving but is not written, so it comes back empty and its name is
  // absent from the text.
  EXPECT_TRUE(datos->tipoUso.empty());
  auto* acs = dynamic_cast<XML_SIST_ACS*>(p2.objeto_de_tipo("SISTEMA_ACS", 0));
  ASSERT_NE(acs, nullptr);
  // rendCaldera is hidden on the read object, yet the file text is expected to hold a rendCaldera
  // attribute below.
  EXPECT_FALSE(Visible(*acs, "rendCaldera"));
  // Numbers are written as text with a fixed format: the count as a whole number and the other
  // values with two decimals, including values Construye never set.
  for (const char* atributo : {"numViviendasBloque=\"24\"", "numRenovacionesHS3=\"0.50\"",
                               "angulo_edificio=\"0.00\"", "porcentajeES=\"50.00\"", "rendCaldera=\"0.90\""})
    EXPECT_NE(texto2.find(atributo), std::string::npos) << atributo;
  EXPECT_EQ(texto2.find("tipoUso"), std::string::npos);
  auto* fancoil = Por<XML_EPLUS_EQUIPO>(p2, "fancoil");
  auto* libre = Por<XML_EPLUS_EQUIPO>(p2, "libre");
  ASSERT_TRUE(fancoil && libre);
  EXPECT_EQ(fancoil->sistema, Por<XML_EPLUS_SISTEMA>(p2, "climatizacion"));
  EXPECT_EQ(fancoil->local, Por<XML_LOCAL>(p2, "salon"));
  // The equipment with no system and no room reads back with both pointers null.
  EXPECT_EQ(libre->sistema, nullptr);
  EXPECT_EQ(libre->local, nullptr);
  auto* eje = Por<XML_LINE>(p2, "eje");
  ASSERT_NE(eje, nullptr);
  // z_1 was written as 3.1 by the key-based rule in Construye.
  EXPECT_EQ(eje->fin->z, 3.1);

  // The seismic structure and ground profile, with their numbered references.
  auto* forjado_1 = Por<XML_SISMO_PLANTA>(p2, "forjado_1");
  ASSERT_NE(forjado_1, nullptr);
  // zr_m equals the storey's 2.8 height, though Construye set only the link to the storey.
  EXPECT_EQ(forjado_1->zr_m, 2.8);
  ASSERT_EQ(forjado_1->poligonos.size(), 2u);
  std::vector<XML_POLYGON*> exteriores;
  // anidar_poligonos fills exteriores with the outer outlines, each holding the polygons that lie
  // inside it, so patio ends up inside forjado.
  p2.anidar_poligonos(forjado_1, exteriores);
  ASSERT_EQ(exteriores.size(), 1u);
  EXPECT_EQ(exteriores[0]->name, "forjado");
  EXPECT_EQ(exteriores[0]->poligonos_interiores, std::vector<XML_POLYGON*>{forjado_1->poligonos[1]});
  auto* pilar = Por<XML_SISMO_PILAR>(p2, "pilar_1");
  ASSERT_NE(pilar, nullptr);
  EXPECT_EQ(pilar->planta, forjado_1);
  ASSERT_TRUE(pilar->poligono && pilar->poligonos3D.size() == 2);
  EXPECT_EQ(pilar->poligonos3D[1]->name, "cara2");
  EXPECT_EQ(pilar->area_cm2, 900.0);
  auto* viga = Por<XML_SISMO_VIGA>(p2, "viga");
  ASSERT_NE(viga, nullptr);
  EXPECT_EQ(viga->linea, eje);
  EXPECT_EQ(viga->planta, forjado_1);
  EXPECT_EQ(viga->ancho_m, 0.25);
  auto* terreno = Por<XML_SISMO_ESTRATOS>(p2, "terreno");
  ASSERT_NE(terreno, nullptr);
  ASSERT_EQ(terreno->estratos.size(), 2u);
  EXPECT_EQ(terreno->estratos[1]->name, "roca");
  EXPECT_EQ(terreno->estratos[1]->vs_m_s, 800.0);
  auto* datos_sismo = Por<XML_SISMO_DATOSGENERALES>(p2, "sismo");
  ASSERT_NE(datos_sismo, nullptr);
  EXPECT_EQ(datos_sismo->anyo_contruccion, 1968);
  // Sd1 exists after reading but is not visible.
  EXPECT_FALSE(datos_sismo->buscar_variable("Sd1", 0)->flags & VBLE_VISIBLE);

  // Saving the same project again changes nothing: the ids of the pairs have settled.
  const std::string f4 = ruta("4.xml");
  // p3 gets the name p2 had when f2 was written, so this save starts from the same name as f2.
  p3.name = f2;
  ASSERT_TRUE(OBJ2XML(f4, &p3).escribir());
  EXPECT_TRUE(Lee(f4) == texto2);
}

// A pair whose records name each other in only one direction.
TEST_F(IdaYVuelta, ParejaNombradaEnUnSoloSentido) {
  const std::string r = ruta("pareja.xml");
  const struct {
    const char* primero;
    const char* segundo;
    bool enlazados;
  } casos[] = {{"", " suphermano=\"a\"", true}, {" suphermano=\"b\"", "", false}};
  for (const auto& c : casos) {
    // The hole refers to polygon pv, which only appears later in the file, and carries an overhang
    // given directly as an attribute.
    Escribe(r, std::string("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<PROYECTO_VORLANT>\n") +
                   "\t<CERRAMIENTO hash=\"a\" name=\"A\" subtipo=\"Muro_Interior\"" + c.primero + "/>\n" +
                   "\t<CERRAMIENTO hash=\"b\" name=\"B\" subtipo=\"Muro_Interior\"" + c.segundo + "/>\n" +
                   "\t<HUECO hash=\"h\" name=\"H\" OVERHANG_W=\"3.5\" poligono=\"pv\"/>\n" +
                   "\t<POLYGON hash=\"pv\" x_0=\"0\" y_0=\"0\" z_0=\"0\" x_1=\"1\" y_1=\"0\" z_1=\"0\" "
                   "x_2=\"1\" y_2=\"0\" z_2=\"1\"/>\n</PROYECTO_VORLANT>\n");
    XML_PROYECTO p;
    ASSERT_TRUE(XML2OBJ(r, &p, true).leer());
    auto* a = Por<XML_CERRAMIENTO>(p, "A");
    auto* b = Por<XML_CERRAMIENTO>(p, "B");
    ASSERT_TRUE(a && b);
    // The expected pointer follows the case: each wall points to the other, or both are null.
    EXPECT_EQ(a->suphermano, c.enlazados ? b : nullptr);
    EXPECT_EQ(b->suphermano, c.enlazados ? a : nullptr);
    auto* h = Por<XML_HUECO>(p, "H");
    ASSERT_TRUE(h && h->poligono);
    EXPECT_EQ(h->OVERHANG_W, 3.5);
  }
}

}  // namespace
