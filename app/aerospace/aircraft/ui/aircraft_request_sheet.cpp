/*
 * Shows what the aircraft feeds have been asking for and how it went, in a bottom sheet that stays
 * current while open. The free functions turn one log entry into its icon, text and row; the sheet
 * arranges those rows under a fixed header, together with counters, counts per source and the
 * feed's issues. On its first show it builds the frame and the contents, then starts listening to
 * both logs. From then on a change in either log clears the scrolling column and fills it again
 * from the logs, so no part of it is updated in place.
 */
#include "aerospace/aircraft/ui/aircraft_request_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>
#include <cmath>
#include <utility>
#include <vector>

#include "common/format/date_formatters.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/net/issue_log.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/cards/issue_log_rows.h"
#include "common/widgets/cards/section_card.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/controls/view_text.h"
#include "common/widgets/controls/wrap_layout.h"
#include "common/widgets/dialogs/request_detail_dialog.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {
namespace {

using platform::ui::Theme;

constexpr double kMaxHeightShare = 0.8;
// The counters' colours, fixed so the totals read alike on both themes.
const QColor kOkColour = QColor::fromRgb(0x2F, 0xBF, 0x71);
const QColor kFailedColour = QColor::fromRgb(0xE4, 0x56, 0x4B);
const QColor kBlockedColour = QColor::fromRgb(0xE0, 0xA2, 0x00);

QString q(const std::string& text) { return QString::fromStdString(text); }

// The localizations are dereferenced here, so the context must already stand where they can be
// found; the sheet therefore asks for its messages from showEvent on and not in its constructor.
l10n::cards::Messages messagesOf(const QWidget* context) {
  return l10n::cards::Messages(*common::appLocalizationsOf(context));
}

// Whole minutes from the entry to its retry, rounded up; 1 without a retry time.
long long minutesUntilRetry(const AircraftFeedRequestEntry& entry) {
  if (!entry.retryTime) return 1;
  // Counted from the entry's own time and not from now, so the text of an old entry stays the same
  // however late it is drawn. A retry 90 seconds after the entry is 90,000,000 microseconds, so
  // 1.5 minutes, which becomes 2.
  const double minutes =
      static_cast<double>(entry.retryTime->difference(entry.time).inMicroseconds()) / 60e6;
  return static_cast<long long>(std::ceil(minutes));
}

// The icon points at a string literal, so a RowLook can be copied freely and owns no text.
struct RowLook {
  const char* icon;
  QColor color;
};

// Without an action the entry is a plain request and its ok flag decides. With one it is a retry
// event, and the action alone decides; ok is not read.
RowLook rowLook(const AircraftFeedRequestEntry& entry, const platform::ui::ThemeColors& colors) {
  if (!entry.action) {
    return entry.ok ? RowLook{"check_circle_outline", colors.statusGood} : RowLook{"error_outline", colors.statusBad};
  }
  switch (*entry.action) {
    case AirplaneAutoSourceAction::temporarilyRemoved: return {"timer", colors.statusCaution};
    case AirplaneAutoSourceAction::retrying: return {"refresh", colors.accent};
    case AirplaneAutoSourceAction::permanentlyRemoved: return {"remove_circle_outline", colors.statusBad};
    // A recovery leaves the switch and gets the look of a successful request. With no default
    // label, a compiler can warn when an enumerator is added and not handled here.
    case AirplaneAutoSourceAction::recovered: break;
  }
  return {"check_circle_outline", colors.statusGood};
}

}  // namespace

// The minutes matter to a temporary removal alone; the other events ignore them.
std::string aircraftRetryEventText(const l10n::cards::Messages& messages, AirplaneAutoSourceAction event,
                                   long long minutes) {
  switch (event) {
    case AirplaneAutoSourceAction::temporarilyRemoved:
      if (minutes >= 1440) return messages.airplaneSourceRetryPausedDay();
      // Adding 59 before the whole-number division rounds up: 60 minutes give 1 hour, 61 give 2
      // and 1439 give 24. From 1440 on the test above has already returned the day text, which
      // takes no number.
      if (minutes >= 60) return messages.airplaneSourceRetryPausedHours((minutes + 59) / 60);
      return messages.airplaneSourceRetryPaused(minutes);
    case AirplaneAutoSourceAction::retrying: return messages.airplaneSourceRetryReady();
    case AirplaneAutoSourceAction::permanentlyRemoved: return messages.airplaneSourcePermanentlyRemoved();
    case AirplaneAutoSourceAction::recovered: break;
  }
  return messages.airplaneSourceRecovered();
}

QString formatLocalTimeOfDay(const base::DateTime& time, const QWidget* context) {
  return q(common::formatClockTime(common::formatContextOf(context), time));
}

