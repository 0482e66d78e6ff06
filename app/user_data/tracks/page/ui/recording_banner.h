#pragma once

#include <QTimer>
#include <QWidget>

#include "platform/core/listener_handle.h"

class QLabel;

namespace orvane::user_data {

class RecordingStateDot;

// The bar over the tracks list while a recording runs: its running or paused
// dot, the activity's symbol, "Walk · 12:05" and a map symbol. It takes no
// room without a recording, follows the recorder and ticks every second; a
// tap closes the pages over the home map and shows the recording panel.
class RecordingBanner : public QWidget {
 public:
  explicit RecordingBanner(QWidget* parent = nullptr);

  QLabel* text() const { return text_; }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void refresh();

  RecordingStateDot* dot_ = nullptr;
  QLabel* icon_ = nullptr;
  QLabel* text_ = nullptr;
  QTimer tick_;
  platform::ListenerHandle listener_;
};

}  // namespace orvane::user_data
