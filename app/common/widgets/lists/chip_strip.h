#pragma once

#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

class QHBoxLayout;
class QScrollArea;
class QScrollBar;

namespace orvane::common::inline widgets {

class ScrollEdgeTracker;

// A one-line row of filter and sort chips, 44 high, that scrolls sideways: by
// mouse drag and by the mouse wheel on the desktop, as a finger would on a
// phone. A faded band with a chevron marks each end beyond which more chips
// lie; within 1 px of an end counts as the end. The strip's contents margins
// (none unless set) keep the row off its sides.
class ChipStrip : public QWidget {
 public:
  static constexpr int kHeight = 44;
  static constexpr int kGap = 8;
  static constexpr int kEdgeBandWidth = 32;
  static constexpr int kChevronSize = 18;

  explicit ChipStrip(std::vector<QWidget*> items, QWidget* parent = nullptr);
  ~ChipStrip() override;

  // Replaces the chips, keeping the scroll offset; the strip takes them over
  // and deletes the chips left out later. A different number of chips checks
  // the ends again after the next frame.
  void setItems(std::vector<QWidget*> items);
  const std::vector<QWidget*>& items() const { return items_; }
  // The room between chips (8 unless set).
  void setGap(int gap);

  bool canScrollBack() const;
  bool canScrollForward() const;
  // The scroll controller the strip owns (its horizontal offset).
  QScrollBar* controller() const;
  QScrollArea* list() const { return list_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  class EdgeBands;

  struct ChipDrag {
    double originX = 0;
    int startOffset = 0;
    bool dragging = false;
  };
  static constexpr int kDragSlop = 4;  // pixels a press may wander and still be a tap

  void updateEdgesAfterNextFrame();
  bool dragOverChip(QWidget* chip, QEvent* event);

  std::vector<QWidget*> items_;
  QScrollArea* list_ = nullptr;
  QWidget* row_ = nullptr;
  QHBoxLayout* rowLayout_ = nullptr;
  EdgeBands* bands_ = nullptr;
  std::unique_ptr<ScrollEdgeTracker> edges_;
  std::optional<ChipDrag> chipDrag_;
};

}  // namespace orvane::common::widgets
