// Objects of the OBJECTS section: the common part, GROUP, DICTIONARY and its look-ups,
// XRECORD, objects of unknown kind, copies, and what other programs make of them.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>

#include "dxf/dxfModel.h"
#include "dxf/objects/dxfDictionary.h"
#include "dxf/objects/dxfGroup.h"
#include "dxf/objects/dxfObject.h"
#include "dxf/objects/dxfXrecord.h"
#include "dxf/sections/dxfSection.h"
#include "dxf_test_util.h"

using namespace dxftest;

namespace {

// A drawing whose OBJECTS section holds the given text.
std::string withObjects(const std::string& objects) {
  // The given text must consist of whole lines, each ending in a newline, as lines() produces
  // them.
  return lines({"0", "SECTION", "2", "OBJECTS"}) + objects + lines({"0", "ENDSEC", "0", "EOF"});
}

struct Drawing : DrawingFile {
  using DrawingFile::DrawingFile;
  // Objects are counted in reading order, from 0.
  dxfObject* object(int i) { return objects()->getObject(i); }
  // What one object writes, values without the writer's padding of numbers.
  std::string written(dxfObject* o) {
    // The object is written alone to a file in the test directory and read back.
    dxfOutput out;
    EXPECT_TRUE(out.openFile(dir.file("object.txt").c_str()));
    EXPECT_TRUE(o->write(out));
    EXPECT_TRUE(out.close());
    std::string text = comun::Lee(dir.file("object.txt")), clean;
    size_t start = 0;
    while (start < text.size()) {
      // Each line is cut out of the text up to its newline.
      size_t end = text.find('\n', start);
      std::string line = text.substr(start, end - start);
      // Leading blanks are dropped, so "  5" becomes "5". A line with only blanks is left as it
      // is.
      line.erase(0, line.find_first_not_of(' ') == std::string::npos ? 0 : line.find_first_not_of(' '));
      clean += line + "\n";
      start = end + 1;
    }
    return clean;
  }
};

}  // namespace

TEST(DxfObjects, FactoryGivesEachKnownNameItsClass) {
  struct Case {
    const char* name;
    int type;
  };
  // Names are matched with their case, so "group" and any name without a class of its own become
  // unknown objects.
  for (const Case& c :
       {Case{"GROUP", dxfGroupType}, Case{"DICTIONARY", dxfDictionaryType}, Case{"XRECORD", dxfXrecordType},
        Case{"group", dxfUnknownObjectType}, Case{"LAYOUT", dxfUnknownObjectType}}) {
    for (bool pool : {false, true}) {
      dxfMemHandler memory;
      // Each kind is made both from the heap and from a pool.
      dxfObject* o = dxfObject::makeObject(c.name, pool ? &memory : nullptr);
      ASSERT_NE(o, nullptr);
      EXPECT_EQ(o->typeId(), c.type) << c.name;
      EXPECT_TRUE(o->isOfType(dxfObjectType));
      // The object keeps the name it was made with, even when its kind is unknown.
      EXPECT_STREQ(o->getObjectName(), c.name);
      // Each object is destroyed with the same memory handler it was made with.
      dxfDestroy(o, pool ? &memory : nullptr);
    }
  }
}

