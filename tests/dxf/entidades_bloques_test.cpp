// Blocks and inserts, polylines with their vertices, faces and splines.
#include <gtest/gtest.h>

#include <vector>

#include "dxf/entities/dxfEntities.h"
#include "dxf/tables/dxfTable.h"
#include "entidades_util.h"

using namespace enttest;

namespace {

// Both helpers hand the body to the shared section helper under a fixed name, so a test's text
// only has to list the groups inside the section.
std::string blocks(const std::string& body) { return section("BLOCKS", body); }
std::string entities(const std::string& body) { return section("ENTITIES", body); }

// Used only on drawings whose text includes a BLOCKS section, so the cast result is never checked
// for null.
dxfBlocksSection* blocksOf(const Drawing& d) {
  return static_cast<dxfBlocksSection*>(d.model.sectionByName("BLOCKS"));
}

// One entry per entity the traversal hands to record, in visit order; names and origins grow
// together, so the same index refers to the same visit in both.
struct Visit {
  std::vector<std::string> names;
  std::vector<dxfVec3f> origins;  // where each visit's matrix puts the origin
};

// The user pointer is the Visit given to traverse. Mapping (0,0,0) through the state's matrix
// records where the transforms built up so far (insert position, base point, array shift) put the
// origin. It always returns true, and the tests then expect traverse to report true as well.
bool record(dxfTraversalState& state, dxfEntity* e, void* user) {
  auto* v = static_cast<Visit*>(user);
  v->names.push_back(e->getEntityName());
  dxfVec3f o;
  state.matrix.multMatrixVec(dxfVec3f(0, 0, 0), o);
  v->origins.push_back(o);
  return true;
}

}  // namespace

// PUERTA has base point (1, 2) and holds a LINE and an INSERT of LUEGO, which is defined later.
// Its ENDBLK carries no 330 group. At top level, one INSERT names PUERTA and another names
// NINGUNO, which does not exist.
TEST(DxfBlocks, ReadWriteAndResolve) {
  Drawing d(blocks(lines({"0",   "BLOCK",
                          "5",   "20",
                          "330", "1F",
                          "100", "AcDbEntity",
                          "8",   "0",
                          "62",  "3",
                          "100", "AcDbBlockBegin",
                          "2",   "PUERTA",
                          "70",  "0",
                          "10",  "1",
                          "20",  "2",
                          "30",  "0",
                          "3",   "PUERTA",
                          "1",   "",
                          "0",   "LINE",
                          "5",   "21",
                          "8",   "0",
                          "10",  "0",
                          "20",  "0",
                          "11",  "1",
                          "21",  "0",
                          "0",   "INSERT",
                          "5",   "22",
                          "8",   "0",
                          "2",   "LUEGO",
                          "0",   "ENDBLK",
                          "5",   "23",
                          "100", "AcDbEntity",
                          "8",   "0",
                          "62",  "3",
                          "100", "AcDbBlockEnd",
                          "0",   "BLOCK",
                          "5",   "24",
                          "8",   "0",
                          "2",   "LUEGO",
                          "70",  "0",
                          "10",  "0",
                          "20",  "0",
                          "30",  "0",
                          "0",   "ENDBLK",
                          "5",   "25",
                          "8",   "0"})) +
            entities(lines({"0", "INSERT", "5", "30", "8",      "0", "2",  "PUERTA", "10", "5", "20",
                            "5", "30",     "0", "0",  "INSERT", "5", "31", "8",      "0",  "2", "NINGUNO"})));
  // Streaming the messages means a failed read shows what the library reported.
  ASSERT_TRUE(d.ok) << d.messages;
  // Only the missing NINGUNO is reported. The forward reference to LUEGO produces no message and
  // still resolves, as checked below.
  EXPECT_EQ(d.messages, "BLOCK NINGUNO not found!\n");
  dxfBlocksSection* s = blocksOf(d);
  ASSERT_EQ(s->getNumBlocks(), 2);
  dxfBlock* door = s->getBlock(0);
  EXPECT_STREQ(door->getName(), "PUERTA");
  // The count is the LINE and the INSERT; the block's own BLOCK and ENDBLK records are not among
  // its entities.
  ASSERT_EQ(door->getNumEntities(), 2);
  ASSERT_NE(door->getEndBlock(), nullptr);
  EXPECT_STREQ(door->getEndBlock()->getOwner(), "1F");  // taken from its BLOCK
  // The INSERT inside the first block names a block defined after it.
  EXPECT_EQ(static_cast<dxfInsert*>(door->getEntity(1))->getBlock(), s->getBlock(1));
  // A missing block leaves the INSERT with a null block instead of failing the read.
  EXPECT_EQ(static_cast<dxfInsert*>(d.entity(0))->getBlock(), door);
  EXPECT_EQ(static_cast<dxfInsert*>(d.entity(1))->getBlock(), nullptr);
  // Every element is found by its handle, the blocks' contents included.
  EXPECT_EQ(d.model.findByHandle("21"), door->getEntity(0));
  // findReference reaches both ends of a block by handle: 23 is the ENDBLK and 20 is the BLOCK.
  EXPECT_EQ(d.model.findReference("23"), door->getEndBlock());
  EXPECT_EQ(d.model.findReference("20"), door);

  const std::string out = d.write();
  // The written BLOCK keeps the read order but leaves out the 62 colour group that was read in,
  // while the empty 1 value is still written.
  EXPECT_EQ(element(out, "BLOCK"),
            "BLOCK\n5\n20\n330\n1F\n100\nAcDbEntity\n8\n0\n100\nAcDbBlockBegin\n2\nPUERTA\n70\n0\n10\n1\n20\n"
            "2\n30\n0\n"
            "3\nPUERTA\n1\n");
  // The ENDBLK is written with the 330 owner it took from its BLOCK, and its 62 colour is dropped
  // here too.
  EXPECT_EQ(element(out, "ENDBLK"), "ENDBLK\n5\n23\n330\n1F\n100\nAcDbEntity\n8\n0\n100\nAcDbBlockEnd");
  // Index 0 is the INSERT inside PUERTA, so 1 and 2 are the top-level ones. Missing coordinates
  // are written as 30 0, or as 0 0 0 for NINGUNO. A block name that failed to resolve is still
  // written.
  EXPECT_EQ(element(out, "INSERT", 1),
            "INSERT\n5\n30\n100\nAcDbEntity\n8\n0\n100\nAcDbBlockReference\n2\nPUERTA\n"
            "10\n5\n20\n5\n30\n0");
  EXPECT_EQ(element(out, "INSERT", 2),
            "INSERT\n5\n31\n100\nAcDbEntity\n8\n0\n100\nAcDbBlockReference\n2\nNINGUNO\n"
            "10\n0\n20\n0\n30\n0");
}

