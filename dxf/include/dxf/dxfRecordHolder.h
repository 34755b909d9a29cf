// Base of everything in a DXF file that is a run of group codes ended by another group
// code: entities, objects, table entries, CLASSES entries, extended-data blocks and
// their attributes, XRECORD items. Subclasses take the codes they understand through
// takeRecord; every other code is kept as a record and written back.
#pragma once

#include <cstdint>

#include "dxf/records/dxfRecord.h"
#include "dxf/util/dxfArray.h"
#include "dxf/util/dxfBase.h"

class dxfInput;
class dxfOutput;
class dxfMemHandler;

class dxfRecordHolder : public dxfBase {
 public:
  dxfRecordHolder(int sep0, int sep1, int sep2);
  ~dxfRecordHolder() override;

  bool isOfType(int t) const override { return t == dxfRecordHolderType || dxfBase::isOfType(t); }
  virtual bool getRecord(int groupCode, dxfRecordValue& value, int index = 0) const;
  virtual bool read(dxfInput& in);
  virtual bool write(dxfOutput& out) const;
  virtual int holderTypeId() const { return dxfRecordHolderType; }
  virtual int countRecords() const { return getNumRecords(); }
  virtual bool takeRecord(int groupCode, const dxfRecordValue& value, dxfMemHandler* pool);
  virtual bool shouldWriteRecord(int groupCode) const;

  // Sets the index-th occurrence of the group code (offered to takeRecord first). False
  // when no record could be made.
  bool setRecord(int groupCode, const dxfRecordValue& value, dxfMemHandler* pool = nullptr);
  bool setRecord(int groupCode, const dxfRecordValue& value, int index, dxfMemHandler* pool);
  bool setRecord(int groupCode, const char* text, dxfMemHandler* pool = nullptr);

  // The destination gets copies of all kept records. False when memory runs out.
  bool copyRecords(dxfRecordHolder* destination, dxfMemHandler* pool) const;

  int getNumRecords() const { return records.count(); }
  dxfRecord* findRecord(int groupCode, int index = 0) const;
  dxfRecord* findRecordIndex(int groupCode, int index, int& position) const;
  dxfRecord* getRecordByIndex(int position) const;
  // Text of the index-th kept record with the code, or null.
  const char* getRecordString(int groupCode, int index = 0) const;
  int getSeparator(int i) const { return separators[i]; }

 protected:
  // Whether a kept record is written back; by default as its group code asks
  // (shouldWriteRecord). `firstOfCode` tells whether it is the first kept record of its
  // code (counted for the codes 5 and 6 only).
  virtual bool shouldWriteKept(const dxfRecord* record, bool firstOfCode) const;

  // Deletes every kept record (its memory goes back to the heap unless it lives in the
  // holder's pool).
  void clearRecords();
  // Appends `n` records read at once to the kept records, in storage of exactly their
  // number (from the pool when one is given).
  void keepGathered(dxfRecord* const* added, int n, dxfMemHandler* pool);
  // Takes over a record made by the caller (appended to the kept records).
  void appendRecord(dxfRecord* r) { records.append(r); }

  dxfArray<dxfRecord*> records;
  dxfMemHandler* recordPool = nullptr;  // pool the kept records and texts may come from
  int16_t separators[3];                // group codes run from -5 to 1071
};
