/*
 * Shows a modal sheet that exchanges a key frame with the app's planning time or lets the user
 * pick another. The rows close the sheet through the navigator with a JSON value, epoch
 * milliseconds for a new key frame or null for no change, and the awaiting coroutine turns that
 * back into an optional instant. Both ends must agree on this encoding.
 */
#include "planning/ephemeris/timelapse/ui/key_frame_sheet.h"

#include <QPointer>
#include <QVBoxLayout>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "common/context/engine_date_time.h"
#include "common/context/planning_context.h"
#include "common/format/date_formatters.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "l10n/generated/cards_messages.h"
#include "l10n/generated/viviz_messages.h"
#include "planning/ephemeris/timelapse/ui/timelapse_sheets.h"
#include "platform/core/async.h"
#include "platform/ui/navigator.h"

namespace orvane::planning {

using base::DateTime;

namespace {

// The instant as the display zone's clocks read it: its date and time.
QString displayedDateTime(const QWidget* context, const DateTime& instant) {
  // For display only: the rows show this text, while their click handlers hand on the instant
  // itself.
  const DateTime clock = common::displayClockAt(platform::toSelectedTimeZone(instant));
  const common::FormatContext format = common::formatContextOf(context);
  return QString::fromStdString(common::formatDisplayDate(format, clock) + " " +
                                common::formatClockTime(format, clock));
}

void closeSheet(QWidget* body, const std::optional<DateTime>& chosen) {
  platform::ui::Navigator* navigator = platform::ui::Navigator::of(body);
  // Outside a navigator there is nothing to pop, so the click has no effect on the sheet.
  if (navigator == nullptr) return;
  navigator->pop(chosen ? nlohmann::json(chosen->millisecondsSinceEpoch()) : nlohmann::json());
}

}  // namespace

// The body is created without a parent, so the receiver has to take ownership. The window and
// pickers matter only to the last row.
QWidget* buildKeyFrameSheetBody(const QWidget* context, const DateTime& keyFrame, KeyFrameWindow window,
                                KeyFramePickers pickers) {
  const l10n::viviz::Messages texts(*common::appMessagesOf(context));
  auto* body = new QWidget;
  body->setObjectName(QStringLiteral("keyFrameSheet"));
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 8, 0, 16);
  column->setSpacing(2);
  auto* title = new TimelapseSheetRow(
      QStringLiteral("flag"),
      QString::fromStdString(l10n::cards::Messages(*common::appLocalizationsOf(context)).textKeyFrame()), {}, {}, false,
      body);
  title->setObjectName(QStringLiteral("sheetTitle"));
  // The title reuses the row class for its look; disabling it keeps it from reacting to clicks.
  title->setEnabled(false);
  column->addWidget(title);

  auto* toApp = new TimelapseSheetRow({}, QString::fromStdString(texts.shootKeyFrameToApp()),
                                      displayedDateTime(context, keyFrame), {}, false, body);
  toApp->setObjectName(QStringLiteral("keyFrameToApp"));
  QObject::connect(toApp, &QAbstractButton::clicked, body, [body, keyFrame] {
    // This row changes the app's planning time and not the key frame, so the sheet reports no
    // choice.
    closeSheet(body, std::nullopt);
    common::setPlanningTime(keyFrame);
  });
  column->addWidget(toApp);

  // Read once while building, so the time handed back is the one the row displays, even if the
  // planning time moves while the sheet is open.
  const DateTime planning = common::PlanningContext::instance().currentPlanningTime();
  auto* fromApp = new TimelapseSheetRow({}, QString::fromStdString(texts.shootKeyFrameFromApp()),
                                        displayedDateTime(context, planning), {}, false, body);
  fromApp->setObjectName(QStringLiteral("keyFrameFromApp"));
  QObject::connect(fromApp, &QAbstractButton::clicked, body, [body, planning] { closeSheet(body, planning); });
  column->addWidget(fromApp);

  auto* pick = new TimelapseSheetRow({}, QString::fromStdString(texts.shootKeyFramePick()), {}, {}, false, body);
  pick->setObjectName(QStringLiteral("keyFramePick"));
  QObject::connect(pick, &QAbstractButton::clicked, body, [body, keyFrame, window, pickers] {
    // Everything reaches the coroutine as parameters, not captures: the lambda object is gone
    // after this statement, while parameters live on in the coroutine frame. The sheet is guarded
    // because it may close during the pick. Each click passes copies, so the row still works a
    // second time.
    platform::runDetached([](QPointer<QWidget> sheet, DateTime keyFrame, KeyFrameWindow window,
                             KeyFramePickers pickers) -> QCoro::Task<> {
      auto picking = pickKeyFrameTime(sheet, keyFrame, window.start, window.length, std::move(pickers));
      // Confirming the same time counts as no choice as well: with a key frame of 21:30, picking
      // 21:30 closes the sheet with none and picking 21:45 returns 21:45.
      const DateTime picked = co_await std::move(picking);
      // A dismissed picker leaves the key frame as it was: nothing to hand back.
      if (sheet) closeSheet(sheet, picked == keyFrame ? std::nullopt : std::optional(picked));
    }(body, keyFrame, window, pickers));
  });
  column->addWidget(pick);
  return body;
}

QCoro::Task<std::optional<DateTime>> showKeyFrameSheet(QWidget* context, DateTime keyFrame, KeyFrameWindow window) {
  common::widgets::AppModalSheetOptions options;
  options.shape = platform::ui::CornerRadii::top(20);
  options.scrollControlled = true;
  QPointer<QWidget> guard(context);
  auto sheet = common::widgets::showAppModalSheet(
      [guard, keyFrame, window]() -> QWidget* {
        return buildKeyFrameSheetBody(guard, keyFrame, window, keyFramePickersOver(guard));
      },
      context, std::move(options));
  // The context is not touched after this point, so the page may disappear while the sheet is
  // open.
  const nlohmann::json result = co_await std::move(sheet);
  // The null sent for no choice is not an integer and ends here as none.
  if (!result.is_number_integer()) co_return std::nullopt;
  co_return DateTime::fromMillisecondsSinceEpoch(result.get<std::int64_t>());
}

}  // namespace orvane::planning
