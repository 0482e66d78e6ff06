/*
 * Shows the version history as headings and bullets, rebuilt on each show. showEvent lays out the
 * bar and a spinner, then starts a detached load, which picks the files by locale, reads them
 * through a cache and merges them. The outcome goes to showText or showError, and either one
 * replaces the spinner inside content_. generation_ ties a load to the show that started it, so a
 * late result cannot fill a newer view.
 */
#include "home/menu/ui/release_notes_page.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QSysInfo>
#include <QVBoxLayout>
#include <map>
#include <stdexcept>

#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/controls/thin_scroll_bars.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"

namespace orvane::home {
namespace {

// The platform whose lines this build shows.
ReleaseNotePlatform runningPlatform() {
  // Asked at run time; a product type other than "ohos" falls to macosx, so there is no third
  // case.
  return QSysInfo::productType().toLower() == QStringLiteral("ohos") ? ReleaseNotePlatform::ohos
                                                                    : ReleaseNotePlatform::macosx;
}

// A bullet line: a filled accent circle and the wrapping text.
class BulletRow : public QWidget {
 public:
  BulletRow(const QString& text, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    // The left margin of 16 is the room paintEvent uses for the circle, which spans x 0 to 6. The
    // 12 below separates the bullets, as the page's column has no spacing of its own.
    row->setContentsMargins(16, 0, 0, 12);
    auto* label = new QLabel(text, this);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    const platform::ui::Theme& theme = platform::ui::Theme::of(parent);
    label->setFont(theme.font(1.0));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, theme.colors().text);
    label->setPalette(palette);
    row->addWidget(label);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(platform::ui::Theme::of(this).colors().accent);
    // Placed at a fixed y of 7 to 13, so the circle stays near the first line when the text wraps.
    painter.drawEllipse(QRectF(0, 7, 6, 6));
  }
};

// Empties a layout, its widgets deleted once control returns to the loop.
void clearLayout(QLayout* layout) {
  // takeAt hands the item over to the caller, so it is deleted here; its widget is a separate
  // object and needs its own deletion. A spacer has no widget and goes with its item.
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* widget = item->widget()) widget->deleteLater();
    delete item;
  }
}

}  // namespace

std::string readTextAsset(const std::string& path) {
  static std::map<std::string, std::string> cache;
  if (const auto cached = cache.find(path); cached != cache.end()) return cached->second;
  QFile file(QStringLiteral(":/") + QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) {
    // Thrown before anything is stored, so a failed read is not cached and a later call tries the
    // file again.
    throw std::runtime_error("the asset " + path + " cannot be read: " + file.errorString().toStdString());
  }
  std::string text = file.readAll().toStdString();
  return cache.emplace(path, std::move(text)).first->second;
}

ReleaseNotesLocale releaseNotesLocaleOf(const QWidget* context) {
  const auto messages = common::appMessagesOf(context);
  // Without messages above the context the locale is "en". A name that lacks a script or region
  // gives empty strings for them.
  const common::LocaleParts parts = common::parseLocaleName(messages != nullptr ? messages->localeName() : "en");
  return {.language = parts.language, .script = parts.script.value_or(""), .country = parts.region.value_or("")};
}

// Nothing in here suspends, so the context has to live only until the call returns. A co_await
// added before its use would need a guarded pointer instead.
QCoro::Task<std::string> loadReleaseNotes(const QWidget* context) {
  const ReleaseNotesLocale locale = releaseNotesLocaleOf(context);
  // Read outside the try block, so a failure reaches the caller; with no base there is nothing to
  // fall back on.
  std::string base = readTextAsset(releaseNotesBaseAsset(locale));
  const std::optional<std::string> overlayPath = releaseNotesOverlayAsset(locale);
  if (!overlayPath) co_return base;
  try {
    co_return mergeReleaseNotes(base, readTextAsset(*overlayPath));
  } catch (const std::exception& error) {
    platform::logLine("changelog overlay " + *overlayPath + " unavailable: " + error.what());
  }
  co_return base;
}

std::vector<ReleaseNotesPage::Row> releaseNoteRows(const std::string& text, ReleaseNotePlatform platform) {
  std::vector<ReleaseNotesPage::Row> rows;
  bool seenHeading = false;
  for (const std::string& raw : releaseNoteLines(text)) {
    const QString line = QString::fromStdString(raw).trimmed();
    // The space is part of the match: "## 2.1" becomes the heading "2.1", while "### Notes" is not
    // a heading. A heading stays in the rows even when none of its lines is shown for the
    // platform.
    if (line.startsWith(QStringLiteral("## "))) {
      seenHeading = true;
      rows.push_back({.heading = true, .text = line.mid(3)});
      continue;
    }
    if (!seenHeading) continue;
    if (const auto shown = releaseNoteLineText(line.toStdString(), platform, true)) {
      rows.push_back({.heading = false, .text = QString::fromStdString(*shown)});
    }
  }
  return rows;
}

