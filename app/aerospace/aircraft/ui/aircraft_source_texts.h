#pragma once

#include <QString>
#include <string>

#include "aerospace/aircraft/core/aircraft_source_config.h"
#include "aerospace/aircraft/core/aircraft_source_health.h"
#include "user_data/aircraft_catalogue/core/aircraft_source_catalog_entry.h"

class QObject;

namespace orvane::aerospace {

// The description of a catalogue entry in the language of `context`'s messages.
std::string catalogueEntryDescriptionInAppLanguage(const QObject* context,
                                                   const user_data::AircraftSourceCatalogEntry& entry);

// The label of a check status.
QString sourceStatusLabel(const QObject* context, SourceStatus status);

// The label of a user source's type ("Aggregate source", "Personal receiver", ...).
QString userSourceTypeLabel(const QObject* context, AirplaneUserSourceType type);

// The one-line result of a check in the messages of `context`.
QString aircraftSourceHealthSummary(const QObject* context, const AircraftSourceHealth& health);

}  // namespace orvane::aerospace
