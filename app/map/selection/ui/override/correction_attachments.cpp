/*
 * Shows the photos and the plan file attached to a correction as a wrapping row of tiles, each
 * with a remove badge, and a zoomable full-size page for a photo. A photo tile decodes its file in
 * the background and repaints when the image arrives; a tap then hands that same decoded image to
 * the preview, so the file is not read again. Removing either kind and opening the plan go to the
 * caller's actions, and the tiles themselves change nothing in the list.
 */
#include "map/selection/ui/override/correction_attachments.h"

#include <QFile>
#include <QGestureEvent>
#include <QHBoxLayout>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPinchGesture>
#include <QPushButton>
#include <QTextLayout>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <memory>

#include "common/widgets/controls/wrap_layout.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/theme.h"
#include "user_data/markers/marker_pictures_directory.h"

namespace orvane::map {
namespace {

using platform::ui::Theme;

constexpr int kThumb = 64;
constexpr int kBadge = 20;

// For a tile 64 wide the box starts at x = 64 - 20 - 2 = 42 and ends at 62. Painting and hit
// testing both use it, so the two stay aligned.
QRectF badgeBox(const QWidget* view) { return QRectF(view->width() - kBadge - 2, 2, kBadge, kBadge); }

void paintRemoveBadge(QPainter& painter, const QRectF& box) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 0, 0, 170));
  painter.drawEllipse(box);
  platform::ui::paintMaterialIcon(painter, box, "close", Qt::white, 14);
}

// Read and decoded off the UI loop, at three times the shown size.
QImage decodeThumbnail(const std::string& name) {
  const auto file = user_data::markerPictureFile(name);
  // A null image is the answer for a missing or unreadable picture; the tile then keeps its
  // placeholder.
  if (!file) return {};
  QImageReader reader(QString::fromStdString(file->string()));
  // Applies the orientation stored in the photo, so that pictures taken with a turned camera
  // appear upright.
  reader.setAutoTransform(true);
  const QSize size = reader.size();
  // Scaling while reading avoids holding the full picture in memory. The shorter side becomes 192:
  // 4000 x 3000 is read as 256 x 192. When the size can't be told beforehand, the picture is read
  // unscaled.
  if (size.isValid()) reader.setScaledSize(size.scaled(192, 192, Qt::KeepAspectRatioByExpanding));
  return reader.read();
}

}  // namespace

PhotoAttachmentThumb::PhotoAttachmentThumb(std::string photoName, std::function<void(const QImage&)> onOpen,
                                           std::function<void()> onRemove, QWidget* parent)
    : QWidget(parent), photoName_(std::move(photoName)), onOpen_(std::move(onOpen)), onRemove_(std::move(onRemove)) {
  setObjectName("photoAttachmentThumb");
  setFixedSize(kThumb, kThumb);
  setCursor(Qt::PointingHandCursor);
  load();
}

void PhotoAttachmentThumb::load() {
  QPointer<PhotoAttachmentThumb> self(this);
  const std::string name = photoName_;
  // The view and the name are parameters, not captures: a coroutine copies its parameters into its
  // own frame, whereas captures would be lost with the temporary lambda at the first suspension.
  platform::runDetached([](QPointer<PhotoAttachmentThumb> view, std::string photo) -> QCoro::Task<> {
    QImage image = co_await platform::runInBackground([photo] { return decodeThumbnail(photo); });
    // The tile may have been destroyed during decoding, for example after its photo was removed.
    if (!view) co_return;
    view->image_ = std::move(image);
    view->update();
  }(self, name));
}

