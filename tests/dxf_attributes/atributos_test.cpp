// Building attributes inside "OSTREL" and "CAD2QK" extended data: the factory, how each
// class takes its groups, the exact groups it writes, and what its copy carries.
#include <map>
#include <memory>

#include "dxf/attributes/dxfAtributosSimples.h"
#include "dxf/attributes/dxfCerramientos.h"
#include "dxf/attributes/dxfEspacios.h"
#include "dxf/attributes/dxfXRecordData.h"
#include "dxf/attributes/dxfXdata.h"
#include "grupos.h"

using namespace atributos;

namespace {

// Written field order of every field-list class, as the file format gives it; a text
// field is marked ":t".
const std::map<std::string, std::string> ORDEN = {
    {"CERRAMIENTOME",
     "Numero AnchoL SuperficieL DNILocal SuperficieNeta DNIPost identificador:t AltoL "
     "DatoSuperficie AngIncli AngOrient Orient:t PorCapa:t SolSombra"},
    {"CERRAMIENTOMI",
     "Numero AnchoL SuperficieL DNILocal Sentido SuperficieNeta DNIPost identificador:t "
     "AltoL DNIHermano DatoSuperficie PorCapa:t AngOrient Orient:t"},
    {"CERRAMIENTOMO",
     "Numero AnchoL SuperficieL DNILocal SuperficieNeta DNIPost DNIHermano Sentido "
     "identificador:t AltoL DatoSuperficie PorCapa:t AngOrient Orient:t factorCorreccionCTE_b"},
    {"CERRAMIENTOMT",
     "Numero AnchoL SuperficieL DNILocal DNIPost DNIHermano identificador:t AltoL "
     "DatoSuperficie PorCapa:t Sentido"},
    {"CERRAMIENTOSE",
     "Numero AnchoL SuperficieL DNILocal DNIPost identificador:t LargoL DatoSuperficie PorCapa:t"},
    {"CERRAMIENTOSI",
     "Numero AnchoL SuperficieL DNILocal DNIPost identificador:t LargoL DNIHermano "
     "DatoSuperficie PorCapa:t"},
    {"CERRAMIENTOSO",
     "Numero AnchoL SuperficieL DNILocal DNIPost DNIHermano identificador:t LargoL "
     "DatoSuperficie PorCapa:t Perimetro factorCorreccionCTE_b"},
    {"CERRAMIENTOST",
     "Numero AnchoL SuperficieL DNILocal DNIPost DNIHermano identificador:t LargoL "
     "DatoSuperficie PorCapa:t Perimetro"},
    {"CERRAMIENTOSV",
     "Numero AnchoL SuperficieL DNILocal DNIPost identificador:t LargoL DatoSuperficie "
     "PorCapa:t Eh Ez"},
    {"CERRAMIENTOTE",
     "Numero AnchoL SuperficieL DNILocal DatoSuperficie SuperficieNeta DNIPost "
     "identificador:t LargoL AngIncli AngOrient Orient:t PorCapa:t SolSombra"},
    {"CERRAMIENTOTI",
     "Numero AnchoL SuperficieL DNILocal DNIPost identificador:t LargoL DNIHermano "
     "DatoSuperficie PorCapa:t"},
    {"CERRAMIENTOTO",
     "Numero AnchoL SuperficieL DNILocal DNIPost DNIHermano identificador:t LargoL "
     "DatoSuperficie PorCapa:t Perimetro factorCorreccionCTE_b"},
    {"CERRAMIENTOTT",
     "Numero AnchoL SuperficieL DNILocal DNIPost DNIHermano identificador:t LargoL "
     "DatoSuperficie PorCapa:t"},
    {"PUERTAE", "AnchoL DNILocal DNIMuro DNIPost identificador:t AltoL PorCapa:t Niguales"},
    {"PUERTAI", "AnchoL DNILocal DNIMuro DNIPost identificador:t AltoL Niguales DNIHermano PorCapa:t"},
    {"VENTANAE", "AnchoL DNILocal DNIMuro DNIPost identificador:t AltoL Niguales PorCapa:t"},
    {"VENTANAI", "AnchoL DNILocal DNIMuro DNIPost identificador:t AltoL Niguales DNIHermano PorCapa:t"},
    {"CLARABOYA", "AnchoL DNILocal DNIMuro DNIPost identificador:t LargoL Niguales PorCapa:t"},
    {"LOCAL",
     "Numero Nombre:t CoefSeg CoefInst DistriOcupantes:t DistriLuces:t DistriOC:t TipoVentilacion:t "
     "ControlVentilacion:t TipoRecuperador:t EfiRecuperador:t ExtVent:t TVL HVL TIL HIL AltoL AnchoL "
     "LargoL SuperficieL VM3HM2L VM3HPERL:t VRENVHL VM3HL IM3HM2L IRENVHL IM3HL TipoMueblesL:t "
     "CantidadMuebles AcabadoSueloL:t LocalClimatizadoL:t ActividadOcupantesL M2NPVL:t NPVL M2NPIL:t "
     "NPIL WM2VIncL WVIncL WM2IIncL WIIncL WM2VFconL WVFconL WM2IFconL WIFconL WM2VFsinL WVFsinL "
     "WM2IFsinL WIFsinL WM2VOCSL WVOCSL WM2IOCSL WIOCSL WM2VOCLL WVOCLL WM2IOCLL WIOCLL DemandaUso:t "
     "DemandaControl:t DNIZona DNIPlanta TVent TInf TperV TperI TIncV TIncI TFCV TFCI TFSV TFSI TMSV "
     "TMSI TMLV TMLI DatoSuperficie Niguales Identificador:t DNIPost DNIZonaPost NPilares DemandaCTE:t "
     "Higrometria:t PorCapa:t longPTForjadoFachada longPTCubiertaFachada longPTSueloEFachada "
     "longPTSoleraPE longPTEsquinaSaliente longPTEsquinaEntrante longPTPilar longPTHuecoVentana"},
    {"TERRENO", "Numero Nombre:t Identificador:t DNIPost PROFUNDIDAD DNIPlanta DNIZonaPost"},
    {"VACIOSANITARIO", "Numero Nombre:t Identificador:t DNIPost Eh Ez DNIPlanta DNIZonaPost"},
    {"VECINO",
     "Numero Nombre:t Identificador:t DNIPost TipoLocal:t DatosLocal:t NivelEstanqueidad:t "
     "TVLVEC TILVEC AislaVecino:t AREAVEC DNIPlanta DNIZonaPost"},
};

// Splits an order string on whitespace into its field names, keeping any ":t" mark on the name. An
// empty string gives an empty list.
std::vector<std::string> Palabras(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> v;
  for (std::string w; in >> w;) v.push_back(w);
  return v;
}

// The groups a field-list attribute writes: every field of its order, with the values
// given (unset reals 0, unset texts empty).
Pares Esperado(const std::string& clave, const std::map<std::string, std::string>& valores = {}) {
  // Builds the whole written form: an opening brace, the keyword, one name/value pair per field in
  // ORDEN order, then a closing brace. Text fields go out as 1000 and reals as 1040, and an absent
  // field gets "" or "0". For example, Esperado("PUERTAE", {{"AnchoL","0.8"}}) starts with
  // {1002,"{"}, {1000,"PUERTAE"}, {1000,"AnchoL"}, {1040,"0.8"}, {1000,"DNILocal"}, {1040,"0"}.
  Pares p = {{1002, "{"}, {1000, clave}};
  for (std::string campo : Palabras(ORDEN.at(clave))) {
    // The ":t" suffix is stripped before lookup, so keys in valores must use the bare field name,
    // such as "Orient" rather than "Orient:t".
    const bool texto = campo.size() > 2 && campo.substr(campo.size() - 2) == ":t";
    if (texto) campo.resize(campo.size() - 2);
    auto v = valores.find(campo);
    p.emplace_back(1000, campo);
    // Values are compared as strings, so a caller must give the exact text the attribute writes,
    // for example "12.3457" for 12.345678, not the value it read.
    p.emplace_back(texto ? 1000 : 1040, v != valores.end() ? v->second : (texto ? "" : "0"));
  }
  p.emplace_back(1002, "}");
  return p;
}

// Deleter for objects made without a pool: it hands them to dxfDestroy with a null handler.
// Objects made in a pool are destroyed by hand with their handler, or released (see
// CopiaDeCampos).
struct Borrador {
  void operator()(dxfBase* b) const { dxfDestroy(b, nullptr); }
};
template <class T>
using Propio = std::unique_ptr<T, Borrador>;

// An attribute of that keyword read from its groups (those after the keyword; the closing
// brace is added).
Propio<dxfAtributo> LeeAtributo(const std::string& clave, const Pares& grupos,
                                dxfMemHandler* pool = nullptr) {
  // Callers in this file pass no pool, which matches the deleter's null handler.
  Propio<dxfAtributo> a(dxfAtributo::makeAtributo(clave.c_str(), pool));
  // The closing brace stands in for the end of the attribute's own braces, so that read() has
  // something to stop at.
  Lector l(grupos + Pares{{1002, "}"}});
  EXPECT_TRUE(a->read(l.in));
  // The attribute must stop before its closing brace and leave it in the reader, because the
  // owning block consumes it. A 1002 left here shows the read did not run past the attribute.
  EXPECT_EQ(l.Siguiente(), 1002);
  return a;
}

// ---------------------------------------------------------------- factories

TEST(Atributos, FabricaDeBloquesPorNombreExacto) {
  // Matching is exact and case-sensitive: a lower-case name, a trailing blank or another
  // application gives the unknown-application type. Every case still yields a block.
  const std::pair<const char*, int> casos[] = {{"OSTREL", dxfDP_TRELType},
                                               {"CAD2QK", dxfCAD2QKType},
                                               {"ostrel", dxfUnknownApplicationType},
                                               {"OSTREL ", dxfUnknownApplicationType},
                                               {"ACAD", dxfUnknownApplicationType}};
  // Each case is a name paired with the type the factory must report for it.
  for (auto [nombre, tipo] : casos) {
    SCOPED_TRACE(nombre);
    Propio<dxfXdata> b(dxfXdata::makeXdata(nombre, nullptr));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->typeId(), tipo);
    // Even an unknown application is still an extended-data block and a record holder.
    // getApplicationName returns the name exactly as given.
    EXPECT_TRUE(b->isOfType(dxfXdataType));
    EXPECT_TRUE(b->isOfType(dxfRecordHolderType));
    EXPECT_STREQ(b->getApplicationName(), nombre);
  }
}

