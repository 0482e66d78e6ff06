#pragma once

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "weather/forecast/core/cloud_cross_section.h"
#include "weather/forecast/core/cloud_profile_request.h"
#include "weather/forecast/core/horizon_crossings.h"
#include "weather/forecast/core/sight_line_assessment.h"
#include "weather/forecast/core/sky_clarity.h"

namespace orvane::weather {

// The sample points of a pass and the cloud profiles that cover them: none
// when the request failed (logged under `pass`) or answered no hours.
struct SightLineProfiles {
  SightLineSamples line{};
  std::optional<PressureProfileSet> profiles{};
};

// One profile request for all the events' points at the distances (km),
// for `model` (none: the selected model); force is handed on.
QCoro::Task<SightLineProfiles> fetchSightLineProfiles(const std::vector<HorizonEvent>& events,
                                                      std::vector<double> distancesKm, double latitude,
                                                      double longitude, bool force,
                                                      std::optional<std::string> model, std::string pass);

// The ground heights (metres) at the distances (metres) along the azimuth
// from the place, from the elevation tiles 50 km around it (loaded once per
// area): none where no tile holds the point, none at all when the tiles
// cannot be had.
QCoro::Task<std::optional<std::vector<std::optional<double>>>> terrainAlongSightLine(std::vector<double> distances,
                                                                                    double latitude,
                                                                                    double longitude,
                                                                                    double azimuth);

// Forgets the loaded tiles of every area.
void resetTerrainAreasForTesting();

// One sunrise, sunset, moonrise or moonset judged along its sight line.
struct HorizonEventOutlook {
  HorizonEvent event{};
  Verdict verdict = Verdict::poor;
  double cover = 0;       // worst cloud % on the sight line (the hour's low cloud without a profile)
  double clearAngle = 0;  // degrees; 0 without a profile
  std::optional<CloudCrossSection> section{};
};

// One sunrise or sunset judged along its sight line with its score.
struct SightEventAssessment {
  HorizonEvent event{};
  Verdict verdict = Verdict::poor;
  double score = 0;
  std::optional<CloudCrossSection> section{};
};

// The score of a verdict: good 1, fair 0.6, poor 0.15.
double verdictScore(Verdict verdict);

// The distances (km) of the sight-line points towards a rise or a set.
inline const std::vector<double> kHorizonDistancesKm{25, 60, 110};

// Each event judged along its azimuth through one profile request: where a
// profile covers it, its sight line from 0 degrees with the section (and
// the terrain when the tiles are there); else from its nearest hour alone.
QCoro::Task<std::vector<HorizonEventOutlook>> assessHorizonEvents(std::vector<HorizonEvent> events, bool force,
                                                                  double latitude, double longitude);
// The same judgement with the verdict's score, for the sky clarity rows and
// the range planner.
QCoro::Task<std::vector<SightEventAssessment>> assessSightEvents(std::vector<HorizonEvent> events, bool force,
                                                                 double latitude, double longitude);

// The sky clarity card's rows: the first two sunrises or sunsets after
// `now` − 90 minutes, judged along their sight lines.
QCoro::Task<std::vector<SunsetSightLine>> listSkyClarityEvents(PointForecast forecast, base::DateTime now,
                                                               double latitude, double longitude, bool force);

}  // namespace orvane::weather
