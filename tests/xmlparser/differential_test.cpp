// Differential test: the fixture files read by this library and by an independent parser
// (Python's xml.etree, through tests/xmlparser/etree_dump.py) give the same trees.
#include <gtest/gtest.h>
#include <stdio.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "helpers.h"
#include "xmlParser.h"
#include "xmlParserInternal.h"

namespace {

const char* const kPython = "/usr/bin/python3";

std::string Escapa(const char* t) {
  std::string s;
  for (; *t; ++t) {
    switch (*t) {
      case '\\': s += "\\\\"; break;
      case '\n': s += "\\n"; break;
      case '\r': s += "\\r"; break;
      case '\t': s += "\\t"; break;
      default: s += *t;
    }
  }
  return s;
}

// The same dump as etree_dump.py: the node's order list (when it has one) places each text between the
// children it came between, as etree places an element's text and its children's tails.
void Vuelca(const XMLNode& e, std::string& s) {
  s += std::string("E ") + e.name() + "\n";
  for (int i = 0; i < e.attributeCount(); ++i) {
    const char* v = e.attributeValue(i);
    s += std::string("A ") + e.attributeName(i) + "=" + Escapa(v ? v : "") + "\n";
  }
  const XMLNodeData* d = XMLNodeAccess::datos(e);
  for (int k = 0; k < d->nChild + d->nText + d->nClear; ++k) {
    // Without an order list the node holds children only.
    const int entrada = d->pOrder ? d->pOrder[k] : k * 4 + eNodeChild;
    if ((entrada & 3) == eNodeChild) Vuelca(e.child(entrada >> 2), s);
    if ((entrada & 3) == eNodeText) s += std::string("T ") + Escapa(e.text(entrada >> 2)) + "\n";
  }
  s += "/E\n";
}

std::string Ejecuta(const std::string& orden) {
  std::string salida;
  FILE* p = popen(orden.c_str(), "r");
  if (!p) return salida;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) salida.append(buf, n);
  pclose(p);
  return salida;
}

TEST(XmlDifferential, FixturesReadLikeAnIndependentParser) {
  if (access(kPython, X_OK) != 0) GTEST_SKIP() << kPython << " is not installed";
  const std::string prueba = std::string(kPython) + " -c 'import xml.etree.ElementTree' 2>/dev/null";
  if (std::system(prueba.c_str()) != 0) GTEST_SKIP() << "xml.etree is not available to " << kPython;
  const std::string carpeta = std::string(FIXTURES_DIR) + "/xmlparser";
  const std::string guion = std::string(SOURCE_DIR) + "/tests/xmlparser/etree_dump.py";
  int vistos = 0;
  for (const auto& entrada : std::filesystem::directory_iterator(carpeta)) {
    if (entrada.path().extension() != ".xml") continue;
    const std::string ruta = entrada.path().string();
    SCOPED_TRACE(ruta);
    XMLResults r;
    XMLNode raiz = XMLNode::parseFile(ruta.c_str(), nullptr, &r);
    ASSERT_LE(r.error, eXMLWarningNoXMLTagFound);
    // Past the declaration and the document node (a file with a document type).
    while (!raiz.isEmpty() && (raiz.isDeclaration() || !raiz.name())) {
      XMLNode siguiente;
      for (int i = 0; i < raiz.childCount() && siguiente.isEmpty(); ++i)
        if (!raiz.child(i).isDeclaration()) siguiente = raiz.child(i);
      raiz = siguiente;
    }
    ASSERT_FALSE(raiz.isEmpty());
    std::string nuestro;
    Vuelca(raiz, nuestro);
    const std::string suyo = Ejecuta(std::string(kPython) + " '" + guion + "' '" + ruta + "'");
    EXPECT_EQ(nuestro, suyo);
    ++vistos;
  }
  EXPECT_GE(vistos, 5);
}

}  // namespace
