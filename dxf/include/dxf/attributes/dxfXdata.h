// Extended data of one application attached to a DXF element (an XDATA block). The
// library's readers create the blocks through dxfXdata::makeXdata, and write, copy and
// destroy them with their owner. "OSTREL" and "CAD2QK" blocks hold building attributes;
// any other application is kept as read.
#pragma once

#include "dxf/attributes/dxfAtributo.h"
#include "dxf/attributes/dxfPropiedadesEdificio.h"
#include "dxf/dxfRecordHolder.h"

class dxfModel;

// One XDATA block: 1001 with the application name, then the application's groups up to
// the owner's next element (0) or the next application (1001).
class dxfXdata : public dxfRecordHolder {
 public:
  dxfXdata() : dxfRecordHolder(0, 1001, 1001) {}
  bool isOfType(int t) const override { return t == dxfXdataType || dxfRecordHolder::isOfType(t); }
  virtual const char* getApplicationName() const = 0;
  // A copy for `model` (from its pool when it has one), or null when the kind is not copied.
  virtual dxfXdata* copy(dxfModel* model) const = 0;

  // The block for the application named by a group 1001 (exact comparison), from `pool`
  // when one is given. Null only when memory runs out.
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
  bool write(dxfOutput& out) const override;
  int countRecords() const override { return getNumRecords() + 1; }
  // Not copied: null.
  dxfXdata* copy(dxfModel* model) const override;

 private:
  char* name = nullptr;
  dxfMemHandler* pool;
};

// A block that holds a list of building attributes, each inside a pair of 1002 braces:
// 1001 name, 1002 "{", the attributes, 1002 "}".
class dxfXdataAtributos : public dxfXdata {
 public:
  explicit dxfXdataAtributos(dxfMemHandler* pool) : memHandler(pool), atributos(4) {}
  ~dxfXdataAtributos() override;
  // Reads the attribute list up to the brace that closes it. False at the end of input or
  // where a group other than a brace (1002) or a keyword (1000) stands; that group is put
  // back unread, and the attributes read so far stay.
  bool read(dxfInput& in) override;
  // Writes the application's own name, the list and any kept records; the result is that
  // of the kept records.
  bool write(dxfOutput& out) const override;
  dxfXdata* copy(dxfModel* model) const override;

  int getNumAtributos() const { return atributos.count(); }
  dxfAtributo* getAtributo(int i) const { return atributos[i]; }
  // Takes over the attribute (destroyed with the block).
  void appendAtributo(dxfAtributo* a) {
    if (a) atributos.append(a);
  }

  dxfMemHandler* memHandler;
  dxfArray<dxfAtributo*> atributos;

 protected:
  virtual dxfXdataAtributos* vacio(dxfMemHandler* pool) const = 0;
};

// The system's own application.
class dxfDP_TREL final : public dxfXdataAtributos {
 public:
  using dxfXdataAtributos::dxfXdataAtributos;
  int typeId() const override { return dxfDP_TRELType; }
  const char* getApplicationName() const override { return "OSTREL"; }

 protected:
  dxfXdataAtributos* vacio(dxfMemHandler* pool) const override;
};

class dxfCAD2QK final : public dxfXdataAtributos {
 public:
  using dxfXdataAtributos::dxfXdataAtributos;
  int typeId() const override { return dxfCAD2QKType; }
  const char* getApplicationName() const override { return "CAD2QK"; }

 protected:
  dxfXdataAtributos* vacio(dxfMemHandler* pool) const override;
};
