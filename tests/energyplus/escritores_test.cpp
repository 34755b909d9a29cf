// The IDF writers one by one: golden fragments and the edge cases of each.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>

#include <unistd.h>

#include "ancho_marco.h"
#include "idf.h"
#include "idf_prueba.h"
#include "os/files.h"
#include "comun/proyecto_prueba.h"
#include "comun/ficheros.h"

namespace fs = std::filesystem;
using namespace prueba;

namespace {

int Cuenta(const std::string& texto, const std::string& trozo) {
  int n = 0;
  for (size_t i = texto.find(trozo); i != std::string::npos; i = texto.find(trozo, i + 1)) ++n;
  return n;
}

// A distribution whose day d (0-based) takes dia(d).
template <class F>
XML_DISTRIBUCION* DistribucionPor(XML_PROYECTO& p, const std::string& nombre, F dia) {
  auto* d = new XML_DISTRIBUCION();
  for (int i = 0; i < XML_DISTRIBUCION::DIAS; ++i) d->dias[static_cast<size_t>(i)] = dia(i);
  return Agrega(p, d, nombre);
}

std::string Horarios(const XML_DISTRIBUCION& d) {
  std::ostringstream o;
  escribir_horarios(o, d);
  return o.str();
}

TEST(Horarios, UnSoloDiaTipoDaUnaSemana) {
  XML_PROYECTO p;
  XML_DIA_TIPO* x = DiaTipo(p, "X", 1, 1);
  const std::string t = Horarios(*DistribucionPor(p, "D", [&](int) { return x; }));
  EXPECT_EQ(t.substr(0, t.find("Schedule:Year")),
            "Schedule:Week:Daily,\nD_week0,\nX,X,X,X,X,X,X,\nX,\nX,\nX,\nX,\nX;\n");
  EXPECT_EQ(Cuenta(t, "D_week0,\n"), 1 + 53);
  EXPECT_EQ(Cuenta(t, "D_week1"), 0);
  // First and last entries of the year: 1-7 January, 31 December alone.
  EXPECT_NE(t.find("Schedule:Year,\nD,\n,\nD_week0,\n1,\n1,\n1,\n7,\n"), std::string::npos);
  EXPECT_NE(t.find("D_week0,\n12,\n24,\n12,\n30,\nD_week0,\n12,\n31,\n12,\n31;\n"), std::string::npos) << t;
}

// Working days W from Monday to Friday, F at weekends: every week is F,W,W,W,W,W,F. The
// last block (31 December, a Monday) takes its own day, so it needs no week of its own.
TEST(Horarios, LaborablesYFestivosYElUltimoDiaDelAnio) {
  XML_PROYECTO p;
  XML_DIA_TIPO* w = DiaTipo(p, "W", 1, 1);
  XML_DIA_TIPO* f = DiaTipo(p, "F", 0, 0);
  XML_DIA_TIPO* y = DiaTipo(p, "Y", 0.5, 0.5);
  const std::string t = Horarios(*DistribucionPor(p, "D", [&](int i) { return i % 7 < 5 ? w : f; }));
  EXPECT_NE(t.find("Schedule:Week:Daily,\nD_week0,\nF,W,W,W,W,W,F,\nF,\nW,\nF,\nW,\nW;\n"), std::string::npos)
      << t;
  EXPECT_EQ(Cuenta(t, "D_week1"), 0);

  // Only 31 December differs: the last entry names a week whose Monday is that day.
  const std::string u = Horarios(*DistribucionPor(p, "E", [&](int i) { return i == 364 ? y : w; }));
  EXPECT_NE(u.find("Schedule:Week:Daily,\nE_week1,\nW,Y,W,W,W,W,W,\n"), std::string::npos) << u;
  EXPECT_NE(u.find("E_week1,\n12,\n31,\n12,\n31;\n"), std::string::npos);
  EXPECT_EQ(Cuenta(u, "E_week1,\n"), 2);
}

std::string Zonas(const XML_PROYECTO& p, const CONFIG_IDF& cfg = CONFIG_IDF()) {
  std::ostringstream o;
  escribir_zonas(o, p, cfg, "");
  return o.str();
}

XML_LOCAL* Local(XML_PROYECTO& p, const std::string& nombre, XML_PLANTA* planta = nullptr) {
  auto* l = new XML_LOCAL();
  l->planta = planta;
  return Agrega(p, l, nombre);
}

TEST(Zonas, ListasDeZonas) {
  {
    XML_PROYECTO p;
    Agrega(p, new XML_PLANTA(), "P0");  // no spaces: no list of its own
    EXPECT_NE(Zonas(p).find("ZoneList,\nEDIFICIO;\n"), std::string::npos);
    EXPECT_EQ(Cuenta(Zonas(p), "ZoneList,"), 1);
  }
  XML_PROYECTO p;
  auto* planta = Agrega(p, new XML_PLANTA(), "Baja");
  Local(p, "A", planta);
  Local(p, "Aula 1", planta);
  const std::string t = Zonas(p);
  EXPECT_NE(t.find("ZoneList,\nEDIFICIO,\nA,\nAula 1;\n"), std::string::npos) << t;
  EXPECT_NE(t.find("ZoneList,\nBaja,\nA,\nAula 1;\n"), std::string::npos);
  EXPECT_EQ(t.find("_list"), std::string::npos);
  CONFIG_IDF cfg;
  cfg.F_ZONALIST_LOCALES = true;
  EXPECT_NE(Zonas(p, cfg).find("ZoneList,\nAula 1_list,\nAula 1;\n"), std::string::npos);
}

// One safe name for the space wherever it is named: zone, loads, thermostat, lists.
TEST(Zonas, UnNombreSeguroParaTodo) {
  XML_PROYECTO p;
  ConstruyeEdificio(p);
  CONFIG_IDF cfg;
  cfg.F_VERSION_EPLUS = "8.6";
  const std::string t = Zonas(p, cfg);
  EXPECT_EQ(t.find("Aula, 1"), std::string::npos);
  EXPECT_EQ(t.find("Sala;2"), std::string::npos);
  EXPECT_NE(t.find("Zone,\nAula_ 1,\n"), std::string::npos);
  EXPECT_NE(t.find("People,\nOcupantes_Aula_ 1,\nAula_ 1,\nOcupacion,\n"), std::string::npos);
  EXPECT_NE(t.find("HVACTemplate:Thermostat,\nTermostato_Sala_2,\n"), std::string::npos);
  EXPECT_NE(t.find("HVACTemplate:Zone:IdealLoadsAirSystem,\nSala_2,\nTermostato_Sala_2,\n"),
            std::string::npos);
}

// Every object the zones and systems are written with is found by the results viewer as
// its space's, and as no other space's, whatever the system and version: a space whose
// name begins another's included.
TEST(Zonas, LosNombresDeUnEspacioSonSuyosYDeNingunOtro) {
  XML_PROYECTO p;
  auto* planta = Agrega(p, new XML_PLANTA(), "Baja");
  const std::vector<std::string> espacios = {"Aula", "Aula 2", "Vestibulo"};
  for (const std::string& e : espacios) Local(p, e, planta);
  for (const char* sistema : {"IdealLoadsAirSystem", "FanCoil"})
    for (const char* version : {"7.1", "9.0"}) {
      CONFIG_IDF cfg;
      cfg.F_TIPOSISTEMA = sistema;
      cfg.F_VERSION_EPLUS = version;
      cfg.F_ZONALIST_LOCALES = true;
      const std::string t = Zonas(p, cfg);
      // Each object's name: the field after its class's line.
      std::vector<std::string> objetos;
      for (size_t i = 0; i < t.size();) {
        while (i < t.size() && (t[i] == '\n' || t[i] == ' ')) ++i;
        const size_t fin = t.find(';', i);
        if (fin == std::string::npos) break;
        const std::string objeto = t.substr(i, fin - i);
        i = fin + 1;
        const size_t linea = objeto.find('\n');
        if (linea == std::string::npos) continue;
        const std::string nombre =
            objeto.substr(linea + 1, objeto.find_first_of(",\n!", linea + 1) - linea - 1);
        objetos.push_back(nombre.substr(0, nombre.find_last_not_of(' ') + 1));
      }
      int de_espacio = 0;
      for (const std::string& o : objetos) {
        SCOPED_TRACE(std::string(sistema) + " " + version + ": " + o);
        std::vector<std::string> duenos;
        for (const std::string& e : espacios)
          if (EsObjetoDeEspacio(o, e)) duenos.push_back(e);
        const bool nombrado = o.find("Aula") != std::string::npos || o.find("Vestibulo") != std::string::npos;
        EXPECT_EQ(duenos.size(), nombrado ? 1u : 0u);
        de_espacio += nombrado;
      }
      EXPECT_GE(de_espacio, 3 * 7) << t;
    }
  // What EnergyPlus makes of the space's HVAC template, and names after its zone.
  EXPECT_TRUE(EsObjetoDeEspacio("VESTIBULO IDEAL LOADS AIR SYSTEM", "Vestibulo"));
  EXPECT_TRUE(EsObjetoDeEspacio("AULA 2 SUPPLY FAN", "Aula 2"));
  EXPECT_FALSE(EsObjetoDeEspacio("AULA 2 IDEAL LOADS AIR SYSTEM", "Aula"));
  EXPECT_FALSE(EsObjetoDeEspacio("AULA IDEAL LOADS AIR SYSTEM 2", "Aula"));
  EXPECT_FALSE(EsObjetoDeEspacio("", ""));
}

TEST(Zonas, CargasDeUnEspacio) {
  XML_PROYECTO p;
  ConstruyeEdificio(p);
  const std::string t = Zonas(p);
  EXPECT_NE(t.find("Schedule:Constant,\nActivity_Despacho,\n,\n100;\n"), std::string::npos);
  EXPECT_NE(t.find("People,\nOcupantes_Despacho,\nDespacho,\nOcupacion,\nArea/Person,\n,\n,\n50,\n0.3,\n"
                   "autocalculate,\nActivity_Despacho,\n3.82E-08,\nNo,\nZoneAveraged;\n"),
            std::string::npos);
  EXPECT_NE(t.find("Lights,\nLuces_Despacho,\nDespacho,\nIluminacion,\nWatts/Area,\n,\n3,\n,\n,\n,\n,\n1,\n"
                   "General,\nNo;\n"),
            std::string::npos);
  // Both equipment powers 0: no power and no latent fraction; 3 + 1 W/m2: a quarter latent.
  EXPECT_NE(t.find("ElectricEquipment,\nEquipos_Despacho,\nDespacho,\nEquipos,\nWatts/Area,\n,\n0,\n,\n0,\n"
                   "0.5,\n0,\nGeneral;\n"),
            std::string::npos);
  EXPECT_NE(t.find("Equipos_Aula_ 1,\nAula_ 1,\nEquipos,\nWatts/Area,\n,\n4,\n,\n0.25,\n"),
            std::string::npos);
}

// Schedules: each distribution once (two spaces share "Ocupacion"), each day type once;
// the shading's transmittance schedule is defined too, and the days a distribution
// leaves empty take a day of zeros.
TEST(Zonas, HorariosEscritosUnaVez) {
  XML_PROYECTO p;
  ConstruyeEdificio(p);
  const std::string t = Zonas(p);
  EXPECT_EQ(Cuenta(t, "Schedule:Year,\nOcupacion,\n"), 1);
  EXPECT_EQ(Cuenta(t, "Schedule:Day:Hourly,\nLaborable,\n"), 1);
  EXPECT_EQ(Cuenta(t, "Schedule:Year,\nTransmitancia toldo,\n"), 1);
  EXPECT_NE(t.find("Schedule:Day:Hourly,\nDia_sin_tipo,\n,\n0,\n"), std::string::npos);
  EXPECT_NE(t.find("Schedule:Week:Daily,\nVentilacion parcial_week0,\nDia_sin_tipo,Siempre,Siempre,Siempre,"
                   "Siempre,Siempre,Dia_sin_tipo,\n"),
            std::string::npos);
  // Hourly values: 0.1 at night, 1 from 8 to 20.
  EXPECT_NE(t.find("Schedule:Day:Hourly,\nLaborable,\n,\n0.1,\n0.1,\n"), std::string::npos);
}

// ---- Ventilation, outdoor air, thermostats and HVAC templates ----------------------

std::string Climatizacion(const XML_PROYECTO& p, const std::string& version, const std::string& sistema,
                          const std::string& plantilla = "") {
  CONFIG_IDF cfg;
  cfg.F_VERSION_EPLUS = version;
  cfg.F_TIPOSISTEMA = sistema;
  std::ostringstream o;
  escribir_climatizacion(o, p, cfg, plantilla);
  return o.str();
}

TEST(Climatizacion, SegunAcondicionamientoVersionYSistema) {
  struct {
    const char* acondicionado;
    const char* version;
    const char* sistema;
    int termostatos, ventilacion, aire_exterior, ideal, fancoil;
    int lineas_ideal;
  } casos[] = {
      {"No habitable", "9.0", "FanCoil", 0, 0, 0, 0, 0, 0},
      {"No habitable", "7.1", "IdealLoadsAirSystem", 0, 0, 0, 0, 0, 0},
      {"No acondicionado", "9.0", "FanCoil", 0, 1, 0, 0, 0, 0},
      {"Acondicionado", "7.1", "IdealLoadsAirSystem", 1, 1, 0, 1, 0, 3},
      {"Acondicionado", "9.0", "IdealLoadsAirSystem", 1, 0, 1, 1, 0, 29},
      {"Acondicionado", "8.6", "IdealLoadsAirSystem", 1, 0, 1, 1, 0, 29},
      {"Acondicionado", "8.6", "FanCoil", 1, 0, 0, 0, 1, 0},
      {"Acondicionado", "8.6", "Otro", 1, 0, 0, 0, 0, 0},
  };
  for (const auto& c : casos) {
    XML_PROYECTO p;
    ConstruyeEdificio(p);
    // Only "Despacho" is kept as a space.
    std::vector<XML_BASE*> locales;
    p.objetos_de_tipo("LOCAL", locales);
    for (XML_BASE* l : locales)
      if (l->name != "Despacho") p.quitar_objeto(l), delete l;
    dynamic_cast<XML_LOCAL*>(p.buscar_por_nombre("Despacho"))->TipoAcondicionado = c.acondicionado;
    const std::string t = Climatizacion(p, c.version, c.sistema);
    const std::string caso = std::string(c.acondicionado) + " " + c.version + " " + c.sistema;
    EXPECT_EQ(Cuenta(t, "HVACTemplate:Thermostat,"), c.termostatos) << caso;
    EXPECT_EQ(Cuenta(t, "ZoneVentilation:DesignFlowRate,"), c.ventilacion) << caso;
    EXPECT_EQ(Cuenta(t, "DesignSpecification:OutdoorAir,"), c.aire_exterior) << caso;
    EXPECT_EQ(Cuenta(t, "HVACTemplate:Zone:IdealLoadsAirSystem,"), c.ideal) << caso;
    EXPECT_EQ(Cuenta(t, "HVACTemplate:Zone:FanCoil,"), c.fancoil) << caso;
    if (c.ideal) {
      const size_t i = t.find("HVACTemplate:Zone:IdealLoadsAirSystem,");
      const size_t f = t.find(';', i);
      EXPECT_EQ(Cuenta(t.substr(i, t.find('\n', f) - i + 1), "\n"), c.lineas_ideal) << caso;
    }
  }
}

TEST(Climatizacion, CaudalesDeVentilacion) {
  XML_PROYECTO p;
  XML_DISTRIBUCION* ven = DistribucionPor(p, "Ven", [](int) { return nullptr; });
  auto* l = Local(p, "L");
  l->distri_ven = ven;
  struct {
    const char* tipo;
    double tasa, volumen;
    const char* ventilacion;
    const char* aire_exterior;
    const char* fancoil;
  } casos[] = {
      {"ren_hora", 2, 180, "AirChanges/Hour,\n,,,2,\n",
       "AirChanges/Hour, !- Outdoor Air Method          \n,,,2,\n", "Flow/Zone,\n,,0.1,\n"},
      {"por_persona", 12.5, 100, "Flow/Person,\n,,0.0125,,\n",
       "Flow/Person, !- Outdoor Air Method          \n0.0125,,,,\n", "Flow/Person,\n0.0125,,,\n"},
      {"caudal", 30, 100, "Flow/Zone,\n0.03,,,,\n", "Flow/Zone, !- Outdoor Air Method          \n,,0.03,,\n",
       "Flow/Zone,\n,,0.03,\n"},
  };
  for (const auto& c : casos) {
    l->tipo_vent = c.tipo;
    l->vent_renh = c.tasa;
    l->Volumen = c.volumen;
    std::ostringstream v, a;
    escribir_ventilacion(v, *l);
    escribir_aire_exterior(a, *l);
    EXPECT_NE(v.str().find(std::string("Vent_L,\nL,\nVen,\n") + c.ventilacion + "Natural,"),
              std::string::npos)
        << c.tipo << "\n"
        << v.str();
    EXPECT_EQ(a.str(),
              std::string("DesignSpecification:OutdoorAir,\nVentilacion_L,                    !- Name\n") +
                  c.aire_exterior + "Ven;\n\n");
    EXPECT_NE(Climatizacion(p, "9.0", "FanCoil").find(std::string(c.fancoil) + "Ven,\n"), std::string::npos)
        << c.tipo;
  }
  // Without a ventilation schedule the outdoor air ends in a lone ';'.
  l->distri_ven = nullptr;
  std::ostringstream a;
  escribir_aire_exterior(a, *l);
  EXPECT_EQ(a.str().substr(a.str().size() - 5), ",\n;\n\n");
}

TEST(Climatizacion, TermostatoYPlantaDeFancoils) {
  XML_PROYECTO p;
  ConstruyeEdificio(p);
  const std::string t = Climatizacion(p, "8.6", "FanCoil", "/sin/carpeta/PLANTILLA_8.6.idf");
  EXPECT_NE(
      t.find("HVACTemplate:Thermostat,\nTermostato_Despacho,\nConsigna calor,\n,\nConsigna frio,\n;\n\n"),
      std::string::npos);
  // Without the plant file nothing follows the blank line.
  EXPECT_EQ(t.substr(t.size() - 6), "Name\n\n");
  EXPECT_EQ(t.find("HVACTemplate:Plant"), std::string::npos);

  const fs::path carpeta = fs::temp_directory_path() / ("vorlant_fancoil_" + std::to_string(::getpid()));
  fs::create_directories(carpeta);
  ASSERT_TRUE(plataforma::EscribeFicheroAtomico((carpeta / FICHERO_FANCOIL).string(), "linea 1\r\nlinea 2"));
  const std::string u = Climatizacion(p, "7.1", "FanCoil", (carpeta / "PLANTILLA_7.1.idf").string());
  EXPECT_EQ(u.substr(u.size() - 22), "Name\n\nlinea 1\nlinea 2\n");
  fs::remove_all(carpeta);
}

// ---- Surfaces, materials, constructions, windows and shading -----------------------

std::string Superficies(const XML_PROYECTO& p, const std::string& version = "8.6") {
  CONFIG_IDF cfg;
  cfg.F_VERSION_EPLUS = version;
  std::ostringstream o;
  escribir_superficies(o, p, cfg);
  return o.str();
}

TEST(Superficies, ConstruccionesPorComposicionYAbsortancia) {
  XML_PROYECTO p;
  ConstruyeEdificio(p);
  const std::string t = Superficies(p);
  // "Fachada" with absorptances 0.6 and 0.4: two constructions, two colours, each
  // layer once.
  EXPECT_NE(t.find("Construction,\nFachada_0.600,\ncolor_0.600,\nMortero_ cemento_0.015,\nLadrillo_0.115,\n"
                   "Camara_0.180,\nAislante_0.060,\nPlaca_0.050,\nYeso_0.015;\n"),
            std::string::npos)
      << t;
  EXPECT_EQ(Cuenta(t, "Construction,\nFachada_0.400,\n"), 1);
  EXPECT_EQ(Cuenta(t, "Construction,\nFachada_0.600,\n"), 1);
  // The colour is the solar and visible absorptance; the long wave's is the finish's.
  EXPECT_EQ(
      Cuenta(t, "Material,\ncolor_0.600,\nMediumRough,\n0.001,\n100,\n1000,\n1000,\n0.9,\n0.6,\n0.6;\n"), 1);
  EXPECT_EQ(Cuenta(t, "Material,\ncolor_0.400,\n"), 1);
  EXPECT_EQ(Cuenta(t, "\nLadrillo_0.115,\nMediumRough,\n0.115,\n0.35,\n780,\n1000;\n"), 1);
  EXPECT_EQ(Cuenta(t, "Material:AirGap,\nCamara_0.180,\n0.18;\n"), 1);
  EXPECT_EQ(Cuenta(t, "Material:NoMass,\nPlaca_0.050,\nMediumRough,\n0.05;\n"), 1);
  EXPECT_EQ(Cuenta(t, "Material,\nLamina_0.001,\nMediumRough,\n0.001,\n"), 1);
  // A composition without layers: the colour alone.
  EXPECT_NE(t.find("Construction,\nSin capas_0.600,\ncolor_0.600;\n"), std::string::npos);
}

// Every kind the grid offers is written, without a composition with its kind's default
// (a floor's reversed, the colour layer where the outside air reaches or none does), whose
// layers the file holds.
TEST(Superficies, TiposDeSuperficie) {
  struct {
    const char* subtipo;
    bool hermana;
    const char* lineas;  // type, construction, zone, boundary, object, sun, wind
  } casos[] = {
      {"Muro_Interior", true, "Wall,\nTabique por defecto,\nL,\nSurface,\nOtra,\nNoSun,\nNoWind,\n"},
      {"Muro_Interior", false, "Wall,\nTabique por defecto_0.600,\nL,\nOutdoors,\n,\nNoSun,\nNoWind,\n"},
      {"Muro_Exterior", false,
       "Wall,\nFachada por defecto_0.600,\nL,\nOutdoors,\n,\nSunExposed,\nWindExposed,\n"},
      {"Muro_Terreno", false, "Wall,\nFachada por defecto,\nL,\nGround,\n,\nNoSun,\nNoWind,\n"},
      {"Muro_Otro", false, "Wall,\nMedianera por defecto_0.600,\nL,\nAdiabatic,\n,\nNoSun,\nNoWind,\n"},
      {"Techo_Exterior", false,
       "Roof,\nCubierta por defecto_0.600,\nL,\nOutdoors,\n,\nSunExposed,\nWindExposed,\n"},
      {"Techo_Interior", true,
       "Roof,\nForjado interior por defecto,\nL,\nSurface,\nOtra,\nNoSun,\nNoWind,\n"},
      {"Techo_Terreno", false, "Roof,\nCubierta por defecto,\nL,\nGround,\n,\nNoSun,\nNoWind,\n"},
      {"Techo_Otro", false,
       "Roof,\nForjado interior por defecto_0.600,\nL,\nAdiabatic,\n,\nNoSun,\nNoWind,\n"},
      {"Suelo_Terreno", false, "Floor,\nSolera por defecto_invertida,\nL,\nGround,\n,\nNoSun,\nNoWind,\n"},
      {"Suelo_Interior", true,
       "Floor,\nForjado interior por defecto_invertida,\nL,\nSurface,\nOtra,\nNoSun,\nNoWind,\n"},
      {"Suelo_Exterior", false,
       "Floor,\nForjado exterior por defecto_0.600_invertida,\nL,\nOutdoors,\n,\nNoSun,\nNoWind,\n"},
      {"Suelo_Otro", false,
       "Floor,\nForjado interior por defecto_0.600_invertida,\nL,\nAdiabatic,\n,\nNoSun,\nNoWind,\n"},
      {"Suelo_Vacio", false,
       "Floor,\nForjado exterior por defecto_0.600_invertida,\nL,\nOutdoors,\n,\nNoSun,\nNoWind,\n"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.subtipo);
    XML_PROYECTO p;
    XML_LOCAL* l = Local(p, "L");
    XML_CERRAMIENTO* s =
        Cerramiento(p, "S", c.subtipo, l, Poligono(p, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0.5}}), nullptr);
    if (c.hermana)
      s->suphermano = Cerramiento(p, "Otra", c.subtipo, nullptr, Poligono(p, {{0, 0, 0}}), nullptr);
    const std::string t = Superficies(p);
    const bool suelo = std::string(c.subtipo).find("Suelo") == 0;
    const std::string superficie =
        std::string("BuildingSurface:Detailed,\nS,\n") + c.lineas + ",\n3,\n" +
        (suelo ? "1,\n1,\n0.5,\n1,\n0,\n0,\n0,\n0,\n0;\n" : "0,\n0,\n0,\n1,\n0,\n0,\n1,\n1,\n0.5;\n");
    EXPECT_EQ(t.substr(0, superficie.size()), superficie);
    // The construction it names is in the file, once.
    const std::string lineas(c.lineas);
    const size_t a = lineas.find('\n') + 1;
    const std::string construccion = lineas.substr(a, lineas.find('\n', a) - a);
    EXPECT_EQ(Cuenta(t, "Construction,"), 1);
    EXPECT_EQ(Cuenta(t, "Construction,\n" + construccion + "\n"), 1) << t;
  }
}

