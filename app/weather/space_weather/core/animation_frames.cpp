/*
 * Turns a frame list into time-sorted frames and finds the one closest to a given moment.
 * parseAnimationFrames filters the entries, asks frameTimeOf for each time and completes relative
 * addresses with an origin, such as the one urlOrigin cuts from a full URL. frameTimeOf tries the
 * time tag first and then searches the URL through stampIn. Nothing here keeps state between
 * calls.
 */
#include "weather/space_weather/core/animation_frames.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>

#include "base/duration.h"

namespace orvane::weather {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Does no checking of its own: the characters must exist and be digits, which stampIn makes sure
// of before it calls.
int digitsAt(std::string_view text, std::size_t at, std::size_t count) {
  int value = 0;
  for (std::size_t i = 0; i < count; ++i) value = value * 10 + (text[at + i] - '0');
  return value;
}

// A stamp of eight date digits starting "20", the separator, then
// `clockDigits` clock digits, with no digit touching it on either side.
struct StampShape {
  char separator;
  std::size_t clockDigits;
};

std::optional<base::DateTime> stampIn(std::string_view text, StampShape shape) {
  const std::size_t length = 8 + 1 + shape.clockDigits;
  // Adding length to at, instead of subtracting it from the size, avoids an unsigned wrap when the
  // text is shorter than the stamp.
  for (std::size_t at = 0; at + length <= text.size(); ++at) {
    if (at > 0 && isDigit(text[at - 1])) continue;
    // In "20240115t121530" the four-digit shape would match "20240115t1215", but the "3" after it
    // shows a longer clock, so the position is passed over.
    if (at + length < text.size() && isDigit(text[at + length])) continue;
    if (text[at] != '2' || text[at + 1] != '0' || text[at + 8] != shape.separator) continue;
    bool digits = true;
    for (std::size_t i = 0; i < length && digits; ++i) {
      if (i != 8) digits = isDigit(text[at + i]);
    }
    if (!digits) continue;
    const std::size_t clock = at + 9;
    const int second = shape.clockDigits == 6 ? digitsAt(text, clock + 4, 2) : 0;
    return base::DateTime::utc(digitsAt(text, at, 4), digitsAt(text, at + 4, 2), digitsAt(text, at + 6, 2),
                               digitsAt(text, clock, 2), digitsAt(text, clock + 2, 2), second);
  }
  return std::nullopt;
}

std::string_view trimmed(std::string_view text) {
  // std::isspace is undefined for negative values, which a plain char can hold for non-ASCII
  // bytes, hence the cast.
  const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::string urlOrigin(std::string_view url) {
  const std::size_t scheme = url.find("://");
  const std::size_t hostStart = scheme == std::string_view::npos ? 0 : scheme + 3;
  // Without a path this is npos, and substr then keeps the whole text.
  const std::size_t pathStart = url.find_first_of("/?#", hostStart);
  return std::string(url.substr(0, pathStart));
}

std::optional<base::DateTime> frameTimeOf(std::string_view url, const std::optional<std::string>& timeTag) {
  if (timeTag) {
    std::string text(trimmed(*timeTag));
    // The blank between date and clock: the first one after the date.
    if (const std::size_t blank = text.find(' '); blank != std::string::npos) text[blank] = 'T';
    // A tag that does not parse is no error; the search goes on in the URL.
    if (const std::optional<base::DateTime> parsed = base::DateTime::tryParse(text)) return parsed->toUtc();
  }
  std::string lower(url);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // The shape outranks the position: a stamp with seconds wins even if a shorter one stands
  // earlier in the URL.
  for (const StampShape shape : {StampShape{'t', 6}, StampShape{'t', 4}, StampShape{'_', 4}}) {
    if (std::optional<base::DateTime> time = stampIn(lower, shape)) return time;
  }
  return std::nullopt;
}

std::vector<AnimationFrame> parseAnimationFrames(const nlohmann::json& document, std::string_view origin) {
  if (document.is_null()) return {};
  if (!document.is_array()) {
    throw AnimationFrameListError(std::string("the frame list is a JSON ") + document.type_name() +
                                  ", not a list");
  }
  std::vector<AnimationFrame> frames;
  for (const nlohmann::json& entry : document) {
    if (!entry.is_object()) continue;
    const auto url = entry.find("url");
    if (url == entry.end() || !url->is_string()) continue;
    std::optional<std::string> timeTag;
    if (const auto tag = entry.find("time_tag"); tag != entry.end() && tag->is_string()) {
      timeTag = tag->get<std::string>();
    }
    std::string address = url->get<std::string>();
    const std::optional<base::DateTime> time = frameTimeOf(address, timeTag);
    if (!time) continue;
    if (!address.starts_with("http")) {
      // A path without its leading slash would otherwise name another host
      // ("https://host" + "images/x" is host "hostimages").
      address = std::string(origin) + (address.starts_with('/') ? "" : "/") + address;
    }
    frames.push_back(AnimationFrame{.time = *time, .url = std::move(address)});
  }
  // Stable, so frames of equal time keep the order of the document.
  std::stable_sort(frames.begin(), frames.end(), [](const AnimationFrame& a, const AnimationFrame& b) {
    return a.time.microsecondsSinceEpoch() < b.time.microsecondsSinceEpoch();
  });
  return frames;
}

std::size_t nearestFrameIndex(const std::vector<AnimationFrame>& frames, const base::DateTime& instant) {
  std::int64_t best = base::Duration::days(999).inMicroseconds();
  std::size_t index = 0;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const std::int64_t distance = std::llabs(frames[i].time.microsecondsSinceEpoch() - instant.microsecondsSinceEpoch());
    // Strictly less keeps the lower index on a tie: for 12:05, frames of 12:00 and 12:10 are both
    // 5 minutes away and index 0 stays.
    if (distance < best) {
      best = distance;
      index = i;
    }
  }
  return index;
}

}  // namespace orvane::weather
