// XRECORD objects: typed building data items (through the item factory) and any other
// data groups, kept as read.
#pragma once

#include "dxf/attributes/dxfXdata.h"
#include "dxf/objects/dxfObject.h"

class dxfXrecord : public dxfObject {
 public:
  explicit dxfXrecord(dxfMemHandler* pool = nullptr);
  ~dxfXrecord() override;

  int typeId() const override { return dxfXrecordType; }
  bool isOfType(int t) const override { return t == dxfXrecordType || dxfObject::isOfType(t); }
  bool read(dxfInput& in) override;
  bool write(dxfOutput& out) const override;
  bool shouldWriteRecord(int groupCode) const override;
  const char* getObjectName() const override { return "XRECORD"; }
  dxfObject* copy(dxfModel* model) const override;

  int getNumItems() const { return items.count(); }
  dxfXRecordData* getItem(int i) const { return items[i]; }
  // Takes over the item (destroyed with the XRECORD).
  void appendItem(dxfXRecordData* item) {
    if (item) items.append(item);
  }

 private:
  // Writes the kept records from `first` to before `end` that are written back (`seen5`:
  // a handle record came before).
  bool writeKept(dxfOutput& out, int first, int end, bool& seen5) const;

  dxfMemHandler* pool;
  dxfArray<dxfXRecordData*> items;
  int leadingRecords = 0;              // kept records read before the first item, written before the items
  int recordsBeforeXdata = -1;         // kept records read before the first XDATA block (-1: no block)
  dxfArray<int> recordsBeforeItem{4};  // for each item read, the kept records read before it
};
