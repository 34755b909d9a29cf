// A DXF plan carrying building attributes: every table entry, entity and object of a
// drawing gets an "OSTREL" block, a "CAD2QK" block and the extended data of a foreign
// application, and the APPID table gets entries for the two applications it lacks.
#pragma once

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace atributos {

// The blocks given to the n-th element.
inline std::string BloquesDePrueba(int n) {
  // Builds the extended data for the n-th element. The blocks come from three applications in a
  // fixed order: OSTREL, then CAD2QK, then ACME_PLANOS. n appears as text in the wall number, in
  // the identifier "M"+n, in the room name, in the CAD2QK attribute and in the foreign 1070, so
  // each element's blocks differ. The g lambda appends one code line and one value line to s.
  const std::string i = std::to_string(n);
  std::string s;
  auto g = [&](int codigo, const std::string& valor) { s += std::to_string(codigo) + "\n" + valor + "\n"; };
  g(1001, "OSTREL");
  g(1002, "{");
  g(1002, "{"), g(1000, "CERRAMIENTOME"), g(1000, "Numero"), g(1040, i), g(1000, "identificador"),
      g(1000, "M" + i), g(1000, "PorCapa"), g(1000, "ME_OSTREL"), g(1000, "AngOrient"), g(1040, "22.5"),
      g(1002, "}");
  g(1002, "{"), g(1000, "LOCAL"), g(1000, "Nombre"), g(1000, "Sal\xF3n " + i), g(1000, "AltoL"),
      g(1040, "2.7"), g(1002, "}");
  g(1002, "{"), g(1000, "VENTANAE"), g(1000, "AnchoL"), g(1040, "1.2"), g(1002, "}");
  g(1002, "{"), g(1000, "COLOR"), g(1000, "rojo"), g(1002, "}");
  g(1002, "{"), g(1000, "COEFABSOR"), g(1070, "60"), g(1002, "}");
  g(1002, "{"), g(1000, "SOMBRAS"), g(1040, "0.5"), g(1040, "1.25"), g(1002, "}");
  g(1002, "{"), g(1000, "PROPIO"), g(1000, "libre"), g(1040, "3"), g(1002, "}");
  g(1002, "}");
  g(1001, "CAD2QK");
  g(1002, "{"), g(1002, "{"), g(1000, "CAD2QKATRIBUTO"), g(1000, "a" + i), g(1000, "b"), g(1002, "}"),
      g(1002, "}");
  // The foreign application's data mixes loose strings, a nested list, a real, two integers and a
  // point split into 1010/1020/1030. This checks that data the system does not interpret is
  // written back unchanged.
  g(1001, "ACME_PLANOS");
  g(1000, "dato"), g(1002, "{"), g(1040, "0.1"), g(1070, i), g(1071, "123456"), g(1010, "1"), g(1020, "2"),
      g(1030, "3"), g(1002, "}"), g(1000, "fin");
  return s;
}

// Splits the text into code/value line pairs, dropping a trailing carriage return from each so
// files with CRLF line ends also work. A last code line with no value line is dropped.
inline std::string ConAtributos(const std::string& texto) {
  std::istringstream in(texto);
  std::vector<std::pair<std::string, std::string>> pares;
  for (std::string c, v; std::getline(in, c) && std::getline(in, v);) {
    if (!c.empty() && c.back() == '\r') c.pop_back();
    if (!v.empty() && v.back() == '\r') v.pop_back();
    pares.emplace_back(c, v);
  }
  std::string salida, seccion, tabla, appidTabla;
  bool conDatos = false;  // the element being copied gets the blocks at its end
  int n = 0;
  for (size_t k = 0; k < pares.size(); ++k) {
    const int codigo = std::atoi(pares[k].first.c_str());
    const std::string& valor = pares[k].second;
    // A 0 group ends the element being copied. Its blocks are appended here, after all of its own
    // groups and before the next element starts, and n then advances to the next element.
    if (codigo == 0) {
      if (conDatos) salida += BloquesDePrueba(n++);
      conDatos = false;
      // Just before the APPID table's ENDTAB, two APPID entries are added for CAD2QK and
      // ACME_PLANOS. Their handles are fixed (FFF0, FFF1) and their owner 330 is the table's own
      // handle.
      if (valor == "ENDTAB" && tabla == "APPID") {
        for (const char* app : {"CAD2QK", "ACME_PLANOS"})
          salida += std::string("0\nAPPID\n5\n") + (app[0] == 'C' ? "FFF0" : "FFF1") + "\n330\n" +
                    appidTabla + "\n100\nAcDbSymbolTableRecord\n100\nAcDbRegAppTableRecord\n2\n" + app +
                    "\n70\n0\n";
      }
      // The section or table name is taken from the group right after SECTION or TABLE, which is
      // expected to be its 2 group.
      if (valor == "SECTION" && k + 1 < pares.size()) seccion = pares[k + 1].second;
      if (valor == "TABLE" && k + 1 < pares.size()) {
        tabla = pares[k + 1].second;
        // The APPID table's handle is the 5 group among the TABLE header's groups, scanned up to
        // the next 0 group.
        if (tabla == "APPID")
          for (size_t j = k + 1; j < pares.size() && std::atoi(pares[j].first.c_str()) != 0; ++j)
            if (std::atoi(pares[j].first.c_str()) == 5) appidTabla = pares[j].second;
      }
      // Section and table markers and EOF never get blocks, so a TABLE header is left alone while
      // each entry after it gets them. Elements of HEADER, CLASSES and BLOCKS get none.
      const bool marca =
          valor == "SECTION" || valor == "ENDSEC" || valor == "TABLE" || valor == "ENDTAB" || valor == "EOF";
      conDatos = !marca && (seccion == "TABLES" || seccion == "ENTITIES" || seccion == "OBJECTS");
    }
    // Every pair is copied unchanged, less any carriage return. Blocks are only ever inserted
    // before a 0 group.
    salida += pares[k].first + "\n" + valor + "\n";
  }
  return salida;
}

}  // namespace atributos
