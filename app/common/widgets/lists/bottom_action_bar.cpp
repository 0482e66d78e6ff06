#include "common/widgets/lists/bottom_action_bar.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>

#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {
namespace {

constexpr int kIconSize = 22;
constexpr double kDisabledOpacity = 0.45;

}  // namespace

BottomActionBar::BottomActionBar(std::vector<BottomAction> actions, QWidget* parent) : QWidget(parent) {
  setObjectName("bottomActionBar");
  const platform::ui::Theme& theme = platform::ui::Theme::of(parent);
  const platform::ui::ThemeColors& colors = theme.colors();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(8, 7, 8, 6);
  row->setSpacing(0);
  for (BottomAction& action : actions) {
    const bool enabled = static_cast<bool>(action.action);
    QColor tint = !enabled ? platform::ui::withAlpha(colors.dimText, kDisabledOpacity)
                           : (action.destructive ? colors.statusBad : colors.text);
    auto* cell = new QToolButton(this);
    cell->setObjectName("bottomActionCell");
    cell->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    cell->setAutoRaise(true);
    cell->setText(action.label);
    cell->setFont(theme.font(0.85, 400));
    cell->setIcon(QIcon(platform::ui::materialIconPixmap(action.icon, tint, kIconSize, devicePixelRatioF())));
    cell->setIconSize({kIconSize, kIconSize});
    cell->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    cell->setStyleSheet(QStringLiteral("QToolButton{color:%1;border:none;border-radius:12px;padding:8px 4px;}")
                            .arg(tint.name(QColor::HexArgb)));
    cell->setEnabled(enabled);
    if (enabled) connect(cell, &QToolButton::clicked, this, std::move(action.action));
    row->addWidget(cell, 1);
  }
}

void BottomActionBar::paintEvent(QPaintEvent*) {
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  QPainter painter(this);
  painter.fillRect(rect(), colors.surface);
  painter.fillRect(QRect(0, 0, width(), 1), colors.border);
}

}  // namespace orvane::common::widgets
