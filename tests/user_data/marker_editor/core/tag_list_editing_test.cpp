/*
 * Checks the editing of a marker's tags as plain string lists: adding, removing, suggesting and
 * sorting. Adding works on both the selected list and the sorted list of known tags, and its
 * result tells whether the input held a tag at all, not whether a list grew.
 */
#include "user_data/marker_editor/core/tag_list_editing.h"

#include <gtest/gtest.h>

namespace orvane::user_data {
namespace {

using Tags = std::vector<std::string>;

TEST(TagListEditing, AddNormalisesAndSkipsCaseDuplicates) {
  Tags selected;
  Tags known{"alpine", "Zebra"};
  // The comma goes, runs of blanks shrink to one, and the new tag enters known between alpine and
  // Zebra, ignoring case.
  EXPECT_TRUE(addTag(selected, known, "Sunset,  beach "));
  EXPECT_EQ(selected, (Tags{"Sunset beach"}));
  EXPECT_EQ(known, (Tags{"alpine", "Sunset beach", "Zebra"}));
  // The same tag in another case adds nothing but still clears the input.
  EXPECT_TRUE(addTag(selected, known, "sunset beach"));
  EXPECT_EQ(selected, (Tags{"Sunset beach"}));
  EXPECT_EQ(known.size(), 3u);
  EXPECT_FALSE(addTag(selected, known, " ,  , "));
  EXPECT_EQ(normalizeTagText("a\t\tb\nc"), "a b c");
}

TEST(TagListEditing, RemoveTakesOnlyTheFirstExactMatch) {
  Tags selected{"Sun", "sun", "Sun"};
  EXPECT_TRUE(removeTag(selected, "Sun"));
  EXPECT_EQ(selected, (Tags{"sun", "Sun"}));
  EXPECT_FALSE(removeTag(selected, "SUN"));
}

TEST(TagListEditing, SuggestionsFilterBySelectionAndTyping) {
  Tags known;
  for (int i = 0; i < 20; ++i) known.push_back("sunrise" + std::to_string(i));
  known.insert(known.begin(), "Beach");
  known.push_back("SUNSET");
  const Tags selected{"sunrise0", "beach"};
  // The typed text is trimmed and compared without case; sunrise0 is selected already, so sunrise1
  // comes first.
  const Tags typed = tagSuggestions(known, selected, " SUN ");
  ASSERT_EQ(typed.size(), kMaxTagSuggestions);
  EXPECT_EQ(typed.front(), "sunrise1");
  for (const std::string& tag : typed) EXPECT_NE(lowerTagText(tag).find("sun"), std::string::npos);
  const Tags recent = tagSuggestions(known, selected, "");
  ASSERT_EQ(recent.size(), kMaxTagSuggestions);
  EXPECT_EQ(recent.front(), "sunrise1");  // "Beach" is selected as "beach"
  // The typed text may match in the middle of a tag.
  EXPECT_EQ(tagSuggestions(known, selected, "set"), (Tags{"SUNSET"}));
}

TEST(TagListEditing, KnownTagsSortIgnoringCase) {
  Tags tags{"b", "A", "c", "a"};
  sortTagsCaseInsensitively(tags);
  EXPECT_EQ(tags, (Tags{"A", "a", "b", "c"}));
}

}  // namespace
}  // namespace orvane::user_data
