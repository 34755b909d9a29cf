/*
 * Implements what all DXF entities share on top of dxfRecordHolder. That covers reading the common
 * groups (layer, colour, visibility, paper space, and the rest through common) followed by XDATA,
 * and writing them back in a fixed order ahead of the kept records. It also covers copying and
 * default traversal. Entities read inside other entities go through readEntities, which counts
 * depth in a thread-local counter and refuses entities beyond the limit. While an entity is read,
 * its layer name goes into a thread-local buffer that read points at its own stack array, so
 * nested reads each fill their own. OCS and WCS conversions follow the arbitrary axis rule, and
 * dxfUnknownEntity keeps an entity of any other type under its own name.
 */
#include "dxf/entities/dxfEntity.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

#include "dxf/dxfInput.h"
#include "dxf/dxfModel.h"
#include "dxf/dxfOutput.h"
#include "dxf/util/dxfAssert.h"
#include "dxf/util/dxfMemHandler.h"
#include "os/avisos.h"

namespace {
// This is the longest layer name kept, terminator included; snprintf cuts longer names.
constexpr int layerNameLimit = 1024;
// While an entity is read: where the name of its layer (group 8) goes.
thread_local char* layerBuffer = nullptr;
// Runs of entities read inside one another (a block's entities, an INSERT's attributes).
// Drawings go two deep; a file that goes on opening them is refused before the stack
// runs out.
constexpr int nestingLimit = 64;
thread_local int nesting = 0;
struct NestingLevel {
  NestingLevel() { ++nesting; }
  ~NestingLevel() { --nesting; }
};
}  // namespace

// This shared layer 0 is used when no name was read or the model gives no layer; it lives for the
// whole program.
dxfLayer* dxfLayer::defaultLayer() {
  static dxfLayer layer0("0", 0, 7, 0);
  return &layer0;
}

// Entity reads stop at group 0 (the next entity) or 1001 (XDATA).
dxfEntity::dxfEntity() : dxfEntity(0, 0, 1001) {}

dxfEntity::dxfEntity(int sep0, int sep1, int sep2)
    : dxfRecordHolder(sep0, sep1, sep2), layer(dxfLayer::defaultLayer()) {}

dxfEntity::~dxfEntity() { destroyCommon(); }

void dxfEntity::destroyCommon() { common.clear(recordPool); }

// Marks visibility as explicitly set so that writeCommon emits group 60.
void dxfEntity::setVisible(bool v) {
  visible = v;
  entityFlags |= visibilityFlag;
}

void dxfEntity::appendXdata(dxfXdata* block) {
  if (!block) return;
  common.appendXdata(block);
  entityFlags |= xdataFlag;
}

bool dxfEntity::getRecord(int groupCode, dxfRecordValue& value, int index) const {
  if (groupCode == 8) {
    value.s = getLayerName();
    return true;
  }
  if (groupCode == 62) {
    value.i16 = colorNumber;
    return true;
  }
  return dxfRecordHolder::getRecord(groupCode, value, index);
}

bool dxfEntity::takeRecord(int groupCode, const dxfRecordValue& value, dxfMemHandler* pool) {
  if (pool) recordPool = pool;
  switch (groupCode) {
    case 8:
      // Only valid during read, when layerBuffer points at read's stack array; setRecord refuses
      // group 8 for entities, so it cannot reach here that way.
      DXF_ASSERT((entityFlags & readingFlag) && layerBuffer);
      std::snprintf(layerBuffer, layerNameLimit, "%s", value.s ? value.s : "");
      return true;
    case 62:
      colorNumber = value.i16;
      entityFlags |= colorReadFlag;
      return true;
    case 67:
      if (value.i16 != 0) entityFlags |= paperSpaceFlag;
      return true;
    case 60:
      entityFlags |= visibilityFlag;
      // Group 60 is 0 for visible; any other value hides the entity.
      visible = value.i16 == 0;
      return true;
    // Any marker counts as seen, but only AcDbEntity is absorbed. Other markers become records,
    // and commonRecordEnd uses the first kept one to split common from type-specific records.
    case 100: entityFlags |= subclassMarkersFlag; return value.s && std::strcmp(value.s, "AcDbEntity") == 0;
    // The linetype is flagged and also kept as a record, which writeCommon reads back through
    // getRecordString(6).
    case 6: entityFlags |= linetypeFlag; return false;
    default: return common.take(groupCode, value, pool, entityFlags);
  }
}

