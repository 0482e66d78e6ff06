#include "weather/tides/ui/tide_search_texts.h"

#include <QStringList>

#include "common/l10n/view_message.h"
#include "weather/tides/tide_height_format.h"
#include "weather/tides/tide_search_page_state.h"

namespace orvane::weather {

QString skyEventText(const QObject* context, SkyEvent event) {
  return common::viewMessage(context, skyEventMessageKey(event));
}

QString tideSearchDaysText(const QObject* context, int days) {
  return common::viewMessage(context, "tsearch_days", {{"d", std::int64_t{days}}});
}

QString tideSearchCountText(const QObject* context, int count) {
  return common::viewMessage(context, "tsearch_count", {{"n", std::int64_t{count}}});
}

QString tideSearchSummary(const QObject* context, const TideSearchPageState& page) {
  const TideSearchSession& session = tideSearchSession();
  const auto text = [context](std::string_view key) { return common::viewMessage(context, key); };
  const auto height = [](double metres) { return QString::fromStdString(formatTideHeight(metres)); };
  QStringList parts;
  if (page.hasStation()) parts << text(session.source == TideSource::noaa ? "tsearch_source_noaa" : "text_model");
  switch (session.mode) {
    case TideTargetMode::any: parts << text("tsearch_any"); break;
    case TideTargetMode::low:
      parts << text("tide_low") + (session.threshold ? QStringLiteral(" ≤ ") + height(*session.threshold) : QString());
      break;
    case TideTargetMode::high:
      parts << text("tsearch_high") +
                   (session.threshold ? QStringLiteral(" ≥ ") + height(*session.threshold) : QString());
      break;
    case TideTargetMode::custom: parts << height(session.targetHeight); break;
  }
  parts << skyEventText(context, session.event);
  if (page.hasStation() && session.source == TideSource::noaa) {
    parts << (session.noaaDays == 365 ? text("tsearch_1y") : tideSearchDaysText(context, session.noaaDays));
  }
  return parts.join(QStringLiteral(" · "));
}

}  // namespace orvane::weather
