/*
 * Shows the community list as a column of app bar, filter bar, body and a compose bar at the
 * bottom. The list state and the reply tracker hold the data; their listeners call rebuild(),
 * which replaces the upper three widgets while the compose bar stays. Clicks either change the
 * state or start a detached coroutine that opens a post or the compose form and may refresh the
 * list afterwards. These coroutines can outlive the page, so they check a shared alive flag after
 * waiting and before touching it.
 */
#include "community/feedback/ui/community_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/messages/snack_messages.h"
#include "community/feedback/feedback_reply_tracker.h"
#include "community/feedback/ui/community_page_parts.h"
#include "community/feedback/ui/community_ports.h"
#include "community/feedback/ui/community_post_row.h"
#include "community/feedback/ui/feedback_form_page.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::community {
namespace {

const platform::ui::ThemeColors& colorsOf(const QWidget* widget) { return platform::ui::Theme::of(widget).colors(); }

// Fonts of the theme are sized in pixels, others in points.
void scaleFont(QFont& font, double factor) {
  // pixelSize() is -1 for a font sized in points. Pixel results are cut to whole numbers: 15 px
  // times 1.3 is 19.5 and becomes 19.
  if (font.pixelSize() > 0) {
    font.setPixelSize(static_cast<int>(font.pixelSize() * factor));
  } else {
    font.setPointSizeF(font.pointSizeF() * factor);
  }
}

QLabel* centredProgress(QWidget* parent) {
  auto* label = new QLabel(QStringLiteral("…"), parent);
  label->setObjectName(QStringLiteral("community-progress"));
  label->setAlignment(Qt::AlignCenter);
  QFont font = label->font();
  scaleFont(font, 2);
  label->setFont(font);
  return label;
}

}  // namespace

// Completes when the form does and gives no result; a failure to open passes on to the caller.
QCoro::Task<> openCommunityCompose(const QWidget* context, FeedbackType kind) {
  FeedbackFormPage page{.config = buildFeedbackFormConfig(context, true, true),
                        .kind = communityKindOf(kind),
                        .source = "community_compose"};
  co_await openFeedbackForm(context, std::move(page));
}

const QWidget* communityNavigatorContext(const QWidget* context) { return context; }

// The page owns the state but only refers to the tracker, which must outlive it. Texts need a
// LocalizationScope above the page: with one already present the content is built here, otherwise
// event() builds it later. Listener calls before that are harmless, since rebuild() returns until
// built_ is set.
CommunityPage::CommunityPage(std::unique_ptr<CommunityListState> state, FeedbackReplyTracker& tracker, QWidget* parent)
    : QWidget(parent), state_(std::move(state)), tracker_(tracker) {
  setObjectName(QStringLiteral("community-page"));
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, colorsOf(this).background);
  setPalette(palette);
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  stateListener_ = state_->changes().addListener([this] { rebuild(); });
  unreadListener_ = tracker_.unreadByPost().addListener([this] { rebuild(); });
  totalListener_ = tracker_.totalUnread().addListener([this] { rebuild(); });
  if (common::LocalizationScope::nearest(this) != nullptr) {
    buildComposeBar();
    rebuild();
  }
}

// Coroutines hold their own copy of the shared pointer, so they can still read the flag after the
// page is destroyed.
CommunityPage::~CommunityPage() { *alive_ = false; }

bool CommunityPage::event(QEvent* event) {
  // The texts come from the messages above the page: it is built once it
  // has a place in the window, and again when the language changes.
  if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show ||
      event->type() == QEvent::LanguageChange) {
    if (common::LocalizationScope::nearest(this) != nullptr) {
      // Comes before rebuild(), which does nothing until built_ is set, and runs once because a
      // second call would add another bar.
      if (!built_) buildComposeBar();
      rebuild();
    }
  }
  return QWidget::event(event);
}

void CommunityPage::buildComposeBar() {
  built_ = true;
  auto* bottom = new QWidget(this);
  bottom->setObjectName(QStringLiteral("community-compose-bar"));
  auto* bottomRow = new QHBoxLayout(bottom);
  bottomRow->setContentsMargins(12, 8, 12, 12);
  auto* compose = new QPushButton(platform::ui::materialIcon("edit") + QStringLiteral("  ") +
                                      common::viewMessage(this, "community_ask_post"),
                                  bottom);
  compose->setObjectName(QStringLiteral("community-ask-post"));
  // The text mixes an icon glyph with words, so the style names the page's font first and the icon
  // font as the fallback.
  compose->setStyleSheet(QStringLiteral("QPushButton { font-weight: bold; padding: 10px; border-radius: 10px; "
                                        "background: %1; color: %2; font-family: '%3', 'Material Icons'; }")
                             .arg(colorsOf(this).accent.name(), colorsOf(this).accentInk.name(), font().family()));
  connect(compose, &QPushButton::clicked, this, [this] { platform::runDetached(composeCommunityPost()); });
  bottomRow->addWidget(compose);
  bottom->setStyleSheet(QStringLiteral("#community-compose-bar { border-top: 1px solid %1; }").arg(colorsOf(this).border.name()));
  // The bar is the first item in the layout; rebuild() inserts its widgets at 0, 1 and 2, which
  // pushes the bar to index 3.
  layout_->addWidget(bottom);
}

