/*
 * Helpers that turn raw file text into track data and settle an imported track's title, kind, time
 * mode and stage. Text is split into CSV rows and cells are parsed as strict decimals. Sorting by
 * time belongs before filling headings, because a missing heading is derived from the samples that
 * follow. The kind takes two steps: a name proposes one, and the samples either confirm it or
 * reduce it to trail. No state is kept between calls apart from one compiled regex.
 */
#include "user_data/tracks/core/track_import.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <regex>

#include "base/file_stem.h"
#include "base/text_trim.h"

namespace orvane::user_data {
namespace {

std::string lowerAscii(std::string_view text) {
  std::string lower(text);
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which
  // bytes above 127 become where char is signed.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

bool hasNonBlankCell(const std::vector<std::string>& row) {
  return std::any_of(row.begin(), row.end(), [](const std::string& cell) { return !base::trimmedText(cell).empty(); });
}

// A whole word of \b(fly\w*|flight\w*|\w*plane|aircraft|aviation|\w*glid\w*|balloon\w*|drone\w*|uav|helicopter\w*)\b.
bool isAviationWord(std::string_view word) {
  // Expects one whole word in lower case: "seaplane" and "paraglider" match, "preflight" does not,
  // since "flight" counts only at the start.
  return word.starts_with("fly") || word.starts_with("flight") || word.ends_with("plane") || word == "aircraft" ||
         word == "aviation" || word.find("glid") != std::string_view::npos || word.starts_with("balloon") ||
         word.starts_with("drone") || word == "uav" || word.starts_with("helicopter");
}

}  // namespace

// Walks the text once with a single quote flag. Inside quotes, commas and line breaks are plain
// characters, so a,"x ""y"", z" gives the two cells a and x "y", z. A quote left open runs to the
// end of the text.
std::vector<std::vector<std::string>> parseCsvRows(std::string_view text) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string cell;
  bool inQuotes = false;
  const auto endRow = [&] {
    row.push_back(std::move(cell));
    cell.clear();
    if (hasNonBlankCell(row)) rows.push_back(std::move(row));
    // The row is moved from only when it was kept, so this clear is what empties a dropped one.
    row.clear();
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inQuotes) {
      if (c == '"') {
        if (i + 1 < text.size() && text[i + 1] == '"') {
          cell.push_back('"');
          ++i;
        } else {
          inQuotes = false;
        }
      } else {
        cell.push_back(c);
      }
    } else if (c == '"') {
      inQuotes = true;
    } else if (c == ',') {
      row.push_back(std::move(cell));
      cell.clear();
    } else if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      endRow();
    } else {
      cell.push_back(c);
    }
  }
  // Ends a last row that has no line break; after a final line break this row is blank and endRow
  // drops it.
  endRow();
  return rows;
}

void sortSamplesByTime(std::vector<KmlPoint>& samples) {
  if (std::none_of(samples.begin(), samples.end(), sampleHasTime)) return;
  // Timed first, in their order, then the untimed in theirs.
  auto untimed = std::stable_partition(samples.begin(), samples.end(), sampleHasTime);
  // Dereferencing the times is valid because the partition left only timed samples in this range.
  // Equal times keep their order.
  std::stable_sort(samples.begin(), untimed, [](const KmlPoint& a, const KmlPoint& b) { return *a.time < *b.time; });
}

// For positions (0, 0), (0, 0), (0, 1) without headings, the first two look ahead to the third and
// get 90; the third has nothing ahead and repeats 90. Recorded headings are never changed.
std::vector<KmlPoint> fillMissingHeadings(const std::vector<KmlPoint>& samples) {
  if (samples.size() < 2) return samples;
  std::vector<KmlPoint> filled = samples;
  std::optional<double> lastHeading;
  for (std::size_t i = 0; i < filled.size(); ++i) {
    KmlPoint& sample = filled[i];
    if (sample.hdg) {
      lastHeading = sample.hdg;
      continue;
    }
    // Only the fallback: a later sample at another position replaces it with a bearing.
    std::optional<double> heading = lastHeading;
    for (std::size_t j = i + 1; j < filled.size(); ++j) {
      if (filled[j].latitude != sample.latitude || filled[j].longitude != sample.longitude) {
        heading = sampleBearing(sample.latitude, sample.longitude, filled[j].latitude, filled[j].longitude);
        break;
      }
    }
    if (heading) {
      sample.hdg = heading;
      lastHeading = heading;
    }
  }
  return filled;
}