TEST(DxfBlocks, MalformedSectionsFail) {
  // Blocks and attribute lists opened inside one another and never closed: refused, not
  // followed until the program runs out of stack.
  std::string nestedBlocks, nestedInserts;
  // Each pass opens one more level and none is ever closed. The 66 1 group makes each INSERT
  // expect attributes to follow, so every next INSERT is read inside the one before.
  for (int i = 0; i < 100000; ++i) {
    nestedBlocks += "0\nBLOCK\n8\n0\n";
    nestedInserts += "0\nINSERT\n8\n0\n66\n1\n";
  }
  // Each case gives a trace label, the drawing text and a message that must appear somewhere in
  // what the reader printed.
  struct Case {
    const char* name;
    std::string body;
    const char* message;
  } cases[] = {
      {"an entity outside a block", blocks(lines({"0", "LINE", "8", "0"})), "Unexpected string.\n"},
      {"a block without ENDBLK", blocks(lines({"0", "BLOCK", "2", "A", "0", "LINE", "8", "0"})),
       "error reading block: A.\n"},
      {"blocks nested without end", blocks(nestedBlocks), "error reading entity: BLOCK.\n"},
      {"attributes nested without end", section("ENTITIES", nestedInserts),
       "error reading entity: INSERT.\n"},
  };
  // find rather than equality lets the reader print other lines around the expected one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Drawing d(c.body);
    EXPECT_FALSE(d.ok);
    EXPECT_NE(d.messages.find(c.message), std::string::npos) << d.messages;
  }
  // An empty BLOCKS section reads without error and is written back as its name followed directly
  // by ENDSEC, with the group code padded to three characters.
  Drawing empty(blocks(""));
  ASSERT_TRUE(empty.ok);
  EXPECT_NE(empty.write().find("BLOCKS\n  0\nENDSEC"), std::string::npos);
}

