/*
 * Paints two small fixed-size badges. The planet badge starts as a plain disc and looks up a
 * packaged thumbnail by name; a detached coroutine loads it and triggers a repaint, after which
 * the picture replaces the disc. The glyph square just fills a circle in its colour.
 */
#include "planning/deep_sky/ui/sky_target_badges.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <exception>

#include "common/sky/core/planet_thumbnail_asset.h"
#include "common/widgets/controls/package_image.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

using platform::ui::withAlpha;

namespace {
// Cut from asset paths by length, without a check, so the paths must begin with it.
constexpr char kPackagePrefix[] = "packages/orvane_cards/";
}

PlanetBadge::PlanetBadge(QString name, QColor colour, QWidget* parent)
    : QWidget(parent), name_(std::move(name)), colour_(colour) {
  setFixedSize(kSize, kSize);
  const std::optional<std::string> asset = common::planetThumbnailAsset(name_.toStdString());
  if (!asset) return;
  // The badge and path are parameters, not captures, because the coroutine frame keeps its
  // parameters while captures would die with the temporary lambda. The QPointer turns null if the
  // badge is deleted during the load.
  platform::runDetached([](QPointer<PlanetBadge> self, std::string path) -> QCoro::Task<> {
    QImage image;
    try {
      image = co_await common::loadPackageImage(path);
    } catch (const std::exception& error) {
      // Not packaged in this build or unreadable: the disc stays.
      platform::logLine(std::string("planet badge: ") + error.what());
      co_return;
    }
    if (!self) co_return;
    self->picture_ = std::move(image);
    // sizeof counts the terminating NUL too, hence the minus one.
    self->update();
  }(QPointer(this), asset->substr(sizeof kPackagePrefix - 1)));
}

void PlanetBadge::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box(0, 0, kSize, kSize);
  if (!picture_.isNull()) {
    QPainterPath corners;
    corners.addRoundedRect(box, 8, 8);
    painter.setClipPath(corners);
    painter.fillRect(box, Qt::black);
    // Cover the box, cutting the longer side.
    const QSizeF scaled = QSizeF(picture_.size()).scaled(box.size(), Qt::KeepAspectRatioByExpanding);
    // A 200 × 100 picture scales to 96 × 48 and is drawn from x = -24, so the clip cuts 24 units
    // off each side.
    painter.drawImage(QRectF(box.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled), picture_);
    return;
  }
  const QPointF centre = box.center();
  painter.setPen(QPen(withAlpha(colour_, 0.75), 1));
  painter.setBrush(withAlpha(colour_, 0.18));
  painter.drawEllipse(centre, 15.5, 15.5);  // 32 across with its 1-unit border
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour_);
  painter.drawEllipse(centre, 7.5, 7.5);
}

FilledGlyphSquare::FilledGlyphSquare(int size, QColor colour, QWidget* parent)
    : QWidget(parent), size_(size), colour_(colour) {
  setFixedSize(size, size);
}

void FilledGlyphSquare::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour_);
  painter.drawEllipse(QRectF(0, 0, size_, size_));
}

}  // namespace orvane::planning
