// Every kind of wall, roof and floor the grid offers, with a composition of the catalogue
// and without one, reaches the composed IDF of each version and the ".ctehexml" as each
// file's own kind: every zone closed with its floor, and each element of the same layers in
// both, so of one U with its kind's surface resistances (walls 0.13, roofs and ceilings
// 0.10, floors 0.17 inside; 0.04 outside, none against the ground).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "../hulc_exchange/lector_bloques.h"
#include "OBJ2CTEHEXML.h"
#include "XML2OBJ.h"
#include "comprobador_idf.h"
#include "comun/proyecto_prueba.h"
#include "idf.h"
#include "idf_prueba.h"
#include "os/files.h"
#include "reglas/construcciones_defecto.h"
#include "reglas_salidas.h"

namespace fs = std::filesystem;
using namespace prueba;

namespace {

// Inside film by the kind's prefix (Muro 0.13, Suelo 0.17, anything else 0.10), plus 0.04 outside
// unless the kind names "Terreno". So "Suelo_Terreno" gives 0.17 and "Techo_Exterior" gives 0.10 +
// 0.04 = 0.14.
double Peliculas(const std::string& subtipo) {
  const double dentro = subtipo.rfind("Muro", 0) == 0 ? 0.13 : subtipo.rfind("Suelo", 0) == 0 ? 0.17 : 0.10;
  return dentro + (subtipo.find("Terreno") != std::string::npos ? 0.0 : 0.04);
}

std::string Recorta(const std::string& s) { return lector::Recorta(s); }

// The IDF's objects, fields without comments.
std::vector<std::vector<std::string>> ObjetosIdf(const std::string& idf) {
  // Comments run from '!' to the end of their line and are dropped; '\r' is dropped and '\n'
  // becomes a space, so an object split over lines reads as one run of fields.
  std::string llano;
  for (size_t i = 0; i < idf.size(); ++i) {
    if (idf[i] == '!') {
      while (i < idf.size() && idf[i] != '\n') ++i;
      continue;
    }
    if (idf[i] != '\r') llano += idf[i] == '\n' ? ' ' : idf[i];
  }
  std::vector<std::vector<std::string>> r;
  std::stringstream objetos(llano);
  // Objects end at ';' and fields at ','. Each field is trimmed, so "  Material , X" gives
  // {"Material", "X"}.
  for (std::string o; std::getline(objetos, o, ';');) {
    std::vector<std::string> campos;
    std::stringstream s(o);
    for (std::string c; std::getline(s, c, ',');) campos.push_back(Recorta(c));
    // Objects with no class name, such as the blank text after the last ';', are skipped, so every
    // kept object has an o[0] for Idf to test.
    if (!campos.empty() && !campos[0].empty()) r.push_back(campos);
  }
  return r;
}

// tipo, construccion and zona are fields 2 to 4 of BuildingSurface:Detailed; vertices holds x, y,
// z in turn, flat.
struct SuperficieIdf {
  std::string tipo, construccion, zona;
  std::vector<double> vertices;
};

struct Idf {
  std::map<std::string, double> resistencia;              // material -> m2K/W
  std::map<std::string, std::vector<std::string>> capas;  // construction -> layers
  std::map<std::string, SuperficieIdf> superficies;       // by name
  std::vector<std::string> ventanas;
  // Material gives R as field 3 over field 4 (thickness / conductivity, so 0.2 / 0.5 = 0.4).
  // Material:NoMass gives its resistance field 3, and Material:AirGap its field 2. The size checks
  // keep short objects from being read past their end.
  explicit Idf(const std::string& texto) {
    for (const auto& o : ObjetosIdf(texto)) {
      if (o[0] == "Material" && o.size() > 4) resistencia[o[1]] = std::stod(o[3]) / std::stod(o[4]);
      if (o[0] == "Material:NoMass" && o.size() > 3) resistencia[o[1]] = std::stod(o[3]);
      if (o[0] == "Material:AirGap" && o.size() > 2) resistencia[o[1]] = std::stod(o[2]);
      // A construction's layers are every field after its name, outside to inside as written.
      if (o[0] == "Construction") capas[o[1]].assign(o.begin() + 2, o.end());
      if (o[0] == "FenestrationSurface:Detailed") ventanas.push_back(o[1]);
      // Fields from index 11 on are read as coordinates; the fields between the zone and them are
      // not kept.
      if (o[0] == "BuildingSurface:Detailed" && o.size() > 11) {
        SuperficieIdf s{o[2], o[3], o[4], {}};
        for (size_t i = 11; i < o.size(); ++i) s.vertices.push_back(std::stod(o[i]));
        superficies[o[1]] = s;
      }
    }
  }
  // R of the layers, or NAN when a layer is not in the file.
  double R(const std::string& superficie) const {
    // Uses map::at, so a surface or construction missing from the file throws rather than giving a
    // value; only a missing material gives NAN.
    double r = 0;
    for (const std::string& c : capas.at(superficies.at(superficie).construccion)) {
      const auto m = resistencia.find(c);
      if (m == resistencia.end()) return NAN;
      r += m->second;
    }
    return r;
  }
};

// R of the layers of a surface block of the ".ctehexml": its construction's LAYERS, each
// material from the file's own MATERIAL blocks, else the catalogue's (the tool's library).
double RHulc(const std::map<std::pair<std::string, std::string>, lector::Bloque>& bloques,
             const lector::Bloque& superficie, const XML_PROYECTO& catalogo) {
  // The surface names a construction. When a CONSTRUCTION block of that name exists, its LAYERS
  // field names the layer set; otherwise the name is taken as the LAYERS block's own.
  std::string c = lector::Nombre(superficie, "CONSTRUCTION");
  if (const auto k = bloques.find({c, "CONSTRUCTION"}); k != bloques.end())
    c = lector::Nombre(k->second, "LAYERS");
  const auto capas = bloques.find({c, "LAYERS"});
  if (capas == bloques.end()) return NAN;
  // Takes the text between the first '(' and the last ')', splits it on commas, trims each item
  // and strips enclosing quotes: ("A", "B") gives A and B.
  const auto lista = [](const std::string& t) {
    std::vector<std::string> r;
    const std::string dentro = t.substr(t.find('(') + 1, t.rfind(')') - t.find('(') - 1);
    std::stringstream s(dentro);
    for (std::string e; std::getline(s, e, ',');) {
      e = Recorta(e);
      if (e.size() >= 2 && e.front() == '"') e = e.substr(1, e.size() - 2);
      r.push_back(e);
    }
    return r;
  };
  const std::vector<std::string> materiales = lista(*capas->second.valor("MATERIAL"));
  const std::vector<std::string> espesores = lista(*capas->second.valor("THICKNESS"));
  double r = 0;
  // Materials and thicknesses pair by position. The file's own MATERIAL block wins: PROPERTIES
  // gives thickness / conductivity, any other TYPE its RESISTANCE. Failing that, the catalogue is
  // searched under the ANSI form of the name; NAN when neither has it, which the caller's
  // assertion catches.
  for (size_t i = 0; i < materiales.size(); ++i) {
    if (const auto m = bloques.find({materiales[i], "MATERIAL"}); m != bloques.end()) {
      if (*m->second.valor("TYPE") == "PROPERTIES")
        r += std::stod(espesores[i]) / std::stod(*m->second.valor("CONDUCTIVITY"));
      else r += std::stod(*m->second.valor("RESISTANCE"));
      continue;
    }
    const auto* capa =
        dynamic_cast<const XML_CAPAMATERIAL*>(catalogo.buscar_por_nombre(Utf8AAnsi(materiales[i])));
    if (!capa) return NAN;
    r += capa->TYPE == "PROPERTIES" ? std::stod(espesores[i]) / capa->CONDUCTIVITY : capa->RESISTANCE;
  }
  return r;
}

// Each test gets a fresh catalogue read from the program database and a folder per process. The
// folder is removed only when the test passed, so the written files stay for inspection on
// failure.
class TiposDeElemento : public ::testing::Test {
 protected:
  void SetUp() override {
    XML2OBJ lectura(std::string(SOURCE_DIR) + "/data/database/bd_programa.xml", &catalogo, false);
    const plataforma::Resultado leido = lectura.leer();
    ASSERT_TRUE(leido.correcto) << leido.mensaje;
    carpeta = fs::temp_directory_path() / ("vorlant_tipos_" + std::to_string(::getpid()));
    fs::create_directories(carpeta);
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(carpeta);
  }

