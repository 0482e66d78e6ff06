#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <QStringList>
#include <QWidget>

#include "aerospace/aircraft/aircraft_feed_request_log.h"
#include "base/date_time.h"
#include "l10n/generated/cards_messages.h"
#include "platform/core/listener_handle.h"

class QVBoxLayout;

namespace orvane::common::inline net {
class IssueLog;
}  // namespace orvane::common::net

namespace orvane::common::inline widgets {
class RequestLogRow;
}  // namespace orvane::common::widgets

namespace orvane::aerospace {

// The text of a retry event: the pause in minutes (a day from 1440, whole
// hours rounded up from 60), the retry, the permanent removal or the recovery.
std::string aircraftRetryEventText(const l10n::cards::Messages& messages, AirplaneAutoSourceAction event,
                                   long long minutesUntilRetry);

// The time of day in the view's locale, 24-hour when the platform asks for it.
QString formatLocalTimeOfDay(const base::DateTime& time, const QWidget* context);

// A row's text: the source, " · " and the status text of a request; for an
// event the source, " · " and its event text, and for one with a retry time
// " · Next Retry: " with the retry's local date and time of day.
QString aircraftRequestDetailText(const QWidget* context, const AircraftFeedRequestEntry& entry,
                                  const l10n::cards::Messages& messages);

// The row of one entry (icon and colour by its outcome or event; the latency
// and " ms  ›" for a request, "›" for an event); a tap opens its detail.
common::RequestLogRow* buildAircraftRequestRow(QWidget* context, const AircraftFeedRequestEntry& entry,
                                               const l10n::cards::Messages& messages);

// The network requests of the aircraft feeds: a header with the feed's title
// and Reset, the hint, the four counters, the plain requests per source, the
// recent entries newest first and the feed's status issues. It holds no state
// of its own and rebuilds on every change of the request log or the issue
// log, both of which must outlive it.
class AircraftRequestSheet : public QWidget {
 public:
  AircraftRequestSheet(common::IssueLog& issues, QString title,
                       AircraftFeedRequestLog& log = AircraftFeedRequestLog::instance(), QWidget* parent = nullptr);

  // The texts as shown (tests): the tiles' values, the chips, the rows' texts.
  QStringList tileValues() const { return tileValues_; }
  QStringList sourceChips() const { return sourceChips_; }
  QStringList rowTexts() const { return rowTexts_; }
  // The Reset button's action.
  void reset();

 protected:
  // The texts need the messages of the sheet it stands in: built once shown.
  void showEvent(QShowEvent* event) override;

 private:
  void buildHeader();
  void rebuild();

  common::IssueLog& issues_;
  QString title_;
  AircraftFeedRequestLog& log_;
  QWidget* body_ = nullptr;
  QVBoxLayout* column_ = nullptr;
  bool built_ = false;
  QStringList tileValues_;
  QStringList sourceChips_;
  QStringList rowTexts_;
  platform::ListenerHandle listening_;
};

// Opens the sheet in the app's bottom sheet, at most 80 % of the window's
// height, over the page of `context`; completes when it closes.
QCoro::Task<> openAircraftRequestSheet(const QWidget* context, common::IssueLog& issues, QString title);

}  // namespace orvane::aerospace
