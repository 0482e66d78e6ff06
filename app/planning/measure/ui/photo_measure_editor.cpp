/*
 * Runs the photo editor: decodes the photo, draws it with its overlays and turns mouse, touch and
 * wheel input into edits. Input on the canvas reaches an event filter, which reduces it to taps
 * and start, update and end gestures. These go to state_ together with the current content's
 * callbacks, and syncState then puts the resulting zoom, hint and magnifier on screen. A revision
 * change takes the other path: rebuild fetches new content and replaces the widgets made from it.
 * Gestures need the viewport and box sizes, which layoutCanvas supplies on show, on resize and
 * after decoding.
 */
#include "planning/measure/ui/photo_measure_editor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QTouchEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>

#include "common/l10n/view_message.h"
#include "common/widgets/controls/shared_controls.h"
#include "planning/measure/ui/measure_magnifier.h"
#include "planning/measure/ui/measure_photo_chrome.h"
#include "planning/measure/ui/photo_measure_overlay_painter.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

namespace {
constexpr int kAppBarHeight = 58;
// How far a press may wander and still be a tap, for the mouse and for a single finger. A move of
// (3, 2) is about 3.6 and stays a tap; (3, 3) is about 4.2 and starts a drag.
constexpr double kMouseSlop = 4;
// One wheel notch (120) zooms by about 20 %.
constexpr double kWheelZoomBase = 1.0015;

PixelPoint toPixel(QPointF p) { return {p.x(), p.y()}; }
}  // namespace

PhotoImageView::PhotoImageView(QByteArray bytes, std::function<void(int, int)> onImageSize, QWidget* parent)
    : QWidget(parent), onImageSize_(std::move(onImageSize)), placeholder_(new MeasurePhotoPlaceholder(this)) {
  // Decoding waits for the event loop, as a decoder on another thread would;
  // a view gone by then stops waiting.
  QTimer::singleShot(0, this, [this, bytes = std::move(bytes)] { decode(bytes); });
}

void PhotoImageView::decode(QByteArray bytes) {
  QImage image;
  if (!image.loadFromData(bytes)) return;  // an undecodable photo keeps the placeholder
  photo_ = std::move(image);
  pixelSize_ = photo_.size();
  placeholder_->hide();
  update();
  // The size is reported one turn of the event loop later, once decode has returned, and only if
  // the view is visible at that moment.
  QTimer::singleShot(0, this, [this] {
    if (isVisible() && onImageSize_) onImageSize_(pixelSize_->width(), pixelSize_->height());
  });
}

// Fits the photo by width first and falls back to the height when that would be too tall. A 4000
// by 3000 photo in an 800 by 900 view gives 800 by 600; in an 800 by 400 view it would need 600 of
// height, so it becomes about 533 by 400. A side of zero counts as a square photo, which avoids
// dividing by zero.
std::optional<QSizeF> PhotoImageView::boxSize() const {
  if (!pixelSize_) return std::nullopt;
  const double w = pixelSize_->width();
  const double h = pixelSize_->height();
  const double aspect = w > 0 && h > 0 ? w / h : 1;
  const double maxWidth = width();
  const double maxHeight = height();
  if (maxHeight < maxWidth / aspect) return QSizeF(aspect * maxHeight, maxHeight);
  return QSizeF(maxWidth, maxWidth / aspect);
}

void PhotoImageView::setOverlays(std::vector<PhotoGuideOverlay> guides, std::vector<PhotoLineOverlay> lines) {
  guides_ = std::move(guides);
  lines_ = std::move(lines);
  update();
}

void PhotoImageView::setTransform(double scale, QPointF offset) {
  scale_ = scale;
  offset_ = offset;
  update();
}

void PhotoImageView::resizeEvent(QResizeEvent*) {
  // A band 160 high in the middle: a view 500 high puts it at 170, and one lower than 160 pins it
  // to the top.
  placeholder_->setGeometry(0, std::max(0, (height() - 160) / 2), width(), 160);
}

