/*
 * Implements the BLOCK, ENDBLK and INSERT entities. A BLOCK reads its own groups, registers its
 * name with the model, then reads entities up to an ENDBLK, which it keeps and owns. An INSERT
 * names a block and looks it up in the model, or reserves the name for a block defined later; when
 * group 66 is set it reads attribute entities up to a SEQEND. Both claim their groups in
 * takeRecord so the values live in fields rather than records, return them through getRecord and
 * write them back after the common groups. traverse descends from an INSERT into its block with a
 * transform built from insertion point, scale, rotation, extrusion and the block's base point,
 * once for each cell of a row and column array.
 */
#include "dxf/entities/dxfBlock.h"

#include <cstdio>
#include <cstring>

#include "dxf/dxfInput.h"
#include "dxf/dxfOutput.h"
#include "dxfEntityAlloc.h"
#include "os/avisos.h"

using namespace dxfEntityDetail;

namespace {

bool writeReal(dxfOutput& out, int code, double v) { return out.writeGroupCode(code) && out.writeDouble(v); }
bool writeInt(dxfOutput& out, int code, int16_t v) { return out.writeGroupCode(code) && out.writeInt16(v); }
bool writePoint(dxfOutput& out, int code, const dxfVec3f& p) {
  return writeReal(out, code, p.x) && writeReal(out, code + 10, p.y) && writeReal(out, code + 20, p.z);
}

// Copies before freeing, so text may point into target's own string; null clears the field.
void replaceString(char*& target, const char* text) {
  char* fresh = text ? dxfCopyString(text, nullptr) : nullptr;
  std::free(target);
  target = fresh;
}

}  // namespace

// ---------------------------------------------------------------- BLOCK

dxfBlock::dxfBlock(dxfMemHandler* p) : entities(4), pool(p) {}

// The block owns every entity read or copied into it and the ENDBLK, and destroys them all with
// its pool.
dxfBlock::~dxfBlock() {
  for (int i = 0; i < entities.count(); ++i) dxfDestroy(entities[i], pool);
  dxfDestroy(endBlock, pool);
  std::free(name);
}

void dxfBlock::setName(const char* text) { replaceString(name, text); }

// Setting the current ENDBLK again does nothing; otherwise the previous one is destroyed, so the
// block never holds two.
void dxfBlock::setEndBlock(dxfEntity* e) {
  if (e == endBlock) return;
  dxfDestroy(endBlock, pool);
  endBlock = e;
}

bool dxfBlock::takeRecord(int code, const dxfRecordValue& value, dxfMemHandler* p) {
  switch (code) {
    case 2:
      // A group 2 without a string is still claimed, and the name stays as it was.
      if (value.s) replaceString(name, value.s);
      return true;
    case 70: blockFlags = value.i16; return true;
    case 10:
    case 20:
    // Codes 10, 20 and 30 map to x, y and z: for example 20 / 10 - 1 is 1.
    case 30: basePoint[code / 10 - 1] = value.f; return true;
    default: return dxfEntity::takeRecord(code, value, p);
  }
}

bool dxfBlock::getRecord(int code, dxfRecordValue& value, int index) const {
  switch (code) {
    case 2: value.s = name; return true;
    case 70: value.i16 = blockFlags; return true;
    case 10:
    case 20:
    case 30: value.f = basePoint[code / 10 - 1]; return true;
    default: return dxfEntity::getRecord(code, value, index);
  }
}

bool dxfBlock::read(dxfInput& in) {
  // The name is cleared first so a name left from an earlier read is not registered again.
  replaceString(name, nullptr);
  bool ok = dxfEntity::read(in);
  dxfModel* model = in.getModel();
  if (ok && name && model) model->addBlockReference(name, this);
  if (ok) {
    // Starts with room for 1024 entities and shrinks after reading, whether or not the read
    // succeeded.
    entities.reset(1024);
    ok = dxfEntity::readEntities(in, entities, "ENDBLK");
    if (ok) {
      // readEntities has already taken the ENDBLK name, so a fresh ENDBLK entity reads only its
      // groups.
      dxfEntity* end = dxfEntity::makeEntity("ENDBLK", in.getMemHandler());
      ok = end != nullptr;
      if (end) {
        // Kept before it is read, so it is freed with the block even if its read fails.
        setEndBlock(end);
        ok = end->read(in);
        // An ENDBLK without owner belongs where its BLOCK does.
        if (ok && !end->getOwner()) end->setOwner(getOwner());
      }
    }
    entities.shrink();
  }
  return ok;
}

