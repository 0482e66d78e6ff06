/*
 * Decides from a link's text alone what kind of link it is and picks the values out of it, without
 * touching pins, map or network. The link tests share one scheme reader, which lower-cases, so
 * schemes match in any case. A feature id is resolved by trying ever shorter prefixes against two
 * fixed tables. The repeat filter is the one part with state: it remembers the last admitted link
 * and its time, so callers have to share one instance for it to work.
 */
#include "map/overlays/controller/core/deep_link_routing.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <limits>
#include <vector>

namespace orvane::map {
namespace {

// The cast to unsigned char matters: std::tolower is undefined for the negative values a plain
// char can hold for non-ASCII bytes.
std::string lowered(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// The scheme of a link (lower-cased), empty without one.
std::string schemeOf(std::string_view link) {
  const auto colon = link.find(':');
  // A colon at position 0 is refused here, which also guarantees that scheme.front() below has a
  // character to read.
  if (colon == std::string_view::npos || colon == 0) return {};
  const std::string_view scheme = link.substr(0, colon);
  const bool valid = std::isalpha(static_cast<unsigned char>(scheme.front())) &&
                     std::all_of(scheme.begin(), scheme.end(), [](char c) {
                       return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
                     });
  return valid ? lowered(scheme) : std::string();
}

// Answers -1 for a character that is no hex digit; decoded() tests for that before it combines two
// digits.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Percent-decoding of a query value ("+" is a space); a broken escape is kept as written.
std::string decoded(std::string_view value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '+') {
      // An escape needs two more characters after the "%", so "%4" at the end stays as written,
      // while "%41" gives 4 * 16 + 1 = 65, the letter "A".
      out += ' ';
    } else if (value[i] == '%' && i + 2 < value.size() && hexValue(value[i + 1]) >= 0 &&
               hexValue(value[i + 2]) >= 0) {
      out += static_cast<char>(hexValue(value[i + 1]) * 16 + hexValue(value[i + 2]));
      i += 2;
    } else {
      out += value[i];
    }
  }
  return out;
}

constexpr std::array<std::pair<std::string_view, int>, 5> kGroups{
    {{"astro", 0}, {"time", 1}, {"align", 2}, {"sky", 3}, {"weather", 4}}};
constexpr std::array<std::string_view, 9> kToolFeatures{
    "astro.rise_set", "astro.twilight",    "astro.golden_hour", "astro.position", "astro.finder",
    "astro.light_shadow", "weather.rainbow", "weather.aurora",  "weather.tide"};

}  // namespace

// Tries the longest prefix first, so a tool feature wins over the group it belongs to:
// "astro.twilight.x" stops at "astro.twilight" with none, while "sky.deep" matches nothing whole
// and then falls back to "sky", section 3.
std::optional<int> featureSectionIndex(std::string_view viewId) {
  const std::string id = lowered(viewId);
  std::vector<std::string> parts;
  for (std::size_t start = 0;;) {
    const auto dot = id.find('.', start);
    parts.push_back(id.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  // The split yields at least one part even for an empty id, so parts[0] exists; n is unsigned and
  // the loop ends when it reaches 0.
  for (std::size_t n = parts.size(); n >= 1; --n) {
    std::string prefix = parts[0];
    for (std::size_t i = 1; i < n; ++i) prefix += "." + parts[i];
    if (std::find(kToolFeatures.begin(), kToolFeatures.end(), prefix) != kToolFeatures.end()) return std::nullopt;
    if (prefix == "expo") return std::nullopt;
    for (const auto& [group, section] : kGroups) {
      if (prefix == group) return section;
    }
  }
  return std::nullopt;
}

bool isFileLink(std::string_view link) {
  const std::string scheme = schemeOf(link);
  if (scheme == "file" || scheme == "content") return true;
  // The path: without query and fragment.
  const std::string path = lowered(link.substr(0, link.find_first_of("?#")));
  for (const std::string_view ending : {".mrk", ".ruv", ".kml", ".gpx", ".csv", ".ser"}) {
    if (path.size() >= ending.size() && path.compare(path.size() - ending.size(), ending.size(), ending) == 0) {
      return true;
    }
  }
  return false;
}

std::optional<std::string> planSidFromLink(std::string_view link) {
  const std::string scheme = schemeOf(link);
  if (scheme != "orvaneearth" && scheme != "orvane") return std::nullopt;
  // The lower-cased scheme has the same length as the written one, so its size plus the colon is
  // the right offset into the original link.
  std::string_view rest = link.substr(scheme.size() + 1);
  if (!rest.starts_with("//")) return std::nullopt;
  rest.remove_prefix(2);
  const auto hostEnd = rest.find_first_of("/?#");
  // The host runs up to the first "/", "?" or "#", so a port would be part of the compared text
  // and "plan:80" does not match.
  if (lowered(rest.substr(0, hostEnd)) != "plan") return std::nullopt;
  const auto question = rest.find('?');
  if (question == std::string_view::npos) return std::nullopt;
  std::string_view query = rest.substr(question + 1);
  query = query.substr(0, query.find('#'));
  while (!query.empty()) {
    const auto amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    const auto equals = pair.find('=');
    // The parameter name is compared as written: "SID" or a percent-encoded name is not
    // recognised.
    if (equals != std::string_view::npos && pair.substr(0, equals) == "sid") {
      std::string sid = decoded(pair.substr(equals + 1));
      // An empty value does not end the search; "sid=&sid=a%20b" goes on to the second pair and
      // gives "a b".
      if (!sid.empty()) return sid;
    }
    if (amp == std::string_view::npos) break;
    query.remove_prefix(amp + 1);
  }
  return std::nullopt;
}

// A dropped repeat does not renew the stored time, so the window counts from the last admitted
// link: admitted at 0 ms, the same link is dropped at 2900 and admitted at 3000. Just one link is
// remembered, so A, B, A in quick succession all pass.
bool RepeatedLinkFilter::admit(const std::string& link, std::int64_t nowMs) {
  if (lastLink_ == link && nowMs - lastAtMs_ < 3000) return false;
  lastLink_ = link;
  lastAtMs_ = nowMs;
  return true;
}

double clampLinkFocusDistance(double metres) {
  // This test comes first because NaN would pass through std::clamp unchanged; negative infinity
  // also ends up as positive infinity here.
  if (!std::isfinite(metres)) return std::numeric_limits<double>::infinity();
  return std::clamp(metres, 0.1, 200000.0);
}

}  // namespace orvane::map
