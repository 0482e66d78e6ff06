/*
 * Draws one of the two history buttons and turns a tap into an undo or redo request. The button
 * keeps no copy of the history: its opacity, its tooltip and the outcome of a tap read the undo or
 * redo list afresh, so a change in the history only has to schedule a repaint. The step itself is
 * carried out behind sceneHistoryActionsPort, whose callbacks are tested before each call.
 */
#include "map/overlays/map_chrome/ui/scene_history_button.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include "common/l10n/view_message.h"
#include "map/overlays/map_chrome/history_labels.h"
#include "map/overlays/map_chrome/ports.h"
#include "platform/ui/material_icons.h"

namespace orvane::map {

SceneHistoryButton::SceneHistoryButton(bool undo, QColor iconColour, QWidget* parent, user_data::SceneHistory& history)
    : QAbstractButton(parent), undo_(undo), iconColour_(iconColour), history_(history) {
  setFixedSize(42, 42);
  setCursor(Qt::PointingHandCursor);
  connect(this, &QAbstractButton::clicked, this, [this] { onTap(); });
  // The callback captures this, so it must not run once the button is gone.
  historyListener_ = history_.addListener([this] { follow(); });
  follow();
}

bool SceneHistoryButton::available() const {
  return undo_ ? !history_.undoEntries.empty() : !history_.redoEntries.empty();
}

void SceneHistoryButton::follow() { update(); }

QString SceneHistoryButton::toolTipText() const {
  const auto& entries = undo_ ? history_.undoEntries : history_.redoEntries;
  if (entries.empty()) return common::viewMessage(this, undo_ ? "text_undo" : "hist_redo");
  // The newest step stands at the back of the list; back() relies on the check for an empty list
  // above.
  const QString label = common::viewMessage(this, historyLabelKey(entries.back().kind));
  return common::viewMessage(this, undo_ ? "hist_undo_of" : "hist_redo_of",
                             {{"label", common::MessageArgument(label.toStdString())}});
}

bool SceneHistoryButton::event(QEvent* event) {
  // Looked up when shown: the step named is the one a tap would take back now.
  if (event->type() == QEvent::ToolTip) {
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), toolTipText(), this);
    return true;
  }
  return QAbstractButton::event(event);
}

void SceneHistoryButton::onTap() {
  const auto& port = sceneHistoryActionsPort.get();
  // A dimmed button is not disabled, so its taps arrive here too and have to be told apart.
  if (available()) {
    if (port.undoOrRedoFromButton) port.undoOrRedoFromButton(this, undo_);
  } else if (port.showControlsBriefly) {
    port.showControlsBriefly();
  }
}

void SceneHistoryButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (isDown() || underMouse()) {
    // Painted before the opacity drops, so a dimmed button highlights as strongly as a live one.
    QColor highlight = iconColour_;
    highlight.setAlphaF(0.1f);
    p.setPen(Qt::NoPen);
    p.setBrush(highlight);
    p.drawRoundedRect(rect(), 8, 8);
  }
  p.setOpacity(available() ? 1.0 : 0.4);
  platform::ui::paintMaterialIcon(p, QRectF(rect()), undo_ ? "undo" : "redo", iconColour_, 20);
}

}  // namespace orvane::map
