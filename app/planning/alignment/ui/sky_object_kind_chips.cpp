/*
 * Builds a sideways scrolling strip of pill-shaped buttons, one for each label. The strip's
 * constructor makes the chips once, marks the one at the selected index and gives each a callback
 * that reports its own index. A chip paints itself from the theme and the flag it got when built.
 * A tap only reports and leaves that flag alone, so the owner has to build a new strip to show
 * another selection.
 */
#include "planning/alignment/ui/sky_object_kind_chips.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>

#include "platform/ui/theme.h"

namespace orvane::planning {

namespace {
constexpr int kChipHeight = 32;
constexpr int kChipPadding = 14;
constexpr int kGap = 8;
constexpr double kSelectedTint = 0.18;
}  // namespace

SkyObjectKindChip::SkyObjectKindChip(const QString& label, bool selected, std::function<void()> onTap,
                                     QWidget* parent)
    : QAbstractButton(parent), selected_(selected) {
  setText(label);
  setCursor(Qt::PointingHandCursor);
  connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
    if (onTap) onTap();
  });
}

QSize SkyObjectKindChip::sizeHint() const {
  // Must be the font that paintEvent draws with, or the label no longer fits the measured width.
  const QFontMetrics metrics(platform::ui::Theme::of(this).font(0.95, 500));
  return {metrics.horizontalAdvance(text()) + 2 * kChipPadding, kChipHeight};
}

void SkyObjectKindChip::paintEvent(QPaintEvent* /*event*/) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const platform::ui::ThemeColors& colors = theme.colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(selected_ ? colors.accent : colors.border, 1));
  painter.setBrush(selected_ ? platform::ui::withAlpha(colors.accent, kSelectedTint) : QColor(Qt::transparent));
  // A radius of half the height makes the ends full half circles: a chip 32 px high has a box of
  // 31 and a radius of 15.5.
  painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
  painter.setFont(theme.font(0.95, 500));
  painter.setPen(selected_ ? colors.accent : colors.text);
  painter.drawText(box, Qt::AlignCenter, text());
}

SkyObjectKindChips::SkyObjectKindChips(const std::vector<QString>& labels, int selected,
                                       std::function<void(int)> onTap, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("skyObjectKindChips"));
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  // Lets the content widen to the viewport, which gives the stretch after the chips room to fill.
  scroll->setWidgetResizable(true);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);  // the wheel scrolls it
  scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
  auto* content = new QWidget(scroll);
  content->setObjectName(QStringLiteral("chipRow"));
  // The id selector keeps the rule on this widget; a bare declaration would pass down to the chips
  // inside it.
  content->setStyleSheet(QStringLiteral("#chipRow{background:transparent;}"));
  auto* row = new QHBoxLayout(content);
  row->setContentsMargins(12, 4, 12, 4);
  row->setSpacing(kGap);
  for (std::size_t i = 0; i < labels.size(); ++i) {
    // An index outside the list, such as -1, leaves no chip selected. The callback is copied into
    // each chip, not moved, because all of them need it.
    auto* chip = new SkyObjectKindChip(labels[i], static_cast<int>(i) == selected, [onTap, i] {
      if (onTap) onTap(static_cast<int>(i));
    }, content);
    row->addWidget(chip);
    chips_.push_back(chip);
  }
  // Takes up the spare width, so a few chips stay together at the left instead of spreading out.
  row->addStretch(1);
  scroll->setWidget(content);
  scroll->viewport()->setAutoFillBackground(false);
  outer->addWidget(scroll);
  // 32 + 8 = 40, which is the chip height plus the row's margins of 4 above and below; change them
  // together.
  setFixedHeight(kChipHeight + 8);
}

}  // namespace orvane::planning
