// Entries of the CLASSES section: the seven standard class groups are understood, every
// other group is kept and written back.
#pragma once

#include <cstdint>

#include "dxf/attributes/dxfXdata.h"
#include "dxf/dxfRecordHolder.h"
#include "dxf/util/dxfArray.h"

class dxfModel;

// A CLASS entry: groups 1, 2, 3, 90, 91, 280 and 281 fill the members below, and every other group
// is kept and written back.
class dxfClass : public dxfRecordHolder {
 public:
  dxfClass(int sep0, int sep1, int sep2);
  ~dxfClass() override;

  bool isOfType(int t) const override { return t == dxfClassType || dxfRecordHolder::isOfType(t); }
  bool read(dxfInput& in) override;
  bool write(dxfOutput& out) const override;
  int holderTypeId() const override { return dxfClassType; }
  int countRecords() const override { return getNumRecords() + 5; }
  bool takeRecord(int groupCode, const dxfRecordValue& value, dxfMemHandler* pool) override;
  bool shouldWriteRecord(int groupCode) const override;

  // The DXF record name (group 1).
  virtual const char* getClassName() const { return recordName; }
  virtual dxfClass* copy(dxfModel* model) const = 0;
  // Gives target copies of the XDATA blocks held here.
  virtual bool copyXdata(dxfClass* target, dxfModel* model) const;

  const char* getCppClassName() const { return className; }
  const char* getApplicationName() const { return applicationName; }
  int32_t getProxyFlags() const { return proxyFlags; }
  int32_t getInstanceCount() const { return instanceCount; }
  // Whether group 91 was read, since an instance count of 0 cannot tell a missing group from a
  // zero one.
  bool hasInstanceCount() const { return instanceCountRead; }
  int8_t getWasAProxy() const { return wasAProxy; }
  int8_t getIsAnEntity() const { return isAnEntity; }

  // The entry for a CLASS group of the CLASSES section; `name` is not used.
  static dxfClass* makeClass(const char* name, dxfMemHandler* pool);

 protected:
  char* recordName = nullptr;
  char* className = nullptr;
  char* applicationName = nullptr;
  int32_t proxyFlags = 0;
  int8_t wasAProxy = 0;
  int8_t isAnEntity = 0;
  uint16_t flags = 0;
  // The XDATA blocks attached to the entry; copyXdata copies them.
  dxfArray<dxfXdata*> xdataBlocks;
  int32_t instanceCount = 0;
  bool instanceCountRead = false;
  dxfMemHandler* ownPool = nullptr;
};

class dxfUnknownClass : public dxfClass {
 public:
  // The pool is not used, and the three separators are all 0.
  explicit dxfUnknownClass(dxfMemHandler* pool) : dxfClass(0, 0, 0) { (void)pool; }
  int typeId() const override { return dxfUnknownClassType; }
  // One record more than a standard class entry counts.
  int countRecords() const override { return dxfClass::countRecords() + 1; }
  dxfClass* copy(dxfModel* model) const override;
};
