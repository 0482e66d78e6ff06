#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "planning/sequencer/sequence_timelapse_state.h"

namespace orvane::common::inline widgets {
template <typename T>
class ValuePicker;
class DropdownPill;
class LabeledValueRow;
class ResultTile;
}  // namespace orvane::common::inline widgets

namespace orvane::planning {

class AutoShootButtonHost;
class PreviewInVrButton;
class StorageEstimateCard;
class StorageSummary;

// The timelapse calculator: interval, shooting time and frame rate give the
// frames, the clip length and the storage; its selection goes to the host
// and, through "Preview in VR", to the viewfinder preview.
class TimelapsePanel : public QWidget {
 public:
  using SelectionListener = std::function<void(const ShootToolSelection&)>;

  static const std::vector<double>& intervalValues();
  static const std::vector<double>& shootingTimeValues();
  static const std::vector<double>& frameRateValues();

  explicit TimelapsePanel(TimelapseHostInputs host = {}, SelectionListener onSelection = {}, QWidget* parent = nullptr);

  const SequenceTimelapseState& state() const { return state_; }

  // The choices as the pickers make them.
  void changeInterval(double seconds);
  void changeDuration(double minutes);
  void changeFrameRate(double framesPerSecond);
  // The typed entry of the interval picker.
  void openIntervalEntry();
  // The compact layout's choice sheets of the interval and frame-rate pills.
  void openIntervalChoice();
  void openFrameRateChoice();

  // The texts shown (of the tiles, else of the pills); empty until the panel first shows.
  QString framesText() const;
  QString clipText() const;
  // The "150x Normally moving clouds" line under an interval value.
  QString intervalSubtitle(double seconds) const;

  // Null until the panel first shows.
  common::ValuePicker<double>* intervalPicker() const { return intervalPicker_; }
  common::ValuePicker<double>* durationPicker() const { return durationPicker_; }
  common::LabeledValueRow* durationRow() const { return durationRow_; }
  common::ValuePicker<double>* frameRatePicker() const { return frameRatePicker_; }
  StorageEstimateCard* storageCard() const { return storage_; }
  PreviewInVrButton* previewButton() const { return preview_; }
  // The compact layout's, null in the standalone one.
  common::DropdownPill* intervalPill() const { return intervalPill_; }
  common::DropdownPill* shotsPill() const { return shotsPill_; }
  common::DropdownPill* frameRatePill() const { return frameRatePill_; }
  common::DropdownPill* clipPill() const { return clipPill_; }
  StorageSummary* storageSummary() const { return summary_; }
  // The compact layout's Auto Shoot, when the panel knows its window.
  AutoShootButtonHost* autoShootHost() const { return autoShoot_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void build();
  std::vector<QWidget*> buildStandalone();
  std::vector<QWidget*> buildCompact();
  void rebuild();
  void publish();
  QString intervalText(double seconds) const;

  SequenceTimelapseState state_;
  SelectionListener onSelection_;
  common::ValuePicker<double>* intervalPicker_ = nullptr;
  common::ValuePicker<double>* durationPicker_ = nullptr;
  common::LabeledValueRow* durationRow_ = nullptr;
  common::ValuePicker<double>* frameRatePicker_ = nullptr;
  common::ResultTile* framesTile_ = nullptr;
  common::ResultTile* clipTile_ = nullptr;
  StorageEstimateCard* storage_ = nullptr;
  PreviewInVrButton* preview_ = nullptr;
  common::DropdownPill* intervalPill_ = nullptr;
  common::DropdownPill* shotsPill_ = nullptr;
  common::DropdownPill* frameRatePill_ = nullptr;
  common::DropdownPill* clipPill_ = nullptr;
  StorageSummary* summary_ = nullptr;
  AutoShootButtonHost* autoShoot_ = nullptr;
  bool built_ = false;
};

// The page of the "timelapse_calculator" tool: the panel on its own.
QWidget* buildTimelapseCalculatorToolPage();

}  // namespace orvane::planning
