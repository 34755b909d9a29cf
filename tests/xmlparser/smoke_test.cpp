/*
 * Parses one small document and checks its root name, an attribute with its entity decoded, the
 * error code and the formatted rewrite.
 */
#include <gtest/gtest.h>
#include "xmlParser.h"
TEST(XmlSmoke, Parses) {
  XMLResults r;
  XMLNode n = XMLNode::parseText("<?xml version=\"1.0\"?>\n<R a=\"x&amp;y\"><C/>hola</R>", "r", &r);
  ASSERT_FALSE(n.isEmpty());
  EXPECT_STREQ(n.name(), "R");
  // Asking for "A" finds attribute "a", so lookup ignores letter case.
  EXPECT_STREQ(n.attributeNamed("A"), "x&y");
  EXPECT_EQ(r.error, eXMLErrorNone);
  EXPECT_EQ(n.createText(), "<R a=\"x&amp;y\">\n\t<C/>\n\thola\n</R>\n");
}
