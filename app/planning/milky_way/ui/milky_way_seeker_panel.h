#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "planning/milky_way/milky_way_seeker_labels.h"
#include "planning/milky_way/milky_way_seeker_panel_state.h"

class QAbstractButton;
class QLabel;
class QScrollArea;
class QSlider;
class QHBoxLayout;
class QVBoxLayout;

namespace orvane::common::inline widgets {
class DropdownPill;
}

namespace orvane::planning {

class SkyDomeView;

// The height of one night in the panel's list: 82 × the text scale, kept
// within 82..124 logical pixels.
int seekerPanelRowHeight(double textScale);

// How many rows high the list of shown nights is: their count within 1..8.
int seekerPanelListRows(std::size_t shownRows);

// The Milky Way seeker on one card: the header with its info button, the
// galactic core's altitude and direction at the panel's time, the sky dome
// with the open-compass button, the timeline over one sidereal day, the range
// and composition pills, and the nights found with their filter chips. A
// night's tap moves the planning time to it; the header opens all nights in
// the results sheet. Its state is a MilkyWayCompositionSheet, started when
// the panel is first shown and stopped when it goes.
class MilkyWaySeekerPanel : public QWidget {
 public:
  // Built inside `parent`, whose scope gives the messages; without a parent
  // the card is built when the panel is first shown.
  explicit MilkyWaySeekerPanel(QWidget* parent = nullptr,
                               MilkyWaySeekerPanelServices services = appMilkyWaySeekerPanelServices());
  ~MilkyWaySeekerPanel() override;

  MilkyWayCompositionSheet& state() { return *state_; }

  // What the controls do.
  void openResultsSheet();
  void openRangeSheet();
  void openCompositionSheet();
  void openFilterPicker(SeekerFilterDimension dimension);
  void pressCompassButton();

  // The texts and parts shown, for tests and the feature locator.
  QString coreReadout() const;
  QString timeLabel() const;
  QString rangeLabel() const;
  QString compositionLabel() const;
  QString resultsTitle() const;
  // Empty while the count of all nights is not shown.
  QString ofTotalText() const;
  QString filterPillLabel(SeekerFilterDimension dimension) const;
  // Whether a tap on the results header opens the results sheet.
  bool resultsHeaderOpens() const;
  // The status line in place of the list ("searching", none found, failed); empty with rows.
  QString resultsStatus() const;
  // The nights listed, top to bottom, and the list's height in rows.
  std::vector<QWidget*> resultRows() const;
  int listRows() const;
  QSlider* timelineSlider() const { return slider_; }
  SkyDomeView* skyDome() const { return dome_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void build();
  // The sky dome at the panel's moment and reference place, with its stars,
  // Moon and core marker, all three layers offered and none on, and the
  // open-compass button over it.
  SkyDomeView* buildSeekerDome(QWidget* parent);
  // The button over the dome that opens the panel's compass.
  QAbstractButton* buildOpenCompassButton();
  QWidget* buildResultsCard();
  void refresh();
  void refreshResults();
  void refreshPlayButton();
  void selectRow(const astro::MilkyWayCompositionRow& row);

  std::unique_ptr<MilkyWayCompositionSheet> state_;
  bool built_ = false;
  QLabel* readout_ = nullptr;
  SkyDomeView* dome_ = nullptr;
  std::shared_ptr<const SkyglowDome> shownDome_;
  QHBoxLayout* timelineRow_ = nullptr;
  QWidget* playButton_ = nullptr;
  bool shownPlaying_ = false;
  QSlider* slider_ = nullptr;
  QLabel* time_ = nullptr;
  common::DropdownPill* rangePill_ = nullptr;
  common::DropdownPill* compositionPill_ = nullptr;
  QWidget* resultsHeader_ = nullptr;
  QLabel* resultsTitle_ = nullptr;
  QLabel* ofTotal_ = nullptr;
  QLabel* openIcon_ = nullptr;
  std::vector<std::pair<SeekerFilterDimension, common::DropdownPill*>> filterPills_;
  QVBoxLayout* resultsBody_ = nullptr;
  QScrollArea* list_ = nullptr;
  QLabel* status_ = nullptr;
  std::vector<QWidget*> rowViews_;
  // What the results body shows now, so that a timeline tick rebuilds nothing.
  std::string shownResults_;
};

}  // namespace orvane::planning
