// Group-code reader and writer: ASCII lexical rules, binary files of both code widths,
// put-back, comments, line numbers, progress, and the writer's formats.
#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "../limite_escritura.h"
#include "dxf_test_util.h"

using namespace dxftest;

namespace {

// Opens `bytes` as a file in a fresh temporary folder.
struct Reader {
  TempDir dir;
  dxfInput in;
  bool opened;
  explicit Reader(const std::string& bytes) {
    writeFile(dir.file("in.dxf"), bytes);
    opened = in.openFile(dir.file("in.dxf").c_str());
  }
};

std::string le16(int v) {
  return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}
std::string le32(int32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s += static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
  return s;
}
std::string le64(double d) {
  uint64_t u;
  std::memcpy(&u, &d, 8);
  std::string s;
  for (int i = 0; i < 8; ++i) s += static_cast<char>((u >> (8 * i)) & 0xFF);
  return s;
}
std::string str0(const std::string& s) { return s + std::string(1, '\0'); }
const std::string binaryHeader = std::string("AutoCAD Binary DXF\r\n\x1a", 21) + std::string(1, '\0');

}  // namespace

TEST(DxfInput, EmptyFileCannotBeOpenedAndShortFilesAreAscii) {
  Reader empty("");
  EXPECT_FALSE(empty.opened);
  Reader shortFile("  0\nEOF\n");
  ASSERT_TRUE(shortFile.opened);
  EXPECT_FALSE(shortFile.in.isBinary());
  int code = -1;
  ASSERT_TRUE(shortFile.in.readGroupCode(code));
  EXPECT_EQ(code, 0);
  EXPECT_STREQ(shortFile.in.readString(), "EOF");
}

TEST(DxfInput, GroupCodeLines) {
  struct Case {
    const char* text;
    bool ok;
    int code;
  } cases[] = {
      {"0\n", true, 0},      {"+0\n", true, 0},    {"0x0\n", true, 0}, {"   0\n", true, 0},
      {"010\n", true, 8},    {"0x1A\n", true, 26}, {"-5\n", true, -5}, {"10 more text\n", true, 10},
      {"\n", false, 0},      {"abc\n", false, 0},  {"0x\n", false, 0}, {"99999999999\n", false, 0},
      {"\t 7\r\n", true, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Reader r(std::string(c.text) + "X\n");
    int code = -99;
    EXPECT_EQ(r.in.readGroupCode(code), c.ok);
    if (c.ok) {
      EXPECT_EQ(code, c.code);
      EXPECT_STREQ(r.in.readString(), "X");  // the rest of the code line was skipped
    }
  }
}

TEST(DxfInput, IntegerTextLongerThanItsBufferFailsWithoutOverflow) {
  Reader r(std::string(2000, '1') + "\n");
  int code;
  EXPECT_FALSE(r.in.readGroupCode(code));
}

TEST(DxfInput, ValueKindsAndRanges) {
  struct Case {
    int code;
    const char* text;
    bool ok;
    const char* value;
  } cases[] = {
      {280, "127", true, "127"},
      {280, "200", false, ""},
      {70, "-32768", true, "-32768"},
      {70, "40000", false, ""},
      {90, "2147483647", true, "2147483647"},
      {90, "2147483648", false, ""},
      {1040, "1e39", false, ""},
      {1040, "3.5", true, "3.5"},
      {10, "1e39", true, "1e+39"},
      {10, "1.5e", false, ""},
      {10, ".5", true, "0.5"},
      {10, "5.", true, "5"},
      {10, "-0.1", true, "-0.1"},
      {10, "1e999", false, ""},
      {10, "nan", false, ""},
      {10, "445123.456", true, "445123.456"},
      {10, "  +2E3  trailing", true, "2000"},
      {10, "1.5e400", false, ""},
      {10, "-2.5E+999", false, ""},
      {10, "1.5e-400", true, "0"},
      {1041, "1.5e", true, "1.5e"},  // extended-data reals other than 1040 are kept as text
  };
  // A decimal-comma locale changes nothing (when the machine has one).
  std::setlocale(LC_NUMERIC, "es_ES.UTF-8");
  struct RestoreLocale {
    ~RestoreLocale() { std::setlocale(LC_NUMERIC, "C"); }
  } restore;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + " " + c.text);
    Reader r(std::to_string(c.code) + "\n" + c.text + "\n");
    int code;
    ASSERT_TRUE(r.in.readGroupCode(code));
    dxfRecordValue v;
    int kind = dxfRecord::getValueType(code);
    bool ok = dxfRecord::readRecordValue(r.in, code, v);
    EXPECT_EQ(ok, c.ok);
    if (ok && c.ok) {
      EXPECT_EQ(valueText(kind, v), c.value);
    }
  }
}

