#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "planning/exposure/panorama_planner_startup.h"

class QVBoxLayout;

namespace orvane::planning {

class PanoramaResultsSection;
class PanoramaSettingsPanel;

// The panorama calculator: the settings panel, the plan's results and row
// table. Everything it shows comes from the shared panorama settings, lens
// focal length and camera; it follows them while shown.
class PanoramaCalculatorPage : public QWidget {
 public:
  explicit PanoramaCalculatorPage(QWidget* parent = nullptr);
  ~PanoramaCalculatorPage() override;

  // The panorama coverage diagram, built from the horizon row's shot count,
  // the sweep, the overlap, the full-circle flag, the caption and the row
  // elevations of a full sphere; none: no diagram.
  struct CoverageDiagramInput {
    int shots = 0;
    double sweep = 0;
    int overlap = 0;
    bool fullCircle = false;
    QString caption;
    std::vector<double> rowElevations;
  };
  using CoverageDiagramFactory = std::function<QWidget*(const CoverageDiagramInput&, QWidget* parent)>;
  static CoverageDiagramFactory& coverageDiagramFactory();
  // Hands the current plan to the VR view; none: the preview button takes no space.
  static std::function<void()>& vrPreviewHandler();

  PanoramaSettingsPanel* settingsPanel() const { return panel_; }
  PanoramaResultsSection* results() const { return results_; }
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
  QWidget* coverage_ = nullptr;
  QVBoxLayout* coverageSlot_ = nullptr;
  bool built_ = false;
  bool rebuildQueued_ = false;
  bool panelDirty_ = false;
};

}  // namespace orvane::planning
