#pragma once

namespace orvane::root {

// The home page as the rocket transit layer's shell: a tapped point of the
// drawn ascent opens its dialog over the page, which provides the messages,
// and the open launch view sets the time slider's scale step. The aerospace
// area may not include the shell; this edge is the root's.
void connectHomeToAerospace();

}  // namespace orvane::root
