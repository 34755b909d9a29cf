// The table that turns an element tag into an element of the right class.
// Each element class fills in its tags; the registry's factory asks the table.
#pragma once

#include <string>

class XML_BASE;

using CreadorElemento = XML_BASE* (*)();
// Makes an element of the same class with its variables left to its class's description
// (XML_BASE::VARIABLES::DESCRITAS), for a file's read.
using CreadorDescrito = XML_BASE* (*)();

// Enters (or replaces) the class that makes elements of `etiqueta`; `descrito`, when the
// class lets its variables be described (VARIABLES_DIFERIBLES), makes them so.
void registrar_etiqueta(const std::string& etiqueta, CreadorElemento crear,
                        CreadorDescrito descrito = nullptr);
// What makes the elements of the maker `crear` with their variables described, or null.
CreadorDescrito creador_descrito_de(CreadorElemento crear);
template <class T>
XML_BASE* Crea() {
  return new T();
}
template <class T>
XML_BASE* CreaDescrito() {
  return new T(T::VARIABLES::DESCRITAS);
}

// A new element of the class registered for `etiqueta`, or null when no class is.
// The classes of the project model are registered on the first call.
XML_BASE* crear_por_etiqueta(const std::string& etiqueta);
// The maker of the tag's elements, or null.
CreadorElemento creador_de(const std::string& etiqueta);

// Registration functions of the element families; each file of a family defines its
// own and registers every tag it makes. They are called once, from the table itself,
// so that no family is left out by the linker.
void registrar_clases_modelo();

// Element families (each defined beside its classes).
void registrar_geometria();        // POLYGON, LINEA
void registrar_horarios();         // DIA_TIPO, DISTRIBUCION
void registrar_planta_local();     // PLANTA, LOCAL
void registrar_catalogo();         // CAPA_MATERIAL, COMPOSICION_CERRAMIENTO, VIDRIO, MARCO, COMPOSICION_HUECO
void registrar_cerramientos();     // CERRAMIENTO, HUECO
void registrar_datos_hu();         // DATOS_HU, SISTEMA_ACS
void registrar_eplus();            // EPLUS_SISTEMA, EPLUS_EQUIPO
void registrar_sombra_grupo();     // SOMBRA, GRUPO_ELEMENTOS
void registrar_sismo_elementos();  // SISMO_PLANTA, SISMO_PILAR, SISMO_MUROCARGA, SISMO_VIGA
void registrar_sismo_datos();      // SISMO_DATOS_GENERALES, SISMO_DEFICIENCIAS, SISMO_ESTRATO, SISMO_TERRENO