// Every kind read and written back, from the heap and from a pool: the common part keeps
// its reactors and owner, the own groups come after the subclass marker (written whether
// or not it was read), and XDATA comes last.
TEST(DxfObjects, EachKindIsWrittenAsOtherProgramsExpect) {
  struct Case {
    const char* label;
    std::string in;
    std::string out;
  };
  const Case cases[] = {
      {"reactors and a later owner",
       lines(
           {"0", "ACDBPLACEHOLDER", "5", "1A", "102", "{ACAD_REACTORS", "330", "A", "102", "}", "330", "B"}),
       lines(
           {"0", "ACDBPLACEHOLDER", "5", "1A", "102", "{ACAD_REACTORS", "330", "A", "102", "}", "330", "B"})},
      {"unknown object keeps its markers, second owner and XDATA in place",
       lines({"0", "LAYOUT", "5", "1B", "330", "C", "100", "AcDbPlotSettings", "1", "", "330", "D", "1001",
              "APP", "1000", "x", "100", "AcDbLayout"}),
       lines({"0", "LAYOUT", "5", "1B", "330", "C", "100", "AcDbPlotSettings", "1", "", "330", "D", "1001",
              "APP", "1000", "x", "100", "AcDbLayout"})},
      {"group without markers",
       lines({"0", "GROUP", "5", "1C", "330", "D", "300", "Etiqueta", "70", "1", "71", "1", "340", "2A",
              "340", "2B"}),
       lines({"0", "GROUP", "5", "1C", "330", "D", "100", "AcDbGroup", "300", "Etiqueta", "70", "1", "71",
              "1", "340", "2A", "340", "2B"})},
      {"group with XDATA and an extension dictionary",
       lines({"0",   "GROUP",     "5",    "1D",  "102",  "{ACAD_XDICTIONARY",
              "360", "E1",        "102",  "}",   "330",  "D",
              "100", "AcDbGroup", "300",  "",    "70",   "0",
              "71",  "0",         "1001", "APP", "1070", "3"}),
       lines({"0",   "GROUP",     "5",    "1D",  "102",  "{ACAD_XDICTIONARY",
              "360", "E1",        "102",  "}",   "330",  "D",
              "100", "AcDbGroup", "300",  "",    "70",   "0",
              "71",  "0",         "1001", "APP", "1070", "3"})},
      {"dictionary without markers and an empty owner",
       lines({"0", "DICTIONARY", "5", "C", "330", "", "281", "1", "3", "ACAD_GROUP", "350", "D"}),
       lines({"0", "DICTIONARY", "5", "C", "100", "AcDbDictionary", "281", "1", "3", "ACAD_GROUP", "350",
              "D"})},
      // The empty owner is not written, so the later 330 is the owner when read again.
      {"an empty owner leaves the owner to the next handle outside the braces",
       lines({"0", "LAYOUT", "5", "1F", "102", "{ACAD_REACTORS", "330", "A", "102", "}", "330", "", "100",
              "AcDbPlotSettings", "330", "D", "1", "x"}),
       lines({"0", "LAYOUT", "5", "1F", "102", "{ACAD_REACTORS", "330", "A", "102", "}", "330", "D", "100",
              "AcDbPlotSettings", "1", "x"})},
      {"xrecord with unknown items and data before them",
       lines({"0",    "XRECORD", "5",      "1E", "330",  "E1", "100", "AcDbXrecord", "280", "1", "1001",
              "KEPT", "1",       "VECTOR", "10", "1.5",  "20", "2",   "30",          "0",   "1", "OTRO",
              "70",   "7",       "1",      "",   "1000", "z"}),
       lines({"0",    "XRECORD", "5",      "1E", "330",  "E1", "100", "AcDbXrecord", "280", "1", "1001",
              "KEPT", "1",       "VECTOR", "10", "1.5",  "20", "2",   "30",          "0",   "1", "OTRO",
              "70",   "7",       "1",      "",   "1000", "z"})},
  };
  for (const Case& c : cases) {
    for (bool pool : {false, true}) {
      SCOPED_TRACE(std::string(c.label) + (pool ? " (pool)" : ""));
      Drawing d(withObjects(c.in), pool);
      ASSERT_TRUE(d.ok) << d.messages;
      ASSERT_EQ(d.objects()->getNumObjects(), 1);
      // Only the object is written, without section lines.
      EXPECT_EQ(d.written(d.object(0)), c.out);
      // A copy in another model writes the same.
      dxfModel other(pool);
      dxfObject* copy = d.object(0)->copy(&other);
      ASSERT_NE(copy, nullptr);
      // Blocks of applications the library does not interpret are not copied.
      std::string copied = c.out;
      // Only the case "group with XDATA" has an APP block with a 1070 value. That block ends its
      // text, so erasing from it to the end removes exactly that block. The other blocks do not
      // match, and their expected copy text stays whole.
      if (size_t at = copied.find("1001\nAPP\n1070"); at != std::string::npos) copied.erase(at);
      EXPECT_EQ(d.written(copy), copied);
      // The copy belongs to the second model and is destroyed with that model's memory handler.
      dxfDestroy(copy, other.getMemHandler());
    }
  }
}

TEST(DxfObjects, GroupReadFieldsAndMembers) {
  Drawing d(withObjects(lines({"0",  "GROUP", "5",  "1C", "330", "D",  "100", "AcDbGroup", "300", "Planta 1",
                               "70", "1",     "71", "0",  "340", "2A", "340", "2B",        "340", "2C"})));
  ASSERT_TRUE(d.ok);
  auto* g = static_cast<dxfGroup*>(d.object(0));
  EXPECT_STREQ(g->getDescription(), "Planta 1");
  // Code 70 gives the unnamed flag and code 71 the selectable flag.
  EXPECT_EQ(g->getUnnamed(), 1);
  EXPECT_EQ(g->getSelectable(), 0);
  ASSERT_EQ(g->getNumHandles(), 3);
  EXPECT_STREQ(g->getHandleRecord(2)->getString(), "2C");
  // An index at or past the member count, or below zero, gives null rather than a record.
  EXPECT_EQ(g->getHandleRecord(3), nullptr);
  EXPECT_EQ(g->getHandleRecord(-1), nullptr);
  EXPECT_EQ(g->getNumRecords(), 1);  // only the handle stays a kept record
  EXPECT_STREQ(g->getOwner(), "D");
}

