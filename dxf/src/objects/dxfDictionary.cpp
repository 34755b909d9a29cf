/*
 * Keeps a DICTIONARY object whose entries are stored as record pairs: a name (group 3) directly
 * followed by a handle record (codes 330 to 369). A hash lookup from each name to its handle
 * record sits beside these pairs. read and copy rebuild the lookup by scanning the pairs, addEntry
 * appends a new pair and enters it, and findEntry returns the handle string of a named entry,
 * while enterPair grows the lookup as it fills. adoptEntries works across a whole model, giving
 * objects named by a dictionary that dictionary as owner when they have none yet.
 */
#include "dxf/objects/dxfDictionary.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "dxf/dxfInput.h"
#include "dxf/dxfModel.h"
#include "dxf/dxfOutput.h"
#include "dxf/sections/dxfSection.h"
#include "dxf/util/dxfMemHandler.h"
#include "os/avisos.h"

namespace {

// The lookup starts small and grows with the entries: drawings carry thousands of
// extension dictionaries of one or two entries each.
constexpr int initialBuckets = 7;

bool isHandleCode(int code) { return code >= 330 && code <= 369; }

}  // namespace

dxfDictionary::dxfDictionary(dxfMemHandler* p)
    : dxfObject(0, 0, 1001), pool(p), lookup(new dxfDict(initialBuckets)) {
  recordPool = p;
}

dxfDictionary::~dxfDictionary() { delete lookup; }

void dxfDictionary::enterPair(const char* name, dxfRecord* handleRecord) {
  // Growth triggers at twice as many entries as buckets: 7 buckets hold 14 entries before the
  // table becomes 29, then 117.
  if (lookup->numEntries() >= 2 * lookup->numBuckets()) {
    // Re-enter what is there into a table four times the size; the kept records hold
    // every entry in order, so the new table is built from them.
    auto* bigger = new dxfDict(lookup->numBuckets() * 4 + 1);
    for (int i = 0; i + 1 < getNumRecords(); ++i) {
      dxfRecord* r = getRecordByIndex(i);
      dxfRecord* h = getRecordByIndex(i + 1);
      if (r->getGroupCode() != 3 || !isHandleCode(h->getGroupCode())) continue;
      dxfRecordValue v;
      r->getValue(v);
      void* present;
      // Each name keeps the record it already mapped to. A name missing from the old table, such
      // as the one addEntry is adding, is skipped here and entered below.
      if (v.s && lookup->find(v.s, present)) bigger->enter(v.s, present);
    }
    delete lookup;
    lookup = bigger;
  }
  if (name) lookup->enter(name, handleRecord);
}

bool dxfDictionary::buildLookup() {
  for (int i = 0;; ++i) {
    int position;
    // findRecordIndex gives the i-th name record and its position; nullptr ends the scan with
    // success.
    dxfRecord* name = findRecordIndex(3, i, position);
    if (!name) return true;
    // A name must be directly followed by a handle record; otherwise the dictionary is rejected
    // with a warning.
    if (position + 1 >= getNumRecords() || !isHandleCode(getRecordByIndex(position + 1)->getGroupCode())) {
      plataforma::AvisaFormato("Error en DICTIONARY: esperaba groupCode [330..369]\n");
      return false;
    }
    dxfRecordValue v;
    name->getValue(v);
    enterPair(v.s, getRecordByIndex(position + 1));
    // numEntries counts every pair, including any whose name string is null and so never reaches
    // the lookup.
    ++numEntries;
  }
}

bool dxfDictionary::read(dxfInput& in) {
  if (!dxfObject::read(in)) return false;
  // A single malformed pair makes the whole read fail.
  return buildLookup();
}

bool dxfDictionary::shouldWriteRecord(int groupCode) const {
  // 100 records are left out of the generic output because write emits the AcDbDictionary marker
  // itself.
  if (groupCode == 100) return false;
  return dxfObject::shouldWriteRecord(groupCode);
}

