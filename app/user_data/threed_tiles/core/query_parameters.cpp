/*
 * Converts between raw query texts and ordered name and value lists, and picks single values out
 * of a URL. Decoding relies on percentDecoded from the asset routes; urlQueryParameter cuts out
 * the query and then uses the same decoder.
 */
#include "user_data/threed_tiles/core/query_parameters.h"

#include <algorithm>

#include "user_data/threed_tiles/core/asset_server_route.h"

namespace orvane::user_data {
namespace {

std::string decodedComponent(std::string_view text) {
  std::string spaced(text);
  // Must come before the percent decoding, so that an escaped plus survives: "a+b%2Bc" gives "a
  // b+c".
  std::replace(spaced.begin(), spaced.end(), '+', ' ');
  return percentDecoded(spaced);
}

void appendEncoded(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const char c : text) {
    // A plain char may be negative, and shifting it would then give a negative index into kHex.
    const auto byte = static_cast<unsigned char>(c);
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                            c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += c;
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0xfu];
    }
  }
}

}  // namespace

QueryParameterList decodeQueryParameters(std::string_view rawQuery) {
  QueryParameterList parameters;
  std::size_t start = 0;
  // With no further "&", end is the text size, so start becomes size + 1 and the loop stops.
  while (start <= rawQuery.size()) {
    std::size_t end = rawQuery.find('&', start);
    if (end == std::string_view::npos) end = rawQuery.size();
    const std::string_view part = rawQuery.substr(start, end - start);
    if (!part.empty()) {
      const std::size_t equals = part.find('=');
      // Without "=" the whole part is the name and the value is empty; "a=b=c" gives the name "a"
      // and the value "b=c".
      std::string name = decodedComponent(part.substr(0, equals));
      std::string value = equals == std::string_view::npos ? std::string() : decodedComponent(part.substr(equals + 1));
      const auto known = std::find_if(parameters.begin(), parameters.end(),
                                      [&](const auto& parameter) { return parameter.first == name; });
      if (known == parameters.end()) {
        parameters.emplace_back(std::move(name), std::move(value));
      } else {
        // The name keeps its first place: "a=1&b=2&a=3" gives a=3, then b=2.
        known->second = std::move(value);
      }
    }
    start = end + 1;
  }
  return parameters;
}

std::string encodeQueryParameters(const QueryParameterList& parameters) {
  std::string out;
  for (const auto& [name, value] : parameters) {
    if (!out.empty()) out += '&';
    appendEncoded(out, name);
    out += '=';
    appendEncoded(out, value);
  }
  return out;
}

std::optional<std::string> urlQueryParameter(std::string_view url, std::string_view name) {
  const std::size_t question = url.find('?');
  if (question == std::string_view::npos) return std::nullopt;
  std::string_view query = url.substr(question + 1);
  // Without "#", find returns npos and substr keeps the whole query.
  query = query.substr(0, query.find('#'));
  for (auto& [parameter, value] : decodeQueryParameters(query)) {
    if (parameter == name) return std::move(value);
  }
  return std::nullopt;
}

}  // namespace orvane::user_data