  // The catalogue's first composition filed under the kind.
  XML_COMPOSICION_CERRAMIENTO* DeTipo(const std::string& subtipo) {
    // Takes the first catalogue composition whose subtipo matches exactly; a kind with none fails
    // the test and gives null, which leaves the element without a composition.
    std::vector<XML_BASE*> todas;
    catalogo.objetos_de_tipo("COMPOSICION_CERRAMIENTO", todas);
    for (XML_BASE* e : todas)
      if (e->subtipo == subtipo) return dynamic_cast<XML_COMPOSICION_CERRAMIENTO*>(e);
    ADD_FAILURE() << "no composition of " << subtipo;
    return nullptr;
  }

  // Pairs an element with the name of the .ctehexml block that must hold it.
  struct Elemento {
    XML_CERRAMIENTO* c;
    std::string bloque;  // its block in the .ctehexml ("" for a face written by its twin)
  };

  // "Abajo" (6 x 5 m) with "Lado" beside it, a wall between them; "Arriba" over "Abajo",
  // 2 m beyond it over the open air. `tipos` gives some elements another kind.
  std::vector<Elemento> Edificio(XML_PROYECTO& P, const std::map<std::string, std::string>& tipos,
                                 bool con_composicion) {
    auto* baja = Agrega(P, new XML_PLANTA(), "Baja");
    auto* alta = Agrega(P, new XML_PLANTA(), "Alta");
    alta->cota = 3;
    // Arriba spans y 0 to 7 over Abajo's 0 to 5, so its floor is Abajo's ceiling plus the 2 m
    // strip from y 5 to 7 given as "B voladizo".
    const Caja abajo{0, 0, 0, 6, 5, 3}, lado{6, 0, 0, 10, 5, 3}, arriba{0, 0, 3, 6, 7, 6};
    auto local = [&](const char* nombre, XML_PLANTA* planta, const Caja& caja) {
      auto* l = new XML_LOCAL();
      l->planta = planta;
      l->poligono = caja.suelo(P);
      return Agrega(P, l, nombre);
    };
    std::vector<Elemento> r;
    // Per-space count. It is raised before the block name is built and also for unwritten faces,
    // so in Abajo "A sur" is Abajo_1 and "A suelo" Abajo_5, while "A techo" uses count 6 and gets
    // "".
    std::map<const XML_LOCAL*, int> k;
    auto elemento = [&](const char* nombre, const char* subtipo, XML_LOCAL* l, XML_POLYGON* pol,
                        bool escrito = true) {
      const auto t = tipos.find(nombre);
      // A kind in `tipos` replaces the default, and the composition is then looked up under the
      // replaced kind.
      const std::string s = t != tipos.end() ? t->second : subtipo;
      XML_COMPOSICION_CERRAMIENTO* composicion = con_composicion ? DeTipo(s) : nullptr;
      // The catalogue's element, shared by the project as the program shares it.
      if (composicion) P.agregar_objeto_y_referencias(composicion, false);
      XML_CERRAMIENTO* c = Cerramiento(P, nombre, s, l, pol, composicion);
      ++k[l];
      r.push_back({c, escrito ? l->name + "_" + std::to_string(k[l]) : std::string()});
      return c;
    };
    XML_LOCAL* a = local("Abajo", baja, abajo);
    XML_LOCAL* l = local("Lado", baja, lado);
    XML_LOCAL* b = local("Arriba", alta, arriba);
    XML_CERRAMIENTO* a_sur = elemento("A sur", "Muro_Exterior", a, abajo.sur(P));
    XML_CERRAMIENTO* a_este = elemento("A este", "Muro_Interior", a, abajo.este(P));
    elemento("A norte", "Muro_Exterior", a, abajo.norte(P));
    elemento("A oeste", "Muro_Exterior", a, abajo.oeste(P));
    elemento("A suelo", "Suelo_Terreno", a, abajo.suelo(P));
    XML_CERRAMIENTO* a_techo = elemento("A techo", "Techo_Interior", a, abajo.techo(P), false);
    elemento("L sur", "Muro_Exterior", l, lado.sur(P));
    elemento("L este", "Muro_Exterior", l, lado.este(P));
    elemento("L norte", "Muro_Exterior", l, lado.norte(P));
    // The wall between the spaces is two faces; L oeste is not written and takes A este's block
    // through suphermano.
    Hermanas(a_este, elemento("L oeste", "Muro_Interior", l, lado.oeste(P), false));
    elemento("L suelo", "Suelo_Terreno", l, lado.suelo(P));
    elemento("L cubierta", "Techo_Exterior", l, lado.techo(P));
    elemento("B sur", "Muro_Exterior", b, arriba.sur(P));
    elemento("B este", "Muro_Exterior", b, arriba.este(P));
    elemento("B norte", "Muro_Exterior", b, arriba.norte(P));
    elemento("B oeste", "Muro_Exterior", b, arriba.oeste(P));
    // B suelo uses Abajo's ceiling polygon, so A techo and B suelo are the two faces of one slab
    // and the block is B suelo's.
    Hermanas(a_techo, elemento("B suelo", "Suelo_Interior", b, abajo.techo(P)));
    elemento("B voladizo", "Suelo_Exterior", b, Poligono(P, {{0, 5, 3}, {6, 5, 3}, {6, 7, 3}, {0, 7, 3}}));
    elemento("B cubierta", "Techo_Exterior", b, arriba.techo(P));
    // The only window, on A sur; the .ctehexml block named after A sur's block (Abajo_1_1) is
    // checked below.
    Hueco(P, "V sur", a_sur, VentanaSur(P, 0, 1, 1, 2.5, 2.2), nullptr);
    return r;
  }

