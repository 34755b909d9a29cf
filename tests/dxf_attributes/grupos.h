// Helpers of the building-attribute tests: group sequences as written on file, a reader
// over a sequence, and the written groups of any record holder.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "../dxf/dxf_test_util.h"
#include "dxf/dxfInput.h"
#include "dxf/dxfOutput.h"
#include "dxf/dxfRecordHolder.h"

namespace atributos {

// (group code, value line) pairs, the value as written (integers without the blanks
// that right-align them).
using Pares = std::vector<std::pair<int, std::string>>;

inline std::string Texto(const Pares& pares) {
  std::string s;
  for (const auto& [codigo, valor] : pares) s += std::to_string(codigo) + "\n" + valor + "\n";
  return s;
}

inline Pares LeePares(const std::string& texto) {
  Pares pares;
  std::istringstream in(texto);
  std::string codigo, valor;
  while (std::getline(in, codigo) && std::getline(in, valor)) {
    const int c = std::atoi(codigo.c_str());
    const int tipo = dxfRecord::getValueType(c);
    if (tipo == dxfInt8Value || tipo == dxfInt16Value || tipo == dxfInt32Value)
      valor.erase(0, valor.find_first_not_of(' '));
    pares.emplace_back(c, valor);
  }
  return pares;
}

inline Pares operator+(Pares a, const Pares& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A reader over the groups, followed by 0 "EOF".
struct Lector {
  dxftest::TempDir dir;
  dxfInput in;
  explicit Lector(const Pares& grupos) {
    dxftest::writeFile(dir.file("entrada.dxf"), Texto(grupos) + "0\nEOF\n");
    EXPECT_TRUE(in.openFile(dir.file("entrada.dxf").c_str()));
  }
  // The next group code left in the input, -1 at its end.
  int Siguiente() {
    int codigo;
    return in.readGroupCode(codigo) ? codigo : -1;
  }
};

// What a holder (a block, an attribute, an item) writes.
template <class H>
Pares Escritos(H& holder, bool* resultado = nullptr) {
  dxftest::TempDir dir;
  dxfOutput out;
  EXPECT_TRUE(out.openFile(dir.file("salida.dxf").c_str()));
  bool ok = holder.write(out);
  if (resultado) *resultado = ok;
  EXPECT_TRUE(out.close());
  return LeePares(comun::Lee(dir.file("salida.dxf")));
}

inline std::string Muestra(const Pares& p) {
  std::string s;
  for (const auto& [c, v] : p) s += "  " + std::to_string(c) + " [" + v + "]\n";
  return s;
}

}  // namespace atributos
