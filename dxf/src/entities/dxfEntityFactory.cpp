// The entity factory: the class for each DXF entity name the library interprets.
#include <cstring>
#include <new>

#include "dxf/entities/dxfEntities.h"

namespace {

// Builds a T with the placement form new (pool) T(args...), so the object comes from whatever that
// operator new overload does with pool; the arguments are passed by value.
template <class T, class... Args>
dxfEntity* build(dxfMemHandler* pool, Args... args) {
  return new (pool) T(args...);
}

}  // namespace

// Maps a DXF entity name to a new object of its class, running the lookup inside dxfSinExcepcion;
// the same pool goes to the allocation and, for BLOCK, ENDBLK and unknown names, to the
// constructor as well.
dxfEntity* dxfEntity::makeEntity(const char* name, dxfMemHandler* pool) {
  return dxfSinExcepcion([&]() -> dxfEntity* {
    if (name) {
      // The first character picks a case so only names that share it are compared: "SPLINE"
      // reaches case 'S', fails "SOLID" and matches "SPLINE".
      switch (name[0]) {
        case '3':
          if (!std::strcmp(name, "3DFACE")) return build<dxf3DFace>(pool);
          break;
        case 'V':
          if (!std::strcmp(name, "VERTEX")) return build<dxfVertex>(pool);
          break;
        case 'I':
          if (!std::strcmp(name, "INSERT")) return build<dxfInsert>(pool);
          break;
        case 'B':
          if (!std::strcmp(name, "BLOCK")) return build<dxfBlock>(pool, pool);
          break;
        case 'S':
          if (!std::strcmp(name, "SOLID")) return build<dxfSolid>(pool);
          if (!std::strcmp(name, "SPLINE")) return build<dxfSpline>(pool);
          break;
        case 'T':
          if (!std::strcmp(name, "TRACE")) return build<dxfTrace>(pool);
          break;
        case 'A':
          if (!std::strcmp(name, "ARC")) return build<dxfArc>(pool);
          break;
        case 'C':
          if (!std::strcmp(name, "CIRCLE")) return build<dxfCircle>(pool);
          break;
        case 'E':
          if (!std::strcmp(name, "ENDBLK")) return build<dxfEndBlk>(pool, pool);
          if (!std::strcmp(name, "ELLIPSE")) return build<dxfEllipse>(pool);
          break;
        case 'L':
          if (!std::strcmp(name, "LINE")) return build<dxfLine>(pool);
          if (!std::strcmp(name, "LWPOLYLINE")) return build<dxfLWPolyline>(pool);
          break;
        case 'M':
          if (!std::strcmp(name, "MTEXT")) return build<dxfMtext>(pool);
          break;
        case 'P':
          if (!std::strcmp(name, "POLYLINE")) return build<dxfPolyline>(pool);
          if (!std::strcmp(name, "POINT")) return build<dxfPoint>(pool);
          break;
        default: break;
      }
    }
    // A null name, an unmatched first character or a failed comparison all end here; "SEQEND", for
    // one, passes case 'S' without a match and becomes a dxfUnknownEntity that holds its name.
    return build<dxfUnknownEntity>(pool, name, pool);
  });
}
