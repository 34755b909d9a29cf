#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <type_traits>

#include "Utiles.h"
#include "XML_BASE.h"
#include "XML_TEXTO_REAL.h"

namespace {

// Small element kinds standing in for the real ones.
class PLANTA_PRUEBA : public XML_BASE {
 public:
  PLANTA_PRUEBA() { tipo = "PLANTA"; }
};
class OTRA_PRUEBA : public XML_BASE {
 public:
  OTRA_PRUEBA() { tipo = "OTRA"; }
};

class LOCAL_PRUEBA : public XML_BASE {
 public:
  int numero = 0;
  double area = 0.0;
  double volumen = 0.0;
  bool activo = false;
  std::string uso;
  PLANTA_PRUEBA* planta = nullptr;
  LISTA_REFERENCIAS<PLANTA_PRUEBA> plantas;

  LOCAL_PRUEBA() {
    tipo = "LOCAL";
    agregar_variable(new XML_VBLE("numero", &numero, "XML_INT", VBLE_VISIBLE));
    agregar_variable(new XML_VBLE("area", &area, "XML_DOUBLE", VBLE_VISIBLE))
        ->etiquetas.push_back("Superficie [m2]");
    agregar_variable(new XML_VBLE("volumen", &volumen, "XML_DOUBLE3", VBLE_VISIBLE));
    agregar_variable(new XML_VBLE("activo", &activo, "XML_BOOL", VBLE_VISIBLE));
    agregar_variable(new XML_VBLE("uso", &uso, "XML_STRING", VBLE_VISIBLE));
    agregar_variable(new XML_VBLE("planta", &planta, "PLANTA", VBLE_VISIBLE));
  }
  XML_BASE* clonar() const override {
    auto* c = new LOCAL_PRUEBA();
    copiar_variables(c);
    for (PLANTA_PRUEBA* p : plantas) c->plantas.push_back(p);
    c->volcar_referencias();
    return c;
  }
  void volcar_referencias() override { volcar_lista("ref_planta", plantas, "PLANTA", VBLE_VISIBLE); }
};

}  // namespace

TEST(HashTexto, EjemplosConocidos) {
  const struct {
    std::string t;
    const char* h;
  } casos[] = {
      {"", "0"}, {"a", "61"}, {"abc", "3025c847"}, {"\xF1", "ffff000e"}, {"Nuevo FOOFOONo", "b69fb995"}};
  for (const auto& c : casos) EXPECT_EQ(HashTexto(c.t), c.h) << c.t;
}

// The steps give HashTexto's id for any text, bytes past 0x7F and every length modulo
// four included, and a text's state joins from its two parts at any cut.
TEST(HashTexto, PorPasosComoDeUnaVez) {
  auto serie = [](std::string_view t) {
    uint32_t h = 0;
    for (char c : t)
      h = h * 65599u + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c)));
    return h;
  };
  const std::string texto =
      "Muro_Exterior\xF1\xE1"
      "0.60Medio12.34\x80\xFF"
      "abc";
  for (size_t n = 0; n <= texto.size(); ++n) {
    const std::string_view t(texto.data(), n);
    EXPECT_EQ(SigueHash(0, t), serie(t)) << n;
    EXPECT_EQ(IdDeEstadoHash(SigueHash(0, t)), HashTexto(t)) << n;
    for (size_t corte = 0; corte <= n; ++corte) {
      const std::string_view a = t.substr(0, corte), b = t.substr(corte);
      ASSERT_EQ(SigueHash(0, a) * PotenciaHash(b.size()) + SigueHash(0, b), serie(t)) << n << " " << corte;
      ASSERT_EQ(SigueHash(SigueHash(0, a), b), serie(t)) << n << " " << corte;
    }
  }
}

