/*
 * Gathers the figures for one sighting of the sun's or moon's disc and shows them as a single
 * snack message. The distance goes through the formatter that the pin services register, sizes
 * through formatHeight, and angles and percentages through a local fixed-decimal helper; the
 * finished strings fill one message template.
 */
#include "common/widgets/messages/body_size_message.h"

#include <chrono>

#include "common/format/length_formatters.h"
#include "common/geo/geodesy.h"
#include "common/context/sky_body_positions.h"
#include "common/markers/ports.h"
#include "common/widgets/messages/snack_messages.h"
#include "common/widgets/controls/view_text.h"

namespace orvane::common::inline widgets {

namespace {

constexpr std::chrono::milliseconds kBodySizeDuration{8000};

std::string fixed(double value, int decimals, const char* unit) {
  return QString::number(value, 'f', decimals).toStdString() + unit;
}

}  // namespace

void showBodySizeMessage(const QWidget* context, const GeoPoint& camera, const GeoPoint& scene, DiscBody body,
                         const SkyBodyPositions& positions) {
  // Checked before anything is computed, so a missing formatter throws and no message appears.
  const auto& formatDistance = pinMapServicesPort.get().formatPinDistance;
  if (!formatDistance) throw PinServiceUnavailable("formatPinDistance");
  const bool sun = body == DiscBody::sun;
  const DiscCoverage coverage = bodyDiscCoverage(camera, scene, body, positions);
  const double altitude = sun ? positions.numbers().sunAltitude : positions.numbers().moonAltitude;
  // How much shorter the vertical angle is than the diameter, in percent: 0.45° against 0.5° gives
  // (1 - 0.9) * 100 = 10.0.
  const double flattening = (1 - coverage.verticalAngle / coverage.diameter) * 100;
  const MessageArguments arguments{
      {"body", viewMessage(context, sun ? "body_sun" : "body_moon").toStdString()},
      {"distance", formatDistance(distanceBetween(camera, scene)).toStdString()},
      {"height", formatHeight(coverage.height, 0)},
      {"width", formatHeight(coverage.width, 0)},
      {"vertical", fixed(coverage.verticalAngle, 3, "°")},
      {"horizontal", fixed(coverage.diameter, 3, "°")},
      {"flattening", fixed(flattening, 1, "%")},
      {"elevation", fixed(altitude, 1, "°")},
  };
  showSnackMessage(context, viewMessage(context, "hmsel_body_size_detail", arguments), {}, kBodySizeDuration);
}

}  // namespace orvane::common::widgets
