// The entities the plan processor reads and makes: LWPOLYLINE, MTEXT, LINE, CIRCLE, and
// the common part every entity shares (markers, kept common groups, coordinate systems).
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstring>

#include "dxf/entities/dxfEntities.h"
#include "entidades_util.h"

using namespace enttest;

namespace {

// Wraps a test's group lines in an ENTITIES section, so each test below gives only its entities
// and, where it matters, a header before them.
std::string entities(const std::string& body) { return section("ENTITIES", body); }

}  // namespace

// Each case is one LWPOLYLINE on layer A, read on its own. Reading must succeed even where the
// groups are odd; the faults only show up as messages.
TEST(DxfLWPolyline, ReadingVertexGroups) {
  // groups are the lines after the layer; count, x, y and bulge give the vertices expected after
  // reading; message is a text that must appear among the messages, and nullptr means there must
  // be no message at all.
  struct Case {
    const char* name;
    std::string groups;
    int count;
    std::vector<double> x, y, bulge;
    const char* message;
  } cases[] = {
      {"three vertices",
       lines({"90", "3", "10", "0", "20", "0", "10", "5", "20", "0", "10", "5", "20", "5"}),
       3,
       {0, 5, 5},
       {0, 0, 5},
       {0, 0, 0},
       nullptr},
      {"a fourth vertex is dropped",
       lines({"90", "3", "10", "0", "20", "0", "10", "5", "20", "0", "10", "5", "20", "5", "10", "9", "20",
              "9"}),
       3,
       {0, 5, 5},
       {0, 0, 5},
       {0, 0, 0},
       "too many vertices in LWPOLYLINE!\n"},
      {"vertices before the count",
       lines({"10", "1", "20", "2", "90", "1", "10", "3", "20", "4"}),
       1,
       {3},
       {4},
       {0},
       "LWPOLYLINE shouldn't have any vertices, but still found one!\n"},
      {"a vertex without y keeps 0",
       lines({"90", "2", "10", "1", "42", "0.5", "10", "2", "20", "7"}),
       2,
       {1, 2},
       {0, 7},
       {0.5, 0},
       nullptr},
      {"widths after a constant width",
       lines({"90", "1", "43", "0.5", "10", "1", "40", "2", "20", "3"}),
       1,
       {1},
       {3},
       {0},
       "illegal data found in LWPOLYLINE.\n"},
      // A count is no reason to take memory: the polyline holds the vertices given.
      {"a count far above the vertices",
       lines({"90", "2000000000", "10", "1", "20", "2", "42", "0.5"}),
       1,
       {1},
       {2},
       {0.5},
       nullptr},
      {"a count raised after the vertices began",
       lines({"90", "1", "10", "1", "20", "2", "90", "2000000000", "10", "3", "20", "4"}),
       2,
       {1, 3},
       {2, 4},
       {0, 0},
       nullptr},
      {"a count without vertices", lines({"90", "2000000000"}), 0, {}, {}, {}, nullptr},
  };
  // The test gives no entity here that a case could share with another: each case builds a new
  // Drawing.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Drawing d(entities("0\nLWPOLYLINE\n8\nA\n" + c.groups));
    // A case with a message still has to read: the reader reports the oddity and goes on.
    ASSERT_TRUE(d.ok) << d.messages;
    ASSERT_TRUE(d.entity(0)->isOfType(dxfLWPolylineType));
    auto* p = static_cast<dxfLWPolyline*>(d.entity(0));
    ASSERT_EQ(p->getNumVertices(), c.count);
    for (int i = 0; i < c.count; ++i) {
      EXPECT_EQ(p->getXCoords()[i], c.x[i]);
      EXPECT_EQ(p->getYCoords()[i], c.y[i]);
      dxfRecordValue bulge;
      // The bulge is asked through the generic record interface for every vertex, and must be
      // found even when no bulge array exists; it then reads as 0, as in the cases whose bulges
      // are all zero.
      ASSERT_TRUE(p->getRecord(42, bulge, i));
      EXPECT_EQ(bulge.f, c.bulge[i]);
    }
    // Bulges get an array only when the file gives one.
    EXPECT_EQ(p->getBulges() != nullptr, c.bulge != std::vector<double>(c.count, 0.0));
    // A message is matched as a part of all messages, since other text may come with it. With no
    // message expected, the messages must be empty.
    if (c.message) EXPECT_NE(d.messages.find(c.message), std::string::npos) << d.messages;
    else EXPECT_EQ(d.messages, "");
  }
}

