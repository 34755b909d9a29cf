/*
 * Holds the group-code records of one DXF object in the records array and moves them between a
 * file and memory. read takes group codes until it meets one of three separator codes, which it
 * puts back for the caller. Each value first goes to takeRecord, which a subclass can override to
 * store it in its own fields; only values nobody claims become dxfRecord objects kept in records.
 * write emits the kept records, filtered by shouldWriteKept and shouldWriteRecord. getRecord,
 * setRecord and findRecord find records by group code and by how many of that code came before,
 * and recordPool remembers the memory handler the records were made with so they can be destroyed
 * with it.
 */
#include "dxf/dxfRecordHolder.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "dxf/dxfInput.h"
#include "dxf/dxfOutput.h"
#include "dxf/util/dxfAssert.h"
#include "dxf/util/dxfMemHandler.h"
#include "os/avisos.h"

// Stores the three group codes that end a read; a subclass may pass the same code more than once.
dxfRecordHolder::dxfRecordHolder(int sep0, int sep1, int sep2) : records(0) {
  separators[0] = static_cast<int16_t>(sep0);
  separators[1] = static_cast<int16_t>(sep1);
  separators[2] = static_cast<int16_t>(sep2);
}

dxfRecordHolder::~dxfRecordHolder() { clearRecords(); }

// Destroys every record with recordPool, the handler last stored by read, setRecord or
// copyRecords, then empties the array so the holder can be refilled.
void dxfRecordHolder::clearRecords() {
  for (int i = 0; i < records.count(); ++i) dxfDestroy(records[i], recordPool);
  records.reset(0);
}

bool dxfRecordHolder::read(dxfInput& in) {
  dxfMemHandler* pool = in.getMemHandler();
  if (pool) recordPool = pool;
  // The records of one read gather in a list shared by every read (reads run inside one
  // another: each one's records lie above its mark) and are then kept in an array of
  // exactly their number.
  static thread_local std::vector<dxfRecord*> gathered;
  // Example: an outer read has gathered 3 records when a nested read starts, so the nested mark is
  // 3; it pushes its records at index 3 and up and trims the list back to 3 before the outer read
  // goes on.
  const size_t mark = gathered.size();
  // On failure only this read's gathered records are destroyed and removed; entries below the mark
  // belong to enclosing reads, and records already kept from earlier reads stay in records.
  auto fail = [&]() {
    for (size_t i = mark; i < gathered.size(); ++i) dxfDestroy(gathered[i], pool);
    gathered.resize(mark);
    return false;
  };
  for (;;) {
    int code;
    if (!in.readGroupCode(code)) return fail();
    if (code == separators[0] || code == separators[1] || code == separators[2]) {
      // The separator begins whatever follows (the next entity or an XDATA block), so it is pushed
      // back for the caller to read again.
      in.putBackGroupCode(code);
      // Hands over this read's pointers before the shared list is trimmed, since keepGathered
      // copies them out of it.
      keepGathered(gathered.data() + mark, static_cast<int>(gathered.size() - mark), pool);
      gathered.resize(mark);
      return true;
    }
    dxfRecordValue value;
    if (!dxfRecord::readRecordValue(in, code, value)) {
      plataforma::AvisaFormato("Unable to read record data for groupcode: %d\n", code);
      return fail();
    }
    // A subclass that stores the value in its own fields returns true and no record is made; the
    // base version claims nothing.
    if (takeRecord(code, value, pool)) continue;
    dxfRecord* r = dxfRecord::makeRecord(code, value, pool);
    if (!r) {
      plataforma::AvisaFormato("Could not create record for group code: %d\n", code);
      return fail();
    }
    gathered.push_back(r);
  }
}

// Appends n new records after the kept ones. With a pool, one block sized for kept plus n pointers
// is allocated and adopted by records: 2 kept and 3 new give a block of 5 with the old ones first.
// Without a pool, or when the allocation yields nothing, the pointers are appended one at a time,
// reserving exactly n first when records was empty.
void dxfRecordHolder::keepGathered(dxfRecord* const* added, int n, dxfMemHandler* pool) {
  if (n == 0) return;
  const int kept = records.count();
  const int total = kept + n;
  void* memory =
      pool ? pool->allocMem(sizeof(dxfRecord*) * static_cast<size_t>(total), alignof(dxfRecord*)) : nullptr;
  if (!memory) {
    if (kept == 0) records.reset(n);
    for (int i = 0; i < n; ++i) records.append(added[i]);
    return;
  }
  auto* storage = static_cast<dxfRecord**>(memory);
  for (int i = 0; i < kept; ++i) storage[i] = records[i];
  for (int i = 0; i < n; ++i) storage[kept + i] = added[i];
  records.adopt(storage, total);
}

