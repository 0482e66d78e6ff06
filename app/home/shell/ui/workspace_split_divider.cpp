/*
 * Draws the bar between two panes and turns drags, double taps and accessible slider actions on it
 * into calls of the move, commit and reset functions of a WorkspaceDivider. workspaceDividerFor
 * binds those functions to the workspace state and to a copy of the layout. The widget keeps no
 * fraction beyond that description, so its position and value text follow a move only after
 * setDivider brings a description of the new layout.
 */
#include "home/shell/workspace_pane_geometry.h"
#include "home/shell/ui/workspace_split_divider.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>

#include "home/shell/core/workspace_divider_values.h"
#include "home/shell/home_workspace_state.h"
#include "home/shell/workspace_pane_commands.h"
#include "platform/ui/gesture_tracker.h"
#include "platform/ui/theme.h"

namespace orvane::home {
namespace {

constexpr double kFillOpacity = 0.7;

// The divider as an adjustable slider for assistive technology.
class AccessibleSplitDivider : public QAccessibleWidget {
 public:
  explicit AccessibleSplitDivider(WorkspaceSplitDivider* divider) : QAccessibleWidget(divider, QAccessible::Slider) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) return QString::fromStdString(divider()->valueText());
    return QAccessibleWidget::text(kind);
  }
  QStringList actionNames() const override { return {increaseAction(), decreaseAction()}; }
  QString localizedActionDescription(const QString& name) const override {
    if (name == increaseAction()) return QString::fromStdString(divider()->increasedValueText());
    if (name == decreaseAction()) return QString::fromStdString(divider()->decreasedValueText());
    return QAccessibleWidget::localizedActionDescription(name);
  }
  void doAction(const QString& name) override {
    if (name == increaseAction()) {
      divider()->increase();
    } else if (name == decreaseAction()) {
      divider()->decrease();
    }
  }

 private:
  WorkspaceSplitDivider* divider() const { return static_cast<WorkspaceSplitDivider*>(widget()); }
};

// Qt asks installed factories about objects of other classes too; null for those leaves them to
// the next factory.
QAccessibleInterface* accessibleDividerFactory(const QString&, QObject* object) {
  auto* divider = dynamic_cast<WorkspaceSplitDivider*>(object);
  return divider ? new AccessibleSplitDivider(divider) : nullptr;
}

}  // namespace

// The functions hold `layout` by value, so they outlast the caller's object, but `state` only by
// reference. The pane order is read once here for mapFirst, while dragWorkspaceDivider reads it
// from the state at each move.
std::optional<WorkspaceDivider> workspaceDividerFor(const WorkspaceLayout& layout, HomeWorkspaceState& state) {
  if (!layout.dividerRect || !layout.axis) return std::nullopt;
  const WorkspaceAxis axis = *layout.axis;
  return WorkspaceDivider{
      .rect = *layout.dividerRect,
      .axis = axis,
      .mapFirst = state.settings().paneOrder == WorkspacePaneOrder::mapFirst,
      .fraction = layout.mapFraction.value_or(0.5),
      .move = [&state, layout](double distance) { dragWorkspaceDivider(state, layout, distance); },
      .commit = [&state, layout] { commitWorkspaceDivider(state, layout); },
      .reset = [&state, layout] { resetWorkspaceDivider(state, layout); },
  };
}

WorkspaceSplitDivider::WorkspaceSplitDivider(WorkspaceDivider divider, QWidget* parent)
    : QWidget(parent), gestures_(new platform::ui::GestureTracker(this)) {
  setObjectName(QStringLiteral("workspaceSplitDivider"));
  // A static initializer runs once per process, so further dividers do not install the factory
  // again.
  static const bool factoryInstalled = [] {
    QAccessible::installFactory(&accessibleDividerFactory);
    return true;
  }();
  (void)factoryInstalled;
  gestures_->onDragUpdate([this](const platform::ui::DragDetails& drag) {
    if (divider_.move) divider_.move(divider_.axis == WorkspaceAxis::horizontal ? drag.delta.x() : drag.delta.y());
  });
  gestures_->onDragEnd([this](const platform::ui::DragDetails&) {
    if (divider_.commit) divider_.commit();
  });
  gestures_->onDoubleTap([this](QPointF) {
    if (divider_.reset) divider_.reset();
  });
  setDivider(std::move(divider));
}

// Sets everything that depends on the axis or fraction together, so a layout that goes from side
// by side to stacked also changes the cursor and the drag direction.
void WorkspaceSplitDivider::setDivider(WorkspaceDivider divider) {
  divider_ = std::move(divider);
  setGeometry(toQRect(divider_.rect));
  const bool sideBySide = divider_.axis == WorkspaceAxis::horizontal;
  setCursor(sideBySide ? Qt::SplitHCursor : Qt::SplitVCursor);
  gestures_->setDragAxis(sideBySide ? platform::ui::DragAxis::horizontal : platform::ui::DragAxis::vertical);
  setAccessibleDescription(QString::fromStdString(valueText()));
  update();
}

std::string WorkspaceSplitDivider::valueText() const { return dividerValueText(divider_.fraction); }
std::string WorkspaceSplitDivider::increasedValueText() const { return dividerSteppedValueText(divider_.fraction, 1); }
std::string WorkspaceSplitDivider::decreasedValueText() const {
  return dividerSteppedValueText(divider_.fraction, -1);
}

// Toward the second pane enlarges the map pane when the map comes first.
void WorkspaceSplitDivider::increase() { step(divider_.mapFirst ? kAccessibleStep : -kAccessibleStep); }
// The mirror of increase: with the viewfinder first, the divider moves toward the second pane,
// which is the map, and so shrinks it.
void WorkspaceSplitDivider::decrease() { step(divider_.mapFirst ? -kAccessibleStep : kAccessibleStep); }

// The move must come first: commit stores the fraction the state holds at that moment, so the
// other order would store the old one. With the map first and panes of 600 px each, an increase
// asks for 24 / 1200 = 0.02 more.
void WorkspaceSplitDivider::step(double distance) {
  if (divider_.move) divider_.move(distance);
  if (divider_.commit) divider_.commit();
}

void WorkspaceSplitDivider::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The theme has no outline-variant role: its border colour stands in.
  QColor fill = platform::ui::Theme::of(this).colors().border;
  fill.setAlphaF(static_cast<float>(kFillOpacity));
  painter.fillRect(rect(), fill);
}

}  // namespace orvane::home
