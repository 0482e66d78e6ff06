/*
 * Shows one photo at a time from a list of names, with zoom, pan and paging, and wraps that widget
 * in a route that can be pushed. Keys, the wheel and swipes go through showPage(), which loads the
 * file and resets the view; pinch, Ctrl + wheel and double click go through setZoom(). A zoom of
 * exactly 1 is the mode switch: there the wheel and swipes page, above it a drag pans.
 */
#include "user_data/marker_editor/ui/marker_photo_viewer.h"

#include <QKeyEvent>
#include <QNativeGestureEvent>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <algorithm>

#include "common/l10n/view_message.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/route.h"
#include "user_data/markers/marker_pictures_directory.h"

namespace orvane::user_data {

MarkerPhotoViewer::MarkerPhotoViewer(std::vector<std::string> names, int index, QWidget* parent)
    : QWidget(parent), names_(std::move(names)) {
  setObjectName("MarkerPhotoViewer");
  setFocusPolicy(Qt::StrongFocus);
  close_ = new QToolButton(this);
  close_->setObjectName("closeViewer");
  close_->setIcon(platform::ui::materialQIcon("close", Qt::white, 24));
  close_->setAutoRaise(true);
  connect(close_, &QToolButton::clicked, this, [this] {
    if (platform::ui::Route* route = platform::ui::Route::of(this)) route->close();
  });
  counter_ = new QLabel(this);
  counter_->setObjectName("photoCounter");
  QFont font = counter_->font();
  font.setPixelSize(13);
  font.setWeight(QFont::DemiBold);
  counter_->setFont(font);
  counter_->setStyleSheet(
      QStringLiteral("QLabel { color: white; background: rgba(0,0,0,153); border-radius: 14px; padding: 5px 10px; }"));
  // Comes last because showPage() uses the counter and the close button.
  showPage(index);
}

// Out-of-range indexes are clamped, so paging stops at the ends instead of wrapping: with three
// photos, 3 becomes 2. The empty list has to return first, since std::clamp needs its lower bound
// not to exceed the upper one.
void MarkerPhotoViewer::showPage(int index) {
  if (names_.empty()) return;
  index_ = std::clamp(index, 0, static_cast<int>(names_.size()) - 1);
  // Cleared before loading so that a missing file shows the broken-image icon and not the previous
  // photo.
  photo_ = {};
  zoom_ = 1.0;
  pan_ = {};
  if (const auto file = markerPictureFile(names_[static_cast<std::size_t>(index_)])) {
    photo_ = QPixmap(QString::fromStdString(file->string()));
  }
  counter_->setVisible(names_.size() >= 2);
  counter_->setText(counterText());
  placeChrome();
  update();
}

QString MarkerPhotoViewer::counterText() const {
  if (names_.size() < 2) return {};
  return QStringLiteral("%1 / %2").arg(index_ + 1).arg(names_.size());
}

void MarkerPhotoViewer::setZoom(double zoom) {
  zoom_ = std::clamp(zoom, 1.0, kMaxZoom);
  // The exact comparison holds because the clamp returns 1.0 itself for anything lower. Dropping
  // the pan recentres the photo, which could not be dragged back at this zoom.
  if (zoom_ == 1.0) pan_ = {};
  update();
}

void MarkerPhotoViewer::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  if (photo_.isNull()) {
    // The icon takes 40 % of the shorter side up to 96 px: 80 px in a 200 px window, 96 px from
    // 240 px on.
    const double side = std::min(96.0, std::min(width(), height()) * 0.4);
    const QRectF box((width() - side) / 2, (height() - side) / 2, side, side);
    platform::ui::paintMaterialIcon(painter, box, "broken_image", QColor(255, 255, 255, 140), side);
    return;
  }
  // A 4000 × 3000 photo in an 800 × 800 page fits at 800 × 600; at zoom 2 it is 1600 × 1200 and
  // starts at (-400, -200) before the pan is added.
  const QSizeF fitted = QSizeF(photo_.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio) * zoom_;
  const QRectF target(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2) + pan_, fitted);
  painter.drawPixmap(target, photo_, QRectF(photo_.rect()));
}

void MarkerPhotoViewer::resizeEvent(QResizeEvent*) { placeChrome(); }

