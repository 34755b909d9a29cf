// A name of its own in one output. Every writer that must keep its names apart asks
// here: the names one output has taken are kept in one registry, and a name already
// taken is numbered by that output's one rule (its suffix, its first number, whether
// letter case tells names apart, how long a name may be). The rules in use:
//
//   REGLA_SUPERFICIE_IDF  "_S", "_S2", "_S3"...  a surface named like a zone (composed IDF)
//   REGLA_IDF             "_2", "_3"...          a zone of Trazor's IDF
//   REGLA_PIEZA           "[[1]]", "[[2]]"...    namesakes' pieces and derived block names
//   REGLA_CATALOGO        "_1", "_2"...          an element added to a project or the user
//                                                catalogue under an id already held
//   REGLA_REPETIDOS       "_0", "_1"...          a wall or opening named like an earlier one
//   REGLA_PLANA           " (2)", " (3)"...      a room whose name folds onto another's
//   REGLA_COPIA           "1", "2", "3"...       a copy or a new element made in the window
//   REGLA_CARPETA         "1", "2"...            a new project's folder
//
// IDF names are compared without letter case, as EnergyPlus compares them ("Sala" and
// "SALA" are one name there), and cut to what EnergyPlus keeps, the base cut so that the
// suffix stays whole. Every other output tells letter case apart.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "os/nombres_idf.h"

namespace plataforma {

struct REGLA_NOMBRES {
  const char* antes;          // the suffix: this, the number, then `despues`
  const char* despues;        //
  long long primero;          // the first number given
  bool primero_sin_numero;    // the first suffix is `antes` alone ("_S", then "_S2")
  bool distingue_mayusculas;  // false: names equal but for ASCII letter case clash
  size_t largo;               // the longest name the output keeps (0: any)
  bool acumula;               // each number after the ones before ("X1", "X12"), not instead
};

inline constexpr REGLA_NOMBRES REGLA_SUPERFICIE_IDF{"_S", "", 1, true, false, LARGO_NOMBRE_IDF, false};
inline constexpr REGLA_NOMBRES REGLA_IDF{"_", "", 2, false, false, LARGO_NOMBRE_IDF, false};
inline constexpr REGLA_NOMBRES REGLA_PIEZA{"[[", "]]", 1, false, true, 0, false};
inline constexpr REGLA_NOMBRES REGLA_CATALOGO{"_", "", 1, false, true, 0, false};
inline constexpr REGLA_NOMBRES REGLA_REPETIDOS{"_", "", 0, false, true, 0, false};
inline constexpr REGLA_NOMBRES REGLA_PLANA{" (", ")", 2, false, true, 0, false};
inline constexpr REGLA_NOMBRES REGLA_COPIA{"", "", 1, false, true, 0, false};
inline constexpr REGLA_NOMBRES REGLA_CARPETA{"", "", 1, false, true, 0, false};

// `base` with the rule's suffix for `numero` (from regla.primero on; a rule that
// accumulates puts every number from regla.primero to `numero` after the base), the base
// cut so that the whole fits the rule's length.
std::string NombreNumerado(const REGLA_NOMBRES& regla, std::string_view base, long long numero);
// `base` cut to the rule's length.
std::string NombreCortado(const REGLA_NOMBRES& regla, std::string_view base);
// What two names that clash under the rule have alike: the name itself, or its lower
// case (ASCII) where letter case does not count.
std::string ClaveNombre(const REGLA_NOMBRES& regla, std::string_view nombre);

// The first of base numbered by the rule, from `desde` (regla.primero when lower), that
// `libre` accepts; its number in `*numero`. For a registry that is not a list of names
// (a catalogue looked up by id, a room whose pieces must all be free).
template <class LIBRE>
std::string PrimerNumeradoLibre(const REGLA_NOMBRES& regla, std::string_view base, LIBRE&& libre,
                                long long* numero = nullptr, long long desde = 0) {
  for (long long k = desde < regla.primero ? regla.primero : desde;; ++k)
    if (std::string n = NombreNumerado(regla, base, k); libre(static_cast<const std::string&>(n))) {
      if (numero) *numero = k;
      return n;
    }
}

// The base (cut) when `libre` accepts it, else PrimerNumeradoLibre.
template <class LIBRE>
std::string PrimerNombreLibre(const REGLA_NOMBRES& regla, std::string_view base, LIBRE&& libre) {
  if (std::string n = NombreCortado(regla, base); libre(static_cast<const std::string&>(n))) return n;
  return PrimerNumeradoLibre(regla, base, libre);
}

// The names one output has taken. A name written as it is must be taken (Toma) before any
// is asked for (Propio, Numerado), so that no numbered name equals one written later: a
// drawn "a_2" is never given to the second "a".
class NOMBRES_PROPIOS {
 public:
  explicit NOMBRES_PROPIOS(const REGLA_NOMBRES& regla) : regla_(regla) {}
  template <class NOMBRES>
  NOMBRES_PROPIOS(const REGLA_NOMBRES& regla, const NOMBRES& tomados) : regla_(regla) {
    for (const auto& n : tomados) Toma(n);
  }

  // True, and the name taken, when no name taken before clashes with it.
  bool Toma(std::string_view nombre);
  bool Tomado(std::string_view nombre) const;
  // The base when free, else the first free of base with the rule's suffixes; taken.
  std::string Propio(std::string_view base);
  // The first free of base with the rule's suffixes (never the base alone), its number in
  // `*numero`; taken. Numbers once passed are not tried again for the same base, so a long
  // run of namesakes is numbered in time linear in its length.
  std::string Numerado(std::string_view base, long long* numero = nullptr);

 private:
  REGLA_NOMBRES regla_;
  std::unordered_set<std::string> tomados_;               // by ClaveNombre
  std::unordered_map<std::string, long long> siguiente_;  // base's ClaveNombre -> next number to try
};

}  // namespace plataforma
