/*
 * Builds the search sheet's widgets and keeps them in step with a HomeSearchSheetState, which
 * holds the query, the history and the results. Edits in the field reach the state at most once
 * per turn of the event loop; the state's changed signal then queues one rebuild that refreshes
 * the field's trailing controls and makes the chips and the scrolled body anew. Taps on rows and
 * chips call operations of the state and leave the widgets to the next rebuild. Nothing is laid
 * out before the first show, because the texts depend on where the sheet sits. Row handlers keep
 * copies of their data, since a rebuild discards the old widgets and the lists behind them may
 * change.
 */
#include "home/search/ui/home_search_sheet.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "common/l10n/view_message.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/controls/view_texts.h"
#include "home/search/ui/search_result_row.h"
#include "map/engines/providers/provider_credentials_store.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "user_data/coordinates/core/coordinate_search_text.h"

namespace orvane::home {
namespace {

// Rows shown per section before a "show more" row takes the rest; kPlaceLimit counts for each
// provider's section on its own.
constexpr int kSkyLimit = 5;
constexpr int kFeatureLimit = 3;
constexpr int kPlaceLimit = 12;
constexpr int kFieldMaxLines = 4;
constexpr int kSideMargin = 16;

QString qs(const std::string& text) { return QString::fromStdString(text); }

// The drag handle: a rounded bar 40 by 4, 10 above and 8 below.
class DragHandle : public QWidget {
 public:
  DragHandle() { setFixedHeight(22); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(platform::ui::Theme::of(this).colors().border);
    painter.drawRoundedRect(QRectF((width() - 40) / 2.0, 10, 40, 4), 2, 2);
  }
};

// A thin line between rows.
QWidget* divider(const QWidget* view) {
  // Made without a parent: the layout it is added to gives it one, and with that an owner.
  auto* line = new QWidget;
  line->setFixedHeight(1);
  // Without this a plain child widget paints no background, and the palette colour set below would
  // not show.
  line->setAutoFillBackground(true);
  QPalette palette = line->palette();
  palette.setColor(QPalette::Window, platform::ui::Theme::of(view).colors().border);
  line->setPalette(palette);
  return line;
}

// Builds the lines under a place's title: its subtitle if it has one, then its coordinates with
// the number of decimals the place itself carries.
QString placeDetail(const PlaceResult& place) {
  QStringList lines;
  if (place.subtitle && !place.subtitle->empty()) lines << qs(*place.subtitle);
  const std::string coordinates = user_data::formatLatLngText(place.point.latitude, place.point.longitude,
                                                              place.latitudeDecimals, place.longitudeDecimals);
  // A place that is titled by its own coordinates would otherwise show the same text twice; with
  // no subtitle either, the detail is then empty.
  if (coordinates != place.title) lines << qs(coordinates);
  return lines.join('\n');
}

// The picture of a feature row: its drawn icon, its Material icon, its badge
// text scaled to fit, or the generic apps icon.
SearchResultRow::IconPainter featureIcon(const FeatureSearchResult& result) {
  if (result.iconBuilder) {
    // The builder draws from the origin, so the painter is moved to the box's corner; save and
    // restore keep that move from shifting whatever the row paints next. The builder is captured
    // by value because the painter function outlives the result passed in.
    return [builder = result.iconBuilder](QPainter& painter, const QRectF& box, const QColor& colour) {
      painter.save();
      painter.translate(box.topLeft());
      builder(painter, colour, box.width());
      painter.restore();
    };
  }
  // An icon name without a codepoint in the icon font falls through to the badge text instead of
  // drawing nothing.
  if (result.icon && platform::ui::materialIconCodepoint(*result.icon)) {
    return [name = *result.icon](QPainter& painter, const QRectF& box, const QColor& colour) {
      painter.setFont(platform::ui::materialIconFont(box.height()));
      painter.setPen(colour);
      painter.drawText(box, Qt::AlignCenter, platform::ui::materialIcon(name));
    };
  }
  if (result.badgeText && !result.badgeText->empty()) {
    return [badge = qs(*result.badgeText)](QPainter& painter, const QRectF& box, const QColor& colour) {
      QFont font = painter.font();
      font.setBold(true);
      font.setPixelSize(12);
      // The badge is measured at 12 pixels, then shrunk by the tighter of width and height, never
      // enlarged. In a box 24 wide and 24 high, a badge needing 32 by 15 gets min(1, 0.75, 1.6) =
      // 0.75 and is drawn at 9 pixels; one needing 96 in width would get 3 and is held at 6. The
      // lower bound of 1 on the measured size avoids a division by zero.
      const QRectF needed = QFontMetricsF(font).boundingRect(box, Qt::AlignCenter | Qt::TextWordWrap, badge);
      const double scale = std::min({1.0, box.width() / std::max(needed.width(), 1.0),
                                     box.height() / std::max(needed.height(), 1.0)});
      font.setPixelSize(std::max(6, static_cast<int>(12 * scale)));
      painter.setFont(font);
      painter.setPen(colour);
      painter.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, badge);
    };
  }
  return SearchResultRow::materialIcon("apps");
}

}  // namespace

