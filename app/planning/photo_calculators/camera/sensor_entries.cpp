/*
 * Turns sensor data into display text and derived figures: localised format and size-class names,
 * megapixel and size labels, pixel pitch and file size. Missing megapixels are left out of the
 * label and give no pitch, while the file size estimate falls back on a default count.
 */
#include "planning/photo_calculators/camera/sensor_entries.h"

#include <cmath>
#include <cstdio>

#include "l10n/generated/cards_messages.h"

namespace orvane::planning {
namespace {

constexpr double kDefaultMegapixels = 24.0;
constexpr const char* kJoin = " · ";

std::string oneDecimal(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

}  // namespace

const std::vector<GenericSensorFormat>& genericSensorFormats() {
  // Each key has its own branch in genericFormatName; one added only here would be shown as the
  // raw key.
  static const std::vector<GenericSensorFormat> formats{
      {"full_frame", 36.0, 24.0, 45}, {"aps_c_canon", 22.3, 14.9, 24}, {"aps_c", 23.6, 15.6, 24},
      {"aps_h", 27.9, 18.6, 16},      {"m43", 17.3, 13.0, 20},         {"one_inch", 13.2, 8.8, 20},
      {"mf_44_33", 44.0, 33.0, 50},   {"mf_54_40", 54.0, 40.0, 60},
  };
  return formats;
}

std::string genericFormatName(const common::AppLocalizations& messages, std::string_view key) {
  const l10n::cards::Messages texts(messages);
  if (key == "full_frame") return texts.sensorFullFrame();
  if (key == "aps_c_canon") return texts.sensorApsCCanon();
  if (key == "aps_c") return texts.sensorApsC();
  if (key == "aps_h") return texts.sensorApsH();
  if (key == "m43") return texts.sensorM43();
  if (key == "one_inch") return texts.sensorOneInch();
  if (key == "mf_44_33") return texts.sensorMf4433();
  if (key == "mf_54_40") return texts.sensorMf5440();
  return std::string(key);
}

std::string sensorTypeName(const common::AppLocalizations& messages, SensorType type) {
  const l10n::cards::Messages texts(messages);
  switch (type) {
    case SensorType::mediumFormat:
      return texts.camTypeMf();
    case SensorType::fullFrame:
      return texts.camTypeFf();
    case SensorType::apsH:
      return texts.camTypeApsh();
    case SensorType::apsC:
      return texts.camTypeApsc();
    case SensorType::microFourThirds:
      return texts.camTypeM43();
    case SensorType::oneInch:
      return texts.camTypeOneInch();
    case SensorType::compact:
      // Leaves the switch for the return after it, which also catches a value outside the enum.
      break;
  }
  return texts.camTypeCompact();
}

std::string sizeClassChipName(const common::AppLocalizations& messages, std::string_view key) {
  const l10n::cards::Messages texts(messages);
  if (key == "all") return texts.camTypeAll();
  if (key == "ff") return texts.camTypeFf();
  if (key == "apsc") return texts.camTypeApsc();
  if (key == "m43") return texts.camTypeM43();
  if (key == "mf") return texts.camTypeMf();
  if (key == "one_inch") return texts.camTypeOneInch();
  if (key == "apsh") return texts.camTypeApsh();
  if (key == "compact") return texts.camTypeCompact();
  return std::string(key);
}

std::optional<std::string> formatMegapixels(std::optional<double> megapixels) {
  // Written as !(x > 0) rather than x <= 0 so that NaN is refused as well.
  if (!megapixels || !(*megapixels > 0)) return std::nullopt;
  // 24.0 equals its rounded self and gives "24 MP". 23.96 does not and gives "24.0 MP", as the
  // rounding to one decimal comes later.
  if (*megapixels == std::round(*megapixels)) {
    char text[64];
    std::snprintf(text, sizeof text, "%.0f MP", *megapixels);
    return std::string(text);
  }
  return oneDecimal(*megapixels) + " MP";
}

std::string formatSensorLabel(const common::AppLocalizations& messages, const CameraSensor& camera) {
  std::string label = oneDecimal(camera.widthMm) + "×" + oneDecimal(camera.heightMm) + " mm";
  if (camera.maker) label = sensorTypeName(messages, camera.sensorType()) + kJoin + label;
  if (const auto megapixels = formatMegapixels(camera.megapixels)) label += kJoin + *megapixels;
  return label;
}

std::optional<double> pixelPitchUm(const CameraSensor& camera) {
  if (!camera.megapixels || !(*camera.megapixels > 0) || !(camera.heightMm > 0)) return std::nullopt;
  // With square pixels, across / down = width / height and across × down = the pixel count, so
  // across is the root of count × width / height. 24 MP on 36×24 mm gives sqrt(24e6 × 1.5) = 6000
  // pixels, hence a pitch of 36 / 6000 × 1000 = 6 µm.
  const double pixelsAcross = std::sqrt(*camera.megapixels * 1e6 * camera.widthMm / camera.heightMm);
  // A width of 0 gives a root of 0 and a negative width gives NaN; both stop here, before the
  // division.
  if (!(pixelsAcross > 0)) return std::nullopt;
  return camera.widthMm / pixelsAcross * 1000.0;
}

double estimateFileSizeMb(const CameraSensor* camera, CaptureFileFormat format) {
  // The camera may be null, so it is tested before its megapixels are read.
  const double megapixels = camera && camera->megapixels ? *camera->megapixels : kDefaultMegapixels;
  return megapixels * common::mbPerMegapixel(format, camera);
}

}  // namespace orvane::planning