// A binary file keeps the blanks before a name, an ASCII file drops them: the factories
// look past them, so that a block, attribute or item is of the same kind once written as
// ASCII and read again (trailing blanks still make another name).
TEST(Atributos, NombresTrasBlancosIniciales) {
  // The leading blanks tried are space, tab, vertical tab and form feed, so the factories treat
  // all of them as skippable.
  const std::pair<const char*, int> bloques[] = {{" \tOSTREL", dxfDP_TRELType},
                                                 {"\v\fCAD2QK", dxfCAD2QKType}};
  for (auto [nombre, tipo] : bloques) {
    Propio<dxfXdata> b(dxfXdata::makeXdata(nombre, nullptr));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->typeId(), tipo) << nombre;
  }
  // " LOCAL " has a trailing blank and falls to the unknown type, while "\tLOCAL" does not.
  const std::pair<const char*, int> atributos[] = {{"  CERRAMIENTOMI", dxfCerramientoMIType},
                                                   {"\tLOCAL", dxfLocalType},
                                                   {" LOCAL ", dxfUnknownAtributoType}};
  for (auto [clave, tipo] : atributos) {
    Propio<dxfAtributo> a(dxfAtributo::makeAtributo(clave, nullptr));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->typeId(), tipo) << clave;
  }
  // The same leading-blank rule holds for the extended record item factory: " MURO" gives
  // dxfMuroType and "\fXRZONA" gives dxfZonaType.
  const std::pair<const char*, int> items[] = {{" MURO", dxfMuroType}, {"\fXRZONA", dxfZonaType}};
  for (auto [nombre, tipo] : items) {
    Propio<dxfXRecordData> d(dxfXRecordData::makeXRecordData(nombre, nullptr));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->typeId(), tipo) << nombre;
  }
}

