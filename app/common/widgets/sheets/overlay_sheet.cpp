/*
 * Shows a widget as a sheet at the bottom of the root overlay host, lets the user drag it away and
 * hands a result to the awaiting caller. openOverlaySheet builds an OverlayPopup record, and
 * showOverlaySheet waits on its completer. The registry handle, the popup dismisser, the barrier,
 * a drag and the content's own closer all lead to OverlayPopup::close, which takes effect once.
 * The strip passes mouse events to the sheet's dragStart, dragMove and dragEnd. The record is kept
 * alive by the connection to the sheet's destroyed signal, so it lasts as long as the sheet.
 */
#include "common/widgets/sheets/overlay_sheet.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>
#include <utility>

#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/sheets/open_sheet_registry.h"
#include "common/widgets/dialogs/popup_dismissers.h"
#include "platform/core/completer.h"
#include "platform/core/frame_scheduler.h"
#include "platform/ui/animation_clock.h"
#include "platform/ui/modal_barrier.h"
#include "platform/ui/overlay_host.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

using platform::ui::AnimationClock;
using platform::ui::OverlayEntry;
using platform::ui::OverlayHost;
using platform::ui::OverlayPlacement;
using platform::ui::Theme;

namespace {

constexpr double kTopRadius = 20.0;
constexpr QSize kHandle{40, 4};
constexpr int kContentPadding = 12;

}  // namespace

// The strip at the top of the sheet that carries the drag handle.
class OverlaySheetStrip : public QWidget {
 public:
  explicit OverlaySheetStrip(OverlaySheet* sheet) : QWidget(sheet), sheet_(sheet) {
    setFixedHeight(kOverlaySheetHandleStrip);
    setCursor(Qt::SizeVerCursor);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::of(this).colors().dimText);
    const QRectF handle(QPointF((width() - kHandle.width()) / 2.0, (height() - kHandle.height()) / 2.0), kHandle);
    painter.drawRoundedRect(handle, 2, 2);
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) sheet_->dragStart(event->globalPosition());
  }
  // Needs no button check: dragMove returns at once unless a left press has started a drag.
  void mouseMoveEvent(QMouseEvent* event) override { sheet_->dragMove(event->globalPosition()); }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) sheet_->dragEnd(false);
  }
  // A strip hidden in mid-drag may get no release, so the drag ends here as cancelled and the
  // sheet goes back to its place.
  void hideEvent(QHideEvent*) override { sheet_->dragEnd(true); }

 private:
  OverlaySheet* sheet_;
};

OverlaySheet::OverlaySheet(QWidget* content, bool scrollable, std::function<void()> onDragClose, QWidget* parent)
    : QWidget(parent), content_(content), onDragClose_(std::move(onDragClose)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  strip_ = new OverlaySheetStrip(this);
  layout->addWidget(strip_);
  auto* padded = new QWidget;
  auto* paddedLayout = new QVBoxLayout(padded);
  paddedLayout->setContentsMargins(kContentPadding, 0, kContentPadding, 0);
  paddedLayout->addWidget(content);
  if (scrollable) {
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    padded->setAutoFillBackground(false);
    scroll->setWidget(padded);
    // The stretch gives the content all the height left under the fixed strip, here and in the
    // branch without scrolling.
    layout->addWidget(scroll, 1);
  } else {
    layout->addWidget(padded, 1);
  }
  // The sheet follows the palette.
  Theme::repaintOnChange(this);
}

QSize OverlaySheet::sizeHint() const {
  const QWidget* host = parentWidget();
  // The fallback size serves a sheet that has no parent yet.
  const QSize area = host != nullptr ? host->size() : QSize(640, 480);
  const int height = kOverlaySheetHandleStrip + content_->sizeHint().height();
  // On a host of 1000 × 800 the width is 640 and the height at most 0.72 × 800 = 576: content 300
  // high gives 322 with the strip, content 900 high gives 576.
  return {std::min(area.width(), kOverlaySheetMaxWidth),
          std::min(height, static_cast<int>(kOverlaySheetMaxHeightFactor * area.height()))};
}

void OverlaySheet::paintEvent(QPaintEvent*) {
  const auto& colors = Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Top corners rounded, the bottom square against the window's edge.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, kTopRadius);
  QPainterPath path;
  // The box ends 20 pixels below the widget, where painting is clipped, so the lower curves stay
  // out of sight. The half-pixel inset keeps the 1-pixel border whole at the top and sides.
  path.addRoundedRect(box, kTopRadius, kTopRadius);
  painter.setPen(QPen(colors.border, 1.0));
  painter.setBrush(colors.surface);
  painter.drawPath(path);
}

void OverlaySheet::dragStart(QPointF global) {
  dragFrom_ = global;
  dragged_ = 0.0;
  // A drag that dismisses leaves the sheet displaced until it closes; a press in that time puts it
  // back to rest, so that the new drag counts from 0.
  if (dragOffset_ != 0) setDragOffset(0);
  velocity_.reset();
  velocity_.addSample(AnimationClock::current().now(), global);
}

