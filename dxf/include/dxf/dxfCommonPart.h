// The groups that begin every entity, object and table entry after its handle: the owner
// (330), the reactors ({ACAD_REACTORS 330 ... }), the extension dictionary
// ({ACAD_XDICTIONARY 360 ... }), and the XDATA blocks that end the element. Reactors,
// dictionaries and XDATA are rare: their lists are made only for an element that has one.
#pragma once

#include <cstdint>

#include "dxf/records/dxfRecord.h"
#include "dxf/util/dxfArray.h"

class dxfInput;
class dxfOutput;
class dxfModel;
class dxfMemHandler;
class dxfXdata;

// Reads and drops the value of a group whose code was read. False when it cannot be read.
bool dxfSkipGroupValue(dxfInput& in, int code);

class dxfCommonPart {
 public:
  // Bits of the owning element's flags (the same in entities, objects and table entries).
  enum : uint16_t {
    handleFlag = 0x0040,
    reactorsFlag = 0x0080,
    dictionaryFlag = 0x0100,
    ownerFlag = 0x1000,
    xdataFlag = 0x2000
  };

  dxfCommonPart() = default;
  dxfCommonPart(const dxfCommonPart&) = delete;
  dxfCommonPart& operator=(const dxfCommonPart&) = delete;
  ~dxfCommonPart();

  // Frees the owner, the lists and what they hold (texts and blocks that live in `pool`
  // are left to it).
  void clear(dxfMemHandler* pool);

  // Takes 102, 330 and 360 of the common part and notes a handle (5, left to be kept);
  // false for a group that stays with the element.
  bool take(int groupCode, const dxfRecordValue& value, dxfMemHandler* pool, uint16_t& flags);
  // After the element's own groups, `code` being the group that stopped them: the XDATA
  // blocks up to the next 0 (or 1 when `stopsAtOne`), which is put back. A block that
  // fails part-way keeps what it read; a group no block takes is passed over with its
  // value, so one malformed block never loses the rest of the file. False only when the
  // input ends or a value cannot be read.
  bool readXdata(dxfInput& in, int code, bool stopsAtOne, dxfMemHandler* pool, uint16_t& flags);
  void endRead() {  // braces never reach beyond the element
    if (lists) lists->inBraces = false;
  }

  // The reactors and extension dictionary blocks (when read, or, with `onlyFilled`, when
  // they hold a handle), then the owner.
  void writeBracesAndOwner(dxfOutput& out, uint16_t flags, bool onlyFilled) const;
  bool writeXdata(dxfOutput& out) const;
  // The destination gets copies of the owner, the lists and the XDATA blocks.
  void copyTo(dxfCommonPart& destination, dxfModel* model) const;

  const char* getOwner() const { return owner; }
  // A copy of the text (in the pool when one is given, else on the heap) becomes the
  // owner; null changes nothing. The old owner is freed unless it lives in the pool.
  void setOwner(const char* text, dxfMemHandler* pool);
  int getNumReactors() const { return lists ? lists->reactors.count() : 0; }
  const char* getReactor(int i) const { return lists->reactors[i]; }
  int getNumDictionaryHandles() const { return lists ? lists->dictionaryHandles.count() : 0; }
  const char* getDictionaryHandle(int i) const { return lists->dictionaryHandles[i]; }
  int getNumXdata() const { return lists ? lists->xdataBlocks.count() : 0; }
  dxfXdata* getXdata(int i) const { return lists->xdataBlocks[i]; }
  void appendXdata(dxfXdata* block) { makeLists().xdataBlocks.append(block); }

 private:
  struct Lists {
    dxfArray<char*> reactors{0};
    dxfArray<char*> dictionaryHandles{0};
    dxfArray<dxfXdata*> xdataBlocks{0};
    bool inBraces = false;  // while read: between the braces of group 102
  };
  Lists& makeLists();

  char* owner = nullptr;
  Lists* lists = nullptr;
};