// Writes the header, then the block's name, flags and base point, the remaining records and XDATA,
// the contained entities and the ENDBLK. Without a kept ENDBLK, a minimal one is written with only
// group 0 and the block's layer.
bool dxfBlock::write(dxfOutput& out) const {
  writeCommon(out);
  if (!writeMarker(out, "AcDbBlockBegin")) return false;
  if (!out.writeGroupCode(2) || !out.writeString(name ? name : "") || !writeInt(out, 70, blockFlags) ||
      !writePoint(out, 10, basePoint))
    return false;
  if (!dxfEntity::write(out)) return false;
  for (int i = 0; i < entities.count(); ++i)
    if (!entities[i]->write(out)) return false;
  if (endBlock) return endBlock->write(out);
  return out.writeGroupCode(0) && out.writeString("ENDBLK") && out.writeGroupCode(8) &&
         out.writeString(getLayerName());
}

int dxfBlock::countRecords() const {
  // Counts 6 fixed records plus the block's own entity records and every contained entity's count;
  // the ENDBLK is not counted.
  int n = 6 + dxfEntity::countRecords();
  for (int i = 0; i < entities.count(); ++i) n += entities[i]->countRecords();
  return n;
}

// Copies into the model's pool: every contained entity that is not deleted, the ENDBLK, the
// fields, records and common groups, and registers the copy under the same name. Any failure
// discards the partial copy and returns null.
dxfEntity* dxfBlock::copy(dxfModel* model) const {
  dxfBlock* c = make<dxfBlock>(model, poolOf(model));
  if (!c) return nullptr;
  bool ok = dxfEntity::copyEntityList(entities.elements(), entities.count(), model, c->entities);
  c->basePoint = basePoint;
  c->blockFlags = blockFlags;
  if (ok && endBlock) {
    c->endBlock = endBlock->copy(model);
    ok = c->endBlock != nullptr;
  }
  c->setName(name);
  if (ok && name && model) ok = model->addBlockReference(name, c) != nullptr;
  ok = ok && copyRecords(c, model) && copyCommon(c, model);
  if (!ok) {
    discard(c, model);
    return nullptr;
  }
  return c;
}

// A false callback for the BLOCK skips its entities; a false from any entity's traverse ends the
// walk at once.
bool dxfBlock::traverse(dxfTraversalState& state, TraversalCallback callback, void* userData) {
  if (callback(state, this, userData)) {
    for (int i = 0; i < entities.count(); ++i)
      if (!entities[i]->traverse(state, callback, userData)) return false;
  }
  // The ENDBLK is visited even when the BLOCK was refused.
  return endBlock ? callback(state, endBlock, userData) : true;
}

void dxfBlock::resolveReferences(dxfModel* model) {
  for (int i = 0; i < entities.count(); ++i) entities[i]->resolveReferences(model);
}

// Lists only the entities the block owns directly, without descending into them.
void dxfBlock::appendOwned(dxfArray<dxfEntity*>& list) const {
  for (int i = 0; i < entities.count(); ++i) list.append(entities[i]);
  if (endBlock) list.append(endBlock);
}

// ---------------------------------------------------------------- ENDBLK

bool dxfEndBlk::write(dxfOutput& out) const {
  writeCommon(out);
  if (!writeMarker(out, "AcDbBlockEnd")) return false;
  return dxfEntity::write(out);
}

// On failure the partial copy is discarded and null is returned.
dxfEntity* dxfEndBlk::copy(dxfModel* model) const {
  dxfEndBlk* c = make<dxfEndBlk>(model, poolOf(model));
  if (!c) return nullptr;
  if (!copyCommon(c, model) || !copyRecords(c, model)) {
    discard(c, model);
    return nullptr;
  }
  return c;
}

// ---------------------------------------------------------------- INSERT

dxfInsert::~dxfInsert() {
  // The INSERT owns its SEQEND and all attributes read or copied into it.
  dxfDestroy(seqEnd, pool);
  for (int i = attributes.count() - 1; i >= 0; --i) dxfDestroy(attributes[i], pool);
  std::free(blockName);
}

bool dxfInsert::takeRecord(int code, const dxfRecordValue& value, dxfMemHandler* p) {
  switch (code) {
    case 2:
      if (value.s) replaceString(blockName, value.s);
      return true;
    case 10:
    case 20:
    case 30: insertionPoint[code / 10 - 1] = value.f; return true;
    case 41:
    case 42:
    // Codes 41, 42 and 43 are the x, y and z scale factors.
    case 43: scale[code - 41] = value.f; return true;
    case 44: columnSpacing = value.f; return true;
    case 45: rowSpacing = value.f; return true;
    case 50: rotation = value.f; return true;
    case 66: attributesFollow = value.i16; return true;
    case 70: columnCount = value.i16; return true;
    case 71: rowCount = value.i16; return true;
    case 210:
    case 220:
    // Codes 210, 220 and 230 map to 0, 1 and 2: for example (220 - 210) / 10 is 1.
    case 230: extrusionDir[(code - 210) / 10] = value.f; return true;
    default: return dxfEntity::takeRecord(code, value, p);
  }
}

