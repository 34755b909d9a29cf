#include "OBJ2CTEHEXML.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "Utiles.h"
#include "XML_CATALOGO.h"
#include "XML_CERRAMIENTO.h"
#include "XML_DATOSHU.h"
#include "XML_GEOMETRIA.h"
#include "XML_PLANTA_LOCAL.h"
#include "XML_PROYECTO.h"
#include "XML_SOMBRA_GRUPO.h"
#include "ancho_marco.h"
#include "exporta_hu.h"
#include "reglas_salidas.h"
#include "os/codepage.h"
#include "os/files.h"
#include "os/nombres_bloques.h"
#include "os/terreno_bloques.h"
#include "os/texto.h"
#include "rangos_valores.h"

namespace {

const char kComillas = '"';

// Text of the project (Windows-1252) for the tool's file (UTF-8), on one line: a control
// character (a line break too) would end the line, or the file's XML, where it stands.
std::string U(const std::string& ansi) {
  std::string linea = ansi;
  for (char& c : linea)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '_';
  return AnsiAUtf8(linea);
}
std::string Q(const std::string& texto) { return Entrecomilla(texto); }
// A text of the project between double quotes in the block language, by its rule
// (plataforma::NombreBloquesLimpio).
std::string QB(const std::string& ansi) { return Q(U(plataforma::NombreBloquesLimpio(ansi))); }
std::string N(double v) { return plataforma::FormateaNumero(v); }
std::string F3(double v) { return FormateaReal3(v); }
std::string F2(double v) { return FormateaReal2(v); }
std::string I(long long v) { return FormateaEntero(v); }

bool Lleno(const std::string& t) { return !t.empty() && t != " "; }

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

template <class T>
std::vector<T*> DeTipo(const XML_PROYECTO* p, const char* tipo) {
  std::vector<XML_BASE*> todos;
  p->objetos_de_tipo(tipo, todos);
  std::vector<T*> r;
  for (XML_BASE* e : todos)
    if (T* t = dynamic_cast<T*>(e)) r.push_back(t);
  return r;
}

// "Name" of a polygon in the tool's file.
std::string NombrePoligono(const XML_POLYGON* p) { return "P_" + p->hash; }

// The keyword of the tool for a space's conditioning, and the conditions it uses.
struct Acondicionamiento {
  const char* tipo;
  const char* condiciones;
};
Acondicionamiento AcondicionamientoDe(const XML_LOCAL* l) {
  if (l->TipoAcondicionado == "No habitable") return {"UNHABITED", "NIVEL_ESTANQUEIDAD_1"};
  return {"CONDITIONED", "Residencial"};
}

// Markers of the template, in the order they are tested.
enum Seccion {
  DATOS_GENERALES,
  POLIGONOS,
  SOMBRAS,
  GEOMETRIA,
  MATERIALES,
  CERRAMIENTOS,
  VIDRIOS,
  MARCOS,
  HUECOS,
  ELEMENTOS,
  DEFECTOS,
  NINGUNA
};
const char* const kMarcadores[] = {
    "<DatosGenerales>",
    "$ POLIGONOS",
    "$ Sombras Del Edificio",
    "$ | DATOS GEOM\xC3\x89TRICOS |",
    "$           MATERIALES",
    "$         CERRAMIENTOS",
    "$  ACRISTALAMIENTOS - VIDRIOS",
    "$            MARCOS",
    "$             HUECOS",
    "<elementos>",
    "\"Defectos\" = DEFECTOS",
};

const char kFinBaseDatos[] = "$ ++++++++++++++++++++++++++++++";
const char kFinHuecos[] = "$ -------------------------";
const char kFinSombras[] = "$ -----------------";

}  // namespace

OBJ2CTEHEXML::OBJ2CTEHEXML(std::string ruta_plantilla, XML_PROYECTO* p, std::string ruta_salida,
                           bool completa)
    : pedida_plantilla_(std::move(ruta_plantilla)),
      pedida_salida_(std::move(ruta_salida)),
      pedido_proyecto_(p),
      pedida_completa_(completa) {}

plataforma::Resultado OBJ2CTEHEXML::escribir() {
  return escribir_todo(pedida_plantilla_, pedido_proyecto_, pedida_salida_, pedida_completa_);
}

plataforma::Resultado OBJ2CTEHEXML::escribir_todo(std::string ruta_plantilla, XML_PROYECTO* p,
                                                  std::string ruta_salida, bool completa) {
  using plataforma::Resultado;
  if (!p) return Resultado::Fallo("No hay proyecto que escribir.");
  if (std::string fuera = ExportacionFueraDeRango(*p); !fuera.empty())
    return Resultado::Fallo(std::move(fuera));
  p->recalcular_hashes();
  p->actualizar_hash();
  geometria_completa = completa;
  proyecto = p;
  ruta_plantilla_ = plataforma::RutaLocal(ruta_plantilla);

  if (ruta_salida.empty()) {
    if (p->name.size() <= 4)
      return Resultado::Fallo(
          "No se puede formar el nombre del archivo de la Herramienta Unificada a partir "
          "del nombre del proyecto: " +
          p->name);
    ruta_salida = p->name.substr(0, p->name.size() - 4) + ".CTEHEXML";
  }
  ruta_salida_ = plataforma::RutaLocal(ruta_salida);

  if (!plantilla.abrir(ruta_plantilla_))
    return Resultado::Fallo("No se puede leer la plantilla " + ruta_plantilla_);
  if (!plataforma::EsUtf8Valido(plantilla.texto()))
    return Resultado::Fallo("La plantilla " + ruta_plantilla_ + " no es un texto UTF-8");
  if (Resultado copiado = escribir_fichero(); !copiado) return copiado;
  for (const std::string& nota : NotasDeLasSalidas(*p)) avisa(U(nota));
  // A file without some of the building's elements is no file of the building.
  if (!perdidos_.empty()) {
    std::string motivo = "No se escribe el archivo " + ruta_salida_ + ": no puede llevar " +
                         std::to_string(perdidos_.size()) + " elementos del edificio";
    for (const std::string& perdido : perdidos_) motivo += "\n" + perdido;
    return Resultado::Fallo(motivo);
  }
  // What XML cannot hold would make the file one the tool refuses: not written.
  const std::string& texto = salida.texto();
  if (!std::all_of(texto.begin(), texto.end(),
                   [](char c) { return plataforma::CaracterXmlAdmitido(static_cast<unsigned char>(c)); }))
    return Resultado::Fallo("No se escribe el archivo " + ruta_salida_ +
                            ": tendría caracteres de control que XML no admite");
  if (const Resultado escrito = plataforma::EscribeFicheroAtomico(ruta_salida_, salida.texto()); !escrito)
    return Resultado::Fallo("No se ha podido escribir el archivo " + ruta_salida_ + ": " + escrito.mensaje);
  return Resultado::Bien();
}

// ---- Names ----------------------------------------------------------------------------

std::string OBJ2CTEHEXML::limpio(const std::string& nombre) {
  std::string escrito =
      nombres_locales_ ? nombres_locales_->Escrito(nombre) : plataforma::NombreBloquesLimpio(nombre);
  if (escrito != nombre && nombres_avisados_.insert(nombre).second)
    avisa("El nombre " + U(plataforma::NombreVisible(nombre)) +
          " no cabe entre comillas en el archivo de la Herramienta Unificada: se escribe " + Q(U(escrito)));
  return escrito;
}

