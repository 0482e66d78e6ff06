/*
 * Offers two modal sheets of check rows, one for the times of day of a pass and one for its
 * altitude bands. The show functions open them through a shared template, and each sheet edits its
 * own copy of the selection. A tap changes that copy and rebuilds the rows from it. Only the Done
 * button passes the result to the store callback, so closing a sheet in another way drops the
 * edits. Two orders matter: a tap's work waits until the row's event handler is over, and Done
 * copies what it needs before it closes the sheet.
 */
#include "aerospace/station_transits/ui/pass_filter_sheets.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "aerospace/station_transits/station_pass_filter_labels.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/layout_clearing.h"
#include "common/widgets/controls/mouse_drag_scroll.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "common/widgets/sheets/sheet_chrome.h"
#include "l10n/generated/cards_messages.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {

namespace {

// One tappable row: its label, 12 px, a 24 px check box.
class CheckRow : public QWidget {
 public:
  // The state is fixed at construction in the icon, its object name and its colour, so a changed
  // tick needs a new row, which rebuild() makes.
  CheckRow(const QString& label, bool checked, std::function<void()> onTap, QWidget* parent)
      : QWidget(parent), onTap_(std::move(onTap)) {
    setObjectName("passFilterRow");
    setCursor(Qt::PointingHandCursor);
    const auto& theme = platform::ui::Theme::of(parent);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 8, 0, 8);
    row->setSpacing(12);
    auto* text = new QLabel(label, this);
    text->setFont(theme.font(1.15, 600));
    row->addWidget(text, 1);
    auto* box = new QLabel(platform::ui::materialIcon(checked ? "check_box" : "check_box_outline_blank"), this);
    box->setObjectName(checked ? "checked" : "unchecked");
    box->setFont(platform::ui::materialIconFont(24));
    QPalette palette = box->palette();
    palette.setColor(QPalette::WindowText, checked ? theme.colors().accent : theme.colors().dimText);
    box->setPalette(palette);
    row->addWidget(box);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    event->accept();
    // A release outside the row, after the pointer slid off, does nothing. The tap leads to
    // rebuild(), which clears the layout this row sits in, so it is queued instead of run inside
    // the row's own handler.
    if (rect().contains(event->position().toPoint())) platform::scheduleMicrotask(onTap_);
  }

 private:
  std::function<void()> onTap_;
};

QLabel* sheetTitle(const std::string& text, QWidget* parent) {
  auto* title = new QLabel(QString::fromStdString(text), parent);
  title->setFont(platform::ui::Theme::of(parent).font(1.15, 700));
  return title;
}

QPushButton* doneButton(QWidget* parent, std::function<void()> onDone) {
  const auto& theme = platform::ui::Theme::of(parent);
  auto* button = new QPushButton(
      QString::fromStdString(l10n::cards::Messages(*common::appLocalizationsOf(parent)).actionDone()), parent);
  button->setObjectName("passFilterDone");
  button->setFont(theme.font(1.0, 700));
  QPalette palette = button->palette();
  palette.setColor(QPalette::ButtonText, theme.colors().accent);
  button->setPalette(palette);
  // With the sheet as context object the connection ends when the sheet is destroyed, so onDone,
  // which captures the sheet, cannot run after that.
  QObject::connect(button, &QPushButton::clicked, parent, [onDone = std::move(onDone)] { onDone(); });
  return button;
}

// Without a navigator nothing is popped, and done() still goes on to store the choice.
void closeSheet(QWidget* sheet) {
  if (auto* navigator = platform::ui::Navigator::of(sheet)) navigator->pop();
}

// Returns without waiting for the sheet to close; the choice comes back through the store
// callback. The sheet is created inside the builder and without a parent, which is why its
// contents wait for showEvent(). Both filters use the same route name.
template <class Sheet>
void openSheet(const QWidget* context, std::function<Sheet*()> build) {
  common::AppModalSheetOptions options{.routeName = "aerospace.station_passes_filter",
                                       .shape = platform::ui::CornerRadii::top(20),
                                       .background = platform::ui::Theme::of(context).colors().background};
  platform::runDetached(common::showAppModalSheet(
      [build = std::move(build)]() -> QWidget* {
        return common::wrapMouseDragScroll(common::wrapWithCornerCloseButton(build(), false, 13));
      },
      context, std::move(options)));
}

}  // namespace

// With a parent, the theme and texts can be looked up at once. Without one, building waits for
// showEvent(), when the sheet has its place in the widget tree.
PassTimeOfDaySheet::PassTimeOfDaySheet(std::set<PassTimeOfDay> current,
                                       std::function<void(std::set<PassTimeOfDay>)> store, QWidget* parent)
    : QWidget(parent), selection_(std::move(current)), store_(std::move(store)) {
  setObjectName("passTimeOfDaySheet");
  if (parent) build();
}

void PassTimeOfDaySheet::showEvent(QShowEvent* event) {
  build();
  QWidget::showEvent(event);
}