TEST(DxfObjects, NewGroupWritesNoBracesAndItsMembersInOrder) {
  // The drawing is only needed for its output directory and the written() helper.
  Drawing d(withObjects(""));
  dxfGroup g(nullptr);
  g.setDescription("Etiqueta");
  g.setUnnamed(1);
  g.addHandle("2A");
  g.addHandle("2B");
  // The handle is set as a code-5 record, and it is written right after the object name.
  g.setRecord(5, "3F");
  g.setOwner("D");
  EXPECT_EQ(d.written(&g), lines({"0", "GROUP", "5", "3F", "330", "D", "100", "AcDbGroup", "300", "Etiqueta",
                                  "70", "1", "71", "1", "340", "2A", "340", "2B"}));
  dxfGroup fresh(nullptr);
  // An object without handle or owner writes neither. A new group has an empty description,
  // unnamed 0 and selectable 1.
  EXPECT_EQ(d.written(&fresh), lines({"0", "GROUP", "100", "AcDbGroup", "300", "", "70", "0", "71", "1"}));
}

TEST(DxfObjects, DictionaryEntriesAndLookups) {
  Drawing d(withObjects(lines({"0", "DICTIONARY", "5", "C", "330", "0", "100", "AcDbDictionary", "281", "1",
                               "3", "ACAD_GROUP", "350", "D", "3", "ACAD_LAYOUT", "360", "1A"})));
  ASSERT_TRUE(d.ok);
  auto* dict = static_cast<dxfDictionary*>(d.object(0));
  EXPECT_EQ(dict->getNumEntries(), 2);
  const char* value = nullptr;
  ASSERT_TRUE(d.model.findInDictionary(dict, "ACAD_LAYOUT", value));
  EXPECT_STREQ(value, "1A");
  value = "untouched";
  // A missed look-up leaves the out value as it was.
  EXPECT_FALSE(d.model.findInDictionary(dict, "acad_layout", value));
  EXPECT_STREQ(value, "untouched");

  // A name already present adds nothing; a new one appends its 3 and 350 records.
  const int before = dict->getNumRecords();
  // addEntry answers true when it refuses an entry. Here the name is already present, so the
  // record count does not change.
  EXPECT_TRUE(dict->addEntry("ACAD_GROUP", "99", 350));
  EXPECT_EQ(dict->getNumRecords(), before);
  // false means added: the name and its handle become two records at the end, code 3 then code
  // 350.
  EXPECT_FALSE(dict->addEntry("Cocina", "2F", 350));
  ASSERT_EQ(dict->getNumRecords(), before + 2);
  EXPECT_EQ(dict->getRecordByIndex(before)->getGroupCode(), 3);
  EXPECT_EQ(dict->getRecordByIndex(before + 1)->getGroupCode(), 350);
  EXPECT_EQ(dict->getNumEntries(), 3);
  // A handle code that is no handle code is refused rather than written as a broken entry.
  EXPECT_TRUE(dict->addEntry("Salon", "30", 1));
  EXPECT_EQ(dict->getNumRecords(), before + 2);

  // Many entries: the lookup grows and still finds every one; a copy answers the same.
  for (int i = 0; i < 300; ++i) {
    std::string n = "Espacio " + std::to_string(i), h = std::to_string(1000 + i);
    EXPECT_FALSE(dict->addEntry(n.c_str(), h.c_str(), 350));
  }
  dxfModel other;
  auto* copy = static_cast<dxfDictionary*>(dict->copy(&other));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->getNumEntries(), dict->getNumEntries());
  for (dxfDictionary* x : {dict, copy}) {
    for (int i = 0; i < 300; ++i) {
      std::string n = "Espacio " + std::to_string(i), h = std::to_string(1000 + i);
      ASSERT_TRUE(x->findEntry(n.c_str(), value)) << n;
      EXPECT_EQ(h, value);
    }
    ASSERT_TRUE(x->findEntry("Cocina", value));
    EXPECT_STREQ(value, "2F");
  }
  // A copy writes the same as the dictionary it came from.
  EXPECT_EQ(d.written(copy), d.written(dict));
  dxfDestroy(copy, other.getMemHandler());
}

TEST(DxfObjects, DictionaryNameWithoutHandleFailsTheRead) {
  // In the first tail the name is the last record. In the second a code 1 comes where the name's
  // handle was due.
  for (const char* tail : {"3\nHUERFANO\n", "3\nA\n1\nB\n"}) {
    SCOPED_TRACE(tail);
    Drawing d(withObjects(lines({"0", "DICTIONARY", "5", "C", "330", "0"}) + tail));
    EXPECT_FALSE(d.ok);
    // The read reports the expected range of handle codes, then names the object kind that failed.
    EXPECT_NE(d.messages.find("Error en DICTIONARY: esperaba groupCode [330..369]\n"), std::string::npos);
    EXPECT_NE(d.messages.find("error reading object: DICTIONARY."), std::string::npos);
  }
}

