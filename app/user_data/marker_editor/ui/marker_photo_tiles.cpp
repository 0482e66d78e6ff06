/*
 * Draws the square tiles of a photo grid and decodes the pictures they show. A thumbnail decodes
 * its picture once, in its constructor, and each paint scales that pixmap to cover the tile; the
 * add tile gets its busy state at construction, so a change of state needs a new tile. Both report
 * taps through callbacks and leave the photo list itself to their owner.
 */
#include "user_data/marker_editor/ui/marker_photo_tiles.h"

#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

#include "common/l10n/view_message.h"
#include "user_data/marker_editor/ui/progress_ring.h"
#include "platform/core/async.h"
#include "platform/ui/gesture_tracker.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "user_data/marker_editor/ui/marker_photo_viewer.h"
#include "user_data/markers/marker_pictures_directory.h"

namespace orvane::user_data {

namespace {

using platform::ui::Theme;

constexpr double kRadius = 10;
constexpr int kBadgeSize = 20;

}  // namespace

QPixmap decodeMarkerPhoto(const std::string& name, int side) {
  const std::optional<std::filesystem::path> file = markerPictureFile(name);
  if (!file) return {};
  // A JPEG decoder scales while it reads: a row of photos costs a fraction
  // of decoding them whole.
  QImageReader reader(QString::fromStdString(file->string()));
  // Applies the orientation stored in the file. The scaled size below is set before that rotation,
  // which does no harm because the box is square: the shorter side ends up at `side` either way.
  reader.setAutoTransform(true);
  const QSize full = reader.size();
  // The shorter side becomes `side`: with 192, a 4000 × 3000 photo is read at 256 × 192. When the
  // format can't tell its size up front, the photo is read unscaled.
  if (full.isValid()) reader.setScaledSize(full.scaled(side, side, Qt::KeepAspectRatioByExpanding));
  const QImage image = reader.read();
  if (image.isNull()) return {};
  return QPixmap::fromImage(image);
}

AddPhotoTile::AddPhotoTile(bool busy, std::function<void()> onAdd, QWidget* parent)
    : QWidget(parent), busy_(busy), onAdd_(std::move(onAdd)) {
  setObjectName("addPhotoTile");
  setFixedSize(kSize, kSize);
  if (busy_) {
    auto* ring = new ProgressRing(22, 2.5, Theme::of(this).colors().accent, this);
    // (64 - 22) / 2 = 21 px on each side centres the ring.
    ring->move((kSize - 22) / 2, (kSize - 22) / 2);
  } else {
    setCursor(Qt::PointingHandCursor);
  }
}

void AddPhotoTile::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& colors = Theme::of(this).colors();
  painter.setPen(QPen(colors.border, 1));
  painter.setBrush(Qt::NoBrush);
  // A 1 px pen is centred on its path, so the half-pixel inset keeps the border on whole pixels
  // and inside the tile.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
  if (busy_) return;  // the ring shows the intake
  platform::ui::paintMaterialIcon(painter, QRectF(kSize / 2.0 - 13, kSize / 2.0 - 13, 26, 26), "add_photo_alternate",
                                  colors.accent, 26);
}

void AddPhotoTile::mouseReleaseEvent(QMouseEvent* event) {
  // Releasing outside the tile cancels the tap, as with an ordinary button.
  if (busy_ || event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
  if (onAdd_) onAdd_();
}

PhotoThumbnail::PhotoThumbnail(std::string name, std::vector<std::string> names, std::function<void()> onRemove,
                               QWidget* parent)
    : QWidget(parent), name_(std::move(name)), names_(std::move(names)), onRemove_(std::move(onRemove)) {
  setObjectName(QString::fromStdString("photo_" + name_));
  setFixedSize(kSize, kSize);
  setCursor(Qt::PointingHandCursor);
  // Three times the tile's side, which leaves pixels to spare on high-density screens. The
  // decoding runs here, synchronously, and a null result makes paintEvent() draw the broken-image
  // icon.
  picture_ = decodeMarkerPhoto(name_, kDecodeSize);
  remove_ = new QToolButton(this);
  remove_->setObjectName("removePhoto");
  remove_->setIcon(platform::ui::materialQIcon("close", Qt::white, 14));
  remove_->setIconSize(QSize(14, 14));
  // The left edge is 64 - 2 - 20 = 42, so the badge spans 42 to 62. The style's radius of half its
  // size makes it round.
  remove_->setGeometry(kSize - 2 - kBadgeSize, 2, kBadgeSize, kBadgeSize);
  remove_->setStyleSheet(QStringLiteral("QToolButton { background: rgba(0,0,0,171); border: none; border-radius: %1px; }")
                             .arg(kBadgeSize / 2));
  remove_->setToolTip(common::viewMessage(parent, "text_remove"));
  connect(remove_, &QToolButton::clicked, this, [this] {
    if (onRemove_) onRemove_();
  });
  auto* gestures = new platform::ui::GestureTracker(this);
  gestures->onTap([this](QPointF) { platform::runDetached(openMarkerPhotoGallery(this, names_, name_)); });
  gestures->onLongPress([this](QPointF) { longPress(); });
}

void PhotoThumbnail::longPress() {
  if (onRemove_) onRemove_();
}

void PhotoThumbnail::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const auto& colors = Theme::of(this).colors();
  QPainterPath clip;
  clip.addRoundedRect(QRectF(rect()), kRadius, kRadius);
  painter.setClipPath(clip);
  if (picture_.isNull()) {
    painter.fillRect(rect(), colors.surfaceAlt);
    platform::ui::paintMaterialIcon(painter, QRectF(kSize / 2.0 - 12, kSize / 2.0 - 12, 24, 24), "broken_image",
                                    colors.dimText, 24);
    return;
  }
  // Cover: the picture fills the tile, cut at its longer side.
  const QSizeF cover = QSizeF(picture_.size()).scaled(QSizeF(kSize, kSize), Qt::KeepAspectRatioByExpanding);
  // A 256 × 192 picture covers the tile at about 85.3 × 64, so the target starts at x = -10.7 and
  // the clip path cuts the same amount off both sides.
  const QRectF target((kSize - cover.width()) / 2, (kSize - cover.height()) / 2, cover.width(), cover.height());
  painter.drawPixmap(target, picture_, QRectF(picture_.rect()));
}

}  // namespace orvane::user_data