bool dxfInsert::getRecord(int code, dxfRecordValue& value, int index) const {
  switch (code) {
    case 2: value.s = blockName; return true;
    case 10:
    case 20:
    case 30: value.f = insertionPoint[code / 10 - 1]; return true;
    case 41:
    case 42:
    case 43: value.f = scale[code - 41]; return true;
    case 44: value.f = columnSpacing; return true;
    case 45: value.f = rowSpacing; return true;
    case 50: value.f = rotation; return true;
    case 66: value.i16 = attributesFollow; return true;
    case 70: value.i16 = columnCount; return true;
    case 71: value.i16 = rowCount; return true;
    case 210:
    case 220:
    case 230: value.f = extrusionDir[(code - 210) / 10]; return true;
    default: return dxfEntity::getRecord(code, value, index);
  }
}

// If the model already knows the name, the block is taken from it, and may still be null for a
// name that was only reserved. Otherwise the name is reserved with no block for a BLOCK further in
// the file; resolveReferences looks again while block is null.
void dxfInsert::lookUpBlock(dxfModel* model) {
  if (!blockName || !model) return;
  if (model->findBlockReferenceName(blockName))
    block = static_cast<dxfBlock*>(model->findBlockReference(blockName));
  else model->addBlockReference(blockName, nullptr);  // a block defined further on
}

bool dxfInsert::read(dxfInput& in) {
  replaceString(blockName, nullptr);
  // pool is taken from the input before anything is read, so the attributes and SEQEND are made
  // and destroyed with the same handler.
  pool = in.getMemHandler();
  bool ok = dxfEntity::read(in);
  if (ok) lookUpBlock(in.getModel());
  // A nonzero group 66 means attribute entities follow, ended by a SEQEND.
  if (ok && attributesFollow) {
    dxfArray<dxfEntity*> list(4);
    ok = dxfEntity::readEntities(in, list, "SEQEND");
    if (ok) {
      seqEnd = dxfEntity::makeEntity("SEQEND", pool);
      ok = seqEnd && seqEnd->read(in);
    }
    // What was read stays with the INSERT, so it is freed with it.
    for (int i = 0; i < list.count(); ++i) attributes.append(list[i]);
    attributes.shrink();
  }
  return ok;
}

bool dxfInsert::write(dxfOutput& out) const {
  writeCommon(out);
  const bool multiple = rowCount != 1 || columnCount != 1;
  // Any row or column count other than 1 makes this an array insert, which takes the other marker.
  if (!writeMarker(out, multiple ? "AcDbMInsertBlock" : "AcDbBlockReference")) return false;
  if (attributesFollow && !writeInt(out, 66, 1)) return false;
  if (!out.writeGroupCode(2) || !out.writeString(blockName ? blockName : "") ||
      !writePoint(out, 10, insertionPoint))
    return false;
  bool ok = true;
  // Groups at their default value are left out: scale 1,1,1, rotation 0, counts 1, spacings 0 and
  // extrusion 0,0,1.
  if (scale != dxfVec3f(1, 1, 1))
    ok = writeReal(out, 41, scale.x) && writeReal(out, 42, scale.y) && writeReal(out, 43, scale.z);
  if (ok && rotation != 0) ok = writeReal(out, 50, rotation);
  if (ok && columnCount != 1) ok = writeInt(out, 70, columnCount);
  if (ok && rowCount != 1) ok = writeInt(out, 71, rowCount);
  if (ok && columnSpacing != 0) ok = writeReal(out, 44, columnSpacing);
  if (ok && rowSpacing != 0) ok = writeReal(out, 45, rowSpacing);
  if (!ok) return false;
  ok = writeKeptRecords(out);
  if (extrusionDir != dxfVec3f(0, 0, 1) && !writePoint(out, 210, extrusionDir)) return false;
  // XDATA is written even when the kept records failed, and the result combines both.
  ok = writeXdata(out) && ok;
  // Attributes and the SEQEND are written only when group 66 is set; without a kept SEQEND, a bare
  // group 0 SEQEND ends them.
  if (!attributesFollow) return ok;
  for (int i = 0; i < attributes.count(); ++i)
    if (!attributes[i]->write(out)) break;
  if (seqEnd) return seqEnd->write(out);
  return out.writeGroupCode(0) && out.writeString("SEQEND");
}