void PhotoImageView::paintEvent(QPaintEvent*) {
  const auto box = boxSize();
  if (!box) return;
  const auto& theme = platform::ui::Theme::of(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // The order matters: a box point p lands at offset + scale * (margin + p), so the centring
  // margin is zoomed too. A 600 wide box in an 800 wide view has a margin of 100; with scale 2 and
  // offset -50 its left edge is drawn at 150. The overlays share this transform and so stay on
  // their spots in the photo.
  painter.translate(offset_);
  painter.scale(scale_, scale_);
  painter.translate((width() - box->width()) / 2, (height() - box->height()) / 2);
  painter.drawImage(QRectF(QPointF(0, 0), *box), photo_);
  PhotoMeasureOverlayPainter overlay{guides_, lines_, theme.font(0.85, 700), theme.colors().accentInk,
                                     layoutDirection()};
  overlay.paint(painter, *box);
}

PhotoEditorPage::PhotoEditorPage(QString title, platform::ValueNotifier<int>& revision,
                                 PhotoEditorContentBuilder builder, QWidget* parent)
    : QWidget(parent), title_(std::move(title)), revision_(revision), builder_(std::move(builder)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  appBar_ = new QWidget(this);
  appBar_->setFixedHeight(kAppBarHeight);
  new QHBoxLayout(appBar_);
  layout->addWidget(appBar_);
  canvas_ = new QWidget(this);
  canvas_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  canvas_->installEventFilter(this);
  canvas_->setAttribute(Qt::WA_AcceptTouchEvents);
  layout->addWidget(canvas_, 1);

  // The photo view needs the bytes before rebuild can run, so the builder is called here and once
  // more by rebuild. Later content does not change the photo, as its bytes are read only here.
  content_ = builder_(this);
  photo_ = new PhotoImageView(content_.photoBytes,
                              [self = QPointer<PhotoEditorPage>(this)](int w, int h) {
                                if (!self) return;
                                // The state must know the fitted box before the owner hears of the
                                // size, since the owner may answer with a new revision.
                                self->layoutCanvas();
                                if (self->content_.onImageSize) self->content_.onImageSize(w, h);
                              },
                              canvas_);
  // Mouse events pass through the photo to the canvas, where the event filter waits for them.
  photo_->setAttribute(Qt::WA_TransparentForMouseEvents);
  revisionListener_ = revision_.addListener([this] { rebuild(); });
  rebuild();
}

void PhotoEditorPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The back button depends on the route being on the navigator's stack.
  rebuildAppBar();
  layoutCanvas();
}

PhotoEditorTargets PhotoEditorPage::targets() const {
  return {content_.guides, content_.lineOverlays, content_.edgeMap.get(), content_.onGuideMoved,
          content_.onEndMoved, content_.onLineSelected};
}

// Replaces the content and the widgets made from it but leaves state_ alone, so zoom, pan and a
// running gesture survive a revision change.
void PhotoEditorPage::rebuild() {
  content_ = builder_(this);
  photo_->setOverlays(content_.guides, content_.lineOverlays);
  rebuildAppBar();

  delete badge_;
  badge_ = nullptr;
  if (content_.perspectiveNote) badge_ = new MeasurePhotoBadge(*content_.perspectiveNote, canvas_);
  delete hint_;
  hint_ = nullptr;
  if (!state_.draggedOnce) hint_ = new MeasureCanvasHint(content_.hint, canvas_);

  auto* layout = static_cast<QVBoxLayout*>(this->layout());
  // The old panel is hidden at once but deleted later, because the revision may have been bumped
  // from a handler of one of its own controls.
  if (panel_) {
    layout->removeWidget(panel_);
    panel_->deleteLater();
    panel_->hide();
  }
  panel_ = new MeasureLinePanel(content_.bottomTiles ? content_.bottomTiles() : nullptr, content_.lineTools, this);
  layout->addWidget(panel_);
  syncState();
}

void PhotoEditorPage::rebuildAppBar() {
  auto* bar = static_cast<QHBoxLayout*>(appBar_->layout());
  // Buttons are also deleted later: a click on reset zoom leads back here through syncState while
  // that button is still handling the click. The layout items are not widgets and can go
  // immediately.
  while (auto* item = bar->takeAt(0)) {
    if (auto* w = item->widget()) {
      w->hide();
      w->deleteLater();
    }
    delete item;
  }
  actionButtons_.clear();
  resetZoom_ = nullptr;
  bar->setContentsMargins(0, 0, 4, 0);
  bar->setSpacing(4);
  if (auto* back = common::buildBackButton(platform::ui::Navigator::of(this), appBar_)) bar->addWidget(back);
  auto* title = new QLabel(title_, appBar_);
  title->setFont(platform::ui::Theme::of(this).font(1.15, 700));
  bar->addWidget(title, 1);
  for (const auto& action : content_.actions) {
    auto* button = new MeasureIconButton(action.icon, action.label, action.callback, std::nullopt, appBar_);
    actionButtons_.push_back(button);
    bar->addWidget(button);
  }
  if (state_.offersResetZoom()) {
    resetZoom_ = new MeasureIconButton("zoom_out_map", common::viewMessage(this, "measure_reset_zoom"),
                                       [this] { resetZoom(); }, std::nullopt, appBar_);
    bar->addWidget(resetZoom_);
  }
}

