// Doors and frames in both building outputs, with every opening composition of the
// program catalogue: each window's frame is in EnergyPlus the catalogue's U (its
// conductance without the films an opening's U holds), an opaque door is EnergyPlus's
// Door of its own construction of that U, a door with glass a glass door, and the
// .ctehexml carries each as the catalogue gives it. Each file as its reader reads it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "../hulc_exchange/lector_bloques.h"
#include "OBJ2CTEHEXML.h"
#include "Utiles.h"
#include "XML2OBJ.h"
#include "comprobador_idf.h"
#include "comun/proyecto_prueba.h"
#include "idf.h"
#include "idf_prueba.h"
#include "os/files.h"

namespace fs = std::filesystem;
using namespace prueba;

namespace {

// The films of an opening in a façade the catalogue's U holds (m2K/W).
constexpr double kPelicula = 0.13 + 0.04;

class PuertasYMarcos : public ::testing::Test {
 protected:
  void SetUp() override {
    carpeta = fs::temp_directory_path() / ("vorlant_puertas_" + std::to_string(::getpid()));
    fs::create_directories(carpeta);
  }
  void TearDown() override { fs::remove_all(carpeta); }

  // The two-storey house with the program catalogue, and an opening of each of the
  // catalogue's opening compositions: the windows in the bedroom's north and west walls,
  // the doors (of a door's kind) in the garage's south wall.
  std::unique_ptr<XML_PROYECTO> Casa() {
    auto p = CasaDosPlantas();
    XML2OBJ lectura(std::string(SOURCE_DIR) + "/data/database/bd_programa.xml", p.get(), false);
    const plataforma::Resultado leido = lectura.leer();
    EXPECT_TRUE(leido.correcto) << leido.mensaje;
    XML_PROYECTO& P = *p;
    auto* norte = Elemento<XML_CERRAMIENTO>(P, "CERRAMIENTO", "D_norte");  // y = 7, x 6 -> 0
    auto* oeste = Elemento<XML_CERRAMIENTO>(P, "CERRAMIENTO", "D_oeste");  // x = 0, y 7 -> 0
    auto* garaje = Elemento<XML_CERRAMIENTO>(P, "CERRAMIENTO", "G_sur");   // y = 0, x 6 -> 10
    for (const char* v : {"V_salon_sur", "V_dormitorio"})
      de[v] = Elemento<XML_HUECO>(P, "HUECO", v)->composicion;
    int ventanas = 0, puertas = 0;
    for (XML_COMPOSICION_HUECO* c : ObjetosIdfDe<XML_COMPOSICION_HUECO>(P, "COMPOSICION_HUECO")) {
      const bool puerta = c->ISDOOR == "YES";
      XML_POLYGON* pol = nullptr;
      if (puerta) {
        const double x = 6.2 + 1.2 * puertas++;
        pol = Poligono(P, {{x, 0, 0}, {x + 0.9, 0, 0}, {x + 0.9, 0, 2.1}, {x, 0, 2.1}});
      } else if (ventanas < 5) {
        const double x = 0.2 + 1.2 * ventanas++;
        pol = Poligono(P, {{x + 0.8, 7, 3.9}, {x, 7, 3.9}, {x, 7, 4.9}, {x + 0.8, 7, 4.9}});
      } else {
        const double y = 0.5 + 1.5 * (ventanas++ - 5);
        pol = Poligono(P, {{0, y + 0.8, 3.9}, {0, y, 3.9}, {0, y, 4.9}, {0, y + 0.8, 4.9}});
      }
      XML_HUECO* h = Hueco(P, "H " + c->name, puerta ? garaje : ventanas <= 5 ? norte : oeste, pol, c);
      h->subtipo = puerta ? "Puerta_Exterior" : "Ventana_Exterior";
      de[h->name] = c;
    }
    EXPECT_EQ(puertas, 3);
    EXPECT_GE(ventanas, 7);
    return p;
  }

  template <class T>
  static std::vector<T*> ObjetosIdfDe(XML_PROYECTO& p, const char* tipo) {
    std::vector<XML_BASE*> todos;
    p.objetos_de_tipo(tipo, todos);
    std::vector<T*> r;
    for (XML_BASE* e : todos)
      if (auto* t = dynamic_cast<T*>(e)) r.push_back(t);
    return r;
  }

  std::string Idf(XML_PROYECTO& p, const std::string& version) {
    CONFIG_IDF cfg;
    cfg.F_VERSION_EPLUS = version;
    const std::string ruta = (carpeta / ("casa_" + version + ".idf")).string();
    const plataforma::Resultado r = escribir_idf(
        &p, std::string(SOURCE_DIR) + "/data/recursos/EPLUS/PLANTILLA_" + version + ".idf", ruta, "", cfg);
    EXPECT_TRUE(r) << r.mensaje;
    std::string texto;
    if (!r || !plataforma::LeeFichero(ruta, texto)) return "";
    if (HayComprobadorIdf()) {
      std::string salida;
      EXPECT_EQ(ComprobadorIdf(version, ruta, salida), 0) << version << "\n" << salida;
    }
    return texto;
  }

  std::string Hulc(XML_PROYECTO& p) {
    const std::string ruta = (carpeta / "casa.ctehexml").string();
    OBJ2CTEHEXML w(PlantillaDatos("plantilla.ctehexml"), &p, ruta, true);
    const plataforma::Resultado r = w.escribir();
    EXPECT_TRUE(r) << r.mensaje;
    std::string texto;
    if (!r || !plataforma::LeeFichero(ruta, texto)) return "";
    return texto;
  }

