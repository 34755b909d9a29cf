/*
 * Holds the symbol tables of a DXF file. A dxfTable reads its own header groups and then builds
 * one entry per table record through makeTableEntry, which picks the LAYER, BLOCK_RECORD or APPID
 * subclass and falls back to dxfUnknownTable. Entries receive each group through takeRecord:
 * subclasses move the groups they understand into fields and pass the rest on to
 * dxfTableEntry::takeRecord. On write, each subclass emits the shared head with writeCommon, then
 * its own fields, then writeRest. shouldWriteRecord keeps field groups from being written a second
 * time.
 */
#include "dxf/tables/dxfTable.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "dxf/dxfInput.h"
#include "dxf/dxfLayer.h"
#include "dxf/dxfModel.h"
#include "dxf/dxfOutput.h"
#include "dxf/util/dxfAssert.h"
#include "dxf/util/dxfMemHandler.h"

namespace {
// Shared default linetype for layers. It is not a heap copy, so each free or replace of a layer's
// linetype first checks that the pointer is not this array.
char continuous[] = "Continuous";

// Replaces a string owned by an entry: the old one is freed when it is a heap copy.
void replaceString(char*& slot, const char* text, dxfMemHandler* pool, dxfMemHandler*& slotPool) {
  char* copy = dxfCopyString(text, pool);
  // Only a failed copy of a non-null text returns early, and it leaves the old string and its pool
  // untouched.
  if (text && !copy) return;
  dxfFreeString(slot, slotPool);
  slot = copy;
  if (pool) slotPool = pool;
}
}  // namespace

// ---------------------------------------------------------------- common part

dxfTableEntry::dxfTableEntry() : dxfRecordHolder(0, 0, 1001) {}

dxfTableEntry::~dxfTableEntry() { common.clear(recordPool); }

// A null handle changes nothing. Otherwise the owner is rewritten only when it differs, and
// ownerSetFlag is set either way.
void dxfTableEntry::stampOwner(const char* tableHandle) {
  if (!tableHandle) return;
  if (!getOwner() || std::strcmp(getOwner(), tableHandle) != 0) setOwner(tableHandle);
  flags |= ownerSetFlag;
}

bool dxfTableEntry::takeRecord(int groupCode, const dxfRecordValue& value, dxfMemHandler* pool) {
  if (pool) recordPool = pool;
  // Group 100 only records that subclass markers were present, and it returns false without going
  // into common.
  if (groupCode == 100) {
    markers = true;
    return false;
  }
  return common.take(groupCode, value, pool, flags);
}

// writeCommon writes groups 0 and 5 itself, so their kept copies are skipped. Group 100 is written
// back only for unknown tables, because the known types write their own markers when markers is
// set.
bool dxfTableEntry::shouldWriteRecord(int groupCode) const {
  if (groupCode == 0 || groupCode == 5) return false;
  if (groupCode == 100) return isOfType(dxfUnknownTableType);
  return true;
}

bool dxfTableEntry::read(dxfInput& in) {
  // Cleared first, so markers reflects only the groups of this read.
  markers = false;
  if (!dxfRecordHolder::read(in)) return false;
  common.endRead();
  dxfMemHandler* pool = in.getMemHandler();
  if (pool) recordPool = pool;
  int code;
  // Only XDATA blocks follow the entry's own groups, each up to the next 0 or 1001.
  return in.readGroupCode(code) && common.readXdata(in, code, false, pool, flags);
}

// Writes the group 0 type name, then the kept group-5 handle when there is one, then the common
// braces and owner. Only the result of the type-name pair is returned.
bool dxfTableEntry::writeCommon(dxfOutput& out) const {
  bool ok = out.writeGroupCode(0) && out.writeString(getTableName());
  if (const char* handle = getRecordString(5)) out.writeGroupCode(5), out.writeString(handle);
  common.writeBracesAndOwner(out, flags, false);
  return ok;
}

bool dxfTableEntry::writeRest(dxfOutput& out) const {
  return dxfRecordHolder::write(out) && common.writeXdata(out);
}

// t switches to the model's pool only when the model has one; this always returns true.
bool dxfTableEntry::copyCommon(dxfTableEntry* t, dxfModel* model) const {
  dxfMemHandler* pool = model ? model->getMemHandler() : nullptr;
  if (pool) t->recordPool = pool;
  t->flags = flags;
  common.copyTo(t->common, model);
  return true;
}

