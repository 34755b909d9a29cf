// The double heights' rule on storeys described by the test: which rooms of one name on
// consecutive storeys are one room, which a room per storey, and which of those are told.
// The outputs that follow it are checked end to end in the plan processor's tests.
#include "reglas/regla_dobles_alturas.h"

#include "os/codepage.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using plataforma::CASO_REPETIDO;

// Storeys of the heights given, each with its rooms. A room is written "NAME", with
// "/AREA" for its floor (10 m2 otherwise), "~DESVIO" for how far its outline lies from its
// namesake's below (0 when the floors are equal, 1 m otherwise) and "!1" or "!0" for the
// user's word (one room, a room of its own). Every name of a storey that the storey below
// also holds makes a pair, with the upper piece's floor over it.
struct EDIFICIO {
  std::vector<double> alturas;
  std::vector<std::vector<std::string>> salas;
};

struct SALA {
  std::string nombre;
  double suelo = 10;
  double desvio = -1;
  plataforma::ELECCION_REPETIDO eleccion = plataforma::ELECCION_REPETIDO::NINGUNA;
};

SALA Lee(const std::string& texto) {
  SALA s;
  const size_t fin = texto.find_first_of("/~!");
  s.nombre = plataforma::Utf8ACp1252(texto.substr(0, fin));
  for (size_t i = fin; i < texto.size();) {
    const size_t sig = texto.find_first_of("/~!", i + 1);
    const std::string v = texto.substr(i + 1, sig == std::string::npos ? std::string::npos : sig - i - 1);
    if (texto[i] == '/') s.suelo = std::stod(v);
    if (texto[i] == '~') s.desvio = std::stod(v);
    if (texto[i] == '!')
      s.eleccion =
          v == "1" ? plataforma::ELECCION_REPETIDO::UNA_SALA : plataforma::ELECCION_REPETIDO::POR_PLANTA;
    i = sig == std::string::npos ? texto.size() : sig;
  }
  return s;
}

// Each pair as "name@upper storey" with its case, and the rooms told and joined as
// "name lowest-highest floor".
struct DECIDIDO {
  std::map<std::string, CASO_REPETIDO> casos;
  std::vector<std::string> dichos, unidas;
};

DECIDIDO Decide(const EDIFICIO& e) {
  std::vector<plataforma::PIEZA_REPETIDA> piezas;
  std::vector<std::map<std::string, size_t>> enPlanta(e.salas.size());
  std::vector<SALA> leidas;
  for (size_t i = 0; i < e.salas.size(); ++i)
    for (const std::string& t : e.salas[i]) {
      const SALA s = Lee(t);
      enPlanta[i][s.nombre] = piezas.size();
      piezas.push_back({i, s.nombre, s.suelo});
      leidas.push_back(s);
    }
  std::vector<plataforma::PAR_REPETIDO> pares;
  std::vector<std::string> claves;
  for (size_t i = 1; i < e.salas.size(); ++i)
    for (const auto& [n, arriba] : enPlanta[i])
      if (const auto abajo = enPlanta[i - 1].find(n); abajo != enPlanta[i - 1].end()) {
        const SALA& s = leidas[arriba];
        const double otra = piezas[abajo->second].suelo;
        const double desvio = s.desvio >= 0 ? s.desvio : s.suelo == otra ? 0.0 : 1.0;
        pares.push_back({abajo->second, arriba, std::min(s.suelo, otra), desvio, s.eleccion});
        claves.push_back(plataforma::Cp1252AUtf8(n) + "@" + std::to_string(i));
      }
  const plataforma::DECISION_REPETIDAS d = plataforma::DecideRepetidas(e.alturas, piezas, pares);
  DECIDIDO r;
  for (size_t k = 0; k < pares.size(); ++k) r.casos[claves[k]] = d.casos[k];
  const auto texto = [](const plataforma::REPETIDO_DICHO& x) {
    return plataforma::Cp1252AUtf8(x.nombre) + " " + std::to_string(x.desde) + "-" + std::to_string(x.hasta) +
           " " + std::to_string(static_cast<int>(x.suelo));
  };
  for (const plataforma::REPETIDO_DICHO& x : d.dichos) r.dichos.push_back(texto(x));
  for (const plataforma::REPETIDO_DICHO& x : d.unidas) r.unidas.push_back(texto(x));
  return r;
}

