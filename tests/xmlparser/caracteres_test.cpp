// What a saved text holds and what a read gives: the Windows-1252 signs that ISO-8859-1
// lacks written as references and read back as their bytes, the one rule of plain
// letters, CDATA text read as text, and a start tag naming one attribute twice refused
// (by the parser's check, held to the exact comparison).
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "comun/xmllint.h"
#include "helpers.h"
#include "os/codepage.h"
#include "xmlParserInternal.h"

using namespace xmltest;

// "Zona común – pasillo", "d’Àngel", "10 €…": every sign of 0x80 to 0x9F is written as a
// reference to its character, so an outside reader reads what was typed, and the
// library reads the same bytes back; the letters are kept (as their ISO-8859-1 bytes) or
// made plain, as the policy says, and xmllint reads either file as written.
TEST(XmlCaracteres, SignosSinLatin1ComoReferenciasYLeidosIgual) {
  Modo(char_encoding_SingleByte);
  const std::string valor = "Zona com\xFAn \x96 pasillo d\x92\xC0ngel 10 \x80\x85 \x93x\x94 \x8A\x9F\x81";
  struct Caso {
    XMLEscaping politica;
    std::string leido;  // what the library reads back
  };
  const Caso casos[] = {
      {XMLEscaping::Entities, valor},
      // Plain letters by the one rule: "ú" "À" "Š" "Ÿ" too; the signs stay signs.
      {XMLEscaping::PlainLetters,
       "Zona comun \x96 pasillo d\x92"
       "Angel 10 \x80\x85 \x93x\x94 SY\x81"},
  };
  const std::string carpeta = CarpetaTemporal();
  for (const Caso& c : casos) {
    XMLNode n = XMLNode::topNode("N");
    n.appendAttribute("v", valor.c_str());
    n.appendChild("t").appendAttribute("v", valor.c_str());
    const std::string texto = n.createText(false, nullptr, c.politica);
    for (unsigned char b : texto) EXPECT_FALSE(b >= 0x80 && b < 0xA0) << texto;
    EXPECT_NE(texto.find("&#8211;"), std::string::npos) << texto;
    EXPECT_NE(texto.find("&#8364;"), std::string::npos) << texto;

    const std::string ruta = carpeta + "/signos.xml";
    ASSERT_TRUE(n.saveFile(ruta.c_str(), nullptr, true, c.politica));
    XMLResults r;
    const XMLNode leido = XMLNode::parseFile(ruta.c_str(), "N", &r);
    ASSERT_EQ(r.error, eXMLErrorNone);
    EXPECT_STREQ(leido.attributeNamed("v"), c.leido.c_str());
    EXPECT_STREQ(leido.childNamed("t").attributeNamed("v"), c.leido.c_str());
    if (const std::string xmllint = comun::XmllintLee(ruta, "string(/*/@v)"); xmllint != "-") {
      EXPECT_EQ(xmllint, plataforma::Cp1252AUtf8(c.leido));
    }
  }
}

// References beyond one byte: a Windows-1252 sign's gives its byte in single-byte text,
// any character's gives its bytes in UTF-8 text; one the text cannot hold is refused.
TEST(XmlCaracteres, ReferenciasMasAllaDeUnByte) {
  struct Caso {
    XMLCharEncoding modo;
    const char* valor;
    XMLError error;
    std::string leido;
  };
  const Caso casos[] = {
      {char_encoding_SingleByte, "&#8211;&#x20AC;&#8217;&#376;", eXMLErrorNone, "\x96\x80\x92\x9F"},
      {char_encoding_SingleByte, "&#150;", eXMLErrorNone, "\x96"},  // the byte, as before
      {char_encoding_SingleByte, "&#256;", eXMLErrorCharacterCodeAbove255, ""},
      {char_encoding_SingleByte, "&#x1F600;", eXMLErrorCharacterCodeAbove255, ""},
      {char_encoding_UTF8, "&#8211;&#x100;&#8364;", eXMLErrorNone, "\xE2\x80\x93\xC4\x80\xE2\x82\xAC"},
      {char_encoding_UTF8, "&#xD800;", eXMLErrorCharacterCodeAbove255, ""},
      {char_encoding_UTF8, "&#x10000;", eXMLErrorCharacterCodeAbove255, ""},
      {char_encoding_ShiftJIS, "&#8211;", eXMLErrorCharacterCodeAbove255, ""},
  };
  for (const Caso& c : casos) {
    Modo(c.modo);
    XMLResults r;
    const std::string texto = std::string("<a v=\"") + c.valor + "\">" + c.valor + "</a>";
    const XMLNode n = XMLNode::parseText(texto.c_str(), nullptr, &r);
    EXPECT_EQ(r.error, c.error) << c.valor;
    if (c.error != eXMLErrorNone) continue;
    EXPECT_STREQ(n.attributeNamed("v"), c.leido.c_str()) << c.valor;
    EXPECT_STREQ(n.text(0), c.leido.c_str()) << c.valor;
  }
}

