/*
 * Reads, writes and copies POLYLINE entities together with the VERTEX entities and SEQEND that
 * follow them. A polyline owns its vertices in three lists, frame, coordinate and index vertices,
 * sorted after reading, plus its SEQEND; all are made and destroyed through pool, which read takes
 * from the input and copy from the model. write emits the header, then the vertices in frame,
 * coordinate, index order, then the SEQEND, making one up when none was read. extractGeometry
 * turns the vertices into a line strip, mesh quads or polyface faces.
 */
#include "dxf/entities/dxfPolyline.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "dxf/dxfInput.h"
#include "dxf/dxfOutput.h"
#include "dxfEntityAlloc.h"
#include "os/avisos.h"

using namespace dxfEntityDetail;

namespace {

bool writeReal(dxfOutput& out, int code, double v) { return out.writeGroupCode(code) && out.writeDouble(v); }
bool writeInt(dxfOutput& out, int code, int16_t v) { return out.writeGroupCode(code) && out.writeInt16(v); }

}  // namespace

// ---------------------------------------------------------------- VERTEX

int dxfVertex::numIndices() const {
  // Only polyface vertices without the mesh bit have indices; the count stops at the first 0, so
  // 1, 2, 3, 0 gives 3.
  if (!(flags & polyfaceFlag) || (flags & meshFlag)) return 0;
  int n = 0;
  while (n < 4 && indices[n] != 0) ++n;
  return n;
}

bool dxfVertex::takeRecord(int code, const dxfRecordValue& value, dxfMemHandler* pool) {
  switch (code) {
    case 10:
    case 20:
    case 30: coords[code / 10 - 1] = value.f; return true;
    case 70: flags = value.i16; return true;
    case 71:
    case 72:
    case 73:
    // Groups 71 to 74 fill indices 0 to 3.
    case 74: indices[code - 71] = value.i16; return true;
    default: return dxfEntity::takeRecord(code, value, pool);
  }
}

bool dxfVertex::getRecord(int code, dxfRecordValue& value, int index) const {
  switch (code) {
    case 10:
    case 20:
    case 30: value.f = coords[code / 10 - 1]; return true;
    case 70: value.i16 = flags; return true;
    case 71:
    case 72:
    case 73:
    case 74: value.i16 = indices[code - 71]; return true;
    default: return dxfEntity::getRecord(code, value, index);
  }
}

bool dxfVertex::write(dxfOutput& out) const {
  if (isDeleted()) return true;
  writeCommon(out);
  // A polyface face record gets the single "AcDbFaceRecord" marker; every other vertex gets
  // "AcDbVertex" plus a second marker chosen by bit 32, then both polyface and mesh bits, then the
  // mesh bit alone.
  if ((flags & (polyfaceFlag | meshFlag)) == polyfaceFlag) {
    if (!writeMarker(out, "AcDbFaceRecord")) return false;
  } else {
    const char* kind = (flags & 32) ? "AcDb3dPolylineVertex"
                       : (flags & (polyfaceFlag | meshFlag)) == (polyfaceFlag | meshFlag)
                           ? "AcDbPolyFaceMeshVertex"
                       : (flags & meshFlag) ? "AcDbPolygonMeshVertex"
                                            : "AcDb2dVertex";
    if (!writeMarker(out, "AcDbVertex") || !writeMarker(out, kind)) return false;
  }
  if (!writeInt(out, 70, flags) || !writeReal(out, 10, coords.x) || !writeReal(out, 20, coords.y) ||
      !writeReal(out, 30, coords.z))
    return false;
  // Only the used indices are written, as 71, 72 and so on.
  for (int i = 0; i < numIndices(); ++i)
    if (!writeInt(out, 71 + i, indices[i])) return false;
  return dxfEntity::write(out);
}

int dxfVertex::countRecords() const { return isDeleted() ? 0 : 5 + numIndices() + dxfEntity::countRecords(); }

dxfEntity* dxfVertex::copy(dxfModel* model) const {
  dxfVertex* c = make<dxfVertex>(model);
  if (!c) return nullptr;
  c->flags = flags;
  std::memcpy(c->indices, indices, sizeof indices);
  c->coords = coords;
  if (!copyCommon(c, model) || !copyRecords(c, model)) {
    discard(c, model);
    return nullptr;
  }
  return c;
}

// ---------------------------------------------------------------- POLYLINE

dxfPolyline::~dxfPolyline() {
  // Everything owned is destroyed through pool, so pool must be the one they were made from.
  dxfDestroy(seqEnd, pool);
  for (int i = 0; i < coordVertices.count(); ++i) dxfDestroy(coordVertices[i], pool);
  for (int i = 0; i < indexVertices.count(); ++i) dxfDestroy(indexVertices[i], pool);
  for (int i = 0; i < frameVertices.count(); ++i) dxfDestroy(frameVertices[i], pool);
}

