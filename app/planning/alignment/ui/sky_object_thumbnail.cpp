/*
 * Draws a small square symbol and, for a planet, swaps in an image once it has loaded. The
 * constructor decides whether an image is needed and starts the load in the background, so the
 * widget can be painted before the image arrives. paintEvent tries its looks in a fixed order
 * (colour record, image, Milky-Way band, glyph), and the first that applies returns early.
 */
#include "planning/alignment/ui/sky_object_thumbnail.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QRadialGradient>
#include <algorithm>

#include "common/sky/core/planet_thumbnail_asset.h"
#include "common/sky/sky_appearance.h"
#include "common/widgets/controls/package_image.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

namespace {

using map::AlignmentSkyObjectKind;

// Its length, without the closing null, is cut from the front of the asset path before loading, so
// the path must begin with this text.
constexpr char kPackagePrefix[] = "packages/orvane_cards/";

const char* kindGlyph(AlignmentSkyObjectKind kind) {
  switch (kind) {
    case AlignmentSkyObjectKind::planet: return "public";
    case AlignmentSkyObjectKind::star: return "star";
    case AlignmentSkyObjectKind::deepSky: return "blur_circular";
    case AlignmentSkyObjectKind::milkyWayCenter: return "blur_on";
  }
  return "star";
}

}  // namespace

SkyObjectThumbnail::SkyObjectThumbnail(map::SkyObjectEntry entry, std::optional<StarColourRecord> star,
                                       QWidget* parent)
    : QWidget(parent), entry_(std::move(entry)), star_(star) {
  setFixedSize(kSize, kSize);
  // A colour record comes first in paintEvent, so an image loaded for such an entry would not be
  // shown.
  if (entry_.kind != AlignmentSkyObjectKind::planet || star_) return;
  const std::optional<std::string> asset = common::planetThumbnailAsset(entry_.name);
  if (!asset) return;
  // The load can outlast the widget, so the coroutine holds it through a QPointer. The lambda
  // takes parameters instead of captures: these are copied into the coroutine, while captures
  // would die with the temporary lambda.
  platform::runDetached([](QPointer<SkyObjectThumbnail> self, std::string path) -> QCoro::Task<> {
    QImage image;
    try {
      image = co_await common::loadPackageImage(path);
    } catch (const std::exception&) {
      co_return;  // not packaged: the globe glyph stays
    }
    // The widget may have been destroyed during the wait; the pointer is null then.
    if (!self) co_return;
    self->photo_ = std::move(image);
    self->update();
  }(QPointer(this), asset->substr(sizeof kPackagePrefix - 1)));
}

double SkyObjectThumbnail::starDotDiameter(double magnitude) {
  // Each magnitude takes off 1.5 px: magnitude 2.5 gives 16 - 4 × 1.5 = 10.
  return std::clamp(16.0 - (magnitude + 1.5) * 1.5, 4.0, 16.0);
}

void SkyObjectThumbnail::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const platform::ui::ThemeColors& colours = platform::ui::Theme::of(this).colors();
  const QRectF box(0, 0, kSize, kSize);
  if (star_) {
    const common::ArgbColor argb = common::starColorFromBV(star_->colourIndex);
    const QColor colour = QColor::fromRgba(argb.value);
    const double d = starDotDiameter(star_->magnitude);
    // The glow's radius is the dot's full diameter, so it reaches twice as far as the dot. The
    // largest, 32 px across, still fits the 36 px box.
    QRadialGradient glow(box.center(), d);
    glow.setColorAt(0, colour);
    // Halfway out is the dot's edge, so the visible glow starts there at 35 % and fades to
    // nothing.
    glow.setColorAt(0.5, platform::ui::withAlpha(colour, 0.35));
    glow.setColorAt(1, Qt::transparent);
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(box.center(), d, d);
    painter.setBrush(colour);
    painter.drawEllipse(box.center(), d / 2, d / 2);
    return;
  }
  if (!photo_.isNull()) {
    QPainterPath clip;
    clip.addRoundedRect(box, 8, 8);
    painter.setClipPath(clip);
    painter.drawImage(box, photo_);
    return;
  }
  if (entry_.kind == AlignmentSkyObjectKind::milkyWayCenter) {
    // A tilted band with a bright core.
    painter.translate(box.center());
    // Turns about the centre because the origin was moved there first; the shapes below use
    // centre-based coordinates.
    painter.rotate(-30);
    QRadialGradient band(QPointF(0, 0), kSize / 2.0);
    band.setColorAt(0, QColor(255, 236, 200));
    band.setColorAt(0.35, QColor(214, 190, 255, 170));
    band.setColorAt(1, Qt::transparent);
    painter.setPen(Qt::NoPen);
    painter.setBrush(band);
    // The radii are 18 and 6, so the gradient fades out fully along the band but is cut off at a
    // third of its reach across it.
    painter.drawEllipse(QPointF(0, 0), kSize / 2.0, kSize / 6.0);
    painter.setBrush(QColor(255, 244, 220));
    painter.drawEllipse(QPointF(0, 0), 3.5, 3.5);
    return;
  }
  // A planet without an image skips the tile and shows its glyph alone; a star without a colour
  // record gets the tile.
  if (entry_.kind != AlignmentSkyObjectKind::planet) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(colours.surfaceAlt);
    painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), 8, 8);
  }
  platform::ui::paintMaterialIcon(painter, box.adjusted(7, 7, -7, -7), kindGlyph(entry_.kind), colours.accent, 22);
}

}  // namespace orvane::planning