SearchSheetField::SearchSheetField(QWidget* parent) : QPlainTextEdit(parent) {
  setObjectName("homeSearchField");
  setFrameShape(QFrame::NoFrame);
  // Tab moves on to the next control; by default a text edit would insert a tab character into the
  // query.
  setTabChangesFocus(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // The vertical size policy is Fixed, so the layout follows sizeHint alone and must be told to
  // ask again when the number of lines may have changed.
  connect(document(), &QTextDocument::contentsChanged, this, [this] { updateGeometry(); });
}

QSize SearchSheetField::sizeHint() const {
  // Counts text blocks, not wrapped lines: one long line that wraps still gives a height of one
  // line and scrolls inside the field. Seven pasted lines are held at 4. With a line spacing of 18
  // and a document margin of 4, two lines give 36 + 8 + 4 = 48 pixels.
  const int lines = std::clamp(document()->blockCount(), 1, kFieldMaxLines);
  const int lineHeight = fontMetrics().lineSpacing();
  return {240, lines * lineHeight + static_cast<int>(document()->documentMargin() * 2) + 4};
}

// Return and the keypad's Enter emit the text and stop here, so no break enters the query. With
// Shift held the key goes on to the base class, which breaks the line.
void SearchSheetField::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !(event->modifiers() & Qt::ShiftModifier)) {
    emit submitted(toPlainText());
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

// The state is made before any widget, since the connections below call into it. Colours are read
// once here for the field, while chips and body read them again at each rebuild.
HomeSearchSheet::HomeSearchSheet(HomeSearchSheetInputs inputs, HomeSearchSheetServices services,
                                 HomeSearchSheetViewHooks hooks, HomeSearchSheetTimings timings, QWidget* parent)
    : QWidget(parent), hooks_(std::move(hooks)) {
  setObjectName("homeSearchSheet");
  state_ = std::make_unique<HomeSearchSheetState>(std::move(inputs), std::move(services), timings);
  const platform::ui::ThemeColors& colours = platform::ui::Theme::of(this).colors();

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new DragHandle);

  auto* fieldBox = new QWidget;
  fieldBox->setObjectName("homeSearchFieldBox");
  // The id selector keeps the border and background on the box itself; a bare rule would pass down
  // to the field, the icon and the button inside it.
  fieldBox->setStyleSheet(QStringLiteral("#homeSearchFieldBox{background:%1;border:1px solid %2;border-radius:14px;}")
                              .arg(colours.surfaceAlt.name(), colours.border.name()));
  auto* fieldRow = new QHBoxLayout(fieldBox);
  fieldRow->setContentsMargins(10, 4, 6, 4);
  auto* icon = new QLabel;
  icon->setPixmap(platform::ui::materialIconPixmap("search", colours.dimText, 22, devicePixelRatioF()));
  // Aligned to the top so that the icon stays beside the first line when the field grows.
  fieldRow->addWidget(icon, 0, Qt::AlignTop | Qt::AlignLeft);
  field_ = new SearchSheetField;
  field_->setStyleSheet(QStringLiteral("background:transparent;"));
  fieldRow->addWidget(field_, 1);
  busy_ = new common::LoadingSpinner(18, 2.5);
  busy_->setObjectName("homeSearchBusy");
  fieldRow->addWidget(busy_, 0, Qt::AlignVCenter);
  clear_ = new QToolButton;
  clear_->setObjectName("homeSearchClear");
  clear_->setAutoRaise(true);
  clear_->setIcon(platform::ui::materialQIcon("close", colours.dimText, 20));
  // Only the field is emptied; its textChanged signal carries the empty query to the state like
  // any other edit.
  connect(clear_, &QToolButton::clicked, this, [this] { field_->clear(); });
  fieldRow->addWidget(clear_, 0, Qt::AlignVCenter);
  auto* fieldMargin = new QHBoxLayout;
  fieldMargin->setContentsMargins(kSideMargin, 0, kSideMargin, 8);
  fieldMargin->addWidget(fieldBox);
  column->addLayout(fieldMargin);

  chipsPanel_ = new QWidget;
  chipsPanel_->setObjectName("homeSearchChips");
  // rebuildChips casts this panel's layout to QVBoxLayout without a check, so the type must stay
  // the same in both places.
  new QVBoxLayout(chipsPanel_);
  column->addWidget(chipsPanel_);

  scroll_ = new QScrollArea;
  scroll_->setObjectName("homeSearchScroll");
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  column->addWidget(scroll_, 1);

  // Text edits and cursor moves both run the text-change steps; the two
  // signals of one keystroke run them once.
  const auto fieldChanged = [this] {
    // A signal that arrives while a call is pending adds nothing: the text is read when the timer
    // fires, so the state gets the latest content even after several edits in one turn.
    if (fieldChangePending_) return;
    fieldChangePending_ = true;
    QTimer::singleShot(0, this, [this] {
      fieldChangePending_ = false;
      state_->setQueryText(field_->toPlainText().toStdString());
    });
  };
  connect(field_, &QPlainTextEdit::textChanged, this, fieldChanged);
  connect(field_, &QPlainTextEdit::cursorPositionChanged, this, fieldChanged);
  connect(field_, &SearchSheetField::submitted, this, [this](const QString& text) { state_->submitQuery(text.toStdString()); });
  // Lets the state write into the field. The write raises the same signals as typing, so the text
  // comes back through setQueryText on the next turn. The cursor is put at the end because
  // setPlainText leaves it at the start.
  state_->setFieldSetter([this](const std::string& text) {
    field_->setPlainText(qs(text));
    QTextCursor cursor = field_->textCursor();
    cursor.movePosition(QTextCursor::End);
    field_->setTextCursor(cursor);
  });
  QObject::connect(state_.get(), &HomeSearchSheetState::changed, this, [this] { scheduleRebuild(); });
  map::ProviderCredentialsStore& credentials = map::ProviderCredentialsStore::instance();
  // A change of the stored credentials can alter which providers are offered, so the state is told
  // and decides what follows.
  credentialsListener_ = credentials.addListener([this] { state_->providersChanged(); });
  if (!credentials.loaded()) {
    // The sheet is a parameter and not a capture: parameters are copied into the coroutine's
    // frame, while captures live in the lambda object, which is gone once the constructor returns.
    // The QPointer turns null if the sheet is destroyed while the load is awaited, and the result
    // is then ignored.
    auto load = [](QPointer<HomeSearchSheet> sheet) -> QCoro::Task<> {
      co_await map::ProviderCredentialsStore::instance().load();
      if (sheet) sheet->state_->providersChanged();
    };
    // The store logs its own read failures; the chips then offer the default.
    platform::runDetached(load(QPointer<HomeSearchSheet>(this)));
  }
  // The texts come from the messages above the sheet, which it reaches once
  // it is placed in its route (see showEvent).
}

