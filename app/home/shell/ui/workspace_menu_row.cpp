/*
 * Draws one menu row by hand on top of a plain Qt button, which supplies the click, press and
 * enabled state that paintEvent reads. Both factory functions build the same widget, an action row
 * being one whose current flag is false. The flag is set only in the constructor, so showing
 * another choice as current takes a new row.
 */
#include "home/shell/ui/workspace_menu_row.h"

#include <QPainter>
#include <algorithm>

#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::home {
namespace {

constexpr int kHorizontalPadding = 16;
constexpr int kMinimumLabelWidth = 120;

}  // namespace

WorkspaceMenuRow::WorkspaceMenuRow(const QString& label, bool current, std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent), current_(current) {
  setText(label);
  setCursor(Qt::PointingHandCursor);
  setFixedHeight(kRowHeight);
  setAccessibleName(label);
  // Calling an empty std::function throws, so a row without a callback is left unconnected.
  if (onTap) connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] { onTap(); });
}

QSize WorkspaceMenuRow::sizeHint() const {
  // The minimum keeps short labels from making a narrow row: a 90 px label counts as 120, for a
  // hint 16 + 120 + 24 + 16 = 176 wide.
  const int labelWidth = std::max(kMinimumLabelWidth, fontMetrics().horizontalAdvance(text()));
  return {kHorizontalPadding + labelWidth + kSlotWidth + kHorizontalPadding, kRowHeight};
}

void WorkspaceMenuRow::paintEvent(QPaintEvent*) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const auto& colors = theme.colors();
  QPainter painter(this);
  if (isEnabled() && (isDown() || underMouse())) painter.fillRect(rect(), colors.accentSoft);
  const QRect slot(width() - kHorizontalPadding - kSlotWidth, 0, kSlotWidth, height());
  const QRect label(kHorizontalPadding, 0, slot.left() - kHorizontalPadding, height());
  painter.setFont(theme.font());
  painter.setPen(isEnabled() ? colors.text : colors.dimText);
  painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter,
                   painter.fontMetrics().elidedText(text(), Qt::ElideRight, label.width()));
  if (current_) {
    const QPixmap check = platform::ui::materialIconPixmap("check", colors.accent, kCheckSize, devicePixelRatioF());
    // QRect::center() rounds down for even sizes, which the added 1 makes up for: a slot at x 160
    // has its center at 171, so the mark starts at 163 with 3 px free on either side.
    const QRect at(slot.center().x() - kCheckSize / 2 + 1, slot.center().y() - kCheckSize / 2 + 1, kCheckSize,
                   kCheckSize);
    painter.drawPixmap(at, check);
  }
}

WorkspaceMenuRow* workspaceMenuChoiceRow(const QString& label, bool current, std::function<void()> onTap,
                                         QWidget* parent) {
  return new WorkspaceMenuRow(label, current, std::move(onTap), parent);
}

WorkspaceMenuRow* workspaceMenuActionRow(const QString& label, std::function<void()> onTap, QWidget* parent) {
  return new WorkspaceMenuRow(label, false, std::move(onTap), parent);
}

}  // namespace orvane::home
