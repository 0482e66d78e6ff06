#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/geo/geo_point.h"

namespace orvane::map {

// The colours a KML style falls back to, 0xAARRGGBB.
inline constexpr std::uint32_t kKmlDefaultStroke = 0xFFFFFFFFu;
inline constexpr std::uint32_t kKmlDefaultFill = 0x22FFFFFFu;

// A number as KML and GPX files write it: optional blanks around an optional
// sign, digits with an optional fraction and exponent ("NaN" and "Infinity"
// are read too, so callers can reject them). None for anything else.
std::optional<double> parseKmlNumber(std::string_view text);

// A KML colour: eight hexadecimal digits alpha, blue, green, red (after
// trimming), turned into 0xAARRGGBB; `fallback` for none or any other text.
std::uint32_t parseKmlColor(std::optional<std::string_view> text, std::uint32_t fallback);

// The coordinate tuples of a KML coordinates text: the text trimmed, blanks
// around the commas dropped, then split at white space. None (or blank) text
// gives no tuples.
std::vector<std::string> splitKmlCoordinates(std::optional<std::string_view> text);

// The tuples of splitKmlCoordinates for a text that arrives in pieces, each
// handed on as soon as it is complete, so that a long line is never held
// whole.
class KmlTupleSplitter {
 public:
  explicit KmlTupleSplitter(std::function<void(std::string_view)> onTuple);

  // The next piece of the text.
  void feed(std::string_view piece);
  // The text has ended.
  void finish();

 private:
  void take(char c);
  void emit();

  std::function<void(std::string_view)> onTuple_;
  std::string tuple_{};
  bool blankPending_ = false;  // blanks since the tuple's last character
  bool afterComma_ = false;    // blanks after a comma belong to the tuple
  bool leading_ = true;        // nothing but white space has come
  // Non-ASCII bytes and what follows them, held until a plain character
  // comes: trimming takes Unicode spaces off the text's ends only.
  std::string held_{};
};

// A coordinate tuple ("lng,lat[,alt...]") read.
struct KmlTuple {
  common::GeoPoint point{};
  bool hasAltitude = false;          // a third part is written
  std::optional<double> altitude{};  // it, when a finite number
};

// The tuple, when it has a longitude and a latitude that are numbers on the
// globe.
std::optional<KmlTuple> parseKmlTuple(std::string_view tuple);

// A boundary ring from its points in file order (unusable and repeated ones
// already dropped): closed and turned clockwise or counter-clockwise as
// asked; empty when fewer than 3 distinct points remain.
std::vector<common::GeoPoint> closedKmlRing(std::vector<common::GeoPoint> ring, bool clockwise);

}  // namespace orvane::map
