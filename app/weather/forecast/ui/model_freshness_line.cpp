/*
 * Shows when a model last ran and when its next run is due, doing no work until the widget is
 * first shown. showEvent puts up the cached run, then a detached task loads it and passes the
 * result to showInfo. Only showInfo reveals the label, and text and sizeHint go by whether the
 * label is hidden.
 */
#include "weather/forecast/ui/model_freshness_line.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "common/format/date_formatters.h"
#include "common/format/small_values.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_messages.h"
#include "platform/core/async.h"
#include "weather/forecast/forecast_request_log.h"
#include "weather/forecast/model_run_loader.h"

namespace orvane::weather {

QString modelFreshnessText(const QWidget* context, const ModelRunInfo& info, const base::DateTime& now) {
  const l10n::cards::Messages texts(*common::appLocalizationsOf(context));
  const std::string ref = modelRunHourText(info);
  // A negative age, from a clock behind the run time, also falls under a minute and reads as just
  // updated.
  const base::Duration age = now.difference(info.initialisedAt);
  // Under a minute the duration has no text of its own.
  const std::string updated =
      age < base::Duration::minutes(1)
          ? texts.weatherModelRunJustUpdated(ref)
          : texts.weatherModelRunUpdated(texts.messageTimeDifferenceBeforeNow(common::formatDurationText(context, age)),
                                         ref);
  const base::DateTime next = nextModelRunAt(info);
  const std::string clock = common::formatClockTime(common::formatContextOf(context), next.toLocal());
  // Negative once the run is overdue, so it is negated below: -20 minutes is shown as 20 minutes
  // late. Exactly zero still counts as upcoming.
  const base::Duration remaining = next.difference(now);
  const std::string due =
      remaining < base::Duration()
          ? texts.weatherModelRunOverdue(clock, common::formatDurationText(context, base::Duration() - remaining))
          : texts.weatherModelRunNext(clock, common::formatDurationText(context, remaining));
  return QString::fromStdString(updated + "\n" + due);
}

ModelFreshnessLine::ModelFreshnessLine(ModelMetadataSource source, common::TextStyle style, QWidget* parent)
    : QWidget(parent), source_(std::move(source)) {
  setObjectName("modelFreshnessLine");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  label_ = new QLabel(this);
  label_->setWordWrap(true);
  label_->setFont(style.font);
  QPalette palette = label_->palette();
  palette.setColor(QPalette::WindowText, style.color);
  label_->setPalette(palette);
  label_->hide();
  layout->addWidget(label_);
}

// isHidden looks at the label's own flag, so the text is also returned while a parent is not
// visible.
QString ModelFreshnessLine::text() const { return label_->isHidden() ? QString() : label_->text(); }

QSize ModelFreshnessLine::sizeHint() const { return label_->isHidden() ? QSize(0, 0) : QWidget::sizeHint(); }

void ModelFreshnessLine::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The messages are found through the parents, complete once shown.
  if (requested_) return;
  // Set before loading starts, so hiding and showing the widget again does not start a second
  // load.
  requested_ = true;
  showInfo(cachedModelRunInfo(source_));
  QPointer<ModelFreshnessLine> self(this);
  // The lambda captures nothing: its arguments live in the coroutine's frame, while the lambda
  // object itself is gone after this statement. The QPointer turns null if the widget is deleted
  // during the wait.
  platform::runDetached([](QPointer<ModelFreshnessLine> line, ModelMetadataSource source) -> QCoro::Task<> {
    const std::optional<ModelRunInfo> info = co_await loadModelRun(std::move(source));
    if (line) line->showInfo(info);
  }(self, source_));
}

void ModelFreshnessLine::showInfo(const std::optional<ModelRunInfo>& info) {
  // A load without a result leaves the cached lines in place.
  if (!info) return;
  label_->setText(modelFreshnessText(this, *info, forecastClockNow()));
  label_->show();
  // The size hint has just left 0 by 0, and the parent layout must be told to ask again.
  updateGeometry();
}

}  // namespace orvane::weather
