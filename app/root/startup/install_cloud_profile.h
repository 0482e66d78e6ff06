#pragma once

namespace orvane::root {

// Opens the in-page cloud profile from its tool card ("cloud_profile").
void installCloudProfile();

}  // namespace orvane::root
