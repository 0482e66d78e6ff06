#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "base/date_time.h"

class QLabel;
class QPushButton;

namespace orvane::user_data {

// The date row of a reminder editor: a tappable 52 px row with the event icon
// and the chosen date with its weekday, or "Next occurrence (no date)" in the
// muted colour while none is chosen. With a date, a clear button ("Reset")
// follows it. A tap on the row asks for a date (`pick`), the clear button
// removes it (`clear`); the editor then shows its new date with setDate.
class ReminderDateRow : public QWidget {
 public:
  ReminderDateRow(std::function<void()> pick, std::function<void()> clear, QWidget* parent = nullptr);

  // The date shown (its calendar day), or none.
  void setDate(const std::optional<base::DateTime>& date);

  QLabel* dateLabel() const { return date_; }
  // Shown only while a date is set.
  QPushButton* clearButton() const { return clear_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void()> pick_;
  QLabel* date_ = nullptr;
  QPushButton* clear_ = nullptr;
  bool pressed_ = false;
};

}  // namespace orvane::user_data