void PhotoEditorPage::layoutCanvas() {
  photo_->setGeometry(canvas_->rect());
  // The state works in canvas coordinates, so both sizes are refreshed before syncState. Until the
  // photo is decoded, the box size keeps its earlier value.
  state_.viewportSize = {static_cast<double>(canvas_->width()), static_cast<double>(canvas_->height())};
  if (auto box = photo_->boxSize()) state_.boxSize = PixelPoint{box->width(), box->height()};
  syncState();
}

// Puts the state on screen: the photo's transform, the hint and the magnifier.
void PhotoEditorPage::syncState() {
  photo_->setTransform(state_.scale, {state_.offset.x, state_.offset.y});
  const int w = canvas_->width();
  const int h = canvas_->height();
  if (badge_) {
    badge_->setGeometry(12, 12, w - 24, badge_->sizeHint().height());
    badge_->show();
  }
  // The hint goes for good after the first drag, as rebuild makes the same check before creating
  // one.
  if (hint_ && state_.draggedOnce) {
    delete hint_;
    hint_ = nullptr;
  }
  if (hint_) {
    const int hintHeight = hint_->heightForWidth(w - 32);
    hint_->setGeometry(16, h - 16 - hintHeight, w - 32, hintHeight);
    hint_->show();
  }
  // The magnifier is made afresh on each sync from a grab of the photo view. The transform has to
  // be set before this, so that the grab shows the current zoom; the magnifier is a child of the
  // canvas and does not appear in its own picture.
  delete magnifier_;
  magnifier_ = nullptr;
  if (state_.loupePoint) {
    const QImage source = photo_->grab().toImage();
    magnifier_ = new MeasureMagnifier({state_.loupePoint->x, state_.loupePoint->y}, QSizeF(w, h),
                                      state_.loupeCorner, loupeMagnification(state_.scale), source, canvas_);
    magnifier_->show();
  }
  const bool resetShown = resetZoom_ != nullptr;
  // The bar is rebuilt only when the button's presence no longer matches the zoom, not on every
  // move of a gesture.
  if (resetShown != state_.offersResetZoom()) rebuildAppBar();
}

void PhotoEditorPage::tapUp(QPointF pointer) {
  state_.tapUp(targets(), toPixel(pointer));
  syncState();
}

void PhotoEditorPage::scaleStart(QPointF focal, int pointers) {
  state_.scaleStart(targets(), toPixel(focal), pointers);
  syncState();
}

void PhotoEditorPage::scaleUpdate(QPointF focal, int pointers, double gestureScale) {
  state_.scaleUpdate(targets(), toPixel(focal), pointers, gestureScale);
  syncState();
}

void PhotoEditorPage::scaleEnd() {
  state_.scaleEnd(targets());
  syncState();
}

void PhotoEditorPage::resetZoom() {
  state_.resetZoom();
  syncState();
}

// Answers false in every case, because the page closes the route itself after saving and the
// guarded pop must not happen as well. closing_ is never cleared, so repeated attempts during a
// slow save do not save again. The page can be destroyed while the save is awaited, hence the
// check of self before any member is touched.
QCoro::Task<bool> PhotoEditorPage::attemptClose() {
  if (closing_) co_return false;
  closing_ = true;
  QPointer<PhotoEditorPage> self(this);
  if (content_.onSave) co_await content_.onSave(this);
  if (!self) co_return false;
  if (auto* route = platform::ui::Route::of(this); route && route->isActive()) route->close();
  co_return false;
}

