#pragma once

#include <QAbstractButton>

class QMenu;

#include "platform/core/listener_handle.h"

namespace orvane::weather {

// The pill that shows the shared tide chart span ("1d", "3d", "7d", "16d")
// and lets the user choose another from a menu titled "Forecast range";
// follows the span.
class TideRangeControl : public QAbstractButton {
 public:
  explicit TideRangeControl(QWidget* parent = nullptr);
  QString label() const;
  // The choice menu: its title, then one entry per span.
  void fillMenu(QMenu& menu);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void choose();
  platform::ListenerHandle span_;
};

}  // namespace orvane::weather