TEST(DxfBlocks, AddedBlockGetsRecordAndEnd) {
  // The BLOCK_RECORD table starts with *Model_Space as its only entry, and the BLOCKS section
  // starts empty, so the counts below see only what giveHandle adds.
  Drawing d(header("AC1015") + section("TABLES", lines({"0",   "TABLE",
                                                        "2",   "BLOCK_RECORD",
                                                        "5",   "1",
                                                        "330", "0",
                                                        "100", "AcDbSymbolTable",
                                                        "70",  "1",
                                                        "0",   "BLOCK_RECORD",
                                                        "5",   "1F",
                                                        "330", "1",
                                                        "100", "AcDbSymbolTableRecord",
                                                        "100", "AcDbBlockTableRecord",
                                                        "2",   "*Model_Space",
                                                        "0",   "ENDTAB"})) +
            blocks("") + entities(""));
  ASSERT_TRUE(d.ok) << d.messages;
  // The block is built by hand with no handle. It is not in the model until giveHandle is called.
  auto* block = new dxfBlock();
  block->setName("NUEVO");
  block->addEntity(new dxfLine());
  char handle[20];
  // giveHandle writes the new handle into the buffer. Afterwards the block is in BLOCKS, can be
  // found by name, and has a new BLOCK_RECORD entry plus an ENDBLK.
  d.model.giveHandle(block, handle);
  ASSERT_EQ(blocksOf(d)->getNumBlocks(), 1);
  EXPECT_EQ(d.model.findBlockReference("NUEVO"), block);
  dxfTable* records = d.model.tableByName("BLOCK_RECORD");
  // Two entries: *Model_Space and the record made for NUEVO.
  ASSERT_EQ(records->getNumTableEntries(), 2);
  auto* entry = static_cast<dxfBlockRecordTable*>(records->getTableEntry(1));
  EXPECT_STREQ(entry->getBlockName(), "NUEVO");
  ASSERT_NE(block->getEndBlock(), nullptr);
  // The block and its generated ENDBLK both take the new record's handle as owner.
  EXPECT_STREQ(block->getOwner(), entry->getHandle());
  EXPECT_STREQ(block->getEndBlock()->getOwner(), entry->getHandle());
  const char* endHandle = block->getEndBlock()->getHandle();
  ASSERT_NE(endHandle, nullptr);
  // Block, ENDBLK and record each get a distinct handle.
  EXPECT_STRNE(endHandle, handle);
  EXPECT_STRNE(endHandle, entry->getHandle());
  // A block without ENDBLK is closed with its layer.
  dxfBlock bare;
  // This block is never added to a model and has no ENDBLK of its own, yet write still emits one.
  bare.setName("X");
  dxftest::TempDir tmp;
  dxfOutput out;
  ASSERT_TRUE(out.openFile(tmp.file("b.dxf").c_str()));
  ASSERT_TRUE(bare.write(out));
  ASSERT_TRUE(out.close());
  EXPECT_NE(comun::Lee(tmp.file("b.dxf")).find("  0\nENDBLK\n  8\n0\n"), std::string::npos);
}

