#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "common/widgets/controls/unit_value_field.h"
#include "platform/core/listener_handle.h"

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace orvane::viewfinder {

// What the viewfinder's focal-length picker starts from (millimetres).
struct FocalLengthPickerParams {
  double valueMm = 50;
  // Off, the body is faded and takes no input.
  bool enabled = true;
  // Stands under the picker's title; the picker owns it.
  QWidget* header = nullptr;
  double minimumMm = 8;
  double maximumMm = 3000;
  // Side padding of the panel.
  int horizontalPadding = 16;
  // The sensor as held, for the entry's angle-of-view modes and the rows' angles.
  double sensorHeightMm = 24;
  double sensorWidthMm = 36;
  std::function<void(double mm)> onChanged{};
  // The close button, and a tapped row after its value.
  std::function<void()> onDone{};
};

// The viewfinder's focal-length picker: a title with a close button, the
// owner's header, then the body: the entry (typed in millimetres or as the
// horizontal, vertical or diagonal angle of view) over the standard focal
// lengths, one row each under a 1 px divider with its two angles of view,
// the current one in the accent colour. Every typed text that reads as a new
// length in range becomes the current value and is reported; a tapped row in
// range reports its value, then done. A body taller than 340 px keeps the
// entry in place over the scrolling rows, a shorter one scrolls both. The
// list opens with the standard length nearest to the first value in its
// middle. Disabled, the body shows at 40 % and takes no input.
class FocalLengthPicker : public QWidget {
 public:
  static constexpr int kTallBody = 340;
  // From this row width the angles stand beside the millimetres.
  static constexpr int kWideRow = 290;

  explicit FocalLengthPicker(FocalLengthPickerParams params, QWidget* parent);

  double currentMm() const { return current_; }
  std::optional<double> anchorMm() const { return anchor_; }
  bool choiceEnabled() const { return params_.enabled; }
  common::UnitValueField* entry() const { return entry_; }
  QWidget* body() const { return body_; }
  QWidget* closeButton() const { return close_; }
  QScrollArea* list() const { return list_; }
  // Whether the entry scrolls with the rows (a body of kTallBody px or less).
  bool entryScrolls() const;
  // The rows, in the order of the standard lengths.
  const std::vector<QWidget*>& rows() const { return rows_; }
  const FocalLengthPickerParams& params() const { return params_; }
  // The row that the list scrolls into view; null without an anchor.
  QWidget* anchorRow() const;
  // Takes an entry read in millimetres (none: it did not read).
  void applyTyped(std::optional<double> mm);

 protected:
  void showEvent(QShowEvent* event) override;
  // A language change rebuilds the entry's modes from the new messages and
  // writes the current value again in the selected mode.
  void changeEvent(QEvent* event) override;

 private:
  common::UnitValueField* makeEntry();
  void rebuildEntry();
  void refreshRows();
  // The entry's range in mode `unit`.
  void applyEntryBounds(int unit);
  void onTextChanged();
  // Puts the entry where the body's height wants it.
  void placeEntry();
  // Centres the anchor row in the list once it is laid out (`attemptsLeft` more frames).
  void centreAnchor(int attemptsLeft);

  FocalLengthPickerParams params_;
  double current_;
  std::optional<double> anchor_;
  std::vector<common::ValueUnit<double>> forms_;
  QLabel* title_ = nullptr;
  QWidget* close_ = nullptr;
  QWidget* body_ = nullptr;
  QVBoxLayout* bodyColumn_ = nullptr;
  QWidget* entryBlock_ = nullptr;
  common::UnitValueField* entry_ = nullptr;
  platform::ListenerHandle typing_;
  // The text the picker itself is writing into the entry, ignored as input.
  std::optional<QString> syncText_;
  QScrollArea* list_ = nullptr;
  QVBoxLayout* rowsColumn_ = nullptr;
  std::vector<QWidget*> rows_;
  bool scrolledToAnchor_ = false;
};

// The picker for a view that parents it only after it is made (the shared
// focal-length popup): a box that makes the picker once it stands under the
// app's messages, which the picker reads as it is made.
QWidget* deferredFocalLengthPicker(FocalLengthPickerParams params);

}  // namespace orvane::viewfinder
