// Which way each surface's construction runs in the composed IDF: from its outside face
// to its room, built from the program catalogue's compositions, which list a wall's layers
// outside first and a roof's, a ceiling's and a floor's top first.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "OBJ2CTEHEXML.h"
#include "OBJ2XML.h"
#include "XML2OBJ.h"
#include "comprobador_idf.h"
#include "comun/proyecto_prueba.h"
#include "idf.h"
#include "idf_prueba.h"
#include "os/files.h"

namespace fs = std::filesystem;
using namespace prueba;

namespace {

class CarasConstrucciones : public ::testing::Test {
 protected:
  void SetUp() override {
    XML2OBJ lectura(std::string(SOURCE_DIR) + "/data/database/bd_programa.xml", &catalogo, false);
    const plataforma::Resultado leido = lectura.leer();
    ASSERT_TRUE(leido.correcto) << leido.mensaje;
    carpeta = fs::temp_directory_path() / ("vorlant_caras_" + std::to_string(::getpid()));
    fs::create_directories(carpeta);
  }
  void TearDown() override { fs::remove_all(carpeta); }

  XML_COMPOSICION_CERRAMIENTO* DelCatalogo(const char* nombre) {
    return Elemento<XML_COMPOSICION_CERRAMIENTO>(catalogo, "COMPOSICION_CERRAMIENTO", Utf8AAnsi(nombre));
  }

  // Two storeys: "Abajo" (6 x 5 m on the ground) with "Lado" beside it, a wall between
  // them; "Arriba" over "Abajo", 2 m beyond it over the open air, under a flat roof.
  std::unique_ptr<XML_PROYECTO> Edificio() {
    auto p = std::make_unique<XML_PROYECTO>(std::string("/proyectos/Caras/Caras.xml"));
    XML_PROYECTO& P = *p;
    auto* baja = Agrega(P, new XML_PLANTA(), "Baja");
    auto* alta = Agrega(P, new XML_PLANTA(), "Alta");
    alta->cota = 3;
    const Caja abajo{0, 0, 0, 6, 5, 3}, lado{6, 0, 0, 10, 5, 3}, arriba{0, 0, 3, 6, 7, 6};
    auto local = [&](const char* nombre, XML_PLANTA* planta, const Caja& caja) {
      auto* l = new XML_LOCAL();
      l->planta = planta;
      l->poligono = caja.suelo(P);
      return Agrega(P, l, nombre);
    };
    XML_LOCAL* a = local("Abajo", baja, abajo);
    XML_LOCAL* l = local("Lado", baja, lado);
    XML_LOCAL* b = local("Arriba", alta, arriba);
    XML_COMPOSICION_CERRAMIENTO* fachada = DelCatalogo("Fachada de ladrillo con 8 cm de lana mineral");
    XML_COMPOSICION_CERRAMIENTO* cubierta = DelCatalogo("Cubierta plana invertida con 10 cm de XPS y grava");
    XML_COMPOSICION_CERRAMIENTO* solera = DelCatalogo("Solera de hormigón con 6 cm de XPS");
    XML_COMPOSICION_CERRAMIENTO* medianera = DelCatalogo("Medianera de ladrillo con 4 cm de lana mineral");

    Cerramiento(P, "A sur", "Muro_Exterior", a, abajo.sur(P), fachada);
    XML_CERRAMIENTO* a_este = Cerramiento(P, "A este", "Muro_Interior", a, abajo.este(P), medianera);
    Cerramiento(P, "A norte", "Muro_Exterior", a, abajo.norte(P), fachada);
    Cerramiento(P, "A oeste", "Muro_Exterior", a, abajo.oeste(P), fachada);
    Cerramiento(P, "A suelo", "Suelo_Terreno", a, abajo.suelo(P), solera);
    XML_CERRAMIENTO* a_techo = Cerramiento(P, "A techo", "Techo_Interior", a, abajo.techo(P),
                                           DelCatalogo("Forjado entre plantas de hormigón"));

    Cerramiento(P, "L sur", "Muro_Exterior", l, lado.sur(P), fachada);
    Cerramiento(P, "L este", "Muro_Exterior", l, lado.este(P), fachada);
    Cerramiento(P, "L norte", "Muro_Exterior", l, lado.norte(P), fachada);
    Hermanas(a_este, Cerramiento(P, "L oeste", "Muro_Interior", l, lado.oeste(P), medianera));
    Cerramiento(P, "L suelo", "Suelo_Terreno", l, lado.suelo(P), solera);
    Cerramiento(P, "L cubierta", "Techo_Exterior", l, lado.techo(P), cubierta, 0.7);

    Cerramiento(P, "B sur", "Muro_Exterior", b, arriba.sur(P), fachada);
    Cerramiento(P, "B este", "Muro_Exterior", b, arriba.este(P), fachada);
    Cerramiento(P, "B norte", "Muro_Exterior", b, arriba.norte(P), fachada);
    Cerramiento(P, "B oeste", "Muro_Exterior", b, arriba.oeste(P), fachada);
    Hermanas(a_techo, Cerramiento(P, "B suelo", "Suelo_Interior", b, abajo.techo(P),
                                  DelCatalogo("Suelo entre plantas de hormigón")));
    Cerramiento(P, "B voladizo", "Suelo_Exterior", b,
                Poligono(P, {{0, 5, 3}, {6, 5, 3}, {6, 7, 3}, {0, 7, 3}}),
                DelCatalogo("Suelo sobre porche o voladizo con 10 cm de XPS"), 0.5);
    Cerramiento(P, "B cubierta", "Techo_Exterior", b, arriba.techo(P), cubierta, 0.7);
    return p;
  }

