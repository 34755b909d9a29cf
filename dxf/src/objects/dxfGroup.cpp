/*
 * Reads, writes and copies a GROUP object, whose description (300), unnamed flag (70), selectable
 * flag (71) and list of 340 handle records live in fields rather than among the kept records.
 * While reading, takeRecord routes those codes into the fields and passes every other code to
 * dxfObject. When writing, shouldWriteRecord keeps the generic writer away from those codes, and
 * write emits them itself in a fixed order. The group owns its handle records and releases them
 * through its pool. copy builds a new group in the target model's pool and discards it if any part
 * fails.
 */
#include "dxf/objects/dxfGroup.h"

#include <new>

#include "dxf/dxfInput.h"
#include "dxf/dxfModel.h"
#include "dxf/dxfOutput.h"
#include "dxf/util/dxfMemHandler.h"

// recordPool is set to the same pool so that the common data freed in ~dxfObject goes back to the
// pool it came from.
dxfGroup::dxfGroup(dxfMemHandler* p) : dxfObject(0, 0, 1001), pool(p), description(300), handles(4) {
  recordPool = p;
}

dxfGroup::~dxfGroup() { destroyHandles(); }

// Each handle record is released through the group's pool. Setting the count to zero makes a
// second call, such as read followed by the destructor, a no-op rather than a double release.
void dxfGroup::destroyHandles() {
  for (int i = 0; i < handles.count(); ++i) dxfDestroy(handles[i], pool);
  handles.setCount(0);
}

// Earlier handles are dropped first, so a group can be read again without leaking. The list is
// reset to 1024 slots before dxfObject::read feeds takeRecord, then trimmed to the number of 340
// groups actually read.
bool dxfGroup::read(dxfInput& in) {
  destroyHandles();
  handles.reset(1024);
  const bool ok = dxfObject::read(in);
  handles.shrink();
  return ok;
}

bool dxfGroup::takeRecord(int groupCode, const dxfRecordValue& value, dxfMemHandler* p) {
  switch (groupCode) {
    // A null text is stored as an empty string.
    case 300: description.setString(value.s ? value.s : "", p); return true;
    case 340: {
      auto* r = dxfNuevo<dxfStringRecord>(p, 340);
      if (!r) return false;  // kept as a plain record instead
      r->setString(value.s ? value.s : "", p);
      handles.append(r);
      return true;
    }
    // The marker is not kept, only a flag noting it was present. write emits "AcDbGroup" in any
    // case.
    case 100: objectFlags |= subclassMarkersFlag; return true;
    // Only the low byte of the 16-bit value is kept, so 1 stays 1 and 256 becomes 0.
    case 70: unnamed = static_cast<int8_t>(value.i16); return true;
    case 71: selectable = static_cast<int8_t>(value.i16); return true;
    default: return dxfObject::takeRecord(groupCode, value, p);
  }
}

// write() emits these five codes from the fields. Returning false here stops dxfObject::write from
// writing them a second time from kept records.
bool dxfGroup::shouldWriteRecord(int groupCode) const {
  switch (groupCode) {
    case 70:
    case 71:
    case 100:
    case 300:
    case 340: return false;
    default: return dxfObject::shouldWriteRecord(groupCode);
  }
}

// Output order: the 0/5/owner header, the marker, 300, 70, 71, each 340 in read order, and finally
// the kept records and XDATA through dxfObject::write.
bool dxfGroup::write(dxfOutput& out) const {
  if (!writeCommon(out)) return false;
  // Other programs expect the subclass marker whether or not the file had it.
  if (!out.writeGroupCode(100) || !out.writeString("AcDbGroup")) return false;
  if (!description.write(out)) return false;
  if (!out.writeGroupCode(70) || !out.writeInt8(unnamed)) return false;
  if (!out.writeGroupCode(71) || !out.writeInt8(selectable)) return false;
  for (int i = 0; i < handles.count(); ++i)
    if (!handles[i]->write(out)) return false;
  return dxfObject::write(out);
}

// An out-of-range index, negative or at least the count, yields nullptr instead of failing.
dxfStringRecord* dxfGroup::getHandleRecord(int index) const {
  if (index < 0 || index >= handles.count()) return nullptr;
  return handles[index];
}

// The record is made with plain new and its text copied without a pool. A null handle becomes
// empty text.
void dxfGroup::addHandle(const char* handle) {
  auto* r = new dxfStringRecord(340);
  r->setString(handle ? handle : "", nullptr);
  handles.append(r);
}

dxfObject* dxfGroup::copy(dxfModel* model) const {
  // With no model the pool is null, and the copy and its parts come from the heap.
  dxfMemHandler* p = model ? model->getMemHandler() : nullptr;
  auto* c = dxfNuevo<dxfGroup>(p, p);
  if (!c) return nullptr;
  c->unnamed = unnamed;
  c->selectable = selectable;
  // The description is copied only when it has text. Otherwise it stays as the constructor made
  // it.
  if (const char* text = description.getString()) c->description.setString(text, p);
  bool ok = true;
  // The loop stops at the first handle that fails to copy. The partial group is then destroyed
  // below.
  for (int i = 0; ok && i < handles.count(); ++i) {
    auto* r = static_cast<dxfStringRecord*>(handles[i]->copy(p));
    if (r) c->handles.append(r);
    else ok = false;
  }
  if (!ok || !copyCommon(c, model) || !copyRecords(c, model)) {
    dxfDestroy(c, p);
    return nullptr;
  }
  return c;
}