// A flat of five rooms, two bathrooms, named for its letter.
std::vector<std::string> Piso(const std::string& letra, const std::string& dormitorio3 = "Dormitorio 3") {
  return {"Salón-comedor " + letra + "/30",
          "Cocina " + letra + "/12",
          "Dormitorio 1 " + letra + "/14",
          "Dormitorio 2 " + letra + "/11",
          dormitorio3 + " " + letra + "/9",
          "Baño " + letra + "/5",
          "Aseo " + letra + "/3"};
}

std::vector<std::string> Bloque(const std::string& comun, const std::string& dormitorio3 = "Dormitorio 3") {
  std::vector<std::string> r = {comun + "/20"};
  for (const char* letra : {"A", "B", "C", "D"}) {
    const std::vector<std::string> piso = Piso(letra, dormitorio3);
    r.insert(r.end(), piso.begin(), piso.end());
  }
  return r;
}

TEST(ReglaDoblesAlturas, EachCaseOfTheRule) {
  const CASO_REPETIDO BAJA = CASO_REPETIDO::SALA_BAJA, DOBLE = CASO_REPETIDO::DOBLE_ALTURA,
                      PLANTA = CASO_REPETIDO::PLANTA_REPETIDA, TRES = CASO_REPETIDO::NOMBRE_REPETIDO,
                      USO = CASO_REPETIDO::USO_POR_PLANTA, OTRO = CASO_REPETIDO::OTRO_CONTORNO,
                      UNA = CASO_REPETIDO::ELEGIDA_UNA_SALA, SUYA = CASO_REPETIDO::ELEGIDA_POR_PLANTA;
  struct CASO {
    const char* nombre;
    EDIFICIO edificio;
    std::map<std::string, CASO_REPETIDO> casos;  // only those given are checked
    std::vector<std::string> dichos, unidas;
  };
  const std::vector<std::string> tipo = {"Oficina 1", "Oficina 2", "Aseo", "Escalera"};
  const CASO casos[] = {
      // Two storeys of identical flats named per flat; only the landing differs.
      {"pisos",
       {{3, 3}, {Bloque("Portal"), Bloque("Rellano")}},
       {{"Salón-comedor A@1", PLANTA}, {"Cocina D@1", PLANTA}, {"Baño B@1", PLANTA}},
       {},
       {}},
      // The same with one bedroom per flat renamed upstairs.
      {"pisos_renombrados",
       {{3, 3}, {Bloque("Portal"), Bloque("Rellano", "Estudio")}},
       {{"Salón-comedor A@1", PLANTA}, {"Dormitorio 1 C@1", PLANTA}},
       {},
       {}},
      // A two-storey house: its living room rises through both, every other stacked room
      // (stair, bathroom, study) is a room per storey.
      {"casa",
       {{3, 3},
        {{"Salón/30", "Cocina/12", "Escalera/6", "Aseo/3", "Estudio/9"},
         {"Salón/30", "Dormitorio 1/14", "Dormitorio 2/11", "Escalera/6", "Aseo/3", "Estudio/9"}}},
       {{"Salón@1", DOBLE}, {"Escalera@1", USO}, {"Aseo@1", USO}, {"Estudio@1", USO}},
       {},
       {"Salón 0-1 30"}},
      // A duplex over a flat: the duplex's bathroom and corridor stack, its living room
      // (56 m2 on both its plans) stands over the flat's smaller one.
      {"duplex",
       {{3, 3, 3},
        {{"Portal/20", "Escalera/10"},
         {"Salón/25", "Cocina/35", "Escalera/10", "Dormitorio/12"},
         {"Salón/56", "Cocina/15", "Baño Dúplex A/5", "Pasillo Dúplex A/6", "Escalera/10"},
         {"Salón/56", "Baño Dúplex A/5", "Pasillo Dúplex A/6", "Dormitorio 2/14"}}},
       {{"Salón@2", OTRO},
        {"Cocina@2", OTRO},
        {"Salón@3", DOBLE},
        {"Baño Dúplex A@3", USO},
        {"Pasillo Dúplex A@3", USO},
        {"Escalera@1", USO},
        {"Escalera@2", USO}},
       {"Salón 1-2 25"},
       {"Salón 2-3 56"}},
      // Terraced houses over a garage basement 2.45 m high: only the stair and the toilet
      // go on up, and stay a room per storey.
      {"garaje",
       {{2.45, 3, 3},
        {{"Garaje/80", "Trastero/15", "Aseo/4", "Escalera/8"},
         {"Salón/25", "Cocina/10", "Aseo/4", "Escalera/8"},
         {"Dormitorio/25", "Baño/6", "Aseo/4", "Escalera/8"}}},
       {{"Aseo@1", USO}, {"Escalera@1", USO}, {"Aseo@2", USO}, {"Escalera@2", USO}},
       {},
       {}},
      // Two double heights side by side on a storey of their own.
      {"dos_salas",
       {{3, 3}, {{"Salón", "Comedor", "Cocina"}, {"Salón", "Comedor"}}},
       {{"Salón@1", DOBLE}, {"Comedor@1", DOBLE}},
       {},
       {"Comedor 0-1 10", "Salón 0-1 10"}},
      // An office hall beside a stacked meeting room on each floor.
      {"hall_y_reuniones",
       {{3.5, 3.5},
        {{"Hall/60", "Sala de reuniones/20", "Despacho 1/15"},
         {"Hall/60", "Sala de reuniones/20", "Despacho 2/15"}}},
       {{"Hall@1", DOBLE}, {"Sala de reuniones@1", USO}},
       {},
       {"Hall 0-1 60"}},
      // A typical floor listed at three levels.
      {"planta_tipo",
       {{3, 3, 3, 3}, {{"Hall/40", "Escalera"}, tipo, tipo, tipo}},
       {{"Oficina 1@2", PLANTA}, {"Oficina 2@3", PLANTA}, {"Aseo@3", PLANTA}, {"Escalera@1", USO}},
       {},
       {}},
      // A 4.4 m shop drawn again at its loft's level, +2.2, its toilet on every storey.
      {"entreplanta",
       {{2.2, 2.2, 3.6, 3.6},
        {{"Tienda/100", "Aseo/5"},
         {"Tienda/100", "Aseo/5", "Altillo/30"},
         {"Oficina 1/60", "Aseo/5"},
         {"Oficina 2/60", "Aseo/5"}}},
       {{"Tienda@1", BAJA}, {"Aseo@1", BAJA}, {"Aseo@2", USO}, {"Aseo@3", USO}},
       {},
       {"Aseo 0-1 5", "Tienda 0-1 100"}},
      // Wings 1.75 m apart, each room on the two plans it crosses.
      {"medios_niveles",
       {{1.75, 1.75, 1.75, 1.75}, {{"A0", "B"}, {"A0", "B", "A1"}, {"A1", "C"}, {"C"}}},
       {{"A0@1", BAJA}, {"B@1", BAJA}, {"A1@2", BAJA}, {"C@3", BAJA}},
       {},
       {"A0 0-1 10", "B 0-1 10", "A1 1-2 10", "C 2-3 10"}},
      // An atrium through three storeys: kept per storey, and told.
      {"atrio",
       {{3, 3, 3}, {{"Atrio", "A"}, {"Atrio", "B"}, {"Atrio", "C"}}},
       {{"Atrio@1", TRES}, {"Atrio@2", TRES}},
       {"Atrio 0-2 20"},
       {}},
      // A hall drawn 1.1 cm off the one below: kept, and told.
      {"hall_desviado",
       {{3, 3}, {{"Hall", "Cocina"}, {"Hall~0.011", "Dormitorio"}}},
       {{"Hall@1", OTRO}},
       {"Hall 0-1 10"},
       {}},
      // The user's word stands over the rule.
      {"eleccion",
       {{3, 3}, {{"Aula", "Salón", "Despacho"}, {"Aula!1", "Salón!0", "Despacho 2"}}},
       {{"Aula@1", UNA}, {"Salón@1", SUYA}},
       {},
       {"Aula 0-1 10"}},
      // A lone room on the upper plan is no storey of its own.
      {"piscina",
       {{4, 4}, {{"Piscina", "Vestuario"}, {"Piscina"}}},
       {{"Piscina@1", DOBLE}},
       {},
       {"Piscina 0-1 10"}},
      // A gym on a first floor of classrooms named as the ones below: the storey repeats,
      // so the gym is kept a room per storey, and told; the classrooms stack untold.
      {"gimnasio_sobre_aulas",
       {{3.5, 3.5},
        {{"GIMNASIO/432", "AULA 1/50", "AULA 2/50", "AULA 3/50", "ASEOS/10"},
         {"GIMNASIO/432", "AULA 1/50", "AULA 2/50", "AULA 3/50", "ASEOS/10"}}},
       {{"GIMNASIO@1", PLANTA}, {"AULA 2@1", PLANTA}},
       {"GIMNASIO 0-1 432"},
       {}},
      // A nursery school's multipurpose hall, one outline on both plans, the upper storey
      // no repeat: a use no list knows, kept and told.
      {"guarderia",
       {{3, 3},
        {{"SALA DE USOS MÚLTIPLES/56", "AULA 1/40", "AULA 2/40", "ASEO/8"},
         {"SALA DE USOS MÚLTIPLES/56", "DESPACHO/20", "SALA DE PROFESORES/30", "ASEO/8"}}},
       {{"SALA DE USOS MÚLTIPLES@1", USO}},
       {"SALA DE USOS MÚLTIPLES 0-1 56"},
       {}},
      // Uses no list knows, drawn with one outline on both plans: told; a classroom, an
      // office, a consulting room, a bedroom, a kitchen and a meeting room stack untold.
      {"usos_desconocidos",
       {{3, 3},
        {{"Capilla", "Taller", "Sala de espera", "Aula", "Despacho", "Consulta 1", "Dormitorio", "Cocina",
          "Sala de reuniones"},
         {"Capilla", "Taller", "Sala de espera", "Aula", "Despacho", "Consulta 1", "Dormitorio", "Cocina",
          "Sala de reuniones", "Terraza/200", "Azotea/200", "Cubierta/200", "Archivo/10", "Sala/10"}}},
       {{"Capilla@1", USO}, {"Taller@1", USO}, {"Sala de espera@1", USO}, {"Aula@1", USO}},
       {"Capilla 0-1 10", "Sala de espera 0-1 10", "Taller 0-1 10"},
       {}},
      // Small words never decide: "SALA ESPERA" is "Sala de espera", kept and told; "SALA
      // REUNIONES" and "HAB. 1" stack untold.
      {"palabras_pequenas",
       {{3, 3},
        {{"SALA ESPERA", "SALA REUNIONES", "HAB. 1", "Aula"},
         {"SALA ESPERA", "SALA REUNIONES", "HAB. 1", "Seminario 1", "Seminario 2"}}},
       {{"SALA ESPERA@1", USO}, {"SALA REUNIONES@1", USO}, {"HAB. 1@1", USO}},
       {"SALA ESPERA 0-1 10"},
       {}},
      // A health centre whose double heights' upper pieces bear the room's own name: the
      // first floor repeats only thanks to them, so all three are kept and told.
      {"centro_de_salud",
       {{3.5, 3.5},
        {{"SALA DE ESPERA/224", "SALA DE USOS MÚLTIPLES/168", "CAPILLA/112", "CONSULTA 1/20", "CONSULTA 2/20",
          "CONSULTA 3/20", "CONSULTA 4/20", "ENFERMERÍA/30", "ADMINISTRACIÓN/40", "DESPACHO 1/15",
          "DESPACHO 2/15", "ALMACÉN/30", "ASEOS/20"},
         {"SALA DE ESPERA/224", "SALA DE USOS MÚLTIPLES/168", "CAPILLA/112", "CONSULTA 1/20", "CONSULTA 2/20",
          "CONSULTA 3/20", "CONSULTA 4/20", "ENFERMERÍA/30", "ADMINISTRACIÓN/40", "DESPACHO 1/15",
          "DESPACHO 2/15", "SALA DE JUNTAS/40", "ASEOS/20"}}},
       {{"SALA DE ESPERA@1", PLANTA}, {"CAPILLA@1", PLANTA}, {"CONSULTA 1@1", PLANTA}},
       {"CAPILLA 0-1 112", "SALA DE ESPERA 0-1 224", "SALA DE USOS MÚLTIPLES 0-1 168"},
       {}},
      // A library's reading rooms under their galleries, the upper piece (the void) within
      // the lower one under the same name: kept, and told with the void's floor.
      {"biblioteca",
       {{4, 4},
        {{"SALA DE LECTURA/608", "MEDIATECA/200", "SALA DE CONSULTA/150", "ZONA DE LECTURA/120", "Aseos/20"},
         {"SALA DE LECTURA/112", "MEDIATECA/60", "SALA DE CONSULTA/40", "ZONA DE LECTURA/30", "Aseos/20",
          "Despacho/30"}}},
       {{"SALA DE LECTURA@1", OTRO}, {"MEDIATECA@1", OTRO}},
       {"MEDIATECA 0-1 60", "SALA DE CONSULTA 0-1 40", "SALA DE LECTURA 0-1 112", "ZONA DE LECTURA 0-1 30"},
       {}},
      // A ward floor listed at three levels, its nurses' control a use no list knows: a
      // whole copy of the storey below stays a typical floor, nothing told.
      {"planta_tipo_con_control",
       {{3.5, 3.5, 3.5, 3.5},
        {{"Vestíbulo/96", "Admisión/64"},
         {"Habitación 1/48", "Habitación 2/48", "Control/64"},
         {"Habitación 1/48", "Habitación 2/48", "Control/64"},
         {"Habitación 1/48", "Habitación 2/48", "Control/64"}}},
       {{"Control@2", PLANTA}, {"Control@3", PLANTA}},
       {},
       {}},
      // Terraced houses named per house: the use is the room's, not the house's; and the
      // living rooms of a typical floor go untold however they are written.
      {"casas_y_pisos",
       {{3, 3, 3},
        {{"Casa 1 - Escalera/6", "Casa 1 - Baño/5", "Casa 2 - Escalera/6", "Casa 2 - Baño/5", "Portal/30"},
         {"Casa 1 - Escalera/6", "Casa 1 - Baño/5", "Casa 2 - Escalera/6", "Casa 2 - Baño/5",
          "SALA-COMEDOR A/25", "SALA ESTAR B/25", "Cocina A/10", "Cocina B/10", "Dormitorio A/12",
          "Dormitorio B/12"},
         {"Casa 1 - Escalera/6", "Casa 1 - Baño/5", "Casa 2 - Escalera/6", "Casa 2 - Baño/5",
          "SALA-COMEDOR A/25", "SALA ESTAR B/25", "Cocina A/10", "Cocina B/10", "Dormitorio A/12",
          "Dormitorio B/12"}}},
       {{"Casa 1 - Escalera@1", USO}, {"SALA-COMEDOR A@2", PLANTA}},
       {},
       {}},
  };
  for (const CASO& c : casos) {
    SCOPED_TRACE(c.nombre);
    const DECIDIDO d = Decide(c.edificio);
    for (const auto& [clave, caso] : c.casos) {
      const auto it = d.casos.find(clave);
      ASSERT_NE(it, d.casos.end()) << clave;
      EXPECT_EQ(static_cast<int>(it->second), static_cast<int>(caso)) << clave;
    }
    EXPECT_EQ(d.dichos, c.dichos);
    EXPECT_EQ(d.unidas, c.unidas);
  }
}

