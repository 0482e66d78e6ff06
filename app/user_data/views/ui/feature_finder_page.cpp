/*
 * Shows the searchable feature guide and keeps it in step with the query, the chosen section, the
 * account and the language. The constructor makes only an empty layout; event() calls build() once
 * the messages can be reached, and search_ being set marks the page as built. From then on every
 * change ends in rebuildBody(), which reloads the guide if the locale differs, filters it and
 * makes new chips and cards or a message. Pointers from chips() and message() are therefore good
 * only until the next rebuild.
 */
#include "user_data/views/ui/feature_finder_page.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <stdexcept>

#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/feature_finder_search_field.h"
#include "common/widgets/controls/tool_page_scaffold.h"
#include "platform/core/log.h"
#include "platform/ui/theme.h"
#include "user_data/account/account_service.h"
#include "user_data/views/feature_guide_loader.h"
#include "user_data/views/ports.h"
#include "user_data/views/ui/feature_finder_cards.h"

namespace orvane::user_data {

namespace {

constexpr int kMaxContentWidth = 980;

QString trimmedText(const QString& text) { return text.trimmed(); }

}  // namespace

// The account is kept by reference and must outlive the page.
FeatureFinderPage::FeatureFinderPage(AccountService& account, QWidget* parent) : QWidget(parent), account_(account) {
  setObjectName(QStringLiteral("featureFinderPage"));
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);
}

bool FeatureFinderPage::event(QEvent* event) {
  // The texts come from the messages above the page, there once it is placed.
  const QEvent::Type type = event->type();
  if (search_ == nullptr && (type == QEvent::Polish || type == QEvent::Show || type == QEvent::ParentChange) &&
      common::LocalizationScope::nearest(this) != nullptr) {
    build();
  }
  return QWidget::event(event);
}

void FeatureFinderPage::build() {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const QString remembered = QString::fromStdString(rememberedFeatureQuery());
  // Only the filter gets the trimmed text. The field keeps what was typed: with "moon " in it, the
  // query is "moon".
  query_ = trimmedText(remembered).toStdString();

  auto* content = new QWidget(this);
  auto* centring = new QHBoxLayout(content);
  centring->setContentsMargins(0, 0, 0, 0);
  auto* columnBox = new QWidget(content);
  columnBox->setMaximumWidth(kMaxContentWidth);
  centring->addStretch(0);
  centring->addWidget(columnBox, 1);
  centring->addStretch(0);
  auto* column = new QVBoxLayout(columnBox);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* intro = new QLabel(common::viewMessage(this, "pro_migration_intro"), columnBox);
  intro->setObjectName(QStringLiteral("featureFinderIntro"));
  intro->setWordWrap(true);
  intro->setContentsMargins(18, 4, 18, 10);
  intro->setStyleSheet(QStringLiteral("color:%1;").arg(theme.colors().dimText.name(QColor::HexArgb)));
  column->addWidget(intro);

  auto* header = new QWidget(columnBox);
  auto* headerColumn = new QVBoxLayout(header);
  headerColumn->setContentsMargins(18, 0, 18, 10);
  headerColumn->setSpacing(10);
  search_ = new common::FeatureFinderSearchField(
      common::viewMessage(this, "pro_migration_search_hint"),
      [this](const QString& text) {
        // Text that the page sets itself must not count as typing or start a rebuild, so setText()
        // is wrapped in restoring_ below.
        if (restoring_) return;
        typed_ = true;
        query_ = trimmedText(text).toStdString();
        rebuildBody();
      },
      header);
  restoring_ = true;
  search_->setText(remembered);
  restoring_ = false;
  headerColumn->addWidget(search_);
  column->addWidget(header);
  // Despite its name this is the column of the search field, not that of body_: rebuildBody() adds
  // the chips here, so they stay in place while the cards scroll.
  bodyLayout_ = headerColumn;

  body_ = new QWidget(columnBox);
  body_->setObjectName(QStringLiteral("featureFinderBody"));
  auto* bodyColumn = new QVBoxLayout(body_);
  bodyColumn->setContentsMargins(0, 0, 0, 0);
  column->addWidget(body_, 1);

  auto* scaffold = new common::ToolPageScaffold(
      {.title = common::viewMessage(this, "pro_migration_menu"), .body = content, .titleSize = theme.textSize(1.3)},
      this);
  layout()->addWidget(scaffold);
  // Built while the page is being placed, after Qt decided what to show.
  scaffold->show();

  accountListener_ = account_.listeners().addListener([this] { rebuildBody(); });
  // When this reports true, the remembered query is read a second time, and both the field and the
  // filter take it over unless the user has typed.
  if (loadStoredFeatureQuery() && !typed_) {
    restoring_ = true;
    search_->setText(QString::fromStdString(rememberedFeatureQuery()));
    restoring_ = false;
    query_ = trimmedText(search_->text()).toStdString();
  }
  rebuildBody();
}

