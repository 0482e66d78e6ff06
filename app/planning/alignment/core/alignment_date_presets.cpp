/*
 * Builds the find panel's date list from a planning day, the current instant and a clock that maps
 * between instants and display-zone days. Entries are appended in list order, with seasons and
 * quarters collected apart and sorted by day before they join. Seasons and Moon phases are found
 * as instants and turned into days through dayOfInstant, while crescents are tested at the noon of
 * each day. Both clock functions must therefore be set. Entries that fall on the same day are not
 * merged.
 */
#include "planning/alignment/core/alignment_date_presets.h"

#include <algorithm>
#include <chrono>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/body.h"
#include "astronomy/engine/illumination.h"
#include "astronomy/engine/moon_phase_search.h"
#include "astronomy/engine/moon_sky_state.h"
#include "astronomy/engine/engine_errors.h"
#include "astronomy/sky/season_instants.h"

namespace orvane::planning {

namespace {

using namespace std::chrono;

sys_days toSysDays(const CivilDay& day) {
  return sys_days{year{day.year} / month{static_cast<unsigned>(day.month)} / std::chrono::day{static_cast<unsigned>(day.day)}};
}

CivilDay fromSysDays(sys_days days) {
  const year_month_day ymd{days};
  return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

double moonFractionAt(std::int64_t epochMs) {
  return astro::computeIllumination(astro::Body::Moon, astro::astroTimeFromEpochMillis(epochMs)).phaseFraction;
}

// One stretch of consecutive crescent days. Once ended is set, later days are ignored, so a second
// crescent inside the scan cannot join the first.
struct CrescentRun {
  std::vector<CivilDay> days;
  bool ended = false;
};

}  // namespace

// Going through a day count lets chrono carry months, years and leap days: 31 December plus 1 is 1
// January of the next year.
CivilDay addCivilDays(const CivilDay& day, int days) { return fromSysDays(toSysDays(day) + std::chrono::days{days}); }

int civilDaysBetween(const CivilDay& from, const CivilDay& to) {
  return static_cast<int>((toSysDays(to) - toSysDays(from)).count());
}

int civilWeekday(const CivilDay& day) { return static_cast<int>(weekday{toSysDays(day)}.iso_encoding()); }

std::vector<AlignmentDatePresetDay> alignmentDatePresetDays(const CivilDay& planningDay, std::int64_t nowMs,
                                                            bool sunEvent, const AlignmentDateClock& clock) {
  // The relative entries count from the day of nowMs, not from planningDay, which affects only the
  // first entry.
  const CivilDay today = clock.dayOfInstant(nowMs);
  std::vector<AlignmentDatePresetDay> presets;
  presets.push_back({"align_date_app_time", planningDay, moonFractionAt(clock.noonOf(planningDay)) * 100, false});
  presets.push_back({"text_today", today, std::nullopt, false});
  presets.push_back({"text_tomorrow", addCivilDays(today, 1), std::nullopt, false});
  const auto nextWeekday = [&](int isoDay) {
    // Adding 7 keeps the remainder from going negative: on a Sunday, Saturday is (6 − 7 + 7) % 7 =
    // 6 days ahead. On a Saturday the result is 0, and the next line turns it into a full week.
    int ahead = (isoDay - civilWeekday(today) + 7) % 7;
    return addCivilDays(today, ahead == 0 ? 7 : ahead);
  };
  presets.push_back({"align_date_next_saturday", nextWeekday(6), std::nullopt, false});
  presets.push_back({"align_date_next_sunday", nextWeekday(7), std::nullopt, false});

  if (sunEvent) {
    struct Season {
      int month;
      double longitude;
      std::string_view key;
    };
    constexpr Season kSeasons[] = {{3, 0, "align_date_march_equinox"},
                                   {6, 90, "align_date_june_solstice"},
                                   {9, 180, "align_date_september_equinox"},
                                   {12, 270, "align_date_december_solstice"}};
    std::vector<AlignmentDatePresetDay> seasons;
    // Next year is needed too, because 183 days from late in the year reach the March equinox.
    for (int y : {today.year, today.year + 1}) {
      for (const Season& season : kSeasons) {
        // Searched from the 10th: a window from the 1st would miss the
        // December solstice, which falls after the 20th.
        std::int64_t instantMs = 0;
        try {
          instantMs = astro::astroTimeToEpochMillis(astro::sky::sunLongitudeInstant(y, season.month, season.longitude));
        } catch (const astro::AstroEngineError&) {
          continue;  // only for years outside the engine's range: the season is left out
        }
        const CivilDay day = clock.dayOfInstant(instantMs);
        const int ahead = civilDaysBetween(today, day);
        // A season that falls today is left out, since ahead is then 0.
        if (ahead > 0 && ahead <= 183) seasons.push_back({season.key, day, std::nullopt, false});
      }
    }
    std::stable_sort(seasons.begin(), seasons.end(), [](const auto& a, const auto& b) { return a.day < b.day; });
    presets.insert(presets.end(), seasons.begin(), seasons.end());
  }

  CrescentRun waxing, waning;
  // 45 days are longer than one lunation of about 29.5 days, so the scan passes both crescents; it
  // stops early once both runs have ended. If today is already inside a crescent, that run starts
  // today.
  for (int offset = 0; offset < 45 && !(waxing.ended && waning.ended); ++offset) {
    const CivilDay day = addCivilDays(today, offset);
    const std::int64_t noon = clock.noonOf(day);
    const double fraction = moonFractionAt(noon);
    // The lower bound drops the days around new Moon and the upper one stops short of the quarter.
    // A phase angle below 180 means the Moon is waxing.
    const bool crescent = fraction >= 0.03 && fraction <= 0.45;
    const bool isWaxing = crescent && astro::moonPhase(astro::astroTimeFromEpochMillis(noon)) < 180;
    // The pairs hold pointers, so the loop body updates waxing and waning themselves.
    for (auto [run, member] : {std::pair{&waxing, crescent && isWaxing}, std::pair{&waning, crescent && !isWaxing}}) {
      if (run->ended) continue;
      if (member) {
        run->days.push_back(day);
      } else if (!run->days.empty()) {
        run->ended = true;
      }
    }
  }
  const auto addRun = [&](const CrescentRun& run, std::string_view key) {
    for (const CivilDay& day : run.days) presets.push_back({key, day, std::nullopt, false});
  };
  // The run that starts sooner is listed first, and an empty waxing run takes the second branch,
  // where it adds nothing.
  if (!waxing.days.empty() && (waning.days.empty() || waxing.days.front() <= waning.days.front())) {
    addRun(waxing, "text_crescent_moonset");
    addRun(waning, "text_crescent_moonrise");
  } else {
    addRun(waning, "text_crescent_moonrise");
    addRun(waxing, "text_crescent_moonset");
  }

  const astro::AstroTime now = astro::astroTimeFromEpochMillis(nowMs);
  const auto phaseDay = [&](double phase) -> std::optional<CivilDay> {
    // Looks for the first time after now when the Moon reaches this phase angle, at most 45 days
    // ahead; a phase that is not found simply adds no entry.
    const auto found = astro::searchMoonPhase(now, phase, 45);
    if (!found) return std::nullopt;
    return clock.dayOfInstant(astro::astroTimeToEpochMillis(*found));
  };
  std::vector<AlignmentDatePresetDay> quarters;
  if (const auto day = phaseDay(90)) quarters.push_back({"text_first_quarter", *day, std::nullopt, false});
  if (const auto day = phaseDay(270)) quarters.push_back({"text_last_quarter", *day, std::nullopt, false});
  // Which quarter comes first depends on the current phase: at 120° the last quarter is 150° ahead
  // and the first quarter 330°, so the last quarter leads.
  std::stable_sort(quarters.begin(), quarters.end(), [](const auto& a, const auto& b) { return a.day < b.day; });
  presets.insert(presets.end(), quarters.begin(), quarters.end());
  if (const auto full = phaseDay(180)) {
    presets.push_back({"align_date_full_moon_before", addCivilDays(*full, -1), std::nullopt, false});
    presets.push_back({"text_full_moon", *full, std::nullopt, false});
    presets.push_back({"align_date_full_moon_after", addCivilDays(*full, 1), std::nullopt, false});
  }
  presets.push_back({"align_date_pick", today, std::nullopt, true});
  return presets;
}

}  // namespace orvane::planning
