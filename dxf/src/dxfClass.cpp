/*
 * Represents one CLASS entry. It takes the entry's fixed groups through takeRecord, keeps all
 * other groups in the generic record holder, and collects any extended-data blocks that follow.
 * Strings are allocated from the pool they were read or copied with, and that pool is remembered
 * in ownPool so the destructor frees them there. read runs the holder's reader, then loops over
 * groups until a 0 group, creating a block for each 1001, skipping other values, and finally
 * putting the 0 back for the caller. write emits the fixed groups, with defaults for missing
 * names, then the holder's groups, then the blocks.
 */
#include "dxf/dxfClass.h"

#include <new>

#include "dxf/dxfCommonPart.h"
#include "dxf/dxfInput.h"
#include "dxf/dxfModel.h"
#include "dxf/dxfOutput.h"
#include "dxf/util/dxfMemHandler.h"

dxfClass::dxfClass(int sep0, int sep1, int sep2) : dxfRecordHolder(sep0, sep1, sep2), xdataBlocks(0) {}

dxfClass::~dxfClass() {
  dxfFreeString(recordName, ownPool);
  dxfFreeString(className, ownPool);
  dxfFreeString(applicationName, ownPool);
  for (int i = 0; i < xdataBlocks.count(); ++i) dxfDestroy(xdataBlocks[i], ownPool);
}

bool dxfClass::takeRecord(int groupCode, const dxfRecordValue& value, dxfMemHandler* pool) {
  // The old text is freed with the current ownPool before ownPool switches to the new pool, so
  // each string is released where it was allocated.
  auto setText = [&](char*& slot) {
    char* copy = dxfCopyString(value.s, pool);
    dxfFreeString(slot, ownPool);
    slot = copy;
    if (pool) ownPool = pool;
    return true;
  };
  switch (groupCode) {
    case 1: return setText(recordName);
    case 2: return setText(className);
    case 3: return setText(applicationName);
    case 90: proxyFlags = value.i32; return true;
    case 91:
      // Group 91 is optional. instanceCountRead records its presence so write emits it only when
      // it was read.
      instanceCount = value.i32;
      instanceCountRead = true;
      return true;
    case 280: wasAProxy = value.i8; return true;
    case 281: isAnEntity = value.i8; return true;
    default: return false;
  }
}

// Returns false for exactly the codes takeRecord claims, so the holder does not write again what
// write has already written.
bool dxfClass::shouldWriteRecord(int groupCode) const {
  switch (groupCode) {
    case 1:
    case 2:
    case 3:
    case 90:
    case 91:
    case 280:
    case 281: return false;
    default: return true;
  }
}

bool dxfClass::read(dxfInput& in) {
  if (!dxfRecordHolder::read(in)) return false;
  dxfMemHandler* pool = in.getMemHandler();
  int code;
  if (!in.readGroupCode(code)) return false;
  // Runs until a 0 group, which begins the next entry.
  while (code != 0) {
    if (code == 1001) {
      const char* name = in.readString();
      if (!name) return false;
      dxfXdata* block = dxfXdata::makeXdata(name, pool);
      if (!block) return false;
      if (pool) ownPool = pool;
      // This bit marks that extended data was read. write only writes blocks when flags is
      // nonzero.
      flags |= 0x2000;
      xdataBlocks.append(block);
      block->read(in);  // a malformed block keeps what it read (see dxfCommonPart::readXdata)
    } else if (!dxfSkipGroupValue(in, code)) {
      return false;
    }
    if (!in.readGroupCode(code)) return false;
  }
  // The 0 that ended this entry is returned to the input, so the caller reads it as the start of
  // the next one.
  in.putBackGroupCode(0);
  return true;
}

bool dxfClass::write(dxfOutput& out) const {
  out.writeGroupCode(0), out.writeString("CLASS");
  // Missing names are written as fixed placeholder texts rather than omitted, so groups 1 to 3 are
  // always present.
  out.writeGroupCode(1), out.writeString(recordName ? recordName : "Default DXF class name");
  out.writeGroupCode(2), out.writeString(className ? className : "Default class name");
  out.writeGroupCode(3), out.writeString(applicationName ? applicationName : "Default app name");
  out.writeGroupCode(90), out.writeInt32(proxyFlags);
  if (instanceCountRead) out.writeGroupCode(91), out.writeInt32(instanceCount);
  out.writeGroupCode(280), out.writeInt8(wasAProxy);
  out.writeGroupCode(281), out.writeInt8(isAnEntity);
  bool ok = dxfRecordHolder::write(out);
  // Blocks follow the holder's records and are skipped entirely if the holder's write failed.
  if (ok && flags != 0)
    for (int i = 0; i < xdataBlocks.count(); ++i) xdataBlocks[i]->write(out);
  return ok;
}

bool dxfClass::copyXdata(dxfClass* target, dxfModel* model) const {
  for (int i = 0; i < xdataBlocks.count(); ++i)
    if (dxfXdata* c = xdataBlocks[i]->copy(model)) target->xdataBlocks.append(c);
  target->flags = flags;
  return true;
}

// The name is ignored, so every class becomes a dxfUnknownClass.
dxfClass* dxfClass::makeClass(const char*, dxfMemHandler* pool) {
  return dxfSinExcepcion([&]() -> dxfClass* { return new (pool) dxfUnknownClass(pool); });
}

dxfClass* dxfUnknownClass::copy(dxfModel* model) const {
  dxfMemHandler* pool = model ? model->getMemHandler() : nullptr;
  auto* c = dxfNuevo<dxfUnknownClass>(pool, pool);
  if (!c) return nullptr;
  if (pool) c->ownPool = pool;
  // A failure is only remembered here: names and scalar fields are still filled in before the
  // object is destroyed.
  bool ok = copyXdata(c, model) && copyRecords(c, pool);
  c->recordName = dxfCopyString(recordName, pool);
  c->className = dxfCopyString(className, pool);
  c->applicationName = dxfCopyString(applicationName, pool);
  c->proxyFlags = proxyFlags;
  c->instanceCount = instanceCount;
  c->instanceCountRead = instanceCountRead;
  c->wasAProxy = wasAProxy;
  c->isAnEntity = isAnEntity;
  if (!ok) {
    dxfDestroy(c, pool);
    return nullptr;
  }
  return c;
}
