#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/velocity_tracker.h"

namespace orvane::common::inline widgets {

class DraggableSheet;

// One group of settings of a sectioned sheet: its id (for example
// "Background"), its display text and its setting views.
struct SectionSheetCategory {
  std::string id{};
  QString label{};
  std::vector<QWidget*> items{};
};

// A rounded chip (radius 16, one-pixel border): selected, the label and the
// border in the accent colour on an accent tint of 18 % and the label bold;
// otherwise the text colour on the surface inside a divider-coloured border.
// Announced as a checkable button with its selected state; a tap calls
// onTap and leaves the state to whoever draws the chip.
class CategoryChip : public QAbstractButton {
 public:
  CategoryChip(QString label, bool selected, std::function<void()> onTap, QWidget* parent = nullptr);
  bool isSelected() const { return isChecked(); }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void nextCheckState() override {}
};

// A horizontally scrolling row of chips: the All chip (message
// "weather_category_all", selected when no id is chosen, a tap gives none),
// then one chip per category in order (selected when its id is the chosen
// one, a tap gives its id).
class CategoryChipRow : public QWidget {
 public:
  CategoryChipRow(const std::vector<SectionSheetCategory>& categories, std::optional<std::string> selectedId,
                  std::function<void(std::optional<std::string>)> onSelect, QWidget* parent = nullptr);
  const std::vector<CategoryChip*>& chips() const { return chips_; }

 private:
  std::vector<CategoryChip*> chips_;
};

// The label that starts a group: bold small type in a muted colour, 16 px of
// space above and 4 below.
class SheetGroupHeader : public QLabel {
 public:
  explicit SheetGroupHeader(const QString& label, QWidget* parent = nullptr);
};

// The sectioned sheet's grab bar: 32 × 4, rounded, muted at 50 %, centred.
class SectionSheetDragHandle : public QWidget {
 public:
  static constexpr int kBarWidth = 32;
  static constexpr int kBarHeight = 4;
  explicit SectionSheetDragHandle(QWidget* parent = nullptr);
  QSize sizeHint() const override { return {kBarWidth, kBarHeight + 16}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// The header of a resizable sheet, which takes the vertical drags over it:
// each move sets the sheet's extent to the current one minus the move over
// the screen height, within min..max; a downward fling faster than 700 px/s
// that ends at an extent of 0.31 or less closes the sheet. Without a sheet
// (none attached yet, or gone) a drag does nothing.
class SheetHeaderDragArea : public QWidget {
 public:
  static constexpr double kCloseFlingSpeed = 700.0;  // pixels per second, downwards
  static constexpr double kCloseExtent = 0.31;

  SheetHeaderDragArea(QPointer<DraggableSheet> sheet, double minExtent, double maxExtent,
                      std::function<void()> onClose, QWidget* content, QWidget* parent = nullptr);

  void setSheet(QPointer<DraggableSheet> sheet) { sheet_ = std::move(sheet); }
  // One drag update of `dragDown` pixels (negative: up).
  void dragUpdate(double dragDown);
  // The end of a drag with its vertical speed, pixels per second (positive: down).
  void dragEnd(double downwardVelocity);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QPointer<DraggableSheet> sheet_;
  double minExtent_;
  double maxExtent_;
  std::function<void()> onClose_;
  bool dragging_ = false;
  double lastY_ = 0;
  platform::ui::VelocityTracker velocity_;
};

}  // namespace orvane::common::widgets
