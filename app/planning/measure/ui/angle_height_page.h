#pragma once

#include <memory>

#include "planning/measure/measure_angle_page_state.h"
#include "planning/measure/ui/measure_input_page.h"

namespace orvane::planning {

// The "Height from Angle" page: the distance to a subject and the sight
// angles to its top (and base) give its height with the range the input
// tolerances allow. Distance, eye height and ground difference follow the
// pins; angles are typed or taken with the aim sheet.
class AngleHeightPage : public MeasureInputPage {
 public:
  explicit AngleHeightPage(AnglePageServices services = defaultAnglePageServices(), QWidget* parent = nullptr);
  ~AngleHeightPage() override;

  MeasureAnglePageState& state() { return *state_; }
  // Opens the aim sheet for the top or the base angle.
  void aim(bool base);
  // A reading's elevation into the top or base angle.
  void applyAim(bool base, double elevation);

 protected:
  std::vector<platform::ListenerHandle> startListening() override;
  void loadStored() override;
  void addInputs(QVBoxLayout* column) override;
  void addResult(QVBoxLayout* column) override;

 private:
  std::unique_ptr<MeasureAnglePageState> state_;
};

// A new page on every call (owned by the caller).
QWidget* buildAngleHeightPage();

}  // namespace orvane::planning
