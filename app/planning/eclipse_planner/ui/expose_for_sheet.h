#pragma once

#include <QWidget>
#include <functional>
#include <set>
#include <string>

#include "common/settings/core/exposure_priorities.h"

namespace orvane::common::inline l10n {
class AppLocalizations;
}  // namespace orvane::common::inline l10n

namespace orvane::planning {

// The Expose For pill of the auto exposure card: "Expose For: " and the
// labels of the stored priorities in member order, joined by " · ".
std::string exposeForText(const common::AppLocalizations& messages);

// The "Expose For" sheet's content over a copy of the stored priorities:
// "Done" (disabled while none is ticked) hands the selection to onDone; with
// `framedNote` it says that the Sun, Moon and Milky Way follow the VR framing.
QWidget* buildExposeForSheet(const QWidget* context, std::set<common::TimelapseExposurePriority> selection,
                             bool framedNote,
                             std::function<void(const std::set<common::TimelapseExposurePriority>&)> onDone,
                             QWidget* parent = nullptr);

// The sheet's height share of the screen at most.
inline constexpr double kExposeForSheetMaxHeight = 0.82;

}  // namespace orvane::planning
