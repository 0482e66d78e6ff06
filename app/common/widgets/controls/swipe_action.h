#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "common/widgets/controls/swipe_action_group.h"
#include "platform/core/listener_handle.h"

namespace orvane::platform::ui {
class Animation;
class GestureTracker;
}

namespace orvane::common::inline widgets {

// One action a list row offers by swiping it (on the desktop: its context menu).
struct SwipeAction {
  QString label;
  std::string icon;  // Material icon name
  std::function<void()> callback;
  bool destructive = false;
};

// The desktop's counterpart of a row's swipe actions: a context menu at
// `globalPosition` over `row`, destructive entries in the error colour.
// Nothing without actions.
void showSwipeActionMenu(QWidget* row, std::vector<SwipeAction> actions, QPoint globalPosition);

// A list row that slides its content to the left under a horizontal drag and
// shows its actions as buttons behind it, at the right edge. Every button is
// as wide as the widest label needs (at least 72); the buttons together take
// at most 0.8 of the row. A release with the row half open or more (or a
// leftward fling) opens it, otherwise it closes, easing out over 180 ms per
// full run; a cancelled drag closes it. A tap on the content while open
// closes it; choosing an action starts closing and runs it at once. A right
// click shows the same actions as a context menu. The row offers the swipe
// only while it is not in selection mode and has actions; otherwise it shows
// its content alone. Taps and long presses on the content go to the
// tracker's callbacks (gestures()). Within a SwipeActionGroup one row at a
// time stays open: a drag on a row closes the one open before it.
class SwipeActionRow : public QWidget {
 public:
  SwipeActionRow(QWidget* content, std::vector<SwipeAction> actions, QWidget* parent = nullptr);
  ~SwipeActionRow() override;

  // Tap and long press of the row; a tap while the actions are open only closes them.
  void onTap(std::function<void()> callback) { tap_ = std::move(callback); }
  void onLongPress(std::function<void()> callback);
  // Runs when the actions have been opened by a drag.
  void onOpened(std::function<void()> callback) { opened_ = std::move(callback); }

  // The row view updated with a new configuration: its actions and whether
  // its list is in selection mode. In selection mode or without actions the
  // row closes at once, without sliding; otherwise an open row stays open.
  void updateConfiguration(std::vector<SwipeAction> actions, bool selectionMode);
  // The group that keeps one row open among its rows; none by default.
  void setGroup(SwipeActionGroup* group);

  // Opens or closes at once, without sliding.
  void setOpen(bool open);
  // Slides open or closed.
  void slideOpen(bool open);
  bool isOpen() const { return offset_ > 0; }
  bool offersSwipe() const { return !selectionMode_ && !actions_.empty(); }
  // From 0 (closed) to 1 (all actions shown).
  double slidePosition() const;
  bool isSliding() const;
  // Told at each change of the slide position.
  platform::ListenerHandle addSlideListener(std::function<void()> listener);
  // How far the content is slid, logical pixels.
  int offset() const { return offset_; }
  // The width of each action button: the widest label, measured as drawn, plus room.
  int actionWidth() const { return actionWidth_; }
  // The width of the strip of buttons on the row as wide as it is now.
  int actionsWidth() const;
  QWidget* content() const { return content_; }
  // The button of each action, in order.
  const std::vector<QWidget*>& actionButtons() const { return buttons_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void buildButtons();
  void resetSwipeWhenDisabled();
  void releaseSwipeRow();
  void followSlide();
  void settle(double velocity);
  void placeStrip();

  QWidget* content_;
  std::vector<SwipeAction> actions_;
  bool selectionMode_ = false;
  QWidget* panel_ = nullptr;
  std::vector<QWidget*> buttons_;
  platform::ui::GestureTracker* gestures_ = nullptr;
  std::unique_ptr<platform::ui::Animation> slide_;
  platform::ListenerHandle slideFollower_;
  // The group may go before its rows.
  QPointer<SwipeActionGroup> group_;
  std::function<void()> tap_;
  std::function<void()> opened_;
  int actionWidth_ = 0;
  int offset_ = 0;
};

}  // namespace orvane::common::widgets
