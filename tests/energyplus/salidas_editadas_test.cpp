// What the composed IDF takes of a project as the user left it: its windows in their
// walls' planes whatever the project's history, the frame its window compositions give,
// and the site of its locality.
#include <gtest/gtest.h>

#include <sstream>

#include "Utiles.h"
#include "XML_BD_LOCALIDADES.h"
#include "ancho_marco.h"
#include "comun/proyecto_prueba.h"
#include "idf.h"
#include "reglas_salidas.h"

using namespace prueba;

namespace {

std::string Superficies(const XML_PROYECTO& p) {
  CONFIG_IDF cfg;
  cfg.F_VERSION_EPLUS = "9.0";
  std::ostringstream o;
  escribir_superficies(o, p, cfg);
  return o.str();
}

// The text of the object that starts with `cabecera`, up to its ';'.
std::string Objeto(const std::string& t, const std::string& cabecera) {
  const size_t i = t.find(cabecera);
  if (i == std::string::npos) return "";
  return t.substr(i, t.find(';', i) + 1 - i);
}

// One space of 4 x 4 x 3 m with a south wall at y = 0 and a 2 m x 1 m window in it, held
// `fuera` metres outside the wall's plane.
struct Sala {
  XML_PROYECTO p;
  XML_HUECO* h;
  explicit Sala(double fuera, XML_COMPOSICION_HUECO* (*composicion)(XML_PROYECTO&) = nullptr) {
    XML_LOCAL* l = Agrega(p, new XML_LOCAL(), "L");
    XML_CERRAMIENTO* m = Cerramiento(p, "M", "Muro_Exterior", l, Caja{0, 0, 0, 4, 4, 3}.sur(p), nullptr);
    h = Hueco(p, "H", m, Poligono(p, {{1, -fuera, 1}, {3, -fuera, 1}, {3, -fuera, 2}, {1, -fuera, 2}}),
              composicion ? composicion(p) : nullptr);
  }
};

XML_COMPOSICION_HUECO* ConMarcoDel20(XML_PROYECTO& p) {
  auto* c = new XML_COMPOSICION_HUECO();
  c->PORCENTAGE = 20;
  return Agrega(p, c, "PVC 20");
}

}  // namespace

// A project opened as Trazor wrote it holds its windows in the walls' planes; one built by
// "CREA 3D" holds them 0.05 m outside: both give the same window, in the wall's plane or
// set back from it into the space.
TEST(VentanasEnSuMuro, LaMismaVentanaVengaDeDondeVenga) {
  for (const double retranqueo : {0.0, 0.1}) {
    std::string ventanas[2];
    for (int k = 0; k < 2; ++k) {
      Sala s(k == 0 ? 0.0 : 0.05);
      s.h->SETBACK = retranqueo;
      ventanas[k] = Objeto(Superficies(s.p), "FenestrationSurface:Detailed,");
    }
    EXPECT_EQ(ventanas[0], ventanas[1]) << retranqueo;
    // Without a composition, the default opening's frame (10 %) on every side.
    const std::string y = retranqueo > 0 ? "0.1" : "0";
    const double w = AnchoMarcoPorFraccion(HUECO_POR_DEFECTO{}.porcentaje_marco, 2, 6);
    const std::string a = CoordenadaIdf(1 + w), b = CoordenadaIdf(3 - w), c = CoordenadaIdf(2 - w);
    EXPECT_NE(ventanas[0].find("4,\n" + a + ",\n" + y + ",\n" + a + ",\n" + b + ",\n" + y + ",\n" + a +
                               ",\n" + b + ",\n" + y + ",\n" + c + ",\n" + a + ",\n" + y + ",\n" + c + ";"),
              std::string::npos)
        << ventanas[0];
  }
}

