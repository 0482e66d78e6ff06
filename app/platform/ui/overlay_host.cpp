/*
 * Keeps a bottom-to-top list of shared layer records and gives callers handles with weak
 * references, so taking a record off the list is what turns its handles dead. Insertions of
 * popups, barriers and toasts all end in insertAt, which records, places, stacks and then shows
 * the widget. Removal runs from a handle to removeRecord, which unlists the layer before it
 * disposes of the widget, the timer and any companion layers. Host resizes, and the layout or
 * anchor events caught by the event filter, lead back to layoutEntry, which computes the geometry
 * afresh from the stored placement.
 */
#include "platform/ui/overlay_host.h"

#include <QEvent>
#include <QResizeEvent>
#include <algorithm>
#include <utility>

#include "platform/ui/animation_clock.h"
#include "platform/ui/modal_barrier.h"
#include "platform/ui/scope.h"

namespace orvane::platform::ui {

// The host's list holds the lasting reference; handles lock theirs only for the length of a call.
// A widget deleted elsewhere reads as null here while its record stays listed until removed.
struct OverlayEntry::Record {
  OverlayHost* host;
  QPointer<QWidget> widget;
  OverlayPlacement placement;
  // Layers that live and die with this one (a popup's barrier).
  std::vector<OverlayEntry> companions;
  // Set for toasts only, and removed with the layer, so a toast taken out early leaves no timer
  // pending.
  ListenerHandle removalTimer;
};

namespace {

// The rectangle of `size` beside `anchor` on `side`, flipped to the opposite
// side when it would leave `bounds` there and fits on the other, then moved
// inside `bounds`.
QRect besideAnchor(QSize size, QRect anchor, QRect bounds, Qt::Edge side, int gap) {
  // QRect's bottom() and right() are the last pixel inside, hence the + 1: an anchor at top 100
  // with height 20 has bottom() 119, so a gap of 4 puts the widget at 124.
  auto place = [&](Qt::Edge edge) {
    switch (edge) {
      case Qt::TopEdge:
        return QRect(QPoint(anchor.left(), anchor.top() - gap - size.height()), size);
      case Qt::BottomEdge:
        return QRect(QPoint(anchor.left(), anchor.bottom() + 1 + gap), size);
      case Qt::LeftEdge:
        return QRect(QPoint(anchor.left() - gap - size.width(), anchor.top()), size);
      case Qt::RightEdge:
        return QRect(QPoint(anchor.right() + 1 + gap, anchor.top()), size);
    }
    return QRect(anchor.topLeft(), size);
  };
  auto opposite = [](Qt::Edge edge) {
    switch (edge) {
      case Qt::TopEdge: return Qt::BottomEdge;
      case Qt::BottomEdge: return Qt::TopEdge;
      case Qt::LeftEdge: return Qt::RightEdge;
      case Qt::RightEdge: return Qt::LeftEdge;
    }
    return edge;
  };
  QRect rect = place(side);
  if (!bounds.contains(rect)) {
    const QRect flipped = place(opposite(side));
    const bool vertical = side == Qt::TopEdge || side == Qt::BottomEdge;
    // Only the axis of the flip is tested; overhang along the other axis is left to the clamps
    // below.
    const bool fitsFlipped = vertical ? flipped.top() >= bounds.top() && flipped.bottom() <= bounds.bottom()
                                      : flipped.left() >= bounds.left() && flipped.right() <= bounds.right();
    if (fitsFlipped) rect = flipped;
  }
  // The inner max keeps the upper limit from falling below the lower one, which std::clamp does
  // not allow; a rectangle larger than the bounds is pinned to their left or top edge. In bounds
  // 800 wide from 0, a 200 wide rectangle at 700 moves to 600.
  rect.moveLeft(std::clamp(rect.left(), bounds.left(), std::max(bounds.left(), bounds.right() + 1 - rect.width())));
  rect.moveTop(std::clamp(rect.top(), bounds.top(), std::max(bounds.top(), bounds.bottom() + 1 - rect.height())));
  return rect;
}

// The minimum sizes stand in where the size hint is invalid or smaller. Height for width is asked
// at the width the widget will really get: a hint 600 wide in a room of 300 takes its height for
// 300. The room is applied last, so the result never exceeds it.
QSize hintOf(QWidget* widget, QSize room) {
  QSize hint = widget->sizeHint().expandedTo(widget->minimumSizeHint()).expandedTo(widget->minimumSize());
  if (widget->hasHeightForWidth()) hint.setHeight(widget->heightForWidth(std::min(hint.width(), room.width())));
  return hint.boundedTo(widget->maximumSize()).boundedTo(room);
}

}  // namespace

OverlayPlacement OverlayPlacement::fill(QMargins margins) {
  OverlayPlacement p;
  p.kind = Kind::fill;
  p.margins = margins;
  return p;
}

OverlayPlacement OverlayPlacement::aligned(Qt::Alignment alignment, QMargins margins) {
  OverlayPlacement p;
  p.kind = Kind::aligned;
  p.alignment = alignment;
  p.margins = margins;
  return p;
}

OverlayPlacement OverlayPlacement::anchored(QWidget* anchor, Qt::Edge side, int gap) {
  OverlayPlacement p;
  p.kind = Kind::anchored;
  p.anchor = anchor;
  p.side = side;
  p.gap = gap;
  return p;
}

// Also null while the layer is still mounted if something else deleted the widget.
QWidget* OverlayEntry::widget() const {
  const auto record = record_.lock();
  return record ? record->widget.data() : nullptr;
}

bool OverlayEntry::isMounted() const { return !record_.expired(); }

void OverlayEntry::remove() const {
  if (const auto record = record_.lock()) record->host->removeRecord(record.get());
}

void OverlayEntry::rebuild() const {
  const auto record = record_.lock();
  if (!record) return;
  record->host->layoutEntry(*record);
  if (record->widget) record->widget->update();
}

// Compares ownership, not pointers, so it still works after removal: handles to two different
// removed layers stay unequal, while two default handles are equal.
bool OverlayEntry::operator==(const OverlayEntry& other) const {
  return !record_.owner_before(other.record_) && !other.record_.owner_before(record_);
}

OverlayHost::OverlayHost(QWidget* parent) : QWidget(parent) { provideScope(this, this); }

OverlayHost::~OverlayHost() {
  withdrawScope<OverlayHost>(this);
  // The widgets go with the host as its children; the records go first so that
  // no handle reaches a dying host.
  for (const auto& record : records_) {
    if (record->widget) record->widget->removeEventFilter(this);
  }
  records_.clear();
}

OverlayHost* OverlayHost::of(const QWidget* widget) { return findScope<OverlayHost>(widget); }

OverlayHost* OverlayHost::rootOf(const QWidget* widget) { return findOutermostScope<OverlayHost>(widget); }

void OverlayHost::setContent(QWidget* content) {
  // Setting the current content again must stop here, or the delete below would destroy the widget
  // about to be shown.
  if (content_ == content) return;
  delete content_;
  content_ = content;
  if (!content_) return;
  content_->setParent(this);
  content_->setGeometry(rect());
  // Reparenting puts a child on top of its siblings, so the content has to be sent back under the
  // layers already present.
  content_->lower();
  content_->show();
}

OverlayEntry OverlayHost::insert(QWidget* widget, OverlayPlacement placement) {
  return insertAt(records_.size(), widget, std::move(placement));
}

OverlayEntry OverlayHost::insertAbove(const OverlayEntry& other, QWidget* widget, OverlayPlacement placement) {
  const std::size_t index = indexOf(other);
  // An index equal to the list's size is indexOf's "not found" answer, so it must not be
  // increased.
  return insertAt(index == records_.size() ? index : index + 1, widget, std::move(placement));
}

OverlayEntry OverlayHost::insertBelow(const OverlayEntry& other, QWidget* widget, OverlayPlacement placement) {
  const std::size_t index = indexOf(other);
  return insertAt(index == records_.size() ? 0 : index, widget, std::move(placement));
}

OverlayEntry OverlayHost::replace(const OverlayEntry& replaced, QWidget* widget, OverlayPlacement placement) {
  // Removal schedules the old widget for deletion, so `widget` must not be the one `replaced`
  // already shows.
  replaced.remove();
  return insert(widget, std::move(placement));
}

OverlayEntry OverlayHost::insertBarrier(QColor color, bool dismissible, std::function<void()> onTap) {
  return insert(new ModalBarrier(color, dismissible, std::move(onTap)));
}

OverlayEntry OverlayHost::showPopup(QWidget* popup, QWidget* anchor, Qt::Edge side, int gap,
                                    std::function<void()> onDismiss) {
  // The barrier has to be inserted first to lie under the popup, yet its callback needs the
  // popup's handle. This shared slot is captured empty and filled once the popup is in. Removing
  // the popup takes the barrier along as its companion; removal through the handle does not call
  // onDismiss, only a tap on the barrier does.
  auto entry = std::make_shared<OverlayEntry>();
  OverlayEntry barrier = insertBarrier(Qt::transparent, true, [entry, onDismiss = std::move(onDismiss)] {
    // Copies: removing the entry destroys this barrier and its callback.
    const auto popupEntry = *entry;
    const auto dismissed = onDismiss;
    popupEntry.remove();
    if (dismissed) dismissed();
  });
  *entry = insert(popup, OverlayPlacement::anchored(anchor, side, gap));
  if (const auto record = entry->record_.lock()) record->companions.push_back(barrier);
  return *entry;
}

OverlayEntry OverlayHost::showToast(QWidget* toast, std::chrono::milliseconds duration) {
  const QMargins margins(kToastMargin, kToastMargin, kToastMargin, kToastMargin);
  OverlayEntry entry = insert(toast, OverlayPlacement::aligned(Qt::AlignBottom | Qt::AlignHCenter, margins));
  if (const auto record = entry.record_.lock()) {
    // The callback captures a handle, which does not keep the layer alive.
    record->removalTimer = AnimationClock::current().callAfter(duration, [entry] { entry.remove(); });
  }
  return entry;
}

std::vector<OverlayEntry> OverlayHost::entries() const {
  std::vector<OverlayEntry> out;
  out.reserve(records_.size());
  for (const auto& record : records_) out.push_back(OverlayEntry(record));
  return out;
}

OverlayEntry OverlayHost::insertAt(std::size_t index, QWidget* widget, OverlayPlacement placement) {
  auto record = std::make_shared<OverlayEntry::Record>();
  record->host = this;
  record->widget = widget;
  record->placement = std::move(placement);
  widget->setParent(this);
  widget->installEventFilter(this);
  if (record->placement.anchor) record->placement.anchor->installEventFilter(this);
  records_.insert(records_.begin() + static_cast<std::ptrdiff_t>(std::min(index, records_.size())), record);
  // Placed and stacked before it is shown, so the widget never appears at a stale position or
  // under a lower layer.
  layoutEntry(*record);
  restack();
  widget->show();
  return OverlayEntry(record);
}

// A handle to a removed layer locks to null, which matches no record, and so gives the list's
// size.
std::size_t OverlayHost::indexOf(const OverlayEntry& entry) const {
  const auto record = entry.record_.lock();
  for (std::size_t i = 0; i < records_.size(); ++i) {
    if (records_[i] == record) return i;
  }
  return records_.size();
}

void OverlayHost::removeRecord(const OverlayEntry::Record* record) {
  const auto it = std::find_if(records_.begin(), records_.end(),
                               [record](const RecordPtr& r) { return r.get() == record; });
  if (it == records_.end()) return;
  // Kept alive to the end of this function: its companions and widget are
  // still to be dealt with.
  const RecordPtr kept = *it;
  // Unlisting first makes a repeated removal during the steps below find nothing and return.
  records_.erase(it);
  if (kept->widget) {
    kept->widget->removeEventFilter(this);
    // Deletion waits for the event loop, so hiding is what makes the layer disappear at once.
    kept->widget->hide();
    kept->widget->deleteLater();
  }
  kept->removalTimer.remove();
  for (const OverlayEntry& companion : kept->companions) companion.remove();
}

void OverlayHost::layoutEntry(OverlayEntry::Record& record) {
  QWidget* widget = record.widget;
  if (!widget) return;
  const OverlayPlacement& p = record.placement;
  const QRect room = rect().marginsRemoved(p.margins);
  switch (p.kind) {
    case OverlayPlacement::Kind::fill:
      widget->setGeometry(room);
      break;
    case OverlayPlacement::Kind::aligned: {
      const QSize size = hintOf(widget, room.size());
      QRect r(QPoint(), size);
      const Qt::Alignment a = p.alignment;
      // With neither edge flag set the widget is centred on that axis. A 200 by 40 toast with
      // margins of 16 in an 800 by 600 host gets left 16 + (768 - 200) / 2 = 300 and top 583 + 1 -
      // 40 = 544, ending 16 above the host's edge.
      r.moveLeft(a & Qt::AlignLeft ? room.left()
                 : a & Qt::AlignRight ? room.right() + 1 - size.width()
                                      : room.left() + (room.width() - size.width()) / 2);
      r.moveTop(a & Qt::AlignTop ? room.top()
                : a & Qt::AlignBottom ? room.bottom() + 1 - size.height()
                                      : room.top() + (room.height() - size.height()) / 2);
      widget->setGeometry(r);
      break;
    }
    case OverlayPlacement::Kind::anchored: {
      const QSize size = hintOf(widget, room.size());
      // Without a living anchor, an empty rectangle at the room's top left corner stands in for
      // it.
      QRect anchorRect(room.topLeft(), QSize(0, 0));
      // Going through global coordinates lets the anchor sit outside the host's own child tree.
      if (p.anchor) anchorRect = QRect(mapFromGlobal(p.anchor->mapToGlobal(QPoint(0, 0))), p.anchor->size());
      widget->setGeometry(besideAnchor(size, anchorRect, room, p.side, p.gap));
      break;
    }
  }
}

void OverlayHost::restack() {
  if (content_) content_->lower();
  // Raising from bottom to top leaves the last record uppermost, matching the list order.
  for (const auto& record : records_) {
    if (record->widget) record->widget->raise();
  }
}

void OverlayHost::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (content_) content_->setGeometry(rect());
  for (const auto& record : records_) layoutEntry(*record);
}

bool OverlayHost::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::LayoutRequest && type != QEvent::Move && type != QEvent::Resize) return false;
  for (const auto& record : records_) {
    // A layer's own moves and resizes are ignored because layoutEntry causes them itself; an
    // anchor counts for exactly those. The loop goes through all records since several layers may
    // share one anchor.
    const bool isWidget = record->widget == watched && type == QEvent::LayoutRequest;
    const bool isAnchor = record->placement.anchor == watched && type != QEvent::LayoutRequest;
    if (isWidget || isAnchor) layoutEntry(*record);
  }
  // The filter only observes: returning false lets the event reach its target.
  return false;
}

}  // namespace orvane::platform::ui
