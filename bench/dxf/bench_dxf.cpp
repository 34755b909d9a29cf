// Races the DXF library's read into the full model against dxflib's streaming read on
// drawings of every shape: a generated drawing (LWPOLYLINE, LINE and MTEXT), a generated
// mixed-entity drawing (lines, arcs, circles, light-weight polylines, texts, multi-line
// texts, inserts with attributes, hatches), the same mixed drawing as binary DXF (dxflib
// reads no binary files: time and memory only) and the real floor plans of
// ../shared/samples/dxf/floorplans. For each it prints the read time, the ratio to
// dxflib, the peak memory of the read against the file size, the write time and whether
// the written drawing reads back; then a summary line.
//   bench_dxf [repetitions, default 3] [drawing ...: only these]
// BENCH_DXF_KEEP=1 keeps the generated and the written drawings (their folder is printed).
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <dl_creationadapter.h>
#include <dl_dxf.h>

#include "dxf/dxfInput.h"
#include "dxf/dxfModel.h"
#include "dxf/dxfOutput.h"
#include "dxf/entities/dxfEntity.h"
#include "dxf/sections/dxfSection.h"
#include "../../tests/dxf_binario.h"

namespace {

// Writes group pairs the way drawing programs do: the code right-aligned in three places.
class Writer {
 public:
  // Only borrows the stream; `generate` opens it and closes it after the last group.
  explicit Writer(FILE* f) : f_(f) {}
  // The code is padded to three places, so group 0 is written as "  0" on its own line, followed
  // by the text on the next line.
  void s(int code, const char* text) { std::fprintf(f_, "%3d\n%s\n", code, text); }
  // The value is padded to six places: `i(70, 1)` writes "  1" and then "     1".
  void i(int code, long v) { std::fprintf(f_, "%3d\n%6ld\n", code, v); }
  // Up to ten significant digits, so the whole-millimetre coordinates, such as 12345, print
  // without a decimal point.
  void d(int code, double v) { std::fprintf(f_, "%3d\n%.10g\n", code, v); }
  // A new handle, written as group 5 (105 for the dimension styles).
  std::string h(int code = 5) {
    char text[16];
    std::snprintf(text, sizeof text, "%X", ++last_);
    s(code, text);
    return text;
  }
  // The handle issued most recently; `mixedUnit` uses it to name the INSERT it has just written.
  unsigned last() const { return last_; }

