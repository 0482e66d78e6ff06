#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "map/selection/tap_point_pick.h"

namespace orvane::map {

// The chooser sheet of a tap that could mean several things: one row per
// candidate (its title, "Untitled marker" without one, and its subtitle),
// disabled candidates left out. Choosing a row closes the sheet first and then
// runs that candidate's action; dismissing runs nothing. Completes when the
// sheet has closed. Several choosers may be open at once.
QCoro::Task<> showCandidateChooserSheet(const QWidget* context, std::vector<SelectionCandidate> candidates,
                                        std::string title);

}  // namespace orvane::map
