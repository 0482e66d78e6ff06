#pragma once

#include <QAbstractButton>
#include <functional>

namespace orvane::home {

// A row of the workspace layout menu, 48 high: its label left-aligned over
// the free width, then a 24 wide slot. A choice row shows an 18 px check mark
// in the slot while it is the current choice; an action row leaves it empty.
class WorkspaceMenuRow : public QAbstractButton {
 public:
  static constexpr int kRowHeight = 48;
  static constexpr int kSlotWidth = 24;
  static constexpr int kCheckSize = 18;

  WorkspaceMenuRow(const QString& label, bool current, std::function<void()> onTap, QWidget* parent = nullptr);

  // Whether the row shows the check mark of the current choice.
  bool isCurrent() const { return current_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool current_;
};

// The row of one choice (a presentation, an arrangement, where the date-time
// panel goes), checked when it is the current one.
WorkspaceMenuRow* workspaceMenuChoiceRow(const QString& label, bool current, std::function<void()> onTap,
                                         QWidget* parent = nullptr);
// The row of an action (swap, maximize, restore, reset).
WorkspaceMenuRow* workspaceMenuActionRow(const QString& label, std::function<void()> onTap, QWidget* parent = nullptr);

}  // namespace orvane::home
