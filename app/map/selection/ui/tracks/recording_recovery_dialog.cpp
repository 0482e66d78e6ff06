/*
 * Asks whether a recording that was cut short should be kept, and carries out the answer. The
 * prompt first awaits the recorder for a leftover recording and goes on only if there is one and
 * the page is still visible. The dialog names the activity, the start time and the number of
 * points; its two buttons end the route with a boolean, which resumes the waiting coroutine. The
 * recorder then either recovers the recording or discards it.
 */
#include "map/selection/ui/tracks/recording_recovery_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/format/date_formatters.h"
#include "common/format/view_format_context.h"
#include "common/l10n/view_message.h"
#include "common/widgets/sheets/result_sheet.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"
#include "user_data/tracks/recording/record_activity.h"

namespace orvane::map {
namespace {

// Removing the route is what resumes askToKeepRecording, with keep as its result. The active check
// makes a further click after the first answer harmless.
void answer(QWidget* view, bool keep) {
  platform::ui::Route* route = platform::ui::Route::of(view);
  if (route != nullptr && route->isActive()) route->navigator()->removeRoute(*route, keep);
}

QWidget* buildRecoveryDialog(const QWidget* context, const user_data::InterruptedRecording& recording) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(context);
  const platform::ui::ThemeColors& colors = theme.colors();
  const common::FormatContext format = common::formatContextOf(context);
  // The start time is converted to local time before formatting, so the date and the clock time
  // both refer to the user's day.
  const base::DateTime local = recording.startedAt.toLocal();
  const std::string when = common::formatMonthDay(format, local) + " " + common::formatClockTime(format, local);
  // Lowercased because the label is inserted into the body sentence.
  const QString activity =
      common::viewMessage(context, user_data::recordActivityRules(recording.activity).labelKey).toLower();
  auto* view = new QWidget();
  view->setObjectName("recordingRecoveryDialog");
  view->setMinimumWidth(340);
  view->setAutoFillBackground(true);
  QPalette palette = view->palette();
  palette.setColor(QPalette::Window, colors.background);
  view->setPalette(palette);
  auto* column = new QVBoxLayout(view);
  column->setContentsMargins(24, 22, 24, 16);
  column->setSpacing(12);
  auto* title = new QLabel(common::viewMessage(context, "trk_recovery_title"), view);
  title->setObjectName("recordingRecoveryTitle");
  title->setFont(theme.font(1.15, 600));
  title->setStyleSheet(QStringLiteral("color:%1;").arg(colors.text.name(QColor::HexArgb)));
  column->addWidget(title);
  auto* body = new QLabel(common::viewMessage(context, "trk_recovery_body",
                                              {{"activity", activity.toStdString()},
                                               {"when", when},
                                               {"points", std::to_string(recording.sampleCount)}}),
                          view);
  body->setObjectName("recordingRecoveryBody");
  body->setWordWrap(true);
  body->setStyleSheet(QStringLiteral("color:%1;").arg(colors.dimText.name(QColor::HexArgb)));
  column->addWidget(body);
  auto* row = new QHBoxLayout();
  row->addStretch(1);
  // The builder captures by reference, as it is used only within this function. The click handler
  // outlives the call and therefore holds view and keep by value.
  const auto button = [&](const char* name, const char* key, const QColor& tint, bool keep) {
    auto* b = new QPushButton(common::viewMessage(context, key), view);
    b->setObjectName(name);
    b->setFlat(true);
    b->setStyleSheet(QStringLiteral("color:%1;font-weight:600;").arg(tint.name(QColor::HexArgb)));
    QObject::connect(b, &QPushButton::clicked, view, [view, keep] { answer(view, keep); });
    row->addWidget(b);
  };
  button("recordingRecoveryDiscard", "action_discard", colors.dimText, false);
  button("recordingRecoveryKeep", "text_keep", colors.accent, true);
  column->addLayout(row);
  return view;
}

}  // namespace

QCoro::Task<bool> askToKeepRecording(const QWidget* context, user_data::InterruptedRecording recording) {
  const nlohmann::json result = co_await common::showAdaptiveSheet(
      context, [context, recording] { return buildRecoveryDialog(context, recording); });
  // Checked for type before it is read, since get<bool> throws on a JSON value of another type.
  co_return result.is_boolean() && result.get<bool>();
}

QCoro::Task<> promptInterruptedRecording(QWidget* page) {
  QPointer<QWidget> shown(page);
  user_data::TrackRecorder& recorder = user_data::trackRecorder();
  const std::optional<user_data::InterruptedRecording> left = co_await recorder.peekInterruptedRecording();
  // The page may have been destroyed or hidden during the wait, so the guarded pointer is tested
  // before isVisible is called. Leaving here neither recovers nor discards, and the recording
  // stays as it was.
  if (!left || !shown || !shown->isVisible()) co_return;
  const bool keep = co_await askToKeepRecording(shown, *left);
  // The page is not used after the answer, so the recorder finishes its work even if the page has
  // closed meanwhile.
  if (keep) {
    co_await recorder.recoverInterruptedRecording();
  } else {
    co_await recorder.discard();
  }
}

}  // namespace orvane::map