double sampleBearing(double latitude1, double longitude1, double latitude2, double longitude2) {
  constexpr double kRadians = std::numbers::pi / 180;
  const double phi1 = latitude1 * kRadians;
  const double phi2 = latitude2 * kRadians;
  const double deltaLambda = (longitude2 - longitude1) * kRadians;
  const double theta = std::atan2(std::sin(deltaLambda) * std::cos(phi2),
                                  std::cos(phi1) * std::sin(phi2) - std::sin(phi1) * std::cos(phi2) * std::cos(deltaLambda));
  // atan2 gives -180 to 180; adding 360 before fmod folds that into compass degrees. From (0, 0)
  // to (0, -1) is -90, so 270.
  const double degrees = std::fmod(theta / kRadians + 360, 360);
  return degrees >= 360 ? 0 : degrees;
}

std::string importedTrackTitle(std::string_view path) {
  const std::string base = base::fileStemOf(path);
  const std::string_view trimmed = base::trimmedText(base);
  return trimmed.empty() ? std::string("Imported track") : std::string(trimmed);
}

TrackKind classifyTrackKindByName(std::optional<std::string_view> name) {
  const std::string lower = lowerAscii(name.value_or(""));
  // Checked first and anywhere in the name, so "rocket drone" is a rocket.
  if (lower.find("rocket") != std::string::npos) return TrackKind::rocket;
  // Word by word rather than with std::regex, whose matcher recurses once per
  // character of a word and overflows the stack on a long one from a file.
  const auto wordChar = [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; };
  // An underscore is a word character: "morning-drone 2" yields the word "drone" and is a flight,
  // while "my_drone" is one word and stays a trail.
  std::size_t i = 0;
  while (i < lower.size()) {
    if (!wordChar(lower[i])) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < lower.size() && wordChar(lower[i])) ++i;
    if (isAviationWord(std::string_view(lower).substr(start, i - start))) return TrackKind::flight;
  }
  return TrackKind::trail;
}

bool isAirborneSample(const KmlPoint& sample) {
  return sample.altitudeMode != KmlAltitudeMode::clampToGround && sample.altitude.value_or(0) > 0;
}

TrackKind inferTrackKind(const std::vector<KmlPoint>& samples, TrackKind proposed) {
  // One airborne sample is enough to keep the proposed kind; an empty list gives trail.
  return std::any_of(samples.begin(), samples.end(), isAirborneSample) ? proposed : TrackKind::trail;
}

bool sampleHasTime(const KmlPoint& sample) { return sample.time.has_value(); }

TrackTimeMode timeModeOfSamples(const std::vector<KmlPoint>& samples) {
  return std::any_of(samples.begin(), samples.end(), sampleHasTime) ? TrackTimeMode::absolute : TrackTimeMode::none;
}

std::optional<std::int64_t> stageFromFileName(std::string_view path) {
  // The closing \b refuses longer numbers, so "stage12" has no stage. A bare "s" must start a
  // word: "booster s1" matches, "booster_s1" does not.
  static const std::regex kStage(R"((?:stage[\s_-]*|\bs)([12])\b)");
  const std::string lower = lowerAscii(path);
  std::smatch match;
  if (!std::regex_search(lower, match, kStage)) return std::nullopt;
  return match[1].str() == "1" ? 1 : 2;
}

std::optional<double> parseDecimal(std::string_view text) {
  text = base::trimmedText(text);
  if (text.empty()) return std::nullopt;
  // std::from_chars does not accept a leading plus sign.
  if (text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check rejects "12.5m"; the finite check is needed because from_chars also reads "inf"
  // and "nan".
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace orvane::user_data