void PhotoAttachmentThumb::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& colors = Theme::of(this).colors();
  QPainterPath clip;
  clip.addRoundedRect(QRectF(0, 0, kThumb, kThumb), 8, 8);
  // Covers both an image still being decoded and one that could not be read.
  if (image_.isNull()) {
    painter.fillPath(clip, colors.surfaceAlt);
    platform::ui::paintMaterialIcon(painter, QRectF(0, 0, kThumb, kThumb), "broken_image", colors.dimText, 20);
  } else {
    painter.setClipPath(clip);
    // The picture fills the square and its overhang is cut evenly: 256 x 192 becomes 85 x 64,
    // placed at x = (64 - 85) / 2 = -10.5.
    const QSize target = image_.size().scaled(kThumb, kThumb, Qt::KeepAspectRatioByExpanding);
    const QRectF placed((kThumb - target.width()) / 2.0, (kThumb - target.height()) / 2.0, target.width(),
                        target.height());
    painter.drawImage(placed, image_);
    // The badge is painted over the picture, so it must not be clipped to the rounded corners.
    painter.setClipping(false);
  }
  paintRemoveBadge(painter, badgeBox(this));
}

void PhotoAttachmentThumb::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // The badge lies on top of the tile, so it is tested first. Its hit area is 4 pixels larger on
  // each side than the circle, 28 x 28, to be easier to touch.
  if (badgeBox(this).adjusted(-4, -4, 4, 4).contains(event->position())) {
    if (onRemove_) onRemove_();
    return;
  }
  // Without a decoded image there is nothing to open, though the badge above still works.
  if (!image_.isNull() && onOpen_) onOpen_(image_);
}

PlanAttachmentChip::PlanAttachmentChip(QString fileName, std::function<void()> onOpen, std::function<void()> onRemove,
                                       QWidget* parent)
    : QWidget(parent), onOpen_(std::move(onOpen)), onRemove_(std::move(onRemove)) {
  setObjectName("planAttachmentChip");
  setCursor(Qt::PointingHandCursor);
  setFixedSize(180, kThumb);
  setAccessibleName(fileName);
  // The name is stored only as this property; paintEvent() reads it from there.
  setProperty("fileName", fileName);
}

void PlanAttachmentChip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const Theme& theme = Theme::of(this);
  const auto& colors = theme.colors();
  QPainterPath box;
  box.addRoundedRect(QRectF(rect()), 8, 8);
  painter.fillPath(box, colors.surfaceAlt);
  platform::ui::paintMaterialIcon(painter, QRectF(10, (height() - 22) / 2.0, 22, 22), "sticky_note_2",
                                  colors.accent, 22);
  QFont font = theme.font(1.0, 600);
  font.setPixelSize(12);
  painter.setFont(font);
  painter.setPen(colors.text);
  const QRect text(40, 6, width() - 40 - kBadge - 6, height() - 12);
  const QString name = property("fileName").toString();
  // At most four lines; the last one ends with an ellipsis when cut.
  const QFontMetrics metrics(font);
  QString shown = name;
  const int maxHeight = metrics.lineSpacing() * 4;
  // The first round drops two characters and adds the ellipsis; later rounds drop the old ellipsis
  // with one more character: "abcd", "ab…", "a…". The text gets shorter by one each time, so the
  // loop ends at the latest with a single character.
  while (metrics.boundingRect(text, Qt::TextWrapAnywhere, shown).height() > maxHeight && shown.size() > 1) {
    shown.chop(2);
    shown += QChar(0x2026);
  }
  painter.drawText(text, Qt::AlignVCenter | Qt::TextWrapAnywhere, shown);
  paintRemoveBadge(painter, badgeBox(this));
}

void PlanAttachmentChip::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  if (badgeBox(this).adjusted(-4, -4, 4, 4).contains(event->position())) {
    if (onRemove_) onRemove_();
    return;
  }
  if (onOpen_) onOpen_();
}