TEST(Superficies, CoordenadasConSusMilimetros) {
  XML_PROYECTO p;
  XML_LOCAL* l = Local(p, "L");
  Cerramiento(
      p, "S", "Muro_Exterior", l,
      Poligono(p,
               {{432105.123, 4471234.567, 0}, {432110.001, 4471234.567, 0}, {432110.001, 4471234.567, -2.5}}),
      nullptr);
  EXPECT_NE(Superficies(p).find("432105.123,\n4471234.567,\n0,\n432110.001,\n"), std::string::npos)
      << Superficies(p);
  EXPECT_EQ(CoordenadaIdf(-0.0000001), "0");
  EXPECT_EQ(CoordenadaIdf(2.5), "2.5");
  EXPECT_EQ(NumeroIdf(1234567.0), "1.23457e+06");
  EXPECT_EQ(NumeroIdf(0.0125), "0.0125");
}

TEST(Ventanas, PoligonoAcristaladoMarcoYVoladizo) {
  XML_PROYECTO p;
  ConstruyeEdificio(p);
  const std::string t = Superficies(p, "8.6");
  // V1: 1.2 m x 1.0 m with a 0.1 m frame, held 0.05 m outside the wall: the glazing is
  // 1.0 m x 0.8 m in the wall's plane (y = 0).
  EXPECT_NE(
      t.find(
          "FenestrationSurface:Detailed,\nV1,\nWindow,\nVentana doble,\nA sur,\n,\n,\n,\nmarco_V1,\n,\n4,\n"
          "1.1,\n0,\n1.1,\n2.1,\n0,\n1.1,\n2.1,\n0,\n1.9,\n1.1,\n0,\n1.9;\n"),
      std::string::npos)
      << t;
  // V2: set back 0.1 m into the space; a composition without glazing takes "Ventana".
  EXPECT_NE(t.find("FenestrationSurface:Detailed,\nV2,\nWindow,\nVentana,\nB sur,\n"), std::string::npos);
  EXPECT_NE(t.find("7.05,\n0.1,\n1.05,\n"), std::string::npos);
  // Frames: the composition's frame; without a composition, the default opening's (10 %
  // of V3's 1 m x 1 m, 2.2 W/m2K); each U without the films of a façade's opening.
  EXPECT_NE(t.find("marco_V1,                   !- Name\n0.1,                     !- Frame Width {m}\n"),
            std::string::npos);
  EXPECT_NE(t.find(NumeroIdf(1 / (1 / 3.2 - 0.17)) + ",                       !- Frame Conductance"),
            std::string::npos);
  EXPECT_NE(
      t.find("marco_V3,                   !- Name\n" + NumeroIdf(AnchoMarcoPorFraccion(10, 1, 4)) +
             ",                     !- Frame Width {m}\n,                        "
             "!- Frame Outside Projection {m}\n,                        !- Frame Inside Projection {m}\n" +
             NumeroIdf(1 / (1 / 2.2 - 0.17)) + ",  "),
      std::string::npos)
      << t;
  // Overhangs: V1 and V4 have one, V3 (depth 0) none; no opening without a wall.
  EXPECT_NE(t.find("Shading:Overhang,\noverhang_V1,\nV1,\n0.2,\n90,\n0.1,\n0.1,\n0.8;\n"), std::string::npos);
  EXPECT_NE(t.find("Shading:Overhang,\noverhang_V4,\nV4,\n0,\n60,\n0,\n0,\n0.5;\n"), std::string::npos);
  EXPECT_EQ(Cuenta(t, "Shading:Overhang,"), 2);
  EXPECT_EQ(t.find("V6"), std::string::npos);
  // Window constructions once each, then glazing (solar factor 1 written 0.99).
  EXPECT_EQ(Cuenta(t, "Construction,\nVentana doble,\nDoble bajo emisivo;\n"), 1);
  EXPECT_EQ(Cuenta(t, "WindowMaterial:SimpleGlazingSystem,\nDoble bajo emisivo,\n1.8,\n0.45;\n"), 1);
  EXPECT_EQ(Cuenta(t, "WindowMaterial:SimpleGlazingSystem,\nSimple claro,\n5.7,\n0.99;\n"), 1);
  EXPECT_EQ(t.find("Construction,\nHueco sin vidrio"), std::string::npos);
  // 9.0 has no shading control field: one line less per window.
  EXPECT_EQ(Cuenta(t, "\n") - Cuenta(Superficies(p, "9.0"), "\n"), 5);
}

