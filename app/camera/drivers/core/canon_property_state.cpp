/*
 * Keeps the values and lists a body has reported and turns them into console lines and a camera
 * status. apply takes each parsed batch: it either counts an empty one towards re-arming the
 * stream or passes the changes to applyChanges, which compares them with the held state, stores
 * them and logs the differences. canonStatusFrom reads the held state without changing it, so it
 * has to run after apply to show a new batch. The order of steps inside applyChanges matters, as
 * several lines need the state from before the store.
 */
#include "camera/drivers/core/canon_property_state.h"

#include <algorithm>
#include <cstdio>

#include "base/number_text.h"
#include "camera/core/camera_status_readings.h"

namespace orvane::camera {

namespace {

constexpr std::size_t kDumpValuesPerLine = 12;
constexpr std::size_t kDumpElementsPerLine = 20;
constexpr std::size_t kMovieRecordLength = 10;

std::string hex(std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(value));
  return text;
}

std::string decimalOrNull(std::optional<std::uint32_t> value) {
  return value ? std::to_string(*value) : std::string("null");
}

std::string hexOrNull(std::optional<std::uint32_t> value) { return value ? hex(*value) : std::string("null"); }

// Covers the half-open range from..to; to must not exceed values.size(), which both callers
// ensure.
std::string joined(const std::vector<std::uint32_t>& values, std::size_t from, std::size_t to) {
  std::string text;
  for (std::size_t i = from; i < to; ++i) {
    if (i > from) text += ", ";
    text += std::to_string(values[i]);
  }
  return text;
}

std::string bracketLine(std::optional<std::uint32_t> before, std::optional<std::uint32_t> after) {
  std::string line = "ridizu[canon]: the camera changed its bracket — 0x" + hexOrNull(before) + " -> 0x" +
                     hexOrNull(after);
  if (!after || *after == 0) return line + " (no bracket)";
  const std::optional<double> step = canonBracketStep(after);
  // A value without a step prints as null here; zero and none have already returned.
  return line + " (" + (step ? base::shortestDoubleText(*step) : std::string("null")) + "EV steps)";
}

void addMovieFormatLines(std::optional<std::uint32_t> format, const std::vector<std::uint32_t>& records,
                         std::vector<std::string>& lines) {
  lines.push_back("ridizu[canon]: movie format " + decimalOrNull(format) + ", " +
                  std::to_string(records.size() / kMovieRecordLength) + " records");
  // Only whole records are printed, in step with the count above: 25 values give 2 records and the
  // last 5 are left out.
  for (std::size_t start = 0; start + kMovieRecordLength <= records.size(); start += kMovieRecordLength) {
    lines.push_back("ridizu[canon]: movie rec " + joined(records, start, start + kMovieRecordLength));
  }
}

}  // namespace

