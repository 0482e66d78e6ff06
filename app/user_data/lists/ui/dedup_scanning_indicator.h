#pragma once

#include <QWidget>

namespace orvane::user_data {

// The spinner the marker de-duplication shows while it scans: a turning
// circular indicator centred in a box 220 pixels wide.
class DedupScanningIndicator : public QWidget {
 public:
  explicit DedupScanningIndicator(QWidget* parent = nullptr);

  QSize sizeHint() const override { return {220, 64}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  int angle_ = 0;
};

}  // namespace orvane::user_data