std::string OBJ2CTEHEXML::nombre_catalogo(const std::string& nombre) { return Q(U(limpio(nombre))); }

std::string OBJ2CTEHEXML::nombre_local(const XML_LOCAL* local) const {
  return Q(U(nombres_locales_->Escrito(local->name)));
}

void OBJ2CTEHEXML::nombrar_locales() {
  std::vector<std::string> nombres;
  std::set<std::string> de_locales;
  for (const XML_LOCAL* l : DeTipo<XML_LOCAL>(proyecto, "LOCAL")) {
    nombres.push_back(l->name);
    de_locales.insert(l->name);
  }
  for (const char* tipo :
       {"CAPA_MATERIAL", "COMPOSICION_CERRAMIENTO", "VIDRIO", "MARCO", "COMPOSICION_HUECO"})
    for (const XML_BASE* e : DeTipo<XML_BASE>(proyecto, tipo)) nombres.push_back(e->name);
  nombres_locales_ = std::make_unique<plataforma::NOMBRES_ESCRITOS>(nombres, plataforma::NombreBloquesLimpio);
  for (const auto& [antes, ahora] : nombres_locales_->Cambiados())
    if (de_locales.count(antes))
      avisa("El nombre del local " + U(plataforma::NombreVisible(antes)) +
            " no cabe entre comillas en el archivo de la Herramienta Unificada: se escribe " + Q(U(ahora)));
  std::set<std::string> escritos;
  for (const std::string& n : nombres) escritos.insert(U(nombres_locales_->Escrito(n)));
  derivados_ = std::make_unique<plataforma::NOMBRES_PROPIOS>(plataforma::REGLA_PIEZA, escritos);
  nombres_plantas_.clear();
  poligonos_plantas_.clear();
  const std::vector<XML_PLANTA*> lista = plantas();
  for (size_t n = 1; n <= lista.size(); ++n) {
    // A storey is written under its own name; one without takes its number.
    const std::string& propio = lista[n - 1]->name;
    nombres_plantas_.push_back(
        nombre_derivado(Lleno(propio) ? U(limpio(propio)) : "PLANTA_" + I(static_cast<long long>(n))));
    poligonos_plantas_.push_back(nombre_derivado("POLY_PLANTA_" + I(static_cast<long long>(n))));
  }
}

std::string OBJ2CTEHEXML::nombre_derivado(const std::string& utf8) { return derivados_->Propio(utf8); }

// ---- Copy loop -------------------------------------------------------------------------

void OBJ2CTEHEXML::indexar_hijos() {
  superficies_de_local_.clear();
  huecos_de_muro_.clear();
  // The same rule as the project's lookups: the element's own tag, and the variable its
  // key names pointing at the parent.
  auto padre = [](const XML_BASE* o, const char* clave) -> const XML_BASE* {
    const XML_VBLE* v = o->buscar_variable(clave, 0);
    return v && v->es_referencia() ? v->referencia() : nullptr;
  };
  for (XML_BASE* o : proyecto->objetos) {
    if (o->tipo == "CERRAMIENTO") {
      if (auto* c = dynamic_cast<XML_CERRAMIENTO*>(o))
        if (const XML_BASE* l = padre(o, "local")) superficies_de_local_[l].push_back(c);
    } else if (o->tipo == "HUECO") {
      if (auto* h = dynamic_cast<XML_HUECO*>(o))
        if (const XML_BASE* m = padre(o, "cerramiento")) huecos_de_muro_[m].push_back(h);
    }
  }
}

plataforma::Resultado OBJ2CTEHEXML::escribir_fichero() {
  indexar_hijos();
  nombrar_locales();
  dobles_alturas_ =
      DecideDoblesAlturasHU(*proyecto, plantas(), alturas_plantas(), superficies_de_local_, huecos_de_muro_);
  for (const std::string& aviso : dobles_alturas_.avisos) avisa(U(aviso));
  std::string linea;
  while (plantilla.leer(linea)) {
    int marcador = NINGUNA;
    for (int i = 0; i < NINGUNA; ++i)
      if (Contiene(linea, kMarcadores[i])) {
        marcador = i;
        break;
      }
    if (marcador != NINGUNA) {
      salida.escribir(linea);
      plataforma::Resultado seccion;
      switch (marcador) {
        case DATOS_GENERALES: seccion = escribir_datos_generales(); break;
        case POLIGONOS: seccion = escribir_poligonos(); break;
        case SOMBRAS: seccion = escribir_sombras(); break;
        case GEOMETRIA: seccion = escribir_geometria(); break;
        case MATERIALES: seccion = escribir_materiales(); break;
        case CERRAMIENTOS: seccion = escribir_cerramientos(); break;
        case VIDRIOS: seccion = escribir_vidrios(); break;
        case MARCOS: seccion = escribir_marcos(); break;
        case HUECOS: seccion = escribir_huecos(); break;
        case ELEMENTOS: seccion = escribir_sistema_acs(); break;
        case DEFECTOS: seccion = escribir_defectos(); break;
      }
      if (!seccion) {
        salida.vaciar();
        return seccion;
      }
      continue;
    }
    const std::string cabecera = linea_cabecera(linea);
    salida.escribir(cabecera.empty() ? linea : cabecera);
  }
  return plataforma::Resultado::Bien();
}

