/*
 * Shows the user's rewrites of one locale and lets them be selected, discarded or submitted. The
 * button counts the pending rewrites and opens the page; the page lays out a select-all row, one
 * tile per rewrite and an action bar, all made anew by rebuild. Changes to the override store, the
 * catalogue load, the interface locale or the selection end in that one method, so these widgets
 * hold no state that must survive it. The selection is held by shared pointer, so a running
 * discard or submission keeps the one it started with.
 */
#include "translation/ui/my_translation_changes_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <map>

#include "common/widgets/controls/tool_page_controls.h"
#include "common/widgets/controls/tool_page_scaffold.h"
#include "common/widgets/dialogs/app_dialogs.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/messages/centered_message.h"
#include "platform/core/async.h"
#include "platform/ui/theme.h"
#include "translation/ui/translation_changes_actions.h"
#include "translation/ui/translation_edit_sheet.h"
#include "translation/ui/translation_status_chips.h"
#include "translation/ui/translation_view_parts.h"

namespace orvane::translation {

using platform::ui::Theme;

namespace {

constexpr int kTileSpacing = 8;

std::string idOf(const common::MessageOverrideEntry& entry) {
  return translationTextId(entry.messageNamespace, entry.key);
}

// Takes `view` off the screen now and deletes it once the event that may have
// come from inside it is over.
void discard(QWidget* view) {
  view->hide();
  view->deleteLater();
}

// The row above the list: a check box showing whether every pending rewrite
// is selected, and its label; a tap anywhere on it selects all or none.
class SelectAllRow : public QWidget {
 public:
  SelectAllRow(bool all, const QString& label, std::function<void()> onTap, QWidget* parent)
      : QWidget(parent), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("selectAll"));
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(24, 8, 16, 4);
    row->setSpacing(10);
    // Both the box and the row's own release handler lead to onTap_, so the box, the label and the
    // margins act alike.
    row->addWidget(new common::CheckToggle({.value = all, .onChanged = [this](bool) { onTap_(); }, .size = 24}, this));
    QLabel* text = common::themedLabel(label, this, 1.0, 600, QColor(), false);
    text->setObjectName(QStringLiteral("selectAllLabel"));
    row->addWidget(text, 1);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) onTap_();
  }

 private:
  std::function<void()> onTap_;
};

}  // namespace

// MyTranslationChangesButton

MyTranslationChangesButton::MyTranslationChangesButton(std::string locale,
                                                       std::shared_ptr<TranslationCatalogLoad> catalogue,
                                                       QWidget* parent)
    : QPushButton(parent), locale_(std::move(locale)), catalogue_(std::move(catalogue)) {
  setObjectName(QStringLiteral("myChanges"));
  const auto& colors = Theme::of(parent).colors();
  setFont(Theme::of(parent).font(1.0, 600));
  setCursor(Qt::PointingHandCursor);
  setStyleSheet(QStringLiteral("QPushButton{background:transparent;color:%1;border:none;border-radius:16px;"
                               "padding:6px 12px;}QPushButton:hover{background:%2;}")
                    .arg(colors.accent.name(QColor::HexArgb), colors.accentSoft.name(QColor::HexArgb)));
  updateLabel();
  revisionListener_ = common::MessageOverrideStore::instance().revision().addListener([this] { updateLabel(); });
  connect(this, &QPushButton::clicked, this, [this] {
    // Copied out of the button, so the route's builder can make the page without reading the
    // button's members.
    const std::string locale = locale_;
    const auto catalogue = catalogue_;
    platform::runDetached(common::pushPage(this, common::buildDialogRoute(this, [locale, catalogue] {
      return new MyTranslationChangesPage(locale, catalogue);
    })));
  });
}

void MyTranslationChangesButton::updateLabel() {
  const CardsTexts texts(parentWidget());
  const auto pending =
      static_cast<std::int64_t>(common::MessageOverrideStore::instance().pendingOverrideEntriesForLocale(locale_).size());
  setText(qText(pending >= 1 ? texts->translationEditorMyChangesCount(pending) : texts->translationEditorMyChanges()));
}

// TranslationChangeTile

