/*
 * Reads the tutorials service's JSON into typed values, builds the request addresses and puts an
 * article together as one HTML page. Index and post answers share the summary parser, and a text
 * field of the wrong type ends the parse with TutorialFormatError. Unknown category ids are
 * dropped instead, and an unsuitable asset base is set aside. The resulting TutorialPost feeds
 * buildTutorialHtml, which writes the styles, the video player and then the article.
 */
#include "user_data/tutorials/core/tutorial_index.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>

#include "base/date_time.h"
#include "base/text_trim.h"
#include "common/geo/map_app_links.h"

namespace orvane::user_data {
namespace {

// A missing key and a null both count as none, while an empty text is a value; a number such as 5
// throws.
std::optional<std::string> optionalText(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || found->is_null()) return std::nullopt;
  if (!found->is_string()) throw TutorialFormatError(std::string("tutorial field \"") + key + "\" is not a text");
  return found->get<std::string>();
}

// Only a missing key or a null fails here; an empty text passes.
std::string requiredText(const nlohmann::json& object, const char* key) {
  std::optional<std::string> text = optionalText(object, key);
  if (!text) throw TutorialFormatError(std::string("tutorial field \"") + key + "\" is missing");
  return std::move(*text);
}

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char may hold for non-ASCII bytes.
std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// The parts of a link that the video ids come from; none when the text has
// no path or query to read.
struct LinkParts {
  std::string path;
  std::string query;
};

// Cuts the fragment first, then the query, then scheme and host, so a "://" inside the query is
// not taken for the scheme's. A full link ending in "/abc?t=5#x" gives path "/abc" and query
// "t=5"; a bare "abc" becomes the path, and a link of scheme and host alone has an empty path.
LinkParts linkParts(std::string_view value) {
  std::string_view rest = value.substr(0, value.find('#'));
  LinkParts parts;
  if (const auto question = rest.find('?'); question != std::string_view::npos) {
    parts.query = std::string(rest.substr(question + 1));
    rest = rest.substr(0, question);
  }
  if (const auto scheme = rest.find("://"); scheme != std::string_view::npos) {
    rest = rest.substr(scheme + 3);
    const auto slash = rest.find('/');
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
  }
  parts.path = std::string(rest);
  return parts;
}

// Answers the first pair with this key, its value as written, without percent-decoding. A key
// without "=" is passed over: "v&v=abc" gives "abc" for "v". At the last pair the end is clamped
// to the size, so the next start lies beyond it and the loop stops.
std::optional<std::string> queryValue(const std::string& query, std::string_view key) {
  std::size_t start = 0;
  while (start <= query.size()) {
    const std::size_t end = std::min(query.find('&', start), query.size());
    const std::string_view pair = std::string_view(query).substr(start, end - start);
    const auto equals = pair.find('=');
    if (pair.substr(0, equals) == key && equals != std::string_view::npos) return std::string(pair.substr(equals + 1));
    start = end + 1;
  }
  return std::nullopt;
}

// "/video/abc/" and "abc" both give "abc"; an empty path or one of slashes alone gives none.
std::optional<std::string> lastPathSegment(const std::string& path) {
  std::string_view trimmed = path;
  while (!trimmed.empty() && trimmed.back() == '/') trimmed.remove_suffix(1);
  if (trimmed.empty()) return std::nullopt;
  return std::string(trimmed.substr(trimmed.rfind('/') == std::string_view::npos ? 0 : trimmed.rfind('/') + 1));
}

bool given(const std::optional<std::string>& text) { return text && !text->empty(); }

constexpr const char* kVideoAllow =
    "accelerometer; autoplay; clipboard-write; encrypted-media; gyroscope; picture-in-picture; web-share";

// The post's bilibili text must be set, as it is read without a check; callers test it with
// given() first. The id is the last path segment, or the whole text when there is no path, and a
// missing cid is sent as "0".
std::string bilibiliEmbed(const TutorialPost& post, const TutorialVideoHosts& hosts) {
  const LinkParts parts = linkParts(*post.bilibili);
  const std::string id = lastPathSegment(parts.path).value_or(*post.bilibili);
  return "<iframe src=\"" + hosts.bilibiliPlayer + "/player.html?bvid=" + id + "&cid=" +
         post.bilibiliCid.value_or("0") + "&page=1\" referrerpolicy=\"origin\" allow=\"" + kVideoAllow +
         "\" allowfullscreen></iframe>";
}

// Seventeen significant digits are enough to tell any two doubles apart. A whole number gets a
// decimal part, so 14 becomes "14.0".
std::string fontSizeText(double size) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17g", size);
  std::string text = buffer;
  if (text.find_first_of(".eE") == std::string::npos) text += ".0";
  return text;
}

}  // namespace

