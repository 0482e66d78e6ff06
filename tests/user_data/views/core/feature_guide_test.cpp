/*
 * Pins down how guide JSON becomes a flat list of finder entries and how that list is then
 * searched. Parsing trims texts and drops malformed parts without failing, and throws only for
 * text that is not JSON. Filtering combines an optional section, the query words and a callback
 * that tells whether a feature is available. The filter tests share one small hand-built guide, so
 * their expected titles depend on its order and wording. Separate tables check which guide a
 * language code reads and which symbol a section title gets.
 */
#include "user_data/views/core/feature_guide.h"

#include <gtest/gtest.h>

namespace orvane::user_data {
namespace {

// Three entries survive: two from "Map" and one from "VR". An entry needs a text for both "old"
// and "new", so the missing "new" and the number 5 each cost one entry, not its section. A section
// without a title, with an empty one, or with an object in place of the entry list yields nothing.
TEST(FeatureGuideParseTest, KeepsWellFormedEntriesInFileOrderAndSkipsTheRest) {
  const auto entries = parseFeatureGuide(R"({"sections": [
    {"title": " Map ", "entries": [
      {"old": " Light pollution ", "new": "Map layers", "note": "  ", "keywords": [" bortle ", "", 3, "sky glow"],
       "feature": "map_layers.overlays.light_pollution"},
      {"old": "No new place"},
      {"old": "Titled", "title": "Heading", "new": "There", "note": "Read me", "feature": "  "},
      "not an object"
    ]},
    {"entries": [{"old": "a", "new": "b"}]},
    {"title": "No list", "entries": {"old": "a", "new": "b"}},
    {"title": "", "entries": [{"old": "a", "new": "b"}]},
    {"title": "VR", "entries": [{"old": "Street view", "new": 5}, {"old": "VR view", "new": "VR", "keywords": "vr"}]}
  ]})");
  ASSERT_EQ(entries.size(), 3u);
  // No "title" is given here, so the trimmed old name serves as the title. The blank note becomes
  // empty, and the empty and numeric keywords vanish while their neighbours stay.
  EXPECT_EQ(entries[0], (FeatureFinderEntry{.title = "Light pollution",
                                            .section = "Map",
                                            .oldPath = "Light pollution",
                                            .newPath = "Map layers",
                                            .note = "",
                                            .keywords = {"bortle", "sky glow"},
                                            .featureId = "map_layers.overlays.light_pollution"}));
  EXPECT_EQ(entries[1].title, "Heading");
  EXPECT_EQ(entries[1].note, "Read me");
  // A feature id of blanks counts as no id. This matters later, because the filter asks about
  // availability only for entries that have one.
  EXPECT_EQ(entries[1].featureId, std::nullopt);
  EXPECT_EQ(entries[2].section, "VR");
  EXPECT_TRUE(entries[2].keywords.empty());  // a single string is not a list
}

TEST(FeatureGuideParseTest, OtherShapesGiveNoEntriesAndBrokenJsonFails) {
  // Valid JSON of an unexpected shape is an empty guide, not an error, even when the list holds a
  // number, a string and a null.
  for (const char* text : {"[]", "{}", R"({"sections": {}})", "42", R"({"sections": [1, "x", null]})"}) {
    EXPECT_TRUE(parseFeatureGuide(text).empty()) << text;
  }
  // Text that cannot be parsed at all must be told apart from an empty guide, so it throws.
  EXPECT_THROW(parseFeatureGuide(R"({"sections": [)"), FeatureGuideDecodeError);
  EXPECT_THROW(parseFeatureGuide(""), FeatureGuideDecodeError);
}

TEST(FeatureGuideParseTest, ChineseInAnyScriptOrRegionReadsTheChineseGuide) {
  // Only the language part counts, whatever its case and whether "-" or "_" follows it.
  for (const char* code : {"zh", "zh_Hant", "zh-TW", "ZH_hans_CN"}) {
    EXPECT_EQ(featureGuideAssetPath(code), "assets/pro_migration/zh.json") << code;
  }
  // "zha" starts with "zh" but is another language, so a plain prefix test would pick the wrong
  // guide. Unknown and empty codes fall back to English.
  for (const char* code : {"en", "he", "iw", "ja", "zha", ""}) {
    EXPECT_EQ(featureGuideAssetPath(code), "assets/pro_migration/en.json") << code;
  }
}

// Two entries carry a feature id and two do not, and "Photo" occurs first and last. The
// availability and section tests rely on both facts.
std::vector<FeatureFinderEntry> sampleGuide() {
  return {
      {.title = "Focal length", .section = "Photo", .oldPath = "Focal calculator", .newPath = "Photo tools",
       .keywords = {"focal length", "lens"}, .featureId = "cards.photo.focal_length"},
      {.title = "Open task", .section = "Menu", .oldPath = "Tasks", .newPath = "Library > Plans", .note = "Tasks are plans"},
      {.title = "Street view", .section = "VR", .oldPath = "Street", .newPath = "VR", .featureId = "explore.vr.streetview"},
      {.title = "Lens focal", .section = "Photo", .oldPath = "Old", .newPath = "New"},
  };
}

