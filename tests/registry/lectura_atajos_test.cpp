// The project read's shortcuts pinned against their plain forms: the look at a number's
// first 16 bytes against the plain question it stands in for, and the references found
// without the id index (the last target at an attribute's place, the element written
// right after) against the exact read, where each must fall back.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "XML2OBJ.h"
#include "XML_FILTRO_NUMEROS.h"
#include "XML_PROYECTO.h"
#include "ayuda_test.h"
#include "comun/lectura_diferida.h"

namespace {

// The text as a parse leaves it: zeros after its end, then bytes that are not its own.
struct Valor {
  char b[48];
  explicit Valor(const std::string& t, const char* despues = "") {
    std::memset(b, 0, sizeof b);
    std::memcpy(b, t.data(), t.size());
    std::memcpy(b + t.size() + 1, despues, std::strlen(despues));
  }
};

// The filter may only say no of a text the plain question says no of, walked to a length
// under 13 (the coordinates checked against the largest building).
void CompruebaFiltro(const std::string& t, const char* despues = "") {
  const Valor v(t, despues);
  size_t largo = 0;
  const bool dudoso = lectura_numeros::PuedeNoSerNumero(v.b, largo);
  if (!lectura_numeros::MereceMirarse(v.b)) {
    EXPECT_FALSE(dudoso) << '"' << t << '"';
    EXPECT_LT(largo, 13u) << '"' << t << '"';
  }
}

}  // namespace

TEST(LecturaAtajos, FiltroDeNumerosFrenteALaPregunta) {
  struct Caso {
    const char* texto;
    const char* despues;  // what lies past the text's zero
    bool merece;          // what the filter must say (where SSE2 is there to say no)
  };
  const Caso casos[] = {
      {"12.50", "", false},
      {"", "", true},  // its first byte, the zero, is taken for a blank
      {"Sala", "", false},
      {"-3", "eee", false},              // letters past the end are not the text's
      {"123456789012", "", false},       // 12 characters: cannot pass 1e12
      {"1234567890123", "", true},       // 13: might
      {"123456789012345678", "", true},  // no zero in its first 16 bytes
      {"1e5", "", true},
      {"1E999", "", true},
      {"nan", "", true},
      {"NaN", "", true},
      {"-inf", "", true},
      {"+Inf", "", true},
      {" 12", "", true},  // a blank first: the plain question skips it
      {"\t5", "", true},
      {"Salon", "", true},  // an "n": looked at, and the plain question says no
      {"\xC5\xCE", "", false},
  };
  for (const Caso& c : casos) {
    CompruebaFiltro(c.texto, c.despues);
#if defined(__SSE2__)
    EXPECT_EQ(lectura_numeros::MereceMirarse(Valor(c.texto, c.despues).b), c.merece) << '"' << c.texto << '"';
#endif
  }
  // Texts of the characters numbers, names and blanks are made of, at random.
  std::mt19937 azar(7);
  const std::string letras = "0123456789.eEnNiIaAfF+- \tx";
  for (int k = 0; k < 20000; ++k) {
    std::string t(azar() % 20, ' ');
    for (char& ch : t) ch = letras[azar() % letras.size()];
    CompruebaFiltro(t, "e");
  }
}

class LecturaReferencias : public CarpetaTemporal {
 protected:
  static constexpr const char* kVertices =
      " x_0=\"0\" y_0=\"0\" z_0=\"0\" x_1=\"4\" y_1=\"0\" z_1=\"0\" x_2=\"4\" y_2=\"0\" z_2=\"3\"";
  static std::string Poligono(const std::string& id, const std::string& nombre) {
    return "<POLYGON hash=\"" + id + "\" name=\"" + nombre + "\"" + kVertices + "/>\n";
  }
  static std::string Fichero(const std::string& cuerpo) {
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<PROYECTO_VORLANT name=\"p\">\n" + cuerpo +
           "</PROYECTO_VORLANT>\n";
  }
  // The name of the element that the reference `clave` of the element named `nombre`
  // leads to ("-": none).
  static std::string Destino(const XML_PROYECTO& p, const std::string& nombre, const std::string& clave) {
    const XML_BASE* o = p.buscar_por_nombre(nombre);
    const XML_VBLE* v = o ? o->buscar_variable(clave) : nullptr;
    if (!v) return "?";
    return v->referencia() ? v->referencia()->name : "-";
  }
};

