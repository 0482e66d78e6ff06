#pragma once

#include <qcoro/qcorotask.h>

class QWidget;

namespace orvane::camera {

// The preference that marks the first-use notice as seen.
inline constexpr const char* kCameraFirstUseNoticeShownKey = "camera_remote_beta_notice_shown_v1";

// The camera page's notice for its first visit: camera connection is still
// in testing, unlisted bodies often work, and the camera report tells us how
// one fared. Shown once per installation; nothing when it was seen before or
// `context` is no longer shown.
QCoro::Task<> showCameraFirstUseNotice(const QWidget* context);

}  // namespace orvane::camera
