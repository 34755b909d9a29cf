#include "dxf/objects/dxfXrecord.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "dxf/dxfInput.h"
#include "dxf/dxfModel.h"
#include "dxf/dxfOutput.h"
#include "dxf/util/dxfMemHandler.h"

dxfXrecord::dxfXrecord(dxfMemHandler* p) : dxfObject(0, 0, 1), pool(p), items(4) { recordPool = p; }

dxfXrecord::~dxfXrecord() {
  for (int i = 0; i < items.count(); ++i) dxfDestroy(items[i], pool);
}

bool dxfXrecord::read(dxfInput& in) {
  // The groups before the first group 1 (cloning flag, plain data) stay kept records.
  if (!dxfObject::read(in)) return false;
  leadingRecords = getNumRecords();
  dxfMemHandler* p = in.getMemHandler();
  int unknownNames = 0;
  for (;;) {
    int code;
    if (!in.readGroupCode(code)) return false;
    if (code == 0) {
      in.putBackGroupCode(code);
      return true;
    }
    if (code == 1) {
      const char* name = in.readString();
      if (!name) return false;
      if (dxfXRecordData* item = dxfXRecordData::makeXRecordData(name, nullptr)) {
        item->read(in);
        items.append(item);
        recordsBeforeItem.append(getNumRecords());
        continue;
      }
      // A name no item kind knows: the group and the data after it are kept as read.
      dxfRecordValue v;
      v.s = name;
      if (!setRecord(1, v, unknownNames++, p)) return false;
      if (!dxfObject::read(in)) return false;
      // That read may have ended with extended data.
      if (recordsBeforeXdata < 0 && common.getNumXdata() > 0) recordsBeforeXdata = getNumRecords();
      continue;
    }
    if (code == 1001) {
      // Extended data after the items: taken as the object's XDATA blocks.
      const char* application = in.readString();
      if (!application) return false;
      dxfXdata* block = dxfXdata::makeXdata(application, p);
      if (!block) return false;
      objectFlags |= xdataFlag;
      if (p) recordPool = p;
      if (recordsBeforeXdata < 0) recordsBeforeXdata = getNumRecords();
      common.appendXdata(block);
      block->read(in);  // a malformed block keeps what it read and puts back the rest
      continue;
    }
    // Nothing else stops an item or a block; should one, its pair is kept, not lost.
    dxfRecordValue v;
    if (!dxfRecord::readRecordValue(in, code, v)) return false;
    dxfRecord* r = dxfRecord::makeRecord(code, v, p);
    if (!r) return false;
    if (p) recordPool = p;
    appendRecord(r);
  }
}

bool dxfXrecord::shouldWriteRecord(int groupCode) const {
  if (groupCode == 100) return false;
  return dxfObject::shouldWriteRecord(groupCode);
}

bool dxfXrecord::write(dxfOutput& out) const {
  if (!writeCommon(out)) return false;
  if (!out.writeGroupCode(100) || !out.writeString("AcDbXrecord")) return false;
  const int kept = getNumRecords();
  const int leading = leadingRecords < kept ? leadingRecords : kept;
  const int beforeXdata =
      recordsBeforeXdata >= 0 && recordsBeforeXdata < kept ? std::max(recordsBeforeXdata, leading) : kept;
  bool seen5 = false;
  bool ok = writeKept(out, 0, leading, seen5);
  // Items and the groups kept between them (a name of no item type and its data) in the
  // order read: an unknown name written after a later item would take that item's place,
  // and the extended data that followed the item would be read as its plain groups.
  int next = leading;
  for (int i = 0; i < items.count(); ++i) {
    const int before = i < recordsBeforeItem.count() ? std::min(recordsBeforeItem[i], beforeXdata) : next;
    if (before > next && !writeKept(out, next, before, seen5)) return false;
    next = std::max(next, before);
    if (!items[i]->write(out)) ok = false;
  }
  // Groups read after the extended data (what a malformed block left) go after it again:
  // written before it, they would join the last item.
  return writeKept(out, next, beforeXdata, seen5) && common.writeXdata(out) &&
         writeKept(out, beforeXdata, kept, seen5) && ok;
}

bool dxfXrecord::writeKept(dxfOutput& out, int first, int end, bool& seen5) const {
  for (int i = first; i < end; ++i) {
    dxfRecord* r = getRecordByIndex(i);
    bool firstOfCode = true;
    if (r->getGroupCode() == 5) firstOfCode = !seen5, seen5 = true;
    if (shouldWriteKept(r, firstOfCode) && !r->write(out)) return false;
  }
  return true;
}

dxfObject* dxfXrecord::copy(dxfModel* model) const {
  dxfMemHandler* p = model ? model->getMemHandler() : nullptr;
  auto* c = dxfNuevo<dxfXrecord>(p, p);
  if (!c) return nullptr;
  bool ok = true;
  for (int i = 0; ok && i < items.count(); ++i) {
    dxfXRecordData* item = items[i]->copy(model);
    if (item) c->items.append(item);
    else ok = false;
  }
  c->leadingRecords = leadingRecords;
  for (int i = 0; i < recordsBeforeItem.count(); ++i) c->recordsBeforeItem.append(recordsBeforeItem[i]);
  c->recordsBeforeXdata = recordsBeforeXdata;
  if (!ok || !copyCommon(c, model) || !copyRecords(c, model)) {
    dxfDestroy(c, p);
    return nullptr;
  }
  return c;
}
