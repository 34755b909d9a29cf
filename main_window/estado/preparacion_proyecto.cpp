/*
 * Prepares a project for editing and export. It sets its template paths in the program folder and
 * adds a DATOS_HU and a SISTEMA_ACS when the project has none. It defines the four default
 * schedules and recognises them by name and by every value. A SinHorariosDefecto takes them out of
 * the project in its constructor and puts them back in its destructor, so the project must outlive
 * it. The file also gathers warnings about spaces and out-of-range values, and cleans a project's
 * name and file name.
 */
#include "preparacion_proyecto.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "Utiles.h"
#include "XML_CERRAMIENTO.h"
#include "XML_DATOSHU.h"
#include "XML_HORARIOS.h"
#include "XML_PLANTA_LOCAL.h"
#include "XML_PROYECTO.h"
#include "rangos_valores.h"

void CreaDatosDefecto(XML_PROYECTO& proy, const std::string& dir_programa) {
  // The three template paths are overwritten on every call. The elements below are added only when
  // the project holds none of their type.
  proy.plantilla_ctehexml = RutaEnPrograma(dir_programa, "database/plantilla.ctehexml");
  proy.plantilla_acs_calentador = RutaEnPrograma(dir_programa, "database/plantilla_sist_acs_calentador.xml");
  proy.plantilla_acs_acumulador = RutaEnPrograma(dir_programa, "database/plantilla_sist_acs_acumulador.xml");
  if (!proy.objeto_de_tipo("DATOS_HU", 0)) {
    auto datos = std::make_unique<XML_DATOSHU>();
    // name copies the project's name as it stands, folder included. nomPro keeps only the file
    // name, without its extension.
    datos->name = proy.name;
    // The project's name the user sees and the exports write: the file's, without folder.
    datos->nomPro = SinExtension(NombreFicheroDe(proy.name));
    // The hash is taken once the fields are set, before the element joins the project.
    datos->actualizar_hash();
    proy.agregar_nuevo(std::move(datos), true);
  }
  if (!proy.objeto_de_tipo("SISTEMA_ACS", 0)) {
    auto acs = std::make_unique<XML_SIST_ACS>();
    acs->name = "SistemaACS";
    acs->actualizar_hash();
    proy.agregar_nuevo(std::move(acs), true);
  }
}

// The occupancy and lighting days are at 0.5, fractions by EsFraccion. The cooling day is at 25
// and the heating day at 20, set points. ESTADO_VORLANT::CreaHorariosDefecto fills slots by these
// indices, 2 for cooling and 3 for heating.
const HorarioDefecto HORARIOS_DEFECTO[4] = {{"diaOcu", 0.5, "distriOcupantes"},
                                            {"diaLuz", 0.5, "distriLucesEquipos"},
                                            {"diaTR", 25.0, "distriTermoRef"},
                                            {"diaTC", 20.0, "distriTermoCal"}};

namespace {

bool EsDiaDefecto(const XML_BASE* e, const HorarioDefecto& h) {
  const auto* dia = dynamic_cast<const XML_DIA_TIPO*>(e);
  // A day is a default one only when both its name and every value equal the table's. A
  // default-named day with one edited hour no longer counts, so it stays in the project.
  if (!dia || dia->name != h.dia) return false;
  for (double v : dia->valores)
    if (v != h.valor) return false;
  return true;
}

}  // namespace

bool EsHorarioDefecto(const XML_BASE* e) {
  for (const HorarioDefecto& h : HORARIOS_DEFECTO) {
    // An element matches if it fits any row. A distribution must carry that row's name, and every
    // one of its days must be that row's default day. A null day fails the test.
    if (EsDiaDefecto(e, h)) return true;
    const auto* distri = dynamic_cast<const XML_DISTRIBUCION*>(e);
    if (!distri || distri->name != h.distribucion) continue;
    bool todos = true;
    for (const XML_DIA_TIPO* d : distri->dias) todos = todos && EsDiaDefecto(d, h);
    if (todos) return true;
  }
  return false;
}

SinHorariosDefecto::SinHorariosDefecto(XML_PROYECTO* proyecto) : proyecto_(proyecto) {
  if (!proyecto_) return;
  std::vector<XML_BASE*> lista;
  proyecto_->objetos_de_tipo("DISTRIBUCION", lista);
  // Only elements that quitar_objeto reports as taken out are remembered for the destructor to put
  // back.
  for (XML_BASE* e : lista)
    if (EsHorarioDefecto(e) && proyecto_->quitar_objeto(e)) apartados_.push_back(e);
  // The day types, counted once the default schedules that used them are out.
  proyecto_->objetos_de_tipo("DIA_TIPO", lista);
  lista.erase(std::remove_if(lista.begin(), lista.end(), [](XML_BASE* e) { return !EsHorarioDefecto(e); }),
              lista.end());
  // References are counted for all candidate days in one call. A default day that an edited
  // distribution still uses keeps its place in the project.
  XML_GESTOR::CUENTA_REFERENCIAS referencias = proyecto_->contar_referencias(lista);
  for (XML_BASE* e : lista)
    if (referencias[e] == 0 && proyecto_->quitar_objeto(e)) apartados_.push_back(e);
}