TEST(Ventanas, VoladizoDeProfundidadNegativaSeEscribe) {
  XML_PROYECTO p;
  XML_LOCAL* l = Local(p, "L");
  XML_CERRAMIENTO* m = Cerramiento(p, "M", "Muro_Exterior", l, Caja{0, 0, 0, 4, 4, 3}.sur(p), nullptr);
  XML_HUECO* h = Hueco(p, "H", m, VentanaSur(p, 0, 1, 1, 2, 2), nullptr);
  h->OVERHANG_D = -0.3;
  EXPECT_NE(Superficies(p).find("Shading:Overhang,\noverhang_H,\nH,\n0,\n90,\n0,\n0,\n-0.3;\n"),
            std::string::npos);
}

TEST(Sombras, TransmitanciaOpcional) {
  XML_PROYECTO p;
  ConstruyeEdificio(p);
  const std::string t = Superficies(p);
  EXPECT_NE(
      t.find("Shading:Building:Detailed,\nToldo,\nTransmitancia toldo,\nautocalculate,\n0.5,\n-1.5,\n2.6,\n"),
      std::string::npos);
  EXPECT_NE(t.find("Shading:Building:Detailed,\nPantalla,\n,\nautocalculate,\n6,\n-4,\n0,\n"),
            std::string::npos);
  EXPECT_EQ(t.find("Sombra sin poligono"), std::string::npos);
}