 private:
  FILE* f_;
  unsigned last_ = 0x20;
};

// The table's own handle goes to `entries`, so that every record in the table names the table as
// its owner.
void table(Writer& w, const char* name, const std::function<void(Writer&, const std::string&)>& entries) {
  w.s(0, "TABLE");
  w.s(2, name);
  std::string handle = w.h();
  w.s(330, "0");
  w.s(100, "AcDbSymbolTable");
  w.i(70, 1);
  entries(w, handle);
  w.s(0, "ENDTAB");
}

void entry(Writer& w, const char* kind, const std::string& owner, const char* marker, const char* name) {
  w.s(0, kind);
  // DIMSTYLE records carry their handle under group 105; every other record kind uses group 5.
  w.h(std::strcmp(kind, "DIMSTYLE") == 0 ? 105 : 5);
  w.s(330, owner.c_str());
  w.s(100, "AcDbSymbolTableRecord");
  w.s(100, marker);
  w.s(2, name);
  w.i(70, 0);
}

// The entities of one unit of the mixed drawing: a room with its walls, arcs, a column,
// labels, a door with its number and a hatched floor.
void mixedUnit(Writer& w, const char* ms, int k, std::mt19937& rng) {
  // The distribution is fresh for each unit, but `rng` is shared, so with the fixed seed in
  // `generate` the whole drawing comes out the same on every run.
  std::uniform_real_distribution<double> coordinate(0.0, 60000.0);
  auto mm = [&]() { return std::round(coordinate(rng)); };
  auto common = [&](const char* kind, const char* layer, const char* marker) {
    w.s(0, kind);
    w.h();
    w.s(330, ms);
    w.s(100, "AcDbEntity");
    w.s(8, layer);
    w.s(100, marker);
  };
  // Separate declarators are evaluated in order, so x, y, a and b draw from `rng` in that
  // sequence. Sizes run from 500 to 6500: a draw of 12345 gives round(1234.5) = 1235, so a = 1735.
  const double x = mm(), y = mm(), a = 500 + std::round(mm() / 10), b = 500 + std::round(mm() / 10);
  common("LWPOLYLINE", "MUROS", "AcDbPolyline");
  w.i(90, 6);
  w.i(70, 1);
  // Six vertices around the a by b rectangle, with an extra vertex at the middle of the bottom
  // edge and one at the middle of the left edge.
  const double xs[6] = {x, x + a / 2, x + a, x + a, x, x}, ys[6] = {y, y, y, y + b, y + b, y + b / 2};
  for (int v = 0; v < 6; ++v) {
    w.d(10, xs[v]);
    w.d(20, ys[v]);
    // Vertex 2, the bottom-right corner, carries a bulge, so the segment leaving it is an arc.
    if (v == 2) w.d(42, 0.41421356);
  }
  common("LINE", "MUROS", "AcDbLine");
  // Every coordinate takes a fresh random value except group 30, the start's z, which is written
  // as zero.
  for (int c : {10, 20, 30, 11, 21, 31}) w.d(c, c % 10 == 0 && c >= 30 ? 0.0 : mm());
  common("ARC", "PUERTAS", "AcDbCircle");
  w.d(10, x);
  w.d(20, y);
  w.d(30, 0.0);
  w.d(40, 800.0);
  // After the circle data (centre at the room's corner, radius 800), the arc's subclass adds the
  // start and end angles, 0 and 90.
  w.s(100, "AcDbArc");
  w.d(50, 0.0);
  w.d(51, 90.0);
  common("CIRCLE", "PILARES", "AcDbCircle");
  w.d(10, x + a);
  w.d(20, y + b);
  w.d(30, 0.0);
  w.d(40, 150.0);
  char text[128];
  common("TEXT", "TEXTOS", "AcDbText");
  w.d(10, x + 100);
  w.d(20, y + 100);
  w.d(30, 0.0);
  w.d(40, 200.0);
  std::snprintf(text, sizeof text, "Local %d", k + 1);
  w.s(1, text);
  w.s(100, "AcDbText");
  common("MTEXT", "TEXTOS", "AcDbMText");
  w.d(10, x + a / 2);
  w.d(20, y + b / 2);
  w.d(30, 0.0);
  w.d(40, 250.0);
  // In MTEXT, "\P" breaks the paragraph. The area is a*b square millimetres over 1e6: a = 1735 and
  // b = 2000 give "3.47 m2".
  std::snprintf(text, sizeof text, "Dormitorio %d\\P%.2f m2", k + 1, a * b / 1e6);
  w.s(1, text);
  // A door with its number as an attribute.
  common("INSERT", "PUERTAS", "AcDbBlockReference");
  // Read right after `common` issued the INSERT's handle and before any later `h()` call, so it
  // names the insert. The ATTRIB and the SEQEND cite it as their owner.
  const std::string insert = [&] {
    char t[16];
    std::snprintf(t, sizeof t, "%X", w.last());
    return std::string(t);
  }();
  w.i(66, 1);
  w.s(2, "PUERTA");
  w.d(10, x);
  w.d(20, y);
  w.d(30, 0.0);
  w.s(0, "ATTRIB");
  w.h();
  w.s(330, insert.c_str());
  w.s(100, "AcDbEntity");
  w.s(8, "PUERTAS");
  w.s(100, "AcDbText");
  w.d(10, x + 400);
  w.d(20, y + 200);
  w.d(30, 0.0);
  w.d(40, 150.0);
  std::snprintf(text, sizeof text, "P-%d", k + 1);
  w.s(1, text);
  w.s(100, "AcDbAttribute");
  w.s(2, "NUM");
  w.i(70, 0);
  w.s(0, "SEQEND");
  w.h();
  w.s(330, insert.c_str());
  w.s(100, "AcDbEntity");
  w.s(8, "PUERTAS");
  // The floor, hatched solid inside a four-vertex boundary.
  common("HATCH", "SUELOS", "AcDbHatch");
  // Elevation at zero, and the extrusion direction (0, 0, 1) finished by the next line.
  for (int c : {10, 20, 30, 210, 220}) w.d(c, 0.0);
  w.d(230, 1.0);
  w.s(2, "SOLID");
  w.i(70, 1);
  w.i(71, 0);
  // One boundary path, made of the room's four corners; no seed points follow (group 98 is 0).
  w.i(91, 1);
  w.i(92, 2);
  w.i(72, 0);
  w.i(73, 1);
  w.i(93, 4);
  const double hx[4] = {x, x + a, x + a, x}, hy[4] = {y, y, y + b, y + b};
  for (int v = 0; v < 4; ++v) {
    w.d(10, hx[v]);
    w.d(20, hy[v]);
  }
  w.i(97, 0);
  w.i(75, 0);
  w.i(76, 1);
  w.i(98, 0);
}

// The drawing: header, tables, the layout blocks (and, for the mixed drawing, the door
// block), the entities and the root dictionary. `units` rooms of either kind.
bool generate(const std::string& path, bool mixed, int units) {
  // Text mode; `AsciiABinario` makes the binary copy from this file afterwards.
  FILE* f = std::fopen(path.c_str(), "w");
  if (!f) return false;
  Writer w(f);
  // A fixed seed, so every run times the same drawing.
  std::mt19937 rng(20240611);
  std::uniform_real_distribution<double> coordinate(0.0, 60000.0);
  auto mm = [&]() { return std::round(coordinate(rng)); };  // plans are drawn to the millimetre

  w.s(0, "SECTION");
  w.s(2, "HEADER");
  w.s(9, "$ACADVER");
  w.s(1, "AC1032");
  w.s(9, "$DWGCODEPAGE");
  w.s(3, "ANSI_1252");
  w.s(9, "$INSUNITS");
  w.i(70, 4);
  w.s(9, "$HANDSEED");
  w.s(5, "FFFFF");
  w.s(0, "ENDSEC");
  w.s(0, "SECTION");
  w.s(2, "CLASSES");
  w.s(0, "ENDSEC");

  w.s(0, "SECTION");
  w.s(2, "TABLES");
  table(w, "VPORT",
        [](Writer& w, const std::string& o) { entry(w, "VPORT", o, "AcDbViewportTableRecord", "*Active"); });
  table(w, "LTYPE", [](Writer& w, const std::string& o) {
    for (const char* n : {"ByBlock", "ByLayer", "Continuous"}) {
      entry(w, "LTYPE", o, "AcDbLinetypeTableRecord", n);
      w.s(3, "");
      w.i(72, 65);
      w.i(73, 0);
      w.d(40, 0.0);
    }
  });
  table(w, "LAYER", [](Writer& w, const std::string& o) {
    for (const char* n : {"0", "MUROS", "TEXTOS", "PUERTAS", "PILARES", "SUELOS"}) {
      entry(w, "LAYER", o, "AcDbLayerTableRecord", n);
      w.i(62, 7);
      w.s(6, "Continuous");
      w.i(370, -3);
      w.s(390, "F");
    }
  });
  table(w, "STYLE", [](Writer& w, const std::string& o) {
    entry(w, "STYLE", o, "AcDbTextStyleTableRecord", "Standard");
    w.d(40, 0.0);
    w.d(41, 1.0);
    w.d(50, 0.0);
    w.i(71, 0);
    w.d(42, 2.5);
    w.s(3, "txt");
    w.s(4, "");
  });
  table(w, "VIEW", [](Writer&, const std::string&) {});
  table(w, "UCS", [](Writer&, const std::string&) {});
  table(w, "APPID",
        [](Writer& w, const std::string& o) { entry(w, "APPID", o, "AcDbRegAppTableRecord", "ACAD"); });
  table(w, "DIMSTYLE", [](Writer& w, const std::string& o) {
    entry(w, "DIMSTYLE", o, "AcDbDimStyleTableRecord", "Standard");
  });
  // Filled inside the BLOCK_RECORD lambda, which captures them by reference. BLOCKS and ENTITIES
  // cite these handles as owners, so that table has to be written before those sections.
  std::string modelSpace, paperSpace, door;
  table(w, "BLOCK_RECORD", [&](Writer& w, const std::string& o) {
    // The door record is written only for the mixed drawing, because only mixed units insert
    // PUERTA.
    if (mixed) {
      w.s(0, "BLOCK_RECORD");
      door = w.h();
      w.s(330, o.c_str());
      w.s(100, "AcDbSymbolTableRecord");
      w.s(100, "AcDbBlockTableRecord");
      w.s(2, "PUERTA");
    }
    w.s(0, "BLOCK_RECORD");
    modelSpace = w.h();
    w.s(330, o.c_str());
    w.s(100, "AcDbSymbolTableRecord");
    w.s(100, "AcDbBlockTableRecord");
    w.s(2, "*Model_Space");
    w.s(0, "BLOCK_RECORD");
    paperSpace = w.h();
    w.s(330, o.c_str());
    w.s(100, "AcDbSymbolTableRecord");
    w.s(100, "AcDbBlockTableRecord");
    w.s(2, "*Paper_Space");
  });
  w.s(0, "ENDSEC");

  w.s(0, "SECTION");
  w.s(2, "BLOCKS");
  for (const std::string* space : {&modelSpace, &paperSpace}) {
    // Told apart by address, since both strings are only handle texts.
    const char* name = space == &modelSpace ? "*Model_Space" : "*Paper_Space";
    w.s(0, "BLOCK");
    w.h();
    w.s(330, space->c_str());
    w.s(100, "AcDbEntity");
    w.s(8, "0");
    w.s(100, "AcDbBlockBegin");
    w.s(2, name);
    w.i(70, 0);
    for (int c : {10, 20, 30}) w.d(c, 0.0);
    w.s(3, name);
    w.s(1, "");
    w.s(0, "ENDBLK");
    w.h();
    w.s(330, space->c_str());
    w.s(100, "AcDbEntity");
    w.s(8, "0");
    w.s(100, "AcDbBlockEnd");
  }
  if (mixed) {
    w.s(0, "BLOCK");
    w.h();
    w.s(330, door.c_str());
    w.s(100, "AcDbEntity");
    w.s(8, "0");
    w.s(100, "AcDbBlockBegin");
    w.s(2, "PUERTA");
    // Flag 2, which DXF sets on blocks that hold attribute definitions, as the ATTDEF below does.
    w.i(70, 2);
    for (int c : {10, 20, 30}) w.d(c, 0.0);
    w.s(3, "PUERTA");
    w.s(1, "");
    for (int i = 0; i < 2; ++i) {
      w.s(0, "LINE");
      w.h();
      w.s(330, door.c_str());
      w.s(100, "AcDbEntity");
      w.s(8, "0");
      w.s(100, "AcDbLine");
      // i = 0 gives the leaf (0,0)-(800,0); i = 1 gives (0,0)-(0,800).
      for (int c : {10, 20, 30, 11, 21, 31}) w.d(c, c == 11 ? 800.0 * (1 - i) : (c == 21 ? 800.0 * i : 0.0));
    }
    w.s(0, "ATTDEF");
    w.h();
    w.s(330, door.c_str());
    w.s(100, "AcDbEntity");
    w.s(8, "0");
    w.s(100, "AcDbText");
    w.d(10, 400.0);
    w.d(20, 200.0);
    w.d(30, 0.0);
    w.d(40, 150.0);
    w.s(1, "");
    w.s(100, "AcDbAttributeDefinition");
    w.s(3, "Numero");
    w.s(2, "NUM");
    w.i(70, 0);
    w.s(0, "ENDBLK");
    w.h();
    w.s(330, door.c_str());
    w.s(100, "AcDbEntity");
    w.s(8, "0");
    w.s(100, "AcDbBlockEnd");
  }
  w.s(0, "ENDSEC");

  w.s(0, "SECTION");
  w.s(2, "ENTITIES");
  // Points into `modelSpace`, which lives until the function returns.
  const char* ms = modelSpace.c_str();
  char text[128];
  // A mixed unit writes eight entities plus the ATTRIB and SEQEND; a plain unit writes three
  // entities.
  for (int k = 0; k < units; ++k) {
    if (mixed) {
      mixedUnit(w, ms, k, rng);
      continue;
    }
    // A room outline.
    w.s(0, "LWPOLYLINE");
    w.h();
    w.s(330, ms);
    w.s(100, "AcDbEntity");
    w.s(8, "MUROS");
    w.s(100, "AcDbPolyline");
    w.i(90, 4);
    w.i(70, 1);
    const double x = mm(), y = mm(), a = 500 + std::round(mm() / 10), b = 500 + std::round(mm() / 10);
    const double xs[4] = {x, x + a, x + a, x}, ys[4] = {y, y, y + b, y + b};
    for (int v = 0; v < 4; ++v) {
      w.d(10, xs[v]);
      w.d(20, ys[v]);
    }
    // A wall line.
    w.s(0, "LINE");
    w.h();
    w.s(330, ms);
    w.s(100, "AcDbEntity");
    w.s(8, "MUROS");
    w.s(100, "AcDbLine");
    w.d(10, mm());
    w.d(20, mm());
    w.d(11, mm());
    w.d(21, mm());
    // The room's label.
    w.s(0, "MTEXT");
    w.h();
    w.s(330, ms);
    w.s(100, "AcDbEntity");
    w.s(8, "TEXTOS");
    w.s(100, "AcDbMText");
    w.d(10, x + a / 2);
    w.d(20, y + b / 2);
    w.d(40, 250.0);
    std::snprintf(text, sizeof text, "Dormitorio %d\\P%.2f m2", k + 1, a * b / 1e6);
    w.s(1, text);
  }
  w.s(0, "ENDSEC");

  w.s(0, "SECTION");
  w.s(2, "OBJECTS");
  w.s(0, "DICTIONARY");
  std::string root = w.h();
  w.s(330, "0");
  w.s(100, "AcDbDictionary");
  w.i(281, 1);
  w.s(3, "ACAD_GROUP");
  char groups[16];
  std::snprintf(groups, sizeof groups, "%X", w.last() + 1);
  w.s(350, groups);
  w.s(0, "DICTIONARY");
  w.h();
  w.s(330, root.c_str());
  w.s(100, "AcDbDictionary");
  w.i(281, 1);
  w.s(0, "ENDSEC");
  w.s(0, "EOF");
  // Buffered writes may only fail at close, so the result of close counts as the result.
  return std::fclose(f) == 0;
}

// Best of `times` runs, in processor time of the process (user and system, page faults
// included): on a machine shared with other work the wall clock measures the others too.
double seconds(const std::function<void()>& f, int times = 3) {
  // Processor time of the whole process, so time spent in the kernel and in page faults during `f`
  // counts as well.
  auto now = [] {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
  };
  double best = 1e30;
  for (int i = 0; i < times; ++i) {
    const double t0 = now();
    f();
    const double t = now() - t0;
    if (t < best) best = t;
  }
  return best;
}

// A figure of /proc/self/status in bytes (VmRSS, VmHWM).
long long statusBytes(const char* key) {
  // Lines look like "VmHWM:   20480 kB". `atoll` skips the spaces and stops at " kB", so that line
  // gives 20480 * 1024 = 20971520 bytes. The result is -1 if the file or the key is missing.
  FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return -1;
  char line[256];
  long long kb = -1;
  const size_t n = std::strlen(key);
  while (std::fgets(line, sizeof line, f))
    if (std::strncmp(line, key, n) == 0 && line[n] == ':') kb = std::atoll(line + n + 1);
  std::fclose(f);
  return kb < 0 ? -1 : kb * 1024;
}

// Lowers the peak mark so that VmHWM measures what follows.
void resetPeak() {
  // Writing "5" to clear_refs resets the peak resident size on Linux. If the open fails, VmHWM
  // keeps the process's earlier peak.
  if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", f);
    std::fclose(f);
  }
}

