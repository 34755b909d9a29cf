// XRECORD data items: the factory, how each item takes its groups, the exact groups it
// writes, what its copy carries, and XRECORDs holding every item type in a drawing.
#include <sys/wait.h>

#include <filesystem>
#include <map>
#include <memory>

#include "dxf/attributes/dxfMuro.h"
#include "dxf/attributes/dxfPropiedadesEdificio.h"
#include "dxf/attributes/dxfXdata.h"
#include "dxf/attributes/dxfZona.h"
#include "dxf/objects/dxfXrecord.h"
#include "grupos.h"

using namespace atributos;

namespace {

// Written field order of the items of named fields: ":t" a text (group 3), ":m" a flag,
// any other a real (145).
const std::map<std::string, std::string> ORDEN = {
    {"XRZONA",
     "Numero CoefSeg CoefInst FSOcupantesZ FSLucesZ FSOCZ TimpCalefZ TimpRefriZ Niguales DNIPost "
     "DNIZonaPost Totroequipo Wotroequipo TotroequipoInv WotroequipoInv Nombre:t BOOcupantesZ:t "
     "BOLucesZ:t BOOCZ:t DistriOcupantes:t DistriLuces:t DistriOC:t TipoVentilacion:t "
     "ControlVentilacion:t TipoRecuperador:t EfiRecuperador:t ExtVent:t EfiHumectador:t Identificador:t"},
    {"HUECO",
     "Nombre:t Carpinteria:t ColorCarpinteria:t FamiliaCarpinteria:t Cristal:t FamiliaCristal:t "
     "ColorCristal:t DarK:t Identificador:t TipoTelaToldo:t CTECristal:t CTEMarco:t QueEs2:t Altura "
     "Anchura K Nvi FactorSolarCristal Espesor1 EspesorCamara Espesor2 Elad1:m Elad2:m Elad3:m Elad4:m "
     "Elad5:m Elad6:m Elad7:m Elad8:m Elad9:m Elad10:m Elad11:m Elad12:m Elad13:m Elad14:m Elad15:m "
     "Elad16:m Elad17:m Elad18:m Elad19:m Elad20:m Elad21:m A B C D E F G H I J Angulo L RGAdicionales "
     "FSCTE Sci Sce GradoActElAd M N CoefAbsorcionCarp KCristal KCarp LH LV alfaA alfaB YZ XZ "
     "Permeabilidad TantoporcienCristal"},
    {"PROPIEDADES_EDIFICIO",
     "CoefSegZ CoefInstZ FSOcupantesZ FSLucesZ FSOCZ TimpCalefZ TimpRefriZ CoefSegL CoefInstL TVL HVL "
     "TIL HIL AltoL VM3HM2L VM3HPERL VRENVHL VM3HL IM3HM2L IRENVHL IM3HL CantidadMueblesL "
     "ActividadOcupantesL M2NPVL NPVL M2NPIL NPIL WM2VIncL WVIncL WM2IIncL WIIncL WM2VFconL WVFconL "
     "WM2IFconL WIFconL WM2VFsinL WVFsinL WM2IFsinL WIFsinL WM2VOCSL WVOCSL WM2IOCSL WIOCSL WM2VOCLL "
     "WVOCLL WM2IOCLL WIOCLL AltitudD LatitudD AltitudC LatitudC MaterialesCir Ro Turbiedad VelViento "
     "TsextmaxV HrV ThextV DTV OMD OMA TsextminI HrI ThextI DTI OMDinv TTerreno CoefSegE CoefInstE "
     "AngOrientM1 AngOrientM2 AngOrientM3 CoefAbsorM1 CoefAbsorM2 CoefAbsorM3 AngOrientT CoefAbsorT "
     "AltoVE1 AltoVE2 AltoVE3 AnchoVE1 AnchoVE2 AnchoVE3 AltoVI AnchoVI LargoC AnchoC AltoPE AnchoPE "
     "AltoPI AnchoPI DNIZonaPost DNIPost EHArranque EHParo VisibleEnAutoCAD CBPuenteFF EFiPuenteFF "
     "EfPuenteFF CBPuenteCF EFiPuenteCF EfPuenteCF CBPuenteSF EFiPuenteSF EfPuenteSF CBPuenteES "
     "EFiPuenteES EfPuenteES CBPuenteEE EFiPuenteEE EfPuenteEE CBPuenteHV EFiPuenteHV EfPuenteHV "
     "CBPuentePi EFiPuentePi EfPuentePi CBPuenteSP EFiPuenteSP EfPuenteSP DNI_DEC_ELEMENTO "
     "TIPO_ESTUDIO:t TipoVentilacionZ:t ControlVentilacionZ:t TipoRecuperadorZ:t EfiRecuperadorZ:t "
     "ExtVentZ:t EfiHumectador:t TipoRecuperadorL:t ControlVentilacionL:t EfiRecuperadorL:t ExtVentL:t "
     "TipoMueblesL:t AcabadoSueloL:t DistriOcupantesL:t DistriLucesL:t DistriOCL:t Capital:t "
     "LocalidadD:t ZonaD:t LocalidadC:t NpV:t NpI:t norma:t ZGD:t ZTT:t DemandaUso:t DemandaControl:t "
     "DemandaCTEUso:t DemandaCTEControl:t CBOrientM1:t CBColorM1:t CBColorM2:t CBColorM3:t CBOrientT:t "
     "CBColorT:t CBOrientM2:t CBOrientM3:t Empresa:t Autor:t Referencia:t Titulo0:t Titulo1:t "
     "Titulo2:t Titulo3:t Titulo4:t Titulo5:t Titulo6:t Version:t Fecha:t"},
    {"PLANTA", "Numero DNIPost Niguales Nombre:t Identificador:t"},
    {"CONTORNO", "Numero DNIPost DNIZonaPost Nombre:t Identificador:t"},
};
// The item types that write a 70 count and their group 4 names after their fields, as Item builds
// them.
const char* const CON_NOMBRES[] = {"XRZONA", "PLANTA", "CONTORNO"};

// One field from ORDEN: its name without the suffix, and its class, 'r' for a real.
struct Campo {
  std::string nombre;
  char clase;  // 'r', 't', 'm'
};

// Splits an ORDEN entry on blanks and strips a two-character ":t" or ":m" suffix into the class.
// For example, "Elad1:m" gives {"Elad1", 'm'} and "Altura" gives {"Altura", 'r'}. ORDEN.at throws
// for MURO or XRVECTOR, which have no entry.
std::vector<Campo> Campos(const std::string& tipo) {
  std::vector<Campo> v;
  std::istringstream in(ORDEN.at(tipo));
  for (std::string w; in >> w;) {
    char clase = 'r';
    if (w.size() > 2 && w[w.size() - 2] == ':') clase = w.back(), w.resize(w.size() - 2);
    v.push_back({w, clase});
  }
  return v;
}

bool ConNombres(const std::string& tipo) {
  for (const char* t : CON_NOMBRES)
    if (tipo == t) return true;
  return false;
}

// What an item of named fields writes: every field with the value given (numbers 0,
// texts empty, the building's VisibleEnAutoCAD 1 unless given), the names, then `resto`.
Pares Item(const std::string& tipo, const std::map<std::string, std::string>& valores = {},
           const std::vector<std::string>& nombres = {}, const Pares& resto = {}) {
  // Each field is written as a 2 group with its name, then one value group. That group is 3 for a
  // text, 175 for a HUECO flag and 145 for anything else, so the expected groups follow ORDEN's
  // order whatever order they were read in.
  Pares p = {{1, tipo}};
  for (const Campo& c : Campos(tipo)) {
    p.emplace_back(2, c.nombre);
    auto v = valores.find(c.nombre);
    std::string valor = c.clase == 't' ? "" : "0";
    // VisibleEnAutoCAD defaults to 1 before any given value overrides it, so an empty
    // PROPIEDADES_EDIFICIO writes 1 there.
    if (c.nombre == "VisibleEnAutoCAD") valor = "1";
    if (v != valores.end()) valor = v->second;
    p.emplace_back(c.clase == 't' ? 3 : c.clase == 'm' && tipo == "HUECO" ? 175 : 145, valor);
  }
  // The count is taken from the names given, not from any 70 read. In "nombres tras su cuenta" a
  // 70 of 5 is read but the expected count is 2.
  if (ConNombres(tipo)) {
    p.emplace_back(70, std::to_string(nombres.size()));
    for (const std::string& n : nombres) p.emplace_back(4, n);
  }
  return p + resto;
}

// Frees an item through dxfDestroy with a null memory handler, the handler used to make items in
// LeeItem and with copy(nullptr).
struct Borrador {
  void operator()(dxfBase* b) const { dxfDestroy(b, nullptr); }
};
using Propio = std::unique_ptr<dxfXRecordData, Borrador>;

// Makes the item by name with a null handler, then reads the groups followed by a 1 "SIGUIENTE".
// Checking that the next code left in the input is 1 proves the read stops at the next item's type
// group without consuming it. The item comes back null when the name is unknown.
Propio LeeItem(const std::string& tipo, const Pares& grupos) {
  Propio item(dxfXRecordData::makeXRecordData(tipo.c_str(), nullptr));
  EXPECT_TRUE(item) << tipo;
  if (!item) return item;
  Lector l(grupos + Pares{{1, "SIGUIENTE"}});
  EXPECT_TRUE(item->read(l.in));
  EXPECT_EQ(l.Siguiente(), 1);
  return item;
}

// For each name, with and without a pool, the item has the matching type id and gives back the
// same name. It is an XRECORD item, a record holder and a base. The pool contains it only when it
// was made from the pool, and it is freed with the same handler it was made with.
TEST(Xrecord, FabricaDeDatos) {
  const std::pair<const char*, int> casos[] = {{"XRVECTOR", dxfXRVectorType},
                                               {"XRZONA", dxfZonaType},
                                               {"MURO", dxfMuroType},
                                               {"HUECO", dxfHuecoType},
                                               {"PROPIEDADES_EDIFICIO", dxfPropiedadesEdificioType},
                                               {"PLANTA", dxfPlantaType},
                                               {"CONTORNO", dxfContornoType}};
  dxfMemHandler pool;
  for (auto [nombre, tipo] : casos) {
    for (dxfMemHandler* p : {static_cast<dxfMemHandler*>(nullptr), &pool}) {
      dxfXRecordData* d = dxfXRecordData::makeXRecordData(nombre, p);
      ASSERT_TRUE(d) << nombre;
      EXPECT_EQ(d->typeId(), tipo);
      EXPECT_STREQ(d->getTypeName(), nombre);
      EXPECT_TRUE(d->isOfType(dxfXRecordDataType) && d->isOfType(dxfRecordHolderType) &&
                  d->isOfType(dxfBaseType));
      EXPECT_EQ(p != nullptr, pool.contains(d));
      dxfDestroy(d, p);
    }
  }
  // Names must match exactly: a lower-case "xrzona", a "Muro", "ZONA" and an empty name all give
  // null.
  for (const char* nombre : {"xrzona", "Muro", "ZONA", ""})
    EXPECT_EQ(dxfXRecordData::makeXRecordData(nombre, nullptr), nullptr);
}

// One read case: the item type, the groups read, the groups expected from a write, and guardados,
// the count of groups the item keeps as plain records. Those are written after everything else.
struct CasoItem {
  const char* nombre;
  const char* tipo;
  Pares entrada;
  Pares escrito;
  int guardados;
};

TEST(Xrecord, DatosGrupoAGrupo) {
  // Traced from the cases: a value without a preceding field name, or of the wrong class, is
  // dropped, and a repeated field keeps its last value. A 70 count and 270 groups are not kept,
  // while 300 and stray 4 groups become records. Reals are written with six significant digits, so
  // 1234567.891 becomes 1.23457e+06. Any nonzero HUECO flag, such as 7, is written as 1, and a
  // VisibleEnAutoCAD of 0.5 as 1. A vector writes its 171 from the five values read, not the 3
  // given.
  const CasoItem casos[] = {
      {"zona vacía", "XRZONA", {}, Item("XRZONA"), 0},
      {"nombres tras su cuenta",
       "XRZONA",
       {{70, "5"}, {4, "Sala"}, {4, "Cocina"}},
       Item("XRZONA", {}, {"Sala", "Cocina"}),
       0},
      {"nombres en cualquier sitio",
       "XRZONA",
       {{4, "A"}, {2, "Numero"}, {4, "B"}, {145, "3"}, {70, "1"}, {4, "C"}, {270, "9"}},
       Item("XRZONA", {{"Numero", "3"}}, {"A", "B", "C"}),
       0},
      {"dobles como reales de cuatro bytes",
       "XRZONA",
       {{2, "Totroequipo"}, {145, "0.1"}, {2, "WotroequipoInv"}, {145, "1234567.891"}},
       Item("XRZONA", {{"Totroequipo", "0.1"}, {"WotroequipoInv", "1.23457e+06"}}),
       0},
      {"campo dos veces y otro orden",
       "XRZONA",
       {{2, "Nombre"}, {3, "Zona 1"}, {2, "Numero"}, {145, "1"}, {145, "2"}, {2, "Nombre"}, {3, "Zona 2"}},
       Item("XRZONA", {{"Numero", "2"}, {"Nombre", "Zona 2"}}),
       0},
      {"grupo propio al final",
       "XRZONA",
       {{300, "nota"}, {2, "Niguales"}, {145, "2"}, {4, "N"}},
       Item("XRZONA", {{"Niguales", "2"}}, {"N"}, {{300, "nota"}}),
       1},
      {"valor sin nombre o de otra clase",
       "XRZONA",
       {{145, "7"}, {3, "x"}, {2, "Numero"}, {3, "texto"}, {2, "Desconocido"}, {145, "8"}},
       Item("XRZONA"),
       0},
      {"vector",
       "XRVECTOR",
       {{2, "dos"},
        {171, "3"},
        {145, "1"},
        {145, "2.5"},
        {145, "-3"},
        {145, "0.1"},
        {145, "1234567"},
        {3, "tres"}},
       {{1, "XRVECTOR"},
        {2, "dos"},
        {3, "tres"},
        {171, "5"},
        {145, "1"},
        {145, "2.5"},
        {145, "-3"},
        {145, "0.1"},
        {145, "1.23457e+06"}},
       0},
      {"vector vacío",
       "XRVECTOR",
       {{300, "x"}},
       {{1, "XRVECTOR"}, {2, ""}, {3, ""}, {171, "0"}, {300, "x"}},
       1},
      {"hueco con marca",
       "HUECO",
       {{2, "Elad3"}, {175, "7"}, {2, "Elad21"}, {175, "0"}, {2, "Angulo"}, {145, "30"}},
       Item("HUECO", {{"Elad3", "1"}, {"Angulo", "30"}}),
       0},
      {"hueco textos",
       "HUECO",
       {{2, "QueEs2"}, {3, "Ventana"}, {2, "Elad1"}, {145, "1"}, {2, "Nvi"}, {175, "1"}},
       Item("HUECO", {{"QueEs2", "Ventana"}}),
       0},
      {"edificio solo visible 0",
       "PROPIEDADES_EDIFICIO",
       {{2, "VisibleEnAutoCAD"}, {145, "0"}},
       Item("PROPIEDADES_EDIFICIO", {{"VisibleEnAutoCAD", "0"}}),
       0},
      {"edificio visible 0.5",
       "PROPIEDADES_EDIFICIO",
       {{2, "VisibleEnAutoCAD"}, {145, "0.5"}},
       Item("PROPIEDADES_EDIFICIO", {{"VisibleEnAutoCAD", "1"}}),
       0},
      {"edificio sin visible",
       "PROPIEDADES_EDIFICIO",
       {{2, "Autor"}, {3, "Ana"}, {2, "LatitudD"}, {145, "40.4"}, {4, "x"}},
       Item("PROPIEDADES_EDIFICIO", {{"Autor", "Ana"}, {"LatitudD", "40.4"}}, {}, {{4, "x"}}),
       1},
      {"planta",
       "PLANTA",
       {{70, "3"}, {4, "P1"}, {270, "4"}, {2, "Niguales"}, {145, "2"}},
       Item("PLANTA", {{"Niguales", "2"}}, {"P1"}),
       0},
      {"contorno",
       "CONTORNO",
       {{2, "DNIZonaPost"}, {145, "6"}, {4, "c"}, {2, "Nombre"}, {3, "Contorno"}},
       Item("CONTORNO", {{"DNIZonaPost", "6"}, {"Nombre", "Contorno"}}, {"c"}),
       0},
  };
  for (const CasoItem& c : casos) {
    SCOPED_TRACE(c.nombre);
    Propio item = LeeItem(c.tipo, c.entrada);
    EXPECT_EQ(item->getNumRecords(), c.guardados);
    bool ok = false;
    // ok receives the item's own write result, separately from the open and close checks made in
    // Escritos.
    const Pares escrito = Escritos(*item, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(escrito, c.escrito) << Muestra(escrito);
  }
}

// A wall build-up: its fields (3, 45) and its layers (6, 4, 40); no layer count.
Pares Muro(const std::map<std::string, std::string>& valores,
           const std::vector<std::map<std::string, std::string>>& capas, const Pares& resto = {}) {
  // A wall writes seven text fields (group 3), then nine reals (45). Each layer follows with its
  // Capa name (6), Ini and Dibu (4), six reals (40) and five texts (4).
  Pares p = {{1, "MURO"}};
  // A field missing from the map is written as an empty text or "0".
  auto valor = [](const std::map<std::string, std::string>& m, const std::string& n, bool texto) {
    auto v = m.find(n);
    return v != m.end() ? v->second : texto ? "" : "0";
  };
  for (const char* n : {"Identificador", "Nombre", "Path", "Mctv", "Subtipo", "QueEs2", "Color"})
    p = p + Pares{{2, n}, {3, valor(valores, n, true)}};
  for (const char* n :
       {"U", "Peso", "Resisvapor", "NumeroC", "He", "Hi", "CoefAbsor", "ELongAisla", "EResistAisla"})
    p = p + Pares{{2, n}, {45, valor(valores, n, false)}};
  for (const auto& capa : capas) {
    p = p + Pares{{2, "Capa"}, {6, valor(capa, "Capa", true)}};
    for (const char* n : {"Ini", "Dibu"}) p = p + Pares{{2, n}, {4, valor(capa, n, true)}};
    for (const char* n : {"Espesor", "K", "Cp", "Den", "Resist", "Resisv"})
      p = p + Pares{{2, n}, {40, valor(capa, n, false)}};
    for (const char* n : {"Grupo", "CTE", "IniIVE", "Aplicacion", "Material"})
      p = p + Pares{{2, n}, {4, valor(capa, n, true)}};
  }
  return p + resto;
}

// From the cases: a 6 group starts a new layer. A value still answers the last field name even
// after a 6 in between, as in "capa con otro nombre pendiente", where the 45 of 0.5 still goes to
// U. The second codes 412, 50, 414, 413 and 140 stand in for 3, 45, 6, 4 and 40. Layer fields read
// before any layer are dropped, as in "sin capas".
TEST(Xrecord, MuroConSusCapas) {
  const CasoItem casos[] = {
      {"dos capas",
       "MURO",
       {{2, "Capa"}, {6, "Ladrillo"}, {2, "Espesor"}, {40, "0.115"}, {2, "Capa"}, {6, "Yeso"}},
       Muro({}, {{{"Capa", "Ladrillo"}, {"Espesor", "0.115"}}, {{"Capa", "Yeso"}}}),
       0},
      {"capa con otro nombre pendiente",
       "MURO",
       {{2, "U"}, {6, "Aislante"}, {45, "0.5"}, {2, "Material"}, {4, "XPS"}, {2, "K"}, {140, "0.034"}},
       Muro({{"U", "0.5"}}, {{{"Capa", "Aislante"}, {"Material", "XPS"}, {"K", "0.034"}}}),
       0},
      {"códigos segundos",
       "MURO",
       {{2, "Nombre"},
        {412, "Fachada"},
        {2, "Peso"},
        {50, "250"},
        {414, "Hormigón"},
        {2, "Grupo"},
        {413, "Pétreos"},
        {2, "Den"},
        {140, "2400"}},
       Muro({{"Nombre", "Fachada"}, {"Peso", "250"}},
            {{{"Capa", "Hormigón"}, {"Grupo", "Pétreos"}, {"Den", "2400"}}}),
       0},
      {"sin capas",
       "MURO",
       {{300, "nota"}, {2, "Color"}, {3, "Blanco"}, {2, "Espesor"}, {40, "9"}, {4, "sin capa"}},
       Muro({{"Color", "Blanco"}}, {}, {{300, "nota"}}),
       1},
  };
  for (const CasoItem& c : casos) {
    SCOPED_TRACE(c.nombre);
    Propio item = LeeItem(c.tipo, c.entrada);
    EXPECT_EQ(item->getNumRecords(), c.guardados);
    const Pares escrito = Escritos(*item);
    EXPECT_EQ(escrito, c.escrito) << Muestra(escrito);
    // A copy has every field and layer, and no kept record.
    Propio copia(item->copy(nullptr));
    EXPECT_EQ(copia->getNumRecords(), 0);
    Pares sinGuardados = escrito;
    sinGuardados.resize(escrito.size() - c.guardados);
    EXPECT_EQ(Escritos(*copia), sinGuardados);
  }
}

// A real beyond the range of the 4-byte field it is meant for would be written as "inf",
// which reads back as nothing: it is left out with a message, and the item writes as if
// the group were not there.
TEST(Xrecord, RealFueraDelRangoDelCampo) {
  // conFuera holds values beyond the 4-byte float range, and sinFuera is the same input with those
  // values, and in some cases their field names, removed. For example, 3.40282e38 is still in
  // range, while 1e39 and -1e39 are not.
  const struct {
    const char* nombre;
    const char* tipo;
    Pares conFuera, sinFuera;
  } casos[] = {
      {"real",
       "XRZONA",
       {{2, "CoefSeg"}, {145, "1e39"}, {2, "CoefInst"}, {145, "2.5"}},
       {{2, "CoefSeg"}, {2, "CoefInst"}, {145, "2.5"}}},
      {"doble", "XRZONA", {{2, "Totroequipo"}, {145, "-3.5e38"}}, {{2, "Totroequipo"}}},
      {"propiedades del edificio",
       "PROPIEDADES_EDIFICIO",
       {{2, "LatitudD"}, {145, "1e300"}, {2, "AltitudD"}, {145, "650"}},
       {{2, "AltitudD"}, {145, "650"}}},
      {"vector",
       "XRVECTOR",
       {{171, "3"}, {145, "1"}, {145, "-1e39"}, {145, "3.40282e38"}},
       {{171, "3"}, {145, "1"}, {145, "3.40282e38"}}},
      {"muro y capa",
       "MURO",
       {{2, "U"}, {45, "1e39"}, {6, "Ladrillo"}, {2, "Espesor"}, {140, "-1e39"}, {2, "K"}, {40, "0.5"}},
       {{6, "Ladrillo"}, {2, "K"}, {40, "0.5"}}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    // Only the first read's error output is captured, so the message checked is the one produced
    // by the out-of-range values.
    testing::internal::CaptureStderr();
    Propio fuera = LeeItem(c.tipo, c.conFuera);
    const std::string mensajes = testing::internal::GetCapturedStderr();
    EXPECT_NE(mensajes.find("out of the range of a 4-byte real"), std::string::npos) << mensajes;
    Propio sin = LeeItem(c.tipo, c.sinFuera);
    const Pares escrito = Escritos(*fuera);
    EXPECT_EQ(escrito, Escritos(*sin)) << Muestra(escrito);
    // No value written in either case may carry the text "inf".
    for (const auto& [codigo, valor] : escrito) EXPECT_EQ(valor.find("inf"), std::string::npos) << codigo;
  }
}

// Every field of every item is read (in reverse order) and written in the item's order;
// what is written reads back to the same groups.
TEST(Xrecord, CadaCampoEnSuOrden) {
  // Per type, the test builds one value per field: texts are "t"+name, flags are "1", and reals
  // run 1.5, 2.5, and so on in field order. VisibleEnAutoCAD gets 0, which differs from its
  // default of 1. Each pair is inserted at the front, so the fields are read in reverse order.
  // Types with names then get "uno" and "dos".
  for (const auto& [tipo, orden] : ORDEN) {
    SCOPED_TRACE(tipo);
    Pares entrada;
    std::map<std::string, std::string> valores;
    int n = 0;
    for (const Campo& c : Campos(tipo)) {
      std::string valor = c.clase == 't' ? "t" + c.nombre : c.clase == 'm' ? "1" : std::to_string(++n) + ".5";
      if (c.nombre == "VisibleEnAutoCAD") valor = "0";
      valores[c.nombre] = valor;
      const int grupo = c.clase == 't' ? 3 : c.clase == 'm' && tipo == "HUECO" ? 175 : 145;
      entrada.insert(entrada.begin(), {{2, c.nombre}, {grupo, valor}});
    }
    if (ConNombres(tipo)) entrada = entrada + Pares{{4, "uno"}, {4, "dos"}};
    Propio item = LeeItem(tipo, entrada);
    const Pares escrito = Escritos(*item);
    EXPECT_EQ(escrito,
              Item(tipo, valores,
                   ConNombres(tipo) ? std::vector<std::string>{"uno", "dos"} : std::vector<std::string>{}))
        << Muestra(escrito);
    // The leading 1 type group is skipped for the second read, since LeeItem already makes the
    // item by name and would otherwise see the 1 as the next item.
    EXPECT_EQ(Escritos(*LeeItem(tipo, Pares(escrito.begin() + 1, escrito.end()))), escrito);
  }
  // Pins the size of the ORDEN lists, so a field lost or added there fails here.
  EXPECT_EQ(Campos("PROPIEDADES_EDIFICIO").size(), 170u);
  EXPECT_EQ(Campos("HUECO").size(), 72u);
}

// A copy carries only some fields. Per the cases, a zone keeps Nombre, Totroequipo and its names,
// with Identificador, DNIPost and DNIZonaPost back at defaults. A storey keeps Niguales and
// Nombre, and an outline only its names. The building properties copy nothing: Autor becomes empty
// and VisibleEnAutoCAD goes back to 1.
TEST(Xrecord, CopiaDeDatos) {
  struct Caso {
    const char* tipo;
    Pares entrada;
    std::map<std::string, std::string> copia;
    std::vector<std::string> nombres;
  };
  const Caso casos[] = {
      {"XRZONA",
       {{2, "Identificador"},
        {3, "Z1"},
        {2, "DNIPost"},
        {145, "4"},
        {2, "DNIZonaPost"},
        {145, "5"},
        {2, "Nombre"},
        {3, "Zona"},
        {2, "Totroequipo"},
        {145, "2"},
        {4, "a"},
        {4, "b"},
        {300, "r"}},
       {{"Nombre", "Zona"}, {"Totroequipo", "2"}},
       {"a", "b"}},
      {"PLANTA",
       {{2, "Numero"},
        {145, "1"},
        {2, "DNIPost"},
        {145, "2"},
        {2, "Niguales"},
        {145, "3"},
        {2, "Nombre"},
        {3, "Baja"},
        {2, "Identificador"},
        {3, "P"},
        {4, "x"}},
       {{"Niguales", "3"}, {"Nombre", "Baja"}},
       {"x"}},
      {"CONTORNO", {{2, "Numero"}, {145, "1"}, {2, "Nombre"}, {3, "C"}, {4, "x"}, {4, "y"}}, {}, {"x", "y"}},
      {"PROPIEDADES_EDIFICIO",
       {{2, "VisibleEnAutoCAD"}, {145, "0"}, {2, "Autor"}, {3, "Ana"}, {2, "Ro"}, {145, "2"}},
       {},
       {}},
  };
  // The same item is copied into a model with a pool and one without. Each copy is freed with the
  // memory handler of the model it was made in.
  dxfModel conPool(true), sinPool(false);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tipo);
    Propio item = LeeItem(c.tipo, c.entrada);
    for (dxfModel* m : {&sinPool, &conPool}) {
      dxfXRecordData* copia = item->copy(m);
      ASSERT_TRUE(copia);
      EXPECT_EQ(copia->typeId(), item->typeId());
      EXPECT_EQ(Escritos(*copia), Item(c.tipo, c.copia, c.nombres));
      dxfDestroy(copia, m->getMemHandler());
    }
  }
  // An opening's copy equals it in all 72 fields; a vector's keeps texts and values.
  Pares hueco;
  // Every HUECO field gets a distinct value: texts equal their name, flags are 1, and reals run 1,
  // 2, 3 in field order. This lets a copy that dropped or swapped any field differ from the
  // original.
  int n = 0;
  for (const Campo& c : Campos("HUECO"))
    hueco = hueco + Pares{{2, c.nombre},
                          {c.clase == 't'   ? 3
                           : c.clase == 'm' ? 175
                                            : 145,
                           c.clase == 't'   ? c.nombre
                           : c.clase == 'm' ? "1"
                                            : std::to_string(++n)}};
  // The vector also holds a 300 group kept as a record. That record is the only one and is written
  // last, so a single pop_back removes it from the original's expected groups.
  for (const char* tipo : {"HUECO", "XRVECTOR"}) {
    Propio item = LeeItem(tipo, std::string(tipo) == "HUECO"
                                    ? hueco
                                    : Pares{{2, "a"}, {3, "b"}, {145, "1.5"}, {145, "2"}, {300, "r"}});
    Propio copia(item->copy(&sinPool));
    Pares escrito = Escritos(*item);
    if (item->getNumRecords()) escrito.pop_back();  // kept records are not copied
    EXPECT_EQ(Escritos(*copia), escrito) << tipo;
  }
}

}  // namespace

