#pragma once

#include <QPushButton>
#include <QWidget>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "user_data/model_builder/core/builder_script.h"

class QVBoxLayout;

namespace orvane::user_data {

// What the block stack asks of its page.
struct BlockStackActions {
  std::function<void(const BlockKind&)> addBlock;
  std::function<void(int stepId)> openEditor;
  std::function<void(int stepId)> toggleHighlight;
  std::function<void(std::size_t oldIndex, std::size_t newIndex)> moveBlock;
  std::function<void()> convertToBlocks;
};

// One block of the stack: its icon, name and command line in a rounded box,
// filled towards the accent and outlined when it is the highlighted block;
// in block mode with a drag handle that starts a reorder at once. A tap
// calls its action.
class BlockTile : public QPushButton {
 public:
  // `name` is the kind's display name; `parent` gives the theme.
  BlockTile(std::size_t index, const BuilderStep& step, const QString& name, std::function<void()> onTap,
            bool sourceMode, bool selected, QWidget* parent);

  std::size_t index() const { return index_; }
  int stepId() const { return stepId_; }
  bool selected() const { return selected_; }
  // The reorder handle; null in source mode.
  QWidget* dragHandle() const { return handle_; }
  // The size of its row of icon and texts.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::size_t index_;
  int stepId_;
  bool sourceMode_;
  bool selected_;
  QWidget* handle_ = nullptr;
};

// The middle of the block builder. In block mode a drop area for palette
// chips around a rounded panel listing the blocks, reorderable by their
// handles; a tap opens a block's editor. In source mode the source banner
// over a panel of the recognised blocks as chips that wrap, a tap toggling
// the highlight; no drops. Rebuilt from the page's state after each change.
class BlockStackView : public QWidget {
 public:
  BlockStackView(std::span<const BuilderStep> steps, bool sourceMode, std::optional<int> highlightedId,
                 BlockStackActions actions, QWidget* parent = nullptr);
  ~BlockStackView() override;

  // The visible block-mode stack whose drop area holds the point, else null.
  static BlockStackView* dropTargetAt(QPoint globalPosition);
  // Marks the stack under a dragged chip as hovered (none: the drag ended).
  static void hoverChipAt(std::optional<QPoint> globalPosition);

  bool sourceMode() const { return sourceMode_; }
  bool chipHovering() const { return hovering_; }
  // A palette chip dropped here.
  void dropChip(const BlockKind& kind);
  std::vector<BlockTile*> tiles() const { return tiles_; }
  // The drop position of a reorder released at a point of this view: the
  // number of tiles whose middle lies above it.
  std::size_t reorderIndexAt(QPoint position) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void setHovering(bool hovering);
  QRect panelRect() const;

  bool sourceMode_;
  BlockStackActions actions_;
  QWidget* panel_ = nullptr;
  QWidget* indicator_ = nullptr;
  std::vector<BlockTile*> tiles_;
  bool hovering_ = false;
  std::optional<std::size_t> reordering_;
};

}  // namespace orvane::user_data
