#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace orvane::user_data {

// The maker's tutorials as the tutorials service answers them, and the page
// that shows one article in the application's theme.

// An answer of the tutorials service that cannot be read; the text says why.
class TutorialFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One category chip: id "all", "video" or "article", and its label.
struct TutorialCategory {
  std::string id;
  std::string label;
  bool operator==(const TutorialCategory&) const = default;
};

// One post of the list.
struct TutorialSummary {
  std::string slug;
  std::string title;
  std::string summary;
  std::string date;        // ISO date-time text, or empty
  std::string categoryId;  // "guide" is read as "article"
  std::string category;    // display name, or empty
  std::string webUrl;
  std::optional<std::string> cover;
  bool operator==(const TutorialSummary&) const = default;
};

// One post with its article.
struct TutorialPost {
  TutorialSummary summary;
  std::string html;
  std::optional<std::string> youtube;
  std::optional<std::string> bilibili;
  std::optional<std::string> bilibiliCid;
  std::string assetBaseUrl;
  // The base address the answer gave where it is no tutorial base address
  // (see isTutorialBaseUrl); assetBaseUrl is then the web root.
  std::optional<std::string> refusedAssetBaseUrl;
};

struct TutorialIndex {
  std::vector<TutorialCategory> categories;
  std::vector<TutorialSummary> posts;
};

// The categories held for "all", "video" and "article", in that order: an id
// "guide" counts as "article" unless an "article" entry is already held; a
// later entry of the same id replaces an earlier one; other ids are dropped.
std::vector<TutorialCategory> parseTutorialCategories(const nlohmann::json& categories);

// A post object: "slug", "title", "categoryId" and "webUrl" are required
// texts, "summary", "date", "category" optional texts, "cover" optional.
// Throws TutorialFormatError for a missing required field or a value that is
// not a text.
TutorialSummary parseTutorialSummary(const nlohmann::json& post);

// The index answer {"categories": [...], "posts": [...]}: categories as
// above, posts sorted by compareTutorialSummaries.
TutorialIndex parseTutorialIndex(const nlohmann::json& answer);

// The post answer {"post": {...}, "assetBaseUrl": ...}; without
// "assetBaseUrl", or with one that is no tutorial base address, the
// article's base is `webRoot`.
TutorialPost parseTutorialPost(const nlohmann::json& answer, const std::string& webRoot);

// Whether an article may take `url` as its base address, which is also the
// origin its page runs in: http or https (in any case) with a host, and no
// character a URL never holds as it is (blanks, controls, quotes, angle
// brackets, backslashes). A local file, an in-page or script address or a
// relative one never is.
bool isTutorialBaseUrl(std::string_view url);

// True when `a` sorts before `b`: dated posts before undated ones, newer
// dates first, then ascending slugs.
bool compareTutorialSummaries(const TutorialSummary& a, const TutorialSummary& b);

// The locale code the service is asked with: "zh-Hant" for Chinese in the
// traditional script, "zh" for any other Chinese, else the (canonical)
// language code alone.
std::string tutorialLocaleCode(std::string_view canonicalLanguage, std::string_view script);

// The query of the index request in its order: locale, category (left out
// for "all"), q (the trimmed search text, left out when empty), scope.
std::string tutorialIndexUrl(std::string_view base, std::string_view locale, std::string_view category,
                             std::string_view search, std::string_view scope);
// "/api/tutorials/" + the slug as a URI component, with the locale.
std::string tutorialPostUrl(std::string_view base, std::string_view slug, std::string_view locale);

// Where the video players are served.
struct TutorialVideoHosts {
  std::string youtubePlayer = "https://www.youtube-nocookie.com";
  std::string bilibiliPlayer = "https://player.bilibili.com";
};

// The player of the article: the Bilibili player when preferred and given,
// else the YouTube player when given, else the Bilibili player when given,
// else nothing.
std::string tutorialVideoEmbed(const TutorialPost& post, bool preferBilibili, const TutorialVideoHosts& hosts = {});

// "#" and the red, green and blue of an ARGB colour as six lower-case hex digits.
std::string cssHexColor(std::uint32_t argb);

// The colours and text size the article is shown in.
struct TutorialTheme {
  std::uint32_t background = 0;
  std::uint32_t text = 0;
  std::uint32_t link = 0;
  double fontSize = 14;
  bool operator==(const TutorialTheme&) const = default;
};

// The article as one HTML document: viewport, base (the post's asset base
// with "/"), the theme's style rules, then the video player and the article.
std::string buildTutorialHtml(const TutorialPost& post, const TutorialTheme& theme, bool preferBilibili,
                              const TutorialVideoHosts& hosts = {});

// The host is `domain` or a sub-domain of it (case aside).
bool isHostOfDomain(std::string_view host, std::string_view domain);
// The video services' domains the article's web view may load.
const std::vector<std::string>& tutorialVideoServiceDomains();
bool isVideoServiceHost(std::string_view host);

}  // namespace orvane::user_data
