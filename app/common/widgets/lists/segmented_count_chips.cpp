/*
 * Draws a bar of equal-width chips and reports the index of the one tapped. SegmentedCountChips
 * keeps the chip data and makes CountChip widgets from it in rebuild(), all in the wide or all in
 * the compact form, as needsCompact() decides from the box's inner width. A resize rebuilds them
 * only when that decision changes. A tap only calls onSelected_: the selected index stays as
 * constructed, so showing another selection takes a new bar.
 */
#include "common/widgets/lists/segmented_count_chips.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "common/widgets/controls/layout_clearing.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {
namespace {

// Room each chip keeps beside its text.
constexpr int kChipTextInset = 12;
constexpr int kBoxRadius = 14;
constexpr int kBoxPadding = 4;

QString colour(const QColor& c) { return c.name(QColor::HexArgb); }

// A chip's label is a pixel larger than its count: 0.85 × base + 1.
QFont chipLabelFont(const platform::ui::Theme& theme, int weight) {
  // The font takes a factor of the base size, so one pixel is 1 / base: with a base of 16 the
  // label gets 0.9125 × 16 = 14.6 against 13.6 for the count.
  return theme.font(0.85 + 1.0 / theme.baseFontSize(), weight);
}

}  // namespace

QString chipCountText(int count) { return QLocale().toString(count); }

CountChip::CountChip(QString label, std::optional<int> count, bool compact, bool selected,
                     std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), compact_(compact), selected_(selected), onTap_(std::move(onTap)) {
  setObjectName("countChip");
  setCursor(Qt::PointingHandCursor);
  const platform::ui::Theme& theme = platform::ui::Theme::of(parent);
  const platform::ui::ThemeColors& colors = theme.colors();
  // The cast gives both branches a common type, as the two layout classes do not convert to each
  // other.
  QBoxLayout* layout = compact ? static_cast<QBoxLayout*>(new QVBoxLayout(this)) : new QHBoxLayout(this);
  layout->setContentsMargins(6, 8, 6, 8);
  layout->setSpacing(compact ? 0 : 4);
  // This stretch and the equal one at the end keep the texts centred in the chip, whichever way
  // the layout runs.
  layout->addStretch(1);
  label_ = new QLabel(label, this);
  label_->setObjectName("countChipLabel");
  label_->setFont(chipLabelFont(theme, selected ? 600 : 400));
  label_->setAlignment(Qt::AlignCenter);
  label_->setStyleSheet(QStringLiteral("color:%1;").arg(colour(selected ? colors.text : colors.dimText)));
  layout->addWidget(label_, 0, Qt::AlignCenter);
  if (count) {
    count_ = new QLabel(chipCountText(*count), this);
    count_->setObjectName("countChipCount");
    // The fonts in use draw their digits at one width (tabular figures).
    count_->setFont(theme.font(0.85, 600));
    count_->setStyleSheet(QStringLiteral("color:%1;").arg(colour(selected ? colors.accent : colors.dimText)));
    layout->addWidget(count_, 0, Qt::AlignCenter);
  }
  layout->addStretch(1);
}

void CountChip::mouseReleaseEvent(QMouseEvent* event) {
  QWidget::mouseReleaseEvent(event);
  // A release outside the chip is ignored, so dragging off it cancels the tap.
  if (rect().contains(event->position().toPoint()) && onTap_) onTap_();
}

void CountChip::paintEvent(QPaintEvent*) {
  // An unselected chip paints no background, and the surface of the box shows through.
  if (!selected_) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(platform::ui::Theme::of(this).colors().surfaceAlt);
  painter.drawRoundedRect(rect(), 10, 10);
}

SegmentedCountChips::SegmentedCountChips(std::vector<Chip> chips, int selected,
                                         std::function<void(int index)> onSelected, QMargins outerPadding,
                                         QWidget* parent)
    : QWidget(parent), chips_(std::move(chips)), selected_(selected), onSelected_(std::move(onSelected)) {
  setObjectName("segmentedCountChips");
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(outerPadding);
  box_ = new QWidget(this);
  box_->setObjectName("segmentedCountChipsBox");
  box_->setAttribute(Qt::WA_StyledBackground);
  // The selector names the box, so the background and radius do not pass down to the chips inside
  // it.
  box_->setStyleSheet(QStringLiteral("#segmentedCountChipsBox{background:%1;border-radius:%2px;}")
                          .arg(colour(platform::ui::Theme::of(parent).colors().surface))
                          .arg(kBoxRadius));
  row_ = new QHBoxLayout(box_);
  row_->setContentsMargins(kBoxPadding, kBoxPadding, kBoxPadding, kBoxPadding);
  row_->setSpacing(0);
  outer->addWidget(box_);
  // The box may not have its final width yet; resizeEvent() checks the form again once it has.
  rebuild();
}

// Measures each label at weight 600, the selected weight, so the form does not depend on which
// chip is selected. Two spaces stand for the gap before the count. With an inner width of 292 and
// three chips, each has 292 / 3 = 97, less 12, so 85 for its text: one chip needing 86 makes the
// whole bar compact. Chips without a count are not measured, and a width of 0 or less counts as
// wide.
bool SegmentedCountChips::needsCompact(int width) const {
  if (chips_.empty() || width <= 0) return false;
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const QFontMetrics labelMetrics(chipLabelFont(theme, 600));
  const QFontMetrics countMetrics(theme.font(0.85, 600));
  const int textWidth = width / static_cast<int>(chips_.size()) - kChipTextInset;
  for (const Chip& chip : chips_) {
    if (!chip.count) continue;
    const int wide = labelMetrics.horizontalAdvance(chip.label + "  ") +
                     countMetrics.horizontalAdvance(chipCountText(*chip.count));
    if (wide > textWidth) return true;
  }
  return false;
}

void SegmentedCountChips::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (needsCompact(box_->width() - 2 * kBoxPadding) != compact_.value_or(false)) rebuild();
}

// Replaces every chip widget, so pointers taken earlier from chips() must not be used after a
// resize.
void SegmentedCountChips::rebuild() {
  compact_ = needsCompact(box_->width() - 2 * kBoxPadding);
  clearLayout(row_);
  chipViews_.clear();
  for (int i = 0; i < static_cast<int>(chips_.size()); ++i) {
    const Chip& chip = chips_[static_cast<std::size_t>(i)];
    // The index is captured by value, so each chip reports its own position.
    auto* view = new CountChip(chip.label, chip.count, *compact_, i == selected_,
                               [this, i] {
                                 if (onSelected_) onSelected_(i);
                               },
                               box_);
    row_->addWidget(view, 1);
    chipViews_.push_back(view);
  }
}

}  // namespace orvane::common::widgets
