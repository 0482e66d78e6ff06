#pragma once

#include <cstdint>
#include <functional>

#include <QString>
#include <QWidget>

class QPushButton;
class QSlider;

namespace orvane::user_data {

// The plan preview's time: a pill with the shot's time plus the offset, read
// in the zone of the plan's camera point (with seconds), then the offset
// ("+1:15", "−0:05") when it is not 0; tapping the pill then resets the
// offset. Beside it a slider over ±`rangeSeconds` in whole seconds.
class PreviewTimeControl : public QWidget {
 public:
  struct Inputs {
    double latitude = 0;   // degrees
    double longitude = 0;  // degrees
    std::int64_t shotTimeMs = 0;
    int offsetSeconds = 0;
    int rangeSeconds = 1800;
    std::function<void(int seconds)> onOffsetChanged{};
  };

  PreviewTimeControl(Inputs inputs, QWidget* parent = nullptr);

  // The offset as the pill shows it: sign ("+", or U+2212 for negative),
  // whole minutes, ":", two-digit seconds.
  static QString offsetText(int seconds);
  // A slider value in seconds rounded half away from zero.
  static int wholeSeconds(double seconds);

  QPushButton* pill() const { return pill_; }
  QSlider* slider() const { return slider_; }

 private:
  Inputs inputs_;
  QPushButton* pill_ = nullptr;
  QSlider* slider_ = nullptr;
};

}  // namespace orvane::user_data
