#pragma once

#include <QAbstractButton>

#include "platform/core/listener_handle.h"

namespace orvane::weather {

// The pill that shows the shared tide chart span ("1d", "3d", "7d", "16d")
// and lets the user choose another; follows the span.
class TideRangeControl : public QAbstractButton {
 public:
  explicit TideRangeControl(QWidget* parent = nullptr);
  QString label() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void choose();
  platform::ListenerHandle span_;
};

}  // namespace orvane::weather
