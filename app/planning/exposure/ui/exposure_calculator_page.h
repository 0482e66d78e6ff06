#pragma once

#include <QWidget>

#include "planning/exposure/core/exposure_solve_target.h"

namespace orvane::planning {

class ExposureCalculatorPageState;

// The label of a solve target: the shutter, aperture or ISO message.
QString solveForLabel(const QObject* context, ExposureSolveTarget target);

// The exposure calculator card: the shared reference exposure with its EV100,
// the scene presets and the equivalent-exposure solver. Rebuilt on every
// change of its state or of the shared exposure.
class ExposureCalculatorPage : public QWidget {
 public:
  explicit ExposureCalculatorPage(QWidget* parent = nullptr);
  ExposureCalculatorPageState& state() const { return *state_; }
  // The card as last built.
  QWidget* card() const { return card_; }

 protected:
  // The card is built when the page first shows: the tool card's page is
  // made before it has a parent to take the messages from.
  void showEvent(QShowEvent* event) override;

 private:
  void rebuild();

  ExposureCalculatorPageState* state_;
  QWidget* card_ = nullptr;
  bool built_ = false;
};

// The solver's result: the shown value and the exact one.
struct SolvedExposureText {
  QString value;
  QString exact;
};
// Finds the solved quantity that keeps the reference EV100 with the two
// solver inputs that are not solved.
SolvedExposureText solvedExposureText(const ExposureCalculatorPageState& state);

}  // namespace orvane::planning
