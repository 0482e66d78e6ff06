#include "common/widgets/layout/measured_rect_reporter.h"

#include <QEvent>
#include <QVBoxLayout>

#include "platform/core/frame_scheduler.h"

namespace orvane::common {

namespace {

bool movesOrResizes(const QEvent* event) {
  switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::ParentChange:
      return true;
    default:
      return false;
  }
}

}  // namespace

MeasuredRectReporter::MeasuredRectReporter(QWidget* child, QWidget* ancestor, RectCallback onRect, QWidget* parent)
    : QWidget(parent), child_(child), ancestor_(ancestor), onRect_(std::move(onRect)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(child);
  child->installEventFilter(this);
  watchAncestors();
}

MeasuredRectReporter::~MeasuredRectReporter() {
  if (last_.isNull() || !onRect_) return;
  // Told after the frame, so that the owner does not change its state while
  // the widget tree that held the reporter is being taken down.
  auto& frames = platform::FrameScheduler::instance();
  frames.addPostFrameCallback([onRect = onRect_] { onRect(QRectF()); });
  frames.scheduleFrame();
}

bool MeasuredRectReporter::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  if (event->type() == QEvent::ParentChange) watchAncestors();
  if (movesOrResizes(event)) report();
  return handled;
}

bool MeasuredRectReporter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ParentChange && watched != child_) watchAncestors();
  if (movesOrResizes(event)) report();
  return QWidget::eventFilter(watched, event);
}

void MeasuredRectReporter::watchAncestors() {
  for (const QPointer<QWidget>& w : watched_) {
    if (w) w->removeEventFilter(this);
  }
  watched_.clear();
  // Moves of the ancestor itself change nothing in its own coordinates.
  for (QWidget* w = parentWidget(); w != nullptr && w != ancestor_; w = w->parentWidget()) {
    w->installEventFilter(this);
    watched_.emplace_back(w);
  }
}

void MeasuredRectReporter::report() {
  if (!child_ || !ancestor_ || !onRect_) return;
  if (ancestor_ != this && !ancestor_->isAncestorOf(child_)) return;
  if (child_->size().isEmpty()) return;
  const QRectF rect(child_->mapTo(ancestor_, QPoint(0, 0)), QSizeF(child_->size()));
  if (rect == last_) return;
  last_ = rect;
  onRect_(rect);
}

}  // namespace orvane::common
