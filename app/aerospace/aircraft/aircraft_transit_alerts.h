#pragma once

#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "aerospace/aircraft/aircraft_feed_poller.h"
#include "aerospace/aircraft/core/aircraft_transit_prediction.h"
#include "aerospace/aircraft/core/transit_prediction.h"
#include "common/l10n/app_localizations.h"

namespace orvane::aerospace {

// The transit capture's hook: it receives each cycle's best prediction (or
// none) before the alerts are raised. Empty while no capture is installed.
using TransitPredictionHook = std::function<void(const std::optional<AircraftTransitPrediction>& best)>;
TransitPredictionHook& transitPredictionHook();

// After a successful fetch cycle while the watch is on: hands the best
// prediction to the capture's hook, alerts an imminent transit (at most 45 s
// ahead), forgets the final alerts of aircraft no longer imminent, and
// publishes the imminent aircraft and transit.
void raiseTransitAlerts(AircraftFeedPoller& poller, const TransitPredictionResult& result);

// Runs `show` when the aircraft is due an alert `secondsUntil` before its
// closest approach: one final alert at 5 s or less while it stays imminent,
// early ones at least 20 s apart. Times are the synced clock's.
void scheduleTransitAlert(AircraftFeedPoller& poller, const std::string& hexId, const std::function<void()>& show,
                          double secondsUntil);

// Publishes the imminent aircraft unless the set has the same members.
void publishImminentAircraft(AircraftFeedPoller& poller, std::set<std::string> hexIds);
// Publishes the imminent transit unless it names the same aircraft and target
// as the current one (also when both are none).
void publishImminentTransit(AircraftFeedPoller& poller, std::optional<AircraftTransitPrediction> transit);

// The target's name in the cards messages: Sun, Moon, Sundog, Rainbow.
std::string transitTargetName(const common::AppLocalizations& cards, SkyTargetKind target);

// Cancels the ten alert notifications 880001 to 880010, in that order.
void cancelTransitAlerts(AircraftFeedPoller& poller);

// After a successful fetch cycle: one 1000 Hz beep at 0.45 volume when the
// data chime and the watch are on, unless the next chime was to be skipped
// (which clears the skip).
void playDataChime(AircraftFeedPoller& poller);

// Shows the transit notification (id 880000, payload "airplane_transit")
// now. Throws the notification service's error.
QCoro::Task<> showTransitNotification(std::string title, std::string body);

// Beeps (long at 3 s or less, double up to 10 s, else single), then shows
// the notification: "now" texts at 5 s or less, "incoming" ones before. A
// failure is logged as "Failed to show notification: " and the error.
void showTransitAlert(AircraftFeedPoller& poller, const std::string& targetName, const std::string& aircraftName,
                      double secondsUntil);

// The poller's cards messages, or those of the interface's locale (with the
// user's edited texts) when it has none; null without the catalogues.
std::shared_ptr<const common::AppLocalizations> aircraftPollerLocalizations(const AircraftFeedPoller& poller);

// The WAV bytes of a beep clip for the application's beep player.
QByteArray synthesizeBeepClip(int tones, std::optional<double> toneSeconds, int frequencyHz);

// The alert hooks the poller runs after its fetch cycles.
AircraftTransitAlertHooks aircraftTransitAlertHooks();

}  // namespace orvane::aerospace
