#include "user_data/plan_saving/save_plan_panel_data.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

#include "common/context/sun_event_timeline.h"
#include "common/format/focal_length_text.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "user_data/home_map_camera/ports.h"
#include "user_data/plan_saving/ports.h"

namespace orvane::user_data {
namespace {

using common::DayEvent;
using common::GeoPoint;
using common::NamedMarkerDistance;

constexpr std::int64_t kNearWindowMicroseconds = 1'800'000'000;  // 30 minutes
constexpr std::size_t kMaxEvents = 6;
constexpr std::size_t kMaxNames = 4;
constexpr std::chrono::milliseconds kNameSourceLimit{3000};

std::int64_t distanceMicros(const DayEvent& event, const base::DateTime& time) {
  const std::int64_t d = event.time.microsecondsSinceEpoch() - time.microsecondsSinceEpoch();
  return d < 0 ? -d : d;
}

QCoro::Task<std::vector<NamedMarkerDistance>> namesWithin(
    QCoro::Task<std::vector<NamedMarkerDistance>> source, std::chrono::milliseconds limit, const char* label) {
  try {
    co_return co_await platform::withTimeout(std::move(source), limit);
  } catch (const std::exception& error) {
    platform::logLine(std::string("plan description: ") + label + " place names dropped: " + error.what());
    co_return std::vector<NamedMarkerDistance>{};
  }
}

}  // namespace

DayEventSource skyEventBuilderAt(double latitude, double longitude) {
  return [latitude, longitude](base::DateTime day) -> QCoro::Task<std::vector<DayEvent>> {
    auto timeline = std::make_unique<common::SunEventTimeline>(day, latitude, longitude);
    co_await common::recomputeSunEventTimeline(*timeline, false);
    std::vector<DayEvent> events = timeline->dayEvents();
    for (const auto& night : timeline->nightEvents()) events.push_back(static_cast<const DayEvent&>(night));
    co_return events;
  };
}

QCoro::Task<std::vector<DayEvent>> skyEventsNearTime(base::DateTime time, double latitude, double longitude) {
  co_return co_await skyEventsNearTimeWith(skyEventBuilderAt(latitude, longitude), time);
}

QCoro::Task<std::vector<DayEvent>> skyEventsNearTimeWith(DayEventSource builder, base::DateTime time) {
  std::vector<DayEvent> near;
  try {
    for (const int offset : {-1, 0, 1}) {
      // Midnight in the time's own zone; field overflow moves across months.
      const base::DateTime day = time.isUtc() ? base::DateTime::utc(time.year(), time.month(), time.day() + offset)
                                              : base::DateTime::local(time.year(), time.month(), time.day() + offset);
      const std::vector<DayEvent> events = co_await builder(day);
      for (const auto& event : events) {
        if (!event.isEmpty() && distanceMicros(event, time) <= kNearWindowMicroseconds) near.push_back(event);
      }
    }
  } catch (const std::exception& error) {
    platform::logLine(std::string("save plan: sky events near the planning time unavailable: ") + error.what());
    co_return std::vector<DayEvent>{};
  }
  std::stable_sort(near.begin(), near.end(), [&](const DayEvent& a, const DayEvent& b) {
    return distanceMicros(a, time) < distanceMicros(b, time);
  });
  if (near.size() > kMaxEvents) near.resize(kMaxEvents);
  co_return near;
}

PlaceNameSources applicationPlaceNameSources() {
  return {.local = common::nearbyLocalMarkerNames, .online = common::nearbyOnlineMarkerNames};
}

QCoro::Task<std::vector<std::string>> nearbyPlaceNames(GeoPoint point, bool cameraSide) {
  co_return co_await nearbyPlaceNamesWith(applicationPlaceNameSources(), point, cameraSide, kNameSourceLimit);
}

QCoro::Task<std::vector<std::string>> nearbyPlaceNamesWith(PlaceNameSources sources, GeoPoint point, bool cameraSide,
                                                           std::chrono::milliseconds limit) {
  // Both sources start before either is awaited.
  auto local = namesWithin(sources.local(point, cameraSide), limit, "local");
  auto online = namesWithin(sources.online(point, cameraSide), limit, "online");
  std::vector<NamedMarkerDistance> merged = co_await std::move(local);
  std::vector<NamedMarkerDistance> shared = co_await std::move(online);
  merged.insert(merged.end(), shared.begin(), shared.end());
  std::stable_sort(merged.begin(), merged.end(),
                   [](const NamedMarkerDistance& a, const NamedMarkerDistance& b) { return a.distance < b.distance; });
  std::vector<std::string> names;
  for (const auto& entry : merged) {
    if (names.size() >= kMaxNames) break;
    common::addDescriptionPart(names, entry.name);
  }
  co_return names;
}

QCoro::Task<std::string> defaultPlanDescription() {
  co_return co_await defaultPlanDescriptionWith(applicationPlaceNameSources());
}

QCoro::Task<std::string> defaultPlanDescriptionWith(PlaceNameSources sources) {
  std::vector<std::string> parts;
  const HomeMapCameraValues camera = homeMapCameraValues();
  common::addDescriptionPart(parts, common::focalLengthText(camera.cameraFocalMm));
  const auto& port = planDescriptionPort.get();
  if (port.lightPhrase) common::addDescriptionPart(parts, port.lightPhrase());
  if (port.weatherPhrase) {
    if (const auto phrase = port.weatherPhrase()) common::addDescriptionPart(parts, *phrase);
  }

  const std::optional<GeoPoint> cameraPoint = camera.cameraPin;
  const std::optional<GeoPoint> scenePoint = camera.scenePin;
  std::optional<QCoro::Task<std::vector<std::string>>> cameraNames;
  std::optional<QCoro::Task<std::vector<std::string>>> sceneNames;
  if (cameraPoint) cameraNames.emplace(nearbyPlaceNamesWith(sources, *cameraPoint, true, kNameSourceLimit));
  if (scenePoint) sceneNames.emplace(nearbyPlaceNamesWith(sources, *scenePoint, false, kNameSourceLimit));
  for (auto* names : {&cameraNames, &sceneNames}) {
    if (!*names) continue;
    const std::vector<std::string> found = co_await std::move(**names);
    for (const auto& name : found) common::addDescriptionPart(parts, name);
  }

  std::string description;
  for (const auto& part : parts) {
    if (!description.empty()) description += ", ";
    description += part;
  }
  co_return description;
}

}  // namespace orvane::user_data
