// The outside IDF checker (/work/shared/tools/idfcheck.py), run on a written file.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

#include <sys/wait.h>

// Whether the checker can be run here (python3 and the script).
inline bool HayComprobadorIdf() {
  return std::filesystem::exists("/usr/bin/python3") && std::filesystem::exists(IDFCHECK);
}

// Runs the checker on `ruta` against the dictionary of `version`: its exit status (0
// when the file passes), what it printed in `salida`.
inline int ComprobadorIdf(const std::string& version, const std::string& ruta, std::string& salida) {
  const std::string orden =
      "/usr/bin/python3 '" + std::string(IDFCHECK) + "' --version " + version + " '" + ruta + "' 2>&1";
  FILE* f = popen(orden.c_str(), "r");
  if (!f) return -1;
  char b[4096];
  size_t n;
  while ((n = fread(b, 1, sizeof b, f)) > 0) salida.append(b, n);
  const int estado = pclose(f);
  return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}
