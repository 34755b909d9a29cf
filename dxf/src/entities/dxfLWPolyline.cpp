/*
 * Holds a lightweight polyline as up to five parallel arrays (x, y, start width, end width, bulge)
 * of arrayLength elements, of which numVertices are in use; a missing width or bulge array means
 * every vertex has 0 there. While reading, takeRecord fills one vertex at a time and grows the
 * arrays by doubling; read then trims them to the vertices actually given and may move them into
 * the record pool, which arraysInPool records. Every later change calls ownArrays first, because
 * the resize helpers delete[] the old arrays.
 */
#include "dxf/entities/dxfLWPolyline.h"

#include <cstdio>
#include <cstring>

#include "dxf/dxfOutput.h"
#include "dxf/util/dxfMemHandler.h"
#include "dxfEntityAlloc.h"
#include "os/avisos.h"

using namespace dxfEntityDetail;

namespace {

// At least one element is always allocated, so n of 0 or less still gives a zeroed array; on
// failure dxfFaltaMemoria is called and null is returned.
double* newArray(int n) {
  double* a = new (std::nothrow) double[n > 0 ? n : 1];
  if (a) std::memset(a, 0, sizeof(double) * (n > 0 ? n : 1));
  else dxfFaltaMemoria();
  return a;
}

// The array grown or cut to n elements, new ones 0; the old array is freed.
double* resized(double* a, int oldCount, int n) {
  // A missing array stays missing; if the new array cannot be made, the old one is returned
  // unchanged.
  if (!a) return nullptr;
  double* fresh = newArray(n);
  if (!fresh) return a;
  int keep = oldCount < n ? oldCount : n;
  if (keep > 0) std::memcpy(fresh, a, sizeof(double) * keep);
  delete[] a;
  return fresh;
}

double* copied(const double* source, int n) {
  // Nothing to copy gives null rather than an empty array.
  if (!source || n <= 0) return nullptr;
  double* a = newArray(n);
  if (a) std::memcpy(a, source, sizeof(double) * n);
  return a;
}

}  // namespace

dxfLWPolyline::dxfLWPolyline(double e, int count, double* x, double* y)
    : elevation(e), numVertices(count > 0 ? count : 0), xs(x), ys(y) {}

dxfLWPolyline::~dxfLWPolyline() { freeArrays(); }

void dxfLWPolyline::freeArrays() {
  if (!arraysInPool) {
    delete[] xs;
    delete[] ys;
    delete[] startWidths;
    delete[] endWidths;
    delete[] bulges;
  }
  xs = ys = startWidths = endWidths = bulges = nullptr;
  arraysInPool = false;
}

void dxfLWPolyline::moveArraysToPool(dxfMemHandler* pool) {
  // Nothing happens without a pool, when the arrays already live there, or when there are none.
  if (!pool || arraysInPool || arrayLength <= 0) return;
  double** arrays[] = {&xs, &ys, &startWidths, &endWidths, &bulges};
  double* moved[5] = {};
  const size_t bytes = sizeof(double) * static_cast<size_t>(arrayLength);
  // Every pool copy is made before any heap array is freed, so a failed allocation partway leaves
  // each pointer on its heap array.
  for (int i = 0; i < 5; ++i) {
    if (!*arrays[i]) continue;
    moved[i] = static_cast<double*>(pool->allocMem(bytes, alignof(double)));
    if (!moved[i]) return;  // the heap arrays stay
    std::memcpy(moved[i], *arrays[i], bytes);
  }
  for (int i = 0; i < 5; ++i) {
    if (!*arrays[i]) continue;
    delete[] * arrays[i];
    *arrays[i] = moved[i];
  }
  arraysInPool = true;
}

