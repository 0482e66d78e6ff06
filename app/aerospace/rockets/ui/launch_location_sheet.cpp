/*
 * Builds the sheet that offers launch locations and carries the choice back to the list's filter.
 * showLocationFilterSheet opens the modal sheet and waits for it; its builder makes the content
 * with buildLocationFilterSheet, whose rows report a location name or nothing through a callback.
 * That callback pops the navigator with a small JSON object, and the waiting coroutine turns the
 * object into a filter change. The list state is held only weakly, so it is looked up again when
 * the sheet is built.
 */
#include "aerospace/rockets/ui/launch_location_sheet.h"

#include <QFrame>
#include <QPointer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "aerospace/rockets/core/launch_list_texts.h"
#include "aerospace/rockets/ui/launch_labels.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {
namespace {

// A push button normally takes its size from its own text and icon, which are unset here, so both
// hints come from the row layout instead. The layout is used without a check, so it must be
// installed before anything asks for a size.
class OptionButton : public QPushButton {
 public:
  using QPushButton::QPushButton;
  QSize sizeHint() const override { return layout()->sizeHint(); }
  QSize minimumSizeHint() const override { return layout()->minimumSize(); }
};

// The tick and the count share the right-hand place and the tick wins, so a selected row shows no
// number even when a count is passed.
QPushButton* optionRow(const QString& label, std::optional<int> count, bool selected, QWidget* parent) {
  const platform::ui::ThemeColors& colours = platform::ui::Theme::of(parent).colors();
  auto* button = new OptionButton(parent);
  button->setObjectName(selected ? "locationOptionSelected" : "locationOption");
  button->setCursor(Qt::PointingHandCursor);
  button->setFlat(true);
  button->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;text-align:left;padding:0;}"));
  auto* row = new QHBoxLayout(button);
  row->setContentsMargins(16, 10, 16, 10);
  QLabel* text = common::themedLabel(label, button, 1.0, selected ? 700 : 400, selected ? colours.accent : QColor());
  text->setObjectName("locationOptionLabel");
  row->addWidget(text, 1);
  if (selected) {
    row->addWidget(common::iconLabel("check_circle", 20, colours.accent, button));
  } else if (count) {
    QLabel* number = common::themedLabel(QString::number(*count), button, 0.9, 400, colours.dimText, false);
    number->setObjectName("locationOptionCount");
    row->addWidget(number);
  }
  return button;
}

}  // namespace

QWidget* buildLocationFilterSheet(const LaunchListState& state, const std::vector<std::string>& locations,
                                  std::function<void(std::optional<std::string>)> choose, QWidget* context) {
  auto* sheet = new QWidget;
  sheet->setObjectName("launchLocationSheet");
  auto* column = new QVBoxLayout(sheet);
  column->setContentsMargins(0, 12, 0, 12);
  column->setSpacing(0);
  QLabel* title = common::themedLabel(common::viewMessage(context, "rocket_location"), sheet, 1.15, 700);
  title->setContentsMargins(16, 0, 16, 8);
  column->addWidget(title);
  // The lambda borrows the function's locals, but each click handler takes its own copies of
  // choose and value because it runs long after this function has returned. An empty value equals
  // an empty filter, which is how the row for all locations gets its tick.
  const auto add = [&](QVBoxLayout* into, QWidget* owner, const QString& label, std::optional<std::string> value,
                       std::optional<int> count) {
    QPushButton* option = optionRow(label, count, value == state.locationFilter, owner);
    QObject::connect(option, &QPushButton::clicked, option, [choose, value] { choose(value); });
    into->addWidget(option);
  };
  add(column, sheet, common::viewMessage(context, "rocket_filter_all_locations"), std::nullopt, std::nullopt);
  auto* divider = new QFrame(sheet);
  divider->setFixedHeight(1);
  divider->setStyleSheet(
      QStringLiteral("background:%1;").arg(platform::ui::Theme::of(context).colors().border.name(QColor::HexArgb)));
  column->addWidget(divider);

  // Only the location rows scroll; the title and the row for all locations stay in view above
  // them.
  auto* scroll = new QScrollArea(sheet);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  auto* list = new QWidget(scroll);
  auto* options = new QVBoxLayout(list);
  options->setContentsMargins(0, 0, 0, 0);
  options->setSpacing(0);
  // Launches that are not there yet count as an empty list. A location without an entry in the map
  // then shows no number at all rather than a zero.
  const std::map<std::string, int> counts = launchCountsByLocation(state.launches.value_or(std::vector<RocketLaunch>{}));
  for (const std::string& name : locations) {
    const auto found = counts.find(name);
    add(options, list, QString::fromStdString(launchLocationLabel(context, name)), name,
        found == counts.end() ? std::nullopt : std::optional(found->second));
  }
  // The stretch takes up spare height, so a short list stays at the top instead of spreading out.
  options->addStretch(1);
  scroll->setWidget(list);
  column->addWidget(scroll, 1);
  return sheet;
}

// The parameters are taken by value because the coroutine still uses them after it has been
// suspended.
QCoro::Task<> showLocationFilterSheet(std::weak_ptr<LaunchListState> state, QWidget* context,
                                      std::vector<std::string> locations) {
  if (state.expired() || !context) co_return;
  common::AppModalSheetOptions options;
  options.routeName = "aerospace.rocket_location_sheet";
  options.scrollControlled = true;
  // The limit is 70 percent of the window height, cut to whole pixels: a window 805 high gives
  // 563.
  if (const QWidget* window = context->window()) options.maxHeight = static_cast<int>(window->height() * 0.7);
  // The sheet closes with {"value": name or null}; dismissed: null.
  const nlohmann::json result = co_await common::showAppModalSheet(
      [state, locations, context]() -> QWidget* {
        // The state can have gone since the check at the start. The builder must still return a
        // widget, so it hands back an empty one.
        const std::shared_ptr<LaunchListState> shown = state.lock();
        if (!shown) return new QWidget;
        // The callback needs the sheet, which exists only once the build call has returned, so
        // both share a pointer that is filled in afterwards. QPointer turns null when the widget
        // is destroyed, so a late tap does nothing.
        auto sheet = std::make_shared<QPointer<QWidget>>();
        *sheet = buildLocationFilterSheet(
            *shown, locations,
            [sheet](std::optional<std::string> value) {
              if (auto* navigator = *sheet ? platform::ui::Navigator::of(*sheet) : nullptr) {
                navigator->pop(value ? nlohmann::json{{"value", *value}} : nlohmann::json{{"value", nullptr}});
              }
            },
            context);
        return sheet->data();
      },
      context, std::move(options));
  // Dismissal leaves the filter as it was, whereas an object holding a null value is a real choice
  // and clears it.
  if (!result.is_object() || !result.contains("value")) co_return;
  const nlohmann::json& value = result["value"];
  co_await setRocketLocationFilter(state, value.is_string() ? std::optional(value.get<std::string>()) : std::nullopt);
}

}  // namespace orvane::aerospace
