/*
 * Turns source statuses, source types, catalogue entries and check results into text for the user.
 * The context object decides which messages are used, and nothing is cached, so text already shown
 * has to be requested again after a language change. The check summary is composed by a core
 * function that receives the wording through callbacks.
 */
#include "aerospace/aircraft/ui/aircraft_source_texts.h"

#include "aerospace/aircraft/core/catalogue_entry_description.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"

namespace orvane::aerospace {

// Without messages for the context the locale falls back to "en". A locale without a script or
// region passes an empty string for that part.
std::string catalogueEntryDescriptionInAppLanguage(const QObject* context,
                                                   const user_data::AircraftSourceCatalogEntry& entry) {
  const auto messages = common::appMessagesOf(context);
  const common::LocaleParts locale = common::parseLocaleName(messages ? messages->localeName() : std::string("en"));
  return catalogueEntryDescriptionForLocale(entry, locale.language, locale.script.value_or(""),
                                            locale.region.value_or(""));
}

// Invalid leaves the switch and shares the final return with any value outside the enumeration.
QString sourceStatusLabel(const QObject* context, SourceStatus status) {
  switch (status) {
    case SourceStatus::unknown: return common::viewMessage(context, "airplane_source_status_unknown");
    case SourceStatus::working: return common::viewMessage(context, "airplane_source_status_working");
    case SourceStatus::slow: return common::viewMessage(context, "airplane_source_status_slow");
    case SourceStatus::challenge: return common::viewMessage(context, "airplane_source_status_challenge");
    case SourceStatus::blocked: return common::viewMessage(context, "text_blocked");
    case SourceStatus::failed: return common::viewMessage(context, "text_failed");
    case SourceStatus::invalid: break;
  }
  return common::viewMessage(context, "airplane_source_status_invalid");
}

// The custom type carries the aggregate label, and tcpSbs uses the same message as its add button.
// Catalog is handled by the final return.
QString userSourceTypeLabel(const QObject* context, AirplaneUserSourceType type) {
  switch (type) {
    case AirplaneUserSourceType::custom: return common::viewMessage(context, "airplane_user_source_type_aggregate");
    case AirplaneUserSourceType::receiver: return common::viewMessage(context, "airplane_user_source_type_receiver");
    case AirplaneUserSourceType::tcpSbs: return common::viewMessage(context, "airplane_user_source_add_tcp_sbs");
    case AirplaneUserSourceType::usbRtlSdr: return common::viewMessage(context, "airplane_user_source_type_usb_rtl_sdr");
    case AirplaneUserSourceType::catalog: break;
  }
  return common::viewMessage(context, "airplane_user_source_type_catalog");
}

QString aircraftSourceHealthSummary(const QObject* context, const AircraftSourceHealth& health) {
  // The callbacks hold the plain context pointer, so the context must live until the summary has
  // been composed.
  const AircraftSourceHealthTexts texts{
      .statusLabel = [context](SourceStatus status) { return sourceStatusLabel(context, status).toStdString(); },
      .aircraftCount =
          [context](std::int64_t count) {
            return common::viewMessage(context, "airplane_source_aircraft_count", {{"count", count}}).toStdString();
          },
      .altitudeQuality =
          [context](std::int64_t geom, std::int64_t baro) {
            return common::viewMessage(context, "airplane_source_altitude_quality", {{"geom", geom}, {"baro", baro}})
                .toStdString();
          },
  };
  // The argument types select the overload that takes the texts, so this function does not call
  // itself.
  return QString::fromStdString(aerospace::aircraftSourceHealthSummary(health, texts));
}

}  // namespace orvane::aerospace