// Entries are placed with the pool's operator new. Any other type name, including null, becomes a
// dxfUnknownTable that receives the name as given.
dxfTableEntry* dxfTableEntry::makeTableEntry(const char* tableName, dxfMemHandler* pool) {
  return dxfSinExcepcion([&]() -> dxfTableEntry* {
    const char* n = tableName ? tableName : "";
    if (std::strcmp(n, "LAYER") == 0) return new (pool) dxfLayerTable();
    if (std::strcmp(n, "BLOCK_RECORD") == 0) return new (pool) dxfBlockRecordTable();
    if (std::strcmp(n, "APPID") == 0) return new (pool) dxfAPPIDTable();
    return new (pool) dxfUnknownTable(tableName, pool);
  });
}

namespace {
// Finishes a copy: common part and kept records, or destroys it.
dxfTableEntry* finishCopy(const dxfTableEntry* source, dxfTableEntry* c, dxfModel* model) {
  // On failure the half-built copy is destroyed with the model's pool, so callers get either a
  // complete entry or null.
  dxfMemHandler* pool = model ? model->getMemHandler() : nullptr;
  if (!source->copyCommon(c, model) || !source->copyRecords(c, pool)) {
    dxfDestroy(c, pool);
    return nullptr;
  }
  return c;
}
}  // namespace

// ---------------------------------------------------------------- LAYER

dxfLayerTable::dxfLayerTable() : linetype(continuous) {}

dxfLayerTable::~dxfLayerTable() {
  dxfFreeString(layerName, namePool);
  if (linetype != continuous) dxfFreeString(linetype, namePool);
  dxfFreeString(plotStyle, namePool);
}

void dxfLayerTable::setLayerName(const char* n, dxfMemHandler* pool) {
  replaceString(layerName, n, pool, namePool);
}

// The entry keeps the signed number, while the linked layer gets its magnitude: -7 is stored as -7
// here and passed as 7 to the layer.
void dxfLayerTable::setColorNumber(int16_t colour) {
  colorNumber = colour;
  if (layer) layer->setColorNumber(static_cast<int16_t>(colour < 0 ? -colour : colour));
}

void dxfLayerTable::linkLayer(dxfModel* model) {
  // Links at most once, and only when both a name and a model exist.
  if (layer || !layerName || !model) return;
  layer = model->addLayer(layerName, static_cast<int16_t>(colorNumber < 0 ? -colorNumber : colorNumber), 0);
}

bool dxfLayerTable::takeRecord(int groupCode, const dxfRecordValue& value, dxfMemHandler* pool) {
  switch (groupCode) {
    case 2: setLayerName(value.s, pool); return true;
    case 6: {
      // Works like replaceString, except that the shared continuous array is never freed.
      char* copy = dxfCopyString(value.s, pool);
      if (value.s && !copy) return true;
      if (linetype != continuous) dxfFreeString(linetype, namePool);
      linetype = copy;
      if (pool) namePool = pool;
      return true;
    }
    case 62: setColorNumber(value.i16); return true;
    case 70: layerFlags = value.i16; return true;
    // Unlike the base class, this returns true, since write emits the layer's markers itself.
    case 100: markers = true; return true;
    case 370: lineweight = value.i16; return true;
    case 390: replaceString(plotStyle, value.s, pool, namePool); return true;
    default: return dxfTableEntry::takeRecord(groupCode, value, pool);
  }
}

bool dxfLayerTable::shouldWriteRecord(int groupCode) const {
  // Each group held in a field is left out of the kept records, so write does not emit it twice.
  switch (groupCode) {
    case 2:
    case 6:
    case 62:
    case 70:
    case 100:
    case 370:
    case 390: return false;
    default: return dxfTableEntry::shouldWriteRecord(groupCode);
  }
}

// Linking waits until every group has been taken, because it needs both the name and the colour.
bool dxfLayerTable::read(dxfInput& in) {
  if (!dxfTableEntry::read(in)) return false;
  linkLayer(in.getModel());
  return true;
}