TEST(DxfInserts, AttributesAndTraversal) {
  // The INSERT sits at (10, 20). It has 2 columns (70) and 3 rows (71), column spacing 100 (44)
  // and row spacing 1000 (45), and one ATTRIB closed by SEQEND 42. The second INSERT announces
  // attributes with 66 1 but has only a SEQEND.
  Drawing d(blocks(lines({"0",  "BLOCK", "8", "0",     "2", "B", "10", "1",      "20", "1",
                          "30", "0",     "0", "POINT", "8", "0", "0",  "ENDBLK", "8",  "0"})) +
            entities(lines({"0",  "INSERT", "5",  "40",     "8",  "0",      "66", "1",      "2",  "B",
                            "10", "10",     "20", "20",     "30", "0",      "70", "2",      "71", "3",
                            "44", "100",    "45", "1000",   "0",  "ATTRIB", "5",  "41",     "8",  "0",
                            "1",  "valor",  "0",  "SEQEND", "5",  "42",     "8",  "0",      "0",  "INSERT",
                            "8",  "0",      "66", "1",      "2",  "B",      "0",  "SEQEND", "8",  "0"})));
  ASSERT_TRUE(d.ok) << d.messages;
  auto* insert = static_cast<dxfInsert*>(d.entity(0));
  ASSERT_EQ(insert->getNumAttributes(), 1);
  EXPECT_STREQ(insert->getAttribute(0)->getEntityName(), "ATTRIB");
  // The SEQEND is registered under its own handle and kept by the INSERT.
  EXPECT_EQ(d.model.findByHandle("42"), insert->getSeqEnd());
  const std::string out = d.write();
  // Because of the array groups the INSERT is written as AcDbMInsertBlock; the plain one below is
  // written as AcDbBlockReference.
  EXPECT_EQ(
      element(out, "INSERT"),
      "INSERT\n5\n40\n100\nAcDbEntity\n8\n0\n100\nAcDbMInsertBlock\n66\n1\n2\nB\n10\n10\n20\n20\n30\n0\n"
      "70\n2\n71\n3\n44\n100\n45\n1000");
  EXPECT_EQ(element(out, "SEQEND"), "SEQEND\n5\n42\n100\nAcDbEntity\n8\n0");
  // The second INSERT had no handle when read, so it is written without a 5 group.
  EXPECT_EQ(element(out, "INSERT", 1),
            "INSERT\n100\nAcDbEntity\n8\n0\n100\nAcDbBlockReference\n66\n1\n2\nB\n"
            "10\n0\n20\n0\n30\n0");
  // 66 1 followed directly by SEQEND gives zero attributes.
  EXPECT_EQ(static_cast<dxfInsert*>(d.entity(1))->getNumAttributes(), 0);
  // 3 rows by 2 columns: the block six times, columns of a row first, then the attribute.
  Visit visit;
  dxfTraversalState state;
  state.traversalFlags = dxfTraversalState::expandInserts;
  ASSERT_TRUE(insert->traverse(state, record, &visit));
  std::vector<std::string> names;
  // Each expanded copy visits the block's BLOCK and ENDBLK records as well as its POINT, so each
  // copy adds three names.
  for (int i = 0; i < 6; ++i) names.insert(names.end(), {"BLOCK", "POINT", "ENDBLK"});
  names.push_back("ATTRIB");
  EXPECT_EQ(visit.names, names);
  // The block's base point (1, 1) goes to the insertion point, shifted by the spacings.
  EXPECT_EQ(visit.origins[0], dxfVec3f(9, 19, 0));
  EXPECT_EQ(visit.origins[3], dxfVec3f(109, 19, 0));
  EXPECT_EQ(visit.origins[6], dxfVec3f(9, 1019, 0));
  // Without expansion the INSERT itself is visited.
  Visit plain;
  // A default state has no expansion flag.
  dxfTraversalState flat;
  ASSERT_TRUE(insert->traverse(flat, record, &plain));
  EXPECT_EQ(plain.names, (std::vector<std::string>{"INSERT", "ATTRIB"}));
}

