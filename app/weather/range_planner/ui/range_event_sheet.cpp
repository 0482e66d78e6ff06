/*
 * Builds and shows a modal list of sky events from which the user picks the start or end of the
 * range. Tapping a row passes its event to the pick callback, which closes the sheet, applies the
 * event to the page state and has the choices saved. The sheet can outlive the page that opened
 * it, so the state is held weakly and the widgets through guarded pointers, each checked before
 * use.
 */
#include "weather/range_planner/ui/range_event_sheet.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/format/date_formatters.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/sky/core/event_type_labels.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "common/widgets/sheets/sheet_chrome.h"
#include "platform/ui/theme.h"
#include "weather/range_planner/ui/weather_range_page.h"

namespace orvane::weather {
namespace {

using platform::ui::Theme;

constexpr double kMaxScreenShare = 0.74;

}  // namespace

QColor rangeEventDotColour(EventType type) {
  switch (type) {
    case EventType::Sunrise:
      return QColor(0xFF, 0xB7, 0x1D);
    case EventType::Sunset:
      return QColor(0xE6, 0x79, 0x03);
    case EventType::Moonrise:
      return QColor(0x7E, 0xBC, 0xFC);
    case EventType::Moonset:
      return QColor(0x00, 0x71, 0xFC);
    default:
      return QColor(0xEE, 0xEE, 0xEE);
  }
}

// Builds the row as a button with its own layout of dot, name and time. Colours and texts are read
// from the context once, here, so an existing row does not follow a later change of theme or
// language.
RangeEventRow::RangeEventRow(EventType type, base::DateTime time, base::DateTime referenceDay,
                             std::function<void()> onTap, const QWidget* context, QWidget* parent)
    : QPushButton(parent), type_(type) {
  setObjectName("rangeEventRow");
  const platform::ui::ThemeColors& colors = Theme::of(context).colors();
  const auto messages = common::appLocalizationsOf(context);
  const base::MessageLookup lookup = [messages](std::string_view key) { return messages->message(key); };
  const common::FormatContext format = common::formatContextOf(context);
  std::string when = common::formatClockTime(format, time);
  // The date is added only when the day differs: with 14 June as reference, an event at 21:30 that
  // day shows the time alone, while one at 04:40 on 15 June shows the long date and then the time.
  if (!sameCalendarDay(time, referenceDay)) when = common::formatLongDate(format, time) + " " + when;
  setFlat(true);
  setCursor(Qt::PointingHandCursor);
  setStyleSheet("QPushButton#rangeEventRow { border: none; border-radius: 10px; }");
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(6, 9, 6, 9);
  row->setSpacing(0);
  row->addWidget(common::iconLabel("circle", 9, rangeEventDotColour(type), this), 0, Qt::AlignVCenter);
  row->addSpacing(10);
  label_ = common::themedLabel(QString::fromStdString(common::eventTypeLabel(type, lookup)), this,
                               14.0 / Theme::kDefaultBaseFontSize, 600, colors.text, false);
  label_->setObjectName("rangeEventLabel");
  // The name's own width is ignored in the layout, so on a narrow sheet the name gives way and the
  // time keeps its room.
  label_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  row->addWidget(label_, 1, Qt::AlignVCenter);
  row->addSpacing(8);
  time_ = common::themedLabel(QString::fromStdString(when), this, 13.0 / Theme::kDefaultBaseFontSize, 700,
                              colors.accent, false);
  time_->setObjectName("rangeEventTime");
  row->addWidget(time_, 0, Qt::AlignVCenter);
  // Presses on the two texts have to reach the button underneath.
  for (QLabel* shown : {label_, time_}) shown->setAttribute(Qt::WA_TransparentForMouseEvents);
  // A push button derives its size hint from its own text and icon, both unset here, and not from
  // a layout placed inside it; without this minimum the labels could be squeezed.
  setMinimumHeight(row->sizeHint().height());
  connect(this, &QPushButton::clicked, this, [onTap = std::move(onTap)] {
    // Calling an empty std::function would throw.
    if (onTap) onTap();
  });
}

QString RangeEventRow::labelText() const { return label_->text(); }
QString RangeEventRow::timeText() const { return time_->text(); }

// Lays out the heading, then either the no-data text or one row per entry, inside a scroll area
// bounded by the screen height. The entries keep the order in which they are given.
QWidget* buildRangeEventSheet(const std::vector<RangeEventOption>& entries, const char* icon, const QString& title,
                              base::DateTime referenceDay, std::function<void(const RangeEventOption&)> onPick,
                              const QWidget* context) {
  const platform::ui::ThemeColors& colors = Theme::of(context).colors();
  const auto messages = common::appLocalizationsOf(context);
  auto* content = new QWidget;
  content->setObjectName("rangeEventSheet");
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(18, 18, 18, 16);
  column->setSpacing(0);
  auto* titleRow = new QHBoxLayout;
  titleRow->setSpacing(8);
  titleRow->addWidget(common::iconLabel(icon, 20, colors.accent, content));
  auto* heading = common::themedLabel(title, content, 16.0 / Theme::kDefaultBaseFontSize, 700, colors.text);
  heading->setObjectName("rangeEventSheetTitle");
  titleRow->addWidget(heading, 1);
  titleRow->addSpacing(34);  // the close button's place
  column->addLayout(titleRow);
  column->addSpacing(10);
  if (entries.empty()) {
    column->addSpacing(20);
    auto* empty = common::themedLabel(QString::fromStdString(messages->message("weather_no_data")), content,
                                      13.0 / Theme::kDefaultBaseFontSize, 400, colors.dimText);
    empty->setObjectName("rangeEventSheetEmpty");
    column->addWidget(empty);
    column->addSpacing(20);
  }
  for (const RangeEventOption& entry : entries) {
    // Each row holds its own copy of the callback and the entry, because the tap comes long after
    // this loop and the caller's list may be gone by then.
    column->addWidget(new RangeEventRow(entry.type, entry.time, referenceDay, [onPick, entry] { onPick(entry); },
                                        context, content));
  }
  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  // The scroll area takes ownership of the content, which was created without a parent.
  scroll->setWidget(content);
  const QScreen* screen = QGuiApplication::primaryScreen();
  // On a screen with 1000 px available the sheet may reach 740 px. Without a screen the widget's
  // default maximum stays.
  if (screen) scroll->setMaximumHeight(static_cast<int>(screen->availableGeometry().height() * kMaxScreenShare));
  // Reads the maximum, so it has to follow the line above. With a limit of 740, content of 300 px
  // gets a minimum of 300 and needs no scrolling, while content of 1200 px is held at 740 and
  // scrolls.
  scroll->setMinimumHeight(std::min(content->sizeHint().height(), scroll->maximumHeight()));
  return common::wrapWithCornerCloseButton(scroll, false, 13);
}

// Stays suspended while the sheet call is awaited, so the arguments that the builder needs are
// moved or copied into it.
QCoro::Task<> showRangeEventSheet(const QWidget* context, std::weak_ptr<WeatherRangePageState> state,
                                  std::vector<RangeEventOption> entries, const char* icon, bool isStart,
                                  QString title) {
  QPointer<const QWidget> anchor(context);
  // Midnight of the range's first day, or of today when the page state is already gone. It is
  // fixed before the sheet opens, so the rows are all compared with the same day.
  const base::DateTime reference = [&] {
    const auto shown = state.lock();
    const base::DateTime start = shown ? shown->rangeStart : base::DateTime::now();
    return base::DateTime::local(start.year(), start.month(), start.day());
  }();
  common::AppModalSheetOptions options;
  options.scrollControlled = true;
  options.background = Theme::of(context).colors().background;
  co_await common::showAppModalSheet(
      [entries = std::move(entries), icon, title, reference, state, anchor, isStart]() -> QWidget* {
        auto* holder = new QWidget;
        auto* layout = new QVBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        // Guarded, so that a pick after the holder is destroyed skips the closing step.
        QPointer<QWidget> sheet(holder);
        auto pick = [sheet, state, isStart](const RangeEventOption& entry) {
          // The sheet closes first; then the pick lands on the page.
          if (sheet) common::closeSheetOrPop(sheet);
          // The weak pointer is locked only at the pick; if the page state has gone by then,
          // nothing is applied or saved.
          const auto shown = state.lock();
          if (!shown) return;
          shown->applyRangeEvent(entry, isStart);
          shown->saveRangeChoices();
        };
        // Theme, language and formats come from the opening widget, or from the holder if that
        // widget no longer exists when the builder runs.
        const QWidget* context = anchor ? anchor.data() : holder;
        layout->addWidget(buildRangeEventSheet(entries, icon, title, reference, std::move(pick), context));
        return holder;
      },
      context, std::move(options));
}

}  // namespace orvane::weather