TranslationChangeTile::TranslationChangeTile(const common::MessageOverrideEntry& entry,
                                             const TranslationCatalogEntry* catalogueEntry, const std::string& locale,
                                             bool selected, std::function<void()> onToggle, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("changeTile"));
  const CardsTexts texts(parent);
  const auto& colors = Theme::of(parent).colors();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(8, 10, 14, 10);
  row->setSpacing(6);
  // onToggle is empty for accepted entries, and calling an empty std::function throws; hiding the
  // box below keeps it from being clicked.
  auto* box = new common::CheckToggle(
      {.value = selected, .onChanged = [onToggle](bool) { onToggle(); }, .enabled = true, .size = 24}, this);
  row->addWidget(box, 0, Qt::AlignTop);
  if (onToggle) {
    box->setObjectName(QStringLiteral("selectChange"));
  } else {
    // Accepted rows keep the box's room empty, so every text lines up.
    QSizePolicy policy = box->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    box->setSizePolicy(policy);
    box->hide();
  }
  auto* column = new QVBoxLayout();
  column->setSpacing(4);
  if (entry.submitted) column->addWidget(new TranslationStatusChips(entry, this));
  // The English line is there for reference, and is left out when English is the language being
  // edited or the catalogue does not know the text.
  if (catalogueEntry != nullptr && locale != "en") {
    column->addWidget(common::themedLabel(qText(catalogueEntry->englishText), this, 0.85, 400, colors.dimText));
  }
  // An empty original means the message had no text in this locale before the rewrite, so there is
  // nothing to strike out.
  if (entry.original.empty()) {
    column->addWidget(common::themedLabel(qText(texts->translationEditorNotTranslated()), this, 0.95, 400,
                                       colors.statusCaution));
  } else {
    QLabel* before = common::themedLabel(qText(entry.original), this, 0.95, 400, colors.dimText);
    QFont struck = before->font();
    struck.setStrikeOut(true);
    before->setFont(struck);
    before->setObjectName(QStringLiteral("before"));
    column->addWidget(before);
  }
  QLabel* after = common::themedLabel(qText(entry.text), this, 1.0, 500);
  after->setObjectName(QStringLiteral("after"));
  column->addWidget(after);
  row->addLayout(column, 1);

  // catalogueEntry is null while the catalogue is loading, after it failed, or when it lacks the
  // text; the tile then shows the rewrite but does not open.
  if (catalogueEntry != nullptr) {
    setCursor(Qt::PointingHandCursor);
    // The entry is captured by value, because the pointer leads into the catalogue's list, which
    // the page may let go of when the locale changes.
    onOpen_ = [this, entry = *catalogueEntry, locale] {
      platform::runDetached(openTranslationEditSheet(this, entry, locale));
    };
  }
}

void TranslationChangeTile::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& colors = Theme::of(this).colors();
  painter.setBrush(colors.surface);
  painter.setPen(QPen(colors.border, 1));
  // The half-pixel inset keeps the 1-pixel outline inside the widget: at width 100 the path runs
  // from 0.5 to 99.5 and the pen covers 0 to 100.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

void TranslationChangeTile::mouseReleaseEvent(QMouseEvent* event) {
  if (onOpen_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) onOpen_();
}

// TranslationChangesActionBar

TranslationChangesActionBar::TranslationChangesActionBar(int selectedCount, std::function<void()> onDiscard,
                                                         std::function<void()> onSubmit, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("changesActions"));
  const CardsTexts texts(parent);
  const auto& colors = Theme::of(parent).colors();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 10, 16, 16);
  row->setSpacing(12);
  discard_ = translationFilledButton(qText(texts->translationEditorDiscardCount(selectedCount)), colors.statusBad,
                                     QColor(Qt::white), this);
  discard_->setObjectName(QStringLiteral("discardSelected"));
  submit_ = translationFilledButton(qText(texts->translationEditorSubmitCount(selectedCount)), colors.accent,
                                    colors.accentInk, this);
  submit_->setObjectName(QStringLiteral("submitSelected"));
  for (QPushButton* button : {discard_, submit_}) {
    button->setEnabled(selectedCount > 0);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    row->addWidget(button, 1);
  }
  // The bar is the context object, so the connections end with it when rebuild throws the bar
  // away.
  connect(discard_, &QPushButton::clicked, this, std::move(onDiscard));
  connect(submit_, &QPushButton::clicked, this, std::move(onSubmit));
}

