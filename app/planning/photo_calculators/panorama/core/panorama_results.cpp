/*
 * Turns a computed shot plan into the texts, table lines and counts shown as results, and supplies
 * the option lists for click stops, horizon rows and fisheye lenses. The row functions build on
 * ordinaryRows, which leaves out the pole rows and hands out pointers into the plan. The plan must
 * therefore outlive those pointers, and its row list must not change while they are in use.
 */
#include "planning/photo_calculators/panorama/core/panorama_results.h"

#include <algorithm>
#include <cmath>

#include "base/number_text.h"

namespace orvane::planning {

std::string formatCompactNumber(double value) { return base::wholeOrOneDecimalText(value); }

std::string formatPanoramaDegrees(double value) { return formatCompactNumber(value) + "°"; }

std::vector<const PanoramaRow*> ordinaryRows(const PanoramaShotPlan& plan) {
  std::vector<const PanoramaRow*> rows;
  for (const PanoramaRow& row : plan.rows) {
    if (!row.isPole) rows.push_back(&row);
  }
  return rows;
}

std::string yawStepRange(const std::vector<const PanoramaRow*>& rows) {
  std::vector<double> steps;
  for (const PanoramaRow* row : rows) {
    // A planned row with one shot has a step of 0, which would otherwise become the low end of the
    // range.
    if (row->shots.size() >= 2) steps.push_back(row->yawStep);
  }
  if (steps.empty()) return formatPanoramaDegrees(0);
  std::sort(steps.begin(), steps.end());
  const std::string low = formatPanoramaDegrees(steps.front()), high = formatPanoramaDegrees(steps.back());
  // The texts are compared, not the numbers, so steps that look alike once formatted show as one
  // value.
  return low == high ? low : low + " – " + high;
}

std::vector<PanoramaRowLine> panoramaRowTable(const PanoramaShotPlan& plan) {
  using Kind = PanoramaRowLine::Kind;
  bool zenith = false, nadir = false;
  for (const PanoramaRow& row : plan.rows) {
    zenith = zenith || (row.isPole && row.pitch > 0);
    nadir = nadir || (row.isPole && row.pitch < 0);
  }
  std::vector<const PanoramaRow*> sky, ground;
  // Both lists keep the plan's order, highest row first, which makes the table run downwards. A
  // row at pitch 0 goes under the sky heading.
  for (const PanoramaRow* row : ordinaryRows(plan)) (row->pitch >= 0 ? sky : ground).push_back(row);
  const auto rowLine = [](const PanoramaRow* row) {
    const int shots = static_cast<int>(row->shots.size());
    return PanoramaRowLine{Kind::row, row->pitch, shots, shots >= 2 ? std::optional(row->yawStep) : std::nullopt};
  };
  std::vector<PanoramaRowLine> lines;
  if (zenith || !sky.empty()) lines.push_back({Kind::skyHeading, 0, 0, std::nullopt});
  if (zenith) lines.push_back({Kind::zenith, 90, 1, std::nullopt});
  for (const PanoramaRow* row : sky) lines.push_back(rowLine(row));
  if (nadir || !ground.empty()) lines.push_back({Kind::groundHeading, 0, 0, std::nullopt});
  for (const PanoramaRow* row : ground) lines.push_back(rowLine(row));
  if (nadir) lines.push_back({Kind::nadir, -90, 1, std::nullopt});
  return lines;
}

bool showsRowTable(const PanoramaShotPlan& plan) {
  return plan.rows.size() > 1 || std::any_of(plan.rows.begin(), plan.rows.end(), [](const PanoramaRow& r) {
           return r.isPole;
         });
}

const PanoramaRow* rowNearestHorizon(const PanoramaShotPlan& plan) {
  const PanoramaRow* nearest = nullptr;
  for (const PanoramaRow* row : ordinaryRows(plan)) {
    // The strict comparison keeps the earlier row on a tie. With rows at 20 and -20 in plan order,
    // the one at 20 wins.
    if (!nearest || std::fabs(row->pitch) < std::fabs(nearest->pitch)) nearest = row;
  }
  if (!nearest && !plan.rows.empty()) nearest = &plan.rows.front();
  return nearest;
}

int horizonRowShotCount(const PanoramaShotPlan& plan) {
  const PanoramaRow* row = rowNearestHorizon(plan);
  return row ? static_cast<int>(row->shots.size()) : 0;
}

const std::vector<double>& clickStopSteps() {
  static const std::vector<double> steps{0, 1, 2, 2.5, 5, 7.5, 10, 15, 20, 25, 30, 35, 40, 45};
  return steps;
}

std::vector<std::optional<double>> horizonElevationOptions(double clickStepV) {
  // Steps under 5, including 0, use 5 to keep the list short: 2.5 gives 0 to 85 in 18 elevations,
  // while 15 gives 0, 15 ... 75, since 90 is past the end. The 1e-9 keeps a product that rounding
  // puts just above 85.
  const double s = clickStepV >= 5 ? clickStepV : 5;
  std::vector<std::optional<double>> options{std::nullopt};
  for (int k = 0; k * s <= 85 + 1e-9; ++k) options.push_back(k * s);
  return options;
}

const std::vector<std::pair<double, std::string>>& fisheyeFocalLenses() {
  static const std::vector<std::pair<double, std::string>> lenses{
      {4, "7Artisans 4mm · Laowa 4mm"},
      {6.5, "Meike 6.5mm"},
      {7, "Canon RF 7-14mm"},
      {7.5, "TTArtisan 7.5mm · 7Artisans 7.5mm"},
      {8, "Canon 8-15 · Nikon 8-15 · Sony 8-14 · Sigma 8mm · Samyang 8mm"},
      {10, "Brightin Star 10mm"},
      {10.5, "Nikon 10.5mm"},
      {11, "TTArtisan 11mm"},
      {12, "Samyang 12mm"},
      {14, "Canon RF 7-14 · Sony 8-14"},
      {15, "Canon 8-15 · Nikon 8-15 · Sigma 15mm"},
      {16, "Nikon 16mm"},
  };
  return lenses;
}

const std::vector<std::pair<double, std::string>>& fisheyeCircleLenses() {
  static const std::vector<std::pair<double, std::string>> lenses{
      {180, ""},
      {190, "Canon RF 7-14 · Meike 6.5mm"},
      {210, "Laowa 4mm"},
      {220, "Nikon 6mm"},
      {225, "7Artisans 4mm"},
  };
  return lenses;
}

std::optional<std::string> lensNamesFor(const std::vector<std::pair<double, std::string>>& table, double key) {
  for (const auto& [value, names] : table) {
    // Exact comparison works for keys taken from the tables, whose values are all exact in binary;
    // a computed value that is slightly off finds nothing.
    if (value == key) return names;
  }
  return std::nullopt;
}

std::string formatFocalMm(double mm) { return base::shortestDecimalText(mm) + " mm"; }

LensFocalDisplay lensFocalDisplay(double focalMm, double capMm) {
  // With a cap of 87.6, a 100 mm lens gives 87.6, capped, and 87 for the note; a 50 mm lens gives
  // 50, not capped. Rounding down keeps the noted number from exceeding the cap.
  return {std::min(capMm, focalMm), capMm < focalMm, static_cast<int>(std::floor(capMm))};
}

}  // namespace orvane::planning