// The same characters as std::to_chars in fixed notation: values read from files, exact
// halves and values a hair either side of them, signs, zeros, large and odd values. The
// model's text of each is that one when it reads back as the value, else the shortest
// text that does: every value reads back as it was.
TEST(FormateaFijo, ComoToChars) {
  std::vector<double> valores = {0.0,
                                 -0.0,
                                 0.005,
                                 0.015,
                                 0.125,
                                 1.005,
                                 2.675,
                                 -2.675,
                                 0.0005,
                                 1.0005,
                                 -0.004,
                                 -0.006,
                                 1e15,
                                 4503599627370495.5,
                                 4503599627370497.0,
                                 1e300,
                                 -1e-300,
                                 5e-324,
                                 std::numeric_limits<double>::infinity(),
                                 -std::numeric_limits<double>::infinity(),
                                 std::numeric_limits<double>::quiet_NaN(),
                                 123456789.125,
                                 99.995,
                                 99.9949999};
  for (double v : {0.125, 2.675, 0.005, 1.0005, 99.995})
    for (double d : {std::nextafter(v, 0.0), std::nextafter(v, 1e9)}) valores.push_back(d);
  std::mt19937_64 azar(7);
  for (int i = 0; i < 100000; ++i) {
    const long long milesimas = static_cast<long long>(azar() % 20000000) - 10000000;
    valores.push_back(static_cast<double>(milesimas) / 1000.0);
    valores.push_back(static_cast<double>(milesimas) / 100.0 + 0.005);
    valores.push_back(std::ldexp(static_cast<double>(azar() >> 11), static_cast<int>(azar() % 80) - 60));
  }
  // Twice over, the second time from the texts it remembers (each value in turn with
  // another number of decimals, and values that share a place among the remembered).
  for (int vuelta = 0; vuelta < 2; ++vuelta)
    for (const double v : valores)
      for (int decimales : {0, 2, 3}) {
        char a[400], b[400];
        const auto ra = std::to_chars(a, a + sizeof a, v, std::chars_format::fixed, decimales);
        const auto rb = FormateaFijo(b, b + sizeof b, v, decimales);
        ASSERT_EQ(std::string(a, ra.ptr), std::string(b, rb.ptr)) << v << " " << decimales;
        // The model's text: that one when it reads back as the value, else the shortest
        // that does; and what it adds to a hash, known by value.
        char m[400];
        const auto rm = FormateaRealModelo(m, m + sizeof m, v, decimales);
        const std::string_view texto(m, static_cast<size_t>(rm.ptr - m));
        if (std::isnormal(v) || v == 0) {
          ASSERT_EQ(plataforma::TextoAReal(texto), v) << texto;
          const bool exacto = plataforma::TextoAReal(std::string(a, ra.ptr)) == v;
          if (exacto && std::fabs(v) < 1e12) {
            ASSERT_EQ(texto, std::string(a, ra.ptr)) << v;
          }
          if (!exacto) {
            char c[400];
            const bool llano = std::fabs(v) >= 1e-5 && std::fabs(v) < 1e15;
            const auto rc = llano ? std::to_chars(c, c + sizeof c, v, std::chars_format::fixed)
                                  : std::to_chars(c, c + sizeof c, v);
            ASSERT_EQ(texto, std::string(c, rc.ptr)) << v;
          }
        }
        size_t largo = 0;
        ASSERT_EQ(SigueHashReal(12345u, v, decimales, largo), SigueHash(12345u, texto)) << v;
        ASSERT_EQ(largo, texto.size()) << v;
      }
  char corto[3];
  EXPECT_EQ(FormateaFijo(corto, corto + sizeof corto, 12.5, 2).ec, std::errc::value_too_large);
  EXPECT_EQ(FormateaFijo(corto, corto + sizeof corto, 12.5, 2).ec, std::errc::value_too_large);
}

