/*
 * Builds extended-record data objects from a type name, and implements the XRVECTOR kind.
 * makeXRecordData looks the name up in a fixed table. Each entry pairs a name with a factory that
 * places the matching class in the given pool. Unknown and null names return null, and
 * construction runs inside dxfSinExcepcion. dxfXRVector claims groups 2, 3, 145 and 171 while
 * reading and keeps them out of the generic record holder's output. On write it emits them in its
 * own order, ahead of the holder's remaining records.
 */
#include "dxf/attributes/dxfXRecordData.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "dxf/attributes/dxfMuro.h"
#include "dxf/attributes/dxfPropiedadesEdificio.h"
#include "dxf/attributes/dxfZona.h"
#include "dxf/dxfModel.h"
#include "dxf/dxfOutput.h"

namespace {

// Constructs T with placement new in the pool and also passes the pool to its constructor, so
// every table entry shares one function signature.
template <class T>
dxfXRecordData* crea(dxfMemHandler* pool) {
  return new (pool) T(pool);
}

struct Tipo {
  const char* nombre;
  dxfXRecordData* (*crea)(dxfMemHandler*);
};

// Names are compared exactly and case-sensitively. The first matching entry wins, so a repeated
// name further down would never be reached.
const Tipo tipos[] = {
    {"XRVECTOR", crea<dxfXRVector>},
    {"XRZONA", crea<dxfZona>},
    {"MURO", crea<dxfMuro>},
    {"HUECO", crea<dxfHueco>},
    {"PROPIEDADES_EDIFICIO", crea<dxfPropiedadesEdificio>},
    {"PLANTA", crea<dxfPlanta>},
    {"CONTORNO", crea<dxfContorno>},
};

}  // namespace

dxfXRecordData* dxfXRecordData::makeXRecordData(const char* typeName, dxfMemHandler* pool) {
  if (!typeName) return nullptr;
  typeName = dxfSinBlancosIniciales(typeName);
  for (const Tipo& t : tipos)
    if (std::strcmp(typeName, t.nombre) == 0) return dxfSinExcepcion([&] { return t.crea(pool); });
  return nullptr;
}

// ---------------------------------------------------------------- XRVECTOR

dxfXRVector::~dxfXRVector() {
  dxfFreeString(texto2, memHandler);
  dxfFreeString(texto3, memHandler);
}

// Returning true claims the group for this object, and false leaves it to the generic record
// holder. Group 171 is claimed but its value is dropped, because write recomputes the count from
// valores.
bool dxfXRVector::takeRecord(int groupCode, const dxfRecordValue& value, dxfMemHandler*) {
  switch (groupCode) {
    case 2: dxfPonTexto(texto2, value.s, memHandler); return true;
    case 3: dxfPonTexto(texto3, value.s, memHandler); return true;
    case 145: {
      float real;
      // A 145 value that dxfRealCabe rejects is still claimed, so it is not appended and does not
      // reach the generic holder either.
      if (dxfRealCabe(value.f, "XRVECTOR", real)) valores.append(real);
      return true;
    }
    case 171: return true;  // the count: the values are those that follow
    default: return false;
  }
}

// Excludes exactly the codes takeRecord handles, so the holder's write never repeats what write
// emits itself.
bool dxfXRVector::shouldWriteRecord(int groupCode) const {
  return groupCode != 2 && groupCode != 3 && groupCode != 145 && groupCode != 171;
}

bool dxfXRVector::write(dxfOutput& out) const {
  dxfEscribeTexto(out, 1, getTypeName());
  dxfEscribeTexto(out, 2, texto2);
  dxfEscribeTexto(out, 3, texto3);
  // The count is a 16-bit group: written as an integer, so every reader takes it.
  out.writeGroupCode(171);
  // The count is clamped to 32767, the int16 maximum. With 40000 values the header says 32767, yet
  // all 40000 145 groups still follow.
  out.writeInt16(static_cast<int16_t>(std::min(valores.count(), 32767)));
  for (int i = 0; i < valores.count(); ++i) dxfEscribeReal(out, 145, valores[i]);
  return dxfRecordHolder::write(out);
}

// Allocates from the model's pool, or with a null pool when model is null, and returns null if
// allocation fails.
dxfXRecordData* dxfXRVector::copy(dxfModel* model) const {
  dxfMemHandler* pool = model ? model->getMemHandler() : nullptr;
  auto* c = dxfNuevo<dxfXRVector>(pool, pool);
  if (!c) return nullptr;
  dxfPonTexto(c->texto2, texto2, pool);
  dxfPonTexto(c->texto3, texto3, pool);
  for (int i = 0; i < valores.count(); ++i) c->valores.append(valores[i]);
  return c;
}
