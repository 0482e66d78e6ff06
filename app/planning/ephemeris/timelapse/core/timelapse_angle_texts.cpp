/*
 * Converts the user's angle settings between their stored text and maps keyed by preset. Both
 * parsers cut the text at commas into entries and each entry at colons into fields, then look up
 * the preset name and read the numbers with parseAngleNumber. An entry that fails a check is
 * dropped and the rest still count. The formatters write the same field order back, so their
 * output can be read again by the matching parser.
 */
#include "planning/ephemeris/timelapse/core/timelapse_angle_texts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "base/number_text.h"

namespace orvane::planning {

namespace {

// Empty parts are kept, so "a,,b" gives three parts and an empty text gives one. The parts are
// views into text, which must outlive them.
std::vector<std::string_view> splitAt(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t from = 0;
  while (true) {
    const std::size_t at = text.find(separator, from);
    parts.push_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
    if (at == std::string_view::npos) return parts;
    from = at + 1;
  }
}

std::string numberText(double value) { return base::shortestDoubleText(value); }

}  // namespace

double clampWithinSixDegrees(double reference, double x) {
  return std::clamp(x, reference - kAngleReach, reference + kAngleReach);
}

std::optional<double> parseAngleNumber(std::string_view text) {
  // std::from_chars does not accept a leading plus sign, so it is removed first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check rejects trailing characters, as in "5x". The finite check is needed because
  // from_chars also reads "inf" and "nan".
  if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

BandOverrideMap parseBandOverrideText(std::string_view text, const BuiltInBandAltitudes& builtIn) {
  BandOverrideMap overrides;
  if (text.empty()) return overrides;
  for (std::string_view entry : splitAt(text, ',')) {
    const std::vector<std::string_view> parts = splitAt(entry, ':');
    if (parts.size() != 3) continue;
    const std::optional<TimelapsePreset> preset = timelapsePresetFromName(parts[0]);
    const std::optional<double> start = parseAngleNumber(parts[1]);
    const std::optional<double> end = parseAngleNumber(parts[2]);
    if (!preset || !start || !end) continue;
    const std::optional<BandAngles> defaults = builtIn(*preset);
    if (!defaults) continue;
    // Each edge is clamped around its own default: with defaults -6 and 6, "sunrise:-15:3" becomes
    // -12 and 3.
    overrides[*preset] = {clampWithinSixDegrees(defaults->start, *start), clampWithinSixDegrees(defaults->end, *end)};
  }
  return overrides;
}

std::string formatBandOverrideText(const BandOverrideMap& overrides) {
  std::string text;
  for (const auto& [preset, angles] : overrides) {
    if (!text.empty()) text += ',';
    text += std::string(timelapsePresetName(preset)) + ':' + numberText(angles.start) + ':' + numberText(angles.end);
  }
  return text;
}

CoreAngles parseCoreAngleText(std::string_view text) {
  struct Entry {
    double start = 0;
    // Left empty when the entry has two fields, which keeps "no end altitude" apart from an end
    // altitude of 0.
    std::optional<double> end;
  };
  std::map<TimelapsePreset, Entry> entries;
  if (!text.empty()) {
    for (std::string_view entry : splitAt(text, ',')) {
      const std::vector<std::string_view> parts = splitAt(entry, ':');
      if (parts.size() != 2 && parts.size() != 3) continue;
      const std::optional<TimelapsePreset> preset = timelapsePresetFromName(parts[0]);
      if (!preset || !isCoreTimelapsePreset(*preset)) continue;
      const std::optional<double> start = parseAngleNumber(parts[1]);
      if (!start) continue;
      std::optional<double> end;
      if (parts.size() == 3) {
        end = parseAngleNumber(parts[2]);
        // A third field that does not parse drops the whole entry, its valid start included.
        if (!end) continue;
      }
      // Only the start is clamped; the end altitude is an absolute altitude and is taken as read.
      entries[*preset] = {std::clamp(*start, -kAngleReach, kAngleReach), end};
    }
  }
  CoreAngles angles;
  for (const auto& [preset, entry] : entries) {
    // A start of 0 is the default and is not stored. Because entries are gathered first, a later
    // "mwcRise:0" cancels an earlier "mwcRise:3".
    if (entry.start != 0) angles.startAngles[preset] = entry.start;
    if (entry.end) angles.endAltitudes[preset] = *entry.end;
  }
  return angles;
}

std::string formatCoreAngleText(const CoreAngles& angles) {
  std::string text;
  for (TimelapsePreset preset : {TimelapsePreset::mwcRise, TimelapsePreset::mwcSet}) {
    const auto start = angles.startAngles.find(preset);
    const auto end = angles.endAltitudes.find(preset);
    if (start == angles.startAngles.end() && end == angles.endAltitudes.end()) continue;
    if (!text.empty()) text += ',';
    // The start is written even when only an end is set, because the parser tells the two numbers
    // apart by position.
    text += std::string(timelapsePresetName(preset)) + ':' +
            numberText(start == angles.startAngles.end() ? 0.0 : start->second);
    if (end != angles.endAltitudes.end()) text += ':' + numberText(end->second);
  }
  return text;
}

}  // namespace orvane::planning
