// What every property grid's in-cell editing shares: the reading of a typed number,
// the element a pick list's entry stands for, and where the grid was before a commit
// refilled it.
#pragma once

#include <string>
#include <vector>

#include "ui/controles.h"

class XML_BASE;
class XML_VBLE;
class XML_PROYECTO;

// The refusal of a text that is no number (Windows-1252): the grid's and the plan list's.
std::string AvisoNoNumero(const std::string& texto, bool entero);

// A number typed into a box: a decimal comma reads as a point, what does not fit ends
// the number, nothing that fits reads 0.
double NumeroTecleado(const std::string& texto);

// Whether a variable of that type holds a number (whole or real).
bool EsNumerico(const std::string& tipo);

// A number typed by the user for a variable of type `tipo`: blanks around it, a
// decimal comma or point, nothing else. Whole types take whole values only. On success
// `normal` holds the text the variable's parser reads as that very value.
bool NumeroEditado(const std::string& texto, const std::string& tipo, std::string& normal);

// The value typed for the variable `v` of `e`, as its parser reads it (`normal`: the
// text itself for a text variable), or the refusal that says why it cannot be taken: no
// number, or a number outside the field's range (rangos_valores.h). Empty when taken.
std::string RechazoValor(const XML_BASE& e, const XML_VBLE& v, const std::string& texto, std::string& normal);

// The element entry `elegida` of a reference's pick list stands for: the list offered
// the registry's elements of the variable's tag after "--Ninguno--" (entry 0). Null
// when there is no such element.
XML_BASE* CandidatoElegido(XML_PROYECTO* registro, const std::string& tipo, int elegida,
                           const XML_BASE* elemento = nullptr, const std::string& clave = "");
// The elements of `tipo` in `registro` a reference of `elemento` may be given, in registry
// order: a wall, roof or floor is offered the compositions of its own kind (a
// composition of no kind too), a window no door's composition; a space's schedule slot
// `clave` the distributions that fit it (CabeEnHorario: fractions for loads, the others
// for set points).
std::vector<XML_BASE*> CandidatosReferencia(XML_PROYECTO* registro, const std::string& tipo,
                                            const XML_BASE* elemento, const std::string& clave = "");
// Whether a wall, roof or floor may be given the composition: one of its own kind ("Muro",
// "Techo" or "Suelo", the subtipo before its '_'), or one of no kind. An opening that is no
// door ("Puerta_Exterior", "Puerta_Interior") may be given any opening composition but a
// door's (ISDOOR "YES").
bool ComposicionDeSuClase(const XML_BASE* cerramiento, const XML_BASE* composicion);
// Whether the opening is a door (its subtipo "Puerta_…"); whether the composition is a door's.
bool EsPuertaHueco(const XML_BASE* hueco);
bool ComposicionDePuerta(const XML_BASE* composicion);

// Where a grid was before a commit refilled it: the selected cell and the scroll.
struct PosicionRejilla {
  explicit PosicionRejilla(plataforma::ui::RejillaCadenas* r);
  // The cell and the scroll as they were, and the focus to the grid.
  void Restaura() const;
  plataforma::ui::RejillaCadenas* rejilla;
  int columna, fila, horizontal, vertical;
};