TEST(DxfInput, StringValues) {
  struct Case {
    std::string text;
    std::string value;
  } cases[] = {
      {"\n", ""},  // an empty line is an empty string
      {"   lead and trail  \n", "lead and trail  "},
      {"crlf\r\n", "crlf"},
      {"lone cr\r", "lone cr"},
      {"cr cr lf\r\r\n", "cr cr lf"},
      {std::string("zero\0rest", 9) + "\n", "zero"},
      {"\xEF\xBB\xBF\n", "\xEF\xBB\xBF"},  // a byte-order mark is only skipped at the file's start
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Reader r("1\n" + c.text + "2\nnext\n");
    int code;
    ASSERT_TRUE(r.in.readGroupCode(code));
    const char* s = r.in.readString();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(std::string(s), c.value);
    ASSERT_TRUE(r.in.readGroupCode(code));
    EXPECT_EQ(code, 2);
    EXPECT_STREQ(r.in.readString(), "next");
  }
}

TEST(DxfInput, LongValueLineIsCutAndTheNextLineIsTheNextCode) {
  Reader r("1\n" + std::string(5000, 'a') + "\n5\nAB\n");
  int code;
  ASSERT_TRUE(r.in.readGroupCode(code));
  EXPECT_EQ(std::string(r.in.readString()), std::string(4096, 'a'));
  ASSERT_TRUE(r.in.readGroupCode(code));
  EXPECT_EQ(code, 5);
  EXPECT_STREQ(r.in.readString(), "AB");
  EXPECT_EQ(r.in.getLineNumber(), 4);
}

// The limit counts the text's characters, not the bytes of its UTF-8 line: a long text
// written to a UTF-8 drawing reads back whole, and a longer one is cut where a
// Windows-1252 drawing cuts it.
TEST(DxfInput, LongUtf8LineIsCutByCharacters) {
  const std::string e = "\xC3\xA9", euro = "\xE2\x82\xAC";
  struct Case {
    std::string line, value;
  };
  const Case cases[] = {
      {std::string(4095, 'a') + euro, std::string(4095, 'a') + "\x80"},
      {[&] {
         std::string s;
         for (int i = 0; i < 4096; ++i) s += euro;
         return s;
       }(),
       std::string(4096, '\x80')},
      {[&] {
         std::string s;
         for (int i = 0; i < 5000; ++i) s += e;
         return s;
       }(),
       std::string(4096, '\xE9')},
  };
  for (const Case& c : cases) {
    Reader r("9\n$ACADVER\n1\nAC1027\n1\n" + c.line + "\n5\nAB\n");
    int code;
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(r.in.readGroupCode(code) && r.in.readString());
    ASSERT_TRUE(r.in.readGroupCode(code));
    const std::string value = r.in.readString();
    EXPECT_TRUE(value == c.value) << "read " << value.size() << " characters, not " << c.value.size();
    ASSERT_TRUE(r.in.readGroupCode(code));
    EXPECT_EQ(code, 5);
    EXPECT_STREQ(r.in.readString(), "AB");
  }
}

TEST(DxfInput, EndOfFileInsideValues) {
  Reader noValue("1\n");
  int code;
  ASSERT_TRUE(noValue.in.readGroupCode(code));
  EXPECT_EQ(noValue.in.readString(), nullptr);

  Reader cut("1\nno line end");
  ASSERT_TRUE(cut.in.readGroupCode(code));
  EXPECT_STREQ(cut.in.readString(), "no line end");

  Reader number("10\n");
  ASSERT_TRUE(number.in.readGroupCode(code));
  double d;
  EXPECT_FALSE(number.in.readDouble(d));
}

