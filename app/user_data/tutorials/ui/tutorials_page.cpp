/*
 * Shows the searchable list of tutorials and opens a chosen post. Changes of category, scope or
 * search text lead to a new index request, the typed ones after a short delay, and the latest
 * answer replaces the stored outcome. The whole body is then rebuilt from that outcome and the
 * current choice, with the search field carried over while requests succeed. Requests are numbered
 * and guarded by an alive flag, so late answers and answers to a destroyed page are dropped. The
 * status view defined here also serves the page of a single post.
 */
#include "user_data/tutorials/ui/tutorials_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>

#include "base/date_time.h"
#include "base/text_trim.h"
#include "common/format/icu_date_text.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/busy_placeholder.h"
#include "common/widgets/controls/layout_clearing.h"
#include "common/widgets/controls/thin_scroll_bars.h"
#include "common/widgets/controls/tool_page_scaffold.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/services/url_launcher.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/theme.h"
#include "platform/web/web_page_host.h"
#include "user_data/tutorials/tutorial_service.h"
#include "user_data/tutorials/ui/tutorial_post_page.h"
#include "common/widgets/sheets/sectioned_sheet_header.h"

namespace orvane::user_data {
namespace {

using platform::ui::Theme;

QString qs(const std::string& text) { return QString::fromStdString(text); }

// HexArgb writes the alpha first, so a translucent colour keeps its transparency in the style
// sheet: half-transparent red becomes "#80ff0000".
QString colourCss(const QColor& colour) { return colour.name(QColor::HexArgb); }

}  // namespace

TutorialStatusView::TutorialStatusView(const char* icon, const QString& message, std::optional<QString> action,
                                       std::function<void()> onAction, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("tutorialStatus"));
  const Theme& theme = Theme::of(parent);
  auto* column = new QVBoxLayout(this);
  // This stretch and the equal one at the end keep the icon, text and button in the vertical
  // middle.
  column->addStretch(1);
  auto* glyph = new QLabel(this);
  glyph->setPixmap(platform::ui::materialQIcon(icon, theme.colors().dimText, 40).pixmap(40, 40));
  glyph->setAlignment(Qt::AlignCenter);
  column->addWidget(glyph);
  message_ = new QLabel(message, this);
  message_->setObjectName(QStringLiteral("tutorialStatusMessage"));
  message_->setAlignment(Qt::AlignCenter);
  message_->setWordWrap(true);
  column->addWidget(message_);
  // Without an action no button is made and actionButton() stays null.
  if (action) {
    auto* button = new QPushButton(*action, this);
    button->setObjectName(QStringLiteral("tutorialStatusAction"));
    button->setCursor(Qt::PointingHandCursor);
    // The tonal style: the accent's tint behind the accent's text.
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 18px;"
                                         " padding: 8px 18px; }")
                              .arg(colourCss(theme.colors().accentSoft), colourCss(theme.colors().accent)));
    // The callback is moved into the connection, which lives as long as the button; an empty one
    // makes the click do nothing.
    connect(button, &QPushButton::clicked, this, [onAction = std::move(onAction)] {
      if (onAction) onAction();
    });
    column->addWidget(button, 0, Qt::AlignHCenter);
    button_ = button;
  }
  column->addStretch(1);
}

QString tutorialMetaLine(const TutorialSummary& post, const std::string& localeName) {
  QStringList parts;
  if (!post.category.empty()) parts << qs(post.category);
  if (!post.date.empty()) {
    if (const std::optional<base::DateTime> date = base::DateTime::tryParse(post.date)) {
      // The day is taken after converting to local time, so it can differ from the day in the
      // data: 23:30 UTC on 1 March 2024 is 2 March for a reader at UTC+2, shown as "Mar 2, 2024"
      // in US English.
      const base::DateTime local = date->toLocal();
      const icu::Locale locale(localeName.c_str());
      parts << qs(common::format::formatWallClock(
          locale, common::format::skeletonPattern(locale, "yMMMd"),
          base::WallClock{.year = local.year(), .month = local.month(), .day = local.day()}));
    } else {
      parts << qs(post.date);
    }
  }
  // The separator appears only between two parts; a post with neither category nor date gives an
  // empty line.
  return parts.join(QStringLiteral(" · "));
}

