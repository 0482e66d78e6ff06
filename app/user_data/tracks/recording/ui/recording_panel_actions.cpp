/*
 * Coroutines that end a recording, by discarding it or by storing or showing its result. Both
 * suspend while the user or the recorder answers, and the context widget may be destroyed
 * meanwhile. The recorder is held by reference across those waits, so it must outlive them.
 */
#include "user_data/tracks/recording/ui/recording_panel_actions.h"

#include <QPointer>
#include <QWidget>

#include "common/l10n/message_lookup.h"
#include "common/widgets/dialogs/question_dialog.h"
#include "common/widgets/messages/snack_messages.h"
#include "user_data/tracks/recording/ui/place_fix_result_view.h"
#include "user_data/tracks/recording/track_recorder.h"

namespace orvane::user_data {
namespace {

QString viviz(const QWidget* context, const char* key) {
  return QString::fromStdString(common::appMessagesOf(context)->message(key));
}

}  // namespace

QCoro::Task<> askAndDiscardRecording(QWidget* context, TrackRecorder& recorder) {
  // The context is used only here, to build the dialog's arguments before the wait; the line after
  // it needs just the recorder.
  const bool yes = co_await common::askQuestion(
      context, "recording_discard_dialog", viviz(context, "trk_record_discard_title"),
      viviz(context, "trk_record_discard_body"), viviz(context, "action_discard"),
      QString::fromStdString(common::appLocalizationsOf(context)->message("text_keep")));
  if (yes) co_await recorder.discard();
}

QCoro::Task<> finishRecording(QWidget* context, TrackRecorder& recorder) {
  // Taken up front, because the activity is needed again for the label after the recorder has
  // finished.
  const std::optional<RecordingSnapshot> snapshot = recorder.snapshot();
  if (!snapshot) co_return;
  QPointer<QWidget> view(context);
  if (!isMeasureActivity(snapshot->activity)) {
    const std::optional<Track> track = co_await recorder.stopAndSave();
    // The recorder's work is done by now; only the message is dropped when the widget is gone.
    if (!view) co_return;
    if (!track) {
      common::showSnackMessage(view, viviz(view, "trk_record_too_short"));
    } else {
      const std::string text =
          common::appMessagesOf(view)->formatMessage("trk_record_saved", {{"title", track->title}});
      common::showSnackMessage(view, QString::fromStdString(text));
    }
    co_return;
  }
  const std::optional<PlaceFixResult> result = co_await recorder.finishMeasurement();
  if (!result || !view) co_return;
  const char* label =
      snapshot->activity == RecordActivity::findCenter ? "trk_measure_center_name" : "trk_measure_averaged_name";
  showPlaceFixResult(view, *result, viviz(view, label));
}

}  // namespace orvane::user_data
