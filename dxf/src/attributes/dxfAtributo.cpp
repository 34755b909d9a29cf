/*
 * Turns attribute keywords into attribute objects, writes unknown attributes back out, and
 * provides the text and real helpers that attribute code uses to set and write values.
 * makeAtributo compares the text dxfSinBlancosIniciales gives for the keyword with each entry of a
 * table, and the first match builds the object in the model's pool. Any other keyword becomes a
 * dxfUnknownAtributo that keeps the keyword and its records, so write can emit it again between
 * 1002 "{" and "}".
 */
#include "dxf/attributes/dxfAtributo.h"

#include <cfloat>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "dxf/attributes/dxfAtributosSimples.h"
#include "dxf/attributes/dxfCerramientos.h"
#include "dxf/attributes/dxfEspacios.h"
#include "dxf/dxfModel.h"
#include "dxf/dxfOutput.h"
#include "os/avisos.h"

// The new copy is made before the old text is freed, so a failed copy leaves the slot untouched
// and returns false. A null text empties the slot and succeeds.
bool dxfPonTexto(char*& slot, const char* text, dxfMemHandler* pool) {
  char* copia = nullptr;
  if (text) {
    copia = dxfCopyString(text, pool);
    if (!copia) return false;
  }
  dxfFreeString(slot, pool);
  slot = copia;
  return true;
}

bool dxfEscribeReal(dxfOutput& out, int groupCode, float value) {
  char text[32];
  // The end pointer leaves one byte for the terminator. General format with 6 significant digits:
  // 0.1f gives "0.1", and 1234567.0f gives "1.23457e+06".
  auto res = std::to_chars(text, text + sizeof text - 1, value, std::chars_format::general, 6);
  *res.ptr = 0;
  out.writeGroupCode(groupCode);
  return out.writeString(text);
}

bool dxfRealCabe(double value, const char* que, float& real) {
  // Checking before the cast avoids an out-of-range float conversion. Infinities fail the check,
  // and so does NaN because its comparisons are false; both are warned about and left out.
  if (value >= -FLT_MAX && value <= FLT_MAX) {
    real = static_cast<float>(value);
    return true;
  }
  plataforma::AvisaFormato("Real value %g of %s is out of the range of a 4-byte real: left out\n", value,
                           que ? que : "(no name)");
  return false;
}

bool dxfEscribeTexto(dxfOutput& out, int groupCode, const char* text) {
  out.writeGroupCode(groupCode);
  return out.writeString(text ? text : "");
}

namespace {

template <class T>
dxfAtributo* crea(dxfMemHandler* pool) {
  // The object is placed in the pool when one is given, so it must be ended with dxfDestroy.
  return new (pool) T(pool);
}

struct Clase {
  const char* palabraClave;
  dxfAtributo* (*crea)(dxfMemHandler*);
};

// In the order the keywords are tried.
const Clase clases[] = {
    {"CERRAMIENTOMI", crea<dxfCerramientoMI>},
    {"CERRAMIENTOMO", crea<dxfCerramientoMO>},
    {"CERRAMIENTOME", crea<dxfCerramientoME>},
    {"CERRAMIENTOTE", crea<dxfCerramientoTE>},
    {"CERRAMIENTOTI", crea<dxfCerramientoTI>},
    {"CERRAMIENTOSE", crea<dxfCerramientoSE>},
    {"CERRAMIENTOSI", crea<dxfCerramientoSI>},
    {"CERRAMIENTOMT", crea<dxfCerramientoMT>},
    {"CERRAMIENTOTT", crea<dxfCerramientoTT>},
    {"CERRAMIENTOTO", crea<dxfCerramientoTO>},
    {"CERRAMIENTOST", crea<dxfCerramientoST>},
    {"CERRAMIENTOSO", crea<dxfCerramientoSO>},
    {"CERRAMIENTOSV", crea<dxfCerramientoSV>},
    {"PUERTAE", crea<dxfPuertaE>},
    {"PUERTAI", crea<dxfPuertaI>},
    {"VENTANAI", crea<dxfVentanaI>},
    {"VENTANAE", crea<dxfVentanaE>},
    {"CLARABOYA", crea<dxfClaraboya>},
    {"COLOR", crea<dxfA_Color>},
    {"COEFABSOR", crea<dxfA_CoefAbsor>},
    {"IDENTIFICADOR", crea<dxfA_Identificador>},
    {"LOCAL", crea<dxfLocal>},
    {"TERRENO", crea<dxfTerreno>},
    {"VACIOSANITARIO", crea<dxfVacioSanitario>},
    {"VECINO", crea<dxfVecino>},
    {"CAD2QKATRIBUTO", crea<dxfCAD2QKAtributo>},
    {"SOMBRAS", crea<dxfSombra>},
};

}  // namespace

dxfAtributo* dxfAtributo::makeAtributo(const char* keyword, dxfMemHandler* pool) {
  // A bad_alloc anywhere inside is counted and turned into a null result.
  return dxfSinExcepcion([&]() -> dxfAtributo* {
    if (const char* nombre = dxfSinBlancosIniciales(keyword))
      for (const Clase& c : clases)
        if (std::strcmp(nombre, c.palabraClave) == 0) return c.crea(pool);
    auto* a = new (pool) dxfUnknownAtributo(keyword ? keyword : "", pool);
    // A keyword the object could not keep makes the whole call fail, and the object is destroyed
    // first.
    if (!a->hasKeyword()) {
      dxfDestroy(a, pool);
      return nullptr;
    }
    return a;
  });
}

dxfUnknownAtributo::dxfUnknownAtributo(const char* text, dxfMemHandler* pool) : memHandler(pool) {
  setKeyword(text);
}

// The keyword comes from strdup, never from the pool, so it is freed with free.
dxfUnknownAtributo::~dxfUnknownAtributo() { std::free(keyword); }

bool dxfUnknownAtributo::setKeyword(const char* text) {
  if (!text) return false;
  char* copia = strdup(text);
  if (!copia) return false;
  std::free(keyword);
  keyword = copia;
  return true;
}

bool dxfUnknownAtributo::write(dxfOutput& out) const {
  dxfEscribeTexto(out, 1002, "{");
  dxfEscribeTexto(out, 1000, getKeyword());
  dxfRecordHolder::write(out);
  dxfEscribeTexto(out, 1002, "}");
  return true;
}

dxfAtributo* dxfUnknownAtributo::copy(dxfModel* model) const {
  dxfMemHandler* pool = model ? model->getMemHandler() : nullptr;
  auto* c = dxfNuevo<dxfUnknownAtributo>(pool, keyword, pool);
  if (!c) return nullptr;
  // If the keyword or the records could not be copied, the partial copy is destroyed and null is
  // returned.
  if (!c->keyword || !copyRecords(c, pool)) {
    dxfDestroy(c, pool);
    return nullptr;
  }
  return c;
}