TEST(DxfInput, CommentsAreSkippedInAscii) {
  Reader r("999\nfirst\n999\nsecond\n  0\nSECTION\n999\nthird\n2\nX\n");
  int code;
  ASSERT_TRUE(r.in.readGroupCode(code));
  EXPECT_EQ(code, 0);
  EXPECT_STREQ(r.in.readString(), "SECTION");
  ASSERT_TRUE(r.in.readGroupCode(code));
  EXPECT_EQ(code, 2);
  EXPECT_EQ(r.in.getLineNumber(), 9);
}

// Where the caller keeps comments (the drawing's top level) they come to it from ASCII
// and binary files alike; elsewhere both skip them.
TEST(DxfInput, CommentsComeOnlyWhereTheCallerKeepsThem) {
  const std::string ascii = "999\nfirst\n  0\nSECTION\n";
  const std::string binary = binaryHeader + le16(999) + str0("first") + le16(0) + str0("SECTION");
  for (const std::string& bytes : {ascii, binary}) {
    for (bool keep : {false, true}) {
      Reader r(bytes);
      r.in.setCommentsToCaller(keep);
      int code;
      ASSERT_TRUE(r.in.readGroupCode(code));
      if (keep) {
        EXPECT_EQ(code, 999);
        EXPECT_STREQ(r.in.readString(), "first");
        ASSERT_TRUE(r.in.readGroupCode(code));
      }
      EXPECT_EQ(code, 0);
      EXPECT_STREQ(r.in.readString(), "SECTION");
    }
  }
}

TEST(DxfInput, PutBackGroupCode) {
  Reader r("5\nA\n");
  int code;
  r.in.putBackGroupCode(42);
  ASSERT_TRUE(r.in.readGroupCode(code));
  EXPECT_EQ(code, 42);
  ASSERT_TRUE(r.in.readGroupCode(code));
  EXPECT_EQ(code, 5);
}

TEST(DxfInput, ByteOrderMarkBeforeAsciiIsSkipped) {
  Reader r("\xEF\xBB\xBF  0\nEOF\n");
  int code;
  ASSERT_TRUE(r.in.readGroupCode(code));
  EXPECT_EQ(code, 0);
  EXPECT_STREQ(r.in.readString(), "EOF");
}

TEST(DxfInput, ReadsAcrossBufferRefills) {
  // Values that straddle the 64 KiB buffer boundary, and a "0x" put back across it.
  std::string body = "1\n" + std::string(65536 - 4, 'a') + "\n10\n0.25\n";
  Reader r(body);
  int code;
  ASSERT_TRUE(r.in.readGroupCode(code));
  EXPECT_EQ(std::strlen(r.in.readString()), 4096u);
  ASSERT_TRUE(r.in.readGroupCode(code));
  EXPECT_EQ(code, 10);
  double d;
  ASSERT_TRUE(r.in.readDouble(d));
  EXPECT_EQ(d, 0.25);
  for (int shift = 0; shift < 4; ++shift) {
    std::string s(65536 - 2 - shift, ' ');
    s = "1\n" + s.substr(2) + "\n0x\n";
    Reader q(s);
    ASSERT_TRUE(q.in.readGroupCode(code));
    ASSERT_NE(q.in.readString(), nullptr);
    EXPECT_FALSE(q.in.readGroupCode(code));
  }
}

TEST(DxfInput, BinaryWithTwoByteCodes) {
  std::string b = binaryHeader;
  b += le16(0) + str0("SECTION") + le16(5) + str0("1A") + le16(10) + le64(445123.456);
  b += le16(70) + le16(-3) + le16(90) + le32(123456) + le16(280) + le16(5);
  b += le16(290) + std::string(1, '\1') + le16(160) + le64(0) + le16(310) + std::string("\3\x01\xAB\xFF", 4);
  b += le16(1041) + le64(2.5) + le16(999) + str0("comment") + le16(0) + str0("EOF");
  Reader r(b);
  ASSERT_TRUE(r.opened);
  EXPECT_TRUE(r.in.isBinary());
  bool ok = false;
  auto g = readGroups(r.in, ok);
  ASSERT_TRUE(ok);
  std::vector<Group> expected = {
      {0, dxfStringValue, "SECTION"}, {5, dxfStringValue, "1A"},     {10, dxfDoubleValue, "445123.456"},
      {70, dxfInt16Value, "-3"},      {90, dxfInt32Value, "123456"}, {280, dxfInt8Value, "5"},
      {290, dxfStringValue, "1"},     {160, dxfStringValue, "0"},    {310, dxfHexValue, "01ABFF"},
      {1041, dxfStringValue, "2.5"},  {0, dxfStringValue, "EOF"},  // the comment skipped, as in ASCII
  };
  EXPECT_EQ(g, expected);
  EXPECT_EQ(r.in.getLineNumber(), static_cast<int>(b.size()));  // bytes consumed
}

