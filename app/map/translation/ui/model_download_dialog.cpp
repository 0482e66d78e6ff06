/*
 * Asks whether to download the missing models, follows the download and reports whether it
 * finished. showModelDownloadDialog() opens the dialog with the engine's progress and cancel call
 * and waits for the route's result. The download button runs download(), which awaits the given
 * start task and then either closes with true or offers a retry; refresh() draws that state from
 * started_ and failed_. The progress view listens to the notifier by itself, apart from those
 * flags. close() is the one place that hands a result to the route.
 */
#include "map/translation/ui/model_download_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/dialogs/app_dialogs.h"
#include "platform/core/async.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"

namespace orvane::map {
namespace {

constexpr int kDialogWidth = 400;
constexpr double kMebibyte = 1048576.0;

}  // namespace

// Divides by 1048576 and keeps one decimal: 17301504 bytes give 16.5. QString::number writes a
// decimal point whatever the language.
QString megabytesText(std::int64_t bytes) { return QString::number(double(bytes) / kMebibyte, 'f', 1); }

ModelDownloadProgressView::ModelDownloadProgressView(
    platform::ValueNotifier<std::optional<DownloadProgress>>& progress, const QWidget* textContext, QWidget* parent)
    : QWidget(parent), progress_(progress), textContext_(textContext), bar_(new QProgressBar(this)), line_(common::themedLabel({}, this, 0.9)) {
  setObjectName("modelDownloadProgress");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 12, 0, 0);
  column->setSpacing(6);
  bar_->setTextVisible(false);
  bar_->setFixedHeight(6);
  column->addWidget(bar_);
  column->addWidget(line_);
  listener_ = progress_.addListener([this] { refresh(); });
  refresh();
}

// Scales the share to 0..1000, since QProgressBar counts in int: 25 of 100 bytes gives 250. The
// clamp holds the bar at its end if more than the total arrives; a total below 1 shows as busy,
// which also avoids dividing by zero.
void ModelDownloadProgressView::refresh() {
  const auto& value = progress_.value();
  if (value && value->total >= 1) {
    bar_->setRange(0, 1000);
    bar_->setValue(int(std::clamp(double(value->received) / double(value->total), 0.0, 1.0) * 1000));
  } else {
    bar_->setRange(0, 0);  // indeterminate
  }
  line_->setVisible(value.has_value());
  if (value) {
    line_->setText(common::viewMessage(textContext_ ? textContext_.data() : this, "community_translation_download_progress",
                                       {{"completed", megabytesText(value->received).toStdString()},
                                        {"total", megabytesText(value->total).toStdString()}}));
  }
}

// Builds each widget once, the failure line and progress view included; later changes go through
// refresh(), which shows, hides and relabels them.
ModelDownloadDialog::ModelDownloadDialog(std::vector<QString> legLabels, std::int64_t missingBytes,
                                         platform::ValueNotifier<std::optional<DownloadProgress>>& progress,
                                         std::function<QCoro::Task<>()> start, std::function<void()> cancel,
                                         const QWidget* textContext)
    : start_(std::move(start)), cancel_(std::move(cancel)), textContext_(textContext) {
  setObjectName("modelDownloadDialog");
  setMinimumWidth(kDialogWidth);
  const auto& colors = platform::ui::Theme::application().colors();
  // Drawn on the dialog's own surface: its texts are light.
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, colors.surface);
  setPalette(palette);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 22, 24, 16);
  column->setSpacing(0);
  column->addWidget(common::themedLabel(common::viewMessage(texts(), "community_translation_download_title"), this, 1.2, 700));
  column->addSpacing(12);
  if (legLabels.size() > 1) {
    column->addWidget(common::themedLabel(common::viewMessage(texts(), "community_translation_download_via_english"), this));
    column->addSpacing(12);
  }
  for (const QString& label : legLabels) {
    auto* leg = common::themedLabel(label, this, 1.0, 600);
    leg->setObjectName("modelDownloadLeg");
    column->addWidget(leg);
  }
  column->addSpacing(12);
  column->addWidget(common::themedLabel(
      common::viewMessage(texts(), "community_translation_download_size", {{"size", megabytesText(missingBytes).toStdString()}}),
      this));
  column->addSpacing(8);
  column->addWidget(common::themedLabel(common::viewMessage(texts(), "community_translation_download_wifi"), this, 1.0, 400,
                                        colors.dimText));
  progressView_ = new ModelDownloadProgressView(progress, textContext, this);
  column->addWidget(progressView_);
  column->addSpacing(12);
  failure_ = common::themedLabel(common::viewMessage(texts(), "community_translation_download_failed"), this, 1.0, 400,
                                 colors.statusBad);
  failure_->setObjectName("modelDownloadFailed");
  column->addWidget(failure_);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  auto* cancelButton = new QPushButton(common::viewMessage(texts(), "action_cancel"), this);
  cancelButton->setObjectName("cancel");
  cancelButton->setFlat(true);
  download_ = new QPushButton(this);
  download_->setObjectName("download");
  download_->setFlat(true);
  connect(cancelButton, &QPushButton::clicked, this, [this] {
    // Runs whether or not a download has begun. It comes before close(), which may end this
    // dialog's life.
    if (cancel_) cancel_();
    close(false);
  });
  connect(download_, &QPushButton::clicked, this, [this] { platform::runDetached(download()); });
  buttons->addWidget(cancelButton);
  buttons->addWidget(download_);
  column->addSpacing(8);
  column->addLayout(buttons);
  refresh();
}

