#pragma once

#include <qcoro/qcorotask.h>

#include <string>

#include "home/plan_qr/core/plan_open_link.h"

namespace orvane::home {

// The open link's values as the app holds them now: the pins and heights,
// the home map's camera (while a view is attached), the aim, the lens on
// the saved camera body, the selected ephemeris tab and the wall clock.
OpenLinkState currentOpenLinkState();

// The open link of the present planning view, once the camera state and
// the camera body are loaded.
QCoro::Task<std::string> buildOpenLink();

}  // namespace orvane::home
