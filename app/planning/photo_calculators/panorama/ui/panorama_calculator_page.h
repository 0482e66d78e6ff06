#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "planning/exposure/panorama_planner_startup.h"

class QVBoxLayout;

namespace orvane::planning {

class PanoramaCoverageCard;
class PanoramaResultsSection;
class PanoramaSettingsPanel;

// The panorama calculator: the settings panel, the plan's results and row
// table. Everything it shows comes from the shared panorama settings, lens
// focal length and camera; it follows them while shown.
class PanoramaCalculatorPage : public QWidget {
 public:
  explicit PanoramaCalculatorPage(QWidget* parent = nullptr);
  ~PanoramaCalculatorPage() override;


  PanoramaSettingsPanel* settingsPanel() const { return panel_; }
  PanoramaResultsSection* results() const { return results_; }
  // How the horizon row's frames share the sweep (or the rows of a full sphere).
  PanoramaCoverageCard* coverageCard() const { return coverage_; }
  // Rebuilds what changed since the last rebuild (what a change requests, run now).
  void rebuildNow();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void build();
  void requestRebuild(bool panelToo);
  void rebuildResults();

  PanoramaCalculatorPageState pageState_;
  PanoramaSettingsSectionState panelState_;
  PanoramaSettingsPanel* panel_ = nullptr;
  PanoramaResultsSection* results_ = nullptr;
  PanoramaCoverageCard* coverage_ = nullptr;
  bool built_ = false;
  bool rebuildQueued_ = false;
  bool panelDirty_ = false;
};

}  // namespace orvane::planning
