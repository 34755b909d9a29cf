// Extended data of one application attached to a DXF element (an XDATA block), and the
// data items an XRECORD carries. The library creates, reads, writes, copies and destroys
// them through the factories here; the building-attribute kinds plug into them.
#pragma once

#include "dxf/dxfRecordHolder.h"

class dxfModel;

// One XDATA block: 1001 with the application name, then the application's groups.
class dxfXdata : public dxfRecordHolder {
 public:
  dxfXdata() : dxfRecordHolder(0, 1001, 1001) {}
  bool isOfType(int t) const override { return t == dxfXdataType || dxfRecordHolder::isOfType(t); }
  virtual const char* getApplicationName() const = 0;
  // A copy for `model` (from its pool when it has one), or null when the kind is not copied.
  virtual dxfXdata* copy(dxfModel* model) const = 0;

  // The block for the application named by a group 1001, from `pool` when one is given.
  // Null only when memory runs out.
  static dxfXdata* makeXdata(const char* applicationName, dxfMemHandler* pool);
};

// Extended data of an application the library does not interpret: every group is kept
// and written back as read.
class dxfUnknownApplication : public dxfXdata {
 public:
  dxfUnknownApplication(const char* applicationName, dxfMemHandler* pool);
  ~dxfUnknownApplication() override;
  int typeId() const override { return dxfUnknownApplicationType; }
  const char* getApplicationName() const override { return name; }
  // Reads the block's groups up to the next group 0 or 1001, which is put back.
  bool read(dxfInput& in) override;
  bool write(dxfOutput& out) override;
  int countRecords() const override { return getNumRecords() + 1; }
  dxfXdata* copy(dxfModel* model) const override;

 private:
  char* name = nullptr;
  dxfMemHandler* pool;
};

// One typed data item inside an XRECORD, opened by a group 1 with its type name.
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
