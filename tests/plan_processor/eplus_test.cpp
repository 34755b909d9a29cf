// The EnergyPlus geometry file: buildings made by hand and by the building stages,
// written with the program's template, read back here and checked: the outside checker
// (idfcheck.py, EnergyPlus 8.6 dictionary) finds no error, every interzone surface names
// a twin that names it back, every zone is closed and holds the volume drawn, every
// surface faces out of its zone.
#include "ayuda_modelos.h"
#include "edificio_rejilla.h"
#include "escritores.h"
#include "idf_leido.h"
#include "polilinea_dxf.h"
#include "sismo.h"

#include "os/files.h"
#include "comun/ficheros.h"
#include "reglas/construcciones_defecto.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>

namespace fs = std::filesystem;

namespace {

const std::string PLANTILLA = SOURCE_DIR "/data/recursos/EPLUS/PLANTILLA.idf";

// The layers' resistance of the construction `nombre` of an IDF text (m2K/W), from its
// Material objects; NAN when a layer is missing.
double ResistenciaConstruccion(const std::string& idf, const std::string& nombre) {
  std::map<std::string, std::vector<std::string>> objetos;  // "kind\nname" -> the other fields
  std::string llano;
  for (size_t i = 0; i < idf.size(); ++i) {
    if (idf[i] == '!') {
      while (i < idf.size() && idf[i] != '\n') ++i;
      continue;
    }
    llano += idf[i] == '\n' ? ' ' : idf[i];
  }
  std::stringstream o(llano);
  for (std::string objeto; std::getline(o, objeto, ';');) {
    std::vector<std::string> campos;
    std::stringstream c(objeto);
    for (std::string campo; std::getline(c, campo, ',');) {
      const size_t a = campo.find_first_not_of(' '), b = campo.find_last_not_of(' ');
      campos.push_back(a == std::string::npos ? "" : campo.substr(a, b - a + 1));
    }
    if (campos.size() > 1) objetos[campos[0] + "\n" + campos[1]].assign(campos.begin() + 2, campos.end());
  }
  const auto k = objetos.find("Construction\n" + nombre);
  if (k == objetos.end()) return NAN;
  double r = 0;
  for (const std::string& capa : k->second) {
    const auto m = objetos.find("Material\n" + capa);
    if (m == objetos.end() || m->second.size() < 3) return NAN;
    r += std::stod(m->second[1]) / std::stod(m->second[2]);
  }
  return r;
}

using comun::Lee;

// ---- Buildings made by hand ------------------------------------------------------------

dxfLWPolyline* Poligono(dxfModel* m, const char* capa, const std::vector<PUNTO3>& puntos) {
  dxfLWPolyline* l = PolilineaDePuntos(puntos);
  EXPECT_TRUE(l);
  AnadeAlModelo(m, l, capa);
  return l;
}

// Boxes of spaces over a model started from the template; the records are freed with it.
struct CAJAS {
  std::unique_ptr<dxfModel> modelo = LeeDxf(PLANTILLA_VACIO);
  std::vector<PLANTA*> plantas;
  std::vector<std::unique_ptr<PLANTA>> p;
  std::vector<std::unique_ptr<ESPACIO>> e;
  // Walls, openings and slabs belong to their spaces.
  std::vector<CERRAMIENTO*> c;
  std::vector<HUECO*> h;
  std::vector<FORJADO*> f;