// Texts read as TextoAReal reads them (but 0 for a value too large for a double),
// remembered or not, whole or from a longer text, by length or to their end: numbers,
// blanks, signs, texts that are no number, long texts, and many texts that share a place
// among the remembered.
TEST(TextoARealRecordado, ComoTextoAReal) {
  std::vector<std::string> textos = {"",
                                     " ",
                                     "4.000",
                                     "4.00",
                                     "-0",
                                     "+1.5",
                                     " 2.25x",
                                     "abc",
                                     "1e3",
                                     ".5",
                                     "12345678901234567890.123",
                                     "0.00000000000000000000001",
                                     "1234567890.12345",
                                     "1234567890.123456",
                                     "1234567890.1234567",
                                     "2e440",
                                     "-1e999"};
  std::mt19937_64 azar(11);
  for (int i = 0; i < 20000; ++i) {
    char b[40];
    const long long milesimas = static_cast<long long>(azar() % 2000000) - 1000000;
    std::snprintf(b, sizeof b, "%.3f", static_cast<double>(milesimas) / 1000.0);
    textos.push_back(b);
  }
  // As the model reads numbers: a value too large for a double gives 0.
  for (int vuelta = 0; vuelta < 2; ++vuelta)
    for (const std::string& t : textos) {
      const double a = std::isfinite(TextoAReal(t)) ? TextoAReal(t) : 0.0;
      ASSERT_EQ(a, TextoARealRecordado(t)) << t;
      ASSERT_EQ(a, TextoARealRecordado(t.c_str())) << t;
      ASSERT_EQ(a, TextoARealRecordado(std::string_view(t + "9").substr(0, t.size()))) << t;
    }
  EXPECT_EQ(TextoARealRecordado(static_cast<const char*>(nullptr)), 0.0);
}

TEST(XmlBase, VariablesBaseEId) {
  XML_BASE e;
  ASSERT_EQ(e.variables.size(), 5u);
  const struct {
    const char* clave;
    const char* etiqueta1;
    int flags;
  } base[] = {{"hash", "Id.interno", 3},
              {"name", "Nombre", 3},
              {"tipo", "Tipo", 2},
              {"subtipo", "Subtipo", 2},
              {"basedatos", "basedatos", 2}};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(e.variables[i]->name, base[i].clave);
    EXPECT_EQ(e.variables[i]->etiqueta(1), base[i].etiqueta1);
    EXPECT_EQ(e.variables[i]->flags, base[i].flags);
    EXPECT_EQ(e.variables[i]->tipo, "XML_STRING");
  }
  EXPECT_EQ(e.basedatos, "No");
  EXPECT_EQ(e.flags, 3);

  e.tipo = "FOO";
  e.name = "Nuevo FOO";
  e.hash = "cualquiera";  // the id never hashes itself
  EXPECT_EQ(e.calcular_hash(), "b69fb995");
  e.actualizar_hash();
  EXPECT_EQ(e.hash, "b69fb995");

  XML_BASE gemelo;
  gemelo.tipo = "FOO";
  gemelo.name = "Nuevo FOO";
  EXPECT_EQ(gemelo.calcular_hash(), e.hash);
}

TEST(XmlBase, BuscarVariablePorEtiquetaYPorClave) {
  LOCAL_PRUEBA l;
  EXPECT_EQ(l.buscar_variable("Nombre", 1), l.variables[1]);
  EXPECT_EQ(l.buscar_variable("name", 1), l.variables[1]);
  EXPECT_EQ(l.buscar_variable("Superficie [m2]", 1)->name, "area");
  EXPECT_EQ(l.buscar_variable("numero", 1)->name, "numero");  // label 0 when it has no label 1
  EXPECT_EQ(l.buscar_variable("Nombre", 0), nullptr);
  EXPECT_EQ(l.buscar_variable("NOMBRE", 1), nullptr);
  EXPECT_EQ(l.buscar_variable("uso")->etiqueta(7), "uso");
}