  // The IDF of `version`, passed through the outside checker when it is here.
  std::string Idf(const XML_PROYECTO& p, const std::string& version,
                  std::vector<std::string>* avisos = nullptr) {
    CONFIG_IDF cfg;
    cfg.F_VERSION_EPLUS = version;
    const std::string ruta = (carpeta / ("caras_" + version + ".idf")).string();
    const plataforma::Resultado r =
        escribir_idf(&p, std::string(SOURCE_DIR) + "/data/recursos/EPLUS/PLANTILLA_" + version + ".idf", ruta,
                     "", cfg, avisos);
    EXPECT_TRUE(r) << r.mensaje;
    std::string texto;
    if (!r || !plataforma::LeeFichero(ruta, texto)) return "";
    if (HayComprobadorIdf()) {
      std::string salida;
      EXPECT_EQ(ComprobadorIdf(version, ruta, salida), 0) << version << "\n" << salida;
    }
    return texto;
  }

  XML_PROYECTO catalogo;
  fs::path carpeta;
};

// Each surface's construction and its layers, outside first, as the file holds them.
struct Caras {
  std::map<std::string, std::string> construccion;
  std::map<std::string, std::vector<std::string>> capas;
  explicit Caras(const std::string& idf) {
    const std::vector<ObjetoIdf> objetos = LeeObjetos(idf);
    for (const ObjetoIdf& o : DeTipo(objetos, "BuildingSurface:Detailed"))
      construccion[o.campos[1]] = o.campos[3];
    for (const ObjetoIdf& o : DeTipo(objetos, "Construction"))
      capas[o.campos[1]] = std::vector<std::string>(o.campos.begin() + 2, o.campos.end());
  }
  std::vector<std::string> De(const std::string& superficie) const {
    const auto c = construccion.find(superficie);
    if (c == construccion.end()) return {};
    const auto k = capas.find(c->second);
    return k == capas.end() ? std::vector<std::string>{} : k->second;
  }
};

bool Empieza(const std::string& s, const char* inicio) { return s.rfind(inicio, 0) == 0; }

}  // namespace