  CAJAS() {
    for (const CAPA_COLOR& capa : CAPAS_SALIDA) AseguraCapa(modelo.get(), capa.nombre, capa.color);
  }
  dxfModel* m() { return modelo.get(); }
  PLANTA* Planta(double cota, double altura) {
    p.push_back(std::make_unique<PLANTA>());
    p.back()->cota = cota, p.back()->altura = altura;
    plantas.push_back(p.back().get());
    return p.back().get();
  }
  // A rectangular space [x0, x1] x [y0, y1] on the storey: its outline, a wall on each
  // edge (stored facing in when `alReves`), no slabs.
  ESPACIO* Espacio(PLANTA* pl, const std::string& nombre, double x0, double y0, double x1, double y1,
                   bool alReves = false) {
    const double z = pl->cota, z1 = pl->cota + pl->altura;
    const std::vector<PUNTO3> contorno = {{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}};
    e.push_back(std::make_unique<ESPACIO>(Poligono(m(), "LIDER", contorno)));
    ESPACIO* es = e.back().get();
    es->nombre = nombre;
    pl->espacios.push_back(es);
    for (size_t k = 0; k < 4; ++k) {
      const PUNTO3 a = contorno[k], b = contorno[(k + 1) % 4];
      std::vector<PUNTO3> muro = {a, b, {b.x, b.y, z1}, {a.x, a.y, z1}};
      if (alReves) muro = {a, {a.x, a.y, z1}, {b.x, b.y, z1}, b};
      c.push_back(es->cerramientos.Anade(std::make_unique<CERRAMIENTO>(nullptr)));
      c.back()->tipo = TIPO_MURO_EXTERIOR;
      c.back()->poligono = Poligono(m(), "ME_OSTREL", muro);
    }
    return es;
  }
  // A slab over the space's whole outline at `z`, facing up or down as stored.
  FORJADO* Forjado(ESPACIO* es, unsigned char tipo, double z, bool arriba) {
    std::vector<PUNTO3> q;
    PuntosDePolilinea(es->contorno, q);
    for (PUNTO3& v : q) v.z = z;
    if (!arriba) std::reverse(q.begin(), q.end());
    return Losa(es, tipo, q);
  }
  FORJADO* Losa(ESPACIO* es, unsigned char tipo, const std::vector<PUNTO3>& puntos) {
    f.push_back(es->forjados.Anade(std::make_unique<FORJADO>(Poligono(m(), CapaDeTipo(tipo), puntos), tipo)));
    return f.back();
  }
  // Makes wall k of a and wall l of b an interior pair.
  void Pareja(ESPACIO* a, size_t k, ESPACIO* b, size_t l) {
    CERRAMIENTO *x = a->cerramientos[k], *y = b->cerramientos[l];
    x->tipo = y->tipo = TIPO_MURO_INTERIOR;
    x->hermano = y, y->hermano = x;
  }
  HUECO* Hueco(ESPACIO* es, size_t muro, const std::vector<PUNTO3>& puntos) {
    h.push_back(es->huecos.Anade(std::make_unique<HUECO>(nullptr)));
    h.back()->poligono = Poligono(m(), "V_OSTREL", puntos);
    h.back()->cerramiento = es->cerramientos[muro];
    return h.back();
  }
  std::string H(dxfEntity* en) { return m()->handleOfElement(en); }
};

class Eplus : public ::testing::Test {
 protected:
  void SetUp() override {
    carpeta_ = fs::temp_directory_path() / ("trazor_eplus_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(carpeta_);
  }
  void TearDown() override { fs::remove_all(carpeta_); }
  std::string Ruta(const std::string& n) const { return (carpeta_ / n).string(); }
  fs::path carpeta_;
};

const SUPERFICIE_IDF& Busca(const std::vector<SUPERFICIE_IDF>& sup, const std::string& nombre) {
  for (const SUPERFICIE_IDF& s : sup)
    if (s.nombre == nombre) return s;
  static const SUPERFICIE_IDF ninguna;
  ADD_FAILURE() << "no surface " << nombre;
  return ninguna;
}

}  // namespace

// Slabs and walls stored facing either way (the seismic stage turns floor slabs up) come
// out facing out of their zone; each kind with its fields; a roof below ground is a roof
// against the ground.
TEST_F(Eplus, CadaSuperficieMiraFueraDeSuZona) {
  struct CASO {
    const char* nombre;
    unsigned char suelo, techo;
    double cota;
    bool alReves, idfcheck;
    const char *tipoSuelo, *consSuelo, *contSuelo, *tipoTecho, *consTecho, *contTecho;
  };
  const CASO casos[] = {
      {"on the ground", TIPO_SUELO_TERRENO, TIPO_TECHO_EXTERIOR, 0, false, true, "Floor",
       "Solera por defecto_invertida", "Ground", "Roof", "Cubierta por defecto_0.600", "Outdoors"},
      {"as stored the other way", TIPO_SUELO_TERRENO, TIPO_TECHO_EXTERIOR, 0, true, false, "Floor",
       "Solera por defecto_invertida", "Ground", "Roof", "Cubierta por defecto_0.600", "Outdoors"},
      // A floor's default, the right way up: its underside to the open air.
      {"over open air", TIPO_SUELO_EXTERIOR, TIPO_TECHO_EXTERIOR, 3, true, false, "Floor",
       "Forjado exterior por defecto_0.600_invertida", "Outdoors", "Roof", "Cubierta por defecto_0.600",
       "Outdoors"},
      {"buried", TIPO_SUELO_TERRENO, TIPO_TECHO_TERRENO, -3, false, true, "Floor",
       "Solera por defecto_invertida", "Ground", "Roof", "Cubierta por defecto", "Ground"},
  };
  for (const CASO& c : casos) {
    SCOPED_TRACE(c.nombre);
    CAJAS ed;
    PLANTA* pl = ed.Planta(c.cota, 3.0);
    ESPACIO* e = ed.Espacio(pl, "Sala", 0, 0, 4, 5, c.alReves);
    FORJADO* suelo = ed.Forjado(e, c.suelo, c.cota, !c.alReves);
    FORJADO* techo = ed.Forjado(e, c.techo, c.cota + 3, c.alReves);
    const double z = c.cota;  // the window on its wall, whatever the storey's level
    ed.Hueco(e, 0,
             c.alReves ? std::vector<PUNTO3>{{1, 0, z + 1}, {2, 0, z + 1}, {2, 0, z + 2}, {1, 0, z + 2}}
                       : std::vector<PUNTO3>{{1, 0, z + 1}, {1, 0, z + 2}, {2, 0, z + 2}, {2, 0, z + 1}});
    const std::string ruta = Ruta("caja.idf");
    ASSERT_TRUE(EscribeEplus(*ed.m(), ed.plantas, ruta, PLANTILLA));
    const auto sup = CompruebaIdf(ruta, {{"Sala", 60.0}});
    const SUPERFICIE_IDF& s = Busca(sup, "FORJ_" + ed.H(suelo->poligono));
    EXPECT_EQ(s.tipo + s.construccion + s.contorno, std::string(c.tipoSuelo) + c.consSuelo + c.contSuelo);
    const SUPERFICIE_IDF& t = Busca(sup, "FORJ_" + ed.H(techo->poligono));
    EXPECT_EQ(t.tipo + t.construccion + t.contorno, std::string(c.tipoTecho) + c.consTecho + c.contTecho);
    // The front wall faces -y and starts at its upper left corner seen from outside.
    const SUPERFICIE_IDF& m = Busca(sup, "CERR_" + ed.H(e->cerramientos[0]->poligono));
    EXPECT_LT(VectorAreaIdf(m.puntos).y, 0);
    EXPECT_EQ(m.puntos[0].x, 0);
    EXPECT_EQ(m.puntos[0].z, c.cota + 3);
    EXPECT_EQ(Busca(sup, "V_" + ed.H(e->huecos[0]->poligono)).puntos[0].x, 1);
    // Each surface's layers are its kind's default, those every output gives such an
    // element without a composition: one U in every file.
    const std::string texto = Lee(ruta);
    const auto subtipo = [](unsigned char tipo) {
      switch (tipo) {
        case TIPO_SUELO_TERRENO: return "Suelo_Terreno";
        case TIPO_SUELO_EXTERIOR: return "Suelo_Exterior";
        case TIPO_TECHO_TERRENO: return "Techo_Terreno";
        default: return "Techo_Exterior";
      }
    };
    for (const auto& [superficie, tipo] :
         {std::pair{&s, subtipo(c.suelo)}, std::pair{&t, subtipo(c.techo)}, std::pair{&m, "Muro_Exterior"}}) {
      const plataforma::CONSTRUCCION_DEFECTO& d = *plataforma::DefectoDeTipo(tipo)->construccion;
      EXPECT_NEAR(ResistenciaConstruccion(texto, superficie->construccion), 1 / plataforma::UCapas(d), 2e-5)
          << superficie->construccion;
    }
    if (c.idfcheck) CompruebaConIdfcheck(ruta);
  }
}

// The facing of every surface does not depend on where the building sits: the same
// building 1e9 m from the origin gives the same surfaces, vertex for vertex, moved.
TEST_F(Eplus, LejosDelOrigenMiraIgual) {
  std::vector<std::vector<SUPERFICIE_IDF>> resultados;
  const double desplazamiento = 1e9;
  for (double d : {0.0, desplazamiento}) {
    CAJAS ed;
    PLANTA* baja = ed.Planta(0, 3);
    PLANTA* alta = ed.Planta(3, 2.5);
    ESPACIO* a = ed.Espacio(baja, "A", d, d, d + 4, d + 4);
    ESPACIO* b = ed.Espacio(baja, "B", d + 4, d, d + 8, d + 4, true);
    ESPACIO* c = ed.Espacio(alta, "C", d, d, d + 8, d + 4);
    ed.Pareja(a, 1, b, 3);
    ed.Forjado(a, TIPO_SUELO_TERRENO, 0, true);
    ed.Forjado(b, TIPO_SUELO_TERRENO, 0, false);
    ed.Forjado(c, TIPO_TECHO_EXTERIOR, 5.5, false);
    ed.Forjado(c, TIPO_SUELO_EXTERIOR, 3, true);
    ed.Forjado(a, TIPO_TECHO_EXTERIOR, 3, true);
    ed.Forjado(b, TIPO_TECHO_EXTERIOR, 3, false);
    const std::string ruta = Ruta("lejos.idf");
    ASSERT_TRUE(EscribeEplus(*ed.m(), ed.plantas, ruta, PLANTILLA));
    resultados.push_back(CompruebaIdf(ruta, {{"A", 48.0}, {"B", 48.0}, {"C", 80.0}}));
  }
  ASSERT_EQ(resultados[0].size(), resultados[1].size());
  for (size_t i = 0; i < resultados[0].size(); ++i) {
    const SUPERFICIE_IDF &cerca = resultados[0][i], &lejos = resultados[1][i];
    SCOPED_TRACE(cerca.nombre);
    ASSERT_EQ(cerca.puntos.size(), lejos.puntos.size());
    for (size_t k = 0; k < cerca.puntos.size(); ++k) {
      EXPECT_NEAR(lejos.puntos[k].x - desplazamiento, cerca.puntos[k].x, 1e-6) << k;
      EXPECT_NEAR(lejos.puntos[k].y - desplazamiento, cerca.puntos[k].y, 1e-6) << k;
      EXPECT_EQ(lejos.puntos[k].z, cerca.puntos[k].z) << k;
    }
  }
}

// Two spaces side by side under a third one: the interior walls and the slab pair name
// each other; the file holds exactly the template, then the zones, systems and list.
TEST_F(Eplus, GemelosYBloquesEnOrden) {
  CAJAS ed;
  PLANTA* baja = ed.Planta(0, 3);
  PLANTA* alta = ed.Planta(3, 2.5);
  ESPACIO* a = ed.Espacio(baja, "A", 0, 0, 4, 4);
  ESPACIO* b = ed.Espacio(baja, "B", 4, 0, 8, 4, true);
  ESPACIO* c = ed.Espacio(alta, "C", 0, 0, 8, 4);
  ed.Pareja(a, 1, b, 3);
  ed.Forjado(a, TIPO_SUELO_TERRENO, 0, true);
  ed.Forjado(b, TIPO_SUELO_TERRENO, 0, true);
  ed.Forjado(c, TIPO_TECHO_EXTERIOR, 5.5, true);
  // The upper floor in two pieces, one over each space below.
  FORJADO* suelo = ed.Losa(c, TIPO_SUELO_INTERIOR, {{0, 0, 3}, {4, 0, 3}, {4, 4, 3}, {0, 4, 3}});
  FORJADO* suelo2 = ed.Losa(c, TIPO_SUELO_INTERIOR, {{4, 0, 3}, {4, 4, 3}, {8, 4, 3}, {8, 0, 3}});
  FORJADO* ta = ed.Forjado(a, TIPO_TECHO_INTERIOR, 3, false);
  FORJADO* tb = ed.Forjado(b, TIPO_TECHO_INTERIOR, 3, true);
  suelo->hermano = ta, ta->hermano = suelo, suelo2->hermano = tb, tb->hermano = suelo2;

  const std::string ruta = Ruta("gemelos.idf");
  ASSERT_TRUE(EscribeEplus(*ed.m(), ed.plantas, ruta, PLANTILLA));
  const auto sup = CompruebaIdf(ruta, {{"A", 48.0}, {"B", 48.0}, {"C", 80.0}});
  EXPECT_EQ(Busca(sup, "CERR_" + ed.H(a->cerramientos[1]->poligono)).otraCara,
            "CERR_" + ed.H(b->cerramientos[3]->poligono));
  EXPECT_EQ(Busca(sup, "FORJ_" + ed.H(ta->poligono)).otraCara, "FORJ_" + ed.H(suelo->poligono));

  const std::string texto = Lee(ruta), plantilla = Lee(PLANTILLA);
  ASSERT_EQ(texto.substr(0, plantilla.size()), plantilla);
  const std::string zonas =
      "Zone,\nA,\n,\n,\n,\n,\n,\n1;\nZone,\nB,\n,\n,\n,\n,\n,\n1;\nZone,\nC,\n,\n,\n,\n,\n,\n1;\n"
      "HVACTemplate:Zone:IdealLoadsAirSystem,\nA,\nTERMO_PLOVA;\n"
      "HVACTemplate:Zone:IdealLoadsAirSystem,\nB,\nTERMO_PLOVA;\n"
      "HVACTemplate:Zone:IdealLoadsAirSystem,\nC,\nTERMO_PLOVA;\n"
      "ZoneList,\nEDIFICIO,\nA,\nB,\nC;\nBuildingSurface:Detailed,\nCERR_" +
      ed.H(a->cerramientos[0]->poligono) +
      ",\nWall,\nFachada por defecto_0.600,\nA,\nOutdoors,\n,\nSunExposed,\n"
      "WindExposed,\n,\n4,\n0,\n0,\n3,\n0,\n0,\n0,\n4,\n0,\n0,\n4,\n0,\n3;\n";
  EXPECT_EQ(texto.substr(plantilla.size(), zonas.size()), zonas);
  CompruebaConIdfcheck(ruta);
}

// The zone names the IDF can hold: one safe name per space, used everywhere.
TEST(NombresZonasEplus, UnNombreSeguroYUnicoPorZona) {
  struct CASO {
    std::vector<std::string> nombres, esperados;
  };
  const std::string largo(120, 'x');
  const CASO casos[] = {
      // The names the project file gives them: accented letters plain, and of two that would
      // read back alike there the one drawn plain keeps its name.
      {{"SALON", "Cocina", "Ba\xF1o[[1]]", "SAL\xD3N"}, {"SALON", "Cocina", "Bano[[1]]", "SALON (2)"}},
      {{"A,B;C!D", "  Hall  ", "Tab\tla"}, {"A_B_C_D", "Hall", "Tab_la"}},
      // A changed name never takes one a later space holds as it is; no case clash (the
      // project already tells COCINA from cocina), nor the building's zone list.
      {{"A,B", "A_B", "cocina", "COCINA"}, {"A_B_2", "A_B", "cocina", "COCINA (2)"}},
      {{"Edificio", "EDIFICIO (2)"}, {"Edificio (3)", "EDIFICIO (2)"}},
      {{"", " ", "ZONA"}, {"ZONA_2", "ZONA_3", "ZONA"}},
      // A surface is "CERR_", "FORJ_" or "V_" and a handle: no zone takes such a name.
      {{"CERR_1A", "v_2b", "FORJ_X", "V_"}, {"CERR_1A_2", "v_2b_2", "FORJ_X", "V_"}},
      {{largo, largo}, {std::string(100, 'x'), std::string(98, 'x') + "_2"}},
  };
  for (const CASO& c : casos) {
    SCOPED_TRACE(c.nombres[0]);
    std::vector<std::unique_ptr<ESPACIO>> espacios;
    PLANTA p;
    for (const std::string& n : c.nombres) {
      espacios.push_back(std::make_unique<ESPACIO>(nullptr));
      espacios.back()->nombre = n;
      p.espacios.push_back(espacios.back().get());
    }
    std::vector<PLANTA*> plantas{&p};
    const auto nombres = NombresZonasEplus(plantas);
    std::vector<std::string> obtenidos;
    for (ESPACIO* e : p.espacios) obtenidos.push_back(nombres.at(e));
    EXPECT_EQ(obtenidos, c.esperados);
  }
}

TEST_F(Eplus, NombreConComaEnTodasPartesYMilimetros) {
  CAJAS ed;
  PLANTA* pl = ed.Planta(0, 2.5);
  ESPACIO* e = ed.Espacio(pl, "Sala, 1; norte", 1234.567, 0.001, 1240.002, 4.5);
  ed.Forjado(e, TIPO_SUELO_TERRENO, 0, true);
  ed.Forjado(e, TIPO_TECHO_EXTERIOR, 2.5, true);
  const std::string ruta = Ruta("nombre.idf");
  ASSERT_TRUE(EscribeEplus(*ed.m(), ed.plantas, ruta, PLANTILLA));
  const double area = (1240.002 - 1234.567) * (4.5 - 0.001);
  const auto sup = CompruebaIdf(ruta, {{"Sala_ 1_ norte", area * 2.5}});
  for (const SUPERFICIE_IDF& s : sup) EXPECT_EQ(s.zona, "Sala_ 1_ norte");
  const std::string texto = Lee(ruta);
  EXPECT_NE(texto.find("\nHVACTemplate:Zone:IdealLoadsAirSystem,\nSala_ 1_ norte,\n"), std::string::npos);
  EXPECT_NE(texto.find("\nEDIFICIO,\nSala_ 1_ norte;\n"), std::string::npos);
  EXPECT_NE(texto.find("\n1234.567,\n"), std::string::npos);
  EXPECT_NE(texto.find("\n0.001,\n"), std::string::npos);
  EXPECT_EQ(texto.find("1234.57,"), std::string::npos);
  CompruebaConIdfcheck(ruta);
}

// The template: copied line by line with LF ends, its last line kept when it has no line
// end; when it cannot be read nothing is written and an old file stays.
TEST_F(Eplus, Plantilla) {
  CAJAS ed;
  const std::string plantilla = Ruta("plantilla.idf"), ruta = Ruta("vacio.idf");
  ASSERT_TRUE(plataforma::EscribeFicheroAtomico(plantilla, "Version,\r\n  8.6;\r\nTimestep,6;"));
  ASSERT_TRUE(EscribeEplus(*ed.m(), ed.plantas, ruta, plantilla));
  EXPECT_EQ(Lee(ruta), "Version,\n  8.6;\nTimestep,6;\nZoneList,\nEDIFICIO;\n");

  const plataforma::Resultado sinPlantilla = EscribeEplus(*ed.m(), ed.plantas, ruta, Ruta("no_existe.idf"));
  EXPECT_FALSE(sinPlantilla);
  EXPECT_EQ(sinPlantilla.mensaje,
            "ERROR: NO SE HA PODIDO LEER LA PLANTILLA \"" + Ruta("no_existe.idf") + "\"");
  EXPECT_EQ(Lee(ruta), "Version,\n  8.6;\nTimestep,6;\nZoneList,\nEDIFICIO;\n");
  const plataforma::Resultado sinCarpeta =
      EscribeEplus(*ed.m(), ed.plantas, Ruta("no_existe/x.idf"), plantilla);
  EXPECT_FALSE(sinCarpeta);
  EXPECT_EQ(sinCarpeta.mensaje,
            TextoNoEscrito(Ruta("no_existe/x.idf"),
                           "no se puede crear el fichero temporal: No such file or directory"));
  EXPECT_FALSE(fs::exists(Ruta("no_existe")));
}

// Buildings through every building stage and the seismic stage (which turns floor slabs
// up): closed zones of the drawn volume, twins, and a clean check.
TEST_F(Eplus, EdificiosGenerados) {
  struct CASO {
    const char* nombre;
    REJILLA rejilla;
    bool unir;
  };
  const CASO casos[] = {
      {"one storey", {3, 2, 1, 4.0, 3.0, false}, false},
      {"varied, apart", {4, 2, 3, 4.0, 3.0, true}, false},
      {"varied, joined", {4, 2, 3, 4.0, 3.0, true}, true},
  };
  for (const CASO& c : casos) {
    SCOPED_TRACE(c.nombre);
    auto m = ModeloDeRejilla(PLANTILLA_VACIO, c.rejilla);
    ASSERT_TRUE(m);
    EDIFICIO_PRUEBA ed;
    OPCIONES_ETAPAS op;
    op.unirEspacios = c.unir;
    ::testing::internal::CaptureStdout();
    EjecutaEtapas(m.get(), ed, BUSQUEDA::INDICE, op);
    ELEMENTOS_SISMO sismo;
    CreaElementosSismo(m.get(), ed.plantas, sismo.plantas, sismo.pilares, sismo.muros, sismo.vigas);
    ::testing::internal::GetCapturedStdout();
    const std::string ruta = Ruta("rejilla.idf");
    ASSERT_TRUE(EscribeEplus(*m, ed.plantas, ruta, PLANTILLA));
    const auto sup = CompruebaIdf(ruta, VolumenesDibujados(ed.plantas));
    EXPECT_GT(sup.size(), 10u);
    CompruebaConIdfcheck(ruta);
  }
}