bool dxfLayerTable::write(dxfOutput& out) const {
  // Fields follow in the fixed order 70, 6, 370, 390, 2, 62, and a null plot style or name is
  // skipped.
  writeCommon(out);
  if (markers) {
    out.writeGroupCode(100), out.writeString("AcDbSymbolTableRecord");
    out.writeGroupCode(100), out.writeString("AcDbLayerTableRecord");
  }
  out.writeGroupCode(70), out.writeInt16(layerFlags);
  out.writeGroupCode(6), out.writeString(linetype);
  out.writeGroupCode(370), out.writeInt16(lineweight);
  if (plotStyle) out.writeGroupCode(390), out.writeString(plotStyle);
  if (layerName) out.writeGroupCode(2), out.writeString(layerName);
  out.writeGroupCode(62), out.writeInt16(colorNumber);
  return writeRest(out);
}

dxfTableEntry* dxfLayerTable::copy(dxfModel* model) const {
  dxfMemHandler* pool = model ? model->getMemHandler() : nullptr;
  auto* c = dxfNuevo<dxfLayerTable>(pool);
  if (!c) return nullptr;
  c->markers = markers;
  c->colorNumber = colorNumber;
  c->setLayerName(layerName, pool);
  // A linetype still pointing at continuous is left at the copy's own default, which is the same
  // shared array.
  if (linetype != continuous) {
    c->linetype = dxfCopyString(linetype, pool);
    if (pool) c->namePool = pool;
  }
  if (plotStyle) replaceString(c->plotStyle, plotStyle, pool, c->namePool);
  c->layerFlags = layerFlags;
  c->lineweight = lineweight;
  // The copy is linked by name to the target model's layer, as linkLayer does after a read.
  if (model && layerName)
    c->layer =
        model->addLayer(layerName, static_cast<int16_t>(colorNumber < 0 ? -colorNumber : colorNumber), 0);
  return finishCopy(this, c, model);
}

// ---------------------------------------------------------------- BLOCK_RECORD

dxfBlockRecordTable::~dxfBlockRecordTable() {
  dxfFreeString(blockName, namePool);
  dxfFreeString(layoutHandle, namePool);
}

void dxfBlockRecordTable::setBlockName(const char* n, dxfMemHandler* pool) {
  replaceString(blockName, n, pool, namePool);
}

void dxfBlockRecordTable::setLayoutHandle(const char* text, dxfMemHandler* pool) {
  replaceString(layoutHandle, text, pool, namePool);
}

bool dxfBlockRecordTable::takeRecord(int groupCode, const dxfRecordValue& value, dxfMemHandler* pool) {
  if (groupCode == 2) {
    setBlockName(value.s, pool);
    return true;
  }
  if (groupCode == 340) {
    setLayoutHandle(value.s, pool);
    return true;
  }
  return dxfTableEntry::takeRecord(groupCode, value, pool);
}

bool dxfBlockRecordTable::write(dxfOutput& out) const {
  writeCommon(out);
  if (markers) {
    out.writeGroupCode(100), out.writeString("AcDbSymbolTableRecord");
    out.writeGroupCode(100), out.writeString("AcDbBlockTableRecord");
  }
  if (blockName) out.writeGroupCode(2), out.writeString(blockName);
  if (layoutHandle) out.writeGroupCode(340), out.writeString(layoutHandle);
  return writeRest(out);
}

dxfTableEntry* dxfBlockRecordTable::copy(dxfModel* model) const {
  dxfMemHandler* pool = model ? model->getMemHandler() : nullptr;
  auto* c = dxfNuevo<dxfBlockRecordTable>(pool);
  if (!c) return nullptr;
  c->markers = markers;
  c->setBlockName(blockName, pool);
  c->setLayoutHandle(layoutHandle, pool);
  return finishCopy(this, c, model);
}

// ---------------------------------------------------------------- APPID

dxfAPPIDTable::~dxfAPPIDTable() { dxfFreeString(applicationName, namePool); }

void dxfAPPIDTable::setApplicationName(const char* n, dxfMemHandler* pool) {
  replaceString(applicationName, n, pool, namePool);
}

bool dxfAPPIDTable::takeRecord(int groupCode, const dxfRecordValue& value, dxfMemHandler* pool) {
  if (groupCode == 2) {
    setApplicationName(value.s, pool);
    return true;
  }
  // seen70 and owner330After70 record whether a 330 group came after the 70 on input. When none
  // did, write appends the kept 330 string after the rest.
  if (groupCode == 70) {
    appFlags = value.i16;
    seen70 = true;
    return true;
  }
  if (groupCode == 330 && seen70) owner330After70 = true;
  return dxfTableEntry::takeRecord(groupCode, value, pool);
}