CorrectionAttachments::CorrectionAttachments(const std::vector<std::string>& photoNames, const QString& planFileName,
                                             Actions actions, QWidget* parent)
    : QWidget(parent) {
  setObjectName("correctionAttachments");
  auto* wrap = new common::WrapLayout(this, 8, 8);
  wrap->setContentsMargins(0, 0, 0, 0);
  for (const std::string& name : photoNames) {
    auto* thumb = new PhotoAttachmentThumb(
        name, [this](const QImage& image) { openCorrectionPhotoPreview(this, image); },
        [remove = actions.removePhoto, name] {
          if (remove) remove(name);
        },
        this);
    wrap->addWidget(thumb);
  }
  if (!planFileName.isEmpty()) {
    wrap->addWidget(new PlanAttachmentChip(planFileName, actions.openPlan, actions.removePlan, this));
  }
}

CorrectionPhotoPreview::CorrectionPhotoPreview(QImage image, QWidget* parent)
    : QWidget(parent), image_(std::move(image)) {
  setObjectName("correctionPhotoPreview");
  setAutoFillBackground(false);
  // Without this grab Qt sends the widget no pinch gestures, and event() would have nothing to
  // handle.
  grabGesture(Qt::PinchGesture);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(8, 8, 8, 8);
  auto* bar = new QHBoxLayout();
  auto* back = new QPushButton(this);
  back->setObjectName("previewBack");
  back->setIcon(platform::ui::materialQIcon("arrow_back", Qt::white));
  back->setFlat(true);
  back->setStyleSheet("QPushButton { color: white; border: none; }");
  connect(back, &QPushButton::clicked, this, [this] {
    if (auto* navigator = platform::ui::Navigator::of(this)) navigator->pop();
  });
  bar->addWidget(back);
  bar->addStretch(1);
  column->addLayout(bar);
  column->addStretch(1);
}

void CorrectionPhotoPreview::setZoom(double zoom) {
  // Wheel and pinch both come through here, so the zoom stays between half and five times the
  // fitted size.
  zoom_ = std::clamp(zoom, 0.5, 5.0);
  update();
}

void CorrectionPhotoPreview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  if (image_.isNull()) return;
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // At zoom 1 the whole image fits: 2000 x 1000 in a 400 x 800 page is drawn 400 x 200 at y = 300.
  // At zoom 2 it is 800 x 400 at x = -200, so the sides run off the page evenly.
  const QSizeF fitted = QSizeF(image_.size()).scaled(size(), Qt::KeepAspectRatio) * zoom_;
  const QRectF placed((width() - fitted.width()) / 2.0, (height() - fitted.height()) / 2.0, fitted.width(),
                      fitted.height());
  painter.drawImage(placed, image_);
}

void CorrectionPhotoPreview::wheelEvent(QWheelEvent* event) {
  // The two factors are inverses, so a step in and a step out return to the same zoom unless a
  // limit was reached.
  setZoom(zoom_ * (event->angleDelta().y() > 0 ? 1.1 : 1 / 1.1));
  event->accept();
}

bool CorrectionPhotoPreview::event(QEvent* event) {
  if (event->type() == QEvent::Gesture) {
    auto* gesture = static_cast<QGestureEvent*>(event);
    if (auto* pinch = static_cast<QPinchGesture*>(gesture->gesture(Qt::PinchGesture))) {
      // totalScaleFactor() counts from the start of the gesture, so it is applied to the zoom held
      // then. Starting at 2, a factor of 1.5 gives 3; applying it to the current zoom would
      // compound at each update.
      if (pinch->state() == Qt::GestureStarted) pinchStart_ = zoom_;
      setZoom(pinchStart_ * pinch->totalScaleFactor());
      return true;
    }
  }
  return QWidget::event(event);
}

void openCorrectionPhotoPreview(const QWidget* context, const QImage& image) {
  // The page goes on the root navigator; when `context` has none, no preview opens.
  platform::ui::Navigator* navigator = platform::ui::Navigator::rootOf(context);
  if (navigator == nullptr) return;
  auto route = std::make_unique<platform::ui::PageRoute>(new CorrectionPhotoPreview(image),
                                                         platform::ui::RouteSettings{"CorrectionPhotoPreview", {}});
  platform::runDetached(navigator->push(std::move(route)));
}

}  // namespace orvane::map