// Every array that exists replaced by a heap array of `length` elements holding what it
// held (new ones 0); the old arrays are freed unless the pool holds them. Nothing changes
// when memory runs out.
bool dxfLWPolyline::replaceArrays(int length) {
  double** arrays[] = {&xs, &ys, &startWidths, &endWidths, &bulges};
  double* fresh[5] = {};
  // Growing keeps every value: from 4 to 8 elements, 4 are copied and 4 stay 0; shrinking from 8
  // to 3 keeps the first 3.
  const int keep = arrayLength < length ? arrayLength : length;
  for (int i = 0; i < 5; ++i) {
    if (!*arrays[i]) continue;
    fresh[i] = newArray(length);
    if (!fresh[i]) {
      for (double* a : fresh) delete[] a;
      return false;
    }
    if (keep > 0) std::memcpy(fresh[i], *arrays[i], sizeof(double) * static_cast<size_t>(keep));
  }
  // This pass runs only once every new array exists, so a failure above changes no pointer.
  for (int i = 0; i < 5; ++i) {
    if (!*arrays[i]) continue;
    if (!arraysInPool) delete[] * arrays[i];
    *arrays[i] = fresh[i];
  }
  arraysInPool = false;
  arrayLength = length;
  return true;
}

// Afterwards the arrays are heap arrays; arrays in the pool are copied out at the same length.
bool dxfLWPolyline::ownArrays() { return !arraysInPool || replaceArrays(arrayLength); }

bool dxfLWPolyline::makeArrays() {
  // Widths and bulges get their arrays when the first of them comes. The arrays start
  // small and grow with the vertices: a count in the file is no reason to take memory.
  arrayLength = numVertices < 256 ? numVertices : 256;
  // A count of 1000 gives arrays of 256 here, which reserveVertex grows later.
  xs = newArray(arrayLength);
  ys = newArray(arrayLength);
  // Fixed from the constant width seen so far: once group 43 gave a nonzero width, later
  // per-vertex widths get no array and are refused.
  widthsAllowed = constantWidth == 0;
  currentVertex = 0;
  fieldsSeen = 0;
  if (xs && ys) return true;
  // If either allocation fails both are freed, leaving no arrays and a length of 0.
  freeArrays();
  arrayLength = 0;
  return false;
}

// Room in every array for `vertex`; false when memory runs out (nothing changes then).
bool dxfLWPolyline::reserveVertex(int vertex) {
  if (vertex < arrayLength) return true;
  // Doubling, capped at numVertices: with 256 elements and a count of 300, vertex 256 asks for 512
  // and gets 300. takeRecord checks currentVertex < numVertices first, so the cap never falls
  // below vertex + 1.
  long long wanted = 2LL * arrayLength;
  if (wanted < vertex + 1) wanted = vertex + 1;
  if (wanted > numVertices) wanted = numVertices;
  return replaceArrays(static_cast<int>(wanted));
}

// Every array that exists gets exactly `length` elements (a longer one stays when memory
// runs out).
void dxfLWPolyline::fitArrays(int length) {
  // Pool arrays are copied out before resized, which delete[]s what it replaces.
  if (length == arrayLength && !arraysInPool) return;
  if (!ownArrays()) return;
  xs = resized(xs, arrayLength, length);
  ys = resized(ys, arrayLength, length);
  startWidths = resized(startWidths, arrayLength, length);
  endWidths = resized(endWidths, arrayLength, length);
  bulges = resized(bulges, arrayLength, length);
  arrayLength = length;
}

bool dxfLWPolyline::read(dxfInput& in) {
  const bool ok = dxfExtrusionEntity::read(in);
  if (xs) {
    // currentVertex is the vertex being filled, which counts once any of its fields was seen:
    // after three vertices it is 2 with fields set, so given is 3. The count is only lowered,
    // never raised.
    const int given = currentVertex + (fieldsSeen ? 1 : 0);
    if (given < numVertices) numVertices = given;
    fitArrays(numVertices);
    // The arrays move to the pool only when trimming reached the exact count.
    if (arrayLength == numVertices) moveArraysToPool(recordPool);
  } else if (numVertices > 0) {
    numVertices = 0;  // a count without a single vertex
  }
  return ok;
}

void dxfLWPolyline::setNumVertices(int count) {
  if (count < 0) count = 0;
  if (!ownArrays()) return;
  // The first min(old, new) values of each existing array are kept and new slots are 0; if
  // ownArrays fails nothing changes.
  xs = resized(xs, numVertices, count);
  ys = resized(ys, numVertices, count);
  startWidths = resized(startWidths, numVertices, count);
  endWidths = resized(endWidths, numVertices, count);
  bulges = resized(bulges, numVertices, count);
  numVertices = count;
  arrayLength = count;  // an array made later (a first bulge) gets as many
}