bool PhotoEditorPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched != canvas_) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::Resize:
      layoutCanvas();
      return false;
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton) return false;
      pressedAt_ = mouse->position();
      mouseGesture_ = false;
      return true;
    }
    case QEvent::MouseMove: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (!pressedAt_) return false;
      if (!mouseGesture_) {
        const QPointF moved = mouse->position() - *pressedAt_;
        if (std::hypot(moved.x(), moved.y()) < kMouseSlop) return true;
        mouseGesture_ = true;
        // The drag starts from the press point, not from where the slop was passed, so it picks up
        // what was under the pointer at the press.
        scaleStart(*pressedAt_, 1);
      }
      scaleUpdate(mouse->position(), 1, 1);
      return true;
    }
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton || !pressedAt_) return false;
      if (mouseGesture_) {
        scaleEnd();
      } else {
        tapUp(mouse->position());
      }
      pressedAt_.reset();
      mouseGesture_ = false;
      return true;
    }
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
      touch(static_cast<QTouchEvent*>(event));
      return true;
    case QEvent::Wheel: {
      auto* wheel = static_cast<QWheelEvent*>(event);
      const double factor = std::pow(kWheelZoomBase, wheel->angleDelta().y());
      // A wheel turn is played as a whole two-pointer gesture at the cursor. A delta of 120 gives
      // a factor of about 1.197, and -120 about 0.835, which undoes it.
      scaleStart(wheel->position(), 2);
      scaleUpdate(wheel->position(), 2, factor);
      scaleEnd();
      return true;
    }
    default:
      return false;
  }
}

// Reduces the fingers still down to their mean position and their mean distance from it. Fingers
// 100 apart have a spread of 50; moved to 200 apart they have 100, a gesture scale of 2.
void PhotoEditorPage::touch(QTouchEvent* event) {
  // Mapped from the screen: the canvas is where the fingers act, whichever
  // widget the event was first meant for.
  const auto local = [this](const QEventPoint& point) { return canvas_->mapFromGlobal(point.globalPosition()); };
  QPointF focal;
  int down = 0;
  for (const auto& point : event->points()) {
    if (point.state() == QEventPoint::Released) continue;
    focal += local(point);
    ++down;
  }
  const bool ended = event->type() == QEvent::TouchEnd || event->type() == QEvent::TouchCancel || down == 0;
  if (ended) {
    if (touchGesture_) {
      scaleEnd();
    } else if (pressedAt_ && event->type() == QEvent::TouchEnd) {
      tapUp(*pressedAt_);
    }
    pressedAt_.reset();
    touchGesture_ = false;
    touchSpread_.reset();
    return;
  }
  focal /= down;
  double spread = 0;
  for (const auto& point : event->points()) {
    if (point.state() == QEventPoint::Released) continue;
    spread += QLineF(local(point), focal).length();
  }
  spread /= down;
  if (event->type() == QEvent::TouchBegin) pressedAt_ = focal;
  // The gesture scale is the fingers' spread against their spread when the
  // second finger came down.
  if (down >= 2 && !touchSpread_) touchSpread_ = std::max(spread, 1.0);
  // Back to one finger the reference is dropped, so a second finger coming down again starts from
  // a scale of 1.
  if (down < 2) touchSpread_.reset();
  const double gestureScale = touchSpread_ ? spread / *touchSpread_ : 1;
  if (!touchGesture_) {
    const QPointF moved = focal - pressedAt_.value_or(focal);
    // The slop holds back a single finger only; two fingers start the gesture at once.
    if (down < 2 && std::hypot(moved.x(), moved.y()) < kMouseSlop) return;
    touchGesture_ = true;
    scaleStart(down < 2 ? pressedAt_.value_or(focal) : focal, down);
  }
  scaleUpdate(focal, down, gestureScale);
}

QCoro::Task<> openPhotoEditor(platform::ui::Navigator* navigator, QString title,
                              platform::ValueNotifier<int>& revision, PhotoEditorContentBuilder builder) {
  // Built inside the navigator so that its texts find their localisation;
  // the route takes it over.
  auto* page = new PhotoEditorPage(std::move(title), revision, std::move(builder), navigator);
  auto route = std::make_unique<platform::ui::PageRoute>(page, platform::ui::RouteSettings{"photo_measure_editor"});
  route->setPopGuard([page = QPointer<PhotoEditorPage>(page)]() -> QCoro::Task<bool> {
    // With the page already gone there is nothing to save, so the pop may go ahead.
    if (!page) co_return true;
    co_return co_await page->attemptClose();
  });
  co_await navigator->push(std::move(route));
}

}  // namespace orvane::planning