TEST(XmlVble, TextoDeCadaTipo) {
  LOCAL_PRUEBA l;
  const struct {
    const char* clave;
    const char* entra;
    const char* sale;
    const char* en_rejilla;  // null: as it is written
  } casos[] = {
      {"numero", " -12abc", "-12", nullptr},
      {"numero", "abc", "0", nullptr},
      {"numero", "99999999999", "2147483647", nullptr},
      // A real is written with its type's decimals when they hold it, else as it is;
      // area and volume are not edited, and the grid shows them with their decimals.
      {"area", "2.675", "2.675", "2.67"},
      {"area", "1,5", "1.00", nullptr},
      {"area", "-0.001", "-0.001", "-0.00"},
      {"area", "20.015", "20.015", "20.02"},
      {"volumen", "0.0005", "0.0005", "0.001"},
      {"volumen", "0.0000001", "1e-07", "0.000"},
      {"volumen", "3", "3.000", nullptr},
      {"activo", "1", "1", nullptr},
      {"activo", "0", "0", nullptr},
      {"activo", "2", "1", nullptr},
      {"activo", "-1", "1", nullptr},
      {"activo", "abc", "0", nullptr},
      {"uso", " texto, tal cual ", " texto, tal cual ", nullptr},
  };
  for (const auto& c : casos) {
    XML_VBLE* v = l.buscar_variable(c.clave);
    ASSERT_NE(v, nullptr);
    v->asignar_texto(c.entra);
    EXPECT_EQ(v->valor_a_texto(), c.sale) << c.clave << " " << c.entra;
    EXPECT_EQ(v->valor_a_nombre(), c.en_rejilla ? c.en_rejilla : c.sale) << c.clave;
  }
  // A real the user edits shows all it holds: an edit that changes nothing keeps it.
  double x = 2.401;
  XML_VBLE editable("x", &x, "XML_DOUBLE", VBLE_VISIBLE | VBLE_EDITABLE);
  EXPECT_EQ(editable.valor_a_nombre(), "2.401");
  l.buscar_variable("activo")->asignar_texto("1");
  EXPECT_TRUE(l.activo);
  l.buscar_variable("area")->asignar_texto("7.25");
  EXPECT_EQ(l.area, 7.25);
}

TEST(XmlVble, ReferenciasComprobadasPorClase) {
  LOCAL_PRUEBA l;
  PLANTA_PRUEBA p;
  p.name = "Planta baja";
  p.actualizar_hash();
  OTRA_PRUEBA otra;
  XML_VBLE* v = l.buscar_variable("planta");
  ASSERT_TRUE(v->es_referencia());
  EXPECT_EQ(v->valor(), static_cast<void*>(&l.planta));

  // A null slot contributes "" to the id, the file and the grid.
  EXPECT_EQ(v->valor_a_texto(), "");
  EXPECT_EQ(v->valor_a_nombre(), "");
  const std::string id_vacio = l.calcular_hash();

  EXPECT_TRUE(v->enlazar(&p));
  EXPECT_EQ(l.planta, &p);
  EXPECT_EQ(v->referencia(), &p);
  EXPECT_EQ(v->valor_a_texto(), p.hash);
  EXPECT_EQ(v->valor_a_nombre(), "Planta baja");
  EXPECT_NE(l.calcular_hash(), id_vacio);

  EXPECT_FALSE(v->enlazar(&otra));  // not a storey: nothing is bound
  EXPECT_EQ(l.planta, &p);
  v->asignar_texto("abc");  // references are not parsed
  EXPECT_EQ(l.planta, &p);

  EXPECT_TRUE(v->enlazar(nullptr));
  EXPECT_EQ(l.planta, nullptr);
  EXPECT_EQ(l.calcular_hash(), id_vacio);

  // A slot of the base class takes any element.
  XML_BASE* cualquiera = nullptr;
  XML_VBLE libre("ref", &cualquiera, "XML_BASE", 0);
  EXPECT_TRUE(libre.enlazar(&otra));
  EXPECT_EQ(cualquiera, &otra);
  EXPECT_FALSE(libre.enlazar(static_cast<int*>(nullptr)));  // wrong kind for a reference
}

