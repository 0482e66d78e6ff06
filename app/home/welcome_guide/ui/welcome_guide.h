#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "home/welcome_guide/core/welcome_guide_plan.h"
#include "home/welcome_guide/ui/spotlight_painter.h"
#include "platform/core/listener_handle.h"

namespace orvane::platform::ui {
class Animation;
}

namespace orvane::home {

class WelcomeGuideCard;

// The controls of the home screen that the guide points at.
enum class WelcomeGuideAnchor { dateTimePanel, scrubStrip, unitSelector, cameraPin, scenePin, marker, layers };

// What the home screen hands the guide.
struct WelcomeGuideInputs {
  std::vector<CoachMarkStep> steps{};
  // The control of an anchor as it is laid out now, or null.
  std::function<QWidget*(WelcomeGuideAnchor)> anchor{};
  // The date-time panel's extension level, 0 closed to 4 fully open.
  std::function<double()> panelLevel{};
  // Ends the guide (the last step's Next and the close button).
  std::function<void()> onFinish{};
};

// The home screen's first-run guide over the whole page: one step at a time,
// a spotlight on the control it explains (radius 20, the rest dimmed to
// 0.72), a barrier that swallows taps (on the date-time steps only above the
// target, so that the panel can be dragged), a round close button at the top
// right and the step's card beside the target, which fades in over 220 ms
// when the step changes. The guide itself lets the pointer through; only its
// barrier, close button and card take it. `parent` must not be null: those
// parts are its children, kept above the guide and deleted with it.
class WelcomeGuide : public QWidget {
 public:
  static constexpr std::chrono::milliseconds kCardFade{220};
  static constexpr double kSpotlightRadius = 20;
  static constexpr double kDimOpacity = 0.72;

  WelcomeGuide(WelcomeGuideInputs inputs, QWidget* parent);
  ~WelcomeGuide() override;

  int stepIndex() const { return stepIndex_; }
  CoachMarkStep currentStep() const;
  // Next step, or the finish on the last one.
  void next();
  // One step back; nothing on the first.
  void back();
  // Finds the target again and moves the spotlight, barrier and card (the
  // guide also does so when the controls it points at move).
  void relayout();

  // The highlighted rectangle, this widget's coordinates; none for no target.
  std::optional<QRectF> target() const { return spotlight_.target; }
  const SpotlightPainter& spotlight() const { return spotlight_; }
  WelcomeGuideCard* card() const;
  QWidget* barrier() const { return barrier_; }
  QWidget* closeButton() const { return close_; }
  // The card's fade, 0 to 1.
  double cardOpacity() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 public:
  void setVisible(bool visible) override;

 private:
  std::optional<QRectF> anchorRect(WelcomeGuideAnchor anchor);
  std::optional<QRectF> targetOfStep(CoachMarkStep step);
  void buildCard();
  void watch(QWidget* control);

  WelcomeGuideInputs inputs_;
  int stepIndex_ = 0;
  SpotlightPainter spotlight_{};
  QPointer<WelcomeGuideCard> card_;
  QPointer<QWidget> barrier_;
  QPointer<QWidget> close_;
  std::unique_ptr<platform::ui::Animation> fade_;
  platform::ListenerHandle fadeListener_;
  // The controls whose moves move the target.
  std::vector<QPointer<QWidget>> watched_;
};

}  // namespace orvane::home
