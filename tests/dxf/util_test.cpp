// Memory pool, dictionary, array, vectors and matrices.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "dxf/util/dxfArray.h"
#include "dxf/util/dxfDict.h"
#include "dxf/util/dxfMatrix.h"
#include "dxf/util/dxfMemHandler.h"

TEST(DxfMemHandler, BlocksAndAlignment) {
  dxfMemHandler pool;
  char* a = static_cast<char*>(pool.allocMem(1, 1));
  char* b = static_cast<char*>(pool.allocMem(4, 4));
  EXPECT_EQ(b - a, 4);  // three bytes skipped to align
  char* big = static_cast<char*>(pool.allocMem(32769, 4));
  char* after = static_cast<char*>(pool.allocMem(8, 1));
  EXPECT_EQ(after - b, 4);  // the large block did not disturb the ordinary one
  EXPECT_TRUE(pool.contains(big + 32768));
  EXPECT_TRUE(pool.contains(pool.allocMem(32768, 4)));

  dxfMemHandler fresh;
  char* first = static_cast<char*>(fresh.allocMem(60000, 1));  // its own block (large)
  (void)first;
  char* x = static_cast<char*>(fresh.allocMem(30000, 1));
  char* y = static_cast<char*>(fresh.allocMem(30000, 1));
  char* z = static_cast<char*>(fresh.allocMem(10000, 1));  // does not fit: a new block
  char* w = static_cast<char*>(fresh.allocMem(4000, 1));
  EXPECT_EQ(y - x, 30000);
  EXPECT_NE(z - y, 30000);
  EXPECT_EQ(w - z, 10000);
  int dummy;
  EXPECT_FALSE(fresh.contains(&dummy));

  void* obj = pool.allocMem(24, alignof(std::max_align_t));
  EXPECT_EQ(reinterpret_cast<uintptr_t>(obj) % alignof(std::max_align_t), 0u);
  char* s = pool.allocString("texto");
  EXPECT_STREQ(s, "texto");
  EXPECT_EQ(pool.allocString(nullptr), nullptr);
  // A shared text is the same copy while asked for again in a row.
  char* owner = pool.sharedString("1F");
  EXPECT_EQ(pool.sharedString("1F"), owner);
  EXPECT_STREQ(pool.sharedString("20"), "20");
  EXPECT_NE(pool.sharedString("1F"), owner);
  EXPECT_STREQ(owner, "1F");
}

TEST(DxfMemHandler, LargePoolGoesOnInBigBlocks) {
  // Past the heap blocks of a small drawing, objects come from the big blocks: aligned,
  // each intact, each known to the pool, none overlapping the last.
  dxfMemHandler pool;
  const size_t n = (dxfMemHandler::bigBlocksAfter + 2 * dxfMemHandler::bigBlockSize) / 1000;
  std::vector<uint64_t*> objects;
  for (size_t i = 0; i < n; ++i) {
    auto* p = static_cast<uint64_t*>(pool.allocMem(1000, 8));
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(reinterpret_cast<uintptr_t>(p) % 8, 0u);
    p[0] = i;
    p[124] = ~i;
    objects.push_back(p);
  }
  for (size_t i = 0; i < n; i += 97) {
    EXPECT_TRUE(pool.contains(objects[i]));
    EXPECT_TRUE(pool.contains(reinterpret_cast<char*>(objects[i]) + 999));
    EXPECT_EQ(objects[i][0], i);
    EXPECT_EQ(objects[i][124], ~i);
  }
}

TEST(DxfDict, EnterFindAndCase) {
  dxfDict d(101);
  int one = 1, two = 2;
  const char* stored = nullptr;
  EXPECT_TRUE(d.enter("Key", &one, stored));
  const char* first = stored;
  EXPECT_FALSE(d.enter("Key", &two, stored));
  EXPECT_EQ(stored, first);  // the first stored key is kept
  void* v;
  ASSERT_TRUE(d.find("Key", v));
  EXPECT_EQ(v, &two);
  EXPECT_FALSE(d.find("key", v));  // case matters
  EXPECT_EQ(v, nullptr);
  EXPECT_EQ(d.findKey("Key"), first);
  EXPECT_EQ(d.numEntries(), 1);
  EXPECT_TRUE(d.remove("Key"));
  EXPECT_FALSE(d.find("Key", v));
  // One-character keys hash to their byte value; bytes above 127 are unsigned.
  EXPECT_EQ(d.bucketOf("A"), 65u % 101u);
  EXPECT_EQ(d.bucketOf("\xF1"), 0xF1u % 101u);
  for (int i = 0; i < 1000; ++i) d.enter(std::to_string(i).c_str(), nullptr);
  EXPECT_EQ(d.numEntries(), 1000);
  d.clear();
  EXPECT_EQ(d.numEntries(), 0);
}

TEST(DxfArray, Growth) {
  dxfArray<int> a(4);
  a[10] = 5;
  EXPECT_EQ(a.capacity(), 16);
  EXPECT_EQ(a.count(), 11);
  a.setCount(20);
  EXPECT_EQ(a.count(), 11);
  a.setCount(2);
  EXPECT_EQ(a.count(), 2);
  dxfArray<int> empty(0);
  empty.append(3);
  empty.insertAtFront(1);
  ASSERT_EQ(empty.count(), 2);
  EXPECT_EQ(empty[0], 1);
  EXPECT_EQ(empty[1], 3);
  empty.removeAt(0);
  EXPECT_EQ(empty[0], 3);
}