// Each keyword maps to one type. "Local" (case), "VENTANA" (a prefix of VENTANAE/VENTANAI) and ""
// all give the unknown type, never null, and getKeyword still returns the string passed in.
TEST(Atributos, FabricaDeAtributosPorPalabraClave) {
  const std::pair<const char*, int> casos[] = {{"CERRAMIENTOMI", dxfCerramientoMIType},
                                               {"CERRAMIENTOMO", dxfCerramientoMOType},
                                               {"CERRAMIENTOME", dxfCerramientoMEType},
                                               {"CERRAMIENTOTE", dxfCerramientoTEType},
                                               {"CERRAMIENTOTI", dxfCerramientoTIType},
                                               {"CERRAMIENTOSE", dxfCerramientoSEType},
                                               {"CERRAMIENTOSI", dxfCerramientoSIType},
                                               {"CERRAMIENTOMT", dxfCerramientoMTType},
                                               {"CERRAMIENTOTT", dxfCerramientoTTType},
                                               {"CERRAMIENTOTO", dxfCerramientoTOType},
                                               {"CERRAMIENTOST", dxfCerramientoSTType},
                                               {"CERRAMIENTOSO", dxfCerramientoSOType},
                                               {"CERRAMIENTOSV", dxfCerramientoSVType},
                                               {"PUERTAE", dxfPuertaEType},
                                               {"PUERTAI", dxfPuertaIType},
                                               {"VENTANAI", dxfVentanaIType},
                                               {"VENTANAE", dxfVentanaEType},
                                               {"CLARABOYA", dxfClaraboyaType},
                                               {"COLOR", dxfA_ColorType},
                                               {"COEFABSOR", dxfA_CoefAbsorType},
                                               {"IDENTIFICADOR", dxfA_IdentificadorType},
                                               {"LOCAL", dxfLocalType},
                                               {"TERRENO", dxfTerrenoType},
                                               {"VACIOSANITARIO", dxfVacioSanitarioType},
                                               {"VECINO", dxfVecinoType},
                                               {"CAD2QKATRIBUTO", dxfCAD2QKAtributoType},
                                               {"SOMBRAS", dxfSombraType},
                                               {"Local", dxfUnknownAtributoType},
                                               {"VENTANA", dxfUnknownAtributoType},
                                               {"", dxfUnknownAtributoType}};
  // One pool serves every case, so contains() below also shows that each object is found in the
  // pool only while it lives.
  dxfMemHandler pool;
  for (auto [clave, tipo] : casos) {
    SCOPED_TRACE(clave);
    // The static_cast gives the initializer list a single element type; each keyword is built once
    // without a pool and once inside it.
    for (dxfMemHandler* p : {static_cast<dxfMemHandler*>(nullptr), &pool}) {
      dxfAtributo* a = dxfAtributo::makeAtributo(clave, p);
      ASSERT_TRUE(a);
      EXPECT_EQ(a->typeId(), tipo);
      EXPECT_STREQ(a->getKeyword(), clave);
      EXPECT_TRUE(a->isOfType(tipo) && a->isOfType(dxfRecordHolderType) && a->isOfType(dxfBaseType));
      // A concrete attribute reports its own type, record holder and base, but not the general
      // attribute type.
      EXPECT_FALSE(a->isOfType(dxfAtributoType));
      // An attribute belongs to the pool only when made with it.
      EXPECT_EQ(p != nullptr, pool.contains(a));
      // Each attribute is destroyed with the same handler it was made with.
      dxfDestroy(a, p);
    }
  }
}