void PassTimeOfDaySheet::build() {
  // rows_ doubles as the "already built" flag, so the constructor and repeated shows set up the
  // layout only once.
  if (rows_) return;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 20, 20, 20);
  column->addWidget(sheetTitle(l10n::viviz::Messages(*common::appMessagesOf(this)).textTimeOfDay(), this));
  // The rows get a layout of their own between the title and the button, so rebuild() can clear
  // them and leave the other two in place.
  rows_ = new QVBoxLayout();
  column->addLayout(rows_);
  column->addWidget(doneButton(this, [this] { done(); }));
  rebuild();
}

void PassTimeOfDaySheet::toggle(PassTimeOfDay timeOfDay) {
  // erase() returns how many entries it removed; 0 means the value was not ticked, so it is added.
  if (!selection_.erase(timeOfDay)) selection_.insert(timeOfDay);
  rebuild();
}

void PassTimeOfDaySheet::done() {
  // An empty selection is stored as the full set, so unticking every row has the same result as
  // ticking them all.
  const std::set<PassTimeOfDay> chosen = selection_.empty() ? allPassTimesOfDay() : selection_;
  // Closing may destroy this sheet, so the choice and the callback are held in locals and no
  // member is touched after closeSheet().
  auto store = store_;
  closeSheet(this);
  if (store) store(chosen);
}

void PassTimeOfDaySheet::rebuild() {
  if (!rows_) return;
  common::clearLayout(rows_);
  const auto catalogue = common::appLocalizationsOf(this);
  // The order of the rows comes from the array; the set only decides the ticks.
  for (PassTimeOfDay timeOfDay : kPassTimesOfDay) {
    rows_->addWidget(new CheckRow(QString::fromStdString(passTimeOfDayLabel(*catalogue, timeOfDay)),
                                  selection_.contains(timeOfDay), [this, timeOfDay] { toggle(timeOfDay); }, this));
  }
}

// Follows the same two ways of building as the time-of-day sheet: at once with a parent, else on
// the first show.
PassAltitudeSheet::PassAltitudeSheet(std::set<PassAltitudeBand> current,
                                     std::function<void(std::set<PassAltitudeBand>)> store, QWidget* parent)
    : QWidget(parent), selection_(std::move(current)), store_(std::move(store)) {
  setObjectName("passAltitudeSheet");
  if (parent) build();
}

void PassAltitudeSheet::showEvent(QShowEvent* event) {
  build();
  QWidget::showEvent(event);
}

void PassAltitudeSheet::build() {
  if (rows_) return;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 20, 20, 20);
  column->addWidget(
      sheetTitle(l10n::cards::Messages(*common::appLocalizationsOf(this)).stationPassesAltitudeFilterLabel(), this));
  rows_ = new QVBoxLayout();
  column->addLayout(rows_);
  column->addWidget(doneButton(this, [this] { done(); }));
  rebuild();
}

// "All" is not a value in the set but the state in which the set is as large as the list of bands.
// With one band ticked, the first tap fills the set and a second tap empties it.
void PassAltitudeSheet::toggleAll() {
  if (selection_.size() == std::size(kPassAltitudeBands)) {
    selection_.clear();
  } else {
    selection_ = allPassAltitudeBands();
  }
  rebuild();
}

// The "All" row follows by itself: taking one band out of a full set leaves the size one short,
// and rebuild() draws "All" unticked.
void PassAltitudeSheet::toggle(PassAltitudeBand band) {
  if (!selection_.erase(band)) selection_.insert(band);
  rebuild();
}

void PassAltitudeSheet::done() {
  // With nothing ticked the "All" row is unticked too, yet the full set of bands is what gets
  // stored.
  const std::set<PassAltitudeBand> chosen = selection_.empty() ? allPassAltitudeBands() : selection_;
  auto store = store_;
  closeSheet(this);
  if (store) store(chosen);
}

void PassAltitudeSheet::rebuild() {
  if (!rows_) return;
  common::clearLayout(rows_);
  const auto catalogue = common::appLocalizationsOf(this);
  rows_->addWidget(new CheckRow(
      QString::fromStdString(l10n::cards::Messages(*catalogue).stationPassesAltitudeFilterAll()),
      selection_.size() == std::size(kPassAltitudeBands), [this] { toggleAll(); }, this));
  for (PassAltitudeBand band : kPassAltitudeBands) {
    rows_->addWidget(new CheckRow(QString::fromStdString(passAltitudeBandLabel(*catalogue, band)),
                                  selection_.contains(band), [this, band] { toggle(band); }, this));
  }
}

void showPassTimeOfDaySheet(const QWidget* context, std::set<PassTimeOfDay> current,
                            std::function<void(std::set<PassTimeOfDay>)> store) {
  // The lambda holds its own copies of the selection and the callback, so it does not depend on
  // this function's arguments when the builder runs.
  openSheet<PassTimeOfDaySheet>(context, [current = std::move(current), store = std::move(store)] {
    return new PassTimeOfDaySheet(current, store);
  });
}

// An empty `current` opens the sheet with no row ticked, and pressing Done at once then stores
// every band.
void showPassAltitudeSheet(const QWidget* context, std::set<PassAltitudeBand> current,
                           std::function<void(std::set<PassAltitudeBand>)> store) {
  openSheet<PassAltitudeSheet>(context, [current = std::move(current), store = std::move(store)] {
    return new PassAltitudeSheet(current, store);
  });
}

}  // namespace orvane::aerospace
