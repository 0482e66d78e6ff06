/*
 * Shows the height of one chosen station as a loading card, an error text or the chart. The first
 * show builds the content; rebuild() then replaces it whole when another station is chosen, the
 * page turns between portrait and landscape, or the shown station's download ends. Results are
 * kept per station for the life of the page, so going back to a station starts no second download.
 * The download may outlive the page, so it writes to a shared record and checks that the page
 * still exists before rebuilding it.
 */
#include "aerospace/satellites/ui/station_oem_height_page.h"

#include <QBoxLayout>
#include <QPainter>
#include <QResizeEvent>
#include <stdexcept>

#include "aerospace/satellites/ui/station_height_header.h"
#include "aerospace/satellites/ui/station_oem_height_chart.h"
#include "common/l10n/message_lookup.h"
#include "common/net/network_time.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/controls/themed_text.h"
#include "common/widgets/controls/tool_page_scaffold.h"
#include "l10n/generated/cards_messages.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {

namespace {

// The rounded, bordered loading card on the surface colour.
class LoadingCard : public QWidget {
 public:
  explicit LoadingCard(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->addStretch(1);
    // The spinner gets the accent colour once, here, while the card's own colours are read again
    // at each paint.
    column->addWidget(new common::LoadingSpinner(std::nullopt, 4, platform::ui::Theme::of(parent).colors().accent, this),
                      0, Qt::AlignHCenter);
    column->addSpacing(10);
    const auto cards = l10n::cards::Messages(*common::appLocalizationsOf(parent));
    column->addWidget(new common::ThemedText(QString::fromStdString(cards.stationTransitsOemChartLoading()),
                                             {.alignment = Qt::AlignHCenter}, this));
    column->addStretch(1);
    platform::ui::Theme::repaintOnChange(this);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto& c = platform::ui::Theme::of(this).colors();
    painter.setPen(QPen(c.border, 1));
    painter.setBrush(c.surface);
    // The 1 px pen is centred on the outline, so the half-pixel inset keeps the whole border
    // inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
  }
};

}  // namespace

// Picks one of three forms: the chart for data without an error, the error text whenever there is
// an error, and otherwise the loading card. A non-null header means landscape.
StationHeightBody::StationHeightBody(std::optional<OemEphemeris> data, std::optional<std::string> error,
                                     QWidget* header, std::function<base::DateTime()> clock, QWidget* parent)
    : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  if (data && !error) {
    state_ = "chart";
    // The chart puts the header into its own side column, so this branch must return before the
    // one below is built.
    chart_ = new StationOemHeightChart(std::move(*data), header, std::move(clock), this);
    row->addWidget(chart_);
    return;
  }
  if (header) {
    auto* side = new QWidget(this);
    side->setObjectName("station_oem_chart_landscape_controls");
    side->setFixedWidth(224);
    auto* sideColumn = new QVBoxLayout(side);
    sideColumn->setContentsMargins(0, 0, 0, 0);
    header->setParent(side);
    sideColumn->addWidget(header);
    sideColumn->addStretch(1);
    row->addWidget(side);
    row->addSpacing(8);
  }
  if (error) {
    state_ = "unavailable";
    const auto cards = l10n::cards::Messages(*common::appLocalizationsOf(parent ? parent : this));
    row->addWidget(new common::ThemedText(QString::fromStdString(cards.stationTransitsOemChartUnavailable()),
                                          {.color = [](const platform::ui::ThemeColors& c) { return c.statusBad; },
                                           .alignment = Qt::AlignCenter},
                                          this),
                   1, Qt::AlignVCenter);
    return;
  }
  // The card is made under the parent, from which it reads its theme and text; adding it to the
  // row then moves it under this body.
  row->addWidget(new LoadingCard(parent ? parent : this), 1);
}

StationOemHeightPage::StationOemHeightPage(std::vector<SpaceStation> stations, SatelliteCatalogue catalogue,
                                           std::function<base::DateTime()> clock, QWidget* parent)
    : QWidget(parent), stations_(std::move(stations)), catalogue_(std::move(catalogue)), clock_(std::move(clock)) {
  // Checked before front() below, which must not be called on an empty list.
  if (stations_.empty()) throw std::invalid_argument("the station height page needs a station to show");
  if (!clock_) clock_ = [] { return common::syncedNowUtc(); };
  station_ = stations_.front();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
}

// Building waits for the first show, when the size tells the orientation; this also starts the
// first download. Later shows keep the content. A square page counts as portrait.
void StationOemHeightPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!content_) {
    landscape_ = width() > height();
    rebuild();
  }
}