TEST(XmlVble, AlmacenQueNoCasaConElTipo) {
  int entero = 5;
  std::string t = "x";
  XML_VBLE mal("v", &entero, "XML_DOUBLE", 3);
  EXPECT_EQ(mal.valor(), nullptr);
  EXPECT_EQ(mal.valor_a_texto(), "");
  mal.asignar_texto("7");
  EXPECT_EQ(entero, 5);

  XML_VBLE sin("s", static_cast<std::string*>(nullptr), "XML_STRING", 3);
  EXPECT_EQ(sin.valor(), nullptr);
  EXPECT_EQ(sin.valor_a_texto(), "");
  sin.asignar_texto("nada");
  EXPECT_TRUE(sin.enlazar(&t));
  EXPECT_EQ(sin.valor_a_texto(), "x");
  EXPECT_TRUE(sin.enlazar(nullptr));
  EXPECT_EQ(sin.valor(), nullptr);

  XML_VBLE dinamica("X", "valor leido", VBLE_EDITABLE);
  EXPECT_EQ(dinamica.tipo, "XML_STRING");
  ASSERT_NE(dinamica.valor(), nullptr);
  EXPECT_EQ(*static_cast<std::string*>(dinamica.valor()), "valor leido");
  dinamica.asignar_texto("otro");
  EXPECT_EQ(dinamica.valor_a_texto(), "otro");
  // A copy holds a text of its own.
  {
    XML_VBLE copia(dinamica);
    EXPECT_NE(copia.valor(), dinamica.valor());
    copia.asignar_texto("copia");
    EXPECT_EQ(dinamica.valor_a_texto(), "otro");
  }
  EXPECT_EQ(dinamica.valor_a_texto(), "otro");
}

TEST(XmlVble, Igualdad) {
  double a = 0.1, b = 0.1000001;
  XML_VBLE va("d", &a, "XML_DOUBLE", 3), vb("d", &b, "XML_DOUBLE", 3);
  EXPECT_EQ(va.valor_a_texto(), "0.10");
  EXPECT_EQ(vb.valor_a_texto(), "0.1000001");
  EXPECT_FALSE(va.es_igual(&vb));
  b = 0.1;
  EXPECT_TRUE(va.es_igual(&vb));
  XML_VBLE otra_clave("e", &b, "XML_DOUBLE", 3);
  EXPECT_FALSE(va.es_igual(&otra_clave));
  XML_VBLE otro_tipo("d", &b, "XML_DOUBLE3", 3);
  EXPECT_FALSE(va.es_igual(&otro_tipo));
  XML_VBLE sin1("d", static_cast<double*>(nullptr), "XML_DOUBLE", 3);
  XML_VBLE sin2("d", static_cast<double*>(nullptr), "XML_DOUBLE", 3);
  EXPECT_TRUE(sin1.es_igual(&sin2));
  EXPECT_FALSE(sin1.es_igual(&va));

  PLANTA_PRUEBA p;
  PLANTA_PRUEBA *r1 = nullptr, *r2 = nullptr;
  XML_VBLE v1("planta", &r1, "PLANTA", 3), v2("planta", &r2, "PLANTA", 3);
  EXPECT_TRUE(v1.es_igual(&v2));  // both null
  r1 = &p;
  EXPECT_FALSE(v1.es_igual(&v2));
  r2 = &p;
  EXPECT_TRUE(v1.es_igual(&v2));
}

