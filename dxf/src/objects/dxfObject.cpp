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

dxfObject::dxfObject(int sep0, int sep1, int sep2)
    : dxfRecordHolder(sep0, sep1, sep2), reactors(0), dictionaryHandles(0), xdataBlocks(0) {}

dxfObject::~dxfObject() {
  std::free(ownerHandle);
  for (int i = 0; i < reactors.count(); ++i) dxfFreeString(reactors[i], ownPool);
  for (int i = 0; i < dictionaryHandles.count(); ++i) dxfFreeString(dictionaryHandles[i], ownPool);
  for (int i = 0; i < xdataBlocks.count(); ++i) dxfDestroy(xdataBlocks[i], ownPool);
}

void dxfObject::setOwner(const char* text) {
  if (!text) return;
  char* copy = strdup(text);
  if (!copy) return;
  std::free(ownerHandle);
  ownerHandle = copy;
}

bool dxfObject::takeRecord(int groupCode, const dxfRecordValue& value, dxfMemHandler* pool) {
  if (pool) ownPool = pool;
  switch (groupCode) {
    case 102:
      inGroup102 = !inGroup102;
      return true;
    case 330:
      if (inGroup102) {
        objectFlags |= reactorsFlag;
        reactors.append(dxfCopyString(value.s ? value.s : "", pool));
        return true;
      }
      if (!(objectFlags & ownerReadFlag)) {
        objectFlags |= ownerReadFlag;
        setOwner(value.s);
        return true;
      }
      return false;
    case 360:
      if (inGroup102) {
        objectFlags |= dictionaryFlag;
        dictionaryHandles.append(dxfCopyString(value.s ? value.s : "", pool));
        return true;
      }
      return false;
    case 5:
      objectFlags |= handleFlag;
      return false;
    default:
      return false;
  }
}

bool dxfObject::shouldWriteRecord(int groupCode) const {
  if (groupCode == 0 || groupCode == 5) return false;
  if (groupCode == 100) return isOfType(dxfUnknownObjectType);
  return true;
}

bool dxfObject::read(dxfInput& in) {
  if (!dxfRecordHolder::read(in)) return false;
  inGroup102 = false;  // braces never reach beyond the element
  dxfMemHandler* pool = in.getMemHandler();
  int code;
  if (!in.readGroupCode(code)) return false;
  for (;;) {
    if (code == 0 || code == 1) {
      in.putBackGroupCode(code);
      return true;
    }
    if (code != 1001) return false;  // only XDATA blocks follow the object's own groups
    const char* name = in.readString();
    if (!name) return false;
    dxfXdata* block = dxfXdata::makeXdata(name, pool);
    if (!block) return false;
    if (pool) ownPool = pool;
    objectFlags |= xdataFlag;
    xdataBlocks.append(block);
    if (!block->read(in)) return false;
    if (!in.readGroupCode(code)) return false;
  }
}

bool dxfObject::writeCommon(dxfOutput& out) {
  bool ok = out.writeGroupCode(0) && out.writeString(getObjectName());
  if (const char* handle = getRecordString(5)) out.writeGroupCode(5), out.writeString(handle);
  if (objectFlags & reactorsFlag) {
    out.writeGroupCode(102), out.writeString("{ACAD_REACTORS");
    for (int i = 0; i < reactors.count(); ++i) out.writeGroupCode(330), out.writeString(reactors[i]);
    out.writeGroupCode(102), out.writeString("}");
  }
  if (objectFlags & dictionaryFlag) {
    out.writeGroupCode(102), out.writeString("{ACAD_XDICTIONARY");
    for (int i = 0; i < dictionaryHandles.count(); ++i)
      out.writeGroupCode(360), out.writeString(dictionaryHandles[i]);
    out.writeGroupCode(102), out.writeString("}");
  }
  if (ownerHandle && *ownerHandle) out.writeGroupCode(330), out.writeString(ownerHandle);
  return ok;
}

bool dxfObject::write(dxfOutput& out) {
  bool ok = dxfRecordHolder::write(out);
  if (!ok) return false;
  for (int i = 0; i < xdataBlocks.count(); ++i)
    if (!xdataBlocks[i]->write(out)) ok = false;
  return ok;
}

bool dxfObject::copyCommon(dxfObject* d, dxfModel* model) const {
  dxfMemHandler* pool = model ? model->getMemHandler() : nullptr;
  if (pool) d->ownPool = pool;
  d->objectFlags = objectFlags;
  d->setOwner(ownerHandle);
  for (int i = 0; i < reactors.count(); ++i) d->reactors.append(dxfCopyString(reactors[i], pool));
  for (int i = 0; i < dictionaryHandles.count(); ++i)
    d->dictionaryHandles.append(dxfCopyString(dictionaryHandles[i], pool));
  for (int i = 0; i < xdataBlocks.count(); ++i)
    if (dxfXdata* c = xdataBlocks[i]->copy(model)) d->xdataBlocks.append(c);
  return true;
}

bool dxfObject::copyRecords(dxfObject* d, dxfModel* model) const {
  return dxfRecordHolder::copyRecords(d, model ? model->getMemHandler() : nullptr);
}

void dxfObject::registerHandle(dxfModel* model) {
  const char* handle = getRecordString(5);
  if (handle && model) model->addReference(handle, this);
}

dxfObject* dxfObject::makeObject(const char* name, dxfMemHandler* pool) {
  try {
    if (name && std::strcmp(name, "GROUP") == 0) return new (pool) dxfGroup(pool);
    if (name && std::strcmp(name, "DICTIONARY") == 0) return new (pool) dxfDictionary(pool);
    if (name && std::strcmp(name, "XRECORD") == 0) return new (pool) dxfXrecord(pool);
    return new (pool) dxfUnknownObject(name, pool);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

dxfUnknownObject::dxfUnknownObject(const char* n, dxfMemHandler* p) : dxfObject(0, 0, 0), pool(p) {
  name = dxfCopyString(n, pool);
}

dxfUnknownObject::~dxfUnknownObject() { dxfFreeString(name, pool); }

bool dxfUnknownObject::write(dxfOutput& out) {
  if (!writeCommon(out)) return false;
  return dxfObject::write(out);
}

dxfObject* dxfUnknownObject::copy(dxfModel* model) const {
  dxfMemHandler* p = model ? model->getMemHandler() : nullptr;
  dxfUnknownObject* c;
  try {
    c = new (p) dxfUnknownObject(name, p);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  if (!copyCommon(c, model) || !copyRecords(c, model)) {
    dxfDestroy(c, p);
    return nullptr;
  }
  return c;
}

bool dxfObject::shouldWriteKept(const dxfRecord* record, bool firstOfCode) const {
  const int c = record->getGroupCode();
  if (c == 5) return !firstOfCode;
  return shouldWriteRecord(c);
}
