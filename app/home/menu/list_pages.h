#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "common/widgets/dialogs/page_builder.h"
#include "platform/ui/route.h"

class QWidget;

namespace orvane::home {

// The route names of the user's list pages.
inline constexpr const char* kUserPlanListRoute = "UserPlanListPage";
inline constexpr const char* kUserMarkerListRoute = "UserMarkerListPage";
inline constexpr const char* kUserTrackListRoute = "UserTrackListPage";

// The width of a list page's side sheet by default, and of the plan list's.
inline constexpr int kListSheetWidth = 420;
inline constexpr int kPlanListSheetWidth = 840;

// The route of a list page opened from `context`: a full page when a full
// page is preferred on a window split in two, else a side sheet `sheetWidth`
// wide sliding in from the left (200 ms in, 260 ms out, over a black barrier
// at 18 % that closes it) when the window leaves the map 360 beside it, else
// a full page.
std::unique_ptr<platform::ui::Route> listPageRoute(const QWidget* context, common::PageBuilder builder,
                                                   const std::string& routeName, int sheetWidth = kListSheetWidth,
                                                   bool preferFullPage = false);

// Pushes listPageRoute on the context's navigator (the root navigator when a
// full page is preferred on a window split in two), replacing the current
// route when asked; completes with the page's result.
QCoro::Task<nlohmann::json> openListPage(const std::string& routeName, common::PageBuilder builder,
                                         const QWidget* context, bool preferFullPage = false,
                                         int sheetWidth = kListSheetWidth, bool replace = false);

// The home menu's entries of the user's library: the plan list (a wide
// sheet, a full page preferred), the marker list and the track list. Without
// the list pages in this version they say so.
void openUserPlanList(const QWidget* context);
void openUserMarkerList(const QWidget* context);
void openUserTrackList(const QWidget* context);

// The confirmation name of a shot saved into a plan: the plan's trimmed name,
// else the shot's trimmed title, else `untitled`.
std::string savedPlanName(const std::string& planName, const std::string& shotTitle, const std::string& untitled);

}  // namespace orvane::home
