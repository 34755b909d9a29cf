// Real files from other programs, each read once into a model: the entities the library
// reads agree with those of an independent reader (ezdxf), by type and layer, and in their
// coordinates; the floor plans read completely; what is written reads back to the same
// entities and bytes, and opens in the independent reader.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "dxf/entities/dxfEntities.h"
#include "dxf_test_util.h"
#include "entidades_util.h"
#include "os/codepage.h"

using namespace dxftest;

namespace {

struct Seen {
  std::map<std::string, int> counts;                   // "TYPE\tlayer" → number
  std::map<std::string, std::vector<double>> numbers;  // handle → geometry
  std::map<std::string, std::string> texts;            // handle → MTEXT text (UTF-8)
};

std::vector<std::string> split(const std::string& line) {
  std::vector<std::string> f;
  std::stringstream ss(line);
  std::string part;
  while (std::getline(ss, part, '\t')) f.push_back(part);
  return f;
}

std::string fromHex(const std::string& hex) {
  std::string s;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    s += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return s;
}

// The same numbers the independent reader lists.
std::vector<double> geometry(dxfEntity* e) {
  std::vector<double> v;
  auto point = [&](const dxfVec3f& p) { v.insert(v.end(), {p.x, p.y, p.z}); };
  if (e->isOfType(dxfLineType)) {
    auto* l = static_cast<dxfLine*>(e);
    point(l->getCoords(0)), point(l->getCoords(1));
  } else if (e->isOfType(dxfCircleType)) {
    auto* c = static_cast<dxfCircle*>(e);
    point(c->getCenter()), v.push_back(c->getRadius());
  } else if (e->isOfType(dxfArcType)) {
    auto* a = static_cast<dxfArc*>(e);
    point(a->getCenter()), v.insert(v.end(), {a->getRadius(), a->getStartAngle(), a->getEndAngle()});
  } else if (e->isOfType(dxfPointType)) {
    point(static_cast<dxfPoint*>(e)->getCoords());
  } else if (e->isOfType(dxfLWPolylineType)) {
    auto* p = static_cast<dxfLWPolyline*>(e);
    for (int i = 0; i < p->getNumVertices(); ++i) v.insert(v.end(), {p->getXCoords()[i], p->getYCoords()[i]});
  } else if (e->isOfType(dxfMtextType)) {
    point(*static_cast<dxfMtext*>(e)->getCoords(0));
  }
  return v;
}

// The whole text of an MTEXT as the library gives it: its chunks, then its last part.
std::string wholeText(dxfMtext* m) { return m->getWholeText(); }

Seen fromModel(const dxfModel& model) {
  Seen seen;
  auto* section = static_cast<dxfEntitiesSection*>(model.sectionByName("ENTITIES"));
  for (int i = 0; section && i < section->getNumEntities(); ++i) {
    dxfEntity* e = section->getEntity(i);
    const std::string type = e->getEntityName();
    ++seen.counts[type + "\t" + plataforma::Cp1252AUtf8(e->getLayerName())];
    const char* h = e->getHandle();
    if (!h) continue;
    seen.numbers[h] = geometry(e);
    if (e->isOfType(dxfMtextType))
      seen.texts[h] = plataforma::Cp1252AUtf8(wholeText(static_cast<dxfMtext*>(e)));
  }
  return seen;
}

bool readModel(const std::string& path, dxfModel& model) {
  dxfInput in;
  if (!in.openFile(path.c_str())) return false;
  testing::internal::CaptureStderr();
  bool ok = model.read(in).correcto;
  testing::internal::GetCapturedStderr();
  return ok;
}

bool writeModel(const std::string& path, dxfModel& model) {
  dxfOutput out;
  if (!out.openFile(path.c_str())) return false;
  const bool ok = model.write(out).correcto;
  return out.close() && ok;
}

bool close(double a, double b) {
  return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::max(std::fabs(a), std::fabs(b)));
}

}  // namespace

// Every sample is read into a model once: its entities agree with the independent
// reader's; what is written reads back to the same entities and, written again, to the
// same bytes; the independent reader opens what was written. The two files meant for
// recovery (cut off, broken TABLES) are the only ones refused. One test per sample
// folder, so that they run side by side.
class DxfSamples : public ::testing::TestWithParam<const char*> {};