bool dxfAPPIDTable::shouldWriteRecord(int groupCode) const {
  if (groupCode == 2 || groupCode == 70 || groupCode == 100) return false;
  return dxfTableEntry::shouldWriteRecord(groupCode);
}

bool dxfAPPIDTable::write(dxfOutput& out) const {
  writeCommon(out);
  if (markers) {
    out.writeGroupCode(100), out.writeString("AcDbSymbolTableRecord");
    out.writeGroupCode(100), out.writeString("AcDbRegAppTableRecord");
  }
  out.writeGroupCode(2), out.writeString(applicationName);
  out.writeGroupCode(70), out.writeInt16(appFlags);
  bool ok = writeRest(out);
  const char* kept = getRecordString(330);
  if (!owner330After70 && kept) out.writeGroupCode(330), out.writeString(kept);
  return ok;
}

dxfTableEntry* dxfAPPIDTable::copy(dxfModel* model) const {
  dxfMemHandler* pool = model ? model->getMemHandler() : nullptr;
  auto* c = dxfNuevo<dxfAPPIDTable>(pool);
  if (!c) return nullptr;
  c->markers = markers;
  c->setApplicationName(applicationName, pool);
  c->appFlags = appFlags;
  c->seen70 = seen70;
  c->owner330After70 = owner330After70;
  return finishCopy(this, c, model);
}

// ---------------------------------------------------------------- other tables

dxfUnknownTable::dxfUnknownTable(const char* n, dxfMemHandler* p) : pool(p) {
  // Keeps its own copy of the type name in the same pool it was created with.
  tableName = dxfCopyString(n, pool);
}

dxfUnknownTable::~dxfUnknownTable() { dxfFreeString(tableName, pool); }

bool dxfUnknownTable::write(dxfOutput& out) const {
  if (!writeCommon(out)) return false;
  return writeRest(out);
}

dxfTableEntry* dxfUnknownTable::copy(dxfModel* model) const {
  dxfMemHandler* p = model ? model->getMemHandler() : nullptr;
  auto* c = dxfNuevo<dxfUnknownTable>(p, tableName, p);
  if (!c) return nullptr;
  return finishCopy(this, c, model);
}

// ---------------------------------------------------------------- the table

dxfTable::dxfTable(dxfMemHandler* p) : tableEntries(4), records(0), pool(p) {}

dxfTable::~dxfTable() {
  dxfFreeString(handle, pool);
  dxfFreeString(owner, pool);
  dxfFreeString(name, pool);
  for (int i = 0; i < tableEntries.count(); ++i) dxfDestroy(tableEntries[i], pool);
  for (int i = 0; i < records.count(); ++i) dxfDestroy(records[i], pool);
}

// Same pattern as replaceString, but always with the table's pool: a failed copy keeps the old
// handle.
void dxfTable::setHandle(const char* text) {
  char* copy = dxfCopyString(text, pool);
  if (text && !copy) return;
  dxfFreeString(handle, pool);
  handle = copy;
}

// Falls back to the first entry's type name when no group 2 was read, and gives null for an empty
// table with no name.
const char* dxfTable::getTableName() const {
  if (name) return name;
  if (tableEntries.count() > 0) return tableEntries[0]->getTableName();
  return nullptr;
}

dxfTableEntry* dxfTable::getTableEntry(int idx) const {
  DXF_ASSERT(idx >= 0 && idx < this->tableEntries.count());
  return tableEntries[idx];
}

// Positions always match indexes. Appending sets only the last position, and inserting renumbers
// from idx to the end: inserting at 1 into three entries renumbers positions 1 to 3.
void dxfTable::insertTableEntry(dxfTableEntry* entry, int idx) {
  if (idx < 0) {
    tableEntries.append(entry);
    entry->setPosition(tableEntries.count() - 1);
    return;
  }
  DXF_ASSERT(idx <= this->tableEntries.count());
  tableEntries.insertAt(idx, entry);
  for (int i = idx; i < tableEntries.count(); ++i) tableEntries[i]->setPosition(i);
}

void dxfTable::renumberEntries() {
  for (int i = 0; i < tableEntries.count(); ++i) tableEntries[i]->setPosition(i);
}