FeatureFinderPage::~FeatureFinderPage() {
  // Dropped first, so that an account change can no longer call rebuildBody() on a page being torn
  // down. The child widgets still exist here, so the field can be read; a page that was never
  // built leaves the remembered query alone.
  accountListener_ = {};
  if (search_ != nullptr) rememberFeatureQuery(search_->text().toStdString());
}

void FeatureFinderPage::reloadGuideIfLocaleChanged() {
  const std::string locale = common::appMessagesOf(this)->localeName();
  if (locale_ == locale) return;
  // Stored before loading, so a failed load is not tried again at each rebuild but only after the
  // locale changes. In the meantime entries_ is empty and loadError_ holds the text to show.
  locale_ = locale;
  loadError_.reset();
  entries_.clear();
  try {
    entries_ = loadFeatureGuide(locale);
  } catch (const std::exception& error) {
    platform::logLine(std::string("[feature finder] ") + error.what());
    loadError_ = error.what();
  }
}

void FeatureFinderPage::selectSection(std::optional<std::string> section) {
  selected_ = std::move(section);
  rebuildBody();
}

void FeatureFinderPage::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Before build() there is nothing to translate, and build() will read the messages of that
  // moment.
  if (event->type() == QEvent::LanguageChange && search_ != nullptr) rebuildBody();
}

void FeatureFinderPage::rebuildBody() {
  if (search_ == nullptr || body_ == nullptr) return;
  reloadGuideIfLocaleChanged();
  auto* bodyColumn = static_cast<QVBoxLayout*>(body_->layout());
  // takeAt() gives up ownership of the item, so it is deleted here. The widget itself goes through
  // deleteLater(), as a rebuild can be started from a signal of a widget that is being replaced.
  while (QLayoutItem* item = bodyColumn->takeAt(0)) {
    if (QWidget* widget = item->widget()) widget->deleteLater();
    delete item;
  }
  // The chips sit in the header column, so the loop over the body does not reach them. A tap on a
  // chip leads here while its callback still runs, hence no direct delete.
  if (chips_) {
    chips_->deleteLater();
    chips_ = nullptr;
  }
  message_ = nullptr;
  visible_.clear();
  search_->setVisible(!loadError_);
  if (loadError_) {
    message_ = new CenteredMessageText(QString::fromStdString(*loadError_), body_);
    bodyColumn->addWidget(message_);
    return;
  }
  const std::vector<std::string> sections = featureGuideSections(entries_);
  // A chosen section the guide does not hold, such as one named in the former language, counts as
  // All. selected_ keeps it, so it applies again once a guide with that section is loaded.
  std::optional<std::string> selected;
  for (const std::string& section : sections) {
    if (selected_ == section) selected = section;
  }
  const auto& isAvailable = featureFinderIndexPort.get().isAvailable;
  visible_ = filterFeatureGuide(entries_, selected, query_, [&isAvailable](const std::string& id) {
    // With no isAvailable callback set, each id asked about counts as unavailable.
    return isAvailable && isAvailable(id);
  });
  chips_ = new FeatureFinderCategoryChips(sections, selected, common::viewMessage(this, "pro_migration_all_categories"),
                                          [this](std::optional<std::string> section) { selectSection(section); },
                                          search_->parentWidget());
  bodyLayout_->addWidget(chips_);
  if (visible_.empty()) {
    message_ = new CenteredMessageText(common::viewMessage(this, "pro_migration_no_results"), body_);
    bodyColumn->addWidget(message_);
    return;
  }
  auto* scroll = new QScrollArea(body_);
  scroll->setObjectName(QStringLiteral("featureFinderList"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* list = new QWidget(scroll);
  auto* rows = new QVBoxLayout(list);
  rows->setContentsMargins(18, 2, 18, 26);
  rows->setSpacing(8);
  const QString oldLabel = common::viewMessage(this, "pro_migration_old_label");
  const QString newLabel = common::viewMessage(this, "pro_migration_new_label");
  for (const FeatureFinderEntry& entry : visible_) rows->addWidget(new FeatureFinderEntryCard(entry, oldLabel, newLabel, list));
  rows->addStretch(1);
  scroll->setWidget(list);
  scroll->viewport()->setAutoFillBackground(false);
  bodyColumn->addWidget(scroll);
}

}  // namespace orvane::user_data
