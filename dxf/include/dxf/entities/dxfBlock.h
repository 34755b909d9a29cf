// Block definitions and their uses: BLOCK (with the entities up to its ENDBLK), ENDBLK and
// INSERT (a placed reference to a block, with its attributes and SEQEND).
#pragma once

#include <cstdint>

#include "dxf/entities/dxfEntity.h"

class dxfBlock : public dxfEntity {
 public:
  explicit dxfBlock(dxfMemHandler* pool = nullptr);
  ~dxfBlock() override;

  int typeId() const override { return dxfBlockType; }
  bool isOfType(int t) const override { return t == dxfBlockType || dxfEntity::isOfType(t); }
  bool getRecord(int groupCode, dxfRecordValue& value, int index = 0) const override;
  bool read(dxfInput& in) override;
  bool write(dxfOutput& out) const override;
  int countRecords() const override;
  bool takeRecord(int groupCode, const dxfRecordValue& value, dxfMemHandler* pool) override;
  const char* getEntityName() const override { return "BLOCK"; }
  dxfEntity* copy(dxfModel* model) const override;
  bool traverse(dxfTraversalState& state, TraversalCallback callback, void* userData) override;
  // Those of its entities.
  void resolveReferences(dxfModel* model) override;
  void appendOwned(dxfArray<dxfEntity*>& list) const override;

  const char* getName() const { return name; }
  void setName(const char* text);
  dxfVec3f& getBasePoint() { return basePoint; }
  int16_t getBlockFlags() const { return blockFlags; }
  int getNumEntities() const { return entities.count(); }
  dxfEntity* getEntity(int i) const { return entities[i]; }
  // Appends an entity the block then owns.
  void addEntity(dxfEntity* e) { entities.append(e); }
  dxfEntity* getEndBlock() const { return endBlock; }
  // The block owns the new ENDBLK; the one it had is destroyed.
  void setEndBlock(dxfEntity* e);

 private:
  int16_t blockFlags = 0;
  char* name = nullptr;
  dxfVec3f basePoint{0, 0, 0};
  dxfArray<dxfEntity*> entities;
  dxfEntity* endBlock = nullptr;
  dxfMemHandler* pool;
};

class dxfEndBlk : public dxfEntity {
 public:
  explicit dxfEndBlk(dxfMemHandler* p = nullptr) : pool(p) {}
  int typeId() const override { return dxfEndBlkType; }
  bool isOfType(int t) const override { return t == dxfEndBlkType || dxfEntity::isOfType(t); }
  bool write(dxfOutput& out) const override;
  const char* getEntityName() const override { return "ENDBLK"; }
  dxfEntity* copy(dxfModel* model) const override;

 private:
  dxfMemHandler* pool;
};

class dxfInsert : public dxfEntity {
 public:
  dxfInsert() = default;
  ~dxfInsert() override;

  int typeId() const override { return dxfInsertType; }
  bool isOfType(int t) const override { return t == dxfInsertType || dxfEntity::isOfType(t); }
  bool getRecord(int groupCode, dxfRecordValue& value, int index = 0) const override;
  bool read(dxfInput& in) override;
  bool write(dxfOutput& out) const override;
  int countRecords() const override;
  bool takeRecord(int groupCode, const dxfRecordValue& value, dxfMemHandler* pool) override;
  const char* getEntityName() const override { return "INSERT"; }
  dxfEntity* copy(dxfModel* model) const override;
  // With bit 0x2 of the state's flags the block is visited once per row and column,
  // placed; otherwise the INSERT itself. Then its attributes.
  bool traverse(dxfTraversalState& state, TraversalCallback callback, void* userData) override;
  // Resolves a block defined after the INSERT.
  void resolveReferences(dxfModel* model) override;
  void appendOwned(dxfArray<dxfEntity*>& list) const override;

  // Multiplies the placement into m (m = m · OCS · T(insertion) · Rz · S · T(−base)).
  void buildTransform(dxfMatrix& m) const;

  const char* getBlockName() const { return blockName; }
  dxfBlock* getBlock() const { return block; }
  dxfVec3f& getInsertionPoint() { return insertionPoint; }
  dxfVec3f& getScale() { return scale; }
  double getRotation() const { return rotation; }
  int getNumAttributes() const { return attributes.count(); }
  dxfEntity* getAttribute(int i) const { return attributes[i]; }
  dxfEntity* getSeqEnd() const { return seqEnd; }

 private:
  void lookUpBlock(dxfModel* model);

  int16_t attributesFollow = 0;
  int16_t rowCount = 1;
  int16_t columnCount = 1;
  char* blockName = nullptr;
  dxfVec3f insertionPoint{0, 0, 0};
  dxfVec3f extrusionDir{0, 0, 1};
  dxfVec3f scale{1, 1, 1};
  double rotation = 0;
  dxfArray<dxfEntity*> attributes{0};
  double rowSpacing = 0;
  double columnSpacing = 0;
  dxfEntity* seqEnd = nullptr;
  dxfBlock* block = nullptr;
  dxfMemHandler* pool = nullptr;
};