// Idle shows neither extra line and offers the download; running shows progress and disables the
// button; failed shows the error and turns the button into a retry.
void ModelDownloadDialog::refresh() {
  progressView_->setVisible(started_);
  failure_->setVisible(failed_);
  download_->setText(common::viewMessage(texts(), failed_ ? "action_retry" : "text_download"));
  download_->setEnabled(!started_);
}

// started_ disables the button through refresh(), so a second click cannot begin another run
// meanwhile. After a failure both flags flip, which enables the button again as a retry.
QCoro::Task<> ModelDownloadDialog::download() {
  QPointer<ModelDownloadDialog> self(this);
  started_ = true;
  failed_ = false;
  refresh();
  bool ok = true;
  try {
    co_await start_();
  } catch (const std::exception& error) {
    // The dialog shows that it failed and offers a retry; the reason stays in the log.
    platform::logLine(std::string("[translation] model download: ") + error.what());
    ok = false;
  }
  // The dialog may have been destroyed during the wait, for example after a cancel, so no member
  // is touched before this test.
  if (!self) co_return;
  if (ok) {
    close(true);
    co_return;
  }
  failed_ = true;
  started_ = false;
  refresh();
}

void ModelDownloadDialog::close(bool downloaded) {
  platform::ui::Route* route = platform::ui::Route::of(this);
  // The route can be gone or inactive already, for instance when cancel closed it just before the
  // download ended; then there is nothing to remove.
  if (route != nullptr && route->isActive()) route->navigator()->removeRoute(*route, downloaded);
}

// Splits at the first colon: de:en gives de and en. A key with no colon counts wholly as the
// source, and languageName is then asked about an empty target code.
QString modelLegLabel(const QWidget* context, const std::string& pairKey,
                      const std::function<QString(const std::string& code)>& languageName) {
  const auto colon = pairKey.find(':');
  const std::string source = pairKey.substr(0, colon);
  const std::string target = colon == std::string::npos ? std::string() : pairKey.substr(colon + 1);
  return common::viewMessage(context, "community_translation_language_direction",
                             {{"source", languageName(source).toStdString()}, {"target", languageName(target).toStdString()}});
}

QCoro::Task<bool> showModelDownloadDialog(QWidget* context, std::vector<QString> legLabels, std::int64_t missingBytes,
                                          OfflineTranslationEngine& engine, std::function<QCoro::Task<>()> start) {
  // The engine is captured by reference and must outlive the dialog.
  auto shown = common::showAdaptiveDialog(
      [labels = std::move(legLabels), missingBytes, &engine, start = std::move(start), context] {
        return new ModelDownloadDialog(labels, missingBytes, engine.progress(), start,
                                       [&engine] { engine.store().cancelDownloads(); }, context);
      },
      context, false);
  const nlohmann::json result = co_await std::move(shown);
  // Only close(true) leads to true; a result that is not a boolean, on which get<bool>() would
  // throw, counts as not downloaded.
  co_return result.is_boolean() && result.get<bool>();
}

}  // namespace orvane::map