std::string OBJ2CTEHEXML::linea_cabecera(const std::string& linea) const {
  const XML_DATOSHU* d = datos_hu();
  if (!d) return std::string();
  const std::string zona =
      Lleno(d->zonaClimatica)
          ? QB("C:\\ProgramasCTEyCEE\\DatosClimaticos\\GENERICOS\\zona" + d->zonaClimatica + ".bin")
          : std::string();
  double altitud = 0;
  const bool con_altitud = Numero(d->altitud, altitud);
  const std::pair<std::pair<const char*, const char*>, std::pair<bool, std::string>> claves[] = {
      {{"NUMRENHS3           =", "     NUMRENHS3           = "}, {true, Q(F3(d->numRenovacionesHS3))}},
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

// ---- Shared steps ---------------------------------------------------------------------

bool OBJ2CTEHEXML::copiar_linea(std::string* linea) {
  std::string l;
  if (!plantilla.leer(l)) return false;
  salida.escribir(l);
  if (linea) *linea = std::move(l);
  return true;
}

plataforma::Resultado OBJ2CTEHEXML::falta_final(const char* fin, const char* seccion) const {
  return plataforma::Resultado::Fallo("La plantilla " + ruta_plantilla_ +
                                      " no tiene el final de la sección de " + seccion +
                                      " (una línea con \"" + fin + "\")");
}

plataforma::Resultado OBJ2CTEHEXML::copiar_hasta(const char* fin, const char* seccion) {
  std::string linea;
  while (copiar_linea(&linea))
    if (Contiene(linea, fin)) return plataforma::Resultado::Bien();
  return falta_final(fin, seccion);
}

plataforma::Resultado OBJ2CTEHEXML::saltar_hasta_dolar(const char* seccion) {
  std::string linea;
  while (plantilla.leer(linea))
    if (Contiene(linea, "$")) {
      salida.escribir(linea);
      return plataforma::Resultado::Bien();
    }
  return falta_final("$", seccion);
}

const XML_DATOSHU* OBJ2CTEHEXML::datos_hu() const {
  return dynamic_cast<const XML_DATOSHU*>(proyecto->objeto_de_tipo("DATOS_HU", 0));
}

const XML_SIST_ACS* OBJ2CTEHEXML::sistema_acs() const {
  return dynamic_cast<const XML_SIST_ACS*>(proyecto->objeto_de_tipo("SISTEMA_ACS", 0));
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
      {"<numRenovacionesHS3>", "numRenovacionesHS3", true, F2(d->numRenovacionesHS3)},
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

// ---- Materials, compositions, defaults -----------------------------------------------

plataforma::Resultado OBJ2CTEHEXML::escribir_materiales() {
  if (!copiar_linea()) return falta_final(kFinBaseDatos, "materiales");
  for (auto* m : DeTipo<XML_CAPAMATERIAL>(proyecto, "CAPA_MATERIAL")) {
    std::vector<std::string> b;
    if (m->usuario == 0) continue;
    b.push_back(nombre_catalogo(m->name) + " = MATERIAL");
    b.push_back("TYPE              = " + U(m->TYPE));
    if (m->TYPE == "PROPERTIES") {
      b.push_back("THICKNESS         =           " + N(ValorExportado(*m, "THICKNESS", m->THICKNESS)));
      b.push_back("THICKNESS_CHANGE         = " + U(m->THICKNESS_CHANGE));
      b.push_back("THICKNESS_MAX         =              " + N(m->THICKNESS_MAX));
      b.push_back("THICKNESS_MIN         =          " + N(m->THICKNESS_MIN));
      b.push_back("CONDUCTIVITY      =      " + N(m->CONDUCTIVITY));
      b.push_back("DENSITY           =           " + N(m->DENSITY));
      b.push_back("SPECIFIC-HEAT     =           " + N(m->SPECIFIC_HEAT));
    } else {
      b.push_back("RESISTANCE         =           " + N(m->RESISTANCE));
      b.push_back("VAPOUR-RESISTIVITY =             " + N(m->VAPOUR_DIFFUSIVITY_FACTOR));
    }
    b.push_back("VAPOUR-DIFFUSIVITY-FACTOR =             " + N(m->VAPOUR_DIFFUSIVITY_FACTOR));
    b.push_back("NAME          = " + nombre_catalogo(m->name));
    b.push_back("GROUP         = " + QB(m->GROUP));
    b.push_back("IMAGE          = " + QB(m->IMAGE));
    b.push_back("NAME_CALENER   = " + QB(m->NAME_CALENER));
    b.push_back("LIBRARY       = " + U(m->LIBRARY));
    b.push_back("UTIL          = " + U(m->UTIL));
    b.push_back("OBSOLETE      = " + U(m->OBSOLETE));
    b.push_back("..");
    if (plataforma::Resultado r = escribir_bloque("MATERIAL", nombre_catalogo(m->name), b); !r) return r;
  }
  return copiar_hasta(kFinBaseDatos, "materiales");
}

plataforma::Resultado OBJ2CTEHEXML::escribir_cerramientos() {
  if (!copiar_linea()) return falta_final(kFinBaseDatos, "cerramientos");
  for (auto* c : DeTipo<XML_COMPOSICION_CERRAMIENTO>(proyecto, "COMPOSICION_CERRAMIENTO")) {
    std::vector<std::string> b;
    std::string materiales, espesores;
    for (const XML_CAPAMATERIAL* capa : c->capas) {
      if (!capa) continue;
      const double espesor = ValorExportado(*capa, "THICKNESS", capa->THICKNESS);
      if (!(espesor > 0)) continue;
      if (!materiales.empty()) {
        materiales += ",";
        espesores += ",";
      }
      materiales += nombre_catalogo(capa->name);
      espesores += N(espesor);
    }
    b.push_back(nombre_catalogo(c->name) + " = LAYERS");
    b.push_back("GROUP         = " + QB(c->GROUP));
    b.push_back("NAME_CALENER   = " + QB(c->NAME_CALENER));
    b.push_back("NAME          = " + nombre_catalogo(c->name));
    b.push_back("TYPE-DEFINITION = " + I(c->TYPE_DEFINITION));
    b.push_back("MATERIAL     = (" + materiales + ")");
    b.push_back("THICKNESS         = (" + espesores + ")");
    b.push_back("LIBRARY       = " + U(c->LIBRARY));
    b.push_back("UTIL          = " + U(c->UTIL));
    b.push_back("IMAGE          = " + QB(c->IMAGE));
    b.push_back("DEFAULT      = " + U(c->DEFAULT));
    b.push_back("..");
    if (plataforma::Resultado r = escribir_bloque("LAYERS", nombre_catalogo(c->name), b); !r) return r;
  }
  return copiar_hasta(kFinBaseDatos, "cerramientos");
}

plataforma::Resultado OBJ2CTEHEXML::escribir_defectos() {
  static const char* const claves[9] = {
      "PEConstruccionV",    "PEConstruccionH",        "CUConstruccion",
      "TEConstruccion",     "MedianerasConstruccion", "ParticionesInterioresConstruccion",
      "ForjadosExteriores", "ForjadosTerreno",        "VTIPO"};
  std::string linea;
  while (!Contiene(linea, "  ..")) {
    if (!copiar_linea(&linea)) return falta_final("  ..", "construcciones por defecto");
    for (int i = 0; i < 9; ++i) {
      if (!Contiene(linea, claves[i])) continue;
      // The text between the line's first and last double quote (the whole line
      // without any; the text after a single one).
      const size_t a = linea.find(kComillas), b = linea.rfind(kComillas);
      if (a == std::string::npos) construcciones_defecto[i] = linea;
      else if (a == b) construcciones_defecto[i] = linea.substr(a + 1);
      else construcciones_defecto[i] = linea.substr(a + 1, b - a - 1);
      break;
    }
  }
  return plataforma::Resultado::Bien();
}

// ---- Glazing, frames, opening constructions ------------------------------------------

plataforma::Resultado OBJ2CTEHEXML::escribir_vidrios() {
  if (!copiar_linea()) return falta_final(kFinBaseDatos, "vidrios");
  for (auto* v : DeTipo<XML_VIDRIO>(proyecto, "VIDRIO")) {
    std::vector<std::string> b;
    b.push_back(nombre_catalogo(v->name) + " = GLASS-TYPE");
    b.push_back("GROUP         = " + QB(v->GROUP));
    b.push_back("TYPE              = SHADING-COEF");
    b.push_back("SHADING-COEF              = " + N(ValorExportado(*v, "SHADING-COEF", v->SHADING_COEF)));
    b.push_back("GLASS-CONDUCTANCE              = " + N(v->GLASS_CONDUCTANCE));
    b.push_back("NAME_CALENER   = " + QB(v->NAME_CALENER));
    b.push_back("LIBRARY       = " + U(v->LIBRARY));
    b.push_back("UTIL          = " + U(v->UTIL));
    b.push_back("CHANGE      = " + U(v->CHANGE));
    b.push_back("..");
    if (plataforma::Resultado r = escribir_bloque("GLASS-TYPE", nombre_catalogo(v->name), b); !r) return r;
  }
  return copiar_hasta(kFinBaseDatos, "vidrios");
}

plataforma::Resultado OBJ2CTEHEXML::escribir_marcos() {
  if (!copiar_linea()) return falta_final("$", "marcos");
  for (auto* m : DeTipo<XML_MARCO>(proyecto, "MARCO")) {
    std::vector<std::string> b;
    b.push_back(nombre_catalogo(m->name) + " = NAME-FRAME");
    b.push_back("GROUP         = " + QB(m->GROUP));
    b.push_back("FRAME-WIDTH              = " + N(m->FRAME_WIDTH));
    b.push_back("FRAME-CONDUCT              = " + N(m->FRAME_CONDUCT));
    b.push_back("FRAME-ABS              = " + N(m->FRAME_ABS));
    b.push_back("LIBRARY       = " + U(m->LIBRARY));
    b.push_back("SOURCE       = " + U(m->SOURCE));
    b.push_back("..");
    if (plataforma::Resultado r = escribir_bloque("NAME-FRAME", nombre_catalogo(m->name), b); !r) return r;
  }
  return copiar_hasta("$", "marcos");
}

plataforma::Resultado OBJ2CTEHEXML::escribir_huecos() {
  if (!copiar_linea()) return falta_final(kFinHuecos, "huecos");
  for (auto* h : DeTipo<XML_COMPOSICION_HUECO>(proyecto, "COMPOSICION_HUECO")) {
    std::vector<std::string> b;
    b.push_back(nombre_catalogo(h->name) + " = GAP");
    b.push_back("NAME          = " + nombre_catalogo(h->name));
    b.push_back("TYPE              = " + I(h->TYPE));
    b.push_back("GROUP         = " + QB(h->GROUP));
    if (h->VIDRIO) {
      b.push_back("GROUP-GLASS         = " + QB(h->VIDRIO->GROUP));
      b.push_back("GLASS-TYPE         = " + nombre_catalogo(h->VIDRIO->name));
    } else {
      b.push_back("GROUP-GLASS         = ");
      b.push_back("GLASS-TYPE         = ");
    }
    if (h->MARCO) {
      b.push_back("GROUP-FRAME         = " + QB(h->MARCO->GROUP));
      b.push_back("NAME-FRAME         = " + nombre_catalogo(h->MARCO->name));
    } else {
      b.push_back("GROUP-FRAME         = ");
      b.push_back("NAME-FRAME         = ");
    }
    b.push_back("PORCENTAGE         =           " + N(h->PORCENTAGE));
    b.push_back("INF-COEF         =           " + N(h->INF_COEF));
    b.push_back("NAME_CALENER   = " + QB(h->NAME_CALENER));
    b.push_back("IMAGE          = " + QB(h->IMAGE));
    b.push_back("TRANSMITANCIA         =           " + N(h->TRANSMITANCIA));
    b.push_back("SHADING-COEF         =           " + N(h->SHADING_COEF));
    b.push_back("SHADE-COEF-SUMMER         =           " + N(h->SHADE_COEF_SUMMER));
    b.push_back("SHADE-COEF-WINTER         =           " + N(h->SHADE_COEF_WINTER));
    b.push_back("MARKER-SUMMER         =           " + N(h->MARKER_SUMMER));
    b.push_back("MARKER-WINTER         =           " + N(h->MARKER_WINTER));
    b.push_back("LIBRARY       = " + U(h->LIBRARY));
    b.push_back("UTIL          = " + U(h->UTIL));
    b.push_back("ISDOOR          = " + U(h->ISDOOR));
    b.push_back("DEFAULT          = " + U(h->DEFAULT));
    b.push_back("..");
    if (plataforma::Resultado r = escribir_bloque("GAP", nombre_catalogo(h->name), b); !r) return r;
  }
  return copiar_hasta(kFinHuecos, "huecos");
}

// ---- Polygons, storeys and spaces ----------------------------------------------------

std::vector<XML_PLANTA*> OBJ2CTEHEXML::plantas() const { return DeTipo<XML_PLANTA>(proyecto, "PLANTA"); }

std::vector<double> OBJ2CTEHEXML::alturas_plantas() const {
  const std::vector<XML_PLANTA*> lista = plantas();
  std::vector<double> h;
  for (size_t i = 0; i < lista.size(); ++i)
    h.push_back(i + 1 < lista.size() ? lista[i + 1]->cota - lista[i]->cota : lista[i]->altura);
  return h;
}

std::vector<XML_LOCAL*> OBJ2CTEHEXML::locales_escribibles(const XML_PLANTA* planta) {
  std::vector<XML_LOCAL*> todos, r;
  proyecto->locales_de_planta(planta, todos);
  for (XML_LOCAL* l : todos) {
    if (l->poligono && l->poligono->vertices.size() >= 3) {
      r.push_back(l);
    } else if (locales_avisados_.insert(l).second) {
      avisa("El local " + U(l->name) + " no tiene polígono: no se escribe");
    }
  }
  return r;
}

void OBJ2CTEHEXML::escribir_poligono(const XML_POLYGON* p, Plano como) {
  salida.escribir(Q(NombrePoligono(p)) + " = POLYGON");
  const size_t c = p->vertices.size();
  double doble = 0;  // twice the signed area seen from above
  for (size_t k = 0; k < c; ++k) {
    const XML_PUNTO& a = *p->vertices[k];
    const XML_PUNTO& b = *p->vertices[(k + 1) % c];
    doble += a.x * b.y - b.x * a.y;
  }
  const bool invertido = (como == Plano::Techo && doble < 0) || (como == Plano::Suelo && doble > 0);
  for (size_t k = 1; k <= c; ++k) {
    const XML_PUNTO& v = invertido ? *p->vertices[c - k] : *p->vertices[k - 1];
    // 0 - x rather than -x, so that a vertex on the axis is not written "-0.000".
    const double x = como == Plano::Suelo ? 0.0 - v.x : v.x;
    salida.escribir(std::string("V") + I(static_cast<long long>(k)) + " =( " + F3(x) + ", " + F3(v.y) + " )");
  }
  salida.escribir("..");
}

plataforma::Resultado OBJ2CTEHEXML::escribir_poligonos() {
  if (!copiar_linea() || !copiar_linea()) return falta_final("$", "polígonos");
  int n = 0;
  for (XML_PLANTA* planta : plantas()) {
    ++n;
    // Every storey's FLOOR block names its placeholder, a storey left without spaces too.
    salida.escribir(Q(poligonos_plantas_[static_cast<size_t>(n - 1)]) + " = POLYGON");
    for (const char* v : {"V1=(0,0)", "V2=(1,0)", "V3=(1,1)", "V4=(0,1)", ".."}) salida.escribir(v);
    for (XML_LOCAL* local : locales_escribibles(planta)) {
      escribir_poligono(local->poligono, Plano::Contorno);
      for (const XML_CERRAMIENTO* s : superficies_de_local_[local]) {
        if (!s->poligono || s->poligono->vertices.empty()) continue;
        if (s->subtipo == "Suelo_Exterior" || s->subtipo == "Suelo_Interior")
          escribir_poligono(s->poligono, Plano::Suelo);
        else if (s->subtipo == "Techo_Exterior") escribir_poligono(s->poligono, Plano::Techo);
      }
    }
  }
  return saltar_hasta_dolar("polígonos");
}

plataforma::Resultado OBJ2CTEHEXML::escribir_geometria() {
  const char* seccion = "datos geométricos";
  // The line after the marker, then the template's first block (the run period).
  if (!copiar_linea() || !copiar_linea()) return falta_final("..", seccion);
  if (plataforma::Resultado r = copiar_hasta("..", seccion); !r) return r;
  // The building block, with the building's orientation.
  const XML_DATOSHU* d = datos_hu();
  std::string linea;
  if (!copiar_linea()) return falta_final("..", seccion);
  while (!Contiene(linea, "..")) {
    if (!plantilla.leer(linea)) return falta_final("..", seccion);
    if (d && Contiene(linea, "AZIMUTH   =")) linea = "AZIMUTH   =" + F2(d->angulo_edificio);
    // The altitude, as the general data's (linea_cabecera).
    else if (std::string propia = linea_cabecera(linea); !propia.empty()) linea = std::move(propia);
    salida.escribir(linea);
  }

  gemelos_escritos_.clear();
  const std::vector<XML_PLANTA*> lista = plantas();
  const std::vector<double> alturas = alturas_plantas();
  for (size_t i = 0; i < lista.size(); ++i) {
    const XML_PLANTA* planta = lista[i];
    const int n = static_cast<int>(i) + 1;
    const double h = alturas[i];
    salida.escribir(Q(nombres_plantas_[i]) + " = FLOOR");
    salida.escribir("Z = " + N(planta->cota));
    salida.escribir("POLYGON = " + Q(poligonos_plantas_[i]));
    salida.escribir("FLOOR-HEIGHT  = " + N(h));
    salida.escribir("SPACE-HEIGHT  = " + N(h));
    salida.escribir("SHAPE  = POLYGON");
    salida.escribir("PREVIOUS  = " + Q(n == 1 ? std::string("Ninguna") : nombres_plantas_[i - 1]));
    salida.escribir("..");
    for (const XML_LOCAL* local : locales_escribibles(planta)) {
      // A double height written as one space is written with its lowest piece.
      const SALA_UNIDA* sala = dobles_alturas_.sala(local);
      if (sala && sala->piezas.front() != local) continue;
      const Acondicionamiento a = AcondicionamientoDe(local);
      salida.escribir(nombre_local(local) + " = SPACE");
      salida.escribir("HEIGHT  = " + N(sala ? sala->altura : h));
      salida.escribir("SHAPE  = POLYGON");
      salida.escribir("POLYGON  = " + Q(NombrePoligono(local->poligono)));
      salida.escribir(std::string("TYPE  = ") + a.tipo);
      salida.escribir("SPACE-TYPE  = " + Q("Residencial"));
      salida.escribir("SYSTEM-CONDITIONS  = " + Q(a.condiciones));
      salida.escribir("SPACE-CONDITIONS  = " + Q(a.condiciones));
      for (const char* l : {"FLOOR-WEIGHT  = 0", "MULTIPLIER  = 1", "MULTIPLIED  = 0", "PILLARS-NUMBERS  = 0",
                            "INTERIOR-RADIATION  = FIXED", "POWER  = 4.4", "VEEI-OBJ  = 7.000000",
                            "VEEI-REF  = 10.000000", ".."})
        salida.escribir(l);
      if (!geometria_completa) continue;
      if (!sala) {
        escribir_cerramientos_local(local, n, h, planta->cota);
        continue;
      }
      int desde = 0;
      for (const XML_LOCAL* pieza : sala->piezas) {
        escribir_cerramientos_local(pieza, n, sala->altura, planta->cota, sala, desde);
        desde += static_cast<int>(superficies_de_local_[pieza].size());
      }
    }
  }
  return saltar_hasta_dolar(seccion);
}

// ---- Walls, roofs, floors and windows ------------------------------------------------

namespace {

// The side (from 1: side k runs from vertex k to the next) of the space's outline on which
// a wall stands: the side `k` when it stands there, else the side whose ends are the ends
// of the wall's base, in plan and at the storey's level; 0 when it stands on none. A wall
// without polygon stands on side k when the outline has that side.
int LadoDelMuro(const XML_POLYGON* contorno, const XML_CERRAMIENTO* muro, int k, double cota) {
  const size_t n = contorno ? contorno->vertices.size() : 0;
  const XML_POLYGON* p = muro->poligono;
  if (!p || p->vertices.size() < 2) return k >= 1 && static_cast<size_t>(k) <= n ? k : 0;
  const XML_PUNTO& a = *p->vertices[0];
  const XML_PUNTO& b = *p->vertices[1];
  if (std::fabs(a.z - cota) > 0.01 || std::fabs(b.z - cota) > 0.01) return 0;
  auto cerca = [](const XML_PUNTO& u, const XML_PUNTO& v) { return std::hypot(u.x - v.x, u.y - v.y) < 0.01; };
  auto sobre = [&](size_t lado) {
    const XML_PUNTO& u = *contorno->vertices[lado - 1];
    const XML_PUNTO& v = *contorno->vertices[lado % n];
    return (cerca(a, u) && cerca(b, v)) || (cerca(a, v) && cerca(b, u));
  };
  if (k >= 1 && static_cast<size_t>(k) <= n && sobre(k)) return k;
  for (size_t lado = 1; lado <= n; ++lado)
    if (sobre(lado)) return static_cast<int>(lado);
  return 0;
}

}  // namespace

std::string OBJ2CTEHEXML::construccion(const XML_CERRAMIENTO* c, int defecto) {
  if (c->composicion) return U(limpio(c->composicion->name));
  return construcciones_defecto[defecto];  // the template's own text, already UTF-8
}

void OBJ2CTEHEXML::escribir_capas(const std::string& nombre, const std::string& construccion,
                                  const std::string* absortancia) {
  salida.escribir(Q(nombre) + " =  CONSTRUCTION");
  salida.escribir("TYPE   = LAYERS");
  salida.escribir("LAYERS = " + Q(construccion));
  if (absortancia) salida.escribir(*absortancia);
  salida.escribir("..");
}

const XML_LOCAL* OBJ2CTEHEXML::vecino_escrito(const XML_CERRAMIENTO* s) const {
  return s->suphermano && s->suphermano->local ? dobles_alturas_.escrito(s->suphermano->local) : nullptr;
}

bool OBJ2CTEHEXML::se_escribe_en_sala(const XML_CERRAMIENTO* s, const SALA_UNIDA* sala,
                                      const LADO_UNIDO*& unido, int& lado_unido) const {
  unido = nullptr;
  lado_unido = 0;
  if (!sala) return true;
  if (s->subtipo == "Suelo_Interior" && s->suphermano && dobles_alturas_.sala(s->suphermano->local) == sala)
    return false;
  if (s->subtipo == "Muro_Exterior" || s->subtipo == "Muro_Interior" || s->subtipo == "Muro_Terreno") {
    for (size_t j = 0; j < sala->lados.size() && !unido; ++j)
      if (sala->lados[j].muro == s && sala->lados[j].tipo != LADO_UNIDO::Tipo::Vecinos) {
        unido = &sala->lados[j];
        lado_unido = static_cast<int>(j) + 1;
      }
    if (!unido) return false;
  }
  return true;
}

void OBJ2CTEHEXML::escribir_cerramientos_local(const XML_LOCAL* local, int n_planta, double h, double cota,
                                               const SALA_UNIDA* sala, int desde) {
  const std::vector<XML_CERRAMIENTO*>& superficies = superficies_de_local_[local];
  const std::string espacio = U(nombres_locales_->Escrito(dobles_alturas_.escrito(local)->name));
  int k = desde;
  for (const XML_CERRAMIENTO* s : superficies) {
    ++k;
    // A room written as one: the slab between its pieces is none of its surfaces, and
    // each side of its outline is written once, by the lowest piece's wall on it (a side
    // between spaces of one storey is written by each of them).
    const LADO_UNIDO* unido = nullptr;
    int lado_unido = 0;
    if (!se_escribe_en_sala(s, sala, unido, lado_unido)) continue;
    const std::string nombre = nombre_derivado(espacio + "_" + I(k));
    // A wall against the ground with windows is written as an exterior wall (SubtipoEscrito).
    const auto con_huecos = huecos_de_muro_.find(s);
    const std::string tipo =
        SubtipoEscrito(*s, con_huecos != huecos_de_muro_.end() && !con_huecos->second.empty());
    const std::string A = N(s->ABSORPTANCE);
    const bool necesita_poligono = tipo == "Techo_Exterior" || tipo == "Suelo_Interior" ||
                                   tipo == "Suelo_Terreno" || (tipo == "Suelo_Exterior" && n_planta != 1);
    if (necesita_poligono && (!s->poligono || s->poligono->vertices.size() < 3)) {
      pierde("El cerramiento " + U(s->name) + " no tiene polígono");
      continue;
    }
    // A wall is placed only by the side of the space's outline it stands on: one that
    // stands on none (a space joined from several outlines) cannot be placed.
    int lado = lado_unido;
    if (!unido && (tipo == "Muro_Exterior" || tipo == "Muro_Interior" || tipo == "Muro_Terreno")) {
      if (tipo == "Muro_Interior" && gemelos_escritos_.count(s)) continue;
      lado = LadoDelMuro(local->poligono, s, k - desde, cota);
      if (lado == 0) {
        pierde("El cerramiento " + U(s->name) + " no está sobre el contorno del local " + espacio);
        for (const XML_HUECO* v : huecos_de_muro_[s])
          pierde("El hueco " + U(v->name) + " está en el cerramiento " + U(s->name) + ", que no se escribe");
        continue;
      }
    }
    if (tipo == "Muro_Exterior") escribir_muro_exterior(s, nombre, A, lado, unido, cota);
    else if (tipo == "Muro_Interior") escribir_muro_interior(s, nombre, lado, unido);
    else if (tipo == "Techo_Exterior") escribir_techo_exterior(s, nombre, A, h);
    else if (tipo == "Suelo_Exterior") escribir_suelo_exterior(s, nombre, A, n_planta);
    else if (tipo == "Suelo_Interior") escribir_suelo_interior(s, nombre);
    else if (tipo == "Muro_Terreno") escribir_muro_terreno(s, nombre, lado, cota);
    else if (tipo == "Suelo_Terreno") escribir_suelo_terreno(s, nombre, local);
  }
}

void OBJ2CTEHEXML::escribir_muro_exterior(const XML_CERRAMIENTO* s, const std::string& nombre,
                                          const std::string& A, int lado, const LADO_UNIDO* unido,
                                          double cota) {
  const std::string C = construccion(s, 0);
  salida.escribir(Q(nombre) + " = EXTERIOR-WALL");
  salida.escribir("ABSORPTANCE   = " + A);
  salida.escribir("COMPROBAR-REQUISITOS-MINIMOS = YES");
  salida.escribir("TYPE_ABSORPTANCE = 1");
  salida.escribir("COLOR_ABSORPTANCE = 0");
  salida.escribir("DEGREE_ABSORPTANCE = 0");
  salida.escribir("CONSTRUCCION_MURO  = " + Q(C));
  salida.escribir("CONSTRUCTION  = " + Q(C + A));
  salida.escribir("LOCATION      = SPACE-V" + I(lado));
  salida.escribir("..");
  const std::string abs = "ABSORPTANCE   = " + A;
  escribir_capas(C + A, C, &abs);
  if (unido) {
    int m = 0;
    for (const VENTANA_UNIDA& v : unido->ventanas)
      escribir_ventana(v.hueco, nombre_derivado(nombre + "_" + I(++m)), v.x, v.y);
  } else {
    escribir_ventanas(s, nombre, cota);
  }
}

void OBJ2CTEHEXML::escribir_muro_interior(const XML_CERRAMIENTO* s, const std::string& nombre, int lado,
                                          const LADO_UNIDO* unido) {
  if (unido) {
    // Between two rooms written as one, over the same storeys: written once.
    if (gemelos_escritos_.count(s)) return;
    for (const XML_CERRAMIENTO* m : unido->muros) gemelos_escritos_.insert(m->suphermano);
  }
  const XML_LOCAL* otro = unido ? unido->junto_a : vecino_escrito(s);
  if (!otro) {
    pierde("El cerramiento " + U(s->name) + " no tiene cerramiento gemelo en otro local");
    return;
  }
  gemelos_escritos_.insert(s->suphermano);
  const std::string C = construccion(s, 5);
  salida.escribir(Q(nombre) + " = INTERIOR-WALL");
  salida.escribir("INT-WALL-TYPE = STANDARD");
  salida.escribir("NEXT-TO       = " + nombre_local(otro));
  salida.escribir("COMPROBAR-REQUISITOS-MINIMOS = NO");
  salida.escribir("CONSTRUCTION  = " + Q(C));
  salida.escribir("LOCATION      = SPACE-V" + I(lado));
  salida.escribir("..");
  escribir_capas(C, C, nullptr);
}

void OBJ2CTEHEXML::escribir_techo_exterior(const XML_CERRAMIENTO* s, const std::string& nombre,
                                           const std::string& A, double h) {
  const std::string C = construccion(s, 6);
  salida.escribir(Q(nombre) + " = EXTERIOR-WALL");
  salida.escribir("ABSORPTANCE   =  " + A);
  salida.escribir("COMPROBAR-REQUISITOS-MINIMOS = YES");
  salida.escribir("TYPE_ABSORPTANCE = 1");
  salida.escribir("COLOR_ABSORPTANCE = 0");
  salida.escribir("DEGREE_ABSORPTANCE = 1");
  salida.escribir("CONSTRUCCION_MURO  = " + Q(C));
  salida.escribir("CONSTRUCTION  = " + Q(C + A));
  salida.escribir("X             =0");
  salida.escribir("Y             =0");
  salida.escribir("Z             =" + F3(h));
  salida.escribir("AZIMUTH       = 180");
  salida.escribir("TILT          = 0");
  salida.escribir("POLYGON       = " + Q(NombrePoligono(s->poligono)));
  salida.escribir("..");
  const std::string abs = "ABSORPTANCE   =  " + A;
  escribir_capas(C + A, C, &abs);
}

void OBJ2CTEHEXML::escribir_suelo_exterior(const XML_CERRAMIENTO* s, const std::string& nombre,
                                           const std::string& A, int n_planta) {
  const std::string C = construccion(s, 6);
  salida.escribir(Q(nombre) + " = EXTERIOR-WALL");
  salida.escribir("ABSORPTANCE   =  " + A);
  salida.escribir("COMPROBAR-REQUISITOS-MINIMOS = YES");
  salida.escribir("CONSTRUCTION  = " + Q(C));
  if (n_planta == 1) {
    salida.escribir("LOCATION      = BOTTOM");
  } else {
    salida.escribir("X             =0");
    salida.escribir("Y             =0");
    salida.escribir("Z             =0");
    salida.escribir("AZIMUTH       = 0");
    salida.escribir("TILT          = 180");
    salida.escribir("POLYGON       = " + Q(NombrePoligono(s->poligono)));
  }
  salida.escribir("..");
  escribir_capas(C, C, nullptr);
}

void OBJ2CTEHEXML::escribir_suelo_interior(const XML_CERRAMIENTO* s, const std::string& nombre) {
  const XML_LOCAL* otro = vecino_escrito(s);
  if (!otro) {
    pierde("El cerramiento " + U(s->name) + " no tiene cerramiento gemelo en otro local");
    return;
  }
  const std::string C = construccion(s, 1);
  salida.escribir(Q(nombre) + " = INTERIOR-WALL");
  salida.escribir("INT-WALL-TYPE = STANDARD");
  salida.escribir("NEXT-TO       = " + nombre_local(otro));
  salida.escribir("COMPROBAR-REQUISITOS-MINIMOS = NO");
  salida.escribir("CONSTRUCTION  = " + Q(C));
  for (const char* l :
       {"X             =0", "Y             =0", "Z             =0", "AZIMUTH       =0", "TILT          =180"})
    salida.escribir(l);
  salida.escribir("POLYGON       = " + Q(NombrePoligono(s->poligono)));
  salida.escribir("..");
  escribir_capas(C, C, nullptr);
}

void OBJ2CTEHEXML::escribir_muro_terreno(const XML_CERRAMIENTO* s, const std::string& nombre, int lado,
                                         double cota) {
  // Against the ground from the storey's floor up, as the unified tool writes them.
  const std::string C = construccion(s, 3);
  salida.escribir(Q(nombre) + " = UNDERGROUND-WALL");
  salida.escribir("Z-GROUND      = " + N(cota));
  salida.escribir("COMPROBAR-REQUISITOS-MINIMOS = YES");
  salida.escribir("CONSTRUCTION  = " + Q(C));
  salida.escribir("LOCATION      = SPACE-V" + I(lado));
  salida.escribir("..");
  escribir_capas(C, C, nullptr);
}

void OBJ2CTEHEXML::escribir_suelo_terreno(const XML_CERRAMIENTO* s, const std::string& nombre,
                                          const XML_LOCAL* local) {
  const std::string C = construccion(s, 7);
  salida.escribir(Q(nombre) + " = UNDERGROUND-WALL");
  salida.escribir("Z-GROUND      =              0");
  salida.escribir("COMPROBAR-REQUISITOS-MINIMOS = YES");
  salida.escribir("CONSTRUCTION  = " + Q(C));
  salida.escribir("LOCATION      = BOTTOM");
  const Terreno& terreno = terreno_de_planta(local->planta);
  salida.escribir("AREA      =        " + N(terreno.area));
  salida.escribir("PERIMETRO     =        " + N(terreno.perimetro));
  salida.escribir("..");
  escribir_capas(C, C, nullptr);
}

const OBJ2CTEHEXML::Terreno& OBJ2CTEHEXML::terreno_de_planta(const XML_PLANTA* planta) {
  const auto hecho = terreno_.find(planta);
  if (hecho != terreno_.end()) return hecho->second;
  Terreno& t = terreno_[planta];
  std::vector<XML_LOCAL*> locales;
  proyecto->locales_de_planta(planta, locales);
  for (const XML_LOCAL* l : locales) {
    const std::vector<XML_CERRAMIENTO*>& superficies = superficies_de_local_[l];
    std::vector<plataforma::TRAMO_PLANO> bordes, muros;
    for (const XML_CERRAMIENTO* s : superficies) {
      if (s->subtipo != "Suelo_Terreno" || !s->poligono) continue;
      t.area += s->poligono->area();
      const auto& v = s->poligono->vertices;
      for (size_t k = 0; k < v.size(); ++k)
        bordes.push_back({v[k]->x, v[k]->y, v[(k + 1) % v.size()]->x, v[(k + 1) % v.size()]->y});
    }
    if (bordes.empty()) continue;
    // A wall's foot: its edges at its lowest level.
    for (const XML_CERRAMIENTO* s : superficies) {
      if ((s->subtipo != "Muro_Exterior" && s->subtipo != "Muro_Terreno") || !s->poligono) continue;
      const auto& v = s->poligono->vertices;
      if (v.empty()) continue;
      double z = v[0]->z;
      for (const auto* q : v) z = std::min(z, q->z);
      for (size_t k = 0; k < v.size(); ++k) {
        const auto* a = v[k];
        const auto* b = v[(k + 1) % v.size()];
        if (std::fabs(a->z - z) < 1e-3 && std::fabs(b->z - z) < 1e-3)
          muros.push_back({a->x, a->y, b->x, b->y});
      }
    }
    t.perimetro += plataforma::LongitudExpuesta(bordes, muros);
  }
  return t;
}

void OBJ2CTEHEXML::escribir_ventanas(const XML_CERRAMIENTO* muro, const std::string& nombre_muro,
                                     double cota) {
  int m = 0;
  for (const XML_HUECO* v : huecos_de_muro_[muro]) {
    ++m;
    const XML_POLYGON* W = muro->poligono;
    const XML_POLYGON* P = v->poligono;
    if (!P || P->vertices.size() < 3 || !W || W->vertices.empty()) {
      pierde("El hueco " + U(v->name) + " no tiene polígono, o su cerramiento no lo tiene");
      continue;
    }
    const XML_PUNTO& w0 = *W->vertices[0];
    const XML_PUNTO& p0 = *P->vertices[0];
    // The distance along the wall, in plan, from its first vertex to the window's.
    const double dx = p0.x - w0.x, dy = p0.y - w0.y;
    const auto normal = W->normal();
    const double largo = std::hypot(normal->x, normal->y);
    const double X = largo > 0 ? std::fabs(normal->x * dy - normal->y * dx) / largo : std::hypot(dx, dy);
    double zmin = p0.z;
    for (const auto& q : P->vertices) zmin = std::min(zmin, q->z);
    // The sill above the storey's floor, below level 0 too.
    escribir_ventana(v, nombre_derivado(nombre_muro + "_" + I(m)), X, zmin - cota);
  }
}

void OBJ2CTEHEXML::escribir_ventana(const XML_HUECO* v, const std::string& nombre, double X, double Y) {
  const XML_POLYGON* P = v->poligono;
  const double alto = P->altura(), base = P->longitud_base();
  std::string gap, vidrio;
  double inf = 25, ancho = 0.02, conduct = 2, abs = 0.7;
  if (const XML_COMPOSICION_HUECO* c = v->composicion) {
    gap = U(limpio(c->name));
    vidrio = c->VIDRIO ? U(limpio(c->VIDRIO->name)) : std::string();
    inf = c->INF_COEF;
    if (c->MARCO) {
      conduct = c->MARCO->FRAME_CONDUCT;
      abs = c->MARCO->FRAME_ABS;
    }
    // The window's own frame: the width set on the opening or on a frame of the user's,
    // else the one that makes it cover the GAP's frame fraction of this window, as the
    // tool's files give it.
    ancho = AnchoMarcoHueco(v->espesor_marco, AnchoPuestoEnMarco(c->MARCO), c->PORCENTAGE, alto * base,
                            2 * (alto + base));
  } else {
    // The template's default GAP, and its frame fraction (0.02 m when it gives none).
    gap = construcciones_defecto[8];
    vidrio = "VER_DC_4-6-6";
    const double fraccion = porcentaje_hueco_defecto();
    if (v->espesor_marco > 0 || fraccion >= 0)
      ancho = AnchoMarcoHueco(v->espesor_marco, 0, fraccion, alto * base, 2 * (alto + base));
  }
  const std::string fijo = "=              ";
  salida.escribir(Q(nombre) + " = WINDOW");
  salida.escribir("X              =           " + F3(X));
  salida.escribir("Y              =           " + F3(Y));
  salida.escribir("SETBACK        =              " + F3(v->SETBACK));
  salida.escribir("HEIGHT          =            " + F3(P->altura()));
  salida.escribir("WIDTH         =            " + F3(P->longitud_base()));
  salida.escribir("GAP            = " + Q(gap));
  salida.escribir("COEFF = ( " + F2(v->COEF1) + " , " + F2(v->COEF2) + " , " + F2(v->COEF3) + " , " +
                  F2(v->COEF4) + " )");
  salida.escribir("GLASS-TYPE     = " + Q(vidrio));
  salida.escribir("FRAME-WIDTH   = " + N(ancho));
  salida.escribir("FRAME-CONDUCT = " + N(conduct));
  salida.escribir("FRAME-ABS     = " + N(abs));
  salida.escribir("INF-COEF       = " + N(inf));
  const std::pair<const char*, double> lineas[] = {
      {"OVERHANG-A     ", v->OVERHANG_A},
      {"OVERHANG-B     ", v->OVERHANG_B},
      {"OVERHANG-W     ", v->OVERHANG_D != 0 ? AnchoVoladizo(*v) : v->OVERHANG_W},
      {"OVERHANG-D     ", v->OVERHANG_D},
      {"OVERHANG-ANGLE ", v->OVERHANG_ANGLE},
      {"LEFT-FIN-A     ", v->LEFT_FIN_A},
      {"LEFT-FIN-B     ", v->LEFT_FIN_B},
      {"LEFT-FIN-H     ", v->LEFT_FIN_H},
      {"LEFT-FIN-D     ", v->LEFT_FIN_D},
      {"RIGHT-FIN-A    ", v->RIGHT_FIN_A},
      {"RIGHT-FIN-B    ", v->RIGHT_FIN_B},
      {"RIGHT-FIN-H    ", v->RIGHT_FIN_H},
      {"RIGHT-FIN-D    ", v->RIGHT_FIN_D}};
  for (const auto& [clave, valor] : lineas) salida.escribir(clave + fijo + F3(valor));
  salida.escribir("..");
}

// ---- Shades ---------------------------------------------------------------------------

plataforma::Resultado OBJ2CTEHEXML::escribir_sombras() {
  if (!copiar_linea() || !copiar_linea()) return falta_final(kFinSombras, "sombras");
  int i = -1;
  for (const XML_SOMBRA* s : DeTipo<XML_SOMBRA>(proyecto, "SOMBRA")) {
    ++i;
    const XML_POLYGON* p = s->ref_poligono;
    if (!p) continue;
    salida.escribir(Q("Sombra" + I(i)) + " = BUILDING-SHADE");
    salida.escribir("BULB-TRA = " + Q("Default.bulb"));
    salida.escribir("BULB-REF = " + Q("Default.bulb"));
    salida.escribir("TRAN     =              0");
    salida.escribir("REFL     =              0.7");
    for (size_t k = 0; k < p->vertices.size(); ++k) {
      const XML_PUNTO& v = *p->vertices[k];
      salida.escribir(std::string("V") + I(static_cast<long long>(k + 1)) + " = ( " + N(v.x) + " , " +
                      N(v.y) + " , " + N(v.z) + " )");
    }
    salida.escribir("..");
  }
  return copiar_hasta(kFinSombras, "sombras");
}

// ---- Domestic hot water ----------------------------------------------------------------

plataforma::Resultado OBJ2CTEHEXML::escribir_sistema_acs() {
  const XML_SIST_ACS* acs = sistema_acs();
  if (!acs) return plataforma::Resultado::Bien();  // the main template's elements are copied
  const bool acumulador = acs->tipoSistema == "Acumulador_electrico";
  const std::string ruta = plataforma::RutaLocal(acumulador ? proyecto->plantilla_acs_acumulador
                                                            : proyecto->plantilla_acs_calentador);

  // The hot-water template must be readable UTF-8 and close the element list, since its
  // closing line takes the place of the main template's.
  LINEAS_PLANTILLA otra;
  std::string fallo_acs;
  if (!otra.abrir(ruta)) fallo_acs = "no se puede leer";
  else if (!plataforma::EsUtf8Valido(otra.texto())) fallo_acs = "no es un texto UTF-8";
  else if (!Contiene(otra.texto(), "</elementos>")) fallo_acs = "no cierra \"</elementos>\"";
  if (!fallo_acs.empty()) {
    avisa("La plantilla de ACS " + ruta + " " + fallo_acs +
          ": se mantiene el sistema de ACS de la plantilla principal");
    return plataforma::Resultado::Bien();  // the main loop copies the main template's elements
  }

  const double N_ = acs->NumViviendas;
  const double A = proyecto->superficie_acondicionada();
  std::vector<std::pair<const char*, std::string>> tabla;
  if (acumulador) {
    tabla = {{"porcentajeES", F3(acs->porcentajeES)},
             {"contribucionSolarMinima", F3(acs->contribucionSolarMinima)},
             {"Volumen", F3(N_ * 100)},
             {"UA", F3(N_)},
             {"conACSDiario", F3(A * 0.33)},
             {"capNom", F3(N_ * 2)},
             {"renNom", F3(acs->rendCaldera)}};
  } else {
    tabla = {{"porcentajeES", F3(acs->porcentajeES)},
             {"contribucionSolarMinima", F3(acs->contribucionSolarMinima)},
             {"capNom", F3(N_ * 20)},
             {"renNom", F3(acs->rendCaldera)},
             {"tipoEnergia", EscapaXml(U(acs->tipoEnergia))},
             {"conACSDiario", F3(A * 0.33)}};
  }
  std::string linea;
  while (otra.leer(linea)) {
    if (Contiene(linea, "<elementos>")) continue;
    for (const auto& [etiqueta, valor] : tabla)
      if (Contiene(linea, std::string("<") + etiqueta + ">")) {
        linea = std::string("<") + etiqueta + ">" + valor + "</" + etiqueta + ">";
        break;
      }
    salida.escribir(linea);
  }
  // The main template's own elements are dropped, their closing line too.
  while (plantilla.leer(linea))
    if (Contiene(linea, "</elementos>")) return plataforma::Resultado::Bien();
  return falta_final("</elementos>", "sistemas (elementos)");
}