// A CDATA section is text: "<Global><![CDATA[B]]></Global>" says "B". Comments and the
// other sections are not.
TEST(XmlCaracteres, TextoConSeccionesCdata) {
  Modo(char_encoding_UTF8);
  const std::pair<const char*, const char*> casos[] = {
      {"<g><![CDATA[B]]></g>", "B"},
      {"<g>A<![CDATA[ <&> ]]>C</g>", "A <&> C"},
      {"<g>A<!-- x -->B</g>", "AB"},
      {"<g><!DOCTYPE q><x/></g>", ""},
      {"<g/>", ""},
      {"<g><x/></g>", ""},
  };
  for (const auto& [texto, esperado] : casos) {
    XMLResults r;
    const XMLNode n = XMLNode::parseText(texto, "g", &r);
    ASSERT_EQ(r.error, eXMLErrorNone) << texto;
    EXPECT_EQ(n.textContent(), esperado) << texto;
  }
  EXPECT_EQ(XMLNode().textContent(), "");
}

// A start tag that names one attribute twice is not XML: refused wherever it stands, in
// the usual and the unusual forms of a tag, few attributes or many. Names that differ
// in letter case are two names.
TEST(XmlCaracteres, AtributoRepetidoRechazado) {
  Modo(char_encoding_SingleByte);
  std::string muchos = "<a";
  for (int i = 0; i < 40; ++i) muchos += " x_" + std::to_string(i) + "=\"1\"";
  const std::pair<std::string, XMLError> casos[] = {
      {"<DatosEnergeticosDelEdificio version=\"2.0\" version=\"2.0\"/>", eXMLErrorDuplicateAttribute},
      {"<r><b c='1' d='2' c='3'></b></r>", eXMLErrorDuplicateAttribute},
      {"<r><b c = \"1\" c>t</b></r>", eXMLErrorDuplicateAttribute},
      {"<r><b c c/></r>", eXMLErrorDuplicateAttribute},
      {muchos + " x_39=\"2\"/>", eXMLErrorDuplicateAttribute},
      {muchos + "/>", eXMLErrorNone},
      {"<r c=\"1\" C=\"2\"/>", eXMLErrorNone},
      {"<?xml version=\"1.0\"?><r c=\"1\"><s c=\"1\"/></r>", eXMLErrorNone},
  };
  for (const auto& [texto, error] : casos) {
    XMLResults r;
    const XMLNode n = XMLNode::parseText(texto.c_str(), nullptr, &r);
    EXPECT_EQ(r.error, error) << texto;
    EXPECT_EQ(n.isEmpty(), error != eXMLErrorNone) << texto;
  }
  EXPECT_STREQ(XMLNode::errorText(eXMLErrorDuplicateAttribute), "Error: Duplicate attribute");
}

// The parser's check of repeated attributes (the last list of as many short names
// remembered, hashed names in a table kept from tag to tag) says what comparing the names
// themselves says: names that share their first eight bytes or more, differ in their last
// byte or in length only, bytes above 0x7F, tags of a name or two up to more than the
// table takes, a tag like the one before or like it with one name repeated, a name of the
// tag before never a repeat.
TEST(XmlCaracteres, AtributoRepetidoComoLaComparacionExacta) {
  const std::vector<std::string> candidatos = {"a",
                                               "b",
                                               "ab",
                                               "ba",
                                               "abcdefg",
                                               "abcdefgh",
                                               "abcdefghi",
                                               "abcdefghj",
                                               "abcdefgh\xE1",
                                               "\xE1\xE9",
                                               "transmitancia",
                                               "transmitancia_x",
                                               "transmitancia_y",
                                               "x_1",
                                               "x_10",
                                               "x_11",
                                               "nombre",
                                               "Nombre",
                                               "identificador_del_cerramiento_1",
                                               "identificador_del_cerramiento_2",
                                               "k",
                                               "kk",
                                               "kkk",
                                               "kkkkkkkk",
                                               "kkkkkkkkk",
                                               "kkkkkkkkkkkkkkkk",
                                               "kkkkkkkkkkkkkkkkk",
                                               "z_0",
                                               "z_1",
                                               "z_2",
                                               "z_3",
                                               "z_4",
                                               "z_5",
                                               "z_6",
                                               "z_7",
                                               "z_8",
                                               "z_9",
                                               "z_a",
                                               "z_b",
                                               "z_c"};
  std::vector<std::string> nombres = candidatos;
  for (int i = 0; i < 60; ++i) nombres.push_back("m" + std::to_string(i));
  // The names one after another, each ended by its zero, the text ended by zeros as the
  // parser's is.
  std::string texto;
  std::vector<size_t> inicio;
  for (const std::string& n : nombres) inicio.push_back(texto.size()), texto += n, texto += '\0';
  texto.append(16, '\0');
  XMLNombresAtributos tabla;
  std::mt19937 azar(7);
  int repetidos = 0;
  std::vector<XMLAttribute> a;
  for (int ronda = 0; ronda < 6000; ++ronda) {
    const int forma = ronda % 4;
    if (forma == 2 && a.size() >= 2) {
      a[azar() % a.size()] = a[azar() % a.size()];  // the tag before, a name maybe twice
    } else if (forma != 1) {
      // From the few names now and then, so that tags with repeats come up as often as not.
      const size_t n = azar() % (forma == 0 ? 25 : 80);
      const size_t de = ronda % 3 == 0 ? candidatos.size() : nombres.size();
      a.clear();
      for (size_t i = 0; i < n; ++i) a.push_back({texto.data() + inicio[azar() % de], "1"});
    }
    const int n = static_cast<int>(a.size());
    const bool exacto = XMLAtributoRepetidoExacto(a.data(), n);
    repetidos += exacto;
    ASSERT_EQ(tabla.repetido(a.data(), n), exacto) << "round " << ronda << ", " << n << " names";
  }
  EXPECT_GT(repetidos, 1000);
  EXPECT_LT(repetidos, 5000);
}
