#pragma once

namespace orvane::home {

struct PostFirstFrameAttachPort;

// Attaches the home screen's long-lived layers and feeds of `attachments` in
// their order, once, after the root view's first frame. A failing attachment
// is reported to the UI layer's error handling ("home bootstrap", "during
// post-first-frame bootstrap"), the ones after it are skipped, and the error
// is thrown again. The elapsed time is logged in every case:
// "[startup] post-first-frame bootstrap <ms> ms".
void runPostFirstFrameBootstrap(const PostFirstFrameAttachPort& attachments);

// Runs runPostFirstFrameBootstrap with the port's attachments after the next
// frame, and asks for that frame.
void schedulePostFirstFrameBootstrap();

}  // namespace orvane::home
