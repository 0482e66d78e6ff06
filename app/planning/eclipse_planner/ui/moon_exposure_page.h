#pragma once

#include <QWidget>
#include <cstdint>
#include <memory>
#include <vector>

#include "planning/eclipse_planner/core/moon_exposure.h"
#include "platform/core/listener_handle.h"

class QVBoxLayout;

namespace orvane::planning {

// The page's moment: the planning time (pinned, else now).
std::int64_t moonPageTimeMs();

// Settings for an EV at the base-ISO and aperture settings within the
// solver's default limits.
ExposureTriple moonPageExposureForEv(double ev);

// The Moon exposure page: the recommendation for the Moon now, the aperture,
// ISO, altitude and sky pickers and the per-phase table, built when first
// shown. Rebuilds when the aperture, the ISO, the planning time or the place
// change. After its first build it asks the forecast once for the
// atmosphere at its moment.
class MoonExposurePage : public QWidget {
 public:
  explicit MoonExposurePage(QWidget* parent = nullptr);
  ~MoonExposurePage() override;

  const MoonExposurePageState& state() const { return state_; }
  void pickSkyCondition(std::optional<SkyCondition> condition);
  void pickAltitude(double altitude);
  // Builds the card again from the state and the inputs.
  void rebuild();
  // The forecast's estimate arrived while the page is shown.
  void applyForecastAtmosphere(const AtmosphereEstimate& estimate);
  // The recommendation's inputs at the last build.
  const std::vector<ExposureTriple>& tableExposures() const { return tableExposures_; }
  std::size_t currentPresetIndex() const { return currentPreset_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void requestAtmosphere();

  MoonExposurePageState state_;
  QVBoxLayout* layout_ = nullptr;
  QWidget* card_ = nullptr;
  std::vector<ExposureTriple> tableExposures_;
  std::size_t currentPreset_ = 0;
  std::vector<platform::ListenerHandle> listeners_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace orvane::planning
