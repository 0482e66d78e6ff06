/*
 * Keeps the lines drawn on a photo: adds, edits and deletes them, picks the one to compute from,
 * and turns them into overlays and JSON. The state is the line list, the selected id and the next
 * number. Lines are found by id, and a new id is built from the next number. Loading replaces all
 * three, so numbering goes on above the largest number loaded.
 */
#include "planning/measure/core/measure_line.h"

#include <algorithm>
#include <cmath>

namespace orvane::planning {
namespace {

// lineFromJson matches saved names against this list; a role left out of it would load as free.
constexpr MeasureLineRole kRoles[] = {MeasureLineRole::free, MeasureLineRole::reference, MeasureLineRole::height,
                                      MeasureLineRole::width};

}  // namespace

std::uint32_t defaultLineColour(MeasureLineRole role) {
  return role == MeasureLineRole::reference ? 0xFFFFC400 : 0xFF00E5FF;
}

const char* measureLineRoleName(MeasureLineRole role) {
  switch (role) {
    case MeasureLineRole::free: return "free";
    case MeasureLineRole::reference: return "reference";
    case MeasureLineRole::height: return "height";
    case MeasureLineRole::width: return "width";
  }
  // Reached only for a value outside the enumeration.
  return "free";
}

MeasureLine addMeasureLine(MeasureLineSet& set, MeasureLineRole role, std::optional<ImageFraction> start,
                           std::optional<ImageFraction> end) {
  MeasureLine line;
  // Deleting a line does not lower nextNumber, so numbers are not handed out again until a load
  // resets it.
  line.number = set.nextNumber++;
  // The first four lines start at x 0.30, 0.38, 0.46 and 0.54, and with four in the set the next
  // is back at 0.30.
  const double x = std::clamp(0.3 + 0.08 * static_cast<double>(set.lines.size() % 4), 0.1, 0.9);
  line.id = "line_" + std::to_string(line.number);
  line.role = role;
  line.start = start.value_or(ImageFraction{x, 0.15});
  line.end = end.value_or(ImageFraction{x, 0.85});
  line.colour = defaultLineColour(role);
  set.lines.push_back(line);
  set.selectedId = line.id;
  // The caller gets a copy; later changes have to go through the set.
  return line;
}

bool MeasureLineSet::moveEnd(const std::string& id, MeasureSegmentEnd which, ImageFraction point) {
  const auto it = std::find_if(lines.begin(), lines.end(), [&](const MeasureLine& l) { return l.id == id; });
  // An unknown id leaves the lines and the selection as they were.
  if (it == lines.end()) return false;
  (which == MeasureSegmentEnd::start ? it->start : it->end) = point;
  selectedId = id;
  return true;
}

void MeasureLineSet::recolourSelected(std::uint32_t colour) {
  if (!selectedId) return;
  for (auto& line : lines) {
    if (line.id == *selectedId) line.colour = colour;
  }
}

void MeasureLineSet::deleteSelected() {
  // The erase reads selectedId, so the new selection is set only afterwards. With nothing selected
  // no line goes, but the last one becomes selected.
  if (selectedId) std::erase_if(lines, [&](const MeasureLine& l) { return l.id == *selectedId; });
  selectedId = lines.empty() ? std::nullopt : std::optional<std::string>(lines.back().id);
}

void MeasureLineSet::removeMeasuredLines() {
  // The selection is not touched here and may name a line that is gone; a lookup by that id then
  // finds nothing.
  std::erase_if(lines, [](const MeasureLine& l) { return l.role != MeasureLineRole::reference; });
}

bool MeasureLineSet::hasWidthLine() const {
  return std::any_of(lines.begin(), lines.end(), [](const MeasureLine& l) { return l.role == MeasureLineRole::width; });
}

// The pointer leads into set.lines, so adding or erasing lines can invalidate it. It is null when
// the set holds only reference lines or none.
const MeasureLine* primaryMeasureLine(const MeasureLineSet& set) {
  if (set.selectedId) {
    for (const auto& line : set.lines) {
      if (line.id == *set.selectedId && line.role != MeasureLineRole::reference) return &line;
    }
  }
  for (const auto& line : set.lines) {
    if (line.role != MeasureLineRole::reference) return &line;
  }
  return nullptr;
}

std::vector<PhotoLineOverlay> lineOverlays(const MeasureLineSet& set,
                                           const std::function<std::string(const MeasureLine&)>& labelOfLine) {
  std::vector<PhotoLineOverlay> overlays;
  for (const auto& line : set.lines) {
    // Skipped before labelOfLine is called, so hidden lines cost no label.
    if (line.hidden) continue;
    const std::string label = labelOfLine(line);
    overlays.push_back({line.id, line.role == MeasureLineRole::width ? "≈ " + label : label, line.start, line.end,
                        line.colour, set.selectedId == line.id});
  }
  return overlays;
}

nlohmann::ordered_json lineToJson(const MeasureLine& line) {
  nlohmann::ordered_json ordered;
  ordered["id"] = line.id;
  ordered["n"] = line.number;
  ordered["role"] = measureLineRoleName(line.role);
  ordered["sx"] = line.start.x;
  ordered["sy"] = line.start.y;
  ordered["ex"] = line.end.x;
  ordered["ey"] = line.end.y;
  ordered["c"] = line.colour;
  // Written only when true; lineFromJson reads a missing key as visible.
  if (line.hidden) ordered["hidden"] = true;
  return ordered;
}

nlohmann::ordered_json linesToJson(const MeasureLineSet& set) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const auto& line : set.lines) list.push_back(lineToJson(line));
  return list;
}

