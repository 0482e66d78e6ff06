#include "root/startup/install_planning_cloud_sea_card.h"

#include <memory>
#include <utility>
#include <vector>

#include "base/date_time.h"
#include "home/front_page/card_panel_hooks.h"
#include "planning/summits/ports.h"
#include "planning/summits/ui/cloud_sea_card.h"
#include "platform/core/async.h"
#include "weather/forecast/sight_line_passes.h"
#include "weather/forecast/ui/cross_section_sheet.h"

namespace orvane::root {

namespace {

// What the sight-line rating saw: the clouds along the event's azimuth.
struct SightLineDetail : planning::CloudSeaHorizonDetail {
  explicit SightLineDetail(weather::CloudCrossSection s) : section(std::move(s)) {}
  weather::CloudCrossSection section;
};

// A summit's sunrise or sunset as the sight-line rating takes it: the place's
// wall clock (read like the profiles' hours) and the nearest hour's clouds;
// visibility and aerosols are not in the cloud-sea forecast.
weather::HorizonEvent horizonEventOf(const planning::BodyRiseSetEvent& event) {
  const base::WallClock& w = event.localTime;
  weather::HorizonEvent result;
  result.body = weather::SkyBody::sun;
  result.direction = event.kind == planning::RiseSetKind::rise ? weather::RiseSet::rise : weather::RiseSet::set;
  result.localTime = base::DateTime::local(w.year, w.month, w.day, w.hour, w.minute, w.second);
  result.azimuth = event.azimuth;
  result.nearestHour.localTime = result.localTime;
  result.nearestHour.time = base::DateTime::fromMicrosecondsSinceEpoch(event.weather.time.microsecondsSinceEpoch(), true);
  result.nearestHour.cloudLow = event.weather.lowCloudPct;
  result.nearestHour.cloudMid = event.weather.midCloudPct;
  result.nearestHour.cloudHigh = event.weather.highCloudPct;
  result.nearestHour.cloudTotal = event.weather.cloudCoverPct;
  return result;
}

QCoro::Task<std::vector<planning::CloudSeaSunRating>> rateSunEventLight(std::vector<planning::BodyRiseSetEvent> events,
                                                                        bool force, double latitude,
                                                                        double longitude) {
  std::vector<weather::HorizonEvent> horizon;
  horizon.reserve(events.size());
  for (const planning::BodyRiseSetEvent& event : events) horizon.push_back(horizonEventOf(event));
  std::vector<planning::CloudSeaSunRating> ratings;
  for (weather::SightEventAssessment& judged :
       co_await weather::assessSightEvents(std::move(horizon), force, latitude, longitude)) {
    ratings.push_back({judged.score, judged.section ? std::make_shared<const SightLineDetail>(std::move(*judged.section))
                                                    : planning::CloudSeaHorizonDetailHandle{}});
  }
  co_return ratings;
}

}  // namespace

void installPlanningCloudSeaCard() {
  home::featureCardPageFactory("cloud_sea") = [] { return new planning::CloudSeaCard; };
  planning::cloudSeaHorizonLightPort.fill({
      .rateSunEventLight = &rateSunEventLight,
      .showHorizonDetailSheet =
          [](const QWidget* context, planning::CloudSeaHorizonDetailHandle detail, QString hint, QString title) {
            const auto* seen = dynamic_cast<const SightLineDetail*>(detail.get());
            if (!seen || !context) return;
            platform::runDetached(weather::showCrossSectionSheet(context, seen->section, std::move(hint),
                                                                  std::move(title)));
          },
  });
}

}  // namespace orvane::root
