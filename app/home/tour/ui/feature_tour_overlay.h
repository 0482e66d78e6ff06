#pragma once

#include <QRect>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "platform/core/listener_handle.h"
#include "platform/core/value_notifier.h"
#include "platform/ui/animation.h"

namespace orvane::home {

struct FeatureTour;

// The layer of a running feature tour over the window, which stays usable
// under it: while `highlight` holds a rectangle (global coordinates) it draws
// a frame around it and an arrow beside it that pulse every 700 ms, with the
// round end button at the arrow's start; between highlights the end button
// stands alone at the left edge, a third of the way down. The end button
// calls `onClose`.
class FeatureTourOverlay : public QWidget {
 public:
  static constexpr std::chrono::milliseconds kPulse{700};

  // Keeps the run, whose highlight it reads until it is deleted (which an
  // overlay entry's removal defers).
  FeatureTourOverlay(std::shared_ptr<FeatureTour> run, std::function<void()> onClose, QWidget* parent = nullptr);

  // The highlighted rectangle in this widget's coordinates, or none.
  std::optional<QRect> highlightedRect() const;
  // The close button (tests).
  QWidget* closeButton() const { return closeButton_; }
  // The arrow's box in this widget's coordinates, or none between highlights.
  std::optional<QRectF> pointerBox() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void placeControls();

  std::shared_ptr<FeatureTour> run_;
  platform::ListenerHandle highlightListener_;
  platform::ui::Animation pulse_;
  platform::ListenerHandle pulseListener_;
  platform::ListenerHandle pulseStatusListener_;
  QWidget* closeButton_ = nullptr;
};

}  // namespace orvane::home
