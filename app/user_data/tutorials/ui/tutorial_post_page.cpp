/*
 * Shows one tutorial post: fetches it, builds the article as HTML in the theme's look and displays
 * it in an embedded web page. The outer page fetches on its first show and swaps its body between
 * progress, error and article. The article view loads when first shown, and again when the theme
 * differs from the one last used. Both start their slow work as detached coroutines, which check a
 * shared alive flag after waiting, before they touch the widget again.
 */
#include "user_data/tutorials/ui/tutorial_post_page.h"

#include <QEvent>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>
#include <exception>

#include "common/l10n/view_message.h"
#include "common/widgets/controls/busy_placeholder.h"
#include "common/widgets/controls/layout_clearing.h"
#include "common/widgets/controls/text_scale.h"
#include "common/widgets/controls/tool_page_scaffold.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"
#include "platform/services/url_launcher.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "platform/web/web_page_host.h"
#include "user_data/tutorials/tutorial_service.h"
#include "user_data/tutorials/ui/tutorials_page.h"

namespace orvane::user_data {
namespace {

using platform::ui::Theme;
using platform::web::WebNavigationDecision;

// The article stays on the web: the page never goes to a local file, a
// script address or one without a host, and links to other sites open in
// the browser, so that the post stays shown.
WebNavigationDecision tutorialNavigation(const platform::web::WebNavigationRequest& request) {
  // This test comes before the frame test, so an address in an embedded frame that is not a web
  // address also goes to the shared decision.
  if (!platform::web::isWebAddress(request.url)) return platform::web::offWebNavigationDecision(request, "[tutorials]");
  // An embedded frame may load from any web host; the host rules below bind only the page itself.
  if (!request.mainFrame) return WebNavigationDecision::allow;
  if (!request.url.isValid() || request.url.host().isEmpty()) {
    platform::logLine("[tutorials] refused a navigation of the page to a web address without a host");
    return WebNavigationDecision::cancel;
  }
  const std::string host = request.url.host().toStdString();
  if (isHostOfDomain(host, tutorialsWebDomain()) || isVideoServiceHost(host)) return WebNavigationDecision::allow;
  platform::services::openExternalUrl(request.url.toString(QUrl::FullyEncoded).toStdString(), "_blank");
  return WebNavigationDecision::cancel;
}

}  // namespace

TutorialContentView::TutorialContentView(TutorialPost post, bool preferBilibili, QWidget* parent)
    : QWidget(parent), post_(std::move(post)), preferBilibili_(preferBilibili) {
  setObjectName(QStringLiteral("tutorialContent"));
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  // The callback may come before the first show; followTheme then does nothing, as there is no web
  // page to load into yet.
  Theme::repaintOnChange(this, [this] { followTheme(); });
}

// A load still waiting holds only a weak reference to this flag, and so can tell that the view has
// gone.
TutorialContentView::~TutorialContentView() { *alive_ = false; }

// The colours are taken as packed ARGB numbers, and the font size combines the theme's base size
// with the view's text scale: a base of 14 at a scale of 1.5 gives 21.
TutorialTheme TutorialContentView::currentTheme() const {
  const Theme& theme = Theme::of(this);
  return {.background = theme.colors().background.rgba(),
          .text = theme.colors().text.rgba(),
          .link = theme.colors().accent.rgba(),
          .fontSize = theme.baseFontSize() * common::textScaleOf(this)};
}

void TutorialContentView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The web page is made on the first show and kept for later ones. Its hooks are set before
  // followTheme starts the first load, so that they can report on that load.
  if (page_ == nullptr) {
    page_ = platform::web::createWebPageHost(this);
    page_->setHooks({.onLoadFinished =
                         [this](bool ok) {
                           if (!ok) {
                             setFailed(true);
                           } else if (!loaded_) {
                             loaded_ = true;
                             if (busy_ != nullptr) busy_->hide();
                           }
                         },
                     .onLoadError = [this](const QUrl&, int, const QString&) { setFailed(true); },
                     .navigationPolicy = &tutorialNavigation});
    page_->setMediaPlaybackRequiresUserGesture(false);
    layout_->addWidget(page_->view(), 1);
    busy_ = new common::BusyPlaceholder(this);
    layout_->addWidget(busy_, 0, Qt::AlignCenter);
  }
  followTheme();
}

void TutorialContentView::followTheme() {
  if (page_ == nullptr) return;
  const TutorialTheme theme = currentTheme();
  // An unchanged theme returns here, so showing the view again keeps the loaded article. On the
  // first show theme_ is empty, which never equals a value, so the load goes ahead.
  if (theme_ == theme) return;
  showTutorialArticle(theme);
}

void TutorialContentView::showTutorialArticle(const TutorialTheme& theme) {
  // Remembered before loading, so that followTheme does not start the same load again and a retry
  // knows which theme to use.
  theme_ = theme;
  loaded_ = false;
  setFailed(false);
  if (busy_ != nullptr) busy_->show();
  const QString html = QString::fromStdString(buildTutorialHtml(post_, theme, preferBilibili_));
  const QUrl base(QString::fromStdString(post_.assetBaseUrl));
  const std::weak_ptr<bool> alive = alive_;
  // The lambda captures nothing and takes its values as parameters: those are kept in the
  // coroutine's frame, while captures would be gone with the lambda object once this statement
  // ends.
  platform::runDetached([](TutorialContentView* view, std::weak_ptr<bool> alive, platform::web::WebPageHost* page,
                           QString html, QUrl base) -> QCoro::Task<> {
    try {
      co_await page->loadHtml(std::move(html), std::move(base));
    } catch (...) {
      platform::logLine("[tutorials] the article page failed to load: " +
                        platform::describeError(std::current_exception()));
      // The view may have been destroyed while the load was pending, so it is touched only if the
      // flag still exists and is true.
      const auto still = alive.lock();
      if (still && *still) view->setFailed(true);
    }
  }(this, alive, page_.get(), html, base));
}

