#pragma once

#include <qcoro/qcorotask.h>

#include <memory>
#include <vector>

#include "equipment/mount/core/sky_target.h"
#include "equipment/mount/go_to_target_chooser_state.h"

class QWidget;

namespace orvane::equipment {

// The targets of the Go To chooser, in the view's language: the Sun, the
// Moon and the planets to Pluto (searchable by their English names), the
// named bright stars at today's epoch (their localised sky names, else their
// catalogue names), then, while the view is still shown, the deep-sky
// catalogue (searchable by identifier and aliases).
QCoro::Task<std::vector<equipment::SkyTarget>> buildGoToTargets(const QWidget* context);

// Fills the chooser's targets, then refreshes the positions. A failure marks
// the chooser failed (not loading) while it is shown.
QCoro::Task<> loadGoToTargets(std::shared_ptr<equipment::GoToTargetChooserState> state);

// Publishes the rows in one rebuild of the chooser: the targets with their
// positions for the device location now (computed in a background worker),
// or without positions while no device location is known. Does nothing
// before the targets are loaded, while a computation runs or once the chooser
// is closed. A failure marks the chooser failed.
QCoro::Task<> refreshGoToPositions(std::shared_ptr<equipment::GoToTargetChooserState> state);

}  // namespace orvane::equipment
