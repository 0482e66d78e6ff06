#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QPushButton;
class QVBoxLayout;

namespace orvane::platform::ui {
class TextController;
}  // namespace orvane::platform::ui

namespace orvane::common::inline widgets {
class NumberField;
class SegmentedPickerView;
}  // namespace orvane::common::inline widgets

namespace orvane::planning {

// One unit a duration can be typed in: its name and its size in base units.
struct IntervalEntryUnit {
  QString name;
  double factor = 1;
};

// What the interval entry sheet offers; every value is in base units (seconds).
struct IntervalEntryRequest {
  // The label of a list entry.
  std::function<QString(double)> valueLabel;
  // Receives the choice, always above 0.
  std::function<void(double)> onChosen;
  // The list entries, in the caller's order.
  std::vector<double> values;
  QString title;
  // In ascending factor, e.g. ("s", 1), ("min", 60), ("h", 3600).
  std::vector<IntervalEntryUnit> units;
  // The value in force.
  double current = 0;
};

// The content of the interval entry sheet: the title, a typed number with a
// check button, the unit segments and the list of values. It opens in the
// largest unit not above the current value; committing or choosing closes
// its route first, then hands the value on.
class IntervalEntrySheet : public QWidget {
 public:
  explicit IntervalEntrySheet(IntervalEntryRequest request, QWidget* parent = nullptr);
  ~IntervalEntrySheet() override;

  int selectedUnit() const { return unit_; }
  platform::ui::TextController& entryText() const { return *entry_; }
  common::NumberField* field() const { return field_; }
  QWidget* checkButton() const { return check_; }
  common::SegmentedPickerView* unitSegments() const { return segments_; }
  const std::vector<QPushButton*>& entries() const { return entries_; }

  // The check button and submitting the field: a typed number above 0, in
  // the selected unit, is handed on; anything else only closes.
  void commit();
  // A unit segment: the typed duration is rewritten in the new unit.
  void selectUnit(int index);
  // A list entry: hands on its value.
  void choose(std::size_t index);

 private:
  void buildSegments();
  // Closes the sheet's route, then hands on `value` unless it is none.
  void closeWith(std::optional<double> value);

  IntervalEntryRequest request_;
  int unit_ = 0;
  std::shared_ptr<platform::ui::TextController> entry_;
  common::NumberField* field_ = nullptr;
  QWidget* check_ = nullptr;
  QVBoxLayout* segmentsHolder_ = nullptr;
  common::SegmentedPickerView* segments_ = nullptr;
  std::vector<QPushButton*> entries_;
};

// Releases the keyboard focus and shows the sheet above `context` (at most
// 0.7 of the window's height); the sheet's own result is not used.
void showIntervalEntrySheet(const QWidget* context, IntervalEntryRequest request);

}  // namespace orvane::planning
