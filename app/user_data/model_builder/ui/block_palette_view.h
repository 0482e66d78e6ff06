#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <span>
#include <string>

#include "platform/core/listener_handle.h"
#include "user_data/model_builder/core/block_catalogue.h"

class QLabel;

namespace orvane::user_data {

using AddBlockAction = std::function<void(const BlockKind&)>;

// One palette entry: the kind's icon in the accent colour and its name in a
// rounded, bordered box. A tap adds the block at once; a press held for
// 500 ms starts a drag that carries the kind: the chip stays behind at 40%
// opacity while a copy at 90% follows the pointer (its top-left corner 40 px
// left of and above it), and a release over the block stack adds the block
// there. A press that moves away before the drag starts is neither.
class BlockPaletteChip : public QWidget {
 public:
  static constexpr int kHoldMilliseconds = 500;

  BlockPaletteChip(const BlockKind& kind, AddBlockAction addBlock, QWidget* parent = nullptr);
  ~BlockPaletteChip() override;

  const BlockKind& kind() const { return kind_; }
  bool dragging() const { return dragging_; }
  // The copy that follows the pointer while dragging, else null.
  QWidget* dragCopy() const { return copy_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void startDrag();
  void moveDrag(QPoint globalPosition);
  void endDrag(QPoint globalPosition);

  const BlockKind& kind_;
  AddBlockAction addBlock_;
  bool pressed_ = false;
  bool dragging_ = false;
  QPoint pressPosition_;
  QPoint lastGlobal_;
  platform::ListenerHandle holdTimer_;
  QPointer<QWidget> copy_;
};

// A titled row of chips that scrolls sideways, in catalogue order.
class BlockPaletteGroup : public QWidget {
 public:
  BlockPaletteGroup(const QString& title, std::span<const BlockKind> kinds, const AddBlockAction& addBlock,
                    QWidget* parent = nullptr);
};

// The strip at the bottom of the block builder: the shapes over the moves
// and rotations.
class BlockPaletteView : public QWidget {
 public:
  explicit BlockPaletteView(AddBlockAction addBlock, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace orvane::user_data