// A school of classroom wings, its gym, hall and library through both storeys, the first
// floor's classrooms named as the ones below and eleven seminar rooms of its own: from ten
// wings on the first floor repeats the ground floor, so the three are kept a room per
// storey, and told, the floor at stake with them.
TEST(ReglaDoblesAlturas, TheSchoolsDoubleHeightsAtAnyWidth) {
  const auto escuela = [](int alas) {
    EDIFICIO e{{3.5, 3.5},
               {{"Gimnasio/432", "Vestíbulo/144", "Biblioteca/120", "Comedor/200", "Cocina/60", "Escalera/20",
                 "Aseos/30"},
                {"Gimnasio/432", "Vestíbulo/144", "Biblioteca/120", "Escalera/20", "Aseos/30"}}};
    for (int a = 0; a < alas; ++a)
      for (int k = 1; k <= 3; ++k)
        for (auto& planta : e.salas)
          planta.push_back("Aula " + std::to_string(a) + "." + std::to_string(k) + "/50");
    for (int k = 1; k <= 11; ++k) e.salas[1].push_back("Seminario " + std::to_string(k) + "/20");
    return e;
  };
  const std::vector<std::string> tres = {"Biblioteca 0-1 120", "Gimnasio 0-1 432", "Vestíbulo 0-1 144"};
  for (const int alas : {9, 10, 16}) {
    SCOPED_TRACE(alas);
    const DECIDIDO d = Decide(escuela(alas));
    const bool repite = alas >= 10;
    for (const char* n : {"Gimnasio@1", "Vestíbulo@1", "Biblioteca@1"})
      EXPECT_EQ(static_cast<int>(d.casos.at(n)),
                static_cast<int>(repite ? CASO_REPETIDO::PLANTA_REPETIDA : CASO_REPETIDO::DOBLE_ALTURA))
          << n;
    EXPECT_EQ(d.dichos, repite ? tres : std::vector<std::string>{});
    EXPECT_EQ(d.unidas, repite ? std::vector<std::string>{} : tres);
  }
}

