#pragma once

#include <QString>
#include <QWidget>
#include <functional>

#include "camera/astro_capture/astro_capture_source.h"
#include "planning/eclipse_planner/sequence/shoot_schedule_page_state.h"

namespace orvane::planning {

// What the card's pills, photo and buttons do; an empty action leaves its
// control disabled.
struct AutoExposureCardActions {
  std::function<void()> pickExposeFor{};
  std::function<void()> pickCompensation{};
  std::function<void()> tapPhoto{};  // marks a subject's region on the photo
  std::function<void()> runCheck{};
  std::function<void()> readCamera{};
  std::function<void()> showStatus{};
};

// The "Auto Exposure" card of the schedule page for the capture source (none
// allowed): the switch, and while on the EV shift, the camera link, the
// Expose For and Brightness pills, Check Exposure and Read Camera, the last
// test photo and the status sentence. The switch may move when the source
// is ready or auto exposure is on, so a running one can always be switched off.
QWidget* buildAutoExposureCard(QWidget* parent, ShootSchedulePageState& state,
                               const camera::AstroCaptureSource* source, AutoExposureCardActions actions);

// The status sentence, the first rule that applies.
QString autoExposureStatusText(const QObject* context, const ShootSchedulePageState& state);

// The sheet with the title, the status sentence (and the failure's text)
// and "Done".
QWidget* buildAutoExposureStatusDialog(const QWidget* context, const ShootSchedulePageState& state);

}  // namespace orvane::planning
