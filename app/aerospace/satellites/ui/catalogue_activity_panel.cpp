/*
 * Draws a live view of the catalogue request log together with the page's issue log. The
 * constructor lays out an empty header row and a scrollable body; the first show event fills the
 * header, builds the body and then subscribes to both logs. From then on a change in either log
 * runs the same full rebuild, which empties the body and reads both logs afresh, so no row is
 * updated in place. The free function at the end puts the panel in a bottom sheet, with a height
 * taken from the calling widget's window.
 */
#include "aerospace/satellites/ui/catalogue_activity_panel.h"

#include <QHBoxLayout>
#include <QShowEvent>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "aerospace/satellites/catalogue_request_log.h"
#include "common/l10n/view_message.h"
#include "common/net/issue_log.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/cards/issue_log_rows.h"
#include "common/widgets/cards/section_card.h"
#include "common/widgets/controls/view_text.h"
#include "common/widgets/controls/wrap_layout.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {

namespace {

using platform::ui::Theme;

constexpr int kPadding = 20;
// The product with the window height is cut to whole pixels: a 1001 px window gives 800.8 and so a
// panel of 800 px.
constexpr double kMaxHeightShare = 0.8;

// The label wraps because the body has no horizontal scroll bar to reach a cut-off end. Its colour
// is fixed at creation, so a label in the body takes up a changed colour at the next rebuild.
QLabel* textLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
  label->setWordWrap(true);
  return label;
}

// The labels of the requested entries with their counts, in the order in
// which each label first appears.
std::vector<std::pair<std::string, int>> requestCountsByLabel(const std::vector<CatalogueRequestLogEntry>& entries) {
  // A vector with a linear search keeps the order of first appearance, which a std::map would
  // replace by sorted order. Requested entries A, B, A give (A, 2), (B, 1).
  std::vector<std::pair<std::string, int>> counts;
  for (const auto& entry : entries) {
    // Entries that were not requested count for no label, so a log holding nothing else gives an
    // empty result and rebuild() leaves the chips out.
    if (!entry.requested) continue;
    auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == entry.label; });
    if (it == counts.end()) {
      counts.emplace_back(entry.label, 1);
    } else {
      ++it->second;
    }
  }
  return counts;
}

// Starts from the look of a successful request and overrides it for the other two outcomes. The
// row has no parent yet; adding it to the body's column gives it one.
QWidget* requestRow(const CatalogueRequestLogEntry& entry, QWidget* context) {
  const auto& colors = Theme::of(context).colors();
  std::string icon = "check_circle_outline";
  QColor color = colors.statusGood;
  QString trailing = QString::number(entry.elapsedMs) + " ms";
  // Tested before ok, so an entry that was not requested shows the cache look whatever its ok flag
  // says, and its elapsed time is replaced.
  if (!entry.requested) {
    icon = "cached";
    color = colors.statusCaution;
    trailing = common::viewMessage(context, "network_status_cache");
  } else if (!entry.ok) {
    // A failed request keeps its elapsed time at the end of the row; just the icon and colour
    // change.
    icon = "error_outline";
    color = colors.statusBad;
  }
  const QString text = QString::fromStdString(entry.label) + QString::fromUtf8(" · ") +
                       QString::fromStdString(entry.detail);
  auto* row = new common::RequestLogRow(icon, color, entry.time, text, trailing);
  row->setObjectName("catalogue-activity-row");
  return row;
}

}  // namespace

CatalogueActivityPanel::CatalogueActivityPanel(QString title, common::IssueLog& issues, CatalogueRequestLog& log,
                                               QWidget* parent)
    : QWidget(parent), title_(std::move(title)), issues_(issues), log_(log) {
  setObjectName("catalogue-activity-panel");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(kPadding, 12, kPadding, kPadding);
  column->setSpacing(12);

  header_ = new QHBoxLayout;
  header_->setSpacing(8);
  column->addLayout(header_);

  auto* scroll = new QScrollArea(this);
  // Lets the body follow the viewport's width, which the wrapped labels and chips need to reflow.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  body_ = new QWidget;
  body_->setAutoFillBackground(false);
  // rebuild() casts body_->layout() to QVBoxLayout, so the type must stay in step with that cast.
  // The layout also has to be there before setWidget(), or the scroll area would not show the
  // body.
  new QVBoxLayout(body_);
  scroll->setWidget(body_);
  column->addWidget(scroll, 1);

}

void CatalogueActivityPanel::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A widget gets a show event each time it is shown again; without this check a second one would
  // add another icon and title to the header and subscribe anew.
  if (built_) return;
  built_ = true;
  buildHeader();
  rebuild();
  // Subscribing after the first rebuild loses nothing, since a rebuild reads the logs whole. The
  // callback uses this, and the handle is kept in a member rather than in a local that would end
  // here.
  listening_ = platform::listenToAll({&log_, &issues_}, [this] { rebuild(); });
}

