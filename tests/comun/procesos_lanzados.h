// The programs a test starts, waited for however they were started: directly, through a
// shell, or left running on their own (as the window leaves the unified tool and the
// desktop's opener). While a witness is armed, every program started inherits one
// end of a pipe the witness holds the other end of, and so does every program those
// start; the pipe closes only when the last of them has ended. A test waits on it before
// it looks at what they wrote or takes their folder away, so no check depends on how fast
// a child process runs.
#pragma once

#include <string>

namespace comun {

class PROCESOS_LANZADOS {
 public:
  // How long the programs a test starts may take to end: a loaded machine never reaches
  // it, so only a program that never ends fails the wait.
  static constexpr int kPlazoSegundos = 300;

  // Armed from here on.
  PROCESOS_LANZADOS();
  // Waits (within the bound) for what is still running: a folder's owner goes after it.
  ~PROCESOS_LANZADOS();
  PROCESOS_LANZADOS(const PROCESOS_LANZADOS&) = delete;
  PROCESOS_LANZADOS& operator=(const PROCESOS_LANZADOS&) = delete;

  // Waits until every program started since the witness was armed (or last waited on)
  // has ended, and arms it again for those started after. False, with `motivo` saying
  // why, when one still runs after the bound or the witness could not be armed.
  bool Espera();
  const std::string& motivo() const { return motivo_; }

 private:
  void Arma();
  int lectura_ = -1, escritura_ = -1;
  std::string motivo_;
};

}  // namespace comun
