// Parses and writes a large generated project-like XML file with XMLNode, pugixml and
// tinyxml2, and prints the times, their ratios and the memory of XMLNode's tree.
//   bench_xml [size in MB, default 64]
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>
#include <string>

#include <pugixml.hpp>
#include <tinyxml2.h>

#include "xmlParser.h"

namespace {

// Many elements with 10 to 40 attributes each, as a project file has.
std::string Genera(size_t objetivo) {
  std::mt19937 rng(12345);
  std::string s = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<PROYECTO_VORLANT name=\"Banco\" version=\"1.0\">\n";
  const char* tipos[] = {"LOCAL", "CERRAMIENTO", "HUECO", "POLYGON", "CAPAMATERIAL"};
  char buf[128];
  for (long i = 0; s.size() < objetivo; ++i) {
    s += "\t<";
    s += tipos[i % 5];
    snprintf(buf, sizeof buf, " hash=\"%08lx\" name=\"Elemento &amp; n&ntilde;%ld\"", i * 2654435761ul, i);
    s += buf;
    const int n = 10 + int(rng() % 31);
    for (int k = 0; k < n; ++k) {
      snprintf(buf, sizeof buf, " x_%d=\"%.2f\"", k, (rng() % 100000) / 100.0);
      s += buf;
    }
    s += "/>\n";
  }
  s += "</PROYECTO_VORLANT>\n";
  return s;
}

double Segundos(const std::function<void()>& f, int veces = 3) {
  double mejor = 1e30;
  for (int i = 0; i < veces; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    f();
    double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (t < mejor) mejor = t;
  }
  return mejor;
}

size_t MemoriaEnUso() {
  struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

}  // namespace

int main(int argc, char** argv) {
  const size_t mb = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 64;
  const std::string texto = Genera(mb << 20);
  const std::string ruta = "/tmp/bench_xml_input.xml";
  std::ofstream(ruta, std::ios::binary) << texto;
  std::printf("input: %.1f MB\n", texto.size() / 1048576.0);
  XMLNode::setGlobalOptions(char_encoding_SingleByte, 1, 1, 1);

  // Parse from memory (the text is already read) and from the file.
  long elementos = 0;
  const double tXml = Segundos([&] {
    XMLNode r = XMLNode::parseText(texto.c_str(), "PROYECTO_VORLANT");
    elementos = r.childCount();
  });
  const double tPugi = Segundos([&] {
    pugi::xml_document doc;
    doc.load_buffer(texto.data(), texto.size());
  });
  const double tTiny = Segundos([&] {
    tinyxml2::XMLDocument doc;
    doc.Parse(texto.data(), texto.size());
  });
  const double tXmlFichero = Segundos([&] { XMLNode::parseFile(ruta.c_str(), "PROYECTO_VORLANT"); });

  // Memory held by the parsed tree.
  const size_t antes = MemoriaEnUso();
  XMLNode arbol = XMLNode::parseText(texto.c_str(), "PROYECTO_VORLANT");
  const size_t memoria = MemoriaEnUso() - antes;

  // Writing.
  const double wXml = Segundos([&] { arbol.saveFile("/tmp/bench_xml_out.xml"); });
  pugi::xml_document pdoc;
  pdoc.load_buffer(texto.data(), texto.size());
  const double wPugi = Segundos([&] { pdoc.save_file("/tmp/bench_xml_out_pugi.xml", "\t"); });
  tinyxml2::XMLDocument tdoc;
  tdoc.Parse(texto.data(), texto.size());
  const double wTiny = Segundos([&] { tdoc.SaveFile("/tmp/bench_xml_out_tiny.xml"); });

  std::printf("elements: %ld\n", elementos);
  std::printf("parse   XMLNode %.3f s (from file %.3f s)  pugixml %.3f s  tinyxml2 %.3f s\n", tXml,
              tXmlFichero, tPugi, tTiny);
  std::printf("parse ratio  XMLNode/pugixml %.2f (bar <= 3)  XMLNode/tinyxml2 %.2f (bar <= 1)\n",
              tXml / tPugi, tXml / tTiny);
  std::printf("write   XMLNode %.3f s  pugixml %.3f s  tinyxml2 %.3f s  (XMLNode/pugixml %.2f, XMLNode/tinyxml2 %.2f)\n",
              wXml, wPugi, wTiny, wXml / wPugi, wXml / wTiny);
  std::printf("tree memory %.1f MB = %.2f x file size (bar <= 4)\n", memoria / 1048576.0,
              double(memoria) / texto.size());
  std::remove(ruta.c_str());
  std::remove("/tmp/bench_xml_out.xml");
  std::remove("/tmp/bench_xml_out_pugi.xml");
  std::remove("/tmp/bench_xml_out_tiny.xml");
  const bool ok = tXml <= tTiny && tXml <= 3 * tPugi && memoria <= 4 * texto.size();
  std::printf("%s\n", ok ? "bars met" : "BARS NOT MET");
  return 0;
}
