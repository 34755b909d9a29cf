// The writer's run: the checks before anything is written and the refusals of a file
// that would lose part of the building, the names the file gives the spaces, the
// catalogue and what is derived from them, and the copy of the template, which hands
// each marker's section to its writer (datos_generales_hu, secciones_catalogo_hu,
// geometria_hu, superficies_hu, ventanas_hu, acs_hu).
#include "OBJ2CTEHEXML.h"

#include <algorithm>

#include "Utiles.h"
#include "XML_CATALOGO.h"
#include "XML_CERRAMIENTO.h"
#include "elementos_sueltos.h"
#include "XML_DATOSHU.h"
#include "XML_PLANTA_LOCAL.h"
#include "XML_PROYECTO.h"
#include "ctehexml_interno.h"
#include "reglas_salidas.h"
#include "os/codepage.h"
#include "os/files.h"
#include "os/nombres_bloques.h"
#include "os/texto.h"
#include "rangos_valores.h"

using namespace ctehexml;

namespace {

// Markers of the template, in the order they are tested.
enum Seccion {
  // The enumerators index kMarcadores, so both must keep the same order; NINGUNA equals the number
  // of markers (eleven) and serves both as the loop bound and as "no marker found".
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
// escribir_fichero tests these in this order and takes the first one a line contains, so a line
// holding two markers goes to the section that comes earlier here.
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

}  // namespace

// Only stores the request: nothing is read, checked or named until escribir runs.
OBJ2CTEHEXML::OBJ2CTEHEXML(std::string ruta_plantilla, XML_PROYECTO* p, std::string ruta_salida,
                           bool completa)
    : pedida_plantilla_(std::move(ruta_plantilla)),
      pedida_salida_(std::move(ruta_salida)),
      pedido_proyecto_(p),
      pedida_completa_(completa) {}

// Runs the stored request; escribir_todo can also be called directly with other arguments.
plataforma::Resultado OBJ2CTEHEXML::escribir() {
  return escribir_todo(pedida_plantilla_, pedido_proyecto_, pedida_salida_, pedida_completa_);
}

plataforma::Resultado OBJ2CTEHEXML::escribir_todo(std::string ruta_plantilla, XML_PROYECTO* p,
                                                  std::string ruta_salida, bool completa) {
  using plataforma::Resultado;
  // Every refusal before the hashes is returned before any member of the writer is set, so a
  // refused call leaves the writer as it found it.
  if (!p) return Resultado::Fallo("No hay proyecto que escribir.");
  if (std::string fuera = ExportacionFueraDeRango(*p); !fuera.empty())
    return Resultado::Fallo(std::move(fuera));
  if (std::string sueltos = ExportacionConElementosSueltos(*p); !sueltos.empty())
    return Resultado::Fallo(std::move(sueltos));
  p->recalcular_hashes();
  p->actualizar_hash();
  // These members are read by the section writers during escribir_fichero, so they must be set
  // before the copy at the call below.
  geometria_completa = completa;
  proyecto = p;
  ruta_plantilla_ = plataforma::RutaLocal(ruta_plantilla);

  // With no output path, the name comes from the project's by dropping its last four characters:
  // "casa.xml" gives "casa.CTEHEXML", while a name of four characters or fewer ("casa", ".xml")
  // leaves nothing and is refused.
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
  // The template is taken whole before it is copied, and a template that is not UTF-8 stops the
  // run here.
  if (!plataforma::EsUtf8Valido(plantilla.texto()))
    return Resultado::Fallo("La plantilla " + ruta_plantilla_ + " no es un texto UTF-8");
  // escribir_fichero fills salida in memory; its failure is returned as it is.
  if (Resultado copiado = escribir_fichero(); !copiado) return copiado;
  // The warnings read the finished text in salida, so they can only come after the copy.
  avisar_supuestos();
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
  // Each byte of the finished text is tested, and one byte that is not admitted refuses the file.
  if (!std::all_of(texto.begin(), texto.end(),
                   [](char c) { return plataforma::CaracterXmlAdmitido(static_cast<unsigned char>(c)); }))
    return Resultado::Fallo("No se escribe el archivo " + ruta_salida_ +
                            ": tendría caracteres de control que XML no admite");
  // The text reaches the disk only here, so every refusal above leaves ruta_salida_ as it was.
  if (const Resultado escrito = plataforma::EscribeFicheroAtomico(ruta_salida_, salida.texto()); !escrito)
    return Resultado::Fallo("No se ha podido escribir el archivo " + ruta_salida_ + ": " + escrito.mensaje);
  return Resultado::Bien();
}

// ---- What the file takes that the project does not say ------------------------------

namespace {

// The text of the first element <etiqueta> of an XML text ("" when there is none).
std::string TextoDeElemento(const std::string& xml, const std::string& etiqueta) {
  // Only the first occurrence of the exact tag is matched: "<altitud>650</altitud>" gives "650",
  // while a tag carrying attributes, or an opening tag with no closing one after it, gives "".
  const std::string abre = "<" + etiqueta + ">", cierra = "</" + etiqueta + ">";
  const size_t a = xml.find(abre);
  if (a == std::string::npos) return std::string();
  const size_t b = xml.find(cierra, a + abre.size());
  return b == std::string::npos ? std::string() : xml.substr(a + abre.size(), b - a - abre.size());
}

}  // namespace

void OBJ2CTEHEXML::avisar_supuestos() {
  // A project without a town (or its climate zone) keeps the template's locality, when
  // the template gives one.
  const XML_DATOSHU* d = datos_hu();
  // Reads the written text, not the project, so the values told are those the file carries, the
  // template's where the project gave none.
  const std::string& texto = salida.texto();
  const std::string poblacion = TextoDeElemento(texto, "poblacion"),
                    zona = TextoDeElemento(texto, "zonaClimatica"),
                    altitud = TextoDeElemento(texto, "altitud");
  // Warns only when the project lacks DATOS_HU, its town or its climate zone, and the written text
  // still has a town or a zone taken from the template.
  if ((!d || !Lleno(d->poblacion) || !Lleno(d->zonaClimatica)) && (Lleno(poblacion) || Lleno(zona))) {
    // A town without a climate zone and a missing locality get different wording.
    avisa(std::string(d && Lleno(d->poblacion) ? "La población del proyecto no tiene zona climática"
                                               : "El proyecto no tiene localidad") +
          ": el archivo de la Herramienta Unificada lleva la de la plantilla (" + poblacion +
          ", zona climática " + zona + ", " + altitud +
          " m). Elija Comunidad Autónoma, Provincia y Población en los datos generales (DATOS_HU, con el "
          "modo \"HULC\" del árbol) y exporte de nuevo");
  }
  // The hot-water equipment is sized by the dwellings it serves: none gives an equipment
  // of nothing beside the building's daily demand.
  const XML_SIST_ACS* acs = sistema_acs();
  const std::string& t = salida.texto();
  // Returns quietly unless there is an ACS system, it serves no dwellings (zero or fewer), and the
  // written text holds a daily demand.
  if (!acs || acs->NumViviendas > 0 || t.find("<conACSDiario>") == std::string::npos) return;
  // Only the electric accumulator adds its tank volume to the message; any other type is told as a
  // heater.
  const bool acumulador = acs->tipoSistema == "Acumulador_electrico";
  avisa("El sistema de ACS sirve a " + I(acs->NumViviendas) +
        " viviendas: el archivo de la Herramienta "
        "Unificada lleva " +
        (acumulador ? "un acumulador de " + TextoDeElemento(t, "Volumen") + " litros y " +
                          TextoDeElemento(t, "capNom") + " kW"
                    : "un calentador de " + TextoDeElemento(t, "capNom") + " kW") +
        " para una demanda diaria de " + TextoDeElemento(t, "conACSDiario") +
        " litros. El equipo se dimensiona por vivienda: en un edificio de viviendas indique su número en "
        "\"Número de viviendas\" del sistema de ACS; en otro edificio, dé el equipo en la Herramienta "
        "Unificada");
}

// ---- Names ----------------------------------------------------------------------------

std::string OBJ2CTEHEXML::limpio(const std::string& nombre) {
  // Once nombrar_locales has built nombres_locales_, a name takes its entry in that table; before
  // that, it is only cleaned. Each original name is warned about once, since insert reports only
  // the first time.
  std::string escrito =
      nombres_locales_ ? nombres_locales_->Escrito(nombre) : plataforma::NombreBloquesLimpio(nombre);
  if (escrito != nombre && nombres_avisados_.insert(nombre).second)
    avisa("El nombre " + U(plataforma::NombreVisible(nombre)) +
          " no cabe entre comillas en el archivo de la Herramienta Unificada: se escribe " + Q(U(escrito)));
  return escrito;
}

std::string OBJ2CTEHEXML::nombre_catalogo(const std::string& nombre) { return Q(catalogo_escrito(nombre)); }

// An entry renamed for clashing with a template object takes that rename; any other entry goes
// through limpio.
std::string OBJ2CTEHEXML::catalogo_escrito(const std::string& nombre) {
  const auto it = catalogo_de_plantilla_.find(nombre);
  return it != catalogo_de_plantilla_.end() ? it->second : U(limpio(nombre));
}

// Dereferences nombres_locales_ without a check, so nombrar_locales must have run before.
std::string OBJ2CTEHEXML::escrito_local(const std::string& nombre) const {
  const auto it = locales_de_plantilla_.find(nombre);
  return it != locales_de_plantilla_.end() ? it->second : U(nombres_locales_->Escrito(nombre));
}

std::string OBJ2CTEHEXML::nombre_local(const XML_LOCAL* local) const { return Q(escrito_local(local->name)); }

namespace {

// The names the template's own objects hold: each line that starts, blanks aside, with a
// quoted name followed by "=" ("Residencial" = SPACE-CONDITIONS).
std::set<std::string> NombresDePlantilla(std::string_view texto) {
  std::set<std::string> nombres;
  // The loop has no step of its own: SiguienteLinea moves i past the line it returns.
  for (size_t i = 0; i < texto.size();) {
    std::string_view nombre;
    if (plataforma::NombreDefinidoEnLinea(plataforma::SiguienteLinea(texto, i), nombre))
      nombres.emplace(nombre);
  }
  return nombres;
}

}  // namespace

// Spaces come first, then the catalogue, and one table of written names is built over all of them.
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
  // Only renamed spaces are warned about here.
  for (const auto& [antes, ahora] : nombres_locales_->Cambiados())
    if (de_locales.count(antes))
      avisa("El nombre del local " + U(plataforma::NombreVisible(antes)) +
            " no cabe entre comillas en el archivo de la Herramienta Unificada: se escribe " + Q(U(ahora)));
  // The template's names and the writer's own (every polygon's "P_<id>", every shade's
  // "Sombra<i>") first: a space named like one of them takes another name, and so does a
  // catalogue entry the file writes as a block of its own named like an object of the
  // template (both told); every other space and entry keeps its own.
  const std::set<std::string> de_la_plantilla = NombresDePlantilla(plantilla.texto());
  // Template names are widened with the writer's own: one polygon name per POLYGON and one shade
  // name per SOMBRA, numbered from 0.
  std::set<std::string> de_plantilla = de_la_plantilla;
  for (const XML_POLYGON* poligono : DeTipo<XML_POLYGON>(proyecto, "POLYGON"))
    de_plantilla.insert(NombrePoligono(poligono));
  const size_t sombras = DeTipo<XML_BASE>(proyecto, "SOMBRA").size();
  for (size_t i = 0; i < sombras; ++i) de_plantilla.insert(NombreSombra(static_cast<long long>(i)));
  // derivados_ starts with these names already taken.
  derivados_ = std::make_unique<plataforma::NOMBRES_PROPIOS>(plataforma::REGLA_PIEZA, de_plantilla);
  locales_de_plantilla_.clear();
  catalogo_de_plantilla_.clear();
  // Compositions, glazings, frames and window compositions always count, but a material counts
  // only when its usuario is nonzero.
  std::set<std::string> escritos_aparte;  // catalogue entries written as blocks of their own
  for (const char* tipo : {"COMPOSICION_CERRAMIENTO", "VIDRIO", "MARCO", "COMPOSICION_HUECO"})
    for (const XML_BASE* e : DeTipo<XML_BASE>(proyecto, tipo)) escritos_aparte.insert(e->name);
  for (const XML_CAPAMATERIAL* m : DeTipo<XML_CAPAMATERIAL>(proyecto, "CAPA_MATERIAL"))
    if (m->usuario != 0) escritos_aparte.insert(m->name);
  std::vector<std::string> propios_de_plantilla, catalogo_de_plantilla;
  // Three cases: a space whose written name clashes with a template, polygon or shade name; a
  // catalogue block clashing with a template name only; and every other name, which is reserved as
  // it is. All reservations happen before any Numerado, so a new name never takes one still in
  // use.
  for (const std::string& n : nombres) {
    const std::string escrito = U(nombres_locales_->Escrito(n));
    if (de_locales.count(n) && de_plantilla.count(escrito)) propios_de_plantilla.push_back(n);
    else if (!de_locales.count(n) && escritos_aparte.count(n) && de_la_plantilla.count(escrito))
      catalogo_de_plantilla.push_back(n);
    else derivados_->Toma(escrito);
  }
  for (const std::string& n : catalogo_de_plantilla) {
    // A name listed twice, for instance under two catalogue types, is renamed and warned about
    // once.
    if (catalogo_de_plantilla_.count(n)) continue;
    const std::string antes = U(nombres_locales_->Escrito(n));
    // The numbered name is kept in catalogo_de_plantilla_, where catalogo_escrito finds it.
    const std::string& ahora = catalogo_de_plantilla_[n] = derivados_->Numerado(antes);
    avisa("El elemento del catálogo " + Q(antes) +
          " tiene el nombre de un objeto de la plantilla de la Herramienta Unificada: se escribe " +
          Q(ahora));
  }
  for (const std::string& n : propios_de_plantilla) {
    if (locales_de_plantilla_.count(n)) continue;
    const std::string antes = U(nombres_locales_->Escrito(n));
    const std::string& ahora = locales_de_plantilla_[n] = derivados_->Numerado(antes);
    // The message tells a clash with a template object apart from one with a polygon or a shade.
    avisa("El nombre del local " + Q(antes) + " es el de " +
          (de_la_plantilla.count(antes) ? "un objeto de la plantilla" : "un polígono o una sombra") +
          " de la Herramienta Unificada: se escribe " + Q(ahora));
  }
  // Cleared so a second run does not add to the first one's lists.
  nombres_plantas_.clear();
  poligonos_plantas_.clear();
  const std::vector<XML_PLANTA*> lista = plantas();
  // Storeys are numbered from 1: a third storey with no name becomes "PLANTA_3" with polygon
  // "POLY_PLANTA_3", both passed through nombre_derivado so they avoid the names reserved above.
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
  // Cleared so that a second run does not add to the first one's children.
  superficies_de_local_.clear();
  huecos_de_muro_.clear();
  // The same rule as the project's lookups: the element's own tag, and the variable its
  // key names pointing at the parent.
  auto padre = [](const XML_BASE* o, const char* clave) -> const XML_BASE* {
    const XML_VBLE* v = o->buscar_variable(clave, 0);
    return v && v->es_referencia() ? v->referencia() : nullptr;
  };
  // Children are listed in the order of proyecto->objetos; one whose tag matches but whose class
  // does not, or whose key does not refer to a parent, is left out.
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
  // The children, the names and the double heights are all decided before the copy, since the
  // section writers read them.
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
      // The marker line is copied first; the section writer then goes on reading the template from
      // the next line.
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
      // A failed section empties the output so that nothing partial stays, and its failure is
      // returned.
      if (!seccion) {
        salida.vaciar();
        return seccion;
      }
      continue;
    }
    // Any other line may be replaced by linea_cabecera; an empty result keeps it as it is.
    const std::string cabecera = linea_cabecera(linea);
    salida.escribir(cabecera.empty() ? linea : cabecera);
  }
  return plataforma::Resultado::Bien();
}