TEST(DxfInput, BinaryWithOneByteCodesAndEscapedCodes) {
  std::string b = binaryHeader;
  b += std::string(1, '\0') + str0("SECTION") + std::string(1, '\2') + str0("ENTITIES");
  b += std::string("\xFF", 1) + le16(1001) + str0("APP");  // 255: a 16-bit code follows
  b += std::string("\xFF", 1) + le16(1071) + le32(-7);
  b += std::string(1, '\0') + str0("EOF");
  Reader r(b);
  ASSERT_TRUE(r.in.isBinary());
  bool ok = false;
  auto g = readGroups(r.in, ok);
  ASSERT_TRUE(ok);
  std::vector<Group> expected = {
      {0, dxfStringValue, "SECTION"}, {2, dxfStringValue, "ENTITIES"}, {1001, dxfStringValue, "APP"},
      {1071, dxfInt32Value, "-7"},    {0, dxfStringValue, "EOF"},
  };
  EXPECT_EQ(g, expected);
}

TEST(DxfInput, BinaryFailuresAreCleanAndLineBreaksStayInsideStrings) {
  // A truncated double, and a truncated header.
  Reader cut(binaryHeader + le16(0) + str0("SECTION") + le16(10) + "\1\2\3");
  bool ok = true;
  readGroups(cut.in, ok);
  EXPECT_FALSE(ok);
  Reader header(std::string("AutoCAD Binary DXF\r\n"));
  int code;
  EXPECT_FALSE(header.in.readGroupCode(code));
  // A line feed inside a binary string belongs to the string.
  Reader lf(binaryHeader + le16(0) + str0("X") + le16(1) + str0("two\nlines") + le16(0) + str0("EOF"));
  auto g = readGroups(lf.in, ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(g[1].text, "two\nlines");
}

TEST(DxfInput, BinaryValuesAcrossBufferRefills) {
  // A string longer than a line may be, ending at every offset around the 64 KiB buffer
  // boundary, so that the code, real and string after it are cut by the boundary; then a
  // last string the file ends inside. Bytes are counted as consumed.
  for (int shift = 0; shift < 16; ++shift) {
    SCOPED_TRACE(shift);
    std::string b = binaryHeader + le16(0) + str0("SECTION") + le16(1);
    b += str0(std::string(65536 - shift - b.size() - 1, 'x'));
    b += le16(10) + le64(-0.25) + le16(1) + str0("abc") + le16(1) + "end";
    Reader r(b);
    bool ok = false;
    auto g = readGroups(r.in, ok);
    ASSERT_EQ(g.size(), 5u);
    EXPECT_EQ(g[1].text, std::string(dxfInput::maxStringLength, 'x'));
    EXPECT_EQ(g[2].text, "-0.25");
    EXPECT_EQ(g[3].text, "abc");
    EXPECT_EQ(g[4].text, "end");
    EXPECT_EQ(r.in.getLineNumber(), static_cast<int>(b.size()));
  }
}

TEST(DxfInput, ProgressCallbackCanAbort) {
  std::string text;
  for (int i = 0; i < 3000; ++i) text += "1\nsome value text\n";
  text += "0\nEOF\n";
  struct Log {
    std::vector<float> positions;
    int stopAfter;
  } log{{}, 3};
  auto cb = [](float position, void* user) -> int {
    auto* l = static_cast<Log*>(user);
    l->positions.push_back(position);
    return static_cast<int>(l->positions.size()) < l->stopAfter;
  };
  Reader r(text);
  r.in.setCallback(cb, &log);
  bool ok = true;
  readGroups(r.in, ok);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(r.in.isAborted());
  ASSERT_EQ(log.positions.size(), 3u);
  EXPECT_GT(log.positions[1], log.positions[0] + 0.01f);
  EXPECT_LT(log.positions[2], 1.0f);
}

TEST(DxfOutput, Formats) {
  TempDir dir;
  const std::string path = dir.file("out.dxf");
  dxfOutput out;
  ASSERT_TRUE(out.openFile(path.c_str()));
  EXPECT_TRUE(out.writeGroupCode(5));
  EXPECT_TRUE(out.writeGroupCode(1001));
  EXPECT_TRUE(out.writeInt16(-3));
  EXPECT_TRUE(out.writeInt8(7));
  EXPECT_TRUE(out.writeDouble(1234567));
  EXPECT_TRUE(out.writeDouble(445123.456));
  EXPECT_TRUE(out.writeDouble(0.1));
  EXPECT_TRUE(out.writeDouble(-0.0));
  EXPECT_TRUE(out.writeDouble(1e-7));
  EXPECT_TRUE(out.writeString(nullptr));
  EXPECT_TRUE(out.writeString("a\nb"));
  EXPECT_FALSE(std::filesystem::exists(path));  // only put in place when closed
  EXPECT_TRUE(out.close());
  EXPECT_EQ(comun::Lee(path),
            "  5\n1001\n    -3\n     7\n1234567\n445123.456\n0.1\n0\n1e-07\n\na\\U+000Ab\n");
}

// Every text the reader can give (a binary drawing keeps leading blanks and line breaks;
// "\U+XXXX" escapes are decoded) is written so that it reads back the same, in a
// Windows-1252 and in a UTF-8 drawing; what needs no escape is written as it is.
TEST(DxfOutput, TextsReadBackAsTheyWere) {
  struct Case {
    std::string text;
    const char* line;
  };
  const Case cases[] = {
      {"Sala", "Sala"},
      {" Sala", "\\U+0020Sala"},
      {"\vD", "\\U+000BD"},
      {"\t\t x ", "\\U+0009\t x "},  // only the first blank: the rest is read as it is
      {"a\nb\rc", "a\\U+000Ab\\U+000Dc"},
      {"\\U+0041", "\\U+005CU+0041"},
      {"\\u+00e9\\\\U+0020", "\\U+005Cu+00e9\\\\U+005CU+0020"},
      {"\\U+4E00 \\U+0000 \\U+12 \\P\\", "\\U+4E00 \\U+0000 \\U+12 \\P\\"},  // nothing decodes these
      {"Sal\xF3n \xE9", nullptr},
      {"", ""},
      {std::string(4096, '\n'), nullptr},  // the longest text, each character escaped
  };
  // A version is written in the text mode before it and names the mode after it, whatever
  // it holds.
  for (const char* version : {"AC1015", "AC1021", "AC10\xCF\xC5", "AC\n", " AC1021"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(version) + " [" + c.text.substr(0, 40) + "]");
      TempDir dir;
      const std::string path = dir.file("t.dxf");
      ASSERT_TRUE(writeGroups(path, {{9, dxfStringValue, "$ACADVER"},
                                     {1, dxfStringValue, version},
                                     {1, dxfStringValue, c.text},
                                     {0, dxfStringValue, "EOF"}}));
      bool ok = false;
      auto g = readGroupsOfFile(path, ok);
      ASSERT_TRUE(ok);
      ASSERT_EQ(g.size(), 4u);
      EXPECT_EQ(g[1].text, version);
      EXPECT_EQ(g[2].text, c.text);
      if (c.line) {
        EXPECT_NE(comun::Lee(path).find(std::string("\n") + c.line + "\n  0\nEOF\n"), std::string::npos);
      }
    }
  }
}

