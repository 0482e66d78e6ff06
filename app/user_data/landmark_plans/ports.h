#pragma once

#include <qcoro/qcorotask.h>

#include <QColor>
#include <QImage>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "common/geo/geo_point.h"

#include "common/state/core/port_registry.h"
#include "user_data/plans/plan_saving_actions.h"

class QWidget;

namespace orvane::user_data {

// One thumbnail a list row asks for: the 3D model named by the backend's
// model fields, drawn `pixelSize` device pixels square in `colour`.
struct ModelThumbnailRequest {
  std::string modelId;
  std::int64_t modelVersion = 0;
  std::optional<std::string> modelMd5;
  int pixelSize = 0;
  QColor colour;
};

// What the landmark plan rows need of the model code. Empty: this build has
// no model renderer, so every render answers none (no picture) and the
// thumbnail view tries again later.
struct ModelThumbnailRendererPort {
  // Renders the model's thumbnail; none when it cannot be made now. A
  // renderer that knows the model can never be made stores none under the
  // thumbnail key in the image cache, so that nobody asks again.
  std::function<QCoro::Task<std::optional<QImage>>(ModelThumbnailRequest request)> renderModelThumbnail{};
};
inline common::Port<ModelThumbnailRendererPort> modelThumbnailRendererPort{
    "user_data/landmark_plans/ModelThumbnailRendererPort", common::PortNeed::optional};

// Where the batch-save sheet sends the saved shots: the title chosen, the
// plan they go into, and whether and how long before their times the user
// wants to be reminded.
struct BatchSaveDestination {
  std::string title;
  ShotParent creator;
  bool reminders = false;
  std::vector<std::chrono::seconds> leadTimes;
};

// One saved shot to be reminded of: its title, time and stored plan's sid.
struct PlanShotDraft {
  std::string title;
  base::DateTime time;
  std::string planSid;
};

// What saving landmark shots needs of the plan saving sheet and the
// reminders. Empty: the sheet is not available (saving says so) and no
// reminders are set.
struct LandmarkShotSavingPort {
  // The batch-save sheet over `context` for `count` plans, proposing
  // `title`; none when it is closed without a choice.
  std::function<QCoro::Task<std::optional<BatchSaveDestination>>(QWidget* context, int count, std::string title)>
      chooseBatchSaveDestination{};
  // One reminder per draft at its time minus `lead`, reporting the result itself.
  std::function<QCoro::Task<>(QWidget* context, std::chrono::seconds lead, std::vector<PlanShotDraft> drafts)>
      scheduleShotReminders{};
};
inline common::Port<LandmarkShotSavingPort> landmarkShotSavingPort{"user_data/landmark_plans/LandmarkShotSavingPort",
                                                                   common::PortNeed::optional};

// The view a landmark shot is previewed in: a viewfinder of the full scene at
// the camera, aimed as the plan says (degrees), with the focal length (mm)
// and the camera's height and ground elevation (metres).
struct PlanPreviewViewfinder {
  std::string key;  // the view is made anew when this changes
  common::GeoPoint camera{};
  double azimuth = 0;
  double elevation = 0;
  double focalLength = 0;
  double cameraHeight = 0;
  double cameraElevation = 0;
  std::function<void()> close{};  // the view's own close action
};

// What the plan preview needs of the viewfinder. An empty member: no
// viewfinder (the preview says the view is not available) or overlays left
// as they are.
struct PlanPreviewPort {
  std::function<QWidget*(const PlanPreviewViewfinder& request, QWidget* parent)> buildViewfinder{};
  // Draws the Sun and Moon as real images without aircraft and rockets;
  // answers the action that puts the overlays back.
  std::function<std::function<void()>()> holdPreviewOverlays{};
};
inline common::Port<PlanPreviewPort> planPreviewPort{"user_data/landmark_plans/PlanPreviewPort",
                                                     common::PortNeed::optional};

// What taking a landmark shot over needs of the home map. Empty: the map is
// left where it is (logged).
struct LandmarkMapPort {
  // The scene pin at the subject (with its label, when given) and the
  // camera pin at the camera.
  std::function<void(common::GeoPoint scene, std::optional<std::string> label, common::GeoPoint camera)> placePins{};
  // Moves the home map to the target at the zoom, animated.
  std::function<void(common::GeoPoint target, double zoom)> moveMap{};
};
inline common::Port<LandmarkMapPort> landmarkMapPort{"user_data/landmark_plans/LandmarkMapPort",
                                                     common::PortNeed::optional};

}  // namespace orvane::user_data
