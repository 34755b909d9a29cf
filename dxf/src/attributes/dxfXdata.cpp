#include "dxf/attributes/dxfXdata.h"

#include <new>

#include "dxf/dxfInput.h"
#include "dxf/dxfModel.h"
#include "dxf/dxfOutput.h"
#include "dxf/util/dxfMemHandler.h"

dxfXdata* dxfXdata::makeXdata(const char* applicationName, dxfMemHandler* pool) {
  // Every application is kept as written until its interpreting kind exists.
  try {
    auto* block = new (pool) dxfUnknownApplication(applicationName, pool);
    if (applicationName && !block->getApplicationName()) {
      dxfDestroy(block, pool);
      return nullptr;
    }
    return block;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

dxfUnknownApplication::dxfUnknownApplication(const char* applicationName, dxfMemHandler* p)
    : pool(p) {
  name = dxfCopyString(applicationName, pool);
}

dxfUnknownApplication::~dxfUnknownApplication() { dxfFreeString(name, pool); }

bool dxfUnknownApplication::read(dxfInput& in) { return dxfRecordHolder::read(in); }

bool dxfUnknownApplication::write(dxfOutput& out) {
  bool ok = out.writeGroupCode(1001) && out.writeString(name);
  return ok && dxfRecordHolder::write(out);
}

dxfXdata* dxfUnknownApplication::copy(dxfModel*) const { return nullptr; }

dxfXRecordData* dxfXRecordData::makeXRecordData(const char*, dxfMemHandler*) { return nullptr; }

dxfPropiedadesEdificio::dxfPropiedadesEdificio(dxfMemHandler*) {}

dxfPropiedadesEdificio::~dxfPropiedadesEdificio() = default;

dxfXRecordData* dxfPropiedadesEdificio::copy(dxfModel*) const {
  try {
    return new dxfPropiedadesEdificio(nullptr);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
