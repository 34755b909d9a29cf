// The drawing model: reading and writing whole files, sections, handles, tables and
// their entries, CLASSES entries, entities and objects kept as read.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "dxf/dxfClass.h"
#include "dxf/dxfModel.h"
#include "dxf/entities/dxfEntity.h"
#include "dxf/objects/dxfObject.h"
#include "dxf/sections/dxfSection.h"
#include "dxf/tables/dxfTable.h"
#include "dxf_test_util.h"

using namespace dxftest;

namespace {

using Drawing = DrawingFile;

// The written text from the line that holds `from` on, `n` lines.
std::string excerpt(const std::string& text, const std::string& from, int n) {
  // Searching for the text between two newlines matches only a whole line equal to `from`, so a
  // value that merely contains it is passed over; it also means a match on the very first line of
  // the text is never found.
  size_t at = text.find("\n" + from + "\n");
  if (at == std::string::npos) return "<" + from + " missing>";
  // Step past the newline that came before the match, so the excerpt begins with `from` itself.
  at += 1;
  size_t end = at;
  // Each pass moves `end` to the newline that closes one more line. For n = 9 it stops after the
  // ninth line. If the text runs out first, `end` becomes npos and the rest of the text is taken.
  for (int i = 0; i < n && end != std::string::npos; ++i) end = text.find('\n', end + 1);
  // The closing newline of the last line is left out, so "LINE\n  5\n20" comes back for three
  // lines.
  return text.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// A drawing with handles up to 2F0, a header seed, an APPID table and an ENTITIES section.
std::string handleDrawing(bool withOwnApp, const char* seed = "2F1") {
  std::string s = lines({"0",   "SECTION",
                         "2",   "HEADER",
                         "9",   "$ACADVER",
                         "1",   "AC1015",
                         "9",   "$HANDSEED",
                         "5",   seed,
                         "0",   "ENDSEC",
                         "0",   "SECTION",
                         "2",   "TABLES",
                         "0",   "TABLE",
                         "2",   "APPID",
                         "5",   "9",
                         "330", "0",
                         "100", "AcDbSymbolTable",
                         "70",  "1",
                         "0",   "APPID",
                         "5",   "12",
                         "330", "9",
                         "100", "AcDbSymbolTableRecord",
                         "100", "AcDbRegAppTableRecord",
                         "2",   "ACAD",
                         "70",  "0"});
  if (withOwnApp)
    s += lines({"0", "APPID", "5", "2E0", "330", "9", "100", "AcDbSymbolTableRecord", "100",
                "AcDbRegAppTableRecord", "2", "OSTREL", "70", "0"});
  s += lines({"0",    "ENDTAB",   "0",   "ENDSEC", "0",  "SECTION", "2",          "ENTITIES", "0",
              "LINE", "5",        "2F0", "330",    "1F", "100",     "AcDbEntity", "8",        "0",
              "100",  "AcDbLine", "10",  "0",      "20", "0",       "30",         "0",        "11",
              "1",    "21",       "1",   "31",     "0",  "0",       "ENDSEC",     "0",        "EOF"});
  // Handles read are 9, 12, 2F0 and optionally 2E0, so the largest is 2F0 whatever `withOwnApp`
  // says.
  return s;
}

std::string headerValue(const std::string& text, const char* variable) {
  // The three lines are the variable, its group code and its value. The 5 characters skipped are
  // the newline, a group code written three wide such as "  5", and its newline. For "$HANDSEED\n
  // 5\n2F1", skipping 9 + 5 characters leaves "2F1".
  return excerpt(text, variable, 3).substr(std::string(variable).size() + 5);
}

// A building-attribute data item as the model meets it (type id 59).
class DataItem : public dxfBase {
 public:
  // Returning this kind lets the test below hand the model an element that is neither entity nor
  // object.
  int typeId() const override { return dxfZonaType; }
};

}  // namespace

TEST(DxfModel, FileStructure) {
  struct Case {
    const char* name;
    std::string text;
    bool ok;
    // For a successful read the expected message is empty, and the line is 0.
    const char* message;  // the read's own; the sink gets it too, among what else was said
    long line;
  } cases[] = {
      {"empty ENTITIES", lines({"0", "SECTION", "2", "ENTITIES", "0", "ENDSEC", "0", "EOF"}), true, "", 0},
      {"no EOF", lines({"0", "SECTION", "2", "ENTITIES", "0", "ENDSEC"}), false,
       "DXF loading failed at line: 6", 6},
      {"SEQEND at the top", lines({"0", "SEQEND", "0", "EOF"}), false, "DXF loading failed at line: 2", 2},
      {"section without name", lines({"0", "SECTION", "3", "X", "0", "EOF"}), false,
       "DXF loading failed at line: 3", 3},
      {"cut inside an entity", lines({"0", "SECTION", "2", "ENTITIES", "0", "LINE", "8"}), false,
       "DXF loading failed at line: 7", 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Drawing d(c.text);
    EXPECT_EQ(d.ok, c.ok);
    EXPECT_EQ(d.result.mensaje, c.message);
    EXPECT_EQ(d.result.linea, c.line);
    EXPECT_NE(d.messages.find(c.message), std::string::npos) << d.messages;
  }
  // The first case is read again so that its model can be inspected: one section and no entities
  // in it.
  Drawing d(cases[0].text);
  ASSERT_EQ(d.model.getNumSections(), 1);
  EXPECT_EQ(d.entities()->getNumEntities(), 0);
}

// Section names are matched with their case. "entities" becomes an unknown section. "Blocks" is
// kept under the name it was read with.
TEST(DxfModel, UnknownSectionsAndOrderAreKept) {
  const std::string text =
      lines({"0", "SECTION", "2", "entities", "0", "LINE",    "8", "A",        "0", "ENDSEC", "0", "SECTION",
             "2", "Blocks",  "0", "ENDSEC",   "0", "SECTION", "2", "ENTITIES", "0", "ENDSEC", "0", "EOF"});
  Drawing d(text);
  ASSERT_TRUE(d.ok);
  ASSERT_EQ(d.model.getNumSections(), 3);
  // The lowercase "entities" section is not taken for the entities section, even though it holds a
  // LINE.
  EXPECT_EQ(d.model.getSection(0)->typeId(), dxfUnknownSectionType);
  EXPECT_EQ(d.model.getSection(1)->countRecords(), 2);
  // The look-up by name skips the first section and finds the third, whose name matches exactly.
  EXPECT_EQ(d.model.sectionByName("ENTITIES"), d.model.getSection(2));
  // Written back, every group code is padded to three characters. Sections keep their order and
  // the case of their names.
  EXPECT_EQ(d.write(), lines({"  0", "SECTION", "  2", "entities", "  0", "LINE",   "  8", "A",
                              "  0", "ENDSEC",  "  0", "SECTION",  "  2", "Blocks", "  0", "ENDSEC",
                              "  0", "SECTION", "  2", "ENTITIES", "  0", "ENDSEC", "  0", "EOF"}));
}

// Comments between sections are kept and written first, so the written drawing reads back
// with them; a comment inside an element is skipped, from ASCII and binary files alike.
TEST(DxfModel, CommentsBetweenSectionsAreWrittenFirst) {
  // The binary sentinel is the 21 characters given with an explicit length, then a NUL. The NUL is
  // appended on its own, since a char* constructor would take it as the end of the text.
  std::string b = std::string("AutoCAD Binary DXF\r\n\x1a", 21) + std::string(1, '\0');
  // A group code is two bytes, low byte first: 999 = 0x3E7 gives E7 then 03, and 0 gives two NULs.
  auto code = [](int c) { return std::string{static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)}; };
  // Every value in the binary form is ended by a NUL.
  auto str = [](const char* s) { return std::string(s) + std::string(1, '\0'); };
  b += code(999) + str("made by hand") + code(0) + str("SECTION") + code(2) + str("ENTITIES");
  b += code(0) + str("LINE") + code(999) + str("inside") + code(8) + str("A");
  b += code(0) + str("ENDSEC") + code(999) + str("after") + code(0) + str("EOF");
  const std::string ascii = lines({"999", "made by hand", "0", "SECTION", "2", "ENTITIES", "0", "LINE", "999",
                                   "inside", "8", "A", "0", "ENDSEC", "999", "after", "0", "EOF"});
  // The binary and the ASCII text hold the same groups, so both must give the same written text.
  for (const std::string& bytes : {b, ascii}) {
    Drawing d(bytes);
    ASSERT_TRUE(d.ok) << d.messages;
    const std::string written = d.write();
    // The 27 characters are exactly the two comments kept from between sections, "999\nmade by
    // hand\n" and "999\nafter\n". Their code 999 is written without padding, and they come before
    // the first SECTION.
    EXPECT_EQ(written.substr(0, 27), "999\nmade by hand\n999\nafter\n");
    EXPECT_EQ(written.find("inside"), std::string::npos);
    // Reading the written text and writing it again must give the same text, so kept comments are
    // not doubled on each round.
    Drawing again(written);
    ASSERT_TRUE(again.ok);
    EXPECT_EQ(again.write(), written);
  }
}

TEST(DxfModel, HeaderVariables) {
  // $A is followed at once by another variable, so it has no values. $EXTMIN has three coordinate
  // values.
  Drawing d(lines({"0", "SECTION", "2", "HEADER", "9", "$A", "9", "$EXTMIN", "10", "1.5", "20", "2", "30",
                   "0", "0", "ENDSEC", "0", "EOF"}));
  ASSERT_TRUE(d.ok);
  auto* h = static_cast<dxfHeaderSection*>(d.model.sectionByName("HEADER"));
  int codes[4];
  dxfRecordValue values[4];
  // A variable that is present but has no values answers 0, unlike an absent one, which answers
  // -1.
  EXPECT_EQ(h->getVariable("$A", codes, values, 4), 0);
  // Room is given for two values only, and two are returned: the 10 and the 20, with 1.5 in the
  // first slot.
  EXPECT_EQ(h->getVariable("$EXTMIN", codes, values, 2), 2);
  EXPECT_EQ(codes[1], 20);
  EXPECT_EQ(values[0].f, 1.5);
  EXPECT_EQ(h->getVariable("$HANDSEED", codes, values, 4), -1);
  int code5 = 5;
  dxfRecordValue seed;
  seed.s = "1F";
  // Adding an absent variable answers the number of values stored. The variable can then be read
  // back as any other.
  EXPECT_EQ(h->setVariable("$HANDSEED", &code5, &seed, 1, nullptr), 1);
  EXPECT_EQ(h->getVariable("$HANDSEED", codes, values, 4), 1);
  EXPECT_STREQ(values[0].s, "1F");
  EXPECT_EQ(h->countRecords(), 9);
}

// handleDrawing has 2F0 as its largest handle and 2F1 as its seed. A drawing without the OSTREL
// APPID entry gets one at writing, and that entry uses a handle.
TEST(DxfModel, HandlesGivenAfterTheLargestRead) {
  // The seed names the next free handle; the own application takes one at writing.
  struct Case {
    bool ownApp;
    int added;
    const char* firstNew;
    const char* seed;
  } cases[] = {
      {true, 0, nullptr, "2F1"},  // nothing added: the seed stays as read
      {true, 1, "2F1", "2F2"},
      {false, 0, nullptr, "2F2"},  // the own application entry took 2F1
      {false, 1, "2F1", "2F3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.ownApp) + " " + std::to_string(c.added));
    // The trace shows whether OSTREL was already in the drawing and how many entities were added.
    Drawing d(handleDrawing(c.ownApp));
    ASSERT_TRUE(d.ok);
    // Twenty characters hold a handle of up to 16 hex digits and its NUL.
    char buffer[20];
    if (c.added) {
      auto* line = dxfEntity::makeEntity("LINE", nullptr);
      // Giving a handle also places the new LINE in the ENTITIES section, as the count of 2 shows.
      // It can then be found both by its handle and through the model.
      d.model.giveHandle(line, buffer);
      EXPECT_STREQ(buffer, c.firstNew);
      EXPECT_EQ(d.model.findByHandle(buffer), line);
      EXPECT_STREQ(d.model.handleOfElement(line), c.firstNew);
      EXPECT_EQ(d.entities()->getNumEntities(), 2);
    }
    // With OSTREL missing and a LINE added, the LINE takes 2F1, the new APPID entry 2F2, and the
    // seed written is 2F3.
    const std::string out = d.write();
    EXPECT_EQ(headerValue(out, "$HANDSEED"), c.seed);
    // Writing again adds no second application entry and keeps the seed.
    EXPECT_EQ(d.write(), out);
  }
}

// The seed 5000 is above the largest handle read, 2F0, so new handles start at the seed.
TEST(DxfModel, SeedAboveTheElementsAndHandleReuse) {
  Drawing d(handleDrawing(true, "5000"));
  ASSERT_TRUE(d.ok);
  char a[20], b[20], c[20];
  auto* first = dxfEntity::makeEntity("LINE", nullptr);
  d.model.giveHandle(first, a);
  EXPECT_STREQ(a, "5000");
  auto* second = dxfEntity::makeEntity("CIRCLE", nullptr);
  d.model.giveHandle(second, b);
  EXPECT_STREQ(b, "5001");
  // Removing an element releases its handle for both look-ups.
  EXPECT_TRUE(d.model.removeElement(first));
  EXPECT_EQ(d.model.findByHandle("5000"), nullptr);
  EXPECT_EQ(d.model.findReference("5000"), nullptr);
  auto* third = dxfEntity::makeEntity("LINE", nullptr);
  d.model.giveHandle(third, c);
  EXPECT_STREQ(c, "5000");  // the released number comes back first

  // A second assignment to an element that already has a handle is refused. The refusal is
  // reported on stderr, so stderr is captured to check its text.
  testing::internal::CaptureStderr();
  EXPECT_EQ(d.model.getHandleManager().assignHandle(third, c), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "\nel elemento ya tiene un handle asignado");
  // The refused call leaves the handle that was already given.
  EXPECT_STREQ(d.model.handleOfElement(third), "5000");
}

TEST(DxfModel, HandlesNotedWhileReading) {
  dxfModel m;
  // Handles are read as hex: "1A" is 26.
  m.noteHandleRead("1A");
  EXPECT_EQ(m.getLargestHandleRead(), 26);
  // Texts that are not hex, empty, or too long are ignored, and the largest stays at 26.
  m.noteHandleRead("XYZ");
  m.noteHandleRead("");
  m.noteHandleRead("123456789");  // longer than a handle
  EXPECT_EQ(m.getLargestHandleRead(), 26);
  // Lowercase digits are accepted: "1f" is 31, which replaces 26 because it is larger.
  m.noteHandleRead("1f");
  EXPECT_EQ(m.getLargestHandleRead(), 31);
}

// The header seed is "0" and the LINE has no handle. With no handle read, the seed is written as
// it came.
TEST(DxfModel, NoHandlesReadLeavesTheSeed) {
  Drawing d(
      lines({"0", "SECTION",  "2", "HEADER", "9", "$HANDSEED", "5", "0",      "0", "ENDSEC", "0", "SECTION",
             "2", "ENTITIES", "0", "LINE",   "8", "A",         "0", "ENDSEC", "0", "EOF"}));
  ASSERT_TRUE(d.ok);
  EXPECT_EQ(headerValue(d.write(), "$HANDSEED"), "0");
}

// "1A" and "1a" are the same number, so the second LINE is a repeat. The repeat and the empty
// handle are renamed from the seed 20 upward, in reading order.
TEST(DxfModel, RepeatedAndEmptyHandlesAreRenamed) {
  Drawing d(lines({"0", "SECTION",  "2", "HEADER", "9", "$HANDSEED", "5", "20", "0", "ENDSEC", "0", "SECTION",
                   "2", "ENTITIES", "0", "LINE",   "5", "1A",        "8", "A",  "0", "LINE",   "5", "1a",
                   "8", "A",        "0", "POINT",  "5", "",          "8", "A",  "0", "ENDSEC", "0", "EOF"}));
  ASSERT_TRUE(d.ok);
  auto* s = d.entities();
  EXPECT_STREQ(s->getEntity(0)->getHandle(), "1A");
  EXPECT_STREQ(s->getEntity(1)->getHandle(), "20");
  EXPECT_STREQ(s->getEntity(2)->getHandle(), "21");
  // The renamed handles lead back to their entities through both look-ups.
  EXPECT_EQ(d.model.findByHandle("20"), s->getEntity(1));
  EXPECT_EQ(d.model.findReference("21"), s->getEntity(2));
}

// The drawing has a model-space block record 1F and an OBJECTS section holding only the root
// dictionary C, which has one ACAD_GROUP entry.
TEST(DxfModel, PlacementByKind) {
  Drawing d(lines({"0",   "SECTION",
                   "2",   "TABLES",
                   "0",   "TABLE",
                   "2",   "BLOCK_RECORD",
                   "5",   "1",
                   "0",   "BLOCK_RECORD",
                   "5",   "1F",
                   "100", "AcDbSymbolTableRecord",
                   "2",   "*Model_Space",
                   "0",   "ENDTAB",
                   "0",   "ENDSEC",
                   "0",   "SECTION",
                   "2",   "OBJECTS",
                   "0",   "DICTIONARY",
                   "5",   "C",
                   "330", "0",
                   "3",   "ACAD_GROUP",
                   "350", "D",
                   "0",   "ENDSEC",
                   "0",   "EOF"}));
  ASSERT_TRUE(d.ok);
  char buffer[20];
  // No ENTITIES section: the entity is given a handle but placed nowhere.
  auto* line = dxfEntity::makeEntity("LINE", nullptr);
  // With no ENTITIES section, entities() is null, and the LINE is owned by no section.
  d.model.giveHandle(line, buffer);
  EXPECT_EQ(d.entities(), nullptr);
  // A building data item never becomes an object.
  DataItem item;
  // The item lives on the stack, so the object count staying at 1 shows that addElement did not
  // take it into the objects.
  d.model.addElement(&item);
  EXPECT_EQ(d.objects()->getNumObjects(), 1);
  auto* group = dxfObject::makeObject("GROUP", nullptr);
  d.model.giveHandle(group, buffer);
  // The GROUP goes after the dictionary, so its position is 1.
  EXPECT_EQ(d.objects()->getNumObjects(), 2);
  EXPECT_EQ(group->getPosition(), 1);
  // Dictionary look-ups.
  ASSERT_EQ(d.model.rootDictionary(), d.objects()->getObject(0));
  const char* value = nullptr;
  ASSERT_TRUE(d.model.findInDictionary(d.model.rootDictionary(), "ACAD_GROUP", value));
  EXPECT_STREQ(value, "D");
  // Dictionary names are compared with their case, so the lowercase name is not found.
  EXPECT_FALSE(d.model.findInDictionary(d.model.rootDictionary(), "acad_group", value));
  // No section took the LINE, so the test deletes it itself.
  delete line;
}

// The only handles read are 1 and 1F, and there is no header seed, so the first new handle is 20.
TEST(DxfModel, NewEntitiesBelongToModelSpace) {
  Drawing d(lines({"0",   "SECTION",
                   "2",   "TABLES",
                   "0",   "TABLE",
                   "2",   "BLOCK_RECORD",
                   "5",   "1",
                   "0",   "BLOCK_RECORD",
                   "5",   "1F",
                   "100", "AcDbSymbolTableRecord",
                   "2",   "*Model_Space",
                   "0",   "ENDTAB",
                   "0",   "ENDSEC",
                   "0",   "SECTION",
                   "2",   "ENTITIES",
                   "0",   "ENDSEC",
                   "0",   "EOF"}));
  ASSERT_TRUE(d.ok);
  char buffer[20];
  auto* line = dxfEntity::makeEntity("LINE", nullptr);
  d.model.giveHandle(line, buffer);
  // A new entity is owned by the *Model_Space block record, whose handle is 1F.
  EXPECT_STREQ(line->getOwner(), "1F");
  const std::string out = d.write();
  // Written, the LINE has its handle, then its owner, then the AcDbEntity marker, then layer 0.
  EXPECT_EQ(excerpt(out, "LINE", 9), "LINE\n  5\n20\n330\n1F\n100\nAcDbEntity\n  8\n0");
}

// The block is named "A", its BLOCK has handle B and its ENDBLK has handle C, and the LINE has
// handle "A". Handles and block names are looked up apart.
TEST(DxfModel, BlockNamesAndHandlesAreSeparate) {
  Drawing d(
      lines({"0",    "SECTION", "2", "BLOCKS", "0", "BLOCK",  "5",      "B",       "8",  "0",        "2",
             "A",    "70",      "0", "10",     "0", "20",     "0",      "30",      "0",  "0",        "ENDBLK",
             "5",    "C",       "8", "0",      "0", "ENDSEC", "0",      "SECTION", "2",  "ENTITIES", "0",
             "LINE", "5",       "A", "8",      "0", "0",      "ENDSEC", "0",       "EOF"}));
  ASSERT_TRUE(d.ok);
  auto* blocks = static_cast<dxfBlocksSection*>(d.model.sectionByName("BLOCKS"));
  ASSERT_EQ(blocks->getNumBlocks(), 1);  // the ENDBLK belongs to its BLOCK
  EXPECT_EQ(d.model.findReference("A"), d.entities()->getEntity(0));
  EXPECT_EQ(d.model.findBlockReference("A"), blocks->getBlock(0));
  // Looking up handle B gives the block itself, and no block bears the name B.
  EXPECT_EQ(d.model.findReference("B"), blocks->getBlock(0));
  EXPECT_EQ(d.model.findBlockReference("B"), nullptr);
}

TEST(DxfModel, ContainerPositions) {
  // Each pass reads the same drawing, once from the heap and once with a memory pool.
  for (bool pool : {false, true}) {
    SCOPED_TRACE(pool ? "pool" : "heap");
    Drawing d(
        lines({"0", "SECTION", "2", "ENTITIES", "0", "LINE", "5", "10", "8", "0",      "0", "LINE", "5", "11",
               "8", "0",       "0", "LINE",     "5", "12",   "8", "0",  "0", "ENDSEC", "0", "EOF"}),
        pool);
    ASSERT_TRUE(d.ok);
    auto* s = d.entities();
    // The POINT is made with the model's memory handler, so with a pool it comes from the same
    // pool as the entities read.
    dxfEntity* added = dxfEntity::makeEntity("POINT", d.model.getMemHandler());
    // Inserting at the front renumbers every entity, so positions stay equal to indexes 0 to 3.
    s->insertEntity(added, 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(s->getEntity(i)->getPosition(), i);
    dxfEntity* second = s->getEntity(2);
    // Index 1 is now the first LINE read, the one with handle 10. After it is removed, the later
    // entities move down one place.
    EXPECT_TRUE(d.model.removeElement(s->getEntity(1)));
    ASSERT_EQ(s->getNumEntities(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(s->getEntity(i)->getPosition(), i);
    EXPECT_EQ(s->getEntity(1), second);
    // The handle 10 is free again, pool or not (with a pool the element is kept until the
    // model goes).
    EXPECT_EQ(d.model.findByHandle("10"), nullptr);
    char fresh[20];
    auto* reused = dxfEntity::makeEntity("LINE", nullptr);
    d.model.giveHandle(reused, fresh);
    // Handle 10 is handed out again before 13, which would follow the largest read, 12.
    EXPECT_STREQ(fresh, "10");
  }
}

TEST(DxfModelDeath, IndexOutsideTheSection) {
  Drawing d(lines({"0", "SECTION", "2", "ENTITIES", "0", "ENDSEC", "0", "EOF"}));
  // Reading an index past the end stops on an assertion. The death test matches its text, with the
  // parentheses escaped for the regex.
  EXPECT_DEATH(d.entities()->getEntity(0), "idx >= 0 && idx < this->entities.count\\(\\)");
}

// THUMBNAILIMAGE has no class of its own, so it is read as an unknown section. The seven expected
// kinds follow the order of the sections in the text.
TEST(DxfModel, SectionsAnswerForTheirKindAndBase) {
  Drawing d(lines({"0", "SECTION", "2", "HEADER",  "0", "ENDSEC",  "0", "SECTION",  "2", "CLASSES",
                   "0", "ENDSEC",  "0", "SECTION", "2", "TABLES",  "0", "ENDSEC",   "0", "SECTION",
                   "2", "BLOCKS",  "0", "ENDSEC",  "0", "SECTION", "2", "ENTITIES", "0", "ENDSEC",
                   "0", "SECTION", "2", "OBJECTS", "0", "ENDSEC",  "0", "SECTION",  "2", "THUMBNAILIMAGE",
                   "0", "ENDSEC",  "0", "EOF"}));
  ASSERT_TRUE(d.ok);
  const int kinds[] = {dxfHeaderSectionType, dxfClassesSectionType,  dxfTablesSectionType,
                       dxfBlocksSectionType, dxfEntitiesSectionType, dxfObjectsSectionType,
                       dxfUnknownSectionType};
  ASSERT_EQ(d.model.getNumSections(), 7);
  for (int i = 0; i < 7; ++i) {
    dxfSection* s = d.model.getSection(i);
    SCOPED_TRACE(s->getSectionName());
    EXPECT_TRUE(s->isOfType(dxfSectionType));
    EXPECT_TRUE(s->isOfType(dxfBaseType));
    // Each section answers yes to its own kind and no to the six other section kinds.
    for (int k : kinds) EXPECT_EQ(s->isOfType(k), k == kinds[i]);
  }
}

namespace {
// A bare element carrying its handle text, so the handle table can be exercised without a model.
struct Named : dxfBase {
  std::string handle;
  int typeId() const override { return dxfBaseType; }
};
struct NamedText {
  // The functor that GestorHandles calls to read the handle text of an element.
  const char* operator()(Named* n) const { return n->handle.c_str(); }
};
}  // namespace

TEST(DxfHandles, NumbersFoundAfterGrowthAndRelease) {
  // Enough handles to grow the table several times (from a size made room for, not a
  // power of two), or a table made room for at once (large enough to be mapped), then
  // half of them released: every handle still leads to its element, released ones to
  // none, and come back in order.
  for (size_t room : {size_t{1000}, size_t{100000}}) {
    SCOPED_TRACE(room);
    GestorHandles<Named*, NamedText> handles;
    handles.reserve(room);
    std::vector<Named> named(3000);
    for (size_t i = 0; i < named.size(); ++i) {
      char text[20];
      // Handle i is i*7 + 1 in hex, written in lowercase when i is a multiple of 3. For example, i
      // = 2 gives "F" and i = 3 gives "16".
      std::snprintf(text, sizeof text, i % 3 ? "%zX" : "%zx", i * 7 + 1);
      named[i].handle = text;
      // The text registered is the local buffer. Later look-ups use the copy kept in `handle`.
      handles.registerHandle(&named[i], text);
    }
    // The counter is the largest number registered: i = 2999 gives 20994.
    EXPECT_EQ(handles.getCounter(), 2999 * 7 + 1);
    // Even indexes are released, from the first handle, 1, up to 20987.
    for (size_t i = 0; i < named.size(); i += 2) EXPECT_TRUE(handles.releaseHandle(&named[i]));
    for (size_t i = 0; i < named.size(); ++i) {
      SCOPED_TRACE(named[i].handle);
      EXPECT_EQ(handles.objetoDeHandle(named[i].handle.c_str()), i % 2 ? &named[i] : nullptr);
      EXPECT_EQ(handles.handleOf(&named[i]) != nullptr, i % 2 == 1);
    }
    char buffer[20];
    // Released numbers come back lowest first: i = 0 gave 1 and i = 2 gave 15, which is "F".
    EXPECT_STREQ(handles.newHandle(buffer), "1");
    EXPECT_STREQ(handles.newHandle(buffer), "F");
  }
}

TEST(DxfHandles, TextsComparedAsNumbers) {
  struct Case {
    const char* text;
    const char* same;
    // `plain` says whether the text reads as a plain number of at most 16 hex digits.
    bool plain;
  } cases[] = {
      {"1a", "1A", true},  // either case
      {"0", "0", true},        {"FFFFFFFFFFFFFFFF", "ffffffffffffffff", true},
      {"01A", nullptr, false},  // leading zeros: kept by the text itself
      {"XYZ", nullptr, false}, {"10000000000000000", nullptr, false},  // more than 16 digits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    GestorHandles<Named*, NamedText> handles;
    Named n;
    n.handle = c.text;
    // Odd texts are still registered, and they are found again by their exact text.
    handles.registerHandle(&n, c.text);
    EXPECT_EQ(handles.objetoDeHandle(c.text), &n);
    EXPECT_STREQ(handles.handleOf(&n), c.text);
    // Only plain numbers have another spelling that finds the same element.
    if (c.same) {
      EXPECT_EQ(handles.objetoDeHandle(c.same), &n);
    }
    uint64_t number;
    EXPECT_EQ(dxfHandles::plainNumber(c.text, number), c.plain);
    // After forget, the element is no longer found by its text.
    handles.forget(&n);
    EXPECT_EQ(handles.objetoDeHandle(c.text), nullptr);
  }
}

// All three handles end in the same low 32 bits, 1. A look-up cut to 32 bits could not tell them
// apart.
TEST(DxfHandles, NumbersBeyondThirtyTwoBitsAreNotTheirLowBits) {
  GestorHandles<Named*, NamedText> handles;
  Named low, wide, wider;
  low.handle = "1";
  wide.handle = "100000001";
  wider.handle = "FFFFFFFF00000001";
  for (Named* n : {&low, &wide, &wider}) handles.registerHandle(n, n->handle.c_str());
  for (Named* n : {&low, &wide, &wider}) EXPECT_EQ(handles.objetoDeHandle(n->handle.c_str()), n);
  EXPECT_TRUE(handles.releaseHandle(&wide));
  // Releasing the middle handle leaves the other two findable, and the widest is found in
  // lowercase too.
  EXPECT_EQ(handles.objetoDeHandle("100000001"), nullptr);
  EXPECT_EQ(handles.objetoDeHandle("1"), &low);
  EXPECT_EQ(handles.objetoDeHandle("ffffffff00000001"), &wider);
}

TEST(DxfModel, RepeatsAmongOddAndPlainHandles) {
  // "01A" is not the plain handle 1A; a repeated odd text is renamed like a repeated number.
  Drawing d(lines({"0", "SECTION",  "2", "HEADER", "9", "$HANDSEED", "5", "20", "0", "ENDSEC", "0", "SECTION",
                   "2", "ENTITIES", "0", "LINE",   "5", "1A",        "8", "A",  "0", "LINE",   "5", "01A",
                   "8", "A",        "0", "LINE",   "5", "01a",       "8", "A",  "0", "LINE",   "5", "1a",
                   "8", "A",        "0", "ENDSEC", "0", "EOF"}));
  ASSERT_TRUE(d.ok);
  auto* s = d.entities();
  EXPECT_STREQ(s->getEntity(0)->getHandle(), "1A");
  // "01A" has a leading zero, so it stays a text of its own rather than the number 1A.
  EXPECT_STREQ(s->getEntity(1)->getHandle(), "01A");
  // "01a" repeats "01A" in another case, and "1a" repeats 1A. Both are renamed from the seed, 20
  // and then 21, in reading order.
  EXPECT_STREQ(s->getEntity(2)->getHandle(), "20");
  EXPECT_STREQ(s->getEntity(3)->getHandle(), "21");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(d.model.findByHandle(s->getEntity(i)->getHandle()), s->getEntity(i));
}

// A binary drawing keeps the blank before a handle ("\vD" is not the handle D). Written as
// ASCII, where blanks before a value are dropped, the handle must still read back as it was
// and not take D from the element that holds it.
TEST(DxfModel, HandleWithLeadingBlankKeepsItsTextThroughWriteAndRead) {
  // The first handle starts with a vertical tab. The second LINE uses the plain handle D.
  const std::pair<int, const char*> groups[] = {{0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"}, {5, "\vD"},
                                                {8, "A"},       {0, "LINE"},     {5, "D"},    {8, "A"},
                                                {0, "ENDSEC"},  {0, "EOF"}};
  std::string binary = std::string("AutoCAD Binary DXF\r\n\x1a", 21) + std::string(1, '\0');
  for (const auto& [code, text] : groups) {
    // Every code here fits in one byte, so the second byte of the code is a NUL, and each value is
    // ended by a NUL.
    binary += static_cast<char>(code);
    binary += '\0';
    binary += text;
    binary += '\0';
  }
  Drawing d(binary);
  ASSERT_TRUE(d.ok) << d.messages;
  const std::string written = d.write();
  // In ASCII the tab is written as the escape \U+000B followed by D, so it is not lost as a
  // leading blank.
  EXPECT_NE(written.find("\n  5\n\\U+000BD\n"), std::string::npos);
  Drawing again(written);
  ASSERT_TRUE(again.ok) << again.messages;
  // Both the model read from binary and the one read from the written ASCII keep the two handles
  // apart.
  for (Drawing* m : {&d, &again}) {
    EXPECT_STREQ(m->entities()->getEntity(0)->getHandle(), "\vD");
    EXPECT_STREQ(m->entities()->getEntity(1)->getHandle(), "D");
  }
  // The escaped text reads back to the same handle, so writing again gives the same output.
  EXPECT_EQ(again.write(), written);
}

// A section that fails part-way is not kept; what it had read must not stay reachable
// through the model's handle and block-name lookups, and the model can still be written.
TEST(DxfModel, FailedSectionLeavesNothingBehind) {
  struct Case {
    const char* name;
    std::string text;
    const char* handle;
    const char* block;
  } cases[] = {
      {"ENTITIES",
       lines({"0", "SECTION", "2",  "ENTITIES", "0", "LINE", "5", "A",      "8", "0", "0",  "POLYLINE",
              "5", "B",       "66", "1",        "8", "0",    "0", "VERTEX", "5", "C", "8",  "0",
              "0", "SEQEND",  "5",  "D",        "8", "0",    "0", "LINE",   "8", "0", "10", "x"}),
       "C", nullptr},
      {"OBJECTS", lines({"0",   "SECTION", "2", "OBJECTS", "0", "DICTIONARY", "5", "A",     "3",  "X",
                         "350", "B",       "0", "GROUP",   "5", "B",          "0", "GROUP", "70", "x"}),
       "B", nullptr},
      {"TABLES",
       lines({"0", "SECTION", "2", "TABLES", "0", "TABLE",  "2", "LAYER", "5", "A",     "0",  "LAYER",
              "5", "B",       "2", "L",      "0", "ENDTAB", "0", "TABLE", "2", "APPID", "70", "x"}),
       "A", nullptr},
      {"BLOCKS", lines({"0", "SECTION", "2", "BLOCKS", "0", "BLOCK", "5", "A",  "8",  "0",
                        "2", "B1",      "0", "LINE",   "5", "C",     "8", "0",  "0",  "ENDBLK",
                        "5", "D",       "8", "0",      "0", "BLOCK", "2", "B2", "70", "x"}),
       "C", "B1"},
  };
  // Each failing section is tried with and without a memory pool.
  for (bool pool : {false, true})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (pool ? " with a pool" : ""));
      // A TABLES section that reads well comes first. Only the section that follows fails.
      std::string text = lines({"0", "SECTION", "2", "TABLES", "0", "TABLE", "2", "APPID", "5", "9", "0",
                                "ENDTAB", "0", "ENDSEC"}) +
                         c.text;
      // The ENTITIES and OBJECTS cases fail on a value that is not a number. The TABLES and BLOCKS
      // cases fail on one in a later table or block.
      Drawing d(text, pool);
      ASSERT_FALSE(d.ok);
      // The handle checked is one read before the failure inside the failed section, such as the
      // VERTEX C or the LAYER table A.
      EXPECT_EQ(d.model.findByHandle(c.handle), nullptr);
      if (c.block) {
        // The block B1 was read whole before B2 failed, yet its name must not be found.
        EXPECT_EQ(d.model.findBlockReference(c.block), nullptr);
      }
      // Only that writing does not stop the program is checked; its result is not.
      d.write();
    }
}