bool dxfEntity::shouldWriteRecord(int groupCode) const {
  // Handle and linetype are written with the common groups. Later owners and handles
  // outside braces (boundary objects of a hatch, an image's reactor) stay where they were.
  if (groupCode == 5 || groupCode == 6) return false;
  // Known types write their markers through writeMarker; only an unknown entity writes its kept
  // ones.
  if (groupCode == 100) return isOfType(dxfUnknownEntityType);
  return true;
}

bool dxfEntity::read(dxfInput& in) {
  char buffer[layerNameLimit];
  buffer[0] = 0;
  // Saved and restored so a nested read cannot leave layerBuffer pointing at a finished stack
  // frame.
  char* const outer = layerBuffer;
  layerBuffer = buffer;
  // Markers are written for an entity read with them, and for every entity of a drawing
  // whose version has them (R13 and later), whether or not the file carried them.
  entityFlags &= ~subclassMarkersFlag;
  entityFlags |= readingFlag;
  bool ok = dxfRecordHolder::read(in);
  common.endRead();
  entityFlags &= ~readingFlag;
  layerBuffer = outer;
  if (ok) {
    dxfModel* model = in.getModel();
    // A name that was read is added to or found in the model's layer table; an empty name, no
    // model or a null result all fall back to layer 0.
    if (buffer[0] && model) layer = model->addLayer(buffer, 7, 0);
    else layer = dxfLayer::defaultLayer();
    if (!layer) layer = dxfLayer::defaultLayer();
  }
  if (!(entityFlags & subclassMarkersFlag)) {
    dxfModel* model = in.getModel();
    if (!model || model->usesSubclassMarkers()) entityFlags |= subclassMarkersFlag;
  }
  if (!ok) return false;

  dxfMemHandler* pool = in.getMemHandler();
  if (pool) recordPool = pool;
  int code;
  // After the common groups only XDATA blocks follow, each up to the next 0 or 1001.
  return in.readGroupCode(code) && common.readXdata(in, code, false, pool, entityFlags);
}

bool dxfEntity::writeCommon(dxfOutput& out) const {
  bool ok = out.writeGroupCode(0) && out.writeString(getEntityName());
  // The handle is written only when the entity took its first 5 as a handle.
  const char* handle = (entityFlags & handleFlag) ? getRecordString(5) : nullptr;
  if (handle) out.writeGroupCode(5), out.writeString(handle);
  common.writeBracesAndOwner(out, entityFlags, true);
  if (entityFlags & subclassMarkersFlag) out.writeGroupCode(100), out.writeString("AcDbEntity");
  if (entityFlags & paperSpaceFlag) out.writeGroupCode(67), out.writeInt16(1);
  if (entityFlags & visibilityFlag) out.writeGroupCode(60), out.writeInt16(visible ? 0 : 1);
  out.writeGroupCode(8), out.writeString(getLayerName());
  const char* linetype = (entityFlags & linetypeFlag) ? getRecordString(6) : nullptr;
  if (linetype) out.writeGroupCode(6), out.writeString(linetype);
  // Colour 256 is written by leaving it out; BLOCK and ENDBLK never write group 62.
  if (colorNumber != 256 && !isOfType(dxfBlockType) && !isOfType(dxfEndBlkType))
    out.writeGroupCode(62), out.writeInt16(colorNumber);
  // Records before the first kept 100 marker are further common groups. With no marker
  // commonRecordEnd gives 0, none are written here, and writeKeptRecords writes them all.
  return writeRecordRange(out, 0, commonRecordEnd()) && ok;
}

int dxfEntity::commonRecordEnd() const {
  for (int i = 0; i < records.count(); ++i)
    if (records[i]->getGroupCode() == 100) return i;
  return 0;
}

// First occurrences of 5 and 6 are counted from the start of records, even below from, so the
// first one is recognised in either range.
bool dxfEntity::writeRecordRange(dxfOutput& out, int from, int to) const {
  bool seen5 = false, seen6 = false;
  for (int i = 0; i < to && i < records.count(); ++i) {
    dxfRecord* r = records[i];
    bool first = true;
    if (r->getGroupCode() == 5) first = !seen5, seen5 = true;
    if (r->getGroupCode() == 6) first = !seen6, seen6 = true;
    if (i < from || !shouldWriteKept(r, first)) continue;
    if (!r->write(out)) return false;
  }
  return true;
}

