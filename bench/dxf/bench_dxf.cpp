// Reads a generated ASCII R2018 drawing (30,000 each of LWPOLYLINE, LINE and MTEXT, about
// 12 MB) into a dxfModel and writes it back; reads the same file with dxflib's streaming
// reader; prints the times, their ratio and the model's peak memory against the file size.
//   bench_dxf [drawing to read instead of the generated one]
// BENCH_DXF_KEEP=1 keeps the generated and the written drawing (their folder is printed).
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>

#include <dl_creationadapter.h>
#include <dl_dxf.h>

#include "dxf/dxfInput.h"
#include "dxf/dxfModel.h"
#include "dxf/dxfOutput.h"
#include "dxf/entities/dxfEntity.h"
#include "dxf/sections/dxfSection.h"

namespace {

constexpr int perKind = 30000;

// Writes group pairs the way drawing programs do: the code right-aligned in three places.
class Writer {
 public:
  explicit Writer(FILE* f) : f_(f) {}
  void s(int code, const char* text) { std::fprintf(f_, "%3d\n%s\n", code, text); }
  void i(int code, long v) { std::fprintf(f_, "%3d\n%6ld\n", code, v); }
  void d(int code, double v) { std::fprintf(f_, "%3d\n%.10g\n", code, v); }
  // A new handle, written as group 5 (105 for the dimension styles).
  std::string h(int code = 5) {
    char text[16];
    std::snprintf(text, sizeof text, "%X", ++last_);
    s(code, text);
    return text;
  }
  unsigned last() const { return last_; }

 private:
  FILE* f_;
  unsigned last_ = 0x20;
};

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
  w.h(std::strcmp(kind, "DIMSTYLE") == 0 ? 105 : 5);
  w.s(330, owner.c_str());
  w.s(100, "AcDbSymbolTableRecord");
  w.s(100, marker);
  w.s(2, name);
  w.i(70, 0);
}

