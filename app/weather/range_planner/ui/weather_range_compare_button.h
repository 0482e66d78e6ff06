#pragma once

#include <QWidget>
#include <functional>

namespace orvane::common::inline widgets {
class CompactSwitch;
}

namespace orvane::weather {

// The comparison switch row: the compare icon, "Compare Models" and a switch.
// A tap on the switch or anywhere on the row calls `onChanged` with the
// negation of `value`.
class WeatherRangeCompareButton : public QWidget {
 public:
  WeatherRangeCompareButton(bool value, std::function<void(bool)> onChanged, QWidget* parent = nullptr);

  bool value() const { return value_; }
  common::CompactSwitch* toggle() const { return switch_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool value_;
  std::function<void(bool)> onChanged_;
  common::CompactSwitch* switch_ = nullptr;
};

}  // namespace orvane::weather
