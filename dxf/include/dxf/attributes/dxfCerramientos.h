// Field-list attributes of envelope elements and openings: walls, floors and roofs
// ("CERRAMIENTO" and two letters: M wall, S floor, T roof; E exterior, I interior, T
// ground, O other; SV its own kind), doors, windows and skylights. Each class holds its
// fields as members, declared in the class's own order; the table in the source gives
// the order they are written in and which of them a copy carries.
#pragma once

#include "dxf/attributes/dxfAtributo.h"

// Walls and openings accept the name "atributo", whose value is dropped.
inline constexpr dxfReglaCampos dxfReglaCerramiento{true, false, nullptr};

// Describes the CERRAMIENTOME attribute to dxfAtributoCampos, which inherits this struct. These
// members become the attribute's fields. The template's typeId, getKeyword, takeRecord, write and
// copy read tipo, palabraClave, regla and campos() statically.
struct dxfCamposCerramientoME {
  // The id that typeId answers; isOfType accepts it, dxfRecordHolderType and dxfBaseType.
  static constexpr int tipo = dxfCerramientoMEType;
  // Written as the 1000 group right after 1002 "{". makeAtributo compares keywords exactly, so a
  // block whose keyword reads "CerramientoME" becomes a dxfUnknownAtributo. That attribute keeps
  // its groups as read and fills none of these members.
  static constexpr const char* palabraClave = "CERRAMIENTOME";
  // Under dxfReglaCerramiento the name "atributo" is accepted and its value dropped. A 1040 that
  // follows a pending name which is no real field is kept as a record. Write emits only the
  // table's fields, so such a record does not reach the output.
  static constexpr dxfReglaCampos regla = dxfReglaCerramiento;
  // Defined with the table in the source. The table's order, not the declaration order below, is
  // the order in which write emits the name/value pairs. Fields whose copia is false stay at zero
  // or null in the fresh object that copy makes.
  static std::span<const dxfCampo<dxfCamposCerramientoME>> campos();
  // Reals are 4-byte floats written with "%g" and six significant digits in any locale: 12.3456789
  // is written as 12.3457 and comes back as 12.3457.
  float Numero = 0, AnchoL = 0, SuperficieL = 0, DNILocal = 0, SuperficieNeta = 0, DNIPost = 0;
  // Owned text, null until set, and written as an empty value while unset. Setting it through
  // dxfPonTexto frees the old text unless it lives in the pool, and leaves it unchanged when the
  // copy cannot be made.
  char* identificador = nullptr;
  float AltoL = 0, DatoSuperficie = 0, AngIncli = 0, AngOrient = 0;
  // Each text needs its own * in this declarator; both follow the same ownership rules as
  // identificador.
  char *Orient = nullptr, *PorCapa = nullptr;
  float SolSombra = 0;
};
// Passes itself as Clase so that copy builds a dxfCerramientoME. The inherited constructor takes
// only the pool, which may be null when no pool is used.
class dxfCerramientoME final : public dxfAtributoCampos<dxfCerramientoME, dxfCamposCerramientoME> {
 public:
  using dxfAtributoCampos::dxfAtributoCampos;
};

// Same scheme for CERRAMIENTOMI, with Sentido and DNIHermano among its reals. Reading, writing and
// copying walk the table, not these declarations, so a new member is read, written or copied only
// once it also has a table entry.
struct dxfCamposCerramientoMI {
  static constexpr int tipo = dxfCerramientoMIType;
  static constexpr const char* palabraClave = "CERRAMIENTOMI";
  static constexpr dxfReglaCampos regla = dxfReglaCerramiento;
  static std::span<const dxfCampo<dxfCamposCerramientoMI>> campos();
  float Numero = 0, AnchoL = 0, SuperficieL = 0, DNILocal = 0, Sentido = 0, SuperficieNeta = 0, DNIPost = 0;
  char* identificador = nullptr;
  float AltoL = 0, DNIHermano = 0, DatoSuperficie = 0;
  char* PorCapa = nullptr;
  float AngOrient = 0;
  // Orient is declared after AngOrient here and before PorCapa in CERRAMIENTOME; only each class's
  // table fixes where it is written.
  char* Orient = nullptr;
};
// Final and named as its own Clase, like every class in this file, so copy returns the same kind
// it was called on.
class dxfCerramientoMI final : public dxfAtributoCampos<dxfCerramientoMI, dxfCamposCerramientoMI> {
 public:
  using dxfAtributoCampos::dxfAtributoCampos;
};

