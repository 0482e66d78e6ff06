#include "common/widgets/controls/value_wheel.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "common/widgets/controls/text_scale.h"
#include "platform/ui/gesture_tracker.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

using platform::ui::Theme;

namespace {
constexpr double kCentreFactor = 1.85;
constexpr double kSideFactor = 1.3;
}  // namespace

ValueWheel::ValueWheel(QWidget* parent)
    : QWidget(parent), scroll_({kScrollDuration, platform::ui::curves::easeOut}) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  scrollListener_ = scroll_.addListener([this] { setPage(platform::ui::Animation::lerp(scrollFrom_, scrollTo_, scroll_.value())); });
  scrollStatus_ = scroll_.addStatusListener([this](platform::ui::AnimationStatus status) {
    if (status == platform::ui::AnimationStatus::completed) settle();
  });
  gestures_ = new platform::ui::GestureTracker(this);
  gestures_->setDragAxis(platform::ui::DragAxis::horizontal);
  gestures_->onTap([this](QPointF at) { tapAt(at.x()); });
  gestures_->onDragStart([this](const platform::ui::DragDetails&) {
    scroll_.stop();
    userScrolling_ = true;
  });
  gestures_->onDragUpdate([this](const platform::ui::DragDetails& d) {
    if (items_.empty()) return;
    setPage(std::clamp(page_ - d.delta.x() / slotWidth(), 0.0, static_cast<double>(items_.size() - 1)));
  });
  gestures_->onDragEnd([this](const platform::ui::DragDetails& d) {
    if (items_.empty()) return;
    // A fling carries on for about a fifth of a second's worth of its speed.
    const double target = std::round(page_ - d.velocity.x() * 0.2 / slotWidth());
    scrollTo(static_cast<int>(std::clamp(target, 0.0, static_cast<double>(items_.size() - 1))));
  });
  gestures_->onWheel([this](const platform::ui::WheelDetails& w) {
    if (items_.empty()) return;
    const double delta = std::abs(w.delta.x()) > std::abs(w.delta.y()) ? w.delta.x() : w.delta.y();
    if (delta == 0.0) return;
    const double from = scroll_.isAnimating() ? scrollTo_ : std::round(page_);
    userScrolling_ = true;
    scrollTo(static_cast<int>(std::clamp(from + (delta > 0 ? 1.0 : -1.0), 0.0, double(items_.size() - 1))));
  });
  Theme::repaintOnChange(this);
}

ValueWheel::~ValueWheel() = default;

void ValueWheel::setItems(std::vector<ValueWheelItem> items, int index, bool sameItems) {
  items_ = std::move(items);
  updateGeometry();
  if (sameItems && (index == index_ || userScrolling_)) {
    update();
    return;
  }
  jumpTo(index);
}

void ValueWheel::setWide(bool wide) {
  wide_ = wide;
  update();
}

void ValueWheel::jumpTo(int index) {
  jumping_ = true;
  scroll_.stop();
  index_ = std::clamp(index, 0, std::max(0, static_cast<int>(items_.size()) - 1));
  setPage(index_);
  jumping_ = false;
}

void ValueWheel::scrollTo(int index) {
  scrollFrom_ = page_;
  scrollTo_ = index;
  if (scrollFrom_ == scrollTo_) {
    settle();
    return;
  }
  scroll_.setValue(0.0);
  scroll_.forward();
}

void ValueWheel::setPage(double page) {
  const long before = std::lround(page_);
  page_ = page;
  if (std::lround(page_) != before && !jumping_) {
    // Swiping the wheel is a choice in itself: any open typing ends.
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
  }
  update();
}

void ValueWheel::settle() {
  userScrolling_ = false;
  if (jumping_ || items_.empty()) return;
  index_ = static_cast<int>(std::clamp(std::lround(page_), 0L, static_cast<long>(items_.size() - 1)));
  if (onSettled) onSettled(index_);
}

void ValueWheel::tapAt(double x) {
  if (items_.empty()) return;
  const double d = (x - width() / 2.0) / slotWidth();
  if (std::abs(d) < 0.5) {
    if (onCentreTap) onCentreTap();
    return;
  }
  const double target = std::clamp(std::round(page_ + d), 0.0, static_cast<double>(items_.size() - 1));
  scrollTo(static_cast<int>(target));
}

double ValueWheel::slotWidth() const { return std::max(1.0, width() * (wide_ ? kWideSlot : kNarrowSlot)); }

double ValueWheel::labelFit() {
  const Theme& theme = Theme::of(this);
  const double scale = textScaleOf(this);
  FitKey key{items_, slotWidth(), theme.baseFontSize(), scale};
  if (key == fitKey_) return fit_;
  const QFontMetricsF metrics(theme.font(kCentreFactor * scale, 800));
  double widest = 0.0;
  for (const auto& item : items_) widest = std::max(widest, metrics.horizontalAdvance(item.label));
  const double room = key.slot - 8.0;
  fit_ = widest <= 0.0 || widest <= room ? 1.0 : std::clamp(room / widest, kSideFactor / kCentreFactor, 1.0);
  fitKey_ = std::move(key);
  return fit_;
}

QSize ValueWheel::sizeHint() const {
  const Theme& theme = Theme::of(this);
  const bool sublabels = std::any_of(items_.begin(), items_.end(), [](const auto& i) { return !i.sublabel.isEmpty(); });
  const double height = theme.textSize(kCentreFactor) * 1.45 + (sublabels ? theme.textSize(0.6) * 1.4 : 0.0) + 8.0;
  return {240, static_cast<int>(std::ceil(height))};
}

void ValueWheel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const Theme& theme = Theme::of(this);
  const auto& colors = theme.colors();
  const double fit = labelFit();
  const double slot = slotWidth();
  const double scaleFactor = textScaleOf(this);
  const bool sublabels = std::any_of(items_.begin(), items_.end(), [](const auto& i) { return !i.sublabel.isEmpty(); });
  const double subHeight = sublabels ? theme.textSize(0.6) * 1.4 : 0.0;
  const double labelMid = (height() - subHeight) / 2.0;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const double d = std::abs(static_cast<double>(i) - page_);
    const double x = width() / 2.0 + (static_cast<double>(i) - page_) * slot;
    if (x < -slot || x > width() + slot) continue;
    const bool centred = d < 0.5;
    const double opacity = std::clamp(1.0 - 0.7 * d, 0.22, 1.0);
    const double scale = std::clamp(1.0 - 0.22 * d, 0.72, 1.0);
    painter.save();
    painter.setOpacity(opacity);
    painter.translate(x, labelMid);
    painter.scale(scale, scale);
    const QFont font = centred ? theme.font(kCentreFactor * fit * scaleFactor, 800)
                               : theme.font(kSideFactor * fit * scaleFactor, 600);
    painter.setFont(font);
    painter.setPen(centred ? colors.accent : colors.dimText);
    const QFontMetricsF metrics(font);
    const double w = metrics.horizontalAdvance(items_[i].label);
    painter.drawText(QPointF(-w / 2.0, (metrics.ascent() - metrics.descent()) / 2.0), items_[i].label);
    if (!items_[i].sublabel.isEmpty()) {
      const QFont small = theme.font(0.6 * scaleFactor, 700);
      const QFontMetricsF sm(small);
      const QString text = items_[i].sublabel.toUpper();
      painter.setFont(small);
      painter.setPen(colors.dimText);
      painter.drawText(QPointF(-sm.horizontalAdvance(text) / 2.0, metrics.height() / 2.0 + sm.ascent()), text);
    }
    painter.restore();
  }
}

}  // namespace orvane::common::widgets
