// Building and writing: byte-exact output for small trees, both escaping policies, the
// declared encoding, and saving through a temporary file.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "../limite_escritura.h"
#include "helpers.h"
#include "xmlParser.h"

using namespace xmltest;

namespace {

// The document the project writers build: a declaration node "xml" holding the root.
XMLNode Documento(XMLNode* raiz) {
  XMLNode decl = XMLNode::topNode("xml", true);
  decl.appendAttribute("version", "1.0");
  *raiz = decl.appendChild("R", false, -1);
  raiz->appendAttribute("a", "x&y");
  raiz->appendChild("C", false, -1);
  return decl;
}

TEST(XmlWrite, SavedDocumentIsByteExact) {
  Modo(char_encoding_SingleByte);
  const std::string dir = CarpetaTemporal();
  XMLNode raiz;
  XMLNode decl = Documento(&raiz);
  ASSERT_TRUE(raiz.saveFile((dir + "/r.xml").c_str()));
  EXPECT_EQ(Lee(dir + "/r.xml"),
            "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
            "<R a=\"x&amp;y\">\n"
            "\t<C/>\n"
            "</R>\n");
  // The declaration node brings its own declaration; its children stay at its level.
  ASSERT_TRUE(decl.saveFile((dir + "/d.xml").c_str(), "ignored"));
  EXPECT_EQ(Lee(dir + "/d.xml"),
            "<?xml version=\"1.0\"?>\n"
            "<R a=\"x&amp;y\">\n"
            "\t<C/>\n"
            "</R>\n");
  // Unformatted: no tabs, no line feeds (the generated declaration keeps its own).
  ASSERT_TRUE(raiz.saveFile((dir + "/u.xml").c_str(), "windows-1252", false));
  EXPECT_EQ(Lee(dir + "/u.xml"),
            "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<R a=\"x&amp;y\"><C/></R>");
}

struct CasoTexto {
  const char* descripcion;
  XMLNode (*construye)();
  const char* esperado;
};

TEST(XmlWrite, CreateTextLayout) {
  Modo(char_encoding_SingleByte);
  const std::vector<CasoTexto> casos = {
      {"empty value and value-less attribute",
       [] {
         XMLNode n = XMLNode::topNode("N");
         n.appendAttribute("vacio", "");
         n.appendAttribute("sin", nullptr);
         n.appendAttribute("", "no se escribe");
         return n;
       },
       "<N vacio=\"\" sin/>\n"},
      {"single text on one line at level 2",
       [] { return XMLNode::parseText("<A><B><N>t &amp; u</N><M>v</M>w</B></A>"); },
       "<A>\n\t<B>\n\t\t<N>t &amp; u</N>\n\t\t<M>v</M>\n\t\tw\n\t</B>\n</A>\n"},
      {"clear sections and a comment",
       [] { return XMLNode::parseText("<A><![CDATA[<&>]]><B/><!-- c --></A>"); },
       "<A>\n\t<![CDATA[<&>]]>\n\t<B/>\n\t<!-- c -->\n</A>\n"},
      {"declaration inside an element", [] { return XMLNode::parseText("<A><?pi x=\"1\"?><B/></A>"); },
       "<A>\n\t<?pi x=\"1\"?>\n\t<B/>\n</A>\n"},
  };
  for (const CasoTexto& c : casos) EXPECT_EQ(c.construye().createText(), c.esperado) << c.descripcion;
}

struct CasoEscape {
  std::string valor;
  const char* encoding;
  XMLEscaping politica;
  std::string esperado;
};

TEST(XmlWrite, EscapingOfValuesAndTexts) {
  Modo(char_encoding_UTF8);  // the last file read plays no part in writing
  const std::vector<CasoEscape> casos = {
      // XML names five entities only: every letter is written as its ISO-8859-1 byte.
      {"\xF1", nullptr, XMLEscaping::Entities, "\xF1"},
      {"\xFC", nullptr, XMLEscaping::Entities, "\xFC"},
      {"<>\"'&", nullptr, XMLEscaping::Entities, "&lt;&gt;&quot;&apos;&amp;"},
      {"\xE1\xE9\xED\xF3\xFA\xC1\xC9\xCD\xD3\xDA\xD1", nullptr, XMLEscaping::Entities,
       "\xE1\xE9\xED\xF3\xFA\xC1\xC9\xCD\xD3\xDA\xD1"},
      // Byte by byte: nothing after an accented letter escapes the check.
      {"\xE1<\xF1&\xE9\"x", nullptr, XMLEscaping::Entities, "\xE1&lt;\xF1&amp;\xE9&quot;x"},
      {"Ca\xF1\xF3n & \xCD\xF1igo <\xDA>", nullptr, XMLEscaping::PlainLetters, "Canon &amp; Inigo &lt;U&gt;"},
      {"\xE1\xE9\xED\xF3\xFA\xC1\xC9\xCD\xD3\xDA\xD1\xFC'", nullptr, XMLEscaping::PlainLetters,
       "aeiouAEIOUNu&apos;"},
      // A letter that stands for two is written as those two, and what follows stays.
      {"\xC6r\xF8 \x8C"
       "uvre \xDF<",
       nullptr, XMLEscaping::PlainLetters, "AEro OEuvre ss&lt;"},
      // In UTF-8 text the bytes of a multi-byte character are never escaped.
      {"\xC3\xB1 \xD1\x91 \xE1\x80\xBC<", "utf-8", XMLEscaping::Entities,
       "\xC3\xB1 \xD1\x91 \xE1\x80\xBC&lt;"},
      // A lead byte without its continuation bytes carries nothing out unescaped.
      {"\xE9&\xC3<x", "utf-8", XMLEscaping::Entities, "\xE9&amp;\xC3&lt;x"},
      // Tab, line feed and carriage return as references: a reader turns them into blanks
      // otherwise.
      {"a\tb\nc\rd", nullptr, XMLEscaping::Entities, "a&#9;b&#10;c&#13;d"},
      {"\t\r\n", "utf-8", XMLEscaping::PlainLetters, "&#9;&#13;&#10;"},
  };
  for (const CasoEscape& c : casos) {
    XMLNode n = XMLNode::topNode("N");
    n.appendAttribute("v", c.valor.c_str());
    EXPECT_EQ(n.createText(false, c.encoding, c.politica), "<N v=\"" + c.esperado + "\"/>") << c.esperado;
  }
  // Texts follow the same rules; a named entity of the library's, read, is written as
  // its letter.
  Modo(char_encoding_SingleByte);
  XMLNode t = XMLNode::parseText("<N>Espa&ntilde;a &lt;1&gt;</N>");
  EXPECT_EQ(t.createText(),
            "<N>Espa\xF1"
            "a &lt;1&gt;</N>\n");
  EXPECT_EQ(t.createText(true, nullptr, XMLEscaping::PlainLetters), "<N>Espana &lt;1&gt;</N>\n");
  // Inside a text they are content as they stand.
  EXPECT_EQ(XMLNode::parseText("<N>a&#9;b&#10;c</N>").createText(false), "<N>a\tb\nc</N>");
}

// Every byte XML 1.0 holds survives a save and a read; a value or text with one it cannot
// hold (control characters but tab, line feed and carriage return) fails the save, and
// no file is left: outside readers would refuse it.
TEST(XmlWrite, EveryByteSurvivesSaveAndRead) {
  Modo(char_encoding_SingleByte);
  const std::string dir = CarpetaTemporal();
  for (const char* prohibido : {"&#1;", "a&#11;", "&#31; b", "&#8;"})
    for (bool texto : {false, true}) {
      const std::string fuente = texto ? std::string("<R>") + prohibido + "</R>"
                                       : std::string("<R><C v=\"") + prohibido + "\"/></R>";
      const XMLNode r = XMLNode::parseText(fuente.c_str());
      ASSERT_FALSE(r.isEmpty()) << fuente;
      const plataforma::Resultado guardado = r.saveFile((dir + "/no.xml").c_str());
      EXPECT_FALSE(guardado.correcto) << fuente;
      EXPECT_FALSE(std::filesystem::exists(dir + "/no.xml")) << fuente;
    }
  std::string todos;
  for (int b = 1; b < 256; ++b)
    if (b >= 0x20 || b == '\t' || b == '\n' || b == '\r') todos += char(b);
  XMLNode r = XMLNode::topNode("R");
  r.appendAttribute("v", todos.c_str());
  r.appendChild("C").appendAttribute("w", "\xF1\xD1&;");
  ASSERT_TRUE(r.saveFile((dir + "/t.xml").c_str()));
  XMLResults leido;
  XMLNode l = XMLNode::parseFile((dir + "/t.xml").c_str(), "R", &leido);
  ASSERT_FALSE(l.isEmpty());
  EXPECT_EQ(leido.encoding, char_encoding_SingleByte);
  EXPECT_EQ(l.attributeNamed("v"), todos);
  EXPECT_STREQ(l.childNamed("c").attributeNamed("W"), "\xF1\xD1&;");
}

TEST(XmlWrite, SaveAfterReadingUtf8FileStillDeclaresItsOwnBytes) {
  const std::string dir = CarpetaTemporal();
  Escribe(dir + "/u8.xml",
          "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<L n=\"Espa\xC3\xB1"
          "a\"/>");
  XMLResults leido;
  ASSERT_FALSE(XMLNode::parseFile((dir + "/u8.xml").c_str(), "L", &leido).isEmpty());
  ASSERT_EQ(leido.encoding, char_encoding_UTF8);

  // A project in Windows-1252 saved now: declared ISO-8859-1, no byte-order mark.
  XMLNode decl = XMLNode::topNode("xml", true);
  decl.appendAttribute("version", "1.0");
  XMLNode p = decl.appendChild("PROYECTO_VORLANT");
  p.appendAttribute("name", "Peque\xF1o \xE1tico");
  p.appendChild("LOCAL").appendAttribute("name", "Ba\xF1o <1>");
  const std::string ruta = dir + "/p.xml";
  ASSERT_TRUE(p.saveFile(ruta.c_str()));
  const std::string bytes = Lee(ruta);
  EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n", 0), 0u) << bytes;

  XMLNode l = XMLNode::parseFile(ruta.c_str(), "PROYECTO_VORLANT", &leido);
  ASSERT_FALSE(l.isEmpty());
  EXPECT_EQ(leido.encoding, char_encoding_SingleByte);
  EXPECT_STREQ(l.attributeNamed("name"), "Peque\xF1o \xE1tico");
  EXPECT_STREQ(l.childNamed("LOCAL").attributeNamed("name"), "Ba\xF1o <1>");

  // A caller holding UTF-8 bytes says so: byte-order mark and "utf-8".
  XMLNode u = XMLNode::topNode("L");
  u.appendAttribute("n",
                    "Espa\xC3\xB1"
                    "a");
  ASSERT_TRUE(u.saveFile((dir + "/u.xml").c_str(), "UTF-8"));
  EXPECT_EQ(Lee(dir + "/u.xml"),
            "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<L n=\"Espa\xC3\xB1"
            "a\"/>\n");
  ASSERT_TRUE(u.saveFile((dir + "/s.xml").c_str(), "Shift-JIS"));
  EXPECT_EQ(Lee(dir + "/s.xml").rfind("<?xml version=\"1.0\" encoding=\"SHIFT-JIS\"?>\n<L", 0), 0u);
  Modo(char_encoding_SingleByte);
}

TEST(XmlWrite, SaveFailuresLeaveNothingHalfWritten) {
  Modo(char_encoding_SingleByte);
  const std::string dir = CarpetaTemporal();
  // Each failure says why: the system's reason, or the library's words where the system
  // gave none.
  XMLNode vacio;
  EXPECT_EQ(vacio.saveFile((dir + "/e.xml").c_str()).mensaje, "Error: No elements found");
  EXPECT_FALSE(std::ifstream(dir + "/e.xml").good());
  XMLNode r = XMLNode::topNode("R");
  EXPECT_EQ(r.saveFile("").mensaje, "Error: unable to open file for writing");
  EXPECT_EQ(r.saveFile((dir + "/falta/r.xml").c_str()).mensaje, std::strerror(ENOENT));
  const plataforma::Resultado carpeta = r.saveFile(dir.c_str());  // a folder is in the way
  EXPECT_FALSE(carpeta);
  EXPECT_FALSE(carpeta.mensaje.empty());

  // A write that fails half-way (file size limit) keeps the old file as it was, bytes
  // and permission bits.
  const std::string ruta = dir + "/p.xml";
  Escribe(ruta, "<viejo/>\n");
  namespace fs = std::filesystem;
  fs::permissions(ruta, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  XMLNode grande = XMLNode::topNode("R");
  for (int i = 0; i < 2000; ++i) grande.appendChild("E").appendAttribute("v", "0123456789");
  plataforma::Resultado e;
  {
    LimiteEscritura limite(4096);
    ASSERT_TRUE(limite.activo());
    e = grande.saveFile(ruta.c_str());
  }
  EXPECT_NE(e.mensaje.find(std::strerror(EFBIG)), std::string::npos) << e.mensaje;
  EXPECT_EQ(Lee(ruta), "<viejo/>\n");
  EXPECT_EQ(fs::status(ruta).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 1);  // no temporary file left
  // A document far larger than what is held before writing: the writes fail while it is
  // still being rendered, and the rest is dropped (it used to run past its buffer). The
  // reason is the system's.
  for (int i = 0; i < 150000; ++i) grande.appendChild("E").appendAttribute("v", "0123456789");
  {
    LimiteEscritura limite(4096);
    e = grande.saveFile(ruta.c_str());
  }
  EXPECT_FALSE(e);
  EXPECT_NE(e.mensaje.find(std::strerror(EFBIG)), std::string::npos) << e.mensaje;
  EXPECT_EQ(Lee(ruta), "<viejo/>\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 1);
  // And a good write replaces it, keeping its permission bits.
  EXPECT_TRUE(r.saveFile(ruta.c_str()));
  EXPECT_EQ(Lee(ruta), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<R/>\n");
  EXPECT_EQ(fs::status(ruta).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(XmlWrite, BuildingOnTheEmptyNodeOrWithoutNameAddsNothing) {
  XMLNode vacio;
  EXPECT_TRUE(vacio.appendChild("x").isEmpty());
  vacio.appendAttribute("a", "b");
  EXPECT_EQ(vacio.createText(), "");
  XMLNode r = XMLNode::topNode("R");
  EXPECT_TRUE(r.appendChild(nullptr).isEmpty());
  r.appendAttribute(nullptr, "b");
  EXPECT_EQ(r.childCount() + r.attributeCount(), 0);
  // Children keep the order of the calls and survive their handles.
  for (const char* n : {"a", "b", "c"}) r.appendChild(n);
  EXPECT_EQ(r.createText(false), "<R><a/><b/><c/></R>");
}

// A parsed element grows at its end whatever it holds: children only, children among
// texts and comments, or nothing.
TEST(XmlWrite, AppendingToAParsedElementKeepsWhatItHeld) {
  XMLNode::setGlobalOptions(char_encoding_SingleByte, 1, 1, 1);
  const struct {
    const char* leido;
    const char* escrito;
  } casos[] = {
      {"<R><a/><b/></R>", "<R><a/><b/><n/></R>"},
      {"<R><a/>t<!--c--><b/></R>", "<R><a/>t<!--c--><b/><n/></R>"},
      {"<R/>", "<R><n/></R>"},
      {"<R>t</R>", "<R>t<n/></R>"},
      {"<R><!--c--><a/></R>", "<R><!--c--><a/><n/></R>"},
  };
  for (const auto& c : casos) {
    XMLNode r = XMLNode::parseText(c.leido);
    r.appendChild("n");
    EXPECT_EQ(r.createText(false), c.escrito) << c.leido;
    EXPECT_STREQ(r.child(r.childCount() - 1).name(), "n");
  }
}

// A last attribute without value whose name ends in "/" keeps a blank before the ">":
// its "/" and the ">" would otherwise read back as "/>", closing the element there.
TEST(XmlWrite, LastAttributeNameEndingInSlashStaysAnAttribute) {
  XMLNode::setGlobalOptions(char_encoding_SingleByte, 1, 1, 1);
  const struct {
    const char* leido;
    const char* escrito;
  } casos[] = {
      {"<r><a b/ >t</a></r>", "<r><a b/ >t</a></r>"},
      {"<r><a / >t</a></r>", "<r><a / >t</a></r>"},
      {"<r><a b/ /></r>", "<r><a b/ /></r>"},
      {"<r><a b/ c>t</a></r>", "<r><a b/ c>t</a></r>"},
      {"<r><a b/=\"1\">t</a></r>", "<r><a b/=\"1\">t</a></r>"},
      {"<r><?p a/ ?></r>", "<r><?p a/?></r>"},
  };
  for (const auto& c : casos) {
    XMLResults r;
    XMLNode uno = XMLNode::parseText(c.leido, nullptr, &r);
    ASSERT_EQ(r.error, eXMLErrorNone) << c.leido;
    const std::string escrito = uno.createText(false);
    EXPECT_EQ(escrito, c.escrito) << c.leido;
    XMLNode otro = XMLNode::parseText(escrito.c_str(), nullptr, &r);
    EXPECT_EQ(r.error, eXMLErrorNone) << escrito;
    EXPECT_EQ(otro.createText(false), escrito) << escrito;
  }
}

}  // namespace