TEST(DxfPolylines, KindsOfPolyline) {
  // The first POLYLINE (70 = 64) claims 9 and 9 in 71 and 72. It has 4 coordinate vertices (70 =
  // 192) and 2 face records (70 = 128) with 1-based indices 1,2,3 and 1,3,-4. The second is closed
  // (70 = 1) with 3 vertices. The third has no 66 group.
  Drawing d(entities(
      lines({"0",  "POLYLINE", "8",  "0",      "66", "1",   "70", "64",     "71", "9",      "72", "9",
             "73", "3",        "0",  "VERTEX", "8",  "0",   "10", "0",      "20", "0",      "70", "192",
             "0",  "VERTEX",   "8",  "0",      "70", "128", "71", "1",      "72", "2",      "73", "3",
             "0",  "VERTEX",   "8",  "0",      "10", "1",   "20", "0",      "70", "192",    "0",  "VERTEX",
             "8",  "0",        "10", "1",      "20", "1",   "70", "192",    "0",  "VERTEX", "8",  "0",
             "10", "0",        "20", "1",      "70", "192", "0",  "VERTEX", "8",  "0",      "70", "128",
             "71", "1",        "72", "3",      "73", "-4",  "0",  "SEQEND", "8",  "0",      "0",  "POLYLINE",
             "8",  "0",        "66", "0",      "70", "1",   "0",  "VERTEX", "8",  "0",      "10", "0",
             "20", "0",        "0",  "VERTEX", "8",  "0",   "10", "1",      "20", "0",      "0",  "VERTEX",
             "8",  "0",        "10", "1",      "20", "1",   "0",  "SEQEND", "8",  "0",      "0",  "POLYLINE",
             "8",  "0",        "0",  "VERTEX", "8",  "0"})));
  ASSERT_TRUE(d.ok) << d.messages;
  ASSERT_EQ(d.entities()->getNumEntities(), 4);  // the last VERTEX stands on its own
  auto* mesh = static_cast<dxfPolyline*>(d.entity(0));
  // The counts come from the vertex flags; the 71 and 72 values in the file are not used for them.
  EXPECT_EQ(mesh->numCoordVertices(), 4);
  EXPECT_EQ(mesh->numIndexVertices(), 2);
  dxfArray<dxfVec3f> verts;
  dxfArray<int> indices;
  dxfVec3f extrusion;
  double thickness;
  EXPECT_EQ(mesh->extractGeometry(verts, indices, extrusion, thickness), dxfEntity::polygonGeometry);
  EXPECT_EQ(verts.count(), 4);
  std::vector<int> got(indices.elements(), indices.elements() + indices.count());
  // Face indices become 0-based, the negative -4 is taken as index 3, and each face ends with -1:
  // 1,2,3 gives 0,1,2 and 1,3,-4 gives 0,2,3.
  EXPECT_EQ(got, (std::vector<int>{0, 1, 2, -1, 0, 2, 3, -1}));
  auto* closed = static_cast<dxfPolyline*>(d.entity(1));
  // A closed polyline with 3 vertices gives 4 points, the first repeated at the end.
  EXPECT_EQ(closed->extractGeometry(verts, indices, extrusion, thickness), dxfEntity::lineStripGeometry);
  ASSERT_EQ(verts.count(), 4);
  EXPECT_EQ(verts[3], verts[0]);
  EXPECT_STREQ(d.entity(3)->getEntityName(), "VERTEX");
  // Polyface counts come from the vertices; face records grouped after the coordinates.
  const std::string out = d.write();
  // 71 and 72 are written as the 4 coordinates and 2 faces actually found. A base point of zeros
  // is added.
  EXPECT_EQ(element(out, "POLYLINE"),
            "POLYLINE\n100\nAcDbEntity\n8\n0\n100\nAcDbPolyFaceMesh\n66\n1\n10\n0\n20\n0\n30\n0\n70\n64\n71\n"
            "4\n72\n2");
  // A vertex writes its flags (0 too) before its coordinates.
  EXPECT_EQ(element(out, "VERTEX", 4),
            "VERTEX\n100\nAcDbEntity\n8\n0\n100\nAcDbFaceRecord\n70\n128\n10\n0\n20\n0\n"
            "30\n0\n71\n1\n72\n2\n73\n3");
  // Coordinates are written first, so slots 0 to 3 hold coordinates and slots 4 and 5 hold faces.
  // Slot 6 is the closed polyline's first vertex, which had no 70 group when read.
  EXPECT_EQ(element(out, "VERTEX", 6),
            "VERTEX\n100\nAcDbEntity\n8\n0\n100\nAcDbVertex\n100\nAcDb2dVertex\n"
            "70\n0\n10\n0\n20\n0\n30\n0");
}