void dxfLWPolyline::setXCoords(const double* values) {
  if (numVertices < 1 || !values || !ownArrays()) return;
  // xs is replaced only when the copy succeeds; the caller's array is copied, not taken over.
  if (double* a = copied(values, numVertices)) {
    delete[] xs;
    xs = a;
  }
}

void dxfLWPolyline::setYCoords(const double* values) {
  if (numVertices < 1 || !values || !ownArrays()) return;
  if (double* a = copied(values, numVertices)) {
    delete[] ys;
    ys = a;
  }
}

bool dxfLWPolyline::takeRecord(int code, const dxfRecordValue& value, dxfMemHandler* pool) {
  switch (code) {
    case 38: elevation = value.f; return true;
    case 43: constantWidth = value.f; return true;
    case 70: flags = static_cast<uint16_t>(value.i16); return true;
    case 90:
      // While reading the arrays grow with the vertices; otherwise they follow the count.
      if (xs && !(entityFlags & readingFlag)) setNumVertices(value.i32);
      else numVertices = value.i32;
      return true;
    case 10:
    case 20:
    case 40:
    case 41:
    case 42: break;
    default: return dxfExtrusionEntity::takeRecord(code, value, pool);
  }
  // Outside reading the arrays are first pulled out of the pool; if that fails the value is
  // dropped, though the record still counts as taken.
  if (!(entityFlags & readingFlag) && !ownArrays()) return true;
  if (!xs) {
    // Vertex data under a zero count is reported and dropped.
    if (numVertices <= 0) {
      plataforma::AvisaFormato("LWPOLYLINE shouldn't have any vertices, but still found one!\n");
      return true;
    }
    if (!makeArrays()) return true;
  }
  // One bit per field of the current vertex. A field seen twice starts the next vertex: for 10,
  // 20, 42, 10 the second 10 goes to vertex 1 while the 42 stays with vertex 0.
  const uint16_t bit = code == 10 ? 1 : code == 20 ? 2 : code == 40 ? 4 : code == 41 ? 8 : 16;
  if (fieldsSeen & bit) {
    fieldsSeen = 0;
    ++currentVertex;
  }
  // Values past the stated count are reported and dropped, so the arrays never grow beyond
  // numVertices.
  if (currentVertex >= numVertices) {
    plataforma::AvisaFormato("too many vertices in LWPOLYLINE!\n");
    return true;
  }
  if (!reserveVertex(currentVertex)) return true;
  double*& array = code == 10   ? xs
                   : code == 20 ? ys
                   : code == 40 ? startWidths
                   : code == 41 ? endWidths
                                : bulges;
  // Width and bulge arrays are made on first use: bulges always, widths only while widthsAllowed
  // holds.
  if (!array && (code == 42 || widthsAllowed)) array = newArray(arrayLength);
  if (!array) {
    plataforma::AvisaFormato("illegal data found in LWPOLYLINE.\n");
    return true;
  }
  fieldsSeen |= bit;
  array[currentVertex] = value.f;
  return true;
}

bool dxfLWPolyline::getRecord(int code, dxfRecordValue& value, int index) const {
  switch (code) {
    case 38: value.f = elevation; return true;
    case 43: value.f = constantWidth; return true;
    case 70: value.i16 = static_cast<int16_t>(flags); return true;
    case 90: value.i32 = numVertices; return true;
    case 10:
    case 20:
    case 40:
    case 41:
    case 42: {
      const double* array = code == 10   ? xs
                            : code == 20 ? ys
                            : code == 40 ? startWidths
                            : code == 41 ? endWidths
                                         : bulges;
      // Coordinates need their array; a missing width or bulge array is not an error.
      if (index < 0 || index >= numVertices || ((code == 10 || code == 20) && !array)) return false;
      value.f = array ? array[index] : 0;  // no array: no vertex has the value
      return true;
    }
    default: return dxfExtrusionEntity::getRecord(code, value, index);
  }
}

