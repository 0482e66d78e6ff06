#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/settings/exposure_settings.h"
#include "planning/exposure/timelapse/camera_exposure_readiness.h"

namespace orvane::l10n::cards {
class Messages;
}  // namespace orvane::l10n::cards

namespace orvane::planning {

// The subject a schedule row shows at `timeMs` (Unix milliseconds) for a
// place (degrees): the Moon when selected and up, else the Sun when selected
// and up, else the Milky Way when selected, the Sun at most 12° below the
// horizon and the galactic centre up; else none.
std::optional<common::ExposureSubject> visibleRowSubject(std::int64_t timeMs,
                                                         const common::ExposureSubjectSet& selected, double latitude,
                                                         double longitude);

// A shot the runner fired: the planned time it belongs to and the exposure
// sent for it (none when nothing was sent).
struct FiredPhotoRecord {
  std::int64_t plannedMs = 0;
  std::optional<CameraExposure> sentExposure;
};

// The run as the page shows its progress.
struct ShootRunProgress {
  int firedCount = 0;
  int totalCount = 0;
  std::optional<std::int64_t> nextPlannedMs;
  std::vector<FiredPhotoRecord> photos;
};

// "fired/total", then " · next in Ns" while the next planned time is not more
// than a second past (`nowMs` the synced clock); none without a run.
std::optional<std::string> formatShootProgress(const l10n::cards::Messages& texts,
                                               const std::optional<ShootRunProgress>& run, std::int64_t nowMs);

// The first exposure sent for each planned time, by time; empty without a
// run.
std::map<std::int64_t, CameraExposure> firedShotsByTime(const std::optional<ShootRunProgress>& run);

// (planned time, EV100 of the exposure fired for it), by time.
std::vector<std::pair<std::int64_t, double>> firedExposureCurve(const std::optional<ShootRunProgress>& run);

// "Every " and the interval: below 60 s in seconds, else as a duration when
// whole, else in minutes.
std::string scheduleIntervalChipText(const l10n::cards::Messages& texts, std::string_view localeName,
                                     double intervalSeconds);
// "Brackets: " and "max N" when brackets are on, else "off".
std::string scheduleBracketChipText(const l10n::cards::Messages& texts, bool bracketsOn, int bracketShots);

}  // namespace orvane::planning