// What is told of a kept pair of two storeys: the name's kind (hall-like, unknown,
// stacking) by how the upper piece lies on its namesake (equal, within it, larger) on an
// upper storey that repeats the one below (six classrooms stacked) or not.
TEST(ReglaDoblesAlturas, WhatIsToldOfAKeptPair) {
  enum DICE { NADA, DICHA, UNIDA };
  struct FILA {
    const char* nombre;
    DICE igual, dentro, mayor, igualRepetida, dentroRepetida, mayorRepetida;
  };
  const FILA filas[] = {
      {"Vestíbulo", UNIDA, DICHA, DICHA, DICHA, DICHA, NADA},
      {"Capilla", DICHA, DICHA, NADA, NADA, NADA, NADA},
      {"Despacho", NADA, NADA, NADA, NADA, NADA, NADA},
  };
  for (const FILA& f : filas)
    for (const bool repite : {false, true})
      for (const char* forma : {"igual", "dentro", "mayor"}) {
        SCOPED_TRACE(std::string(f.nombre) + " " + forma + (repite ? " repetida" : ""));
        const std::string n = f.nombre;
        const std::string arriba = std::string(forma) == "igual"    ? n + "/50"
                                   : std::string(forma) == "dentro" ? n + "/20"
                                                                    : n + "/80";
        EDIFICIO e{{3.5, 3.5}, {{n + "/50"}, {arriba}}};
        for (int k = 1; k <= 6; ++k) {
          e.salas[0].push_back("Aula " + std::to_string(k) + "/50");
          e.salas[1].push_back((repite ? "Aula " : "Seminario ") + std::to_string(k) + "/50");
        }
        const DECIDIDO d = Decide(e);
        const DICE esperado = std::string(forma) == "igual"    ? (repite ? f.igualRepetida : f.igual)
                              : std::string(forma) == "dentro" ? (repite ? f.dentroRepetida : f.dentro)
                                                               : (repite ? f.mayorRepetida : f.mayor);
        const std::string suelo = std::string(forma) == "dentro" ? "20" : "50";
        const std::vector<std::string> una = {n + " 0-1 " + suelo};
        EXPECT_EQ(d.dichos, esperado == DICHA ? una : std::vector<std::string>{});
        EXPECT_EQ(d.unidas, esperado == UNIDA ? una : std::vector<std::string>{});
      }
}