// ---------------------------------------------------------------- blocks

struct CasoBloque {
  // Label shown by SCOPED_TRACE.
  const char* nombre;
  const char* aplicacion;
  Pares entrada;  // the groups after the 1001
  bool lee;       // the block's read result
  int atributos;  // attributes read
  int siguiente;  // the group code left for the owner
  Pares escrito;  // what the block writes
};

// For each case the block reads its input and reports success or failure, how many attributes it
// kept and which group code it left. It must then write without error even after a failed read,
// always as a complete, closed brace structure.
TEST(Atributos, BloquesLeenYEscribenSuLista) {
  // A COLOR attribute with one text value; it is written back exactly as read, as escritaVentana
  // shows.
  const Pares ventana = {{1002, "{"}, {1000, "COLOR"}, {1000, "rojo"}, {1002, "}"}};
  const Pares escritaVentana = {{1002, "{"}, {1000, "COLOR"}, {1000, "rojo"}, {1002, "}"}};
  // A SOMBRAS list holding one real.
  const Pares sombra = {{1002, "{"}, {1000, "SOMBRAS"}, {1040, "1.5"}, {1002, "}"}};
  // In "vuelta a dos" the brace after SOMBRAS ends that attribute with no values. The brace
  // closing back to depth 2 starts COLOR, which has no text and so writes "", giving 2 attributes.
  const CasoBloque casos[] = {
      {"vacio",
       "OSTREL",
       {{1002, "{"}, {1002, "}"}},
       true,
       0,
       0,
       {{1001, "OSTREL"}, {1002, "{"}, {1002, "}"}}},
      {"dos atributos en orden", "OSTREL", Pares{{1002, "{"}} + ventana + sombra + Pares{{1002, "}"}}, true,
       2, 0, Pares{{1001, "OSTREL"}, {1002, "{"}} + escritaVentana + sombra + Pares{{1002, "}"}}},
      {"CAD2QK", "CAD2QK", Pares{{1002, "{"}} + sombra + Pares{{1002, "}"}}, true, 1, 0,
       Pares{{1001, "CAD2QK"}, {1002, "{"}} + sombra + Pares{{1002, "}"}}},
      // A first brace group that is no brace ends the block at once; the owner reads on.
      {"primera llave extraña",
       "OSTREL",
       {{1002, "("}, {1000, "x"}},
       true,
       0,
       1000,
       {{1001, "OSTREL"}, {1002, "{"}, {1002, "}"}}},
      // A nested brace followed by no brace: the attribute stops at the brace, the block
      // fails at the group after it (put back) and keeps what it read.
      {"llave anidada", "OSTREL",
       Pares{{1002, "{"}} + sombra +
           Pares{{1002, "{"}, {1000, "COLOR"}, {1000, "azul"}, {1002, "{"}, {1040, "3"}},
       false, 2, 1040,
       Pares{{1001, "OSTREL"}, {1002, "{"}} + sombra +
           Pares{{1002, "{"}, {1000, "COLOR"}, {1000, "azul"}, {1002, "}"}, {1002, "}"}}},
      // The closing braces are missing: the attribute stops before the owner's next element.
      {"sin cierre", "OSTREL", Pares{{1002, "{"}, {1002, "{"}, {1000, "SOMBRAS"}, {1040, "2"}}, false, 1, 0,
       Pares{{1001, "OSTREL"},
             {1002, "{"},
             {1002, "{"},
             {1000, "SOMBRAS"},
             {1040, "2"},
             {1002, "}"},
             {1002, "}"}}},
      // A keyword that is no 1000 group.
      {"sin palabra clave",
       "OSTREL",
       {{1002, "{"}, {1002, "{"}, {1070, "4"}},
       false,
       0,
       1070,
       {{1001, "OSTREL"}, {1002, "{"}, {1002, "}"}}},
      // A group other than a brace where one is due.
      {"sin llave",
       "OSTREL",
       {{1000, "texto"}},
       false,
       0,
       1000,
       {{1001, "OSTREL"}, {1002, "{"}, {1002, "}"}}},
      // Closing back to depth 2 opens another attribute (its keyword follows).
      {"vuelta a dos",
       "OSTREL",
       {{1002, "{"},
        {1002, "{"},
        {1000, "SOMBRAS"},
        {1002, "{"},
        {1002, "}"},
        {1000, "COLOR"},
        {1002, "}"},
        {1002, "}"}},
       true,
       2,
       0,
       {{1001, "OSTREL"},
        {1002, "{"},
        {1002, "{"},
        {1000, "SOMBRAS"},
        {1002, "}"},
        {1002, "{"},
        {1000, "COLOR"},
        {1000, ""},
        {1002, "}"},
        {1002, "}"}}},
  };
  // A code of 0 from Siguiente means the whole input was consumed, as in the cases that close
  // cleanly.
  for (const CasoBloque& c : casos) {
    SCOPED_TRACE(c.nombre);
    Propio<dxfXdata> b(dxfXdata::makeXdata(c.aplicacion, nullptr));
    Lector l(c.entrada);
    EXPECT_EQ(b->read(l.in), c.lee);
    // Both application names used here, OSTREL and CAD2QK, come from the factory as attribute-list
    // blocks, which makes the cast to dxfXdataAtributos hold.
    auto* lista = static_cast<dxfXdataAtributos*>(b.get());
    EXPECT_EQ(lista->getNumAtributos(), c.atributos);
    EXPECT_EQ(l.Siguiente(), c.siguiente);
    bool ok = false;
    // Escritos sets ok to report whether the write succeeded; the written groups are compared with
    // Muestra output shown on mismatch.
    Pares escrito = Escritos(*b, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(escrito, c.escrito) << Muestra(escrito);
  }
}

// A block of a foreign application keeps every group it reads, whatever its code (1000, 1002,
// 1040, 1070, 1071, 1010/1020/1030, 1005, 1004), and writes them back verbatim after its own 1001.
TEST(Atributos, AplicacionAjenaSeEscribeComoSeLeyo) {
  const Pares grupos = {{1000, "texto"}, {1002, "{"},    {1040, "0.1"},  {1070, "-3"},
                        {1071, "70000"}, {1010, "1"},    {1020, "2.25"}, {1030, "-4"},
                        {1005, "1F"},    {1004, "0A0B"}, {1002, "}"}};
  // "ostrel" and "Cad2qk" differ only in case from the known names and are therefore foreign too.
  for (const char* nombre : {"ACME", "ostrel", "Cad2qk"}) {
    SCOPED_TRACE(nombre);
    Propio<dxfXdata> b(dxfXdata::makeXdata(nombre, nullptr));
    // A trailing 1001 stands for the next application's block. The read must stop before it and
    // leave it for the owner.
    Lector l(grupos + Pares{{1001, "OTRA"}});
    EXPECT_TRUE(b->read(l.in));
    EXPECT_EQ(l.Siguiente(), 1001);
    EXPECT_EQ(Escritos(*b), (Pares{{1001, nombre}} + grupos));
    // Copying a foreign-application block returns null.
    EXPECT_EQ(b->copy(nullptr), nullptr);
  }
}

// ---------------------------------------------------------------- field-list attributes

struct CasoCampos {
  const char* nombre;
  const char* clave;
  Pares entrada;
  std::map<std::string, std::string> escritos;  // fields written with a value
  // Groups the attribute could not place, kept and counted by getNumRecords but never written.
  int guardados;                                // groups kept as records
};

// Each case reads name/value groups into a field-list attribute. It then checks how many stray
// groups were kept as records, and that the write is the class's full field list with only the
// listed fields set. In "texto mientras espera un real", the text after Numero is kept as one
// record and the later 1040 still fills Numero, giving 2.5. Reals are written with six significant
// digits: 12.345678 is written as "12.3457" and 1234567 as "1.23457e+06". A field given twice
// keeps its last value ("dos veces"). Groups of codes 1070 and 1071 are kept as records ("otros
// códigos", 2). "DNIPlantaPost" with its real is kept as 2 records by LOCAL but as none by
// TERRENO.
TEST(Atributos, CamposPorNombreYValor) {
  const CasoCampos casos[] = {
      {"texto mientras espera un real",
       "CERRAMIENTOME",
       {{1000, "Numero"}, {1000, "cualquiera"}, {1040, "2.5"}},
       {{"Numero", "2.5"}},
       1},
      {"atributo y texto", "CERRAMIENTOME", {{1000, "atributo"}, {1000, "valor"}}, {}, 0},
      {"atributo y real",
       "CERRAMIENTOME",
       {{1000, "atributo"}, {1040, "1"}, {1000, "Numero"}, {1000, "identificador"}, {1000, "id7"}},
       {{"identificador", "id7"}},
       1},
      {"nombre desconocido", "CERRAMIENTOME", {{1000, "Altura"}, {1040, "3"}}, {}, 2},
      {"solo la palabra clave", "CERRAMIENTOSE", {}, {}, 0},
      {"seis cifras", "CERRAMIENTOME", {{1000, "AnchoL"}, {1040, "12.345678"}}, {{"AnchoL", "12.3457"}}, 0},
      {"texto donde va real",
       "CERRAMIENTOME",
       {{1000, "identificador"}, {1040, "5"}, {1000, "m1"}},
       {{"identificador", "m1"}},
       1},
      {"dos veces",
       "CERRAMIENTOMI",
       {{1000, "Sentido"}, {1040, "1"}, {1000, "Sentido"}, {1040, "-1"}},
       {{"Sentido", "-1"}},
       0},
      {"otros códigos",
       "PUERTAE",
       {{1070, "5"}, {1000, "AnchoL"}, {1071, "9"}, {1040, "0.8"}},
       {{"AnchoL", "0.8"}},
       2},
      {"SV",
       "CERRAMIENTOSV",
       {{1000, "LargoL"},
        {1040, "3"},
        {1000, "DatoSuperficie"},
        {1040, "5"},
        {1000, "Eh"},
        {1040, "7"},
        {1000, "Ez"},
        {1040, "9"}},
       {{"LargoL", "3"}, {"DatoSuperficie", "5"}, {"Eh", "7"}, {"Ez", "9"}},
       0},
      {"TO", "CERRAMIENTOTO", {{1000, "LargoL"}, {1040, "4"}}, {{"LargoL", "4"}}, 0},
      {"SO", "CERRAMIENTOSO", {{1000, "LargoL"}, {1040, "4"}}, {{"LargoL", "4"}}, 0},
      {"grande",
       "CLARABOYA",
       {{1000, "LargoL"}, {1040, "1234567"}, {1000, "PorCapa"}, {1000, "V_LIDER"}},
       {{"LargoL", "1.23457e+06"}, {"PorCapa", "V_LIDER"}},
       0},
      // Space attributes: no "atributo"; a real after any pending name ends the wait.
      {"LOCAL real pendiente",
       "LOCAL",
       {{1000, "Numero"}, {1000, "Nombre"}, {1040, "4"}},
       {{"Numero", "4"}},
       1},
      {"LOCAL texto pendiente", "LOCAL", {{1000, "Nombre"}, {1000, "Numero"}}, {{"Nombre", "Numero"}}, 0},
      {"LOCAL real sin nombre", "LOCAL", {{1040, "4"}, {1000, "Altura"}, {1000, "atributo"}}, {}, 3},
      {"LOCAL real tras texto", "LOCAL", {{1000, "Nombre"}, {1040, "4"}, {1000, "Cocina"}}, {}, 1},
      {"LOCAL nombre dos veces",
       "LOCAL",
       {{1000, "Nombre"}, {1000, "Sala"}, {1000, "Nombre"}, {1000, "Cocina"}},
       {{"Nombre", "Cocina"}},
       0},
      {"TERRENO sin campo", "TERRENO", {{1000, "DNIPlantaPost"}, {1040, "7"}}, {}, 0},
      {"LOCAL sin DNIPlantaPost", "LOCAL", {{1000, "DNIPlantaPost"}, {1040, "7"}}, {}, 2},
      {"VECINO",
       "VECINO",
       {{1000, "TipoLocal"},
        {1000, "Vivienda"},
        {1000, "AREAVEC"},
        {1040, "80"},
        {1000, "DNIPlanta"},
        {1040, "2"}},
       {{"TipoLocal", "Vivienda"}, {"AREAVEC", "80"}, {"DNIPlanta", "2"}},
       0},
  };
  // Every case goes through LeeAtributo, so each must also leave its closing brace unread.
  for (const CasoCampos& c : casos) {
    SCOPED_TRACE(c.nombre);
    auto a = LeeAtributo(c.clave, c.entrada);
    EXPECT_EQ(a->getNumRecords(), c.guardados);
    bool ok = false;
    const Pares escrito = Escritos(*a, &ok);
    EXPECT_TRUE(ok);
    // The expected text comes from Esperado, which fills every field the case does not name with
    // "0" or "".
    EXPECT_EQ(escrito, Esperado(c.clave, c.escritos)) << Muestra(escrito);
  }
}

// Every field of every class is read from its name/value pair and written in the class's
// order; a written attribute reads back to the same groups.
TEST(Atributos, CadaCampoEnSuOrden) {
  // For every class in ORDEN, each text field gets "t" plus its name and each real gets 1.25,
  // 2.25, 3.25 and so on in field order. The 91 LOCAL fields reach only "91.25", which six
  // significant digits print back unchanged.
  for (const auto& [clave, orden] : ORDEN) {
    SCOPED_TRACE(clave);
    Pares entrada;
    std::map<std::string, std::string> valores;
    int n = 0;
    for (std::string campo : Palabras(orden)) {
      const bool texto = campo.size() > 2 && campo.substr(campo.size() - 2) == ":t";
      if (texto) campo.resize(campo.size() - 2);
      std::string valor = texto ? "t" + campo : std::to_string(++n) + ".25";
      valores[campo] = valor;
      // Inserting at the front reverses the input. The written order therefore has to come from
      // the class itself and not from the order in which the groups were read.
      entrada.insert(entrada.begin(), {{1000, campo}, {texto ? 1000 : 1040, valor}});  // reverse order
    }
    auto a = LeeAtributo(clave, entrada);
    const Pares escrito = Escritos(*a);
    EXPECT_EQ(escrito, Esperado(clave, valores)) << Muestra(escrito);
    // Drops the opening brace and keyword (first two groups) and the closing brace (last), because
    // LeeAtributo supplies the keyword and adds the brace itself.
    Pares cuerpo(escrito.begin() + 2, escrito.end() - 1);
    // Reading the written body back must give the same groups again.
    EXPECT_EQ(Escritos(*LeeAtributo(clave, cuerpo)), escrito);
  }
  // LOCAL's order lists 91 fields. CopiaDeBloqueEntrePools relies on this count when it sizes the
  // written block.
  EXPECT_EQ(Palabras(ORDEN.at("LOCAL")).size(), 91u);
}

// What a copy carries, field by field.
TEST(Atributos, CopiaDeCampos) {
  // fuente holds the fields read in and copia the fields the copy must still carry; every other
  // field comes out as "0" or "".
  struct Caso {
    const char* clave;
    std::map<std::string, std::string> fuente;
    std::map<std::string, std::string> copia;
  };
  // Copies do not carry every field. In CERRAMIENTOMI, DNILocal and DNIPost come out unset while
  // DNIHermano and Orient survive. In CERRAMIENTOTI and CERRAMIENTOMO, DNIHermano is not carried.
  // Which fields survive differs by class.
  const Caso casos[] = {
      {"CERRAMIENTOMI",
       {{"DNILocal", "12"}, {"DNIHermano", "13"}, {"DNIPost", "3"}, {"Orient", "N"}},
       {{"DNIHermano", "13"}, {"Orient", "N"}}},
      {"CERRAMIENTOTI", {{"DNIHermano", "13"}, {"Numero", "2"}}, {{"Numero", "2"}}},
      {"CERRAMIENTOSI",
       {{"identificador", "s1"}, {"PorCapa", "SI_LIDER"}, {"DNIHermano", "4"}},
       {{"PorCapa", "SI_LIDER"}, {"DNIHermano", "4"}}},
      {"CERRAMIENTOMO",
       {{"factorCorreccionCTE_b", "0.5"}, {"Sentido", "1"}, {"DNIHermano", "2"}},
       {{"Sentido", "1"}}},
      {"VENTANAI",
       {{"DNIMuro", "4"}, {"DNIHermano", "5"}, {"identificador", "v"}},
       {{"DNIHermano", "5"}, {"identificador", "v"}}},
      {"CLARABOYA", {{"DNILocal", "1"}, {"LargoL", "2"}}, {{"LargoL", "2"}}},
      {"VECINO",
       {{"Identificador", "x"}, {"DNIPlanta", "1"}, {"DNIZonaPost", "2"}, {"DNIPost", "3"}, {"Nombre", "n"}},
       {{"DNIPost", "3"}, {"Nombre", "n"}}},
      {"LOCAL", {{"Identificador", "x"}, {"DNIPlanta", "1"}, {"longPTPilar", "2"}}, {{"longPTPilar", "2"}}},
  };
  // One model owns a pool and the other does not, so each copy is made both ways.
  dxfModel conPool(true), sinPool(false);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.clave);
    Pares entrada = {{1000, "Perdido"}, {1040, "9"}};  // a kept record travels with the copy
    for (const auto& [campo, valor] : c.fuente) {
      // The field's type is decided by finding its ":t"-marked form in the class's order string.
      const bool texto = ORDEN.at(c.clave).find(campo + ":t") != std::string::npos;
      entrada = entrada + Pares{{1000, campo}, {texto ? 1000 : 1040, valor}};
    }
    auto a = LeeAtributo(c.clave, entrada);
    for (dxfModel* m : {&sinPool, &conPool}) {
      Propio<dxfAtributo> copia(a->copy(m));
      ASSERT_TRUE(copia);
      EXPECT_EQ(copia->typeId(), a->typeId());
      // The two records are the "Perdido" name and its real, which no class knows; both are kept
      // and copied.
      EXPECT_EQ(copia->getNumRecords(), 2);
      EXPECT_EQ(Escritos(*copia), Esperado(c.clave, c.copia));
      // The copy is released first so the deleter, which passes a null handler, never frees pool
      // memory. Only its destructor runs here.
      if (m == &conPool) copia.release()->~dxfAtributo();  // its memory goes with the pool
    }
  }
}

