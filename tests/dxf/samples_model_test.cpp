// Real files from other programs read into a model and written back: the second
// generation equals the first byte for byte, and an independent reader accepts the output.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>

#include "dxf/dxfModel.h"
#include "dxf_test_util.h"

using namespace dxftest;

namespace {

bool readModel(const std::string& path, dxfModel& model) {
  dxfInput in;
  if (!in.openFile(path.c_str())) return false;
  return model.read(in);
}

bool writeModel(const std::string& path, dxfModel& model) {
  dxfOutput out;
  if (!out.openFile(path.c_str())) return false;
  bool ok = model.write(out);
  return out.close() && ok;
}

}  // namespace

TEST(DxfSamplesModel, EveryReadableSampleRoundTripsStablyAndOpensElsewhere) {
  auto files = sampleFiles();
  if (files.empty()) GTEST_SKIP() << "no sample folder at " << SAMPLES_DIR;
  TempDir tmp;
  int written = 0;
  std::string pairs;  // original and written copy, for the independent reader
  for (const std::string& path : files) {
    SCOPED_TRACE(path);
    dxfModel model;
    testing::internal::CaptureStderr();
    bool ok = readModel(path, model);
    std::string messages = testing::internal::GetCapturedStderr();
    if (!ok) {
      std::printf("not read: %s: %s", path.c_str(), messages.c_str());
      continue;
    }
    const std::string first = tmp.file("gen1_" + std::to_string(written) + ".dxf");
    ASSERT_TRUE(writeModel(first, model));
    dxfModel again;
    ASSERT_TRUE(readModel(first, again));
    const std::string second = tmp.file("gen2.dxf");
    ASSERT_TRUE(writeModel(second, again));
    ASSERT_EQ(comun::Lee(first), comun::Lee(second));
    pairs += " '" + path + "' '" + first + "'";
    ++written;
  }
  EXPECT_GT(written, 80);
  // The two files meant for recovery (cut off, broken TABLES) are the only ones refused.
  EXPECT_EQ(written, static_cast<int>(files.size()) - 2);

  const std::string python = "/usr/bin/python3";
  // The round trip above has run; without the outside reader its check is reported as
  // skipped, not passed.
  if (!std::filesystem::exists(python)) GTEST_SKIP() << "independent reader check: " << python << " missing";
  const std::string report = tmp.file("ezdxf.txt");
  const std::string command =
      python + " '" + SOURCE_DIR + "/tests/dxf/ezdxf_check.py'" + pairs + " > '" + report + "' 2>&1";
  int status = std::system(command.c_str());
  int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (code == 2) GTEST_SKIP() << "independent reader check: python3-ezdxf is not installed";
  EXPECT_EQ(code, 0) << comun::Lee(report);
}