bool dxfEntity::writeMarker(dxfOutput& out, const char* marker) const {
  if (!writesMarkers()) return true;
  return out.writeGroupCode(100) && out.writeString(marker);
}

bool dxfEntity::writeKeptRecords(dxfOutput& out) const {
  return writeRecordRange(out, commonRecordEnd(), records.count());
}

bool dxfEntity::writeXdata(dxfOutput& out) const { return common.writeXdata(out); }

bool dxfEntity::write(dxfOutput& out) const {
  if (!writeKeptRecords(out)) return false;
  return writeXdata(out);
}

// One for the group 0 name, one more when a colour is written, plus every kept record.
int dxfEntity::countRecords() const { return getNumRecords() + 1 + (colorNumber != 256 ? 1 : 0); }

bool dxfEntity::copyCommon(dxfEntity* d, dxfModel* model) const {
  dxfMemHandler* pool = model ? model->getMemHandler() : nullptr;
  if (pool) d->recordPool = pool;
  d->entityFlags = entityFlags;
  common.copyTo(d->common, model);
  return true;
}

bool dxfEntity::copyRecords(dxfEntity* d, dxfModel* model) const {
  dxfMemHandler* pool = model ? model->getMemHandler() : nullptr;
  if (!dxfRecordHolder::copyRecords(d, pool)) return false;
  // Layer 0 stays shared; any other layer is added by name to the target model.
  if (layer && layer != dxfLayer::defaultLayer() && model) {
    dxfLayer* l = model->addLayer(layer->name, 7, 0);
    if (!l) return false;
    d->layer = l;
  }
  d->entityFlags = entityFlags;
  d->colorNumber = colorNumber;
  d->visible = visible;
  return true;
}

// Base entities have no geometry: the arrays are emptied, extrusion becomes 0,0,1 and thickness 0.
int dxfEntity::extractGeometry(dxfArray<dxfVec3f>& verts, dxfArray<int>& indices, dxfVec3f& extrusion,
                               double& thickness) {
  extrusion.setValue(0, 0, 1);
  verts.setCount(0);
  indices.setCount(0);
  thickness = 0;
  return noGeometry;
}

bool dxfEntity::traverse(dxfTraversalState& state, TraversalCallback callback, void* userData) {
  if (isDeleted()) return true;
  return callback(state, this, userData);
}

void dxfEntity::collectAll(dxfEntity* entity, dxfArray<dxfEntity*>& list) {
  visitAll(entity, [&](dxfEntity* e) { list.append(e); });
}

// Reads entities until a group 0 whose name equals stopName, which is consumed; with stopName null
// it stops only on an error. Each call raises nesting through NestingLevel, and an entity made
// beyond the limit is destroyed unread. On an error, the entities read so far stay in entities.
bool dxfEntity::readEntities(dxfInput& in, dxfArray<dxfEntity*>& entities, const char* stopName) {
  NestingLevel level;
  dxfMemHandler* pool = in.getMemHandler();
  for (;;) {
    int code = 0;
    if (!in.readGroupCode(code) || code != 0) {
      plataforma::AvisaFormato("Error reading groupcode: %d\n", code);
      return false;
    }
    const char* name = in.readString();
    if (!name) {
      plataforma::AvisaFormato("Error reading groupcode: %d\n", code);
      return false;
    }
    if (stopName && std::strcmp(name, stopName) == 0) return true;
    dxfEntity* e = makeEntity(name, pool);
    if (!e) {
      plataforma::AvisaFormato("error creating entity: %s\n", name);
      return false;
    }
    if (nesting > nestingLimit || !e->read(in)) {
      plataforma::AvisaFormato("error reading entity: %s.\n", e->getEntityName());
      dxfDestroy(e, pool);
      return false;
    }
    entities.append(e);
  }
}