// The credentials listener goes first because its callback reaches through state_; after that the
// state is closed, while the sheet's members still exist.
HomeSearchSheet::~HomeSearchSheet() {
  credentialsListener_ = {};
  state_->close();
}

QString HomeSearchSheet::message(std::string_view key) const { return common::viewMessage(this, key); }

void HomeSearchSheet::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), platform::ui::Theme::of(this).colors().surface);
}

// The first show sets the texts and builds the lists; later shows leave both as they are and just
// return the focus to the field.
void HomeSearchSheet::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!shownOnce_) {
    shownOnce_ = true;
    field_->setPlaceholderText(message("map_search_hint"));
    clear_->setToolTip(common::cardsText(this, "action_clear", QStringLiteral("Clear")));
    rebuildNow();
  }
  field_->setFocus();
}

// Joins all state changes of one turn into a single rebuild. Before the first show the timer does
// nothing and the flag stays set, until the rebuild in showEvent clears it.
void HomeSearchSheet::scheduleRebuild() {
  if (rebuildQueued_) return;
  rebuildQueued_ = true;
  // Rebuilt on the next turn: a row's own tap may be what changed the state.
  QTimer::singleShot(0, this, [this] {
    // The flag is tested again because a direct call of rebuildNow in the meantime has already
    // done the work and cleared it.
    if (rebuildQueued_ && shownOnce_) rebuildNow();
  });
}

