/*
 * Turns exposure rows or planned shots into CSV text, and formats numbers, dates and storage
 * sizes. For the raw export, exposureCsvLines first expands a bracketed row into one line per
 * frame, with exportBracketSpec choosing the bracket and bracketFrames its shutters;
 * buildRawExposureCsv then writes the lines. Planned shots go straight to buildScheduleCsv. Both
 * writers share csvOf, so their columns stay alike. The functions keep no state between calls.
 */
#include "planning/eclipse_planner/exports/core/eclipse_exposure_csv.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "planning/eclipse_planner/core/eclipse_shot_timeline.h"
#include "planning/exposure/core/exposure_ladders.h"

namespace orvane::planning {

namespace {

std::string twoDigits(int value) {
  std::array<char, 16> text{};
  std::snprintf(text.data(), text.size(), "%02d", value);
  return text.data();
}

// The CSV of items that carry a time, an EV and an exposure, named by `name`.
template <typename Item, typename Name>
std::string csvOf(std::span<const Item> items, int evDecimals, Name name) {
  // The field order in the loop below must match kExposureCsvHeader.
  std::string csv(kExposureCsvHeader);
  csv += '\n';
  for (const Item& item : items) {
    csv += csvNameField(name(item)) + "," + std::to_string(item.time.millisecondsSinceEpoch()) + "," +
           csvFixedNumber(item.ev, evDecimals) + "," + csvPlainNumber(item.exposure.shutterSeconds) + "," +
           csvPlainNumber(item.exposure.fNumber) + "," + std::to_string(item.exposure.iso) + "\n";
  }
  return csv;
}

}  // namespace

std::string csvNameField(std::string_view name) {
  if (name.find(',') == std::string_view::npos) return std::string(name);
  return "\"" + std::string(name) + "\"";
}

std::string csvPlainNumber(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // Fixed notation keeps the automation apps from meeting an exponent.
  std::array<char, 400> text{};
  // to_chars ignores the locale, so the decimal point cannot turn into a comma and split the
  // field. The largest finite double takes 309 digits, well inside the buffer.
  const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  std::string result(text.data(), error == std::errc() ? end : text.data());
  if (result.find('.') == std::string::npos) result += ".0";
  return result;
}

std::string csvFixedNumber(double value, int decimals) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  std::array<char, 400> text{};
  const auto [end, error] =
      std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, decimals);
  return std::string(text.data(), error == std::errc() ? end : text.data());
}

std::string formatCsvDateTime(const base::ZonedDateTime& time) {
  return std::to_string(time.year()) + "-" + twoDigits(time.month()) + "-" + twoDigits(time.day()) + " " +
         twoDigits(time.hour()) + ":" + twoDigits(time.minute()) + ":" + twoDigits(time.second());
}

std::string csvBytes(std::string_view text, bool withBom) {
  std::string bytes = withBom ? std::string("\xEF\xBB\xBF") : std::string();
  bytes += text;
  return bytes;
}

std::string storageSizeText(double megabytes) {
  // Catches NaN and infinity before the comparisons below. Units step by 1024: 1536 gives "1.50
  // GB", 250.4 gives "250 MB" and 42 gives "42.0 MB".
  if (!std::isfinite(megabytes) || megabytes <= 0) return "0 MB";
  if (megabytes >= 1048576) return csvFixedNumber(megabytes / 1048576, 2) + " TB";
  if (megabytes >= 1024) return csvFixedNumber(megabytes / 1024, 2) + " GB";
  if (megabytes >= 100) return std::to_string(std::llround(megabytes)) + " MB";
  return csvFixedNumber(megabytes, 1) + " MB";
}

std::optional<EclipseBracketSpec> exportBracketSpec(const EclipseExposureRow& row, bool belowHorizon,
                                                    bool bracketsOn, int bracketShots) {
  // Tested first, so a row below the horizon is exported as a single exposure even when it has its
  // own bracket.
  if (belowHorizon) return std::nullopt;
  return shotBracketOf(row, bracketsOn, bracketShots);
}

std::vector<BracketFrame> bracketFrames(const EclipseBracketSpec& bracket, const ExposureTriple& reference) {
  std::vector<BracketFrame> frames;
  // The same half on both sides keeps the bracket symmetric: 5 frames give half = 2 and k from −2
  // to 2.
  const int half = (bracket.frames - 1) / 2;
  for (int k = -half; k <= half; ++k) {
    const double offset = k * bracket.step;
    // Each whole EV doubles or halves the shutter: from 0.01 s, offset +1 aims at 0.02 s and −1 at
    // 0.005 s before snapping.
    frames.push_back({k, offset, nearestShutterSpeed(reference.shutterSeconds * std::exp2(offset))});
  }
  return frames;
}

std::string bracketFrameName(const std::optional<std::string>& label, double offset) {
  // The exact comparison works because the middle frame's offset is 0 × step. The sign is written
  // by hand, so abs keeps a second minus out.
  std::string name = offset == 0 ? "0 EV" : (offset > 0 ? "+" : "-") + csvFixedNumber(std::abs(offset), 2) + " EV";
  if (label && !label->empty()) name = *label + " " + name;
  return name;
}

std::vector<ExposureCsvLine> exposureCsvLines(std::span<const EclipseExposureRow> rows,
                                              std::span<const double> altitudes, bool bracketsOn,
                                              int bracketShots) {
  std::vector<ExposureCsvLine> lines;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const EclipseExposureRow& row = rows[i];
    // NaN compares false: an unknown altitude counts as above the horizon.
    const bool belowHorizon = i < altitudes.size() && altitudes[i] <= 0;
    const std::optional<EclipseBracketSpec> bracket = exportBracketSpec(row, belowHorizon, bracketsOn, bracketShots);
    // A row stays one line unless its bracket has several frames, a positive step and a base
    // exposure. exposureCardRows makes the same test, so change both together or the cards and the
    // CSV will differ.
    if (!bracket || bracket->frames <= 1 || !(bracket->step > 0) || !row.bracketBaseExposure) {
      lines.push_back({row.label.value_or(std::string()), row.time, row.ev, row.exposure});
      continue;
    }
    const double centre = row.bracketCentreEv.value_or(row.ev);
    for (const BracketFrame& frame : bracketFrames(*bracket, *row.bracketBaseExposure)) {
      ExposureTriple exposure = *row.bracketBaseExposure;
      exposure.shutterSeconds = frame.shutterSeconds;
      // A longer shutter suits a darker scene, so the EV falls as the offset rises: centre 10 with
      // offset +1 gives 9. It follows the nominal offset, not the snapped shutter.
      lines.push_back({bracketFrameName(row.label, frame.offset), row.time, centre - frame.offset, exposure});
    }
  }
  return lines;
}

std::string buildRawExposureCsv(std::span<const ExposureCsvLine> lines) {
  // The explicit return type hands back a reference; without it the lambda would copy each name.
  return csvOf(lines, 1, [](const ExposureCsvLine& line) -> const std::string& { return line.name; });
}

std::string buildScheduleCsv(std::span<const EclipseShot> shots) {
  return csvOf(shots, 2, [](const EclipseShot& shot) -> const std::string& { return shot.label; });
}

}  // namespace orvane::planning
