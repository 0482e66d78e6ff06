#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QScrollArea;

namespace orvane::common::inline widgets {
class UnitValueField;
}

namespace orvane::viewfinder {

// What the viewfinder's focal-length picker starts from (millimetres).
struct FocalLengthPickerParams {
  double valueMm = 50;
  // Off, the rows and the typed entry take no input.
  bool enabled = true;
  // Stands above the entry; the picker owns it.
  QWidget* header = nullptr;
  double minimumMm = 8;
  double maximumMm = 3000;
  // The sensor as held, for the entry's angle-of-view units.
  double sensorHeightMm = 24;
  double sensorWidthMm = 36;
  std::function<void(double mm)> onChanged{};
  std::function<void()> onDone{};
};

// The viewfinder's focal-length picker: its header, the typed entry (in
// millimetres or as an angle of view) and the standard focal lengths, one
// row each under a 1 px divider, the current one in the accent colour. A
// tapped row reports its value, then done; an applied entry that is new and
// in range becomes the current value and is reported. The list opens
// scrolled to the standard length nearest to the first value.
class ViewfinderFocalLengthPicker : public QWidget {
 public:
  explicit ViewfinderFocalLengthPicker(FocalLengthPickerParams params, QWidget* parent);

  double currentMm() const { return current_; }
  std::optional<double> anchorMm() const { return anchor_; }
  bool choiceEnabled() const { return params_.enabled; }
  common::UnitValueField* entry() const { return entry_; }
  QScrollArea* list() const { return list_; }
  // The rows, in the order of the standard lengths.
  const std::vector<QWidget*>& rows() const { return rows_; }
  // The row that the list scrolls into view; null without an anchor.
  QWidget* anchorRow() const;
  // Takes an applied entry read in millimetres (none: it did not read).
  void applyTyped(std::optional<double> mm);

 protected:
  void showEvent(QShowEvent* event) override;
  // A language change rebuilds the entry's units from the new messages and
  // writes the current value again in the selected unit.
  void changeEvent(QEvent* event) override;

 private:
  common::UnitValueField* makeEntry();
  void rebuildEntry();
  void refreshRows();

  FocalLengthPickerParams params_;
  double current_;
  std::optional<double> anchor_;
  common::UnitValueField* entry_ = nullptr;
  QScrollArea* list_ = nullptr;
  std::vector<QWidget*> rows_;
  bool scrolledToAnchor_ = false;
};

// The picker for a view that parents it only after it is made (the shared
// focal-length popup): a box that makes the picker once it stands under the
// app's messages, which the picker reads as it is made.
QWidget* deferredFocalLengthPicker(FocalLengthPickerParams params);

}  // namespace orvane::viewfinder
