#pragma once

#include <QPointer>
#include <QEvent>
#include <QWidget>
#include <optional>
#include <set>
#include <string>

#include "home/plans/plan_pill_actions.h"
#include "platform/core/listener_handle.h"
#include "platform/ui/animation.h"
#include "platform/ui/velocity_tracker.h"

namespace orvane::home {

class PlanPill;

// The strip at the top of a workspace pane: the plan pill, or, while
// background work of the strip's owners runs, the background-work strip;
// changing between them cross-fades over 220 ms. It follows the active plan,
// the background work and the home banners, keeps the plan's title current
// when plans change in the user data, and turns a horizontal swipe into the
// banners' attention or dismissal.
class HomePlanStrip : public QWidget {
 public:
  static constexpr std::chrono::milliseconds kCrossFade{220};
  // How far the pointer travels sideways before a press becomes a swipe (pixels).
  static constexpr double kSwipeSlop = 18;

  // `owners`: whose activities it shows (none: every owner's).
  explicit HomePlanStrip(std::optional<std::set<std::string>> owners = std::nullopt, QWidget* parent = nullptr);

  // The pill shown now, or nullptr while the work strip shows.
  PlanPill* pill() const;
  // The work strip shown now ("bgw-strip"), or nullptr.
  QWidget* workStrip() const;
  const HomePlanStripContent& content() const { return content_; }
  // Whether the cross-fade runs.
  bool isFading() const { return fade_.isAnimating(); }

  QSize sizeHint() const override;

 protected:
  void showEvent(QShowEvent* event) override;
  // New messages of the view tree: the draft title is read again.
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // Follows the pointer over the strip and its children (without taking the
  // events from them) for the banner swipe.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void rebuild();
  void showContent(QWidget* next);
  void placeChildren();
  void runAction(QCoro::Task<> task);
  // Follows the pointer; whether it travelled far enough to be a swipe.
  bool pointer(QEvent::Type type, QPointF globalPosition);

  std::optional<std::set<std::string>> owners_;
  HomePlanStripContent content_;
  QPointer<QWidget> current_;
  QPointer<QWidget> leaving_;
  platform::ui::Animation fade_{platform::ui::Motion{kCrossFade}};
  platform::ui::VelocityTracker velocity_;
  bool swiping_ = false;
  bool dragging_ = false;
  QPointF swipeStart_;
  bool built_ = false;
  platform::ListenerHandle fadeListener_;
  platform::ListenerHandle planListener_;
  platform::ListenerHandle workListener_;
  platform::ListenerHandle bannerListener_;
  platform::ListenerHandle userDataListener_;
};

// A page that shows the strip at the top of the home background, the way the
// home page places it (route "root.home_plan_strip").
QWidget* buildHomePlanStripPage();

}  // namespace orvane::home