TEST(XmlBase, ClonarCopiaValoresSinCompartirAlmacen) {
  PLANTA_PRUEBA p1, p2;
  LOCAL_PRUEBA l;
  l.name = "Salon";
  l.numero = 7;
  l.area = 20.5;
  l.activo = true;
  l.planta = &p1;
  l.plantas.push_back(&p1);
  l.plantas.push_back(&p2);
  l.volcar_referencias();
  l.agregar_variable(new XML_VBLE("X", "leido", VBLE_EDITABLE));

  std::unique_ptr<XML_BASE> c(l.clonar());
  auto* copia = dynamic_cast<LOCAL_PRUEBA*>(c.get());
  ASSERT_NE(copia, nullptr);
  EXPECT_EQ(copia->numero, 7);
  EXPECT_EQ(copia->area, 20.5);
  EXPECT_TRUE(copia->activo);
  EXPECT_EQ(copia->planta, &p1);
  EXPECT_EQ(copia->buscar_variable("X")->valor_a_texto(), "leido");
  EXPECT_EQ(copia->calcular_hash(), l.calcular_hash());
  // The copy's layer references are bound to its own list.
  ASSERT_EQ(copia->plantas.size(), 2u);
  EXPECT_EQ(copia->buscar_variable("ref_planta1")->valor(), static_cast<void*>(copia->plantas.ranura(1)));
  // Labels of the source come after the destination's own.
  EXPECT_EQ(copia->buscar_variable("area")->etiquetas,
            (std::vector<std::string>{"area", "Superficie [m2]", "area", "Superficie [m2]"}));

  copia->buscar_variable("X")->asignar_texto("cambiado");
  copia->numero = 8;
  EXPECT_EQ(l.buscar_variable("X")->valor_a_texto(), "leido");
  EXPECT_EQ(l.numero, 7);

  // A plain element receives copies with values of their own.
  std::unique_ptr<XML_BASE> plano(l.XML_BASE::clonar());
  EXPECT_EQ(plano->variables.size(), l.variables.size());
  EXPECT_EQ(plano->calcular_hash(), l.calcular_hash());
  XML_VBLE* ref = plano->buscar_variable("planta");
  EXPECT_EQ(ref->referencia(), &p1);
  EXPECT_TRUE(ref->enlazar(&p2));
  EXPECT_EQ(l.planta, &p1);
  plano->buscar_variable("numero")->asignar_texto("99");
  EXPECT_EQ(l.numero, 7);
}

TEST(XmlBase, CopiarNoReinterpretaUnaReferencia) {
  // A file variable "planta" read as text must not turn a storey slot into a string.
  XML_BASE origen;
  origen.agregar_variable(new XML_VBLE("planta", "1a2b", VBLE_EDITABLE));
  origen.agregar_variable(new XML_VBLE("numero", "12", VBLE_EDITABLE));
  LOCAL_PRUEBA destino;
  PLANTA_PRUEBA p;
  destino.planta = &p;
  origen.copiar_variables(&destino);
  EXPECT_EQ(destino.buscar_variable("planta")->tipo, "PLANTA");
  EXPECT_EQ(destino.planta, &p);
  EXPECT_EQ(destino.buscar_variable("numero")->tipo, "XML_INT");
  EXPECT_EQ(destino.numero, 0);
}

TEST(XmlBase, ReferenciasNumeradasNoSeMuevenAlCrecer) {
  // Each new entry gets its variable as it arrives, as the seismic storeys do when
  // reading their slab polygons; earlier variables must still read their entries.
  std::vector<std::unique_ptr<PLANTA_PRUEBA>> plantas;
  LOCAL_PRUEBA l;
  for (int n = 0; n < 200; ++n) {
    plantas.push_back(std::make_unique<PLANTA_PRUEBA>());
    plantas.back()->hash = "p" + std::to_string(n);
    l.plantas.push_back(plantas.back().get());
    l.agregar_variable(
        new XML_VBLE("ref_planta" + std::to_string(n), l.plantas.ranura(l.plantas.size() - 1), "PLANTA", 0));
  }
  for (int n = 0; n < 200; ++n)
    ASSERT_EQ(l.buscar_variable("ref_planta" + std::to_string(n))->valor_a_texto(), "p" + std::to_string(n));

  // Inserting, erasing and swapping keep the other entries in place; rebuilding
  // renumbers the variables in list order.
  l.plantas.insert(0, plantas[199].get());
  l.plantas.erase(200);
  l.plantas.intercambiar(1, 2);
  EXPECT_EQ(l.buscar_variable("ref_planta5")->valor_a_texto(), "p5");
  l.volcar_referencias();
  ASSERT_EQ(l.variables.size(), 11u + 200u);
  EXPECT_EQ(l.buscar_variable("ref_planta0")->valor_a_texto(), "p199");
  EXPECT_EQ(l.buscar_variable("ref_planta1")->valor_a_texto(), "p1");
  EXPECT_EQ(l.buscar_variable("ref_planta2")->valor_a_texto(), "p0");
  EXPECT_EQ(l.buscar_variable("ref_planta199")->valor_a_texto(), "p198");
  EXPECT_EQ(l.buscar_variable("ref_planta200"), nullptr);

  // A numbered variable binds through the entry and checks the class like any slot.
  OTRA_PRUEBA otra;
  EXPECT_FALSE(l.buscar_variable("ref_planta3")->enlazar(&otra));
  EXPECT_TRUE(l.buscar_variable("ref_planta3")->enlazar(plantas[7].get()));
  EXPECT_EQ(l.plantas[3], plantas[7].get());

  EXPECT_EQ(l.quitar_variables_con("ref_planta"), 200);
  EXPECT_EQ(l.variables.size(), 11u);
  EXPECT_FALSE(l.quitar_variable(99));
}

