/*
 * Builds requests to ADS-B feeds and turns the answers into live aircraft with position ages. The
 * endpoint functions fill in the URL and header templates. readFeedResponse keeps the body
 * together with its timing: server date, cache age and half the round trip. parseAdsbAircraftJson
 * takes these values, finds the aircraft list, works out one snapshot age for the whole body and
 * adds it to the age each element reports. keepWithinRadius then trims a list by true distance. No
 * state is kept between calls.
 */
#include "aerospace/aircraft/core/adsb_feed.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <numbers>

#include "aerospace/aircraft/core/adsb_feed_walker.h"
#include "aerospace/aircraft/core/aircraft_ground_geometry.h"
#include "aerospace/aircraft/core/feed_json_values.h"
#include "base/http_date.h"
#include "base/text_trim.h"

namespace orvane::aerospace {
namespace {

using nlohmann::json;

// Gives the shortest digits that read back as the same double, and a whole number keeps a decimal
// part: 48.85 stays "48.85", 48 becomes "48.0". The search for "e" and "n" leaves exponents, "nan"
// and "inf" without the suffix.
std::string shortestText(double value) {
  char buffer[64];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  std::string text(buffer, end);
  if (text.find_first_of(".en") == std::string::npos) text += ".0";
  return text;
}

std::string fourDecimals(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.4f", value);
  return buffer;
}

// The search resumes behind the inserted text, so a value that contains its own placeholder cannot
// loop forever.
void replaceAll(std::string& text, std::string_view placeholder, const std::string& value) {
  for (std::size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size())) {
    text.replace(at, placeholder.size(), value);
  }
}

using M = AdsbMember;

// Stops at the first member that is there and not null, even if its value is unusable. An altBaro
// of "ground" therefore wins over a numeric altitude, which the ground test in readAircraft relies
// on.
const json* firstPresentOf(const AdsbElement& element, std::initializer_list<AdsbMember> members) {
  for (const AdsbMember member : members) {
    if (const json* value = element.find(member); value && !value->is_null()) return value;
  }
  return nullptr;
}

// Unlike firstPresentOf, goes on past values that do not read as a number, so an unreadable track
// falls back to the true heading, then to the heading.
std::optional<double> firstReadableOf(const AdsbElement& element, std::initializer_list<AdsbMember> members) {
  for (const AdsbMember member : members) {
    if (const auto number = feedNumber(element.find(member))) return number;
  }
  return std::nullopt;
}

// An aircraft and its "seen_pos": its ages wait for the snapshot age, which
// the body's "now" gives and which may come after the list.
struct ElementRead {
  LiveAircraft aircraft;
  double seenPos = 0;
};

// Gives none for an element without a valid position and for an aircraft on the ground. Other
// unusable values only leave their field unset.
std::optional<ElementRead> readAircraft(const AdsbElement& element) {
  const auto latitude = feedNumber(firstPresentOf(element, {M::lat, M::latitude}));
  const auto longitude = feedNumber(firstPresentOf(element, {M::lon, M::lng, M::longitude}));
  if (!latitude || !longitude || !std::isfinite(*latitude) || !std::isfinite(*longitude) ||
      std::abs(*latitude) > 90 || std::abs(*longitude) > 180) {
    return std::nullopt;
  }
  const json* rawAltitude = firstPresentOf(element, {M::altBaro, M::altitude, M::alt});
  const auto groundSpeed = feedNumber(firstPresentOf(element, {M::gs, M::groundspeed, M::speed}));
  if (rawAltitude && *rawAltitude == "ground") return std::nullopt;
  if (const json* onGround = element.find(M::onGround); onGround && *onGround == true) return std::nullopt;
  // A missing speed counts as zero here: altitude 0 without a speed is taken as on the ground,
  // while altitude 0 at speed 120 is kept.
  if (groundSpeed.value_or(0) == 0 && rawAltitude && rawAltitude->is_number() && rawAltitude->get<double>() == 0) {
    return std::nullopt;
  }

  ElementRead read;
  LiveAircraft& aircraft = read.aircraft;
  aircraft.icao = feedText(firstPresentOf(element, {M::hex, M::icao, M::icao24}));
  aircraft.id = aircraft.icao;
  aircraft.latitude = *latitude;
  aircraft.longitude = *longitude;
  read.seenPos = feedNumber(element.find(M::seenPos)).value_or(0);
  const auto track = firstReadableOf(element, {M::track, M::trueHeading, M::heading});
  if (groundSpeed && std::isfinite(*groundSpeed) && *groundSpeed >= 0) aircraft.groundSpeed = groundSpeed;
  aircraft.track = track;
  aircraft.geometricAltitude = feedNumber(element.find(M::altGeom));
  // Only a JSON number is taken; an altitude given as text leaves the field unset.
  if (rawAltitude && rawAltitude->is_number()) aircraft.barometricAltitude = rawAltitude->get<double>();
  aircraft.verticalRate = firstReadableOf(element, {M::geomRate, M::baroRate, M::verticalRate});
  aircraft.callsign = feedText(firstPresentOf(element, {M::flight, M::callsign}));
  aircraft.registration = feedText(firstPresentOf(element, {M::r, M::registration, M::reg}));
  aircraft.typeCode = feedText(firstPresentOf(element, {M::t, M::type, M::aircraftType}));
  aircraft.typeDescription = feedOptionalText(element.find(M::desc));
  aircraft.operatorName = feedOptionalText(element.find(M::ownOp));
  aircraft.category = feedOptionalText(element.find(M::category));
  return read;
}

}  // namespace

