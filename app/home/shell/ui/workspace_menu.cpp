/*
 * Builds the workspace layout menu, opens it as a popup, and provides the round button that asks
 * for it. The menu's constructor turns the item list into rows and leaves bare gaps where the
 * groups part; paintEvent() later finds those gaps from the row positions and draws the lines. A
 * tap travels from the row through a shared callback to the popup's handler, which closes the
 * popup before it passes the action on.
 */
#include "home/shell/ui/workspace_menu.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>
#include <memory>

#include "common/l10n/message_lookup.h"
#include "home/shell/ui/workspace_menu_row.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/overlay_host.h"
#include "platform/ui/theme.h"

namespace orvane::home {
namespace {

constexpr int kMenuRadius = 12;
constexpr double kDiscOpacity = 0.54;

}  // namespace

QString workspaceText(const QWidget* context, const std::string& key) {
  // "text_map" and "text_auto" are shared words of the cards messages.
  const bool cards = key == "text_map" || key == "text_auto";
  // The two sets of messages are separate, so a key has to be looked up in the one that holds it.
  const auto messages = cards ? common::appLocalizationsOf(context) : common::appMessagesOf(context);
  return QString::fromStdString(messages->message(key));
}

WorkspaceMenu::WorkspaceMenu(const HomeWorkspaceSettings& settings, std::function<void(WorkspaceAction)> onChosen,
                             QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("workspaceMenu"));
  setMinimumWidth(kMinimumWidth);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, kMenuRadius / 2, 0, kMenuRadius / 2);
  column->setSpacing(0);
  // One callback shared by all rows: each tap handler copies only the pointer, and any state
  // inside the callback exists once.
  auto chosen = std::make_shared<std::function<void(WorkspaceAction)>>(std::move(onChosen));
  for (const WorkspaceMenuItem& item : buildWorkspaceMenuItems(settings)) {
    // An item without an action marks a group border. It becomes plain spacing with no widget, so
    // paintEvent() can recognise it only by the size of the gap.
    if (!item.action) {
      column->addSpacing(kDividerHeight);
      continue;
    }
    const QString label = workspaceText(parent != nullptr ? parent : this, item.labelKey);
    const WorkspaceAction action = *item.action;
    auto tap = [chosen, action] { (*chosen)(action); };
    WorkspaceMenuRow* row = item.choice ? workspaceMenuChoiceRow(label, item.checked, tap, this)
                                        : workspaceMenuActionRow(label, tap, this);
    row->setObjectName(QString::fromStdString(item.labelKey));
    row->setEnabled(item.enabled);
    column->addWidget(row);
  }
}

void WorkspaceMenu::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& colors = platform::ui::Theme::of(this).colors();
  QPainterPath path;
  // The half pixel inset puts the middle of the one pixel border on pixel centres; on the bare
  // rectangle half of the line would fall outside the widget.
  path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kMenuRadius, kMenuRadius);
  painter.fillPath(path, colors.surface);
  painter.setPen(colors.border);
  painter.drawPath(path);
  // The dividers between groups.
  painter.setPen(colors.border);
  // Direct children come in the order they were added, which is the rows' order from top to
  // bottom. Any other direct child widget would be measured as a row as well.
  const auto rows = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  for (int i = 1; i < rows.size(); ++i) {
    // QRect::bottom() is the last pixel inside the row, hence the 1. With one row ending at 47 and
    // the next starting at 64, the gap is 16 and the line is drawn at y 56; adjoining rows give 0
    // and are skipped.
    const int gap = rows[i]->geometry().top() - rows[i - 1]->geometry().bottom() - 1;
    if (gap < kDividerHeight) continue;
    const int y = rows[i - 1]->geometry().bottom() + 1 + gap / 2;
    painter.drawLine(0, y, width(), y);
  }
}

void openWorkspaceMenu(QWidget* anchor, const HomeWorkspaceSettings& settings,
                       std::function<void(WorkspaceAction)> onChosen) {
  platform::ui::OverlayHost* overlay = platform::ui::OverlayHost::rootOf(anchor);
  // Without an overlay no menu opens and `onChosen` is not called.
  if (overlay == nullptr) return;
  // The menu's handler needs the entry, but showPopup() returns it only once the menu exists. The
  // handler therefore shares this empty holder, which is filled at the end.
  auto entry = std::make_shared<platform::ui::OverlayEntry>();
  auto* menu = new WorkspaceMenu(
      settings,
      [entry, onChosen = std::move(onChosen)](WorkspaceAction action) {
        entry->remove();
        if (onChosen) onChosen(action);
      },
      anchor);
  *entry = overlay->showPopup(menu, anchor, Qt::BottomEdge, 4);
}

WorkspaceMenuButton::WorkspaceMenuButton(std::function<void(QWidget* anchor)> onPressed, QWidget* parent)
    : QAbstractButton(parent) {
  setObjectName(QStringLiteral("workspaceMenuButton"));
  setFixedSize(kSize, kSize);
  setCursor(Qt::PointingHandCursor);
  setToolTip(workspaceText(parent != nullptr ? parent : this, "workspace_layout"));
  // The button paints only an icon, so its tooltip text also serves as the name for assistive
  // tools.
  setAccessibleName(toolTip());
  connect(this, &QAbstractButton::clicked, this, [this, onPressed = std::move(onPressed)] {
    if (onPressed) onPressed(this);
  });
}

void WorkspaceMenuButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QColor disc(Qt::black);
  // Held down, the disc darkens from 0.54 to 0.74.
  disc.setAlphaF(static_cast<float>(isDown() ? kDiscOpacity + 0.2 : kDiscOpacity));
  painter.setPen(Qt::NoPen);
  painter.setBrush(disc);
  painter.drawEllipse(rect());
  // 42 less 8 on both sides leaves an icon of 26 px; the device pixel ratio is passed along for
  // high density screens.
  const int icon = kSize - 2 * kPadding;
  painter.drawPixmap(QRect(kPadding, kPadding, icon, icon),
                     platform::ui::materialIconPixmap("view_quilt", Qt::white, icon, devicePixelRatioF()));
}

}  // namespace orvane::home
