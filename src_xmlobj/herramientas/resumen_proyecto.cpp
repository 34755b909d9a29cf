// ResumenProyecto: reads a project file through the project model, as Vorlant loads it,
// and prints what it holds: storeys with their spaces, walls, openings, slabs, shading
// and seismic elements, the references left unresolved and the elements of no known
// class. Exit code 0 when the file was read, 1 otherwise.
#include "Cabecera.h"
#include "Utiles.h"
#include "XML2OBJ.h"
#include "XML_BASE.h"
#include "XML_PROYECTO.h"
#include "xmlParser.h"
#include "os/memoria.h"

#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

std::vector<XML_BASE*> DeTipo(const XML_PROYECTO& p, const char* tag) {
  std::vector<XML_BASE*> l;
  p.objetos_de_tipo(tag, l);
  return l;
}

bool Empieza(const std::string& t, const char* prefijo) { return t.rfind(prefijo, 0) == 0; }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: ResumenProyecto PROJECT.xml" << std::endl;
    return 2;
  }
  InicializaGlobalesCabecera();
  XML_PROYECTO p;
  plataforma::PreparaMemoria(XML2OBJ::MemoriaParaLeer(argv[1]));
  XML2OBJ lector(argv[1], &p, true);
  const plataforma::Resultado leido = lector.leer();
  if (!leido.correcto) {
    std::cout << "Could not read " << argv[1] << ": " << AnsiAUtf8(leido.mensaje.c_str()) << std::endl;
    return 1;
  }
  std::cout << "Project " << argv[1] << std::endl;

  // Storeys with their spaces; walls and slabs are CERRAMIENTO elements told apart by
  // subtype.
  std::map<std::string, int> muros, forjados, huecos;
  for (XML_BASE* c : DeTipo(p, "CERRAMIENTO")) {
    const XML_VBLE* local = c->buscar_variable("local", 0);
    const std::string l = local ? local->valor_a_texto() : "";
    if (Empieza(c->subtipo, "Muro_")) ++muros[l];
    else ++forjados[l];
  }
  for (XML_BASE* h : DeTipo(p, "HUECO")) {
    const XML_VBLE* local = h->buscar_variable("local", 0);
    ++huecos[local ? local->valor_a_texto() : ""];
  }
  for (XML_BASE* planta : DeTipo(p, "PLANTA")) {
    std::cout << "  " << AnsiAUtf8(planta->name.c_str()) << ": level "
              << planta->buscar_variable("cota", 0)->valor_a_texto() << " m, height "
              << planta->buscar_variable("altura", 0)->valor_a_texto() << " m" << std::endl;
    for (XML_BASE* local : DeTipo(p, "LOCAL")) {
      const XML_VBLE* v = local->buscar_variable("planta", 0);
      if (!v || v->valor_a_texto() != planta->hash) continue;
      const std::string& n = local->hash;
      std::cout << "    " << AnsiAUtf8(local->name.c_str()) << ": " << muros[n] << " walls, " << huecos[n]
                << " openings, " << forjados[n] << " slabs" << std::endl;
    }
  }

  // The summary speaks the language of the rest of `make run`'s (English). The seismic
  // elements are not counted: the project file for Vorlant never carries them (they travel
  // in the results DXF, counted above it).
  const struct {
    const char* tag;
    const char* texto;
  } cuentas[] = {
      {"PLANTA", "storeys"}, {"LOCAL", "spaces"},     {"HUECO", "openings"},
      {"SOMBRA", "shades"},  {"POLYGON", "polygons"},
  };
  int totalMuros = 0, totalForjados = 0;
  for (const auto& m : muros) totalMuros += m.second;
  for (const auto& f : forjados) totalForjados += f.second;
  std::cout << "  Total: ";
  for (const auto& c : cuentas) {
    std::cout << DeTipo(p, c.tag).size() << " " << c.texto << ", ";
    if (std::string(c.tag) == "LOCAL") std::cout << totalMuros << " walls, " << totalForjados << " slabs, ";
  }
  std::cout << p.objetos.size() << " elements in all" << std::endl;

  // Elements the project model has no class for are not read: say which.
  std::map<std::string, int> otras;
  XMLNode raiz = XMLNode::parseFile(argv[1], "PROYECTO_VORLANT");
  for (int i = 0; i < raiz.childCount(); ++i) {
    const char* n = raiz.child(i).name();
    if (n && IndiceEtiqueta(n) < 0) ++otras[n];
  }
  for (const auto& o : otras)
    std::cout << "  Without a class in the model (not read): " << o.first << " x" << o.second << std::endl;
  return 0;
}