TutorialCard::TutorialCard(const TutorialSummary& post, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), onTap_(std::move(onTap)) {
  setObjectName(QStringLiteral("tutorialCard"));
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_StyledBackground, true);
  const Theme& theme = Theme::of(parent);
  // The rule names the card's object name, so the border and background do not spread to the
  // labels inside it.
  setStyleSheet(QStringLiteral("#tutorialCard { background: %1; border: 1px solid %2; border-radius: 12px; }")
                    .arg(colourCss(theme.colors().surface), colourCss(theme.colors().border)));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(14, 12, 14, 12);
  column->setSpacing(4);
  meta_ = new QLabel(tutorialMetaLine(post, common::appMessagesOf(parent)->localeName()), this);
  meta_->setFont(theme.font(0.85));
  meta_->setStyleSheet(QStringLiteral("color: %1;").arg(colourCss(theme.colors().accent)));
  column->addWidget(meta_);
  title_ = new QLabel(qs(post.title), this);
  title_->setWordWrap(true);
  title_->setFont(theme.font(1.0, 600));
  title_->setStyleSheet(QStringLiteral("color: %1;").arg(colourCss(theme.colors().text)));
  column->addWidget(title_);
}

// Only a left-button release inside the card counts, so pressing and then dragging off the card
// cancels the tap.
void TutorialCard::mouseReleaseEvent(QMouseEvent* event) {
  QWidget::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
}

TutorialsPage::TutorialsPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("tutorialsPage"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // A single-shot timer that each edit restarts sends one request per pause in typing: edits at 0,
  // 100 and 200 ms lead to one request at about 550 ms.
  debounce_.setSingleShot(true);
  debounce_.setInterval(kSearchDelayMs);
  connect(&debounce_, &QTimer::timeout, this, [this] { refresh(); });
}

// Requests still running see the flag, or find it gone, and leave the page alone.
TutorialsPage::~TutorialsPage() {
  *alive_ = false;
  debounce_.stop();
}

void TutorialsPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (built_) return;
  built_ = true;
  // Building first puts the progress indicator on screen, as there is no outcome yet; the request
  // follows.
  build();
  refresh();
}

void TutorialsPage::build() {
  const Theme& theme = Theme::of(this);
  bodyHost_ = new QWidget;
  bodyLayout_ = new QVBoxLayout(bodyHost_);
  bodyLayout_->setContentsMargins(16, 8, 16, 8);
  bodyLayout_->setSpacing(10);
  auto* scaffold = new common::ToolPageScaffold(
      {.title = common::viewMessage(this, "home_menu_tutorials"), .body = bodyHost_, .titleSize = theme.textSize(1.3)},
      this);
  layout()->addWidget(scaffold);
  scaffold->show();
  rebuildBody();
}

// The choice is copied into the coroutine as it stands now, so later changes do not alter a
// request under way. If request 4 answers after request 5 was sent, generation_ is 5 and the
// answer to 4 is dropped, whichever arrives first.
void TutorialsPage::refresh() {
  const int generation = ++generation_;
  const std::weak_ptr<bool> alive = alive_;
  const std::string locale = tutorialLocaleCodeOf(this);
  platform::runDetached([](TutorialsPage* page, std::weak_ptr<bool> alive, int generation, std::string locale,
                           std::string category, std::string search, std::string scope) -> QCoro::Task<> {
    // Starts with an empty index, which marks a failure if the fetch throws. That differs from an
    // empty outcome_, which means that no answer has come yet.
    Outcome outcome;
    try {
      outcome.index = co_await fetchTutorialIndex(locale, category, search, scope);
    } catch (const std::exception& error) {
      platform::logLine(std::string("[tutorials] the tutorial list failed: ") + error.what());
    }
    const auto still = alive.lock();
    if (!still || !*still || generation != page->generation_) co_return;
    page->outcome_ = std::move(outcome);
    page->rebuildBody();
  }(this, alive, generation, locale, category_, searchText_, scope_));
}

