/*
 * Provides the base behaviour of objects in the OBJECTS section. Reading passes each group through
 * takeRecord into the shared common data, then reads any trailing XDATA. writeCommon emits the 0
 * name, the handle and the owner braces; a subclass writes its own fields after it, and
 * dxfObject::write finishes with the kept records and XDATA. makeObject picks the class by object
 * name and falls back to dxfUnknownObject, which keeps every group as read. recordPool holds the
 * last pool seen and is the one the destructor frees the common data with.
 */
#include "dxf/objects/dxfObject.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "dxf/dxfInput.h"
#include "dxf/dxfModel.h"
#include "dxf/dxfOutput.h"
#include "dxf/objects/dxfDictionary.h"
#include "dxf/objects/dxfGroup.h"
#include "dxf/objects/dxfXrecord.h"
#include "dxf/util/dxfMemHandler.h"

dxfObject::dxfObject(int sep0, int sep1, int sep2) : dxfRecordHolder(sep0, sep1, sep2) {}

// The common data is released with recordPool, which takeRecord, read and copyCommon update to the
// latest non-null pool.
dxfObject::~dxfObject() { common.clear(recordPool); }

bool dxfObject::takeRecord(int groupCode, const dxfRecordValue& value, dxfMemHandler* pool) {
  // A null pool leaves the previously recorded pool in place.
  if (pool) recordPool = pool;
  return common.take(groupCode, value, pool, objectFlags);
}

// Codes 0 and 5 come from writeCommon. A 100 marker is written from kept records only for unknown
// objects, because known subclasses write their own marker.
bool dxfObject::shouldWriteRecord(int groupCode) const {
  if (groupCode == 0 || groupCode == 5) return false;
  if (groupCode == 100) return isOfType(dxfUnknownObjectType);
  return true;
}

bool dxfObject::read(dxfInput& in) {
  // The order matters: first the object's groups, then endRead closes the common data, and only
  // after that can the single group code read below start the XDATA.
  if (!dxfRecordHolder::read(in)) return false;
  common.endRead();
  dxfMemHandler* pool = in.getMemHandler();
  if (pool) recordPool = pool;
  int code;
  // Only XDATA blocks follow the object's own groups (an XRECORD item may begin with 1).
  return in.readGroupCode(code) && common.readXdata(in, code, true, pool, objectFlags);
}

bool dxfObject::writeCommon(dxfOutput& out) const {
  bool ok = out.writeGroupCode(0) && out.writeString(getObjectName());
  // The handle is written only when the object holds a group 5 record.
  if (const char* handle = getRecordString(5)) out.writeGroupCode(5), out.writeString(handle);
  common.writeBracesAndOwner(out, objectFlags, false);
  return ok;
}

bool dxfObject::write(dxfOutput& out) const {
  // XDATA is written only after every kept record was written without error.
  bool ok = dxfRecordHolder::write(out);
  return ok && common.writeXdata(out);
}

// Flags and common data are copied, and the copy takes the model's pool when there is one. This
// method always returns true.
bool dxfObject::copyCommon(dxfObject* d, dxfModel* model) const {
  dxfMemHandler* pool = model ? model->getMemHandler() : nullptr;
  if (pool) d->recordPool = pool;
  d->objectFlags = objectFlags;
  common.copyTo(d->common, model);
  return true;
}

bool dxfObject::copyRecords(dxfObject* d, dxfModel* model) const {
  return dxfRecordHolder::copyRecords(d, model ? model->getMemHandler() : nullptr);
}

// Names must match exactly, including case. A null or unmatched name yields a dxfUnknownObject
// that keeps that name.
dxfObject* dxfObject::makeObject(const char* name, dxfMemHandler* pool) {
  return dxfSinExcepcion([&]() -> dxfObject* {
    if (name && std::strcmp(name, "GROUP") == 0) return new (pool) dxfGroup(pool);
    if (name && std::strcmp(name, "DICTIONARY") == 0) return new (pool) dxfDictionary(pool);
    if (name && std::strcmp(name, "XRECORD") == 0) return new (pool) dxfXrecord(pool);
    return new (pool) dxfUnknownObject(name, pool);
  });
}

dxfUnknownObject::dxfUnknownObject(const char* n, dxfMemHandler* p) : dxfObject(0, 0, 0), pool(p) {
  // The name is copied into the pool and freed in the destructor through the same pool.
  name = dxfCopyString(n, pool);
}

dxfUnknownObject::~dxfUnknownObject() { dxfFreeString(name, pool); }

// An unknown object has no fields of its own: after the header come all kept groups, its 100
// markers included, then the XDATA.
bool dxfUnknownObject::write(dxfOutput& out) const {
  if (!writeCommon(out)) return false;
  return dxfObject::write(out);
}

dxfObject* dxfUnknownObject::copy(dxfModel* model) const {
  dxfMemHandler* p = model ? model->getMemHandler() : nullptr;
  // The copy keeps the same name, then takes the common data and the kept records. A failure in
  // either destroys it.
  auto* c = dxfNuevo<dxfUnknownObject>(p, name, p);
  if (!c) return nullptr;
  if (!copyCommon(c, model) || !copyRecords(c, model)) {
    dxfDestroy(c, p);
    return nullptr;
  }
  return c;
}

bool dxfObject::shouldWriteKept(const dxfRecord* record, bool firstOfCode) const {
  const int c = record->getGroupCode();
  // The first group 5 is the handle that writeCommon already wrote, so only later group 5 records
  // are written, as data.
  if (c == 5) return !firstOfCode;
  return shouldWriteRecord(c);
}