// Clears the flag first, so that a change raised during the rebuild can queue another one. Before
// the first show it does nothing more.
void HomeSearchSheet::rebuildNow() {
  rebuildQueued_ = false;
  if (!shownOnce_) return;
  updateFieldTrail();
  rebuildChips();
  rebuildBody();
}

// The spinner and the clear button take turns at the end of the field. A provider search in
// progress shows the spinner whatever the query, a sky search only while there is text. The clear
// button looks at the field itself, which can be one turn ahead of the state's query.
void HomeSearchSheet::updateFieldTrail() {
  const bool hasText = !state_->query().empty();
  const bool busy = state_->providersLoading() || (state_->skySearchRunning() && hasText);
  busy_->setVisible(busy);
  clear_->setVisible(!busy && !field_->toPlainText().isEmpty());
}

void HomeSearchSheet::rebuildChips() {
  auto* layout = static_cast<QVBoxLayout*>(chipsPanel_->layout());
  // takeAt hands over the layout item but not its widget, so the two are freed separately. The
  // widget is deleted later because a chip's own click may still be running when rebuildNow is
  // called directly.
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (item->widget()) item->widget()->deleteLater();
    delete item;
  }
  const auto providers = state_->enabledProviders();
  // The chips need a query, one that has given no coordinates, and at least one enabled provider;
  // otherwise the emptied panel is hidden and takes no height.
  const bool shown = !state_->query().empty() && !state_->coordinatesFound() && !providers.empty();
  chipsPanel_->setVisible(shown);
  if (!shown) return;
  // The right margin is 0 so that the strip reaches the sheet's edge; the gap after the last item
  // belongs to the scrolled row instead.
  layout->setContentsMargins(kSideMargin, 0, 0, 8);
  layout->setSpacing(6);
  const platform::ui::ThemeColors& colours = platform::ui::Theme::of(this).colors();
  auto* hint = new QLabel(message("map_search_engine_hint"));
  hint->setObjectName("homeSearchEngineHint");
  hint->setStyleSheet(QStringLiteral("color:%1;").arg(colours.dimText.name()));
  layout->addWidget(hint);
  auto* strip = new QScrollArea;
  strip->setFrameShape(QFrame::NoFrame);
  strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  strip->setWidgetResizable(true);
  strip->setFixedHeight(40);
  auto* row = new QWidget;
  auto* chips = new QHBoxLayout(row);
  chips->setContentsMargins(0, 0, kSideMargin, 0);
  chips->setSpacing(8);
  for (const SearchProviderEntry& entry : providers) {
    const bool selected = state_->providerHasResults(entry.id);
    const bool loading = state_->loadingProviders().contains(entry.id);
    auto* chip = new QPushButton(qs(state_->providerLabel(entry.id)));
    chip->setObjectName(qs("chip_" + entry.id));
    chip->setCursor(Qt::PointingHandCursor);
    if (selected) chip->setIcon(platform::ui::materialQIcon("check", colours.accentInk, 16));
    // Comes after the check mark on purpose of order: a provider that has results and is loading
    // again shows the hourglass.
    if (loading) chip->setIcon(platform::ui::materialQIcon("hourglass_top", colours.accent, 16));
    chip->setStyleSheet(
        QStringLiteral("QPushButton{border-radius:15px;padding:5px 12px;border:1px solid %1;background:%2;color:%3;%4}")
            .arg(selected ? colours.accent.name() : colours.border.name(),
                 selected ? colours.accent.name() : colours.surfaceAlt.name(),
                 selected ? colours.accentInk.name() : colours.text.name(), selected ? "font-weight:bold;" : ""));
    // The entry is captured by value, as the list it comes from is local to this rebuild.
    connect(chip, &QPushButton::clicked, this, [this, entry] { state_->runProvider(entry); });
    chips->addWidget(chip);
  }
  auto* settings = new QToolButton;
  settings->setObjectName("homeSearchProviderSettings");
  settings->setAutoRaise(true);
  settings->setIcon(platform::ui::materialQIcon("settings", colours.dimText, 20));
  settings->setToolTip(common::cardsText(this, "action_settings", QStringLiteral("Settings")));
  connect(settings, &QToolButton::clicked, this, [this] {
    if (hooks_.openProviderSettings) hooks_.openProviderSettings(this);
  });
  chips->addWidget(settings);
  chips->addStretch(1);
  strip->setWidget(row);
  layout->addWidget(strip);
}

