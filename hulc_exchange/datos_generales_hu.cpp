// The general data of the ".ctehexml": its XML header (<DatosGenerales>), and the lines
// of the block part that repeat them (locality, climate zone, altitude, the project's
// name...), each taken from the project where it has a value and kept as the template
// gives it where not.
#include <algorithm>
#include <set>
#include <string_view>

#include "OBJ2CTEHEXML.h"
#include "Utiles.h"
#include "XML_DATOSHU.h"
#include "XML_PLANTA_LOCAL.h"
#include "ctehexml_interno.h"
#include "doble_altura.h"
#include "exporta_hu.h"
#include "os/texto.h"

using namespace ctehexml;

namespace {

std::string F6(double v) { return plataforma::FormateaReal(v, 6); }

// A text that is a number and nothing else, blanks around it aside.
bool Numero(std::string_view t, double& v) {
  const size_t desde = std::min(t.find_first_not_of(' '), t.size());
  const plataforma::RealLeido r = plataforma::LeeReal(t.substr(desde));
  if (r.largo == 0 || r.desborde) return false;
  if (t.find_first_not_of(' ', desde + r.largo) != std::string_view::npos) return false;
  v = r.valor;
  return true;
}

// The project's name, the same in both parts of the file (<nomPro> and NAME-PROJECT): the
// user's "Nombre del proyecto". One the user never gave (empty, or the project file's path,
// which the program gives a new project and the general data's own name keeps) is the
// file's name without its folder and extension; a general data named otherwise (no
// path) gives that name whole.
std::string NombreDelProyecto(const XML_DATOSHU& d) {
  if (Lleno(d.nomPro) && d.nomPro != d.name) return d.nomPro;
  if (d.name.find_first_of("\\/") == std::string::npos) return d.name;
  return NombreProyectoHU(d.name);
}

// The building's own figures in the general data: the floor area of its habitable
// spaces (those not "No habitable") as the building counts it (a double height's floor
// once: superficie_habitable), its height above ground and its storeys above and below
// ground, as the building has them (Plantas).
struct CIFRAS_EDIFICIO {
  double superficie = 0, altura = 0;
  int sobre_rasante = 0, bajo_rasante = 0;
};

// The storeys the plans make. A plan less than a full storey (ALTURA_PLANTA_COMPLETA)
// above the level its storey starts at, some of whose rooms the project takes as one
// room with the plan below (a mezzanine plan, a split level's wings drawn a plan per
// half level), is part of that storey; any other plan starts a storey of its own (a low
// garage basement whose stair goes on up a room per storey is one). A storey is below
// ground when it starts below level 0.
void Plantas(const XML_PROYECTO& proyecto, CIFRAS_EDIFICIO& c) {
  std::vector<XML_PLANTA*> plantas = DeTipo<XML_PLANTA>(&proyecto, "PLANTA");
  std::stable_sort(plantas.begin(), plantas.end(),
                   [](const XML_PLANTA* a, const XML_PLANTA* b) { return a->cota < b->cota; });
  std::set<const XML_PLANTA*> con_piezas_altas;
  for (const auto& [alta, propio] : PiezasAltasDeDobleAltura(proyecto)) con_piezas_altas.insert(alta->planta);
  double inicio = 0;
  for (size_t k = 0; k < plantas.size(); ++k) {
    const XML_PLANTA* p = plantas[k];
    if (p->cota >= 0) c.altura = std::max(c.altura, p->cota + p->altura);
    const bool misma =
        k > 0 && p->cota - inicio < plataforma::ALTURA_PLANTA_COMPLETA && con_piezas_altas.count(p) > 0;
    if (misma) continue;
    inicio = p->cota;
    ++(inicio < 0 ? c.bajo_rasante : c.sobre_rasante);
  }
}

CIFRAS_EDIFICIO CifrasDelEdificio(const XML_PROYECTO& proyecto) {
  CIFRAS_EDIFICIO c;
  Plantas(proyecto, c);
  c.superficie = proyecto.superficie_habitable();
  return c;
}

}  // namespace