QString aircraftRequestDetailText(const QWidget* context, const AircraftFeedRequestEntry& entry,
                                  const l10n::cards::Messages& messages) {
  const QString source = q(entry.label) + QString::fromUtf8(" · ");
  if (!entry.action) return source + q(entry.text);
  // Without a retry time the minutes passed are 1, so the event text can be made first and the
  // retry part added only where there is a time to show.
  const QString event = q(aircraftRetryEventText(messages, *entry.action, minutesUntilRetry(entry)));
  if (!entry.retryTime) return source + event;
  // Date and time of day are both formatted from this one local value, so they agree on the day
  // even for a retry close to midnight.
  const base::DateTime local = entry.retryTime->toLocal();
  const QString when =
      q(common::formatDisplayDate(common::formatContextOf(context), local)) + " " + formatLocalTimeOfDay(local, context);
  return source + event + QString::fromUtf8(" · ") + q(messages.airplaneSourceNextRetryAt(when.toStdString()));
}

common::RequestLogRow* buildAircraftRequestRow(QWidget* context, const AircraftFeedRequestEntry& entry,
                                               const l10n::cards::Messages& messages) {
  const RowLook look = rowLook(entry, Theme::of(context).colors());
  const QString text = aircraftRequestDetailText(context, entry, messages);
  // A request that took 120 ms ends in "120 ms  ›"; an event has no latency to show and keeps just
  // the arrow.
  const QString trailing =
      entry.action ? QString::fromUtf8("›") : QString::number(entry.latencyMs) + QString::fromUtf8(" ms  ›");
  auto* row = new common::RequestLogRow(look.icon, look.color, entry.time, text, trailing, context);
  row->setObjectName("aircraftRequestRow");
  const QString title = q(entry.label) + QString::fromUtf8(" · ") + q(messages.airplaneApiTitle());
  // The detail gets the same text as the row, captured by value, so it does not need the log entry
  // any more. The dialog runs as a detached task because a tap handler cannot await it.
  row->setOnTap([row, title, text] { platform::runDetached(common::showRequestDetail(row, title, text)); });
  return row;
}

// Stores its arguments and builds nothing: body_ and column_ stay null until the first show, so
// rebuild must not run before then.
AircraftRequestSheet::AircraftRequestSheet(common::IssueLog& issues, QString title, AircraftFeedRequestLog& log,
                                           QWidget* parent)
    : QWidget(parent), issues_(issues), title_(std::move(title)), log_(log) {
  setObjectName("aircraftRequestSheet");
}

void AircraftRequestSheet::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Qt sends a show event each time the widget is shown again; the flag keeps a second one from
  // adding another layout and another listener.
  if (built_) return;
  built_ = true;
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  // Needs the outer layout set just above, since buildHeader adds its row to layout(). Called
  // before the scroll area is added, it puts the header on top and outside the part that scrolls.
  buildHeader();
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName("aircraftRequestList");
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  body_ = new QWidget;
  body_->setAutoFillBackground(false);
  column_ = new QVBoxLayout(body_);
  column_->setContentsMargins(20, 6, 20, 16);
  column_->setSpacing(0);
  scroll->setWidget(body_);
  outer->addWidget(scroll, 1);
  rebuild();
  // One callback serves both logs. It is registered last because rebuild dereferences body_ and
  // column_, and the handle is kept in a member so that listening lasts as long as the sheet.
  listening_ = platform::listenToAll({&log_, &issues_}, [this] { rebuild(); });
}

// Runs once and is not part of rebuild, so the title, the button and their theme colours stay as
// they were at the first show.
void AircraftRequestSheet::buildHeader() {
  const auto& theme = Theme::of(this);
  const l10n::cards::Messages messages = messagesOf(this);
  auto* header = new QHBoxLayout;
  header->setContentsMargins(20, 14, 20, 4);
  header->setSpacing(8);
  auto* icon = new QLabel(this);
  icon->setPixmap(platform::ui::materialIconPixmap("bar_chart", theme.colors().accent, 20, devicePixelRatioF()));
  header->addWidget(icon, 0, Qt::AlignVCenter);
  auto* heading = common::wrappedLabel(title_ + QString::fromUtf8(" · ") + q(messages.airplaneApiTitle()), theme.font(1.15, 700),
                            theme.colors().text, this);
  heading->setObjectName("aircraftRequestTitle");
  header->addWidget(heading, 1);
  auto* reset = new QPushButton(q(messages.actionReset()), this);
  reset->setObjectName("aircraftRequestReset");
  reset->setFlat(true);
  reset->setFont(theme.font(0.85, 600));
  reset->setCursor(Qt::PointingHandCursor);
  reset->setStyleSheet(QString("QPushButton{color:%1;border:none;padding:6px 8px;}").arg(theme.colors().accent.name()));
  // The local variable reset is the button, so the method has to be reached through this.
  connect(reset, &QPushButton::clicked, this, [this] { this->reset(); });
  header->addWidget(reset, 0, Qt::AlignVCenter);
  // The cast holds because showEvent gives the sheet a QVBoxLayout before it calls this method.
  static_cast<QVBoxLayout*>(layout())->addLayout(header);
}

// Clears the request log and leaves the issue log alone. The view is not touched here; it follows
// through the listener on log_.
void AircraftRequestSheet::reset() { log_.reset(); }

