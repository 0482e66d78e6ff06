#include "home/search/core/place_name_folding.h"

#include <gtest/gtest.h>

namespace orvane::home {
namespace {

TEST(FoldPlaceName, FoldsCaseDiacriticsAndChineseSuffixes) {
  struct Case {
    const char* input;
    const char* folded;
  };
  const Case cases[] = {
      {"Zürich (ZH)", "zurichzh"},
      {"São Paulo", "saopaulo"},
      {"Straße", "strasse"},
      {"Þingvellir", "thingvellir"},
      {"ZURICH", "zurich"},
      {"Saint-Étienne", "saintetienne"},
      {"Łódź", "lodz"},
      {"Æbeltoft", "aebeltoft"},
      {"Œuvre", "oeuvre"},
      {"Ðakovo", "dakovo"},
      {"Reykjavík 101", "reykjavik101"},
      {"Москва", "москва"},
      {"黄山风景区", "黄山"},
      {"大理白族自治州", "大理白族"},
      {"北京市", "北京"},
      // Too short to lose a suffix: at least two characters must remain.
      {"东区", "东区"},
      {"镇", "镇"},
      // The list order decides, not the suffix length.
      {"三亚市区", "三亚市"},
      // Only one suffix goes.
      {"西湖风景区景区", "西湖风景区"},
      // A mixed name with one Han character still follows the suffix rule.
      {"Park 区 Zone市", "park区zone"},
      {" - ., !", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(foldPlaceName(c.input), c.folded) << c.input;
}

TEST(CompactPlaceName, KeepsDiacriticsButDropsPunctuationAndSpaces) {
  EXPECT_EQ(compactPlaceName("Saint-Étienne"), "saintétienne");
  EXPECT_EQ(compactPlaceName("黄山 风景区"), "黄山风景区");
  // A combining accent is a mark, not a letter.
  EXPECT_EQ(compactPlaceName("Cafe\u0301"), "cafe");
  EXPECT_EQ(compactPlaceName("Zürich"), "zürich");
}

TEST(ContainsHanCharacter, ChecksTheThreeIdeographBlocks) {
  EXPECT_TRUE(containsHanCharacter("abc\u4E00"));
  EXPECT_TRUE(containsHanCharacter("\u3400"));
  EXPECT_TRUE(containsHanCharacter("\uFA00"));
  EXPECT_TRUE(containsHanCharacter("東京タワー"));
  EXPECT_FALSE(containsHanCharacter("とうきょう"));
  EXPECT_FALSE(containsHanCharacter("Seoul 서울"));
}

}  // namespace
}  // namespace orvane::home
