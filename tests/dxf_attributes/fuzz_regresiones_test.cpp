// Inputs the fuzzer of the building attributes found (tests/fixtures/fuzz/atributos/), kept
// once mended: each passes the fuzzer's own round trips (the stream alone and, when short,
// inside a drawing), from a pool and from the heap.
#include <gtest/gtest.h>

#include <filesystem>

#include "../../fuzz/atributos_ida_y_vuelta.h"
#include "../dxf/dxf_test_util.h"

TEST(AtributosFuzzRegresiones, IdaYVuelta) {
  const std::filesystem::path carpeta = FIXTURES_DIR "/fuzz/atributos";
  dxftest::TempDir dir;
  int casos = 0;
  for (const auto& e : std::filesystem::directory_iterator(carpeta)) {
    SCOPED_TRACE(e.path().string());
    ++casos;
    const bool corto = std::filesystem::file_size(e.path()) <= atributos_fuzz::largoEnDibujo;
    for (bool pool : {false, true}) {
      EXPECT_EQ(atributos_fuzz::IdaYVuelta(e.path().string(), dir.file("uno.dxf"), dir.file("dos.dxf"), pool),
                "");
      if (corto) {
        EXPECT_EQ(atributos_fuzz::EnDibujo(e.path().string(), dir.file("uno.dxf"), dir.file("dos.dxf"), pool),
                  "");
      }
    }
  }
  EXPECT_GT(casos, 0);
}
