#pragma once

#include <qcoro/qcorotask.h>

namespace orvane::root {

// Gives the notification settings their push kinds' switches (the feedback
// push service's) and the "My Submitted Models" row the page of the user's
// submitted models; gives a tapped update notice the application's update
// check.
void installModelReviewPorts();

// The push service's start, once the stored account is back. Push exists
// only on HarmonyOS; elsewhere this returns at once.
QCoro::Task<> startFeedbackPushAfterRestore();

}  // namespace orvane::root
