#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QSlider;

namespace orvane::planning {

// "Composition margin" with the margin per side in whole percent ("Tight fit"
// at 0) over a slider of 0..0.4 in steps of 0.05; every change is reported.
class CompositionMarginSlider : public QWidget {
 public:
  CompositionMarginSlider(double margin, std::function<void(double)> onChanged, QWidget* parent = nullptr);

  QSlider* slider() const { return slider_; }
  QString marginText() const;

 private:
  QLabel* value_ = nullptr;
  QSlider* slider_ = nullptr;
};

// The margin as the slider row writes it: "10% each side", or "Tight fit"
// when it rounds to 0 %.
QString compositionMarginText(double margin);

}  // namespace orvane::planning
