// DICTIONARY objects: names mapped to the handles of other objects. The entries stay kept
// records (each group 3 name followed by its handle, written back as read) and are also
// entered in a lookup by name.
#pragma once

#include <cstdint>

#include "dxf/objects/dxfObject.h"
#include "dxf/util/dxfDict.h"

class dxfDictionary : public dxfObject {
 public:
  explicit dxfDictionary(dxfMemHandler* pool = nullptr);
  ~dxfDictionary() override;

  int typeId() const override { return dxfDictionaryType; }
  bool isOfType(int t) const override { return t == dxfDictionaryType || dxfObject::isOfType(t); }
  bool read(dxfInput& in) override;
  bool write(dxfOutput& out) const override;
  bool shouldWriteRecord(int groupCode) const override;
  const char* getObjectName() const override { return "DICTIONARY"; }
  dxfObject* copy(dxfModel* model) const override;

  // Enters name → handle, written with `groupCode` (350 for groups, 330 .. 369). True when
  // the name was present already and nothing was added; false when the entry was added.
  bool addEntry(const char* name, const char* handle, int groupCode);
  // The handle text stored for the name; false (and `value` untouched) when absent.
  bool findEntry(const char* name, const char*& value) const;
  int getNumEntries() const { return numEntries; }

  // Every object named by a dictionary entry that has no owner yet gets that dictionary as
  // its owner (a GROUP entered by the program, for one). Run before writing.
  static void adoptEntries(dxfModel& model);

 private:
  // Enters every kept 3 record with the record after it. False, after the message, when
  // a name has no handle record after it.
  bool buildLookup();
  void enterPair(const char* name, dxfRecord* handleRecord);

  dxfMemHandler* pool;
  dxfDict* lookup;
  int32_t numEntries = 0;
};
