#pragma once

#include <QWidget>
#include <memory>

#include "planning/measure/measure_mode_page_state.h"
#include "platform/core/listener_handle.h"

class QVBoxLayout;

namespace orvane::planning {

class MeasureSunElevationField;

// The "Height from Shadow" page: a shadow length (or a height) and the Sun's
// elevation, taken from the planning Sun until the user types one, give the
// object's height (or its shadow) with the range the inputs allow.
class ShadowHeightPage : public QWidget {
 public:
  explicit ShadowHeightPage(ShadowPageServices services = defaultShadowPageServices(), QWidget* parent = nullptr);
  ~ShadowHeightPage() override;

  MeasureModePageState& state() { return *state_; }
  // The area under the divider, rebuilt with every change.
  QWidget* resultArea() const { return result_; }
  QWidget* inputs() const { return inputs_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void buildInputs();
  void refreshResult();

  std::unique_ptr<MeasureModePageState> state_;
  QVBoxLayout* body_ = nullptr;
  QWidget* inputs_ = nullptr;
  QWidget* result_ = nullptr;
  platform::ListenerHandle sunListener_;
};

// A new page on every call (owned by the caller).
QWidget* buildShadowHeightPage();

}  // namespace orvane::planning
