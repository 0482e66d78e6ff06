#pragma once

#include <memory>

#include "planning/measure/measure_mode_page_state.h"
#include "planning/measure/ui/measure_input_page.h"

namespace orvane::planning {

class MeasureSunElevationField;

// The "Height from Shadow" page: a shadow length (or a height) and the Sun's
// elevation, taken from the planning Sun until the user types one, give the
// object's height (or its shadow) with the range the inputs allow.
class ShadowHeightPage : public MeasureInputPage {
 public:
  explicit ShadowHeightPage(ShadowPageServices services = defaultShadowPageServices(), QWidget* parent = nullptr);
  ~ShadowHeightPage() override;

  MeasureModePageState& state() { return *state_; }

 protected:
  void buildViews() override;
  std::vector<platform::ListenerHandle> startListening() override;
  void loadStored() override;
  void addInputs(QVBoxLayout* column) override;
  void addResult(QVBoxLayout* column) override;

 private:
  std::unique_ptr<MeasureModePageState> state_;
};

// A new page on every call (owned by the caller).
QWidget* buildShadowHeightPage();

}  // namespace orvane::planning
