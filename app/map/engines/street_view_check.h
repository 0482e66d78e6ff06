#pragma once

#include <QString>
#include <QWidget>
#include <chrono>
#include <string>

#include <qcoro/qcorotask.h>

#include "map/engines/providers/core/credential_check_result.h"

namespace orvane::map {

struct StreetViewCheckSettings {
  // Where the Maps script comes from, ending in "/".
  QString scriptHost = QStringLiteral("https://maps.googleapis.com/");
  // Without an outcome by then the check ends unreachable.
  std::chrono::milliseconds limit = std::chrono::seconds(14);
  // Street View only: how long "ready" stands before it counts as working,
  // so that an authentication failure the script reports just after it
  // still refuses the key.
  std::chrono::milliseconds readySettle = std::chrono::seconds(3);
};

// The key check of the Google services that run in a web map (Street View
// and the Maps JavaScript API): a hidden Google web map in check-only mode
// loads the script with `key`, behind the content of `view`'s window and
// deaf to input, so the home map keeps its own view. Its first report
// decides: ready is working, an error is read by classifyGoogleWebMapError,
// silence until the limit is unreachable. For "google_streetview" ready
// first has to stand for `readySettle` (a second ready does not restart the
// wait) and errors are read by classifyStreetViewError. Completes once, on the event loop
// turn after the outcome, and disposes the hidden map. Without a window or a
// web engine no check is possible. `key` has passed isPlausibleWebKey.
QCoro::Task<CredentialCheckResult> runStreetViewCheck(const QWidget* view, std::string providerId, std::string key,
                                                      CredentialTexts texts, StreetViewCheckSettings settings = {});

}  // namespace orvane::map
