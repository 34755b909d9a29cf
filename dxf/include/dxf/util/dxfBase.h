// Root of every class of the DXF library: one enumeration of type ids, a type test that
// knows each class's bases, and allocation from a model's memory pool or from the heap.
#pragma once

#include <cstddef>
#include <new>

class dxfMemHandler;

// Every allocation the library could not make is counted (the library reports failures,
// never throws): a caller whose read or write failed tells one for want of memory from
// one of a bad file by the count having grown meanwhile.
void dxfFaltaMemoria();
unsigned long dxfFaltasDeMemoria();

// What `crea` gives (a new object, true, ...) or, when memory runs out on the way, a
// value-initialised result (null, false), counted.
template <class F>
auto dxfSinExcepcion(F&& crea) -> decltype(crea()) {
  try {
    return crea();
  } catch (const std::bad_alloc&) {
    dxfFaltaMemoria();
    return {};
  }
}

enum dxfTypeId {
  dxfBaseType = 1,
  dxfStringRecordType = 3,
  dxfFloatRecordType = 4,
  dxfDoubleRecordType = 5,
  dxfInt8RecordType = 6,
  dxfInt16RecordType = 7,
  dxfInt32RecordType = 8,
  dxfHexRecordType = 9,
  dxfRecordHolderType = 10,
  dxfClassType = 11,
  dxfUnknownClassType = 12,
  dxfObjectType = 13,
  dxfUnknownObjectType = 14,
  dxfEntityType = 15,
  dxfUnknownEntityType = 16,
  dxfPolylineType = 17,
  dxfVertexType = 18,
  dxfFaceEntityType = 19,
  dxfExtrusionEntityType = 20,
  dxf3DFaceType = 21,
  dxfSolidType = 22,
  dxfTraceType = 23,
  dxfLineType = 24,
  dxfPointType = 25,
  dxfBlockType = 26,
  dxfInsertType = 27,
  dxfCircleType = 28,
  dxfArcType = 29,
  dxfLWPolylineType = 30,
  dxfEllipseType = 31,
  dxfSplineType = 32,
  dxfSectionType = 33,
  dxfUnknownSectionType = 34,
  dxfEntitiesSectionType = 35,
  dxfBlocksSectionType = 36,
  dxfTablesSectionType = 37,
  dxfHeaderSectionType = 38,
  dxfClassesSectionType = 39,
  dxfObjectsSectionType = 40,
  dxfTableType = 41,
  dxfTableEntryType = 42,
  dxfUnknownTableType = 43,
  dxfLayerTableType = 45,
  dxfGroupType = 46,
  dxfDictionaryType = 47,
  dxfMtextType = 48,
  dxfBlockRecordTableType = 49,
  dxfXrecordType = 50,
  dxfXRecordDataType = 51,
  dxfXRVectorType = 52,
  dxfEndBlkType = 53,
  dxfXdataType = 54,
  dxfDP_TRELType = 55,
  dxfAtributoType = 56,
  dxfUnknownAtributoType = 57,
  dxfUnknownApplicationType = 58,
  dxfZonaType = 59,
  dxfA_ColorType = 61,
  dxfA_CoefAbsorType = 62,
  dxfA_IdentificadorType = 63,
  dxfMuroType = 64,
  dxfCerramientoMEType = 65,
  dxfCerramientoMIType = 66,
  dxfCerramientoTEType = 67,
  dxfCerramientoSEType = 68,
  dxfCerramientoSIType = 69,
  dxfCerramientoMTType = 70,
  dxfCerramientoTTType = 71,
  dxfCerramientoTIType = 72,
  dxfCerramientoSTType = 73,
  dxfCerramientoSVType = 74,
  dxfVentanaEType = 75,
  dxfVentanaIType = 76,
  dxfClaraboyaType = 77,
  dxfPuertaEType = 78,
  dxfPuertaIType = 79,
  dxfLocalType = 80,
  dxfHuecoType = 81,
  dxfAPPIDTableType = 82,
  dxfPropiedadesEdificioType = 83,
  dxfCerramientoMOType = 85,
  dxfCerramientoTOType = 86,
  dxfCerramientoSOType = 87,
  dxfPlantaType = 88,
  dxfContornoType = 89,
  dxfTerrenoType = 90,
  dxfVacioSanitarioType = 91,
  dxfVecinoType = 92,
  dxfCAD2QKType = 93,
  dxfCAD2QKAtributoType = 94,
  dxfSombraType = 95
};

// Alignment of every object taken from a memory pool: the classes of the library hold
// nothing wider than doubles, 64-bit integers and pointers.
constexpr size_t dxfObjectAlignment = alignof(double) > alignof(void*) ? alignof(double) : alignof(void*);

class dxfBase {
 public:
  virtual ~dxfBase() = default;
  virtual int typeId() const = 0;
  virtual bool isOfType(int t) const { return t == typeId() || t == dxfBaseType; }

  // From the pool when one is given, else from the heap. Objects taken from a pool are
  // released with the pool only: destroy them with dxfDestroy, never with delete.
  static void* operator new(size_t size, dxfMemHandler* pool, size_t alignment = dxfObjectAlignment);
  static void* operator new(size_t size);
  static void operator delete(void* p);
  // Matching forms for a constructor that throws.
  static void operator delete(void* p, dxfMemHandler* pool, size_t alignment);
  static void operator delete(void* p, dxfMemHandler* pool);
};

// Ends the life of a library object: runs its destructor and gives its memory back to the
// heap, or only runs the destructor when its memory belongs to `pool` (the pool releases
// the memory itself). Null does nothing.
void dxfDestroy(dxfBase* object, dxfMemHandler* pool);

// A new T(args...) in `pool` (the heap when null); null when memory runs out.
template <class T, class... Args>
T* dxfNuevo(dxfMemHandler* pool, Args&&... args) {
  return dxfSinExcepcion([&] { return new (pool) T(static_cast<Args&&>(args)...); });
}
