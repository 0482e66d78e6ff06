#pragma once

namespace orvane::platform::services {

// Answers the pasteboard channel in this process over the application's
// clipboard: "writeImage" takes PNG bytes (a JSON binary) and answers true;
// arguments that are no binary or no PNG picture fail with the code
// "invalid_image", a missing clipboard with "unavailable"; other methods are
// not implemented. The host registers it at start-up.
void registerPasteboardHandler();

}  // namespace orvane::platform::services
