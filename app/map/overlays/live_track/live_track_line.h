#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/listener_handle.h"

namespace orvane::user_data {
class TrackRecorder;
}

namespace orvane::map {

class HomeMapController;

// The path of the running recording on the home map: one green line through
// every sample, drawn while the full recording panel is shown, and the
// recording panel's two flags kept in step with the recorder. It records
// nothing itself. One instance for the process; UI loop only.
class LiveTrackLine {
 public:
  static constexpr const char* kOwner = "track_live_recording";
  static constexpr const char* kLineId = "track_live_recording_path";
  static constexpr std::uint32_t kLineColour = 0xFF22C55Eu;  // RGB (34, 197, 94)
  static constexpr double kLineWidth = 5;
  static constexpr int kDrawingOrder = 55;

  static LiveTrackLine& instance();
  // Over another recorder and map (tests).
  LiveTrackLine(user_data::TrackRecorder& recorder, HomeMapController& controller);
  LiveTrackLine(const LiveTrackLine&) = delete;
  LiveTrackLine& operator=(const LiveTrackLine&) = delete;

  // The first call follows the recorder and the minimised flag, then draws;
  // later calls do nothing.
  void start();
  bool started() const { return started_; }
  // Stops following and takes the line off, as before the first start (tests).
  void resetForTesting();

  bool lineVisible() const { return lineVisible_; }
  // Stores a changed value and redraws.
  void setLineVisible(bool visible);

 private:
  void onRecorderChanged();
  void onMinimisedChanged();
  void refresh();

  user_data::TrackRecorder& recorder_;
  HomeMapController& controller_;
  bool started_ = false;
  bool lineVisible_ = true;
  std::vector<platform::ListenerHandle> listeners_;
};

}  // namespace orvane::map