// The input ends its vertices with a constant width of 0 and XDATA. The expected text has no group
// 43, so a zero constant width is not written. The widths 40 and 41 stay with their vertex and the
// lineweight 370 stays among the common groups.
TEST(DxfLWPolyline, WidthsAfterTheVerticesAndWriting) {
  Drawing d(entities(lines(
      {"0",  "LWPOLYLINE", "5",  "2A", "100", "AcDbEntity", "8",  "A", "370",  "25",  "100",  "AcDbPolyline",
       "90", "2",          "70", "1",  "10",  "1.25",       "20", "2", "40",   "0.5", "41",   "0.75",
       "10", "3",          "20", "4",  "42",  "-1",         "43", "0", "1001", "APP", "1000", "x"})));
  // The read must succeed before the written text means anything; the messages are shown if it
  // fails.
  ASSERT_TRUE(d.ok) << d.messages;
  // Each marker once, the kept common group with the common part, XDATA last.
  EXPECT_EQ(element(d.write(), "LWPOLYLINE"),
            "LWPOLYLINE\n5\n2A\n100\nAcDbEntity\n8\nA\n370\n25\n100\nAcDbPolyline\n90\n2\n70\n1\n"
            "10\n1.25\n20\n2\n40\n0.5\n41\n0.75\n10\n3\n20\n4\n42\n-1\n1001\nAPP\n1000\nx");
}

// Widths read before a non-zero constant width are kept with it; written with the constant
// width first they would be refused on the next read, so it comes after the vertices.
TEST(DxfLWPolyline, ConstantWidthAfterWidthsReadsBack) {
  // The per-vertex width 41 comes before the constant width 43 of 0.5 here, which is the order the
  // test above refuses when reversed.
  Drawing d(
      entities(lines({"0", "LWPOLYLINE", "8",    "A",  "100", "AcDbPolyline", "90", "2",  "10", "1", "20",
                      "2", "41",         "0.75", "10", "3",   "20",           "4",  "43", "0.5"})));
  ASSERT_TRUE(d.ok) << d.messages;
  // Kept whole so the same text can be read again and compared byte for byte.
  const std::string written = d.write();
  EXPECT_EQ(element(written, "LWPOLYLINE"),
            "LWPOLYLINE\n100\nAcDbEntity\n8\nA\n100\nAcDbPolyline\n90\n2\n10\n1\n20\n2\n41\n0."
            "75\n10\n3\n20\n4\n43\n0.5");
  // The written text up to its last '  0\nEOF' is read again; it must give no message and write
  // the very same bytes, so the 43 after the vertices survives a second read.
  Drawing again(written.substr(0, written.rfind("  0\nEOF")));
  ASSERT_TRUE(again.ok) << again.messages;
  EXPECT_EQ(again.messages, "");
  EXPECT_EQ(again.write(), written);
}

// Both polylines are read, then changed in ways that touch how their arrays are stored. The writes
// of the two runs must match byte for byte.
TEST(DxfLWPolyline, ChangedAfterReading) {
  // A polyline read keeps its arrays with the model's other memory; every change after
  // the read (in place, count, replaced coordinates, a first bulge after the count grew)
  // works the same with or without a pool.
  std::string written[2];
  // pool is passed to Drawing; the test asks for the same result with and without a pool.
  for (bool pool : {true, false}) {
    SCOPED_TRACE(pool ? "pool" : "heap");
    // The first polyline has no bulges; the second has a bulge on its first vertex only.
    Drawing d(entities(lines({"0",  "LWPOLYLINE", "8",  "A", "90", "2",          "10", "1", "20", "2",
                              "10", "3",          "20", "4", "0",  "LWPOLYLINE", "8",  "A", "90", "2",
                              "10", "5",          "20", "6", "42", "0.5",        "10", "7", "20", "8"})),
              pool);
    ASSERT_TRUE(d.ok) << d.messages;
    auto* p = static_cast<dxfLWPolyline*>(d.entity(0));
    // A change in place, through the array the getter returns.
    p->getXCoords()[0] = 1.5;
    // The count grows before new arrays are given, so the setters below take three values each.
    p->setNumVertices(3);
    double nx[3] = {1.5, 3, 9}, ny[3] = {2, 4, 10};
    // The new x and y arrays hold 3 values each, the count set just above.
    p->setXCoords(nx);
    p->setYCoords(ny);
    dxfRecordValue bulge;
    bulge.f = -1;
    // The first polyline had no bulge array; setting group 42 after the count grew must create
    // one, which the next line checks.
    ASSERT_TRUE(p->setRecord(42, bulge));
    ASSERT_NE(p->getBulges(), nullptr);
    // The second polyline shrinks to one vertex, so its second vertex (7, 8) must not be written,
    // as the check on the second element shows.
    static_cast<dxfLWPolyline*>(d.entity(1))->setNumVertices(1);
    const std::string out = d.write();
    const std::string first = element(out, "LWPOLYLINE");
    EXPECT_NE(first.find("90\n3\n"), std::string::npos) << first;
    EXPECT_NE(first.find("10\n9\n20\n10"), std::string::npos) << first;
    EXPECT_NE(first.find("42\n-1"), std::string::npos) << first;
    EXPECT_EQ(element(out, "LWPOLYLINE", 1).find("10\n7"), std::string::npos);
    written[pool ? 0 : 1] = out;
  }
  // The pool changes only where the arrays live, not what is written.
  EXPECT_EQ(written[0], written[1]);
}

