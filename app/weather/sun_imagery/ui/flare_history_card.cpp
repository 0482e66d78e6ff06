/*
 * Shows solar flares, flare odds and a forecast in one card, each block fed by its own fetch. The
 * first show starts the three fetches and the listeners; each answer is stored in an optional
 * member and a queued rebuild is scheduled. The rebuild clears the column and makes every block
 * anew from the stored state, so handlers change members and schedule, and leave the widgets
 * alone. Load numbers decide which answer is kept, and a refresh number counts the three parts of
 * a refresh down to its end.
 */
#include "weather/sun_imagery/ui/flare_history_card.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <cmath>
#include <cstdlib>
#include <set>
#include <utility>

#include "common/format/date_formatters.h"
#include "common/format/view_format_context.h"
#include "common/l10n/view_message.h"
#include "common/net/fetch_outcome.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/cards/data_status.h"
#include "common/widgets/cards/section_card.h"
#include "common/widgets/controls/layout_clearing.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/controls/themed_controls.h"
#include "map/state/network_restored_signal.h"
#include "platform/core/async.h"
#include "platform/ui/theme.h"
#include "weather/sun_imagery/core/solar_flare.h"
#include "weather/sun_imagery/flare_forecast_source.h"
#include "weather/sun_imagery/solar_activity_source.h"
#include "weather/sun_imagery/sun_page_notifiers.h"
#include "weather/sun_imagery/ui/flare_list_view.h"
#include "weather/sun_imagery/ui/sun_time_window_pill.h"

namespace orvane::weather {
namespace {

const QString kDash = QString::fromUtf8("—");

// Waits for a fetch, then hands its answer on.
template <typename T, typename Done>
QCoro::Task<> awaitThen(QCoro::Task<common::SourceResult<common::Fetched<T>>> task, Done done) {
  // The task and the callback are parameters taken by value, so they live in the coroutine frame
  // while it is suspended. Reference parameters could dangle by the time the answer arrives.
  common::SourceResult<common::Fetched<T>> result = co_await std::move(task);
  done(std::move(result));
}

// The distance has no sign, so a flare just before a frame and one just after it compete on equal
// terms.
std::int64_t distanceMs(const base::DateTime& a, const base::DateTime& b) {
  return std::llabs(a.millisecondsSinceEpoch() - b.millisecondsSinceEpoch());
}

// Keeps the order of the input. Both the list block and the candidates for the highlight pass
// through this filter, so a flare that is not listed cannot be picked as the nearest one.
std::vector<SolarFlare> shownClasses(const std::vector<SolarFlare>& flares) {
  std::vector<SolarFlare> shown;
  for (const SolarFlare& flare : flares)
    if (isFlareClassShown(flare.flareClass)) shown.push_back(flare);
  return shown;
}

QLabel* caption(const QString& text, QWidget* parent) {
  return common::themedLabel(text, parent, 0.85, 400, platform::ui::Theme::of(parent).colors().dimText);
}

// Stands in for a block whose answer is still out. The stretch after the spinner keeps it at the
// left edge, and the object name tells the three waiting blocks apart.
QWidget* spinnerRow(QWidget* parent, const char* name) {
  auto* row = new QWidget(parent);
  row->setObjectName(name);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new common::LoadingSpinner(16, 2, {}, row));
  layout->addStretch(1);
  return row;
}

// The lookup hands the describing function message texts as std::string, resolved through the
// given widget. Both the blocks and the issue log take their wording from here, so they agree on a
// failure.
QString outcomeText(const QWidget* context, common::FetchOutcome outcome) {
  const common::MessageLookup messages = [context](std::string_view key) {
    return common::viewMessage(context, key).toStdString();
  };
  return QString::fromStdString(common::describeFetchOutcome(messages, outcome));
}

// An 8 px dot in a class colour.
class ClassDot : public QWidget {
 public:
  ClassDot(QColor colour, QWidget* parent) : QWidget(parent), colour_(std::move(colour)) { setFixedSize(8, 8); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour_);
    painter.drawEllipse(QRectF(rect()));
  }

 private:
  QColor colour_;
};

