#pragma once

#include <QColor>
#include <QWidget>
#include <optional>

#include "platform/core/listener_handle.h"
#include "platform/ui/animation.h"

namespace orvane::common::inline widgets {

// A circular progress indicator: an arc that turns once a second and grows and
// shrinks as it turns, centred in a square of `size` logical pixels (36 when
// none). It runs on the animation clock only while it is shown. The colour is
// the theme's accent unless one is given.
class LoadingSpinner : public QWidget {
 public:
  static constexpr int kDefaultSize = 36;

  explicit LoadingSpinner(std::optional<int> size = std::nullopt, double strokeWidth = 4, QColor color = {},
                          QWidget* parent = nullptr);
  ~LoadingSpinner() override;

  // Where the turn stands, 0 to 1.
  double turn() const { return turn_.value(); }
  bool isSpinning() const { return turn_.isAnimating(); }
  QSize sizeHint() const override { return QSize(side_, side_); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  int side_;
  double strokeWidth_;
  QColor color_;
  platform::ui::Animation turn_;
  platform::ListenerHandle repaint_;
  platform::ListenerHandle restart_;
};

}  // namespace orvane::common::widgets