bool dxfDictionary::write(dxfOutput& out) const {
  if (!writeCommon(out)) return false;
  if (!out.writeGroupCode(100) || !out.writeString("AcDbDictionary")) return false;
  return dxfObject::write(out);
}

bool dxfDictionary::findEntry(const char* name, const char*& value) const {
  void* found;
  // Fails for a null name, an unknown name, or a name mapped to nothing. On success, value is the
  // string of the entry's handle record.
  if (!name || !lookup->find(name, found) || !found) return false;
  dxfRecordValue v;
  static_cast<dxfRecord*>(found)->getValue(v);
  value = v.s;
  return true;
}

bool dxfDictionary::addEntry(const char* name, const char* handle, int groupCode) {
  // The return value is inverted: true means nothing was added (null name, name already present,
  // or a record could not be made), and false means the pair was appended.
  if (!name) return true;
  void* present;
  if (lookup->find(name, present)) return true;
  // Appended as plain records: a handle code such as 330 must not be taken for the owner.
  dxfRecordValue v;
  v.s = name;
  dxfRecord* nameRecord = dxfRecord::makeRecord(3, v, pool);
  v.s = handle ? handle : "";
  // A groupCode outside 330 to 369 gives no handle record, so the name record is destroyed too and
  // nothing is added. A null handle is stored as an empty string.
  dxfRecord* handleRecord = isHandleCode(groupCode) ? dxfRecord::makeRecord(groupCode, v, pool) : nullptr;
  if (!nameRecord || !handleRecord) {
    dxfDestroy(nameRecord, pool);
    dxfDestroy(handleRecord, pool);
    return true;
  }
  if (pool) recordPool = pool;
  appendRecord(nameRecord);
  appendRecord(handleRecord);
  ++numEntries;
  // The handle record just appended is the last record, and the lookup maps the name to it.
  enterPair(name, getRecordByIndex(getNumRecords() - 1));
  return false;
}

dxfObject* dxfDictionary::copy(dxfModel* model) const {
  dxfMemHandler* p = model ? model->getMemHandler() : nullptr;
  auto* c = dxfNuevo<dxfDictionary>(p, p);
  if (!c) return nullptr;
  // The copy's lookup names its own records.
  if (!copyCommon(c, model) || !copyRecords(c, model) || !c->buildLookup()) {
    dxfDestroy(c, p);
    return nullptr;
  }
  // Assigned after buildLookup, so the copy ends with the source's count whatever the scan added.
  c->numEntries = numEntries;
  return c;
}

void dxfDictionary::adoptEntries(dxfModel& model) {
  model.forEachSection<dxfObjectsSection>(dxfObjectsSectionType, [&](dxfObjectsSection* objects) {
    for (int i = 0; i < objects->getNumObjects(); ++i) {
      dxfObject* o = objects->getObject(i);
      // Only dictionaries that have a handle can be set as an owner.
      if (!o->isOfType(dxfDictionaryType) || !o->getHandle()) continue;
      for (int k = 0; k + 1 < o->getNumRecords(); ++k) {
        dxfRecord* name = o->getRecordByIndex(k);
        dxfRecord* h = o->getRecordByIndex(k + 1);
        if (name->getGroupCode() != 3 || !isHandleCode(h->getGroupCode())) continue;
        dxfRecordValue v;
        h->getValue(v);
        dxfBase* target = v.s ? model.findByHandle(v.s) : nullptr;
        if (!target || !target->isOfType(dxfObjectType)) continue;
        auto* entry = static_cast<dxfObject*>(target);
        // An entry with an existing owner keeps it, so when several dictionaries name one object,
        // the first in section order claims it. Handles that resolve to nothing or to a non-object
        // are skipped.
        if (!entry->getOwner() || !*entry->getOwner()) entry->setOwner(o->getHandle());
      }
    }
  });
}
