#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::map {

// The section of the ephemeris page that a link's feature id opens: the
// longest leading run of its dot-separated parts (lower-cased) that is a
// feature group ("astro" 0, "time" 1, "align" 2, "sky" 3, "weather" 4;
// "expo" none) or a feature with a tool of its own (none). None for any
// other id.
std::optional<int> featureSectionIndex(std::string_view viewId);

// True for links with the scheme "file" or "content" and for links whose
// path ends in ".mrk", ".ruv", ".kml", ".gpx", ".csv" or ".ser" (any case).
bool isFileLink(std::string_view link);

// The "sid" query value of a link with scheme "orvaneearth" or "orvane" and
// host "plan" (schemes and host in any case), percent-decoded; none when it
// is missing, empty or the link is another one.
std::optional<std::string> planSidFromLink(std::string_view link);

// Drops a link that repeats the last one handled within 3 s (a link that
// arrives both as the start link and on the stream); every other link is
// remembered with its time.
class RepeatedLinkFilter {
 public:
  // True when `link` should be handled at `nowMs` (milliseconds on any
  // steady clock).
  bool admit(const std::string& link, std::int64_t nowMs);

 private:
  std::optional<std::string> lastLink_;
  std::int64_t lastAtMs_ = 0;
};

// The focus distance a link or a panel asks for, metres: a value that is
// not finite is infinity, any other is clamped to 0.1 .. 200000.
double clampLinkFocusDistance(double metres);
}  // namespace orvane::map
