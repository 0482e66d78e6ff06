/*
 * Turns frame times into the schedule's exposure rows. The frames from scheduleFrameLights, each
 * with its subjects' lights, go to buildSequenceRows, which solves an exposure for the brightest
 * light and, with two or more lights, the darkest. When brackets are on, a second pass over the
 * finished rows fits the brackets, reusing the constraints the first pass stored.
 * sequencePlanCacheKey flattens the inputs into one text, so equal inputs give equal keys.
 */
#include "planning/eclipse_planner/sequence/core/sequence_plan_rows.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "planning/eclipse_planner/core/eclipse_bracket_plan.h"
#include "planning/eclipse_planner/core/eclipse_exposure_rows.h"

namespace orvane::planning {
namespace {

// The frame's subjects joined by "+".
std::string subjectsLabel(std::span<const SubjectLight> lights) {
  std::string label;
  for (const SubjectLight& light : lights) {
    if (!label.empty()) label += "+";
    label += common::exposureSubjectName(light.subject);
  }
  return label;
}

// Round-trip text of a number, so the key changes with any change of it.
std::string numberText(double x) {
  // Seventeen significant digits tell any two different doubles apart; sign, point, exponent and
  // terminator still fit in 32 characters.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.17g", x);
  return buffer;
}

}  // namespace

std::vector<ScheduleFrameLights> scheduleFrameLights(std::span<const base::DateTime> times,
                                                     const SequencePlanSettings& settings,
                                                     const FramingTest& isInFraming) {
  std::vector<ScheduleFrameLights> frames;
  frames.reserve(times.size());
  for (const base::DateTime& time : times) {
    frames.push_back({time, subjectEvsAt(time.millisecondsSinceEpoch(), settings.latitude, settings.longitude,
                                         settings.selectedSubjects, settings.skyglow, isInFraming)});
  }
  return frames;
}

std::vector<EclipseExposureRow> buildSequenceRows(std::span<const ScheduleFrameLights> frames,
                                                  const ExposureLimits& limits, const SequencePlanSettings& settings) {
  // This check has to come first: subjectEvsAt falls back to a background light, so frames made
  // with nothing selected would otherwise still yield rows.
  if (settings.selectedSubjects.empty()) return {};
  const std::optional<SubjectShutterLimits> subjectLimits =
      subjectShutterLimits(settings.limits.tracker, settings.focalLength, settings.noTrackerLimit);
  const AdjustmentOrder order = adjustmentOrder(settings.rampingPriority);
  // Constraints depend on the frame only through its longest shutter, so frames that share that
  // value share one entry. The map outlives the loop because bracketing looks the entries up
  // again.
  std::map<double, ExposureConstraints> constraintsByLongest;
  std::vector<EclipseExposureRow> rows;
  std::vector<double> rowLongest;
  rows.reserve(frames.size());
  rowLongest.reserve(frames.size());
  for (const ScheduleFrameLights& frame : frames) {
    // A skipped frame adds to neither rows nor rowLongest, which keeps those two in step; a row's
    // index may then differ from its frame's.
    if (frame.lights.empty()) continue;
    const double longest = rowLongestShutter(limits, frame.lights, subjectLimits);
    // An empty entry is inserted first and filled only when the key is new, so the constraints are
    // worked out once per distinct longest shutter.
    auto [found, inserted] = constraintsByLongest.try_emplace(longest);
    if (inserted) {
      found->second =
          scheduleRowConstraints(limits, settings.aperture, settings.iso, longest, settings.rampingPriority);
    }
    const ExposureConstraints& constraints = found->second;
    const auto [darkest, brightest] = std::minmax_element(
        frame.lights.begin(), frame.lights.end(),
        [](const SubjectLight& a, const SubjectLight& b) { return a.ev < b.ev; });
    EclipseExposureRow row;
    row.time = frame.time;
    // Rounding comes before solving, so the exposure belongs to the EV the row holds and not to
    // the raw light.
    row.ev = roundToThird(brightest->ev);
    row.exposure = solveExposureWithUsableIso(constraints, order, row.ev);
    row.brightEv = row.ev;
    // With a single light the darkest and brightest are the same element, so the dark side stays
    // unset.
    if (frame.lights.size() >= 2) {
      row.darkEv = roundToThird(darkest->ev);
      row.darkExposure = solveExposureWithUsableIso(constraints, order, *row.darkEv);
    }
    row.subLabel = subjectsLabel(frame.lights);
    row.contact = true;
    rows.push_back(std::move(row));
    rowLongest.push_back(longest);
  }
  if (!settings.bracketsOn) return rows;

  // The page always brackets row by row, whatever mode the eclipse table uses.
  const auto groups =
      planBrackets(rows, settings.bracketShots, EclipseBracketExposureMode::precision, std::nullopt);
  // planBrackets has seen all rows, and its groups are found by the id made from the row's index.
  // A row without a group passes nullopt on to applyBracket.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string key = bracketGroupId(EclipseBracketExposureMode::precision, i);
    const auto group = groups.find(key);
    const std::optional<EclipseRowBracket> bracket =
        group == groups.end() ? std::nullopt : std::optional<EclipseRowBracket>(group->second);
    // The at() lookup finds its entry because each value in rowLongest was a key of the map when
    // its row was built.
    rows[i] = applyBracket(rows[i], constraintsByLongest.at(rowLongest[i]), key, bracket, rowLongest[i]);
  }
  return rows;
}

// The order of the parts is fixed, so a value is told by its position. genericInterval is included
// although buildSequenceRows doesn't read it, because it spaces the frame times; an unset
// noTrackerLimit becomes "none", which no finite number prints as.
std::string sequencePlanCacheKey(const std::string& requestIdentity, const std::string& cameraKey,
                                 const SequencePlanSettings& s) {
  std::string subjects;
  for (const common::ExposureSubject subject : s.selectedSubjects) {
    if (!subjects.empty()) subjects += ",";
    subjects += common::exposureSubjectName(subject);
  }
  const std::string parts[] = {
      requestIdentity,
      cameraKey,
      numberText(s.genericInterval),
      subjects,
      s.limits.tracker ? "1" : "0",
      numberText(s.aperture),
      std::to_string(s.iso),
      numberText(s.limits.widestAperture),
      numberText(s.limits.narrowestAperture),
      std::to_string(s.limits.isoFloor),
      std::to_string(s.limits.isoMaxUsable),
      std::to_string(s.limits.isoCeiling),
      numberText(s.limits.longestShutter),
      numberText(s.limits.trackerLongest),
      numberText(s.limits.shortestShutter),
      std::to_string(s.rampingPriority),
      numberText(s.skyglow),
      numberText(s.focalLength),
      s.noTrackerLimit ? numberText(*s.noTrackerLimit) : "none",
      s.bracketsOn ? "1" : "0",
      std::to_string(s.bracketShots),
      numberText(s.latitude),
      numberText(s.longitude),
  };
  std::string key = parts[0];
  for (std::size_t i = 1; i < std::size(parts); ++i) key += "|" + parts[i];
  return key;
}

}  // namespace orvane::planning
