/*
 * Builds the small widgets and menu texts that the landmark pages share: the selection bar, the
 * select button, the row check box, the result count and the empty view. Each widget is made from
 * the values passed in and has no way to update them, so a page builds a new one when its state
 * changes. Clicks go back to the page through callbacks, which may be empty. Messages and theme
 * colours are read once, while building, from the given parent or the widget itself.
 */
#include "user_data/landmark_plans/ui/landmark_list_controls.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "common/format/length_formatters.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/loading_spinner.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::user_data {
// Lays out the bar from one snapshot of the selection. While busy all three buttons are disabled,
// so a running save can't be started twice or cancelled from here.
SelectionSaveBar::SelectionSaveBar(Content content, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("selectionSaveBar"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 4, 12, 4);
  row->setSpacing(8);
  // The same button selects all or clears; only its text follows allSelected, and the page's
  // callback decides what the click does.
  toggleAll_ = new QPushButton(
      common::viewMessage(this, content.allSelected ? "sky_clear_selection" : "text_select_all"), this);
  toggleAll_->setFlat(true);
  toggleAll_->setEnabled(!content.busy);
  // Captures its own copy of the callback, as content ends with the constructor. The test is
  // needed because calling an empty std::function throws.
  connect(toggleAll_, &QPushButton::clicked, this, [toggle = content.toggleAll] {
    if (toggle) toggle();
  });
  row->addWidget(toggleAll_);

  const QColor accent = platform::ui::Theme::of(this).colors().accent;
  save_ = new QPushButton(common::viewMessage(this, "sky_save_selected", {{"count", std::int64_t{content.count}}}),
                          this);
  save_->setObjectName(QStringLiteral("selectionSave"));
  if (content.busy) {
    // The spinner is a child of the button placed by hand, outside any layout: 8 px from the left
    // and centred on the height, so a 36 px button puts it at y = 9.
    auto* spinner = new common::LoadingSpinner(18, 2, accent, save_);
    spinner->move(8, (save_->sizeHint().height() - 18) / 2);
    // The spinner ends at 8 + 18 = 26 px; the 30 px padding keeps the text clear of it.
    save_->setStyleSheet(QStringLiteral("QPushButton { padding-left: 30px; }"));
  } else {
    save_->setIcon(platform::ui::materialQIcon("bookmark_add", accent, 18));
  }
  // With nothing selected there is nothing to save, so the button is off even when idle.
  save_->setEnabled(!content.busy && content.count > 0);
  connect(save_, &QPushButton::clicked, this, [save = content.save] {
    if (save) save();
  });
  row->addWidget(save_);
  // The stretch pushes the cancel button to the far end of the row.
  row->addStretch(1);

  auto* cancel = new QToolButton(this);
  cancel->setObjectName(QStringLiteral("selectionCancel"));
  cancel->setIcon(platform::ui::materialQIcon("close", platform::ui::Theme::of(this).colors().text, 20));
  cancel->setAutoRaise(true);
  cancel->setEnabled(!content.busy);
  connect(cancel, &QToolButton::clicked, this, [done = content.cancel] {
    if (done) done();
  });
  cancel_ = cancel;
  row->addWidget(cancel);
}

QAbstractButton* buildSelectResultsButton(QWidget* parent, bool busy, std::function<void()> onPressed) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QStringLiteral("selectResults"));
  button->setIcon(platform::ui::materialQIcon("checklist", platform::ui::Theme::of(parent).colors().text, 22));
  button->setAutoRaise(true);
  button->setToolTip(common::viewMessage(parent, "sky_select_results"));
  // The button shows only an icon, so screen readers need the text as its name.
  button->setAccessibleName(button->toolTip());
  button->setEnabled(!busy);
  // Unlike the check box and the Clear buttons below, this calls the page directly, while the
  // click is still being handled. onPressed must therefore not delete the button at once.
  QObject::connect(button, &QToolButton::clicked, button, [pressed = std::move(onPressed)] {
    if (pressed) pressed();
  });
  return button;
}

QCheckBox* buildSelectionCheck(QWidget* parent, SelectionCheck check, bool enabled, std::function<void()> onChanged) {
  auto* box = new QCheckBox(parent);
  box->setObjectName(QStringLiteral("selectionCheck"));
  // Only a mixed box gets three states; with them always on, a user's click could step an ordinary
  // box into the partial state.
  box->setTristate(check == SelectionCheck::some);
  box->setCheckState(check == SelectionCheck::all    ? Qt::Checked
                     : check == SelectionCheck::some ? Qt::PartiallyChecked
                                                     : Qt::Unchecked);
  box->setEnabled(enabled);
  // A click asks for the toggle; the page redraws the box from the selection.
  QObject::connect(box, &QCheckBox::clicked, box, [changed = std::move(onChanged)] {
    // Waits for the next turn of the event loop, so the page may replace this row, box included,
    // without destroying it inside its own click. The timer holds a copy of the callback and so
    // doesn't need the box any more.
    if (changed) QTimer::singleShot(0, changed);
  });
  return box;
}