QWidget* HomeSearchSheet::sectionHeader(const QString& text) const {
  auto* label = new QLabel(text);
  label->setObjectName("homeSearchSectionHeader");
  QFont font = platform::ui::Theme::of(this).font(0.85, 700);
  label->setFont(font);
  label->setContentsMargins(kSideMargin, 6, kSideMargin, 4);
  label->setStyleSheet(QStringLiteral("color:%1;").arg(platform::ui::Theme::of(this).colors().dimText.name()));
  return label;
}

QWidget* HomeSearchSheet::centredLine(const QString& text) const {
  auto* label = new QLabel(text);
  label->setObjectName("homeSearchCentredLine");
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  label->setContentsMargins(kSideMargin, 32, kSideMargin, 32);
  label->setStyleSheet(QStringLiteral("color:%1;").arg(platform::ui::Theme::of(this).colors().dimText.name()));
  return label;
}

// A tap adds the key to the state's expanded sections, so the key must be the one that section is
// looked up by when the body is built: "celestial", "#features" or a provider section's id.
QWidget* HomeSearchSheet::showMoreRow(int hidden, const std::string& key) {
  return new SearchResultRow(SearchResultRow::materialIcon("expand_more"),
                             common::viewMessage(this, "map_search_more_results", {{"count", std::int64_t{hidden}}}),
                             QString(), [this, key] { state_->expandSection(key); });
}

// Builds a whole new body off screen and swaps it in at the end. The query alone chooses between
// history and results; the closing stretch keeps short lists at the top.
void HomeSearchSheet::rebuildBody() {
  auto* body = new QWidget;
  body->setObjectName("homeSearchBody");
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 16);
  column->setSpacing(0);
  if (state_->query().empty()) {
    addHistory(column);
  } else {
    addResults(column);
  }
  column->addStretch(1);
  if (body_) body_->deleteLater();
  // Taken out before setWidget, which would delete the previous widget at once; a row of the old
  // body may still be in the middle of its click handler. Normally the widget taken is body_
  // itself, already marked for deletion, so the check just catches a different one.
  QWidget* old = scroll_->takeWidget();
  if (old != nullptr && old != body_) old->deleteLater();
  scroll_->setWidget(body);
  body_ = body;
}

void HomeSearchSheet::addHistory(QVBoxLayout* column) {
  const auto& history = state_->history();
  if (history.empty()) {
    column->addWidget(centredLine(message("map_search_history_empty")));
    return;
  }
  auto* header = new QHBoxLayout;
  header->setContentsMargins(0, 0, kSideMargin, 0);
  header->addWidget(sectionHeader(message("map_search_recent")), 1);
  auto* clearAll = new QPushButton(common::cardsText(this, "action_clear", QStringLiteral("Clear")));
  clearAll->setObjectName("homeSearchClearHistory");
  clearAll->setFlat(true);
  clearAll->setCursor(Qt::PointingHandCursor);
  connect(clearAll, &QPushButton::clicked, this, [this] { state_->clearHistory(); });
  header->addWidget(clearAll);
  column->addLayout(header);
  const platform::ui::ThemeColors& colours = platform::ui::Theme::of(this).colors();
  for (std::size_t i = 0; i < history.size(); ++i) {
    // Copied because the handlers below outlive this loop, and removing or using an entry changes
    // the very list that the reference points into.
    const std::string entry = history[i];
    if (i > 0) column->addWidget(divider(this));
    auto* line = new QWidget;
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, kSideMargin - 6, 0);
    // The row and the remove button are siblings inside the line, so a click on the button does
    // not also use the entry.
    row->addWidget(new SearchResultRow(SearchResultRow::materialIcon("history"), qs(entry), QString(),
                                       [this, entry] { state_->useHistoryEntry(entry); }),
                   1);
    auto* remove = new QToolButton;
    remove->setObjectName("homeSearchRemoveHistory");
    remove->setAutoRaise(true);
    remove->setIcon(platform::ui::materialQIcon("close", colours.dimText, 18));
    connect(remove, &QToolButton::clicked, this, [this, entry] { state_->removeHistoryEntry(entry); });
    row->addWidget(remove, 0, Qt::AlignVCenter);
    column->addWidget(line);
  }
}