TEST(XmlBase, DestruccionPorPunteroBase) {
  // An element deleted through its base is destroyed whole: its own members go too (and
  // the sanitizer finds no leak or mismatched delete).
  static_assert(std::has_virtual_destructor_v<XML_BASE>);
  struct CON_TESTIGO : LOCAL_PRUEBA {
    std::shared_ptr<int> testigo = std::make_shared<int>(0);
  };
  auto* local = new CON_TESTIGO();
  const std::weak_ptr<int> testigo = local->testigo;
  local->plantas.push_back(nullptr);
  local->volcar_referencias();
  XML_BASE* e = local;
  delete e;
  EXPECT_TRUE(testigo.expired());
}

// Keys, type codes and labels are shared texts: equal texts are one object whichever
// way they were made (numbered keys included), different ones never are.
TEST(XmlVble, TextosYEtiquetasCompartidos) {
  struct Caso {
    const char* a;
    const char* b;
    bool iguales;
  };
  for (const Caso& c : {Caso{"x_12", "x_12", true}, Caso{"x_12", "x_012", false}, Caso{"x_0", "x_00", false},
                        Caso{"x_12", "y_12", false}, Caso{"hijo_16", "hijo_0", false},
                        Caso{"hijo_999999", "hijo_999999", true}, Caso{"_7", "_7", true},
                        Caso{"area", "area", true}, Caso{"", "", true}, Caso{"a_", "a_", true}}) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    const TEXTO_COMUN a(c.a), b{std::string(c.b)};
    EXPECT_EQ(a == b, c.iguales);
    EXPECT_EQ(a.comun() == b.comun(), c.iguales);
    EXPECT_EQ(a.str(), c.a);
    EXPECT_EQ(b.str(), c.b);
  }

  double x = 0;
  XML_VBLE v("x_3", &x, "XML_DOUBLE", 3), w("x_3", &x, "XML_DOUBLE", 3);
  EXPECT_TRUE(v.etiquetas == w.etiquetas);
  EXPECT_EQ(v.etiquetas, (std::vector<std::string>{"x_3"}));
  // A label changed and changed back is the same list again; another one is not.
  v.etiquetas.push_back("X");
  EXPECT_FALSE(v.etiquetas == w.etiquetas);
  v.etiquetas.resize(1);
  EXPECT_TRUE(v.etiquetas == w.etiquetas);
  v.etiquetas.cambia(0, "otra");
  EXPECT_EQ(v.etiquetas, (std::vector<std::string>{"otra"}));
  EXPECT_EQ(v.etiqueta(0), "otra");
  EXPECT_EQ(v.etiqueta(5), "otra");
  v.etiquetas.cambia(0, "x_3");
  EXPECT_TRUE(v.etiquetas == w.etiquetas);
  v.etiquetas.clear();
  EXPECT_EQ(v.etiqueta(0), "x_3");  // no labels: the key
}
