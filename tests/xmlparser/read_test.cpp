// Reading: character modes, the encoding guess, entities, clear sections, options, error
// codes with their positions, and walking the tree.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "helpers.h"
#include "xmlParser.h"

using namespace xmltest;

namespace {

// The text of element a in "<a>" + lead byte + "<b/></a>": a multi-byte character whose
// first byte is `lead` swallows the "<" after it, so no element b is read. In UTF-8 a
// character takes only continuation bytes, so there a lead byte never swallows markup.
struct CasoModo {
  XMLCharEncoding modo;
  unsigned char lead;
  bool traga;
};

TEST(XmlRead, CharacterModesDecideWhichBytesStartMultiByteCharacters) {
  const std::vector<CasoModo> casos = {
      {char_encoding_UTF8, 0xE9, false},       {char_encoding_UTF8, 0xC3, false},
      {char_encoding_UTF8, 0xF0, false},       {char_encoding_UTF8, 0xC1, false},
      {char_encoding_UTF8, 0xF5, false},       {char_encoding_SingleByte, 0xE9, false},
      {char_encoding_SingleByte, 0x85, false}, {char_encoding_ShiftJIS, 0x85, true},
      {char_encoding_ShiftJIS, 0xE9, true},    {char_encoding_ShiftJIS, 0xA5, false},
      {char_encoding_GB2312, 0xA5, true},      {char_encoding_GB2312, 0x85, false},
      {char_encoding_Big5, 0x85, true},        {char_encoding_Big5, 0xFF, false},
      {char_encoding_GBK, 0x85, true},
  };
  for (const CasoModo& c : casos) {
    Modo(c.modo);
    const std::string texto = std::string("<a>") + char(c.lead) + "<b/></a>";
    XMLResults r;
    XMLNode a = XMLNode::parseText(texto.c_str(), nullptr, &r);
    SCOPED_TRACE(testing::Message() << "mode " << c.modo << " byte " << int(c.lead));
    ASSERT_FALSE(a.isEmpty());
    EXPECT_EQ(a.childCount(), c.traga ? 0 : 1);
    EXPECT_EQ(std::string(a.text(0)), c.traga ? texto.substr(3, 5) : texto.substr(3, 1));
  }
  Modo(char_encoding_SingleByte);
}

TEST(XmlRead, MultiByteCharacterInsideQuotedValueStaysWhole) {
  Modo(char_encoding_ShiftJIS);
  // 0x85 takes the closing quote with it: the value ends at the next quote.
  XMLNode a = XMLNode::parseText("<a v=\"\x85\"x\" w=\"1\"/>");
  ASSERT_FALSE(a.isEmpty());
  EXPECT_STREQ(a.attributeNamed("v"), "\x85\"x");
  EXPECT_STREQ(a.attributeNamed("w"), "1");
  // In UTF-8 a character is whole with its continuation bytes only: a Windows-1252 ó
  // before the quote is one byte, and the next attribute is not lost in the value.
  Modo(char_encoding_UTF8);
  a = XMLNode::parseText("<a v=\"Sal\xF3n\" cota=\"2.00\" w=\"\xC3\xB3\xF0\x9F\x98\x80\"/>");
  ASSERT_FALSE(a.isEmpty());
  EXPECT_STREQ(a.attributeNamed("v"), "Sal\xF3n");
  EXPECT_STREQ(a.attributeNamed("cota"), "2.00");
  EXPECT_STREQ(a.attributeNamed("w"), "\xC3\xB3\xF0\x9F\x98\x80");
  Modo(char_encoding_SingleByte);
  a = XMLNode::parseText("<a v=\"\xE9\" w=\"1\"/>");
  EXPECT_STREQ(a.attributeNamed("v"), "\xE9");
}

TEST(XmlRead, TruncatedMultiByteCharacterNeverReadsPastTheEnd) {
  Modo(char_encoding_UTF8);
  for (const char* t : {"<a>x\xF0", "<a v='\xF0", "<a>\xE9", "<\xF0", "<a><!-- \xF0", "<a>&\xF0"}) {
    XMLResults r;
    XMLNode::parseText(t, nullptr, &r);  // the sanitizers catch any overrun
    EXPECT_NE(r.error, eXMLErrorNone) << t;
  }
  Modo(char_encoding_SingleByte);
}

struct CasoGuess {
  std::string bytes;
  bool declaracion;
  XMLCharEncoding esperado;
};

TEST(XmlRead, GuessEncoding) {
  Modo(char_encoding_SingleByte);
  const std::string cuerpo = "<raiz nombre=\"valor largo\"/>";
  const std::vector<CasoGuess> casos = {
      {"\xEF\xBB\xBF" + cuerpo, true, char_encoding_UTF8},
      {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + cuerpo, true, char_encoding_SingleByte},
      {"<a/>", true, char_encoding_none},  // fewer than 25 bytes
      {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xF1o</a>" + cuerpo, true, char_encoding_none},
      {"<?xml version=\"1.0\" encoding = ' utf8'?>" + cuerpo, true, char_encoding_UTF8},
      {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xC3\xB1</a>" + cuerpo, true, char_encoding_UTF8},
      {cuerpo, true, char_encoding_UTF8},
      {"<a>\xF1o</a>" + cuerpo, true, char_encoding_SingleByte},
      {"<?xml version=\"1.0\" encoding=\"Shift-JIS\"?>" + cuerpo, true, char_encoding_ShiftJIS},
      {"<?xml version=\"1.0\" encoding=\"sjis\"?>" + cuerpo, true, char_encoding_ShiftJIS},
      {"<?xml version=\"1.0\" encoding=\"gb2312\"?>" + cuerpo, true, char_encoding_GB2312},
      {"<?xml version=\"1.0\" encoding=\"BIG5\"?>" + cuerpo, true, char_encoding_Big5},
      {"<?xml version=\"1.0\" encoding=\"gbk\"?>" + cuerpo, true, char_encoding_GBK},
      {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + cuerpo, false, char_encoding_UTF8},
      {"<?xml version=\"1.0\" encoding ISO-8859-1?>" + cuerpo, true, char_encoding_UTF8},
      {std::string("\xFF\xFE<\0a\0 \0b\0=\0\"\0x\0\"\0/\0>\0 \0 \0 \0 \0 \0", 32), true, char_encoding_none},
  };
  for (const CasoGuess& c : casos)
    EXPECT_EQ(XMLNode::guessEncoding(c.bytes.data(), int(c.bytes.size()), c.declaracion), c.esperado)
        << c.bytes;
}

TEST(XmlRead, ParseFileReadsInTheModeItGuesses) {
  const std::string dir = CarpetaTemporal();
  const std::string cuerpo = "<raiz nombre=\"valor largo\"/>";
  Escribe(dir + "/bom.xml", "\xEF\xBB\xBF" + cuerpo);
  Escribe(dir + "/latin.xml", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n" + cuerpo);
  Escribe(dir + "/corto.xml", "<raiz/>");
  Escribe(dir + "/mentira.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<raiz n=\"\xF1o\"/>");
  Escribe(dir + "/vacio.xml", "");
  // No declaration; the first Windows-1252 letter comes after the first 200 bytes.
  Escribe(dir + "/tardio.xml", "<raiz>" + std::string(300, ' ') + "<b n=\"Sal\xF3n\" c=\"2\"/></raiz>");

  Modo(char_encoding_SingleByte);
  XMLResults r;
  XMLNode raiz = XMLNode::parseFile((dir + "/bom.xml").c_str(), "raiz", &r);
  EXPECT_FALSE(raiz.isEmpty());
  EXPECT_EQ(r.encoding, char_encoding_UTF8);
  // A file that tells nothing is read in the library's mode, not in the last file's.
  EXPECT_FALSE(XMLNode::parseFile((dir + "/corto.xml").c_str(), "raiz", &r).isEmpty());
  EXPECT_EQ(r.encoding, char_encoding_SingleByte);
  EXPECT_FALSE(XMLNode::parseFile((dir + "/latin.xml").c_str(), "raiz", &r).isEmpty());
  EXPECT_EQ(r.encoding, char_encoding_SingleByte);
  Modo(char_encoding_ShiftJIS);
  EXPECT_FALSE(XMLNode::parseFile((dir + "/corto.xml").c_str(), "raiz", &r).isEmpty());
  EXPECT_EQ(r.encoding, char_encoding_ShiftJIS);
  XMLNode::parseFile((dir + "/mentira.xml").c_str(), "raiz", &r);
  EXPECT_EQ(r.encoding, char_encoding_ShiftJIS);
  Modo(char_encoding_UTF8);
  raiz = XMLNode::parseFile((dir + "/tardio.xml").c_str(), "raiz", &r);
  EXPECT_EQ(r.encoding, char_encoding_SingleByte);  // decided by the whole file
  EXPECT_STREQ(raiz.child(0).attributeNamed("n"), "Sal\xF3n");
  EXPECT_STREQ(raiz.child(0).attributeNamed("c"), "2");
  // A text is read in the library's mode, whatever the last file was read in.
  XMLNode::parseText("<a/>", nullptr, &r);
  EXPECT_EQ(r.encoding, char_encoding_UTF8);
  Modo(char_encoding_ShiftJIS);

  EXPECT_TRUE(XMLNode::parseFile((dir + "/falta.xml").c_str(), "raiz", &r).isEmpty());
  EXPECT_EQ(r.error, eXMLErrorFileNotFound);
  EXPECT_EQ(r.encoding, char_encoding_none);
  EXPECT_TRUE(XMLNode::parseFile((dir + "/vacio.xml").c_str(), nullptr, &r).isEmpty());
  EXPECT_EQ(r.error, eXMLErrorNoXMLData);
  EXPECT_EQ(r.encoding, char_encoding_ShiftJIS);
  Modo(char_encoding_SingleByte);
}

// Two files that differ in their declared encoding alone, read in turns and at once on
// two threads: each parse reads in its own file's mode (in Shift-JIS 0x85 starts a
// two-byte character that swallows the "<" after it) and says so.
TEST(XmlRead, ParsesOfDifferentEncodingsEachKeepTheirOwn) {
  const std::string dir = CarpetaTemporal();
  const std::string cuerpo = "<a>\x85<b/></a>";
  Escribe(dir + "/sjis.xml", "<?xml version=\"1.0\" encoding=\"Shift-JIS\"?>\n" + cuerpo);
  Escribe(dir + "/latin.xml", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n" + cuerpo);
  Modo(char_encoding_SingleByte);
  struct Lectura {
    XMLCharEncoding modo;
    int hijos;
  };
  auto lee = [&](const char* nombre) {
    XMLResults r;
    const XMLNode a = XMLNode::parseFile((dir + "/" + nombre).c_str(), "a", &r);
    return Lectura{r.encoding, a.isEmpty() ? -1 : a.childCount()};
  };
  for (const char* nombre : {"sjis.xml", "latin.xml", "sjis.xml", "latin.xml"}) {
    const Lectura l = lee(nombre);
    const bool sjis = nombre[0] == 's';
    EXPECT_EQ(l.modo, sjis ? char_encoding_ShiftJIS : char_encoding_SingleByte) << nombre;
    EXPECT_EQ(l.hijos, sjis ? 0 : 1) << nombre;
  }
  std::atomic<int> mal{0};
  auto hilo = [&](const char* nombre, XMLCharEncoding modo, int hijos) {
    for (int i = 0; i < 300; ++i) {
      const Lectura l = lee(nombre);
      if (l.modo != modo || l.hijos != hijos) ++mal;
    }
  };
  std::thread uno(hilo, "sjis.xml", char_encoding_ShiftJIS, 0);
  std::thread otro(hilo, "latin.xml", char_encoding_SingleByte, 1);
  uno.join();
  otro.join();
  EXPECT_EQ(mal.load(), 0);
}

// A large file is read and checked for UTF-8 a piece at a time: what it decides, and where
// a zero byte ends the text, are what the guess over the whole file gives, wherever a
// character, a broken one or the zero falls against the pieces' borders.
TEST(XmlRead, LargeFileGuessAcrossTheReadPieces) {
  const std::string dir = CarpetaTemporal();
  const std::string declarada = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<raiz>";
  const std::string latina = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<raiz>";
  constexpr size_t kBorde = size_t(256) << 10;  // where the first piece ends
  struct Caso {
    std::string cabecera;
    size_t donde;       // offset in the file of the bytes put in
    std::string bytes;  // put over the filler there
  };
  // A whole character, a broken one, one cut by the end of a piece, a zero, a zero
  // where a character goes on.
  const std::vector<std::string> piezas = {"\xE2\x82\xAC", "\xC3(", "\xF0\x9F\x98", std::string("z\0z", 3),
                                           std::string("\xC3\0", 2)};
  std::vector<Caso> casos;
  for (const std::string& cabecera : {declarada, std::string("<raiz>"), latina})
    for (size_t donde : {kBorde - 3, kBorde - 2, kBorde - 1, kBorde, 2 * kBorde + 100})
      for (const std::string& bytes : piezas) casos.push_back({cabecera, donde, bytes});
  for (const Caso& c : casos) {
    const std::string& bytes = c.bytes;
    std::string texto = c.cabecera + std::string(3 * kBorde, 'a') + "</raiz>";
    texto.replace(c.donde, bytes.size(), bytes);
    Escribe(dir + "/grande.xml", texto);
    SCOPED_TRACE(testing::Message() << c.cabecera.size() << " " << c.donde << " " << int(bytes[0]));
    // The library's mode (Shift-JIS here) when the guess gives none.
    const XMLCharEncoding adivinado = XMLNode::guessEncoding(texto.data(), int(texto.size()));
    const XMLCharEncoding esperado = adivinado != char_encoding_none ? adivinado : char_encoding_ShiftJIS;
    Modo(esperado);
    XMLResults r;
    XMLNode esperada = XMLNode::parseText(texto.c_str(), nullptr, &r);  // up to the first zero
    Modo(char_encoding_ShiftJIS);
    XMLResults rf;
    XMLNode raiz = XMLNode::parseFile((dir + "/grande.xml").c_str(), nullptr, &rf);
    EXPECT_EQ(rf.encoding, esperado);
    EXPECT_EQ(rf.error, r.error);
    ASSERT_EQ(raiz.isEmpty(), esperada.isEmpty());
    if (raiz.isEmpty()) continue;
    EXPECT_EQ(raiz.createText(false), esperada.createText(false));
  }
  Modo(char_encoding_SingleByte);
}

// A start tag's attributes are kept in the document's memory as they are read; many of
// them, or many tags, come back whole and in order.
TEST(XmlRead, ManyAttributesKeepTheirOrder) {
  Modo(char_encoding_SingleByte);
  for (int n : {1, 8, 9, 64, 65, 300, 5000}) {
    std::string texto = "<raiz>";
    for (int e = 0; e < 40; ++e) {
      texto += "<e";
      for (int i = 0; i < n; ++i) texto += " a" + std::to_string(i) + "=\"" + std::to_string(e * i) + "\"";
      texto += e % 2 ? "/>" : "><h k=\"v\"/></e>";
    }
    texto += "</raiz>";
    XMLNode raiz = XMLNode::parseText(texto.c_str());
    ASSERT_EQ(raiz.childCount(), 40) << n;
    for (int e = 0; e < 40; ++e) {
      XMLNode h = raiz.child(e);
      ASSERT_EQ(h.attributeCount(), n) << n << " " << e;
      for (int i = 0; i < n; ++i) {
        ASSERT_EQ(std::string(h.attributeName(i)), "a" + std::to_string(i));
        ASSERT_EQ(std::string(h.attributeValue(i)), std::to_string(e * i));
      }
      EXPECT_EQ(h.childCount(), e % 2 ? 0 : 1);
    }
  }
}

TEST(XmlRead, Utf16FileIsNarrowedToTheModeInForce) {
  const std::string dir = CarpetaTemporal();
  // "<r n="ñ€"/>" in UTF-16 LE with its byte-order mark.
  std::u16string texto = u"<r n=\"\u00F1\u20AC\"/>";
  std::string bytes = "\xFF\xFE";
  for (char16_t c : texto) bytes += char(c & 0xFF), bytes += char(c >> 8);
  Escribe(dir + "/u16.xml", bytes);
  Modo(char_encoding_SingleByte);
  XMLNode r = XMLNode::parseFile((dir + "/u16.xml").c_str(), "r");
  ASSERT_FALSE(r.isEmpty());
  EXPECT_STREQ(r.attributeNamed("n"), "\xF1\x80");  // Windows-1252
  Modo(char_encoding_UTF8);
  r = XMLNode::parseFile((dir + "/u16.xml").c_str(), "r");
  ASSERT_FALSE(r.isEmpty());
  EXPECT_STREQ(r.attributeNamed("n"), "\xC3\xB1\xE2\x82\xAC");
  Modo(char_encoding_SingleByte);
}

struct CasoEntidad {
  const char* valor;
  const char* esperado;  // nullptr: the parse fails with `error`
  XMLError error;
};

TEST(XmlRead, EntitiesDecodeInValuesAndTexts) {
  Modo(char_encoding_SingleByte);
  const std::vector<CasoEntidad> casos = {
      {"&Ntilde;", "\xD1", eXMLErrorNone},
      {"&ntilde;", "\xF1", eXMLErrorNone},
      {"&AMP;", "&", eXMLErrorNone},
      {"&NTILDE;", "\xF1", eXMLErrorNone},  // first entry matching without case
      {"&lt;&gt;&quot;&apos;&amp;", "<>\"'&", eXMLErrorNone},
      {"&aacute;&eacute;&iacute;&oacute;&uacute;", "\xE1\xE9\xED\xF3\xFA", eXMLErrorNone},
      {"&Aacute;&Eacute;&Iacute;&Oacute;&Uacute;", "\xC1\xC9\xCD\xD3\xDA", eXMLErrorNone},
      {"x&#241;y", "x\xF1y", eXMLErrorNone},
      {"&#xF1;&#Xf1;", "\xF1\xF1", eXMLErrorNone},
      {"&#65;&#x41;", "AA", eXMLErrorNone},
      {"&#256;", nullptr, eXMLErrorCharacterCodeAbove255},
      {"&#99999999999999;", nullptr, eXMLErrorCharacterCodeAbove255},
      {"&#0;", nullptr, eXMLErrorUnknownCharacterEntity},
      {"&#x0;", nullptr, eXMLErrorUnknownCharacterEntity},
      {"&#;", nullptr, eXMLErrorUnknownCharacterEntity},
      {"&#x;", nullptr, eXMLErrorUnknownCharacterEntity},
      {"&#12a;", nullptr, eXMLErrorUnknownCharacterEntity},
      {"&#65", nullptr, eXMLErrorUnknownCharacterEntity},
      {"&uuml;", nullptr, eXMLErrorUnknownCharacterEntity},
      {"a & b", nullptr, eXMLErrorUnknownCharacterEntity},
      {"&amp", nullptr, eXMLErrorUnknownCharacterEntity},
  };
  for (const CasoEntidad& c : casos) {
    for (bool enTexto : {false, true}) {
      const std::string xml =
          enTexto ? std::string("<a>") + c.valor + "</a>" : std::string("<a v=\"") + c.valor + "\"/>";
      XMLResults r;
      XMLNode a = XMLNode::parseText(xml.c_str(), "a", &r);
      SCOPED_TRACE(xml);
      EXPECT_EQ(r.error, c.error);
      if (c.esperado) {
        ASSERT_FALSE(a.isEmpty());
        EXPECT_STREQ(enTexto ? a.text(0) : a.attributeNamed("v"), c.esperado);
      } else {
        EXPECT_TRUE(a.isEmpty());
      }
    }
  }
}

struct CasoError {
  const char* texto;
  XMLError error;
  int linea, columna;  // where the parse stopped (0: not checked)
};

TEST(XmlRead, ErrorCodesAndPositions) {
  Modo(char_encoding_SingleByte);
  const std::vector<CasoError> casos = {
      {"<a></b>", eXMLErrorUnmatchedEndTag, 1, 4},
      {"<a/></b><c/>", eXMLErrorUnmatchedEndTag, 1, 5},
      {"<a><b></a>", eXMLWarningUnmatchedEndTag, 1, 7},
      {"<a><b></b>", eXMLWarningUnmatchedEndTag, 1, 11},
      // End tags that begin like the open element's name, or run to the text's end.
      {"<ab></a>", eXMLErrorUnmatchedEndTag, 1, 5},
      {"<a></ab>", eXMLErrorUnmatchedEndTag, 1, 4},
      {"<abcdefghijkl></abcdefghijkl", eXMLErrorMissingEndTagName, 1, 29},
      {"<a/ ></a/>", eXMLErrorMissingEndTagName, 1, 9},
      {"just text", eXMLWarningNoXMLTagFound, 0, 0},
      {"", eXMLWarningNoXMLTagFound, 0, 0},
      {"< >", eXMLErrorMissingTagName, 1, 3},
      {"<a></>", eXMLErrorMissingEndTagName, 1, 6},
      {"<a></a", eXMLErrorMissingEndTagName, 1, 7},
      {"<a>\n  <b x=></b></a>", eXMLErrorUnexpectedToken, 2, 8},
      {"<a <b>", eXMLErrorUnexpectedToken, 1, 4},
      {"<a b", eXMLErrorUnexpectedToken, 1, 5},
      {"<a b='1' \"q\"/>", eXMLErrorUnexpectedToken, 1, 10},
      // A quote without its closing quote cannot start an attribute name.
      {"<a>\n<b n=\"a\"\"/></a>", eXMLErrorUnexpectedToken, 2, 9},
      {"<a n=\"a\" 'b/></a>", eXMLErrorUnexpectedToken, 1, 10},
      // Nor stand inside one, or inside a tag name: neither could be written back.
      {"<a n=\"a\" 2.0\"=\"1\"/>", eXMLErrorUnexpectedToken, 1, 10},
      {"<a>\n<b\"c/></a>", eXMLErrorUnexpectedToken, 2, 2},
      {"<?x\"?><a/>", eXMLErrorUnexpectedToken, 1, 3},
      {"<a>\n<![CDATA[x</a>", eXMLErrorUnmatchedEndClearTag, 2, 1},
      {"<a><!-- x </a>", eXMLErrorUnmatchedEndClearTag, 1, 4},
      {"<a>\r\n\t&x;</a>", eXMLErrorUnknownCharacterEntity, 2, 2},
      {"<a v=\"&#300;\"/>", eXMLErrorCharacterCodeAbove255, 1, 7},
  };
  for (const CasoError& c : casos) {
    XMLResults r;
    XMLNode n = XMLNode::parseText(c.texto, nullptr, &r);
    SCOPED_TRACE(c.texto);
    EXPECT_EQ(r.error, c.error);
    EXPECT_STREQ(XMLNode::errorText(r.error), XMLNode::errorText(c.error));
    EXPECT_EQ(n.isEmpty(), c.error > eXMLWarningNoXMLTagFound);
    if (c.linea) {
      EXPECT_EQ(r.nLine, c.linea);
      EXPECT_EQ(r.nColumn, c.columna);
    }
  }
  XMLResults r;
  EXPECT_TRUE(XMLNode::parseText(nullptr, nullptr, &r).isEmpty());
  EXPECT_EQ(r.error, eXMLErrorNoElements);
  EXPECT_STREQ(XMLNode::errorText(XMLError(99)), "Unknown");
  EXPECT_STREQ(XMLNode::errorText(eXMLErrorCharacterCodeAbove255),
               "Error: Character code above 255 is forbidden in MultiByte char mode.");
}

// After the root element only blanks and comments: a second document, a text, another
// element or declaration is an error where it begins, never half a file read as whole.
TEST(XmlRead, NothingButBlanksAndCommentsAfterTheRoot) {
  Modo(char_encoding_SingleByte);
  const std::vector<CasoError> casos = {
      {"<?xml version=\"1.0\"?>\n<R><a/></R>\n<?xml version=\"1.0\"?>\n<R><b/></R>\n",
       eXMLErrorContentAfterRoot, 3, 1},
      {"<R/>\n<R/>", eXMLErrorContentAfterRoot, 2, 1},
      {"<R></R>  tail", eXMLErrorContentAfterRoot, 1, 10},
      {"<R/><![CDATA[x]]>", eXMLErrorContentAfterRoot, 1, 5},
      {"<R/><!DOCTYPE R>", eXMLErrorContentAfterRoot, 1, 5},
      {"<R/>\n  <?pi?>", eXMLErrorContentAfterRoot, 2, 3},
      {"<?xml version=\"1.0\"?><R/>&amp;", eXMLErrorContentAfterRoot, 1, 26},
  };
  for (const CasoError& c : casos) {
    SCOPED_TRACE(c.texto);
    XMLResults r;
    EXPECT_TRUE(XMLNode::parseText(c.texto, "R", &r).isEmpty());
    EXPECT_EQ(r.error, c.error);
    EXPECT_EQ(r.nLine, c.linea);
    EXPECT_EQ(r.nColumn, c.columna);
  }
  EXPECT_STREQ(XMLNode::errorText(eXMLErrorContentAfterRoot), "Error: Content after the root element");
  // Blanks and comments are fine, with white space kept too; so is anything before it.
  for (const bool blancos : {true, false}) {
    XMLNode::setGlobalOptions(char_encoding_SingleByte, 1, blancos ? 1 : 0, 1);
    for (const char* texto :
         {"<R><a/></R>\n\t \r\n", "<?xml version=\"1.0\"?>\n<!-- a -->\n<R/>\n<!-- b -->\n",
          "<!DOCTYPE R>\n<R/>"}) {
      SCOPED_TRACE(texto);
      XMLResults r;
      EXPECT_FALSE(XMLNode::parseText(texto, "R", &r).isEmpty());
      EXPECT_EQ(r.error, eXMLErrorNone);
    }
  }
  Modo(char_encoding_SingleByte);
}

// "<?name?>" is a declaration of that name: the "?" before ">" closes it, so that it is
// written back as it was read.
TEST(XmlRead, DeclarationWithoutAttributes) {
  Modo(char_encoding_SingleByte);
  XMLResults r;
  XMLNode d = XMLNode::parseText("<?foo?><a/>", nullptr, &r);
  EXPECT_EQ(r.error, eXMLErrorNone);
  ASSERT_FALSE(d.isEmpty());
  // The document is the declaration; the elements after it are its children.
  EXPECT_TRUE(d.isDeclaration());
  EXPECT_STREQ(d.name(), "foo");
  EXPECT_EQ(d.attributeCount(), 0);
  ASSERT_EQ(d.childCount(), 1);
  EXPECT_STREQ(d.child(0).name(), "a");
  XMLNode otra = XMLNode::parseText(d.createText(false).c_str(), nullptr, &r);
  EXPECT_EQ(r.error, eXMLErrorNone);
  EXPECT_STREQ(otra.name(), "foo");
  EXPECT_STREQ(otra.child(0).name(), "a");
}

TEST(XmlRead, UnclosedElementsStayInTheTree) {
  Modo(char_encoding_SingleByte);
  XMLResults r;
  XMLNode a = XMLNode::parseText("<a><b><c x='1'></a>", nullptr, &r);
  EXPECT_EQ(r.error, eXMLWarningUnmatchedEndTag);
  // </a> closes c, b and a.
  ASSERT_FALSE(a.isEmpty());
  EXPECT_STREQ(a.name(), "a");
  XMLNode c = a.child(0).child(0);
  EXPECT_STREQ(c.name(), "c");
  EXPECT_STREQ(c.attributeNamed("x"), "1");
  // What follows at the top level is after the root.
  EXPECT_TRUE(XMLNode::parseText("<a><b><c x='1'></a><d/>", nullptr, &r).isEmpty());
  EXPECT_EQ(r.error, eXMLErrorContentAfterRoot);
}

TEST(XmlRead, NestingLimit) {
  Modo(char_encoding_SingleByte);
  auto anidado = [](int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "<e>";
    for (int i = 0; i < n; ++i) s += "</e>";
    return s;
  };
  XMLResults r;
  XMLNode hondo = XMLNode::parseText(anidado(XML_MAX_DEPTH).c_str(), nullptr, &r);
  EXPECT_EQ(r.error, eXMLErrorNone);
  EXPECT_FALSE(hondo.isEmpty());
  hondo = XMLNode();  // releasing a deep tree must not exhaust the stack either
  EXPECT_TRUE(XMLNode::parseText(anidado(XML_MAX_DEPTH + 1).c_str(), nullptr, &r).isEmpty());
  EXPECT_EQ(r.error, eXMLErrorTooDeep);
  // A file far deeper than the limit gives the error instead of exhausting the stack.
  const std::string dir = CarpetaTemporal();
  Escribe(dir + "/hondo.xml", anidado(200000));
  EXPECT_TRUE(XMLNode::parseFile((dir + "/hondo.xml").c_str(), nullptr, &r).isEmpty());
  EXPECT_EQ(r.error, eXMLErrorTooDeep);
}

TEST(XmlRead, DeclarationAndTagSelectTheRoot) {
  Modo(char_encoding_SingleByte);
  const char* texto = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<R a=\"1\"><C/></R>\n";
  XMLNode r = XMLNode::parseText(texto, "R");
  ASSERT_FALSE(r.isEmpty());
  EXPECT_STREQ(r.name(), "R");
  EXPECT_STREQ(r.attributeNamed("a"), "1");
  EXPECT_STREQ(XMLNode::parseText(texto, "r").name(), "R");
  XMLResults res;
  EXPECT_TRUE(XMLNode::parseText(texto, "S", &res).isEmpty());
  EXPECT_EQ(res.error, eXMLErrorFirstTagNotFound);
  // Without a tag the result is the declaration, which holds the rest of the file.
  XMLNode decl = XMLNode::parseText(texto);
  EXPECT_TRUE(decl.isDeclaration());
  EXPECT_STREQ(decl.name(), "xml");
  EXPECT_EQ(decl.attributeCount(), 2);
  EXPECT_STREQ(decl.attributeNamed("encoding"), "ISO-8859-1");
  EXPECT_STREQ(decl.child(0).name(), "R");
  // A declaration deeper in the tree ends at its "?>".
  XMLNode x = XMLNode::parseText("<r><?pi a=\"1\"?><c/></r>", "r");
  ASSERT_EQ(x.childCount(), 2);
  EXPECT_TRUE(x.child(0).isDeclaration());
  EXPECT_STREQ(x.child(0).attributeNamed("a"), "1");
  EXPECT_STREQ(x.child(1).name(), "c");
}

// Declarations the fuzzer found written back to another tree: one inside an element
// that ends at ">" without "?" (it held what followed; as written, "<?a?>", it did not),
// and one at the top closed by "/>" (it held nothing; as written, "?>", it held the rest).
namespace {

// A tree's structure, one line per node: what must survive a write and a read.
std::string Estructura(const XMLNode& n, int nivel = 0) {
  auto t = [](const char* c) { return std::string(c ? c : "<null>"); };
  std::string s(nivel, ' ');
  s += t(n.name()) + (n.isDeclaration() ? "?" : "");
  for (int i = 0; i < n.attributeCount(); ++i)
    s += " @" + t(n.attributeName(i)) + "=" + t(n.attributeValue(i));
  for (int i = 0; i < n.textCount(); ++i) s += " [" + t(n.text(i)) + "]";
  s += "\n";
  for (int i = 0; i < n.childCount(); ++i) s += Estructura(n.child(i), nivel + 1);
  return s;
}

}  // namespace

TEST(XmlRead, DeclarationsReadBackAsWritten) {
  Modo(char_encoding_SingleByte);
  struct Caso {
    const char* texto;
    const char* escrito;
  } casos[] = {
      {"<x><?\?>e", "<x><?\?\?>e</x>"},
      {"<x><?a v=\"1\"?>t</x>", "<x><?a v=\"1\"?>t</x>"},
      {"<x><?a v=x?>t</x>", "<x><?a v=\"x\"?>t</x>"},
      {"<x><?a>t</x>", "<x><?a?>t</x>"},
      {"<?xml version=\"1.0\" e/>oding<r/>", "<?xml version=\"1.0\" e/>oding<r/>"},
      {"<?xml v=\"1\"/>", "<?xml v=\"1\"?>"},
      {"<?a?>t</a>u", "<?a?>t</a>u"},
      // Blanks decoded at the ends of a text: written as references, as raw blanks they
      // would be dropped when read back.
      {"<a>&#32;x &lt;y&gt;&#9;</a>", "<a>&#32;x &lt;y&gt;&#9;</a>"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    XMLResults r;
    XMLNode uno = XMLNode::parseText(c.texto, nullptr, &r);
    ASSERT_FALSE(uno.isEmpty());
    const std::string escrito = uno.createText(false);
    EXPECT_EQ(escrito, c.escrito);
    EXPECT_EQ(Estructura(XMLNode::parseText(escrito.c_str())), Estructura(uno));
  }
  // An element's name that would open other markup once written after its "<" is
  // refused, as a tag without a name is.
  for (const char* texto : {"<x>< /a>t</x>", "<x>< ?a>t</x>", "<x>< !--a>t</x>", "<x>< PRE>t</PRE></x>"}) {
    XMLResults r;
    EXPECT_TRUE(XMLNode::parseText(texto, nullptr, &r).isEmpty()) << texto;
    EXPECT_EQ(r.error, eXMLErrorMissingTagName) << texto;
  }
  EXPECT_STREQ(XMLNode::parseText("<x>< !-a/></x>").child(0).name(), "!-a");
  // The inside declaration holds no text; the text stays with the element.
  XMLNode x = XMLNode::parseText("<x><?a>t</x>");
  ASSERT_EQ(x.childCount(), 1);
  EXPECT_EQ(x.child(0).textCount(), 0);
  ASSERT_EQ(x.textCount(), 1);
  EXPECT_STREQ(x.text(0), "t");
  // The inputs the fuzzer found (first byte: the mode and options it used): refused, or
  // read back as written.
  for (const auto& e : std::filesystem::directory_iterator(FIXTURES_DIR "/fuzz/xml")) {
    SCOPED_TRACE(e.path().string());
    const std::string datos = Lee(e.path().string());
    ASSERT_GT(datos.size(), 1u);
    const auto o = static_cast<unsigned char>(datos[0]);
    const auto modo = static_cast<XMLCharEncoding>(1 + (o & 7) % 6);
    XMLNode::setGlobalOptions(modo, 0, (o >> 3) & 1, (o >> 4) & 1);
    const char* codificacion = modo == char_encoding_UTF8 ? "utf-8" : nullptr;
    XMLResults r;
    XMLNode uno = XMLNode::parseText(datos.c_str() + 1, nullptr, &r);
    if (uno.isEmpty() || r.error != eXMLErrorNone) continue;  // refused: nothing to write
    const std::string escrito = uno.createText(false, codificacion);
    EXPECT_EQ(Estructura(XMLNode::parseText(escrito.c_str())), Estructura(uno));
  }
  Modo(char_encoding_SingleByte);
}

TEST(XmlRead, TextsCommentsAndWhiteSpaceOptions) {
  Modo(char_encoding_SingleByte);
  XMLNode a = XMLNode::parseText("<a> x <!-- nota --> y <b/>z</a>");
  ASSERT_EQ(a.textCount(), 2);
  EXPECT_STREQ(a.text(0), "xy");
  EXPECT_STREQ(a.text(1), "z");
  EXPECT_EQ(a.createText(false), "<a>xy<b/>z</a>");

  XMLNode::setGlobalOptions(char_encoding_SingleByte, 1, 1, 0);  // no joining
  a = XMLNode::parseText("<a>x<!--c-->y</a>");
  EXPECT_EQ(a.textCount(), 2);
  EXPECT_EQ(a.createText(false), "<a>x<!--c-->y</a>");

  XMLNode::setGlobalOptions(char_encoding_SingleByte, 1, 0, 1);  // white space kept
  a = XMLNode::parseText("<a> x\t<b/>\n</a>");
  ASSERT_EQ(a.textCount(), 2);
  EXPECT_STREQ(a.text(0), " x\t");
  EXPECT_STREQ(a.text(1), "\n");
  Modo(char_encoding_SingleByte);
}

TEST(XmlRead, ClearSectionsKeepTheirTextRaw) {
  Modo(char_encoding_SingleByte);
  struct Caso {
    const char* entrada;
    const char* salida;  // rendered without format
  };
  const Caso casos[] = {
      {"<a><![CDATA[&x; <b> ]]></a>", "<a><![CDATA[&x; <b> ]]></a>"},
      {"<a><PRE><b>&</PRE></a>", "<a><PRE><b>&</PRE></a>"},
      {"<a><pre>x</pre></a>", "<a><pre>x</pre></a>"},  // only "<PRE>" in capitals
      {"<!DOCTYPE html><r/>", "<!DOCTYPE html><r/>"},
      {"<!DOCTYPE r [<!ENTITY e \"v\">]><r/>", "<!DOCTYPE r [<!ENTITY e \"v\">]><r/>"},
  };
  for (const Caso& c : casos) {
    XMLResults r;
    XMLNode n = XMLNode::parseText(c.entrada, nullptr, &r);
    EXPECT_EQ(r.error, eXMLErrorNone) << c.entrada;
    EXPECT_EQ(n.createText(false), c.salida);
  }
  EXPECT_STREQ(XMLNode::parseText("<!DOCTYPE r [<!ENTITY e \"v\">]><r/>", "r").name(), "r");
}

TEST(XmlRead, WalkingByNameAndIndex) {
  Modo(char_encoding_SingleByte);
  XMLNode r =
      XMLNode::parseText("<r a=\"1\" B=\"2\" A=\"3\" sin><x i=\"0\"/><y/><X i=\"1\"/><x i=\"2\"/></r>");
  ASSERT_FALSE(r.isEmpty());
  EXPECT_EQ(r.childCountNamed("X"), 3);
  EXPECT_STREQ(r.childNamedAt("x", -1).attributeNamed("i"), "2");
  EXPECT_STREQ(r.childNamedAt("x", 1).attributeNamed("i"), "1");
  EXPECT_TRUE(r.childNamedAt("x", 5).isEmpty());
  EXPECT_TRUE(r.childNamedAt("z", -1).isEmpty());

  int k = 0;
  std::string visto;
  for (XMLNode c = r.childNamed("x", &k); !c.isEmpty(); c = r.childNamed("x", &k))
    visto += c.attributeNamed("i");
  EXPECT_EQ(visto, "012");
  EXPECT_EQ(k, 4);
  EXPECT_EQ(r.childNamed("y", &k).isEmpty(), true);
  EXPECT_EQ(k, 4);  // unchanged when nothing is found

  int j = 0;
  EXPECT_STREQ(r.attributeNamed("A", &j), "1");  // names compared without letter case
  EXPECT_STREQ(r.attributeNamed("a", &j), "3");
  EXPECT_EQ(j, 3);
  EXPECT_STREQ(r.attributeNamedAt("a", 1), "3");
  EXPECT_EQ(r.attributeNamedAt("a", 2), nullptr);
  EXPECT_STREQ(r.attributeName(3), "sin");
  EXPECT_EQ(r.attributeValue(3), nullptr);
  EXPECT_EQ(r.attributeNamed("sin"), nullptr);
  EXPECT_EQ(r.attributeName(4), nullptr);
  EXPECT_TRUE(r.child(4).isEmpty());
  EXPECT_EQ(r.text(0), nullptr);

  // A view walks the same tree without holding it, and answers as the node does.
  const XMLElementView v = r.view();
  EXPECT_STREQ(v.name(), "r");
  ASSERT_EQ(v.childCount(), 4);
  EXPECT_STREQ(v.child(2).name(), "X");
  EXPECT_STREQ(v.child(3).attributes()[0].value, "2");
  ASSERT_EQ(v.attributeCount(), 4);
  EXPECT_STREQ(v.attributes()[2].value, "3");
  EXPECT_EQ(v.attributes()[3].value, nullptr);
  EXPECT_EQ(v.child(1).attributes(), nullptr);
  for (const XMLElementView fuera : {v.child(4), v.child(-1), XMLElementView(), XMLNode().view()}) {
    EXPECT_TRUE(fuera.isEmpty());
    EXPECT_EQ(fuera.name(), nullptr);
    EXPECT_EQ(fuera.childCount() + fuera.attributeCount(), 0);
    EXPECT_EQ(fuera.attributes(), nullptr);
    EXPECT_TRUE(fuera.child(0).isEmpty());
  }

  XMLNode vacio;
  EXPECT_EQ(vacio.name(), nullptr);
  EXPECT_EQ(vacio.childCount() + vacio.textCount() + vacio.attributeCount(), 0);
  EXPECT_TRUE(vacio.childNamed("x").isEmpty());
  EXPECT_EQ(vacio.attributeNamed("a"), nullptr);
  EXPECT_FALSE(vacio.isDeclaration());
}

// What an observer is told as the parse goes: every element, declarations too, in
// document order, with its depth, its place among its parent's children and its final
// attributes, as a walk of the finished tree finds them.
TEST(XmlRead, ObserverIsToldOfEveryElementInDocumentOrder) {
  struct Anota final : XMLParseObserver {
    std::vector<std::string> lineas;
    void elementRead(XMLElementView e, int depth, int index) override {
      std::string l = std::string(e.name()) + " " + std::to_string(depth) + " " + std::to_string(index);
      for (int i = 0; i < e.attributeCount(); ++i)
        l += std::string(" ") + e.attributes()[i].name + "=" +
             (e.attributes()[i].value ? e.attributes()[i].value : "-");
      lineas.push_back(l);
    }
  };
  // The same lines from the finished tree.
  auto recorre = [](auto&& self, XMLElementView e, int depth, int index,
                    std::vector<std::string>& lineas) -> void {
    std::string l = std::string(e.name()) + " " + std::to_string(depth) + " " + std::to_string(index);
    for (int i = 0; i < e.attributeCount(); ++i)
      l += std::string(" ") + e.attributes()[i].name + "=" +
           (e.attributes()[i].value ? e.attributes()[i].value : "-");
    lineas.push_back(l);
    for (int i = 0; i < e.childCount(); ++i) self(self, e.child(i), depth + 1, i, lineas);
  };
  const char* texto =
      "<?xml version=\"1.0\"?>\n<r a=\"1\"><!-- c --><x i=\'0\' v=\"a&amp;b\">t<y/><?p q?></x>u"
      "<z sin k = \"2\"/><x i=\"3\"></x></r>\n";
  for (XMLCharEncoding modo : {char_encoding_SingleByte, char_encoding_UTF8, char_encoding_ShiftJIS}) {
    SCOPED_TRACE(modo);
    Modo(modo);
    Anota anota;
    XMLResults resultado;
    // The declaration at the top holds what follows it: the parse gives it.
    XMLNode decl = XMLNode::parseText(texto, nullptr, &resultado, &anota);
    ASSERT_EQ(resultado.error, eXMLErrorNone);
    ASSERT_TRUE(decl.isDeclaration());
    std::vector<std::string> esperadas;
    recorre(recorre, decl.view(), 1, 0, esperadas);
    EXPECT_EQ(anota.lineas, esperadas);
    EXPECT_EQ(anota.lineas.size(), 7u);
    EXPECT_EQ(anota.lineas[2], "x 3 0 i=0 v=a&b");
  }
}

TEST(XmlRead, ChildOutlivesItsReleasedParent) {
  Modo(char_encoding_SingleByte);
  XMLNode hijo;
  {
    XMLNode r = XMLNode::parseText("<r><h v=\"1\"><n/></h></r>");
    hijo = r.child(0);
    XMLNode copia = r;
    copia = copia;
    r = copia;
  }
  EXPECT_STREQ(hijo.name(), "h");
  EXPECT_STREQ(hijo.attributeNamed("v"), "1");
  EXPECT_STREQ(hijo.child(0).name(), "n");
  // A detached node writes as a top node.
  EXPECT_EQ(hijo.createText(false), "<h v=\"1\"><n/></h>");
}

}  // namespace
