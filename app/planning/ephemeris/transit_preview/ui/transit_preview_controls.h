#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QColor>
#include <QWidget>

#include "planning/ephemeris/transit_preview/core/transit_preview_target.h"

namespace orvane::planning::ephemeris {

// A target chip: the target's icon (15 px) and label, selected in the
// target's colour (label weight 700, 16 % tinted background, 1-px border),
// else in dimText on the surface.
class ToggleChip : public QWidget {
 public:
  ToggleChip(TransitPreviewTarget target, bool selected, std::function<void()> tap, QWidget* parent = nullptr);
  const TransitPreviewTarget& target() const { return target_; }
  bool selected() const { return selected_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QColor colour() const;

  TransitPreviewTarget target_;
  bool selected_;
  std::function<void()> tap_;
};

// Where the focused target stands: "Alt 12.3° · Az 170.0°" in a bordered box.
class AltAzReadout : public QWidget {
 public:
  explicit AltAzReadout(const TransitPreviewTarget& target, QWidget* parent = nullptr);
  QString text() const { return text_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
};

// The focal-length chips 24 … 600 mm in a row; the one within 1 mm of the
// current value is drawn in accent. A tap calls back with the chip's value.
class FocalLengthChips : public QWidget {
 public:
  FocalLengthChips(double current, std::function<void(double)> tap, QWidget* parent = nullptr);
  // The chip's value that is drawn as current, or 0 when none is.
  double currentFocalLength() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::vector<QRectF> chipBoxes() const;

  double current_;
  std::function<void(double)> tap_;
};

// A small button with an icon and a short label over the picture box.
class PreviewIconButton : public QWidget {
 public:
  PreviewIconButton(std::string icon, QString label, bool accent, std::function<void()> tap,
                    QWidget* parent = nullptr);
  QString label() const { return label_; }
  void click();
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::string icon_;
  QString label_;
  bool accent_;
  std::function<void()> tap_;
};

// The swap between the camera view alone and beside the sky view: crop-square
// with "airplane_preview_camera_only" when `cameraOnly`, else split-screen with
// "airplane_preview_camera_beside".
PreviewIconButton* makePreviewLayoutButton(bool cameraOnly, std::function<void()> tap, QWidget* parent);

}  // namespace orvane::planning::ephemeris
