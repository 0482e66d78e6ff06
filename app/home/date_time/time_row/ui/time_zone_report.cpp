/*
 * Shows a dialog stating the time zone found for the planning place and, if the user wishes to
 * report it, hands a prepared text to the feedback form. openTimeZoneReport drives this: it reads
 * the planning time and place once, shows the page and waits for its result, which the two buttons
 * send through answer. The dialog and the draft therefore speak of the same instant and place,
 * even if the planning time moves on while the dialog is open. The zone is not captured but looked
 * up again whenever a text is built.
 */
#include "home/date_time/time_row/ui/time_zone_report.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdio>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "common/context/planning_context.h"
#include "common/format/view_format_context.h"
#include "common/l10n/view_message.h"
#include "common/widgets/dialogs/app_dialogs.h"
#include "home/date_time/time_row/core/zone_label_names.h"
#include "home/date_time/time_row/ports.h"
#include "home/date_time/time_row/zone_label.h"
#include "platform/core/log.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"

namespace orvane::home {
namespace {

using platform::ui::Theme;

// Ends the page's route with the button's answer, which becomes the result openTimeZoneReport
// waits for. The activity check keeps a second click from removing a route that has already ended.
void answer(QWidget* view, bool yes) {
  platform::ui::Route* route = platform::ui::Route::of(view);
  if (route != nullptr && route->isActive()) route->navigator()->removeRoute(*route, yes);
}

// Word wrap makes the label's height depend on its width, which is why the dialog below has to
// work out minimum heights itself.
QLabel* label(const QString& text, double size, int weight, const QColor& colour, QWidget* parent) {
  auto* out = new QLabel(text, parent);
  out->setWordWrap(true);
  out->setFont(Theme::application().font(size, weight));
  QPalette palette = out->palette();
  palette.setColor(QPalette::WindowText, colour);
  out->setPalette(palette);
  return out;
}

// HexArgb writes "#AARRGGBB", the order Qt style sheets read, so a translucent theme colour keeps
// its alpha.
QString styleSheetColour(const QColor& colour) { return colour.name(QColor::HexArgb); }

}  // namespace

// Rounds to five decimals, about one metre of latitude, and keeps trailing zeros so that all
// coordinates have the same form.
std::string reportCoordinate(double degrees) {
  char text[48];
  std::snprintf(text, sizeof text, "%.5f", degrees);
  return text;
}

// The offset is the one valid at the planning time, not today's: a July date in Paris gives
// "(UTC+02:00)" even when read in winter.
std::string timeZoneReportZoneText(const base::DateTime& planningTime, const std::string& localeName) {
  return zoneDisplayName(planningTime, localeName) + " (" +
         formatUtcOffset(platform::selectedZoneOffset(planningTime).inSeconds()) + ")";
}

std::string timeZoneReportDraft(const QWidget* context, const base::DateTime& planningTime, double latitude,
                                double longitude) {
  // The diagnostic travels inside the "lng" argument, so the message needs no placeholder for it:
  // "2.35220 (Europe/Paris, UTC+01:00; phone UTC+02:00)".
  const std::string lng = reportCoordinate(longitude) + " (" + zoneDiagnosticText(planningTime) + ")";
  return common::viewMessage(context, "dtp_tz_report_draft", {{"lat", reportCoordinate(latitude)}, {"lng", lng}})
      .toStdString();
}

// The page is made without a parent, so the caller must take it over. `context` serves only to
// find the messages and the locale.
QWidget* buildTimeZoneReportDialog(const QWidget* context, const base::DateTime& planningTime, double latitude,
                                   double longitude) {
  const auto& colors = Theme::application().colors();
  const std::string localeName = common::formatContextOf(context).localeName;
  auto* page = new QWidget();
  page->setObjectName(QStringLiteral("timeZoneReportDialog"));
  // A fixed width lets the wrapped body give the dialog its full height.
  page->setFixedWidth(400);
  // A plain child widget does not paint its own background; this makes it fill itself with the
  // palette's Window colour set below.
  page->setAutoFillBackground(true);
  QPalette palette = page->palette();
  palette.setColor(QPalette::Window, colors.surface);
  page->setPalette(palette);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(24, 22, 24, 16);
  column->setSpacing(12);
  QLabel* title = label(common::viewMessage(context, "dtp_tz_report_title"), 1.2, 700, colors.text, page);
  title->setObjectName(QStringLiteral("title"));
  column->addWidget(title);
  const QString bodyText = common::viewMessage(
      context, "dtp_tz_report_body",
      {{"zone", timeZoneReportZoneText(planningTime, localeName)},
       {"lat", reportCoordinate(latitude)},
       {"lng", reportCoordinate(longitude)}});
  QLabel* body = label(bodyText, 1.0, 400, colors.dimText, page);
  body->setObjectName(QStringLiteral("body"));
  // Wrapped labels of a top-level page get no height for their width from
  // the dialog route: give them the height of the page's text width.
  const int textWidth = 400 - 48;
  // The text width of 352 is the page's 400 less the side margins of 24 each, so these numbers
  // must change together. The fonts must be set before measuring, as label has done.
  title->setMinimumHeight(title->heightForWidth(textWidth));
  body->setMinimumHeight(body->heightForWidth(textWidth));
  column->addWidget(body);

  auto* buttons = new QHBoxLayout();
  auto* report = new QPushButton(common::viewMessage(context, "dtp_tz_report_action"), page);
  report->setObjectName(QStringLiteral("report"));
  report->setFlat(true);
  report->setCursor(Qt::PointingHandCursor);
  report->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 8px 12px; font-weight: 600; }")
                            .arg(styleSheetColour(colors.statusCaution)));
  // Without a feedback form a report could go nowhere: no action to offer.
  report->setEnabled(static_cast<bool>(timeRowServicesPort.get().openTimeZoneReportFeedback));
  auto* close = new QPushButton(common::viewMessage(context, "action_close"), page);
  close->setObjectName(QStringLiteral("close"));
  close->setCursor(Qt::PointingHandCursor);
  close->setStyleSheet(
      QStringLiteral("QPushButton { color: %1; background: %2; border: none; border-radius: 18px; padding: 8px 18px; "
                     "font-weight: 600; }")
          .arg(styleSheetColour(colors.accentInk), styleSheetColour(colors.accent)));
  // The page is also the connection's context object, so the lambda cannot run once the page is
  // destroyed.
  QObject::connect(report, &QPushButton::clicked, page, [page] { answer(page, true); });
  QObject::connect(close, &QPushButton::clicked, page, [page] { answer(page, false); });
  buttons->addWidget(report);
  buttons->addStretch(1);
  buttons->addWidget(close);
  column->addSpacing(4);
  column->addLayout(buttons);
  return page;
}

