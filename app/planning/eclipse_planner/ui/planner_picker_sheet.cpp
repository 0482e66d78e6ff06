/*
 * Shows a modal sheet with a title and a scrolling list of choices, one button each. A click runs
 * the choice's callback but does not close the sheet by itself. The sheet closes because it
 * listens to a watched object, and a change there, whether from the pick or from elsewhere,
 * removes its route. A callback that leaves the watched object unchanged therefore leaves the
 * sheet open.
 */
#include "planning/eclipse_planner/ui/planner_picker_sheet.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

#include "common/widgets/sheets/app_modal_sheet.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

PlannerPickerSheet::PlannerPickerSheet(const QString& title, std::vector<PlannerPickerChoice> choices,
                                       platform::Listenable& watched, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("plannerPickerSheet"));
  const auto& theme = platform::ui::Theme::of(parent != nullptr ? parent : this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 16, 0, 8);
  auto* heading = new QLabel(title, this);
  heading->setFont(theme.font(1.0, 700));
  heading->setContentsMargins(20, 0, 20, 8);
  column->addWidget(heading);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* list = new QWidget(scroll);
  auto* rows = new QVBoxLayout(list);
  rows->setContentsMargins(8, 0, 8, 0);
  rows->setSpacing(0);
  for (PlannerPickerChoice& choice : choices) {
    auto* button = new QPushButton(choice.label, list);
    button->setObjectName(QStringLiteral("plannerPickerChoice"));
    button->setFlat(true);
    button->setCheckable(true);
    button->setChecked(choice.selected);
    button->setFont(theme.font(1.0, choice.selected ? 700 : 400));
    button->setStyleSheet(QStringLiteral("text-align: left; padding: 10px 12px; color: %1;")
                              .arg((choice.selected ? theme.colors().accent : theme.colors().text).name()));
    // The constructor owns this list, so the callback can be moved out of it. A choice without a
    // callback gets a button with nothing connected.
    if (choice.onPick) connect(button, &QPushButton::clicked, this, std::move(choice.onPick));
    rows->addWidget(button);
    choiceViews_.push_back(button);
  }
  rows->addStretch(1);
  scroll->setWidget(list);
  column->addWidget(scroll, 1);
  watch(watched);
}

void PlannerPickerSheet::watch(platform::Listenable& watched) {
  // Watching the same object again changes nothing; for another one, the new handle takes the
  // place of the old in listening_.
  if (&watched == watched_) return;
  watched_ = &watched;
  listening_ = watched.addListener([this] { closeRoute(); });
}

void PlannerPickerSheet::closeRoute() {
  platform::ui::Route* route = platform::ui::Route::of(this);
  if (route == nullptr || !route->isActive() || route->navigator() == nullptr) return;
  // The change may come from a click inside this sheet: close after it.
  QPointer<PlannerPickerSheet> self(this);
  platform::scheduleMicrotask([self] {
    if (!self) return;
    // The route is looked up afresh because it may have closed since the task was queued, for
    // instance through an earlier change that queued its own close.
    platform::ui::Route* open = platform::ui::Route::of(self);
    if (open != nullptr && open->isActive() && open->navigator() != nullptr) open->navigator()->removeRoute(*open);
  });
}

void showPlannerPickerSheet(const QWidget* context, const QString& title, std::vector<PlannerPickerChoice> choices,
                            platform::Listenable& watched) {
  common::AppModalSheetOptions options;
  options.scrollControlled = true;
  // The cap is a share of the window's height, rounded down to whole pixels. Without a context,
  // maxHeight keeps its default.
  if (const QWidget* window = context != nullptr ? context->window() : nullptr) {
    options.maxHeight = static_cast<int>(std::floor(window->height() * kPlannerPickerMaxHeight));
  }
  // The builder and the sheet hold the watched object by pointer, so it has to outlive the sheet.
  platform::Listenable* value = &watched;
  platform::runDetached(common::showAppModalSheet(
      [title, choices = std::move(choices), value]() -> QWidget* {
        // The lambda is not mutable, so choices is copied here and the captured list stays whole
        // should the builder run again.
        return new PlannerPickerSheet(title, choices, *value);
      },
      context, std::move(options)));
}

}  // namespace orvane::planning
