// The memory of freed documents kept for the thread's next parse: a parse in reused memory
// gives what a fresh one gives, documents may go in any order and on any thread, and what
// is kept stays within its bound.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "helpers.h"
#include "xmlParser.h"
#include "xmlParserInternal.h"

using namespace xmltest;

namespace {

// A project-like file of about `bytes`: elements with attributes, entities, texts, clear
// sections and comments, so that every array of a node and the decoded strings land in
// the reused blocks.
std::string Proyecto(size_t bytes, int semilla) {
  std::string s =
      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<PROYECTO v=\"" + std::to_string(semilla) + "\">\n";
  char linea[256];
  for (int i = 0; s.size() < bytes; ++i) {
    std::snprintf(linea, sizeof linea,
                  "\t<LOCAL name=\"L%d &amp; n&ntilde;\" area=\"%d.%02d\" k=\"%d\">texto %d &lt;%d&gt;"
                  "<CERRAMIENTO t=\"%d\"/><![CDATA[<crudo %d>]]><!-- nota %d -->cola</LOCAL>\n",
                  i, i * semilla % 997, i % 100, semilla, i, semilla, i % 7, i, i);
    s += linea;
  }
  s += "</PROYECTO>\n";
  return s;
}

struct Lectura {
  std::string texto;  // the tree written out
  XMLResults r;
};

Lectura LeeFichero(const std::string& ruta) {
  Lectura l;
  XMLNode n = XMLNode::parseFile(ruta.c_str(), nullptr, &l.r);
  l.texto = n.createText(false);
  return l;
}

Lectura LeeTexto(const std::string& texto) {
  Lectura l;
  XMLNode n = XMLNode::parseText(texto.c_str(), nullptr, &l.r);
  l.texto = n.createText(false);
  return l;
}

void Igual(const Lectura& a, const Lectura& b, const std::string& caso) {
  EXPECT_EQ(a.r.error, b.r.error) << caso;
  EXPECT_EQ(a.r.nLine, b.r.nLine) << caso;
  EXPECT_EQ(a.r.nColumn, b.r.nColumn) << caso;
  EXPECT_TRUE(a.texto == b.texto) << caso << ": the trees differ";
}

TEST(XmlReuse, ParseInReusedMemoryGivesWhatAFreshParseGives) {
  Modo(char_encoding_SingleByte);
  const std::string carpeta = CarpetaTemporal();
  const std::string grande = Proyecto(3 << 20, 3), mediano = Proyecto(1 << 20, 5);
  const std::string pequeno = Proyecto(200 << 10, 7);
  // Cut inside an element: the reader stops with an error and a position.
  const std::string roto = mediano.substr(0, mediano.size() / 2) + "<LOCAL a=\"1\" <b>";
  const std::vector<std::pair<std::string, std::string>> ficheros = {
      {"grande", grande}, {"mediano", mediano}, {"pequeno", pequeno}, {"roto", roto}};
  for (const auto& [nombre, texto] : ficheros) Escribe(carpeta + "/" + nombre + ".xml", texto);
  auto ruta = [&](const std::string& nombre) { return carpeta + "/" + nombre + ".xml"; };

  // What each gives parsed with nothing kept.
  std::vector<Lectura> frescoFichero, frescoTexto;
  for (const auto& [nombre, texto] : ficheros) {
    XMLNode::releaseKeptMemory();
    frescoFichero.push_back(LeeFichero(ruta(nombre)));
    XMLNode::releaseKeptMemory();
    frescoTexto.push_back(LeeTexto(texto));
  }
  EXPECT_EQ(frescoFichero[0].r.error, eXMLErrorNone);
  EXPECT_GT(frescoFichero[3].r.error, eXMLWarningNoXMLTagFound);
  EXPECT_GT(frescoFichero[3].r.nLine, 1);

  // Each file after each other one (bigger, smaller, the same, broken), read from the file
  // and from memory: the blocks the first left hold its bytes when the second takes them.
  for (size_t antes = 0; antes < ficheros.size(); ++antes) {
    for (size_t i = 0; i < ficheros.size(); ++i) {
      const std::string caso = ficheros[i].first + " after " + ficheros[antes].first;
      XMLNode::releaseKeptMemory();
      LeeFichero(ruta(ficheros[antes].first));
      ASSERT_GT(XMLMemoriaGuardada(), 0u) << caso;
      Igual(LeeFichero(ruta(ficheros[i].first)), frescoFichero[i], caso + ", from the file");
      LeeTexto(ficheros[antes].second);
      Igual(LeeTexto(ficheros[i].second), frescoTexto[i], caso + ", from memory");
    }
  }
}

TEST(XmlReuse, DocumentsGoInAnyOrderAndOnAnyThread) {
  Modo(char_encoding_SingleByte);
  XMLNode::releaseKeptMemory();
  const std::string a = Proyecto(1 << 20, 11), b = Proyecto(600 << 10, 13), c = Proyecto(2 << 20, 17);
  const std::string escritoB = LeeTexto(b).texto;

  // A node of one document outlives its root and two later documents, freed before and
  // after it was made: its blocks are not handed to them.
  XMLNode local;
  {
    XMLNode ra = XMLNode::parseText(a.c_str());
    XMLNode rb = XMLNode::parseText(b.c_str());
    local = rb.childNamed("PROYECTO").child(5);
    XMLNode rc = XMLNode::parseText(c.c_str());
    ra = XMLNode();  // the first goes first, the last before the middle one
    rc = XMLNode();
  }
  XMLNode otro = XMLNode::parseText(c.c_str());
  EXPECT_STREQ(local.name(), "LOCAL");
  EXPECT_STREQ(local.attributeNamed("name"), "L5 & n\xF1");
  EXPECT_STREQ(local.text(0), "texto 5 <13>");
  local = XMLNode();
  otro = XMLNode();
  EXPECT_EQ(LeeTexto(b).texto, escritoB);

  // Parsed here, freed on a thread that never parsed: freed there, nothing kept there.
  XMLNode aqui = XMLNode::parseText(a.c_str());
  size_t guardadoAlli = 1;
  std::thread([&] {
    aqui = XMLNode();
    guardadoAlli = XMLMemoriaGuardada();
  }).join();
  EXPECT_EQ(guardadoAlli, 0u);

  // Parsed on a worker that keeps memory when it ends (given back then), and one of its
  // documents freed here after it ended: it goes to this thread's store.
  XMLNode deOtro;
  size_t guardadoTrabajador = 0;
  std::string escritoAlli;
  std::thread([&] {
    Modo(char_encoding_SingleByte);
    { XMLNode primero = XMLNode::parseText(c.c_str()); }
    guardadoTrabajador = XMLMemoriaGuardada();
    deOtro = XMLNode::parseText(b.c_str());
    escritoAlli = deOtro.createText(false);
  }).join();
  EXPECT_GT(guardadoTrabajador, 0u);
  EXPECT_EQ(escritoAlli, escritoB);
  EXPECT_EQ(deOtro.createText(false), escritoB);
  deOtro = XMLNode();
  EXPECT_LE(XMLMemoriaGuardada(), XMLLimiteGuardado());
  EXPECT_EQ(LeeTexto(b).texto, escritoB);
}

TEST(XmlReuse, KeptMemoryStaysWithinItsBound) {
  Modo(char_encoding_SingleByte);
  XMLNode::releaseKeptMemory();
  EXPECT_EQ(XMLMemoriaGuardada(), 0u);
  // Larger than the bound by itself: its text's block is freed, not kept.
  {
    std::string enorme = "<a>";
    enorme.append(kXMLTopeGuardado + (4 << 20), 'x');
    enorme += "</a>";
    XMLNode n = XMLNode::parseText(enorme.c_str());
    ASSERT_EQ(n.text(0) ? std::string(n.text(0)).size() : 0, kXMLTopeGuardado + (4 << 20));
  }
  EXPECT_EQ(XMLLimiteGuardado(), kXMLTopeGuardado);
  EXPECT_LE(XMLMemoriaGuardada(), kXMLTopeGuardado);
  // Many large documents alive at once, then freed: no more than the bound is kept.
  {
    const std::string texto = Proyecto(6 << 20, 19);
    std::vector<XMLNode> vivos;
    for (int i = 0; i < 6; ++i) vivos.push_back(XMLNode::parseText(texto.c_str()));
  }
  EXPECT_GT(XMLMemoriaGuardada(), 0u);
  EXPECT_LE(XMLMemoriaGuardada(), kXMLTopeGuardado);
  // Small parses only, from then on: once the large ones are no longer among the recent
  // parses, what is kept falls to what the small ones need.
  const std::string pequeno = Proyecto(300 << 10, 23);
  for (int i = 0; i < kXMLLecturasRecordadas; ++i) LeeTexto(pequeno);
  EXPECT_LE(XMLMemoriaGuardada(), XMLLimiteGuardado());
  EXPECT_LT(XMLLimiteGuardado(), size_t(2) << 20);
  XMLNode::releaseKeptMemory();
  EXPECT_EQ(XMLMemoriaGuardada(), 0u);
}

}  // namespace
