#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "community/translation/translation_service.h"
#include "platform/core/listener_handle.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace orvane::community {

// One community text (a post or reply body) in the interface language when
// the translation service can translate it, with a control under it to show
// the original wording again or to retry a failed translation, and a
// "preparing" line while the translation runs. The board decides how the
// text looks: `builder` turns the chosen string into its view. A request
// starts when the view is first placed, and again when the text, the
// interface language, the offline engine's switch (the OfflineEnabledScope
// above the view) or the service's enabled value changes; an older request's
// answer never shows. UI thread only.
class TranslatableText : public QWidget {
  Q_OBJECT

 public:
  using Builder = std::function<QWidget*(const QString& text)>;

  TranslatableText(TranslationService& service, QString text, Builder builder, QWidget* parent = nullptr);
  ~TranslatableText() override;

  const QString& text() const { return text_; }
  // A new text from the board: an equal text keeps the current request.
  void setText(QString text);

  // Asks the service for the current text, unless it is disabled or does not
  // translate into the view's language; `force` retries a pair that failed
  // lately. Shows the outcome when it arrives; does not rebuild by itself.
  void restartTextTranslation(bool force = false);

  // For tests: whether a request is current, its answer once known, and
  // whether the user chose the original wording.
  bool hasRequest() const { return hasRequest_; }
  const std::optional<TranslationResult>& result() const { return result_; }
  bool showsOriginal() const { return showOriginal_; }
  // The parts shown now (null when absent).
  QWidget* textView() const { return textView_; }
  QPushButton* toggleButton() const { return toggle_; }
  QPushButton* retryButton() const { return retry_; }
  QLabel* preparingLine() const { return preparing_; }

 protected:
  bool event(QEvent* event) override;

 private:
  void refreshTranslationOnDependencies();
  void rebuild();
  void answered(std::uint64_t request, TranslationResult result);

  TranslationService& service_;
  QString text_;
  Builder builder_;
  QVBoxLayout* column_ = nullptr;
  platform::ListenerHandle enabledListener_;
  platform::ListenerHandle offlineListener_;
  bool placed_ = false;
  std::optional<std::string> targetLanguage_;
  int offlineEnabledMark_ = 0;
  bool hasRequest_ = false;
  std::uint64_t request_ = 0;
  std::optional<TranslationResult> result_;
  bool showOriginal_ = false;
  QWidget* textView_ = nullptr;
  QPushButton* toggle_ = nullptr;
  QPushButton* retry_ = nullptr;
  QLabel* preparing_ = nullptr;
};

}  // namespace orvane::community