// MyTranslationChangesPage

MyTranslationChangesPage::MyTranslationChangesPage(std::string locale, std::shared_ptr<TranslationCatalogLoad> catalogue,
                                                   QWidget* parent)
    : QWidget(parent),
      locale_(std::move(locale)),
      catalogue_(std::move(catalogue)),
      selection_(std::make_shared<TranslationChangesSelection>(locale_)) {
  // selection_ is made from the member locale_, as the parameter has been moved from; members are
  // initialised in declaration order, so locale_ must be declared first.
  setObjectName(QStringLiteral("myTranslationChanges"));
}

void MyTranslationChangesPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (built_) return;
  // Set before the rebuild at the end, which returns at once while the flag is false.
  built_ = true;
  // The texts come from the view tree, which the page joins when it is shown.
  const CardsTexts texts(this);
  body_ = new QWidget(this);
  bodyLayout_ = new QVBoxLayout(body_);
  bodyLayout_->setContentsMargins(0, 0, 0, 0);
  bodyLayout_->setSpacing(0);
  scaffold_ = new common::ToolPageScaffold({.title = qText(texts->translationEditorMyChanges()), .body = body_}, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scaffold_);
  revisionListener_ = common::MessageOverrideStore::instance().revision().addListener([this] { rebuild(); });
  // The load may have been started elsewhere and be finished already; the rebuild below then picks
  // up its entries without a notification.
  if (catalogue_) catalogueListener_ = catalogue_->state().addListener([this] { rebuild(); });
  localeListener_ = afterInterfaceLocaleChange(this, [this] { followLocale(); });
  rebuild();
}

void MyTranslationChangesPage::followLocale() {
  const std::string locale = CardsTexts(this).localeName();
  if (locale == locale_) return;
  locale_ = locale;
  // Running discards keep the selection they started with.
  selection_ = std::make_shared<TranslationChangesSelection>(locale_);
  // Entries belong to one locale, so a new load is started; until it ends the tiles are shown
  // without English lines and cannot be opened.
  catalogue_ = TranslationCatalogLoad::start(locale_);
  catalogueListener_ = catalogue_->state().addListener([this] { rebuild(); });
  rebuild();
}

void MyTranslationChangesPage::toggleAll() {
  selection_->toggleAll();
  // Rebuilding replaces the row that was just tapped; discard defers its deletion until the click
  // has been handled.
  rebuild();
}

void MyTranslationChangesPage::toggle(const std::string& id) {
  selection_->toggle(id);
  rebuild();
}

void MyTranslationChangesPage::discardSelected() {
  const auto selection = selection_;
  QPointer<MyTranslationChangesPage> page(this);
  // The state is passed as arguments and not captured: arguments are copied into the coroutine's
  // frame, while captures would die with this temporary lambda at the end of the statement.
  platform::runDetached([](std::shared_ptr<TranslationChangesSelection> selection,
                           QPointer<MyTranslationChangesPage> page) -> QCoro::Task<> {
    // The selection is passed by reference; the frame's shared pointer keeps it alive across the
    // await, even if followLocale has replaced the page's one.
    auto discarded = discardSelectedTranslationChanges(*selection, page);
    co_await std::move(discarded);
    // The page may have been closed during the await, in which case the QPointer is null.
    if (page) page->rebuild();
  }(selection, page));
}

void MyTranslationChangesPage::submitSelected() {
  // Copied, so that a locale change during the submission cannot swap the list. It is empty while
  // the load has not succeeded, and the submission starts all the same.
  const std::vector<TranslationCatalogEntry> catalogue =
      catalogue_ && catalogue_->state().value() == TranslationCatalogLoad::State::loaded
          ? catalogue_->entries()
          : std::vector<TranslationCatalogEntry>{};
  platform::runDetached(
      [](std::shared_ptr<TranslationChangesSelection> selection, QPointer<MyTranslationChangesPage> page,
         std::vector<TranslationCatalogEntry> catalogue) -> QCoro::Task<> {
        auto submitted = submitSelectedTranslationChanges(*selection, page, catalogue);
        co_await std::move(submitted);
      }(selection_, QPointer<MyTranslationChangesPage>(this), catalogue));
}

