/*
 * Shows a request log as a bottom sheet whose content is rebuilt from scratch whenever the log or
 * the card's issues change. An ApiActivityFeed supplies the readers, and networkActivityFeed makes
 * the one for the application's network log. Changes set a dirty flag; rebuild runs at once on a
 * visible sheet and otherwise waits for the next show event. openApiActivitySheet creates the
 * sheet through a builder, limits its height and closes it when the owning view is destroyed. The
 * sheet's own height is computed from its content, since a scroll area wouldn't ask for that much
 * by itself.
 */
#include "weather/tides/ui/api_activity_sheet.h"

#include <QLabel>
#include <QPainter>
#include <algorithm>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/cards/issue_log_rows.h"
#include "common/widgets/cards/section_card.h"
#include "common/widgets/controls/wrap_layout.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "platform/core/completer.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::weather {

namespace {

using common::viewMessage;

// Makes a task out of the completer, the form in which closeSignal takes it. The completer is
// passed by value so that the coroutine's frame keeps it for as long as it waits.
QCoro::Task<> waitFor(platform::Completer<void> done) { co_await done; }
using platform::ui::Theme;

// Both descriptions are fixed texts of the sheet, in English everywhere.
constexpr const char* kCardDescription = "This card's network calls · cached calls shown when instrumented";
constexpr const char* kSharedDescription = "Shared network cache · direct HTTP calls shown when instrumented";

// A small icon drawn in a fixed colour.
class IconView : public QWidget {
 public:
  IconView(std::string icon, QColor color, int size, QWidget* parent = nullptr)
      : QWidget(parent), icon_(std::move(icon)), color_(std::move(color)), size_(size) {
    setFixedSize(size, size);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    platform::ui::paintMaterialIcon(painter, QRectF(0, 0, size_, size_), icon_, color_, size_);
  }

 private:
  std::string icon_;
  QColor color_;
  int size_;
};

// Word wrap makes the label's height depend on its width, which ApiActivitySheet::heightForWidth
// counts on for long texts. The palette is copied, changed and set back, because the label hands
// out its own as read-only.
QLabel* textLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setFont(font);
  label->setWordWrap(true);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
  return label;
}

// Empties a layout, nested ones included, but leaves the layout itself in place. Widgets go
// through deleteLater, so one that is still handling an event isn't destroyed under it. A nested
// layout is its own item, so deleting the item deletes that layout too, after the recursion has
// emptied it.
void clearLayout(QLayout* layout) {
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* widget = item->widget()) widget->deleteLater();
    if (QLayout* child = item->layout()) clearLayout(child);
    delete item;
  }
}

}  // namespace

QWidget* networkLogRow(const QWidget* context, const common::NetworkLogEntry& entry) {
  const auto& colors = Theme::of(context).colors();
  const QString text = QString::fromStdString(entry.source) + QString::fromUtf8(" · ") +
                       QString::fromStdString(entry.note);
  // Tested before `ok`, so a saved copy gets the cached row whatever its `ok` says. For a network
  // call the trailing text is the time instead, for example "240 ms" for a duration of 240.
  if (!entry.fromNetwork) {
    return new common::RequestLogRow("cached", colors.statusCaution, entry.time, text,
                                   viewMessage(context, "network_status_cache"));
  }
  const QString elapsed = QString::number(entry.duration) + " ms";
  if (!entry.ok) return new common::RequestLogRow("error_outline", colors.statusBad, entry.time, text, elapsed);
  return new common::RequestLogRow("check_circle_outline", colors.statusGood, entry.time, text, elapsed);
}