TEST(ReglaDoblesAlturas, UsesOpenToTheStoreyAboveAndServices) {
  for (const char* n : {"Salón", "SALON A", "Salón-comedor B", "Sala de estar", "SALA ESTAR", "Sala",
                        "Sala 2", "Hall", "Vestíbulo", "Gimnasio", "Local 2", "Nave", "Casa 1 - Salón"})
    EXPECT_TRUE(plataforma::EsUsoDeDobleAltura(plataforma::Utf8ACp1252(n))) << n;
  for (const char* n : {"Sala de reuniones", "SALA REUNIONES", "SALA PROFESORES", "SALA ESPERA", "Cocina",
                        "Baño", "Aula", "Escalera", "Estudio", "Casa 1 - Escalera", ""})
    EXPECT_FALSE(plataforma::EsUsoDeDobleAltura(plataforma::Utf8ACp1252(n))) << n;
  for (const char* n : {"Rellano", "BAÑO 2", "Pasillo Dúplex A", "Ascensor", "Escalera"})
    EXPECT_TRUE(plataforma::EsUsoDeServicio(plataforma::Utf8ACp1252(n))) << n;
  EXPECT_FALSE(plataforma::EsUsoDeServicio("Portal"));
  for (const char* n : {"Aseo", "Escalera 2", "Dormitorio 1 A", "Aula 1.01", "AULAS", "Despacho", "Oficina 3",
                        "Consulta 2", "Cocina B", "Estudio", "Sala de reuniones", "Habitación 1"})
    EXPECT_TRUE(plataforma::EsUsoQueSeApila(plataforma::Utf8ACp1252(n))) << n;
  for (const char* n : {"HAB. 2", "DORM.1", "Dormit. 3", "SECRETARÍA", "Dirección", "Administración",
                        "Enfermería", "Cuarto de limpieza", "CUARTO INSTALACIONES", "SALA REUNIONES",
                        "Casa 1 - Escalera", "Vivienda B - Baño", "Casa 2 - Dormitorio 1"})
    EXPECT_TRUE(plataforma::EsUsoQueSeApila(plataforma::Utf8ACp1252(n))) << n;
  for (const char* n :
       {"Gimnasio", "Sala de usos múltiples", "SUM", "Capilla", "Taller", "Sala de espera", "SALA ESPERA",
        "Control", "Salón", "Sala de consulta", "Cuarto de estar", "Sala profesores"})
    EXPECT_FALSE(plataforma::EsUsoQueSeApila(plataforma::Utf8ACp1252(n))) << n;
  for (const char* n :
       {"Salón-comedor A", "ESTAR", "Sala de estar", "Comedor", "SALA-COMEDOR", "SALA ESTAR", "(SALÓN) 2"})
    EXPECT_TRUE(plataforma::EsEstanciaDeVivienda(plataforma::Utf8ACp1252(n))) << n;
  for (const char* n : {"Gimnasio", "Vestíbulo", "Sala"})
    EXPECT_FALSE(plataforma::EsEstanciaDeVivienda(plataforma::Utf8ACp1252(n))) << n;
}

