/*
 * Keeps an MTEXT entity: insertion point, optional height, width, attachment and direction, and
 * its text. The last text part (group 1) is held in text; earlier chunks in group 3 stay among the
 * kept records, and getWholeText and write put them back in front of it. The present bits record
 * which optional groups were read, so write emits only those. During read, inOwnPart and
 * inEmbedded track where in the entity the reader is; read resets them before and after, so each
 * read starts fresh.
 */
#include "dxf/entities/dxfMtext.h"

#include <cstdlib>
#include <cstring>

#include "dxf/dxfOutput.h"
#include "dxfEntityAlloc.h"

using namespace dxfEntityDetail;

dxfMtext::dxfMtext() = default;

dxfMtext::~dxfMtext() { dxfFreeString(text, recordPool); }

const char* dxfMtext::setText(const char* t) {
  // The copy is made before the old text is freed, so passing the current text in keeps its
  // contents.
  char* fresh = t ? strdup(t) : nullptr;
  dxfFreeString(text, recordPool);
  text = fresh;
  return text;
}

void dxfMtext::setCoords(int idx, dxfVec3f* p) {
  DXF_ASSERT(idx == 0);
  // A null point, or the entity's own point, is ignored; any other is copied and then deleted.
  if (!p || p == &point) return;
  point = *p;
  delete p;  // taken over
}

bool dxfMtext::read(dxfInput& in) {
  // What the file gives is written back; nothing is made up for a read text.
  present = 0;
  inEmbedded = inOwnPart = false;
  bool ok = dxfEntity::read(in);
  inEmbedded = inOwnPart = false;
  return ok;
}

bool dxfMtext::takeRecord(int code, const dxfRecordValue& value, dxfMemHandler* pool) {
  // The groups of an embedded object are kept as read. It follows the text's own groups: a
  // 101 before them is an ordinary kept group, written back among the common ones.
  if (code == 101 && inOwnPart) inEmbedded = true;
  // Returning false leaves the record untaken here.
  if (inEmbedded) return false;
  switch (code) {
    // Any subclass marker but "AcDbEntity", such as "AcDbMText", marks the start of the text's own
    // part; once set it stays set.
    case 100: inOwnPart = inOwnPart || !(value.s && std::strcmp(value.s, "AcDbEntity") == 0); break;
    case 1:
    case 3:
    case 10:
    case 20:
    case 30:
    case 40:
    case 41:
    case 71:
    case 72: inOwnPart = true; break;
    default: break;
  }
  switch (code) {
    case 1: {
      // A null string is stored as an empty one, copied into the given pool.
      char* fresh = dxfCopyString(value.s ? value.s : "", pool);
      if (pool) recordPool = pool;
      dxfFreeString(text, recordPool);
      text = fresh;
      return true;
    }
    case 10: point.x = value.f; return true;
    case 20: point.y = value.f; return true;
    case 30: point.z = value.f; return true;
    case 40: height = value.f, present |= heightSet; return true;
    case 41: width = value.f, present |= widthSet; return true;
    case 71: attachment = value.i16, present |= attachmentSet; return true;
    case 72: direction = value.i16, present |= directionSet; return true;
    default: return dxfEntity::takeRecord(code, value, pool);
  }
}

bool dxfMtext::getRecord(int code, dxfRecordValue& value, int index) const {
  switch (code) {
    case 1: value.s = text; return true;
    case 10:
    case 20:
    case 30:
      // The point has only index 0; code / 10 - 1 maps 10, 20, 30 to x, y, z.
      if (index != 0) return false;
      value.f = point[code / 10 - 1];
      return true;
    case 40: value.f = height; return true;
    case 41: value.f = width; return true;
    case 71: value.i16 = attachment; return true;
    case 72: value.i16 = direction; return true;
    default: return dxfEntity::getRecord(code, value, index);
  }
}

std::string dxfMtext::getWholeText() const {
  std::string whole;
  const int chunksEnd = embeddedStart();
  // Only group 3 records between the common records and the embedded object count: chunks "ab" and
  // "cd" with text "ef" give "abcdef".
  for (int i = commonRecordEnd(); i < chunksEnd; ++i) {
    if (records[i]->getGroupCode() != 3) continue;
    dxfRecordValue v;
    records[i]->getValue(v);
    if (v.s) whole += v.s;
  }
  if (text) whole += text;
  return whole;
}

int dxfMtext::embeddedStart() const {
  for (int i = 0; i < records.count(); ++i)
    if (records[i]->getGroupCode() == 101) return i;
  return records.count();
}

bool dxfMtext::write(dxfOutput& out) const {
  writeCommon(out);
  auto real = [&](int c, double v) { return out.writeGroupCode(c) && out.writeDouble(v); };
  if (!writeMarker(out, "AcDbMText")) return false;
  if (!real(10, point.x) || !real(20, point.y) || !real(30, point.z)) return false;
  if ((present & heightSet) && !real(40, height)) return false;
  if ((present & widthSet) && !real(41, width)) return false;
  if ((present & attachmentSet) && !(out.writeGroupCode(71) && out.writeInt16(attachment))) return false;
  if ((present & directionSet) && !(out.writeGroupCode(72) && out.writeInt16(direction))) return false;
  // The chunks of the text (group 3) in order, then its last part (group 1).
  const int from = commonRecordEnd(), chunksEnd = embeddedStart();
  for (int i = from; i < chunksEnd; ++i)
    if (records[i]->getGroupCode() == 3 && !records[i]->write(out)) return false;
  if (!out.writeGroupCode(1) || !out.writeString(text ? text : "")) return false;
  // seen5 and seen6 tell shouldWriteKept whether a record is the first with group 5 or 6.
  bool seen5 = false, seen6 = false;
  for (int i = 0; i < records.count(); ++i) {
    dxfRecord* r = records[i];
    const int c = r->getGroupCode();
    bool first = true;
    if (c == 5) first = !seen5, seen5 = true;
    if (c == 6) first = !seen6, seen6 = true;
    // Common records and the text chunks were written already, so they are skipped here.
    if (i < from || (c == 3 && i < chunksEnd) || !shouldWriteKept(r, first)) continue;
    if (!r->write(out)) return false;
  }
  return writeXdata(out);
}

int dxfMtext::countRecords() const {
  // Four for the marker and the three point groups and one for group 1, which write always emits;
  // each present bit up to directionSet adds one more.
  int n = dxfEntity::countRecords() + 4 + 1;
  for (int bit = 1; bit <= directionSet; bit <<= 1)
    if (present & bit) ++n;
  return n;
}

dxfEntity* dxfMtext::copy(dxfModel* model) const {
  dxfMtext* c = make<dxfMtext>(model);
  if (!c) return nullptr;
  if (!copyCommon(c, model) || !copyRecords(c, model)) {
    discard(c, model);
    return nullptr;
  }
  // setText gives the copy its own string.
  c->setText(text);
  c->point = point;
  c->height = height;
  c->width = width;
  c->attachment = attachment;
  c->direction = direction;
  c->present = present;
  return c;
}
