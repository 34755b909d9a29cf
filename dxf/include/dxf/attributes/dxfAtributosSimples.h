// Attributes that hold one value or a list of values instead of named fields: a colour
// ("COLOR"), an absorption coefficient ("COEFABSOR"), an identifier ("IDENTIFICADOR"), a
// list of texts ("CAD2QKATRIBUTO") and a list of reals ("SOMBRAS").
#pragma once

#include "dxf/attributes/dxfAtributo.h"

class dxfStringRecord;

// The first 1000 text is the colour; every 1000 group also stays a kept record.
class dxfA_Color final : public dxfAtributo {
 public:
  explicit dxfA_Color(dxfMemHandler* pool) : memHandler(pool) {}
  ~dxfA_Color() override;
  int typeId() const override { return dxfA_ColorType; }
  bool isOfType(int t) const override {
    return t == dxfA_ColorType || t == dxfRecordHolderType || t == dxfBaseType;
  }
  bool takeRecord(int groupCode, const dxfRecordValue& value, dxfMemHandler* pool) override;
  bool write(dxfOutput& out) const override;
  dxfAtributo* copy(dxfModel* model) const override;
  const char* getKeyword() const override { return "COLOR"; }

  dxfMemHandler* memHandler;
  int32_t numValores = 0;  // 1000 groups offered so far
  char* color = nullptr;
};

// The coefficient comes from a 1070 (16-bit integer) or from the 1040 real this class
// writes, so a file it wrote reads back to the same value.
class dxfA_CoefAbsor final : public dxfAtributo {
 public:
  explicit dxfA_CoefAbsor(dxfMemHandler* pool) : memHandler(pool) {}
  int typeId() const override { return dxfA_CoefAbsorType; }
  bool isOfType(int t) const override {
    return t == dxfA_CoefAbsorType || t == dxfRecordHolderType || t == dxfBaseType;
  }
  bool takeRecord(int groupCode, const dxfRecordValue& value, dxfMemHandler* pool) override;
  bool write(dxfOutput& out) const override;
  dxfAtributo* copy(dxfModel* model) const override;
  const char* getKeyword() const override { return "COEFABSOR"; }

  float coeficiente = 0;
  dxfMemHandler* memHandler;
};

// The first 1000 text is the identifier; later ones are dropped.
class dxfA_Identificador final : public dxfAtributo {
 public:
  explicit dxfA_Identificador(dxfMemHandler* pool) : memHandler(pool) {}
  ~dxfA_Identificador() override;
  int typeId() const override { return dxfA_IdentificadorType; }
  bool isOfType(int t) const override {
    return t == dxfA_IdentificadorType || t == dxfRecordHolderType || t == dxfBaseType;
  }
  bool takeRecord(int groupCode, const dxfRecordValue& value, dxfMemHandler* pool) override;
  bool write(dxfOutput& out) const override;
  dxfAtributo* copy(dxfModel* model) const override;
  const char* getKeyword() const override { return "IDENTIFICADOR"; }

  dxfMemHandler* memHandler;
  int32_t numValores = 0;
  char* identificador = nullptr;
};

// Every 1000 text, in file order.
class dxfCAD2QKAtributo final : public dxfAtributo {
 public:
  explicit dxfCAD2QKAtributo(dxfMemHandler* pool) : memHandler(pool), valores(4) {}
  ~dxfCAD2QKAtributo() override;
  int typeId() const override { return dxfCAD2QKAtributoType; }
  bool isOfType(int t) const override {
    return t == dxfCAD2QKAtributoType || t == dxfRecordHolderType || t == dxfBaseType;
  }
  bool takeRecord(int groupCode, const dxfRecordValue& value, dxfMemHandler* pool) override;
  bool write(dxfOutput& out) const override;
  dxfAtributo* copy(dxfModel* model) const override;
  const char* getKeyword() const override { return "CAD2QKATRIBUTO"; }
  // Appends a text (a string record of group 1000 from `pool`); false when memory runs out.
  bool agregaValor(const char* text, dxfMemHandler* pool);

  dxfMemHandler* memHandler;
  dxfArray<dxfStringRecord*> valores;
};

// Every 1040 real, in file order.
class dxfSombra final : public dxfAtributo {
 public:
  explicit dxfSombra(dxfMemHandler* pool) : memHandler(pool), valores(4) {}
  int typeId() const override { return dxfSombraType; }
  bool isOfType(int t) const override {
    return t == dxfSombraType || t == dxfRecordHolderType || t == dxfBaseType;
  }
  bool takeRecord(int groupCode, const dxfRecordValue& value, dxfMemHandler* pool) override;
  bool write(dxfOutput& out) const override;
  dxfAtributo* copy(dxfModel* model) const override;
  const char* getKeyword() const override { return "SOMBRAS"; }

  dxfMemHandler* memHandler;
  dxfArray<double> valores;
};
