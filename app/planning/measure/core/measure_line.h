#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace orvane::planning {

// A reference line is the object of known size; every other role is measured.
// Height and width lines come from the automatic annotation, hand-drawn ones
// are free. Saved by member name.
enum class MeasureLineRole { free, reference, height, width };

enum class MeasureSegmentEnd { start, end };

// A point on a photo in fractions of the image (x from the left, y from the
// top, 0..1), so lines hold at any size the photo is shown or analysed at.
struct ImageFraction {
  double x = 0;
  double y = 0;
  bool operator==(const ImageFraction&) const = default;
};

struct MeasureLine {
  std::string id;
  int number = 1;
  MeasureLineRole role = MeasureLineRole::free;
  ImageFraction start;
  ImageFraction end;
  std::uint32_t colour = 0;
  bool hidden = false;
};

// Amber for reference lines, cyan for the others.
std::uint32_t defaultLineColour(MeasureLineRole role);
const char* measureLineRoleName(MeasureLineRole role);

// A line as the photo editor draws it.
struct PhotoLineOverlay {
  std::string id;
  std::string label;
  ImageFraction start;
  ImageFraction end;
  std::uint32_t colour = 0;
  bool selected = false;
};

// A horizontal guide in the photo editor; `row` is a fraction from the top.
struct PhotoGuideOverlay {
  std::string id;
  std::string label;
  double row = 0;
  std::uint32_t colour = 0;
};

// The lines of one photo measurement, in drawing and listing order.
struct MeasureLineSet {
  std::vector<MeasureLine> lines;
  std::optional<std::string> selectedId;
  int nextNumber = 1;

  void select(const std::string& id) { selectedId = id; }
  bool moveEnd(const std::string& id, MeasureSegmentEnd which, ImageFraction point);
  void recolourSelected(std::uint32_t colour);
  void deleteSelected();
  void removeMeasuredLines();
  bool hasWidthLine() const;
};

// A new line of `role`, numbered, staggered across the photo so successive
// lines do not sit on each other; appended and selected.
MeasureLine addMeasureLine(MeasureLineSet& set, MeasureLineRole role = MeasureLineRole::free,
                           std::optional<ImageFraction> start = std::nullopt,
                           std::optional<ImageFraction> end = std::nullopt);

// The line the results are computed from: the selected one unless it is the
// reference, else the first measured line.
const MeasureLine* primaryMeasureLine(const MeasureLineSet& set);

// The visible lines as overlays; width lines get "≈ " before their label.
std::vector<PhotoLineOverlay> lineOverlays(const MeasureLineSet& set,
                                           const std::function<std::string(const MeasureLine&)>& labelOfLine);

// Keys in their saved order.
nlohmann::ordered_json lineToJson(const MeasureLine& line);
nlohmann::ordered_json linesToJson(const MeasureLineSet& set);
// None unless the object holds all four end coordinates as numbers.
std::optional<MeasureLine> lineFromJson(const nlohmann::json& object);
// Replaces the lines by the usable ones of `list`; selects the last.
void linesFromJson(MeasureLineSet& set, const nlohmann::json& list);

}  // namespace orvane::planning
