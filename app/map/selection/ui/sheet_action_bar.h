#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "map/selection/ui/sheet_action.h"
#include "platform/core/listener_handle.h"

namespace orvane::map {

// The row of action buttons at the foot of a selection sheet. With a layout
// id the user can rearrange it: a 500 ms press puts the bar into edit mode,
// where the buttons wiggle, a 150 ms press drags one to another place, a "−"
// badge removes one (it then waits at the end of the row, dimmed, with a "+"
// badge), Reset gives back the sheet's own order and Done leaves edit mode.
// The arrangement is stored per layout id in SheetActionLayoutStore. More
// than four buttons scroll with four and a quarter in view.
class SheetActionBar : public QWidget {
 public:
  SheetActionBar(std::vector<SheetAction> actions, std::optional<std::string> layoutId, QWidget* parent = nullptr);
  ~SheetActionBar() override;

  // New actions or layout id from the sheet's rebuild; without a layout id
  // the bar leaves edit mode.
  void setActions(std::vector<SheetAction> actions, std::optional<std::string> layoutId);

  const std::vector<std::string>& defaultKeys() const { return defaultKeys_; }
  const std::vector<std::string>& visibleKeys() const { return visibleKeys_; }
  // The offered keys the user removed, in the sheet's order.
  std::vector<std::string> hiddenKeys() const;
  bool editing() const { return editing_; }
  const std::optional<std::string>& draggedKey() const { return draggedKey_; }
  // The width of one button for the current mode, and its box in the bar
  // ("edit:reset" and "edit:done" in edit mode; "removed:"+key for hidden).
  double buttonWidth() const;
  std::optional<QRectF> slotRect(const std::string& slotKey) const;
  // The remove or add badge of a slot in edit mode.
  std::optional<QRectF> badgeRect(const std::string& slotKey) const;
  int scrollOffset() const { return scroll_; }

  // Leaves edit mode, ending a drag without storing.
  void leaveEditMode();

  // Whether a press is being held towards its long press or drag, and
  // ending that hold now as if its time had passed (tests move time).
  bool holdPending() const { return holdTimer_.isActive(); }
  void elapseHoldForTesting();

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  static constexpr int kLongPressMs = 500;
  static constexpr int kDragPressMs = 150;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  struct Slot {
    std::string key;        // slot key: the action key, "removed:"+key, "edit:reset", "edit:done"
    std::string actionKey;  // the action's key, empty for Reset and Done
    bool hidden = false;
  };

  void rebuild();
  std::vector<Slot> slotList() const;
  int itemHeight() const;
  int rowHeight() const;
  int slotCount() const;
  double maxScroll() const;
  void setScroll(double value);
  std::optional<int> slotIndexAt(const QPointF& point) const;
  void onPressHeld();
  void enterEditMode(std::optional<std::string> dragKey);
  void startDrag(const std::string& key, double fraction);
  void finishDrag(bool store);
  void storeVisible(const std::vector<std::string>& visible);
  void runTap(const QPointF& point);
  void autoScrollTick();
  void registerAnchors();
  void paintSlot(QPainter& painter, const Slot& slot, const QRectF& box, int index) const;
  void paintBadge(QPainter& painter, const QRectF& badge, bool plus, bool active) const;

  std::vector<SheetAction> actions_;
  std::optional<std::string> layoutId_;
  std::vector<std::string> defaultKeys_;
  std::map<std::string, std::size_t> actionsByKey_;
  std::vector<std::string> visibleKeys_;
  bool editing_ = false;
  std::optional<std::string> draggedKey_;
  double grabFraction_ = 0;
  double dragX_ = 0;
  int scroll_ = 0;
  // The press in progress: where it started, whether it moved far, and
  // whether its hold already acted (a long press is not also a tap).
  std::optional<QPointF> pressPoint_;
  bool pressConsumed_ = false;
  QTimer holdTimer_;
  QTimer autoScrollTimer_;
  int autoScrollDirection_ = 0;
  QTimer wiggleTimer_;
  QElapsedTimer wiggleClock_;
  platform::ListenerHandle storeListener_;
  std::vector<std::string> anchoredIds_;
};

}  // namespace orvane::map
