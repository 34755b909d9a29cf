// Inputs the fuzzer found (tests/fixtures/fuzz/dxf/), kept once mended: each drawing that
// reads is written, read again and written again to the same text.
#include <gtest/gtest.h>

#include <filesystem>

#include "dxf_test_util.h"

using namespace dxftest;

TEST(DxfFuzzRegresiones, EscrituraEstable) {
  const std::filesystem::path carpeta = FIXTURES_DIR "/fuzz/dxf";
  int leidos = 0;
  for (const auto& e : std::filesystem::directory_iterator(carpeta)) {
    SCOPED_TRACE(e.path().string());
    DrawingFile d(comun::Lee(e.path().string()));
    if (!d.ok) continue;
    ++leidos;
    const std::string uno = d.write();
    DrawingFile otra(uno);
    ASSERT_TRUE(otra.ok) << otra.messages;
    EXPECT_EQ(otra.write(), uno);
  }
  EXPECT_GT(leidos, 0);
}