// ---- Shared steps ---------------------------------------------------------------------

bool OBJ2CTEHEXML::copiar_linea(std::string* linea) {
  std::string l;
  // Returns false at the end of the template; linea may be null when only the copy is wanted.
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

// The end line is copied as well; reaching the end of the template first is a failure that names
// the missing line.
plataforma::Resultado OBJ2CTEHEXML::copiar_hasta(const char* fin, const char* seccion) {
  std::string linea;
  while (copiar_linea(&linea))
    if (Contiene(linea, fin)) return plataforma::Resultado::Bien();
  return falta_final(fin, seccion);
}

// The lines before the first one containing "$" are dropped, not copied; that line itself is
// written.
plataforma::Resultado OBJ2CTEHEXML::saltar_hasta_dolar(const char* seccion) {
  std::string linea;
  while (plantilla.leer(linea))
    if (Contiene(linea, "$")) {
      salida.escribir(linea);
      return plataforma::Resultado::Bien();
    }
  return falta_final("$", seccion);
}

// The first DATOS_HU object, or null when there is none or it is not of that class.
const XML_DATOSHU* OBJ2CTEHEXML::datos_hu() const {
  return dynamic_cast<const XML_DATOSHU*>(proyecto->objeto_de_tipo("DATOS_HU", 0));
}

// The first SISTEMA_ACS object, or null when there is none or it is not of that class.
const XML_SIST_ACS* OBJ2CTEHEXML::sistema_acs() const {
  return dynamic_cast<const XML_SIST_ACS*>(proyecto->objeto_de_tipo("SISTEMA_ACS", 0));
}
