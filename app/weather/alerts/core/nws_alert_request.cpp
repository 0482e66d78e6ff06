/*
 * Builds the alerts query for a point and works out which character set an answer is in. It is
 * plain string work without shared state.
 */
#include "weather/alerts/core/nws_alert_request.h"

#include <algorithm>
#include <cctype>

#include "base/number_text.h"

namespace orvane::weather {
namespace {

std::string lowered(std::string_view text) {
  std::string lower(text);
  // The unsigned char parameter matters: std::tolower is undefined for negative values other than
  // EOF, which a signed char could give.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

std::string_view trimmed(std::string_view text) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::string activeAlertsPathAndQuery(double latitude, double longitude) {
  return "/alerts/active?point=" + base::fixedTextTiesAway(latitude, 4) + "," +
         base::fixedTextTiesAway(longitude, 4) + "&status=actual";
}

std::string alertBodyCharset(std::string_view contentType) {
  // The views below point into this string, so it must outlive them; the result is copied out.
  const std::string lower = lowered(contentType);
  std::string_view rest(lower);
  const std::string_view mediaType = trimmed(rest.substr(0, rest.find(';')));
  // Parameters after the media type: name=value, the value perhaps quoted.
  while (rest.find(';') != std::string_view::npos) {
    // Each pass drops everything up to the next semicolon, so "text/plain; charset=utf-8" leaves "
    // charset=utf-8" and the loop ends with the last parameter.
    rest.remove_prefix(rest.find(';') + 1);
    const std::string_view parameter = trimmed(rest.substr(0, rest.find(';')));
    const auto equals = parameter.find('=');
    if (equals == std::string_view::npos || trimmed(parameter.substr(0, equals)) != "charset") continue;
    std::string_view value = trimmed(parameter.substr(equals + 1));
    // The size test keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    // An empty charset is passed over, so a later parameter or the media type decides.
    if (!value.empty()) return std::string(value);
  }
  const bool json = mediaType == "application/json" ||
                    (mediaType.size() > 5 && mediaType.ends_with("+json") && mediaType.starts_with("application/"));
  return json ? "utf-8" : "iso-8859-1";
}

}  // namespace orvane::weather
