#pragma once

#include <QAbstractButton>
#include <functional>

#include "platform/core/listener_handle.h"
#include "platform/ui/animation.h"

namespace orvane::map {

// A compact text button with a chevron that points to the start side while
// collapsed and turns a quarter turn to point down when expanded (200 ms).
class DetailsToggleButton : public QAbstractButton {
 public:
  static constexpr std::chrono::milliseconds kTurnDuration{200};

  DetailsToggleButton(QString label, bool expanded, std::function<void()> onPressed, QWidget* parent = nullptr);

  void setExpanded(bool expanded);
  bool isExpanded() const { return expanded_; }
  // The chevron's turn now, in turns (0 collapsed, -0.25 or +0.25 expanded).
  double chevronTurns() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool expanded_ = false;
  platform::ui::Animation turn_;
  platform::ListenerHandle turnListener_;
};

}  // namespace orvane::map