void OverlaySheet::dragMove(QPointF global) {
  if (!dragFrom_) return;
  const double delta = global.y() - dragFrom_->y();
  // Moves on with each event, so delta is one step and not the whole distance. The positions are
  // global because the strip travels with the sheet.
  dragFrom_ = global;
  velocity_.addSample(AnimationClock::current().now(), global);
  dragged_ += delta;
  // Never above its place: an upward move stops at rest, so a later downward
  // move starts from there.
  if (delta <= 0) dragged_ = std::max(0.0, dragged_);
  // Only the shown offset is cut to whole pixels; dragged_ keeps the rest. Three steps of 0.4 add
  // up to 1.2 and move the sheet by 1.
  setDragOffset(static_cast<int>(dragged_));
}

void OverlaySheet::dragEnd(bool cancelled) {
  // Comes first because the strip calls this on hiding too, when often no drag is running.
  if (!dragFrom_) return;
  dragFrom_.reset();
  const double speed = velocity_.velocity(AnimationClock::current().now()).y();
  // Either limit is enough and both are strict: 57 pixels close at any speed, 56 pixels only when
  // faster than 700 px/s downwards. A cancelled drag does not close.
  const bool dismiss = !cancelled && (dragged_ > kOverlaySheetCloseDrag || speed > kOverlaySheetCloseSpeed);
  dragged_ = 0.0;
  if (dismiss) {
    // The offset is kept here, so the sheet does not jump back up just before it closes.
    scheduleDismissal();
  } else {
    setDragOffset(0);
  }
}

void OverlaySheet::setDragOffset(int offset) {
  // Moves by the difference only, so the resting position need not be stored: going from offset 10
  // to 25 adds 15 to y. dragOffset_ must change together with the position.
  move(x(), y() + offset - dragOffset_);
  dragOffset_ = offset;
}

void OverlaySheet::scheduleDismissal() {
  // The flag is not reset, so dragging asks to close at most once in the sheet's life.
  if (dismissScheduled_) return;
  dismissScheduled_ = true;
  // Closing removes this sheet: not from inside its own event handler.
  auto& frames = platform::FrameScheduler::instance();
  // Guarded, as the sheet may be closed in another way before the callback runs.
  frames.addPostFrameCallback([self = QPointer<OverlaySheet>(this)] {
    if (self && self->onDragClose_) self->onDragClose_();
  });
  frames.scheduleFrame();
}

namespace {

// One open overlay popup; owned by its sheet widget.
struct OverlayPopup {
  OverlayEntry entry;
  OverlayEntry barrier;
  OpenSheetHandlePtr handle;
  std::function<void()> removeDismisser;
  platform::Completer<nlohmann::json> done;
  bool closed = false;

  void close(nlohmann::json result) {
    if (closed) return;
    // Set before the removals: if taking out the entry destroys the sheet, its destroyed signal
    // calls close again, and that call must stop at the check above.
    closed = true;
    barrier.remove();
    entry.remove();
    if (removeDismisser) removeDismisser();
    if (handle) releaseOpenSheetHandle(handle);
    // Completed last, so the barrier, the entry, the dismisser and the handle have been dealt with
    // before the waiter gets its result.
    if (!done.isCompleted()) done.complete(std::move(result));
  }
};

platform::Completer<nlohmann::json> openOverlaySheet(const QWidget* context, QWidget* content,
                                                     OverlaySheetOptions options) {
  OverlayHost* host = context != nullptr ? OverlayHost::rootOf(context) : nullptr;
  if (host == nullptr) {
    // The content belongs to this function from the call on, so it is deleted on failure as well.
    delete content;
    throw std::logic_error("showOverlaySheet: the context lies in no overlay host");
  }
  auto popup = std::make_shared<OverlayPopup>();
  // The callbacks hold the record weakly. The handle's close function is stored inside the
  // record's own handle, so a strong reference there would form a cycle.
  std::weak_ptr<OverlayPopup> weak = popup;
  auto closeWith = [weak](nlohmann::json result) {
    // The locked pointer keeps the record alive until close returns, even if the sheet and its
    // connection go meanwhile.
    if (auto p = weak.lock()) p->close(std::move(result));
  };

  if (OpenSheetRegistry* registry = openSheetRegistry(context); registry != nullptr) {
    popup->handle = registerOpenSheet(*registry);
    popup->handle->close = [closeWith] { closeWith(nullptr); };
  }
  popup->removeDismisser = registerPopupDismisser([closeWith] { closeWith(nullptr); });

  if (options.modalBarrier) {
    popup->barrier = host->insertBarrier(platform::ui::defaultBarrierColor(), true, [closeWith] { closeWith(nullptr); });
  }
  auto* sheet = new OverlaySheet(content, options.scrollable, [closeWith] { closeWith(nullptr); });
  // The one closer that passes on a result from the content; the other ways to close give null.
  platform::ui::provideScope(sheet, std::make_shared<SheetCloserScope>(SheetCloserScope{closeWith}));
  // The window going takes the popup with it: the waiter gets null.
  QObject::connect(sheet, &QObject::destroyed, [popup] { popup->close(nullptr); });
  popup->entry = host->insert(sheet, OverlayPlacement::aligned(Qt::AlignBottom | Qt::AlignHCenter));
  return popup->done;
}

}  // namespace

QCoro::Task<nlohmann::json> showOverlaySheet(const QWidget* context, QWidget* content, OverlaySheetOptions options) {
  // The context is used only up to the wait; afterwards the coroutine needs just its own copy of
  // the completer.
  platform::Completer<nlohmann::json> done = openOverlaySheet(context, content, options);
  nlohmann::json result = co_await done;
  co_return result;
}

}  // namespace orvane::common::widgets
