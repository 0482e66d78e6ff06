#pragma once

#include <QWidget>

namespace orvane::map {

// Lays out the chips and the details toggle on one line when the chips'
// widest form, 8 pixels and the toggle fit the width (chips at the start
// edge, toggle at the end edge, both centred vertically); else the toggle
// goes 4 pixels below the chips at the end edge. Mirrored in right-to-left
// text. Takes the width it is given.
class ChipsAndToggleRow : public QWidget {
 public:
  static constexpr int kGap = 8;
  static constexpr int kLineGap = 4;

  // Takes ownership of both children.
  ChipsAndToggleRow(QWidget* chips, QWidget* toggle, QWidget* parent = nullptr);

  // Whether both children share one line at `width`.
  bool fitsOnOneLine(int width) const;

  QWidget* chips() const { return chips_; }
  QWidget* toggle() const { return toggle_; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;

 private:
  int chipsHeight(int width) const;
  void place();

  QWidget* chips_;
  QWidget* toggle_;
};

}  // namespace orvane::map
