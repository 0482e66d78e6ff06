#pragma once

#include <QToolButton>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QLabel;

namespace orvane::planning {

// The previous or next arrow of a stepper row: the icon in the accent colour,
// dimmed while disabled; a tap runs onTap only when enabled.
class StepArrowButton : public QToolButton {
  Q_OBJECT

 public:
  StepArrowButton(const char* iconName, bool enabled, std::function<void()> onTap, QWidget* parent,
                  int nominalWidth = 44);
};

// A labelled box in which the current choice sits between a "previous" and a
// "next" arrow that step through a fixed list. Stateless: it reports a new
// choice through onChanged and is rebuilt with it.
class ChoiceStepperRow : public QWidget {
  Q_OBJECT

 public:
  struct Inputs {
    QString label;
    int index = -1;  // of the value in the options, -1 when it is not one of them
    int count = 0;
    QString valueText;
    QString subtitle;  // empty: no second line
    std::function<void(int)> onChanged;  // the new option's index
    std::function<void()> onValueTap;    // none: the value is not a tap target
  };
  ChoiceStepperRow(Inputs inputs, QWidget* parent = nullptr);

  StepArrowButton* previousButton() const { return previous_; }
  StepArrowButton* nextButton() const { return next_; }
  QLabel* valueLabel() const { return value_; }
  QLabel* subtitleLabel() const { return subtitle_; }
  QWidget* valueArea() const { return valueArea_; }

  // The index a step of ±1 from `index` leads to among `count` options; none
  // when the value is not an option or the step stays at an end.
  static std::optional<int> steppedIndex(int index, int count, int step);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  StepArrowButton* previous_;
  StepArrowButton* next_;
  QLabel* value_;
  QLabel* subtitle_ = nullptr;
  QWidget* valueArea_;
};

// The row over options of any type: the value is found among them by ==.
template <typename T>
ChoiceStepperRow* makeChoiceStepperRow(QWidget* parent, const QString& label, const T& value,
                                       const std::vector<T>& options, std::function<QString(const T&)> valueText,
                                       std::function<QString(const T&)> subtitle,
                                       std::function<void(const T&)> onChanged, std::function<void()> onValueTap = {}) {
  int index = -1;
  for (std::size_t i = 0; i < options.size(); ++i) {
    if (options[i] == value) {
      index = static_cast<int>(i);
      break;
    }
  }
  ChoiceStepperRow::Inputs inputs;
  inputs.label = label;
  inputs.index = index;
  inputs.count = static_cast<int>(options.size());
  inputs.valueText = valueText(value);
  if (subtitle) inputs.subtitle = subtitle(value);
  inputs.onChanged = [options, onChanged = std::move(onChanged)](int i) {
    onChanged(options[static_cast<std::size_t>(i)]);
  };
  inputs.onValueTap = std::move(onValueTap);
  return new ChoiceStepperRow(std::move(inputs), parent);
}

}  // namespace orvane::planning
