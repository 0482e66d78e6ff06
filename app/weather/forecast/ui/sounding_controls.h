#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QScrollArea>
#include <QWidget>
#include <functional>

namespace orvane::weather {

// A row of widgets on one line that scrolls sideways when it does not fit,
// centred vertically.
class SoundingLineRow : public QScrollArea {
 public:
  explicit SoundingLineRow(QWidget* parent = nullptr);
  // Adds a widget, then `spacing` px of space.
  void add(QWidget* widget, int spacing);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 private:
  QWidget* content_;
};

// A chip of the sounding's mode: "Height Profile" or "Skew-T log-P", 33 px high.
class SoundingModeChip : public QAbstractButton {
 public:
  SoundingModeChip(const QString& label, bool selected, std::function<void()> onTap, QWidget* parent = nullptr);
  bool selected() const { return selected_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool selected_;
};

// A 33 × 33 icon button with an 18-px icon; `on` fills it with the accent.
class SoundingIconButton : public QAbstractButton {
 public:
  SoundingIconButton(const char* icon, const QString& tooltip, bool on, std::function<void()> onPress,
                     QWidget* parent = nullptr);
  QSize sizeHint() const override { return QSize(33, 33); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const char* icon_;
  bool on_;
};

// What the controls row drives in the sounding view.
struct SkewTControlsActions {
  std::function<void(bool skew)> chooseMode;
  std::function<void()> toggleTable;
  std::function<void()> fit;
  std::function<void()> openFullScreen;
  std::function<void()> openHelp;
};

// The controls row above the chart ("sounding-controls"): the leading
// control when given, the two mode chips, the table toggle, "Fit Chart",
// "Full Screen" (not on the full-screen page) and the help button.
class SkewTControls : public SoundingLineRow {
 public:
  SkewTControls(QWidget* leading, bool skew, bool tableMode, bool fullScreen, bool fitEnabled,
                SkewTControlsActions actions, QWidget* parent = nullptr);
};

// One legend entry: a line sample (solid or dashed) or an area swatch, 5 px,
// then the label in the entry's colour.
class SoundingLegendItem : public QWidget {
 public:
  SoundingLegendItem(const QString& label, QColor colour, bool dashed, bool areaSwatch, QWidget* parent = nullptr);
};

// The legend above the chart: the traces in their colours; the energy
// entries only when the analysis has CAPE and CIN, the adiabats and
// mixing-ratio lines only in Skew-T mode.
class SoundingLegend : public SoundingLineRow {
 public:
  SoundingLegend(bool skew, bool energyAvailable, QWidget* parent = nullptr);
};

}  // namespace orvane::weather