namespace {

// The groups of an XRECORD holding every item type, its own groups first, an item of an
// unknown type among them and extended data after them.
const Pares TODOS_LOS_DATOS = {
    {280, "1"},
    {1, "XRVECTOR"},
    {2, "v"},
    {3, "w"},
    {171, "2"},
    {145, "1.5"},
    {145, "-2"},
    {1, "XRZONA"},
    {2, "Numero"},
    {145, "1"},
    {2, "Nombre"},
    {3, "Zona \xF1"},
    {2, "Totroequipo"},
    {145, "0.25"},
    {70, "2"},
    {4, "Sala"},
    {4, "Cocina"},
    {300, "nota"},
    {1, "xrzona"},
    {2, "Numero"},
    {145, "9"},
    {70, "1"},
    {1, "MURO"},
    {2, "Nombre"},
    {3, "Fachada"},
    {2, "U"},
    {45, "0.45"},
    {2, "Capa"},
    {6, "Ladrillo"},
    {2, "Espesor"},
    {40, "0.115"},
    {2, "Material"},
    {4, "LP"},
    {414, "Yeso"},
    {2, "Den"},
    {140, "1150"},
    {1, "HUECO"},
    {2, "Nombre"},
    {3, "V1"},
    {2, "Altura"},
    {145, "1.2"},
    {2, "Elad5"},
    {175, "1"},
    {1, "PROPIEDADES_EDIFICIO"},
    {2, "Autor"},
    {3, "Ana"},
    {2, "VisibleEnAutoCAD"},
    {145, "0"},
    {1, "PLANTA"},
    {2, "Nombre"},
    {3, "Baja"},
    {70, "1"},
    {4, "P0"},
    {1, "CONTORNO"},
    {2, "Numero"},
    {145, "3"},
    {4, "c1"},
    {1001, "OSTREL"},
    {1002, "{"},
    {1002, "{"},
    {1000, "COLOR"},
    {1000, "azul"},
    {1002, "}"},
    {1002, "}"},
    {1001, "ACME"},
    {1000, "x"},
};

// The example plan with two XRECORDs filed in its root dictionary: one with every item
// type, one whose zone is followed at once by a wall.
std::string PlanoConDatos() {
  // The example plan's groups, with integer values unpadded so they can be matched and re-emitted
  // as text.
  const Pares plano = LeePares(comun::Lee(SOURCE_DIR "/data/examples/planta_baja.dxf"));
  Pares salida;
  bool objetos = false, raiz = false;
  std::string raizHandle;
  for (size_t i = 0; i < plano.size(); ++i) {
    const auto& [codigo, valor] = plano[i];
    if (codigo == 2 && valor == "OBJECTS") objetos = true;
    // The two XRECORDs are inserted just before the OBJECTS section's ENDSEC, owned by the root
    // dictionary. The root's handle is known by then, because the root is read earlier in the same
    // section.
    if (objetos && codigo == 0 && valor == "ENDSEC") {
      salida = salida + Pares{{0, "XRECORD"}, {5, "FFE0"}, {330, raizHandle}, {100, "AcDbXrecord"}} +
               TODOS_LOS_DATOS + Pares{{0, "XRECORD"}, {5, "FFE1"}, {330, raizHandle}, {100, "AcDbXrecord"},
                                       {1, "XRZONA"},  {1, "MURO"}, {2, "Nombre"},     {3, "M"}};
      objetos = false;
    }
    salida.push_back(plano[i]);
    // The root dictionary is taken to be the first DICTIONARY in OBJECTS, and only while no handle
    // has been found yet. After its 281 group, two entries are inserted naming the new XRECORDs
    // FFE0 and FFE1.
    if (objetos && codigo == 0 && valor == "DICTIONARY" && raizHandle.empty()) raiz = true;
    if (raiz && codigo == 5) raizHandle = valor;
    if (raiz && codigo == 281) {
      salida = salida + Pares{{3, "VORLANT_DATOS"}, {350, "FFE0"}, {3, "VORLANT_ZONA"}, {350, "FFE1"}};
      raiz = false;
    }
  }
  return Texto(salida);
}

// FFE0 must hold seven items. The lower-case "xrzona" is no item type, so its groups are not an
// eighth item. Its wall has two layers: Ladrillo, then Yeso started by the 414. Both extended data
// blocks follow, the OSTREL one first.
TEST(Xrecord, TodosLosTiposIdaYVuelta) {
  const std::string plano = PlanoConDatos();
  for (bool pool : {false, true}) {
    SCOPED_TRACE(pool ? "pool" : "heap");
    dxftest::DrawingFile d(plano, pool);
    ASSERT_TRUE(d.ok) << d.messages;
    auto* x = static_cast<dxfXrecord*>(d.model.findByHandle("FFE0"));
    ASSERT_TRUE(x && x->isOfType(dxfXrecordType));
    const int tipos[] = {
        dxfXRVectorType, dxfZonaType,    dxfMuroType, dxfHuecoType, dxfPropiedadesEdificioType,
        dxfPlantaType,   dxfContornoType};
    ASSERT_EQ(x->getNumItems(), 7);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(x->getItem(i)->typeId(), tipos[i]);
    EXPECT_EQ(static_cast<dxfMuro*>(x->getItem(2))->capas.count(), 2);
    ASSERT_EQ(x->getNumXdata(), 2);
    EXPECT_EQ(x->getXdata(0)->typeId(), dxfDP_TRELType);
    auto* y = static_cast<dxfXrecord*>(d.model.findByHandle("FFE1"));
    ASSERT_TRUE(y);
    // FFE1's zone is followed at once by a wall, so the zone must end at the next 1 group and the
    // wall must still be read.
    ASSERT_EQ(y->getNumItems(), 2);
    EXPECT_EQ(y->getItem(0)->typeId(), dxfZonaType);

    const std::string primera = d.write();
    const Pares escrito = LeePares(primera);
    // Own groups before the items, the unknown item's groups where they were read (between
    // the zone and the wall), then the blocks.
    auto desde = std::find(escrito.begin(), escrito.end(), std::pair<int, std::string>{5, "FFE0"});
    ASSERT_NE(desde, escrito.end());
    // The XRECORD's own 280 group is written before the first item. 330 "A" is the root
    // dictionary's handle in the example plan.
    const Pares inicio = {{5, "FFE0"}, {330, "A"}, {100, "AcDbXrecord"}, {280, "1"}, {1, "XRVECTOR"}};
    EXPECT_TRUE(std::equal(inicio.begin(), inicio.end(), desde)) << Muestra(Pares(desde, desde + 6));
    // The unknown item's groups come back between the zone's kept 300 and the wall. The extended
    // data follows the outline's last name and runs up to the next XRECORD.
    const Pares medio = {{300, "nota"}, {1, "xrzona"}, {2, "Numero"}, {145, "9"}, {70, "1"}, {1, "MURO"}};
    const Pares final = Pares{{4, "c1"}} +
                        Pares{{1001, "OSTREL"}, {1002, "{"}, {1002, "{"},    {1000, "COLOR"}, {1000, "azul"},
                              {1002, "}"},      {1002, "}"}, {1001, "ACME"}, {1000, "x"},     {0, "XRECORD"}};
    for (const Pares* p : {&medio, &final})
      EXPECT_NE(std::search(desde, escrito.end(), p->begin(), p->end()), escrito.end())
          << Muestra(Pares(desde, escrito.end()));
    // The second generation equals the first.
    dxftest::DrawingFile otra(primera, pool);
    ASSERT_TRUE(otra.ok) << otra.messages;
    EXPECT_EQ(otra.write(), primera);
    // A copy of the XRECORD writes the same items (without what items do not copy).
    dxfModel destino(pool);
    // Copying the whole XRECORD into a separate model keeps all seven items.
    dxfObject* copia = x->copy(&destino);
    ASSERT_TRUE(copia);
    EXPECT_EQ(static_cast<dxfXrecord*>(copia)->getNumItems(), 7);
    dxfDestroy(copia, destino.getMemHandler());

    // The outside checks run once, on the heap pass only.
    if (pool) continue;
    const std::string python = "/usr/bin/python3";
    if (!std::filesystem::exists(python)) GTEST_SKIP() << python << " missing";
    dxftest::TempDir dir;
    dxftest::writeFile(dir.file("plano.dxf"), plano);
    dxftest::writeFile(dir.file("escrito.dxf"), primera);
    const std::string orden = python + " '" SOURCE_DIR "/tests/dxf/ezdxf_check.py' '" +
                              dir.file("plano.dxf") + "' '" + dir.file("escrito.dxf") + "' > '" +
                              dir.file("informe") + "' 2>&1";
    const int estado = std::system(orden.c_str());
    const int codigo = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    // The checker's exit code 2 means ezdxf is not installed, so the test is skipped rather than
    // failed.
    if (codigo == 2) GTEST_SKIP() << "python3-ezdxf is not installed";
    EXPECT_EQ(codigo, 0) << comun::Lee(dir.file("informe"));
    // The outside reader sees both XRECORDs with their groups.
    const std::string consulta = python +
                                 " -c \"import ezdxf,sys; d=ezdxf.readfile(sys.argv[1]); "
                                 "x=d.entitydb['FFE0']; sys.exit(0 if x.dxftype()=='XRECORD' and "
                                 "len(x.tags) > 300 else 1)\" '" +
                                 dir.file("escrito.dxf") + "'";
    // The one-line script exits 0 only if ezdxf finds FFE0 as an XRECORD with more than 300 tags,
    // meaning its item groups were kept.
    const int e2 = std::system(consulta.c_str());
    EXPECT_EQ(WIFEXITED(e2) ? WEXITSTATUS(e2) : -1, 0);
  }
}

}  // namespace

namespace {

// Each model, with or without a pool, has its own building properties. Unset, they write like an
// empty item, with every real 0, every text empty and VisibleEnAutoCAD 1.
TEST(Xrecord, CadaModeloLlevaSuConjuntoDePropiedades) {
  for (bool pool : {false, true}) {
    dxfModel m(pool);
    dxfPropiedadesEdificio& p = m.getPropiedadesEdificio();
    EXPECT_EQ(p.typeId(), dxfPropiedadesEdificioType);
    EXPECT_EQ(p.VisibleEnAutoCAD, 1);
    EXPECT_EQ(Escritos(p), Item("PROPIEDADES_EDIFICIO"));
  }
}

}  // namespace
