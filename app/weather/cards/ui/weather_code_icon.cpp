/*
 * Paints a weather code as a stack of layers in one box. weatherCodeLayers turns the code into a
 * sky flag and optional cloud and precipitation pictures; paint draws them from back to front, so
 * a later layer covers an earlier one. The pictures come from one cache shared by all icons and
 * are fitted into the box by drawContained.
 */
#include "weather/cards/ui/weather_code_icon.h"

#include <QHash>
#include <QImage>
#include <QPainter>

#include "common/widgets/painters/sun_glyph_painter.h"
#include "weather/cards/core/weather_code_layers.h"

namespace orvane::weather {
namespace {

constexpr double kSunRadiusFraction = 0.3671875;
constexpr double kMoonInset = 0.11;  // of the width, on every side
constexpr std::string_view kStarField = "assets/weather/label_stars.png";
constexpr const char* kMoonPhoto = ":/packages/orvane_cards/images/moon.png";

// The packaged pictures are a few kilobytes each: read once, on first use.
const QImage& picture(const QString& resource) {
  // A picture that fails to load is stored as a null image and not tried again; drawContained then
  // skips it. The cache has no lock, so painting has to stay on one thread. Use the returned
  // reference at once, since a later insertion can move the entries.
  static QHash<QString, QImage> pictures;
  auto it = pictures.find(resource);
  if (it == pictures.end()) it = pictures.insert(resource, QImage(resource));
  return *it;
}

const QImage& packagePicture(std::string_view asset) {
  // The view's size is passed along because a string_view need not end in a null character.
  return picture(QStringLiteral(":/packages/orvane_cards/") +
                 QString::fromUtf8(asset.data(), static_cast<qsizetype>(asset.size())));
}

// Draws the picture scaled to fit `box`, centred, keeping its proportions.
void drawContained(QPainter& painter, const QImage& image, const QRectF& box) {
  if (image.isNull() || box.isEmpty()) return;
  // A square picture in the 34 × 30 box becomes 30 × 30 and starts at x = 2.
  const QSizeF fitted = QSizeF(image.size()).scaled(box.size(), Qt::KeepAspectRatio);
  const QRectF target(box.center().x() - fitted.width() / 2, box.center().y() - fitted.height() / 2, fitted.width(),
                      fitted.height());
  painter.drawImage(target, image);
}

}  // namespace

void WeatherCodeIcon::paint(QPainter& painter) const {
  const WeatherCodeLayers layers = weatherCodeLayers(code);
  const QRectF box(QPointF(0, 0), boxSize());
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  if (layers.skyVisible) {
    if (isDay) {
      const common::SunGlyphPainter sun{kSunRadiusFraction, QColor(0xFF, 0xE7, 0xA8), QColor(0xFF, 0xB2, 0x38)};
      // The day test comes first, so a Moon that is up by day is not drawn.
      sun.paint(painter, box.size());
    } else if (moonUp) {
      // The inset comes from the width on all four sides: at size 34 it is 3.74, which leaves
      // 26.52 × 22.52 of the 34 × 30 box.
      const double inset = kMoonInset * size;
      drawContained(painter, picture(kMoonPhoto), box.adjusted(inset, inset, -inset, -inset));
    } else {
      drawContained(painter, packagePicture(kStarField), box);
    }
  }
  if (layers.cloudImage) drawContained(painter, packagePicture(*layers.cloudImage), box);
  if (layers.precipitationImage) drawContained(painter, packagePicture(*layers.precipitationImage), box);
  painter.restore();
}

WeatherCodeIcon weatherCodeIconForHour(const ForecastHour& hour, double size) {
  return WeatherCodeIcon{
      .code = hour.weatherCode, .size = size, .isDay = hour.sunAltitude > 0, .moonUp = hour.moonAltitude > 0};
}

}  // namespace orvane::weather
