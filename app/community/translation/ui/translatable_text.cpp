/*
 * Shows one text through the board's builder and swaps in its translation once that arrives. A
 * change of text, language or switch leads to restartTextTranslation, which numbers a request and
 * runs it as a detached coroutine; the answer comes back through answered, which drops outdated
 * numbers and rebuilds. rebuild derives all child widgets from hasRequest_, result_ and
 * showOriginal_, so these must be set before it runs. No request can start until event has found a
 * localization scope, because the target language is unset until then.
 */
#include "community/translation/ui/translatable_text.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "map/translation/offline_enabled_scope.h"
#include "platform/core/async.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"

namespace orvane::community {
namespace {

// The controls' and the preparing line's size, against the body text's.
constexpr double kControlTextFactor = 0.85;

// A free coroutine: the view may go while the service works.
QCoro::Task<> awaitAnswer(QPointer<TranslatableText> view, std::uint64_t request,
                          QCoro::Task<TranslationResult> running,
                          std::function<void(TranslatableText&, std::uint64_t, TranslationResult)> deliver) {
  // The QPointer is tested only after the wait, because the view may be destroyed while the
  // coroutine is suspended. All parameters are taken by value so that they live in the coroutine's
  // own frame.
  TranslationResult result = co_await std::move(running);
  if (view) deliver(*view, request, std::move(result));
}

// The button is made without a parent; adding it to the column gives it one. `context` only
// supplies the theme.
QPushButton* controlButton(const QString& label, const char* name, const QWidget* context) {
  auto* button = new QPushButton(label);
  button->setObjectName(QString::fromLatin1(name));
  button->setFlat(true);
  button->setCursor(Qt::PointingHandCursor);
  const platform::ui::Theme& theme = platform::ui::Theme::of(context);
  button->setFont(theme.font(kControlTextFactor, 600));
  button->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 4px 0; text-align: left; }")
                            .arg(theme.colors().accent.name(QColor::HexArgb)));
  return button;
}

}  // namespace

TranslatableText::TranslatableText(TranslationService& service, QString text, Builder builder, QWidget* parent)
    : QWidget(parent), service_(service), text_(std::move(text)), builder_(std::move(builder)) {
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  column_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  QPointer<TranslatableText> self(this);
  // Before placement a switch needs no reaction, since placing the view starts the request with
  // the value current then.
  enabledListener_ = service_.enabled().addListener([self] {
    if (!self || !self->placed_) return;
    self->restartTextTranslation(true);
    self->rebuild();
  });
  // hasRequest_ is still false here, so this shows the plain text without controls until the view
  // is placed.
  rebuild();
}

TranslatableText::~TranslatableText() = default;

// Polish may come before the view sits under a localization scope; placed_ then stays false and a
// later Show tries again. Once set, it keeps the offline listener from being attached twice.
bool TranslatableText::event(QEvent* event) {
  const QEvent::Type type = event->type();
  if (!placed_ && (type == QEvent::Polish || type == QEvent::Show) &&
      common::LocalizationScope::nearest(this) != nullptr) {
    placed_ = true;
    if (auto* scope = platform::ui::findScope<map::OfflineEnabledScope>(this); scope != nullptr && scope->enabled) {
      QPointer<TranslatableText> self(this);
      offlineListener_ = scope->enabled->addListener([self] {
        if (self) self->refreshTranslationOnDependencies();
      });
    }
    refreshTranslationOnDependencies();
  } else if (placed_ && type == QEvent::LanguageChange) {
    refreshTranslationOnDependencies();
  }
  return QWidget::event(event);
}

void TranslatableText::refreshTranslationOnDependencies() {
  std::string tag = common::appMessagesOf(this)->localeName();
  // Turns a locale name such as "pt_BR" into the tag form "pt-BR" for the service.
  std::replace(tag.begin(), tag.end(), '_', '-');
  const auto* scope = platform::ui::findScope<map::OfflineEnabledScope>(this);
  const int mark = scope != nullptr && scope->enabled != nullptr && scope->enabled->value() ? 1 : 0;
  // A repeated event with nothing changed must not discard the answer or the reader's choice of
  // the original. On the first call targetLanguage_ is empty, so the comparison fails and the
  // request goes ahead.
  if (targetLanguage_ == tag && offlineEnabledMark_ == mark) return;
  targetLanguage_ = std::move(tag);
  offlineEnabledMark_ = mark;
  // Switching the engine on retries pairs whose models failed lately.
  restartTextTranslation(mark == 1);
  rebuild();
}

