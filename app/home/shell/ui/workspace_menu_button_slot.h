#pragma once

#include <QPointer>
#include <QWidget>

namespace orvane::home {

// The place of the workspace layout menu button in a pane's controls: a
// 42 × 42 box holding the button of the enclosing home workspace, with
// `bottomGap` pixels below it; no size at all outside a home workspace or
// while the workspace offers no layout menu. Looks the workspace up once it
// is parented and whenever it is shown.
class WorkspaceMenuButtonSlot : public QWidget {
 public:
  static constexpr int kButtonSize = 42;

  explicit WorkspaceMenuButtonSlot(int bottomGap, QWidget* parent = nullptr);

  // Looks the workspace up again (after it changed whether it offers the menu).
  void refresh();
  // The button shown, or null.
  QWidget* button() const { return button_; }

 protected:
  bool event(QEvent* event) override;

 private:
  int bottomGap_;
  QPointer<QWidget> button_;
};

}  // namespace orvane::home
