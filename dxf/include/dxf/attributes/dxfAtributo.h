// Building attributes: inside an "OSTREL" or "CAD2QK" extended-data block each pair of
// 1002 braces holds one attribute, a keyword (1000) naming its kind and then its own
// groups. The attribute classes carry their values through a read, a copy and a write.
#pragma once

#include <span>

#include "dxf/attributes/dxfCampos.h"
#include "dxf/dxfRecordHolder.h"

class dxfModel;

class dxfAtributo : public dxfRecordHolder {
 public:
  // An attribute reads every group up to the next 1002 (the brace that closes it). Should
  // the brace be missing, it stops before the owner's next element (0) or the next
  // application (1001), so the rest of the file stays readable.
  dxfAtributo() : dxfRecordHolder(1002, 0, 1001) {}
  int typeId() const override { return dxfAtributoType; }
  bool isOfType(int t) const override { return t == dxfAtributoType || dxfRecordHolder::isOfType(t); }

  // A copy for `model`, from its pool when it has one; null when memory runs out.
  virtual dxfAtributo* copy(dxfModel* model) const = 0;
  virtual const char* getKeyword() const = 0;

  // The attribute of that keyword (exact comparison), from `pool` when one is given; a
  // keyword of no known kind gives a dxfUnknownAtributo. Null only when memory runs out.
  static dxfAtributo* makeAtributo(const char* keyword, dxfMemHandler* pool);
};

// An attribute of a keyword the system does not know: its groups are kept and written
// back as read.
class dxfUnknownAtributo final : public dxfAtributo {
 public:
  dxfUnknownAtributo(const char* keyword, dxfMemHandler* pool);
  ~dxfUnknownAtributo() override;
  int typeId() const override { return dxfUnknownAtributoType; }
  bool isOfType(int t) const override {
    return t == dxfUnknownAtributoType || t == dxfRecordHolderType || t == dxfBaseType;
  }
  bool write(dxfOutput& out) const override;
  dxfAtributo* copy(dxfModel* model) const override;
  const char* getKeyword() const override { return keyword ? keyword : ""; }
  // Replaces the keyword by a heap copy of `text`; false when memory runs out.
  bool setKeyword(const char* text);
  bool hasKeyword() const { return keyword != nullptr; }

  dxfMemHandler* memHandler;

 private:
  char* keyword = nullptr;  // always a heap copy
};

// How a field-list attribute takes its name/value pairs (1000 <name>, then 1040 <real> or
// 1000 <text>).
struct dxfReglaCampos {
  // The name "atributo" is accepted and its value dropped (walls and openings).
  bool aceptaAtributo;
  // A 1040 that follows any pending name is taken and ends the wait, also when the name
  // is no real field (space attributes); otherwise it is kept as a record.
  bool realTerminaEspera;
  // One more accepted name that names no field, or null.
  const char* nombreSinCampo;
};

// A field-list attribute. `Campos` holds the fields as members and describes them:
// `tipo` (type id), `palabraClave`, `regla` and `campos()` (the table in written order).
// `Clase` is the final class, made by copy.
template <class Clase, class Campos>
class dxfAtributoCampos : public dxfAtributo, public Campos {
 public:
  explicit dxfAtributoCampos(dxfMemHandler* pool) : memHandler(pool) {}
  ~dxfAtributoCampos() override;
  int typeId() const override { return Campos::tipo; }
  bool isOfType(int t) const override {
    return t == Campos::tipo || t == dxfRecordHolderType || t == dxfBaseType;
  }
  const char* getKeyword() const override { return Campos::palabraClave; }
  bool takeRecord(int groupCode, const dxfRecordValue& value, dxfMemHandler* pool) override;
  // 1002 "{", 1000 keyword, every field as a name/value pair in the table's order, 1002
  // "}". Kept records are not written. Always true.
  bool write(dxfOutput& out) const override;
  dxfAtributo* copy(dxfModel* model) const override;

  dxfMemHandler* memHandler;
  bool pendiente = false;                 // a field name was read and waits for its value
  const char* nombrePendiente = nullptr;  // that name (the table's own text)
};
