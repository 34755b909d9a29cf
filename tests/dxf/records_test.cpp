// Records, value kinds and the record holder.
#include <gtest/gtest.h>

#include "dxf/dxfModel.h"
#include "dxf/dxfRecordHolder.h"
#include "dxf/util/dxfMemHandler.h"
#include "dxf_test_util.h"

using namespace dxftest;

// Codes sit at the edges of their ranges: 59 is still a double but 62 is int16, 140 is a double
// but 148 is a string, 1071 is int32 but 1072 is a string.
TEST(DxfRecord, ValueKindOfGroupCodes) {
  struct Case {
    int code;
    int kind;
  } cases[] = {
      {-1, dxfStringValue},  {0, dxfStringValue},    {5, dxfStringValue},    {10, dxfDoubleValue},
      {59, dxfDoubleValue},  {62, dxfInt16Value},    {90, dxfInt32Value},    {100, dxfStringValue},
      {140, dxfDoubleValue}, {148, dxfStringValue},  {170, dxfInt16Value},   {179, dxfStringValue},
      {210, dxfDoubleValue}, {211, dxfStringValue},  {230, dxfDoubleValue},  {270, dxfInt8Value},
      {280, dxfInt8Value},   {290, dxfStringValue},  {310, dxfHexValue},     {330, dxfHexValue},
      {369, dxfHexValue},    {370, dxfInt16Value},   {390, dxfHexValue},     {400, dxfInt16Value},
      {999, dxfStringValue}, {1040, dxfFloatValue},  {1041, dxfStringValue}, {1070, dxfInt16Value},
      {1071, dxfInt32Value}, {1072, dxfStringValue},
  };
  // Streaming the code into the message names the failing case.
  for (const Case& c : cases) EXPECT_EQ(dxfRecord::getValueType(c.code), c.kind) << c.code;
}

// A record keeps its own copy of the text, and only code 0 with ENDSEC counts as the end of a
// section. Code 330 gives a hex record, but copying it gives a plain string record.
TEST(DxfRecord, StringRecordsOwnTheirTextAndCopiesFollowTheKind) {
  char text[] = "ENDSEC";
  dxfRecordValue v;
  v.s = text;
  dxfRecord* two = dxfRecord::makeRecord(2, v, nullptr);
  dxfRecord* zero = dxfRecord::makeRecord(0, v, nullptr);
  dxfRecordValue got;
  two->getValue(got);
  EXPECT_NE(got.s, text);
  EXPECT_STREQ(got.s, "ENDSEC");
  EXPECT_FALSE(two->isEndOfSectionRecord());
  EXPECT_TRUE(zero->isEndOfSectionRecord());
  EXPECT_FALSE(zero->isEndOfFileRecord());
  dxfRecord* hex = dxfRecord::makeRecord(330, v, nullptr);
  EXPECT_EQ(hex->typeId(), dxfHexRecordType);
  dxfRecord* hexCopy = hex->copy(nullptr);
  EXPECT_EQ(hexCopy->typeId(), dxfStringRecordType);
  // Records made with a null handler come from the heap and are freed with delete.
  for (dxfRecord* r : {two, zero, hex, hexCopy}) delete r;

  // With a pool, the record and its text both live in the pool. They are released through
  // dxfDestroy with that pool, never with delete.
  dxfMemHandler pool;
  dxfRecord* pooled = dxfRecord::makeRecord(1, v, &pool);
  EXPECT_TRUE(pool.contains(pooled));
  pooled->getValue(got);
  EXPECT_TRUE(pool.contains(got.s));
  dxfDestroy(pooled, &pool);
}