  void Comprueba(const std::map<std::string, std::string>& tipos, bool con_composicion) {
    XML_PROYECTO p(std::string("/proyectos/Tipos/Tipos.xml"));
    const std::vector<Elemento> elementos = Edificio(p, tipos, con_composicion);
    // The .ctehexml, its blocks by name and kind.
    const std::string ruta = (carpeta / "tipos.ctehexml").string();
    OBJ2CTEHEXML w(std::string(SOURCE_DIR) + "/data/database/plantilla.ctehexml", &p, ruta, true);
    const plataforma::Resultado escrito = w.escribir();
    ASSERT_TRUE(escrito) << escrito.mensaje;
    std::string texto, bloques_texto, error;
    ASSERT_TRUE(plataforma::LeeFichero(ruta, texto));
    ASSERT_TRUE(lector::TextoBloques(texto, bloques_texto));
    std::map<std::pair<std::string, std::string>, lector::Bloque> bloques;
    // Blocks are keyed by name and class; emplace keeps the first block when a pair repeats.
    for (const lector::Bloque& b : lector::LeeBloques(bloques_texto, error))
      bloques.emplace(std::make_pair(b.nombre, b.clase), b);
    ASSERT_EQ(error, "");
    // Only these three classes are searched, so each element, floors and roofs included, must be
    // filed under one of them to be found.
    const auto superficie = [&](const std::string& nombre) -> const lector::Bloque* {
      for (const char* clase : {"EXTERIOR-WALL", "INTERIOR-WALL", "UNDERGROUND-WALL"})
        if (const auto b = bloques.find({nombre, clase}); b != bloques.end()) return &b->second;
      return nullptr;
    };
    EXPECT_TRUE(bloques.count({"Abajo_1_1", "WINDOW"}));

    // The same project goes to the IDF of each version; the outside checker runs only when it is
    // installed.
    for (const char* version : {"7.1", "8.6", "9.0"}) {
      SCOPED_TRACE(version);
      CONFIG_IDF cfg;
      cfg.F_VERSION_EPLUS = version;
      const std::string idf_ruta = (carpeta / (std::string("tipos_") + version + ".idf")).string();
      const plataforma::Resultado r =
          escribir_idf(&p, std::string(SOURCE_DIR) + "/data/recursos/EPLUS/PLANTILLA_" + version + ".idf",
                       idf_ruta, "", cfg);
      ASSERT_TRUE(r) << r.mensaje;
      if (HayComprobadorIdf()) {
        std::string salida;
        EXPECT_EQ(ComprobadorIdf(version, idf_ruta, salida), 0) << salida;
      }
      std::string idf_texto;
      ASSERT_TRUE(plataforma::LeeFichero(idf_ruta, idf_texto));
      const Idf idf(idf_texto);
      EXPECT_EQ(idf.ventanas, std::vector<std::string>{"V sur"});
      // Every zone closed, with a floor.
      std::map<std::string, std::vector<double>> cierre;
      std::map<std::string, int> suelos;
      for (const auto& [nombre, s] : idf.superficies) {
        std::vector<double>& v = cierre[s.zona];
        v.resize(3);
        const size_t n = s.vertices.size() / 3;
        for (size_t i = 0; i < n; ++i) {
          const double* a = &s.vertices[3 * i];
          const double* b = &s.vertices[3 * ((i + 1) % n)];
          v[0] += a[1] * b[2] - a[2] * b[1];
          v[1] += a[2] * b[0] - a[0] * b[2];
          v[2] += a[0] * b[1] - a[1] * b[0];
        }
        // The bool adds 1 for each Floor surface of the zone.
        suelos[s.zona] += s.tipo == "Floor";
      }
      // Exactly Abajo, Lado and Arriba.
      EXPECT_EQ(cierre.size(), 3u);
      for (const auto& [zona, v] : cierre) {
        EXPECT_NEAR(std::hypot(v[0], v[1], v[2]), 0.0, 1e-6) << zona;
        EXPECT_GE(suelos[zona], 1) << zona;
      }
      // Each element of one U in both files.
      for (const Elemento& e : elementos) {
        const XML_CERRAMIENTO& c = *e.c;
        SCOPED_TRACE(c.name + " (" + c.subtipo + ")");
        ASSERT_TRUE(idf.superficies.count(c.name));
        // A ceiling, or an inner wall's second face, is written by its twin.
        std::string bloque = e.bloque;
        for (const Elemento& o : elementos)
          if (bloque.empty() && o.c == c.suphermano) bloque = o.bloque;
        const lector::Bloque* b = superficie(bloque);
        ASSERT_NE(b, nullptr);
        // U = 1 / (R of the layers + films), with the same films on both sides, so the 1 %
        // tolerance compares the layers alone.
        const double u_idf = 1 / (idf.R(c.name) + Peliculas(c.subtipo));
        const double u_hulc = 1 / (RHulc(bloques, *b, catalogo) + Peliculas(c.subtipo));
        ASSERT_FALSE(std::isnan(u_idf));
        ASSERT_FALSE(std::isnan(u_hulc));
        EXPECT_NEAR(u_idf, u_hulc, 0.01 * u_hulc);
        // Without a composition the .ctehexml must also match the kind's default construction: 1 /
        // u turns its U back into an R so the films are added once.
        if (!con_composicion) {
          const double u = plataforma::UCapas(*plataforma::DefectoDeTipo(c.subtipo)->construccion);
          EXPECT_NEAR(u_hulc, 1 / (1 / u + Peliculas(c.subtipo)), 0.01 * u_hulc);
        }
      }
    }
  }

