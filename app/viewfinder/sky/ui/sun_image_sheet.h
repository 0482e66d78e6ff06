#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "viewfinder/sky/core/sun_image_sources.h"

namespace orvane::common::inline widgets {
class SingleChoiceSheet;
}  // namespace orvane::common::widgets

namespace orvane::viewfinder {

// What the Sun image choice sheet lists and does.
struct SunImageSheetParams {
  std::vector<SunImageSource> sources;   // the offered sources, in order
  std::optional<std::string> storedChoice;
  // Keeps the chosen code (none: the plain disk or photo).
  std::function<void(std::optional<std::string> code)> choose{};
  // Then called in this order, each when given: the settings sheet's
  // refresh, the page's rebuild, and the sheet's own close.
  std::function<void()> sheetRefresh{};
  std::function<void()> rebuildPage{};
  std::function<void()> close{};
};

// The sheet's content: the "Sun image" title, "Default (disk / photo)" as
// value 0, then each source under its plain label; the stored choice ticked
// (Default when no source has it).
common::SingleChoiceSheet* buildSunImageSheet(SunImageSheetParams params, const QWidget* context);

// Shows the sheet over `context` as the application's modal sheet (top
// corners of 20, the full height when needed) for the offered sources and
// the current choice; `params.sources`, `storedChoice` and `close` are
// filled here. Completes when the sheet closes.
QCoro::Task<> openSunImageSheet(const QWidget* context, SunImageSheetParams params);

}  // namespace orvane::viewfinder