// Switches between the web page and the error view, so that only one of them shows. loaded_ is
// left as it is.
void TutorialContentView::setFailed(bool failed) {
  failed_ = failed;
  if (page_) page_->view()->setVisible(!failed);
  if (!failed) {
    delete error_;
    error_ = nullptr;
    return;
  }
  if (busy_ != nullptr) busy_->hide();
  // One failed load can be reported through more than one hook; the error view already shown is
  // kept.
  if (error_ != nullptr) return;
  error_ = new TutorialStatusView("cloud_off", common::viewMessage(this, "tutorials_load_error"),
                                  common::viewMessage(this, "tutorials_retry"), [this] {
                                    if (theme_) showTutorialArticle(*theme_);
                                  }, this);
  layout_->addWidget(error_, 1);
  error_->show();
}

TutorialPostPage::TutorialPostPage(TutorialSummary summary, std::string locale, QWidget* parent)
    : QWidget(parent), summary_(std::move(summary)), locale_(std::move(locale)) {
  setObjectName(QStringLiteral("tutorialPostPage"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
}

TutorialPostPage::~TutorialPostPage() { *alive_ = false; }

void TutorialPostPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Show events come again each time the page reappears; the layout and the first fetch are wanted
  // once.
  if (built_) return;
  built_ = true;
  build();
  fetch();
}

void TutorialPostPage::build() {
  const Theme& theme = Theme::of(this);
  auto* frame = new QWidget;
  auto* column = new QVBoxLayout(frame);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // The changing content has a host of its own, so clearing it in showOutcome leaves the web site
  // button below in place.
  bodyHost_ = new QWidget(frame);
  body_ = new QVBoxLayout(bodyHost_);
  body_->setContentsMargins(0, 0, 0, 0);
  column->addWidget(bodyHost_, 1);
  website_ = new QPushButton(platform::ui::materialQIcon("open_in_new", theme.colors().accent, 18),
                             common::viewMessage(this, "tutorials_open_website"), frame);
  website_->setObjectName(QStringLiteral("tutorialOpenWebsite"));
  website_->setCursor(Qt::PointingHandCursor);
  connect(website_, &QPushButton::clicked, this,
          [this] { platform::services::openExternalUrl(summary_.webUrl, "_blank"); });
  column->addWidget(website_, 0, Qt::AlignHCenter);
  column->addSpacing(10);
  // Two lines at most: the scaffold shrinks a long title to fit.
  auto* scaffold = new common::ToolPageScaffold(
      {.title = QString::fromStdString(summary_.title), .body = frame, .titleSize = theme.textSize(1.3)}, this);
  layout()->addWidget(scaffold);
  scaffold->show();
}

// Each call takes a new number, and only the answer to the latest is shown. If request 1 is still
// running when request 2 starts, the answer to 1 finds generation_ at 2 and is dropped.
void TutorialPostPage::fetch() {
  const int generation = ++generation_;
  // On a retry the error view stays until the new outcome arrives, so the progress indicator is
  // added only to an empty body.
  if (content_ == nullptr && error_ == nullptr) {
    auto* busy = new common::BusyPlaceholder(bodyHost_);
    body_->addWidget(busy, 1, Qt::AlignCenter);
    busy->show();
  }
  platform::runDetached([](TutorialPostPage* page, std::weak_ptr<bool> alive, int generation, std::string slug,
                           std::string locale) -> QCoro::Task<> {
    // Stays empty when the fetch throws, which showOutcome takes as the failure.
    std::optional<TutorialPost> post;
    try {
      post = co_await fetchTutorialPost(slug, locale);
    } catch (const std::exception& error) {
      platform::logLine(std::string("[tutorials] the tutorial post failed: ") + error.what());
    }
    const auto still = alive.lock();
    // The alive test must come first: reading page->generation_ is valid only while the page
    // exists.
    if (!still || !*still || generation != page->generation_) co_return;
    page->showOutcome(std::move(post));
  }(this, alive_, generation, summary_.slug, locale_));
}

void TutorialPostPage::showOutcome(std::optional<TutorialPost> post) {
  common::clearLayout(body_);
  // The old views have been cleared from the layout, so the pointers to them are reset before
  // either outcome sets its own.
  content_ = nullptr;
  error_ = nullptr;
  if (!post) {
    error_ = new TutorialStatusView("cloud_off", common::viewMessage(this, "tutorials_load_error"),
                                    common::viewMessage(this, "tutorials_retry"), [this] { fetch(); }, bodyHost_);
    body_->addWidget(error_, 1);
    error_->show();
    return;
  }
  // A Chinese locale code such as "zh_Hant" turns the Bilibili preference on; "en" or "pt" leaves
  // it off.
  content_ = new TutorialContentView(std::move(*post), locale_.starts_with("zh"), bodyHost_);
  body_->addWidget(content_, 1);
  content_->show();
}

}  // namespace orvane::user_data
