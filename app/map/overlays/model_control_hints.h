#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace orvane::map {

// The hints of a placed model's on-map move controls: when the controls
// first appear they say for two seconds what each stick does. It lives as a
// child of the controls' view, so removing the controls takes its timer
// with it and leaves no pending rebuild. UI thread only.
class ModelControlHints : public QObject {
 public:
  static constexpr std::chrono::milliseconds kHintDuration{2000};

  // `controls` is the controls' view (its messages give the texts; it owns
  // this object). `offerRotateAndScale` is the placed-model sheet's flag for
  // the rotate-and-scale stick; `stillShown` answers whether the controls
  // are still on screen, `rebuild` redraws them.
  ModelControlHints(QObject* controls, bool offerRotateAndScale, std::function<bool()> stillShown,
                    std::function<void()> rebuild);

  // Whether the hints were shown once already.
  bool shown() const { return shown_; }
  // The text under the move stick and under the rotate-and-scale stick.
  const std::optional<QString>& moveHint() const { return moveHint_; }
  const std::optional<QString>& rotateAndScaleHint() const { return rotateAndScaleHint_; }
  // Whether the hide timer is still set.
  bool hideTimerPending() const { return timer_ != nullptr; }

 private:
  friend void showModelControlHints(ModelControlHints& controls);
  friend void hideModelControlHints(ModelControlHints& controls);

  QObject* controls_;
  bool offerRotateAndScale_;
  std::function<bool()> stillShown_;
  std::function<void()> rebuild_;
  bool shown_ = false;
  std::optional<QString> moveHint_;
  std::optional<QString> rotateAndScaleHint_;
  std::unique_ptr<QTimer> timer_;
};

// Called when the controls are first shown: shows the hints and starts the
// hide timer. Does nothing when the hints already ran for these controls, so
// a rebuild within the two seconds neither restarts the timer nor shows them
// again.
void showModelControlHints(ModelControlHints& controls);

// The timer's callback: cancels the timer if it is still set and forgets it;
// when the controls are still shown, clears both hints and rebuilds them.
void hideModelControlHints(ModelControlHints& controls);

}  // namespace orvane::map