void MarkerPhotoViewer::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The tooltip comes from the messages above the page, which it joins when shown.
  close_->setToolTip(common::viewMessage(this, "action_close"));
  setFocus();
}

void MarkerPhotoViewer::placeChrome() {
  close_->setGeometry(8, 8, 40, 40);
  // The text's width changes with the page, so the label is resized before its width is used to
  // align it to the right edge. Vertically it is centred on the 40 px close button.
  counter_->adjustSize();
  counter_->move(width() - 8 - counter_->width(), 8 + (40 - counter_->height()) / 2);
}

void MarkerPhotoViewer::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Right) return showPage(index_ + 1);
  if (event->key() == Qt::Key_Left) return showPage(index_ - 1);
  QWidget::keyPressEvent(event);
}

void MarkerPhotoViewer::wheelEvent(QWheelEvent* event) {
  const bool back = event->angleDelta().y() > 0 || event->angleDelta().x() > 0;
  if (event->modifiers() & Qt::ControlModifier) {
    // 1.25 and 0.8 are reciprocals, so away from the limits a step back undoes a step in: 2 to 2.5
    // and back to 2.
    setZoom(zoom_ * (back ? 1.25 : 0.8));
    return;
  }
  if (zoom_ == 1.0) showPage(index_ + (back ? -1 : 1));
}

// QWidget has no separate handler for native gestures, so the trackpad pinch is picked out here.
// Its value is a relative change: 0.1 takes a zoom of 2 to 2.2.
bool MarkerPhotoViewer::event(QEvent* event) {
  if (event->type() == QEvent::NativeGesture) {
    auto* gesture = static_cast<QNativeGestureEvent*>(event);
    if (gesture->gestureType() == Qt::ZoomNativeGesture) {
      setZoom(zoom_ * (1.0 + gesture->value()));
      return true;
    }
  }
  return QWidget::event(event);
}

void MarkerPhotoViewer::mousePressEvent(QMouseEvent* event) {
  press_ = event->position();
  panAtPress_ = pan_;
}

void MarkerPhotoViewer::mouseMoveEvent(QMouseEvent* event) {
  if (zoom_ == 1.0 || !(event->buttons() & Qt::LeftButton)) return;
  // Measured from the press and not from the last move, so the photo stays under the pointer
  // without adding up small errors.
  pan_ = panAtPress_ + (event->position() - press_);
  update();
}

void MarkerPhotoViewer::mouseDoubleClickEvent(QMouseEvent*) { setZoom(zoom_ > 1.0 ? 1.0 : 2.5); }

void MarkerPhotoViewer::mouseReleaseEvent(QMouseEvent* event) {
  // At 1 × a swipe pages; zoomed in, a drag moves the photo.
  if (zoom_ != 1.0) return;
  // Only the horizontal distance counts, and 40 px or less is no swipe. Dragging left goes to the
  // next photo, dragging right to the previous one.
  const double moved = event->position().x() - press_.x();
  if (moved < -40) showPage(index_ + 1);
  if (moved > 40) showPage(index_ - 1);
}

int galleryStartIndex(const std::vector<std::string>& names, const std::string& name) {
  const auto found = std::find(names.begin(), names.end(), name);
  return found == names.end() ? 0 : static_cast<int>(found - names.begin());
}

// The reference parameters are not copied into the coroutine, so both are read in full to build
// the route before the first suspension; nothing touches them after the await.
QCoro::Task<> openMarkerPhotoGallery(const QWidget* context, const std::vector<std::string>& names,
                                     const std::string& name) {
  platform::ui::Navigator* navigator = platform::ui::Navigator::of(context);
  if (navigator == nullptr) co_return;
  co_await navigator->push(buildMarkerPhotoViewerRoute(names, galleryStartIndex(names, name)));
}

std::unique_ptr<platform::ui::Route> buildMarkerPhotoViewerRoute(std::vector<std::string> names, int index) {
  return std::make_unique<platform::ui::PageRoute>(new MarkerPhotoViewer(std::move(names), index),
                                                   platform::ui::RouteSettings{.name = "MarkerPhotoGallery"});
}

}  // namespace orvane::user_data
