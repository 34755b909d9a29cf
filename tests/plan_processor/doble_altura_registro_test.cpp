// The double heights' decision kept in the project: Trazor decides once, when it makes the
// building, and records it on each upper piece; Vorlant's writers read that record, the
// user changes it, and it is saved with the floors it gives. A project without it gets the
// rule when it is read.
#include "trazor_en_planos.h"

#include "../ejemplo_trazor.h"
#include "../hulc_exchange/lector_bloques.h"

#include "OBJ2CTEHEXML.h"
#include "OBJ2XML.h"
#include "XML2OBJ.h"
#include "XML_PLANTA_LOCAL.h"
#include "XML_PROYECTO.h"
#include "comun/ficheros.h"
#include "doble_altura.h"
#include "idf.h"
#include "reglas_salidas.h"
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
               fs::path& carpeta, std::string* salida = nullptr, double ultima = 3) {
  carpeta =
      fs::temp_directory_path() / ("doble_altura_registro_" + nombre + "_" + std::to_string(::getpid()));
  return ConstruyeConTrazor(carpeta, plantas,
                            "ALTURA_ULTIMA_PLANTA," + plataforma::FormateaNumero(ultima) +
                                "\nOUT_FILE,Edificio.dxf\nESCRIBE_VORLANT,Edificio.xml\nGEOMETRIA_EPLUS\n",
                            p, salida);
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
       CasaSobreGaraje(),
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

// What a void label joins, and what counts as one, through Trazor: a label joins its piece
// to the one room it is named after, every other pair of that piece decided as any other
// (a shop unit beside the one it opens, a neighbour's living room it slips 5 cm over); a
// shaft labelled on every plan is one shaft; a chimney's or a door's "hueco" is no void;
// the label in brackets is.
TEST(DobleAlturaRegistro, WhatAVoidLabelJoins) {
  struct CASO {
    const char* nombre;
    std::vector<PLANTA_DIBUJADA> plantas;
    std::map<std::string, std::string> registros;
    std::vector<std::string> dichos, noDichos;
  };
  const auto pozo = [](const char* abajo, const char* arriba) {
    std::vector<PLANTA_DIBUJADA> r;
    for (int i = 0; i < 3; ++i)
      r.push_back(Planta(3.0 * i,
                         {Rectangulo(0, 0, 4, 4, i == 0 ? abajo : arriba),
                          Rectangulo(4, 0, 12, 4, "Oficina " + std::to_string(i))},
                         {{5, 0, 7, 0}}));
    return r;
  };
  const CASO casos[] = {
      {"dos_locales",
       {Planta(0, {Rectangulo(0, 0, 6, 8, "Local"), Rectangulo(6, 0, 10, 8, "Local")}, {{1, 0, 3, 0}}),
        Planta(3, {Rectangulo(0, 0, 10, 8, "DOBLE ALTURA")})},
       {{"Local[[3]]", "1:Local[[1]];0:Local[[2]] 32.000"}},
       {"SE UNE A \"Local\"", "LE QUEDAN 32.00 m2 DE SUELO PROPIO"},
       {}},
      {"salones_de_dos_pisos",
       {Planta(0,
               {Rectangulo(0, 0, 6, 24, "Sal\xF3n"), Rectangulo(6, 0, 12, 24, "Sal\xF3n"),
                Rectangulo(12, 0, 16, 24, "Portal")},
               {{13, 0, 15, 0}}),
        Planta(3, {Rectangulo(0, 0, 6.05, 24, "DOBLE ALTURA"), Rectangulo(6.05, 0, 12, 24, "Dormitorio"),
                   Rectangulo(12, 0, 16, 24, "Rellano")})},
       {{"Salon[[3]]", "1:Salon[[1]];0:Salon[[2]] 1.200"}},
       {"SE DESVIA 0.050 m"},
       {}},
      {"hueco_ascensor",
       pozo("HUECO ASCENSOR", "HUECO ASCENSOR"),
       {{"HUECO ASCENSOR[[2]]", "1 0.000"}, {"HUECO ASCENSOR[[3]]", "1 0.000"}},
       {},
       {"HUECO SOBRE NADA", "HUECOS DE DOBLE ALTURA QUE NO ESTAN SOBRE UN SOLO ESPACIO"}},
      {"hueco_instalaciones",
       pozo("Hueco de instalaciones", "Hueco de instalaciones"),
       {{"Hueco de instalaciones[[2]]", "1 0.000"}, {"Hueco de instalaciones[[3]]", "1 0.000"}},
       {},
       {"HUECO SOBRE NADA"}},
      {"ascensor_abajo",
       pozo("ASCENSOR", "HUECO ASCENSOR"),
       {{"ASCENSOR[[2]]", "1 0.000"}, {"ASCENSOR[[3]]", "1 0.000"}},
       {},
       {"HUECO SOBRE NADA"}},
      {"chimenea",
       pozo("HUECO CHIMENEA", "HUECO CHIMENEA"),
       {{"HUECO CHIMENEA[[2]]", "0 16.000"}, {"HUECO CHIMENEA[[3]]", "0 16.000"}},
       {},
       {"ROTULADO"}},
      {"entre_parentesis",
       {Planta(0, {Rectangulo(0, 0, 8, 5, "Taller"), Rectangulo(8, 0, 12, 5, "Oficina")}, {{1, 0, 3, 0}}),
        Planta(3, {Rectangulo(0, 0, 8, 5, "(DOBLE ALTURA)"), Rectangulo(8, 0, 12, 5, "Archivo")})},
       {{"Taller[[2]]", "1 0.000"}},
       {},
       {"ROTULADO"}},
  };
  for (const CASO& c : casos) {
    SCOPED_TRACE(c.nombre);
    XML_PROYECTO p;
    fs::path carpeta;
    std::string salida;
    if (!Construye(c.nombre, c.plantas, p, carpeta, &salida)) GTEST_SKIP() << "Trazor is not built";
    EXPECT_EQ(Registros(p), c.registros);
    for (const std::string& d : c.dichos) EXPECT_NE(salida.find(d), std::string::npos) << d << "\n" << salida;
    for (const std::string& d : c.noDichos)
      EXPECT_EQ(salida.find(d), std::string::npos) << d << "\n" << salida;
    fs::remove_all(carpeta);
  }
}

// A library's reading room under a gallery, the void drawn on the upper plan under the
// room's name inside the room's outline: kept a room per storey (the outlines differ) and
// told by its pieces, with the void's floor, by Trazor and both exports' note. Made one
// room in the grid, then the lower piece renamed: what the rename undoes is told. A room
// named as a void label, kept as a room, is named as the project opens.
TEST(DobleAlturaRegistro, TheLibrarysGalleryIsToldAndRenamingAPieceSaysWhatItUndoes) {
  const std::vector<PLANTA_DIBUJADA> plantas = {
      Planta(0, {Rectangulo(0, 0, 20, 24, "SALA DE LECTURA"), Rectangulo(20, 0, 26, 24, "Aseos")},
             {{1, 0, 3, 0}}),
      Planta(3, {Rectangulo(0, 0, 8, 14, "SALA DE LECTURA"), Rectangulo(8, 0, 20, 24, "Galeria"),
                 Rectangulo(0, 14, 8, 24, "Deposito"), Rectangulo(20, 0, 26, 24, "Aseos")})};
  XML_PROYECTO p;
  fs::path carpeta;
  std::string salida;
  if (!Construye("biblioteca", plantas, p, carpeta, &salida)) GTEST_SKIP() << "Trazor is not built";
  EXPECT_NE(salida.find("\"SALA DE LECTURA[[1]]\" Y \"SALA DE LECTURA[[2]]\" (PLANTAS 1 A 2, 112.00 m2)"),
            std::string::npos)
      << salida;
  EXPECT_EQ(Registros(p)["SALA DE LECTURA[[2]]"], "0 112.000");
  std::string nota;
  for (const std::string& n : NotasDeLasSalidas(p))
    if (n.find("que una doble altura contar") != std::string::npos) nota = n;
  EXPECT_EQ(
      nota.rfind("Los locales \"SALA DE LECTURA[[1]]\" y \"SALA DE LECTURA[[2]]\" de las plantas 1 a 2", 0),
      0u)
      << nota;

  // A project made when a label with words after it did not join: opening names its rooms.
  EXPECT_EQ(LocalesConNombreDeHueco(p), "");
  Local(p, "Galeria")->name = "VACIO SOBRE VESTIBULO";
  const std::string huecos = LocalesConNombreDeHueco(p);
  EXPECT_NE(huecos.find("(288.00 m2): \"VACIO SOBRE VESTIBULO\" (288.00 m2). Si son el hueco"),
            std::string::npos)
      << huecos;
  Local(p, "VACIO SOBRE VESTIBULO")->name = "Galeria";

  XML_LOCAL* arriba = Local(p, "SALA DE LECTURA[[2]]");
  ASSERT_NE(arriba, nullptr);
  EligeDobleAltura(*arriba, true);
  RegistraDoblesAlturas(p);
  EXPECT_EQ(Registros(p)["SALA DE LECTURA[[2]]"], "1 0.000");
  const std::vector<UNIDA_DOBLE_ALTURA> antes = UnidasDobleAltura(DoblesAlturasDeProyecto(p));
  ASSERT_EQ(antes.size(), 1u);
  Local(p, "SALA DE LECTURA[[1]]")->name = "SALA DE LECTURA";
  RegistraDoblesAlturas(p);
  EXPECT_EQ(Registros(p).count("SALA DE LECTURA[[2]]"), 0u);
  const std::vector<std::string> deshechas = DoblesAlturasDeshechas(antes, DoblesAlturasDeProyecto(p));
  ASSERT_EQ(deshechas.size(), 1u);
  EXPECT_EQ(
      deshechas[0].rfind("La doble altura de \"SALA DE LECTURA[[1]]\" y \"SALA DE LECTURA[[2]]\" se deshace "
                         "al renombrar \"SALA DE LECTURA[[1]]\" como \"SALA DE LECTURA\": son un local por "
                         "planta y los 112.00 m2 de suelo de la pieza de arriba vuelven a contar",
                         0),
      0u)
      << deshechas[0];
  // Nothing undone, nothing told.
  EXPECT_TRUE(
      DoblesAlturasDeshechas(UnidasDobleAltura(DoblesAlturasDeProyecto(p)), DoblesAlturasDeProyecto(p))
          .empty());
  fs::remove_all(carpeta);
}

// A health centre drawn with the upper pieces of its double heights under the rooms' own
// names: its first floor repeats the ground floor only thanks to them, so each is kept a
// room per storey, with its floor, and told by its pieces in Trazor's run and in the
// exports' notes.
TEST(DobleAlturaRegistro, AHealthCentresDoubleHeightsUnderTheirOwnNamesAreTold) {
  const auto planta = [](double cota, const char* ultima) {
    std::vector<SALA> salas;
    double x = 0;
    const std::pair<const char*, double> anchos[] = {{"SALA DE ESPERA", 16},
                                                     {"SALA DE USOS MULTIPLES", 12},
                                                     {"CAPILLA", 8},
                                                     {"CONSULTA 1", 4},
                                                     {"CONSULTA 2", 4},
                                                     {"CONSULTA 3", 4},
                                                     {"CONSULTA 4", 4},
                                                     {"ENFERMERIA", 4},
                                                     {"ADMINISTRACION", 4},
                                                     {"DESPACHO 1", 4},
                                                     {"DESPACHO 2", 4},
                                                     {ultima, 4},
                                                     {"ASEOS", 4}};
    for (const auto& [nombre, ancho] : anchos) {
      salas.push_back(Rectangulo(x, 0, x + ancho, 14, nombre));
      x += ancho;
    }
    return Planta(cota, salas, {{1, 0, 3, 0}});
  };
  XML_PROYECTO p;
  fs::path carpeta;
  std::string salida;
  if (!Construye("centro_de_salud", {planta(0, "ALMACEN"), planta(3.5, "SALA DE JUNTAS")}, p, carpeta,
                 &salida))
    GTEST_SKIP() << "Trazor is not built";
  for (const char* dicho :
       {"\"CAPILLA[[1]]\" Y \"CAPILLA[[2]]\" (PLANTAS 1 A 2, 112.00 m2)",
        "\"SALA DE ESPERA[[1]]\" Y \"SALA DE ESPERA[[2]]\" (PLANTAS 1 A 2, 224.00 m2)",
        "\"SALA DE USOS MULTIPLES[[1]]\" Y \"SALA DE USOS MULTIPLES[[2]]\" (PLANTAS 1 A 2, 168.00 m2)",
        "AVISO: 3 NOMBRES SE REPITEN"})
    EXPECT_NE(salida.find(dicho), std::string::npos) << dicho << "\n" << salida;
  EXPECT_EQ(Registros(p)["SALA DE ESPERA[[2]]"], "0 224.000");
  size_t notas = 0;
  for (const std::string& n : NotasDeLasSalidas(p))
    if (n.find("que una doble altura contar") != std::string::npos) ++notas;
  EXPECT_EQ(notas, 3u);
  fs::remove_all(carpeta);
}

// A crawl space drawn as a plan of its own, 0.60 m high, at level 0 or below it: a storey
// no one can stand in, told with its floor and the guide's way; a low plan whose rooms go
// on up as one room with those above is not.
TEST(DobleAlturaRegistro, AStoreyNoOneCanStandInIsTold) {
  const auto edificio = [](double cota, const char* abajo) {
    return std::vector<PLANTA_DIBUJADA>{
        Planta(cota, {Rectangulo(0, 0, 24, 20, abajo)}),
        Planta(cota + 0.6, {Rectangulo(0, 0, 24, 20, "Oficina")}, {{1, 0, 3, 0}}),
        Planta(cota + 3.6, {Rectangulo(0, 0, 24, 20, "Oficina")}, {{1, 0, 3, 0}})};
  };
  const std::string dicho =
      "MIDE 0.600 m DE ALTO, MENOS DE 1.50 m: NADIE CABE DE PIE EN ELLA, Y SUS ESPACIOS";
  const struct {
    const char* nombre;
    std::vector<PLANTA_DIBUJADA> plantas;
    bool dice;
  } casos[] = {
      {"camara_en_cota_0", edificio(0, "CAMARA SANITARIA"), true},
      {"camara_bajo_cota_0", edificio(-0.6, "CAMARA SANITARIA"), true},
      {"oficina_que_sube", edificio(0, "Oficina"), false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    XML_PROYECTO p;
    fs::path carpeta;
    std::string salida;
    if (!Construye(c.nombre, c.plantas, p, carpeta, &salida)) GTEST_SKIP() << "Trazor is not built";
    EXPECT_EQ(salida.find(dicho) != std::string::npos, c.dice) << salida;
    if (c.dice) {
      EXPECT_NE(salida.find("(\"CAMARA SANITARIA\", 480.00 m2)"), std::string::npos) << salida;
      EXPECT_NE(
          salida.find("PLANTAS EN LAS QUE NADIE CABE DE PIE (CREADAS COMO ESPACIOS CON SUELO Y CARGAS): 1"),
          std::string::npos)
          << salida;
    }
    fs::remove_all(carpeta);
  }
}

// The lobby's void on a mezzanine plan drawn as an outline without a name, its label
// "HUECO" 0.4 m outside it, in the office beside it: the unnamed room is told with that
// label, its floor and the way to mend it.
TEST(DobleAlturaRegistro, AnUnnamedRoomBesideAnUnusedVoidLabelIsTold) {
  SALA hueco = Rectangulo(0, 0, 12, 12, "HUECO");
  hueco.tx = 12.4, hueco.ty = 6;
  const std::vector<PLANTA_DIBUJADA> plantas = {
      Planta(0, {Rectangulo(0, 0, 12, 12, "Vestibulo"), Rectangulo(12, 0, 20, 12, "Oficina")},
             {{1, 0, 3, 0}}),
      Planta(3, {Rectangulo(12, 0, 20, 12, "Oficina 2"), hueco})};
  XML_PROYECTO p;
  fs::path carpeta;
  std::string salida;
  if (!Construye("hueco_fuera", plantas, p, carpeta, &salida)) GTEST_SKIP() << "Trazor is not built";
  EXPECT_NE(salida.find(
                "EL TEXTO \"HUECO\" ESTA EN EL ESPACIO \"Oficina 2\", QUE YA NOMBRA OTRO TEXTO ANTERIOR: "
                "NO SE USA. EL ESPACIO SIN NOMBRE \"P2_E2\", A 0.40 m DEL TEXTO, SE CREA COMO UN ESPACIO "
                "CON SU SUELO (144.00 m2) Y SUS CARGAS: SI ES EL HUECO QUE ROTULA \"HUECO\", PONGA EL TEXTO "
                "DENTRO DE SU CONTORNO"),
            std::string::npos)
      << salida;
  fs::remove_all(carpeta);
}

// Each zone of an IDF with the floor it counts: none for a zone that is no part of the
// building's floor ("Part of Total Floor Area" No), its "Floor Area" when it gives one, -1
// when its floor surfaces count.
std::map<std::string, double> SueloDeZonas(const std::string& idf) {
  const auto limpio = [](std::string t) {
    const size_t a = t.find_first_not_of(" \r\n\t"), b = t.find_last_not_of(" \r\n\t");
    return a == std::string::npos ? std::string() : t.substr(a, b - a + 1);
  };
  std::map<std::string, double> r;
  for (size_t i = 0; (i = idf.find("\nZone,", i)) != std::string::npos; ++i) {
    const size_t fin = idf.find(';', i);
    std::vector<std::string> campos;
    for (size_t a = i + 6; a <= fin;) {
      const size_t b = std::min(idf.find(',', a), fin);
      const std::string linea = idf.substr(a, b - a);
      campos.push_back(limpio(linea.substr(0, linea.find('!'))));
      a = b + 1;
    }
    if (campos.size() >= 13 && campos[12] == "No") r[campos[0]] = 0;
    else if (campos.size() >= 10 && !campos[9].empty()) r[campos[0]] = std::stod(campos[9]);
    else r[campos[0]] = -1;
  }
  return r;
}

// A 2 m shop with its loft over it and a second room of its name beside the loft, and a
// hall over both, all "Sala": the hall stands over two namesakes. The loft is one room with
// the shop and the room beside it one room with the hall (sub-storey plans); the hall keeps
// its slab over the loft (their outlines differ), 50 m2 of floor of its own, told. The
// record holds both pairs, and Trazor's IDF, the composed IDF and the project opened and
// saved again give the hall those 50 m2.
TEST(DobleAlturaRegistro, APieceOverTwoNamesakesKeepsItsFloorOverTheOneItIsNotJoinedTo) {
  const std::vector<PLANTA_DIBUJADA> plantas = {
      Planta(0, {Rectangulo(0, 0, 10, 5, "Sala"), Rectangulo(10, 0, 20, 5, "Portal")}, {{1, 0, 3, 0}}),
      Planta(2, {Rectangulo(0, 0, 10, 5, "Sala"), Rectangulo(10, 0, 20, 5, "Sala")}),
      Planta(4, {Rectangulo(0, 0, 20, 5, "Sala")}, {{1, 0, 3, 0}})};
  XML_PROYECTO p;
  fs::path carpeta;
  std::string salida;
  if (!Construye("sobre_dos", plantas, p, carpeta, &salida)) GTEST_SKIP() << "Trazor is not built";
  EXPECT_NE(
      salida.find(
          "\"Sala[[2]]\" Y \"Sala[[4]]\" (PLANTAS 1 A 3, DE LA 1 A LA 2 UN SOLO ESPACIO, 50.00 m2 DE LAS "
          "PLANTAS 3 A 3)"),
      std::string::npos)
      << salida;
  // The loft (Sala[[2]]) is one room with the shop; the hall with the room beside it.
  const std::map<std::string, std::string> registrados = {{"Sala[[2]]", "1 0.000"},
                                                          {"Sala[[4]]", "0:Sala[[2]];1:Sala[[3]] 50.000"}};
  EXPECT_EQ(Registros(p), registrados);
  EXPECT_EQ(SueloDeZonas(comun::Lee(carpeta / "Edificio_EPLUS.idf"))["Sala[[4]]"], 50.0);

  // Opened, composed and saved: the same pairs, the same floor.
  EXPECT_EQ(RegistraDoblesAlturas(p), 0u);
  EXPECT_EQ(Registros(p), registrados);
  EXPECT_EQ(PiezasAltasDeDobleAltura(p).at(Local(p, "Sala[[4]]")), 50.0);
  const std::string compuesto = (carpeta / "Compuesto.idf").string();
  CONFIG_IDF cfg;
  cfg.F_VERSION_EPLUS = "8.6";
  ASSERT_TRUE(escribir_idf(&p, SOURCE_DIR "/data/recursos/EPLUS/PLANTILLA_8.6.idf", compuesto, "", cfg));
  EXPECT_EQ(SueloDeZonas(comun::Lee(compuesto))["Sala[[4]]"], 50.0);
  const std::string guardado = (carpeta / "Guardado.xml").string();
  ASSERT_TRUE(OBJ2XML(guardado, &p).escribir().correcto);
  XML_PROYECTO leido;
  ASSERT_TRUE(static_cast<bool>(XML2OBJ(guardado, &leido, true).leer()));
  RegistraDoblesAlturas(leido);
  EXPECT_EQ(Registros(leido), registrados);

  // A project that records the hall's decision once, as older files do ("1"): read as it
  // was read, both pairs one room.
  Local(leido, "Sala[[4]]")->buscar_variable(plataforma::ATRIBUTO_DOBLE_ALTURA)->asignar_texto("1");
  EXPECT_EQ(DoblesAlturasDeProyecto(leido).unidas.size(), 3u);
  fs::remove_all(carpeta);
}

// A room labelled as a void that is not drawn over exactly one room: joined to the room
// under most of it, its floor over the others kept and told; taken as drawn over the room
// when it only slips past it; told as a void over nothing, and kept as drawn, where nothing
// stands under it (the upper plan past the lower one, or the lowest plan).
TEST(DobleAlturaRegistro, AVoidLabelNotOverExactlyOneRoomIsToldWithTheFloorItKeeps) {
  struct CASO {
    const char* nombre;
    std::vector<PLANTA_DIBUJADA> plantas;
    std::map<std::string, std::string> registros;
    std::vector<std::string> dichos;
  };
  const auto baja = [](double salon) {
    return Planta(0,
                  {Rectangulo(0, 0, salon, 8, "Sal\xF3n"), Rectangulo(salon, 0, 8, 8, "Comedor"),
                   Rectangulo(8, 0, 12, 8, "Cocina")},
                  {{1, 0, 3, 0}});
  };
  const CASO casos[] = {
      {"dos_salas",
       {baja(5), Planta(3, {Rectangulo(0, 0, 8, 8, "HUECO"), Rectangulo(8, 0, 12, 8, "Dormitorio")})},
       {{"Salon[[2]]", "1 24.000"}},
       {"EL ESPACIO ROTULADO \"HUECO\" (HUECO DE DOBLE ALTURA) DE LA PLANTA 2 NO ESTA SOBRE UN SOLO ESPACIO: "
        "SE UNE A \"Sal\xC3\xB3n\", QUE TIENE DEBAJO LA MAYOR PARTE DE SU SUELO (40.00 m2), COMO UN SOLO "
        "ESPACIO DE DOBLE ALTURA. LE QUEDAN 24.00 m2 DE SUELO PROPIO, CON SUS CARGAS (SOBRE \"Comedor\" "
        "24.00 m2)"}},
      {"desliz",
       {baja(5),
        Planta(3, {Rectangulo(0, 0, 5.05, 8, "Doble altura"), Rectangulo(5.05, 0, 12, 8, "Dormitorio")})},
       {{"Salon[[2]]", "1 0.400"}},
       {"EL ESPACIO ROTULADO \"Doble altura\" (HUECO DE DOBLE ALTURA) DE LA PLANTA 2 SE DESVIA 0.050 m DEL "
        "ESPACIO \"Sal\xC3\xB3n\" DE DEBAJO: SE TOMA COMO DIBUJADO SOBRE EL, UN SOLO ESPACIO DE DOBLE ALTURA "
        "CON EL. LE QUEDAN 0.40 m2 DE SUELO PROPIO"}},
      {"sobre_nada",
       {baja(5), Planta(3, {Rectangulo(0, 0, 12, 8, "Dormitorio"), Rectangulo(12, 0, 17, 8, "Vac\xEDo")})},
       {},
       {"EL ESPACIO ROTULADO \"Vac\xC3\xADo\" (HUECO DE DOBLE ALTURA) DE LA PLANTA 2 NO TIENE DEBAJO "
        "NINGUN ESPACIO: ES UN HUECO SOBRE NADA. SE CREA COMO UN ESPACIO DE ESE NOMBRE, CON SU SUELO (40.00 "
        "m2) Y SUS CARGAS"}},
      {"plano_bajo",
       {Planta(0, {Rectangulo(0, 0, 7, 8, "HUECO"), Rectangulo(7, 0, 12, 8, "Cocina")}, {{1, 0, 3, 0}})},
       {},
       {"EL ESPACIO ROTULADO \"HUECO\" (HUECO DE DOBLE ALTURA) DE LA PLANTA 1 ESTA EN EL PLANO MAS BAJO Y NO "
        "TIENE DEBAJO NINGUN ESPACIO: ES UN HUECO SOBRE NADA. SE CREA COMO UN ESPACIO DE ESE NOMBRE, CON SU "
        "SUELO (56.00 m2)"}},
  };
  for (const CASO& c : casos) {
    SCOPED_TRACE(c.nombre);
    XML_PROYECTO p;
    fs::path carpeta;
    std::string salida;
    if (!Construye(c.nombre, c.plantas, p, carpeta, &salida)) GTEST_SKIP() << "Trazor is not built";
    EXPECT_EQ(Registros(p), c.registros);
    for (const std::string& d : c.dichos) EXPECT_NE(salida.find(d), std::string::npos) << d << "\n" << salida;
    // Told as a change of the plans, with its plan, layer and handle.
    EXPECT_NE(salida.find("HUECOS DE DOBLE ALTURA QUE NO ESTAN SOBRE UN SOLO ESPACIO (CON SUELO PROPIO): 1"),
              std::string::npos)
        << salida;
    EXPECT_EQ(salida.find("DEJADAS FUERA O CAMBIADAS: NINGUNA"), std::string::npos) << salida;
    fs::remove_all(carpeta);
  }
}

// A hall drawn on four plans, the lowest 2.2 m under the next (one room with it), then on
// two full storeys more: kept a room per storey above, and told. The exports' note names
// the storeys by level whether the project lists them in level order or not.
TEST(DobleAlturaRegistro, TheExportsNoteNamesTheStoreysByLevelInAnyOrder) {
  std::vector<PLANTA_DIBUJADA> plantas;
  for (const double cota : {0.0, 2.2, 4.4, 7.4})
    plantas.push_back(Planta(cota, {Rectangulo(0, 0, 6, 6, "Vestibulo"), Rectangulo(6, 0, 10, 6, "Tienda")},
                             {{1, 0, 3, 0}}));
  for (size_t i = 1; i < plantas.size(); ++i) plantas[i].salas[1].nombre = "Despacho " + std::to_string(i);
  XML_PROYECTO hecho;
  fs::path carpeta;
  if (!Construye("nota", plantas, hecho, carpeta)) GTEST_SKIP() << "Trazor is not built";
  const std::string esperada =
      "Los locales \"Vestibulo[[2]]\", \"Vestibulo[[3]]\" y \"Vestibulo[[4]]\" de las plantas 1 a 4 (de la 1 "
      "a la 2 un "
      "solo local)";
  const auto nota = [&](const XML_PROYECTO& p) {
    for (const std::string& n : NotasDeLasSalidas(p))
      if (n.find("que una doble altura contar") != std::string::npos) return n;
    return std::string();
  };
  EXPECT_EQ(nota(hecho).rfind(esperada, 0), 0u) << nota(hecho);
  EXPECT_NE(nota(hecho).find("Doble altura con"), std::string::npos) << nota(hecho);
  // The storeys listed top first.
  std::string texto = comun::Lee(carpeta / "Edificio.xml");
  std::string lineas;
  for (const char* planta : {"Planta_4", "Planta_3", "Planta_2", "Planta_1"}) {
    const size_t a = texto.find(std::string("\t<PLANTA name=\"") + planta + "\"");
    ASSERT_NE(a, std::string::npos) << planta;
    const size_t b = texto.find('\n', a) + 1;
    lineas += texto.substr(a, b - a);
    texto.erase(a, b - a);
  }
  texto.insert(texto.find("\t<LOCAL "), lineas);
  comun::Escribe(carpeta / "Desordenado.xml", texto);
  XML_PROYECTO p;
  ASSERT_TRUE(static_cast<bool>(XML2OBJ((carpeta / "Desordenado.xml").string(), &p, true).leer()));
  EXPECT_EQ(nota(p), nota(hecho));
  fs::remove_all(carpeta);
}

}  // namespace
