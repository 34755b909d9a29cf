// Allocation of entities for a model: from its pool when it has one, else from the heap.
#pragma once

#include <new>

#include "dxf/dxfModel.h"
#include "dxf/util/dxfBase.h"

namespace dxfEntityDetail {

inline dxfMemHandler* poolOf(const dxfModel* model) { return model ? model->getMemHandler() : nullptr; }

// A new T(args...) for `model`; null when memory runs out.
template <class T, class... Args>
T* make(dxfModel* model, Args&&... args) {
  return dxfNuevo<T>(poolOf(model), static_cast<Args&&>(args)...);
}

// Ends a copy that could not be finished.
inline void discard(dxfBase* entity, dxfModel* model) { dxfDestroy(entity, poolOf(model)); }

}  // namespace dxfEntityDetail