std::vector<TutorialCategory> parseTutorialCategories(const nlohmann::json& categories) {
  std::map<std::string, std::string> held;
  // Anything but an array counts as no categories, whereas an array entry that is not an object
  // throws.
  if (categories.is_array()) {
    for (const nlohmann::json& entry : categories) {
      if (!entry.is_object()) throw TutorialFormatError("a tutorial category is not an object");
      std::string id = requiredText(entry, "id");
      std::string label = requiredText(entry, "label");
      // Whichever order the two come in, the "article" label wins over the "guide" one: a later
      // "guide" is skipped, and a later "article" overwrites the label stored here.
      if (id == "guide") {
        if (held.contains("article")) continue;
        id = "article";
      }
      held[id] = std::move(label);
    }
  }
  std::vector<TutorialCategory> out;
  // This list sets the order of the result, since the map would give "all", "article", "video"; it
  // also drops ids it does not name.
  for (const char* id : {"all", "video", "article"}) {
    if (const auto found = held.find(id); found != held.end()) out.push_back({id, found->second});
  }
  return out;
}

TutorialSummary parseTutorialSummary(const nlohmann::json& post) {
  if (!post.is_object()) throw TutorialFormatError("a tutorial post is not an object");
  TutorialSummary summary;
  summary.slug = requiredText(post, "slug");
  summary.title = requiredText(post, "title");
  summary.summary = optionalText(post, "summary").value_or("");
  summary.date = optionalText(post, "date").value_or("");
  summary.categoryId = requiredText(post, "categoryId");
  // The same renaming as for the categories, so that the post's id matches a category that is
  // held.
  if (summary.categoryId == "guide") summary.categoryId = "article";
  summary.category = optionalText(post, "category").value_or("");
  summary.webUrl = requiredText(post, "webUrl");
  summary.cover = optionalText(post, "cover");
  return summary;
}

// The defaults stand in for missing keys only. A null under "posts" is therefore refused as no
// list, while a null under "categories" reads as none. One unreadable post fails the whole index.
TutorialIndex parseTutorialIndex(const nlohmann::json& answer) {
  if (!answer.is_object()) throw TutorialFormatError("the tutorial list is not an object");
  TutorialIndex index;
  index.categories = parseTutorialCategories(answer.value("categories", nlohmann::json::array()));
  const nlohmann::json posts = answer.value("posts", nlohmann::json::array());
  if (!posts.is_array()) throw TutorialFormatError("the tutorial posts are not a list");
  for (const nlohmann::json& post : posts) index.posts.push_back(parseTutorialSummary(post));
  std::sort(index.posts.begin(), index.posts.end(), compareTutorialSummaries);
  return index;
}

TutorialPost parseTutorialPost(const nlohmann::json& answer, const std::string& webRoot) {
  if (!answer.is_object()) throw TutorialFormatError("the tutorial answer is not an object");
  const auto post = answer.find("post");
  if (post == answer.end()) throw TutorialFormatError("the tutorial answer has no post");
  TutorialPost out;
  out.summary = parseTutorialSummary(*post);
  out.html = optionalText(*post, "html").value_or("");
  out.youtube = optionalText(*post, "youtube");
  out.bilibili = optionalText(*post, "bilibili");
  out.bilibiliCid = optionalText(*post, "bilibiliCid");
  out.assetBaseUrl = webRoot;
  // A missing or null base leaves the web root in place. A refused one is kept apart so that the
  // caller can report it.
  if (std::optional<std::string> base = optionalText(answer, "assetBaseUrl")) {
    if (isTutorialBaseUrl(*base)) {
      out.assetBaseUrl = std::move(*base);
    } else {
      out.refusedAssetBaseUrl = std::move(*base);
    }
  }
  return out;
}

