/*
 * Maps each DXF group code to a value kind and builds the matching record class. createRecord,
 * makeRecord and readRecord allocate records from a given pool, and readRecordValue reads a raw
 * value of the right kind from the input. String records keep short text inline, shared
 * subclass-marker texts by pointer, and longer text in pool or heap memory, with flags telling
 * dropString what it must free. Number records are one template, explicitly instantiated for the
 * five numeric kinds.
 */
#include "dxf/records/dxfRecord.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <cstring>
#include <new>
#include <type_traits>

#include "dxf/dxfInput.h"
#include "dxf/dxfOutput.h"
#include "dxf/util/dxfMemHandler.h"

namespace {

// Holds one byte per group code from 0 to 1071. The ranges below cover that span with no gaps, so
// every entry is set.
struct KindTable {
  unsigned char kind[1072];
  KindTable() {
    struct Range {
      int from, to, kind;
    };
    static const Range ranges[] = {
        {0, 9, dxfStringValue},      {10, 59, dxfDoubleValue},    {60, 79, dxfInt16Value},
        {80, 89, dxfStringValue},    {90, 99, dxfInt32Value},     {100, 139, dxfStringValue},
        {140, 147, dxfDoubleValue},  {148, 169, dxfStringValue},  {170, 178, dxfInt16Value},
        {179, 209, dxfStringValue},  {210, 210, dxfDoubleValue},  {211, 219, dxfStringValue},
        {220, 220, dxfDoubleValue},  {221, 229, dxfStringValue},  {230, 230, dxfDoubleValue},
        {231, 269, dxfStringValue},  {270, 275, dxfInt8Value},    {276, 279, dxfStringValue},
        {280, 289, dxfInt8Value},    {290, 309, dxfStringValue},  {310, 369, dxfHexValue},
        {370, 389, dxfInt16Value},   {390, 399, dxfHexValue},     {400, 409, dxfInt16Value},
        {410, 1039, dxfStringValue}, {1040, 1040, dxfFloatValue}, {1041, 1059, dxfStringValue},
        {1060, 1070, dxfInt16Value}, {1071, 1071, dxfInt32Value},
    };
    // Each range fills its codes. For example, 1040 becomes a float, 1041 to 1059 become strings,
    // and 1071 becomes a 32-bit integer.
    for (const Range& r : ranges)
      for (int c = r.from; c <= r.to; ++c) kind[c] = static_cast<unsigned char>(r.kind);
  }
};

// Subclass markers (group 100) are a few texts repeated in every element: a record of one
// of these points at the text below instead of holding a copy. Sorted for the search.
const char* sharedMarker(const char* text) {
  // The list must stay sorted in strcmp order, because lower_bound below finds entries by binary
  // search.
  static const char* const markers[] = {
      "AcDb2dPolyline",
      "AcDb2dVertex",
      "AcDb3dPolyline",
      "AcDb3dPolylineVertex",
      "AcDbArc",
      "AcDbAttribute",
      "AcDbAttributeDefinition",
      "AcDbBlockBegin",
      "AcDbBlockEnd",
      "AcDbBlockReference",
      "AcDbBlockTableRecord",
      "AcDbCircle",
      "AcDbDictionary",
      "AcDbDimStyleTableRecord",
      "AcDbEllipse",
      "AcDbEntity",
      "AcDbFace",
      "AcDbFaceRecord",
      "AcDbGroup",
      "AcDbHatch",
      "AcDbLayerTableRecord",
      "AcDbLine",
      "AcDbLinetypeTableRecord",
      "AcDbMInsertBlock",
      "AcDbMText",
      "AcDbPoint",
      "AcDbPolyFaceMesh",
      "AcDbPolyFaceMeshVertex",
      "AcDbPolygonMesh",
      "AcDbPolygonMeshVertex",
      "AcDbPolyline",
      "AcDbRegAppTableRecord",
      "AcDbSpline",
      "AcDbSymbolTable",
      "AcDbSymbolTableRecord",
      "AcDbText",
      "AcDbTextStyleTableRecord",
      "AcDbTrace",
      "AcDbVertex",
      "AcDbViewportTableRecord",
      "AcDbXrecord",
  };
  const auto* end = std::end(markers);
  // lower_bound gives the first entry not less than the text. It is a match only if the two
  // compare equal, so "AcDbLin" lands on "AcDbLine" and returns nullptr.
  const auto* at = std::lower_bound(std::begin(markers), end, text,
                                    [](const char* a, const char* b) { return std::strcmp(a, b) < 0; });
  // The returned pointer refers to static text, which a record may point at without owning it.
  return at != end && std::strcmp(*at, text) == 0 ? *at : nullptr;
}

}  // namespace

