#pragma once

#include <QAbstractButton>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "common/widgets/sheets/action_sheet.h"

class QHBoxLayout;
class QScrollArea;

namespace orvane::common::inline widgets {

// One action of an item's sheet: its icon (24, accent) over its label (0.85 ×
// base, centred, at most 4 lines), both in the destructive colour for a
// destructive action, on a rounded panel; a tap chooses its value.
class ActionTile : public QAbstractButton {
 public:
  static constexpr int kIconSize = 24;
  static constexpr int kIconGap = 6;
  static constexpr int kLabelLines = 4;
  static constexpr int kRadius = 16;
  static constexpr int kPadding = 10;

  ActionTile(ActionSheetEntry item, std::function<void(const std::string&)> onSelected, QWidget* parent = nullptr);

  const ActionSheetEntry& item() const { return item_; }
  // The label's lines at the tile's width, the last one cut with "…".
  QStringList labelLines() const;

  QSize sizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont labelFont() const;

  ActionSheetEntry item_;
};

// The actions of an item's sheet as a row of tiles, 8 apart, that scrolls
// sideways: all of them across the width below five, else four and a quarter
// (a glimpse of the fifth says there is more). Every tile is as tall as the
// tallest.
class ActionTileStrip : public QWidget {
 public:
  ActionTileStrip(std::vector<ActionSheetEntry> items, std::function<void(const std::string&)> onSelected,
                  QWidget* parent = nullptr);

  const std::vector<ActionTile*>& tiles() const { return tiles_; }
  QScrollArea* list() const { return list_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void layoutTiles(int width);

  std::vector<ActionTile*> tiles_;
  QScrollArea* list_ = nullptr;
  QWidget* row_ = nullptr;
  QHBoxLayout* rowLayout_ = nullptr;
};

}  // namespace orvane::common::widgets
