#pragma once

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>

#include "base/date_time.h"
#include "weather/tides/tide_service.h"

namespace orvane::weather {

// The station readers of the national services beside NOAA CO-OPS and LINZ.
// Each asks its service for the span from one day before `from` (or now) to
// `days` days after it (some clamp `days`), through the card cache (kind
// "tides"), and completes what the service lacks with the series operations.
// A result's fetch time is that of the first successful request; it comes
// from the cache when any successful request did. Never throws. Each file
// also holds its provider's TideService.

// DFO/CHS IWLS: predicted heights ("wlp"), high and low waters ("wlp-hilo")
// and the last observation ("wlo"), at once; fails only when both
// predictions fail.
TideDataFetch fetchIwlsTides(std::string stationId, int days, std::optional<base::DateTime> from);
// Hong Kong Observatory: hourly heights and high and low waters of each year
// the window touches, whole; fails only when no year gives anything.
TideDataFetch fetchHkoTides(std::string stationCode, int days, std::optional<base::DateTime> from);
// Kartverket: predictions, high and low waters and the last observation of a
// port, asked by its coordinates and name.
TideDataFetch fetchKartverketTides(TideStation station, int days, std::optional<base::DateTime> from);
// DMI: 10-minute predictions (whole hours kept) and high and low waters, at
// once; high and low waters found in the series when their request fails.
TideDataFetch fetchDmiTides(std::string stationId, int days, std::optional<base::DateTime> from);
// MeteoGalicia: high and low waters of at most 29 days, series interpolated.
TideDataFetch fetchMeteoGaliciaTides(std::string portId, int days, std::optional<base::DateTime> from);
// JMA: each year's text file, cut to the window.
TideDataFetch fetchJmaTides(std::string stationCode, int days, std::optional<base::DateTime> from);
// Marine Institute ERDDAP: hourly predictions of at most 365 days, high and
// low waters found in them.
TideDataFetch fetchMarineInstituteTides(std::string stationId, int days, std::optional<base::DateTime> from);
// CWA: high and low waters of the tide forecast, series interpolated; the
// access key is a setting.
TideDataFetch fetchCwaTides(std::string stationId, int days, std::optional<base::DateTime> from);

// The request addresses.
std::string meteoGaliciaTidesUrl(const std::string& portId, const base::DateTime& first, const base::DateTime& last);
std::string dmiTideUrl(const std::string& stationId, const std::string& predictionType, const base::DateTime& first,
                       const base::DateTime& last);
std::string erddapTideUrl(const std::string& stationId, const base::DateTime& first, const base::DateTime& last);
std::string kartverketTidesUrl(const TideStation& station, const base::DateTime& first, const base::DateTime& last);

}  // namespace orvane::weather
