// Table entries (LAYER, BLOCK_RECORD, APPID, others), tables, CLASSES entries, and the
// common groups of entities and objects kept as read.
#include <gtest/gtest.h>

#include "dxf/dxfClass.h"
#include "dxf/dxfModel.h"
#include "dxf/entities/dxfEntity.h"
#include "dxf/objects/dxfObject.h"
#include "dxf/sections/dxfSection.h"
#include "dxf/tables/dxfTable.h"
#include "dxf_test_util.h"

using namespace dxftest;

namespace {

// The written lines of the first element that begins with 0 and `from`, up to the next 0.
std::string element(const std::string& text, const std::string& from) {
  // The leading newline keeps the match to a group code 0 line. Adding 5 skips "\n  0\n", so the
  // result starts with from. For "\n  0\nLAYER\n  5\n10\n  0\nENDTAB" the result is "LAYER\n
  // 5\n10". Passing extra lines in from, such as "LAYER\n  5\n14", narrows the match to one
  // element.
  size_t at = text.find("\n  0\n" + from + "\n");
  if (at == std::string::npos) return "<" + from + " missing>";
  at += 5;
  // When no later 0 exists, end is npos and substr clamps to the rest of the text.
  size_t end = text.find("\n  0\n", at);
  return text.substr(at, end - at);
}

// A model read from the given sections (the EOF is added).
struct Drawing : DrawingFile {
  // Tests pass only sections, and the constructor appends the closing EOF group.
  explicit Drawing(const std::string& sections) : DrawingFile(sections + lines({"0", "EOF"})) {}
};

// The header carries a handle, owner 0, the AcDbSymbolTable marker and the entry count 70 as
// written. The tests show the count is recomputed on output, so LTYPE read with 0 is written with
// 1.
std::string table(const char* name, const char* handle, const std::string& entries, const char* count = "1") {
  return lines({"0", "TABLE", "2", name, "5", handle, "330", "0", "100", "AcDbSymbolTable", "70", count}) +
         entries + lines({"0", "ENDTAB"});
}

std::string tables(const std::string& body) {
  return lines({"0", "SECTION", "2", "TABLES"}) + body + lines({"0", "ENDSEC"});
}

}  // namespace

