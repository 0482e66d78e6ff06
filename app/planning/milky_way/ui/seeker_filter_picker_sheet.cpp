/*
 * Lets the user edit one set of a filter in a modal sheet and hands back a changed filter once the
 * sheet closes. openFilterPicker copies that set into a shared one, gives it to the sheet and
 * waits in a detached coroutine; each edit in the sheet changes the shared set and redraws the
 * member lines from it. The caller's filter stays untouched, since the coroutine builds a new one
 * from its own copy. A separate builder makes the scrolling row of pills, which report taps by
 * dimension.
 */
#include "planning/milky_way/ui/seeker_filter_picker_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/cards/card_controls.h"
#include "common/widgets/controls/layout_clearing.h"
#include "common/widgets/controls/mouse_drag_scroll.h"
#include "common/widgets/controls/tool_page_controls.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "common/widgets/sheets/sheet_chrome.h"
#include "l10n/generated/cards_messages.h"
#include "platform/core/async.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

namespace {

// The parent is also the connection's context, so the click handler, which may capture it, is cut
// off when the parent is destroyed.
QPushButton* textButton(const std::string& text, const char* name, QWidget* parent, std::function<void()> onClick) {
  auto* button = new QPushButton(QString::fromStdString(text), parent);
  button->setObjectName(name);
  button->setFlat(true);
  button->setCursor(Qt::PointingHandCursor);
  button->setFont(platform::ui::Theme::of(parent).font(1.0, 600));
  QPalette palette = button->palette();
  palette.setColor(QPalette::ButtonText, platform::ui::Theme::of(parent).colors().accent);
  button->setPalette(palette);
  QObject::connect(button, &QPushButton::clicked, parent, [onClick = std::move(onClick)] { onClick(); });
  return button;
}

}  // namespace

// `working` must not be null, since the edits and redraws dereference it. A sheet with a parent is
// built here; openFilterPicker passes none, so its sheet is built on the first show.
SeekerFilterPickerSheet::SeekerFilterPickerSheet(SeekerFilterDimension dimension,
                                                 std::shared_ptr<std::set<int>> working, QWidget* parent,
                                                 SeekerFilterPickerLook look)
    : QWidget(parent), dimension_(dimension), look_(look), working_(std::move(working)) {
  setObjectName("seekerFilterPickerSheet");
  if (parent) build();
}

void SeekerFilterPickerSheet::showEvent(QShowEvent* event) {
  build();
  QWidget::showEvent(event);
}

void SeekerFilterPickerSheet::build() {
  // rows_ doubles as the built flag: a sheet built in the constructor, or shown a second time,
  // must not get a second layout.
  if (rows_) return;
  const auto cards = common::appLocalizationsOf(this);
  const auto viviz = common::appMessagesOf(this);
  members_ = seekerFilterMembers(*cards, *viviz, common::formatContextOf(this), dimension_);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 12, 0, 16);
  column->setSpacing(4);
  const QString title = QString::fromStdString(seekerFilterTitle(*cards, *viviz, dimension_));
  if (look_ == SeekerFilterPickerLook::titleBar) {
    // Popping the route ends the wait in openFilterPicker, so closing here also stores the edits;
    // without a navigator a tap does nothing.
    column->addWidget(new common::SheetTitleBar(title, [this] {
      if (auto* navigator = platform::ui::Navigator::of(this)) navigator->pop();
    }));
  } else {
    // Room at the right for the corner close button the sheet lays over it.
    auto* line = new QLabel(title, this);
    line->setObjectName("seekerFilterPlainTitle");
    line->setFont(platform::ui::Theme::of(this).font(1.15, 700));
    line->setContentsMargins(20, 4, 64, 4);
    column->addWidget(line);
  }
  const l10n::cards::Messages m(*cards);
  auto* buttons = new QHBoxLayout();
  buttons->setContentsMargins(20, 0, 20, 0);
  buttons->addWidget(textButton(m.mwSeekerSelectAll(), "seekerFilterSelectAll", this, [this] { selectAll(); }));
  buttons->addWidget(textButton(m.mwSeekerSelectNone(), "seekerFilterSelectNone", this, [this] { selectNone(); }));
  buttons->addStretch(1);
  column->addLayout(buttons);
  rows_ = new QVBoxLayout();
  rows_->setSpacing(0);
  column->addLayout(rows_);
  column->addStretch(1);
  rebuild();
}

void SeekerFilterPickerSheet::selectAll() {
  // members_ is filled by build(), so this adds nothing before then. Values in the set that belong
  // to no member stay in it.
  for (const SeekerFilterMember& member : members_) working_->insert(member.value);
  rebuild();
}

void SeekerFilterPickerSheet::selectNone() {
  working_->clear();
  rebuild();
}

