// One group code with its value, kept as read so that it is written back unchanged. The
// value kind of a record follows from its group code.
#pragma once

#include <cstdint>

#include "dxf/util/dxfBase.h"

class dxfInput;
class dxfOutput;
class dxfMemHandler;

// A value passed in and out of records. Which member holds it follows from the kind of
// the group code (dxfRecord::getValueType).
union dxfRecordValue {
  const char* s;
  double f;
  int8_t i8;
  int16_t i16;
  int32_t i32;
};

// Value kinds, numbered like the type ids of the record classes.
enum dxfValueKind {
  dxfStringValue = dxfStringRecordType,
  dxfFloatValue = dxfFloatRecordType,
  dxfDoubleValue = dxfDoubleRecordType,
  dxfInt8Value = dxfInt8RecordType,
  dxfInt16Value = dxfInt16RecordType,
  dxfInt32Value = dxfInt32RecordType,
  dxfHexValue = dxfHexRecordType
};

class dxfRecord : public dxfBase {
 public:
  explicit dxfRecord(int code) : groupCode(code) {}
  virtual void setValue(const dxfRecordValue& value, dxfMemHandler* pool) = 0;
  virtual void getValue(dxfRecordValue& value) const = 0;
  virtual dxfRecord* copy(dxfMemHandler* pool) const = 0;
  virtual bool isEndOfSectionRecord() const { return false; }
  virtual bool isEndOfFileRecord() const { return false; }
  virtual bool read(dxfInput& in) = 0;
  // Writes the group code; subclasses then write their value.
  virtual bool write(dxfOutput& out) const;
  virtual void print() const;
  virtual void printValue() const = 0;

  int getGroupCode() const { return groupCode; }

  static int getValueType(int groupCode);
  static dxfRecord* createRecord(int groupCode, dxfMemHandler* pool);
  static dxfRecord* makeRecord(int groupCode, const dxfRecordValue& value, dxfMemHandler* pool);
  static bool readRecordValue(dxfInput& in, int groupCode, dxfRecordValue& value);
  static dxfRecord* readRecord(dxfInput& in);

 protected:
  int groupCode;
};

class dxfStringRecord : public dxfRecord {
 public:
  explicit dxfStringRecord(int code) : dxfRecord(code) {}
  dxfStringRecord(const dxfStringRecord&) = delete;
  dxfStringRecord& operator=(const dxfStringRecord&) = delete;
  ~dxfStringRecord() override;
  int typeId() const override { return dxfStringRecordType; }
  void setValue(const dxfRecordValue& value, dxfMemHandler* pool) override;
  void getValue(dxfRecordValue& value) const override { value.s = getString(); }
  dxfRecord* copy(dxfMemHandler* pool) const override;
  bool isEndOfSectionRecord() const override;
  bool isEndOfFileRecord() const override;
  bool read(dxfInput& in) override;
  bool write(dxfOutput& out) const override;
  void printValue() const override;

  // Copies the text (a short one into the record itself, a longer one into the pool when
  // one is given, else onto the heap; a common subclass marker is not copied but shared).
  // True when a text is now held.
  bool setString(const char* text, dxfMemHandler* pool);
  const char* getString() const { return shortText ? inside : str; }

 protected:
  void dropString();
  bool heapString = false;  // the text is a heap copy owned by the record
  bool shortText = false;   // the text lies in `inside`
  union {
    const char* str = nullptr;         // null, a shared marker, or a copy on the heap or in a pool
    char inside[sizeof(const char*)];  // texts of up to 7 characters (handles, short names)
  };
};

class dxfHexRecord : public dxfStringRecord {
 public:
  explicit dxfHexRecord(int code) : dxfStringRecord(code) {}
  int typeId() const override { return dxfHexRecordType; }
};

// A record holding one number. The five numeric value kinds share this one class; their
// names below say which value member and which reader and writer each one uses.
template <typename T, int TypeId>
class dxfNumberRecord : public dxfRecord {
 public:
  dxfNumberRecord(int code, T v = 0) : dxfRecord(code), value(v) {}
  int typeId() const override { return TypeId; }
  void setValue(const dxfRecordValue& v, dxfMemHandler*) override { value = member(v); }
  void getValue(dxfRecordValue& v) const override { member(v) = value; }
  dxfRecord* copy(dxfMemHandler* pool) const override;
  bool read(dxfInput& in) override;
  bool write(dxfOutput& out) const override;
  void printValue() const override;

 private:
  template <typename Value>
  static auto& member(Value& v) {
    if constexpr (TypeId == dxfInt8RecordType) return v.i8;
    else if constexpr (TypeId == dxfInt16RecordType) return v.i16;
    else if constexpr (TypeId == dxfInt32RecordType) return v.i32;
    else return v.f;
  }
  T value;
};

using dxfFloatRecord = dxfNumberRecord<double, dxfFloatRecordType>;
using dxfDoubleRecord = dxfNumberRecord<double, dxfDoubleRecordType>;
using dxfInt8Record = dxfNumberRecord<int8_t, dxfInt8RecordType>;
using dxfInt16Record = dxfNumberRecord<int16_t, dxfInt16RecordType>;
using dxfInt32Record = dxfNumberRecord<int32_t, dxfInt32RecordType>;

extern template class dxfNumberRecord<double, dxfFloatRecordType>;
extern template class dxfNumberRecord<double, dxfDoubleRecordType>;
extern template class dxfNumberRecord<int8_t, dxfInt8RecordType>;
extern template class dxfNumberRecord<int16_t, dxfInt16RecordType>;
extern template class dxfNumberRecord<int32_t, dxfInt32RecordType>;
