// Typed data items inside an XRECORD: each opens with a group 1 naming its type and
// holds the groups up to the next item (1), the XRECORD's extended data (1001) or the
// next object (0).
#pragma once

#include "dxf/dxfRecordHolder.h"

class dxfModel;

class dxfXRecordData : public dxfRecordHolder {
 public:
  dxfXRecordData() : dxfRecordHolder(0, 1001, 1) {}
  bool isOfType(int t) const override {
    return t == dxfXRecordDataType || dxfRecordHolder::isOfType(t);
  }
  virtual const char* getTypeName() const = 0;
  virtual dxfXRecordData* copy(dxfModel* model) const = 0;

  // The item for a type name read from a group 1; null for a name the library does not
  // know (the XRECORD then keeps the group as a plain record).
  static dxfXRecordData* makeXRecordData(const char* typeName, dxfMemHandler* pool);
};

// The drawing's building property set: built empty with the model, destroyed with it.
class dxfPropiedadesEdificio : public dxfXRecordData {
 public:
  explicit dxfPropiedadesEdificio(dxfMemHandler* pool = nullptr);
  ~dxfPropiedadesEdificio() override;
  int typeId() const override { return dxfPropiedadesEdificioType; }
  const char* getTypeName() const override { return "PROPIEDADES_EDIFICIO"; }
  dxfXRecordData* copy(dxfModel* model) const override;
};
