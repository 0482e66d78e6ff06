#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/l10n/app_localizations.h"
#include "common/net/issue_log.h"
#include "planning/meteors/core/meteor_panel_rules.h"
#include "planning/meteors/meteor_shower_details_state.h"
#include "platform/core/listener_handle.h"

class QVBoxLayout;

namespace orvane::planning {

// One shown meteor showers panel.
struct MeteorShowersPanelState {
  std::optional<int> chosenYear;  // none: the planning year
  MeteorRadiantCache radiantCache;
  bool showSelectedOnly = false;
  // The panel's problems, shown by its footer beside the meteor fetches.
  common::IssueLog issues;
};

// chosenYear, else the calendar year of the planning time.
int panelYear(const MeteorShowersPanelState& state, const MeteorPlanningInputs& planning);

// The legend of the rows' Moon badges: great (dark), moderate (some), poor (washed).
QWidget* meteorQualityLegend(const common::AppLocalizations& messages, QWidget* parent = nullptr);

// The colour of a row's peak rate (ZHR × the Moon's factor): the palette's
// good colour from 40, caution from 12, else bad.
QColor effectiveZhrColour(double effectiveZhr);
// The colour of a Moon badge: good, caution or bad.
QColor moonConditionColour(MoonCondition condition);

// Selecting a shower for the sky: the planning time moves to its peak (with a
// planning context); with the workspace present the shower and year become
// the sky's and the meteor panel is marked open.
void selectShowerInSky(const MeteorShowerRecord& shower, int year, const MeteorPlanningInputs& planning);

// The details of the selected shower in the selected year (else `year`).
void openSelectedShowerDetails(const QWidget* context, int year);

// The meteor showers of one year in the order of their peak dates, each row
// with its peak date, radiant now, Moon badge, network badge and peak rate;
// a tap, its chevron or its network chip opens the shower's details, and in
// the workspace a shower can be selected for the sky. The year pill opens the year picker.
class MeteorShowersPanel : public QWidget {
 public:
  // Built inside `parent`, whose scope gives the messages; without a parent
  // the rows are built when the panel is first shown.
  explicit MeteorShowersPanel(QWidget* parent = nullptr,
                              std::function<MeteorPlanningInputs()> planning = currentMeteorPlanningInputs);
  ~MeteorShowersPanel() override;

  MeteorShowersPanelState& state() { return state_; }
  int year() const;
  // The rows' shower codes, top to bottom.
  std::vector<std::string> rowCodes() const;
  // Back to the planning year.
  void resetPanelYear();
  // Builds the content anew (planning place or time changed).
  void refreshPanel();
  // Sets the chosen year as the picker does: the planning year clears it.
  void chooseYear(int year);
  void openYearPicker();

 protected:
  bool event(QEvent* event) override;

 private:
  // A new selection for the sky starts the panel again, as a panel opened
  // with it would: only the selected shower's card, or the full list.
  void restart();
  void rebuild();
  // Under the selected shower's card: its radiant panel.
  void addRadiantPanel(const MeteorShowerRecord& shower, int year, const MeteorPlanningInputs& planning);
  QWidget* buildRow(const MeteorShowerRecord& shower, int year, const MeteorPlanningInputs& planning, bool selectable);

  std::shared_ptr<const common::AppLocalizations> messages_;
  std::function<MeteorPlanningInputs()> planning_;
  MeteorShowersPanelState state_;
  QVBoxLayout* column_ = nullptr;
  std::vector<std::string> rowCodes_;
  std::vector<platform::ListenerHandle> listening_;
};

}  // namespace orvane::planning