// factorCorreccionCTE_b appears in CERRAMIENTOMO, CERRAMIENTOSO and CERRAMIENTOTO only; elsewhere
// it has no member and no table entry.
struct dxfCamposCerramientoMO {
  static constexpr int tipo = dxfCerramientoMOType;
  static constexpr const char* palabraClave = "CERRAMIENTOMO";
  static constexpr dxfReglaCampos regla = dxfReglaCerramiento;
  static std::span<const dxfCampo<dxfCamposCerramientoMO>> campos();
  float Numero = 0, AnchoL = 0, SuperficieL = 0, DNILocal = 0, SuperficieNeta = 0, DNIPost = 0;
  char* identificador = nullptr;
  float AltoL = 0, DNIHermano = 0, DatoSuperficie = 0;
  char* PorCapa = nullptr;
  float Sentido = 0, AngOrient = 0;
  char* Orient = nullptr;
  float factorCorreccionCTE_b = 0;
};
class dxfCerramientoMO final : public dxfAtributoCampos<dxfCerramientoMO, dxfCamposCerramientoMO> {
 public:
  using dxfAtributoCampos::dxfAtributoCampos;
};

struct dxfCamposCerramientoMT {
  static constexpr int tipo = dxfCerramientoMTType;
  static constexpr const char* palabraClave = "CERRAMIENTOMT";
  static constexpr dxfReglaCampos regla = dxfReglaCerramiento;
  static std::span<const dxfCampo<dxfCamposCerramientoMT>> campos();
  // Write emits every field whether or not the block named it. A real the block never named comes
  // out as 0, and a text comes out as an empty value.
  float Numero = 0, AnchoL = 0, SuperficieL = 0, DNILocal = 0, DNIHermano = 0, DNIPost = 0;
  char* identificador = nullptr;
  float AltoL = 0, DatoSuperficie = 0;
  char* PorCapa = nullptr;
  float Sentido = 0;
};
class dxfCerramientoMT final : public dxfAtributoCampos<dxfCerramientoMT, dxfCamposCerramientoMT> {
 public:
  using dxfAtributoCampos::dxfAtributoCampos;
};

struct dxfCamposCerramientoSE {
  static constexpr int tipo = dxfCerramientoSEType;
  static constexpr const char* palabraClave = "CERRAMIENTOSE";
  static constexpr dxfReglaCampos regla = dxfReglaCerramiento;
  static std::span<const dxfCampo<dxfCamposCerramientoSE>> campos();
  float Numero = 0, AnchoL = 0, SuperficieL = 0, DNILocal = 0, DNIPost = 0;
  char* identificador = nullptr;
  // Floors use LargoL where the wall kinds use AltoL; both are plain 4-byte reals, read and
  // written alike.
  float LargoL = 0, DatoSuperficie = 0;
  char* PorCapa = nullptr;
};
class dxfCerramientoSE final : public dxfAtributoCampos<dxfCerramientoSE, dxfCamposCerramientoSE> {
 public:
  using dxfAtributoCampos::dxfAtributoCampos;
};

struct dxfCamposCerramientoSI {
  static constexpr int tipo = dxfCerramientoSIType;
  static constexpr const char* palabraClave = "CERRAMIENTOSI";
  static constexpr dxfReglaCampos regla = dxfReglaCerramiento;
  static std::span<const dxfCampo<dxfCamposCerramientoSI>> campos();
  float Numero = 0, AnchoL = 0, SuperficieL = 0, DNILocal = 0, DNIPost = 0;
  char* identificador = nullptr;
  float LargoL = 0, DNIHermano = 0, DatoSuperficie = 0;
  char* PorCapa = nullptr;
};
class dxfCerramientoSI final : public dxfAtributoCampos<dxfCerramientoSI, dxfCamposCerramientoSI> {
 public:
  using dxfAtributoCampos::dxfAtributoCampos;
};

struct dxfCamposCerramientoSO {
  static constexpr int tipo = dxfCerramientoSOType;
  static constexpr const char* palabraClave = "CERRAMIENTOSO";
  static constexpr dxfReglaCampos regla = dxfReglaCerramiento;
  static std::span<const dxfCampo<dxfCamposCerramientoSO>> campos();
  float Numero = 0, AnchoL = 0, SuperficieL = 0, DNILocal = 0, DNIPost = 0;
  char* identificador = nullptr;
  float LargoL = 0, DatoSuperficie = 0;
  char* PorCapa = nullptr;
  // These three reals close the declarations here; their place in the output still comes from the
  // table.
  float Perimetro = 0, DNIHermano = 0, factorCorreccionCTE_b = 0;
};
class dxfCerramientoSO final : public dxfAtributoCampos<dxfCerramientoSO, dxfCamposCerramientoSO> {
 public:
  using dxfAtributoCampos::dxfAtributoCampos;
};

