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
// a frame around it and an arrow beside it that pulse, 700 ms out and 700 ms
// back, with the round end button at the arrow's start; between highlights
// the end button stands alone at the left edge, a third of the way down. The
// end button calls `onClose`. The pulse is made when the first highlight
// shows; destroyed, the overlay disposes it (disposeHighlightOverlay).
class FeatureTourOverlay : public QWidget {
 public:
  static constexpr std::chrono::milliseconds kPulse{700};

  // Keeps the run, whose highlight it reads until it is deleted (which an
  // overlay entry's removal defers).
  FeatureTourOverlay(std::shared_ptr<FeatureTour> run, std::function<void()> onClose, QWidget* parent = nullptr);
  ~FeatureTourOverlay() override;

  // The highlighted rectangle in this widget's coordinates, or none.
  std::optional<QRect> highlightedRect() const;
  // The close button (tests).
  QWidget* closeButton() const { return closeButton_; }
  // The arrow's box in this widget's coordinates, or none between highlights.
  std::optional<QRectF> pointerBox() const;
  // The arrow's place in its motion: the pulse's value, or a still 0.6
  // where the platform asks for no animations.
  double pointerMotion();
  // The pulse, 0 to 1 and back, once a highlight has shown; else nullptr.
  const platform::ui::Animation* pulse() const { return pulse_.get(); }

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void placeControls();
  // The pulse, made and started on first use.
  platform::ui::Animation& ensurePulse();
  // Stops and drops the pulse with its listeners, before the widget goes.
  void disposeHighlightOverlay();

  std::shared_ptr<FeatureTour> run_;
  platform::ListenerHandle highlightListener_;
  std::unique_ptr<platform::ui::Animation> pulse_;
  platform::ListenerHandle pulseListener_;
  platform::ListenerHandle pulseStatusListener_;
  QWidget* closeButton_ = nullptr;
};

}  // namespace orvane::home