// ---------------------------------------------------------------- single values and lists

TEST(Atributos, ValoresYListas) {
  const struct {
    const char* nombre;
    const char* clave;
    Pares entrada;
    Pares escrito;
    int guardados;
  } casos[] = {
      {"color", "COLOR", {{1000, "rojo"}, {1000, "azul"}}, {{1000, "rojo"}}, 2},
      {"color sin texto", "COLOR", {{1040, "1"}}, {{1000, ""}}, 1},
      {"identificador", "IDENTIFICADOR", {{1000, "A1"}, {1000, "B2"}}, {{1000, "A1"}}, 0},
      {"coeficiente entero", "COEFABSOR", {{1070, "60"}}, {{1040, "60"}}, 0},
      // The group it writes reads back to the same value.
      {"coeficiente real", "COEFABSOR", {{1040, "0.35"}}, {{1040, "0.35"}}, 0},
      {"coeficiente otro", "COEFABSOR", {{1000, "x"}}, {{1040, "0"}}, 1},
      {"textos",
       "CAD2QKATRIBUTO",
       {{1000, "uno"}, {1000, "dos"}, {1040, "2"}, {1000, "un texto de más de dieciséis letras"}},
       {{1000, "uno"}, {1000, "dos"}, {1000, "un texto de más de dieciséis letras"}},
       1},
      {"sin sombras", "SOMBRAS", {}, {}, 0},
      {"sombras",
       "SOMBRAS",
       {{1040, "0.1"}, {1000, "x"}, {1040, "1234567"}, {1040, "-2"}},
       {{1040, "0.1"}, {1040, "1.23457e+06"}, {1040, "-2"}},
       1},
  };
  dxfModel conPool(true);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    // Every written form is the opening brace, the keyword, the values and the closing brace.
    const Pares esperado = Pares{{1002, "{"}, {1000, c.clave}} + c.escrito + Pares{{1002, "}"}};
    auto a = LeeAtributo(c.clave, c.entrada);
    EXPECT_EQ(a->getNumRecords(), c.guardados);
    EXPECT_EQ(Escritos(*a), esperado) << Muestra(Escritos(*a));
    // A copy made without a model carries the same values and the same kept records.
    Propio<dxfAtributo> copia(a->copy(nullptr));
    EXPECT_EQ(Escritos(*copia), esperado);
    EXPECT_EQ(copia->getNumRecords(), c.guardados);
    // A copy placed in the pooled model must be destroyed with that model's handler.
    dxfAtributo* enPool = a->copy(&conPool);
    EXPECT_EQ(Escritos(*enPool), esperado);
    dxfDestroy(enPool, conPool.getMemHandler());
    // The same read into a pool.
    dxfMemHandler pool;
    // Reading straight into a pool must give the same written groups as reading without one.
    dxfAtributo* p = dxfAtributo::makeAtributo(c.clave, &pool);
    Lector l(c.entrada + Pares{{1002, "}"}});
    EXPECT_TRUE(p->read(l.in));
    EXPECT_EQ(Escritos(*p), esperado);
    dxfDestroy(p, &pool);
  }
}

