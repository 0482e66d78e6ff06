#pragma once

#include <QWidget>

#include <memory>


class QLabel;
class QPushButton;
class QToolButton;

namespace orvane::user_data {

// The "Notification Check" card: a header that expands and collapses it and
// the check button. Automatic checks need the HarmonyOS host, so here the
// button stays disabled and the expanded card says that checks are
// unavailable; the child (the plan notice status line) is not shown.
class NotificationCheckPanel : public QWidget {
 public:
  explicit NotificationCheckPanel(QWidget* child, QWidget* parent = nullptr);
  ~NotificationCheckPanel() override;

  bool expanded() const { return expanded_; }
  void setExpanded(bool expanded);
  QPushButton* checkButton() const { return check_; }

 private:
  bool expanded_ = false;
  bool checking_ = false;
  QToolButton* toggle_ = nullptr;
  QPushButton* check_ = nullptr;
  QLabel* summary_ = nullptr;
  QWidget* child_ = nullptr;
};

}  // namespace orvane::user_data