void TranslatableText::setText(QString text) {
  if (text == text_) return;
  text_ = std::move(text);
  // An unplaced view only stores the text; placement then asks for the latest one.
  if (placed_) restartTextTranslation(false);
  rebuild();
}

void TranslatableText::restartTextTranslation(bool force) {
  showOriginal_ = false;
  // The number rises even when no new request follows. If request 3 is running and the service
  // gets disabled, request_ becomes 4 and the late answer 3 is dropped.
  ++request_;
  result_.reset();
  hasRequest_ = service_.enabled().value() && targetLanguage_ && service_.supportsTarget(*targetLanguage_);
  if (!hasRequest_) return;
  // The lambda is written inside the member function so that it may call the private answered,
  // which the free coroutine cannot.
  platform::runDetached(awaitAnswer(QPointer<TranslatableText>(this), request_,
                                    service_.translateCommunityText(text_.toStdString(), *targetLanguage_, force),
                                    [](TranslatableText& view, std::uint64_t request, TranslationResult result) {
                                      view.answered(request, std::move(result));
                                    }));
}

void TranslatableText::answered(std::uint64_t request, TranslationResult result) {
  // An answer to an older request never shows.
  if (request != request_ || !hasRequest_) return;
  result_ = std::move(result);
  rebuild();
}

void TranslatableText::rebuild() {
  // takeAt passes ownership of the layout item but not of its widget, so the two are disposed of
  // separately. Deletion of the widget waits for the event loop, and hiding it keeps the old view
  // from showing beside the new one until then.
  while (QLayoutItem* item = column_->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      // A pressed button rebuilds the view from its own click handler.
      widget->hide();
      widget->deleteLater();
    }
    delete item;
  }
  // Cleared so that the accessors never return a widget already queued for deletion.
  toggle_ = nullptr;
  retry_ = nullptr;
  preparing_ = nullptr;

  // A blank text gets neither a preparing line nor a control, even while a request for it is
  // running.
  if (!hasRequest_ || text_.trimmed().isEmpty()) {
    textView_ = builder_(text_);
    column_->addWidget(textView_);
    return;
  }
  const bool translated = result_ && result_->status == CommunityTranslationStatus::translated;
  const QString shown = translated && !showOriginal_ ? QString::fromStdString(result_->text) : text_;
  textView_ = builder_(shown);
  column_->addWidget(textView_);

  // No result yet means preparing, a translated one gets the toggle and a failed one the retry
  // button. The remaining status, original, shows the text alone.
  if (!result_) {
    preparing_ = new QLabel(common::viewMessage(this, "community_translation_preparing"));
    preparing_->setObjectName(QStringLiteral("translationPreparing"));
    const platform::ui::Theme& theme = platform::ui::Theme::of(this);
    preparing_->setFont(theme.font(kControlTextFactor));
    preparing_->setStyleSheet(QStringLiteral("color: %1;").arg(theme.colors().dimText.name(QColor::HexArgb)));
    column_->addWidget(preparing_);
  } else if (translated) {
    toggle_ = controlButton(
        common::viewMessage(this, showOriginal_ ? "community_translation_show" : "community_translation_original"),
        "translationToggle", this);
    // Toggling keeps result_, so switching back and forth asks the service nothing.
    connect(toggle_, &QPushButton::clicked, this, [this] {
      showOriginal_ = !showOriginal_;
      rebuild();
    });
    column_->addWidget(toggle_, 0, Qt::AlignLeft);
  } else if (result_->status == CommunityTranslationStatus::failed) {
    retry_ = controlButton(common::viewMessage(this, service_.providerId() == "google"
                                                         ? "community_translation_retry"
                                                         : "community_translation_retry_offline"),
                           "translationRetry", this);
    connect(retry_, &QPushButton::clicked, this, [this] {
      restartTextTranslation(true);
      rebuild();
    });
    column_->addWidget(retry_, 0, Qt::AlignLeft);
  }
}

}  // namespace orvane::community