// A polyline built in code, not read: elevation 2.5, three vertices, and values too large for low
// precision.
TEST(DxfLWPolyline, MadeByTheProgram) {
  Drawing d(header("AC1027") + entities(""));
  ASSERT_TRUE(d.ok);
  // The middle vertex holds 1234567.125 and the last 7654321.5; both are expected back exactly in
  // the written text.
  double* x = new double[3]{0, 1234567.125, 0};
  double* y = new double[3]{0, 0, 7654321.5};
  auto* p = new dxfLWPolyline(2.5, 3, x, y);
  p->setClosed(true);
  char handle[20];
  // giveHandle puts the handle into the buffer, and the polyline then appears in what the model
  // writes, with that handle as group 5.
  d.model.giveHandle(p, handle);
  // Geometry: closed, so the first vertex again.
  dxfArray<dxfVec3f> verts;
  dxfArray<int> indices;
  dxfVec3f extrusion;
  double thickness;
  // For 3 vertices, closed, the strip has 4 points: the last repeats the first, and every point
  // takes the elevation as its z.
  EXPECT_EQ(p->extractGeometry(verts, indices, extrusion, thickness), dxfEntity::lineStripGeometry);
  // One point more than the three vertices, because the strip is closed.
  ASSERT_EQ(verts.count(), 4);
  EXPECT_EQ(verts[3], dxfVec3f(0, 0, 2.5));
  // Written without widths or bulges; reals keep their millimetres.
  const std::string out = d.write();
  // No group 40, 41, 42 or 43 is written, since none was set; 70 1 is the closed flag and 38 the
  // elevation.
  EXPECT_EQ(element(out, "LWPOLYLINE"),
            std::string("LWPOLYLINE\n5\n") + handle +
                "\n100\nAcDbEntity\n8\n0\n100\nAcDbPolyline\n90\n3\n70\n1\n38\n2.5\n"
                "10\n0\n20\n0\n10\n1234567.125\n20\n0\n10\n0\n20\n7654321.5");
  // Replacing the arrays: the caller keeps its own.
  double nx[2] = {8, 9}, ny[2] = {6, 7};
  // The count is lowered to 2 before the two-value arrays are given.
  p->setNumVertices(2);
  p->setXCoords(nx);
  p->setYCoords(ny);
  // The setter takes the values into arrays of its own: the pointer differs from the caller's,
  // which stays the caller's to keep.
  EXPECT_NE(p->getXCoords(), nx);
  EXPECT_EQ(p->getXCoords()[1], 9);
  EXPECT_EQ(p->getYCoords()[0], 6);
  // Raising the count extends the arrays with zeros.
  p->setNumVertices(4);
  EXPECT_EQ(p->getXCoords()[3], 0);
  EXPECT_EQ(p->getYCoords()[1], 7);
  // A copy is independent of its source.
  dxfEntity* c = p->copy(nullptr);
  ASSERT_NE(c, nullptr);
  // Changing the source after copying must not reach the copy, whose first x is still 8.
  p->getXCoords()[0] = 100;
  EXPECT_EQ(static_cast<dxfLWPolyline*>(c)->getXCoords()[0], 8);
  EXPECT_EQ(static_cast<dxfLWPolyline*>(c)->getElevation(), 2.5);
  // The copy was never handed to the model, so the test deletes it itself.
  delete c;
}

