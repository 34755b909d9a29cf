/*
 * Reads, writes, counts and copies 3DFACE, SOLID and TRACE entities on top of the corner handling
 * of dxfFaceEntity. 3DFACE adds edge flags in group 70; SOLID keeps its own thickness and
 * extrusion direction, and TRACE shares SOLID's copy code through copyAs. Each copy is made from
 * the model's pool and discarded again if copying the common data or the kept records fails.
 */
#include "dxf/entities/dxfFaces.h"

#include <cstdio>

#include "dxf/dxfOutput.h"
#include "dxfEntityAlloc.h"
#include "os/avisos.h"

using namespace dxfEntityDetail;

bool dxf3DFace::takeRecord(int code, const dxfRecordValue& value, dxfMemHandler* pool) {
  if (code == 70) {
    edgeFlags = value.i16;
    return true;
  }
  return dxfFaceEntity::takeRecord(code, value, pool);
}

bool dxf3DFace::getRecord(int code, dxfRecordValue& value, int index) const {
  if (code == 70) {
    value.i16 = edgeFlags;
    return true;
  }
  return dxfFaceEntity::getRecord(code, value, index);
}

bool dxf3DFace::write(dxfOutput& out) const {
  // A deleted face writes nothing and reports success; countRecords gives 0 for it to match.
  if (isDeleted()) return true;
  writeCommon(out);
  if (!writeMarker(out, "AcDbFace") || !writeCoords(out)) return false;
  // Edge flags are written only when nonzero; countRecords adds 1 in exactly that case.
  if (edgeFlags != 0 && !(out.writeGroupCode(70) && out.writeInt16(edgeFlags))) return false;
  return dxfEntity::write(out);
}

int dxf3DFace::countRecords() const {
  return isDeleted() ? 0 : 1 + (edgeFlags != 0) + dxfFaceEntity::countRecords();
}

dxfEntity* dxf3DFace::copy(dxfModel* model) const {
  dxf3DFace* c = make<dxf3DFace>(model);
  if (!c) return nullptr;
  c->copyCoords(this);
  c->edgeFlags = edgeFlags;
  // On failure the half-built copy goes back through discard, so the caller gets null and never a
  // partial entity.
  if (!copyRecords(c, model) || !copyCommon(c, model)) {
    discard(c, model);
    return nullptr;
  }
  return c;
}

void dxf3DFace::print() const {
  plataforma::AvisaFormato("3DFACE:\n");
  for (int i = 0; i < (isQuad() ? 4 : 3); ++i)
    plataforma::AvisaFormato("coord: %f %f %f\n", vertices[i].x, vertices[i].y, vertices[i].z);
}

bool dxfSolid::takeRecord(int code, const dxfRecordValue& value, dxfMemHandler* pool) {
  switch (code) {
    case 39: thickness = value.f; return true;
    case 210:
    case 220:
    // (code - 210) / 10 maps 210, 220, 230 to axes 0, 1, 2.
    case 230: extrusionDir[(code - 210) / 10] = value.f; return true;
    default: return dxfFaceEntity::takeRecord(code, value, pool);
  }
}

bool dxfSolid::getRecord(int code, dxfRecordValue& value, int index) const {
  switch (code) {
    case 39: value.f = thickness; return true;
    case 210:
    case 220:
    case 230: value.f = extrusionDir[(code - 210) / 10]; return true;
    default: return dxfFaceEntity::getRecord(code, value, index);
  }
}

bool dxfSolid::write(dxfOutput& out) const {
  if (isDeleted()) return true;
  writeCommon(out);
  // SOLID is written with the "AcDbTrace" subclass marker.
  if (!writeMarker(out, "AcDbTrace") || !writeCoords(out)) return false;
  if (thickness != 0 && !(out.writeGroupCode(39) && out.writeDouble(thickness))) return false;
  if (extrusionDir != dxfVec3f(0, 0, 1))
    for (int axis = 0; axis < 3; ++axis)
      if (!out.writeGroupCode(210 + 10 * axis) || !out.writeDouble(extrusionDir[axis])) return false;
  return dxfEntity::write(out);
}

int dxfSolid::countRecords() const {
  if (isDeleted()) return 0;
  return 1 + (thickness != 0) + (extrusionDir != dxfVec3f(0, 0, 1) ? 3 : 0) + dxfFaceEntity::countRecords();
}

// T decides which class is made, so SOLID and TRACE share one copy path.
template <class T>
dxfEntity* dxfSolid::copyAs(dxfModel* model) const {
  T* c = make<T>(model);
  if (!c) return nullptr;
  c->copyCoords(this);
  c->thickness = thickness;
  c->extrusionDir = extrusionDir;
  if (!copyCommon(c, model) || !copyRecords(c, model)) {
    discard(c, model);
    return nullptr;
  }
  return c;
}

dxfEntity* dxfSolid::copy(dxfModel* model) const { return copyAs<dxfSolid>(model); }

dxfEntity* dxfTrace::copy(dxfModel* model) const { return copyAs<dxfTrace>(model); }