// The library prints a line for every paper-space block it reads (on standard error); the
// table stays readable with both streams silenced while a drawing is read (a failed read
// shows in the table).
class Silence {
 public:
  Silence() {
    // Flushed first, so that output already buffered reaches the real streams and not /dev/null.
    std::fflush(stdout);
    std::fflush(stderr);
    const int null = ::open("/dev/null", O_WRONLY);
    for (int fd : {1, 2}) {
      // The originals are saved even when /dev/null cannot be opened; in that case the streams
      // stay as they were, and the destructor restores them anyway.
      saved_[fd - 1] = ::dup(fd);
      if (null >= 0) ::dup2(null, fd);
    }
    if (null >= 0) ::close(null);
  }
  ~Silence() {
    std::fflush(stdout);
    std::fflush(stderr);
    for (int fd : {1, 2}) {
      // A failed `dup` leaves -1, and there is nothing to restore from it.
      if (saved_[fd - 1] < 0) continue;
      ::dup2(saved_[fd - 1], fd);
      ::close(saved_[fd - 1]);
    }
  }
  Silence(const Silence&) = delete;
  Silence& operator=(const Silence&) = delete;

 private:
  int saved_[2];
};

bool readModel(const std::string& path, dxfModel& model) {
  Silence quiet;
  dxfInput in;
  // The model is read only if the file opens. `quiet` stays alive until the read returns.
  return in.openFile(path.c_str()) && model.read(in);
}

