#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "base/duration.h"
#include "common/settings/prefixed_prefs.h"
#include "planning/eclipse_planner/sequence/core/shoot_schedule_request.h"
#include "planning/sequencer/core/sequence_step.h"
#include "planning/sequencer/core/sequence_window.h"
#include "planning/sequencer/core/shoot_tool_selection.h"
#include "platform/core/listener_handle.h"

class QScrollArea;
class QVBoxLayout;

namespace orvane::common::inline widgets {
template <typename T>
class ValuePicker;
class DropdownPill;
class ResultTile;
}  // namespace orvane::common::inline widgets

namespace orvane::planning {

class AutoShootButtonHost;
class PreviewInVrButton;

// A published sequence, as the host receives it.
struct SequenceChange {
  ShootPreviewBody body = ShootPreviewBody::sun;
  base::DateTime anchor;
  base::Duration interval;  // whole milliseconds
  std::vector<base::DateTime> times;

  friend bool operator==(const SequenceChange&, const SequenceChange&) = default;
};

// What the panel's host hands it, all optional.
struct SequencePanelInputs {
  // Answers the host's own choice of key frame for the anchor, or none.
  using KeyFramePicker = std::function<QCoro::Task<std::optional<base::DateTime>>(base::DateTime anchor)>;

  // None: the planning time at each rebuild.
  std::optional<base::DateTime> start;
  // None: two hours.
  std::optional<base::Duration> window;
  std::optional<base::DateTime> initialKeyFrame;
  // Shown after the key frame while it is still the initial one.
  std::optional<QString> keyFrameLabel;
  KeyFramePicker keyFramePicker;
  std::function<void(const SequenceChange&)> onSequenceChanged;
  bool compact = false;
  // The Auto Shoot plan's title; none: the card's title.
  std::optional<std::string> planTitle;
};

// The Sun and Moon sequence: from the key frame it steps across the window by
// the chosen interval and lists where the body stands at each shot, for the
// planning place. It hands the sequence to the host, to the VR preview and,
// in the compact layout, to Auto Shoot. Body and interval are kept under "seq.".
class SequencePanel : public QWidget {
 public:
  static constexpr double kDefaultInterval = 10;  // minutes
  static const std::vector<double>& intervalValues();

  explicit SequencePanel(SequencePanelInputs inputs = {}, QWidget* parent = nullptr);
  ~SequencePanel() override;

  SequenceBody body() const { return body_; }
  double interval() const { return interval_; }
  const std::optional<base::DateTime>& keyFrame() const { return keyFrame_; }
  bool knowsWindow() const { return knowsSequenceWindow(inputs_.start, inputs_.window); }
  // As of the last rebuild.
  const SequenceWindow& window() const { return window_; }
  const std::vector<SequenceStep>& steps() const { return steps_; }

  void changeBody(SequenceBody body);
  void changeInterval(double minutes);
  void changeKeyFrame(std::optional<base::DateTime> keyFrame);
  // A tap on the key-frame pill.
  void chooseKeyFrame();
  // The compact layout's interval pill and shots pill.
  void openIntervalEntry();
  void openStepList();

  // "30 s", "2 min 30 s", "1 h 30 min" in the panel's language.
  QString intervalText(double minutes) const;
  // The step's time in the display zone, with its date when asked.
  QString stepTimeText(const base::DateTime& time, bool withDate) const;
  // What "Preview in VR" hands on; none with fewer than 2 steps.
  std::optional<ShootToolSelection> previewSelection() const;
  // What Auto Shoot runs; none without steps.
  std::optional<ShootScheduleRequest> autoShootPlan() const;

  // Null until the panel first shows, or in the other layout.
  common::DropdownPill* keyFramePill() const { return keyFramePill_; }
  common::ValuePicker<double>* intervalPicker() const { return intervalPicker_; }
  common::ResultTile* shotsTile() const { return shotsTile_; }
  QScrollArea* stepTable() const { return table_; }
  PreviewInVrButton* previewButton() const { return preview_; }
  common::DropdownPill* intervalPill() const { return intervalPill_; }
  common::DropdownPill* shotsPill() const { return shotsPill_; }
  AutoShootButtonHost* autoShootHost() const { return autoShoot_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void build();
  void buildStandalone(std::vector<QWidget*>& children);
  void buildCompact(std::vector<QWidget*>& children);
  void rebuild();
  void refreshTable();
  void rebuildAutoShoot();
  void publish();
  QString keyFramePillText() const;
  QWidget* buildStepRow(std::size_t index, QWidget* parent) const;

  SequencePanelInputs inputs_;
  common::PrefixedPrefs prefs_{"seq."};
  SequenceBody body_ = SequenceBody::sun;
  double interval_ = kDefaultInterval;
  std::optional<base::DateTime> keyFrame_;
  std::string lastSignature_;
  SequenceWindow window_;
  std::vector<SequenceStep> steps_;

  common::DropdownPill* keyFramePill_ = nullptr;
  common::ValuePicker<double>* intervalPicker_ = nullptr;
  common::ResultTile* shotsTile_ = nullptr;
  QScrollArea* table_ = nullptr;
  PreviewInVrButton* preview_ = nullptr;
  common::DropdownPill* intervalPill_ = nullptr;
  common::DropdownPill* shotsPill_ = nullptr;
  QWidget* autoShootSlot_ = nullptr;
  AutoShootButtonHost* autoShoot_ = nullptr;
  bool built_ = false;
  std::vector<platform::ListenerHandle> listeners_;
};

// The page of the "sequence_calculator" tool: the panel on its own.
QWidget* buildSequenceCalculatorToolPage();

}  // namespace orvane::planning
