#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>

#include "platform/core/listener_handle.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace orvane::aerospace {

// "Request Analysis at Map Center": enabled while the controller is idle, no
// analysis is pending and the monthly request is not used up. Pressing it
// refreshes for the map centre as the user's request (forced when an
// analysis is loaded); while the request is held back, a tap on it says from
// which day it can be made again.
class CorridorRequestButton : public QWidget {
 public:
  explicit CorridorRequestButton(QWidget* parent = nullptr);

  QPushButton* button() const { return button_; }
  // Whether the request is held back until the next request time.
  bool limited() const { return limited_; }
  void rebuild();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QPushButton* button_;
  bool limited_ = false;
};

// The request's status: "Connecting to the analysis service…" with a
// spinner while busy, then the message of the controller's status word (in
// the text colour for a pending analysis, else in statusBad); nothing for no
// status, "no_data" and "monthly_limit".
class CorridorRequestStatus : public QWidget {
 public:
  explicit CorridorRequestStatus(QWidget* parent = nullptr);
  void rebuild();

 private:
  QVBoxLayout* column_;
};

// The corridor request panel over the home map (the content of the layers
// sheet's corridor panel): the title with a close button, the monthly request
// explanation, the request button and its status; once an analysis is loaded
// also "Load Routes" (shows the corridors on the map) and "Aircraft Photo
// Opportunities" (the transit windows page). Its texts are built once it sits
// under the application's messages (it may be made without a parent). While
// it lives it counts as an open corridor view, so a pending analysis is
// polled; closing it drops its scheduled rebuilds, stops listening to the
// controller and releases that view.
class CorridorRequestPanel : public QWidget {
 public:
  explicit CorridorRequestPanel(std::function<void()> closeAction, QWidget* parent = nullptr);
  ~CorridorRequestPanel() override;

  // Ends the panel's part in the controller (once; also when destroyed).
  void release();
  bool released() const { return released_; }

  // The title and the whole body at the panel's width; the frame that holds
  // the panel caps the height, and the body scrolls (so no height-for-width,
  // which would pass by that cap).
  QSize sizeHint() const override;
  bool hasHeightForWidth() const override { return false; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void scheduleRebuild();
  void rebuild();

  std::function<void()> closeAction_;
  QLabel* title_ = nullptr;
  QWidget* close_ = nullptr;
  QVBoxLayout* body_;
  std::int64_t generation_ = 0;
  bool rebuildScheduled_ = false;
  bool released_ = false;
  platform::ListenerHandle controllerListener_;
};

}  // namespace orvane::aerospace