// An LWPOLYLINE with no vertex groups is written with a count of 2 and two vertices at 0, 0.
TEST(DxfLWPolyline, WithoutVerticesAndLong) {
  Drawing d(entities("0\nLWPOLYLINE\n8\nA\n"));
  ASSERT_TRUE(d.ok);
  EXPECT_EQ(element(d.write(), "LWPOLYLINE"),
            "LWPOLYLINE\n100\nAcDbEntity\n8\nA\n100\nAcDbPolyline\n90\n2\n10\n0\n20\n0\n10\n0\n20\n0");
  // More vertices than a 16-bit count holds.
  auto* p = new dxfLWPolyline(0, 40000, new double[40000](), new double[40000]());
  p->getXCoords()[39999] = 5;
  char handle[20];
  d.model.giveHandle(p, handle);
  // Written to a file in the drawing's folder, then read back from it up to its EOF.
  d.write("long.dxf");
  Drawing again(
      comun::Lee(d.dir.file("long.dxf")).substr(0, comun::Lee(d.dir.file("long.dxf")).rfind("  0\nEOF")));
  ASSERT_TRUE(again.ok) << again.messages;
  // Entity 1, because entity 0 is the empty polyline above.
  auto* q = static_cast<dxfLWPolyline*>(again.entity(1));
  ASSERT_EQ(q->getNumVertices(), 40000);
  EXPECT_EQ(q->getXCoords()[39999], 5);
}

// group 46 is read between 41 and 71 but is expected after the text groups; the group-3 chunks
// keep their order, the embedded object after 101 keeps its groups, and XDATA is last.
TEST(DxfMtext, GroupsWrittenOnceAndChunksInOrder) {
  Drawing d(header("AC1018") + entities(lines({"0",    "MTEXT",
                                               "5",    "3B",
                                               "100",  "AcDbEntity",
                                               "8",    "TEXTO_LIDER",
                                               "100",  "AcDbMText",
                                               "10",   "1",
                                               "20",   "2",
                                               "30",   "0",
                                               "40",   "2.5",
                                               "41",   "0",
                                               "46",   "0",
                                               "71",   "5",
                                               "72",   "5",
                                               "3",    "primera parte ",
                                               "3",    "segunda parte ",
                                               "1",    "final",
                                               "7",    "Standard",
                                               "50",   "0",
                                               "101",  "Embedded Object",
                                               "70",   "1",
                                               "10",   "1",
                                               "20",   "0",
                                               "30",   "0",
                                               "40",   "9",
                                               "71",   "2",
                                               "1001", "APP",
                                               "1000", "x"})));
  // The read must succeed before the MTEXT fields are checked.
  ASSERT_TRUE(d.ok) << d.messages;
  ASSERT_TRUE(d.entity(0)->isOfType(dxfMtextType));
  auto* m = static_cast<dxfMtext*>(d.entity(0));
  // getText gives only group 1, not the chunks in group 3.
  EXPECT_STREQ(m->getText(), "final");
  EXPECT_EQ(m->getHeight(), 2.5);
  EXPECT_EQ(*m->getCoords(0), dxfVec3f(1, 2, 0));
  const std::string expected =
      "MTEXT\n5\n3B\n100\nAcDbEntity\n8\nTEXTO_LIDER\n100\nAcDbMText\n10\n1\n20\n2\n30\n0\n40\n2.5\n41\n0\n"
      "71\n5\n72\n5\n3\nprimera parte \n3\nsegunda parte \n1\nfinal\n46\n0\n7\nStandard\n50\n0\n"
      "101\nEmbedded Object\n70\n1\n10\n1\n20\n0\n30\n0\n40\n9\n71\n2\n1001\nAPP\n1000\nx";
  EXPECT_EQ(element(d.write(), "MTEXT"), expected);
  // A copy writes the same (extended data of applications the library does not
  // interpret is not copied).
  dxfEntity* c = m->copy(&d.model);
  ASSERT_NE(c, nullptr);
  m->setText("cambiado");
  char handle[20];
  d.model.giveHandle(c, handle);
  // Index 1 is the second MTEXT written, the copy, which follows the source.
  std::string copyText = element(d.write(), "MTEXT", 1);
  // Compared from the AcDbEntity marker on, since the copy's handle differs, and up to the XDATA,
  // which the copy does not carry.
  const std::string body = expected.substr(expected.find("\n100\nAcDbEntity"));
  EXPECT_EQ(copyText.substr(copyText.find("\n100\nAcDbEntity")), body.substr(0, body.find("\n1001")));
}

