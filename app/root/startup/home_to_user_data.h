#pragma once

namespace orvane::root {

// What the user data's views ask of the home screen: the save-shot dialog
// (the save-plan panel, the plan pill's save button, the landmark shots'
// batch save with its reminders), the plan list's split beside the side pane
// with the selection sheets' priority picker, and the home page the 3D tiles'
// automatic ground probes on. The home shell may not include another area's ui/, nor
// the user data the shell: this edge is the root's.
void connectHomeToUserData();

}  // namespace orvane::root