// Tracks whether each record is the first with group code 5 or 6, because shouldWriteKept may
// treat the first of those codes differently from later ones; stops at the first record that fails
// to write.
bool dxfRecordHolder::write(dxfOutput& out) const {
  bool seen5 = false, seen6 = false;
  for (int i = 0; i < records.count(); ++i) {
    dxfRecord* r = records[i];
    bool first = true;
    if (r->getGroupCode() == 5) first = !seen5, seen5 = true;
    if (r->getGroupCode() == 6) first = !seen6, seen6 = true;
    if (!shouldWriteKept(r, first)) continue;
    if (!r->write(out)) return false;
  }
  return true;
}

// index picks among records with the same code, 0 being the first; the value is filled in by the
// record's getValue.
bool dxfRecordHolder::getRecord(int groupCode, dxfRecordValue& value, int index) const {
  dxfRecord* r = findRecord(groupCode, index);
  if (!r) return false;
  r->getValue(value);
  return true;
}

// Claims nothing, so read and setRecord keep every value as a record unless a subclass overrides
// this.
bool dxfRecordHolder::takeRecord(int, const dxfRecordValue&, dxfMemHandler*) { return false; }

bool dxfRecordHolder::shouldWriteRecord(int) const { return true; }

bool dxfRecordHolder::setRecord(int groupCode, const dxfRecordValue& value, dxfMemHandler* pool) {
  return setRecord(groupCode, value, 0, pool);
}

// Wraps the text in a value's string member and sets the first record with this code.
bool dxfRecordHolder::setRecord(int groupCode, const char* text, dxfMemHandler* pool) {
  dxfRecordValue v;
  v.s = text;
  return setRecord(groupCode, v, 0, pool);
}

// Group 8 on an entity is its layer name, held outside the records, so setting it here aborts the
// process. Otherwise a subclass may store the value itself; if not, the index-th record of this
// code is updated, or a new record is appended when none is found. The new record is appended
// whatever index was asked for, so index 2 with no such records creates what is then index 0.
bool dxfRecordHolder::setRecord(int groupCode, const dxfRecordValue& value, int index, dxfMemHandler* pool) {
  if (groupCode == 8 && isOfType(dxfEntityType)) {
    plataforma::AvisaFormato("Cannot set layer name in setRecord()!\n");
    std::abort();
  }
  if (takeRecord(groupCode, value, pool)) return true;
  dxfRecord* r = findRecord(groupCode, index);
  if (!r) {
    r = dxfRecord::createRecord(groupCode, pool);
    if (!r) {
      plataforma::AvisaFormato("Could not create record for group code: %d\n", groupCode);
      return false;
    }
    if (pool) recordPool = pool;
    records.append(r);
  }
  r->setValue(value, nullptr);
  return true;
}

// Replaces the destination's records with copies made by each record's own copy. If one copy
// fails, false is returned and the copies already appended stay in the destination.
bool dxfRecordHolder::copyRecords(dxfRecordHolder* destination, dxfMemHandler* pool) const {
  DXF_ASSERT(destination != nullptr);
  destination->clearRecords();
  destination->records.reset(records.count());
  if (pool) destination->recordPool = pool;
  for (int i = 0; i < records.count(); ++i) {
    dxfRecord* c = records[i]->copy(pool);
    if (!c) return false;
    destination->records.append(c);
  }
  return true;
}

dxfRecord* dxfRecordHolder::findRecord(int groupCode, int index) const {
  int position;
  return findRecordIndex(groupCode, index, position);
}

// Walks records in order, counting those with groupCode. For records with codes 10, 20, 10, asking
// for code 10 with index 1 returns the third record with position 2. When there are fewer matches,
// position is -1 and null is returned.
dxfRecord* dxfRecordHolder::findRecordIndex(int groupCode, int index, int& position) const {
  int seen = 0;
  for (int i = 0; i < records.count(); ++i) {
    if (records[i]->getGroupCode() != groupCode) continue;
    if (seen++ == index) {
      position = i;
      return records[i];
    }
  }
  position = -1;
  return nullptr;
}

dxfRecord* dxfRecordHolder::getRecordByIndex(int idx) const {
  DXF_ASSERT(idx < this->records.count());
  DXF_ASSERT(idx >= 0);
  return records[idx];
}

// Only string and hex records give text; a missing record or one of another type with this code
// gives null.
const char* dxfRecordHolder::getRecordString(int groupCode, int index) const {
  dxfRecord* r = findRecord(groupCode, index);
  if (!r || (r->typeId() != dxfStringRecordType && r->typeId() != dxfHexRecordType)) return nullptr;
  return static_cast<dxfStringRecord*>(r)->getString();
}

// The base version ignores whether the record is the first of its code and defers to
// shouldWriteRecord; dxfEntity overrides it to leave out the first 5 and 6.
bool dxfRecordHolder::shouldWriteKept(const dxfRecord* record, bool) const {
  return shouldWriteRecord(record->getGroupCode());
}