TEST(DxfOutput, FailedWriteLeavesTheOldFile) {
  namespace fs = std::filesystem;
  TempDir dir;
  const std::string path = dir.file("good.dxf");
  writeFile(path, "old contents\n");
  const fs::perms mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  fs::permissions(path, mode);
  auto unchanged = [&] {
    EXPECT_EQ(comun::Lee(path), "old contents\n");
    EXPECT_EQ(fs::status(path).permissions(), mode);
    // no temporary file left behind
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
  };
  {  // marked failed
    dxfOutput out;
    ASSERT_TRUE(out.openFile(path.c_str()));
    out.writeGroupCode(0);
    out.markFailed();
    EXPECT_FALSE(out.close());
  }
  unchanged();
  {  // never closed: an early return of the caller
    dxfOutput out;
    ASSERT_TRUE(out.openFile(path.c_str()));
    EXPECT_TRUE(out.writeGroupCode(0));
    EXPECT_TRUE(out.writeString("EOF"));
  }
  unchanged();
  {  // the disk takes no more: the writes fail
    dxfOutput out;
    ASSERT_TRUE(out.openFile(path.c_str()));
    LimiteEscritura limit(4096);
    ASSERT_TRUE(limit.activo());
    bool wrote = true;
    for (int i = 0; i < 200000 && wrote; ++i) wrote = out.writeGroupCode(999) && out.writeString("x");
    EXPECT_FALSE(out.close());
  }
  unchanged();
  dxfOutput nowhere;
  EXPECT_FALSE(nowhere.openFile((dir.path() + "/missing/x.dxf").c_str()));
  // A good write replaces the file and keeps its permission bits.
  dxfOutput out;
  ASSERT_TRUE(out.openFile(path.c_str()));
  EXPECT_TRUE(out.writeGroupCode(0) && out.writeString("EOF"));
  EXPECT_TRUE(out.close());
  EXPECT_EQ(comun::Lee(path), "  0\nEOF\n");
  EXPECT_EQ(fs::status(path).permissions(), mode);
}

