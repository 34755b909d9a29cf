/*
 * Creates extended-data blocks keyed by application name, and implements the generic kind and the
 * attribute-list kind. makeXdata picks dxfDP_TREL for OSTREL and dxfCAD2QK for CAD2QK. Any other
 * name is wrapped in a dxfUnknownApplication, which leaves reading to the record holder and writes
 * its 1001 name group first. The attribute-list kind reads a brace-delimited 1002 structure, in
 * which each attribute opens at nesting depth two and is created through
 * dxfAtributo::makeAtributo. Its copy relies on the subclass's vacio to produce an empty object of
 * the same type.
 */
#include "dxf/attributes/dxfXdata.h"

#include <cstring>
#include <new>

#include "dxf/dxfInput.h"
#include "dxf/dxfModel.h"
#include "dxf/dxfOutput.h"
#include "dxf/util/dxfMemHandler.h"

dxfXdata* dxfXdata::makeXdata(const char* applicationName, dxfMemHandler* pool) {
  return dxfSinExcepcion([&]() -> dxfXdata* {
    const char* nombre = dxfSinBlancosIniciales(applicationName);
    // The comparison uses the name with leading blanks dropped, but the unknown-application block
    // is given the original text.
    if (nombre && std::strcmp(nombre, "OSTREL") == 0) return new (pool) dxfDP_TREL(pool);
    if (nombre && std::strcmp(nombre, "CAD2QK") == 0) return new (pool) dxfCAD2QK(pool);
    auto* block = new (pool) dxfUnknownApplication(applicationName, pool);
    // A non-null name with no stored copy means the string copy failed, so the half-built block is
    // destroyed and null returned. A null name still yields a block with no name.
    if (applicationName && !block->getApplicationName()) {
      dxfDestroy(block, pool);
      return nullptr;
    }
    return block;
  });
}

// ---------------------------------------------------------------- other applications

dxfUnknownApplication::dxfUnknownApplication(const char* applicationName, dxfMemHandler* p) : pool(p) {
  name = dxfCopyString(applicationName, pool);
}

dxfUnknownApplication::~dxfUnknownApplication() { dxfFreeString(name, pool); }

bool dxfUnknownApplication::read(dxfInput& in) { return dxfRecordHolder::read(in); }

bool dxfUnknownApplication::write(dxfOutput& out) const {
  bool ok = out.writeGroupCode(1001) && out.writeString(name);
  return ok && dxfRecordHolder::write(out);
}

// Always returns null, so copyXdata and copyTo leave blocks of unknown applications out of copies.
dxfXdata* dxfUnknownApplication::copy(dxfModel*) const { return nullptr; }

// ---------------------------------------------------------------- attribute lists

dxfXdataAtributos::~dxfXdataAtributos() {
  for (int i = 0; i < atributos.count(); ++i) dxfDestroy(atributos[i], memHandler);
}

// Depth counts braces: the outer '{' brings it to 1 and each attribute's '{' to 2. For example, {
// {A ...} {B ...} } reaches depth 2 twice and returns true when the final '}' brings it back to 0.
// A group other than 1002 where a brace is expected is put back and ends reading with false, and
// attributes already read are kept.
bool dxfXdataAtributos::read(dxfInput& in) {
  dxfMemHandler* pool = in.getMemHandler();
  int depth = 0;
  for (;;) {
    int code;
    if (!in.readGroupCode(code)) return false;
    if (code != 1002) {
      in.putBackGroupCode(code);
      return false;
    }
    const char* brace = in.readString();
    if (!brace) return false;
    if (std::strcmp(brace, "{") == 0) ++depth;
    else if (std::strcmp(brace, "}") == 0) --depth;
    // Any brace that leaves depth at 2 starts an attribute, including a '}' that closes a third
    // level.
    if (depth == 2) {
      // An attribute opens: its keyword, then its groups up to the next brace.
      if (!in.readGroupCode(code)) return false;
      if (code != 1000) {
        in.putBackGroupCode(code);
        return false;
      }
      const char* keyword = in.readString();
      if (!keyword) return false;
      dxfAtributo* a = dxfAtributo::makeAtributo(keyword, pool);
      // An unknown keyword creates no attribute and its groups are not skipped here, so the next
      // group must be a 1002 or reading stops.
      if (a) {
        atributos.append(a);
        a->read(in);
      }
    }
    if (depth == 0) return true;
  }
}

// Writes a single outer brace pair, with each attribute's own output between the braces.
bool dxfXdataAtributos::write(dxfOutput& out) const {
  dxfEscribeTexto(out, 1001, getApplicationName());
  dxfEscribeTexto(out, 1002, "{");
  for (int i = 0; i < atributos.count(); ++i) atributos[i]->write(out);
  dxfEscribeTexto(out, 1002, "}");
  return dxfRecordHolder::write(out);
}

dxfXdata* dxfXdataAtributos::copy(dxfModel* model) const {
  dxfMemHandler* pool = model ? model->getMemHandler() : nullptr;
  // vacio is defined per subclass, so the copy keeps the type of this object, either dxfDP_TREL or
  // dxfCAD2QK.
  dxfXdataAtributos* c = dxfSinExcepcion([&] { return vacio(pool); });
  if (!c) return nullptr;
  for (int i = 0; i < atributos.count(); ++i)
    if (dxfAtributo* a = atributos[i]->copy(model)) c->atributos.append(a);
  // Only a failure to copy the generic records discards the result.
  if (!copyRecords(c, pool)) {
    dxfDestroy(c, pool);
    return nullptr;
  }
  return c;
}

dxfXdataAtributos* dxfDP_TREL::vacio(dxfMemHandler* pool) const { return new (pool) dxfDP_TREL(pool); }

dxfXdataAtributos* dxfCAD2QK::vacio(dxfMemHandler* pool) const { return new (pool) dxfCAD2QK(pool); }
