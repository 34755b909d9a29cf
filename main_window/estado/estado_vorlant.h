// What Vorlant works on, owned in one place below its windows: the program folder, the
// configuration, the localities library, the element catalogue and the open project.
// The entry point makes it and hands it to the windows, which show it; it knows nothing
// of them and tells them, through subscriptions, what they must let go of: an element
// freed after it left the catalogue, the project being closed or replaced. What it owns it
// holds alone; the windows read it through it and change the project only through it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "avisador.h"
#include "basedatos_hu.h"
#include "config.h"

class XML_BD_LOCALIDADES;
class XML_BASE;
class XML_GESTOR;

class ESTADO_VORLANT {
 public:
  // Nothing is read yet: the main window reads each part in its turn at start.
  explicit ESTADO_VORLANT(const std::string& carpeta_programa);
  ~ESTADO_VORLANT();
  ESTADO_VORLANT(const ESTADO_VORLANT&) = delete;
  ESTADO_VORLANT& operator=(const ESTADO_VORLANT&) = delete;

  std::string dir_programa;  // the program folder, without a separator at its end, in the
                             // program's text (plataforma::RutaDelSistema)
  config configuracion;
  std::unique_ptr<XML_BD_LOCALIDADES> localidades;  // null while there is none
  basedatosHU basedatos;                            // the element catalogue

  // The open project; null while none is.
  XML_PROYECTO* Proyecto() const { return proyecto_.get(); }

  // "database/config.txt" over the defaults; a missing file leaves them.
  plataforma::Resultado LeeConfiguracion();
  // "database/Localidades_Zonas.xml", when it is there.
  void CargaLocalidades();
  // The catalogue from the program folder (what went wrong: basedatosHU::Carga).
  std::vector<std::string> CargaBaseDatos() { return basedatos.Carga(dir_programa); }

  // The four default schedules (preparacion_proyecto.h), made and offered to the
  // catalogue (which keeps its own when it holds them already), in every empty schedule
  // slot of the open project's spaces; those a space uses join the project too, the
  // catalogue still owning them. Without a project they only reach the catalogue.
  void CreaHorariosDefecto();

  // The project becomes the open one (null: none is). One open before is closed first,
  // as CierraProyecto closes it. Returns the project now open.
  XML_PROYECTO* AbreProyecto(std::unique_ptr<XML_PROYECTO> proyecto);
  // The catalogue's elements the project holds go back to what they were when it was
  // opened or last saved (basedatosHU::Deshaz: a project closed unsaved takes its edits
  // of them with it); the windows are told; then the catalogue's own elements are taken
  // out of the project and the project is freed with what only it holds. Nothing without
  // a project.
  void CierraProyecto();
  // The project closed, the localities and the catalogue's elements freed (closing).
  void Libera();

  // A user element out of the catalogue (refused for a program element or one that
  // catalogue elements refer to). An element the project holds or uses stays the
  // project's; one nobody holds any more is freed once every window has let go of it.
  basedatosHU::Quita QuitaDelCatalogo(XML_BASE* elemento);

  // The one place where an element of the project or of the catalogue goes: taken out of
  // `registro` (when given and holding it); when no registry holds it any more, the
  // windows are told while it can still be read, and it is freed. An element still held
  // elsewhere (the catalogue and the project share elements) stays, as one never
  // registered is freed. Whoever calls sees to it that nothing registered refers to it.
  void EliminaElemento(XML_GESTOR* registro, XML_BASE* elemento);

  // The listener is told of an element about to be freed, while it can still be read.
  [[nodiscard]] Suscripcion AlLiberarElemento(std::function<void(const XML_BASE*)> oyente) {
    return elemento_liberado_.Suscribe(std::move(oyente));
  }
  // The listener is told before the open project is closed or replaced by another (its
  // elements are still there, and it is still the open one).
  [[nodiscard]] Suscripcion AlCerrarProyecto(std::function<void()> oyente) {
    return proyecto_cerrado_.Suscribe(std::move(oyente));
  }

 private:
  // What becomes of an element just taken out of the catalogue: the project's when it
  // holds or uses it, else freed once every window has let go of it.
  void FueraDelCatalogo(XML_BASE* elemento);
  std::unique_ptr<XML_PROYECTO> proyecto_;
  Avisador<const XML_BASE*> elemento_liberado_;
  Avisador<> proyecto_cerrado_;
};
