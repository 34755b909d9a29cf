// The round trip of the building attributes, shared by their fuzz target and the test of
// the inputs it found. A group stream (ASCII or binary) is read as the owners' readers
// read it: every 1001 opens an extended-data block of its application ("OSTREL" and
// "CAD2QK" hold typed attributes) and every group 1 naming an XRECORD item type opens that
// item. What was read is written; what was written must read back as the same blocks and
// items, each read whole, and write the same text again. Copies (into a model of the other
// memory kind) must write text that passes the same check.
#pragma once

#include <string>
#include <vector>

#include "dxf/attributes/dxfXRecordData.h"
#include "dxf/attributes/dxfXdata.h"
#include "dxf/dxfInput.h"
#include "dxf/dxfModel.h"
#include "dxf/dxfOutput.h"
#include "dxf/records/dxfRecord.h"
#include "fuzz_util.h"

namespace atributos_fuzz {

// The blocks and items of one stream, in order, with what each read answered and whether
// a group 0 (the owner's next element) came since the piece before.
struct Piezas {
  dxfMemHandler* pool = nullptr;
  std::vector<dxfRecordHolder*> lista;
  std::vector<bool> leidas, trasCero;
  Piezas() = default;
  Piezas(const Piezas&) = delete;
  Piezas& operator=(const Piezas&) = delete;
  ~Piezas() {
    for (dxfRecordHolder* p : lista) dxfDestroy(p, pool);
  }
};

// False only when a factory made nothing.
inline bool Lee(const std::string& ruta, dxfModel* modelo, Piezas& piezas) {
  dxfInput in;
  if (!in.openFile(ruta.c_str())) return true;
  in.setModel(modelo);
  piezas.pool = in.getMemHandler();
  int codigo;
  bool cero = false;
  while (in.readGroupCode(codigo)) {
    if (codigo == 0) cero = true;
    if (codigo == 1001 || codigo == 1) {
      const char* nombre = in.readString();
      if (!nombre) return true;
      dxfRecordHolder* pieza = nullptr;
      if (codigo == 1001) {
        if (!(pieza = dxfXdata::makeXdata(nombre, piezas.pool))) return false;
      } else if (!(pieza = dxfXRecordData::makeXRecordData(nombre, piezas.pool))) {
        continue;
      }
      piezas.lista.push_back(pieza);
      piezas.trasCero.push_back(cero);
      piezas.leidas.push_back(pieza->read(in));
      cero = false;
      continue;
    }
    dxfRecordValue valor;
    if (!dxfRecord::readRecordValue(in, codigo, valor)) return true;
  }
  return true;
}

// Writes the pieces in order, a group 0 between those of different elements, and an end;
// false when something could not be written.
inline bool Escribe(const Piezas& piezas, const std::string& ruta) {
  dxfOutput out;
  if (!out.openFile(ruta.c_str())) return false;
  bool ok = true;
  for (size_t i = 0; i < piezas.lista.size(); ++i) {
    if (i > 0 && piezas.trasCero[i]) ok = out.writeGroupCode(0) && out.writeString("ELEMENTO") && ok;
    ok = piezas.lista[i]->write(out) && ok;
  }
  ok = out.writeGroupCode(0) && out.writeString("EOF") && ok;
  return out.close() && ok;
}

// What `primero` wrote to `ruta` read back (`pool`: from a model's pool): empty when it is
// the same pieces, each read whole, writing the same text (to `otra`), else what differs.
inline std::string Vuelta(const Piezas& primero, const std::string& ruta, const std::string& otra,
                          bool pool) {
  const std::string escrito = fuzz::lee(ruta);
  dxfModel modelo(pool);
  Piezas segundo;
  if (!Lee(ruta, &modelo, segundo)) return "no block was made for what was written";
  auto falla = [&](const std::string& que) { return que + " in:\n" + escrito.substr(0, 2000); };
  if (segundo.lista.size() != primero.lista.size()) return falla("another count of pieces");
  for (size_t i = 0; i < segundo.lista.size(); ++i) {
    const std::string pieza = "piece " + std::to_string(i);
    if (segundo.lista[i]->typeId() != primero.lista[i]->typeId()) return falla(pieza + " of another kind");
    if (i > 0 && segundo.trasCero[i] != primero.trasCero[i]) return falla(pieza + " in another element");
    if (!segundo.leidas[i]) return falla(pieza + " as written does not read whole");
  }
  if (!Escribe(segundo, otra)) return "what was read back could not be written";
  const std::string reescrito = fuzz::lee(otra);
  const std::string a = fuzz::sinBlancosIniciales(escrito), b = fuzz::sinBlancosIniciales(reescrito);
  if (a == b) return "";
  size_t k = 0;
  while (k < a.size() && k < b.size() && a[k] == b[k]) ++k;
  const size_t desde = k > 300 ? k - 300 : 0;
  return "written again otherwise, from byte " + std::to_string(desde) + ":\n" + a.substr(desde, 600) +
         "\n--- then:\n" + b.substr(desde, 600);
}

// The whole check on the stream in `entrada`, with `uno` and `dos` for the written files:
// empty when it holds, else the finding.
inline std::string IdaYVuelta(const std::string& entrada, const std::string& uno, const std::string& dos,
                              bool conPool) {
  dxfModel modelo(conPool);
  Piezas leido;
  if (!Lee(entrada, &modelo, leido)) return "no extended-data block was made";
  if (leido.lista.empty()) return "";
  if (!Escribe(leido, uno)) return "what was read could not be written";
  std::string falla = Vuelta(leido, uno, dos, !conPool);
  if (!falla.empty()) return "what was written reads back otherwise: " + falla;

  // Copies into another model, each in an element of its own; blocks of other
  // applications are not copied.
  dxfModel destino(!conPool);
  Piezas copias;
  copias.pool = destino.getMemHandler();
  for (dxfRecordHolder* p : leido.lista) {
    dxfRecordHolder* c = p->isOfType(dxfXdataType) ? static_cast<dxfRecordHolder*>(static_cast<dxfXdata*>(p)->copy(&destino))
                                                   : static_cast<dxfXRecordData*>(p)->copy(&destino);
    if (!c) {
      if (p->typeId() != dxfUnknownApplicationType) return "a copy was not made";
      continue;
    }
    copias.lista.push_back(c);
    copias.leidas.push_back(true);
    copias.trasCero.push_back(true);
    if (c->typeId() != p->typeId()) return "a copy is of another kind";
  }
  if (copias.lista.empty()) return "";
  if (!Escribe(copias, uno)) return "a copy could not be written";
  falla = Vuelta(copias, uno, dos, conPool);
  return falla.empty() ? "" : "a written copy reads back otherwise: " + falla;
}

}  // namespace atributos_fuzz
