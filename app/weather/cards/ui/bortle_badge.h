#pragma once

#include <QWidget>
#include <optional>

#include "common/sky/core/bortle_class.h"
#include "platform/core/listener_handle.h"

namespace orvane::weather {

// The Bortle class of the planning place's artificial sky brightness (the
// location service's): the class number on a disc in the light-pollution
// layer's colour, "BORTLE SCALE" curved over it. Empty while the brightness
// is being looked up or could not be, and while the sky state of its view
// tree stands at no place; a tap explains the scale.
class BortleBadge : public QWidget {
 public:
  static constexpr int kSize = 67;

  explicit BortleBadge(QWidget* parent = nullptr);

  // What it shows now; none when it is empty.
  const std::optional<common::BortleBadgeState>& state() const { return state_; }

  QSize sizeHint() const override { return {kSize, kSize}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void refresh();

  std::optional<common::BortleBadgeState> state_;
  platform::ListenerHandle locationListener_;
};

// Opens the explanation of the Bortle scale from `context`: a sheet at most
// 380 px wide with its title, a close button and the scale's levels.
void showBortleExplanation(QWidget* context);

}  // namespace orvane::weather
