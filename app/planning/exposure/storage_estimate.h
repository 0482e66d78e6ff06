#pragma once

#include <functional>
#include <string>

class QWidget;

namespace orvane::l10n::cards {
class Messages;
}  // namespace orvane::l10n::cards

namespace orvane::planning {

// The size of one frame (MB): the user's own figure when set, else the
// estimate for the selected camera and the capture file format.
double frameSizeMb();

// The camera of the estimate: its name (the full-frame sensor's without a
// camera or a name), " · " and its megapixels (45 when unknown) with " MP".
std::string cameraSummaryText(const l10n::cards::Messages& texts);

// The label of the selected capture file format.
std::string captureFileFormatText(const l10n::cards::Messages& texts);

// Opens the camera settings page from a view; start-up fills it in the full
// application, and while it is empty the storage views edit the format and
// the size of one frame themselves.
std::function<void(const QWidget*)>& cameraSettingsOpener();

}  // namespace orvane::planning