struct dxfCamposCerramientoST {
  static constexpr int tipo = dxfCerramientoSTType;
  static constexpr const char* palabraClave = "CERRAMIENTOST";
  static constexpr dxfReglaCampos regla = dxfReglaCerramiento;
  static std::span<const dxfCampo<dxfCamposCerramientoST>> campos();
  float Numero = 0, AnchoL = 0, SuperficieL = 0, DNILocal = 0, DNIPost = 0;
  char* identificador = nullptr;
  float LargoL = 0, DatoSuperficie = 0;
  char* PorCapa = nullptr;
  float Perimetro = 0, DNIHermano = 0;
};
class dxfCerramientoST final : public dxfAtributoCampos<dxfCerramientoST, dxfCamposCerramientoST> {
 public:
  using dxfAtributoCampos::dxfAtributoCampos;
};

// Eh and Ez are the reals this kind adds to the common floor fields; VACIOSANITARIO declares the
// same two names.
struct dxfCamposCerramientoSV {
  static constexpr int tipo = dxfCerramientoSVType;
  static constexpr const char* palabraClave = "CERRAMIENTOSV";
  static constexpr dxfReglaCampos regla = dxfReglaCerramiento;
  static std::span<const dxfCampo<dxfCamposCerramientoSV>> campos();
  float Numero = 0, AnchoL = 0, SuperficieL = 0, DNILocal = 0, DNIPost = 0;
  char* identificador = nullptr;
  float LargoL = 0, DatoSuperficie = 0;
  char* PorCapa = nullptr;
  float Eh = 0, Ez = 0;
};
class dxfCerramientoSV final : public dxfAtributoCampos<dxfCerramientoSV, dxfCamposCerramientoSV> {
 public:
  using dxfAtributoCampos::dxfAtributoCampos;
};

// Roofs take the exterior-wall layout with LargoL in place of AltoL, including the text Orient and
// the reals AngIncli, AngOrient and SolSombra.
struct dxfCamposCerramientoTE {
  static constexpr int tipo = dxfCerramientoTEType;
  static constexpr const char* palabraClave = "CERRAMIENTOTE";
  static constexpr dxfReglaCampos regla = dxfReglaCerramiento;
  static std::span<const dxfCampo<dxfCamposCerramientoTE>> campos();
  float Numero = 0, AnchoL = 0, SuperficieL = 0, DNILocal = 0, SuperficieNeta = 0, DNIPost = 0;
  char* identificador = nullptr;
  float LargoL = 0, DatoSuperficie = 0, AngIncli = 0, AngOrient = 0;
  char *Orient = nullptr, *PorCapa = nullptr;
  float SolSombra = 0;
};
class dxfCerramientoTE final : public dxfAtributoCampos<dxfCerramientoTE, dxfCamposCerramientoTE> {
 public:
  using dxfAtributoCampos::dxfAtributoCampos;
};

struct dxfCamposCerramientoTI {
  static constexpr int tipo = dxfCerramientoTIType;
  static constexpr const char* palabraClave = "CERRAMIENTOTI";
  static constexpr dxfReglaCampos regla = dxfReglaCerramiento;
  static std::span<const dxfCampo<dxfCamposCerramientoTI>> campos();
  float Numero = 0, AnchoL = 0, SuperficieL = 0, DNILocal = 0, DNIPost = 0;
  char* identificador = nullptr;
  float LargoL = 0, DNIHermano = 0, DatoSuperficie = 0;
  char* PorCapa = nullptr;
};
class dxfCerramientoTI final : public dxfAtributoCampos<dxfCerramientoTI, dxfCamposCerramientoTI> {
 public:
  using dxfAtributoCampos::dxfAtributoCampos;
};

struct dxfCamposCerramientoTO {
  static constexpr int tipo = dxfCerramientoTOType;
  static constexpr const char* palabraClave = "CERRAMIENTOTO";
  static constexpr dxfReglaCampos regla = dxfReglaCerramiento;
  static std::span<const dxfCampo<dxfCamposCerramientoTO>> campos();
  float Numero = 0, AnchoL = 0, SuperficieL = 0, DNILocal = 0, DNIPost = 0;
  char* identificador = nullptr;
  float LargoL = 0, DatoSuperficie = 0;
  char* PorCapa = nullptr;
  float Perimetro = 0, DNIHermano = 0, factorCorreccionCTE_b = 0;
};
class dxfCerramientoTO final : public dxfAtributoCampos<dxfCerramientoTO, dxfCamposCerramientoTO> {
 public:
  using dxfAtributoCampos::dxfAtributoCampos;
};

