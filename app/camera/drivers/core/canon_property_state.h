#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "camera/core/camera_status.h"
#include "camera/drivers/core/canon_event_batch.h"

namespace orvane::camera {

// EOS property codes the Canon driver interprets.
inline constexpr std::uint32_t kCanonAperture = 0xD101;
inline constexpr std::uint32_t kCanonShutterSpeed = 0xD102;
inline constexpr std::uint32_t kCanonIso = 0xD103;
inline constexpr std::uint32_t kCanonExposureMode = 0xD105;  // 0 P, 1 Tv, 2 Av, 3 M, 4 B (bulb)
inline constexpr std::uint32_t kCanonDriveMode = 0xD106;
inline constexpr std::uint32_t kCanonFocusMode = 0xD108;
inline constexpr std::uint32_t kCanonBatteryLevel = 0xD111;
inline constexpr std::uint32_t kCanonMovieRecord = 0xD1B8;  // 4 while recording
inline constexpr std::uint32_t kCanonAebBracket = 0xD1D9;   // 0 off, else eighths of an EV step
inline constexpr std::uint32_t kCanonMovieFormat = 0xD20D;  // its list is a run of 10-value records

// Consecutive batches without change after which a silent event stream is re-armed.
inline constexpr int kCanonSilentBatchesBeforeRearm = 25;

// What applying one event batch asks of the driver.
struct CanonBatchOutcome {
  std::vector<std::string> lines;  // console lines, in order
  bool rearm = false;              // the stream went silent: send its set-up again
  bool rebuildStatus = false;      // derive the status again from the held state
};

// The last value and allowed list of every EOS property a body reported,
// with the counters of its event stream. Applying a batch answers the
// diagnostics it gives rise to.
class CanonPropertyState {
 public:
  // Takes one parsed batch. `shotInProgress` adds the shot-time lines, for
  // which `msSinceReleaseEnd` is the whole milliseconds since the last
  // accepted shutter release (-1 when none).
  CanonBatchOutcome apply(const CanonEventBatch& batch, bool shotInProgress, long long msSinceReleaseEnd);

  const std::map<std::uint32_t, std::uint32_t>& values() const { return values_; }
  const std::map<std::uint32_t, std::vector<std::uint32_t>>& lists() const { return lists_; }
  std::optional<std::uint32_t> value(std::uint32_t code) const;
  // The held list of `code`; none when the body reported none.
  const std::vector<std::uint32_t>* list(std::uint32_t code) const;

  int filesAdded() const { return filesAdded_; }
  int emptyBatches() const { return emptyBatches_; }
  std::optional<std::uint32_t> cameraStatusCode() const { return cameraStatusCode_; }
  bool dumpDone() const { return dumpDone_; }
  // Set while the application itself rewrites the AEB bracket, so that the
  // change is not reported as made on the camera.
  void setBracketChangeByApp(bool byApp) { bracketChangeByApp_ = byApp; }

 private:
  void applyChanges(const CanonEventBatch& batch, bool shotInProgress, long long msSinceReleaseEnd,
                    std::vector<std::string>& lines);

  std::map<std::uint32_t, std::uint32_t> values_;
  std::map<std::uint32_t, std::vector<std::uint32_t>> lists_;
  int filesAdded_ = 0;
  int emptyBatches_ = 0;
  std::optional<std::uint32_t> cameraStatusCode_;
  bool dumpDone_ = false;
  bool bracketChangeByApp_ = false;
};

// The one-time dump of every held value and list, as console lines.
std::vector<std::string> canonPropertyDumpLines(const std::map<std::uint32_t, std::uint32_t>& values,
                                                const std::map<std::uint32_t, std::vector<std::uint32_t>>& lists);

// The EV step of an AEB bracket value (eighths, with the thirds and halves
// Canon encodes in the remainder); none for a value that encodes no step.
std::optional<double> canonBracketStep(std::optional<std::uint32_t> value);


// The choices of `code`: its held list without the 0xFFFFFFFF entries, in the camera's order.
std::vector<std::uint32_t> canonChoices(const std::map<std::uint32_t, std::vector<std::uint32_t>>& lists,
                                        std::uint32_t code);

// The camera status the held properties give: the exposure values, battery,
// recording (the body's 0xD1B8, else what the application last asked for),
// the choices, what the exposure program lets be written, focus mode and
// program with whether their lists offer anything, and the magnification.
CameraStatus canonStatusFrom(const CanonPropertyState& state, bool appRecording, int zoomTenths);

}  // namespace orvane::camera