// The three code-5 texts differ only in length (0, 7 and 8 characters). "AcDbLine" appears under
// code 100 and under code 1, so the same text is checked as a marker and as plain text.
TEST(DxfRecord, TextsKeptWhateverTheirLengthAndSetFromThemselves) {
  // Short texts live in the record, longer ones in the pool or on the heap, markers are
  // shared: each reads back, survives being set from its own text, and copies alike.
  dxfMemHandler pool;
  struct Case {
    int code;
    const char* text;
  } cases[] = {
      {5, ""},           {5, "1234567"},  {5, "12345678"},          {1, "Dormitorio 12\\P14.50 m2"},
      {100, "AcDbLine"}, {1, "AcDbLine"}, {100, "AcDbMiOtraClase"},
  };
  for (const Case& c : cases) {
    // Each case runs once with the pool and once with a null handler, which means the heap.
    for (dxfMemHandler* p : {&pool, static_cast<dxfMemHandler*>(nullptr)}) {
      SCOPED_TRACE(std::string(c.text) + (p ? " pool" : " heap"));
      auto* r = static_cast<dxfStringRecord*>(dxfRecord::createRecord(c.code, p));
      ASSERT_TRUE(r->setString(c.text, p));
      EXPECT_STREQ(r->getString(), c.text);
      // The new text is the record's own current buffer. Reading it back unchanged shows that
      // setString does not lose the source while replacing it.
      ASSERT_TRUE(r->setString(r->getString(), p));
      EXPECT_STREQ(r->getString(), c.text);
      auto* copy = static_cast<dxfStringRecord*>(r->copy(p));
      EXPECT_STREQ(copy->getString(), c.text);
      // Each record is destroyed with the same handler it was made with.
      dxfDestroy(copy, p);
      dxfDestroy(r, p);
    }
  }
}

// The file holds one full group (10, 0.1) and then a code 1 with no value line.
TEST(DxfRecord, ReadRecordAndWriteBack) {
  TempDir dir;
  writeFile(dir.file("r.dxf"), "10\n0.1\n1\n");
  dxfInput in;
  ASSERT_TRUE(in.openFile(dir.file("r.dxf").c_str()));
  dxfRecord* r = dxfRecord::readRecord(in);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->typeId(), dxfDoubleRecordType);
  EXPECT_EQ(dxfRecord::readRecord(in), nullptr);  // code read, value missing
  dxfOutput out;
  ASSERT_TRUE(out.openFile(dir.file("w.dxf").c_str()));
  EXPECT_TRUE(r->write(out));
  ASSERT_TRUE(out.close());
  // The code is written right-aligned in three columns, so 10 becomes " 10".
  EXPECT_EQ(comun::Lee(dir.file("w.dxf")), " 10\n0.1\n");
  delete r;
}

namespace {

// A holder that takes groups 10 and 20 and does not write 5 back.
class Holder : public dxfRecordHolder {
 public:
  Holder() : dxfRecordHolder(0, 0, 1001) {}
  int typeId() const override { return dxfRecordHolderType; }
  // Returning true consumes the group, so the holder does not store it. Returning false, always
  // the case while takeCoords is off, leaves the group to be stored as a record.
  bool takeRecord(int code, const dxfRecordValue& v, dxfMemHandler*) override {
    if (!takeCoords) return false;
    if (code == 10) x = v.f;
    else if (code == 20) y = v.f;
    else return false;
    return true;
  }
  // Code 5 is left out when writing. GetSetAndWrite checks this in its output.
  bool shouldWriteRecord(int code) const override { return code != 5; }
  bool takeCoords = false;
  double x = 0, y = 0;
};

// dir is declared before in, so the stream is destroyed before its temporary folder.
struct Input {
  TempDir dir;
  dxfInput in;
  explicit Input(const std::string& text) {
    writeFile(dir.file("h.dxf"), text);
    in.openFile(dir.file("h.dxf").c_str());
  }
};

}  // namespace

// The holder stores both coordinate groups and stops at 1001, which stays readable as the next
// group code. The second holder stops at 0 and takes both groups itself, so it stores none.
TEST(DxfRecordHolder, ReadsUpToASeparatorAndPutsItBack) {
  Input i("10\n1.0\n20\n2.0\n1001\nAPP\n");
  Holder h;
  ASSERT_TRUE(h.read(i.in));
  EXPECT_EQ(h.getNumRecords(), 2);
  int code;
  ASSERT_TRUE(i.in.readGroupCode(code));
  EXPECT_EQ(code, 1001);

  Input j("10\n1.0\n20\n2.0\n0\nLINE\n");
  Holder taker;
  taker.takeCoords = true;
  ASSERT_TRUE(taker.read(j.in));
  EXPECT_EQ(taker.countRecords(), 0);
  EXPECT_EQ(taker.x, 1.0);
  EXPECT_EQ(taker.y, 2.0);
}

