#pragma once

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "user_data/views/core/hold_or_move_pointer_state.h"

class QLabel;

namespace orvane::user_data {

class SectionTabStrip;

// Turns a press on a tab into a drag after a 500 ms hold or a move beyond
// the touch slop (HoldOrMovePointerState); the press belongs to the tab
// alone, so the state's claim is accepted at once.
class HoldOrMoveDragRecognizer : public QObject {
 public:
  using Starter = HoldOrMovePointerState::Starter;
  HoldOrMoveDragRecognizer(Starter onDragStart, QObject* parent = nullptr);

  void pointerDown(QPointF position);
  void pointerMoved(QPointF position);
  void pointerUp();
  // Whether the press became a drag.
  bool dragging() const { return state_ && state_->started(); }
  const HoldOrMovePointerState* state() const { return state_.get(); }

 private:
  Starter onDragStart_;
  QTimer timer_;
  QPointF down_{};
  std::unique_ptr<HoldOrMovePointerState> state_;
};

// One slanted tab: a small framed face skewed by -0.16 rad whose title
// stands upright, centred in a box at least 22 high and at most 108 wide, at
// 0.6 × the base size, on at most 2 lines with an ellipsis. A tap runs onTap.
// A draggable tab starts a drag of its index after a hold or a move; while
// another tab's index hovers over it, it is framed in the accent colour.
class SectionTab : public QWidget {
 public:
  static constexpr double kSkew = -0.16;
  static constexpr int kMinHeight = 22;
  static constexpr int kMaxWidth = 108;

  SectionTab(int index, QString title, std::function<void()> onTap, bool draggable, SectionTabStrip* strip,
             QWidget* parent = nullptr);

  int index() const { return index_; }
  const QString& title() const { return title_; }
  bool isDraggable() const { return draggable_; }
  // The title as drawn: at most two lines, cut with an ellipsis.
  QString shownTitle() const;
  // Whether a drop of `payload` is taken: any index but the tab's own.
  bool acceptsPayload(int payload) const { return draggable_ && payload != index_; }
  void setDropHovered(bool hovered);
  bool isDropHovered() const { return dropHovered_; }
  // While its own drag runs, the tab shows its face at 30 % in its place.
  void setDragPlaceholder(bool placeholder);
  // The face alone at `opacity` on a transparent surface.
  QPixmap faceImage(double opacity) const;
  QSize sizeHint() const override;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void paintFace(QPainter& painter, double opacity) const;

  int index_;
  QString title_;
  std::function<void()> onTap_;
  bool draggable_;
  SectionTabStrip* strip_;
  HoldOrMoveDragRecognizer* recognizer_ = nullptr;
  bool pressed_ = false;
  bool dropHovered_ = false;
  bool placeholder_ = false;
};

// The tabs of a section page in a wrapping row, 4 px apart both ways, from
// the left; empty (no space taken) without sections. Tab i taps `onSectionTap`
// with i; with `onReorder`, tabs can be dragged onto one another, which calls
// it with the dragged tab's index and the index of the tab it was dropped on.
class SectionTabStrip : public QWidget {
 public:
  SectionTabStrip(std::vector<QString> titles, std::function<void(int)> onSectionTap,
                  std::function<void(int from, int to)> onReorder = {}, QWidget* parent = nullptr);

  const std::vector<SectionTab*>& tabs() const { return tabs_; }
  // The tab whose drag runs, or none.
  std::optional<int> draggedIndex() const { return dragged_; }
  QLabel* dragImage() const { return dragImage_; }

  // The drag of a tab, as its tab reports it (global positions).
  void beginDrag(int index, QPoint globalPosition);
  void dragMoved(QPoint globalPosition);
  void dragEnded(QPoint globalPosition);

 private:
  SectionTab* tabAt(QPoint globalPosition) const;

  std::vector<SectionTab*> tabs_;
  std::function<void(int, int)> onReorder_;
  std::optional<int> dragged_;
  QPointer<SectionTab> hovered_;
  QLabel* dragImage_ = nullptr;
};

}  // namespace orvane::user_data
