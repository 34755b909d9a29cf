// The entity factory: the class for each DXF entity name the library interprets.
#include <cstring>
#include <new>

#include "dxf/entities/dxfCircle.h"
#include "dxf/entities/dxfLWPolyline.h"
#include "dxf/entities/dxfLine.h"
#include "dxf/entities/dxfMtext.h"

namespace {

template <class T, class... Args>
dxfEntity* build(dxfMemHandler* pool, Args... args) {
  return new (pool) T(args...);
}

}  // namespace

dxfEntity* dxfEntity::makeEntity(const char* name, dxfMemHandler* pool) {
  try {
    if (name) {
      switch (name[0]) {
        case 'A':
          if (!std::strcmp(name, "ARC")) return build<dxfArc>(pool);
          break;
        case 'C':
          if (!std::strcmp(name, "CIRCLE")) return build<dxfCircle>(pool);
          break;
        case 'E':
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
          if (!std::strcmp(name, "POINT")) return build<dxfPoint>(pool);
          break;
        default:
          break;
      }
    }
    return build<dxfUnknownEntity>(pool, name, pool);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