int dxfPolyline::numCoordVertices() const {
  int n = 0;
  // Deleted vertices are not counted; write uses these counts for groups 71 and 72 of a polyface.
  for (int i = 0; i < coordVertices.count(); ++i) n += !coordVertices[i]->isDeleted();
  return n;
}

int dxfPolyline::numIndexVertices() const {
  int n = 0;
  for (int i = 0; i < indexVertices.count(); ++i) n += !indexVertices[i]->isDeleted();
  return n;
}

bool dxfPolyline::takeRecord(int code, const dxfRecordValue& value, dxfMemHandler* p) {
  switch (code) {
    case 10:
    case 20:
    case 30: elevationPoint[code / 10 - 1] = value.f; return true;
    // The value is ignored; the group alone marks that vertices follow.
    case 66: entityFlags |= verticesFollowFlag; return true;
    case 70: flags = value.i16; return true;
    case 71: countM = value.i16; return true;
    case 72: countN = value.i16; return true;
    case 73: smoothM = value.i16; return true;
    case 74: smoothN = value.i16; return true;
    case 75: surfaceType = value.i16; return true;
    default: return dxfExtrusionEntity::takeRecord(code, value, p);
  }
}

bool dxfPolyline::getRecord(int code, dxfRecordValue& value, int index) const {
  switch (code) {
    case 10:
    case 20:
    case 30: value.f = elevationPoint[code / 10 - 1]; return true;
    // Reports 1 when any coordinate or index vertex exists; frame vertices do not count.
    case 66: value.i16 = (coordVertices.count() + indexVertices.count()) > 0; return true;
    case 70: value.i16 = flags; return true;
    case 71: value.i16 = countM; return true;
    case 72: value.i16 = countN; return true;
    case 73: value.i16 = smoothM; return true;
    case 74: value.i16 = smoothN; return true;
    case 75: value.i16 = surfaceType; return true;
    default: return dxfExtrusionEntity::getRecord(code, value, index);
  }
}

bool dxfPolyline::read(dxfInput& in) {
  // Set first so the vertices and SEQEND below come from the input's memory handler.
  pool = in.getMemHandler();
  if (!dxfEntity::read(in)) return false;
  if (!(entityFlags & verticesFollowFlag)) return true;
  dxfArray<dxfVertex*> list(1024);
  bool ok = false;
  for (;;) {
    int code = 0;
    // Each following entity must start with group 0; the loop ends at SEQEND, at any other entity
    // name, or on a read error, and ok is true only when a SEQEND was made and read. VERTEX,
    // VERTEX, SEQEND gives two vertices and true.
    if (!in.readGroupCode(code) || code != 0) {
      plataforma::AvisaFormato("Error reading groupcode: %d\n", code);
      break;
    }
    const char* name = in.readString();
    if (!name) break;
    if (!std::strcmp(name, "SEQEND")) {
      seqEnd = dxfEntity::makeEntity("SEQEND", pool);
      ok = seqEnd && seqEnd->read(in);
      break;
    }
    if (std::strcmp(name, "VERTEX") != 0) break;
    dxfEntity* e = dxfEntity::makeEntity("VERTEX", pool);
    if (!e) {
      plataforma::AvisaFormato("error creating vertex\n");
      break;
    }
    auto* v = static_cast<dxfVertex*>(e);
    list.append(v);  // freed with the polyline whatever happens next
    if (!v->read(in)) {
      plataforma::AvisaFormato("error reading vertex.\n");
      break;
    }
  }
  // Sorting comes after the loop, so vertices read before an error are still owned: frame vertices
  // apart, those without indices as coordinates, the rest as faces.
  for (int i = 0; i < list.count(); ++i) {
    dxfVertex* v = list[i];
    if (v->isFrameVertex()) frameVertices.append(v);
    else if (v->numIndices() == 0) coordVertices.append(v);
    else indexVertices.append(v);
  }
  return ok;
}

