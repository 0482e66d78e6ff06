#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/settings/camera_sensor.h"
#include "common/settings/core/exposure_priorities.h"
#include "platform/core/value_notifier.h"

namespace orvane::common::inline settings {

// The file format a camera captures in (raw, craw, jpeg, heif); stored by index.
using CaptureFormat = CaptureFileFormat;

std::string_view timelapseExposurePriorityName(TimelapseExposurePriority priority);

// The exposure choices that the exposure tools, the eclipse planner, the
// sequencer, the transit capture and the camera remote share, each persisted
// under one "exp." key. One instance for the process, created with the
// defaults on first use; UI loop only. Views read and listen to the values
// directly; edits go through the setters below, which keep the values on
// their ladders and write the store.
class ExposureSettings {
 public:
  static ExposureSettings& instance();

  platform::ValueNotifier<std::int64_t> iso{100};
  platform::ValueNotifier<double> shutter{0.008};  // seconds
  platform::ValueNotifier<double> aperture{8.0};   // f-number
  platform::ValueNotifier<bool> exposureConfigCollapsed{false};
  platform::ValueNotifier<ExposureSubjectSet> selectedSubjects{{ExposureSubject::background}};
  platform::ValueNotifier<ExposurePrioritySet> exposurePriorities{{TimelapseExposurePriority::skyAndClouds}};
  platform::ValueNotifier<int> bracketShots{5};
  platform::ValueNotifier<bool> bracketsOn{false};
  platform::ValueNotifier<int> bracketMode{0};  // 0 coverage, 1 precision
  platform::ValueNotifier<bool> referenceSingle{false};
  platform::ValueNotifier<bool> useCameraBracket{false};
  platform::ValueNotifier<std::string> solarFilterId{"baader_photo"};
  platform::ValueNotifier<bool> trackerInUse{false};
  platform::ValueNotifier<double> trackerLongest{30.0};  // seconds
  platform::ValueNotifier<double> genericInterval{5.0};  // seconds
  platform::ValueNotifier<double> partialInterval{5.0};  // seconds
  platform::ValueNotifier<double> totalityInterval{2.0};  // seconds
  platform::ValueNotifier<CaptureFormat> captureFormat{CaptureFormat::craw};
  platform::ValueNotifier<std::optional<double>> perShotMb{};  // none: automatic
  platform::ValueNotifier<int> rampingPriority{1};  // 0 to 5
  platform::ValueNotifier<std::int64_t> lowestIso{100};
  platform::ValueNotifier<std::int64_t> maxUsableIso{6400};
  platform::ValueNotifier<std::int64_t> highestIso{25600};
  platform::ValueNotifier<double> widestAperture{2.8};
  platform::ValueNotifier<double> narrowestAperture{22.0};
  platform::ValueNotifier<double> shortestShutter{0.000125};  // seconds
  platform::ValueNotifier<double> longestShutter{30.0};  // seconds

  // Back to the defaults, and the next restore reads the store again.
  void resetForTesting();

 private:
  friend void restoreExposureSettings();
  ExposureSettings() = default;
  bool restored_ = false;
};

// The shared values as a short name.
inline ExposureSettings& exposureSettings() { return ExposureSettings::instance(); }

// The aperture the exposure tools share (f/8 until set).
inline platform::ValueNotifier<double>& exposureAperture() { return exposureSettings().aperture; }

// Run by every page that shows or uses these values when it opens, and after
// a sync wrote settings. The first call of a run reads every "exp." key and
// takes the values the store holds when they pass their checks (a key that is
// absent or of another kind leaves its value); every call ends with
// snapExposureSettings. The store is read in memory and cannot fail here.
void restoreExposureSettings();

// Moves the apertures, the shutter and the ISO values onto their ladders
// without writing the store.
void snapExposureSettings();

// Setters: each adjusts the value as its key requires, sets it and writes the
// key (the write is not awaited). Non-finite numbers fall back to the key's
// default; times, f-numbers and ISO speeds snap to their ladders.
void setIsoSetting(std::int64_t iso);
void setExposureShutter(double seconds);
void setExposureApertureSnapped(double fNumber);
void setConfigCollapsed(bool collapsed);
// Empty gives {background}.
void setSelectedSubjects(ExposureSubjectSet subjects);
// Empty gives {skyAndClouds}; foregroundDetail drops silhouette; also sets the
// subjects the priorities call for.
void setExposurePriorities(ExposurePrioritySet priorities);
void setBracketShots(int shots);
void setBracketsOn(bool on);
// 1 for the precision mode, 0 for anything else.
void setBracketMode(int mode);
void setReferenceSingle(bool single);
void setUseCameraBracket(bool useCamera);
void setSolarFilterId(const std::string& id);
void setTracker(bool inUse);
void setTrackerLongest(double seconds);
void setGenericInterval(double seconds);
void setPartialInterval(double seconds);
void setTotalityInterval(double seconds);
void setCaptureFormat(CaptureFormat format);
// None, non-finite or not positive: automatic, and the key is removed.
void setPerShotMb(std::optional<double> megabytes);
void setRampingPriority(int priority);
void setLowestIso(std::int64_t iso);
void setMaxUsableIso(std::int64_t iso);
void setHighestIso(std::int64_t iso);
void setWidestAperture(double fNumber);
void setNarrowestAperture(double fNumber);
void setShortestShutter(double seconds);
void setLongestShutter(double seconds);

}  // namespace orvane::common::settings
