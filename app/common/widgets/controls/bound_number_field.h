#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "common/widgets/controls/number_field.h"

namespace orvane::common::inline widgets {

// The parameters of a BoundNumberField.
struct BoundNumberFieldParams {
  // Caption above the field.
  QString label{};
  // Suffix text of the input ("°", "km", "MB").
  QString unit{};
  // Text shown while the input is empty (callers pass "0").
  std::optional<QString> hint{};
  // The first text of the input.
  QString initialText{};
  // Every change of the text: the trimmed text read as a number, none when it is not one.
  std::function<void(std::optional<double>)> onChanged{};
  // Allows the sign key and negative values.
  bool allowNegative = false;
  // The scrub step (callers pass 0.001, 0.01 or 0.1).
  double step = 0.01;
  // Values offered by the preset button; empty: no button.
  std::vector<double> presets{};
  // Label of a preset in the sheet; none: formatNumberCompact.
  std::function<QString(double)> presetLabel{};
  // The preset marked in the sheet; none: the first preset.
  std::optional<double> presetCurrent{};
};

// A labelled number input of the tool pages that edits a text: a scrubbable
// NumberField in text mode with a unit, and optionally a button that offers a
// list of preset values.
class BoundNumberField : public QWidget {
 public:
  static constexpr int kPresetButtonSize = 44;

  explicit BoundNumberField(BoundNumberFieldParams params, QWidget* parent = nullptr);

  NumberField* field() const { return field_; }
  // The input holding the text.
  QLineEdit* input() const { return field_->input(); }
  // The preset button, or null without presets.
  QAbstractButton* presetButton() const { return presetButton_; }
  // Drops keyboard focus and opens the preset sheet (what the preset button does).
  void openPresets();
  // Writes `preset` into the input and reports it (what choosing a preset does).
  void choosePreset(double preset);

 private:
  void applyLook();
  void reportText(const QString& text);

  BoundNumberFieldParams params_;
  QLabel* label_ = nullptr;
  NumberField* field_ = nullptr;
  QAbstractButton* presetButton_ = nullptr;
};

}  // namespace orvane::common::widgets