void TutorialsPage::selectCategory(const std::string& id) {
  // Choosing the current category again sends no request.
  if (id == category_) return;
  // The chips are redrawn only when the answer arrives, since refresh does not rebuild the body
  // itself.
  category_ = id;
  refresh();
}

void TutorialsPage::toggleScope() {
  // The scope has two values, "title" and "full", and starts as "title".
  scope_ = scope_ == "title" ? "full" : "title";
  refresh();
}

void TutorialsPage::rebuildBody() {
  // The search field keeps its text and focus across rebuilds.
  if (search_ != nullptr) search_->setParent(nullptr);
  common::clearLayout(bodyLayout_);
  // These point to widgets of the body just cleared, so all are reset before any of the early
  // returns below.
  chips_.clear();
  cards_.clear();
  status_ = nullptr;
  scopeChip_ = nullptr;
  clear_ = nullptr;
  const Theme& theme = Theme::of(this);
  // Nothing empties outcome_ once it is set, so this branch runs only until the first answer.
  if (!outcome_) {
    auto* busy = new common::BusyPlaceholder(bodyHost_);
    bodyLayout_->addWidget(busy, 1, Qt::AlignCenter);
    busy->show();
    return;
  }
  if (!outcome_->index) {
    // The field was taken out of the widget tree above, so no parent would delete it. The null
    // pointer makes the next successful rebuild create a new field, filled from searchText_.
    delete search_;
    search_ = nullptr;
    status_ = new TutorialStatusView("cloud_off", common::viewMessage(this, "tutorials_load_error"),
                                     common::viewMessage(this, "tutorials_retry"), [this] { refresh(); }, bodyHost_);
    bodyLayout_->addWidget(status_, 1);
    status_->show();
    return;
  }

  auto* searchRow = new QWidget(bodyHost_);
  auto* row = new QHBoxLayout(searchRow);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  if (search_ == nullptr) {
    search_ = new QLineEdit;
    search_->setObjectName(QStringLiteral("tutorialSearch"));
    search_->setFont(theme.font(1.0));
    // The text is restored before textChanged is connected, so filling the field does not start
    // another search.
    search_->setText(qs(searchText_));
    search_->addAction(platform::ui::materialQIcon("search", theme.colors().dimText, 18), QLineEdit::LeadingPosition);
    search_->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: 4px; padding: 6px; }")
                               .arg(colourCss(theme.colors().border)));
    // The handler outlives the row it was made in, because the field is reused while the clear
    // button is made anew. It therefore reads clear_ at each edit instead of holding on to one
    // button.
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
      searchText_ = text.toStdString();
      if (clear_ != nullptr) clear_->setVisible(!text.isEmpty());
      debounce_.start();  // restarts a running one
    });
  }
  search_->setPlaceholderText(common::viewMessage(this, "tutorials_search_hint"));
  // Puts the field into the new row, whether it was just made or kept from the last rebuild.
  search_->setParent(searchRow);
  row->addWidget(search_, 1);
  clear_ = new QToolButton(searchRow);
  clear_->setObjectName(QStringLiteral("tutorialSearchClear"));
  clear_->setAutoRaise(true);
  clear_->setIcon(platform::ui::materialQIcon("close", theme.colors().dimText, 18));
  clear_->setVisible(!search_->text().isEmpty());
  // Clearing the field emits textChanged, so the handler above empties searchText_, hides this
  // button and starts the delayed request.
  connect(clear_, &QToolButton::clicked, this, [this] { search_->clear(); });
  row->addWidget(clear_);
  // The label names the scope in force, and the chip gets the same kind of flag as a chosen
  // category while only titles are searched.
  auto* scope = new CategoryChip(
      common::viewMessage(this, scope_ == "title" ? "tutorials_scope_title" : "tutorials_scope_full"),
      scope_ == "title", [this] { toggleScope(); }, searchRow);
  scope->setObjectName(QStringLiteral("tutorialScope"));
  scope->setFont(theme.font(0.85));
  scopeChip_ = scope;
  row->addWidget(scope);
  bodyLayout_->addWidget(searchRow);
  searchRow->show();

  auto* chipScroll = new QScrollArea(bodyHost_);
  chipScroll->setFrameShape(QFrame::NoFrame);
  chipScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  chipScroll->setWidgetResizable(true);
  auto* strip = new QWidget(chipScroll);
  auto* chipRow = new QHBoxLayout(strip);
  chipRow->setContentsMargins(0, 0, 0, 0);
  chipRow->setSpacing(8);
  for (const TutorialCategory& category : outcome_->index->categories) {
    // The id is copied into the callback, because the category belongs to outcome_, which a later
    // answer replaces.
    auto* chip = new CategoryChip(qs(category.label), category.id == category_,
                                  [this, id = category.id] { selectCategory(id); }, strip);
    chip->setFont(theme.font(0.85));
    chips_.push_back(chip);
    chipRow->addWidget(chip);
  }
  chipRow->addStretch(1);
  chipScroll->setWidget(strip);
  chipScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  common::useThinScrollBars(chipScroll);
  // Measured after the chips are added, as the strip's height depends on them: a hint of 30 gives
  // a height of 50.
  chipScroll->setFixedHeight(strip->sizeHint().height() + 20);  // room for the sideways scroll bar
  chipScroll->viewport()->setAutoFillBackground(false);
  bodyLayout_->addWidget(chipScroll);
  chipScroll->show();

  // An empty result keeps the search row and chips above, so the choice can still be changed; it
  // needs no retry button.
  if (outcome_->index->posts.empty()) {
    status_ = new TutorialStatusView("menu_book", common::viewMessage(this, "tutorials_empty"), std::nullopt, {},
                                     bodyHost_);
    bodyLayout_->addWidget(status_, 1);
    status_->show();
    return;
  }
  auto* listScroll = new QScrollArea(bodyHost_);
  listScroll->setFrameShape(QFrame::NoFrame);
  // The list takes the width of the scroll area and never scrolls sideways, so long titles wrap.
  listScroll->setWidgetResizable(true);
  listScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  common::useThinScrollBars(listScroll);
  auto* list = new QWidget(listScroll);
  auto* column = new QVBoxLayout(list);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  for (const TutorialSummary& post : outcome_->index->posts) {
    // The post is copied too, so the card can open it whatever happens to the stored index.
    auto* card = new TutorialCard(post, [this, post] { openPost(post); }, list);
    cards_.push_back(card);
    column->addWidget(card);
  }
  // Takes up the spare height, so that a few cards stay at the top at their own size.
  column->addStretch(1);
  listScroll->setWidget(list);
  listScroll->viewport()->setAutoFillBackground(false);
  bodyLayout_->addWidget(listScroll, 1);
  listScroll->show();
}

void TutorialsPage::openPost(const TutorialSummary& post) {
  // Without a way to embed web pages the post opens in the browser, and no page is pushed.
  if (!platform::web::hasWebPageHostFactory()) {
    platform::services::openExternalUrl(post.webUrl, "_blank");
    return;
  }
  platform::ui::Navigator* navigator = platform::ui::Navigator::of(this);
  if (navigator == nullptr) return;
  // The push runs detached, so this method returns at once. The locale code is read at this moment
  // and stays with the new page for its fetches.
  platform::runDetached(navigator->push(std::make_unique<platform::ui::PageRoute>(
      new TutorialPostPage(post, tutorialLocaleCodeOf(this)), platform::ui::RouteSettings{.name = "TutorialPostPage"})));
}

}  // namespace orvane::user_data
