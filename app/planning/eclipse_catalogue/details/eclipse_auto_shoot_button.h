#pragma once

#include <QWidget>
#include <functional>

#include "planning/eclipse_catalogue/player/eclipse_player_state.h"

namespace orvane::planning {

// The full-width "Auto Shoot" button of an opened eclipse: a tap opens the
// exposure table built with the circumstances as they were when the button
// was made.
class EclipseAutoShootButton : public QWidget {
  Q_OBJECT

 public:
  EclipseAutoShootButton(EclipsePlayerInput eclipse, std::function<void(const EclipsePlayerInput&)> open,
                         QWidget* parent = nullptr);

  const EclipsePlayerInput& eclipse() const { return eclipse_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  EclipsePlayerInput eclipse_;
  std::function<void(const EclipsePlayerInput&)> open_;
  bool pressed_ = false;
};

}  // namespace orvane::planning
