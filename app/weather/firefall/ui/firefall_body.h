#pragma once

#include <QWidget>
#include <memory>

#include "weather/firefall/firefall_forecast_state.h"

namespace orvane::weather {

// The firefall card's content for the state's forecast and selected kind,
// top to bottom: the Sun / Moon toggle (a kind without candidates cannot be
// chosen); the headline (verdict and score, or "Check Weather" and the
// geometry while the weather is unknown); the best date; the sunset or
// Moon line; the note while the weather is unknown; the geometry, clear-sky
// and flow or moonlight tiles; the candidate strip of the kind; the reason
// chips. The layout follows the shown candidate's kind: the kind's best, or
// the best of all when the kind has none. An empty forecast shows nothing.
class FirefallBody : public QWidget {
 public:
  FirefallBody(const std::shared_ptr<FirefallForecastState>& state, QWidget* parent = nullptr);
};

// The toggle's action: shows `kind` from now on, through new forecasts too.
void selectFirefallKind(FirefallForecastState& state, FirefallKind kind);

// The content for the card (the firefall port's body).
QWidget* buildFirefallBody(const std::shared_ptr<FirefallForecastState>& state, QWidget* parent);

}  // namespace orvane::weather
