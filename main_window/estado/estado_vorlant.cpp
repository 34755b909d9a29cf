#include "estado_vorlant.h"

#include <algorithm>

#include "Cabecera.h"
#include "Utiles.h"
#include "XML_BD_LOCALIDADES.h"
#include "XML_PROYECTO.h"

XML_BD_LOCALIDADES* LeeLocalidades(const std::string& ruta) { return new XML_BD_LOCALIDADES(ruta); }
void LiberaLocalidades(XML_BD_LOCALIDADES* localidades) { delete localidades; }

ESTADO_VORLANT::ESTADO_VORLANT(const std::string& carpeta_programa) : dir_programa(carpeta_programa) {
  while (dir_programa.size() > 1 && (dir_programa.back() == '/' || dir_programa.back() == '\\'))
    dir_programa.pop_back();
}

ESTADO_VORLANT::~ESTADO_VORLANT() { Libera(); }

plataforma::Resultado ESTADO_VORLANT::LeeConfiguracion() {
  return configuracion.Lee(RutaEnPrograma(dir_programa, "database/config.txt"));
}

void ESTADO_VORLANT::CargaLocalidades() {
  LiberaLocalidades(localidades);
  localidades = nullptr;
  const std::string ruta = RutaEnPrograma(dir_programa, FICHERO_LOCALIDADES);
  if (ExisteFichero(ruta)) localidades = LeeLocalidades(ruta);
}

void ESTADO_VORLANT::CierraProyecto() {
  if (!proyecto) return;
  proyecto_cerrado_.Avisa();
  basedatos.SueltaDe(*proyecto);
  delete proyecto;
  proyecto = nullptr;
}

void ESTADO_VORLANT::Libera() {
  CierraProyecto();
  LiberaLocalidades(localidades);
  localidades = nullptr;
  basedatos.Vacia();
}

basedatosHU::Quita ESTADO_VORLANT::QuitaDelCatalogo(XML_BASE* e) {
  const basedatosHU::Quita r = basedatos.Saca(e);
  if (r != basedatosHU::Quita::Quitado) return r;
  if (proyecto) {
    const auto& objetos = proyecto->objetos;
    if (std::find(objetos.begin(), objetos.end(), e) != objetos.end()) return r;  // the project owns it now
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
    if (std::find(objetos.begin(), objetos.end(), e) != objetos.end()) return r;
  }
  // Nothing registered holds it any more: the windows that show it let go, and it goes.
  EliminaElemento(nullptr, e);
  return r;
}

void ESTADO_VORLANT::EliminaElemento(XML_GESTOR* registro, XML_BASE* e) {
  if (!e) return;
  if (registro) registro->quitar_objeto(e);
  if (e->registrado()) return;
  elemento_liberado_.Avisa(e);
  delete e;
}