bool dxfLWPolyline::write(dxfOutput& out) const {
  writeCommon(out);
  auto real = [&](int c, double v) { return out.writeGroupCode(c) && out.writeDouble(v); };
  if (!writeMarker(out, "AcDbPolyline")) return false;
  // A polyline without vertices is written with two at the origin.
  if (!out.writeGroupCode(90) || !out.writeInt32(numVertices > 0 ? numVertices : 2)) return false;
  if (flags != 0 && !(out.writeGroupCode(70) && out.writeInt16(static_cast<int16_t>(flags)))) return false;
  if (elevation != 0 && !real(38, elevation)) return false;
  // Widths read before a constant width (a reader takes none after one) are written with
  // the constant width after them, where they read back.
  bool widths = false;
  // Stops at the first vertex with a nonzero width.
  for (int i = 0; i < numVertices && !widths; ++i)
    widths = (startWidths && startWidths[i] != 0) || (endWidths && endWidths[i] != 0);
  const bool widthLast = widths && constantWidth != 0;
  if (constantWidth != 0 && !widthLast && !real(43, constantWidth)) return false;
  if (!writeExtrusionData(out)) return false;
  if (numVertices <= 0) {
    if (!(real(10, 0) && real(20, 0) && real(10, 0) && real(20, 0))) return false;
  } else {
    for (int i = 0; i < numVertices; ++i) {
      // Zero widths and bulges are left out per vertex, as countRecords leaves them out of the
      // count.
      if (!real(10, xs ? xs[i] : 0) || !real(20, ys ? ys[i] : 0)) return false;
      if (startWidths && startWidths[i] != 0 && !real(40, startWidths[i])) return false;
      if (endWidths && endWidths[i] != 0 && !real(41, endWidths[i])) return false;
      if (bulges && bulges[i] != 0 && !real(42, bulges[i])) return false;
    }
  }
  if (widthLast && !real(43, constantWidth)) return false;
  return dxfEntity::write(out);
}

int dxfLWPolyline::countRecords() const {
  int n = dxfExtrusionEntity::countRecords() + 2 + (elevation != 0) + (constantWidth != 0) + (flags != 0);
  for (int i = 0; i < numVertices; ++i) {
    n += 2;
    if (bulges && bulges[i] != 0) ++n;
    if (startWidths && startWidths[i] != 0) ++n;
    if (endWidths && endWidths[i] != 0) ++n;
  }
  return n;
}

dxfEntity* dxfLWPolyline::copy(dxfModel* model) const {
  dxfLWPolyline* c = make<dxfLWPolyline>(model);
  if (!c) return nullptr;
  if (!copyCommon(c, model) || !copyRecords(c, model)) {
    discard(c, model);
    return nullptr;
  }
  // The copy gets fresh heap arrays of numVertices elements; a missing x or y array becomes zeros,
  // and a failed x, y or bulge copy discards the whole copy.
  if (numVertices > 0) {
    c->xs = xs ? copied(xs, numVertices) : newArray(numVertices);
    c->ys = ys ? copied(ys, numVertices) : newArray(numVertices);
    if (bulges) c->bulges = copied(bulges, numVertices);
    if (startWidths) c->startWidths = copied(startWidths, numVertices);
    if (endWidths) c->endWidths = copied(endWidths, numVertices);
    if (!c->xs || !c->ys || (bulges && !c->bulges)) {
      discard(c, model);
      return nullptr;
    }
  }
  c->flags = flags;
  c->numVertices = numVertices;
  c->constantWidth = constantWidth;
  c->elevation = elevation;
  c->widthsAllowed = widthsAllowed;
  c->copyExtrusionData(this);
  return c;
}

void dxfLWPolyline::print() const {
  plataforma::AvisaFormato("LWPOLYLINE:\n");
  for (int i = 0; xs && ys && i < numVertices; ++i) plataforma::AvisaFormato("coord: %f %f\n", xs[i], ys[i]);
}

int dxfLWPolyline::extractGeometry(dxfArray<dxfVec3f>& verts, dxfArray<int>&, dxfVec3f& extrusion,
                                   double& thick) {
  // Appends to verts without clearing it; each point takes elevation as z, and a closed polyline
  // repeats its first point, so three vertices give four points.
  extrusion = extrusionDir;
  thick = thickness;
  if (!xs || !ys) return lineStripGeometry;
  for (int i = 0; i < numVertices; ++i) verts.append(dxfVec3f(xs[i], ys[i], elevation));
  if (isClosed() && numVertices > 0) verts.append(dxfVec3f(xs[0], ys[0], elevation));
  return lineStripGeometry;
}
