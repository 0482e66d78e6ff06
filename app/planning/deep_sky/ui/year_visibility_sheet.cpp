/*
 * Connects the sheet's state to its body and opens the whole as a modal sheet. Changes run one
 * way: the state calls rebuild(), which gathers a full set of inputs and hands it to the body,
 * while the body's callbacks go back to the state through selectNight(), stepYear() and
 * goToNight(). openYearVisibilitySheet() supplies the draggable frame, the texts and the close
 * action.
 */
#include "planning/deep_sky/ui/year_visibility_sheet.h"

#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "common/widgets/sheets/draggable_sheet.h"
#include "planning/deep_sky/night_rules_settings.h"
#include "planning/deep_sky/ui/year_visibility_sheet_body.h"
#include "planning/deep_sky/year_visibility_sheet_state.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

namespace {

constexpr common::DraggableSheetExtent kSheetExtent{.initial = 0.86, .min = 0.4, .max = 0.96};

}  // namespace

YearVisibilitySheet::YearVisibilitySheet(SkyTargetRef ref, QString title, QStringList aliases,
                                         std::function<void()> close, QWidget* parent)
    : QWidget(parent),
      title_(std::move(title)),
      aliases_(std::move(aliases)),
      state_(std::make_unique<YearVisibilitySheetState>(std::move(ref), [this] { rebuild(); }, std::move(close))),
      scroll_(new QScrollArea(this)),
      body_(new YearVisibilitySheetBody(this)) {  // built under the sheet's messages, then scrolled
  setObjectName(QStringLiteral("yearVisibilitySheet"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The scroll area takes the body over as its child here. Being resizable, it fits the body to
  // the viewport's width, which suits the horizontal bar being off.
  scroll_->setWidget(body_);
  column->addWidget(scroll_);
  // Comes after the body is made and placed, because the state's callback is rebuild(), which
  // writes to body_.
  state_->start();
  rebuild();
}

YearVisibilitySheet::~YearVisibilitySheet() = default;

void YearVisibilitySheet::rebuild() {
  // Everything is collected anew on each change, so the body never has to work out what differs
  // from the last time.
  YearVisibilitySheetState& state = *state_;
  YearVisibilitySheetInputs inputs;
  inputs.title = title_;
  inputs.aliases = aliases_;
  inputs.rules = nightLimitsFor(state.target());  // read again: the settings may have changed
  inputs.year = state.year();
  inputs.visibility = state.visibility();
  inputs.failed = state.failed();
  inputs.selectedNight = state.selectedNight();
  // The callbacks are copied into the inputs and may be held by other widgets, so they go through
  // a guarded pointer and do nothing once the sheet is gone.
  const QPointer<YearVisibilitySheet> self(this);
  inputs.onSelectNight = [self](int night) {
    if (self) selectNight(*self->state_, night);
  };
  inputs.onStepYear = [self](int delta) {
    if (self) stepYear(*self->state_, delta);
  };
  inputs.onGoToNight = [self](int night) {
    if (self) goToNight(*self->state_, night);
  };
  body_->setInputs(inputs);
}

QCoro::Task<> openYearVisibilitySheet(QWidget* context, QStringList aliases, QString title, SkyTargetRef ref) {
  const QPointer<QWidget> from(context);
  // The builder owns its copies of the texts and target, and holds the opening view by a guarded
  // pointer, because it is handed over to be run by the modal sheet.
  auto build = [from, aliases = std::move(aliases), title = std::move(title), ref = std::move(ref)]() -> QWidget* {
    auto* sheet = new common::DraggableSheet(nullptr, kSheetExtent, {});
    // The sheet is built before it joins the window: it reads the texts of the view it opened from.
    if (const common::LocalizationScope* scope = common::LocalizationScope::nearest(from)) {
      // Must come before the content is made: widgets in the content look up their messages in
      // their constructors, and this scope on the parent is where they find them.
      common::LocalizationScope::provide(sheet, scope->cards(), scope->viviz());
    }
    const QPointer<common::DraggableSheet> self(sheet);
    // Shared by two ways out, the sheet state's own close and the drag to the minimum. The guard
    // makes a call after the sheet's end do nothing.
    auto close = [self] {
      if (self) common::closeSheetOrPop(self);
    };
    // `ref`, `title` and `aliases` are copied, not moved: the lambda is not mutable, so its
    // captures are const.
    auto* content = new YearVisibilitySheet(ref, title, aliases, close, sheet);
    sheet->layout()->addWidget(content);
    sheet->setObjectName(QStringLiteral("yearVisibilityDraggableSheet"));
    sheet->setOnClosed(close);  // dragged to its minimum
    return sheet;
  };
  // A bottom sheet on the theme's background whose height the draggable sheet keeps itself.
  co_await common::showAppModalSheet(std::move(build), context,
                                     {.enableDrag = false,
                                      .showDragHandle = true,
                                      .background = platform::ui::Theme::of(context).colors().background,
                                      .scrollControlled = true});
}

}  // namespace orvane::planning