// Adds the sections in a fixed order: sky hits and features (which of them leads is the state's
// choice), one section per provider, the marker sections, then the coordinates read from the
// query.
void HomeSearchSheet::addResults(QVBoxLayout* column) {
  const HomeSearchSheetState& state = *state_;
  const auto sections = state.providerSections();
  // Provider sections can be present with no rows, for example when their sources failed, so the
  // list of sections being non-empty does not mean there is something to show.
  const bool anyPlaces = std::any_of(sections.begin(), sections.end(),
                                     [](const ProviderSection& section) { return !section.results.empty(); });
  if (state.featureResults().empty() && state.skyHits().empty() && state.markerHits().empty() &&
      state.coordinateResults().empty() && !anyPlaces) {
    // The closing message waits until the state wants results shown and no search is running;
    // until then the body stays blank rather than claiming that nothing was found.
    if (state.showResults() && !state.providersLoading() && !state.skySearchRunning()) {
      // Failures are added up over all providers: with 2 in one and 1 in another the line reports
      // 3, and with none it says that there are no results.
      int failures = 0;
      for (const ProviderSection& section : sections) failures += section.failures;
      column->addWidget(centredLine(failures == 0 ? message("map_search_empty")
                                                  : common::viewMessage(this, "map_search_source_failed",
                                                                        {{"count", std::int64_t{failures}}})));
    }
    return;
  }
  bool first = true;
  // A section without rows is left out; each but the first follows a gap.
  const auto startSection = [&](const QString& title) {
    if (!first) column->addSpacing(12);
    first = false;
    column->addWidget(sectionHeader(title));
  };
  // Dividers go between rows and not around them, so three rows get two lines.
  const auto addRows = [&](const std::vector<QWidget*>& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (i > 0) column->addWidget(divider(this));
      column->addWidget(rows[i]);
    }
  };

  const auto addSkyHits = [&] {
    if (state.skyHits().empty()) return;
    startSection(message("text_sky"));
    const bool all = state.expandedSections().contains("celestial");
    const auto& hits = state.skyHits();
    // With 30 hits and the section not expanded, 5 rows are shown and a sixth offers the other 25.
    const std::size_t shown = all ? hits.size() : std::min<std::size_t>(hits.size(), kSkyLimit);
    std::vector<QWidget*> rows;
    for (std::size_t i = 0; i < shown; ++i) {
      const SkyObjectHit hit = hits[i];
      rows.push_back(new SearchResultRow(SearchResultRow::materialIcon("auto_awesome"),
                                         qs(hooks_.skyHitTitle ? hooks_.skyHitTitle(hit) : std::string()),
                                         qs(hooks_.skyHitSubtitle ? hooks_.skyHitSubtitle(hit) : std::string()),
                                         [this, hit] { state_->chooseSkyHit(hit); }));
    }
    if (shown < hits.size()) rows.push_back(showMoreRow(static_cast<int>(hits.size() - shown), "celestial"));
    addRows(rows);
  };
  const auto addFeatures = [&] {
    if (state.featureResults().empty()) return;
    startSection(message("map_search_section_features"));
    const auto& features = state.featureResults();
    // A list that fits within the limit counts as expanded, so 3 features show no extra row, while
    // 5 show 3 and offer 2 more.
    const bool all = state.expandedSections().contains("#features") || features.size() <= kFeatureLimit;
    const std::size_t shown = all ? features.size() : kFeatureLimit;
    std::vector<QWidget*> rows;
    for (std::size_t i = 0; i < shown; ++i) {
      const FeatureSearchResult result = features[i];
      rows.push_back(new SearchResultRow(featureIcon(result), qs(result.title), qs(result.breadcrumb),
                                         [this, result] { state_->chooseFeature(result); }));
    }
    if (shown < features.size()) rows.push_back(showMoreRow(static_cast<int>(features.size() - shown), "#features"));
    addRows(rows);
  };
  if (state.featuresFirst()) {
    addFeatures();
    addSkyHits();
  } else {
    addSkyHits();
    addFeatures();
  }

  const auto placeRow = [this](const PlaceResult& place) {
    return new SearchResultRow(SearchResultRow::materialIcon("place"), qs(place.title), placeDetail(place),
                               [this, place] { state_->choosePlace(place); });
  };
  for (const ProviderSection& section : sections) {
    if (section.results.empty()) continue;
    startSection(qs(section.label));
    // The state says whether a provider's section is expanded; if not, 15 places give 12 rows and
    // one for the remaining 3.
    const std::size_t shown = section.expanded ? section.results.size()
                                               : std::min<std::size_t>(section.results.size(), kPlaceLimit);
    std::vector<QWidget*> rows;
    for (std::size_t i = 0; i < shown; ++i) rows.push_back(placeRow(section.results[i]));
    if (shown < section.results.size()) {
      rows.push_back(showMoreRow(static_cast<int>(section.results.size() - shown), section.id));
    }
    // Some of a provider's sources can fail while others answer. The warning is appended to the
    // rows, after any "show more" row, and so gets a divider above it.
    if (section.failures > 0) {
      auto* failed = new QLabel(
          common::viewMessage(this, "map_search_source_failed", {{"count", std::int64_t{section.failures}}}));
      failed->setObjectName("homeSearchSourceFailed");
      failed->setWordWrap(true);
      failed->setContentsMargins(kSideMargin, 4, kSideMargin, 4);
      failed->setStyleSheet(
          QStringLiteral("color:%1;").arg(platform::ui::Theme::of(this).colors().statusCaution.name()));
      rows.push_back(failed);
    }
    addRows(rows);
  }

  // Sets both the order of the marker sections and the title key of each; hits of a source that is
  // not listed here would not be shown.
  const struct {
    user_data::HomeMapMarkerSearchSource source;
    const char* key;
  } markerSections[] = {{user_data::HomeMapMarkerSearchSource::plan, "user_data_plans_menu"},
                        {user_data::HomeMapMarkerSearchSource::local, "align_type_my_markers"},
                        {user_data::HomeMapMarkerSearchSource::parse, "udl_online_markers"}};
  // One pass over all marker hits per source, which groups them while keeping the state's order
  // within each group. Hits from plan, local, plan become a first section with two rows and a
  // second with one.
  for (const auto& markerSection : markerSections) {
    std::vector<QWidget*> rows;
    for (const user_data::MarkerSearchHit& hit : state.markerHits()) {
      if (hit.source != markerSection.source) continue;
      const bool plan = hit.source == user_data::HomeMapMarkerSearchSource::plan;
      QStringList detail;
      if (hit.subtitle && !hit.subtitle->empty()) detail << qs(*hit.subtitle);
      // Plan hits leave out the coordinates; the other markers show theirs with four decimals,
      // below the subtitle if there is one.
      if (!plan) detail << qs(user_data::formatLatLngText(hit.latitude, hit.longitude, 4, 4));
      rows.push_back(new SearchResultRow(SearchResultRow::materialIcon(plan ? "event_note" : "location_on"),
                                         qs(hit.name), detail.join('\n'),
                                         [this, hit] { state_->chooseMarker(hit); }));
    }
    if (rows.empty()) continue;
    startSection(message(markerSection.key));
    addRows(rows);
  }

  if (!state.coordinateResults().empty()) {
    startSection(message("map_search_section_places"));
    std::vector<QWidget*> rows;
    // These rows have no limit: each place read from a pasted list is shown.
    for (const PlaceResult& place : state.coordinateResults()) rows.push_back(placeRow(place));
    addRows(rows);
  }
}

// Empty before the first rebuild. The pointers belong to the current body and must not be kept
// past the next rebuild, which schedules that body for deletion.
std::vector<SearchResultRow*> HomeSearchSheet::rows() const {
  if (!body_) return {};
  const auto found = body_->findChildren<SearchResultRow*>();
  return {found.begin(), found.end()};
}

QStringList HomeSearchSheet::shownTexts() const {
  QStringList texts;
  if (!body_) return texts;
  // The search goes through all levels, so history rows nested in their line widgets are found
  // too. Dividers and tool buttons match none of the casts and add nothing.
  for (QWidget* child : body_->findChildren<QWidget*>()) {
    if (auto* row = qobject_cast<QLabel*>(child)) {
      texts << row->text();
    } else if (auto* button = qobject_cast<QPushButton*>(child)) {
      texts << button->text();
    } else if (auto* result = qobject_cast<SearchResultRow*>(child)) {
      texts << result->title();
    }
  }
  return texts;
}

}  // namespace orvane::home