bool dxfPolyline::write(dxfOutput& out) const {
  if (isDeleted()) return true;
  writeCommon(out);
  // Polyface wins over mesh, mesh over 3D; anything else is 2D.
  const char* marker = (flags & polyfaceFlag)     ? "AcDbPolyFaceMesh"
                       : (flags & meshFlag)       ? "AcDbPolygonMesh"
                       : (flags & polyline3DFlag) ? "AcDb3dPolyline"
                                                  : "AcDb2dPolyline";
  if (!writeMarker(out, marker)) return false;
  // A SEQEND always follows, so "vertices follow" is always said: without it a reader
  // takes the SEQEND of a polyline without vertices for an entity of its own.
  if (!writeInt(out, 66, 1)) return false;
  if (!writeReal(out, 10, elevationPoint.x) || !writeReal(out, 20, elevationPoint.y) ||
      !writeReal(out, 30, elevationPoint.z) || !writeInt(out, 70, flags) || !writeExtrusionData(out))
    return false;
  // For a polyface, 71 and 72 are the counts of live coordinate and index vertices, not countM and
  // countN; other kinds write each nonzero value as 71 to 75.
  if (flags & polyfaceFlag) {
    if (!writeInt(out, 71, static_cast<int16_t>(numCoordVertices())) ||
        !writeInt(out, 72, static_cast<int16_t>(numIndexVertices())))
      return false;
  } else {
    const int16_t values[] = {countM, countN, smoothM, smoothN, surfaceType};
    for (int i = 0; i < 5; ++i)
      if (values[i] != 0 && !writeInt(out, 71 + i, values[i])) return false;
  }
  if (!dxfEntity::write(out)) return false;
  for (int i = 0; i < frameVertices.count(); ++i) frameVertices[i]->write(out);
  for (int i = 0; i < coordVertices.count(); ++i) coordVertices[i]->write(out);
  for (int i = 0; i < indexVertices.count(); ++i) indexVertices[i]->write(out);
  if (seqEnd) return seqEnd->write(out);
  // The SEQEND made here carries the subclass marker when the polyline does, as one
  // read from the drawing would be written.
  const bool conMarca = (entityFlags & subclassMarkersFlag) != 0;
  return out.writeGroupCode(0) && out.writeString("SEQEND") &&
         (!conMarca || (out.writeGroupCode(100) && out.writeString("AcDbEntity"))) && out.writeGroupCode(8) &&
         out.writeString(getLayerName());
}

int dxfPolyline::countRecords() const {
  int n = 5 + dxfExtrusionEntity::countRecords();
  if (coordVertices.count() + indexVertices.count() > 0) ++n;
  if (flags & polyfaceFlag) n += 2;
  else n += (countM != 0) + (countN != 0) + (smoothM != 0) + (smoothN != 0) + (surfaceType != 0);
  // Each vertex adds its own count, 0 for a deleted one.
  for (int i = 0; i < frameVertices.count(); ++i) n += frameVertices[i]->countRecords();
  for (int i = 0; i < coordVertices.count(); ++i) n += coordVertices[i]->countRecords();
  for (int i = 0; i < indexVertices.count(); ++i) n += indexVertices[i]->countRecords();
  return n + (seqEnd ? seqEnd->countRecords() : 1);
}

void dxfPolyline::setLayer(dxfLayer* l) {
  dxfEntity::setLayer(l);
  // Vertices follow the polyline's layer; the SEQEND is left as it is.
  for (int i = 0; i < frameVertices.count(); ++i) frameVertices[i]->setLayer(l);
  for (int i = 0; i < coordVertices.count(); ++i) coordVertices[i]->setLayer(l);
  for (int i = 0; i < indexVertices.count(); ++i) indexVertices[i]->setLayer(l);
}

dxfEntity* dxfPolyline::copy(dxfModel* model) const {
  dxfPolyline* c = make<dxfPolyline>(model);
  if (!c) return nullptr;
  // Set before any failure so that discard destroys a partial copy through the model's pool.
  c->pool = poolOf(model);
  auto copyList = [&](const dxfArray<dxfVertex*>& from, dxfArray<dxfVertex*>& to) {
    for (int i = 0; i < from.count(); ++i) {
      // Deleted vertices are not copied; a failed vertex copy stops the list, and vertices already
      // appended go with the copy when it is discarded.
      if (from[i]->isDeleted()) continue;
      dxfEntity* v = from[i]->copy(model);
      if (!v) return false;
      to.append(static_cast<dxfVertex*>(v));
    }
    return true;
  };
  bool ok = copyList(indexVertices, c->indexVertices) && copyList(coordVertices, c->coordVertices) &&
            copyList(frameVertices, c->frameVertices);
  c->countM = countM, c->countN = countN, c->smoothM = smoothM, c->smoothN = smoothN;
  c->surfaceType = surfaceType;
  c->flags = flags;
  c->elevationPoint = elevationPoint;
  c->copyExtrusionData(this);
  // The SEQEND is copied only when every vertex copied.
  if (ok && seqEnd) {
    c->seqEnd = seqEnd->copy(model);
    ok = c->seqEnd != nullptr;
  }
  ok = ok && copyCommon(c, model) && copyRecords(c, model);
  if (!ok) {
    discard(c, model);
    return nullptr;
  }
  return c;
}