// A 101 before the text's own groups does not begin an embedded object: the groups after
// it are the text's, and it is written back among the common groups.
TEST(DxfMtext, GroupOneHundredOneBeforeItsOwnGroups) {
  // The input has 101 AcDbEntity where a 100 marker would be. On writing, a real 100 AcDbEntity
  // marker is added, and the 101 group stays after the layer among the common groups.
  Drawing d(header("AC1027") + entities(lines({"0", "MTEXT", "5", "5B", "101", "AcDbEntity", "8", "0", "100",
                                               "AcDbMText", "10", "40", "20", "-80", "30", "0", "1", "U"})));
  // The read must succeed before the text's own groups are checked.
  ASSERT_TRUE(d.ok) << d.messages;
  auto* m = static_cast<dxfMtext*>(d.entity(0));
  EXPECT_STREQ(m->getText(), "U");
  EXPECT_EQ(*m->getCoords(0), dxfVec3f(40, -80, 0));
  const std::string written = element(d.write(), "MTEXT");
  EXPECT_EQ(
      written,
      "MTEXT\n5\n5B\n100\nAcDbEntity\n8\n0\n101\nAcDbEntity\n100\nAcDbMText\n10\n40\n20\n-80\n30\n0\n1\nU");
  // Reading the written element again gives the same element, so the 101 does not turn into an
  // embedded object on the second pass.
  Drawing again(header("AC1027") + entities("0\n" + written + "\n"));
  ASSERT_TRUE(again.ok) << again.messages;
  EXPECT_EQ(element(again.write(), "MTEXT"), written);
}

// A linetype (6) or handle (5) inside the embedded object is not the text's own: it is
// written where it was, every one of them, with or without the text's own.
TEST(DxfMtext, HandleAndLinetypeInsideTheEmbeddedObject) {
  // First without, then with, the text's own handle 5B and linetype DASHED before the layer.
  for (const char* own : {"", "5\n5B\n6\nDASHED\n"}) {
    SCOPED_TRACE(own);
    Drawing d(entities("0\nMTEXT\n" + std::string(own) +
                       lines({"8",  "0",   "100", "AcDbMText",       "10", "1", "20", "2",       "30", "0",
                              "1",  "U",   "101", "Embedded Object", "70", "1", "6",  "BYLAYER", "5",  "7",
                              "62", "256", "6",   "BYLAYER"})));
    // The read must succeed in both runs before the written element is checked.
    ASSERT_TRUE(d.ok) << d.messages;
    const std::string written = element(d.write(), "MTEXT");
    // Both BYLAYER linetypes and the handle 5 of 7 must be written in their order inside the
    // embedded object.
    EXPECT_NE(written.find("101\nEmbedded Object\n70\n1\n6\nBYLAYER\n5\n7\n62\n256\n6\nBYLAYER"),
              std::string::npos)
        << written;
    // The text's own 5B and DASHED are written exactly when the input had them.
    EXPECT_EQ(written.find("5\n5B") != std::string::npos && written.find("6\nDASHED") != std::string::npos,
              *own != 0);
    // The written element reads back and writes the same, so the groups in the embedded object do
    // not move out of it.
    Drawing again(entities("0\n" + written + "\n"));
    ASSERT_TRUE(again.ok) << again.messages;
    EXPECT_EQ(element(again.write(), "MTEXT"), written);
  }
}

// A text built in code: empty at first, then given a position and a text. Layer 0, height 3, width
// 30 and both 71 and 72 of 1 are written, though none was set.
TEST(DxfMtext, MadeByTheProgram) {
  Drawing d(entities(""));
  auto* m = new dxfMtext();
  EXPECT_EQ(m->getText(), nullptr);
  m->setCoords(0, new dxfVec3f(3, 4, 0));
  // setText gives back the text it keeps, which must equal what was given.
  const char* kept = m->setText("P01_E01");
  EXPECT_STREQ(kept, "P01_E01");
  char handle[20];
  d.model.giveHandle(m, handle);
  // The layer, height, width and attachment groups come out as the values listed, although the
  // test set none of them.
  EXPECT_EQ(element(d.write(), "MTEXT"),
            std::string("MTEXT\n5\n") + handle +
                "\n100\nAcDbEntity\n8\n0\n100\nAcDbMText\n10\n3\n20\n4\n30\n0\n40\n3\n41\n30\n71\n1\n72\n1\n"
                "1\nP01_E01");
}