struct dxfCamposCerramientoTT {
  static constexpr int tipo = dxfCerramientoTTType;
  static constexpr const char* palabraClave = "CERRAMIENTOTT";
  static constexpr dxfReglaCampos regla = dxfReglaCerramiento;
  static std::span<const dxfCampo<dxfCamposCerramientoTT>> campos();
  float Numero = 0, AnchoL = 0, SuperficieL = 0, DNILocal = 0, DNIPost = 0;
  char* identificador = nullptr;
  float LargoL = 0, DatoSuperficie = 0;
  char* PorCapa = nullptr;
  float DNIHermano = 0;
};
class dxfCerramientoTT final : public dxfAtributoCampos<dxfCerramientoTT, dxfCamposCerramientoTT> {
 public:
  using dxfAtributoCampos::dxfAtributoCampos;
};

// Openings carry no Numero. DNIMuro is a 4-byte real like the other DNI values, so it too is
// written with six significant digits.
struct dxfCamposPuertaE {
  static constexpr int tipo = dxfPuertaEType;
  static constexpr const char* palabraClave = "PUERTAE";
  static constexpr dxfReglaCampos regla = dxfReglaCerramiento;
  static std::span<const dxfCampo<dxfCamposPuertaE>> campos();
  float AnchoL = 0, DNILocal = 0, DNIMuro = 0, DNIPost = 0;
  char* identificador = nullptr;
  float AltoL = 0;
  char* PorCapa = nullptr;
  // Niguales is a 4-byte real too, so a block's value goes through the same "%g" output as the
  // measurements.
  float Niguales = 0;
};
class dxfPuertaE final : public dxfAtributoCampos<dxfPuertaE, dxfCamposPuertaE> {
 public:
  using dxfAtributoCampos::dxfAtributoCampos;
};

struct dxfCamposPuertaI {
  static constexpr int tipo = dxfPuertaIType;
  static constexpr const char* palabraClave = "PUERTAI";
  static constexpr dxfReglaCampos regla = dxfReglaCerramiento;
  static std::span<const dxfCampo<dxfCamposPuertaI>> campos();
  float AnchoL = 0, DNILocal = 0, DNIMuro = 0, DNIPost = 0;
  char* identificador = nullptr;
  float AltoL = 0, Niguales = 0, DNIHermano = 0;
  char* PorCapa = nullptr;
};
class dxfPuertaI final : public dxfAtributoCampos<dxfPuertaI, dxfCamposPuertaI> {
 public:
  using dxfAtributoCampos::dxfAtributoCampos;
};

struct dxfCamposVentanaE {
  static constexpr int tipo = dxfVentanaEType;
  static constexpr const char* palabraClave = "VENTANAE";
  static constexpr dxfReglaCampos regla = dxfReglaCerramiento;
  static std::span<const dxfCampo<dxfCamposVentanaE>> campos();
  float AnchoL = 0, DNILocal = 0, DNIMuro = 0, DNIPost = 0;
  char* identificador = nullptr;
  float AltoL = 0, Niguales = 0;
  char* PorCapa = nullptr;
};
class dxfVentanaE final : public dxfAtributoCampos<dxfVentanaE, dxfCamposVentanaE> {
 public:
  using dxfAtributoCampos::dxfAtributoCampos;
};

struct dxfCamposVentanaI {
  static constexpr int tipo = dxfVentanaIType;
  static constexpr const char* palabraClave = "VENTANAI";
  static constexpr dxfReglaCampos regla = dxfReglaCerramiento;
  static std::span<const dxfCampo<dxfCamposVentanaI>> campos();
  float AnchoL = 0, DNILocal = 0, DNIMuro = 0, DNIPost = 0;
  char* identificador = nullptr;
  float AltoL = 0, Niguales = 0, DNIHermano = 0;
  char* PorCapa = nullptr;
};
class dxfVentanaI final : public dxfAtributoCampos<dxfVentanaI, dxfCamposVentanaI> {
 public:
  using dxfAtributoCampos::dxfAtributoCampos;
};

// DNILocal is declared last here, unlike in the other openings. Declaration order has no effect on
// reading, writing or copying, which follow the table.
struct dxfCamposClaraboya {
  static constexpr int tipo = dxfClaraboyaType;
  static constexpr const char* palabraClave = "CLARABOYA";
  static constexpr dxfReglaCampos regla = dxfReglaCerramiento;
  static std::span<const dxfCampo<dxfCamposClaraboya>> campos();
  float AnchoL = 0, DNIMuro = 0, DNIPost = 0;
  char* identificador = nullptr;
  float LargoL = 0, Niguales = 0;
  char* PorCapa = nullptr;
  float DNILocal = 0;
};
class dxfClaraboya final : public dxfAtributoCampos<dxfClaraboya, dxfCamposClaraboya> {
 public:
  using dxfAtributoCampos::dxfAtributoCampos;
};
