// Base of the non-graphical objects of the OBJECTS section: handle, reactors, extension
// dictionary, owner and XDATA, the object factory, and objects of unknown kind.
#pragma once

#include <cstdint>

#include "dxf/attributes/dxfXdata.h"
#include "dxf/dxfCommonPart.h"
#include "dxf/dxfRecordHolder.h"
#include "dxf/util/dxfArray.h"

class dxfModel;

class dxfObject : public dxfRecordHolder {
 public:
  enum {
    subclassMarkersFlag = 0x0020,
    handleFlag = dxfCommonPart::handleFlag,
    reactorsFlag = dxfCommonPart::reactorsFlag,
    dictionaryFlag = dxfCommonPart::dictionaryFlag,
    ownerReadFlag = dxfCommonPart::ownerFlag,
    xdataFlag = dxfCommonPart::xdataFlag
  };

  dxfObject(int sep0, int sep1, int sep2);
  ~dxfObject() override;

  bool isOfType(int t) const override { return t == dxfObjectType || dxfRecordHolder::isOfType(t); }
  bool read(dxfInput& in) override;
  // The kept records, then every XDATA block.
  bool write(dxfOutput& out) const override;
  int holderTypeId() const override { return dxfObjectType; }
  bool takeRecord(int groupCode, const dxfRecordValue& value, dxfMemHandler* pool) override;
  bool shouldWriteRecord(int groupCode) const override;
  // Only the first group 5 (and 6 of an entity) is written with the common groups;
  // later ones (the sort handles of a SORTENTSTABLE) stay in place.
  bool shouldWriteKept(const dxfRecord* record, bool firstOfCode) const override;

  virtual const char* getObjectName() const = 0;
  virtual dxfObject* copy(dxfModel* model) const = 0;
  virtual bool copyCommon(dxfObject* destination, dxfModel* model) const;
  virtual void print() const {}

  // Writes the common groups that begin every object.
  bool writeCommon(dxfOutput& out) const;
  bool copyRecords(dxfObject* destination, dxfModel* model) const;

  unsigned getObjectFlags() const { return objectFlags; }
  void addObjectFlags(unsigned bits) { objectFlags = static_cast<uint16_t>(objectFlags | bits); }
  const char* getOwner() const { return common.getOwner(); }
  void setOwner(const char* text) { common.setOwner(text, recordPool); }
  const char* getHandle() const { return getRecordString(5); }
  int getNumXdata() const { return common.getNumXdata(); }
  dxfXdata* getXdata(int i) const { return common.getXdata(i); }

  int getPosition() const { return position; }
  void setPosition(int p) { position = p; }

  // The object for a DXF object name, from the pool when one is given; null only when
  // memory runs out. Names the library does not interpret give an unknown object.
  static dxfObject* makeObject(const char* name, dxfMemHandler* pool);

 protected:
  uint16_t objectFlags = subclassMarkersFlag;
  dxfCommonPart common;
  int position = 0;
};

// An object the library does not interpret: its name and all its groups are kept.
class dxfUnknownObject : public dxfObject {
 public:
  dxfUnknownObject(const char* name, dxfMemHandler* pool);
  ~dxfUnknownObject() override;
  int typeId() const override { return dxfUnknownObjectType; }
  bool isOfType(int t) const override { return t == dxfUnknownObjectType || dxfObject::isOfType(t); }
  bool write(dxfOutput& out) const override;
  int countRecords() const override { return getNumRecords() + 1; }
  const char* getObjectName() const override { return name; }
  dxfObject* copy(dxfModel* model) const override;

 private:
  char* name = nullptr;
  dxfMemHandler* pool;
};