bool dxfEntity::copyEntityList(dxfEntity* const* entities, int count, dxfModel* model,
                               dxfArray<dxfEntity*>& list) {
  // Reserves exactly the number of entities that are not deleted; deleted ones are skipped.
  int n = 0;
  for (int i = 0; i < count; ++i)
    if (!entities[i]->isDeleted()) ++n;
  list.reset(n);
  for (int i = 0; i < count; ++i) {
    if (entities[i]->isDeleted()) continue;
    dxfEntity* c = entities[i]->copy(model);
    if (!c) {
      list.setCount(0);
      return false;
    }
    list.append(c);
  }
  return true;
}

dxfVec3f dxfEntity::arbitraryAxis(const dxfVec3f& n) {
  // Arbitrary axis rule: when the normal's x and y are both under 1/64, the OCS x axis is world Y
  // × N, otherwise world Z × N. For N = (0,0,1) that is (0,1,0) × (0,0,1) = (1,0,0).
  const double limit = 1.0 / 64.0;
  dxfVec3f ax = (std::fabs(n.x) < limit && std::fabs(n.y) < limit) ? cross(dxfVec3f(0, 1, 0), n)
                                                                   : cross(dxfVec3f(0, 0, 1), n);
  ax.normalize();
  return ax;
}

void dxfEntity::ocsMatrix(const dxfVec3f& n, dxfMatrix& m) {
  if (n.x == 0 && n.y == 0 && n.z == 0) {
    m.makeIdentity();  // no direction: the world axes
    return;
  }
  dxfVec3f ax = arbitraryAxis(n);
  ax.normalize();
  // The OCS y axis completes the right-handed set as N × Ax.
  dxfVec3f ay = cross(n, ax);
  ay.normalize();
  m.setAxes(ax, ay, n);
}

void dxfEntity::ocsToWcs(dxfVec3f& result, const dxfVec3f& p, const dxfVec3f& n) {
  dxfMatrix m;
  ocsMatrix(n, m);
  dxfVec3f flat;
  // x and y map through the OCS axes, and z is added along the normal, or along world z for a zero
  // normal.
  m.multMatrixVec(dxfVec3f(p.x, p.y, 0), flat);
  bool zero = n.x == 0 && n.y == 0 && n.z == 0;
  result = flat + p.z * (zero ? dxfVec3f(0, 0, 1) : n);
}

void dxfEntity::wcsToOcs(dxfVec3f& result, const dxfVec3f& p, const dxfVec3f& n, double elevation) {
  bool zero = n.x == 0 && n.y == 0 && n.z == 0;
  dxfVec3f dir = zero ? dxfVec3f(0, 0, 1) : n;
  dxfMatrix m;
  ocsMatrix(dir, m);
  if (!m.inverse()) m.makeIdentity();
  dxfVec3f r;
  // Removes the elevation along the direction, then maps through the inverted OCS; if it cannot be
  // inverted, the point passes through unchanged.
  m.multMatrixVec(p - elevation * dir, r);
  // z within 0.001 of zero is snapped to zero.
  if (std::fabs(r.z) < 0.001) r.z = 0;
  result = r;
}

// ---------------------------------------------------------------- unknown entity

dxfUnknownEntity::dxfUnknownEntity(const char* n, dxfMemHandler* p) {
  // The pool is set before the name is copied, so the destructor frees the name with the same
  // handler.
  recordPool = p;
  name = dxfCopyString(n, p);
}

dxfUnknownEntity::~dxfUnknownEntity() { dxfFreeString(name, recordPool); }

bool dxfUnknownEntity::write(dxfOutput& out) const {
  writeCommon(out);
  return dxfEntity::write(out);
}

dxfEntity* dxfUnknownEntity::copy(dxfModel* model) const {
  dxfMemHandler* p = model ? model->getMemHandler() : nullptr;
  auto* c = dxfNuevo<dxfUnknownEntity>(p, name, p);
  if (!c) return nullptr;
  if (!copyCommon(c, model) || !copyRecords(c, model)) {
    dxfDestroy(c, p);
    return nullptr;
  }
  return c;
}

bool dxfEntity::shouldWriteKept(const dxfRecord* record, bool firstOfCode) const {
  // The first 5 and 6 are the handle and linetype written with the common groups, when the
  // entity took them as such; one kept in an MTEXT's embedded object stays where it was.
  const int c = record->getGroupCode();
  if (c == 5) return !(firstOfCode && (entityFlags & handleFlag));
  if (c == 6) return !(firstOfCode && (entityFlags & linetypeFlag));
  return shouldWriteRecord(c);
}