std::optional<std::uint32_t> CanonPropertyState::value(std::uint32_t code) const {
  const auto found = values_.find(code);
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

const std::vector<std::uint32_t>* CanonPropertyState::list(std::uint32_t code) const {
  const auto found = lists_.find(code);
  return found == lists_.end() ? nullptr : &found->second;
}

CanonBatchOutcome CanonPropertyState::apply(const CanonEventBatch& batch, bool shotInProgress,
                                            long long msSinceReleaseEnd) {
  CanonBatchOutcome outcome;
  filesAdded_ += batch.objectsAdded;
  // Only values, lists or added objects end a silent run; a batch with nothing but a status record
  // counts as empty and does not reach applyChanges.
  if (!batch.hasChanges() && batch.objectsAdded == 0) {
    // Counting goes on past the limit, so a silent run re-arms only once.
    if (!values_.empty() && ++emptyBatches_ == kCanonSilentBatchesBeforeRearm) {
      outcome.lines.push_back("ridizu[canon]: " + std::to_string(emptyBatches_) +
                              " empty batches — re-arming the event stream");
      outcome.rearm = true;
    }
    return outcome;
  }
  emptyBatches_ = 0;
  outcome.rebuildStatus = true;
  if (batch.hasChanges()) applyChanges(batch, shotInProgress, msSinceReleaseEnd, outcome.lines);
  return outcome;
}

void CanonPropertyState::applyChanges(const CanonEventBatch& batch, bool shotInProgress, long long msSinceReleaseEnd,
                                      std::vector<std::string>& lines) {
  // This must run before values_ is overwritten, or the held and new values would always match. A
  // property not held yet counts as changed and prints as null->5 for a new value of 5.
  if (shotInProgress) {
    std::string changes;
    for (const auto& [code, newValue] : batch.values) {
      const std::optional<std::uint32_t> held = value(code);
      if (held == newValue) continue;
      if (!changes.empty()) changes += ' ';
      changes += "0x" + hex(code) + "=" + decimalOrNull(held) + "->" + std::to_string(newValue);
    }
    if (!changes.empty()) lines.push_back("ridizu[canon]: shot-time changes " + changes);
  }

  const std::optional<std::uint32_t> movieFormatBefore = value(kCanonMovieFormat);
  // The list is copied because list() points into lists_, and the store below would change the old
  // contents under that pointer.
  const std::optional<std::vector<std::uint32_t>> movieListBefore =
      list(kCanonMovieFormat) ? std::optional(*list(kCanonMovieFormat)) : std::nullopt;

  // The code is stored outside a shot too, without a line, so a shot logs only a status that
  // differs from the last one held.
  if (batch.status && batch.status != cameraStatusCode_) {
    cameraStatusCode_ = batch.status;
    if (shotInProgress) {
      lines.push_back("ridizu[canon]: status 0x" + hex(*batch.status) + " (+" + std::to_string(msSinceReleaseEnd) +
                      "ms, " + std::to_string(filesAdded_) + " files)");
    }
  }

  const std::optional<std::uint32_t> bracketBefore = value(kCanonAebBracket);
  for (const auto& [code, newValue] : batch.values) values_[code] = newValue;
  const std::optional<std::uint32_t> bracketAfter = value(kCanonAebBracket);
  // The first bracket value a body reports also counts as a change, from null, even when it is 0.
  if (bracketAfter != bracketBefore && !bracketChangeByApp_) lines.push_back(bracketLine(bracketBefore, bracketAfter));

  for (const auto& [code, newList] : batch.lists) {
    const std::vector<std::uint32_t>* held = list(code);
    // A list seen for the first time has no old length to compare and logs nothing here; the
    // lengths are read before the loop below replaces the lists.
    if (held && held->size() != newList.size()) {
      lines.push_back("ridizu[canon]: list 0x" + hex(code) + " changed length " + std::to_string(held->size()) +
                      " -> " + std::to_string(newList.size()));
    }
  }
  for (const auto& [code, newList] : batch.lists) lists_[code] = newList;

  const std::vector<std::uint32_t>* movieList = list(kCanonMovieFormat);
  // Same means both absent or both equal. The presence check comes first, so movieListBefore is
  // dereferenced only when it holds a list.
  const bool movieListSame = movieListBefore.has_value() == (movieList != nullptr) &&
                             (!movieList || *movieListBefore == *movieList);
  if ((value(kCanonMovieFormat) != movieFormatBefore || !movieListSame) && movieList) {
    addMovieFormatLines(value(kCanonMovieFormat), *movieList, lines);
  }

  std::string types;
  for (const std::uint32_t type : batch.types) types += (types.empty() ? "0x" : ",0x") + hex(type);
  lines.push_back("ridizu[canon]: " + std::to_string(batch.records) + " records · " +
                  std::to_string(batch.values.size()) + " values / " + std::to_string(batch.lists.size()) +
                  " lists · types=" + types);

  // The first batch with changes triggers the dump, after its values and lists are stored, so they
  // are part of it.
  if (!dumpDone_) {
    dumpDone_ = true;
    for (std::string& line : canonPropertyDumpLines(values_, lists_)) lines.push_back(std::move(line));
  }
}

std::vector<std::string> canonPropertyDumpLines(const std::map<std::uint32_t, std::uint32_t>& values,
                                                const std::map<std::uint32_t, std::vector<std::uint32_t>>& lists) {
  std::vector<std::string> lines;
  lines.push_back("ridizu[canon]: holding " + std::to_string(values.size()) + " values, " +
                  std::to_string(lists.size()) + " lists");
  std::string group;
  std::size_t inGroup = 0;
  for (const auto& [code, value] : values) {  // a std::map walks its codes in ascending order
    group += (inGroup == 0 ? "" : " ") + ("0x" + hex(code)) + "=" + std::to_string(value);
    // 30 values make lines of 12, 12 and 6; the short last one is written after the loop.
    if (++inGroup == kDumpValuesPerLine) {
      lines.push_back("ridizu[canon]: values " + group);
      group.clear();
      inGroup = 0;
    }
  }
  if (inGroup > 0) lines.push_back("ridizu[canon]: values " + group);
  for (const auto& [code, elements] : lists) {
    const auto held = values.find(code);
    const std::string head = "ridizu[canon]: list 0x" + hex(code) + "=" +
                             decimalOrNull(held == values.end() ? std::nullopt : std::optional(held->second));
    if (elements.empty()) {
      lines.push_back(head + " (empty)");
      continue;
    }
    // The bracketed number is the index of the line's first element: 45 elements give [0], [20]
    // and [40].
    for (std::size_t start = 0; start < elements.size(); start += kDumpElementsPerLine) {
      lines.push_back(head + " [" + std::to_string(start) + "] " +
                      joined(elements, start, std::min(elements.size(), start + kDumpElementsPerLine)));
    }
  }
  return lines;
}

std::optional<double> canonBracketStep(std::optional<std::uint32_t> value) {
  if (!value || *value == 0) return std::nullopt;
  // The quotient by 8 is whole EVs and the remainder a fixed fraction: 11 is 8 + 3 and gives 1
  // 1/3, 12 gives 1.5, and 9 leaves 1, which gives none.
  const double whole = static_cast<double>(*value / 8);
  switch (*value % 8) {
    case 0: return whole;
    case 3: return whole + 1.0 / 3.0;
    case 4: return whole + 0.5;
    case 5: return whole + 2.0 / 3.0;
    default: return std::nullopt;
  }
}

std::vector<std::uint32_t> canonChoices(const std::map<std::uint32_t, std::vector<std::uint32_t>>& lists,
                                        std::uint32_t code) {
  const auto found = lists.find(code);
  // A property without a list gives no choices, the same answer as an empty list.
  if (found == lists.end()) return {};
  std::vector<std::uint32_t> choices;
  std::copy_if(found->second.begin(), found->second.end(), std::back_inserter(choices),
               [](std::uint32_t entry) { return entry != 0xFFFFFFFFu; });
  return choices;
}

namespace {

// Widening from unsigned keeps every value non-negative: 0xFFFFFFFF becomes 4294967295, not -1.
std::optional<std::int64_t> wide(std::optional<std::uint32_t> value) {
  if (!value) return std::nullopt;
  return static_cast<std::int64_t>(*value);
}

std::vector<std::int64_t> wide(const std::vector<std::uint32_t>& values) {
  return std::vector<std::int64_t>(values.begin(), values.end());
}

bool offersChoices(const CanonPropertyState& state, std::uint32_t code) {
  const std::vector<std::uint32_t>* held = state.list(code);
  return held && !held->empty();
}

}  // namespace

CameraStatus canonStatusFrom(const CanonPropertyState& state, bool appRecording, int zoomTenths) {
  CameraStatus status;
  status.iso = wide(state.value(kCanonIso));
  status.aperture = wide(state.value(kCanonAperture));
  status.shutter = wide(state.value(kCanonShutterSpeed));
  if (const std::optional<std::uint32_t> level = state.value(kCanonBatteryLevel)) {
    status.batteryLevel = canonBatteryReading(*level);
  }
  const std::optional<std::uint32_t> movie = state.value(kCanonMovieRecord);
  // A reported 0xD1B8 wins over appRecording: any held value but 4 means not recording, even when
  // the application asked for it.
  status.movieRecording = movie ? *movie == 4 : appRecording;
  status.isoChoices = wide(canonChoices(state.lists(), kCanonIso));
  status.apertureChoices = wide(canonChoices(state.lists(), kCanonAperture));
  status.shutterChoices = wide(canonChoices(state.lists(), kCanonShutterSpeed));
  // Without a held program, writable keeps its default.
  if (const auto program = state.value(kCanonExposureMode)) status.writable = canonWritableForProgram(*program);
  status.focusMode = wide(state.value(kCanonFocusMode));
  status.focusModeWritable = offersChoices(state, kCanonFocusMode);
  status.exposureProgram = wide(state.value(kCanonExposureMode));
  status.exposureProgramWritable = offersChoices(state, kCanonExposureMode);
  status.magnification = zoomTenths;
  status.magnifierAvailable = true;
  return status;
}

}  // namespace orvane::camera