// "CerramientoME" differs from CERRAMIENTOME only in case, so it is an unknown attribute. Its
// groups, of any code, are written back in the order read, and its copy does the same.
TEST(Atributos, DesconocidoSeEscribeComoSeLeyo) {
  const Pares grupos = {{1000, "Numero"}, {1040, "2.5"}, {1070, "3"}, {1000, "texto"}};
  auto a = LeeAtributo("CerramientoME", grupos);
  EXPECT_EQ(a->typeId(), dxfUnknownAtributoType);
  const Pares esperado = Pares{{1002, "{"}, {1000, "CerramientoME"}} + grupos + Pares{{1002, "}"}};
  EXPECT_EQ(Escritos(*a), esperado);
  Propio<dxfAtributo> copia(a->copy(nullptr));
  EXPECT_EQ(Escritos(*copia), esperado);
  // setKeyword changes only the keyword, which is the second written group, right after the
  // opening brace.
  static_cast<dxfUnknownAtributo*>(copia.get())->setKeyword("OTRO");
  const std::pair<int, std::string> clave{1000, "OTRO"};
  EXPECT_EQ(Escritos(*copia)[1], clave);
}

// A block and its attributes read into a pool are copied into a model without one and
// back; both copies write the same groups.
TEST(Atributos, CopiaDeBloqueEntrePools) {
  // One CAD2QK block holds three attributes: a LOCAL with two fields set, the unknown keyword
  // RARO, and a CAD2QKATRIBUTO.
  const Pares entrada = {{1002, "{"},
                         {1002, "{"},
                         {1000, "LOCAL"},
                         {1000, "Nombre"},
                         {1000, "Salón comedor"},
                         {1000, "AltoL"},
                         {1040, "2.7"},
                         {1002, "}"},
                         {1002, "{"},
                         {1000, "RARO"},
                         {1000, "x"},
                         {1002, "}"},
                         {1002, "{"},
                         {1000, "CAD2QKATRIBUTO"},
                         {1000, "a"},
                         {1002, "}"},
                         {1002, "}"}};
  dxfModel conPool(true), sinPool(false);
  dxfMemHandler* pool = conPool.getMemHandler();
  dxfXdata* b = dxfXdata::makeXdata("CAD2QK", pool);
  Lector l(entrada);
  ASSERT_TRUE(b->read(l.in));
  const Pares escrito = Escritos(*b);
  // The count is 2 for 1001 and "{", then LOCAL's 2 + 91*2 + 1 = 185, then RARO's 4 groups as
  // read, then CAD2QKATRIBUTO's 4, then the final "}". That makes 196 in all.
  EXPECT_EQ(escrito.size(), 2u + (2 + 91 * 2 + 1) + 4 + 4 + 1);
  // Copying from the pool into a model without one must keep the block's type and every written
  // group.
  Propio<dxfXdata> copia(b->copy(&sinPool));
  ASSERT_TRUE(copia);
  EXPECT_EQ(copia->typeId(), dxfCAD2QKType);
  EXPECT_EQ(Escritos(*copia), escrito);
  // Copying back into the pooled model gives the same groups again.
  dxfXdata* vuelta = copia->copy(&conPool);
  EXPECT_EQ(Escritos(*vuelta), escrito);
  // Both pool-made blocks are destroyed with the pool's handler. The copy made without a pool is
  // left to the deleter.
  dxfDestroy(vuelta, pool);
  dxfDestroy(b, pool);
}

}  // namespace
