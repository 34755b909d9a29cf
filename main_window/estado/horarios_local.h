// What a space's schedule slots can hold, and what a space's set points say.
//
// A space has four fraction schedules (occupants, lighting, ventilation, equipment:
// values from 0 to 1 of a full load) and two set-point schedules (heating and cooling,
// in degrees Celsius). A distribution fits a slot by its values: one whose every hour
// lies within 0 and 1 is a fraction, any other a set point.
#pragma once

#include <string>
#include <vector>

class XML_BASE;
class XML_DISTRIBUCION;
class XML_LOCAL;
class XML_PROYECTO;
class XML2OBJ;

// Whether `clave` is one of a space's six schedule slots ("distri_ocu", "distri_ilu",
// "distri_ven", "distri_equ", "distri_termocal", "distri_termoref").
bool EsHorarioDeLocal(const XML_BASE* elemento, const std::string& clave);
// Whether `clave` is a schedule slot of the element that takes only one kind of
// distribution: a space's six, and a shading's transmittance ("distri_transmitancia",
// a fraction).
bool EsRanuraDeHorario(const XML_BASE* elemento, const std::string& clave);
// Whether the slot holds set points (heating or cooling).
bool EsConsigna(const std::string& clave);
// Whether every hour of the distribution lies within 0 and 1.
bool EsFraccion(const XML_DISTRIBUCION& distribucion);
// Whether the distribution fits the slot `clave` of the element (any fits what is not a
// slot): fractions for a space's loads and a shading's transmittance, the others for set
// points.
bool CabeEnHorario(const XML_BASE* elemento, const std::string& clave, const XML_BASE* candidato);
// The refusal of a distribution that does not fit the slot `etiqueta` names.
std::string AvisoHorarioNoCabe(const std::string& clave, const std::string& etiqueta,
                               const XML_BASE& candidato);

// The first hour of the year (0 to 8759) at which the space's heating set point is above
// its cooling one, or -1 (also when either is missing).
int HoraConsignasCruzadas(const XML_LOCAL& local);
// The message that tells it ("" when they do not cross).
std::string AvisoConsignasCruzadas(const XML_LOCAL& local);
// The message that refuses to leave a space's schedule slot empty.
std::string AvisoHorarioNecesario(const XML_BASE& local, const std::string& etiqueta);

// A reference the project file held that the read left without its element: the element,
// the variable's key and the id it named.
struct REFERENCIA_SIN_DESTINO {
  XML_BASE* objeto;
  std::string clave;
  std::string id;
};
// Binds each space schedule slot among `perdidas` to the distribution of that id in the
// catalogue (the program's default schedules are not written to the project file; their
// ids come from their values, so every run of the program gives them alike), when it fits
// the slot; the distribution joins the project with what it uses, as a pick from the grid
// does. The number bound.
int EnlazaHorariosDelCatalogo(XML_PROYECTO& proyecto, XML_PROYECTO& catalogo,
                              const std::vector<REFERENCIA_SIN_DESTINO>& perdidas);
// The same for the references the read `lectura` of `proyecto` left without element.
int EnlazaHorariosPerdidos(const XML2OBJ& lectura, XML_PROYECTO& proyecto, XML_PROYECTO& catalogo);
