// MTEXT: a multi-line text with its insertion point. Its text is group 1; longer texts
// come in chunks of group 3 before it, kept in order.
#pragma once

#include <cstdint>
#include <string>

#include "dxf/entities/dxfEntity.h"

class dxfMtext : public dxfEntity {
 public:
  dxfMtext();
  ~dxfMtext() override;

  int typeId() const override { return dxfMtextType; }
  bool isOfType(int t) const override { return t == dxfMtextType || dxfEntity::isOfType(t); }
  bool getRecord(int groupCode, dxfRecordValue& value, int index = 0) const override;
  bool read(dxfInput& in) override;
  bool write(dxfOutput& out) const override;
  int countRecords() const override;
  bool takeRecord(int groupCode, const dxfRecordValue& value, dxfMemHandler* pool) override;
  const char* getEntityName() const override { return "MTEXT"; }
  dxfEntity* copy(dxfModel* model) const override;
  // Replaces the text with a copy of `text`; returns the entity's copy.
  virtual const char* setText(const char* text);

  // The last part of the text (group 1): the whole text when it came in one group.
  const char* getText() const { return text; }
  // The whole text: its chunks (group 3) in order, then its last part.
  std::string getWholeText() const;
  // The insertion point; the index must be 0.
  dxfVec3f* getCoords(int idx) {
    DXF_ASSERT(idx == 0);
    return &point;
  }
  const dxfVec3f* getCoords(int idx) const {
    DXF_ASSERT(idx == 0);
    return &point;
  }
  // Takes over `p` (made with new): its value becomes the insertion point.
  void setCoords(int idx, dxfVec3f* p);

  double getHeight() const { return height; }
  double getWidth() const { return width; }

 private:
  enum { heightSet = 1, widthSet = 2, attachmentSet = 4, directionSet = 8 };
  // End of the groups of the text itself: the first kept group 101 (embedded object),
  // or the end of the kept records.
  int embeddedStart() const;

  char* text = nullptr;
  dxfVec3f point{0, 0, 0};
  double height = 3;
  double width = 30;
  int16_t attachment = 1;
  int16_t direction = 1;
  uint8_t present = heightSet | widthSet | attachmentSet | directionSet;
  bool inEmbedded = false;  // while reading: a group 101 began an embedded object
  bool inOwnPart = false;   // while reading: the text's own groups (or its marker) have begun
};
