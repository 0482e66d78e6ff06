#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

#include "base/date_time.h"
#include "common/widgets/cards/source_failure_line.h"
#include "planning/skyglow/core/skyglow_dome.h"
#include "platform/core/listener_handle.h"

class QLabel;
class QVBoxLayout;

namespace orvane::common::inline widgets {
class RefreshButton;
}

namespace orvane::planning {

// What the light-pollution dome card shows: the last sampling of the planning
// place, whether a sampling or a refresh runs, the place's latitude when it is
// known and the skyglow level of its sky brightness (0 to 1) that weighs the
// glow values.
struct SkyglowDomeCardState {
  std::optional<planning::SkyglowDome> dome{};
  bool sampling = false;
  bool refreshing = false;
  std::optional<double> latitude{};
  double skyglowLevel = 1;
  // The sky dome view under the summary instead of the written summary alone.
  bool showDome = false;
  // Where and when the sky dome view stands (the planning place and time).
  std::optional<double> longitude{};
  base::DateTime time{};
  // Why the last load gave no dome, with the time of the dome still shown:
  // said in place of the summary when there is no dome (never the clean-sky
  // text, which would be read from nothing), under the sky area otherwise.
  std::optional<common::SourceFailure> failure{};
  // No planning place yet: said instead of the clean-sky text.
  bool noPlace = false;
};

// The message key and arguments of one summary line.
struct SkyglowSummaryLine {
  const char* key = "";
  std::optional<int> compassPoint{};  // 0 north ... 7 north-west
  std::optional<long> degrees{};     // rounded to whole degrees
};

// The headline of a dome that is not clean: the brightest glow dome when one
// stands out, else "inside a town's glow".
SkyglowSummaryLine skyglowHeadline(const planning::SkyglowDome& dome, double skyglowLevel);
// The Milky-Way line at a latitude.
SkyglowSummaryLine skyglowMilkyWayLine(const planning::SkyglowDome& dome, double latitude, double skyglowLevel);

// The card "title_skyglow_dome": header with the refresh button, a row with
// the Bortle readout and the view switch, then the sampling notice, the
// clean-sky text or the written summary of the dome (and the sky dome view
// when chosen), or without a dome the failure of the last load; the failure
// of a reload under the kept dome; then the imagery's attribution,
// rebuilt when the network log records a "skyglow" fetch. `onRefresh` starts
// a new sampling; `onShowDome` takes the switch's choice.
class SkyglowDomeCard : public QWidget {
 public:
  explicit SkyglowDomeCard(std::function<void()> onRefresh, QWidget* parent = nullptr,
                           std::function<void(bool)> onShowDome = {});

  void setState(SkyglowDomeCardState state);
  const SkyglowDomeCardState& state() const { return state_; }

  common::RefreshButton* refreshButton() const { return refresh_; }

  // The texts of the status block, top to bottom, for tests and the locator.
  QStringList statusTexts() const;

 private:
  void rebuild();
  QWidget* buildStatus();
  void refreshAttribution();

  std::function<void()> onRefresh_;
  std::function<void(bool)> onShowDome_;
  SkyglowDomeCardState state_;
  QVBoxLayout* outer_ = nullptr;
  QWidget* card_ = nullptr;
  QLabel* attribution_ = nullptr;
  common::RefreshButton* refresh_ = nullptr;
  std::size_t seenSkyglowEntries_ = 0;
  platform::ListenerHandle networkListener_;
};

}  // namespace orvane::planning
