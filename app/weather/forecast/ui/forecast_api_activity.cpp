/*
 * Supplies the forecast service's side of the API activity sheet: a feed of callbacks over the
 * shared request log, which the generic sheet is opened with. The callbacks capture nothing and
 * fetch the log, the model choice and the quota state when called, so each call reports the state
 * of that moment. The lead puts the endpoint line first and adds the red notice below it only
 * during a quota block. Log entries become rows through the same function that is offered to other
 * callers.
 */
#include "weather/forecast/ui/forecast_api_activity.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "common/widgets/cards/issue_log_rows.h"
#include "common/widgets/controls/box_decoration.h"
#include "common/widgets/controls/view_text.h"
#include "l10n/generated/cards_messages.h"
#include "platform/ui/theme.h"
#include "weather/forecast/forecast_model_labels.h"
#include "weather/forecast/weather_model_choice.h"

namespace orvane::weather {
namespace {

using platform::ui::Theme;

// The quota notice's text colour, a fixed red that reads on both themes.
const QColor kQuotaText = QColor::fromRgb(0xE4, 0x56, 0x4B);

// The quota notice: the text on a red-tinted box of radius 10, padded 10.
class QuotaNotice : public QWidget {
 public:
  QuotaNotice(const QString& text, const QFont& font, QColor bad, QWidget* parent)
      : QWidget(parent), bad_(std::move(bad)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    auto* label = new QLabel(text, this);
    label->setObjectName("apiQuotaNotice");
    label->setWordWrap(true);
    label->setFont(font);
    QPalette palette = label->palette();
    // palette() gives a read-only view of the label's palette, so a copy is changed and set back;
    // without setPalette the red would not reach the label.
    palette.setColor(QPalette::WindowText, kQuotaText);
    label->setPalette(palette);
    layout->addWidget(label);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(common::withOpacity(bad_, 0.4), 1));
    painter.setBrush(common::withOpacity(bad_, 0.12));
    // The half-pixel inset centres the 1 px border on the edge pixels. In a box 100 wide the
    // outline runs from 0.5 to 99.5, so the stroke covers whole pixels and is not cut off at the
    // widget's edge.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
  }

 private:
  QColor bad_;
};

// The endpoint and model line, then the quota notice while the block is in force.
void addForecastLead(const QWidget* context, QVBoxLayout* body, QWidget* parent) {
  const l10n::cards::Messages texts(*common::appLocalizationsOf(context));
  const common::TextStyle caption = common::captionTextStyle(context);
  auto* endpoint = new QLabel(QString::fromStdString(forecastEndpointKindLabel(texts) + " · " + texts.weatherModel() + ": " +
                                                     forecastModelLabel(texts, weatherModelChoice().value())),
                              parent);
  endpoint->setObjectName("apiEndpointLine");
  endpoint->setWordWrap(true);
  endpoint->setFont(caption.font);
  QPalette palette = endpoint->palette();
  palette.setColor(QPalette::WindowText, caption.color);
  endpoint->setPalette(palette);
  body->addWidget(endpoint);
  // Outside a quota block the lead ends with the endpoint line, and no empty box or gap is left
  // for the notice.
  if (!isForecastQuotaBlocked()) return;
  body->addWidget(new QuotaNotice(QString::fromStdString(quotaMessage(texts)), Theme::of(context).font(0.85),
                                  Theme::of(context).colors().statusBad, parent));
}

}  // namespace

common::RequestLogRow* buildForecastRequestRow(const QWidget* context, const ForecastRequestEntry& entry) {
  const l10n::cards::Messages texts(*common::appLocalizationsOf(context));
  const auto& colors = Theme::of(context).colors();
  const QString label = QString::fromStdString(entry.endpoint + " · " + forecastModelLabel(texts, entry.model) + " · " +
                                               forecastRequestDetailText(texts, entry.detail));
  // The duration is shown for failures as well as successes: 240 gives "240 ms" in both kinds of
  // row.
  const QString elapsed = QString::number(entry.durationMs) + " ms";
  if (entry.ok) return new common::RequestLogRow("check_circle_outline", colors.statusGood, entry.time, label, elapsed);
  return new common::RequestLogRow("error_outline", colors.statusBad, entry.time, label, elapsed);
}

ApiActivityFeed forecastActivityFeed() {
  ApiActivityFeed feed;
  feed.log = []() -> platform::Listenable& { return forecastRequestLog(); };
  feed.addLead = &addForecastLead;
  feed.figures = [] {
    const ForecastRequestLog& log = forecastRequestLog();
    // The order is total, ok, failed, blocked. Blocked requests stay out of the total: 7 ok, 2
    // failed and 3 blocked give 9, 7, 2, 3, so the first figure equals the sum of the next two but
    // not of all three.
    return std::array<int, 4>{log.okCount() + log.failedCount(), log.okCount(), log.failedCount(), log.blockedCount()};
  };
  feed.callsBySource = [] { return forecastRequestCountsByEndpoint(forecastRequestLog()); };
  feed.recentCalls = [](const QWidget* context) {
    std::vector<QWidget*> rows;
    for (const ForecastRequestEntry& entry : recentForecastRequests(forecastRequestLog())) {
      // No parent is passed to the rows, so the receiver of the vector has to put them into a
      // layout or otherwise take ownership. An empty log gives an empty vector.
      rows.push_back(buildForecastRequestRow(context, entry));
    }
    return rows;
  };
  feed.style = ApiActivityStyle{.margins = QMargins(20, 14, 20, 16), .headingScale = 1.15, .sectionScale = 0.85};
  return feed;
}

// Returns the sheet's task directly instead of awaiting it. The issue log is passed on by
// reference and not copied here, while the title is moved and the feed is made afresh for each
// opening.
QCoro::Task<> showApiActivitySheet(const QWidget* context, common::IssueLog& issues, QString title) {
  return openApiActivitySheet(context, issues, std::move(title), forecastActivityFeed());
}

}  // namespace orvane::weather
