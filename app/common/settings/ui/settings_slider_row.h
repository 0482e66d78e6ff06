#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

class QLabel;
class QSlider;

namespace orvane::common::inline settings {

// A slider over one ephemeris setting: an optional label, the held value's
// text in the accent colour, and a slider over [minimum, maximum] with the
// given number of steps (round(maximum - minimum) when none, whole degrees
// for the degree keys). Every move of the slider sets the key, so the stored
// value follows the drag. Padding 18 left and right, 16 top, 10 bottom.
class SettingsSliderRow : public QWidget {
 public:
  struct Params {
    std::optional<QString> label;
    std::string settingKey;
    double minimum = 0;
    double maximum = 1;
    std::optional<int> steps;
    // The text of a value ("-18°", "25%").
    std::function<QString(double)> valueText;
  };
  explicit SettingsSliderRow(Params params, QWidget* parent = nullptr);

  QSlider* slider() const { return slider_; }
  const QLabel* valueLabel() const { return value_; }
  // Shows the held value again (after the store changed).
  void refresh();
  // The value of slider position `position`.
  double valueAt(int position) const;

 private:
  int stepCount() const;
  int positionOf(double value) const;

  Params params_;
  QLabel* value_ = nullptr;
  QSlider* slider_ = nullptr;
};

}  // namespace orvane::common::settings