TEST_F(CarasConstrucciones, CadaCapaMiraASuLado) {
  const auto p = Edificio();
  struct Caso {
    const char* superficie;
    const char* construccion;
    const char* color;   // the colour layer outside, "" for none
    const char* fuera;   // the layer at its outside face (after the colour)
    const char* dentro;  // the layer at its room
  };
  const Caso casos[] = {
      // The ground under the gravel bed, the tile in the room.
      {"A suelo", "Solera de hormigon con 6 cm de XPS_invertida", "", "Arena y grava", "Plaqueta o baldosa"},
      // A slab between storeys: the floor's plaster faces the room below, the ceiling's tile
      // the room above; the ceiling takes the floor's composition (same layers).
      {"B suelo", "Suelo entre plantas de hormigon_invertida", "", "Enlucido de yeso", "Plaqueta o baldosa"},
      {"A techo", "Suelo entre plantas de hormigon", "", "Plaqueta o baldosa", "Enlucido de yeso"},
      // Over the open air: the underside's mortar to the air, under the colour.
      {"B voladizo", "Suelo sobre porche o voladizo con 10 cm de XPS_0.500_invertida", "color_0.500",
       "Mortero de cemento o cal para albanileria 1800 < d < 2000 (agarre", "Plaqueta o baldosa"},
      {"B cubierta", "Cubierta plana invertida con 10 cm de XPS y grava_0.700", "color_0.700",
       "Arena y grava", "Enlucido de yeso"},
      {"A sur", "Fachada de ladrillo con 8 cm de lana mineral_0.600", "color_0.600",
       "Mortero de cemento o cal para albanileria y para revoco", "Enlucido de yeso"},
      // Between two rooms: the first wall as listed, its sister the other way.
      {"A este", "Medianera de ladrillo con 4 cm de lana mineral", "", "Enlucido de yeso",
       "Enlucido de yeso"},
      {"L oeste", "Medianera de ladrillo con 4 cm de lana mineral_invertida", "", "Enlucido de yeso",
       "Enlucido de yeso"},
  };
  for (const char* version : {"7.1", "8.6", "9.0"}) {
    SCOPED_TRACE(version);
    const Caras caras(Idf(*p, version));
    for (const Caso& c : casos) {
      SCOPED_TRACE(c.superficie);
      EXPECT_EQ(caras.construccion.at(c.superficie), c.construccion);
      std::vector<std::string> capas = caras.De(c.superficie);
      ASSERT_GE(capas.size(), 2u);
      const bool con_color = Empieza(capas.front(), "color_");
      EXPECT_EQ(con_color ? capas.front() : std::string(), c.color);
      if (con_color) capas.erase(capas.begin());
      for (const std::string& capa : capas) EXPECT_FALSE(Empieza(capa, "color_")) << capa;
      EXPECT_TRUE(Empieza(capas.front(), c.fuera)) << capas.front();
      EXPECT_TRUE(Empieza(capas.back(), c.dentro)) << capas.back();
    }
    // The two faces of each element between rooms: one the other reversed.
    for (const auto& [una, otra] : {std::pair{"B suelo", "A techo"}, std::pair{"A este", "L oeste"}}) {
      std::vector<std::string> reves = caras.De(otra);
      std::reverse(reves.begin(), reves.end());
      EXPECT_EQ(caras.De(una), reves) << una;
    }
    const std::vector<std::string> medianera = caras.De("A este");
    ASSERT_EQ(medianera.size(), 5u);
    EXPECT_TRUE(Empieza(medianera[1], "Tabicon de LH doble")) << medianera[1];
  }
}

// A ceiling whose composition has other layers than the floor over it is written with
// the floor's, reversed, and the export says so.
TEST_F(CarasConstrucciones, ElTechoTomaLaComposicionDeSuSuelo) {
  const auto p = Edificio();
  auto* techo = Elemento<XML_CERRAMIENTO>(*p, "CERRAMIENTO", "A techo");
  techo->composicion = DelCatalogo("Forjado entre plantas con falso techo y lana mineral");
  std::vector<std::string> avisos;
  const Caras caras(Idf(*p, "8.6", &avisos));
  EXPECT_EQ(caras.construccion.at("A techo"), "Suelo entre plantas de hormigon");
  EXPECT_EQ(caras.construccion.at("B suelo"), "Suelo entre plantas de hormigon_invertida");
  EXPECT_EQ(avisos,
            std::vector<std::string>{Utf8AAnsi(
                "El cerramiento A techo se escribe con la composición Suelo entre plantas de hormigón "
                "de su gemelo B suelo, al revés, y no con la suya, Forjado entre plantas con falso techo "
                "y lana mineral: EnergyPlus da las mismas capas a las dos caras de un cerramiento "
                "interior")});
  // A ceiling without a composition takes its floor's too, and nothing is said.
  techo->composicion = nullptr;
  avisos.clear();
  const Caras sin(Idf(*p, "8.6", &avisos));
  EXPECT_EQ(sin.construccion.at("A techo"), "Suelo entre plantas de hormigon");
  EXPECT_TRUE(avisos.empty());
}

