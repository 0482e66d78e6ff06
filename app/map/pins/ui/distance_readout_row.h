#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "platform/core/listener_handle.h"
#include "platform/ui/animation.h"

namespace orvane::map {

// A label and a distance: the distance (metres) in the user's units, counted
// from the previous value over 350 ms; "∞" when it is infinite, not a number
// or negative. A distance above 0 carries a zoom icon and the row is then a
// tap target.
class DistanceReadoutRow : public QWidget {
 public:
  static constexpr std::chrono::milliseconds kCountDuration{350};

  DistanceReadoutRow(QString label, double metres, std::function<void()> onTap, QWidget* parent = nullptr);

  void setValue(double metres);
  void setLabel(QString label);
  const QString& label() const { return label_; }
  double value() const { return target_; }
  // The distance text shown now (mid-count while animating).
  QString valueText() const;
  bool isTappable() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QString label_;
  std::function<void()> onTap_;
  double from_ = 0;
  double target_ = 0;
  bool hasShown_ = false;
  platform::ui::Animation count_;
  platform::ListenerHandle countListener_;
};

// The depth-of-field details: near and far sharp limits and the hyperfocal
// distance (metres; the far limit may be infinite). Tapping a row shows that
// distance around the camera pin on the home map.
class DofDetailRows : public QWidget {
 public:
  DofDetailRows(double nearM, double farM, double hyperfocalM, QWidget* parent = nullptr);
  void setValues(double nearM, double farM, double hyperfocalM);

  DistanceReadoutRow* nearRow() const { return near_; }
  DistanceReadoutRow* farRow() const { return far_; }
  DistanceReadoutRow* hyperfocalRow() const { return hyperfocal_; }

 protected:
  // The labels come from the messages above the rows once they are shown.
  void showEvent(QShowEvent* event) override;

 private:
  DistanceReadoutRow* near_ = nullptr;
  DistanceReadoutRow* far_ = nullptr;
  DistanceReadoutRow* hyperfocal_ = nullptr;
};

}  // namespace orvane::map
