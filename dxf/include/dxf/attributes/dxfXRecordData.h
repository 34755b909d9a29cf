// Typed data items inside an XRECORD: each opens with a group 1 naming its type and
// holds the groups up to the next item (1), the XRECORD's extended data (1001) or the
// next object (0). The XRECORD creates them through dxfXRecordData::makeXRecordData, and
// writes, copies and destroys them with itself.
#pragma once

#include <span>

#include "dxf/attributes/dxfCampos.h"
#include "dxf/dxfRecordHolder.h"

class dxfModel;

class dxfXRecordData : public dxfRecordHolder {
 public:
  dxfXRecordData() : dxfRecordHolder(0, 1001, 1) {}
  bool isOfType(int t) const override { return t == dxfXRecordDataType || dxfRecordHolder::isOfType(t); }
  virtual const char* getTypeName() const = 0;
  // A copy for `model`, from its pool when it has one; null when memory runs out.
  virtual dxfXRecordData* copy(dxfModel* model) const = 0;

  // The item for a type name read from a group 1 (exact comparison), from `pool` when one
  // is given; null for a name of no known type (the XRECORD then keeps the group and what
  // follows it as plain records).
  static dxfXRecordData* makeXRecordData(const char* typeName, dxfMemHandler* pool);
};

// A plain vector of reals with two texts: 1 "XRVECTOR", 2 text, 3 text, 171 count, one 145
// per value.
class dxfXRVector final : public dxfXRecordData {
 public:
  explicit dxfXRVector(dxfMemHandler* pool) : memHandler(pool), valores(4) {}
  ~dxfXRVector() override;
  int typeId() const override { return dxfXRVectorType; }
  const char* getTypeName() const override { return "XRVECTOR"; }
  bool takeRecord(int groupCode, const dxfRecordValue& value, dxfMemHandler* pool) override;
  bool shouldWriteRecord(int groupCode) const override;
  bool write(dxfOutput& out) const override;
  // Texts and values; kept records are not copied.
  dxfXRecordData* copy(dxfModel* model) const override;

  dxfMemHandler* memHandler;
  dxfArray<float> valores;
  char* texto2 = nullptr;
  char* texto3 = nullptr;
};

// An item of named fields: each field is a group 2 with its name followed by its value
// group (145 a real, 3 a text; the class's own code for its flags), in any order on
// reading, in the table's order on writing. `Campos` holds the fields as members and
// describes them: `tipo`, `nombreTipo`, `grupoMarca` (the code of the flags), `conNombres`
// (a name list follows the fields: 70 count, one 4 per name), `noEscritos` (codes never
// written from kept records) and `campos()`. `Clase` is the final class, made by copy.
template <class Clase, class Campos>
class dxfXRecordCampos : public dxfXRecordData, public Campos {
 public:
  explicit dxfXRecordCampos(dxfMemHandler* pool) : memHandler(pool) {}
  ~dxfXRecordCampos() override;
  int typeId() const override { return Campos::tipo; }
  bool isOfType(int t) const override { return t == Campos::tipo || dxfXRecordData::isOfType(t); }
  const char* getTypeName() const override { return Campos::nombreTipo; }
  bool takeRecord(int groupCode, const dxfRecordValue& value, dxfMemHandler* pool) override;
  bool shouldWriteRecord(int groupCode) const override;
  // Every field, set or not, the name list, then the kept records; the result is that of
  // the kept records.
  bool write(dxfOutput& out) const override;
  // The fields the class carries and the names; kept records are not copied.
  dxfXRecordData* copy(dxfModel* model) const override;

  dxfMemHandler* memHandler;
  const char* nombrePendiente = nullptr;  // field named by the last group 2 (the table's text)
};
