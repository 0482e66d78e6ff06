#include "common/geo/point_copy_actions.h"

#include <cmath>

#include "base/number_text.h"
#include "common/geo/geodesy.h"
#include "base/text_trim.h"

namespace orvane::common::inline geo {
namespace {

constexpr double kMilesPerKilometre = 0.621371;

}  // namespace

std::vector<PointCopyMenuEntry> pointCopyMenuEntries(std::string_view name, const std::string& coordinateText) {
  const std::string_view trimmed = base::trimmedText(name);
  if (trimmed.empty()) return {};
  return {{PointCopyChoice::coordinates, "hmap_copy_coordinates", coordinateText},
          {PointCopyChoice::name, "hmap_copy_name", std::string(trimmed)}};
}

std::string pointCopyText(PointCopyChoice choice, std::string_view name, const std::string& coordinateText) {
  return choice == PointCopyChoice::name ? std::string(base::trimmedText(name)) : coordinateText;
}

ScenePinMeasure measureScenePin(const GeoPoint& camera, const GeoPoint& scene) {
  const VincentyResult inverse = vincentyInverse(camera, scene);
  return {inverse.distanceMetres, inverse.bearingDegrees};
}

double scenePinValueToEdit(ScenePinField field, const ScenePinMeasure& measure, bool usesImperialUnits) {
  if (field == ScenePinField::azimuth) return std::fmod(std::fmod(measure.bearingDegrees, 360.0) + 360.0, 360.0);
  const double km = measure.distanceMetres / 1000.0;
  return usesImperialUnits ? km * kMilesPerKilometre : km;
}

std::string scenePinValueText(double value) {
  std::string text = base::fixedTextTiesEven(value, 2);
  if (text.find('.') == std::string::npos) return text;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

GeoPoint scenePinAfterEdit(const GeoPoint& camera, ScenePinField field, const ScenePinMeasure& measure,
                           double enteredValue, bool usesImperialUnits) {
  double distance = measure.distanceMetres;
  double bearing = measure.bearingDegrees;
  if (field == ScenePinField::distance) {
    distance = (usesImperialUnits ? enteredValue / kMilesPerKilometre : enteredValue) * 1000.0;
  } else {
    bearing = enteredValue;
  }
  return destinationFrom(camera, bearing, distance);
}

}  // namespace orvane::common::geo