TEST(DxfPolylines, PolygonMeshGeometry) {
  struct Case {
    int flags, m, present, quads;
  } cases[] = {{16, 4, 12, 6}, {16 + 1 + 32, 4, 12, 12}, {16, 5, 12, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    std::string body = "0\nPOLYLINE\n8\n0\n66\n1\n70\n" + std::to_string(c.flags) + "\n71\n" +
                       std::to_string(c.m) + "\n72\n3\n";
    for (int i = 0; i < c.present; ++i)
      body += "0\nVERTEX\n8\n0\n10\n" + std::to_string(i) + "\n20\n0\n70\n64\n";
    Drawing d(entities(body + "0\nSEQEND\n8\n0\n"));
    ASSERT_TRUE(d.ok) << d.messages;
    dxfArray<dxfVec3f> verts;
    dxfArray<int> indices;
    dxfVec3f extrusion;
    double thickness;
    EXPECT_EQ(d.entity(0)->extractGeometry(verts, indices, extrusion, thickness), dxfEntity::polygonGeometry);
    // Each quad takes four indices plus a -1 terminator, hence 5 per quad.
    EXPECT_EQ(indices.count(), 5 * c.quads);
    // A mesh with fewer vertices than M*N claims is read without any message.
    EXPECT_EQ(d.messages, "");
  }
}

TEST(DxfFaces, CornersAndWriting) {
  // The 3DFACE has corners (0,0), (1,0), (1,1), (1,1). The SOLID has corners (0,0), (1,0), (0,1),
  // (1,1) and thickness 2. The TRACE gives only a fourth-corner X.
  Drawing d(entities(
      lines({"0",  "3DFACE", "8",  "0",  "10", "0", "20",    "0", "11", "1",     "21", "0",  "12", "1",  "22",
             "1",  "13",     "1",  "23", "1",  "0", "SOLID", "8", "0",  "10",    "0",  "11", "1",  "12", "0",
             "22", "1",      "13", "1",  "23", "1", "39",    "2", "0",  "TRACE", "8",  "0",  "13", "1"})));
  ASSERT_TRUE(d.ok) << d.messages;
  dxfArray<dxfVec3f> verts;
  dxfArray<int> indices;
  dxfVec3f extrusion;
  double thickness;
  EXPECT_EQ(d.entity(0)->extractGeometry(verts, indices, extrusion, thickness), 1);
  EXPECT_EQ(verts.count(), 3);  // corners 2 and 3 equal: a triangle
  d.entity(1)->extractGeometry(verts, indices, extrusion, thickness);
  ASSERT_EQ(verts.count(), 4);
  // verts[2] is file corner 3, (1, 1), because a SOLID is drawn in the order 0, 1, 3, 2.
  EXPECT_EQ(verts[2], dxfVec3f(1, 1, 0));  // SOLID: corners 0, 1, 3, 2
  EXPECT_EQ(thickness, 2);
  EXPECT_TRUE(d.entity(2)->isOfType(dxfTraceType));
  const std::string out = d.write();
  // The SOLID is written under the AcDbTrace subclass, with every missing Z filled in as 0.
  EXPECT_EQ(element(out, "SOLID"),
            "SOLID\n100\nAcDbEntity\n8\n0\n100\nAcDbTrace\n10\n0\n20\n0\n30\n0\n11\n1\n21\n0\n"
            "31\n0\n12\n0\n22\n1\n32\n0\n13\n1\n23\n1\n33\n0\n39\n2");
  EXPECT_NE(element(out, "3DFACE").find("\n100\nAcDbFace\n"), std::string::npos);
}

TEST(DxfSplines, ArraysAndWriting) {
  // The spline is planar (70 = 8) and of degree 3. It declares 8 knots (72) and 4 control points
  // (73); the knots are four 0s then four 1s.
  std::string body = lines({"0", "SPLINE", "8", "0",  "100", "AcDbSpline", "210", "0",  "220", "0",  "230",
                            "1", "70",     "8", "71", "3",   "72",         "8",   "73", "4",   "74", "0"});
  for (int i = 0; i < 8; ++i) body += "40\n" + std::to_string(i < 4 ? 0 : 1) + "\n";
  for (int i = 0; i < 5; ++i)
    body += "10\n" + std::to_string(i) + "\n20\n1\n30\n0\n";  // a fifth point is dropped
  // The trailing 1001/1000 extended data is kept and written back after the control points.
  Drawing d(entities(body + "1001\nAPP\n1000\nx\n"));
  ASSERT_TRUE(d.ok) << d.messages;
  auto* s = static_cast<dxfSpline*>(d.entity(0));
  EXPECT_EQ(s->getNumControlPoints(), 4);
  EXPECT_EQ(s->getControlPoints()[3], dxfVec3f(3, 1, 0));
  EXPECT_FALSE(s->needsWeights());
  std::string expected =
      "SPLINE\n100\nAcDbEntity\n8\n0\n100\nAcDbSpline\n210\n0\n220\n0\n230\n1\n70\n8\n71\n3\n72\n8\n"
      "73\n4\n74\n0\n42\n1e-07\n43\n1e-07\n";
  for (int i = 0; i < 8; ++i) expected += "40\n" + std::to_string(i < 4 ? 0 : 1) + "\n";
  for (int i = 0; i < 4; ++i) expected += "10\n" + std::to_string(i) + "\n20\n1\n30\n0\n";
  EXPECT_EQ(element(d.write(), "SPLINE"), expected + "1001\nAPP\n1000\nx");
  // One weight other than 1 writes them all.
  Drawing w(entities(lines({"0", "SPLINE", "8", "0",  "73", "2",  "41", "1",  "41", "0.5", "10",
                            "0", "20",     "0", "30", "0",  "10", "1",  "20", "0",  "30",  "0"})));
  ASSERT_TRUE(w.ok);
  EXPECT_NE(element(w.write(), "SPLINE").find("\n41\n1\n41\n0.5\n10\n0\n"), std::string::npos);
  // The copy keeps the weights, so it still needs them.
  dxfEntity* c = w.entity(0)->copy(nullptr);
  EXPECT_TRUE(static_cast<dxfSpline*>(c)->needsWeights());
  delete c;
}
