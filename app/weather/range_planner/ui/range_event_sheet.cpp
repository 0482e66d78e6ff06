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

namespace orvane::weather {
namespace {

using platform::ui::Theme;

constexpr double kMaxScreenShare = 0.74;

}  // namespace

RangeEventRow::RangeEventRow(EventType type, base::DateTime time, base::DateTime referenceDay,
                             std::function<void()> onTap, const QWidget* context, QWidget* parent)
    : QPushButton(parent), type_(type) {
  setObjectName("rangeEventRow");
  const auto messages = common::appLocalizationsOf(context);
  const base::MessageLookup lookup = [messages](std::string_view key) { return messages->message(key); };
  QString clock = QString::fromStdString(common::formatClockTime(common::formatContextOf(context), time));
  if (!time.isBefore(referenceDay + base::Duration::hours(24))) clock += " +1";
  setText(QString::fromStdString(common::eventTypeLabel(type, lookup)) + "   " + clock);
  setFlat(true);
  setCursor(Qt::PointingHandCursor);
  setStyleSheet("QPushButton#rangeEventRow { text-align: left; padding: 10px 4px; }");
  connect(this, &QPushButton::clicked, this, [onTap = std::move(onTap)] {
    if (onTap) onTap();
  });
}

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
    column->addWidget(new RangeEventRow(entry.type, entry.time, referenceDay, [onPick, entry] { onPick(entry); },
                                        context, content));
  }
  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(content);
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen) scroll->setMaximumHeight(static_cast<int>(screen->availableGeometry().height() * kMaxScreenShare));
  scroll->setMinimumHeight(std::min(content->sizeHint().height(), scroll->maximumHeight()));
  return common::wrapWithCornerCloseButton(scroll, false, 13);
}

QCoro::Task<> showRangeEventSheet(const QWidget* context, std::weak_ptr<WeatherRangePageState> state,
                                  std::vector<RangeEventOption> entries, const char* icon, bool isStart,
                                  QString title) {
  QPointer<const QWidget> anchor(context);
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
        QPointer<QWidget> sheet(holder);
        auto pick = [sheet, state, isStart](const RangeEventOption& entry) {
          // The sheet closes first; then the pick lands on the page.
          if (sheet) common::closeSheetOrPop(sheet);
          const auto shown = state.lock();
          if (!shown) return;
          shown->applyRangeEvent(entry, isStart);
          shown->saveRangeChoices();
        };
        const QWidget* context = anchor ? anchor.data() : holder;
        layout->addWidget(buildRangeEventSheet(entries, icon, title, reference, std::move(pick), context));
        return holder;
      },
      context, std::move(options));
}

}  // namespace orvane::weather
