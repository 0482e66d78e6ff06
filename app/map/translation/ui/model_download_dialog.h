#pragma once

#include <qcoro/qcorotask.h>

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "map/translation/offline_translation_engine.h"
#include "platform/core/listenable.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace orvane::map {

// The progress bar and its line: indeterminate before the first report.
class ModelDownloadProgressView : public QWidget {
 public:
  // Texts come from `textContext`'s messages (the dialog is built before it is placed).
  ModelDownloadProgressView(platform::ValueNotifier<std::optional<DownloadProgress>>& progress,
                            const QWidget* textContext, QWidget* parent);

 private:
  void refresh();
  platform::ValueNotifier<std::optional<DownloadProgress>>& progress_;
  QPointer<const QWidget> textContext_;
  QProgressBar* bar_;
  QLabel* line_;
  platform::ListenerHandle listener_;
};

// Asks whether to download the models a translation needs, shows the progress
// and offers a retry after a failure.
class ModelDownloadDialog : public QWidget {
 public:
  ModelDownloadDialog(std::vector<QString> legLabels, std::int64_t missingBytes,
                      platform::ValueNotifier<std::optional<DownloadProgress>>& progress,
                      std::function<QCoro::Task<>()> start, std::function<void()> cancel, const QWidget* textContext);

 private:
  QCoro::Task<> download();
  void close(bool downloaded);
  void refresh();
  const QWidget* texts() const { return textContext_ ? textContext_.data() : this; }

  std::function<QCoro::Task<>()> start_;
  std::function<void()> cancel_;
  QPointer<const QWidget> textContext_;
  bool started_ = false;
  bool failed_ = false;
  ModelDownloadProgressView* progressView_;
  QLabel* failure_;
  QPushButton* download_;
};

// The label of a leg "de:en": the two language names by `languageName`.
QString modelLegLabel(const QWidget* context, const std::string& pairKey,
                      const std::function<QString(const std::string& code)>& languageName);

// Shows the dialog over `context`; true once the download finished, false
// when the user cancelled or closed it.
QCoro::Task<bool> showModelDownloadDialog(QWidget* context, std::vector<QString> legLabels, std::int64_t missingBytes,
                                          OfflineTranslationEngine& engine, std::function<QCoro::Task<>()> start);

// Sizes in MB with one decimal, as the dialog writes them.
QString megabytesText(std::int64_t bytes);

}  // namespace orvane::map