  XML_PROYECTO catalogo;
  fs::path carpeta;
};

// Walls and floors towards unheated spaces, a floor over a ventilated crawl space, a wall
// against the ground.
const std::map<std::string, std::string> kOtros = {{"A norte", "Muro_Terreno"},
                                                   {"A oeste", "Muro_Otro"},
                                                   {"A suelo", "Suelo_Vacio"},
                                                   {"L suelo", "Suelo_Otro"},
                                                   {"L cubierta", "Techo_Otro"}};
// A roof against the ground.
const std::map<std::string, std::string> kEnterrado = {{"L cubierta", "Techo_Terreno"}};

}  // namespace

// Both maps re-kind "L cubierta" (Techo_Otro, Techo_Terreno), so they run as separate buildings.
TEST_F(TiposDeElemento, SinComposicion) {
  Comprueba(kOtros, false);
  Comprueba(kEnterrado, false);
}

TEST_F(TiposDeElemento, ConComposicionDelCatalogo) {
  Comprueba(kOtros, true);
  Comprueba(kEnterrado, true);
}

// The template's defaults block names, for each kind, a composition of the very layers the
// table gives every output.
TEST(ConstruccionesPorDefecto, LasDeLaPlantillaSonLasDeLaTabla) {
  std::string texto;
  ASSERT_TRUE(plataforma::LeeFichero(std::string(SOURCE_DIR) + "/data/database/plantilla.ctehexml", texto));
  std::string error;
  std::map<std::pair<std::string, std::string>, lector::Bloque> bloques;
  std::string cuerpo = texto;
  // Reads the blocks from the extracted block text when TextoBloques finds it, else from the whole
  // file.
  if (std::string b; lector::TextoBloques(texto, b)) cuerpo = b;
  for (const lector::Bloque& b : lector::LeeBloques(cuerpo, error))
    bloques.emplace(std::make_pair(b.nombre, b.clase), b);
  const auto defectos = bloques.find({"Defectos", "DEFECTOS"});
  ASSERT_NE(defectos, bloques.end()) << error;
  for (const plataforma::DEFECTO_DE_TIPO& d : plataforma::DefectosDeTipos()) {
    SCOPED_TRACE(d.subtipo);
    // Each default's key must be present in the Defectos block and name the default construction.
    ASSERT_NE(defectos->second.valor(d.clave), nullptr);
    EXPECT_EQ(lector::Nombre(defectos->second, d.clave), d.construccion->nombre);
    const auto capas = bloques.find({d.construccion->nombre, "LAYERS"});
    ASSERT_NE(capas, bloques.end());
    std::string materiales, espesores;
    for (const plataforma::CAPA_DEFECTO& c : d.construccion->capas) {
      // Builds the list the LAYERS block must hold: quoted names joined by commas, as in
      // ("M1","M2").
      materiales += std::string(materiales.empty() ? "" : ",") + "\"" + c.material + "\"";
      std::ostringstream e;
      // Thicknesses use the stream's default format, so 0.3 must appear in the file as 0.3 and
      // 0.150 as 0.15.
      e << c.espesor;
      espesores += (espesores.empty() ? "" : ",") + e.str();
      const auto m = bloques.find({c.material, "MATERIAL"});
      ASSERT_NE(m, bloques.end()) << c.material;
      // Conductivity, density and specific heat must equal the table's exactly once parsed, not
      // just come near it.
      EXPECT_EQ(std::stod(*m->second.valor("CONDUCTIVITY")), c.conductividad) << c.material;
      EXPECT_EQ(std::stod(*m->second.valor("DENSITY")), c.densidad) << c.material;
      EXPECT_EQ(std::stod(*m->second.valor("SPECIFIC-HEAT")), c.calor_especifico) << c.material;
    }
    EXPECT_EQ(*capas->second.valor("MATERIAL"), "(" + materiales + ")");
    EXPECT_EQ(*capas->second.valor("THICKNESS"), "(" + espesores + ")");
  }
}