std::optional<MeasureLine> lineFromJson(const nlohmann::json& object) {
  if (!object.is_object()) return std::nullopt;
  double coordinates[4];
  const char* keys[] = {"sx", "sy", "ex", "ey"};
  for (int i = 0; i < 4; ++i) {
    const auto it = object.find(keys[i]);
    // One missing or non-numeric coordinate rejects the whole line, whereas the other fields fall
    // back to defaults.
    if (it == object.end() || !it->is_number()) return std::nullopt;
    coordinates[i] = it->get<double>();
  }
  MeasureLine line;
  line.start = {coordinates[0], coordinates[1]};
  line.end = {coordinates[2], coordinates[3]};
  const auto n = object.find("n");
  const bool numbered = n != object.end() && n->is_number() && std::isfinite(n->get<double>());
  // The clamp keeps the value within int, where the cast is defined. 2.6 becomes 3, and a missing
  // number becomes 1.
  line.number = numbered ? static_cast<int>(std::clamp(std::round(n->get<double>()), -1e9, 1e9)) : 1;
  const auto id = object.find("id");
  if (id != object.end() && id->is_string()) {
    line.id = id->get<std::string>();
  } else {
    // The number as it was written, not as it was rounded.
    line.id = "line_" + (n == object.end() ? std::to_string(line.number) : n->dump());
  }
  const auto role = object.find("role");
  if (role != object.end() && role->is_string()) {
    // A name that matches no role leaves the default, free.
    for (const auto r : kRoles) {
      if (role->get<std::string>() == measureLineRoleName(r)) line.role = r;
    }
  }
  const auto c = object.find("c");
  if (c != object.end() && c->is_number() && std::isfinite(c->get<double>())) {
    // Truncated, then its low 32 bits read as ARGB.
    const double truncated = std::trunc(c->get<double>());
    // The remainder stays below 2^32 in size, so the signed cast is defined, and the unsigned one
    // then wraps negatives: -1 becomes 0xFFFFFFFF.
    line.colour = static_cast<std::uint32_t>(static_cast<std::int64_t>(std::fmod(truncated, 4294967296.0)));
  } else {
    // The default depends on the role, so the role has to be read before the colour.
    line.colour = defaultLineColour(line.role);
  }
  const auto hidden = object.find("hidden");
  line.hidden = hidden != object.end() && hidden->is_boolean() && hidden->get<bool>();
  return line;
}

void linesFromJson(MeasureLineSet& set, const nlohmann::json& list) {
  set.lines.clear();
  if (list.is_array()) {
    for (const auto& element : list) {
      // Elements that do not read are dropped, and the rest keep their order.
      if (auto line = lineFromJson(element)) set.lines.push_back(std::move(*line));
    }
  }
  // Starting from 0 keeps the next number at 1 or more even when the loaded ones are negative;
  // with 2 and 7 loaded it is 8.
  int largest = 0;
  for (const auto& line : set.lines) largest = std::max(largest, line.number);
  set.nextNumber = set.lines.empty() ? 1 : largest + 1;
  set.selectedId = set.lines.empty() ? std::nullopt : std::optional<std::string>(set.lines.back().id);
}

}  // namespace orvane::planning
