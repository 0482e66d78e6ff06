/*
 * Draws the recorder's samples as one polyline on the home map and derives the panel-open flag
 * from the recording and minimised states. After start(), a change in either state updates that
 * flag and can lead to refresh(), which reads the samples anew and replaces or removes the shapes
 * under kOwner.
 */
#include "map/overlays/live_track/live_track_line.h"

#include <utility>

#include "map/state/home_map_controller.h"
#include "user_data/tracks/recording/recording_panel_flags.h"
#include "user_data/tracks/recording/track_recorder.h"

namespace orvane::map {

LiveTrackLine& LiveTrackLine::instance() {
  static LiveTrackLine line(user_data::trackRecorder(), HomeMapController::instance());
  return line;
}

LiveTrackLine::LiveTrackLine(user_data::TrackRecorder& recorder, HomeMapController& controller)
    : recorder_(recorder), controller_(controller) {}

void LiveTrackLine::start() {
  if (started_) return;
  started_ = true;
  listeners_.push_back(recorder_.addListener([this] { onRecorderChanged(); }));
  listeners_.push_back(user_data::recordingPanelMinimised().addListener([this] { onMinimisedChanged(); }));
  refresh();
}

void LiveTrackLine::resetForTesting() {
  listeners_.clear();
  started_ = false;
  lineVisible_ = true;
  controller_.items().removeOverlayShapes(kOwner);
}

void LiveTrackLine::setLineVisible(bool visible) {
  if (lineVisible_ == visible) return;
  lineVisible_ = visible;
  refresh();
}

void LiveTrackLine::onRecorderChanged() {
  auto& minimised = user_data::recordingPanelMinimised();
  // A finished recording clears the minimised flag, so the next one starts with the full panel;
  // onMinimisedChanged() follows that flag and makes the line visible again.
  if (!recorder_.isRecording() && minimised.value()) minimised.setValue(false);
  user_data::recordingPanelOpen().setValue(recorder_.isRecording() && !minimised.value());
  refresh();
}

void LiveTrackLine::onMinimisedChanged() {
  const bool minimised = user_data::recordingPanelMinimised().value();
  user_data::recordingPanelOpen().setValue(recorder_.isRecording() && !minimised);
  setLineVisible(!minimised);
}

void LiveTrackLine::refresh() {
  auto& items = controller_.items();
  if (lineVisible_ && recorder_.isRecording()) {
    const auto samples = recorder_.samplesSnapshot();
    // A line needs two points. With none or one, control falls through to the removal below, which
    // also clears the path of an earlier recording.
    if (samples.size() >= 2) {
      MapPolyline line;
      line.id = kLineId;
      line.colour = kLineColour;
      line.width = kLineWidth;
      line.drawingOrder = kDrawingOrder;
      line.points.reserve(samples.size());
      for (const auto& sample : samples) line.points.push_back({sample.latitude, sample.longitude});
      items.setOverlayShapes(kOwner, {std::move(line)}, {});
      return;
    }
  }
  items.removeOverlayShapes(kOwner);
}

}  // namespace orvane::map
