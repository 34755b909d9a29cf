// What a reader or a writer gives back: whether it worked and, when not, the message that
// says why (in the program's words) and the line of the file where a reader stopped (0
// where no line applies). It converts to bool, as a parse result does.
#pragma once

#include <string>

namespace plataforma {

struct [[nodiscard]] Resultado {
  bool correcto = true;
  std::string mensaje;  // "" when it worked
  long linea = 0;       // 1 for the first line; 0 when none applies

  explicit operator bool() const { return correcto; }

  static Resultado Bien() { return {}; }
  static Resultado Fallo(std::string mensaje, long linea = 0) { return {false, std::move(mensaje), linea}; }
};

}  // namespace plataforma
