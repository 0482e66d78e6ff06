/*
 * Filters the sensor database for the camera picker and lays the result out as rows. One shared
 * check covers the size class and remote control; the maker chips use that check alone, while the
 * list adds the chosen maker and the search text. The list is built in two parts, the common
 * sensor sizes and then the sorted bodies, each with its headers. The search text must already
 * have been through the normalising step here, because the filter does not lower-case it again.
 */
#include "planning/photo_calculators/camera/camera_picker_rows.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "planning/photo_calculators/camera/sensor_entries.h"

namespace orvane::planning {
namespace {

using common::SensorType;

std::string lowerCased(std::string_view text) {
  std::string lower(text);
  // std::tolower is undefined for negative values other than EOF, and a plain char above 127 may
  // be negative, hence the cast to unsigned char. The work goes byte by byte, not by whole UTF-8
  // characters.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// Conditions 1 to 3 of the filter: the ones the maker chips follow.
bool passesClassAndRemote(const common::SensorSpec& spec, const CameraPickerFilters& filters,
                          const RemoteSupportRule& remote) {
  const SensorType type = spec.sensorType();
  // This comes before the size-class test, so even a filter set to compact lets no compact body
  // through.
  if (type == SensorType::compact) return false;
  if (filters.typeFilter && *filters.typeFilter != type) return false;
  // An empty rule counts as supporting no body: with the remote filter on and no rule given,
  // nothing passes. The rule is asked only when that filter is on.
  if (filters.remoteOnly && !(remote && remote(spec.maker.value_or(""), spec.name))) return false;
  return true;
}

}  // namespace

const std::array<SizeClassFilter, 7>& sizeClassFilters() {
  static const std::array<SizeClassFilter, 7> filters{{
      {"all", std::nullopt},
      {"ff", SensorType::fullFrame},
      {"apsc", SensorType::apsC},
      {"m43", SensorType::microFourThirds},
      {"mf", SensorType::mediumFormat},
      {"one_inch", SensorType::oneInch},
      {"apsh", SensorType::apsH},
  }};
  return filters;
}

// Only the two ends are trimmed and spaces between words stay. Text of nothing but spaces becomes
// empty, which the filter reads as no search.
std::string normalisePickerQuery(std::string_view raw) {
  const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!raw.empty() && isSpace(raw.front())) raw.remove_prefix(1);
  while (!raw.empty() && isSpace(raw.back())) raw.remove_suffix(1);
  return lowerCased(raw);
}

bool pickerAcceptsSpec(const common::SensorSpec& spec, const CameraPickerFilters& filters,
                       const RemoteSupportRule& remote) {
  if (!passesClassAndRemote(spec, filters, remote)) return false;
  if (filters.makerFilter && spec.maker != filters.makerFilter) return false;
  if (filters.query.empty()) return true;
  // Maker and model are joined by one space before the search, so a query may span both: "acme x1"
  // finds the model X100 of a maker Acme. The match may start anywhere, even inside a word.
  return lowerCased(spec.maker.value_or("") + " " + spec.name).find(filters.query) != std::string::npos;
}

std::vector<std::optional<std::string>> makerChipValues(const std::vector<common::SensorSpec>& specs,
                                                        const CameraPickerFilters& filters,
                                                        const RemoteSupportRule& remote) {
  // The set both removes repeats and gives the order. It compares the makers as spelled, so two
  // spellings that differ in case are two chips.
  std::set<std::string> makers;
  for (const common::SensorSpec& spec : specs) {
    // The chosen maker and the search text are not consulted here, so picking one maker does not
    // make the other chips vanish.
    if (passesClassAndRemote(spec, filters, remote)) makers.insert(spec.maker.value_or(""));
  }
  std::vector<std::optional<std::string>> values{std::nullopt};
  values.insert(values.end(), makers.begin(), makers.end());
  return values;
}

std::vector<CameraPickerRow> buildPickerRows(const std::vector<common::SensorSpec>& specs,
                                             const CameraPickerFilters& filters, const RemoteSupportRule& remote,
                                             const std::string& headerTitle,
                                             const std::function<std::string(const std::string& key)>& formatName) {
  std::vector<CameraPickerRow> rows;
  if (filters.query.empty() && !filters.remoteOnly && !filters.makerFilter) {
    bool headed = false;
    for (const GenericSensorFormat& format : genericSensorFormats()) {
      if (filters.typeFilter && *filters.typeFilter != format.sensorType()) continue;
      // The header is added with the first size that matches, so a size class without common sizes
      // leaves no lone header behind.
      if (!headed) {
        rows.push_back({.header = true, .title = headerTitle, .makerHeader = false, .camera = {}});
        headed = true;
      }
      rows.push_back({.header = false,
                      .title = {},
                      .makerHeader = false,
                      .camera = {.name = formatName(format.key),
                                 .maker = std::nullopt,
                                 .widthMm = format.widthMm,
                                 .heightMm = format.heightMm,
                                 .megapixels = format.megapixels}});
    }
  }

  // Lower-cased once per body, not once per comparison: the database may hold
  // thousands of bodies and this runs on every keystroke.
  struct Accepted {
    std::string maker;
    std::string model;
    // Points into `specs`, which outlives this function's work and is not changed by it; the
    // finished rows hold copies of the bodies instead.
    const common::SensorSpec* spec;
  };
  std::vector<Accepted> accepted;
  for (const common::SensorSpec& spec : specs) {
    if (pickerAcceptsSpec(spec, filters, remote)) accepted.push_back({lowerCased(spec.maker.value_or("")), lowerCased(spec.name), &spec});
  }
  // A stable sort keeps bodies whose lower-cased maker and model are equal in their database
  // order, so the list does not shuffle between keystrokes.
  std::stable_sort(accepted.begin(), accepted.end(), [](const Accepted& a, const Accepted& b) {
    return a.maker != b.maker ? a.maker < b.maker : a.model < b.model;
  });
  // Starts as none, which differs even from an empty maker name, so the first body always gets a
  // header above it.
  std::optional<std::string> previousMaker;
  for (const Accepted& body : accepted) {
    const std::string maker = body.spec->maker.value_or("");
    if (previousMaker != maker) {
      rows.push_back({.header = true, .title = maker, .makerHeader = true, .camera = {}});
      previousMaker = maker;
    }
    rows.push_back({.header = false, .title = {}, .makerHeader = false, .camera = *body.spec});
  }
  return rows;
}

}  // namespace orvane::planning
