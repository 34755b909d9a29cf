// Helpers shared by the DXF library tests: temporary files and group-code streams.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "dxf/dxfInput.h"
#include "dxf/dxfModel.h"
#include "dxf/dxfOutput.h"
#include "dxf/records/dxfRecord.h"
#include "dxf/sections/dxfSection.h"
#include "os/avisos.h"
#include "os/texto.h"
#include "comun/ficheros.h"

namespace dxftest {

// A folder under the system's temporary folder, removed with the object.
class TempDir {
 public:
  TempDir() {
    char pattern[] = "/tmp/dxf_test_XXXXXX";
    path_ = mkdtemp(pattern);
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

inline void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// One group read back as code, kind and the value's text.
struct Group {
  int code;
  int kind;
  std::string text;  // strings as read; numbers in the writer's format
  bool operator==(const Group& o) const { return code == o.code && kind == o.kind && text == o.text; }
};

inline std::string valueText(int kind, const dxfRecordValue& v) {
  switch (kind) {
    case dxfFloatValue:
    case dxfDoubleValue: return plataforma::FormateaRealCorto(v.f);
    case dxfInt8Value: return std::to_string(v.i8);
    case dxfInt16Value: return std::to_string(v.i16);
    case dxfInt32Value: return std::to_string(v.i32);
    default: return v.s ? v.s : "";
  }
}

// Reads groups until 0 "EOF" (included) or a failure. `ok` tells whether EOF was reached.
inline std::vector<Group> readGroups(dxfInput& in, bool& ok, int maxGroups = 50000000) {
  std::vector<Group> groups;
  ok = false;
  int code;
  while (static_cast<int>(groups.size()) < maxGroups && in.readGroupCode(code)) {
    dxfRecordValue v;
    int kind = dxfRecord::getValueType(code);
    if (!dxfRecord::readRecordValue(in, code, v)) return groups;
    groups.push_back({code, kind, valueText(kind, v)});
    if (code == 0 && groups.back().text == "EOF") {
      ok = true;
      return groups;
    }
  }
  return groups;
}

inline std::vector<Group> readGroupsOfFile(const std::string& path, bool& ok, int* line = nullptr) {
  dxfInput in;
  ok = false;
  if (!in.openFile(path.c_str())) return {};
  auto g = readGroups(in, ok);
  if (line) *line = in.getLineNumber();
  return g;
}

// Writes the groups as ASCII through dxfOutput, each value by its kind.
inline bool writeGroups(const std::string& path, const std::vector<Group>& groups) {
  dxfOutput out;
  if (!out.openFile(path.c_str())) return false;
  for (const Group& g : groups) {
    dxfRecordValue v;
    dxfRecord* r = dxfRecord::createRecord(g.code, nullptr);
    switch (g.kind) {
      case dxfFloatValue:
      case dxfDoubleValue: v.f = std::stod(g.text); break;
      case dxfInt8Value: v.i8 = static_cast<int8_t>(std::stoi(g.text)); break;
      case dxfInt16Value: v.i16 = static_cast<int16_t>(std::stoi(g.text)); break;
      case dxfInt32Value: v.i32 = std::stoi(g.text); break;
      default: v.s = g.text.c_str();
    }
    r->setValue(v, nullptr);
    bool ok = r->write(out);
    delete r;
    if (!ok) return false;
  }
  return out.close();
}

// Every DXF file under the samples folder (recursively), sorted.
inline std::vector<std::string> sampleFiles() {
  std::vector<std::string> files;
  std::filesystem::path root = std::filesystem::path(SAMPLES_DIR) / "dxf";
  if (!std::filesystem::exists(root)) return files;
  for (auto& e : std::filesystem::recursive_directory_iterator(root)) {
    if (!e.is_regular_file()) continue;
    std::string ext = e.path().extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == ".dxf") files.push_back(e.path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Group pairs one per line: {"0", "LINE", "8", "A"} gives "0\nLINE\n8\nA\n".
inline std::string lines(std::initializer_list<const char*> items) {
  std::string s;
  for (const char* i : items) s += std::string(i) + "\n";
  return s;
}

// A model read from DXF text through a file; `messages` holds what the library said on
// stderr while reading.
struct DrawingFile {
  TempDir dir;
  dxfModel model;
  bool ok = false;
  plataforma::Resultado result;  // what the read gave back
  std::string messages;
  explicit DrawingFile(const std::string& text, bool pool = true) : model(pool) {
    writeFile(dir.file("in.dxf"), text);
    dxfInput in;
    in.openFile(dir.file("in.dxf").c_str());
    // What the reader reports comes through the one message sink.
    plataforma::DestinoAvisos destino(
        [this](std::string_view linea) { messages.append(linea).append("\n"); });
    result = model.read(in);
    ok = result.correcto;
  }
  // Writes the model and gives the file's text.
  std::string write(const char* name = "out.dxf") {
    dxfOutput out;
    EXPECT_TRUE(out.openFile(dir.file(name).c_str()));
    EXPECT_TRUE(model.write(out));
    EXPECT_TRUE(out.close());
    return comun::Lee(dir.file(name));
  }
  dxfEntitiesSection* entities() const {
    return static_cast<dxfEntitiesSection*>(model.sectionByName("ENTITIES"));
  }
  dxfObjectsSection* objects() const {
    return static_cast<dxfObjectsSection*>(model.sectionByName("OBJECTS"));
  }
};

}  // namespace dxftest
