// Whether an outside XML reader, xmllint, accepts a file: 1 it does, 0 it refuses it
// (what it says goes to the test's output), -1 when there is no xmllint to ask.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace comun {

inline int XmllintAcepta(const std::string& ruta) {
  if (::access("/usr/bin/xmllint", X_OK) != 0) return -1;
  const std::string orden = "/usr/bin/xmllint --noout '" + ruta + "'";
  const int r = std::system(orden.c_str());
  if (r == -1 || !WIFEXITED(r)) return -1;
  return WEXITSTATUS(r) == 0 ? 1 : 0;
}

}  // namespace comun
