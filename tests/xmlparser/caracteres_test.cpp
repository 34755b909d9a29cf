// What a saved text holds and what a read gives: the Windows-1252 signs that ISO-8859-1
// lacks written as references and read back as their bytes, the one rule of plain
// letters, CDATA text read as text, and a start tag naming one attribute twice refused.
#include <gtest/gtest.h>

#include <string>

#include "comun/xmllint.h"
#include "helpers.h"
#include "os/codepage.h"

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
