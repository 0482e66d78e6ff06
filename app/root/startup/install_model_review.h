#pragma once

namespace orvane::root {

// Gives the notification settings' "My Submitted Models" row the page of the
// user's submitted models.
void installModelReviewPorts();

}  // namespace orvane::root