// Checks the characters, then the scheme, then that a host is left once user info and port are cut
// off. For a rest of "user@host:8080/a" the host shrinks to "host:8080" and then "host";
// "user@:80" leaves nothing and is refused.
bool isTutorialBaseUrl(std::string_view url) {
  for (const char c : url) {
    const auto byte = static_cast<unsigned char>(c);
    // A quote or an angle bracket would break out of the href attribute that buildTutorialHtml
    // writes the base into.
    if (byte <= 0x20 || byte == 0x7F || c == '"' || c == '<' || c == '>' || c == '\\' || c == '`') return false;
  }
  const std::string scheme = lower(url.substr(0, url.find(':')));
  if ((scheme != "http" && scheme != "https") || url.substr(scheme.size(), 3) != "://") return false;
  const std::string_view rest = url.substr(scheme.size() + 3);
  std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
  if (const auto at = host.rfind('@'); at != std::string_view::npos) host.remove_prefix(at + 1);
  if (host.starts_with('[')) {
    const std::size_t close = host.find(']');
    // At least one character must stand between the brackets: "[]" has its close at 1 and is
    // refused, "[::1]" has it at 4 and passes.
    return close != std::string_view::npos && close > 1;
  }
  return !host.substr(0, host.find(':')).empty();
}

// A date that cannot be parsed counts as undated. Equal instants and two undated posts fall
// through to the slug, which keeps the order consistent as std::sort requires.
bool compareTutorialSummaries(const TutorialSummary& a, const TutorialSummary& b) {
  const std::optional<base::DateTime> da = base::DateTime::tryParse(a.date);
  const std::optional<base::DateTime> db = base::DateTime::tryParse(b.date);
  if (da.has_value() != db.has_value()) return da.has_value();
  if (da && db && da->millisecondsSinceEpoch() != db->millisecondsSinceEpoch()) {
    return da->millisecondsSinceEpoch() > db->millisecondsSinceEpoch();
  }
  return a.slug < b.slug;
}

std::string tutorialLocaleCode(std::string_view canonicalLanguage, std::string_view script) {
  const std::string language = lower(canonicalLanguage);
  // The script is compared with its case, so only the exact spelling "Hant" selects the
  // traditional code.
  if (language == "zh") return script == "Hant" ? "zh-Hant" : "zh";
  return language;
}

// Locale "en", category "video", search " map " and scope "app" give the query
// "locale=en&category=video&q=map&scope=app". The base must come without a trailing slash, since
// the path brings its own.
std::string tutorialIndexUrl(std::string_view base, std::string_view locale, std::string_view category,
                             std::string_view search, std::string_view scope) {
  std::string url = std::string(base) + "/api/tutorials?locale=" + common::encodeUriComponent(locale);
  if (category != "all") url += "&category=" + common::encodeUriComponent(category);
  const std::string_view q = base::trimmedText(search);
  if (!q.empty()) url += "&q=" + common::encodeUriComponent(q);
  url += "&scope=" + common::encodeUriComponent(scope);
  return url;
}

// Encoding turns a slash in the slug into "%2F", so the slug stays one path segment.
std::string tutorialPostUrl(std::string_view base, std::string_view slug, std::string_view locale) {
  return std::string(base) + "/api/tutorials/" + common::encodeUriComponent(slug) +
         "?locale=" + common::encodeUriComponent(locale);
}

