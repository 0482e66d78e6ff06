/*
 * Opens a value picker's sheet, through the caller's presenter or as a bottom sheet route above
 * the anchor, and builds the list content for it. Both ways of opening return a closing function
 * that does nothing once the content widget is gone.
 */
#include "common/widgets/sheets/value_picker.h"

#include <QPointer>

#include "common/widgets/sheets/single_choice_sheet.h"
#include "platform/ui/bottom_sheet_route.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets::detail {

std::function<void()> openPickerSheet(QWidget* anchor, QWidget* content, const SheetPresenter& presenter,
                                      double maxHeightFraction) {
  if (presenter) {
    QPointer<QWidget> shown(content);
    auto close = [shown] {
      if (shown) shown->deleteLater();
    };
    presenter(content, close);
    return close;
  }
  auto* navigator = platform::ui::Navigator::of(anchor);
  if (navigator == nullptr) {
    // No route has taken the content over at this point, so it is deleted here before the throw.
    delete content;
    throw std::logic_error("a value picker's sheet needs a navigator above the picker");
  }
  platform::ui::BottomSheetRouteOptions options;
  options.maxHeightFraction = maxHeightFraction;
  options.background = platform::ui::Theme::of(anchor).colors().background;
  auto route = std::make_unique<platform::ui::BottomSheetRoute>(content, platform::ui::RouteSettings{"value_picker_sheet"},
                                                                options);
  // Taken before the move into push, which leaves the unique_ptr empty.
  platform::ui::Route* opened = route.get();
  // The push completes when the sheet closes; nothing waits for it here.
  auto pushed = navigator->push(std::move(route));
  QPointer<QWidget> page(content);
  return [opened, page] {
    // The plain route pointer cannot tell whether its route still exists, so the guarded content
    // is checked first.
    if (page) opened->close();
  };
}

QWidget* makePickerListSheet(const QString& title, std::vector<ValueWheelItem> options, int marked,
                             std::function<void(int)> onPick) {
  SingleChoiceSheetParams params;
  params.title = title;
  params.selectedId = marked;
  for (std::size_t i = 0; i < options.size(); ++i) {
    // The position serves as the id: the third option gets 2, and a marked value of -1 ticks no
    // row.
    ChoiceOption option{static_cast<std::int64_t>(i), options[i].label};
    if (!options[i].sublabel.isEmpty()) option.subtitle = options[i].sublabel;
    params.options.push_back(std::move(option));
  }
  params.onSelect = [onPick = std::move(onPick)](std::int64_t id) { onPick(static_cast<int>(id)); };
  params.fontSize = platform::ui::Theme::application().textSize(1.15);
  return new SingleChoiceSheet(std::move(params));
}

}  // namespace orvane::common::widgets::detail
