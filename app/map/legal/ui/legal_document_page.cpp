/*
 * Shows one HTML asset as a scrolling page under a title bar. The constructor builds the fixed
 * widgets and starts a load, which reads and parses the asset in the background, stores the
 * outcome in state_ and calls rebuild() to put the spinner, the blocks or the error view on top of
 * the stacked body. The error view's button starts the same load again, and generation_ decides
 * which of several overlapping loads may store its result. Texts are refreshed separately from the
 * body, because messages may become reachable only after the page has been placed in a window.
 */
#include "map/legal/ui/legal_document_page.h"

#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/settings/theme_platform.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/controls/shared_controls.h"
#include "map/legal/core/legal_blocks.h"
#include "map/legal/ui/legal_blocks_view.h"
#include "map/legal/ui/legal_document_error_view.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"

namespace orvane::map {
namespace {

using platform::ui::Theme;

constexpr int kToolbarHeight = 58;

struct LoadedDocument {
  std::shared_ptr<const HtmlNode> document;
  std::optional<std::string> title;
};

// The asset's text, parsed; throws with the reason when it cannot be read.
LoadedDocument readLegalDocument(const std::string& assetPath) {
  QFile file(QStringLiteral(":/") + QString::fromStdString(assetPath));
  // The exception leaves the background task and comes out at the co_await in loadLegalDocument(),
  // which logs its text and switches to the error view.
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error(file.errorString().toStdString());
  const QByteArray bytes = file.readAll();
  auto document = std::make_shared<const HtmlNode>(parseHtml(std::string_view(bytes.constData(), bytes.size())));
  // Taken while `document` still holds the tree; the return moves the pointer away.
  auto title = legalDocumentTitle(*document);
  return {std::move(document), std::move(title)};
}

// Empty when the application sets no font family, and refreshTexts() then keeps the family of the
// theme's font.
QString fontFamily() {
  const auto family = common::appFontFamily();
  return family ? QString::fromStdString(*family) : QString();
}

}  // namespace

LegalDocumentPage::LegalDocumentPage(std::string assetPath, std::optional<std::string> title, QWidget* parent)
    : QWidget(parent), assetPath_(std::move(assetPath)), configuredTitle_(std::move(title)) {
  setObjectName(QStringLiteral("legalDocumentPage"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  titleBar_ = new QWidget;
  titleBar_->setFixedHeight(kToolbarHeight);
  auto* bar = new QHBoxLayout(titleBar_);
  bar->setContentsMargins(0, 0, 16, 0);
  bar->setSpacing(8);
  bar->addSpacing(16);
  title_ = new QLabel;
  title_->setObjectName(QStringLiteral("legalDocumentTitle"));
  bar->addWidget(title_, 1);
  column->addWidget(titleBar_);

  auto* bodyHolder = new QWidget;
  body_ = new QStackedLayout(bodyHolder);
  spinner_ = new QWidget;
  auto* spinnerColumn = new QVBoxLayout(spinner_);
  spinnerColumn->addWidget(new common::LoadingSpinner(std::nullopt, 4, Theme::of(this).colors().accent), 0,
                           Qt::AlignCenter);
  body_->addWidget(spinner_);
  scroll_ = new QScrollArea;
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  body_->addWidget(scroll_);
  // A retry goes through the same coroutine as the first load, so it shows the spinner again and
  // takes a new generation.
  error_ = new LegalDocumentErrorView([this] { platform::runDetached(loadLegalDocument()); }, this);
  body_->addWidget(error_);
  column->addWidget(bodyHolder, 1);

  Theme::repaintOnChange(this, [this] { rebuild(); });
  // Has to stay last: the coroutine runs at once up to its co_await, and the rebuild() on that way
  // already uses title_, error_, scroll_ and body_.
  platform::runDetached(loadLegalDocument());
}

LegalDocumentPage::~LegalDocumentPage() = default;

QString LegalDocumentPage::titleText() const {
  if (configuredTitle_) return QString::fromStdString(*configuredTitle_);
  if (state_.documentTitle) return QString::fromStdString(*state_.documentTitle);
  return common::viewMessage(this, "privacy_title");
}

QCoro::Task<> LegalDocumentPage::loadLegalDocument() {
  // Marks this load as the newest. If load 1 is still reading when load 2 starts, generation_ is
  // 2, so load 1 finds 1 != 2 after its await and leaves the state to load 2.
  const int generation = ++generation_;
  state_.loading = true;
  state_.failed = false;
  rebuild();
  // The page may be destroyed during the await. The pointer then turns null, which is why the code
  // after the await reaches members through `self` once it has been checked.
  QPointer<LegalDocumentPage> self(this);
  // A copy, since both the background task and the log line after the await need the path even if
  // the page is gone.
  const std::string path = assetPath_;
  // The task is made apart from the co_await: GCC 12 destroys a temporary
  // of a co_await expression twice when the await throws.
  auto read = [path] { return readLegalDocument(path); };
  QCoro::Task<LoadedDocument> reading = platform::runInBackground(std::move(read));
  std::optional<LoadedDocument> loaded;
  std::string failure;
  try {
    loaded = co_await std::move(reading);
  } catch (const std::exception& error) {
    failure = error.what();
  }
  // Logged before the check below, so a failure is recorded even when the page is gone or a newer
  // load has taken over.
  if (!loaded) platform::logLine("Load legal document " + path + " failed: " + failure);
  if (!self || generation != self->generation_) co_return;
  self->state_.loading = false;
  if (loaded) {
    self->state_.document = std::move(loaded->document);
    // Points into the tree that state_.document now owns, so the two have to be replaced together.
    // After a failed reload both keep their old values, and `failed` is what stops rebuild() from
    // showing them.
    self->state_.documentRoot = &legalDocumentRoot(*self->state_.document);
    self->state_.documentTitle = std::move(loaded->title);
  } else {
    self->state_.failed = true;
  }
  self->rebuild();
}

void LegalDocumentPage::refreshTexts() {
  // Without a localization scope there are no messages to look up yet; event() calls this again
  // when the page gets a parent or is shown.
  if (common::LocalizationScope::nearest(this) == nullptr) return;
  const auto& theme = Theme::of(this);
  title_->setText(titleText());
  QFont titleFont = theme.font(1.3, 600);
  if (const QString family = fontFamily(); !family.isEmpty()) titleFont.setFamily(family);
  title_->setFont(titleFont);
  QPalette titlePalette = title_->palette();
  titlePalette.setColor(QPalette::WindowText, theme.colors().text);
  title_->setPalette(titlePalette);
  error_->refreshTexts();
}

void LegalDocumentPage::rebuild() {
  const auto& theme = Theme::of(this);
  const auto& colors = theme.colors();
  refreshTexts();

  // The previous layout's views (and their links) go before the new ones come.
  if (QWidget* old = scroll_->takeWidget()) old->deleteLater();
  // The old blocks view belonged to the content just released, so the pointer must not outlive it.
  // It stays null unless the document branch below makes a new view.
  blocks_ = nullptr;
  if (state_.loading) {
    body_->setCurrentWidget(spinner_);
  } else if (!state_.failed && state_.documentRoot != nullptr) {
    // The look holds the colours and sizes of this moment. A theme change reaches the blocks
    // because it runs rebuild(), which makes them anew.
    const LegalBlockLook look{theme.baseFontSize(), colors.text,   colors.dimText,   colors.accent,
                              colors.surface,       colors.border, colors.background, fontFamily()};
    auto* content = new QWidget;
    auto* padding = new QVBoxLayout(content);
    padding->setContentsMargins(20, 8, 20, 44);
    blocks_ = new LegalBlocksView(legalBlocksOf(*state_.documentRoot), look);
    padding->addWidget(blocks_);
    // Takes up the spare height, so a document shorter than the page stays at the top.
    padding->addStretch(1);
    content->setAutoFillBackground(false);
    scroll_->setWidget(content);
    scroll_->viewport()->setAutoFillBackground(false);
    body_->setCurrentWidget(scroll_);
  } else {
    body_->setCurrentWidget(error_);
  }
  update();
}

bool LegalDocumentPage::event(QEvent* event) {
  if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show ||
      event->type() == QEvent::LanguageChange) {
    refreshTexts();
  }
  // The back button needs the navigator, which the page meets when it is placed.
  if ((event->type() == QEvent::Show || event->type() == QEvent::ParentChange) && backButton_ == nullptr) {
    platform::ui::Navigator* navigator = platform::ui::Navigator::of(this);
    // A page that cannot be popped gets no button. backButton_ then stays null, and the next Show
    // or ParentChange tries again.
    if (navigator != nullptr && navigator->canPop()) {
      backButton_ = common::buildBackButton(navigator);
      if (backButton_) static_cast<QHBoxLayout*>(titleBar_->layout())->insertWidget(0, backButton_);
    }
  }
  return QWidget::event(event);
}

void LegalDocumentPage::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), Theme::of(this).colors().background); }

}  // namespace orvane::map
