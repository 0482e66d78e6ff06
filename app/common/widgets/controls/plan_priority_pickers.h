#pragma once

#include <qcoro/qcorotask.h>

#include <QAbstractButton>
#include <QColor>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QToolButton;

namespace orvane::common::inline widgets {

// The views that read and set a saved shot's priority (0 none, 1 to 3).

// The priority's label: the message of priorityLabelKey ("No Priority" for
// any value outside 1..3).
QString planPriorityLabel(const QWidget* context, int priority);

// The colour of a priority: statusGood from 3 on, statusCaution for 2,
// dimText below (the plan pins of the map use the same roles).
QColor planPriorityColor(const QWidget* context, int priority);

// The star row of a shot's editor: three star buttons, each with the label of
// its priority as tooltip, lit in the colour of the current priority up to
// it; then the current label. Pressing the lit top star clears the priority,
// any other star sets its own.
class PlanPriorityStars : public QWidget {
 public:
  PlanPriorityStars(int priority, std::function<void(int)> onChange, QWidget* parent = nullptr);

  int priority() const { return priority_; }
  // A new priority from the owner; no callback.
  void setPriority(int priority);
  QToolButton* star(int n) const { return stars_.at(static_cast<std::size_t>(n - 1)); }
  QLabel* label() const { return label_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void restyle();

  int priority_;
  std::function<void(int)> onChange_;
  std::vector<QToolButton*> stars_;
  QLabel* label_ = nullptr;
};

// One row of the priority list: the priority's badge in a 48-wide slot
// (empty for 0), its label (semi-bold in the accent colour when selected) and
// a check mark at the end when selected. The whole row is tappable.
class PlanPriorityRow : public QAbstractButton {
 public:
  PlanPriorityRow(int priority, bool selected, std::function<void()> onTap, QWidget* parent = nullptr);

  int priority() const { return priority_; }
  bool selected() const { return selected_; }
  QLabel* label() const { return label_; }
  QLabel* check() const { return check_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  int priority_;
  bool selected_;
  QLabel* label_ = nullptr;
  QLabel* check_ = nullptr;
};

// The content of the priority sheet: the title "Priority" and one row for
// each priority from 3 down to 0, the current one selected. Tapping a row
// calls onPick with its priority.
class PlanPriorityList : public QWidget {
 public:
  PlanPriorityList(int priority, std::function<void(int)> onPick, QWidget* parent = nullptr);

  const std::vector<PlanPriorityRow*>& rows() const { return rows_; }
  QLabel* title() const { return title_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLabel* title_ = nullptr;
  std::vector<PlanPriorityRow*> rows_;
};

// Shows PlanPriorityList in a bottom sheet over `context`; completes with the
// picked priority, or none when the sheet is dismissed.
QCoro::Task<std::optional<int>> showPlanPriorityList(const QWidget* context, int priority);

}  // namespace orvane::common::widgets