// Header groups run up to the first group 0: 5, 330 and 2 fill handle, owner and name, 70 sets
// maxEntries, and any other group is kept as a record. After that, each string read is either
// ENDTAB or the type name of an entry, and every entry must be followed by another group 0.
bool dxfTable::read(dxfInput& in) {
  int code;
  auto setText = [&](char*& slot, const char* text) {
    char* copy = dxfCopyString(text, pool);
    // Unlike setHandle, a failed copy here ends the whole read with false.
    if (!copy) return false;
    dxfFreeString(slot, pool);
    slot = copy;
    return true;
  };
  for (;;) {
    if (!in.readGroupCode(code)) return false;
    if (code == 0) break;
    if (code == 5 || code == 330 || code == 2) {
      const char* text = in.readString();
      if (!text) return false;
      if (!setText(code == 5 ? handle : code == 330 ? owner : name, text)) return false;
    } else if (code == 70) {
      if (!in.readInt16(maxEntries)) return false;
    } else {
      dxfRecord* r = dxfRecord::createRecord(code, pool);
      if (!r) return false;
      if (!r->read(in)) {
        dxfDestroy(r, pool);
        return false;
      }
      records.append(r);
    }
  }
  // The group-70 count only presizes the entry list and is not compared with the entries actually
  // found.
  if (maxEntries > 0 && tableEntries.count() == 0) tableEntries.reset(maxEntries);
  for (;;) {
    const char* entryName = in.readString();
    if (!entryName) return false;
    if (std::strcmp(entryName, "ENDTAB") == 0) break;
    dxfTableEntry* entry = dxfTableEntry::makeTableEntry(entryName, pool);
    if (!entry) return false;
    if (!entry->read(in)) {
      dxfDestroy(entry, pool);
      return false;
    }
    insertTableEntry(entry);
    if (!in.readGroupCode(code) || code != 0) return false;
  }
  tableEntries.shrink();
  return true;
}

bool dxfTable::write(dxfOutput& out) const {
  // Every entry is owned by its table.
  if (handle && *handle)
    for (int i = 0; i < tableEntries.count(); ++i) tableEntries[i]->stampOwner(handle);
  out.writeGroupCode(0), out.writeString("TABLE");
  out.writeGroupCode(2), out.writeString(getTableName());
  if (handle) out.writeGroupCode(5), out.writeString(handle);
  bool ok = true;
  if (owner) ok = out.writeGroupCode(330) && out.writeString(owner);
  for (int i = 0; ok && i < records.count(); ++i) ok = records[i]->write(out);
  if (!ok) return false;
  // Writes the current entry count rather than maxEntries, so a table read with 70 = 5 and three
  // entries writes 3.
  if (!out.writeGroupCode(70) || !out.writeInt16(static_cast<int16_t>(tableEntries.count()))) return false;
  for (int i = 0; i < tableEntries.count(); ++i)
    if (!tableEntries[i]->write(out)) return false;
  return out.writeGroupCode(0) && out.writeString("ENDTAB");
}

int dxfTable::countRecords() const {
  int n = records.count() + 3;
  for (int i = 0; i < tableEntries.count(); ++i) n += tableEntries[i]->countRecords();
  return n;
}

dxfTable* dxfTable::copy(dxfModel* model) const {
  // The copy keeps this table's pool, while each entry is copied into the model's pool. On any
  // failure the partial copy is deleted, and its destructor releases what was copied so far.
  dxfTable* c = new dxfTable(pool);
  c->name = dxfCopyString(name, pool);
  c->handle = dxfCopyString(handle, pool);
  c->owner = dxfCopyString(owner, pool);
  c->maxEntries = maxEntries;
  for (int i = 0; i < records.count(); ++i) {
    dxfRecord* r = records[i]->copy(pool);
    if (!r) {
      delete c;
      return nullptr;
    }
    c->records.append(r);
  }
  for (int i = 0; i < tableEntries.count(); ++i) {
    dxfTableEntry* e = tableEntries[i]->copy(model);
    if (!e) {
      delete c;
      return nullptr;
    }
    c->insertTableEntry(e);
  }
  return c;
}

bool dxfTableEntry::shouldWriteKept(const dxfRecord* record, bool firstOfCode) const {
  const int c = record->getGroupCode();
  // Only the first group-5 record is skipped, because writeCommon writes that handle; later ones
  // are written.
  if (c == 5) return !firstOfCode;
  return shouldWriteRecord(c);
}
