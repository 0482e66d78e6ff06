/*
 * Shows the translation catalogue of the interface's locale and swaps its body as the load goes
 * from loading to loaded or failed. The first show event registers the listeners and calls
 * ensureCatalogue, which starts a load and calls rebuild, which makes a new scaffold and ends in
 * showBody. A later change of the load's state calls showBody alone, so the app bar stays. The
 * query sits in the shared searchText_, handed to each new search view, so it outlives a reload.
 */
#include "translation/ui/translation_editor_page.h"

#include <QVBoxLayout>

#include "common/l10n/message_override_store.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/controls/tool_page_scaffold.h"
#include "common/widgets/messages/centered_message.h"
#include "platform/ui/theme.h"
#include "translation/translation_search_history.h"
#include "translation/ui/my_translation_changes_page.h"
#include "translation/ui/translation_search_view.h"
#include "translation/ui/translation_view_parts.h"

namespace orvane::translation {

namespace {

void discard(QWidget* view) {
  view->hide();
  view->deleteLater();
}

}  // namespace

TranslationEditorPage::TranslationEditorPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("translationEditor"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
}

void TranslationEditorPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Show events come again whenever the page is shown anew; a catalogue already set marks the
  // first opening as done.
  if (catalogue_) return;
  // The recent searches are read on the first opening, whether or not the
  // catalogue then loads.
  loadTranslationSearchHistory(TranslationSearchHistory::instance());
  localeListener_ = afterInterfaceLocaleChange(this, [this] { ensureCatalogue(); });
  // The title is a text the user may rewrite here.
  revisionListener_ = common::MessageOverrideStore::instance().revision().addListener([this] {
    if (scaffold_ != nullptr) scaffold_->setTitle(qText(CardsTexts(this)->translationEditorMenu()));
  });
  ensureCatalogue();
}

void TranslationEditorPage::ensureCatalogue() {
  const std::string locale = CardsTexts(this).localeName();
  // Locale notifications lead here too; for an unchanged locale the catalogue and its search view
  // stay.
  if (catalogue_ && catalogue_->locale() == locale) return;
  catalogue_ = TranslationCatalogLoad::start(locale);
  // showBody reads catalogue_ when it runs, so it draws the current load's state. rebuild also
  // needs catalogue_ set, so it comes last.
  catalogueListener_ = catalogue_->state().addListener([this] { showBody(); });
  rebuild();
}

void TranslationEditorPage::rebuild() {
  if (scaffold_ != nullptr) discard(scaffold_);
  const CardsTexts texts(this);
  body_ = new QWidget(this);
  auto* bodyLayout = new QVBoxLayout(body_);
  bodyLayout->setContentsMargins(0, 0, 0, 0);
  auto* button = new MyTranslationChangesButton(catalogue_->locale(), catalogue_, this);
  scaffold_ = new common::ToolPageScaffold(
      {.title = qText(texts->translationEditorMenu()),
       .body = body_,
       .actions = {button},
       .centreTitle = false,
       .titleSize = platform::ui::Theme::of(this).textSize(1.3)},
      this);
  layout()->addWidget(scaffold_);
  showBody();
}

void TranslationEditorPage::showBody() {
  QLayout* bodyLayout = body_->layout();
  // takeAt hands over the layout item but does not release its widget, so the two are disposed of
  // separately.
  while (QLayoutItem* item = bodyLayout->takeAt(0)) {
    if (item->widget() != nullptr) discard(item->widget());
    delete item;
  }
  // The old view has just been discarded; searchView() gives null unless the loaded case below
  // makes a new one.
  searchView_ = nullptr;
  switch (catalogue_->state().value()) {
    case TranslationCatalogLoad::State::loading: {
      auto* spinner = new common::LoadingSpinner(std::nullopt, 4, QColor(), body_);
      spinner->setObjectName(QStringLiteral("catalogueLoading"));
      bodyLayout->addWidget(spinner);
      bodyLayout->setAlignment(spinner, Qt::AlignCenter);
      break;
    }
    case TranslationCatalogLoad::State::failed: {
      auto* failed = new common::CenteredMessage(qText(CardsTexts(this)->translationEditorLoadFailed()), body_);
      failed->setObjectName(QStringLiteral("catalogueFailed"));
      bodyLayout->addWidget(failed);
      break;
    }
    case TranslationCatalogLoad::State::loaded:
      searchView_ = new TranslationSearchView(catalogue_->entries(), catalogue_->locale(), searchText_, body_);
      bodyLayout->addWidget(searchView_);
      break;
  }
}

}  // namespace orvane::translation