TEST(Materiales, NombreDeCapa) {
  XML_PROYECTO p;
  EXPECT_EQ(nombre_idf(nullptr), "");
  EXPECT_EQ(nombre_idf(Capa(p, "Ladrillo, macizo", "propiedades", 0.115, 0.8, 1800, 0.3)),
            "Ladrillo_ macizo_0.115");
  EXPECT_EQ(nombre_idf(Capa(p, "Camara", "camara_aire", 0.05, 0, 0, 0.18)), "Camara_0.180");
  EXPECT_EQ(nombre_idf(Capa(p, "Placa", "resistencia", 0.02, 0, 0, 0.06)), "Placa_0.060");
}

// ---- The whole file ---------------------------------------------------------------

struct Carpeta {
  fs::path ruta = fs::temp_directory_path() / ("vorlant_idf_" + std::to_string(::getpid()));
  Carpeta() { fs::create_directories(ruta); }
  ~Carpeta() { fs::remove_all(ruta); }
  std::string operator/(const std::string& n) const { return (ruta / n).string(); }
};

using comun::Lee;

TEST(EscribirIdf, VersionPlantillaYVariables) {
  Carpeta c;
  ASSERT_TRUE(plataforma::EscribeFicheroAtomico(c / "PLANTILLA_8.6.idf",
                                                "Timestep,\r\n  4;\r\n! last line without end"));
  ASSERT_TRUE(escribir_variables_salida(c / "vacio.idf", {}));
  EXPECT_EQ(Lee(c / "vacio.idf"), "");
  ASSERT_TRUE(escribir_variables_salida(c / "vblesEPLUS.idf", {"A,", "B,"}));
  EXPECT_EQ(Lee(c / "vblesEPLUS.idf"), "Output:Variable,*,A,Always On;\nOutput:Variable,*,B,Always On;\n");
  XML_PROYECTO p;
  CONFIG_IDF cfg;
  cfg.F_VERSION_EPLUS = "8.6";
  ASSERT_TRUE(
      escribir_idf(&p, c / "PLANTILLA_8.6.idf", c / "proyecto_EPLUS8.6.idf", c / "vblesEPLUS.idf", cfg));
  const std::string t = Lee(c / "proyecto_EPLUS8.6.idf");
  EXPECT_EQ(
      t.substr(0, 120),
      std::string("Version, 8.6;\nTimestep,\n  4;\n! last line without end\n"
                  "Output:Variable,*,A,Always On;\nOutput:Variable,*,B,Always On;\n\nZoneList,\nEDIFICIO;\n")
          .substr(0, 120));
  // Without the variable file the output simply has none.
  ASSERT_TRUE(escribir_idf(&p, c / "PLANTILLA_8.6.idf", c / "sin.idf", c / "no_existe.idf", cfg));
  EXPECT_EQ(Lee(c / "sin.idf").find("Output:Variable"), std::string::npos);
}