ReleaseNotesPage::ReleaseNotesPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("release_notes_page"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
}

void ReleaseNotesPage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), platform::ui::Theme::of(this).colors().background);
}

void ReleaseNotesPage::clearContent() { clearLayout(layout()); }

void ReleaseNotesPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The previous show's bar and content go first; otherwise each show would stack another set
  // below them.
  clearContent();
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  auto* bar = new QWidget(this);
  bar->setFixedHeight(58);
  auto* barRow = new QHBoxLayout(bar);
  barRow->setContentsMargins(4, 0, 16, 0);
  barRow->setSpacing(8);
  if (QWidget* back = common::buildBackButton(platform::ui::Navigator::of(this), bar)) barRow->addWidget(back);
  auto* title = new QLabel(common::viewMessage(this, "title_release_history"), bar);
  title->setFont(theme.font(1.3, 600));
  QPalette palette = title->palette();
  palette.setColor(QPalette::WindowText, theme.colors().text);
  title->setPalette(palette);
  barRow->addWidget(title, 1);
  layout()->addWidget(bar);

  content_ = new QWidget(this);
  auto* holder = new QVBoxLayout(content_);
  holder->setContentsMargins(0, 0, 0, 0);
  holder->addWidget(new common::LoadingSpinner(std::nullopt, 4, theme.colors().accent, content_), 0, Qt::AlignCenter);
  layout()->addWidget(content_);
  // The cast holds because the constructor installs a QVBoxLayout. The stretch gives content_ the
  // height left over by the fixed bar.
  static_cast<QVBoxLayout*>(layout())->setStretchFactor(content_, 1);

  loading_ = true;
  rows_.clear();
  error_.clear();
  // Each show takes a new number: if the page is shown again while load 1 is still running, the
  // member becomes 2 and the result of load 1 is dropped.
  const int generation = ++generation_;
  // The page and the number are passed as parameters, which are copied into the coroutine's frame.
  // Captures would live in the temporary lambda and dangle after a suspension. The QPointer turns
  // null if the page is destroyed meanwhile.
  platform::runDetached([](QPointer<ReleaseNotesPage> page, int generation) -> QCoro::Task<> {
    std::string text;
    QString error;
    try {
      text = co_await loadReleaseNotes(page);
    } catch (const std::exception& failure) {
      platform::logLine(std::string("[release notes] ") + failure.what());
      error = QString::fromStdString(failure.what());
    }
    // The null test comes first because it guards the read of generation_.
    if (page == nullptr || page->generation_ != generation) co_return;
    if (!error.isEmpty()) {
      page->showError(error);
    } else {
      page->showText(text);
    }
  }(this, generation));
}

// Needs the content_ that showEvent built, whose layout holds the spinner until now. content_ is
// new on each show, so the wider margins set here do not carry over to a later list.
void ReleaseNotesPage::showError(const QString& error) {
  loading_ = false;
  error_ = error;
  QLayout* holder = content_->layout();
  clearLayout(holder);
  holder->setContentsMargins(24, 24, 24, 24);
  auto* label = new QLabel(error, content_);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignCenter);
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  label->setFont(theme.font(1.0));
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, theme.colors().dimText);
  label->setPalette(palette);
  holder->addWidget(label);
}

void ReleaseNotesPage::showText(const std::string& text) {
  loading_ = false;
  // Kept in the member so that rows() reports the same rows the loop below lays out.
  rows_ = releaseNoteRows(text, runningPlatform());
  QLayout* holder = content_->layout();
  clearLayout(holder);
  auto* scroll = new QScrollArea(content_);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->viewport()->setAutoFillBackground(false);
  common::useThinScrollBars(scroll);
  auto* list = new QWidget(scroll);
  list->setAutoFillBackground(false);
  auto* column = new QVBoxLayout(list);
  column->setContentsMargins(22, 4, 22, 32);
  column->setSpacing(0);
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  for (const Row& row : rows_) {
    if (!row.heading) {
      column->addWidget(new BulletRow(row.text, list));
      continue;
    }
    // The column's spacing is 0, so the gaps around a heading are added by hand. With the top
    // margin of 4, a leading heading starts 26 pixels down.
    column->addSpacing(22);
    auto* heading = new QLabel(row.text, list);
    heading->setFont(theme.font(1.3, 700));
    QPalette palette = heading->palette();
    palette.setColor(QPalette::WindowText, theme.colors().accent);
    heading->setPalette(palette);
    column->addWidget(heading);
    column->addSpacing(10);
  }
  // Takes the spare height when the notes are shorter than the viewport; the resizable list would
  // otherwise spread its rows apart.
  column->addStretch(1);
  scroll->setWidget(list);
  holder->addWidget(scroll);
}

}  // namespace orvane::home
