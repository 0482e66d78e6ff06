/*
 * Checks the tutorial code that needs neither network nor widgets: parsing the service's JSON,
 * building request URLs, choosing a video embed and writing the article's HTML. The tests start
 * from a small valid post and drop or change fields to see what is repaired and what throws
 * TutorialFormatError. The base address accepted while parsing ends up in the document's base tag,
 * so the cases about it decide where an article's relative links lead.
 */
#include "user_data/tutorials/core/tutorial_index.h"

#include <gtest/gtest.h>

namespace orvane::user_data {
namespace {

using nlohmann::json;

// Builds a post with just the four required fields. An empty date adds no "date" key at all, so
// undated posts here lack the field.
json post(std::string slug, std::string date) {
  json p = {{"slug", slug}, {"title", "T " + slug}, {"categoryId", "video"}, {"webUrl", "https://orvane.app/t/" + slug}};
  if (!date.empty()) p["date"] = date;
  return p;
}

TEST(TutorialIndexTest, CategoriesFoldGuidesIntoArticlesInAFixedOrder) {
  struct Case {
    json categories;
    std::vector<TutorialCategory> expected;
  };
  // When both ids are present, "article" and its label win whichever comes first; a lone "guide"
  // becomes "article" but keeps its own label. "news" is dropped, and the result is ordered all,
  // video, article whatever the input order.
  const std::vector<Case> cases = {
      {json::array({{{"id", "guide"}, {"label", "A"}}, {{"id", "article"}, {"label", "B"}}}), {{"article", "B"}}},
      {json::array({{{"id", "article"}, {"label", "B"}}, {{"id", "guide"}, {"label", "A"}}}), {{"article", "B"}}},
      {json::array({{{"id", "guide"}, {"label", "A"}}}), {{"article", "A"}}},
      {json::array({{{"id", "article"}, {"label", "Articles"}},
                    {{"id", "news"}, {"label", "News"}},
                    {{"id", "video"}, {"label", "Videos"}},
                    {{"id", "all"}, {"label", "All"}}}),
       {{"all", "All"}, {"video", "Videos"}, {"article", "Articles"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(parseTutorialCategories(c.categories), c.expected) << c.categories.dump();
}

TEST(TutorialIndexTest, PostsComeNewestFirstUndatedLastAndTiesBySlug) {
  const TutorialIndex index = parseTutorialIndex(
      {{"categories", json::array()},
       {"posts", json::array({post("c", ""), post("b", "2026-05-01T00:00:00Z"), post("z", "2026-06-01T00:00:00Z"),
                              post("a", "2026-05-01T00:00:00Z"), post("d", "not a date")})}});
  std::vector<std::string> slugs;
  for (const TutorialSummary& s : index.posts) slugs.push_back(s.slug);
  // "z" is the newest. "a" and "b" share one instant, so the slug decides. "c" has no date and "d"
  // has one that does not parse; both count as undated and are again ordered by slug.
  EXPECT_EQ(slugs, (std::vector<std::string>{"z", "a", "b", "c", "d"}));
}

TEST(TutorialIndexTest, RequiredAndTypedFieldsFailTheAnswer) {
  json good = post("s", "");
  // A post's "guide" folds into "article" just as the categories do, so the post still matches a
  // category that exists. A null optional text reads as empty.
  good["categoryId"] = "guide";
  good["summary"] = nullptr;
  const TutorialSummary summary = parseTutorialSummary(good);
  EXPECT_EQ(summary.categoryId, "article");
  EXPECT_EQ(summary.summary, "");
  EXPECT_EQ(summary.cover, std::nullopt);
  for (const char* key : {"slug", "title", "categoryId", "webUrl"}) {
    // Each round starts from a fresh post, so exactly one required field is missing.
    json missing = post("s", "");
    missing.erase(key);
    EXPECT_THROW(parseTutorialSummary(missing), TutorialFormatError) << key;
  }
  json number = post("s", "");
  // Null is accepted for an optional field, but a value of the wrong type is not.
  number["summary"] = 3;
  EXPECT_THROW(parseTutorialSummary(number), TutorialFormatError);
  // One malformed entry fails the whole index; it is not skipped.
  EXPECT_THROW(parseTutorialIndex({{"posts", json::array({1})}}), TutorialFormatError);
}

TEST(TutorialIndexTest, LocaleCodesAndRequestUrls) {
  EXPECT_EQ(tutorialLocaleCode("zh", "Hant"), "zh-Hant");
  EXPECT_EQ(tutorialLocaleCode("zh", "Hans"), "zh");
  EXPECT_EQ(tutorialLocaleCode("zh", ""), "zh");
  EXPECT_EQ(tutorialLocaleCode("he", ""), "he");
  // The category "all" and a query of blanks add no parameter.
  EXPECT_EQ(tutorialIndexUrl("http://h", "en", "all", "   ", "title"), "http://h/api/tutorials?locale=en&scope=title");
  // The query loses its outer blanks, and the inner one becomes %20.
  EXPECT_EQ(tutorialIndexUrl("http://h", "zh-Hant", "video", "  milky way ", "full"),
            "http://h/api/tutorials?locale=zh-Hant&category=video&q=milky%20way&scope=full");
  // The slash in the slug is escaped too, so the slug stays a single path segment.
  EXPECT_EQ(tutorialPostUrl("http://h", "a b/c", "en"), "http://h/api/tutorials/a%20b%2Fc?locale=en");
}

TEST(TutorialIndexTest, VideoEmbedsByPreferenceAndLinkForm) {
  TutorialPost both;
  both.youtube = "https://www.youtube.com/watch?v=abc123&t=4";
  both.bilibili = "https://www.bilibili.com/video/BV1xy/";
  // With both videos present the flag decides: true takes bilibili, false YouTube. The trailing
  // slash after BV1xy is cut off, and cid falls back to 0.
  EXPECT_NE(tutorialVideoEmbed(both, true).find("player.bilibili.com/player.html?bvid=BV1xy&cid=0&page=1"),
            std::string::npos);
  EXPECT_NE(tutorialVideoEmbed(both, false).find("/embed/abc123?playsinline=1&rel=0"), std::string::npos);
  // A watch link, a short link and a bare id all give the same embed.
  for (const char* link : {"https://www.youtube.com/watch?v=abc123", "https://youtu.be/abc123", "abc123"}) {
    TutorialPost youtube;
    youtube.youtube = link;
    EXPECT_NE(tutorialVideoEmbed(youtube, false).find("/embed/abc123?"), std::string::npos) << link;
  }
  TutorialPost bilibili;
  bilibili.bilibili = "BV9";
  bilibili.bilibiliCid = "77";
  // With only a bilibili video the flag false does not matter. The bare id is taken as it is, and
  // the given cid 77 replaces the 0.
  EXPECT_NE(tutorialVideoEmbed(bilibili, false).find("bvid=BV9&cid=77&page=1\" referrerpolicy=\"origin\""),
            std::string::npos);
  EXPECT_EQ(tutorialVideoEmbed(TutorialPost{}, true), "");
}

TEST(TutorialIndexTest, TheArticleDocumentFollowsTheTheme) {
  TutorialPost article;
  article.assetBaseUrl = "https://orvane.app";
  article.html = "<p>Body</p>";
  const std::string html =
      buildTutorialHtml(article, {.background = 0xFF101010, .text = 0xFFFF0000, .link = 0xFF3FE3B4, .fontSize = 14}, false);
  // rfind with position 0 can only match at the very start, so this checks how the document
  // begins. The base gains a trailing slash; without one, a relative link would replace the last
  // path segment instead of going below it.
  EXPECT_EQ(html.rfind("<!doctype html>\n<html><head><meta name=\"viewport\" content=\"width=device-width, "
                       "initial-scale=1.0\">\n<base href=\"https://orvane.app/\">\n",
                       0),
            0U);
  EXPECT_NE(html.find("font-size:14.0px;"), std::string::npos);
  EXPECT_NE(html.find("color:#ff0000 !important;background-color:#101010 !important"), std::string::npos);
  // The border is the text color with 55 appended, which CSS reads as an opacity of 0x55/255, one
  // third.
  EXPECT_NE(html.find("th,td{padding:7px;border:1px solid #ff000055}"), std::string::npos);
  EXPECT_NE(html.find("a{color:#3fe3b4 !important}"), std::string::npos);
  // No video: the body follows the opening body tag directly.
  EXPECT_NE(html.find("<body><p>Body</p></body></html>"), std::string::npos);
  // The top byte, alpha, is dropped, and small values keep their leading zeros.
  EXPECT_EQ(cssHexColor(0x80FF0000), "#ff0000");
  EXPECT_EQ(cssHexColor(0xFF00000A), "#00000a");

  const TutorialPost withoutBase = parseTutorialPost({{"post", post("s", "")}}, "https://orvane.app");
  EXPECT_EQ(withoutBase.assetBaseUrl, "https://orvane.app");
}

TEST(TutorialIndexTest, AnArticleTakesOnlyAWebBaseAddressWithAHost) {
  constexpr const char* kRoot = "https://orvane.app";
  struct Case {
    json given;  // the answer's "assetBaseUrl"
    const char* base;
    bool refused;
  };
  // An accepted address is kept letter for letter, capitals included. A refused one is replaced by
  // kRoot, while its text stays in refusedAssetBaseUrl. Null counts as not given: the root is used
  // and nothing is marked as refused. A port, a user name or a pair of brackets alone is no host,
  // and a quote or blank is refused because the address is written into an HTML attribute.
  const std::vector<Case> cases = {
      {"https://cdn.orvane.app/posts/new", "https://cdn.orvane.app/posts/new", false},
      {"http://127.0.0.1:8080/p", "http://127.0.0.1:8080/p", false},
      {"HTTPS://User@Orvane.app:8443/p?x#y", "HTTPS://User@Orvane.app:8443/p?x#y", false},
      {"https://[::1]/p", "https://[::1]/p", false},
      {"file:///home/user/.ssh", kRoot, true},
      {"FILE:///etc/passwd", kRoot, true},
      {"data:text/html,<script>1</script>", kRoot, true},
      {"javascript:alert(1)", kRoot, true},
      {"posts/new", kRoot, true},
      {"//orvane.app/posts/new", kRoot, true},
      {"", kRoot, true},
      {"https://", kRoot, true},
      {"http:///posts", kRoot, true},
      {"https://:443/posts", kRoot, true},
      {"https://user@/posts", kRoot, true},
      {"https://[]/posts", kRoot, true},
      {"https:/orvane.app", kRoot, true},
      {"https://orvane.app/\"><script>1</script>", kRoot, true},
      {"https://orvane.app/a b", kRoot, true},
      {"ftp://orvane.app/p", kRoot, true},
      {nullptr, kRoot, false},
  };
  for (const Case& c : cases) {
    const TutorialPost parsed = parseTutorialPost({{"post", post("s", "")}, {"assetBaseUrl", c.given}}, kRoot);
    EXPECT_EQ(parsed.assetBaseUrl, c.base) << c.given;
    EXPECT_EQ(parsed.refusedAssetBaseUrl.has_value(), c.refused) << c.given;
    if (c.refused) EXPECT_EQ(*parsed.refusedAssetBaseUrl, c.given.get<std::string>());
  }
}

TEST(TutorialIndexTest, HostsOfTheMakerAndTheVideoServices) {
  EXPECT_TRUE(isHostOfDomain("orvane.app", "orvane.app"));
  EXPECT_TRUE(isHostOfDomain("www.Orvane.app", "orvane.app"));
  // The name ends with the domain's text, but a subdomain needs a dot before it.
  EXPECT_FALSE(isHostOfDomain("notorvane.app", "orvane.app"));
  EXPECT_EQ(tutorialVideoServiceDomains().size(), 8U);
  EXPECT_TRUE(isVideoServiceHost("i.ytimg.com"));
  EXPECT_TRUE(isVideoServiceHost("player.bilibili.com"));
  EXPECT_FALSE(isVideoServiceHost("example.com"));
}

}  // namespace
}  // namespace orvane::user_data