// Each reader captures its own copy of `sources` and looks up the log when called, so the feed can
// be copied and used after this function has returned.
ApiActivityFeed networkActivityFeed(common::NetworkSources sources) {
  ApiActivityFeed feed;
  feed.log = []() -> platform::Listenable& { return common::networkLog(); };
  feed.addLead = [sources](const QWidget* context, QVBoxLayout* body, QWidget* parent) {
    const Theme& theme = Theme::of(context);
    // An unset `sources` means the whole log, hence the shared description; a set, even an empty
    // one, gives the card's.
    QLabel* description = textLabel(sources ? kCardDescription : kSharedDescription, theme.font(0.85),
                                    theme.colors().dimText, parent);
    description->setObjectName("apiActivityDescription");
    body->addWidget(description);
  };
  feed.figures = [sources] {
    const common::NetworkLog& log = common::networkLog();
    // The order is fixed by position: rebuild puts these under the total, ok, failed and blocked
    // tiles, so the last place holds the cache hits.
    return std::array<int, 4>{common::networkCallCount(log, sources), common::okCallCount(log, sources),
                              common::failedCallCount(log, sources), common::cacheHitCount(log, sources)};
  };
  feed.callsBySource = [sources] { return common::networkCallsBySource(common::networkLog(), sources); };
  feed.recentCalls = [sources](const QWidget* context) {
    std::vector<QWidget*> rows;
    // The rows are made without a parent; rebuild adopts them, and another caller of this reader
    // would have to do the same.
    for (const common::NetworkLogEntry& entry : common::networkLogEntriesNewestFirst(common::networkLog(), sources)) {
      rows.push_back(networkLogRow(context, entry));
    }
    return rows;
  };
  return feed;
}

ApiActivitySheet::ApiActivitySheet(common::IssueLog& issues, QString title, common::NetworkSources sources,
                                   const QWidget* owner, QWidget* parent)
    : ApiActivitySheet(issues, std::move(title), networkActivityFeed(std::move(sources)), owner, parent) {}

// The owner is held weakly, and hasOwner_ remembers whether there was one at all. A null owner_
// alone couldn't tell a sheet opened without an owner, which goes on reading its issue log, from
// one whose owner has since been destroyed, which must not.
ApiActivitySheet::ApiActivitySheet(common::IssueLog& issues, QString title, ApiActivityFeed feed,
                                   const QWidget* owner, QWidget* parent)
    : QWidget(parent),
      issues_(issues),
      owner_(owner),
      hasOwner_(owner != nullptr),
      title_(std::move(title)),
      feed_(std::move(feed)) {
  setObjectName("apiActivitySheet");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(feed_.style.margins);
  column->setSpacing(10);
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName("apiActivityBody");
  // The content takes the width of the viewport, so its labels wrap and the body scrolls
  // vertically.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->viewport()->setAutoFillBackground(false);
  auto* content = new QWidget;
  content->setAutoFillBackground(false);
  content_ = content;
  body_ = new QVBoxLayout(content);
  body_->setContentsMargins(0, 0, 0, 0);
  body_->setSpacing(8);
  scroll->setWidget(content);
  // The scroll area is the column's first item only until rebuild inserts the header above it.
  // Both rebuild and heightForWidth take a count above one as the sign that a header is there.
  column->addWidget(scroll, 1);
  // Rebuilt on every change while shown, so an open sheet follows new calls.
  auto changed = [this] {
    // A hidden sheet just notes the change, so any number of calls made meanwhile cost one rebuild
    // when it is shown again.
    dirty_ = true;
    if (isVisible()) rebuild();
  };
  issueListener_ = issues_.addListener(changed);
  // The feed's log, figures, callsBySource and recentCalls are called unchecked, so a feed must
  // set all four; addLead alone may be empty. The handles are members because the callback
  // captures this sheet.
  logListener_ = feed_.log().addListener(changed);
  // Built at once when the card's messages are at hand, so that the sheet
  // opens at its full height; else when first shown, through its parents.
  if (owner != nullptr) rebuild();
}

ApiActivitySheet::~ApiActivitySheet() = default;

void ApiActivitySheet::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Does nothing when the constructor has already built the content and no change has come since.
  rebuild();
}

