#pragma once

#include <QWidget>

#include "planning/deep_sky/core/embedded_star.h"

namespace orvane::planning {

class ConstellationFactCell;

// The facts of an embedded star: with showTitle a star icon in the star's
// colour beside its display name (bold, 1.15 × base, at most two lines); the
// magnitude and B–V cells (the index in the star's colour); then an
// "Alt / Az" cell with where the star stands at the planning time and place
// ("+35°, 182° (S)"), or "—" before the planning context is set up. With a
// position and the aim-the-camera service a tap on it turns the camera there.
// Built for one moment: the card builds it anew.
class EmbeddedStarDetails : public QWidget {
 public:
  EmbeddedStarDetails(EmbeddedStar star, bool showTitle, QWidget* parent = nullptr);

  const EmbeddedStar& star() const { return star_; }
  ConstellationFactCell* positionCell() const { return positionCell_; }

 private:
  EmbeddedStar star_;
  ConstellationFactCell* positionCell_ = nullptr;
};

// The display colour of a star of B–V index `bv`.
QColor starColour(double bv);

// `value` with exactly `decimals` decimals; "NaN" for a missing number and
// "inf" / "-inf" for the infinities.
QString fixedDecimalText(double value, int decimals);

}  // namespace orvane::planning