void SeekerFilterPickerSheet::toggle(int value) {
  // erase returns the number removed, so {2, 5} becomes {2} after toggle(5) and {2, 3, 5} after
  // toggle(3).
  if (!working_->erase(value)) working_->insert(value);
  rebuild();
}

void SeekerFilterPickerSheet::rebuild() {
  if (!rows_) return;
  // The lines are made anew from the set, so a tick cannot differ from what will be stored.
  common::clearLayout(rows_);
  for (const SeekerFilterMember& member : members_) {
    const int value = member.value;
    const bool checked = working_->contains(value);
    // The tile's own new state is ignored: toggle() decides from the set. The value is captured by
    // copy because the loop variable is gone by the time of a tap.
    auto* line = new common::CheckboxTile({.value = checked,
                                           .onChanged = [this, value](bool) { toggle(value); },
                                           .title = QString::fromStdString(member.label),
                                           .controlSide = common::ControlSide::trailing,
                                           .contentInsets = {20, 0, 20, 0}},
                                          this);
    line->setObjectName("seekerFilterMember");
    line->setProperty("checked", checked);
    rows_->addWidget(line);
    line->show();  // at once, not after the layout's queued show

  }
}

void openFilterPicker(const QWidget* context, const MilkyWaySeekerFilter& filter, SeekerFilterDimension dimension,
                      std::function<void(MilkyWaySeekerFilter)> store) {
  openFilterPicker(context, filter, dimension, SeekerFilterPickerLook::titleBar, std::move(store));
}

void openFilterPicker(const QWidget* context, const MilkyWaySeekerFilter& filter, SeekerFilterDimension dimension,
                      SeekerFilterPickerLook look, std::function<void(MilkyWaySeekerFilter)> store) {
  // A copy of the set, owned jointly by the sheet and the coroutine, so the result can still be
  // read after the sheet is gone.
  auto working = std::make_shared<std::set<int>>(seekerFilterValues(filter, dimension));
  common::AppModalSheetOptions options{.routeName = "milky_way.seeker_filter",
                                       .shape = platform::ui::CornerRadii::top(20),
                                       .scrollControlled = true};
  if (look == SeekerFilterPickerLook::plainTitle) {
    options.barrierColor = QColor::fromRgba(0x8A000000);
    options.background = platform::ui::Theme::of(context).colors().background;
  }
  // The lambda captures nothing and takes its inputs by value: parameters are kept in the
  // coroutine's frame, while captures would die with the temporary lambda at the end of this
  // statement, before the sheet closes.
  platform::runDetached(
      [](QCoro::Task<nlohmann::json> shown, MilkyWaySeekerFilter filter, SeekerFilterDimension dimension,
         std::shared_ptr<std::set<int>> working, std::function<void(MilkyWaySeekerFilter)> store) -> QCoro::Task<> {
        co_await std::move(shown);
        // The sheet's JSON result is dropped, so the store runs even when nothing was changed.
        if (store) store(withSeekerFilterValues(filter, dimension, *working));
      }(common::showAppModalSheet(
            [dimension, working, look]() -> QWidget* {
              auto* sheet = new SeekerFilterPickerSheet(dimension, working, nullptr, look);
              return common::wrapMouseDragScroll(look == SeekerFilterPickerLook::plainTitle
                                                     ? common::wrapWithCornerCloseButton(sheet, false, 12)
                                                     : sheet);
            },
            context, std::move(options)),
        filter, dimension, working, std::move(store)));
}

// The new pills are appended, so entries already in `pills` stay. The pointers are not owning: the
// scroll area deletes the row and its pills with itself.
QScrollArea* buildSeekerFilterPillRow(std::span<const SeekerFilterPillLook> looks, QMargins margins,
                                      const std::function<void(SeekerFilterDimension)>& onTap,
                                      SeekerFilterPills& pills, QWidget* parent) {
  auto* scroll = new QScrollArea(parent);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidgetResizable(true);
  scroll->setFixedHeight(41);
  auto* row = new QWidget(scroll);
  row->setAutoFillBackground(false);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(margins);
  layout->setSpacing(8);
  for (const SeekerFilterPillLook& look : looks) {
    const SeekerFilterDimension dimension = look.dimension;
    auto* pill = new common::DropdownPill({.onTap = [onTap, dimension] { onTap(dimension); },
                                           .leadingIcon = std::string(look.icon)},
                                          row);
    pill->setObjectName(look.name);
    pill->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);  // whole labels; the row scrolls instead
    layout->addWidget(pill);
    pills.emplace_back(dimension, pill);
  }
  // Takes up the spare width when the pills are narrower than the view, keeping them packed at the
  // start.
  layout->addStretch(1);
  scroll->setWidget(row);
  scroll->viewport()->setAutoFillBackground(false);
  return scroll;
}

}  // namespace orvane::planning