// Runs once, from the first show; rebuild() leaves the header alone.
void CatalogueActivityPanel::buildHeader() {
  const auto& theme = Theme::of(this);
  auto* icon = new QLabel(this);
  icon->setPixmap(platform::ui::materialIconPixmap("bar_chart", theme.colors().accent, 20, devicePixelRatioF()));
  header_->addWidget(icon, 0, Qt::AlignTop);
  const QString heading = title_ + QString::fromUtf8(" · ") + common::viewMessage(this, "weather_api_title");
  auto* titleLabel = textLabel(heading, theme.font(1.15, 700), theme.colors().text, this);
  titleLabel->setObjectName("catalogue-activity-title");
  header_->addWidget(titleLabel, 1);
}

// Clears the body's column and fills it again from both logs. The body widget and its layout
// object stay the same, so the scroll area keeps its widget.
void CatalogueActivityPanel::rebuild() {
  auto* column = static_cast<QVBoxLayout*>(body_->layout());
  // takeAt() passes ownership of the item to the caller, hence the delete below. Deleting an item
  // does not delete its widget, and the closing stretch is an item without a widget.
  while (QLayoutItem* item = column->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      // deleteLater() waits for the event loop, so the old row is hidden first; otherwise it could
      // still be seen among the new ones until then.
      widget->hide();
      widget->deleteLater();
    }
    delete item;
  }
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  const auto& theme = Theme::of(this);
  const auto& colors = theme.colors();

  const common::TextStyle caption = common::captionTextStyle(this);
  // The service's limits, the same in every language.
  column->addWidget(textLabel(QString::fromUtf8("CelesTrak GP · 6h cache · 2s request spacing"), caption.font,
                              caption.color, body_));

  // The counters, not a recount of the kept entries.
  std::vector<QWidget*> tiles{
      new common::StatTile(common::viewMessage(this, "weather_api_total"),
                           QString::number(log_.successCount() + log_.failureCount()), colors.text),
      new common::StatTile(common::viewMessage(this, "text_status_ok"), QString::number(log_.successCount()),
                           colors.statusGood),
      new common::StatTile(common::viewMessage(this, "text_failed"), QString::number(log_.failureCount()),
                           colors.statusBad),
      new common::StatTile(common::viewMessage(this, "weather_api_blocked"), QString::number(log_.skippedCount()),
                           colors.statusCaution),
  };
  // The total leaves skipped calls out: 7 good, 2 failed and 3 skipped calls show as 9, 7, 2 and
  // 3.
  QWidget* tileRow = common::buildEvenRow(tiles, body_);
  tileRow->setObjectName("catalogue-activity-tiles");
  column->addWidget(tileRow);

  // One copy feeds both the chips and the rows, so the two describe the same state of the log.
  const std::vector<CatalogueRequestLogEntry> entries = log_.entries();
  const auto counts = requestCountsByLabel(entries);
  if (!counts.empty()) {
    auto* chips = new QWidget(body_);
    chips->setObjectName("catalogue-activity-chips");
    auto* wrap = new common::WrapLayout(chips, 6, 6);
    wrap->setContentsMargins(0, 0, 0, 0);
    for (const auto& [label, count] : counts) {
      wrap->addWidget(new common::EndpointCountChip(QString::fromStdString(label), count, chips));
    }
    column->addWidget(chips);
  }

  column->addWidget(textLabel(common::viewMessage(this, "weather_api_recent"), theme.font(1.0, 600), colors.text,
                              body_));
  // Tests the entries and not the counts: a log with nothing but skipped calls has no chips, yet
  // its rows are listed and this note stays away.
  if (entries.empty()) {
    auto* none = textLabel(common::viewMessage(this, "weather_api_none"), caption.font, colors.dimText, body_);
    none->setObjectName("catalogue-activity-none");
    column->addWidget(none);
  }
  // Walking backwards puts the log's last entry at the top.
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) column->addWidget(requestRow(*it, body_));

  const std::vector<common::IssueLogEntry> issues = issues_.issueLogEntries();
  // Without issues the heading is left out too.
  if (!issues.empty()) {
    auto* heading = textLabel(common::viewMessage(this, "text_status"), theme.font(1.0, 600), colors.text, body_);
    heading->setObjectName("catalogue-activity-status");
    column->addWidget(heading);
    for (auto it = issues.rbegin(); it != issues.rend(); ++it) {
      auto* line = new common::IssueLogDotRow(*it, body_);
      line->setObjectName("catalogue-activity-issue");
      column->addWidget(line);
    }
  }
  // Takes up the spare height, so a short list stays at the top instead of being spread out.
  column->addStretch(1);
}

QCoro::Task<> showCatalogueActivityPanel(const QWidget* context, QString title, common::IssueLog& issues) {
  // Computed once before the sheet opens; resizing the window later does not change the panel's
  // height.
  const int maxHeight = static_cast<int>(context->window()->height() * kMaxHeightShare);
  co_await common::showAppBottomSheet(context, [title = std::move(title), &issues, maxHeight]() -> QWidget* {
    // The sheet sets the minimum height of what it is given: the panel's own
    // steady height (the body scrolls as entries arrive) sits one level down.
    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    // The closure is not mutable, so the title is copied into the panel rather than moved, and the
    // closure keeps its own.
    auto* panel = new CatalogueActivityPanel(title, issues, catalogueRequestLog(), holder);
    panel->setFixedHeight(maxHeight);
    layout->addWidget(panel);
    return holder;
  });
}

}  // namespace orvane::aerospace
