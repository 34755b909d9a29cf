#include "dxf/dxfCommonPart.h"

#include <cstdlib>
#include <cstring>

#include "dxf/attributes/dxfXdata.h"
#include "dxf/dxfInput.h"
#include "dxf/dxfModel.h"
#include "dxf/dxfOutput.h"
#include "dxf/util/dxfMemHandler.h"

dxfCommonPart::~dxfCommonPart() { clear(nullptr); }

void dxfCommonPart::clear(dxfMemHandler* pool) {
  dxfFreeString(owner, pool);
  owner = nullptr;
  if (!lists) return;
  for (int i = 0; i < lists->reactors.count(); ++i) dxfFreeString(lists->reactors[i], pool);
  for (int i = 0; i < lists->dictionaryHandles.count(); ++i) dxfFreeString(lists->dictionaryHandles[i], pool);
  for (int i = 0; i < lists->xdataBlocks.count(); ++i) dxfDestroy(lists->xdataBlocks[i], pool);
  delete lists;
  lists = nullptr;
}

dxfCommonPart::Lists& dxfCommonPart::makeLists() {
  if (!lists) lists = new Lists;
  return *lists;
}

void dxfCommonPart::setOwner(const char* text, dxfMemHandler* pool) {
  if (!text) return;
  // An empty owner is never written, and one of blanks only reads back empty (the ASCII
  // reader drops the blanks a string starts with): held as none, so that what reads an
  // owner-less part (an ENDBLK takes its BLOCK's) sees the same on every read.
  if (!text[std::strspn(text, " \t\v\f")]) {
    dxfFreeString(owner, pool);
    owner = nullptr;
    return;
  }
  // The owner is never changed in place: in a pool, elements of one owner share its text.
  char* copy = pool ? pool->sharedString(text) : dxfCopyString(text, pool);
  if (!copy) return;
  dxfFreeString(owner, pool);
  owner = copy;
}

bool dxfCommonPart::take(int groupCode, const dxfRecordValue& value, dxfMemHandler* pool, uint16_t& flags) {
  switch (groupCode) {
    case 102: {
      Lists& l = makeLists();
      l.inBraces = !l.inBraces;
      return true;
    }
    case 330:
      if (lists && lists->inBraces) {
        flags |= reactorsFlag;
        makeLists().reactors.append(dxfCopyString(value.s ? value.s : "", pool));
        return true;
      }
      if (!(flags & ownerFlag)) {
        // An empty owner is held as none and not written: the next 330 outside the
        // braces is then the owner, as it is when what was written is read again.
        setOwner(value.s, pool);
        if (owner) flags |= ownerFlag;
        return true;
      }
      return false;
    case 360:
      if (lists && lists->inBraces) {
        flags |= dictionaryFlag;
        makeLists().dictionaryHandles.append(dxfCopyString(value.s ? value.s : "", pool));
        return true;
      }
      return false;
    case 5: flags |= handleFlag; return false;
    default: return false;
  }
}

bool dxfCommonPart::readXdata(dxfInput& in, int code, bool stopsAtOne, dxfMemHandler* pool, uint16_t& flags) {
  for (;;) {
    if (code == 0 || (stopsAtOne && code == 1)) {
      in.putBackGroupCode(code);
      return true;
    }
    if (code == 1001) {
      const char* name = in.readString();
      if (!name) return false;
      dxfXdata* block = dxfXdata::makeXdata(name, pool);
      if (!block) return false;
      flags |= xdataFlag;
      appendXdata(block);
      // A malformed block keeps what it read and puts back the group that stopped it.
      block->read(in);
    } else if (!dxfSkipGroupValue(in, code)) {
      return false;
    }
    if (!in.readGroupCode(code)) return false;
  }
}

bool dxfSkipGroupValue(dxfInput& in, int code) {
  dxfRecordValue value;
  return dxfRecord::readRecordValue(in, code, value);
}

void dxfCommonPart::writeBracesAndOwner(dxfOutput& out, uint16_t flags, bool onlyFilled) const {
  if (onlyFilled ? getNumReactors() > 0 : (flags & reactorsFlag) != 0) {
    out.writeGroupCode(102), out.writeString("{ACAD_REACTORS");
    for (int i = 0; i < getNumReactors(); ++i) out.writeGroupCode(330), out.writeString(getReactor(i));
    out.writeGroupCode(102), out.writeString("}");
  }
  if (onlyFilled ? getNumDictionaryHandles() > 0 : (flags & dictionaryFlag) != 0) {
    out.writeGroupCode(102), out.writeString("{ACAD_XDICTIONARY");
    for (int i = 0; i < getNumDictionaryHandles(); ++i)
      out.writeGroupCode(360), out.writeString(getDictionaryHandle(i));
    out.writeGroupCode(102), out.writeString("}");
  }
  if (owner && *owner) out.writeGroupCode(330), out.writeString(owner);
}

bool dxfCommonPart::writeXdata(dxfOutput& out) const {
  bool ok = true;
  for (int i = 0; i < getNumXdata(); ++i)
    if (!getXdata(i)->write(out)) ok = false;
  return ok;
}

void dxfCommonPart::copyTo(dxfCommonPart& d, dxfModel* model) const {
  dxfMemHandler* pool = model ? model->getMemHandler() : nullptr;
  d.setOwner(owner, pool);
  for (int i = 0; i < getNumReactors(); ++i)
    d.makeLists().reactors.append(dxfCopyString(getReactor(i), pool));
  for (int i = 0; i < getNumDictionaryHandles(); ++i)
    d.makeLists().dictionaryHandles.append(dxfCopyString(getDictionaryHandle(i), pool));
  for (int i = 0; i < getNumXdata(); ++i)
    if (dxfXdata* c = getXdata(i)->copy(model)) d.appendXdata(c);
}
