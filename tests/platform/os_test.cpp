#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "os/codepage.h"
#include "os/files.h"

using namespace plataforma;

TEST(CodePage, EveryByteRoundTripsThroughUtf8) {
  for (int b = 0; b < 256; ++b) {
    const std::string uno(1, static_cast<char>(b));
    const std::string utf8 = Cp1252AUtf8(uno);
    std::string vuelta;
    EXPECT_TRUE(Utf8ACp1252(utf8, vuelta)) << b;
    EXPECT_EQ(vuelta, uno) << b;
  }
  EXPECT_EQ(Cp1252AUtf8("\x80"), "\xE2\x82\xAC");  // euro sign
  EXPECT_EQ(Cp1252AUtf8("\xF1"), "\xC3\xB1");      // ñ
}

TEST(CodePage, UnmappableAndMalformedBecomeQuestionMarks) {
  struct Caso { const char* utf8; const char* cp1252; bool completo; } casos[] = {
      {"\xE4\xB8\xAD", "?", false},          // CJK character
      {"a\xC3", "a?", false},                // truncated sequence
      {"\xC0\x80", "??", false},             // overlong NUL
      {"\xED\xA0\x80", "???", false},        // surrogate
      {"Espa\xC3\xB1" "a", "Espa\xF1" "a", true},
  };
  for (const auto& c : casos) {
    std::string s;
    EXPECT_EQ(Utf8ACp1252(c.utf8, s), c.completo) << c.utf8;
    EXPECT_EQ(s, c.cp1252) << c.utf8;
  }
}

TEST(CodePage, Utf16Narrowing) {
  const unsigned char le[] = {'a', 0, 0xF1, 0, 0xAC, 0x20, 0x2D, 0x4E};
  EXPECT_EQ(Utf16BytesACp1252(le, sizeof le, false), "a\xF1\x80?");
  const unsigned char be[] = {0, 'a', 0, 0xF1};
  EXPECT_EQ(Utf16BytesACp1252(be, sizeof be, true), "a\xF1");
  // A surrogate pair, then a lone high surrogate.
  const unsigned char par[] = {0x3D, 0xD8, 0x00, 0xDE, 0x3D, 0xD8, 'x', 0};
  EXPECT_EQ(Utf16BytesAUtf8(par, sizeof par, false), "\xF0\x9F\x98\x80\xEF\xBF\xBDx");
}

TEST(Files, WildcardsMatchWithoutCaseAndListSortedByName) {
  const struct { const char* p; const char* n; bool si; } casos[] = {
      {"*.dxf", "PLANTA.DXF", true}, {"*.dxf", "planta.dxf.bak", false},
      {"p?anta*", "Planta1.dxf", true}, {"*", "", true}, {"a*b*c", "axxbyyc", true},
      {"a*b*c", "axxbyy", false}, {"?", "", false}};
  for (const auto& c : casos) EXPECT_EQ(CoincideComodin(c.p, c.n), c.si) << c.p << " " << c.n;

  const auto dir = std::filesystem::temp_directory_path() / "vorlant_os_test";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  for (const char* n : {"b.XML", "A.xml", "c.txt", "a2.xml"}) std::ofstream(dir / n) << "x";
  std::vector<std::string> lista{"previo"};
  ListaPorComodin((dir.string() + "\\*.xml"), lista);
  EXPECT_EQ(lista, (std::vector<std::string>{"previo", "A.xml", "a2.xml", "b.XML"}));
  ListaPorComodin(dir.string() + "/*.none", lista);
  EXPECT_EQ(lista.size(), 4u);
  std::filesystem::remove_all(dir);
}

TEST(Files, AtomicWriteReplacesOrKeepsTheOldFile) {
  const auto dir = std::filesystem::temp_directory_path() / "vorlant_os_atomic";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string f = (dir / "p.xml").string();
  ASSERT_TRUE(EscribeFicheroAtomico(f, "uno"));
  ASSERT_TRUE(EscribeFicheroAtomico(f, "dos"));
  std::string s;
  ASSERT_TRUE(LeeFichero(f, s));
  EXPECT_EQ(s, "dos");
  std::string error;
  EXPECT_FALSE(EscribeFicheroAtomico((dir / "no" / "x.xml").string(), "tres", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
  EXPECT_FALSE(RutaEjecutable().empty());
  std::filesystem::remove_all(dir);
}
