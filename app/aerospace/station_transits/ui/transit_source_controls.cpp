#include "aerospace/station_transits/ui/transit_source_controls.h"

#include <QMouseEvent>
#include <QPainter>

#include "common/format/body_names.h"
#include "common/format/view_format_context.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {

namespace {

constexpr int kDot = 9;
constexpr int kChipPadX = 10;
constexpr int kChipGap = 4;
constexpr int kRowPad = 4;
constexpr int kChipHeight = 28;

QFont chipFont(const QWidget* view) {
  // 0.85 of the theme's body size, whose default is 14.
  return platform::ui::Theme::of(view).font(0.85, 800);
}

}  // namespace

QString TransitTargetsPill::labelFor(const QWidget* context, const std::vector<TransitTarget>& targets) {
  const common::FormatContext format = common::formatContextOf(context);
  QStringList names;
  for (TransitTarget target : targets) {
    names << QString::fromStdString(common::localizedBodyName(format, transitTargetLabel(target)));
  }
  return names.join(QStringLiteral(" / "));
}

TransitTargetsPill::TransitTargetsPill(const std::vector<TransitTarget>& targets, std::function<void()> onTap,
                                       QWidget* parent)
    : common::DropdownPill(
          {.label = labelFor(parent, targets), .onTap = std::move(onTap), .leadingIcon = std::string("star")}, parent) {
}

SourceChipRow::SourceChipRow(std::vector<QString> labels, std::vector<QColor> colours, int selected,
                             std::function<void(int)> onSelect, QWidget* parent)
    : QWidget(parent),
      labels_(std::move(labels)),
      colours_(std::move(colours)),
      selected_(selected),
      onSelect_(std::move(onSelect)) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setCursor(Qt::PointingHandCursor);
}

QRect SourceChipRow::chipRect(int index) const {
  const QFontMetrics metrics(chipFont(this));
  int x = kRowPad;
  for (int i = 0; i < chipCount(); ++i) {
    const int width = kChipPadX * 2 + kDot + 6 + metrics.horizontalAdvance(labels_[static_cast<std::size_t>(i)]);
    if (i == index) return QRect(x, kRowPad, width, kChipHeight);
    x += width + kChipGap;
  }
  return {};
}

QSize SourceChipRow::sizeHint() const {
  const QRect last = chipRect(chipCount() - 1);
  return QSize(last.right() + 1 + kRowPad, kChipHeight + 2 * kRowPad);
}

void SourceChipRow::paintEvent(QPaintEvent*) {
  const auto& colours = platform::ui::Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(colours.border, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(QRectF(0.5, 0.5, sizeHint().width() - 1, height() - 1), 12, 12);
  painter.setFont(chipFont(this));
  for (int i = 0; i < chipCount(); ++i) {
    const QRect chip = chipRect(i);
    const bool chosen = i == selected_;
    if (chosen) {
      QColor fill = colours.accent;
      fill.setAlphaF(0.14);
      painter.setPen(Qt::NoPen);
      painter.setBrush(fill);
      painter.drawRoundedRect(chip, 10, 10);
    }
    const QColor dot = i < static_cast<int>(colours_.size()) ? colours_[static_cast<std::size_t>(i)] : colours.dimText;
    painter.setPen(Qt::NoPen);
    painter.setBrush(dot);
    painter.drawEllipse(QRectF(chip.left() + kChipPadX, chip.center().y() - kDot / 2.0, kDot, kDot));
    painter.setPen(chosen ? colours.accent : colours.dimText);
    painter.drawText(chip.adjusted(kChipPadX + kDot + 6, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                     labels_[static_cast<std::size_t>(i)]);
  }
}

void SourceChipRow::mousePressEvent(QMouseEvent* event) { event->accept(); }

void SourceChipRow::mouseReleaseEvent(QMouseEvent* event) {
  for (int i = 0; i < chipCount(); ++i) {
    if (!chipRect(i).contains(event->position().toPoint())) continue;
    if (onSelect_) onSelect_(i);
    return;
  }
}

}  // namespace orvane::aerospace