TEST(EscribirIdf, FallosQueNoEscribenNada) {
  Carpeta c;
  ASSERT_TRUE(plataforma::EscribeFicheroAtomico(c / "bueno.idf", "contenido anterior\n"));
  ASSERT_TRUE(plataforma::EscribeFicheroAtomico(c / "PLANTILLA_9.0.idf", "Timestep,4;\n"));
  XML_PROYECTO p;
  const struct {
    const XML_PROYECTO* proyecto;
    std::string plantilla, salida;
    std::string mensaje;  // the start of the failure's message
  } casos[] = {
      {&p, c / "no_hay_plantilla.idf", c / "bueno.idf",
       "No se ha encontrado la plantilla de EnergyPlus: " + (c / "no_hay_plantilla.idf")},
      {nullptr, c / "PLANTILLA_9.0.idf", c / "bueno.idf", "No hay proyecto que exportar"},
      {&p, c / "PLANTILLA_9.0.idf", c / "no/existe/x.idf",
       "No se ha podido escribir el archivo " + (c / "no/existe/x.idf") + ": "},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.mensaje);
    const plataforma::Resultado r =
        escribir_idf(caso.proyecto, caso.plantilla, caso.salida, "", CONFIG_IDF());
    EXPECT_FALSE(r.correcto);
    EXPECT_EQ(r.mensaje.substr(0, caso.mensaje.size()), caso.mensaje);
    EXPECT_EQ(r.linea, 0);
  }
  EXPECT_EQ(Lee(c / "bueno.idf"), "contenido anterior\n");
  EXPECT_FALSE(fs::exists(c / "no_hay_plantilla_EPLUS.idf"));
}