// Follows write: each non-default group adds one, scale and extrusion add three each, and
// attributes add their own counts plus one for the SEQEND when there are any.
int dxfInsert::countRecords() const {
  int n = 5 + dxfEntity::countRecords();
  if (attributesFollow) ++n;
  if (scale != dxfVec3f(1, 1, 1)) n += 3;
  n += (rotation != 0) + (columnCount != 1) + (rowCount != 1) + (columnSpacing != 0) + (rowSpacing != 0);
  if (extrusionDir != dxfVec3f(0, 0, 1)) n += 3;
  if (attributesFollow && attributes.count() > 0) {
    for (int i = 0; i < attributes.count(); ++i) n += attributes[i]->countRecords();
    ++n;
  }
  return n;
}

dxfEntity* dxfInsert::copy(dxfModel* model) const {
  dxfInsert* c = make<dxfInsert>(model);
  if (!c) return nullptr;
  c->pool = poolOf(model);
  bool ok = dxfEntity::copyEntityList(attributes.elements(), attributes.count(), model, c->attributes);
  c->attributesFollow = attributesFollow;
  c->insertionPoint = insertionPoint;
  c->scale = scale;
  c->rotation = rotation;
  c->rowCount = rowCount;
  c->columnCount = columnCount;
  c->rowSpacing = rowSpacing;
  c->columnSpacing = columnSpacing;
  c->extrusionDir = extrusionDir;
  if (ok && seqEnd) {
    c->seqEnd = seqEnd->copy(model);
    ok = c->seqEnd != nullptr;
  }
  // The block itself is not copied; it is looked up again by name in the target model.
  c->blockName = blockName ? dxfCopyString(blockName, nullptr) : nullptr;
  c->lookUpBlock(model);
  ok = ok && copyCommon(c, model) && copyRecords(c, model);
  if (!ok) {
    discard(c, model);
    return nullptr;
  }
  return c;
}

// Multiplies onto m, in order: the OCS of the extrusion direction, the translation to the
// insertion point, scale with rotation about z, and a translation by minus the block's base point.
// As a result the block's base point lands on the insertion point. Without a resolved block, m is
// made identity and what it held is discarded.
void dxfInsert::buildTransform(dxfMatrix& m) const {
  if (!block) {
    m.makeIdentity();
    return;
  }
  if (extrusionDir != dxfVec3f(0, 0, 1)) {
    dxfMatrix ocs;
    dxfEntity::ocsMatrix(extrusionDir, ocs);
    m.multRight(ocs);
  }
  dxfMatrix t = dxfMatrix::identity();
  t.setTranslation(insertionPoint);
  m.multRight(t);
  dxfMatrix placement;
  placement.setTransform(dxfVec3f(0, 0, 0), scale, dxfVec3f(0, 0, rotation));
  m.multRight(placement);
  dxfMatrix base = dxfMatrix::identity();
  base.setTranslation(dxfVec3f(0, 0, 0) - block->getBasePoint());
  m.multRight(base);
}

bool dxfInsert::traverse(dxfTraversalState& state, TraversalCallback callback, void* userData) {
  dxfTraversalState mine(state);
  mine.currentInsert = this;
  // With expandInserts the block is traversed once for each array cell. Cell (i, j) is shifted by
  // j column spacings in x and i row spacings in y before the insert's own transform, so 2 rows by
  // 3 columns visit the block 6 times.
  if (block && (state.getTraversalFlags() & dxfTraversalState::expandInserts)) {
    for (int i = 0; i < rowCount; ++i)
      for (int j = 0; j < columnCount; ++j) {
        dxfMatrix m = state.matrix;
        dxfMatrix offset = dxfMatrix::identity();
        offset.setTranslation(dxfVec3f(j * columnSpacing, i * rowSpacing, 0));
        m.multRight(offset);
        buildTransform(m);
        mine.setMatrix(m);
        if (!block->traverse(mine, callback, userData)) return false;
      }
  } else if (!isDeleted() && !callback(state, this, userData)) {
    return false;
  }
  // Attributes are visited once, under the transform of cell (0, 0), not once per array cell.
  dxfMatrix m = state.matrix;
  buildTransform(m);
  mine.setMatrix(m);
  for (int i = 0; i < attributes.count(); ++i)
    if (!attributes[i]->traverse(mine, callback, userData)) return false;
  return true;
}

void dxfInsert::resolveReferences(dxfModel* model) {
  // Only fills a block that is still missing, so INSERTs read before their BLOCK are bound once
  // the BLOCK exists in the model.
  if (!block && blockName && model) {
    block = static_cast<dxfBlock*>(model->findBlockReference(blockName));
    if (!block) plataforma::AvisaFormato("BLOCK %s not found!\n", blockName);
  }
}

void dxfInsert::appendOwned(dxfArray<dxfEntity*>& list) const {
  for (int i = 0; i < attributes.count(); ++i) list.append(attributes[i]);
  // The SEQEND is listed only when group 66 is set.
  if (seqEnd && attributesFollow) list.append(seqEnd);
}