// Milliseconds over 2000 is half the round trip in seconds, limited to 3: 800 ms gives 0.4, 10 s
// gives 3 rather than 5.
double fetchLatencySeconds(std::chrono::milliseconds elapsed) {
  return std::clamp(static_cast<double>(elapsed.count()) / 2000.0, 0.0, 3.0);
}

AircraftFeedResponse readFeedResponse(std::string body, std::optional<std::string_view> dateHeader,
                                      std::optional<std::string_view> ageHeader, std::chrono::milliseconds elapsed,
                                      const base::DateTime& receivedAt) {
  AircraftFeedResponse response{.body = std::move(body), .receivedAt = receivedAt};
  response.serverDate = base::parseHttpDate(dateHeader);
  if (ageHeader) {
    const std::string age(base::trimmedText(*ageHeader));
    // Wrapped as a JSON string so that feedNumber reads the header like a feed value; an
    // unreadable or non-finite one leaves the default age.
    const json text = age;
    const auto seconds = feedNumber(&text);
    if (seconds && std::isfinite(*seconds)) response.ageHeaderSec = *seconds;
  }
  response.halfRttSec = fetchLatencySeconds(elapsed);
  return response;
}

std::string expandEndpointUrl(std::string_view urlTemplate, double latitude, double longitude, double radiusNm,
                              std::string_view key) {
  // A degree of latitude spans 60 nautical miles, one of longitude 60 times the cosine of the
  // latitude. At latitude 60 a radius of 120 gives 2 degrees north and south but 4 east and west.
  // Close to a pole the cosine nears zero, so the box takes the full 180 degrees instead of
  // dividing by it.
  const double c = std::abs(std::cos(latitude * std::numbers::pi / 180));
  const double halfWidth = c < 0.001 ? 180 : std::min(radiusNm / (60 * c), 180.0);
  std::string url(urlTemplate);
  replaceAll(url, "{lat}", shortestText(latitude));
  replaceAll(url, "{lon}", shortestText(longitude));
  replaceAll(url, "{lng}", shortestText(longitude));
  replaceAll(url, "{radius}", std::to_string(std::llround(radiusNm)));
  replaceAll(url, "{radiusKm}", std::to_string(std::llround(radiusNm * 1.852)));
  replaceAll(url, "{latMin}", fourDecimals(std::max(latitude - radiusNm / 60, -90.0)));
  replaceAll(url, "{latMax}", fourDecimals(std::min(latitude + radiusNm / 60, 90.0)));
  replaceAll(url, "{lonMin}", fourDecimals(std::max(longitude - halfWidth, -180.0)));
  replaceAll(url, "{lonMax}", fourDecimals(std::min(longitude + halfWidth, 180.0)));
  // The key goes in last, so text in it that looks like another placeholder is sent as it is.
  replaceAll(url, "{key}", std::string(key));
  return url;
}

std::vector<std::pair<std::string, std::string>> endpointRequestHeaders(const AircraftSourceEndpoint& endpoint) {
  std::vector<std::pair<std::string, std::string>> headers{{"Accept", "*/*"}};
  for (const auto& [name, value] : endpoint.headers) {
    std::string expanded = value;
    replaceAll(expanded, "{key}", endpoint.apiKey);
    // A header the endpoint sets itself, such as "Accept", replaces the default in place instead
    // of being added beside it.
    const auto same = std::ranges::find(headers, name, &std::pair<std::string, std::string>::first);
    if (same != headers.end()) {
      same->second = std::move(expanded);
    } else {
      headers.emplace_back(name, std::move(expanded));
    }
  }
  return headers;
}