// Each file read both ways gives the same project, and the references where each shortcut
// must give way find what the id index finds.
TEST_F(LecturaReferencias, AtajosFrenteAlIndice) {
  struct Esperado {
    const char* elemento;
    const char* clave;
    const char* destino;
  };
  struct Caso {
    const char* que;
    std::string cuerpo;
    std::vector<Esperado> esperados;
  };
  const std::string locales =
      "<LOCAL hash=\"l1\" name=\"S1\" subtipo=\"Local\"/>\n"
      "<LOCAL hash=\"l2\" name=\"S2\" subtipo=\"Local\"/>\n";
  auto muro = [](const std::string& nombre, const std::string& atributos) {
    return "<CERRAMIENTO name=\"" + nombre + "\" subtipo=\"Muro_Exterior\" " + atributos + "/>\n";
  };
  const Caso casos[] = {
      {"the last target at a place: kept while the id stays, looked up when it changes",
       locales + muro("M1", "hash=\"c1\" local=\"l1\"") + muro("M2", "hash=\"c2\" local=\"l1\"") +
           muro("M3", "hash=\"c3\" local=\"l2\"") + muro("M4", "hash=\"c4\" local=\"l1\""),
       {{"M1", "local", "S1"}, {"M2", "local", "S1"}, {"M3", "local", "S2"}, {"M4", "local", "S1"}}},
      {"another key at the same place: the place starts again",
       locales + muro("M1", "hash=\"c1\" local=\"l1\"") + muro("M2", "local=\"l2\" hash=\"c2\"") +
           muro("M3", "hash=\"c3\" local=\"l2\""),
       {{"M1", "local", "S1"}, {"M2", "local", "S2"}, {"M3", "local", "S2"}}},
      {"an id no element has, twice: nothing both times, then a real one",
       locales + muro("M1", "hash=\"c1\" local=\"l9\"") + muro("M2", "hash=\"c2\" local=\"l9\"") +
           muro("M3", "hash=\"c3\" local=\"l1\""),
       {{"M1", "local", "-"}, {"M2", "local", "-"}, {"M3", "local", "S1"}}},
      {"ids differ by case only",
       locales + "<LOCAL hash=\"L1\" name=\"S3\" subtipo=\"Local\"/>\n" +
           muro("M1", "hash=\"c1\" local=\"l1\"") + muro("M2", "hash=\"c2\" local=\"L1\""),
       {{"M1", "local", "S1"}, {"M2", "local", "S3"}}},
      {"an id held twice: the first holder, found again after the rename",
       "<LOCAL hash=\"l1\" name=\"S1\" subtipo=\"Local\"/>\n<LOCAL hash=\"l1\" name=\"S2\" "
       "subtipo=\"Local\"/>\n" +
           muro("M1", "hash=\"c1\" local=\"l1\"") + muro("M2", "hash=\"c2\" local=\"l1\""),
       {{"M1", "local", "S1"}, {"M2", "local", "S1"}}},
      {"the element written next, of the reference's class and id",
       muro("M1", "hash=\"c1\" poligono=\"g1\"") + Poligono("g1", "A"),
       {{"M1", "poligono", "A"}}},
      {"the element written next holds another id",
       Poligono("g2", "B") + muro("M1", "hash=\"c1\" poligono=\"g2\"") + Poligono("g1", "A"),
       {{"M1", "poligono", "B"}}},
      {"the element written next was renamed: its id belongs to an earlier one",
       Poligono("g1", "A") + muro("M1", "hash=\"c1\" poligono=\"g1\"") + Poligono("g1", "B"),
       {{"M1", "poligono", "A"}}},
      {"the element written next is of another class",
       locales + muro("M1", "hash=\"c1\" poligono=\"l1\"") +
           "<LOCAL hash=\"l3\" name=\"S3\" subtipo=\"Local\"/>\n",
       {{"M1", "poligono", "-"}}},
      {"the element written next is of a tag read later",
       locales + "<LOCAL hash=\"l4\" name=\"S4\" subtipo=\"Local\" planta=\"c9\"/>\n" +
           muro("M9", "hash=\"c9\""),
       {{"S4", "planta", "-"}}},
      {"a blank id finds nothing, not even a blank-id element written next",
       muro("M1", "hash=\"c1\" poligono=\" \"") + Poligono(" ", "D"),
       {{"M1", "poligono", "-"}}},
  };
  for (const Caso& c : casos) {
    const std::string r = ruta("caso.xml");
    Escribe(r, Fichero(c.cuerpo));
    EXPECT_EQ(comun::ComparaLecturaDiferida(r, carpeta).diferencia, "") << c.que;
    for (const XML2OBJ::Modo modo : {XML2OBJ::Modo::RAPIDA, XML2OBJ::Modo::EXACTA}) {
      XML_PROYECTO p;
      ASSERT_TRUE(XML2OBJ(r, &p, true, modo).leer()) << c.que;
      for (const Esperado& e : c.esperados)
        EXPECT_EQ(Destino(p, e.elemento, e.clave), e.destino)
            << c.que << ": " << e.elemento << "." << e.clave
            << (modo == XML2OBJ::Modo::EXACTA ? " (exact)" : " (usual)");
    }
  }
}

// Read into a project that already holds an element of the id: the element written next
// is discarded, and the reference finds the one the project held.
TEST_F(LecturaReferencias, ElSiguienteDescartadoNoEsElDestino) {
  const std::string antes = ruta("antes.xml"), despues = ruta("despues.xml");
  Escribe(antes, Fichero(Poligono("g1", "Antes")));
  for (const XML2OBJ::Modo modo : {XML2OBJ::Modo::RAPIDA, XML2OBJ::Modo::EXACTA}) {
    XML_PROYECTO p;
    ASSERT_TRUE(XML2OBJ(antes, &p, true, modo).leer());
    // The id a read gives it, computed from what it holds.
    const std::string id = p.buscar_por_nombre("Antes")->hash;
    Escribe(despues, Fichero("<CERRAMIENTO hash=\"c1\" name=\"M1\" subtipo=\"Muro_Exterior\" poligono=\"" +
                             id + "\"/>\n" + Poligono(id, "Nuevo")));
    ASSERT_TRUE(XML2OBJ(despues, &p, false, modo).leer());
    EXPECT_EQ(Destino(p, "M1", "poligono"), "Antes") << (modo == XML2OBJ::Modo::EXACTA ? "exact" : "usual");
    EXPECT_EQ(p.buscar_por_nombre("Nuevo"), nullptr);
  }
}