// The frame covers the composition's frame fraction of the window, as the unified tool's
// own files give it (a 2 m x 1 m window at 10 % has a 0.0341 m frame); a width set on
// the opening stands; a window without composition has the default opening's.
TEST(MarcoDeLaVentana, CubreLaFraccionDeSuComposicion) {
  EXPECT_NEAR(AnchoMarcoPorFraccion(10, 2, 6), 0.03410895, 1e-7);
  EXPECT_EQ(AnchoMarcoPorFraccion(0, 2, 6), 0);
  EXPECT_NEAR(AnchoMarcoPorFraccion(100, 1, 4), 0.5, 1e-12);  // a square all frame
  EXPECT_EQ(AnchoMarcoHueco(0.07, 0.05, 20, 2, 6), 0.07);
  EXPECT_EQ(AnchoMarcoHueco(0, 0, -1, 2, 6), 0);

  Sala s(0.05, ConMarcoDel20);
  const double w = AnchoMarcoPorFraccion(20, 2, 6);
  const std::string t = Superficies(s.p);
  EXPECT_NE(Objeto(t, "WindowProperty:FrameAndDivider,").find("\n" + NumeroIdf(w) + ",  "), std::string::npos)
      << t;
  // The glazing is the window less the frame on every side.
  EXPECT_NE(Objeto(t, "FenestrationSurface:Detailed,")
                .find("\n" + CoordenadaIdf(1 + w) + ",\n0,\n" + CoordenadaIdf(1 + w) + ",\n"),
            std::string::npos)
      << t;
  s.h->espesor_marco = 0.1;
  EXPECT_NE(Superficies(s.p).find("marco_H,                   !- Name\n0.1,"), std::string::npos);
  Sala sin(0.05);
  EXPECT_NE(Superficies(sin.p).find("marco_H,                   !- Name\n" +
                                    NumeroIdf(AnchoMarcoPorFraccion(10, 2, 6)) + ","),
            std::string::npos);
}

// The site follows the project's locality where the localities library gives its
// position and time zone; where it cannot, it is not known and says why.
TEST(SitioDelProyecto, LaLocalidadDelProyectoOElMotivo) {
  const XML_BD_LOCALIDADES bd(PlantillaDatos("Localidades_Zonas.xml"));
  XML_PROYECTO p;
  EXPECT_FALSE(SitioDelProyecto(p, &bd).conocido);
  auto* d = Agrega(p, new XML_DATOSHU(), "D");
  d->comunidad = Utf8AAnsi("Castilla y León");
  d->provincia = "Burgos";
  d->poblacion = "Burgos";
  d->altitud = "861.00";
  SITIO_IDF s = SitioDelProyecto(p, &bd);
  ASSERT_TRUE(s.conocido) << s.motivo;
  EXPECT_EQ(s.nombre, "Burgos");
  EXPECT_NEAR(s.latitud, 42.341, 1e-9);
  EXPECT_NEAR(s.longitud, -3.702, 1e-9);
  EXPECT_EQ(s.huso, 1);
  EXPECT_EQ(s.altitud, 861);

  // The Canary Islands keep their own time; an altitude that is no number is the town's.
  d->comunidad = "Canarias";
  d->provincia = "Santa Cruz de Tenerife";
  d->poblacion = "Santa Cruz de Tenerife";
  d->altitud = "";
  s = SitioDelProyecto(p, &bd);
  ASSERT_TRUE(s.conocido) << s.motivo;
  EXPECT_EQ(s.huso, 0);
  EXPECT_GT(s.altitud, 0);

  d->poblacion = "Villanueva del Norte";
  s = SitioDelProyecto(p, &bd);
  EXPECT_FALSE(s.conocido);
  EXPECT_NE(s.motivo.find("Villanueva del Norte"), std::string::npos);
  EXPECT_FALSE(SitioDelProyecto(p, nullptr).conocido);
}

TEST(SitioDelProyecto, ElDelProyectoEnLugarDelDeLaPlantilla) {
  SITIO_IDF s;
  s.conocido = true;
  s.nombre = "Burgos";
  s.latitud = 42.341;
  s.longitud = -3.702;
  s.huso = 1;
  s.altitud = 861;
  const std::string sitio =
      "Site:Location,\n    Burgos,                  !- Name\n    42.341,                   !- Latitude "
      "{deg}\n"
      "    -3.702,                   !- Longitude {deg}\n    1,                       !- Time Zone {hr}\n"
      "    861;                     !- Elevation {m}\n";
  // The template's object, whatever its letter case, comments and line ends, goes whole.
  EXPECT_EQ(ConSitio("A;\n  SITE:LOCATION ,\r\n  Madrid, !- a; b\n 40.45,-3.55,1,\n 582;  !- m\nB;\n", s),
            "A;\n" + sitio + "B;\n");
  // None: the project's is added.
  EXPECT_EQ(ConSitio("A;", s), "A;\n" + sitio);
}
