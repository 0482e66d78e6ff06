/*
 * Builds the Sun image chooser and shows it as a modal sheet. openSunImageSheet fills in the
 * sources, the stored choice and the close action, then hands them to buildSunImageSheet, which
 * numbers the options and turns a picked number back into a code.
 */
#include "viewfinder/sky/ui/sun_image_sheet.h"

#include <QPointer>
#include <memory>
#include <utility>

#include "common/l10n/message_lookup.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "common/widgets/sheets/single_choice_sheet.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/ui/corner_radii.h"
#include "platform/ui/route.h"
#include "viewfinder/page/viewfinder_setting_values.h"
#include "viewfinder/sky/offered_sun_image_sources.h"

namespace orvane::viewfinder {
namespace {

constexpr double kTitleSize = 16;
constexpr int kCornerRadius = 20;

}  // namespace

common::SingleChoiceSheet* buildSunImageSheet(SunImageSheetParams params, const QWidget* context) {
  const l10n::viviz::Messages viviz(*common::appMessagesOf(context));
  common::SingleChoiceSheetParams sheet;
  sheet.title = QString::fromStdString(viviz.vrSunImage());
  sheet.fontSize = kTitleSize;
  sheet.selectedId = sunImageChoiceValue(params.sources, params.storedChoice);
  sheet.options.push_back({0, QString::fromStdString(viviz.vrSunImageDefault())});
  for (std::size_t i = 0; i < params.sources.size(); ++i) {
    // Source i gets the value i + 1 because 0 is the default: with two sources the values are 0, 1
    // and 2.
    sheet.options.push_back({static_cast<std::int64_t>(i) + 1, QString::fromStdString(params.sources[i].label)});
  }
  // The move comes after the last use of params above. The handler keeps the same source list that
  // numbered the options, so a value still finds its source.
  sheet.onSelect = [params = std::move(params)](std::int64_t value) {
    // The choice is stored first, so that the refresh and the rebuild after it can read the new
    // one.
    if (params.choose) params.choose(normalizedSunImageChoice(sunImageChoiceCode(params.sources, value)));
    if (params.sheetRefresh) params.sheetRefresh();
    if (params.rebuildPage) params.rebuildPage();
    if (params.close) params.close();
  };
  return new common::SingleChoiceSheet(std::move(sheet));
}

QCoro::Task<> openSunImageSheet(const QWidget* context, SunImageSheetParams params) {
  params.sources = offeredSunImageSources();
  params.storedChoice = currentSunImageType();
  // The sheet closes through its own route once the choice is handled.
  auto content = std::make_shared<QPointer<QWidget>>();
  // The close action is made before the sheet exists, so both share a pointer that the builder
  // fills later. QPointer turns null again when the widget is destroyed, which makes a late close
  // do nothing.
  params.close = [content] {
    if (*content == nullptr) return;
    if (platform::ui::Route* route = platform::ui::Route::of(*content); route != nullptr) route->close();
  };
  common::AppModalSheetOptions options;
  options.shape = platform::ui::CornerRadii::top(kCornerRadius);
  options.scrollControlled = true;
  co_await common::showAppModalSheet(
      [params = std::move(params), content, context]() mutable -> QWidget* {
        common::SingleChoiceSheet* sheet = buildSunImageSheet(std::move(params), context);
        *content = sheet;
        return sheet;
      },
      context, std::move(options));
}

}  // namespace orvane::viewfinder
