/*
 * Turns each transit prediction into a beep, a notification and the imminent-transit values the
 * poller publishes. raiseTransitAlerts leads: it tells the hook, picks out an imminent transit,
 * lets scheduleTransitAlert decide whether an alert is due and showTransitAlert give it, then
 * publishes the new state. The record of past alerts lives on the poller, so repeated predictions
 * of one transit are judged against it. Notifications are sent and cancelled in detached tasks,
 * whose failures end in the log and do not reach the caller.
 */
#include "aerospace/aircraft/aircraft_transit_alerts.h"

#include <exception>
#include <utility>

#include "aerospace/aircraft/core/beep_wav.h"
#include "aerospace/aircraft/core/transit_alert_rules.h"
#include "common/l10n/app_locales.h"
#include "common/l10n/chosen_locale.h"
#include "common/l10n/message_override_facade.h"
#include "common/l10n/ports.h"
#include "common/net/network_time.h"
#include "l10n/generated/cards_messages.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/services/beep_player.h"
#include "platform/services/local_notifications.h"

namespace orvane::aerospace {

TransitPredictionHook& transitPredictionHook() {
  static TransitPredictionHook hook;
  return hook;
}

void raiseTransitAlerts(AircraftFeedPoller& poller, const TransitPredictionResult& result) {
  const std::optional<AircraftTransitPrediction>& best = result.set.best;
  // The hook gets the best prediction before the test for imminence, and also when there is none,
  // so it can clear what it showed.
  if (const TransitPredictionHook& hook = transitPredictionHook()) hook(best);
  const std::shared_ptr<const common::AppLocalizations> messages = aircraftPollerLocalizations(poller);
  std::set<std::string> current;
  std::optional<AircraftTransitPrediction> imminent = imminentTransitOf(best);
  if (imminent) {
    const std::string hexId = imminent->aircraft.id;
    current.insert(hexId);
    const double secondsUntil = imminent->secondsAhead;
    const std::string aircraftName = aircraftDisplayName(imminent->aircraft);
    const SkyTargetKind target = imminent->target;
    // The lambda captures locals by reference. That works only because scheduleTransitAlert calls
    // it before returning; a stored or delayed call would need copies.
    scheduleTransitAlert(
        poller, hexId,
        [&] {
          const std::string targetName = messages ? transitTargetName(*messages, target) : std::string();
          showTransitAlert(poller, targetName, aircraftName, secondsUntil);
        },
        secondsUntil);
  }
  // Has to come before the next call, which moves `current` away. With no imminent transit the set
  // is empty, and that empty set is what gets pruned against and published.
  pruneFinalAlertedKeys(poller.finalAlertedKeys, current);
  publishImminentAircraft(poller, std::move(current));
  publishImminentTransit(poller, std::move(imminent));
}

void scheduleTransitAlert(AircraftFeedPoller& poller, const std::string& hexId, const std::function<void()>& show,
                          double secondsUntil) {
  const TransitAlertBook book{poller.lastAlertTimeByHex, poller.finalAlertedKeys};
  // Admission is asked first, so it is decided even when `show` is empty. The time is the synced
  // one, not the device's own clock.
  if (admitTransitAlert(book, hexId, secondsUntil, common::syncedNowUtc()) && show) show();
}

void publishImminentAircraft(AircraftFeedPoller& poller, std::set<std::string> hexIds) {
  poller.imminentAircraft.setValue(std::move(hexIds));
}

void publishImminentTransit(AircraftFeedPoller& poller, std::optional<AircraftTransitPrediction> transit) {
  const AircraftTransitPrediction* next = transit ? &*transit : nullptr;
  // Shared pointers compare by address, so a fresh object for the same transit would look like a
  // change. Comparing the contents first keeps the old object in place; null on either side stands
  // for no transit.
  if (sameImminentTransit(poller.imminentTransit.value().get(), next)) return;
  poller.imminentTransit.setValue(transit ? std::make_shared<const AircraftTransitPrediction>(std::move(*transit))
                                          : nullptr);
}

std::string transitTargetName(const common::AppLocalizations& cards, SkyTargetKind target) {
  const l10n::cards::Messages texts(cards);
  switch (target) {
    case SkyTargetKind::sun: return texts.bodySun();
    case SkyTargetKind::moon: return texts.bodyMoon();
    case SkyTargetKind::sundog: return texts.airplaneTargetSundog();
    case SkyTargetKind::rainbow: return texts.textRainbow();
  }
  // Reached only by a value outside the enumerators; the sun then serves as the name.
  return texts.bodySun();
}

void cancelTransitAlerts(AircraftFeedPoller& /*poller*/) {
  // The ids are cancelled one after another, each in its own try, so one failure does not leave
  // the remaining notifications standing.
  platform::runDetached([]() -> QCoro::Task<> {
    for (const std::int64_t id : kTransitAlertPoolIds) {
      try {
        co_await platform::services::localNotifications().cancel(id);
      } catch (const std::exception& error) {
        platform::logLine(std::string("Failed to cancel notification: ") + error.what());
      }
    }
  }());
}

void playDataChime(AircraftFeedPoller& poller) {
  if (!poller.dataChime || !transitWatchEnabled().value()) return;
  // Tested after the switches above, so a pending skip is not used up while the chime is off: it
  // still silences the first chime after it is turned on again.
  if (poller.skipNextChime) {
    poller.skipNextChime = false;
    return;
  }
  platform::services::playBeep(1, false, 1000, 0.45);
}

// Takes both texts by value because the coroutine may still be suspended when the caller's strings
// are gone.
QCoro::Task<> showTransitNotification(std::string title, std::string body) {
  // The desktop's notification service presents, sounds and shows the banner
  // as its system does; there are no per-call presentation switches here.
  co_await platform::services::localNotifications().show({.id = kTransitNotificationId,
                                                          .title = std::move(title),
                                                          .body = std::move(body),
                                                          .at = base::ZonedDateTime(common::syncedNowUtc()),
                                                          .payload = kTransitNotificationPayload});
}

void showTransitAlert(AircraftFeedPoller& poller, const std::string& targetName, const std::string& aircraftName,
                      double secondsUntil) {
  // The beep comes before the texts are looked up, so an alert is still heard when no messages can
  // be found.
  switch (transitAlertBeep(secondsUntil)) {
    case TransitAlertBeep::longBeep: platform::services::playBeep(1, true); break;
    case TransitAlertBeep::doubleBeep: platform::services::playBeep(2); break;
    case TransitAlertBeep::single: platform::services::playBeep(1); break;
  }
  const std::shared_ptr<const common::AppLocalizations> messages = aircraftPollerLocalizations(poller);
  if (!messages) {
    platform::logLine("Failed to show notification: no messages for the alert texts");
    return;
  }
  const l10n::cards::Messages texts(*messages);
  // Decided once for both texts, so the title and the body cannot disagree about whether the
  // transit is happening now.
  const bool now = isTransitNowAlert(secondsUntil);
  std::string title = now ? texts.airplaneAlertNowTitle() : texts.airplaneAlertTitle();
  std::string body = now ? texts.airplaneAlertNowBody(aircraftName, targetName)
                         : texts.airplaneAlertBody(aircraftName, targetName);
  // The texts are parameters and not captures: parameters are kept in the coroutine's frame, while
  // captures would live in the lambda object, which is destroyed at the end of this statement even
  // if the task is still waiting.
  platform::runDetached([](std::string title, std::string body) -> QCoro::Task<> {
    try {
      co_await showTransitNotification(std::move(title), std::move(body));
    } catch (const std::exception& error) {
      platform::logLine(std::string("Failed to show notification: ") + error.what());
    }
  }(std::move(title), std::move(body)));
}

// A lookup set on the poller wins; otherwise the messages for the chosen interface language are
// resolved at each call, so a change of language shows in the next alert. Answers null when no
// resolver is set or resolving throws, and callers have to check for that.
std::shared_ptr<const common::AppLocalizations> aircraftPollerLocalizations(const AircraftFeedPoller& poller) {
  if (poller.localisation != nullptr) {
    // The poller does not own its lookup; the caller keeps it alive.
    return std::shared_ptr<const common::AppLocalizations>(std::shared_ptr<void>(), poller.localisation);
  }
  const auto& resolve = common::l10nCataloguesPort.get().resolveCardsLocale;
  if (!resolve) return nullptr;
  try {
    const common::LocaleParts locale = common::interfaceLocale(common::chosenLocaleNotifier().value());
    return common::wrapMessagesWithOverrides(resolve(locale));
  } catch (const std::exception& error) {
    platform::logLine(std::string("Aircraft alerts: no default messages: ") + error.what());
    return nullptr;
  }
}

QByteArray synthesizeBeepClip(int tones, std::optional<double> toneSeconds, int frequencyHz) {
  const std::vector<std::uint8_t> wav = generateBeepWav(tones, frequencyHz, toneSeconds.value_or(kBeepToneSeconds));
  // QByteArray copies the bytes when built from a pointer and a size, so the result stays valid
  // after `wav` is destroyed.
  return {reinterpret_cast<const char*>(wav.data()), static_cast<qsizetype>(wav.size())};
}

AircraftTransitAlertHooks aircraftTransitAlertHooks() {
  return {.raiseTransitAlerts = raiseTransitAlerts,
          .cancelTransitAlerts = cancelTransitAlerts,
          .playDataChime = playDataChime};
}

}  // namespace orvane::aerospace