// Two spaces whose IDF names are one (an accent, a separator or letter case apart) would
// make a file EnergyPlus refuses: the export says which and writes nothing.
TEST(EscribirIdf, NombresQueCoincidenEnElIdfSeRechazan) {
  Carpeta c;
  ASSERT_TRUE(plataforma::EscribeFicheroAtomico(c / "PLANTILLA.idf", "Timestep,4;\n"));
  ASSERT_TRUE(plataforma::EscribeFicheroAtomico(c / "x.idf", "anterior\n"));
  for (const auto& [a, b] :
       {std::pair<std::string, std::string>{"Sal\xF3n", "Salon"}, {"A,B", "A;B"}, {"Cocina", "COCINA"}}) {
    XML_PROYECTO p;
    Local(p, a);
    Local(p, b);
    const plataforma::Resultado r = escribir_idf(&p, c / "PLANTILLA.idf", c / "x.idf", "", CONFIG_IDF());
    EXPECT_FALSE(r) << b;
    EXPECT_NE(r.mensaje.find("\"" + a + "\" y \"" + b + "\""), std::string::npos) << r.mensaje;
    EXPECT_EQ(Lee(c / "x.idf"), "anterior\n");
  }
}

// Every version holds the same ASCII name for one object: every marked letter plain by
// one rule (what the project file of Trazor writes), a sign without a plain letter '_'.
TEST(EscribirIdf, UnNombreConLosMismosBytesEnCadaVersion) {
  Carpeta c;
  ASSERT_TRUE(plataforma::EscribeFicheroAtomico(c / "PLANTILLA.idf", "Timestep,4;\n"));
  XML_PROYECTO p;
  const std::pair<std::string, std::string> nombres[] = {
      {"Ba\xF1o", "Bano"},
      {"Pla\xE7"
       "a",
       "Placa"},
      {"Cocina d'\xC0ngel 2A", "Cocina d'Angel 2A"},
      {"Sala de Reuniones N\xBA 3", "Sala de Reuniones No 3"},
      {"Zona com\xFAn \x96 pasillo", "Zona comun _ pasillo"},
      {"Menjador \x80", "Menjador _"},
  };
  for (const auto& [nombre, idf] : nombres) Local(p, nombre);
  for (const char* v : {"7.1", "8.6", "9.0"}) {
    CONFIG_IDF cfg;
    cfg.F_VERSION_EPLUS = v;
    ASSERT_TRUE(escribir_idf(&p, c / "PLANTILLA.idf", c / "x.idf", "", cfg));
    const std::string t = Lee(c / "x.idf");
    for (const auto& [nombre, idf] : nombres)
      EXPECT_NE(t.find("Zone,\n" + idf + ",\n"), std::string::npos) << v << idf;
    for (unsigned char b : t) ASSERT_LT(b, 0x80) << v;
  }
}

}  // namespace