// The table is built once, on the first call. Codes outside 0..1071, negative ones included, are
// treated as strings.
int dxfRecord::getValueType(int code) {
  static const KindTable table;
  if (code < 0 || code > 1071) return dxfStringValue;
  return table.kind[code];
}

// The record class follows the value kind. For example, 40 makes a double record, 70 an int16
// record, 330 a hex record, and 1 a string record.
dxfRecord* dxfRecord::createRecord(int code, dxfMemHandler* pool) {
  return dxfSinExcepcion([&]() -> dxfRecord* {
    switch (getValueType(code)) {
      case dxfFloatValue: return new (pool) dxfFloatRecord(code);
      case dxfDoubleValue: return new (pool) dxfDoubleRecord(code);
      case dxfInt8Value: return new (pool) dxfInt8Record(code);
      case dxfInt16Value: return new (pool) dxfInt16Record(code);
      case dxfInt32Value: return new (pool) dxfInt32Record(code);
      case dxfHexValue: return new (pool) dxfHexRecord(code);
      default: return new (pool) dxfStringRecord(code);
    }
  });
}

dxfRecord* dxfRecord::makeRecord(int code, const dxfRecordValue& value, dxfMemHandler* pool) {
  dxfRecord* r = createRecord(code, pool);
  // A null record is returned as is, without a value being set.
  if (r) r->setValue(value, pool);
  return r;
}

// The float and double kinds both read into value.f. Hex codes, such as 330, have no case here and
// are read as text.
bool dxfRecord::readRecordValue(dxfInput& in, int code, dxfRecordValue& value) {
  switch (getValueType(code)) {
    case dxfFloatValue: return in.readFloat(value.f);
    case dxfDoubleValue: return in.readDouble(value.f);
    case dxfInt8Value: return in.readInt8(value.i8);
    case dxfInt16Value: return in.readInt16(value.i16);
    case dxfInt32Value: return in.readInt32(value.i32);
    default: value.s = in.readString(); return value.s != nullptr;
  }
}

// The value is read into a record made in the input's pool. If that read fails, the record is
// destroyed and nullptr is returned.
dxfRecord* dxfRecord::readRecord(dxfInput& in) {
  int code;
  if (!in.readGroupCode(code)) return nullptr;
  dxfMemHandler* pool = in.getMemHandler();
  dxfRecord* r = createRecord(code, pool);
  if (!r) return nullptr;
  if (!r->read(in)) {
    dxfDestroy(r, pool);
    return nullptr;
  }
  return r;
}

// Only the group code is written here; each subclass then writes its value.
bool dxfRecord::write(dxfOutput& out) const { return out.writeGroupCode(groupCode); }

void dxfRecord::print() const { std::printf("rec: %d\n", groupCode); }

// ---------------------------------------------------------------- strings

dxfStringRecord::~dxfStringRecord() { dropString(); }

// Only heap text is freed. Pool text and shared markers are left alone, and inline text needs no
// release.
void dxfStringRecord::dropString() {
  if (heapString) std::free(const_cast<char*>(str));
  str = nullptr;
  heapString = false;
  shortText = false;
}

// A null text clears the record and returns false. Otherwise the text goes into one of three
// stores: a shared marker, the inline buffer, or fresh memory.
bool dxfStringRecord::setString(const char* text, dxfMemHandler* pool) {
  if (!text) {
    dropString();
    return false;
  }
  // Only group 100 uses shared markers. "AcDbLine" becomes a pointer into the table, with
  // heapString false so dropString never frees it.
  if (groupCode == 100) {
    if (const char* shared = sharedMarker(text)) {
      dropString();
      str = shared;
      return true;
    }
  }
  const size_t length = std::strlen(text);
  // The text fits inline when its length plus the terminator fits in the buffer.
  if (length < sizeof inside) {
    char copy[sizeof inside];
    std::memcpy(copy, text, length + 1);  // the text may be the record's own
    dropString();
    std::memcpy(inside, copy, length + 1);
    shortText = true;
    return true;
  }
  char* fresh = dxfCopyString(text, pool);  // first: the text may be the record's own
  dropString();
  str = fresh;
  // Text is flagged for freeing only when it came from the heap. Pool text is never freed by
  // dropString. A failed copy leaves the record empty and returns false.
  heapString = str && !pool;
  return str != nullptr;
}