void ApiActivitySheet::rebuild() {
  if (!dirty_) return;
  dirty_ = false;
  clearLayout(body_);
  // The header stands above the scrolling body.
  auto* outer = static_cast<QVBoxLayout*>(layout());
  // On the first build there is no header yet and item 0 is the scroll area, which must stay.
  // Later item 0 is the old header: its widgets are cleared first, then the emptied layout is
  // deleted.
  if (outer->count() > 1) {
    QLayoutItem* header = outer->takeAt(0);
    clearLayout(header->layout());
    delete header;
  }
  QWidget* contentParent = body_->parentWidget();
  const Theme& theme = Theme::of(this);
  const auto& colors = theme.colors();
  // The messages of the card it describes, or its own once it is shown.
  const QWidget* context = hasOwner_ && owner_ ? owner_.data() : this;
  const auto text = [context](const char* key) { return viewMessage(context, key); };

  auto* header = new QHBoxLayout;
  header->setSpacing(8);
  header->addWidget(new IconView("bar_chart", colors.accent, 20, this), 0, Qt::AlignTop);
  QLabel* heading = textLabel(title_ + QString::fromUtf8(" · ") + text("weather_api_title"), 
                              theme.font(feed_.style.headingScale, 700), colors.text, this);
  heading->setObjectName("apiActivityTitle");
  header->addWidget(heading, 1);
  outer->insertLayout(0, header);

  // Runs right after the body was cleared, so whatever the feed adds stands above the tiles.
  if (feed_.addLead) feed_.addLead(context, body_, contentParent);

  // Read once per rebuild, so the tiles and the texts kept for tileValues() agree: {12, 9, 3, 4}
  // shows and stores "12", "9", "3" and "4".
  const std::array<int, 4> figures = feed_.figures();
  tileValues_.clear();
  for (const int figure : figures) tileValues_ << QString::number(figure);
  const std::vector<QWidget*> tiles = {
      new common::StatTile(text("weather_api_total"), tileValues_[0], colors.text),
      new common::StatTile(text("text_status_ok"), tileValues_[1], colors.statusGood),
      new common::StatTile(text("text_failed"), tileValues_[2], colors.statusBad),
      new common::StatTile(text("weather_api_blocked"), tileValues_[3], colors.statusCaution),
  };
  body_->addWidget(common::buildEvenRow(tiles, contentParent));

  const auto bySource = feed_.callsBySource();
  sourceChips_.clear();
  // Without calls no container is added, as even an empty one would bring another 8 pixels of body
  // spacing.
  if (!bySource.empty()) {
    auto* chips = new QWidget(contentParent);
    chips->setObjectName("apiSourceChips");
    auto* wrap = new common::WrapLayout(chips, 6, 6);
    for (const auto& [source, count] : bySource) {
      auto* chip = new common::EndpointCountChip(QString::fromStdString(source), count, chips);
      sourceChips_ << chip->text();
      wrap->addWidget(chip);
    }
    body_->addWidget(chips);
  }

  const double sectionScale = feed_.style.sectionScale;
  body_->addWidget(textLabel(text("weather_api_recent"), theme.font(sectionScale, 700), colors.text, contentParent));
  const std::vector<QWidget*> recent = feed_.recentCalls(context);
  recentCallDetails_.clear();
  if (recent.empty()) {
    QLabel* none = textLabel(text("weather_api_none"), theme.font(0.85), colors.dimText, contentParent);
    none->setObjectName("apiNoCalls");
    body_->addWidget(none);
  }
  for (QWidget* row : recent) {
    // A feed may supply rows of other kinds: they are shown like the rest but add nothing to the
    // recorded details, so that list can be shorter than the rows.
    if (const auto* logRow = dynamic_cast<const common::RequestLogRow*>(row)) recentCallDetails_ << logRow->detail();
    row->setObjectName("apiCallRow");
    row->setParent(contentParent);
    body_->addWidget(row);
  }

  // The owner's issue log may have gone with it.
  const bool issuesAlive = !hasOwner_ || !owner_.isNull();
  // With the owner gone the reference may dangle, so an empty list stands in and the section is
  // left out. A sheet made without an owner reads the log on every rebuild, so its creator must
  // keep the log alive as long as the sheet.
  const auto entries = issuesAlive ? issues_.issueLogEntries() : std::vector<common::IssueLogEntry>{};
  if (!entries.empty()) {
    body_->addWidget(textLabel(text("text_status"), theme.font(sectionScale, 700), colors.text, contentParent));
    // Walks the entries backwards, so the one added to the list last comes first.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
      auto* line = new common::IssueLogDotRow(*it, contentParent);
      line->setObjectName("apiIssueLine");
      body_->addWidget(line);
    }
  }
  // Takes up spare height, so the rows keep to the top instead of spreading when the viewport is
  // taller than they are.
  body_->addStretch(1);
  // The height hint depends on the content just replaced, so the surrounding layout has to ask for
  // it again.
  updateGeometry();
}

