// What the program adds to a project it opens or makes, and what it checks of one,
// without a window: the template paths, the general data and the hot-water system, the
// program's own default schedules (ESTADO_VORLANT::CreaHorariosDefecto puts them in the
// spaces), the spaces that lack a floor, a wall or a roof, and the letters a project's
// name must not hold. The main window calls these and shows what they return.
#pragma once

#include <string>
#include <vector>

class XML_BASE;
class XML_PROYECTO;

// The templates' paths in the program folder, then the general data and the hot-water
// system, each made when the project has none.
void CreaDatosDefecto(XML_PROYECTO& proyecto, const std::string& dir_programa);

// The program's own default schedules: a day type with every hour at one value, and a
// distribution with that day type on every day.
struct HorarioDefecto {
  const char* dia;
  double valor;
  const char* distribucion;
};
// The four of them: occupancy, lighting and equipment, cooling and heating set points.
extern const HorarioDefecto HORARIOS_DEFECTO[4];

// Whether the element is one of the default schedules (or of their day types) as the
// set-up makes them: an edited one is the project's own and is kept.
bool EsHorarioDefecto(const XML_BASE* elemento);

// Takes the default schedules out of the project while it lives (a save, a fingerprint),
// and puts them back when it goes. A day type stays when an element that is written
// refers to it.
class SinHorariosDefecto {
 public:
  explicit SinHorariosDefecto(XML_PROYECTO* proyecto);
  ~SinHorariosDefecto();
  SinHorariosDefecto(const SinHorariosDefecto&) = delete;
  SinHorariosDefecto& operator=(const SinHorariosDefecto&) = delete;

 private:
  XML_PROYECTO* proyecto_;
  std::vector<XML_BASE*> apartados_;
};

// One warning per space and missing floor, wall or roof, in the spaces' order (a space's
// floor, wall and roof in that order).
std::vector<std::string> AvisosLocales(const XML_PROYECTO& proyecto);
// Appends to `avisos` the values of the project outside their range and those every
// export writes as another (rangos_valores.h), each group after a line that says what
// follows.
void AnadeValoresFueraDeRango(const XML_PROYECTO& proyecto, std::vector<std::string>& avisos);
// The second group alone, which an export adds to what it says.
void AnadeValoresAjustados(const XML_PROYECTO& proyecto, std::vector<std::string>& avisos);

// A project's name with its accented vowels and its n with tilde (Windows-1252) made plain
// letters; `cambiado` when there was one.
struct NombreLimpio {
  std::string texto;
  bool cambiado = false;
};
NombreLimpio LimpiaNombreProyecto(const std::string& texto);

// The folder and file name a project's name gives: the name as typed ("Casa.v2" is the
// project Casa.v2) less the file's own extension when it was typed. `valido` when that is
// one folder right under the projects folder: not empty, "." or "..", and without a
// separator or a NUL that would reach elsewhere.
struct NombreFichero {
  std::string base;
  bool valido = false;
};
NombreFichero NombreFicheroProyecto(const std::string& nombre);
