/*
 * Turns tile coordinates into request URLs and reduces a URL to its site domain. expandTileUrl is
 * the general entry: a definition with its own builder hands over to it completely, and the
 * Tencent and Baidu functions have the signature such a builder needs. The other definitions go
 * through plain placeholder replacement. The functions share no state, so the order of calls is
 * free, but a template has to be expanded before siteDomainOf can read a host that contains "{s}".
 */
#include "map/engines/core/tile_urls.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <vector>

namespace orvane::map {
namespace {

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
  // The search resumes behind the inserted text, so a replacement that itself contains `from` is
  // not replaced again and cannot loop forever.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// The one-digit subdomain of the providers with their own numbering.
std::string digitSubdomain(int x, int y, const std::optional<std::string>& subdomain) {
  if (subdomain) return *subdomain;
  // x + y may be negative, and abs keeps the digit within 0 to 3: x 3, y 4 gives 7 % 4 = 3.
  return std::to_string(std::abs(x + y) % 4);
}

std::string hostWithSubdomain(const TileSourceDefinition& definition, const std::string& subdomain) {
  std::string host = definition.urlTemplate;
  replaceAll(host, "{s}", subdomain);
  return host;
}

// At zoom 3 there are 8 rows, so row 2 becomes 8 - 1 - 2 = 5. z has to stay below 31 for the shift
// to fit an int.
int flippedRow(int y, int z) { return (1 << z) - 1 - y; }

}  // namespace

std::string tileQuadKey(int x, int y, int z) {
  std::string key;
  // The highest bit comes first, so a parent tile's key is a prefix of its children's. For x 3, y
  // 5, z 3 the masks 4, 2 and 1 give the digits 2, 1 and 3: "213".
  for (int i = z; i >= 1; --i) {
    const int mask = 1 << (i - 1);
    key.push_back(static_cast<char>('0' + ((x & mask) ? 1 : 0) + ((y & mask) ? 2 : 0)));
  }
  return key;
}

std::string expandTileUrl(const TileSourceDefinition& definition, int x, int y, int z,
                          const std::optional<std::string>& subdomain) {
  if (definition.urlBuilder) return definition.urlBuilder(definition, x, y, z, subdomain);
  std::string url = definition.urlTemplate;
  replaceAll(url, "{x}", std::to_string(x));
  replaceAll(url, "{y}", std::to_string(y));
  replaceAll(url, "{z}", std::to_string(z));
  replaceAll(url, "{q}", tileQuadKey(x, y, z));
  if (!definition.subdomains.empty()) {
    const auto n = static_cast<long>(definition.subdomains.size());
    // The remainder takes the sign of x + y, so n is added before the second one: -2 with four
    // subdomains gives -2 + 4 = 2, a valid index.
    const long index = ((static_cast<long>(x) + y) % n + n) % n;
    replaceAll(url, "{s}", subdomain ? *subdomain : definition.subdomains[static_cast<std::size_t>(index)]);
  }
  return url;
}

std::string tencentRoadTileUrl(const TileSourceDefinition& definition, int x, int y, int z,
                               const std::optional<std::string>& subdomain) {
  return hostWithSubdomain(definition, digitSubdomain(x, y, subdomain)) + "/tile?z=" + std::to_string(z) +
         "&x=" + std::to_string(x) + "&y=" + std::to_string(flippedRow(y, z)) + "&styleid=3&version=297";
}

std::string tencentSatelliteTileUrl(const TileSourceDefinition& definition, int x, int y, int z,
                                    const std::optional<std::string>& subdomain) {
  // The folders group tiles by 16 in both directions and use the flipped row: x 53, y 20, z 6
  // gives row 43 and the path 6/3/2/53_43.
  const int row = flippedRow(y, z);
  return hostWithSubdomain(definition, digitSubdomain(x, y, subdomain)) + "/sateTiles/" + std::to_string(z) + "/" +
         std::to_string(x / 16) + "/" + std::to_string(row / 16) + "/" + std::to_string(x) + "_" +
         std::to_string(row) + ".jpg?version=270";
}

std::string baiduTileUrl(const TileSourceDefinition& definition, int x, int y, int z,
                         const std::optional<std::string>& subdomain) {
  std::string url = definition.urlTemplate;
  replaceAll(url, "{x}", std::to_string(x));
  replaceAll(url, "{y}", std::to_string(-y - 1));
  replaceAll(url, "{z}", std::to_string(z));
  // The digit comes from the original x and y, not from the converted row in the URL.
  replaceAll(url, "{s}", digitSubdomain(x, y, subdomain));
  return url;
}

std::string normaliseLanguageTag(std::string_view tag) {
  std::string out(tag);
  std::replace(out.begin(), out.end(), '_', '-');
  return out.empty() ? "en" : out;
}

std::string googleLabelsLayerId(std::string_view language) {
  std::string tag = normaliseLanguageTag(language);
  for (char& c : tag) {
    // Hyphens have already replaced the underscores, so an underscore in the tag here stands for a
    // replaced byte: "zh_Hans@x" becomes "zh-Hans_x".
    const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!keep) c = '_';
  }
  return "googleLabels_" + (tag.empty() ? std::string("en") : tag);
}

std::optional<std::string> siteDomainOf(std::string_view url) {
  const auto scheme = url.find("://");
  if (scheme == std::string_view::npos || scheme == 0) return std::nullopt;
  std::string_view rest = url.substr(scheme + 3);
  // The path, query and fragment go first, so that an "@" or ":" inside them is not taken for user
  // information or a port.
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (const auto at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
  rest = rest.substr(0, rest.find(':'));
  // A brace means that a placeholder is still in the host, which has no definite domain yet.
  if (rest.empty() || rest.find_first_of("{} ") != std::string_view::npos) return std::nullopt;
  std::string host(rest);
  std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // An address is its own site.
  if (std::all_of(host.begin(), host.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; })) return host;
  std::vector<std::string_view> labels;
  // The labels are views into `host`, which must stay unchanged while they are in use.
  std::string_view view(host);
  for (std::size_t start = 0;;) {
    const auto dot = view.find('.', start);
    labels.push_back(view.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  if (std::any_of(labels.begin(), labels.end(), [](std::string_view l) { return l.empty(); })) return std::nullopt;
  if (labels.size() <= 2) return host;
  // Second-level public suffixes of the countries whose tile hosts the
  // catalogue names ("gov.cn", "com.cn", "co.uk", ...) keep one more label.
  static constexpr std::array<std::string_view, 8> kSecondLevel{"com", "gov", "net", "org", "edu", "co", "ac", "ne"};
  // "t0.tianditu.gov.cn" ends in a two-letter label after "gov", so three labels stay:
  // "tianditu.gov.cn". "mt1.google.com" keeps two: "google.com".
  const bool secondLevelSuffix = labels.back().size() == 2 &&
                                 std::find(kSecondLevel.begin(), kSecondLevel.end(), labels[labels.size() - 2]) !=
                                     kSecondLevel.end();
  const std::size_t keep = secondLevelSuffix ? 3 : 2;
  std::string domain;
  for (std::size_t i = labels.size() - keep; i < labels.size(); ++i) {
    if (!domain.empty()) domain.push_back('.');
    domain.append(labels[i]);
  }
  return domain;
}

}  // namespace orvane::map