std::string tutorialVideoEmbed(const TutorialPost& post, bool preferBilibili, const TutorialVideoHosts& hosts) {
  if (preferBilibili && given(post.bilibili)) return bilibiliEmbed(post, hosts);
  if (given(post.youtube)) {
    const LinkParts parts = linkParts(*post.youtube);
    std::string id = *post.youtube;
    // The "v" parameter goes before the path, since "/watch?v=abc" would otherwise yield "watch".
    // Without it "/embed/abc" gives "abc", and a text with neither is used whole.
    if (const auto v = queryValue(parts.query, "v")) {
      id = *v;
    } else if (const auto segment = lastPathSegment(parts.path)) {
      id = *segment;
    }
    return "<iframe src=\"" + hosts.youtubePlayer + "/embed/" + id + "?playsinline=1&rel=0\" allow=\"" +
           kVideoAllow + "\" allowfullscreen></iframe>";
  }
  // Reached without a YouTube video, so Bilibili serves as the fallback even when it is not
  // preferred.
  if (!given(post.bilibili)) return {};
  return bilibiliEmbed(post, hosts);
}

// The mask drops the alpha byte: 0xFF1A2B3C becomes "#1a2b3c".
std::string cssHexColor(std::uint32_t argb) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "#%06x", static_cast<unsigned>(argb & 0xFFFFFFu));
  return buffer;
}

std::string buildTutorialHtml(const TutorialPost& post, const TutorialTheme& theme, bool preferBilibili,
                              const TutorialVideoHosts& hosts) {
  const std::string text = cssHexColor(theme.text);
  std::string html = "<!doctype html>\n<html><head>"
                     "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0\">\n";
  // The closing slash makes the base's last segment count as a folder, so a relative "img/a.png"
  // is looked up below it.
  html += "<base href=\"" + post.assetBaseUrl + "/\">\n";
  html += "<style>\n";
  html += "body{font-family:-apple-system,BlinkMacSystemFont,\"Segoe UI\",sans-serif;font-size:" +
          fontSizeText(theme.fontSize) +
          "px;line-height:1.6;-webkit-text-size-adjust:100%;text-size-adjust:100%;margin:0;padding:18px;color:" + text +
          " !important;background-color:" + cssHexColor(theme.background) + " !important;overflow-wrap:anywhere}\n";
  html += "h1{font-size:1.5em} h2{font-size:1.3em} h3{font-size:1.15em} h4,h5,h6{font-size:1em} "
          "h1,h2,h3,h4,h5,h6{line-height:1.35}\n";
  // The iframe's automatic height lets its aspect ratio decide: 320 pixels of width give 180 of
  // height.
  html += "img,video,iframe{max-width:100%;height:auto} "
          "iframe{display:block;width:100%;aspect-ratio:16/9;border:0;margin:16px 0} "
          "table{display:block;max-width:100%;overflow-x:auto;border-collapse:collapse}\n";
  // The two digits added to the six of the text colour are its alpha, 0x55 of 0xFF, so the borders
  // show at a third of its strength.
  html += "th,td{padding:7px;border:1px solid " + text + "55}\n";
  html += "pre{white-space:pre-wrap;overflow-x:auto}\n";
  html += "a{color:" + cssHexColor(theme.link) + " !important}\n";
  html += "</style>\n</head><body>";
  html += tutorialVideoEmbed(post, preferBilibili, hosts);
  html += post.html;
  html += "</body></html>";
  return html;
}

bool isHostOfDomain(std::string_view host, std::string_view domain) {
  const std::string h = lower(host);
  const std::string d = lower(domain);
  if (d.empty()) return false;
  return h == d || (h.size() > d.size() && h.ends_with("." + d));
}

// The list is built on the first call and lives until the program ends, so the reference may be
// kept.
const std::vector<std::string>& tutorialVideoServiceDomains() {
  static const std::vector<std::string> domains = {
      "youtube.com", "youtube-nocookie.com", "youtu.be", "googlevideo.com", "ytimg.com",
      "bilibili.com", "bilivideo.com", "hdslb.com"};
  return domains;
}

bool isVideoServiceHost(std::string_view host) {
  return std::any_of(tutorialVideoServiceDomains().begin(), tutorialVideoServiceDomains().end(),
                     [host](const std::string& domain) { return isHostOfDomain(host, domain); });
}

}  // namespace orvane::user_data
