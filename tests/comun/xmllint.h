// Whether an outside XML reader, xmllint, accepts a file: 1 it does, 0 it refuses it
// (what it says goes to the test's output), -1 when there is no xmllint to ask.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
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

// What xmllint reads in a file for an XPath expression ("string(/*/@v)"), in UTF-8 and
// without its line end; "-" when there is no xmllint to ask.
inline std::string XmllintLee(const std::string& ruta, const std::string& xpath) {
  if (::access("/usr/bin/xmllint", X_OK) != 0) return "-";
  const std::string orden = "/usr/bin/xmllint --xpath '" + xpath + "' '" + ruta + "' 2>&1";
  std::FILE* p = ::popen(orden.c_str(), "r");
  if (!p) return "-";
  std::string r;
  char b[256];
  for (size_t n; (n = std::fread(b, 1, sizeof b, p)) > 0;) r.append(b, n);
  ::pclose(p);
  if (!r.empty() && r.back() == '\n') r.pop_back();
  return r;
}

}  // namespace comun
