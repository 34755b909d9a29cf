#include "estado_vorlant.h"

#include <algorithm>

#include "Cabecera.h"
#include "Utiles.h"
#include "preparacion_proyecto.h"
#include "XML_BD_LOCALIDADES.h"
#include "XML_HORARIOS.h"
#include "XML_PLANTA_LOCAL.h"
#include "XML_PROYECTO.h"
#include "os/files.h"

ESTADO_VORLANT::ESTADO_VORLANT(const std::string& carpeta_programa)
    : dir_programa(plataforma::RutaDelSistema(carpeta_programa)) {
  while (dir_programa.size() > 1 && (dir_programa.back() == '/' || dir_programa.back() == '\\'))
    dir_programa.pop_back();
  // What another window's save took out of the catalogue goes as a removal here does.
  basedatos.al_quitar = [this](XML_BASE* e) { FueraDelCatalogo(e); };
  // An element the project shares that took another window's values (a layer it now has,
  // a glazing it now names) brings what it references into the project, which the project
  // file must hold.
  basedatos.al_seguir = [this](XML_BASE* e) {
    XML_PROYECTO* proyecto = Proyecto();
    if (!proyecto) return;
    auto tiene = [&](const XML_BASE* x) {
      return std::find(proyecto->objetos.begin(), proyecto->objetos.end(), x) != proyecto->objetos.end();
    };
    if (!tiene(e)) return;
    std::vector<XML_BASE*> referidos;
    e->cada_variable([&](const VISTA_VBLE& v) {
      if (v.es_referencia() && v.referencia()) referidos.push_back(v.referencia());
    });
    for (XML_BASE* r : referidos)
      if (!tiene(r)) proyecto->agregar_objeto_y_referencias(r, false);
  };
}

ESTADO_VORLANT::~ESTADO_VORLANT() { Libera(); }

plataforma::Resultado ESTADO_VORLANT::LeeConfiguracion() {
  return configuracion.Lee(RutaEnPrograma(dir_programa, "database/config.txt"));
}

void ESTADO_VORLANT::CargaLocalidades() {
  localidades.reset();
  const std::string ruta = RutaEnPrograma(dir_programa, FICHERO_LOCALIDADES);
  if (ExisteFichero(ruta)) localidades = std::make_unique<XML_BD_LOCALIDADES>(ruta);
}

void ESTADO_VORLANT::CreaHorariosDefecto() {
  const auto& tabla = HORARIOS_DEFECTO;
  XML_DISTRIBUCION* distribuciones[4] = {};
  for (int i = 0; i < 4; ++i) {
    auto* dia = new XML_DIA_TIPO();
    dia->name = tabla[i].dia;
    dia->basedatos = "Si";
    dia->valores.fill(tabla[i].valor);
    dia->actualizar_hash();
    auto* distri = new XML_DISTRIBUCION();
    distri->name = tabla[i].distribucion;
    distri->basedatos = "Si";
    distri->dias.fill(dia);
    distri->actualizar_hash();
    XML_BASE* en_bd = basedatos.proyecto->buscar_por_hash(distri->hash);
    if (!en_bd) {
      // A day type of that id already in the catalogue serves instead of the new one.
      basedatos.Incorpora(distri);
      EliminaElemento(nullptr, dia);  // (unless the catalogue took it)
      distribuciones[i] = distri;
      continue;
    }
    // The catalogue holds this schedule already (an earlier building): its own objects
    // serve the spaces, with the same contents, and the new ones are not kept.
    distribuciones[i] = dynamic_cast<XML_DISTRIBUCION*>(en_bd);
    EliminaElemento(nullptr, dia);
    EliminaElemento(nullptr, distri);
  }
  XML_PROYECTO* proyecto = Proyecto();
  if (!proyecto) return;
  std::vector<XML_BASE*> locales;
  proyecto->objetos_de_tipo("LOCAL", locales);
  bool usadas[4] = {};
  for (XML_BASE* e : locales) {
    auto* local = dynamic_cast<XML_LOCAL*>(e);
    if (!local) continue;
    struct Hueco {
      XML_DISTRIBUCION*& ranura;
      int distribucion;
    };
    const Hueco ranuras[] = {{local->distri_ocu, 0},      {local->distri_ilu, 1},
                             {local->distri_ven, 0},      {local->distri_equ, 1},
                             {local->distri_termocal, 3}, {local->distri_termoref, 2}};
    for (const Hueco& r : ranuras) {
      if (r.ranura || !distribuciones[r.distribucion]) continue;
      r.ranura = distribuciones[r.distribucion];
      usadas[r.distribucion] = true;
    }
  }
  // The schedules the spaces use go with the project, so that a schedule edited in
  // the project is saved with it (the catalogue keeps owning them); unedited, they are
  // left out of the file (SinHorariosDefecto).
  for (int i = 0; i < 4; ++i)
    if (usadas[i]) proyecto->agregar_objeto_y_referencias(distribuciones[i], false);
}

XML_PROYECTO* ESTADO_VORLANT::AbreProyecto(std::unique_ptr<XML_PROYECTO> proyecto) {
  CierraProyecto();
  proyecto_ = std::move(proyecto);
  return proyecto_.get();
}

void ESTADO_VORLANT::CierraProyecto() {
  if (!proyecto_) return;
  // Closed unsaved, its edits of the catalogue's elements go with it (saved, or never
  // changed, they are what the catalogue keeps).
  (void)basedatos.Deshaz(*proyecto_);
  proyecto_cerrado_.Avisa();
  basedatos.SueltaDe(*proyecto_);
  proyecto_.reset();
}

void ESTADO_VORLANT::Libera() {
  CierraProyecto();
  localidades.reset();
  basedatos.Vacia();
}

basedatosHU::Quita ESTADO_VORLANT::QuitaDelCatalogo(XML_BASE* e) {
  const basedatosHU::Quita r = basedatos.Saca(e);
  if (r == basedatosHU::Quita::Quitado) FueraDelCatalogo(e);
  return r;
}

void ESTADO_VORLANT::FueraDelCatalogo(XML_BASE* e) {
  if (XML_PROYECTO* proyecto = Proyecto()) {
    const auto& objetos = proyecto->objetos;
    if (std::find(objetos.begin(), objetos.end(), e) != objetos.end()) return;  // the project owns it now
    if (proyecto->contar_referencias(e) > 0 && !proyecto->agregar_objeto(e, false)) {
      // The project holds another object of that id (the same values): what pointed at
      // this one points at that one, which is what the project's file would say. What
      // cannot be moved keeps this one, renamed, in the project.
      XML_BASE* gemelo = proyecto->buscar_por_hash(e->hash);
      if (gemelo && gemelo->tipo == e->tipo)
        for (XML_BASE* o : objetos)
          for (XML_VBLE* v : o->variables)
            if (v->es_referencia() && v->referencia() == e) v->enlazar(gemelo);
      if (proyecto->contar_referencias(e) > 0) proyecto->agregar_objeto(e, true);
    }
    if (std::find(objetos.begin(), objetos.end(), e) != objetos.end()) return;
  }
  // Nothing registered holds it any more: the windows that show it let go, and it goes.
  EliminaElemento(nullptr, e);
}

void ESTADO_VORLANT::EliminaElemento(XML_GESTOR* registro, XML_BASE* e) {
  if (!e) return;
  if (registro) registro->quitar_objeto(e);
  if (e->registrado()) return;
  elemento_liberado_.Avisa(e);
  delete e;
}