TEST(DxfArray, AdoptedStorageIsUsedButNeverFreed) {
  // Storage from a pool: read and written in place; growing moves the elements to the
  // heap and leaves the storage as it was (the sanitizer checks no delete[] reaches it).
  dxfMemHandler pool;
  auto* storage = static_cast<int*>(pool.allocMem(3 * sizeof(int), alignof(int)));
  storage[0] = 1, storage[1] = 2, storage[2] = 3;
  dxfArray<int> a(4);
  a.adopt(storage, 3);
  EXPECT_EQ(a.count(), 3);
  EXPECT_EQ(a.capacity(), 3);
  EXPECT_EQ(a.elements(), storage);
  a[1] = 20;
  EXPECT_EQ(storage[1], 20);
  a.append(4);
  EXPECT_NE(a.elements(), storage);
  EXPECT_EQ(a.count(), 4);
  EXPECT_EQ(a[3], 4);
  EXPECT_EQ(a[1], 20);
  dxfArray<int> b(0), c(0), d(0);
  b.adopt(storage, 3);
  b.reset(0);
  c.adopt(storage, 3);
  c.shrink();  // already exact: stays adopted
  EXPECT_EQ(c.elements(), storage);
  d.adopt(storage, 0);  // nothing adopted
  EXPECT_EQ(d.elements(), nullptr);
  d.append(7);
  EXPECT_EQ(d[0], 7);
}

TEST(DxfDict, GrowsAndKeepsEveryEntry) {
  dxfDict d(7);
  int values[5000];
  for (int i = 0; i < 5000; ++i) ASSERT_TRUE(d.enter(("h" + std::to_string(i)).c_str(), &values[i]));
  EXPECT_GT(d.numBuckets(), 5000 / 2);
  for (int i = 0; i < 5000; i += 2) ASSERT_TRUE(d.remove(("h" + std::to_string(i)).c_str()));
  EXPECT_EQ(d.numEntries(), 2500);
  for (int i = 0; i < 5000; ++i) {
    void* v = nullptr;
    EXPECT_EQ(d.find(("h" + std::to_string(i)).c_str(), v), i % 2 == 1) << i;
    if (i % 2 == 1) {
      EXPECT_EQ(v, &values[i]);
    }
  }
}

TEST(DxfArrayDeath, IndexOutsideIsAContractBreach) {
  const dxfArray<int> a(4);
  EXPECT_DEATH(a[0], "idx >= 0 && idx < num");
}

TEST(DxfVec3f, Operations) {
  dxfVec3f zero(0, 0, 0);
  zero.normalize();
  EXPECT_EQ(zero, dxfVec3f(0, 0, 0));
  dxfVec3f v(3, 0, 4);
  v.normalize();
  EXPECT_NEAR(v.x, 0.6, 1e-15);
  EXPECT_NEAR(v.z, 0.8, 1e-15);
  EXPECT_NEAR(dxfVec3f(1, 0, 0).angle(dxfVec3f(0, 2, 0)), M_PI / 2, 1e-15);
  EXPECT_NEAR(dxfVec3f(1, 0, 0).angle(dxfVec3f(-1, 0, 0)), M_PI, 1e-15);
  EXPECT_EQ(dxfVec3f(1, 0, 0).angle(dxfVec3f(0, 0, 0)), 0);
  EXPECT_EQ(cross(dxfVec3f(1, 0, 0), dxfVec3f(0, 1, 0)), dxfVec3f(0, 0, 1));
  EXPECT_EQ(2.0 * dxfVec3f(1, 2, 3) - dxfVec3f(1, 1, 1), dxfVec3f(1, 3, 5));
  // Doubles keep millimetres far from the origin.
  dxfVec3f far(445123.456, 4412345.678, 0);
  EXPECT_EQ((far + dxfVec3f(0.001, 0, 0)).x - far.x > 0.0009, true);
}

TEST(DxfMatrix, TransformsAndInverse) {
  dxfMatrix m;
  m.setTransform(dxfVec3f(10, 0, 0), dxfVec3f(1, 1, 1), dxfVec3f(0, 0, 90));
  dxfVec3f p;
  m.multMatrixVec(dxfVec3f(1, 0, 0), p);
  EXPECT_NEAR(p.x, 10, 1e-12);
  EXPECT_NEAR(p.y, 1, 1e-12);
  EXPECT_NEAR(p.z, 0, 1e-12);

  dxfMatrix half = dxfMatrix::identity();
  half[3][3] = 2;
  half.multMatrixVec(dxfVec3f(2, 4, 6), p);
  EXPECT_EQ(p, dxfVec3f(1, 2, 3));

  dxfMatrix id = dxfMatrix::identity();
  ASSERT_TRUE(id.inverse());
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_EQ(id[i][j], i == j ? 1.0 : 0.0);

  dxfMatrix general(2, 1, 0, 3, 0, 1, 4, -1, 1, 0, 1, 2, 0, 0, 0, 1);
  dxfMatrix inv = general;
  ASSERT_TRUE(inv.inverse());
  dxfMatrix product = general;
  product.multRight(inv);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(product[i][j], i == j ? 1.0 : 0.0, 1e-12);

  dxfMatrix singular = dxfMatrix::identity();
  for (int j = 0; j < 4; ++j) singular[1][j] = 0;
  EXPECT_FALSE(singular.inverse());
}
