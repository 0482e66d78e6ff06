#pragma once

#include <QLabel>
#include <QToolButton>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "common/geo/home_map_pin_kind.h"
#include "map/pins/core/clearance_profile.h"
#include "platform/core/listener_handle.h"

namespace orvane::map {

class ClearanceChart;

// The camera-to-scene clearance sheet: the distance and bearing between the
// pins and the terrain profile along the line between them with the sight
// line from the camera's eye to the top of the scene. Touching the chart
// selects a sample: its distance and elevation show above the chart, the map
// moves there and either pin can be moved there. Recomputed whenever a pin
// or a height changes (the selection is then cleared).
class ClearanceProfileSheet : public QWidget {
 public:
  enum class State { noPins, computing, unavailable, ready };

  explicit ClearanceProfileSheet(QWidget* parent = nullptr);
  ~ClearanceProfileSheet() override;

  State state() const { return state_; }
  const std::optional<ClearanceProfile>& profile() const { return profile_; }
  std::optional<std::size_t> selectedIndex() const { return selected_; }
  ClearanceChart* chart() const { return chart_; }
  // The readout pill's text and its place (0..1) along the chart.
  QString readoutText() const;
  double readoutFraction() const;
  QToolButton* pinCameraButton() const { return pinCamera_; }
  QToolButton* pinSceneButton() const { return pinScene_; }

  // Selects a sample (the chart's report) and moves the map to it.
  void select(std::size_t index);
  // Places the pin of `kind` at the selected sample, selects the scene pin
  // and computes the profile again.
  void pinAtProfileSample(common::HomeMapPinKind kind);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void recompute();
  void rebuild();
  void updateReadout();

  State state_ = State::noPins;
  std::optional<ClearanceProfile> profile_;
  std::optional<std::size_t> selected_;
  bool suppressInputs_ = false;
  std::shared_ptr<int> generation_ = std::make_shared<int>(0);
  QWidget* content_ = nullptr;
  ClearanceChart* chart_ = nullptr;
  QLabel* pill_ = nullptr;
  QToolButton* pinCamera_ = nullptr;
  QToolButton* pinScene_ = nullptr;
  QWidget* readoutRow_ = nullptr;
  std::vector<platform::ListenerHandle> listeners_;
};

}  // namespace orvane::map
