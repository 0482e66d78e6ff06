#pragma once

#include <QFrame>
#include <QTimer>
#include <functional>
#include <vector>

#include "user_data/landmark_plans/core/server_plan.h"

namespace orvane::user_data {

class DigitBadge;

// A landmark list row: rounded, highlighted while selected, answering a tap
// and a long press (500 ms).
class ServerPlanRowFrame : public QFrame {
 public:
  ServerPlanRowFrame(std::function<void()> onTap, std::function<void()> onLongPress, bool selected,
                     QWidget* parent = nullptr);

  bool isSelected() const { return selected_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  std::function<void()> onTap_;
  std::function<void()> onLongPress_;
  bool selected_ = false;
  bool longPressed_ = false;
  QTimer longPress_;
};

// The row of one landmark on the landmark plan list: the model picture (or
// the given leading view, the check box while selecting), the plan's name,
// the first shot's time with its body icon ("Next" when the row stands for
// several shots), the popular badge from a popularity of 50, and the number
// of shots, which taps like the row unless a leading view was given.
class ServerPlanRow : public ServerPlanRowFrame {
 public:
  ServerPlanRow(const ServerPlanShotItem& first, int shotCount, std::function<void()> onTap,
                std::function<void()> onLongPress, QWidget* leading, bool selected, QWidget* parent = nullptr);

  int shotCount() const { return shotCount_; }
  DigitBadge* countChip() const { return count_; }

 private:
  int shotCount_ = 0;
  DigitBadge* count_ = nullptr;
};

// The row of one shot on a landmark's shots page: the leading view, the
// text lines (the first as title), and the popular badge from 50.
class ServerPlanShotRowView : public ServerPlanRowFrame {
 public:
  ServerPlanShotRowView(QWidget* leading, std::vector<QWidget*> lines, std::int64_t popularity,
                        std::function<void()> onTap, std::function<void()> onLongPress, bool selected,
                        QWidget* parent = nullptr);
};

}  // namespace orvane::user_data
