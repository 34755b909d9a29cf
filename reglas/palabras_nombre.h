// The one way a room's name, a void label or a use is read as words, for every rule that
// judges a name by what it says: letters without marks, small; anything but letters and
// digits parts words ('-', '_', brackets, blanks), a dot between letters joins them ("D.A."
// is "da", "HAB." is "hab"), and the small words that never decide ("de", "del", "la",
// "las", "el", "los") go. Names are still compared as drawn, byte for byte: this only says
// what a name means.
//
// What counts as a void label: a name whose words begin with a void's words ("doble altura",
// "doble alt", "doble espacio", "da", "espacio (a) doble altura", "hueco", "vacio"), alone
// or followed by others ("HUECO GIMNASIO", "VACÍO SOBRE VESTÍBULO", "(DOBLE ALTURA)",
// "[VACÍO]"), but for the openings and chambers that are no void over the room below
// ("HUECO CHIMENEA", "HUECO DE PASO", "HUECO DE PUERTA", "HUECO DE VENTANA", "VACÍO
// SANITARIO").
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plataforma {

std::vector<std::string> PalabrasDeNombre(std::string_view nombre);

// The words joined by one space ("Salón-Comedor" gives "salon comedor").
std::string PalabrasJuntas(std::string_view nombre);

// Whether the name is an architect's label of a void over the room below (above).
bool EsEtiquetaDeVacio(std::string_view nombre);

// Whether two void labels are one label (the same words): a shaft drawn on every plan.
bool MismaEtiqueta(std::string_view a, std::string_view b);

}  // namespace plataforma
