#pragma once

#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/l10n/app_localizations.h"
#include "planning/deep_sky/night_deep_sky_page_state.h"

class QVBoxLayout;

namespace orvane::planning {

class NightTargetRow;

// The night deep-sky card of the Astro tab: the best deep-sky targets of the
// local night at the planning place, with the night's dark window, the
// faintest-magnitude and minimum-altitude controls, the night's timeline
// chart and one expandable row per target. Lays out again whenever its
// state asks; an unchanged ranking keeps its rows, so expanding one only
// turns its chevron and fades its details in.
class NightDeepSkyPage : public QWidget {
 public:
  // `headerRowsFlag` is handed to the target header rows of the selected
  // target; the Astro tab's list passes true. `parent` must sit under the
  // app's messages.
  explicit NightDeepSkyPage(bool headerRowsFlag, QWidget* parent,
                            NightDeepSkyPageServices services = appNightDeepSkyPageServices());
  ~NightDeepSkyPage() override;

  NightDeepSkyPageState& state() { return *state_; }
  bool headerRowsFlag() const { return headerRowsFlag_; }
  const std::vector<NightTargetRow*>& rows() const { return rows_; }
  // Whether a layout is waiting for the next turn of the loop.
  bool layoutPending() const { return layoutPending_; }

  // Opens the faintest-magnitude sheet (the pill's tap).
  void pickFaintestMagnitude();
  // Opens the minimum-altitude sheet (the pill's tap).
  void pickMinTargetAltitude();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void scheduleLayout();
  void layOut();
  void layOutList(QVBoxLayout* column);
  QWidget* titleRow();
  void dropBody();

  bool headerRowsFlag_;
  std::shared_ptr<const common::AppLocalizations> messages_;
  HorizonProfileSource horizon_;  // for the rows' exposure details
  std::unique_ptr<NightDeepSkyPageState> state_;
  QWidget* content_ = nullptr;
  bool layoutPending_ = false;
  // What the shown rows were built from: the answer's key, the settings that
  // shape the charts and the display zone's reading of the night.
  std::optional<std::string> shownBodyKey_;
  QWidget* body_ = nullptr;
  std::vector<NightTargetRow*> rows_;
};

}  // namespace orvane::planning