// written is the expected LAYER element on output, and colour -1 marks the case where no layer
// should exist. On output, 2 and 62 move to the end, missing markers and the defaults 6 Continuous
// and 370 -3 are added, and 62 -3 is kept as written while the layer's colour is 3.
TEST(DxfTables, LayerEntries) {
  struct Case {
    const char* name;
    std::string entry;
    const char* written;
    int colour;
  } cases[] = {
      {"common order", lines({"0",   "LAYER",
                              "5",   "10",
                              "330", "2",
                              "100", "AcDbSymbolTableRecord",
                              "100", "AcDbLayerTableRecord",
                              "2",   "Muros",
                              "70",  "0",
                              "62",  "-3",
                              "6",   "Continuous",
                              "370", "-3",
                              "390", "F"}),
       "LAYER\n  5\n10\n330\n2\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n 70\n     0\n"
       "  6\nContinuous\n370\n    -3\n390\nF\n  2\nMuros\n 62\n    -3",
       3},
      {"markers after 70",
       lines({"0", "LAYER", "5", "10", "330", "2", "70", "4", "100", "AcDbSymbolTableRecord", "2", "Muros"}),
       "LAYER\n  5\n10\n330\n2\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n 70\n     4\n"
       "  6\nContinuous\n370\n    -3\n  2\nMuros\n 62\n     0",
       0},
      {"R12 without name or markers", lines({"0", "LAYER", "70", "0", "62", "7"}),
       "LAYER\n330\n2\n 70\n     0\n  6\nContinuous\n370\n    -3\n 62\n     7", -1},
      {"other brace names and a second owner",
       lines({"0",  "LAYER", "5", "10",  "102", "{OTHER", "330", "R1",  "360",
              "D1", "102",   "}", "330", "2",   "330",    "99",  "100", "AcDbSymbolTableRecord",
              "2",  "Muros"}),
       "LAYER\n  "
       "5\n10\n102\n{ACAD_REACTORS\n330\nR1\n102\n}\n102\n{ACAD_XDICTIONARY\n360\nD1\n102\n}\n330\n2\n"
       "100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n 70\n    64\n  6\nContinuous\n370\n    -3\n"
       "  2\nMuros\n 62\n     0\n330\n99",
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Drawing d(tables(table("LAYER", "2", c.entry)));
    ASSERT_TRUE(d.ok);
    dxfLayer* layer = d.model.layerByName("Muros");
    // The R12 entry has no name, so no layer is made and layer stays null, which is why only the
    // else branch dereferences it.
    if (c.colour < 0) {
      EXPECT_EQ(d.model.getNumLayers(), 0);
    } else {
      ASSERT_NE(layer, nullptr);
      EXPECT_EQ(layer->getColorNumber(), c.colour);
      // The table entry and the model's layer list share the same layer object.
      EXPECT_EQ(d.model.layerEntryByName("Muros")->getLayer(), layer);
    }
    EXPECT_EQ(element(d.write(), "LAYER"), c.written);
  }
}

// The tables are read with count 0 and no entries, so the program's entries are the only ones.
// Adding an existing name returns that layer unchanged, keeping colour 3 rather than 5.
TEST(DxfTables, EntriesMadeByTheProgram) {
  Drawing d(tables(table("LAYER", "2", "", "0") + table("APPID", "9", "", "0") +
                   table("BLOCK_RECORD", "1", "", "0")));
  ASSERT_TRUE(d.ok);
  dxfLayer* before = d.model.addLayer("Existente", 3, 0);
  EXPECT_EQ(before->getNumber(), 1);
  EXPECT_EQ(d.model.addLayer("Existente", 5, 0)->getColorNumber(), 3);

  auto* layer = new dxfLayerTable();
  layer->setLayerName("LIDER");
  layer->setColorNumber(5);
  char buffer[20];
  d.model.addTableEntryWithHandle(layer, buffer, d.model.tableByName("LAYER"));
  // New handles continue in hex after the largest one read. After 9 comes A, then B for the block
  // record and C for the program's own APPID entry written at save.
  EXPECT_STREQ(buffer, "A");  // after the largest handle read, 9
  ASSERT_NE(layer->getLayer(), nullptr);
  EXPECT_EQ(layer->getLayer()->getNumber(), 2);
  // A negative colour on the entry reaches the layer as its absolute value, 4, and is still
  // written as -4.
  layer->setColorNumber(-4);
  EXPECT_EQ(layer->getLayer()->getColorNumber(), 4);

  auto* record = new dxfBlockRecordTable();
  record->setBlockName("PUERTA");
  char other[20];
  d.model.addTableEntryWithHandle(record, other, d.model.tableByName("BLOCK_RECORD"));

  const std::string out = d.write();
  EXPECT_EQ(element(out, "LAYER"),
            "LAYER\n  5\nA\n330\n2\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n 70\n    64\n"
            "  6\nContinuous\n370\n    -3\n  2\nLIDER\n 62\n    -4");
  // The extra "  5" after the name picks the entry that has a handle.
  EXPECT_EQ(
      element(out, "BLOCK_RECORD\n  5"),
      "BLOCK_RECORD\n  5\nB\n330\n1\n100\nAcDbSymbolTableRecord\n100\nAcDbBlockTableRecord\n  2\nPUERTA");
  // The own application entry: its table is its owner, no second owner group.
  EXPECT_EQ(element(out, "APPID\n  5"),
            "APPID\n  5\nC\n330\n9\n100\nAcDbSymbolTableRecord\n100\nAcDbRegAppTableRecord\n  2\nOSTREL\n"
            " 70\n     0");
  // The LAYER table header is written with count 1 for the one added entry, although it was read
  // with 0.
  EXPECT_NE(out.find("  2\nLAYER\n  5\n2\n330\n0\n100\nAcDbSymbolTable\n 70\n     1\n"), std::string::npos);
}

// An LTYPE entry is kept group for group, including its empty 3 value. Its XDATA stays attached as
// one block. Handles resolve both to the entry (14) and to the table itself (5).
TEST(DxfTables, TablesAndOtherEntries) {
  // Entry count 0 in the header, an entry of an unknown table kept whole, XDATA kept.
  Drawing d(tables(table("LTYPE", "5", lines({"0",    "LTYPE",
                                              "5",    "14",
                                              "330",  "5",
                                              "100",  "AcDbSymbolTableRecord",
                                              "100",  "AcDbLinetypeTableRecord",
                                              "2",    "ByBlock",
                                              "70",   "0",
                                              "3",    "",
                                              "72",   "65",
                                              "1001", "APP",
                                              "1000", "text",
                                              "1040", "2.5"}),
                         "0") +
                   table("APPID", "9",
                         lines({"0", "APPID", "5", "12", "330", "9", "100", "AcDbSymbolTableRecord", "100",
                                "AcDbRegAppTableRecord", "2", "APP", "70", "0"}))));
  ASSERT_TRUE(d.ok);
  dxfTable* ltype = d.model.tableByName("LTYPE");
  ASSERT_NE(ltype, nullptr);
  EXPECT_EQ(ltype->getNumTableEntries(), 1);
  EXPECT_EQ(ltype->getTableEntry(0)->getNumXdata(), 1);
  EXPECT_EQ(d.model.findReference("14"), ltype->getTableEntry(0));
  EXPECT_EQ(d.model.findReference("5"), ltype);
  const std::string out = d.write();
  EXPECT_EQ(element(out, "LTYPE\n  5\n14"),
            "LTYPE\n  5\n14\n330\n5\n100\nAcDbSymbolTableRecord\n100\nAcDbLinetypeTableRecord\n  2\nByBlock\n"
            " 70\n     0\n  3\n\n 72\n    65\n1001\nAPP\n1000\ntext\n1040\n2.5");
  EXPECT_NE(out.find("  2\nLTYPE\n  5\n5\n330\n0\n100\nAcDbSymbolTable\n 70\n     1\n"), std::string::npos);
  EXPECT_EQ(element(out, "APPID\n  5\n12"),
            "APPID\n  5\n12\n330\n9\n100\nAcDbSymbolTableRecord\n100\nAcDbRegAppTableRecord\n  2\nAPP\n 70\n "
            "    0");
}

// The first body is cut before ENDTAB and the second has a 70 that is not a number. The third has
// a 1070 of 99999, beyond the int16 range. The fourth is not a TABLE. Each one must make loading
// fail with the line message.
TEST(DxfTables, MalformedTablesFail) {
  const char* bodies[] = {
      "0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nA\n62\n7\n5\nX\n",  // cut before ENDTAB
      "0\nTABLE\n2\nLAYER\n0\nLAYER\n70\nx\n0\nENDTAB\n",   // unreadable value
      "0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nA\n1001\nAPP\n1000\nB\n1070\n99999\n0\nENDTAB\n",
      "0\nNOTABLE\n",
  };
  for (const char* body : bodies) {
    SCOPED_TRACE(body);
    Drawing d(lines({"0", "SECTION", "2", "TABLES"}) + body + lines({"0", "ENDSEC"}));
    EXPECT_FALSE(d.ok);
    EXPECT_NE(d.messages.find("DXF loading failed at line: "), std::string::npos);
  }
}

// CLASS groups are written in a fixed order (1, 2, 3, 90, 280, 281), and missing ones get default
// texts. 91 is written only when read, and unknown groups are kept after it. A start code of 9
// instead of 0 still yields one class.
TEST(DxfClasses, Entries) {
  struct Case {
    const char* name;
    std::string groups;
    const char* written;
  } cases[] = {
      {"any order, no 91",
       lines({"0", "CLASS", "281", "1", "90", "0", "3", "App", "1", "REC", "280", "0", "2", "Cls"}),
       "CLASS\n  1\nREC\n  2\nCls\n  3\nApp\n 90\n     0\n280\n     0\n281\n     1"},
      {"91 of 0 and kept groups",
       lines({"0", "CLASS", "91", "0", "100", "Marker", "1001", "OSTREL", "1000", "x"}),
       "CLASS\n  1\nDefault DXF class name\n  2\nDefault class name\n  3\nDefault app name\n 90\n     0\n"
       " 91\n     0\n280\n     0\n281\n     0\n100\nMarker\n1001\nOSTREL\n1000\nx"},
      {"other name, opened by 9", lines({"9", "SOMETHING", "1", "REC"}),
       "CLASS\n  1\nREC\n  2\nDefault class name\n  3\nDefault app name\n 90\n     0\n280\n     0\n281\n     "
       "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Drawing d(lines({"0", "SECTION", "2", "CLASSES"}) + c.groups + lines({"0", "ENDSEC"}));
    ASSERT_TRUE(d.ok);
    auto* classes = static_cast<dxfClassesSection*>(d.model.sectionByName("CLASSES"));
    ASSERT_EQ(classes->getNumClasses(), 1);
    EXPECT_EQ(element(d.write(), "CLASS"), c.written);
  }
}

// 67 0 and 62 256 are dropped on output while 60 stays, and a LINE's missing end point is written
// as zeros. A 67 1 and a later 330 or 360 are kept in place. A bare POINT gains the AcDbEntity
// marker, layer 0 and AcDbPoint.
TEST(DxfEntitiesKept, CommonGroups) {
  struct Case {
    const char* name;
    std::string groups;
    const char* written;
  } cases[] = {
      {"paper space 0 and visibility",
       lines({"0",  "LINE", "5", "1A", "330", "1F",  "100", "AcDbEntity", "67", "0",
              "60", "1",    "8", "A",  "62",  "256", "100", "AcDbLine",   "10", "1"}),
       "LINE\n  5\n1A\n330\n1F\n100\nAcDbEntity\n 60\n     1\n  8\nA\n100\nAcDbLine\n 10\n1\n 20\n0\n 30\n0\n"
       " 11\n0\n 21\n0\n 31\n0"},
      {"paper space, reactors, dictionary, later owner",
       lines({"0",   "IMAGE",      "5",   "2B", "102", "{ACAD_REACTORS",
              "330", "A1",         "102", "}",  "102", "{ACAD_XDICTIONARY",
              "360", "D1",         "102", "}",  "330", "B",
              "100", "AcDbEntity", "67",  "1",  "8",   "A",
              "6",   "DASHED",     "62",  "3",  "330", "C",
              "360", "E"}),
       "IMAGE\n  "
       "5\n2B\n102\n{ACAD_REACTORS\n330\nA1\n102\n}\n102\n{ACAD_XDICTIONARY\n360\nD1\n102\n}\n330\nB\n"
       "100\nAcDbEntity\n 67\n     1\n  8\nA\n  6\nDASHED\n 62\n     3\n330\nC\n360\nE"},
      {"entity without layer or markers", lines({"0", "POINT", "10", "1.5", "1001", "APP", "1000", "x"}),
       "POINT\n100\nAcDbEntity\n  8\n0\n100\nAcDbPoint\n 10\n1.5\n 20\n0\n 30\n0\n1001\nAPP\n1000\nx"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Drawing d(lines({"0", "SECTION", "2", "ENTITIES"}) + c.groups + lines({"0", "ENDSEC"}));
    ASSERT_TRUE(d.ok);
    // The entity name is the text between the leading "0\n" (two characters) and the next newline.
    EXPECT_EQ(element(d.write(), c.groups.substr(2, c.groups.find('\n', 2) - 2)), c.written);
  }
  // An entity on an unknown layer makes that layer with colour 7, and no other layer appears.
  Drawing layered(lines({"0", "SECTION", "2", "ENTITIES", "0", "LINE", "8", "Nueva", "0", "ENDSEC"}));
  ASSERT_NE(layered.model.layerByName("Nueva"), nullptr);
  EXPECT_EQ(layered.model.layerByName("Nueva")->getColorNumber(), 7);
  EXPECT_EQ(layered.model.layerByName("Otra"), nullptr);
}

// The repeated 331/5 pairs, the reactors and the XDATA are all written back exactly as read.
TEST(DxfObjectsKept, CommonGroupsAndSortHandles) {
  Drawing d(lines({"0",    "SECTION",
                   "2",    "OBJECTS",
                   "0",    "SORTENTSTABLE",
                   "5",    "3A",
                   "102",  "{ACAD_REACTORS",
                   "330",  "39",
                   "102",  "}",
                   "330",  "39",
                   "100",  "AcDbSortentsTable",
                   "330",  "1F",
                   "331",  "2B",
                   "5",    "2C",
                   "331",  "2D",
                   "5",    "2E",
                   "1001", "APP",
                   "1000", "kept",
                   "0",    "ENDSEC"}));
  ASSERT_TRUE(d.ok);
  EXPECT_EQ(element(d.write(), "SORTENTSTABLE"),
            "SORTENTSTABLE\n  5\n3A\n102\n{ACAD_REACTORS\n330\n39\n102\n}\n330\n39\n100\nAcDbSortentsTable\n"
            "330\n1F\n331\n2B\n  5\n2C\n331\n2D\n  5\n2E\n1001\nAPP\n1000\nkept");
}

// A +z normal gives the x axis, -z gives -x, an x normal gives y, and a zero normal gives a zero
// axis.
TEST(DxfEntities, ObjectAndWorldCoordinates) {
  struct Case {
    dxfVec3f n;
    dxfVec3f axis;
  } cases[] = {
      {{0, 0, 1}, {1, 0, 0}},
      {{0, 0, -1}, {-1, 0, 0}},
      {{1, 0, 0}, {0, 1, 0}},
      {{0, 0, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(dxfEntity::arbitraryAxis(c.n), c.axis);
  dxfVec3f n(0.3, -0.5, 0.8), back, world;
  n.normalize();
  dxfEntity::ocsToWcs(world, dxfVec3f(445123.25, 4412345.5, 3), n);
  // With 3 as the last argument, x and y come back within 1e-6 even at large coordinates, and z
  // comes back as 0.
  dxfEntity::wcsToOcs(back, world, n, 3);
  EXPECT_NEAR(back.x, 445123.25, 1e-6);
  EXPECT_NEAR(back.y, 4412345.5, 1e-6);
  EXPECT_EQ(back.z, 0);
  // A zero extrusion falls back to the world axes.
  dxfEntity::wcsToOcs(back, dxfVec3f(1, 2, 3), dxfVec3f(0, 0, 0), 1);
  // The world axes are used, and the last argument 1 is taken from z, so (1, 2, 3) becomes (1, 2,
  // 2).
  EXPECT_EQ(back, dxfVec3f(1, 2, 2));
}