QString StationOemHeightPage::title() const {
  const auto cards = l10n::cards::Messages(*common::appLocalizationsOf(this));
  return QString::fromStdString(cards.stationTransitsOemChartTitle(std::string(stationDisplayName(station_))));
}

// Returns the station's record at once, possibly with done still false. A failed load stays in the
// map too, so its error is shown again without a new attempt.
std::shared_ptr<StationOemHeightPage::Load> StationOemHeightPage::loadOf(SpaceStation station) {
  if (const auto it = loads_.find(station); it != loads_.end()) return it->second;
  auto load = std::make_shared<Load>();
  // Entered before the download starts, so a rebuild() reached from the coroutine finds this
  // record instead of starting another download.
  loads_.emplace(station, load);
  ++downloads_;
  QPointer<StationOemHeightPage> page(this);
  // The lambda captures nothing and takes all it needs as parameters: those are copied into the
  // coroutine, while captures would be gone with the temporary lambda at its first suspension.
  platform::runDetached([](SatelliteCatalogue catalogue, SpaceStation s, std::shared_ptr<Load> load,
                           QPointer<StationOemHeightPage> page) -> QCoro::Task<> {
    try {
      load->data = co_await catalogue.fetchStationOem(s);
    } catch (const std::exception& error) {
      platform::logLine(std::string("station OEM height: ") + std::string(stationDisplayName(s)) +
                        " not loaded: " + error.what());
      load->error = error.what();
    }
    // Set after success and failure alike, and before the rebuild, which shows the loading card as
    // long as it is false. If another station is shown by now, the result just waits in the map.
    load->done = true;
    // A page closed meanwhile keeps nothing to show.
    if (page && page->content_ && page->station_ == s) page->rebuild();
  }(catalogue_, station, load, page));
  return load;
}

void StationOemHeightPage::selectStation(SpaceStation station) {
  if (station == station_) return;
  station_ = station;
  // Before the first show the choice is just remembered; showEvent() then builds for it.
  if (content_) rebuild();
}

void StationOemHeightPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const bool landscape = event->size().width() > event->size().height();
  // Rebuilds when the orientation flips and leaves other size changes to the layouts. A rebuild
  // makes a new chart, so the zoom and selection start over.
  if (content_ && landscape != landscape_) {
    landscape_ = landscape;
    rebuild();
  }
}

void StationOemHeightPage::rebuild() {
  const std::shared_ptr<Load> load = loadOf(station_);
  QPointer<StationOemHeightPage> page(this);
  auto onSelect = [page](SpaceStation s) {
    // Queued so that the control that was clicked finishes its handler before rebuild() replaces
    // it. The page is checked again when the queued call runs, as it may have closed in between.
    if (page) QMetaObject::invokeMethod(page, [page, s] { if (page) page->selectStation(s); }, Qt::QueuedConnection);
  };
  StationHeightHeader* header = nullptr;
  // The old switcher goes away with the old content, so the pointer is cleared first and set again
  // just where a new one is made.
  switcher_ = nullptr;
  if (landscape_) {
    header = new StationHeightHeader(title(), stations_, station_, onSelect,
                                     [page] {
                                       if (!page) return;
                                       if (auto* navigator = platform::ui::Navigator::of(page);
                                           navigator && navigator->canPop()) {
                                         navigator->pop();
                                       }
                                     },
                                     this);
  }
  // While the download runs, both values are passed as empty, which gives the loading card. The
  // record keeps its own copy for later rebuilds.
  auto* body = new StationHeightBody(load->done ? load->data : std::nullopt, load->done ? load->error : std::nullopt,
                                     header, clock_, this);
  QWidget* content = body;
  if (!landscape_) {
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(12, 8, 12, 12);
    layout->setSpacing(0);
    // With a single station there is nothing to switch to, so the row is left out.
    if (stations_.size() > 1) {
      switcher_ = new StationSwitcher(stations_, station_, onSelect, column);
      layout->addWidget(switcher_);
      layout->addSpacing(8);
    }
    body->setParent(column);
    layout->addWidget(body, 1);
    content = new common::ToolPageScaffold({.title = title(), .body = column}, this);
  }
  if (content_) {
    layout()->removeWidget(content_);
    // Hidden at once so that it does not show beside the new content, but deleted later, in case
    // one of its own events led here.
    content_->hide();
    content_->deleteLater();
  }
  content_ = content;
  body_ = body;
  header_ = header;
  layout()->addWidget(content_);
  // A child made after its parent was shown starts hidden, so it is shown explicitly.
  content_->show();
}

}  // namespace orvane::aerospace