// Measures at no less than 320 pixels: a sheet still 100 wide would wrap its texts into far more
// lines than it will have once laid out.
QSize ApiActivitySheet::sizeHint() const {
  const int width = std::max(this->width(), 320);
  return QSize(width, heightForWidth(width));
}

// Adds up margins, header and body, measuring the content itself rather than the scroll area. With
// the default margins, a width of 400 leaves 368 for the header. A header of 24 gives 32 + 24 + 10
// = 66, and a body of 500, measured at 352, brings it to 66 + 500 + 4 = 570. A maximum height of
// 480 would cut that to 480, and the body scrolls.
int ApiActivitySheet::heightForWidth(int width) const {
  const QMargins margins = layout()->contentsMargins();
  const int inner = width - margins.left() - margins.right();
  int height = margins.top() + margins.bottom();
  if (layout()->count() > 1) {
    QLayoutItem* header = layout()->itemAt(0);
    height += (header->hasHeightForWidth() ? header->heightForWidth(inner) : header->sizeHint().height()) +
              layout()->spacing();
  }
  QLayout* body = content_->layout();
  // A little beside the content for the scroll area's frame and bar.
  height += (body->hasHeightForWidth() ? body->totalHeightForWidth(inner - 16) : body->sizeHint().height()) + 4;
  return std::min(height, maximumHeight());
}

QStringList ApiActivitySheet::tileValues() const { return tileValues_; }
QStringList ApiActivitySheet::sourceChips() const { return sourceChips_; }
QStringList ApiActivitySheet::recentCallDetails() const { return recentCallDetails_; }

QString ApiActivitySheet::description() const {
  // Finds the label by the name that networkActivityFeed gives it; a feed whose lead adds no such
  // label yields an empty text.
  const auto* label = findChild<QLabel*>("apiActivityDescription");
  return label ? label->text() : QString();
}

QCoro::Task<> openApiActivitySheet(const QWidget* context, common::IssueLog& issues, QString title,
                                   common::NetworkSources sources) {
  return openApiActivitySheet(context, issues, std::move(title), networkActivityFeed(std::move(sources)));
}

QCoro::Task<> openApiActivitySheet(const QWidget* context, common::IssueLog& issues, QString title,
                                   ApiActivityFeed feed) {
  // All that is needed from `context` is read before the co_await, because the view may be
  // destroyed while the sheet is open. The builder keeps copies of the title and the feed and a
  // weak pointer to the view, but a plain reference to the issues.
  QPointer<const QWidget> owner(context);
  const int windowHeight = context->window()->height();
  common::SheetBuilder builder = [&issues, title, feed, owner, windowHeight]() -> QWidget* {
    auto* sheet = new ApiActivitySheet(issues, title, feed, owner.data());
    // Multiplies before dividing to stay in whole numbers: a window of 900 gives 7200 / 10 = 720,
    // whereas 8 / 10 by itself would be 0. heightForWidth applies the same limit.
    sheet->setMaximumHeight(windowHeight * 8 / 10);
    return sheet;
  };
  // The sheet closes when the card it describes goes.
  platform::Completer<void> ownerGone;
  // The slot holds a copy of the completer and waitFor another, so completing the one must wake
  // the other. The check keeps it from being completed twice.
  QObject::connect(context, &QObject::destroyed, [ownerGone]() mutable {
    if (!ownerGone.isCompleted()) ownerGone.complete();
  });
  // As showAppBottomSheet shows its sheets, plus the close signal.
  common::AppModalSheetOptions options;
  options.shape = platform::ui::CornerRadii::top(20);
  options.scrollControlled = true;
  options.showDragHandle = true;
  options.background = Theme::of(context).colors().background;
  options.closeSignal = waitFor(ownerGone);
  co_await common::showAppModalSheet(std::move(builder), context, std::move(options));
}

}  // namespace orvane::weather