void CommunityPage::rebuild() {
  if (!built_) return;
  // The list keeps its scroll position over a rebuild.
  int scroll = 0;
  // Read before the old body is dropped. A progress mark or state panel holds no widget of this
  // name, so the position then stays 0.
  if (auto* area = body_ ? body_->findChild<QScrollArea*>(QStringLiteral("community-list")) : nullptr) {
    scroll = area->verticalScrollBar()->value();
  }
  for (QWidget* old : {appBar_, filterBar_, body_}) {
    if (old) {
      // A rebuild may run inside a click of one of these widgets: they leave
      // the page at once and are deleted once the click has returned.
      layout_->removeWidget(old);
      old->hide();
      // Detached from the page, the widget no longer has a parent to delete it; deleteLater()
      // below takes over that duty.
      old->setParent(nullptr);
      old->deleteLater();
    }
  }
  appBar_ = buildAppBar();
  // The callbacks change the state only; the page is redrawn when state_->changes() fires.
  filterBar_ = buildCommunityFilterBar(
      this, state_->kind(), state_->onlyMine(), [this](FeedbackType kind) { state_->selectCommunityKind(kind); },
      [this] { state_->setOnlyMine(!state_->onlyMine()); });
  body_ = buildBody();
  layout_->insertWidget(0, appBar_);
  layout_->insertWidget(1, filterBar_);
  // The stretch gives the body all spare height, which keeps the compose bar at the bottom edge.
  layout_->insertWidget(2, body_, 1);
  if (auto* area = body_->findChild<QScrollArea*>(QStringLiteral("community-list"))) {
    area->verticalScrollBar()->setValue(scroll);
  }
}

QWidget* CommunityPage::buildAppBar() {
  auto* bar = new QWidget(this);
  bar->setObjectName(QStringLiteral("community-app-bar"));
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(16, 10, 8, 6);
  auto* title = new QLabel(common::viewMessage(this, "home_menu_community"), bar);
  title->setObjectName(QStringLiteral("community-title"));
  title->setWordWrap(true);
  QFont font = title->font();
  font.setBold(true);
  scaleFont(font, 1.3);
  title->setFont(font);
  title->setStyleSheet(QStringLiteral("color: %1;").arg(colorsOf(this).text.name()));
  row->addWidget(title, 1);
  // The button exists only while something is unread. A change of the total runs rebuild(), which
  // makes this decision afresh.
  if (tracker_.totalUnread().value() > 0) {
    auto* markAll = new QToolButton(bar);
    markAll->setObjectName(QStringLiteral("community-mark-all-read"));
    markAll->setText(platform::ui::materialIcon("done_all"));
    markAll->setFont(platform::ui::materialIconFont(22));
    markAll->setToolTip(common::viewMessage(this, "community_mark_all_read"));
    markAll->setAutoRaise(true);
    markAll->setStyleSheet(QStringLiteral("color: %1;").arg(colorsOf(this).text.name()));
    connect(markAll, &QToolButton::clicked, this, [this] { platform::runDetached(tracker_.markAllRead()); });
    row->addWidget(markAll);
  }
  // The community notifications bell exists only on HarmonyOS.
  return bar;
}