// A project read from its file keeps each face's own composition, whatever face the file
// lists first: a floor "...ruido de impacto" over a ceiling "...falso techo" is written with
// the floor's in both exports, and both say so. A composition given to one face afterwards
// (as the grid does) is given to its twin too.
TEST_F(CarasConstrucciones, LeidoDeSuArchivoGanaElSuelo) {
  const auto p = Edificio();
  auto* techo = Elemento<XML_CERRAMIENTO>(*p, "CERRAMIENTO", "A techo");  // listed before its floor
  auto* suelo = Elemento<XML_CERRAMIENTO>(*p, "CERRAMIENTO", "B suelo");
  techo->composicion = DelCatalogo("Forjado entre plantas con falso techo y lana mineral");
  suelo->composicion = DelCatalogo("Suelo entre plantas con aislamiento a ruido de impacto");
  std::vector<XML_BASE*> cerramientos;
  p->objetos_de_tipo("CERRAMIENTO", cerramientos);
  for (XML_BASE* e : cerramientos)
    if (auto* c = dynamic_cast<XML_CERRAMIENTO*>(e); c && c->composicion)
      p->agregar_objeto_y_referencias(c->composicion, false);
  const std::string ruta = (carpeta / "caras.xml").string();
  ASSERT_TRUE(OBJ2XML(ruta, p.get()).escribir());
  XML_PROYECTO q(ruta);
  XML2OBJ lectura(ruta, &q, true);
  ASSERT_TRUE(lectura.leer());
  q.actualizar_todo();  // as opening a project brings every element up to date
  techo = Elemento<XML_CERRAMIENTO>(q, "CERRAMIENTO", "A techo");
  suelo = Elemento<XML_CERRAMIENTO>(q, "CERRAMIENTO", "B suelo");
  ASSERT_TRUE(techo->composicion && suelo->composicion);
  EXPECT_EQ(techo->composicion->name, "Forjado entre plantas con falso techo y lana mineral");
  EXPECT_EQ(suelo->composicion->name, "Suelo entre plantas con aislamiento a ruido de impacto");

  std::vector<std::string> avisos;
  const Caras caras(Idf(q, "9.0", &avisos));
  EXPECT_EQ(caras.construccion.at("A techo"), "Suelo entre plantas con aislamiento a ruido de impacto");
  EXPECT_EQ(caras.construccion.at("B suelo"),
            "Suelo entre plantas con aislamiento a ruido de impacto_invertida");
  ASSERT_EQ(avisos.size(), 1u);
  EXPECT_EQ(avisos[0].rfind("El cerramiento A techo se escribe con la composici", 0), 0u) << avisos[0];

  const std::string hulc = (carpeta / "caras.ctehexml").string();
  OBJ2CTEHEXML w(std::string(SOURCE_DIR) + "/data/database/plantilla.ctehexml", &q, hulc, true);
  const plataforma::Resultado escrito = w.escribir();
  ASSERT_TRUE(escrito) << escrito.mensaje;
  std::string texto;
  ASSERT_TRUE(plataforma::LeeFichero(hulc, texto));
  EXPECT_NE(texto.find("CONSTRUCTION  = \"Suelo entre plantas con aislamiento a ruido de impacto\"\r\n"),
            std::string::npos);
  EXPECT_EQ(texto.find("CONSTRUCTION  = \"Forjado entre plantas con falso techo"), std::string::npos);
  const std::string dicho =
      "El cerramiento A techo se escribe con la composición Suelo entre plantas con aislamiento a ruido de "
      "impacto de su gemelo B suelo y no con la suya, Forjado entre plantas con falso techo y lana mineral: "
      "la "
      "Herramienta Unificada escribe un cerramiento interior una sola vez, con las capas del suelo";
  EXPECT_NE(std::find(w.avisos().begin(), w.avisos().end(), dicho), w.avisos().end())
      << ::testing::PrintToString(w.avisos());

  // Given in the grid to the ceiling, a composition is the element's.
  techo->composicion = DelCatalogo("Forjado entre plantas de hormigón");
  techo->actualizar();
  EXPECT_EQ(suelo->composicion, techo->composicion);
}