TEST(ReglaDoblesAlturas, OutlinesAndStoreyHeights) {
  using P = plataforma::PUNTO_PLANO;
  const std::vector<P> a = {{0, 0}, {5, 0}, {5, 4}, {0, 4}};
  // The same outline with a vertex added on a side, and one 11 mm wider.
  const std::vector<P> partido = {{0, 0}, {2, 0}, {5, 0}, {5, 4}, {0, 4}};
  const std::vector<P> ancho = {{0, 0}, {5.011, 0}, {5.011, 4}, {0, 4}};
  EXPECT_NEAR(plataforma::DesvioContornos(a, partido), 0, 1e-12);
  EXPECT_NEAR(plataforma::DesvioContornos(a, ancho), 0.011, 1e-9);
  EXPECT_GT(plataforma::DesvioContornos(a, {{0, 0}, {1, 0}}), 1e9);
  // Storeys listed out of level order: each is as high as the next level above.
  EXPECT_EQ(plataforma::AlturasHastaLaSiguiente({3, 0, 6}, {2.5, 2.5, 2.7}),
            (std::vector<double>{3, 3, 2.7}));
  EXPECT_EQ(plataforma::OrdenDeNiveles({3, 0, 6}), (std::vector<size_t>{1, 0, 2}));
}

// The order rooms fall in: those that fail whatever the others are, all at once; of those
// only kept by another standing one, the first alone.
TEST(ReglaDoblesAlturas, RoomsFallInOneOrder) {
  // Room 0 fails while room 1 stands; room 1 fails on its own; room 2 stands; rooms 3 and
  // 4 keep each other from standing.
  std::vector<std::string> motivo(5);
  std::vector<std::string> orden;
  plataforma::DecideCaidas(
      motivo.size(), [&](size_t i) { return motivo[i].empty(); },
      [&](size_t i, bool& porOtra) -> std::string {
        switch (i) {
          case 0: porOtra = motivo[1].empty(); return porOtra ? "1" : "";
          case 1: return "propio";
          case 3: porOtra = motivo[4].empty(); return porOtra ? "4" : "";
          case 4: porOtra = motivo[3].empty(); return porOtra ? "3" : "";
          default: return "";
        }
      },
      [&](size_t i, std::string m) {
        orden.push_back(std::to_string(i));
        motivo[i] = std::move(m);
      });
  EXPECT_EQ(orden, (std::vector<std::string>{"1", "3"}));
  EXPECT_EQ(motivo, (std::vector<std::string>{"", "propio", "", "4", ""}));
}

}  // namespace
