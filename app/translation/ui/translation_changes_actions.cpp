/*
 * Carries out the two things a user can do with selected rewrites: drop them from the override
 * store after a confirmation dialog, or bundle them into a session for the feedback port. Both
 * coroutines stop early when nothing is selected. The dialog's buttons remove its route with a
 * bool, and the confirming coroutine reads that bool back from the route's JSON result.
 */
#include "translation/ui/translation_changes_actions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/l10n/app_locales.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/dialogs/app_dialogs.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"
#include "translation/ports.h"
#include "translation/translation_editor_config.h"
#include "translation/ui/translation_view_parts.h"

namespace orvane::translation {

using platform::ui::Theme;

namespace {

constexpr int kDialogWidth = 380;

// Closes the dialog that `view` stands in with `answer`.
void answer(QWidget* view, bool yes) {
  platform::ui::Route* route = platform::ui::Route::of(view);
  // Without a route, or once the route is no longer active, a click does nothing, so a late second
  // click cannot remove it twice.
  if (route != nullptr && route->isActive()) route->navigator()->removeRoute(*route, yes);
}

QWidget* discardDialog(const std::shared_ptr<const common::AppLocalizations>& messages, int count) {
  const l10n::cards::Messages texts(*messages);
  const auto& colors = Theme::application().colors();
  auto* page = new QWidget();
  page->setObjectName(QStringLiteral("discardDialog"));
  page->setMinimumWidth(kDialogWidth);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(24, 22, 24, 16);
  column->setSpacing(12);
  column->addWidget(common::themedLabel(qText(texts.translationEditorDiscardSelectedTitle()), page, 1.2, 700));
  column->addWidget(common::themedLabel(qText(texts.translationEditorDiscardSelectedBody(count)), page, 1.0, 400,
                                     colors.dimText));
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  QPushButton* cancel = translationTextButton(qText(messages->message("action_cancel")), page);
  cancel->setObjectName(QStringLiteral("cancel"));
  QPushButton* discard = translationFilledButton(qText(texts.translationEditorDiscardCount(count)), colors.statusBad,
                                                 QColor(Qt::white), page);
  discard->setObjectName(QStringLiteral("discard"));
  QObject::connect(cancel, &QPushButton::clicked, page, [page] { answer(page, false); });
  QObject::connect(discard, &QPushButton::clicked, page, [page] { answer(page, true); });
  buttons->addWidget(cancel);
  buttons->addWidget(discard);
  column->addSpacing(8);
  column->addLayout(buttons);
  return page;
}

}  // namespace

QCoro::Task<bool> confirmDiscardTranslationChanges(QWidget* context, int count) {
  auto messages = common::appLocalizationsOf(context);
  // The lambda holds its own share of the messages, so the texts stay alive for as long as the
  // dialog may still be built from them.
  auto shown = common::showAdaptiveDialog([messages, count] { return discardDialog(messages, count); }, context);
  const nlohmann::json result = co_await std::move(shown);
  // Anything but a JSON true counts as no. The type is tested first because get<bool>() throws on
  // a value of another type, such as null.
  co_return result.is_boolean() && result.get<bool>();
}

QCoro::Task<> discardSelectedTranslationChanges(TranslationChangesSelection& selection, QWidget* context) {
  // The entries are copied before the dialog opens, so the number asked about is the number
  // removed, and forget() below can change the selection without disturbing the loop.
  const std::vector<common::MessageOverrideEntry> selected = selection.selected();
  if (selected.empty()) co_return;
  auto asked = confirmDiscardTranslationChanges(context, static_cast<int>(selected.size()));
  if (!co_await std::move(asked)) co_return;
  auto& store = common::MessageOverrideStore::instance();
  for (const common::MessageOverrideEntry& entry : selected) {
    store.removeOverride(entry.messageNamespace, entry.locale, entry.key);
    // The selection identifies a rewrite by namespace and key, without the locale that the store
    // call above needs.
    selection.forget(translationTextId(entry.messageNamespace, entry.key));
  }
}

QCoro::Task<> submitSelectedTranslationChanges(const TranslationChangesSelection& selection, QWidget* context,
                                               const std::vector<TranslationCatalogEntry>& catalogue) {
  const std::optional<TranslationEditorConfig>& config = translationEditorConfigHook();
  const TranslationFeedbackPort& feedback = translationFeedbackPort.get();
  // The configuration is only tested for presence here; the session itself goes through the
  // feedback port.
  if (!config || !feedback.submitSession) co_return;
  TranslationEditSession session;
  session.changes = selection.selected();
  if (session.changes.empty()) co_return;
  session.locale = selection.locale();
  session.languageName =
      common::nativeLanguageName(common::parseLocaleName(common::appLocalizationsOf(context)->localeName()));
  // The whole catalogue goes in, not just the changed texts. If two entries share an id, the later
  // one's English text wins.
  for (const TranslationCatalogEntry& entry : catalogue) session.englishById.insert_or_assign(entry.id(), entry.englishText);
  auto submitted = feedback.submitSession(context, std::move(session));
  // Nothing after this point reads `selection` or `catalogue`; the session already carries its own
  // data.
  co_await std::move(submitted);
}

}  // namespace orvane::translation
