/*
 * Builds the list of units in which a focal length can be shown and typed. The value held is in
 * millimetres throughout: each angle form converts it to degrees for display and converts typed
 * degrees back, using one sensor dimension.
 */
#include "common/widgets/controls/focal_length_entry_forms.h"

#include <cmath>

#include "common/settings/camera_sensor.h"
#include "common/settings/core/focal_length_text.h"

namespace orvane::common::inline widgets {

namespace {

// The widest angle typed in: beyond it the focal length comes too close to 0.
constexpr double kWidestAngleDegrees = 179.9;

QString qs(const std::string& text) { return QString::fromStdString(text); }

// The dimension is captured by value, so both functions stay valid after this call returns.
ValueUnit<double> angleForm(const std::string& label, double dimensionMm) {
  return {qs(label),
          [dimensionMm](const double& mm) { return qs(formatAngleOfView(angleOfViewDegrees(mm, dimensionMm))); },
          [dimensionMm](const QString& text) -> std::optional<double> {
            const auto angle = parseDecimalEntry(text.toStdString());
            // Unreadable text, 0 and 179.9 itself all give no value. An angle of 0 would need an
            // endless focal length.
            if (!angle || *angle <= 0 || *angle >= kWidestAngleDegrees) return std::nullopt;
            return focalLengthForAngle(*angle, dimensionMm);
          },
          QStringLiteral("\u00B0"), 0.1};
}

}  // namespace

// The height comes before the width here; swapping the two would exchange the horizontal and
// vertical angles.
std::vector<ValueUnit<double>> focalLengthEntryForms(const AppLocalizations& messages, double sensorHeightMm,
                                                     double sensorWidthMm) {
  ValueUnit<double> millimetres{qs(messages.message("text_focal_length")),
                                [](const double& mm) { return qs(formatFocalLength(mm)); },
                                [](const QString& text) -> std::optional<double> {
                                  const auto mm = parseDecimalEntry(text.toStdString());
                                  return mm && *mm > 0 ? mm : std::nullopt;
                                },
                                QStringLiteral("mm"), 0.1};
  // The diagonal form uses the length across the sensor: 36 x 24 mm gives about 43.27 mm.
  return {std::move(millimetres), angleForm(messages.message("label_fov_axis_horizontal"), sensorWidthMm),
          angleForm(messages.message("label_fov_axis_vertical"), sensorHeightMm),
          angleForm(messages.message("label_fov_axis_diagonal"), std::hypot(sensorWidthMm, sensorHeightMm))};
}

}  // namespace orvane::common::inline widgets
