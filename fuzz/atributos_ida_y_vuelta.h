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
// a group 0 (the owner's next element) came since the piece before, or that piece did not
// read whole.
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

// Empty when the two texts are the same but for blanks at the start of a line (the ASCII
// reader drops them from strings), else `que` and where they part.
inline std::string Diferencia(const std::string& que, const std::string& primero,
                              const std::string& segundo) {
  const std::string a = fuzz::sinBlancosIniciales(primero), b = fuzz::sinBlancosIniciales(segundo);
  if (a == b) return "";
  size_t k = 0;
  while (k < a.size() && k < b.size() && a[k] == b[k]) ++k;
  const size_t desde = k > 300 ? k - 300 : 0;
  return que + ", from byte " + std::to_string(desde) + ":\n" + a.substr(desde, 600) + "\n--- then:\n" +
         b.substr(desde, 600);
}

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
      // What follows a piece that did not read whole is no longer its element's (the owners
      // write items before extended data): written right after an application's groups,
      // it would join them.
      cero = !piezas.leidas.back();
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
  return Diferencia("written again otherwise", escrito, reescrito);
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
    dxfRecordHolder* c = p->isOfType(dxfXdataType)
                             ? static_cast<dxfRecordHolder*>(static_cast<dxfXdata*>(p)->copy(&destino))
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

// Streams up to this length are also tried inside a drawing (a whole drawing is slower).
inline constexpr size_t largoEnDibujo = 8192;

// The groups of the stream in `ruta` written again as ASCII text to `salida`, from the
// first group 1001 (or group 1 too, when `desdeUno`) on, without groups 0: what the
// extended data of one element, or an XRECORD's items and extended data, may hold.
inline std::string GruposDeUnElemento(const std::string& ruta, const std::string& salida, bool desdeUno) {
  dxfInput in;
  dxfOutput out;
  if (!in.openFile(ruta.c_str()) || !out.openFile(salida.c_str())) return "";
  bool dentro = false;
  int codigo;
  while (in.readGroupCode(codigo)) {
    dxfRecordValue valor;
    if (!dxfRecord::readRecordValue(in, codigo, valor)) break;
    dentro = dentro || codigo == 1001 || (desdeUno && codigo == 1);
    if (!dentro || codigo == 0) continue;
    dxfRecord* r = dxfRecord::makeRecord(codigo, valor, nullptr);
    if (!r) break;
    r->write(out);
    dxfDestroy(r, nullptr);
  }
  return out.close() ? fuzz::lee(salida) : "";
}

// The groups of the stream in `entrada` (any form) at the end of a layer and of a line
// (from their first 1001) and of an XRECORD after its own item (from the first 1 or 1001),
// in a small drawing: a drawing that reads is written, and what was written must read
// again and write the same text. Empty when that holds (or the drawing does not read),
// else the finding.
inline std::string EnDibujo(const std::string& entrada, const std::string& uno, const std::string& dos,
                            bool conPool) {
  const std::string datos = GruposDeUnElemento(entrada, uno, false);
  const std::string datosXrecord = GruposDeUnElemento(entrada, uno, true);
  if (datosXrecord.empty()) return "";
  const std::string texto =
      "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n"
      "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n5\n2\n70\n1\n0\nLAYER\n5\n10\n2\n0\n70\n0\n62\n7\n6\nCONTIN"
      "UOUS\n" +
      datos +
      "0\nENDTAB\n0\nENDSEC\n"
      "0\nSECTION\n2\nENTITIES\n0\nLINE\n5\n20\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n1\n31\n0\n" +
      datos +
      "0\nENDSEC\n"
      "0\nSECTION\n2\nOBJECTS\n0\nDICTIONARY\n5\nA\n330\n0\n100\nAcDbDictionary\n3\nX\n350\nB\n"
      "0\nXRECORD\n5\nB\n330\nA\n100\nAcDbXrecord\n280\n1\n1\nXRVECTOR\n2\nv\n171\n1\n145\n1.5\n" +
      datosXrecord + "0\nENDSEC\n0\nEOF\n";
  const std::string dibujo = dos + ".dibujo.dxf";
  fuzz::escribe(dibujo, reinterpret_cast<const uint8_t*>(texto.data()), texto.size());
  auto lee = [](const std::string& ruta, dxfModel& modelo) {
    dxfInput in;
    return in.openFile(ruta.c_str()) && modelo.read(in);
  };
  auto escribe = [](dxfModel& modelo, const std::string& ruta) {
    dxfOutput out;
    return out.openFile(ruta.c_str()) && modelo.write(out) && out.close();
  };
  dxfModel modelo(conPool);
  const bool leido = lee(dibujo, modelo);
  std::remove(dibujo.c_str());
  if (!leido) return "";
  if (!escribe(modelo, uno)) return "a drawing that was read could not be written";
  dxfModel otra(!conPool);
  if (!lee(uno, otra)) return "a written drawing does not read again";
  if (!escribe(otra, dos)) return "a re-read drawing could not be written";
  return Diferencia("a written drawing changes when read and written again", fuzz::lee(uno), fuzz::lee(dos));
}

}  // namespace atributos_fuzz