std::string OBJ2CTEHEXML::linea_cabecera(const std::string& linea) const {
  static const char* const kCifras[] = {
      "     BUILDING-AREA      \t= ", "     TOTAL-HEIGHT      \t= ", "     FLOORS-ABOVE-GROUND-LEVEL   = ",
      "     FLOORS-BEYOND-GROUND-LEVEL   = "};
  for (int i = 0; i < 4; ++i) {
    if (linea.rfind(kCifras[i], 0) != 0) continue;
    const CIFRAS_EDIFICIO c = CifrasDelEdificio(*proyecto);
    const std::string valores[] = {Q(F2(c.superficie)), Q(F2(c.altura)), I(c.sobre_rasante),
                                   I(c.bajo_rasante)};
    return kCifras[i] + valores[i];
  }
  const XML_DATOSHU* d = datos_hu();
  if (!d) return std::string();
  const std::string zona =
      Lleno(d->zonaClimatica)
          ? QB("C:\\ProgramasCTEyCEE\\DatosClimaticos\\GENERICOS\\zona" + d->zonaClimatica + ".bin")
          : std::string();
  double altitud = 0;
  const bool con_altitud = Numero(d->altitud, altitud);
  const std::pair<std::pair<const char*, const char*>, std::pair<bool, std::string>> claves[] = {
      {{"NUMRENHS3           =", "     NUMRENHS3           = "}, {true, Q(E3(d->numRenovacionesHS3))}},
      // The block's general data say what the XML header says (escribir_datos_generales).
      {{"TYPE-HOUSING        = ", "     TYPE-HOUSING        = "},
       {Lleno(d->tipoVivienda), QB(d->tipoVivienda)}},
      {{"YEAR                = ", "     YEAR                = "}, {!d->anio.empty(), QB(d->anio)}},
      {{"COMUNITY            =", "     COMUNITY            = "}, {Lleno(d->comunidad), QB(d->comunidad)}},
      {{"CITY                = ", "     CITY                = "}, {Lleno(d->provincia), QB(d->provincia)}},
      {{"TOWN                = ", "     TOWN                = "}, {Lleno(d->poblacion), QB(d->poblacion)}},
      {{"ZONE                = ", "     ZONE                = "},
       {Lleno(d->zonaClimatica), QB(d->zonaClimatica)}},
      {{"ALTITUDE            =", "     ALTITUDE            ="}, {Lleno(d->altitud), U(d->altitud)}},
      {{"TIPOUSO             = ", "     TIPOUSO             = "}, {true, QB(d->tipoUso)}},
      {{"NUM-VIVIENDAS       = ", "     NUM-VIVIENDAS       = "}, {true, I(d->numViviendasBloque)}},
      {{"COMUNITY-PROJECT    \t= ", "     COMUNITY-PROJECT    \t= "},
       {Lleno(d->comunidad), QB(d->comunidad)}},
      {{"PROVINCE-PROJECT    \t= ", "     PROVINCE-PROJECT    \t= "},
       {Lleno(d->provincia), QB(d->provincia)}},
      {{"LOCALITY-PROJECT    \t= ", "     LOCALITY-PROJECT    \t= "},
       {Lleno(d->poblacion), QB(d->poblacion)}},
      {{"NAME-PROJECT        \t=", "     NAME-PROJECT        \t= "},
       {Lleno(NombreDelProyecto(*d)), QB(NombreDelProyecto(*d))}},
      {{"ArchivoMetSel       = ", "     ArchivoMetSel       = "}, {Lleno(d->zonaClimatica), zona}},
      // The building's parameters repeat the altitude, in both of the tool's spellings.
      {{"           ALTITUDE  = ", "           ALTITUDE  = "}, {con_altitud, F6(altitud)}},
      {{"           ALTITUD = ", "           ALTITUD = "}, {con_altitud, F6(altitud)}},
  };
  for (const auto& c : claves)
    if (Contiene(linea, c.first.first) && c.second.first) return c.first.second + c.second.second;
  return std::string();
}

// ---- General data ---------------------------------------------------------------------

plataforma::Resultado OBJ2CTEHEXML::escribir_datos_generales() {
  const XML_DATOSHU* d = datos_hu();
  if (!d) return plataforma::Resultado::Bien();  // the template's lines as they stand
  auto elemento = [](const char* etiqueta, const std::string& valor) {
    return std::string("<") + etiqueta + ">" + valor + "</" + etiqueta + ">";
  };
  auto texto = [](const std::string& ansi) { return EscapaXml(U(ansi)); };
  struct Regla {
    const char* buscado;
    const char* etiqueta;
    bool condicion;
    std::string valor;
  };
  const Regla reglas[] = {
      {"<refCatastral>", "refCatastral", !d->refCatastral.empty(), texto(d->refCatastral)},
      {"<anio", "anio", !d->anio.empty(), texto(d->anio)},
      {"<tipoVivienda>", "tipoVivienda", Lleno(d->tipoVivienda), texto(d->tipoVivienda)},
      {"<nomPro>", "nomPro", Lleno(NombreDelProyecto(*d)), texto(NombreDelProyecto(*d))},
      {"<comunidad>", "comunidad", Lleno(d->comunidad), texto(d->comunidad)},
      {"<comunidadPro>", "comunidadPro", Lleno(d->comunidad), texto(d->comunidad)},
      {"<comunidadAut>", "comunidadAut", Lleno(d->comunidad), texto(d->comunidad)},
      {"<provincia>", "provincia", Lleno(d->provincia), texto(d->provincia)},
      {"<proPro>", "proPro", Lleno(d->provincia), texto(d->provincia)},
      {"<proAut>", "proAut", Lleno(d->provincia), texto(d->provincia)},
      {"<poblacion>", "poblacion", Lleno(d->poblacion), texto(d->poblacion)},
      {"<locPro>", "locPro", Lleno(d->poblacion), texto(d->poblacion)},
      {"<locAut>", "locAut", Lleno(d->poblacion), texto(d->poblacion)},
      {"<zonaClimatica>", "zonaClimatica", Lleno(d->zonaClimatica), texto(d->zonaClimatica)},
      {"<altitud>", "altitud", Lleno(d->altitud), texto(d->altitud)},
      {"<numRenovacionesHS3>", "numRenovacionesHS3", true, E2(d->numRenovacionesHS3)},
      {"<numViviendasBloque>", "numViviendasBloque", true, I(d->numViviendasBloque)},
      {"<pathArchivoMeteorologicoSeleccionado>", "pathArchivoMeteorologicoSeleccionado",
       Lleno(d->zonaClimatica),
       "C:\\ProgramasCTEyCEE\\DatosClimaticos\\GENERICOS\\zona" + texto(d->zonaClimatica) + ".bin"},
      {"<imgEdif", "imgEdif", Lleno(d->imgEdif), texto(d->imgEdif)},
      {"<imgPlano", "imgPlano", Lleno(d->imgPlano), texto(d->imgPlano)},
  };
  std::string linea;
  while (!Contiene(linea, "</DatosGenerales>")) {
    if (!plantilla.leer(linea)) return falta_final("</DatosGenerales>", "datos generales");
    for (const Regla& r : reglas)
      if (Contiene(linea, r.buscado) && r.condicion) linea = elemento(r.etiqueta, r.valor);
    salida.escribir(linea);
  }
  return plataforma::Resultado::Bien();
}
