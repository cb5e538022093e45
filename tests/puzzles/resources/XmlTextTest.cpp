#include "puzzles/resources/XmlText.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

namespace {

TEST(ByteString, TakesEachByteAsOneUnitAndAnAbsentAttributeAsEmpty) {
    tinyxml2::XMLDocument document;
    // "caf\xC3\xA9" is UTF-8 for one accented letter; it must stay five units, not become four.
    ASSERT_EQ(document.Parse("<Item name=\"caf\xC3\xA9\" empty=\"\"/>"), tinyxml2::XML_SUCCESS);
    const tinyxml2::XMLElement* item = document.RootElement();
    ASSERT_NE(item, nullptr);
    const String name = ByteString(item, "name");
    const char16_t expected[] = {u'c', u'a', u'f', 0xC3, 0xA9};
    ASSERT_EQ(name.Length(), 5);
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(name[i], expected[i]) << i;
    EXPECT_EQ(ByteString(item, "empty").Length(), 0);
    EXPECT_EQ(ByteString(item, "missing").Length(), 0);
}

} // namespace
