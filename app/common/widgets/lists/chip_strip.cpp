#include "common/widgets/lists/chip_strip.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QAbstractButton>
#include <algorithm>
#include <cmath>

#include "common/widgets/controls/mouse_drag_scroll.h"
#include "common/widgets/controls/scroll_edge_tracker.h"
#include "platform/core/frame_scheduler.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

// The faded ends over the list: they take no input and say nothing to
// assistive tools, so the chips under them stay reachable.
class ChipStrip::EdgeBands : public QWidget {
 public:
  explicit EdgeBands(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName({});
    platform::ui::Theme::repaintOnChange(this);
  }

  void show(bool back, bool forward) {
    back_ = back;
    forward_ = forward;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!back_ && !forward_) return;
    const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
    QPainter painter(this);
    const int w = kEdgeBandWidth;
    auto band = [&](QRect area, double opaqueAt, double clearAt, const char* icon) {
      QLinearGradient fade(opaqueAt, 0, clearAt, 0);
      fade.setColorAt(0, colors.background);
      fade.setColorAt(1, platform::ui::withAlpha(colors.background, 0));
      painter.fillRect(area, fade);
      const QPixmap chevron = platform::ui::materialIconPixmap(icon, colors.text, kChevronSize, devicePixelRatioF());
      const QRect box(area.center().x() - kChevronSize / 2 + 1, area.center().y() - kChevronSize / 2 + 1,
                      kChevronSize, kChevronSize);
      painter.drawPixmap(box, chevron);
    };
    if (back_) band(QRect(0, 0, w, height()), 0, w, "chevron_left");
    if (forward_) band(QRect(width() - w, 0, w, height()), width(), width() - w, "chevron_right");
  }

 private:
  bool back_ = false;
  bool forward_ = false;
};

ChipStrip::ChipStrip(std::vector<QWidget*> items, QWidget* parent) : QWidget(parent) {
  setObjectName("chipStrip");
  setFixedHeight(kHeight);
  list_ = new QScrollArea(this);
  list_->setObjectName("chipStripList");
  list_->setFrameShape(QFrame::NoFrame);
  list_->setWidgetResizable(false);
  list_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setStyleSheet("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }");
  row_ = new QWidget(list_);
  rowLayout_ = new QHBoxLayout(row_);
  rowLayout_->setContentsMargins(0, 0, 0, 0);
  rowLayout_->setSpacing(kGap);
  // The row is exactly as wide as its chips: the list scrolls over the rest.
  rowLayout_->setSizeConstraint(QLayout::SetFixedSize);
  list_->setWidget(row_);
  list_->viewport()->installEventFilter(this);
  wrapMouseDragScroll(list_);
  bands_ = new EdgeBands(this);
  edges_ = std::make_unique<ScrollEdgeTracker>(list_->horizontalScrollBar(), this,
                                               [this](bool back, bool forward) { bands_->show(back, forward); });
  // A change of the scroll metrics (chips resized, the strip resized) is
  // checked again once the frame has settled the layout.
  connect(list_->horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this] { updateEdgesAfterNextFrame(); });
  setItems(std::move(items));
}

ChipStrip::~ChipStrip() = default;

void ChipStrip::setItems(std::vector<QWidget*> items) {
  const bool countChanged = items.size() != items_.size();
  const int offset = controller()->value();
  for (QWidget* old : items_) {
    // Later, since a chip's own callback may be what replaces the chips.
    if (std::find(items.begin(), items.end(), old) == items.end()) {
      old->hide();
      old->deleteLater();
    }
  }
  while (rowLayout_->count() > 0) delete rowLayout_->takeAt(0);
  items_ = std::move(items);
  for (QWidget* item : items_) {
    item->setParent(row_);
    item->installEventFilter(this);
    rowLayout_->addWidget(item, 0, Qt::AlignVCenter);
    item->show();
  }
  // The row takes its new width now, so that the offset outlives the change.
  rowLayout_->activate();
  controller()->setValue(offset);
  if (countChanged) updateEdgesAfterNextFrame();
}

void ChipStrip::setGap(int gap) { rowLayout_->setSpacing(gap); }

bool ChipStrip::canScrollBack() const { return edges_->canScrollBack(); }
bool ChipStrip::canScrollForward() const { return edges_->canScrollForward(); }
QScrollBar* ChipStrip::controller() const { return list_->horizontalScrollBar(); }

void ChipStrip::updateEdgesAfterNextFrame() {
  QPointer<ChipStrip> self(this);
  platform::FrameScheduler& frames = platform::FrameScheduler::instance();
  frames.addPostFrameCallback([self] {
    if (self) self->edges_->updateScrollEdges();
  });
  frames.scheduleFrame();
}

bool ChipStrip::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_->viewport() && event->type() == QEvent::Wheel) {
    // A vertical wheel turn moves the row sideways, at once; the wheel's
    // "down" is a positive step, as the content would scroll on a page.
    auto* wheel = static_cast<QWheelEvent*>(event);
    const int dy = wheel->pixelDelta().isNull() ? -wheel->angleDelta().y() : -wheel->pixelDelta().y();
    if (dy == 0) return false;
    QScrollBar* bar = controller();
    const int target = std::clamp(bar->value() + dy, bar->minimum(), bar->maximum());
    if (target != bar->value()) bar->setValue(target);
    return true;
  }
  if (watched != list_->viewport()) return dragOverChip(static_cast<QWidget*>(watched), event);
  return QWidget::eventFilter(watched, event);
}

// The viewport's drag scroller sees no press that a chip takes, so a drag that
// starts on a chip is followed here; a drag is then no tap of the chip.
bool ChipStrip::dragOverChip(QWidget* chip, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* press = static_cast<QMouseEvent*>(event);
      if (press->button() != Qt::LeftButton) return false;
      chipDrag_ = ChipDrag{.originX = press->globalPosition().x(), .startOffset = controller()->value()};
      return false;
    }
    case QEvent::MouseMove: {
      if (!chipDrag_) return false;
      const double dx = static_cast<QMouseEvent*>(event)->globalPosition().x() - chipDrag_->originX;
      if (!chipDrag_->dragging && std::abs(dx) <= kDragSlop) return false;
      chipDrag_->dragging = true;
      controller()->setValue(chipDrag_->startOffset - static_cast<int>(std::lround(dx)));
      return true;
    }
    case QEvent::MouseButtonRelease: {
      const bool dragged = chipDrag_ && chipDrag_->dragging;
      chipDrag_.reset();
      if (!dragged) return false;
      if (auto* button = qobject_cast<QAbstractButton*>(chip)) button->setDown(false);
      return true;
    }
    default: return false;
  }
}

void ChipStrip::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  updateEdgesAfterNextFrame();
}

void ChipStrip::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  list_->setGeometry(contentsRect());
  bands_->setGeometry(contentsRect());
  bands_->raise();
}

}  // namespace orvane::common::widgets