void MyTranslationChangesPage::rebuild() {
  if (!built_) return;
  // takeAt hands over the layout item, and deleting that leaves its widget alive, so the two are
  // disposed of separately: the item at once, the widget later.
  while (QLayoutItem* item = bodyLayout_->takeAt(0)) {
    if (item->widget() != nullptr) discard(item->widget());
    delete item;
  }
  // Cleared at once, since the widgets they point to are being deleted and the empty page below
  // returns without setting them again.
  selectAll_ = nullptr;
  actionBar_ = nullptr;
  const CardsTexts texts(this);
  scaffold_->setTitle(qText(texts->translationEditorMyChanges()));
  const std::vector<common::MessageOverrideEntry> pending = selection_->pending();
  const std::vector<common::MessageOverrideEntry> accepted = selection_->accepted();
  if (pending.empty() && accepted.empty()) {
    auto* empty = new common::CenteredMessage(qText(texts->translationEditorNoChanges()), body_);
    empty->setObjectName(QStringLiteral("noChanges"));
    bodyLayout_->addWidget(empty, 1);
    return;
  }
  // The pointers lead into catalogue_->entries() and are used just within this call; a tile copies
  // the entry it needs.
  std::map<std::string, const TranslationCatalogEntry*> byId;
  if (catalogue_ && catalogue_->state().value() == TranslationCatalogLoad::State::loaded) {
    for (const TranslationCatalogEntry& entry : catalogue_->entries()) byId.emplace(entry.id(), &entry);
  }
  const auto known = [&](const common::MessageOverrideEntry& entry) -> const TranslationCatalogEntry* {
    const auto found = byId.find(idOf(entry));
    return found == byId.end() ? nullptr : found->second;
  };
  // Counted from the pending entries, so ids deselected earlier whose entries are gone do not
  // matter. With three pending and one deselected it is 2.
  const int selectedCount = static_cast<int>(selection_->selected().size());

  if (!pending.empty()) {
    const bool all = selection_->allSelected();
    selectAll_ = new SelectAllRow(
        all, qText(all ? texts->translationEditorDeselectAll() : texts.messages().message("text_select_all")),
        [this] { toggleAll(); }, body_);
    bodyLayout_->addWidget(selectAll_);
  }

  auto* scroll = new QScrollArea(body_);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  auto* list = new QWidget(scroll);
  auto* listLayout = new QVBoxLayout(list);
  listLayout->setContentsMargins(16, 8, 16, 8);
  listLayout->setSpacing(kTileSpacing);
  for (const common::MessageOverrideEntry& entry : pending) {
    const std::string id = idOf(entry);
    listLayout->addWidget(new TranslationChangeTile(entry, known(entry), locale_, selection_->isSelected(id),
                                                    [this, id] { toggle(id); }, list));
  }
  for (const common::MessageOverrideEntry& entry : accepted) {
    // The empty callback is what marks a tile as accepted and hides its box.
    listLayout->addWidget(new TranslationChangeTile(entry, known(entry), locale_, false, {}, list));
  }
  // The stretch takes up spare height, so a few tiles stay at the top at their own size.
  listLayout->addStretch(1);
  scroll->setWidget(list);
  // setWidget turns the background fill on for its widget, so it has to be turned off afterwards.
  list->setAutoFillBackground(false);
  bodyLayout_->addWidget(scroll, 1);

  // With accepted entries alone the bar is still shown, with a count of 0 and both buttons
  // disabled.
  actionBar_ = new TranslationChangesActionBar(selectedCount, [this] { discardSelected(); },
                                               [this] { submitSelected(); }, body_);
  bodyLayout_->addWidget(actionBar_);
}

}  // namespace orvane::translation