// Each case gives a header and one LINE and checks the written element. Points with missing z are
// written with 0. From AC1015 on the 100 markers are added even if absent; thickness and extrusion
// read before the points are written after them. An AC1009 drawing is written without markers,
// with missing coordinates as 0.
TEST(DxfLine, CoordinatesThicknessAndMarkers) {
  struct Case {
    const char* name;
    std::string body;
    const char* written;
  } cases[] = {
      {"only x and y",
       header("AC1015") +
           entities(lines({"0", "LINE", "8", "V_LIDER", "10", "1", "20", "2", "11", "3", "21", "4"})),
       "LINE\n100\nAcDbEntity\n8\nV_LIDER\n100\nAcDbLine\n10\n1\n20\n2\n30\n0\n11\n3\n21\n4\n31\n0"},
      {"thickness and extrusion after the points",
       entities(lines({"0",  "LINE", "100", "AcDbEntity", "8",   "A", "100", "AcDbLine", "39", "2.5",
                       "10", "1",    "20",  "2",          "30",  "3", "11",  "4",        "21", "5",
                       "31", "6",    "210", "0",          "220", "0", "230", "-1"})),
       "LINE\n100\nAcDbEntity\n8\nA\n100\nAcDbLine\n10\n1\n20\n2\n30\n3\n11\n4\n21\n5\n31\n6\n39\n2.5\n"
       "210\n0\n220\n0\n230\n-1"},
      {"drawing of R12: no markers",
       header("AC1009") + entities(lines({"0", "LINE", "8", "A", "62", "1", "10", "1"})),
       "LINE\n8\nA\n62\n1\n10\n1\n20\n0\n30\n0\n11\n0\n21\n0\n31\n0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Drawing d(c.body);
    ASSERT_TRUE(d.ok) << d.messages;
    ASSERT_TRUE(d.entity(0)->isOfType(dxfLineType));
    EXPECT_EQ(element(d.write(), "LINE"), c.written);
  }
  // A line built in code takes a point for index 1, and the getter gives it back unchanged.
  dxfLine line;
  line.setCoords(1, dxfVec3f(1, 2, 3));
  EXPECT_EQ(line.getCoords(1), dxfVec3f(1, 2, 3));
  // Only indices 0 and 1 are valid; index 2 fails the assertion whose text is matched here, with
  // the bars escaped for the regular expression.
  EXPECT_DEATH(line.getCoords(2), "idx == 0 \\|\\| idx == 1");
}

// The ARC is read with both the AcDbCircle and AcDbArc markers, and written with AcDbArc between
// the radius and the angles.
TEST(DxfCircleAndArc, WritingAndGeometry) {
  Drawing d(entities(lines({"0", "CIRCLE", "100", "AcDbEntity", "8",   "A",       "100", "AcDbCircle", "10",
                            "1", "20",     "2",   "30",         "0",   "40",      "2",   "0",          "ARC",
                            "8", "A",      "100", "AcDbCircle", "100", "AcDbArc", "10",  "0",          "20",
                            "0", "40",     "1",   "50",         "350", "51",      "10"})));
  ASSERT_TRUE(d.ok) << d.messages;
  const std::string out = d.write();
  EXPECT_EQ(element(out, "CIRCLE"),
            "CIRCLE\n100\nAcDbEntity\n8\nA\n100\nAcDbCircle\n10\n1\n20\n2\n30\n0\n40\n2");
  EXPECT_EQ(element(out, "ARC"),
            "ARC\n100\nAcDbEntity\n8\nA\n100\nAcDbCircle\n10\n0\n20\n0\n30\n0\n40\n1\n100\nAcDbArc\n50\n350\n"
            "51\n10");
  auto* circle = static_cast<dxfCircle*>(d.entity(0));
  EXPECT_EQ(circle->getCenter(), dxfVec3f(1, 2, 0));
  EXPECT_EQ(circle->getRadius(), 2);
  dxfArray<dxfVec3f> verts;
  dxfArray<int> indices;
  dxfVec3f extrusion;
  double thickness;
  // A full circle is broken into 16 steps. At step 4 of 16, a quarter turn, the point is center y
  // 2 plus radius 2 = 4.
  EXPECT_EQ(circle->extractGeometry(verts, indices, extrusion, thickness), 2);
  // 16 steps give 17 points, the last one equal to the first.
  ASSERT_EQ(verts.count(), 17);
  EXPECT_EQ(verts[16], verts[0]);
  EXPECT_NEAR(verts[4].y, 4, 1e-12);
  // 350 to 10 degrees: 20 degrees in two steps and the end point.
  EXPECT_EQ(d.entity(1)->extractGeometry(verts, indices, extrusion, thickness), 2);
  ASSERT_EQ(verts.count(), 3);
  EXPECT_NEAR(verts[2].x, std::cos(10 * M_PI / 180), 1e-12);
  // Equal angles: the whole circle, and a span of more than a turn gives 20 steps.
  dxfArc arc;
  arc.setRadius(1);
  arc.setAngles(30, 30);
  // Equal angles print a warning on stderr and give a whole circle in 20 steps, 21 points.
  testing::internal::CaptureStderr();
  arc.extractGeometry(verts, indices, extrusion, thickness);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "ARC with startAngle == endAngle!\n");
  EXPECT_EQ(verts.count(), 21);
  // A span of 500 degrees, more than a turn, also stops at 20 steps.
  arc.setAngles(0, 500);
  arc.extractGeometry(verts, indices, extrusion, thickness);
  EXPECT_EQ(verts.count(), 21);
}