// A failed read leaves the holder's earlier single record alone. This holds for an end of file
// before any separator and for a value that cannot be parsed.
TEST(DxfRecordHolder, FailuresKeepWhatWasThere) {
  Holder h;
  h.setRecord(1, "kept");
  Input eof("10\n1.0\n");  // no separator before the end
  EXPECT_FALSE(h.read(eof.in));
  EXPECT_EQ(h.getNumRecords(), 1);
  Input bad("70\nnot a number\n0\nX\n");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(h.read(bad.in));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Unable to read record data for groupcode: 70\n");
  EXPECT_EQ(h.getNumRecords(), 1);
}

// Four records are read (330 A, 5 1F, 330 B, 8 L). The last argument of getRecord picks the
// occurrence of the code, so 1 is the second 330 and 2 does not exist. The 8 sits at position 3
// among all records.
TEST(DxfRecordHolder, GetSetAndWrite) {
  Input i("330\nA\n5\n1F\n330\nB\n8\nL\n0\nEND\n");
  Holder h;
  ASSERT_TRUE(h.read(i.in));
  dxfRecordValue v;
  ASSERT_TRUE(h.getRecord(330, v, 1));
  EXPECT_STREQ(v.s, "B");
  EXPECT_FALSE(h.getRecord(330, v, 2));
  int position;
  ASSERT_NE(h.findRecordIndex(8, 0, position), nullptr);
  EXPECT_EQ(position, 3);

  Holder fresh;
  // Setting an existing code replaces its value, so the count stays at 1.
  EXPECT_TRUE(fresh.setRecord(5, "2A"));
  EXPECT_TRUE(fresh.setRecord(5, "2B"));
  EXPECT_EQ(fresh.getNumRecords(), 1);
  EXPECT_STREQ(fresh.getRecordString(5), "2B");
  v.i16 = 3;
  // A new code with occurrence 0 adds a record, bringing the count to 2.
  fresh.setRecord(62, v, 0, nullptr);
  EXPECT_EQ(fresh.getNumRecords(), 2);

  TempDir dir;
  dxfOutput out;
  ASSERT_TRUE(out.openFile(dir.file("w.dxf").c_str()));
  ASSERT_TRUE(h.write(out));
  ASSERT_TRUE(out.close());
  // The 5 group is missing because shouldWriteRecord refuses it. The codes are right-aligned, as
  // in "  8".
  EXPECT_EQ(comun::Lee(dir.file("w.dxf")), "330\nA\n330\nB\n  8\nL\n");

  Holder copy;
  copy.setRecord(1, "replaced");
  // The copy ends with h's four records and its own earlier record is gone, so copyRecords
  // replaces rather than appends.
  ASSERT_TRUE(h.copyRecords(&copy, nullptr));
  EXPECT_EQ(copy.getNumRecords(), 4);
  EXPECT_STREQ(copy.getRecordString(5), "1F");
}

// Index 0 on an empty holder breaks the assertion whose text is matched here.
TEST(DxfRecordHolderDeath, PositionBeyondTheRecords) {
  Holder h;
  EXPECT_DEATH(h.getRecordByIndex(0), "idx < this->records.count");
}

// The records read come from the model's pool. The one added by setRecord comes from the heap, and
// deleting the holder must free only that one.
TEST(DxfRecordHolder, PoolHolderReleasesOnlyHeapMemory) {
  // Records read with a pool live in it; the holder's destructor must not free them.
  Input i("1\ntext\n10\n2.5\n0\nX\n");
  dxfModel model(true);
  i.in.setModel(&model);
  auto* h = new Holder();
  ASSERT_TRUE(h->read(i.in));
  EXPECT_TRUE(model.getMemHandler()->contains(h->getRecordByIndex(0)));
  h->setRecord(5, "AA");  // a heap record beside the pool ones
  delete h;               // the sanitizer checks that nothing of the pool went to the heap
}
