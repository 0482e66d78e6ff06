#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QPoint>
#include <QString>
#include <QWidget>

namespace orvane::platform::ui {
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
// shows its actions as buttons behind it, at the right edge: a release past
// half the buttons' width (or a leftward fling) leaves them open, otherwise
// they close. A tap on the content while open closes them; choosing one runs
// it and closes them. A right click shows the same actions as a context menu.
// Without actions the row does not slide. Taps and long presses on the
// content go to the tracker's callbacks (gestures()).
class SwipeActionRow : public QWidget {
 public:
  static constexpr int kActionWidth = 76;

  SwipeActionRow(QWidget* content, std::vector<SwipeAction> actions, QWidget* parent = nullptr);

  // Tap and long press of the row; a tap while the actions are open only closes them.
  void onTap(std::function<void()> callback) { tap_ = std::move(callback); }
  void onLongPress(std::function<void()> callback);
  // Runs when the actions have been opened by a drag (the list closes the others).
  void onOpened(std::function<void()> callback) { opened_ = std::move(callback); }

  void setOpen(bool open);
  bool isOpen() const { return offset_ > 0; }
  // How far the content is slid, logical pixels.
  int offset() const { return offset_; }
  int actionsWidth() const { return static_cast<int>(actions_.size()) * kActionWidth; }
  QWidget* content() const { return content_; }
  // The button of each action, in order.
  const std::vector<QWidget*>& actionButtons() const { return buttons_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void setOffset(int offset);
  void settle(double velocity);

  QWidget* content_;
  std::vector<SwipeAction> actions_;
  QWidget* panel_ = nullptr;
  std::vector<QWidget*> buttons_;
  platform::ui::GestureTracker* gestures_ = nullptr;
  std::function<void()> tap_;
  std::function<void()> opened_;
  int offset_ = 0;
  int dragStartOffset_ = 0;
};

}  // namespace orvane::common::widgets