// The rounded chip of one class's chance: dot, 6 px, "M 28%".
class OddsChip : public QWidget {
 public:
  OddsChip(const QString& letter, int percent, QWidget* parent)
      : QWidget(parent),
        text_(letter + " " + QString::number(percent) + "%"),
        colour_(QColor::fromRgba(flareClassColour(letter.toStdString()))) {
    setObjectName("flareOdds" + letter);
    setAccessibleName(text_);
    // Never narrower than its text; the row's free width is shared out on top.
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
  }
  QSize sizeHint() const override {
    const QFontMetrics metrics(font());
    // Two pixels spare: eliding measures with rounding of its own.
    return QSize(9 + 8 + 6 + metrics.horizontalAdvance(text_) + 2 + 9, metrics.height() + 10);
  }

 protected:
  // Hides QWidget::font so that measuring in sizeHint and drawing in paintEvent use the same theme
  // font; with different fonts the text could be cut short.
  QFont font() const { return platform::ui::Theme::of(this).font(0.85, 600); }
  void paintEvent(QPaintEvent*) override {
    const platform::ui::Theme& theme = platform::ui::Theme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(theme.colors().border, 1));
    painter.setBrush(theme.colors().surfaceAlt);
    // Half a pixel inwards on each side keeps the whole 1 pixel outline inside the widget instead
    // of clipping half of it at the edge.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour_);
    painter.drawEllipse(QPointF(9 + 4, height() / 2.0), 4, 4);
    painter.setFont(font());
    painter.setPen(theme.colors().text);
    // At the hinted width this box is the text's width plus the 2 spare pixels: a 40 pixel text in
    // a 74 pixel chip gets 74 - 23 - 9 = 42.
    const QRect textBox(9 + 8 + 6, 0, width() - (9 + 8 + 6) - 9, height());
    painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(font()).elidedText(text_, Qt::ElideRight, std::max(0, textBox.width())));
  }

 private:
  QString text_;
  QColor colour_;
};

}  // namespace