void dxfStringRecord::setValue(const dxfRecordValue& value, dxfMemHandler* pool) { setString(value.s, pool); }

dxfRecord* dxfStringRecord::copy(dxfMemHandler* pool) const {
  auto* r = dxfNuevo<dxfStringRecord>(pool, groupCode);
  if (!r) return nullptr;
  // A record with no text copies as an empty record and still succeeds.
  if (getString() && !r->setString(getString(), pool)) {
    dxfDestroy(r, pool);
    return nullptr;
  }
  return r;
}

bool dxfStringRecord::isEndOfSectionRecord() const {
  // The record matches only group 0 with exactly "ENDSEC"; "EOF" below is checked the same way.
  return groupCode == 0 && getString() && std::strcmp(getString(), "ENDSEC") == 0;
}

bool dxfStringRecord::isEndOfFileRecord() const {
  return groupCode == 0 && getString() && std::strcmp(getString(), "EOF") == 0;
}

bool dxfStringRecord::read(dxfInput& in) {
  dropString();
  const char* text = in.readString();
  if (!text) return false;
  // The text is stored with the input's pool. A failed read leaves the record already emptied.
  return setString(text, in.getMemHandler());
}

bool dxfStringRecord::write(dxfOutput& out) const {
  return dxfRecord::write(out) && out.writeString(getString());
}

void dxfStringRecord::printValue() const { std::printf("%s\n", getString() ? getString() : ""); }

// ---------------------------------------------------------------- numbers

template <typename T, int TypeId>
dxfRecord* dxfNumberRecord<T, TypeId>::copy(dxfMemHandler* pool) const {
  // The copy keeps the same group code and value, allocated in the given pool.
  return dxfSinExcepcion([&]() -> dxfRecord* { return new (pool) dxfNumberRecord(groupCode, value); });
}

template <typename T, int TypeId>
bool dxfNumberRecord<T, TypeId>::read(dxfInput& in) {
  // The branch is chosen at compile time, so each instantiation contains only its own read call.
  if constexpr (TypeId == dxfFloatRecordType) return in.readFloat(value);
  else if constexpr (TypeId == dxfDoubleRecordType) return in.readDouble(value);
  else if constexpr (TypeId == dxfInt8RecordType) return in.readInt8(value);
  else if constexpr (TypeId == dxfInt16RecordType) return in.readInt16(value);
  else return in.readInt32(value);
}

template <typename T, int TypeId>
bool dxfNumberRecord<T, TypeId>::write(dxfOutput& out) const {
  if (!dxfRecord::write(out)) return false;
  // Float and double have their own writers. Every integer kind, int8 and int16 included, is
  // written through writeInt32.
  if constexpr (TypeId == dxfFloatRecordType) return out.writeFloat(value);
  else if constexpr (TypeId == dxfDoubleRecordType) return out.writeDouble(value);
  else return out.writeInt32(value);
}

template <typename T, int TypeId>
void dxfNumberRecord<T, TypeId>::printValue() const {
  // %.17g prints enough digits to restore the exact double.
  if constexpr (std::is_floating_point_v<T>) std::printf("%.17g\n", static_cast<double>(value));
  else std::printf("%d\n", static_cast<int>(value));
}

// The float kind keeps its value in a double, just as dxfRecordValue keeps floats and doubles in
// the same member f.
template class dxfNumberRecord<double, dxfFloatRecordType>;
template class dxfNumberRecord<double, dxfDoubleRecordType>;
template class dxfNumberRecord<int8_t, dxfInt8RecordType>;
template class dxfNumberRecord<int16_t, dxfInt16RecordType>;
template class dxfNumberRecord<int32_t, dxfInt32RecordType>;