// Estimates how old the body's "now" was when the answer arrived. Without a usable "now" only the
// half round trip is known. Example: "now" 1000, server date 1003, age header 4 and half round
// trip 0.5 give a reference of 1008 and an age of 8 s when the device clock says 1060. If it says
// 1007, it is close enough to be used itself, and the age is 7 s.
double adsbSnapshotAgeSec(const base::DateTime& receivedAt, const std::optional<base::DateTime>& serverDate,
                          std::optional<double> now, double ageHeaderSec, double halfRttSec) {
  if (!now || !std::isfinite(*now) || *now <= 0) return halfRttSec;
  double snapshot = *now > 1e11 ? *now / 1000 : *now;  // milliseconds
  const double t = static_cast<double>(receivedAt.millisecondsSinceEpoch()) / 1000;
  double reference = t;
  if (!serverDate) {
    if (std::abs(t - snapshot) > 120) return halfRttSec;  // the source's clock is off
  } else {
    // The present time by the server's clock. An HTTP date has whole seconds, so half a second
    // makes up for the average part cut off.
    reference = static_cast<double>(serverDate->millisecondsSinceEpoch()) / 1000 + std::max(ageHeaderSec, 0.0) + 0.5 +
                halfRttSec;
    // A device clock within 2 s of the estimate is preferred, as it has milliseconds.
    if (std::abs(t - reference) <= 2) reference = t;
  }
  const double age = reference - snapshot;
  // A snapshot that seems to lie in the future counts as fresh.
  return age <= 0 ? 0 : age;
}

std::vector<LiveAircraft> keepWithinRadius(const std::vector<LiveAircraft>& aircraft, double latitude,
                                           double longitude, double radiusNm) {
  std::vector<LiveAircraft> kept;
  for (const LiveAircraft& a : aircraft) {
    const double distance = greatCircleMetres(latitude, longitude, a.latitude, a.longitude);
    if (distance <= radiusNm * 1852) kept.push_back(a);  // NaN compares false: dropped
  }
  return kept;
}

// A body that is unusable as a whole throws, while an unusable element is skipped. An empty list
// is valid and gives no aircraft.
std::vector<LiveAircraft> parseAdsbAircraftJson(std::string_view body, std::optional<base::DateTime> receivedAt,
                                                std::optional<base::DateTime> serverDate, double ageHeaderSec,
                                                double halfRttSec, bool fromLocalReceiver) {
  const std::optional<AdsbFeedOutline> outline = outlineAdsbFeed(body);
  if (!outline) throw AircraftFeedFormatError("adsb: body is not JSON");
  const AdsbCandidateList* list = nullptr;
  if (outline->root == AdsbFeedOutline::Root::list) {
    list = &outline->rootList;
  } else if (outline->root == AdsbFeedOutline::Root::object) {
    // A non-null error member rejects the body even when an aircraft list is there too.
    if (outline->error && !outline->error->is_null()) {
      throw AircraftProviderRejected(outline->error->is_string() ? outline->error->get<std::string>()
                                                                 : outline->error->dump());
    }
    // The first of the members that is there and not null, whatever it holds.
    for (const AdsbCandidateList& candidate : outline->members) {
      if (candidate.state != AdsbCandidateList::State::absent && candidate.state != AdsbCandidateList::State::null) {
        list = &candidate;
        break;
      }
    }
  } else {
    throw AircraftFeedFormatError("adsb: not an object");
  }
  // The member chosen above must itself be a list; a later member that is one does not make up for
  // it.
  if (!list || list->state != AdsbCandidateList::State::list) {
    throw AircraftFeedFormatError("adsb: missing or invalid aircraft array");
  }

  // Without a receive time the snapshot age stays 0 and ageIncludesDelay is false, telling the
  // reader that the ages hold only what the feed reported.
  double snapshotAge = 0;
  if (receivedAt) {
    const auto now = outline->now ? feedNumber(&*outline->now) : std::nullopt;
    snapshotAge = adsbSnapshotAgeSec(*receivedAt, serverDate, now, ageHeaderSec, halfRttSec);
  }
  std::vector<LiveAircraft> aircraft;
  aircraft.reserve(list->elements.size());
  for (const AdsbElement& element : list->elements) {
    auto read = readAircraft(element);
    if (!read) continue;
    // A negative "seen_pos" counts as 0, but NaN passes through std::max and is caught below. With
    // a snapshot age of 8, a "seen_pos" of 12 gives 20; 58 gives 66, which a network's position
    // has cut to 60 and a local receiver's keeps.
    double age = std::max(read->seenPos, 0.0) + snapshotAge;
    // A network's position older than a minute is treated as a minute old; a
    // local receiver's ages are its own and pass unchanged.
    if (!fromLocalReceiver) age = std::isnan(age) ? 60 : std::clamp(age, 0.0, 60.0);
    read->aircraft.posAgeSec = age;
    // The age of the whole body, the same for each aircraft and without the one-minute limit.
    read->aircraft.dataAgeSec = snapshotAge;
    read->aircraft.ageIncludesDelay = receivedAt.has_value();
    aircraft.push_back(std::move(read->aircraft));
  }
  return aircraft;
}

}  // namespace orvane::aerospace
