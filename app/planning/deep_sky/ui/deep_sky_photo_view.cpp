/*
 * Shows an object's photo, or its type icon while there is no photo. Each load runs as a detached
 * coroutine that fetches the bytes, decodes them in the background and writes the result straight
 * into the view's photo_. Since a load can outlast the view or the record it was started for, it
 * carries a shared alive flag and the generation it began with, and delivers only if both still
 * hold. Painting depends on photo_ alone, so a failed load needs no state of its own.
 */
#include "planning/deep_sky/ui/deep_sky_photo_view.h"

#include <QPainter>
#include <QPainterPath>
#include <exception>

#include "planning/deep_sky/core/deep_sky_type_groups.h"
#include "planning/deep_sky/deep_sky_photo_decode.h"
#include "planning/deep_sky/deep_sky_photo_store.h"
#include "planning/deep_sky/ui/deep_sky_filter_chip.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

using platform::ui::Theme;

namespace {

constexpr double kTypeIconSize = 24;

// Loads and decodes off the UI loop; the view takes the photo only when it
// still waits for this load.
QCoro::Task<> loadPhoto(DeepSkyPhotoView* view, std::shared_ptr<bool> alive, int generation, const int* current,
                        DeepSkyImageRecord record, int width, std::optional<QImage>* photo) {
  std::optional<QImage> decoded;
  try {
    QCoro::Task<std::string> loading = loadDeepSkyPhoto(record);
    std::string bytes = co_await std::move(loading);
    // The closure owns the bytes and copies the width and file name, so the background work
    // touches nothing that belongs to the view.
    auto decode = [bytes = std::move(bytes), width, source = record.imageFile] {
      return decodeDeepSkyPhotoBytes(bytes, width, source);
    };
    QCoro::Task<QImage> decoding = platform::runInBackground(std::move(decode));
    decoded = co_await std::move(decoding);
  } catch (const std::exception& error) {
    // The type icon stays; the reason goes to the log.
    platform::logLine(std::string("[deep_sky] photo ") + record.imageFile + " not shown: " + error.what());
  }
  // The flag must be tested first: `current`, `photo` and `view` point at or into the view and are
  // valid only while it lives. If the record changes during load 1, the view's generation becomes
  // 2 and the late result of load 1 is dropped here. A failed load passes too, with an empty
  // result that keeps the icon.
  if (!*alive || *current != generation) co_return;
  *photo = std::move(decoded);
  view->update();
}

}  // namespace

void paintDeepSkyTypeIcon(QPainter& painter, const QRectF& box, const std::string& typeCode, const QWidget* view) {
  const QRectF square(box.center() - QPointF(kTypeIconSize / 2, kTypeIconSize / 2), QSizeF(kTypeIconSize, kTypeIconSize));
  platform::ui::paintMaterialIcon(painter, square, deepSkyTypeIconName(deepSkyTypeIconFor(typeCode)),
                                  Theme::of(view).colors().accent, kTypeIconSize);
}

DeepSkyTypeIconView::DeepSkyTypeIconView(std::string typeCode, QWidget* parent)
    : QWidget(parent), typeCode_(std::move(typeCode)) {
  setMinimumSize(int(kTypeIconSize), int(kTypeIconSize));
  Theme::repaintOnChange(this);
}

void DeepSkyTypeIconView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintDeepSkyTypeIcon(painter, QRectF(rect()), typeCode_, this);
}

DeepSkyPhotoView::DeepSkyPhotoView(DeepSkyImageRecord record, std::string typeCode, int decodeWidth, QWidget* parent)
    : QWidget(parent), record_(std::move(record)), typeCode_(std::move(typeCode)), decodeWidth_(decodeWidth) {
  Theme::repaintOnChange(this);
  startLoad();
}

// Running loads are not cancelled. They share this flag and stop at it before touching the view.
DeepSkyPhotoView::~DeepSkyPhotoView() { *alive_ = false; }

void DeepSkyPhotoView::setRecord(DeepSkyImageRecord record) {
  // Compared before the move below empties `record`. With the same file the other fields are still
  // taken over, while the photo or the running load is kept.
  const bool otherFile = record.imageFile != record_.imageFile;
  record_ = std::move(record);
  if (!otherFile) return;
  // The old photo belongs to another file, so the type icon shows until the new load delivers.
  photo_.reset();
  update();
  startLoad();
}

void DeepSkyPhotoView::setClipRadius(double radius) {
  clipRadius_ = radius;
  update();
}

void DeepSkyPhotoView::startLoad() {
  // Raised before the call, so the new load carries the current number and earlier ones no longer
  // match.
  ++generation_;
  ++loadsAsked_;
  platform::runDetached(loadPhoto(this, alive_, generation_, &generation_, record_, decodeWidth_, &photo_));
}

void DeepSkyPhotoView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  if (clipRadius_ > 0) {
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), clipRadius_, clipRadius_);
    painter.setClipPath(clip);
  }
  if (!photo_) {
    paintDeepSkyTypeIcon(painter, QRectF(rect()), typeCode_, this);
    return;
  }
  // Fits the whole photo in and centres it. A 400 × 200 photo in a 100 × 100 view is drawn at 100
  // × 50, starting 25 from the top.
  const QSizeF fitted = QSizeF(photo_->size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
  const QRectF target(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
  painter.drawImage(target, *photo_);
}

}  // namespace orvane::planning
