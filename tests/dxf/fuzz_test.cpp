// Randomly mutated copies of the sample files must never make the reader misbehave: every
// one ends in a clean success or failure (the sanitizers watch the rest). Bounded in count
// so that the suite stays fast and every run reads the same copies.
#include <gtest/gtest.h>

#include <random>

#include "dxf/dxfModel.h"
#include "dxf_test_util.h"

using namespace dxftest;

namespace {

std::string mutate(std::string data, std::mt19937& rng) {
  auto pick = [&](size_t n) { return n ? std::uniform_int_distribution<size_t>(0, n - 1)(rng) : 0; };
  int edits = 1 + static_cast<int>(pick(8));
  static const char* tokens[] = {"\n",      "\r",        "0\n",      "999\n", "-1\n", "0x7FFFFFFF\n",
                                 "1e999\n", "SECTION\n", "ENDSEC\n", "EOF\n", "5\n",  "1001\n"};
  for (int e = 0; e < edits && !data.empty(); ++e) {
    size_t at = pick(data.size());
    switch (pick(6)) {
      case 0: data[at] = static_cast<char>(pick(256)); break;
      case 1: data.erase(at, 1 + pick(64)); break;
      case 2: data.insert(at, tokens[pick(sizeof tokens / sizeof *tokens)]); break;
      case 3: data.resize(at); break;
      case 4: {  // copy a run of the file elsewhere
        size_t from = pick(data.size());
        data.insert(at, data.substr(from, 1 + pick(200)));
        break;
      }
      default: data[at] ^= static_cast<char>(1 << pick(8)); break;
    }
  }
  return data;
}

}  // namespace

TEST(DxfFuzz, MutatedSamplesFailCleanly) {
  auto all = sampleFiles();
  if (all.empty()) GTEST_SKIP() << "no sample folder at " << SAMPLES_DIR;
  std::vector<std::string> files;
  for (const auto& f : all)
    if (std::filesystem::file_size(f) <= 200000) files.push_back(comun::Lee(f));
  ASSERT_FALSE(files.empty());
  TempDir dir;
  const std::string path = dir.file("m.dxf");
  std::mt19937 rng(20240601);
  // A bounded number of copies, the same every run: the fuzz targets go on for longer.
  constexpr int COPIAS = 400;
  int runs = 0;
  for (; runs < COPIAS; ++runs) {
    const std::string& base = files[runs % files.size()];
    writeFile(path, mutate(base, rng));
    {
      dxfInput in;
      if (!in.openFile(path.c_str())) continue;
      bool ok;
      readGroups(in, ok, 2000000);
    }
    // The same file into a model, and out again when it was read.
    dxfModel model(runs % 4 == 0);
    dxfInput in;
    in.openFile(path.c_str());
    testing::internal::CaptureStderr();
    bool read = model.read(in).correcto;
    testing::internal::GetCapturedStderr();
    if (read) {
      dxfOutput out;
      ASSERT_TRUE(out.openFile(dir.file("w.dxf").c_str()));
      EXPECT_TRUE(model.write(out));
    }
  }
  EXPECT_EQ(runs, COPIAS);
}
