// Helpers of the entity tests: a drawing read from group pairs, written back, and the
// groups of one element cut out of the written text.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "dxf/dxfModel.h"
#include "dxf/sections/dxfSection.h"
#include "dxf_test_util.h"

namespace enttest {

using dxftest::lines;

inline std::string section(const char* name, const std::string& body) {
  return "0\nSECTION\n2\n" + std::string(name) + "\n" + body + "0\nENDSEC\n";
}

inline std::string header(const char* version) {
  return section("HEADER", "9\n$ACADVER\n1\n" + std::string(version) + "\n");
}

// A model read from the sections of a drawing (the EOF is added).
struct Drawing : dxftest::DrawingFile {
  explicit Drawing(const std::string& body, bool pool = true) : DrawingFile(body + "0\nEOF\n", pool) {}
  dxfEntity* entity(int i) const { return entities()->getEntity(i); }
};

// The written groups of the n-th element named `name` (0 excluded), up to the next 0,
// with the writer's padding removed from every line: "LINE\n8\nA\n10\n1\n...".
inline std::string element(const std::string& text, const std::string& name, int n = 0) {
  size_t at = 0;
  for (int i = 0; i <= n; ++i) {
    at = text.find("\n  0\n" + name + "\n", i == 0 ? 0 : at + 1);
    if (at == std::string::npos) return "<" + name + " missing>";
  }
  at += 5;
  size_t end = text.find("\n  0\n", at);
  std::string raw = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
  // Strip the padding of every line.
  std::string out;
  size_t pos = 0;
  while (pos <= raw.size()) {
    size_t nl = raw.find('\n', pos);
    std::string line = raw.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
    size_t f = line.find_first_not_of(' ');
    line = f == std::string::npos ? line : line.substr(f);
    if (pos > 0) out += "\n";
    out += line;
    if (nl == std::string::npos) break;
    pos = nl + 1;
  }
  return out;
}

}  // namespace enttest