  std::map<std::string, const XML_COMPOSICION_HUECO*> de;  // each opening's composition
  fs::path carpeta;
};

const ObjetoIdf* Llamado(const std::vector<ObjetoIdf>& objetos, const std::string& tipo,
                         const std::string& nombre) {
  for (const ObjetoIdf& o : objetos)
    if (o.campos.size() > 1 && o.campos[0] == tipo && o.campos[1] == nombre) return &o;
  return nullptr;
}

double Num(const std::string& s) { return std::strtod(s.c_str(), nullptr); }

// The area of a fenestration surface's polygon: its vertices from field 10 (9.0) or 11 on.
double AreaVentana(const ObjetoIdf& v, const std::string& version) {
  const size_t k = version == "9.0" ? 10 : 11;
  std::vector<lector::Punto> p;
  for (size_t i = k; i + 2 < v.campos.size(); i += 3)
    p.push_back({Num(v.campos[i]), Num(v.campos[i + 1]), Num(v.campos[i + 2])});
  return lector::Area3D(p);
}

}  // namespace

TEST_F(PuertasYMarcos, CadaHuecoDelCatalogoEnAmbosFicheros) {
  const auto p = Casa();
  for (const char* version : {"7.1", "8.6", "9.0"}) {
    SCOPED_TRACE(version);
    const std::vector<ObjetoIdf> idf = LeeObjetos(Idf(*p, version));
    // A window without a composition takes the default opening's frame, "Marco PVC".
    de["V_salon_norte"] = nullptr;
    for (const auto& [hueco, c] : de) {
      SCOPED_TRACE(hueco);
      const ObjetoIdf* v = Llamado(idf, "FenestrationSurface:Detailed", NombreIdf(hueco));
      ASSERT_NE(v, nullptr);
      const std::string& marco = v->campos[version == std::string("9.0") ? 7 : 8];
      const double u = c ? c->MARCO->FRAME_CONDUCT : 2.2;
      if (c && !c->VIDRIO) {
        // An opaque door: the whole opening, in its wall's plane, of one layer that with
        // the films gives its leaf's U; its leaf's absorptance outside, 0.9 in the long wave.
        EXPECT_EQ(v->campos[2], "Door");
        EXPECT_EQ(marco, "");
        EXPECT_NEAR(AreaVentana(*v, version), 0.9 * 2.1, 1e-6);
        const ObjetoIdf* k = Llamado(idf, "Construction", v->campos[3]);
        ASSERT_NE(k, nullptr);
        ASSERT_EQ(k->campos.size(), 3u);
        const ObjetoIdf* hoja = Llamado(idf, "Material:NoMass", k->campos[2]);
        ASSERT_NE(hoja, nullptr);
        ASSERT_EQ(hoja->campos.size(), 7u);
        EXPECT_NEAR(1 / (Num(hoja->campos[3]) + kPelicula), u, u / 100);
        EXPECT_EQ(Num(hoja->campos[4]), 0.9);
        EXPECT_EQ(Num(hoja->campos[5]), c->MARCO->FRAME_ABS);
        EXPECT_EQ(Llamado(idf, "WindowProperty:FrameAndDivider", "marco_" + NombreIdf(hueco)), nullptr);
        continue;
      }
      EXPECT_EQ(v->campos[2], c && c->ISDOOR == "YES" ? "GlassDoor" : "Window");
      EXPECT_GT(AreaVentana(*v, version), 0.05);
      const ObjetoIdf* f = Llamado(idf, "WindowProperty:FrameAndDivider", marco);
      ASSERT_NE(f, nullptr);
      // Frame Conductance excludes the films: with them, the catalogue's U.
      const double conductancia = Num(f->campos[5]);
      EXPECT_NEAR(1 / (1 / conductancia + kPelicula), u, u / 100) << conductancia;
    }
  }

  // The .ctehexml, as the block reader reads it: each opening with its GAP and its frame's
  // U as the catalogue gives them; a door all frame, across half its short side.
  de.erase("V_salon_norte");
  const std::string texto = Hulc(*p);
  const lector::Edificio e = lector::LeeEdificio(texto);
  ASSERT_EQ(e.error, "");
  std::map<std::string, int> vistos, huecos;  // openings by their GAP, in the file and in the project
  for (const auto& [hueco, c] : de)
    if (c) ++huecos[AnsiAUtf8(c->name)];
  for (const lector::Bloque& b : e.bloques) {
    if (b.clase != "WINDOW") continue;
    const std::string gap = lector::Nombre(b, "GAP");
    for (const XML_COMPOSICION_HUECO* c : ObjetosIdfDe<XML_COMPOSICION_HUECO>(*p, "COMPOSICION_HUECO")) {
      if (gap != AnsiAUtf8(c->name)) continue;
      SCOPED_TRACE(gap);
      ++vistos[gap];
      EXPECT_EQ(lector::Valor(b, "FRAME-CONDUCT"), c->MARCO->FRAME_CONDUCT);
      EXPECT_EQ(lector::Valor(b, "FRAME-ABS"), c->MARCO->FRAME_ABS);
      if (c->PORCENTAGE >= 100) {
        EXPECT_NEAR(lector::Valor(b, "FRAME-WIDTH"), 0.45, 1e-3);
      }
      // Its GAP, and the GAP's frame, are in the file's catalogue.
      EXPECT_NE(texto.find("\"" + gap + "\" = GAP"), std::string::npos);
      EXPECT_NE(texto.find("\"" + AnsiAUtf8(c->MARCO->name) + "\" = NAME-FRAME"), std::string::npos);
    }
  }
  EXPECT_EQ(vistos, huecos);
}