TEST(DxfObjects, BrokenObjectsFailWithoutCrashing) {
  // Cut off inside an XDATA block, inside an XRECORD, and a value that is no number.
  for (const std::string& text :
       {lines({"0", "SECTION", "2", "OBJECTS", "0", "GROUP", "5", "1", "1001", "APP", "1070"}),
        lines({"0", "SECTION", "2", "OBJECTS", "0", "XRECORD", "5", "1", "1", "X", "70"}),
        withObjects(lines({"0", "GROUP", "5", "1", "70", "uno"}))}) {
    Drawing d(text);
    EXPECT_FALSE(d.ok);
    EXPECT_NE(d.messages.find("DXF loading failed at line"), std::string::npos);
  }
}

// The way the program files a space's group: a new GROUP given a handle, entered in the
// group dictionary; on writing it belongs to that dictionary, and a repeated name is
// refused.
TEST(DxfObjects, ProgramGroupsInTheTemplateOpenElsewhere) {
  // The template file is read from the source tree.
  const std::string templatePath = std::string(SOURCE_DIR) + "/data/recursos/vacio.dxf";
  Drawing d(comun::Lee(templatePath));
  ASSERT_TRUE(d.ok) << d.messages;
  dxfObject* root = d.model.rootDictionary();
  ASSERT_NE(root, nullptr);
  const char* groupsHandle = nullptr;
  // The root dictionary's ACAD_GROUP entry gives the handle of the group dictionary.
  ASSERT_TRUE(d.model.findInDictionary(root, "ACAD_GROUP", groupsHandle));
  auto* groups = static_cast<dxfDictionary*>(d.model.findByHandle(groupsHandle));
  ASSERT_NE(groups, nullptr);
  ASSERT_TRUE(groups->isOfType(dxfDictionaryType));

  char first[20], second[20];
  auto* g = new dxfGroup(nullptr);
  d.model.giveHandle(g, first);
  // false means the name Cocina was added with the first group's handle.
  EXPECT_FALSE(groups->addEntry("Cocina", first, 350));
  auto* twin = new dxfGroup(nullptr);
  d.model.giveHandle(twin, second);
  // The same name is refused, so the twin is removed from the model and is not written.
  ASSERT_TRUE(groups->addEntry("Cocina", second, 350));
  EXPECT_TRUE(d.model.removeElement(twin));

  const std::string out = d.dir.file("grupos.dxf");
  {
    dxfOutput o;
    ASSERT_TRUE(o.openFile(out.c_str()));
    ASSERT_TRUE(d.model.write(o));
    ASSERT_TRUE(o.close());
  }
  // Writing set the group's owner to the group dictionary's handle.
  EXPECT_STREQ(g->getOwner(), groups->getHandle());
  Drawing again(comun::Lee(out));
  ASSERT_TRUE(again.ok);
  const char* h = nullptr;
  // The group dictionary is looked up by the handle from the first read, so its handle must
  // survive the write.
  auto* groupsAgain = static_cast<dxfObject*>(again.model.findByHandle(groupsHandle));
  ASSERT_NE(groupsAgain, nullptr);
  ASSERT_TRUE(again.model.findInDictionary(groupsAgain, "Cocina", h));
  EXPECT_STREQ(h, first);

  const std::string python = "/usr/bin/python3";
  // The ezdxf checks need python3. The test is skipped when it is absent.
  if (!std::filesystem::exists(python)) GTEST_SKIP() << python << " missing";
  const std::string report = d.dir.file("ezdxf.txt");
  const std::string command = python + " '" + SOURCE_DIR + "/tests/dxf/ezdxf_check.py' '" + templatePath +
                              "' '" + out + "' > '" + report + "' 2>&1";
  int status = std::system(command.c_str());
  int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // An exit code of 2 is taken as ezdxf missing, and the rest is skipped.
  if (code == 2) GTEST_SKIP() << "python3-ezdxf is not installed";
  EXPECT_EQ(code, 0) << comun::Lee(report);
  // The group is found by name, owned by the group dictionary.
  const std::string query = python + " -c \"import ezdxf,sys; d=ezdxf.readfile(sys.argv[1]); " +
                            "g=d.groups.get('Cocina'); sys.exit(0 if g is not None and "
                            "g.dxf.owner==d.rootdict['ACAD_GROUP'].dxf.handle else 1)\" '" +
                            out + "'";
  status = std::system(query.c_str());
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
}