// `context` may be destroyed during the wait, so after it only the QPointer `view` is used.
QCoro::Task<> openTimeZoneReport(QWidget* context) {
  common::PlanningContext& planning = common::PlanningContext::instance();
  const base::DateTime planningTime = planning.currentPlanningTime();
  const double latitude = planning.skyBodyPositions().latitude();
  const double longitude = planning.skyBodyPositions().longitude();
  const QPointer<QWidget> view(context);
  auto shown = common::showAdaptiveDialog(
      [context, planningTime, latitude, longitude] {
        return buildTimeZoneReportDialog(context, planningTime, latitude, longitude);
      },
      context);
  const nlohmann::json result = co_await std::move(shown);
  // Only a JSON true goes on; the type is tested first because get<bool> throws on a value of
  // another type, such as null.
  if (!(result.is_boolean() && result.get<bool>())) co_return;
  if (view == nullptr || !view->isVisible()) co_return;  // the panel has gone
  // The port is asked again after the wait, since the button's enabled state dates from when the
  // page was built.
  const auto& open = timeRowServicesPort.get().openTimeZoneReportFeedback;
  if (!open) {
    platform::logLine("[time row] no feedback form for the time-zone report");
    co_return;
  }
  open(view, timeZoneReportDraft(view, planningTime, latitude, longitude));
}

}  // namespace orvane::home