// The whole row is one button: the clear text is part of its label, so a tap anywhere on it calls
// onTap.
QWidget* buildLandmarkResultCountRow(QWidget* parent, int shown, int total, const QString& noun,
                                     std::function<void()> onTap) {
  auto* button = new QPushButton(parent);
  button->setObjectName(QStringLiteral("landmarkResultCount"));
  button->setIcon(platform::ui::materialQIcon("filter_alt", platform::ui::Theme::of(parent).colors().accent, 16));
  button->setText(common::viewMessage(parent, "udl_showing_of",
                                      {{"shown", std::int64_t{shown}},
                                       {"total", std::int64_t{total}},
                                       {"noun", noun.toStdString()}}) +
                  QStringLiteral("  ·  ") + common::viewMessage(parent, "action_clear"));
  button->setFlat(true);
  button->setStyleSheet(QStringLiteral("QPushButton { text-align: left; border-radius: 10px; padding: 6px 12px; }"));
  QObject::connect(button, &QPushButton::clicked, button, [tap = std::move(onTap)] {
    // Deferred because clearing the filters may remove this very row.
    if (tap) QTimer::singleShot(0, tap);
  });
  return button;
}

QWidget* buildLandmarkEmptyState(QWidget* parent, bool offerClear, std::function<void()> onClear) {
  auto* view = new QWidget(parent);
  view->setObjectName(QStringLiteral("landmarkEmptyState"));
  auto* column = new QVBoxLayout(view);
  column->setContentsMargins(24, 48, 24, 24);
  column->setSpacing(12);
  const platform::ui::Theme& theme = platform::ui::Theme::of(parent);
  auto* icon = new QLabel(view);
  icon->setPixmap(platform::ui::materialQIcon("wb_twilight", theme.colors().dimText, 48).pixmap(48, 48));
  icon->setAlignment(Qt::AlignCenter);
  column->addWidget(icon);
  auto* text = new QLabel(common::viewMessage(parent, "udl_no_server_plans"), view);
  text->setAlignment(Qt::AlignCenter);
  text->setWordWrap(true);
  column->addWidget(text);
  // Without offerClear no button is made and onClear is simply dropped.
  if (offerClear) {
    auto* clear = new QPushButton(common::viewMessage(parent, "udl_clear_filters"), view);
    clear->setObjectName(QStringLiteral("landmarkClearFilters"));
    QObject::connect(clear, &QPushButton::clicked, clear, [done = std::move(onClear)] {
      // Deferred for the same reason as in the count row: the view may go once the filters are
      // cleared.
      if (done) QTimer::singleShot(0, done);
    });
    column->addWidget(clear, 0, Qt::AlignCenter);
  }
  // Takes up the spare height below, so the content stays near the top.
  column->addStretch(1);
  return view;
}

// The arrow gives the direction: time and distance rise, quality falls, best first.
QString serverPlanSortText(const QWidget* context, ServerPlanSort sort) {
  switch (sort) {
    case ServerPlanSort::time:
      return common::viewMessage(context, "text_time") + QStringLiteral(" ↑");
    case ServerPlanSort::distance:
      return common::viewMessage(context, "text_distance") + QStringLiteral(" ↑");
    case ServerPlanSort::quality:
      return common::viewMessage(context, "udl_filter_quality") + QStringLiteral(" ↓");
  }
  // Reached only by a value outside the enumerators. Leaving out a default case lets the compiler
  // warn when a new one is added.
  return {};
}

QString planBodyEventText(const QWidget* context, PlanBodyEvent event) {
  switch (event) {
    case PlanBodyEvent::all:
      return common::viewMessage(context, "align_types_all");
    case PlanBodyEvent::sunrise:
      return common::viewMessage(context, "text_sunrise");
    case PlanBodyEvent::sunset:
      return common::viewMessage(context, "text_sunset");
    case PlanBodyEvent::moonrise:
      return common::viewMessage(context, "text_moonrise");
    case PlanBodyEvent::moonset:
      return common::viewMessage(context, "text_moonset");
  }
  return {};
}

// The two choices that aren't a radius are answered first. For the others the number isn't
// converted, only its unit changes: a value of 10 reads "10 km" or "10 mi".
QString landmarkDistanceText(const QWidget* context, DistanceFilter distance) {
  if (distance == DistanceFilter::visible) return common::viewMessage(context, "udl_visible");
  if (distance == DistanceFilter::all) return common::viewMessage(context, "align_types_all");
  return QString::number(distanceFilterValue(distance)) +
         (common::usesImperialUnits() ? QStringLiteral(" mi") : QStringLiteral(" km"));
}

// Matches the exact day counts: 31 is a month, while 30 or any other unlisted count reads as
// "all".
QString landmarkDateRangeText(const QWidget* context, int days) {
  switch (days) {
    case 1:
      return common::viewMessage(context, "udl_range_1_day");
    case 3:
      return common::viewMessage(context, "udl_range_3_days");
    case 7:
      return common::viewMessage(context, "text_1_week");
    case 31:
      return common::viewMessage(context, "text_1_month");
    case 365:
      return common::viewMessage(context, "text_1_year");
    default:
      return common::viewMessage(context, "align_types_all");
  }
}

QString planQualityText(const QWidget* context, PlanQuality quality) {
  switch (quality) {
    case PlanQuality::any:
      return common::viewMessage(context, "udl_any");
    case PlanQuality::good:
      return common::viewMessage(context, "udl_quality_good");
    case PlanQuality::best:
      return common::viewMessage(context, "align_sort_best");
  }
  return {};
}

}  // namespace orvane::user_data
