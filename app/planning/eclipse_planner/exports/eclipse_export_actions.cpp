/*
 * Runs the planner's exports as coroutines: each builds its files, hands them to share and reports
 * an exception through reportFailure. The page is held in a QPointer because it can be destroyed
 * while a coroutine is suspended, so a null page has to be expected after a co_await. Plans and
 * texts are taken by value so that they live as long as the coroutine. The card export also shows
 * an ImageExportProgress sheet, fed through a shared notifier that the renderer's callback
 * updates.
 */
#include "planning/eclipse_planner/exports/eclipse_export_actions.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/messages/snack_messages.h"
#include "common/widgets/sheets/result_sheet.h"
#include "planning/eclipse_planner/exports/eclipse_exposure_export.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"
#include "platform/services/share_sheet.h"

namespace orvane::planning {

namespace {

constexpr std::chrono::milliseconds kMessageDuration{4000};

// The failure is logged even when the page is gone; only the message needs the page. A catch
// handler cannot contain co_await, so this has to stay a plain function.
void reportFailure(const QPointer<const QWidget>& page, std::exception_ptr error) {
  platform::logLine("[eclipse exports] export failed: " + platform::describeError(error));
  if (page) common::showSnackMessage(page, common::viewMessage(page, "eclipse_exposure_export_failed"), {}, kMessageDuration);
}

QCoro::Task<> share(QPointer<const QWidget> page, std::vector<ExportFile> files) {
  const QString title = common::viewMessage(page, "text_auto_shoot");
  auto sharing = shareExportFiles(page, title, std::move(files));
  // No haptic follows when sharing reports false; an exception passes on to the calling export,
  // which reports it.
  if (co_await sharing) platform::services::playHaptic(platform::services::HapticKind::success);
}

}  // namespace

QCoro::Task<> exportExposureCsv(const QWidget* context, EclipseExportPlan plan, bool raw) {
  const QPointer<const QWidget> page(context);
  try {
    // The readable file carries a byte-order mark so that spreadsheets read it as UTF-8.
    const std::string bytes = csvBytes(buildExposureCsv(plan, raw), !raw);
    co_await share(page, {{QString::fromStdString(exposureCsvFileName(plan, raw)), QStringLiteral("text/csv"),
                           QByteArray::fromStdString(bytes)}});
  } catch (...) {
    reportFailure(page, std::current_exception());
  }
}

QCoro::Task<> exportScheduleCsv(const QWidget* context, EclipseExportPlan plan, double frameMegabytes) {
  const QPointer<const QWidget> page(context);
  if (plan.shots.empty()) {
    if (page) common::showSnackMessage(page, common::viewMessage(page, "eclipse_schedule_empty"), {}, kMessageDuration);
    co_return;
  }
  try {
    const int count = static_cast<int>(plan.shots.size());
    auto asking = scheduleExportDialog(page, count, frameMegabytes * count);
    // The answer can be no, or the page can be destroyed while the dialog is up; both end the
    // export without a message.
    if (!co_await asking || !page) co_return;
    co_await share(page, {{QString::fromStdString(scheduleCsvFileName(plan)), QStringLiteral("text/csv"),
                           QByteArray::fromStdString(buildScheduleCsv(plan.shots))}});
  } catch (...) {
    reportFailure(page, std::current_exception());
  }
}

QCoro::Task<> exportExposureCards(const QWidget* context, EclipseExportPlan plan, ExposureCardTexts texts,
                                  CardRowPicture picture) {
  const QPointer<const QWidget> page(context);
  auto progress = std::make_shared<platform::ValueNotifier<std::pair<int, int>>>(std::pair{0, 0});
  // Both the success and the failure path close the sheet; only the first
  // does. A sheet built after that closes itself at once.
  struct SheetState {
    QPointer<ImageExportProgress> sheet;
    bool open = true;
  };
  // Shared, because the sheet's builder may still need it after this coroutine has finished.
  auto state = std::make_shared<SheetState>();
  const auto closeSheet = [state] {
    if (!state->open) return;
    state->open = false;
    if (state->sheet) common::closeSheetOrPop(state->sheet);
  };
  try {
    // Only the export closes it: a tap outside would leave the work running unseen.
    platform::runDetached(common::showAdaptiveSheet(
        page,
        [progress, state, page] {
          // The page is the source of the texts here, not the Qt parent.
          auto* content = new ImageExportProgress(progress, page);
          state->sheet = content;
          // The timer lets the builder return its widget before the close runs. With content as
          // its context object, it does not fire once that widget is destroyed.
          if (!state->open) QTimer::singleShot(0, content, [content] { common::closeSheetOrPop(content); });
          return content;
        },
        /*scrollControlled=*/true, /*maxWidth=*/std::nullopt, /*dismissible=*/false));
    const std::vector<double> altitudes = bodyAltitudes(plan);
    std::vector<ExposureCardRow> rows =
        exposureCardRows(plan.rows, altitudes, plan.changes, plan.bracketsOn, plan.bracketShots);
    // Colours are read before the coroutine waits for the renderer; without a page the default
    // colours are used.
    const platform::ui::ThemeColors colors = page ? platform::ui::Theme::of(page).colors() : platform::ui::ThemeColors{};
    auto rendering = renderExposureCards(std::move(rows), std::move(texts), colors, std::move(picture),
                                         [progress](int done, int total) { progress->setValue({done, total}); });
    const std::vector<QByteArray> cards = co_await rendering;
    // The progress sheet is closed before the share step starts.
    closeSheet();
    // With no cards or no page left, the export ends without sharing and without a message.
    if (cards.empty() || !page) co_return;
    std::vector<ExportFile> files;
    const int count = static_cast<int>(cards.size());
    for (int i = 0; i < count; ++i) {
      files.push_back({QString::fromStdString(exposureImageFileName(plan, i, count)), QStringLiteral("image/png"),
                       cards[static_cast<std::size_t>(i)]});
    }
    co_await share(page, std::move(files));
  } catch (...) {
    // A failure in share arrives here with the sheet already closed; the open flag makes this
    // second call do nothing.
    closeSheet();
    reportFailure(page, std::current_exception());
  }
}

ImageExportProgress::ImageExportProgress(std::shared_ptr<platform::ValueNotifier<std::pair<int, int>>> progress,
                                         const QObject* texts, QWidget* parent)
    : QWidget(parent), progress_(std::move(progress)), texts_(texts) {
  setObjectName(QStringLiteral("imageExportProgress"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 20, 24, 24);
  label_ = new QLabel(this);
  bar_ = new QProgressBar(this);
  bar_->setTextVisible(false);
  column->addWidget(label_);
  column->addWidget(bar_);
  // The label and bar must exist before this point, since refresh uses both. listener_ is declared
  // after progress_, so it is destroyed before this widget's hold on the notifier is released.
  listener_ = progress_->addListener([this] { refresh(); });
  refresh();
}

QString ImageExportProgress::text() const { return label_->text(); }

// Runs once from the constructor and then as the notifier's listener. With 4 images, done = 0
// names image 1 and done = 4 still names image 4, since the number shown stops at the total.
void ImageExportProgress::refresh() {
  const auto [done, total] = progress_->value();
  // The text names the image being drawn: the one after those done.
  const int drawing = done < total ? done + 1 : total;
  // Once the text source is destroyed, the label keeps its last text while the bar goes on.
  if (texts_) {
    label_->setText(total > 0 ? common::viewMessage(texts_, "eclipse_exposure_export_progress",
                                                    {{"done", std::int64_t{drawing}}, {"total", std::int64_t{total}}})
                              : common::viewMessage(texts_, "eclipse_exposure_export_png"));
  }
  // Without a total yet the bar moves on its own.
  bar_->setRange(0, std::max(total, 0));
  // A range of 0 to 0 is Qt's busy state, so the value stays 0 until there is a total.
  bar_->setValue(total > 0 ? done : 0);
}

}  // namespace orvane::planning