// The drawing: header, tables, the two layout blocks, the entities and the root dictionary.
bool generate(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "w");
  if (!f) return false;
  Writer w(f);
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
  table(w, "VPORT", [](Writer& w, const std::string& o) {
    entry(w, "VPORT", o, "AcDbViewportTableRecord", "*Active");
  });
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
    for (const char* n : {"0", "MUROS", "TEXTOS"}) {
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
  table(w, "APPID", [](Writer& w, const std::string& o) { entry(w, "APPID", o, "AcDbRegAppTableRecord", "ACAD"); });
  table(w, "DIMSTYLE", [](Writer& w, const std::string& o) {
    entry(w, "DIMSTYLE", o, "AcDbDimStyleTableRecord", "Standard");
  });
  std::string modelSpace, paperSpace;
  table(w, "BLOCK_RECORD", [&](Writer& w, const std::string& o) {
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
  w.s(0, "ENDSEC");

  w.s(0, "SECTION");
  w.s(2, "ENTITIES");
  const char* ms = modelSpace.c_str();
  char text[128];
  for (int k = 0; k < perKind; ++k) {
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
  return std::fclose(f) == 0;
}

double seconds(const std::function<void()>& f, int times = 3) {
  double best = 1e30;
  for (int i = 0; i < times; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    f();
    double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (t < best) best = t;
  }
  return best;
}

// A figure of /proc/self/status in bytes (VmRSS, VmHWM).
long long statusBytes(const char* key) {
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
  if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", f);
    std::fclose(f);
  }
}

bool readModel(const std::string& path, dxfModel& model) {
  dxfInput in;
  return in.openFile(path.c_str()) && model.read(in);
}

struct Counts {
  long lines = 0, polylines = 0, vertices = 0, mtexts = 0;
};

// Counts what dxflib hands out (the adapter itself must not be copied).
struct Counter : public DL_CreationAdapter {
  Counts n;
  void addLine(const DL_LineData&) override { ++n.lines; }
  void addPolyline(const DL_PolylineData&) override { ++n.polylines; }
  void addVertex(const DL_VertexData&) override { ++n.vertices; }
  void addMText(const DL_MTextData&) override { ++n.mtexts; }
};

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / ("bench_dxf_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  std::string path = (folder / "plano.dxf").string();
  if (argc > 1) {
    path = argv[1];
  } else if (!generate(path)) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return 1;
  }
  const std::string written = (folder / "escrito.dxf").string();
  const double size = static_cast<double>(fs::file_size(path));
  std::printf("drawing: %s, %.1f MB\n", path.c_str(), size / 1e6);

  // Peak memory of reading into the model, measured first while the heap is fresh.
  long long peak = -1, held = -1;
  std::map<std::string, int> kinds;
  {
    malloc_trim(0);
    const long long before = statusBytes("VmRSS");
    resetPeak();
    const size_t heapBefore = mallinfo2().uordblks + mallinfo2().hblkhd;
    dxfModel model;
    if (!readModel(path, model)) {
      std::fprintf(stderr, "the library could not read %s\n", path.c_str());
      return 1;
    }
    peak = statusBytes("VmHWM") - before;
    held = static_cast<long long>(mallinfo2().uordblks + mallinfo2().hblkhd - heapBefore);
    if (auto* e = static_cast<dxfEntitiesSection*>(model.sectionByName("ENTITIES")))
      for (int i = 0; i < e->getNumEntities(); ++i) ++kinds[e->getEntity(i)->getEntityName()];
  }

  // The same drawing read into a model that takes its elements from a memory pool.
  long long heldPool = -1;
  {
    malloc_trim(0);
    const size_t heapBefore = mallinfo2().uordblks + mallinfo2().hblkhd;
    dxfModel pooled(true);
    if (readModel(path, pooled))
      heldPool = static_cast<long long>(mallinfo2().uordblks + mallinfo2().hblkhd - heapBefore);
  }

  double tRead = seconds([&] {
    dxfModel model;
    readModel(path, model);
  });
  dxfModel model;
  readModel(path, model);
  bool wroteOk = true;
  double tWrite = seconds([&] {
    dxfOutput out;
    wroteOk = out.openFile(written.c_str()) && model.write(out) && out.close() && wroteOk;
  });
  dxfModel again;
  const bool reread = readModel(written, again);

  Counts counted;
  double tDxflib = seconds([&] {
    Counter c;
    DL_Dxf dxf;
    dxf.in(path, &c);
    counted = c.n;
  });

  std::printf("entities read by the library:");
  for (auto& [name, n] : kinds) std::printf(" %s %d", name.c_str(), n);
  std::printf("\nentities read by dxflib: LINE %ld LWPOLYLINE %ld (vertices %ld) MTEXT %ld\n", counted.lines,
              counted.polylines, counted.vertices, counted.mtexts);
  std::printf("read into dxfModel: %8.3f s  (%.1f MB/s)\n", tRead, size / 1e6 / tRead);
  std::printf("dxflib stream read: %8.3f s  (%.1f MB/s)\n", tDxflib, size / 1e6 / tDxflib);
  std::printf("ratio model/dxflib: %8.2f   %s (bar: at most 1)\n", tRead / tDxflib, tRead <= tDxflib ? "ok" : "SLOWER");
  std::printf("write dxfModel:     %8.3f s  %s, re-read %s\n", tWrite, wroteOk ? "ok" : "FAILED",
              reread ? "ok" : "FAILED");
  std::printf("peak memory of the read: %.1f MB = %.2f x file (bar: at most 4); model holds %.1f MB\n",
              peak / 1e6, peak / size, held / 1e6);
  std::printf("a model with a memory pool holds %.1f MB = %.2f x file\n", heldPool / 1e6, heldPool / size);
  if (std::getenv("BENCH_DXF_KEEP")) std::printf("kept %s\n", path.c_str()); else fs::remove_all(folder);
  return 0;
}
