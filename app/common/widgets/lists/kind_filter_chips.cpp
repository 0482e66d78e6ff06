#include "common/widgets/lists/kind_filter_chips.h"

#include <QFontMetrics>
#include <QPainter>
#include <QVBoxLayout>

#include "common/widgets/lists/chip_strip.h"
#include "common/widgets/lists/segmented_count_chips.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {
namespace {

constexpr int kPadding = 10;
constexpr int kDotGap = 6;
constexpr double kRadius = 8;

}  // namespace

KindFilterChip::KindFilterChip(Content content, std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent), content_(std::move(content)) {
  setObjectName("kindFilterChip");
  setCursor(Qt::PointingHandCursor);
  setAccessibleName(content_.count ? content_.label + " " + countText() : content_.label);
  platform::ui::Theme::repaintOnChange(this);
  connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
    if (onTap) onTap();
  });
}

QString KindFilterChip::countText() const { return content_.count ? chipCountText(*content_.count) : QString(); }

QFont KindFilterChip::chipFont() const { return platform::ui::Theme::of(this).font(0.85, 500); }

QSize KindFilterChip::sizeHint() const {
  const QFontMetrics metrics(chipFont());
  int width = 2 * kPadding + metrics.horizontalAdvance(content_.label);
  if (content_.count) width += metrics.horizontalAdvance(" " + countText());
  if (content_.dotColor) width += kDotSize + kDotGap;
  return {width, kHeight};
}

void KindFilterChip::paintEvent(QPaintEvent*) {
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(content_.selected ? colors.accent : colors.border, 1));
  painter.setBrush(content_.selected ? colors.accentSoft : QColor(Qt::transparent));
  painter.drawRoundedRect(box, kRadius, kRadius);
  double x = kPadding;
  if (content_.dotColor) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(*content_.dotColor);
    painter.drawEllipse(QRectF(x, (height() - kDotSize) / 2.0, kDotSize, kDotSize));
    x += kDotSize + kDotGap;
  }
  const QFont font = chipFont();
  const QFontMetrics metrics(font);
  painter.setFont(font);
  painter.setPen(content_.selected ? colors.accent : colors.text);
  const QRectF line(x, 0, width() - x, height());
  painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, content_.label);
  if (content_.count) {
    painter.setPen(colors.dimText);
    painter.drawText(line.adjusted(metrics.horizontalAdvance(content_.label), 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     " " + countText());
  }
}

KindFilterChips::KindFilterChips(std::vector<Chip> chips, int selected, std::function<void(int index)> onSelected,
                                 std::vector<QWidget*> extraChips, QWidget* parent)
    : QWidget(parent) {
  setObjectName("kindFilterChips");
  std::vector<QWidget*> items;
  for (int i = 0; i < static_cast<int>(chips.size()); ++i) {
    Chip& chip = chips[static_cast<std::size_t>(i)];
    auto* view = new KindFilterChip({.label = std::move(chip.label),
                                     .count = chip.count,
                                     .dotColor = chip.dotColor,
                                     .selected = i == selected},
                                    [onSelected, i] {
                                      if (onSelected) onSelected(i);
                                    });
    chips_.push_back(view);
    items.push_back(view);
  }
  items.insert(items.end(), extraChips.begin(), extraChips.end());
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  strip_ = new ChipStrip({}, this);
  strip_->setGap(kGap);
  strip_->setItems(std::move(items));
  column->addWidget(strip_);
}

}  // namespace orvane::common::widgets
