#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "base/duration.h"

class QPushButton;

namespace orvane::aerospace {

// A checklist: one row per item with a check-circle outline, the text and,
// after 8 px, its trailing view (owned by the list) when it has one.
struct ChecklistItem {
  QString text;
  QWidget* trailing = nullptr;
};
class ChecklistView : public QWidget {
 public:
  explicit ChecklistView(std::vector<ChecklistItem> items, QWidget* parent = nullptr);
};

// What a timed capture button runs: the capture's start and stop, how long
// it lasts, whether the device is busy (asked at each press), and the
// button's idle and capturing labels.
struct TimedCaptureParams {
  std::function<QCoro::Task<>()> start{};
  std::function<QCoro::Task<>()> stop{};
  base::Duration captureDuration{};
  std::function<bool()> deviceBusy{};
  QString label{};
  QString capturingLabel{};
};

// A button for one capture of a set length (the test shot of a pass): a press
// while idle and the device not busy shows the capturing label and starts the
// capture; a start that fails returns to idle; after the duration the stop
// runs (its failure is only logged) and the button returns to idle. The
// duration runs on the animation clock.
class TimedCaptureButton : public QWidget {
 public:
  explicit TimedCaptureButton(TimedCaptureParams params, QWidget* parent = nullptr);
  QPushButton* button() const { return button_; }
  bool capturing() const { return capturing_; }

 private:
  void press();
  void showIdle();

  TimedCaptureParams params_;
  bool capturing_ = false;
  QPushButton* button_ = nullptr;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace orvane::aerospace