struct Shape {
  std::string name, path;
  bool binary;
};

struct Figures {
  double read = 0, dxflib = 0, write = 0, size = 0;
  long long peak = -1;
  bool readOk = false, dxflibReads = false, writeOk = false, reread = false;
  long entities = 0, dxflibEntities = 0;
};

// Entities dxflib hands out, of any kind (the adapter itself must not be copied).
struct AnyCounter : public DL_CreationAdapter {
  long n = 0;
  void addLine(const DL_LineData&) override { ++n; }
  void addArc(const DL_ArcData&) override { ++n; }
  void addCircle(const DL_CircleData&) override { ++n; }
  void addPolyline(const DL_PolylineData&) override { ++n; }
  void addText(const DL_TextData&) override { ++n; }
  void addMText(const DL_MTextData&) override { ++n; }
  void addInsert(const DL_InsertData&) override { ++n; }
  void addHatch(const DL_HatchData&) override { ++n; }
  void addPoint(const DL_PointData&) override { ++n; }
  void addEllipse(const DL_EllipseData&) override { ++n; }
  void addSpline(const DL_SplineData&) override { ++n; }
};

// Memory is measured first, in its own scope, so that model is freed before the timed runs start.
Figures measure(const Shape& shape, const std::string& written, int times) {
  namespace fs = std::filesystem;
  Figures f;
  f.size = static_cast<double>(fs::file_size(shape.path));
  {
    // Hands freed heap back to the system, so the baseline is not inflated by memory left over
    // from the previous drawing.
    malloc_trim(0);
    const long long before = statusBytes("VmRSS");
    resetPeak();
    dxfModel model;
    f.readOk = readModel(shape.path, model);
    // The peak above the resident size at the start, i.e. the memory this read added.
    f.peak = statusBytes("VmHWM") - before;
    // If the drawing has no ENTITIES section, this gives null and `entities` stays 0.
    if (auto* e = static_cast<dxfEntitiesSection*>(model.sectionByName("ENTITIES")))
      f.entities = e->getNumEntities();
  }
  // The timed reads ignore their result; `readOk` comes from the first read above.
  f.read = seconds(
      [&] {
        dxfModel model;
        readModel(shape.path, model);
      },
      times);
  {
    dxfModel model;
    // Read once, outside the timing, so that `write` measures only the writing. `writeOk` keeps
    // the result of the last run.
    readModel(shape.path, model);
    f.write = seconds(
        [&] {
          dxfOutput out;
          f.writeOk = out.openFile(written.c_str()) && model.write(out) && out.close();
        },
        times);
    dxfModel again;
    // Reads back the file written by the last timed run, and only if that write succeeded.
    f.reread = f.writeOk && readModel(written, again);
  }
  // dxflib is not run on binary drawings, so `dxflib` stays 0 and the ratio in `main` becomes 0.
  if (!shape.binary) {
    f.dxflib = seconds(
        [&] {
          AnyCounter c;
          DL_Dxf dxf;
          f.dxflibReads = dxf.in(shape.path, &c);
          f.dxflibEntities = c.n;
        },
        times);
  }
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  // At least one repetition: a non-numeric argument gives 0 from `atoi`, which becomes 1.
  const int times = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  const fs::path folder = fs::temp_directory_path() / ("bench_dxf_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  std::vector<Shape> shapes;
  if (argc > 2) {
    // Drawings named on the command line are taken as text DXF, so dxflib also runs on them.
    for (int i = 2; i < argc; ++i) shapes.push_back({fs::path(argv[i]).filename().string(), argv[i], false});
  } else {
    const std::string generated = (folder / "generado.dxf").string();
    const std::string mixed = (folder / "mixto.dxf").string();
    const std::string binary = (folder / "mixto_binario.dxf").string();
    // 30000 plain units and 26000 mixed units. The chain stops at the first failure.
    if (!generate(generated, false, 30000) || !generate(mixed, true, 26000) ||
        !AsciiABinario(mixed, binary)) {
      std::fprintf(stderr, "cannot write the drawings in %s\n", folder.c_str());
      return 1;
    }
    shapes.push_back({"generated (LWPOLYLINE, LINE, MTEXT)", generated, false});
    shapes.push_back({"mixed entities", mixed, false});
    shapes.push_back({"mixed entities, binary", binary, true});
    const fs::path plans = fs::path(SAMPLES_DIR) / "dxf" / "floorplans";
    if (fs::is_directory(plans)) {
      std::vector<fs::path> files;
      for (const auto& e : fs::directory_iterator(plans))
        if (e.path().extension() == ".dxf") files.push_back(e.path());
      std::sort(files.begin(), files.end());
      for (const auto& p : files) shapes.push_back({"plan " + p.stem().string(), p.string(), false});
    } else {
      std::printf("(%s absent: the floor plans are skipped)\n", plans.c_str());
    }
  }
  // Each shape writes its drawing over this same file.
  const std::string written = (folder / "escrito.dxf").string();

  std::printf(
      "DXF library (read into the full model) against dxflib's streaming read; best of %d, processor time\n"
      "(bars: read <= 0.5 x dxflib on every drawing dxflib reads, peak memory <= 3 x the file)\n\n",
      times);
  std::printf("%-42s %7s %9s | %9s %6s | %8s %5s | %8s %7s | %s\n", "drawing", "MB", "entities", "read ms",
              "/dxflib", "peak MB", "/file", "write ms", "re-read", "dxflib entities");
  double worstRatio = 0, worstPeak = 0;
  std::string worstRatioAt, worstPeakAt;
  bool allRead = true;
  for (const Shape& shape : shapes) {
    const Figures f = measure(shape, written, times);
    // Example: 40 ms against dxflib's 100 ms gives 0.40. A ratio of 0 stands for "not compared".
    const double ratio = f.dxflib > 0 ? f.read / f.dxflib : 0;
    const double peak = f.peak / f.size;
    // Binary drawings keep "n/a" because they have no dxflib figure.
    char ratioText[16] = "n/a";
    if (!shape.binary) std::snprintf(ratioText, sizeof ratioText, "%6.2f", ratio);
    std::printf("%-42s %7.2f %9ld | %9.1f %6s | %8.1f %5.2f | %8.1f %7s | %ld%s\n", shape.name.c_str(),
                f.size / 1e6, f.entities, f.read * 1e3, ratioText, f.peak / 1e6, peak, f.write * 1e3,
                f.reread ? "ok" : "FAILED", f.dxflibEntities, shape.binary ? " (binary: not read)" : "");
    std::fflush(stdout);
    // Only the library's own read and re-read count here; dxflib's outcome does not.
    allRead = allRead && f.readOk && f.reread;
    // Only text drawings take part in the worst ratio.
    if (!shape.binary && ratio > worstRatio) worstRatio = ratio, worstRatioAt = shape.name;
    if (peak > worstPeak) worstPeak = peak, worstPeakAt = shape.name;
  }
  // The bars are only reported; the exit status is 0 either way.
  const bool ok = allRead && worstRatio <= 0.5 && worstPeak <= 3.0;
  std::printf("\nsummary: worst read %.2f x dxflib (%s); worst peak memory %.2f x the file (%s); %s: %s\n",
              worstRatio, worstRatioAt.c_str(), worstPeak, worstPeakAt.c_str(),
              allRead ? "every drawing read and re-read" : "SOME DRAWING FAILED",
              ok ? "bars met" : "BARS NOT MET");
  if (std::getenv("BENCH_DXF_KEEP")) std::printf("kept %s\n", folder.c_str());
  else fs::remove_all(folder);
  return 0;
}
