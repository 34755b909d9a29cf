/*
 * Decides which distributions may fill a space's or a shading's schedule slots by looking at their
 * hourly values. It also builds the messages that refuse a misfit, report crossed heating and
 * cooling set points or ask for an empty slot to be filled. Lost references from a project read
 * are bound again to fitting catalogue distributions. The two key tables below drive every slot
 * test, CabeEnHorario combines those tests, and EnlazaHorariosDelCatalogo calls CabeEnHorario
 * before it binds anything.
 */
#include "horarios_local.h"

#include "Utiles.h"
#include "XML2OBJ.h"
#include "XML_HORARIOS.h"
#include "XML_PLANTA_LOCAL.h"
#include "XML_PROYECTO.h"
#include "os/texto.h"

namespace {

// The four load slots. A key here, or in CONSIGNAS, counts as a space's slot only on an element
// whose tipo is "LOCAL".
const char* const FRACCIONES[] = {"distri_ocu", "distri_ilu", "distri_ven", "distri_equ"};
const char* const CONSIGNAS[] = {"distri_termocal", "distri_termoref"};

// The temperature text of the crossed set-point message, with the degrees unit after the number.
std::string Grados(double v) { return plataforma::FormateaRealSinCeros(v, 1) + Utf8AAnsi(" °C"); }

}  // namespace

bool EsConsigna(const std::string& clave) {
  for (const char* c : CONSIGNAS)
    if (clave == c) return true;
  return false;
}

bool EsHorarioDeLocal(const XML_BASE* elemento, const std::string& clave) {
  // Null, or any type other than "LOCAL", fails before any key is compared.
  if (!elemento || elemento->tipo != "LOCAL") return false;
  for (const char* c : FRACCIONES)
    if (clave == c) return true;
  return EsConsigna(clave);
}

bool EsRanuraDeHorario(const XML_BASE* elemento, const std::string& clave) {
  // A shading has this one slot. Any other key of a "SOMBRA" is not a slot and never reaches the
  // space test.
  if (elemento && elemento->tipo == "SOMBRA") return clave == "distri_transmitancia";
  return EsHorarioDeLocal(elemento, clave);
}

bool EsFraccion(const XML_DISTRIBUCION& distribucion) {
  // Null day entries are skipped, so a distribution without days counts as a fraction. The test is
  // written as a negation so that a NaN value, which fails both comparisons, makes the
  // distribution not a fraction.
  for (const XML_DIA_TIPO* d : distribucion.dias)
    if (d)
      for (double v : d->valores)
        if (!(v >= 0 && v <= 1)) return false;
  return true;
}

bool CabeEnHorario(const XML_BASE* elemento, const std::string& clave, const XML_BASE* candidato) {
  // A key that is not a slot accepts anything, a null candidate included.
  if (!EsRanuraDeHorario(elemento, clave)) return true;
  const auto* d = dynamic_cast<const XML_DISTRIBUCION*>(candidato);
  // It fits when exactly one side is true. For example, a distribution of 20.0 every hour in
  // "distri_termocal" gives false != true, so it fits. One of 0.5 there gives true != true and is
  // refused. A null or non-distribution candidate is always refused.
  return d && EsFraccion(*d) != EsConsigna(clave);
}

std::string AvisoHorarioNoCabe(const std::string& clave, const std::string& etiqueta,
                               const XML_BASE& candidato) {
  return Utf8AAnsi("La distribución \"") + candidato.name + Utf8AAnsi("\" no sirve para ") + etiqueta +
         Utf8AAnsi(EsConsigna(clave) ? ": es una fracción de 0 a 1, no una temperatura de consigna."
                                     : ": sus valores no son fracciones de 0 a 1.") +
         Utf8AAnsi(" No se ha asignado.");
}

int HoraConsignasCruzadas(const XML_LOCAL& local) {
  // An empty slot on either side gives -1.
  if (!local.distri_termocal || !local.distri_termoref) return -1;
  for (int h = 0; h < XML_DISTRIBUCION::HORAS; ++h)
    if (local.distri_termocal->valor_hora(h) > local.distri_termoref->valor_hora(h)) return h;
  return -1;
}

std::string AvisoConsignasCruzadas(const XML_LOCAL& local) {
  const int h = HoraConsignasCruzadas(local);
  if (h < 0) return std::string();
  // The hour is split into day h / 24 + 1 and hour h % 24. For example, h = 30 reads as day 2 at 6
  // h.
  return "El local " + local.name + Utf8AAnsi(" tiene una consigna de calefacción (") +
         local.distri_termocal->name + ", " + Grados(local.distri_termocal->valor_hora(h)) +
         Utf8AAnsi(") más alta que la de refrigeración (") + local.distri_termoref->name + ", " +
         Grados(local.distri_termoref->valor_hora(h)) + Utf8AAnsi(") el día ") + FormateaEntero(h / 24 + 1) +
         Utf8AAnsi(" del año a las ") + FormateaEntero(h % 24) +
         Utf8AAnsi(" h: revise los horarios de consigna.");
}

std::string AvisoHorarioNecesario(const XML_BASE& local, const std::string& etiqueta) {
  return "El local " + local.name + Utf8AAnsi(" necesita un horario en \"") + etiqueta +
         Utf8AAnsi(
             "\" (los archivos de EnergyPlus y de la Herramienta Unificada lo piden): elija uno de la "
             "lista. No se ha cambiado.");
}

int EnlazaHorariosDelCatalogo(XML_PROYECTO& proyecto, XML_PROYECTO& catalogo,
                              const std::vector<REFERENCIA_SIN_DESTINO>& perdidas) {
  int enlazadas = 0;
  for (const REFERENCIA_SIN_DESTINO& r : perdidas) {
    // Only slots that take one kind of distribution are rebound. Any other lost reference stays as
    // the read left it.
    if (!EsRanuraDeHorario(r.objeto, r.clave)) continue;
    XML_BASE* destino = catalogo.buscar_por_hash(r.id);
    // The lost id is looked up as a hash in the catalogue. Elements of another type, and
    // distributions that do not fit the slot, are passed over.
    if (!destino || destino->tipo != "DISTRIBUCION" || !CabeEnHorario(r.objeto, r.clave, destino)) continue;
    XML_VBLE* v = r.objeto->buscar_variable(r.clave, 0);
    if (!v || !v->es_referencia()) continue;
    // The distribution joins the project, with what it refers to, before the binding. The count
    // grows only when enlazar reports success.
    proyecto.agregar_objeto_y_referencias(destino, false);
    if (v->enlazar(destino)) ++enlazadas;
  }
  return enlazadas;
}

int EnlazaHorariosPerdidos(const XML2OBJ& lectura, XML_PROYECTO& proyecto, XML_PROYECTO& catalogo) {
  std::vector<REFERENCIA_SIN_DESTINO> perdidas;
  // The lost references are copied out of the read first, then bound in one pass over that copy.
  lectura.cada_referencia_perdida([&](XML_BASE* objeto, const std::string& clave, const std::string& id) {
    perdidas.push_back({objeto, clave, id});
  });
  return EnlazaHorariosDelCatalogo(proyecto, catalogo, perdidas);
}
