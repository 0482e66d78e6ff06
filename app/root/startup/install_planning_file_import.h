#pragma once

namespace orvane::planning {
class ExternalFileIntake;
}

namespace orvane::root {

// The process's one intake of files from outside, over the home page, with
// the imports of the file types. There is no SER viewer in this build: a
// recording handed over is logged as not available.
planning::ExternalFileIntake& externalFileIntake();

}  // namespace orvane::root
