// Real files from other programs: every one reads to its EOF as a stream of group codes,
// and the stream written back as ASCII reads again to the same codes and values.
#include <gtest/gtest.h>

#include "dxf_test_util.h"

using namespace dxftest;

namespace {
bool isKnownBroken(const std::string& path) {
  // Cut off after its last ENDSEC: no EOF.
  return path.find("recover01") != std::string::npos;
}
}  // namespace

TEST(DxfSamplesStream, EverySampleReadsToEofAndRoundTripsAsAscii) {
  auto files = sampleFiles();
  if (files.empty()) GTEST_SKIP() << "no sample folder at " << SAMPLES_DIR;
  TempDir tmp;
  int binaries = 0;
  for (const std::string& path : files) {
    SCOPED_TRACE(path);
    dxfInput in;
    ASSERT_TRUE(in.openFile(path.c_str()));
    bool ok = false;
    auto groups = readGroups(in, ok);
    if (isKnownBroken(path)) {
      EXPECT_FALSE(ok);
      EXPECT_GT(in.getLineNumber(), 0);
      continue;
    }
    ASSERT_TRUE(ok) << "stopped at line " << in.getLineNumber();
    binaries += in.isBinary();
    const std::string copy = tmp.file("copy.dxf");
    ASSERT_TRUE(writeGroups(copy, groups));
    bool ok2 = false;
    auto again = readGroupsOfFile(copy, ok2);
    ASSERT_TRUE(ok2);
    ASSERT_EQ(groups.size(), again.size());
    for (size_t i = 0; i < groups.size(); ++i)
      ASSERT_EQ(groups[i], again[i]) << "group " << i << " code " << groups[i].code;
  }
  EXPECT_GE(binaries, 4);  // R12, R13, R14 and R2000 binary files are among the samples
}

TEST(DxfSamplesStream, TrashBeyondEofIsNeverRead) {
  const std::string path =
      std::string(SAMPLES_DIR) + "/dxf/conformance/integration_tests_data_R12_with_trash_beyond_EOF.dxf";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "sample missing: " << path;
  bool ok = false;
  auto groups = readGroupsOfFile(path, ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(groups.back().text, "EOF");
}
