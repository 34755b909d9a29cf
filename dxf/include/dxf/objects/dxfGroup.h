// GROUP objects: a named selection of entities, kept as the handles of its members.
#pragma once

#include <cstdint>

#include "dxf/objects/dxfObject.h"
#include "dxf/records/dxfRecord.h"

class dxfGroup : public dxfObject {
 public:
  explicit dxfGroup(dxfMemHandler* pool = nullptr);
  ~dxfGroup() override;

  int typeId() const override { return dxfGroupType; }
  bool isOfType(int t) const override { return t == dxfGroupType || dxfObject::isOfType(t); }
  bool read(dxfInput& in) override;
  bool write(dxfOutput& out) const override;
  bool takeRecord(int groupCode, const dxfRecordValue& value, dxfMemHandler* pool) override;
  bool shouldWriteRecord(int groupCode) const override;
  const char* getObjectName() const override { return "GROUP"; }
  dxfObject* copy(dxfModel* model) const override;

  // The index-th member handle record, or null outside 0 .. count − 1.
  virtual dxfStringRecord* getHandleRecord(int index) const;
  // Appends a member: a new group 340 holding a heap copy of the text.
  virtual void addHandle(const char* handle);

  int getNumHandles() const { return handles.count(); }
  const char* getDescription() const { return description.getString(); }
  void setDescription(const char* text) { description.setString(text ? text : "", nullptr); }
  int8_t getUnnamed() const { return unnamed; }
  void setUnnamed(int8_t v) { unnamed = v; }
  int8_t getSelectable() const { return selectable; }
  void setSelectable(int8_t v) { selectable = v; }

 private:
  void destroyHandles();

  dxfMemHandler* pool;
  int8_t unnamed = 0;
  int8_t selectable = 1;
  dxfStringRecord description;
  dxfArray<dxfStringRecord*> handles;
};
