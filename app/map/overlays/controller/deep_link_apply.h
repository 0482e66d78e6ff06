#pragma once

#include <string>

#include <qcoro/qcorotask.h>


namespace orvane::map {

// Incoming links: file links open as external files, plan links open their
// plan, planning links set pins with their heights and ground, the
// planning time, the camera's aim and focal length, aperture, focus, the
// ephemeris section and the map camera. UI thread.

// Handles one link unless it repeats the last one within 3 s; a failure is
// logged with the link and the link still counts as handled.
QCoro::Task<> applyIncomingLink(std::string link);

// Applies a planning link; nothing when it does not read as one.
QCoro::Task<> applyDeepLink(std::string link);

// Subscribes to the host's incoming links for the life of the process, then
// applies the link the application was started with. Only the first call acts.
QCoro::Task<> listenDeepLinks();

// Waits until a map view is attached and reports a camera target, checking
// every 250 ms, at most 60 times.
QCoro::Task<> waitForMapView();

// Forgets the last handled link (tests).
void resetDeepLinksForTesting();
// Ends the subscription to incoming links, so that the next listenDeepLinks
// listens again (tests that start a host after others ran without one).
void stopListeningDeepLinksForTesting();

}  // namespace orvane::map