// Makes only the frame: content_ with an empty column inside the rounded card. The blocks come
// from buildCard after the first show, and nothing is fetched before then. The stretch below takes
// up spare height, so the card stays at the top.
FlareHistoryCard::FlareHistoryCard(QWidget* parent) : QWidget(parent) {
  setObjectName("flareHistoryCard");
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  content_ = new QWidget(this);
  auto* column = new QVBoxLayout(content_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  outer->addWidget(common::buildRoundedCard(content_, this));
  outer->addStretch(1);
}

FlareHistoryCard::~FlareHistoryCard() {
  // Listeners go first, so that no notifier calls into the card while its children are being
  // deleted.
  stop();
  // The footer follows the issue log: it goes before the log does.
  qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void FlareHistoryCard::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Qt sends a show event each time the card reappears; only the first one starts anything, so
  // hiding and showing again keeps the answers, the highlight and the scroll position.
  if (started_) return;
  // Set before the fetches and listeners start: while it is false, shown() is false, answers are
  // dropped and buildCard returns at once.
  started_ = true;
  connectivityListener_ = map::networkRestoredSignal().addListener([this] {
    if (shown()) refreshFlareHistory();
  });
  // Number 0 marks a fetch that belongs to no refresh, so settleRefreshPart passes over it. The
  // flares go first because startFlares clears savedDataTime_, which the answers of the other two
  // may set.
  startFlares(0);
  startForecast(0);
  startOdds(0);
  frameListener_ = shownSunFrameTime().addListener([this] { followShownFrame(); });
  windowListener_ = sunTimeWindow().addListener([this] {
    if (shown()) loadFlareEvents();
  });
  // Built directly and not through the queue, so the card has its header and its waiting blocks as
  // soon as it is first shown.
  buildCard();
}

// Final: nothing sets stopped_ back, so shown() stays false from here on and late answers are
// ignored.
void FlareHistoryCard::stop() {
  stopped_ = true;
  frameListener_.remove();
  windowListener_.remove();
  connectivityListener_.remove();
}

// Records what an answer means for the card's status: a failure becomes an error in the issue log,
// a cached copy becomes an offline warning with its saved time, and a fresh answer leaves no
// trace. It runs for answers of replaced loads too, before the load number is checked.
template <typename T>
void FlareHistoryCard::noteFlareCardResult(const common::SourceResult<common::Fetched<T>>& result) {
  if (!shown()) return;
  if (!result) {
    issueLog_.addIssueError(outcomeText(this, result.error().outcome()).toStdString());
    return;
  }
  // A known fetch time replaces whatever time is stored, so the last such answer to arrive
  // decides. A cached answer without a time falls back to the present moment, and only if no time
  // is stored yet.
  if (result->fromCache) {
    if (result->fetchedAt)
      savedDataTime_ = result->fetchedAt;
    else if (!savedDataTime_)
      savedDataTime_ = base::DateTime::now();
    issueLog_.addIssueWarning(outcomeText(this, common::FetchOutcome::offline).toStdString());
    queuedRebuild_.schedule();
  }
}

// Runs when the shared time window changes. Forecast and odds do not depend on the window, so only
// the flares are fetched, outside any refresh count.
void FlareHistoryCard::loadFlareEvents() {
  if (!shown()) return;
  startFlares(0);
  queuedRebuild_.schedule();
}

// Empties flareEvents_, which turns the list block into a spinner at the next rebuild.
// shownFlares_ is kept until the answer comes, so the highlight can go on following frames
// meanwhile.
void FlareHistoryCard::startFlares(std::uint64_t refresh) {
  savedDataTime_.reset();
  // Example: two quick window changes start loads 4 and 5, and flareLoad_ is then 5. If answer 4
  // arrives last, 4 does not equal 5 and the stored answer 5 stays in place.
  const std::uint64_t load = ++flareLoad_;
  flareEvents_.reset();
  // The fetch may outlast the card. The QPointer turns null when the card is destroyed, so the
  // callback has to test it before touching a member.
  const QPointer<FlareHistoryCard> self(this);
  platform::runDetached(
      awaitThen(fetchFlareEvents(sunTimeWindow().value()),
                [self, load, refresh](common::SourceResult<common::Fetched<std::vector<SolarFlare>>> result) {
                  if (!self || !self->shown()) return;
                  self->noteFlareCardResult(result);
                  // A later load replaces this one: its answer is the one shown.
                  if (load == self->flareLoad_) {
                    // Must come before the next statement, which moves the result away. A failed
                    // load leaves this list empty, and followShownFrame then does nothing.
                    self->shownFlares_ = result ? shownClasses(result->value) : std::vector<SolarFlare>{};
                    self->flareEvents_ = std::move(result);
                  }
                  // Outside the load check on purpose: a refresh fetch replaced by a window change
                  // still has to be counted, or refreshPending_ would not reach 0 and refreshing_
                  // would stay set, blocking later refreshes.
                  self->settleRefreshPart(refresh);
                  self->queuedRebuild_.schedule();
                }));
}

// Follows the same steps as startFlares, with its own load number, but leaves savedDataTime_
// alone.
void FlareHistoryCard::startForecast(std::uint64_t refresh) {
  const std::uint64_t load = ++forecastLoad_;
  forecast_.reset();
  const QPointer<FlareHistoryCard> self(this);
  platform::runDetached(
      awaitThen(fetchFlareForecast(),
                [self, load, refresh](common::SourceResult<common::Fetched<std::vector<FlareForecastDay>>> result) {
                  if (!self || !self->shown()) return;
                  self->noteFlareCardResult(result);
                  if (load == self->forecastLoad_) self->forecast_ = std::move(result);
                  self->settleRefreshPart(refresh);
                  self->queuedRebuild_.schedule();
                }));
}

// Same pattern again for the odds. The separate load number means that restarting the flares does
// not invalidate an odds answer still on its way.
void FlareHistoryCard::startOdds(std::uint64_t refresh) {
  const std::uint64_t load = ++oddsLoad_;
  odds_.reset();
  const QPointer<FlareHistoryCard> self(this);
  platform::runDetached(awaitThen(fetchRegionFlareOdds(),
                                  [self, load, refresh](common::SourceResult<common::Fetched<RegionFlareOdds>> result) {
                                    if (!self || !self->shown()) return;
                                    self->noteFlareCardResult(result);
                                    if (load == self->oddsLoad_) self->odds_ = std::move(result);
                                    self->settleRefreshPart(refresh);
                                    self->queuedRebuild_.schedule();
                                  }));
}

// Counts one fetch of the running refresh as answered, whether it succeeded or failed. Refresh 7
// goes from 3 to 2 to 1 with refreshing_ still true, and the third call ends it. Calls numbered 0
// or carrying another refresh's number change nothing. The callers schedule the rebuild that shows
// the button at rest again.
void FlareHistoryCard::settleRefreshPart(std::uint64_t refresh) {
  if (refresh == 0 || refresh != refreshNumber_ || refreshPending_ <= 0) return;
  if (--refreshPending_ > 0) return;
  refreshing_ = false;
  refreshNumber_ = 0;
}

void FlareHistoryCard::refreshFlareHistory() {
  if (refreshing_ || !shown()) return;
  // Cleared before the fetches start, so that the log afterwards holds only issues reported since
  // this refresh began.
  issueLog_.clearIssueLog();
  refreshing_ = true;
  // refreshCount_ only grows, while refreshNumber_ returns to 0 at the end, so a number is not
  // used for two refreshes.
  refreshNumber_ = ++refreshCount_;
  // One for each start call below, and set before them because settleRefreshPart ignores answers
  // while the count is 0. A further fetch in the refresh needs this number raised with it.
  refreshPending_ = 3;
  startFlares(refreshNumber_);
  startForecast(refreshNumber_);
  startOdds(refreshNumber_);
  queuedRebuild_.schedule();
}

// Does nothing without a shown frame or listed flares, which leaves the present highlight as it
// is.
void FlareHistoryCard::followShownFrame() {
  const std::optional<base::DateTime>& shownTime = shownSunFrameTime().value();
  if (!shown() || !shownTime || shownFlares_.empty()) return;
  const SolarFlare* nearest = &shownFlares_.front();
  std::int64_t nearestDistance = distanceMs(nearest->peakTime, *shownTime);
  for (const SolarFlare& flare : shownFlares_) {
    const std::int64_t distance = distanceMs(flare.peakTime, *shownTime);
    // Strictly smaller, so of two flares equally far from the frame the one earlier in the list
    // wins.
    if (distance < nearestDistance) {
      nearest = &flare;
      nearestDistance = distance;
    }
  }
  // The common case while frames play: the nearest flare is already highlighted, so no rebuild is
  // queued. An empty highlight does not compare equal to a flare.
  if (highlightedFlare_ == *nearest) return;
  // Hysteresis: while the frames run from one flare towards the next, the
  // highlight would otherwise flicker between near equals.
  if (highlightedFlare_ &&
      distanceMs(highlightedFlare_->peakTime, *shownTime) - nearestDistance < kHighlightHysteresisMs)
    return;
  // Reached when nothing was highlighted or the new flare is at least 90 seconds closer. With
  // peaks 600 seconds apart, the highlight moves on 345 seconds after the first peak (345 - 255 =
  // 90), which is 45 seconds past the midpoint; running backwards it returns 45 seconds before the
  // midpoint.
  highlightedFlare_ = *nearest;
  queuedRebuild_.schedule();
}

// A tap takes the highlight at once, without the margin followShownFrame asks for. The rebuild is
// queued because this call comes from the tapped row's own mouse handler, and a rebuild replaces
// that row.
void FlareHistoryCard::tapFlare(const SolarFlare& flare) {
  highlightedFlare_ = flare;
  queuedRebuild_.schedule();
  sunJumpRequest().setValue(flare.peakTime);
}

void FlareHistoryCard::buildCard() {
  if (!started_) return;
  // The cast relies on the constructor having given content_ a QVBoxLayout; a different layout
  // type there would break it.
  auto* column = static_cast<QVBoxLayout*>(content_->layout());
  common::clearLayout(column);
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const auto add = [column](QWidget* widget) {
    // Widgets created under a parent that is already visible start out hidden, so each one is
    // shown explicitly.
    column->addWidget(widget);
    widget->show();
  };
  add(buildHeader());
  column->addSpacing(16);
  auto* section = new QWidget(content_);
  auto* sectionRow = new QHBoxLayout(section);
  sectionRow->setContentsMargins(0, 0, 0, 0);
  sectionRow->addWidget(common::themedLabel(common::viewMessage(this, "sun_past_flares"), section, 1.0, 600,
                                            theme.colors().text, false),
                        1);
  QWidget* pill = buildTimeWindowPill(section);
  // The title beside it has all the stretch; the minimum keeps the pill from being squeezed below
  // its natural width on a narrow card.
  pill->setMinimumWidth(pill->sizeHint().width());
  sectionRow->addWidget(pill);
  add(section);
  column->addSpacing(8);
  add(buildFlareBlock());
  column->addSpacing(18);
  add(common::themedLabel(common::viewMessage(this, "sun_flare_probability"), content_, 1.0, 600, theme.colors().text,
                          false));
  column->addSpacing(8);
  add(buildOddsBlock());
  column->addSpacing(10);
  add(buildForecastBlock());
  column->addSpacing(8);
  // The footer is given savedDataTime_ when it is made, so a change of that time appears only
  // after a rebuild.
  add(new common::DataStatusFooter(
      issueLog_,
      common::DataStatusFooterParams{.sourceName = common::viewMessage(this, "text_noaa_swpc"),
                                     .cardTitle = common::viewMessage(this, "title_solar_activity"),
                                     .sources = std::set<std::string>{"sun"},
                                     .dataTime = savedDataTime_},
      content_));
}

QWidget* FlareHistoryCard::buildHeader() {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const QString title = common::viewMessage(this, "title_solar_activity");
  auto* header = new QWidget(content_);
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(common::iconLabel("bolt", 20, theme.colors().accent, header), 0, Qt::AlignVCenter);
  row->addSpacing(8);
  auto* heading = common::themedLabel(title, header, 1.15, 700, theme.colors().text, false);
  heading->setObjectName("flareHistoryTitle");
  row->addWidget(heading, 1);
  const QPointer<FlareHistoryCard> self(this);
  // The button gets the refreshing state at construction, which is why both the start and the end
  // of a refresh queue a rebuild.
  auto* refresh = new common::RefreshButton(
      [self] {
        if (self) self->refreshFlareHistory();
      },
      refreshing_, header);
  refresh->setObjectName("flareHistoryRefresh");
  row->addWidget(refresh);
  row->addWidget(common::buildInfoButton(common::viewMessage(this, "message_about_solar_activity"), title, header));
  return header;
}

// The optional has three readings, shared by all three blocks: empty means the fetch is out, an
// error gives its text, and a value gives the content.
QWidget* FlareHistoryCard::buildFlareBlock() {
  if (!flareEvents_) return spinnerRow(content_, "flareListLoading");
  if (!flareEvents_->ok()) {
    QLabel* text = caption(outcomeText(this, flareEvents_->error().outcome()), content_);
    text->setObjectName("flareListError");
    return text;
  }
  const QPointer<FlareHistoryCard> self(this);
  // The list is replaced at each rebuild, so its scroll position lives in the card: the old list
  // reports it through the last callback and the new one receives it here.
  return new FlareListView(
      shownClasses((*flareEvents_)->value), highlightedFlare_, scrollOffset_,
      [self](const SolarFlare& flare) {
        if (self) self->tapFlare(flare);
      },
      [self](int offset) {
        if (self) self->scrollOffset_ = offset;
      },
      content_);
}

QWidget* FlareHistoryCard::buildOddsBlock() {
  if (!odds_) return spinnerRow(content_, "flareOddsLoading");
  if (!odds_->ok()) {
    QLabel* text = caption(outcomeText(this, odds_->error().outcome()), content_);
    text->setObjectName("flareOddsError");
    return text;
  }
  auto* row = new QWidget(content_);
  row->setObjectName("flareOdds");
  const RegionFlareOdds& odds = (*odds_)->value;
  // Stretch 2 for the caption and 1 for each chip divides the row into five shares, but a chip
  // does not shrink below its text.
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  layout->addWidget(caption(common::viewMessage(this, "sun_prob_24h"), row), 2);
  layout->addWidget(new OddsChip("C", odds.cPercent, row), 1);
  layout->addWidget(new OddsChip("M", odds.mPercent, row), 1);
  layout->addWidget(new OddsChip("X", odds.xPercent, row), 1);
  return row;
}

QWidget* FlareHistoryCard::buildForecastBlock() {
  if (!forecast_) return spinnerRow(content_, "flareForecastLoading");
  if (!forecast_->ok()) {
    QLabel* text = caption(outcomeText(this, forecast_->error().outcome()), content_);
    text->setObjectName("flareForecastError");
    return text;
  }
  // A successful answer without days gets a message of its own, as the table would otherwise
  // consist of row names alone.
  if ((*forecast_)->value.empty()) {
    QLabel* text = caption(common::viewMessage(this, "sun_weather_unavailable"), content_);
    text->setObjectName("flareForecastUnavailable");
    return text;
  }
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const std::vector<FlareForecastDay>& days = (*forecast_)->value;
  auto* table = new QWidget(content_);
  table->setObjectName("flareForecast");
  auto* grid = new QGridLayout(table);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(0);
  grid->setVerticalSpacing(0);
  // Column 0 holds the row names and day n goes into column n + 1; row 0 holds the dates. With
  // three days the stretches are 2, 1, 1, 1, so the names get two fifths of the stretch.
  grid->setColumnStretch(0, 2);
  grid->addWidget(new QWidget(table), 0, 0);
  for (std::size_t day = 0; day < days.size(); ++day) {
    const int column = static_cast<int>(day) + 1;
    grid->setColumnStretch(column, 1);
    const QString date = days[day].date ? QString::fromStdString(common::formatMonthDay(
                                              common::formatContextOf(this), days[day].date->toLocal()))
                                        : kDash;
    QLabel* header = common::themedLabel(date, table, 0.85, 600, theme.colors().dimText, false);
    header->setAlignment(Qt::AlignCenter);
    header->setContentsMargins(0, 0, 0, 6);
    header->setObjectName(QStringLiteral("flareForecastDay%1").arg(day));
    grid->addWidget(header, 0, column);
  }
  // The pointer to member picks which percentage the row reads, so both rows share one layout. The
  // letter selects the dot's colour and names the cells: "M" and day 0 give "flareForecastM_0".
  const auto addRow = [&](int row, const char* key, const char* letter, std::optional<int> FlareForecastDay::*field) {
    auto* first = new QWidget(table);
    auto* line = new QHBoxLayout(first);
    line->setContentsMargins(0, 5, 0, 5);
    line->setSpacing(0);
    line->addWidget(new ClassDot(QColor::fromRgba(flareClassColour(letter)), first), 0, Qt::AlignVCenter);
    line->addSpacing(7);
    line->addWidget(common::themedLabel(common::viewMessage(this, key), first, 1.0, 600, theme.colors().text, false), 1);
    grid->addWidget(first, row, 0);
    for (std::size_t day = 0; day < days.size(); ++day) {
      // A missing percentage shows a dash, whereas a forecast of zero shows "0%"; the test is on
      // the optional and not on the number.
      const std::optional<int>& percent = days[day].*field;
      QLabel* cell = common::themedLabel(percent ? QString::number(*percent) + "%" : kDash, table, 1.0, 400,
                                         theme.colors().text, false);
      cell->setAlignment(Qt::AlignCenter);
      cell->setContentsMargins(0, 5, 0, 5);
      cell->setObjectName(QStringLiteral("flareForecast%1_%2").arg(letter).arg(day));
      grid->addWidget(cell, row, static_cast<int>(day) + 1);
    }
  };
  addRow(1, "sun_prob_m", "M", &FlareForecastDay::r1r2Percent);
  addRow(2, "sun_prob_x", "X", &FlareForecastDay::r3Percent);
  return table;
}

}  // namespace orvane::weather