// A drawing whose write fails part-way (the disk takes no more after 4 KB; more than the
// output holds before it writes) says why, and the file it was to replace stays.
TEST(DxfOutput, FailedDrawingWriteSaysWhyAndLeavesTheOldFile) {
  namespace fs = std::filesystem;
  std::string text = "  0\nSECTION\n  2\nENTITIES\n";
  for (int i = 0; i < 40000; ++i)
    text += "  0\nPOINT\n  8\n0\n 10\n" + std::to_string(i) + "\n 20\n1\n 30\n0\n";
  text += "  0\nENDSEC\n  0\nEOF\n";
  DrawingFile d(text);
  ASSERT_TRUE(d.ok) << d.result.mensaje;
  const std::string path = d.dir.file("good.dxf");
  writeFile(path, "old contents\n");
  dxfOutput out;
  ASSERT_TRUE(out.openFile(path.c_str()));
  plataforma::Resultado written;
  {
    LimiteEscritura limit(4096);
    ASSERT_TRUE(limit.activo());
    written = d.model.write(out);
    EXPECT_FALSE(out.close());
  }
  EXPECT_FALSE(written);
  EXPECT_NE(written.mensaje.find(std::strerror(EFBIG)), std::string::npos) << written.mensaje;
  EXPECT_EQ(out.error(), written.mensaje);
  EXPECT_EQ(comun::Lee(path), "old contents\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(d.dir.path()), fs::directory_iterator()), 2);  // and in.dxf
  // An output that was never opened takes nothing: that is said too.
  dxfOutput closed;
  const plataforma::Resultado nowhere = d.model.write(closed);
  EXPECT_FALSE(nowhere);
  EXPECT_EQ(nowhere.mensaje, "escritura interrumpida");
}

TEST(DxfOutput, ProgressEveryTwoHundredFiftySixCodesAndAbort) {
  TempDir dir;
  dxfOutput out;
  ASSERT_TRUE(out.openFile(dir.file("p.dxf").c_str()));
  std::vector<float> seen;
  out.setCallback(
      1024,
      [](float p, void* u) -> int {
        auto* v = static_cast<std::vector<float>*>(u);
        v->push_back(p);
        return v->size() < 3;
      },
      &seen);
  int written = 0;
  while (out.writeGroupCode(0)) ++written;
  EXPECT_EQ(seen, (std::vector<float>{0.0f, 0.25f, 0.5f}));
  EXPECT_EQ(written, 513);  // the code of the aborting call is still written
  EXPECT_FALSE(out.close());
}
