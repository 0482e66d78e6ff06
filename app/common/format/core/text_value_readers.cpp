/*
 * Turns loosely written text into plain values: an HTML fragment into one line of text, and
 * number, list, marker and link texts into optionals that stay empty when the input does not fit.
 * parseFiniteNumber is the shared gate: the list, marker and link readers send their pieces
 * through it, so they trim alike and refuse NaN and infinity alike. Nothing is kept between calls.
 */
#include "common/format/core/text_value_readers.h"

#include <cctype>
#include <cmath>

#include "base/text_trim.h"
#include "common/format/core/loose_number.h"

namespace orvane::common {
namespace {

// Every occurrence of `from` replaced, left to right, in one pass.
std::string replacedAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0;;) {
    const std::size_t found = text.find(from, at);
    out.append(text.substr(at, found == std::string_view::npos ? std::string_view::npos : found - at));
    if (found == std::string_view::npos) return out;
    out.append(to);
    at = found + from.size();
  }
}

}  // namespace

std::string htmlToPlainText(std::string_view html) {
  // The rules of the patterns "<[^>]+>" and "\s+", written out: a regex
  // engine that recurses per character would overflow its stack on a long
  // page.
  std::string text;
  text.reserve(html.size());
  // Once one search has found no ">", later "<" characters skip the search, so a text full of "<"
  // is not scanned to its end again and again.
  bool closes = true;  // whether a ">" may still follow
  for (std::size_t i = 0; i < html.size();) {
    if (html[i] == '<' && closes) {
      const std::size_t close = html.find('>', i + 1);
      closes = close != std::string_view::npos;
      // An empty "<>" is no tag, because the pattern wants at least one character inside; both
      // characters are copied as text.
      if (closes && close > i + 1) {
        i = close + 1;
        continue;
      }
    }
    text += html[i++];
  }
  text = replacedAll(text, "&nbsp;", " ");
  // Decoded after "&nbsp;", so that "&amp;nbsp;" ends as the literal text "&nbsp;" and not as a
  // blank.
  text = replacedAll(text, "&amp;", "&");
  std::string collapsed;
  collapsed.reserve(text.size());
  for (const char c : text) {
    const bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    if (!blank) {
      collapsed += c;
    } else if (collapsed.empty() || collapsed.back() != ' ') {  // a blank here only ever came from a run
      collapsed += ' ';
    }
  }
  return collapsed;
}

std::optional<double> parseFiniteNumber(const std::optional<std::string_view>& value) {
  if (!value) return std::nullopt;
  const std::optional<double> number = parseDecimalText(base::trimmedText(*value));
  if (!number || !std::isfinite(*number)) return std::nullopt;
  return number;
}

std::optional<double> normalizedAngleOrNone(const std::optional<double>& degrees) {
  if (!degrees) return std::nullopt;
  // fmod keeps the sign of its input: -450 gives -90 here, and the next line makes that 270.
  double angle = std::fmod(*degrees, 360.0);
  if (angle < 0) angle += 360;
  // fmod of a tiny negative angle plus 360 can round up to 360 itself.
  return angle >= 360 ? 0 : angle;
}

std::vector<std::optional<double>> parseNumberList(const std::optional<std::string_view>& text, std::size_t count) {
  std::vector<std::optional<double>> numbers(count);
  if (!text) return numbers;
  std::string_view rest = *text;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t comma = rest.find(',');
    // Without a comma the whole rest is the part. "1,,3" with a count of 4 gives 1, none, 3, none.
    numbers[i] = parseFiniteNumber(rest.substr(0, comma));
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return numbers;
}

std::optional<SignedMarkerValue> parseSignedMarkerValue(const std::optional<std::string_view>& text) {
  if (!text) return std::nullopt;
  std::string_view value = base::trimmedText(*text);
  if (value.empty()) return std::nullopt;
  const bool plus = value.front() == '+';
  if (plus) value = base::trimmedText(value.substr(1));
  const std::optional<double> number = parseFiniteNumber(value);
  if (!number) return std::nullopt;
  // "+1500" gives 1.5 and not absolute, "-1500" gives -1.5 and absolute: only a plus marks a
  // relative height.
  return SignedMarkerValue{*number / 1000, !plus};
}

std::optional<std::string> linkParameter(const LinkParameterTable& parameters, std::initializer_list<std::string_view> names) {
  for (const std::string_view name : names) {
    const auto found = parameters.find(name);
    if (found != parameters.end() && !base::trimmedText(found->second).empty()) return found->second;
  }
  return std::nullopt;
}

std::optional<LinkLatLng> parseLinkLatLng(const LinkParameterTable& parameters) {
  // The string that linkParameter returns lives until the end of this statement, long enough for
  // the view of it that parseFiniteNumber reads.
  const std::optional<double> latitude = parseFiniteNumber(linkParameter(parameters, {"lat"}));
  // A blank "lon" falls through to "lng", but a "lon" that is filled and no number ends the
  // search, and the result is none.
  const std::optional<double> longitude = parseFiniteNumber(linkParameter(parameters, {"lon", "lng", "long"}));
  if (!latitude || !longitude || std::abs(*latitude) > 90 || std::abs(*longitude) > 180) return std::nullopt;
  return LinkLatLng{*latitude, *longitude};
}

bool remoteStampIsNewer(std::int64_t localStamp, const std::optional<double>& remoteNumber) {
  // Equal stamps let the remote value win. The comparison is made in double, so local stamps
  // beyond 2^53 may be rounded first.
  if (remoteNumber) return *remoteNumber >= static_cast<double>(localStamp);
  return localStamp == 0;
}

}  // namespace orvane::common