void AircraftRequestSheet::rebuild() {
  // Deletion is put off so that a widget whose own handler led to this change survives until that
  // handler returns. Until then the old widgets are still children of body_, so they are hidden to
  // keep them from showing among the new ones. Spacings and the stretch have no widget and go with
  // their item.
  while (QLayoutItem* item = column_->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      widget->hide();
      widget->deleteLater();
    }
    delete item;
  }
  const auto& theme = Theme::of(this);
  const auto& colors = theme.colors();
  const l10n::cards::Messages messages = messagesOf(this);
  const common::TextStyle caption = common::captionTextStyle(this);

  auto* hint = common::wrappedLabel(q(messages.airplaneApiHint()), caption.font, caption.color, body_);
  hint->setObjectName("aircraftRequestHint");
  column_->addWidget(hint);
  column_->addSpacing(12);

  const auto figure = [](long long value) { return QString::number(value); };
  // The total counts requests that succeeded or failed and leaves the blocked ones out: 12 ok, 3
  // failed and 2 blocked show as 15, 12, 3 and 2. The tiles below read these values by index, so
  // the two orders must match.
  tileValues_ = {figure(log_.okCount() + log_.failedCount()), figure(log_.okCount()), figure(log_.failedCount()),
                 figure(log_.blockedCount())};
  const std::vector<QWidget*> tiles{
      new common::StatTile(q(messages.airplaneApiTotal()), tileValues_[0], colors.text),
      new common::StatTile(q(messages.textStatusOk()), tileValues_[1], kOkColour),
      new common::StatTile(q(messages.textFailed()), tileValues_[2], kFailedColour),
      new common::StatTile(q(messages.textBlocked()), tileValues_[3], kBlockedColour),
  };
  QWidget* tileRow = common::buildEvenRow(tiles, body_);
  tileRow->setObjectName("aircraftRequestTiles");
  column_->addWidget(tileRow);

  // Chips and rows are both taken from this one result, so they describe the same state of the
  // log.
  const AircraftRequestEntries shown = aircraftRequestEntries(log_);
  sourceChips_.clear();
  if (!shown.countsBySource.empty()) {
    column_->addSpacing(10);
    auto* chips = new QWidget(body_);
    chips->setObjectName("aircraftRequestChips");
    auto* wrap = new common::WrapLayout(chips, 6, 6);
    wrap->setContentsMargins(0, 0, 0, 0);
    for (const auto& [source, count] : shown.countsBySource) {
      auto* chip = new common::EndpointCountChip(q(source), count, chips);
      // Taken from the chip itself, so sourceChips reports the text as the chip words it.
      sourceChips_.push_back(chip->text());
      wrap->addWidget(chip);
    }
    column_->addWidget(chips);
  }

  column_->addSpacing(16);
  column_->addWidget(common::wrappedLabel(q(messages.airplaneApiRecent()), theme.font(0.85, 700), colors.text, body_));
  column_->addSpacing(6);
  rowTexts_.clear();
  if (shown.newestFirst.empty()) {
    auto* none = common::wrappedLabel(q(messages.airplaneApiNone()), theme.font(0.85), colors.dimText, body_);
    none->setObjectName("aircraftRequestNone");
    column_->addWidget(none);
  }
  for (const AircraftFeedRequestEntry& entry : shown.newestFirst) {
    common::RequestLogRow* row = buildAircraftRequestRow(body_, entry, messages);
    rowTexts_.push_back(row->label());
    column_->addWidget(row);
  }

  // The issue section, heading included, is left out when the log has no entries. Its rows are
  // added from the back of the log, so the entry added last stands on top.
  const std::vector<common::IssueLogEntry> issues = issues_.issueLogEntries();
  if (!issues.empty()) {
    column_->addSpacing(16);
    auto* heading = common::wrappedLabel(common::viewMessage(this, "text_status"), theme.font(1.0, 700), colors.text, body_);
    heading->setObjectName("aircraftRequestStatus");
    column_->addWidget(heading);
    column_->addSpacing(6);
    for (auto it = issues.rbegin(); it != issues.rend(); ++it) column_->addWidget(new common::IssueLogDotRow(*it, body_));
  }
  // Takes up the spare height when the contents are shorter than the viewport, so the rows keep
  // their size and stay at the top.
  column_->addStretch(1);
}

QCoro::Task<> openAircraftRequestSheet(const QWidget* context, common::IssueLog& issues, QString title) {
  // Worked out once, before the sheet opens: a window 1003 high gives 802.4, cut to 802. A window
  // resized later does not change it.
  const int maxHeight = static_cast<int>(context->window()->height() * kMaxHeightShare);
  // The title moves into the builder, but issues is held by reference and must outlive the sheet.
  co_await common::showAppBottomSheet(context, [title = std::move(title), &issues, maxHeight]() -> QWidget* {
    // The sheet sets the minimum height of what it is given: the sheet's own
    // steady height (the list scrolls as entries arrive) sits one level down.
    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* sheet = new AircraftRequestSheet(issues, title, AircraftFeedRequestLog::instance(), holder);
    sheet->setFixedHeight(maxHeight);
    layout->addWidget(sheet);
    return holder;
  });
}

}  // namespace orvane::aerospace