int dxfPolyline::extractGeometry(dxfArray<dxfVec3f>& verts, dxfArray<int>& idx, dxfVec3f& extrusion,
                                 double& thick) {
  verts.setCount(0);
  idx.setCount(0);
  thick = thickness;
  extrusion = extrusionDir;
  const int coordCnt = coordVertices.count();
  // Plain means neither the mesh nor the polyface bit, or the 3D bit whatever else is set.
  const bool plain = !(flags & (polyline3DFlag | meshFlag | polyfaceFlag)) || (flags & polyline3DFlag);
  for (int i = 0; i < coordCnt; ++i) verts.append(coordVertices[i]->getCoords());
  if (plain && coordCnt >= 2) {
    // A closed polyline repeats its first vertex: 4 vertices give a strip of 5 points.
    if (flags & closedFlag) verts.append(coordVertices[0]->getCoords());
    return lineStripGeometry;
  }
  if ((flags & meshFlag) && coordCnt >= 2) {
    int m = countM, n = countN, sm = 0, sn = 0;
    // The smooth counts take part only when a surface type and both smooth counts are set.
    if (surfaceType && smoothM && smoothN) sm = smoothM, sn = smoothN;
    // With countM 4, countN 3, no smooth grid and 9 vertices, 4 * 3 is 12 but 3 * 3 is 9, so m
    // drops to 3. Otherwise the smooth or plain grid is dropped to fit, and with no fit there is
    // no geometry.
    if (m * n + sm * sn != coordCnt) {
      if ((m - 1) * n + sm * sn == coordCnt) --m;
      else if (m * n == coordCnt) sm = sn = 0;
      else if (sm * sn == coordCnt) m = n = 0;
      else {
        plataforma::AvisaFormato("vertices and faces do no add up: %d * %d + %d * %d != %d.\n", m, n, sm, sn,
                                 coordCnt);
        plataforma::AvisaFormato("polyline: %d %d\n", flags, surfaceType);
        verts.setCount(0);
        return noGeometry;
      }
    }
    // Each cell gives four indices and a -1 end marker; the closed flags add the wrap-around row
    // or column, with i1 or j1 going back to 0. An open 3 by 3 grid gives 4 cells.
    auto grid = [&](int rows, int cols, int base) {
      const int rowsDone = (flags & closedFlag) ? rows : rows - 1;
      const int colsDone = (flags & closedNFlag) ? cols : cols - 1;
      for (int i = 0; i < rowsDone; ++i)
        for (int j = 0; j < colsDone; ++j) {
          int i1 = i + 1 == rows ? 0 : i + 1, j1 = j + 1 == cols ? 0 : j + 1;
          idx.append(base + i * cols + j);
          idx.append(base + i * cols + j1);
          idx.append(base + i1 * cols + j1);
          idx.append(base + i1 * cols + j);
          idx.append(-1);
        }
    };
    // The m by n grid's indices start after the sm * sn vertices of the smooth grid.
    grid(m, n, sm * sn);
    grid(sm, sn, 0);
    return polygonGeometry;
  }
  if (indexVertices.count() == 0 || coordCnt == 0) {
    verts.setCount(0);
    return noGeometry;
  }
  for (int f = 0; f < indexVertices.count(); ++f) {
    dxfVertex* v = indexVertices[f];
    if (v->isDeleted()) continue;
    // Face indices are 1-based and may be negative; abs - 1 makes them 0-based, so -3 becomes 2.
    // Each face ends with -1.
    for (int i = 0; i < v->numIndices(); ++i) idx.append(std::abs(v->getIndex(i)) - 1);
    idx.append(-1);
  }
  return polygonGeometry;
}

bool dxfPolyline::traverse(dxfTraversalState& state, TraversalCallback callback, void* userData) {
  if (isDeleted()) return true;
  // The polyline is visited first and its vertices only when visitVertices is set; a vertex
  // returning false stops the walk with false.
  callback(state, this, userData);
  if (state.getTraversalFlags() & dxfTraversalState::visitVertices) {
    for (int i = 0; i < frameVertices.count(); ++i)
      if (!frameVertices[i]->traverse(state, callback, userData)) return false;
    for (int i = 0; i < coordVertices.count(); ++i)
      if (!coordVertices[i]->traverse(state, callback, userData)) return false;
    for (int i = 0; i < indexVertices.count(); ++i)
      if (!indexVertices[i]->traverse(state, callback, userData)) return false;
  }
  return true;
}

void dxfPolyline::appendOwned(dxfArray<dxfEntity*>& list) const {
  // Same order as write: frame, coordinate and index vertices, then the SEQEND.
  for (int i = 0; i < frameVertices.count(); ++i) list.append(frameVertices[i]);
  for (int i = 0; i < coordVertices.count(); ++i) list.append(coordVertices[i]);
  for (int i = 0; i < indexVertices.count(); ++i) list.append(indexVertices[i]);
  if (seqEnd) list.append(seqEnd);
}
