#pragma once

namespace orvane::root {

// Gives the camera pages their report sender: the feedback flow, with the
// report attached as a text file.
void installCameraReportPorts();

}  // namespace orvane::root