// The arbitrary axis of a normal: up gives +x, down gives -x, +x gives +y, and a zero normal gives
// a zero axis.
TEST(DxfEntityBase, ObjectAndWorldCoordinates) {
  struct Axis {
    dxfVec3f n, axis;
  } axes[] = {
      {{0, 0, 1}, {1, 0, 0}}, {{0, 0, -1}, {-1, 0, 0}}, {{1, 0, 0}, {0, 1, 0}}, {{0, 0, 0}, {0, 0, 0}}};
  for (const Axis& a : axes) EXPECT_EQ(dxfEntity::arbitraryAxis(a.n), a.axis);
  const dxfVec3f directions[] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {0.3, -0.4, 0.866}, {0, 0, 0}};
  for (const dxfVec3f& n : directions) {
    dxfVec3f w, back;
    // Each normal, the zero one included, must carry a large x and a negative y out to world space
    // and back within 1e-6.
    dxfEntity::ocsToWcs(w, dxfVec3f(4123456.5, -7.25, 3), n);
    dxfEntity::wcsToOcs(back, w, n, 3);
    EXPECT_NEAR(back.x, 4123456.5, 1e-6);
    EXPECT_NEAR(back.y, -7.25, 1e-6);
    // The 3 given to wcsToOcs is the z of the point sent out, and the z that comes back is exactly
    // 0.
    EXPECT_EQ(back.z, 0);
  }
  dxfVec3f w;
  // A downward normal mirrors x and z and leaves y: (1, 2, 3) becomes (-1, 2, -3).
  dxfEntity::ocsToWcs(w, dxfVec3f(1, 2, 3), dxfVec3f(0, 0, -1));
  EXPECT_EQ(w, dxfVec3f(-1, 2, -3));
}

// An invisible line is written with 60 1 right after the AcDbEntity marker, before its layer, and
// with no paper space group 67.
TEST(DxfEntityBase, VisibilityAndFactory) {
  Drawing d(entities(""));
  auto* line = new dxfLine();
  line->setVisible(false);
  char handle[20];
  d.model.giveHandle(line, handle);
  // Group 60 of an invisible entity, before its layer; no paper space.
  const std::string written = element(d.write(), "LINE");
  EXPECT_NE(written.find("\n100\nAcDbEntity\n60\n1\n8\n0\n"), std::string::npos) << written;
  EXPECT_EQ(written.find("\n67\n"), std::string::npos);
  // makeEntity keeps the name it was given. The lowercase "line" and "TEXT" give an unknown
  // entity, the other names their own type.
  const char* kinds[][2] = {{"LINE", "LINE"},   {"POINT", "POINT"},     {"CIRCLE", "CIRCLE"},
                            {"ARC", "ARC"},     {"ELLIPSE", "ELLIPSE"}, {"LWPOLYLINE", "LWPOLYLINE"},
                            {"MTEXT", "MTEXT"}, {"line", "line"},       {"TEXT", "TEXT"}};
  for (auto& k : kinds) {
    dxfEntity* e = dxfEntity::makeEntity(k[0], nullptr);
    EXPECT_STREQ(e->getEntityName(), k[1]);
    EXPECT_EQ(e->isOfType(dxfUnknownEntityType), std::islower(k[0][0]) || !std::strcmp(k[0], "TEXT"));
    delete e;
  }
}