TEST_P(DxfSamples, EachReadOnceAgreesRoundTripsStablyAndOpensElsewhere) {
  std::vector<std::string> files;
  const std::string folder = std::string("/dxf/") + GetParam() + "/";
  for (const std::string& f : sampleFiles())
    if (f.find(folder) != std::string::npos) files.push_back(f);
  if (files.empty()) GTEST_SKIP() << "no sample folder at " << SAMPLES_DIR << folder;
  TempDir tmp;
  const std::string python = "/usr/bin/python3";
  const bool conPython = std::filesystem::exists(python);
  bool conEzdxf = false;
  std::map<std::string, Seen> independent;
  if (conPython) {
    std::string command = python + " '" + SOURCE_DIR + "/tests/dxf/ezdxf_entities.py'";
    for (const auto& f : files) command += " '" + f + "'";
    command += " > '" + tmp.file("ezdxf.txt") + "' 2>/dev/null";
    const int status = std::system(command.c_str());
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    conEzdxf = code != 2;
    if (conEzdxf) {
      ASSERT_EQ(code, 0);
    }
    std::ifstream in(tmp.file("ezdxf.txt"), std::ios::binary);
    std::string line;
    Seen* current = nullptr;
    while (std::getline(in, line)) {
      auto f = split(line);
      if (f.size() >= 2 && f[0] == "F") {
        current = &independent[f[1]];
        continue;
      }
      if (!current) continue;
      if (f.size() == 3 && f[0] == "C") {
        ++current->counts[f[1] + "\t" + f[2]];
        continue;
      }
      if (f.size() < 3) continue;
      std::vector<double> v;
      for (size_t i = 3; i < f.size(); ++i) {
        if (f[i][0] == 'T') current->texts[f[2]] = fromHex(f[i].substr(1));
        else v.push_back(std::stod(f[i]));
      }
      current->numbers[f[2]] = v;
    }
  }

  int written = 0, compared = 0, refused = 0;
  std::string pairs;  // original and written copy, for the independent reader
  for (const std::string& path : files) {
    SCOPED_TRACE(path);
    dxfModel model;
    if (!readModel(path, model)) {
      EXPECT_NE(path.find("_recover0"), std::string::npos) << "not read";
      ++refused;
      continue;
    }
    const Seen ours = fromModel(model);
    if (auto it = independent.find(path); it != independent.end()) {
      ++compared;
      EXPECT_EQ(ours.counts, it->second.counts);
      const bool plan = path.find("/floorplans/") != std::string::npos;
      for (const auto& [handle, numbers] : it->second.numbers) {
        auto mine = ours.numbers.find(handle);
        if (mine == ours.numbers.end() || numbers.empty()) continue;
        ASSERT_EQ(mine->second.size(), numbers.size()) << handle;
        for (size_t i = 0; i < numbers.size(); ++i)
          EXPECT_TRUE(close(mine->second[i], numbers[i])) << handle << " " << i;
      }
      if (plan) {
        for (const auto& [handle, text] : it->second.texts) EXPECT_EQ(ours.texts.at(handle), text) << handle;
      }
    }
    // What is written reads back to the same entities, and is written again the same.
    const std::string first = tmp.file("gen1_" + std::to_string(written) + ".dxf");
    ASSERT_TRUE(writeModel(first, model));
    dxfModel again;
    ASSERT_TRUE(readModel(first, again));
    const Seen back = fromModel(again);
    EXPECT_EQ(back.counts, ours.counts);
    EXPECT_EQ(back.numbers, ours.numbers);
    EXPECT_EQ(back.texts, ours.texts);
    const std::string second = tmp.file("gen2.dxf");
    ASSERT_TRUE(writeModel(second, again));
    ASSERT_EQ(comun::Lee(first), comun::Lee(second));
    pairs += " '" + path + "' '" + first + "'";
    ++written;
  }
  EXPECT_EQ(refused, std::string(GetParam()) == "conformance" ? 2 : 0);

  // The round trip above has run; without the outside reader its checks are reported as
  // skipped, not passed.
  if (!conPython) GTEST_SKIP() << "independent reader checks: " << python << " missing";
  if (!conEzdxf) GTEST_SKIP() << "independent reader checks: python3-ezdxf is not installed";
  EXPECT_GE(compared * 5, written * 4);  // the independent reader reads at least four in five
  const std::string report = tmp.file("ezdxf.txt");
  const std::string command =
      python + " '" + SOURCE_DIR + "/tests/dxf/ezdxf_check.py'" + pairs + " > '" + report + "' 2>&1";
  const int status = std::system(command.c_str());
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0) << comun::Lee(report);
}

INSTANTIATE_TEST_SUITE_P(Carpetas, DxfSamples, ::testing::Values("conformance", "floorplans", "parser-tests"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                           std::string n = i.param;
                           for (char& c : n)
                             if (c == '-') c = '_';
                           return n;
                         });
