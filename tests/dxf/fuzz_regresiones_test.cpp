// Inputs the fuzzer found (tests/fixtures/fuzz/dxf/), kept once mended: each drawing that
// reads is written, read again and written again to the same text (blanks at the start of
// a line aside: the ASCII reader drops them from strings, as it always has).
#include <gtest/gtest.h>

#include <filesystem>

#include "dxf_test_util.h"

using namespace dxftest;

namespace {

std::string SinBlancosIniciales(const std::string& texto) {
  std::string salida;
  bool inicio = true;
  for (char c : texto) {
    if (inicio && (c == ' ' || c == '\t' || c == '\v' || c == '\f')) continue;
    inicio = c == '\n';
    salida += c;
  }
  return salida;
}

}  // namespace

TEST(DxfFuzzRegresiones, EscrituraEstable) {
  const std::filesystem::path carpeta = FIXTURES_DIR "/fuzz/dxf";
  int leidos = 0;
  for (const auto& e : std::filesystem::directory_iterator(carpeta)) {
    SCOPED_TRACE(e.path().string());
    DrawingFile d(readFile(e.path().string()));
    if (!d.ok) continue;
    ++leidos;
    const std::string uno = d.write();
    DrawingFile otra(uno);
    ASSERT_TRUE(otra.ok) << otra.messages;
    EXPECT_EQ(SinBlancosIniciales(otra.write()), SinBlancosIniciales(uno));
  }
  EXPECT_GT(leidos, 0);
}
