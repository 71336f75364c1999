// The block size a definition file declares in its free text.
#include "convert/definition_header.h"

#include <string>

#include "gtest/gtest.h"

namespace {

TEST(DefinitionHeaderTest, ReadsTheBlocksLineBeforeTheFirstRecordOnly) {
  struct Case {
    const char* name;
    std::string text;
    bool declared;
    uint32_t width, height;
  };
  const Case cases[] = {
      {"the generator's header",
       "Glyphrane glyph definitions\r\nblocks: 2 x 4 pixels, one character per tile of 6 x 12\r\n"
       "#data\r\n.\r\n",
       true, 2, 4},
      {"LF ends, nothing after", "blocks: 12 x 24\n#data\n", true, 12, 24},
      {"after the first record it is a record's line", "#data\r\nblocks: 2 x 4\r\n", false, 0, 0},
      {"no such line", "set: ascii\r\n#data\r\n", false, 0, 0},
      {"zero", "blocks: 0 x 6\r\n", false, 0, 0},
      {"five digits", "blocks: 10000 x 6\r\n", false, 0, 0},
      {"no height", "blocks: 3 x \r\n", false, 0, 0},
      {"another separator", "blocks: 3x6\r\n", false, 0, 0},
      {"indented", " blocks: 3 x 6\r\n", false, 0, 0},
      {"empty", "", false, 0, 0},
  };
  for (const Case& c : cases) {
    uint32_t width = 99, height = 99;
    EXPECT_EQ(ReadDeclaredBlockSize(c.text.data(), c.text.size(), &width, &height), c.declared)
        << c.name;
    if (c.declared) {
      EXPECT_EQ(width, c.width) << c.name;
      EXPECT_EQ(height, c.height) << c.name;
    }
  }
}

}  // namespace