// Chooses the body by the order of the tests. An account change shows progress even if an older
// result is still held; so does a load with neither value nor error. An error without a value
// gives the retry panel, while an error beside a value still shows the list. A value with no
// visible entries gives the empty panel.
QWidget* CommunityPage::buildBody() {
  const CommunityListLoad& load = state_->result();
  if (state_->reloadingAfterAccountChange() || (!load.value && !load.error)) return centredProgress(this);
  if (!load.value) {
    return buildCommunityStatePanel(this, "cloud_off", common::viewMessage(this, "feedback_previous_submissions_error"),
                                    common::viewMessage(this, "tutorials_retry"),
                                    [this] { platform::runDetached(state_->refreshCommunityList()); });
  }
  const std::vector<CommunityListEntry> entries = state_->visibleEntries();
  if (entries.empty()) {
    return buildCommunityStatePanel(this, "forum", common::viewMessage(this, "feedback_previous_submissions_empty"));
  }
  auto* area = new QScrollArea(this);
  area->setObjectName(QStringLiteral("community-list"));
  area->setFrameShape(QFrame::NoFrame);
  area->setWidgetResizable(true);
  auto* list = new QWidget(area);
  auto* column = new QVBoxLayout(list);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  const auto& unread = tracker_.unreadByPost().value();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const CommunityListEntry& entry = entries[i];
    // A post missing from the map has no unread replies and gets a count of 0.
    const auto found = unread.find(entry.post.objectId);
    column->addWidget(new CommunityPostRow(entry, found == unread.end() ? 0 : found->second,
                                           [this, entry] { platform::runDetached(openCommunityEntry(entry)); }, list));
    // Dividers go between rows only: three entries get two.
    if (i + 1 < entries.size()) {
      // The divider starts under the text column, not under the avatars.
      auto* divider = new QFrame(list);
      divider->setFixedHeight(1);
      divider->setStyleSheet(QStringLiteral("background: %1; margin-left: 60px;").arg(colorsOf(this).border.name()));
      column->addWidget(divider);
    }
  }
  // Paging applies to the full list, not to the user's own posts. While a page is being fetched or
  // the load is pending the button is disabled, so a second click cannot start another request.
  if (!state_->onlyMine() && load.value->hasMore) {
    auto* more = new QPushButton(state_->loadingMore() ? QStringLiteral("…") : common::viewMessage(this, "feedback_load_more"),
                                 list);
    more->setObjectName(QStringLiteral("community-load-more"));
    more->setFlat(true);
    more->setEnabled(!state_->loadingMore() && !load.pending);
    connect(more, &QPushButton::clicked, this, [this] { platform::runDetached(state_->loadMoreCommunityPosts()); });
    column->addWidget(more, 0, Qt::AlignHCenter);
  }
  // Takes up the spare height, so a short list keeps its rows together at the top.
  column->addStretch(1);
  area->setWidget(list);
  return area;
}

// The entry is taken by value: a rebuild during a wait deletes the clicked row together with the
// copy in its handler. What needs the live page, such as the form configuration, is prepared
// before the first wait.
QCoro::Task<> CommunityPage::openCommunityEntry(CommunityListEntry entry) {
  const std::shared_ptr<bool> alive = alive_;
  const QWidget* context = communityNavigatorContext(this);
  FeedbackFormConfig config = buildFeedbackFormConfig(context, true, true);
  // Marking as read can take a while and the page may close meanwhile, hence the check that
  // follows.
  if (entry.mine && entry.post.isPublic) co_await tracker_.markConversationRead(entry.post);
  if (!*alive) co_return;
  bool reload = false;
  try {
    // Only the user's own non-public post goes to the feedback form. A post by someone else, or an
    // own post that is public, opens the public post page.
    if (!entry.mine || entry.post.isPublic) {
      const auto& open = communityPostPagePort.get().openPublicPost;
      // The page is opened through a port; while no function is set there, the user gets a message
      // instead.
      if (!open) {
        common::showSnackMessage(this, common::viewMessage(this, "front_page_card_unavailable"));
        co_return;
      }
      // A true result means the list has to be loaded again, which happens after the try block.
      reload = co_await open(context, std::move(config), entry.post);
    } else {
      co_await openFeedbackForm(context, FeedbackFormPage{.config = std::move(config),
                                                          .kind = FeedbackType::bugReport,
                                                          .source = "feedback_reply",
                                                          .post = entry.post});
      // The form page completes without a result, which counts as false.
    }
  } catch (const std::runtime_error& error) {
    platform::logLine(std::string("community post page: ") + error.what());
    if (*alive) common::showSnackMessage(this, common::viewMessage(this, "front_page_card_unavailable"));
    co_return;
  }
  // Both conditions matter: the state belongs to the page, so it must not be used once the page is
  // gone.
  if (reload && *alive) co_await state_->refreshCommunityList();
}

// Starts the form with the kind now chosen in the filter bar. The form reports no result, so the
// list is refreshed after it closes whether or not something was posted, and also after a failure
// to open.
QCoro::Task<> CommunityPage::composeCommunityPost() {
  const std::shared_ptr<bool> alive = alive_;
  try {
    co_await openCommunityCompose(communityNavigatorContext(this), state_->kind());
  } catch (const std::runtime_error& error) {
    platform::logLine(std::string("community compose: ") + error.what());
    if (*alive) common::showSnackMessage(this, common::viewMessage(this, "front_page_card_unavailable"));
  }
  if (*alive) co_await state_->refreshCommunityList();
}

}  // namespace orvane::community