SinHorariosDefecto::~SinHorariosDefecto() {
  // They go back in the order they were taken out, without renaming.
  for (XML_BASE* e : apartados_) proyecto_->agregar_objeto(e, false);
}

std::vector<std::string> AvisosLocales(const XML_PROYECTO& proyecto) {
  // One pass over the walls: which kinds each space has (bit 0 floor, 1 wall, 2 roof).
  static const char* const clases[] = {"Suelo_", "Muro_", "Techo_"};
  static const char* const faltas[] = {" no tiene un suelo definido.", " no tiene una pared definida.",
                                       " no tiene un techo definido."};
  // Each space maps to a mask of the wall kinds it has. For example, a space whose only wall has a
  // subtipo containing "Muro_" gets mask 2, and so warnings for its floor and its roof.
  std::unordered_map<const XML_BASE*, unsigned> tiene;
  std::vector<XML_BASE*> locales, cerramientos;
  proyecto.objetos_de_tipo("CERRAMIENTO", cerramientos);
  for (XML_BASE* e : cerramientos) {
    auto* cerr = dynamic_cast<XML_CERRAMIENTO*>(e);
    // Walls without a space are skipped. A kind counts when its text appears anywhere in the
    // subtipo.
    if (!cerr || !cerr->local) continue;
    for (unsigned k = 0; k < 3; ++k)
      if (cerr->subtipo.find(clases[k]) != std::string::npos) tiene[cerr->local] |= 1u << k;
  }
  std::vector<std::string> avisos;
  proyecto.objetos_de_tipo("LOCAL", locales);
  for (XML_BASE* local : locales) {
    const auto it = tiene.find(local);
    // A space that no wall names gets all three warnings.
    const unsigned bits = it == tiene.end() ? 0u : it->second;
    for (unsigned k = 0; k < 3; ++k)
      if (!(bits & (1u << k)))
        avisos.push_back("El local " + local->name + faltas[k] +
                         Utf8AAnsi(" Esto dará problemas en la Herramienta Unificada."));
  }
  return avisos;
}

void AnadeValoresFueraDeRango(const XML_PROYECTO& proyecto, std::vector<std::string>& avisos) {
  // The heading goes in only when some value is out of range. The adjusted values are added in
  // either case.
  if (std::vector<std::string> fuera = ValoresFueraDeRango(proyecto); !fuera.empty()) {
    avisos.push_back(
        Utf8AAnsi("Estos valores están fuera de su rango; corríjalos, o no se podrá exportar el "
                  "proyecto:"));
    avisos.insert(avisos.end(), fuera.begin(), fuera.end());
  }
  AnadeValoresAjustados(proyecto, avisos);
}

void AnadeValoresAjustados(const XML_PROYECTO& proyecto, std::vector<std::string>& avisos) {
  if (std::vector<std::string> ajustados = ValoresAjustados(proyecto); !ajustados.empty()) {
    avisos.push_back(Utf8AAnsi("Estos valores se exportan con otro valor, el mismo en cada archivo:"));
    avisos.insert(avisos.end(), ajustados.begin(), ajustados.end());
  }
}

NombreLimpio LimpiaNombreProyecto(const std::string& texto) {
  // cambiado turns true only when some byte is replaced.
  NombreLimpio r{texto, false};
  for (char& c : r.texto) {
    char nuevo = 0;
    // Each byte is tested alone. The byte values listed in a case become the plain letter of that
    // case, and every other byte stays as it was.
    switch (static_cast<unsigned char>(c)) {
      case 0xE1:
      case 0xE0:
      case 0xC1:
      case 0xC0: nuevo = 'a'; break;
      case 0xE9:
      case 0xE8:
      case 0xC9:
      case 0xC8: nuevo = 'e'; break;
      case 0xED:
      case 0xEC:
      case 0xCD:
      case 0xCC: nuevo = 'i'; break;
      case 0xF3:
      case 0xF2:
      case 0xD3:
      case 0xD2: nuevo = 'o'; break;
      case 0xFA:
      case 0xF9:
      case 0xDA:
      case 0xD9: nuevo = 'u'; break;
      case 0xF1: nuevo = 'n'; break;
      case 0xD1: nuevo = 'N'; break;
      default: break;
    }
    if (nuevo) {
      c = nuevo;
      r.cambiado = true;
    }
  }
  return r;
}

NombreFichero NombreFicheroProyecto(const std::string& nombre) {
  NombreFichero r{nombre, false};
  std::string& base = r.base;
  // One trailing ".xml" is stripped only when something precedes it, so "a.xml" becomes "a" while
  // ".xml" stays whole. The test is case-sensitive, so ".XML" is kept.
  if (base.size() > 4 && base.compare(base.size() - 4, 4, ".xml") == 0) base.resize(base.size() - 4);
  // The name is invalid when it is empty, "." or "..", or contains '/', '\\' or a NUL byte. The
  // literal is built with length 3 so that the NUL is part of the search set.
  r.valido = !base.empty() && base != "." && base != ".." &&
             base.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
  return r;
}