// The AC1027 text holds an escape of a character the code page has, and one three-byte character
// it lacks.
TEST(DxfText, CodePagesOfTheDrawing) {
  // AC1021 and later: UTF-8 in the file, Windows-1252 in memory, UTF-8 again when written.
  Drawing modern(
      header("AC1027") +
      entities("0\nMTEXT\n8\nHabitaci\xC3\xB3n\n1\nSal\xC3\xB3n \xE2\x82\xAC \xE6\xBC\xA2 \\U+00F1\n"));
  ASSERT_TRUE(modern.ok) << modern.messages;
  auto* m = static_cast<dxfMtext*>(modern.entity(0));
  // \xC3\xB3 becomes the single byte \xF3 and the three-byte euro becomes \x80. The three-byte
  // character outside the code page becomes \U+6F22, and the escape \U+00F1 becomes its byte \xF1.
  EXPECT_STREQ(m->getText(), "Sal\xF3n \x80 \\U+6F22 \xF1");
  EXPECT_STREQ(m->getLayerName(), "Habitaci\xF3n");
  const std::string out = modern.write();
  // The element must begin with the marker and the layer, in UTF-8 again.
  EXPECT_EQ(element(out, "MTEXT").find("MTEXT\n100\nAcDbEntity\n8\nHabitaci\xC3\xB3n\n"), 0u);
  // Written back as UTF-8, \xF1 becomes \xC3\xB1 while the escape \U+6F22 is kept as an escape;
  // group codes are written as three characters.
  EXPECT_NE(out.find("\n  1\nSal\xC3\xB3n \xE2\x82\xAC \\U+6F22 \xC3\xB1\n"), std::string::npos);
  // Older drawings: bytes of the code page, escapes of its characters resolved.
  Drawing old(header("AC1015") + entities("0\nMTEXT\n8\n0\n1\nSal\xF3n \\U+00E9\\U+4E00\n"));
  ASSERT_TRUE(old.ok);
  EXPECT_STREQ(static_cast<dxfMtext*>(old.entity(0))->getText(), "Sal\xF3n \xE9\\U+4E00");
  // The written text matches the text in memory, so no bytes are converted for the older version.
  EXPECT_NE(old.write().find("\n  1\nSal\xF3n \xE9\\U+4E00\n"), std::string::npos);
}

// A POLYLINE without vertices, read from a drawing or made empty, is written with its
// SEQEND and the flag that says one follows: read again it gives the same drawing, not
// a SEQEND of its own that grows with every save (found by fuzzing the write and re-read).
TEST(Polyline, SinVerticesIdaYVuelta) {
  // The first POLYLINE has the 66 flag and its SEQEND; the second has neither.
  for (const char* cuerpo : {"0\nPOLYLINE\n8\nA\n66\n1\n10\n0\n20\n0\n30\n0\n0\nSEQEND\n8\nA\n",
                             "0\nPOLYLINE\n8\nA\n10\n0\n20\n0\n30\n0\n"}) {
    SCOPED_TRACE(cuerpo);
    // Both forms must read; the SEQEND of the first is not checked as an entity of its own.
    Drawing d(entities(cuerpo));
    ASSERT_TRUE(d.ok) << d.messages;
    // This first write already holds the SEQEND and its flag, even for the second body that had
    // neither.
    const std::string uno = d.write();
    // Read back from the whole written text, EOF included: one entity, and written again byte for
    // byte, so nothing is added with each save.
    dxftest::DrawingFile otra(uno);
    ASSERT_TRUE(otra.ok) << otra.messages;
    // The SEQEND is not counted as an entity of its own.
    EXPECT_EQ(otra.entities()->getNumEntities(), 1);
    EXPECT_EQ(otra.write(), uno);
  }
}