TEST(FeatureGuideFilterTest, EveryWordMustOccurCaseAsideAndWordsMayComeFromDifferentFields) {
  const auto all = [](const std::string&) { return true; };
  const auto titles = [](const std::vector<FeatureFinderEntry>& entries) {
    std::vector<std::string> result;
    for (const auto& entry : entries) result.push_back(entry.title);
    return result;
  };
  // Surplus spaces separate words without adding empty ones, and case is ignored.
  EXPECT_EQ(titles(filterFeatureGuide(sampleGuide(), std::nullopt, "  focal   LENGTH ", all)),
            (std::vector<std::string>{"Focal length"}));
  // "Lens focal": "lens" in the title and "focal" too; "length" nowhere.
  EXPECT_EQ(titles(filterFeatureGuide(sampleGuide(), std::nullopt, "focal lens", all)),
            (std::vector<std::string>{"Focal length", "Lens focal"}));
  // One word never spans two fields: the fields are joined by a space.
  EXPECT_TRUE(filterFeatureGuide(sampleGuide(), std::nullopt, "taskmenu", all).empty());
  // A query of blanks has no words, so nothing is filtered out.
  EXPECT_EQ(filterFeatureGuide(sampleGuide(), std::nullopt, "   ", all).size(), 4u);
  EXPECT_EQ(titles(filterFeatureGuide(sampleGuide(), std::string("Photo"), "", all)),
            (std::vector<std::string>{"Focal length", "Lens focal"}));
  // Section and query must both hold: "street" matches an entry, but that one belongs to "VR".
  EXPECT_TRUE(filterFeatureGuide(sampleGuide(), std::string("Menu"), "street", all).empty());
}

TEST(FeatureGuideFilterTest, EntriesOfUnavailableFeaturesAreHiddenEvenWhenTheyMatch) {
  const auto noStreetView = [](const std::string& id) { return id != "explore.vr.streetview"; };
  // "street" matches the VR entry alone, so hiding its feature leaves nothing.
  const auto visible = filterFeatureGuide(sampleGuide(), std::nullopt, "street", noStreetView);
  EXPECT_TRUE(visible.empty());
  // Without an index no feature is available; entries without one stay.
  EXPECT_EQ(filterFeatureGuide(sampleGuide(), std::nullopt, "", {}).size(), 2u);
}

TEST(FeatureGuideFilterTest, SectionsInOrderOfFirstAppearanceAndTheSearchText) {
  // "Photo" comes back in the fourth entry but keeps its first place and is listed once.
  EXPECT_EQ(featureGuideSections(sampleGuide()), (std::vector<std::string>{"Photo", "Menu", "VR"}));
  EXPECT_TRUE(featureGuideSections({}).empty());
  // The order is title, section, old path, new path, note, keywords, in lower case. The empty note
  // still gets its separator, hence the two spaces after "tools".
  EXPECT_EQ(featureGuideSearchText(sampleGuide()[0]), "focal length photo focal calculator photo tools  focal length lens");
}

// Titles that fit two rules show the order: "VR Viewfinder" takes the VR symbol before the frame,
// and "Photo map" the map before the camera. Moving a rule in the table can therefore change these
// results. Titles that fit no rule, the empty one included, get the route symbol.
TEST(FeatureSectionSymbolTest, FirstMatchingRuleOfTheTableDecides) {
  struct Case {
    const char* title;
    FeatureSectionSymbol symbol;
  };
  for (const Case& c : {Case{"Map", FeatureSectionSymbol::map}, Case{"离线地图", FeatureSectionSymbol::map},
                        Case{"VR Viewfinder", FeatureSectionSymbol::vrText},
                        Case{"Viewfinder", FeatureSectionSymbol::cropFrame},
                        Case{"取景", FeatureSectionSymbol::cropFrame},
                        Case{"PHOTO tools", FeatureSectionSymbol::photoCamera},
                        Case{"摄影工具", FeatureSectionSymbol::photoCamera},
                        Case{"Photo map", FeatureSectionSymbol::map},
                        Case{"Astronomy", FeatureSectionSymbol::sparkles}, Case{"星历", FeatureSectionSymbol::sparkles},
                        Case{"星空", FeatureSectionSymbol::sparkles}, Case{"Menu", FeatureSectionSymbol::menu},
                        Case{"菜单", FeatureSectionSymbol::menu}, Case{"Date and time", FeatureSectionSymbol::calendarMonth},
                        Case{"日期时间", FeatureSectionSymbol::calendarMonth},
                        Case{"New in Zuzur", FeatureSectionSymbol::newReleases},
                        Case{"新增功能", FeatureSectionSymbol::newReleases},
                        Case{"Sharing", FeatureSectionSymbol::route}, Case{"", FeatureSectionSymbol::route}}) {
    EXPECT_EQ(featureSectionSymbol(c.title), c.symbol) << c.title;
  }
}

}  // namespace
}  // namespace orvane::user_data