// Polygons EnergyPlus cannot take: the surface is left out with a warning naming it, a
// window on it goes with it, and its sister faces the outside.
TEST(Superficies, PoligonosDegeneradosSeOmitenConAviso) {
  const double nan = std::nan("");
  const struct {
    const char* nombre;
    std::vector<std::array<double, 3>> vertices;
    const char* motivo;
  } casos[] = {
      {"dos vertices", {{0, 0, 0}, {4, 0, 0}}, "tiene menos de 3 v\xE9rtices"},
      {"un vertice", {{0, 0, 0}}, "tiene menos de 3 v\xE9rtices"},
      {"NaN", {{0, 0, 0}, {4, 0, 0}, {4, nan, 3}, {0, 0, 3}}, "tiene coordenadas que no son n\xFAmeros"},
      {"infinito", {{0, 0, 0}, {HUGE_VAL, 0, 0}, {4, 0, 3}}, "tiene coordenadas que no son n\xFAmeros"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    XML_PROYECTO p;
    XML_LOCAL* l = Local(p, "L");
    XML_LOCAL* otro = Local(p, "O");
    XML_POLYGON* poligono = Poligono(p, {});
    for (const auto& v : c.vertices) poligono->agregar_vertice(v[0], v[1], v[2]);
    XML_CERRAMIENTO* malo = Cerramiento(p, "Malo", "Muro_Interior", l, poligono, nullptr);
    XML_CERRAMIENTO* hermana =
        Cerramiento(p, "Hermana", "Muro_Interior", otro, Caja{0, 0, 0, 4, 4, 3}.sur(p), nullptr);
    hermana->suphermano = malo;
    malo->suphermano = hermana;
    XML_CERRAMIENTO* bueno =
        Cerramiento(p, "Bueno", "Muro_Exterior", l, Caja{0, 0, 0, 4, 4, 3}.sur(p), nullptr);
    Hueco(p, "VMalo", malo, VentanaSur(p, 0, 1, 1, 2, 2), nullptr);
    Hueco(p, "VBueno", bueno, VentanaSur(p, 0, 1, 1, 2, 2), nullptr);
    CONFIG_IDF cfg;
    std::ostringstream o;
    std::vector<std::string> avisos;
    escribir_superficies(o, p, cfg, &avisos);
    const std::string t = o.str();
    EXPECT_EQ(t.find("\nMalo,\n"), std::string::npos) << t;
    EXPECT_EQ(t.find("VMalo"), std::string::npos) << t;
    EXPECT_NE(
        t.find("BuildingSurface:Detailed,\nHermana,\nWall,\nTabique por defecto_0.600,\nO,\nOutdoors,\n,\n"),
        std::string::npos)
        << t;
    EXPECT_NE(t.find("FenestrationSurface:Detailed,\nVBueno,\n"), std::string::npos);
    EXPECT_EQ(t.find("nan"), std::string::npos);
    EXPECT_EQ(avisos,
              (std::vector<std::string>{std::string("El cerramiento Malo ") + c.motivo + ": no se escribe",
                                        "El hueco VMalo no se escribe: su cerramiento Malo no se escribe"}));
  }
}

// The user's guide prints the command that runs EnergyPlus on an exported file. Every file
// the export writes, for each version and system it offers, holds HVAC templates, which
// EnergyPlus runs only after ExpandObjects has turned them into plain objects: the
// command as printed must ask for that, and must name the results as the results window
// reads them.
TEST(EscribirIdf, LaOrdenDeLaGuiaEjecutaLoQueSeExporta) {
  const std::string guia = Lee(SOURCE_DIR "/docs/guia.md");
  const size_t seccion = guia.find("\n## 6. ");
  ASSERT_NE(seccion, std::string::npos);
  const size_t orden = guia.find("\n    energyplus ", seccion);
  ASSERT_NE(orden, std::string::npos) << "the guide prints no EnergyPlus command in its section 6";
  std::istringstream linea(guia.substr(orden + 1, guia.find('\n', orden + 1) - orden - 1));
  std::vector<std::string> argumentos;
  for (std::string a; linea >> a;) argumentos.push_back(a);
  auto tiene = [&](const std::string& a) {
    return std::find(argumentos.begin(), argumentos.end(), a) != argumentos.end();
  };
  auto tras = [&](const std::string& a) {
    const auto i = std::find(argumentos.begin(), argumentos.end(), a);
    return i == argumentos.end() || i + 1 == argumentos.end() ? std::string() : *(i + 1);
  };
  for (const char* version : {"7.1", "8.6", "9.0"})
    for (const char* sistema : {"IdealLoadsAirSystem", "FanCoil"}) {
      SCOPED_TRACE(std::string(version) + " " + sistema);
      Carpeta c;
      XML_PROYECTO p;
      ConstruyeEdificio(p);
      CONFIG_IDF cfg;
      cfg.F_VERSION_EPLUS = version;
      cfg.F_TIPOSISTEMA = sistema;
      const std::string idf = c / (std::string("Casa_EPLUS") + version + ".idf");
      ASSERT_TRUE(escribir_idf(&p,
                               SOURCE_DIR "/data/recursos/EPLUS/PLANTILLA_" + std::string(version) + ".idf",
                               idf, c / "sin_variables.idf", cfg));
      bool plantillas = false;
      for (const ObjetoIdf& o : LeeObjetos(Lee(idf)))
        plantillas = plantillas || o.campos[0].rfind("HVACTemplate:", 0) == 0;
      EXPECT_TRUE(plantillas);
      if (plantillas) {
        EXPECT_TRUE(tiene("-x") || tiene("--expandobjects")) << guia.substr(orden, 100);
      }
    }
  // The results as "Resultados EnergyPlus" looks for them: the IDF's own name with ".csv".
  EXPECT_EQ(argumentos.back(), "Casa_EPLUS9.0.idf");
  EXPECT_EQ(tras("-p"), "Casa_EPLUS9.0");
  EXPECT_EQ(tras("-s"), "C");
  EXPECT_TRUE(tiene("-r"));
}
