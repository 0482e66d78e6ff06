/*
 * Shows the GMN activity plot and camera tally for one shower, driven by a details state shared
 * with the page. The Flux and Full switch changes a flag in that state and rebuilds the plot's
 * inputs. A pick in the plot stores a solar longitude there and bumps the revision, and the card's
 * listener then rebuilds the tally for it. The tally is downloaded once per state and kept in it,
 * and its arrival is announced by the same bump. The full-screen dialog works on a copy of the
 * card's plot view.
 */
#include "planning/meteors/ui/meteor_network_card.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "base/number_text.h"
#include "common/format/date_formatters.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/controls/themed_text.h"
#include "common/widgets/controls/view_format_context.h"
#include "planning/meteors/core/meteor_network_files.h"
#include "planning/meteors/core/meteor_rate_model.h"
#include "planning/meteors/meteor_network_settings.h"
#include "planning/meteors/meteor_tally_fetch.h"
#include "planning/meteors/meteor_texts.h"
#include "planning/meteors/ui/flux_plot_view.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

using platform::ui::Theme;

namespace {

QString qText(const std::string& text) { return QString::fromStdString(text); }

const QColor kObservedGreen(76, 217, 100);

class IconView : public QWidget {
 public:
  IconView(std::string name, QColor colour, int size) : name_(std::move(name)), colour_(colour) {
    setFixedSize(size, size);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    platform::ui::paintMaterialIcon(painter, QRectF(rect()), name_, colour_, width());
  }

 private:
  std::string name_;
  QColor colour_;
};

// One half of the plot switch.
class ToggleHalf : public QWidget {
 public:
  // Whether a half is selected is fixed for its life, so switching means building a new toggle.
  ToggleHalf(QString label, bool selected, std::function<void()> onTap)
      : label_(std::move(label)), selected_(selected), onTap_(std::move(onTap)) {
    setFixedHeight(30);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    Theme::repaintOnChange(this);
  }
  bool selected() const { return selected_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const platform::ui::ThemeColors& colours = Theme::of(this).colors();
    if (selected_) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(colours.accentSoft);
      painter.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 8, 8);
    }
    QFont font = painter.font();
    font.setPixelSize(13);
    font.setWeight(selected_ ? QFont::Bold : QFont::Normal);
    painter.setFont(font);
    painter.setPen(selected_ ? colours.accent : colours.dimText);
    painter.drawText(rect(), Qt::AlignCenter, label_);
  }
  void mouseReleaseEvent(QMouseEvent*) override {
    // Tapping the half that is already selected reports nothing.
    if (!selected_ && onTap_) onTap_();
  }

 private:
  QString label_;
  bool selected_;
  std::function<void()> onTap_;
};

// Each tally row has its own layout, so fixed cell widths are what line the columns up from row to
// row. Long text may wrap to a second line.
QWidget* tallyCell(const QString& text, int width) {
  auto* cell = new common::ThemedText(text, {.sizeFactor = 0.6, .maxLines = 2});
  cell->setFixedWidth(width);
  return cell;
}

// The cell widths add up to 402 px. meteorTallySection repeats the same sum as the minimum width
// of its rows, so change both together.
QWidget* tallyRowView(const TallyRow& row) {
  auto* line = new QWidget;
  auto* layout = new QHBoxLayout(line);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(tallyCell(qText(row.station), 58));
  layout->addWidget(tallyCell(QString::number(row.meteors) + QStringLiteral(" m"), 44));
  layout->addWidget(tallyCell(qText("TAP " + formatTap(row.tap)), 72));
  layout->addWidget(tallyCell(qText("LM " + base::fixedTextTiesAway(row.limitingMagnitude, 1)), 54));
  layout->addWidget(tallyCell(qText("el " + base::roundedText(row.radiantElevation) + "°"), 48));
  layout->addWidget(tallyCell(qText("dist " + base::roundedText(row.radiantDistance) + "°"), 56));
  layout->addWidget(tallyCell(qText("vel " + base::fixedTextTiesAway(row.angularVelocity, 1) + "°/s"), 70));
  // Takes up the spare width so the cells stay packed to the left.
  layout->addStretch(1);
  return line;
}

// The full-screen plot: title, close button, the interactive plot and the
// attribution.
class FluxPlotDialog : public QWidget {
 public:
  FluxPlotDialog(QString title, FluxPlotView view, FluxPlotTexts texts, QString attribution) {
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 8, 12, 8);
    auto* header = new QHBoxLayout;
    header->addWidget(new common::ThemedText(title, {.sizeFactor = 1.15, .weight = 700, .maxLines = 2}), 1);
    auto* close = new common::RoundIconButton(
        "close",
        [this] {
          if (auto* navigator = platform::ui::Navigator::of(this)) navigator->pop();
        },
        {});
    close->setObjectName("closeFluxPlot");
    header->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(header);
    view.interactive = true;
    // Dropping the callback keeps picks made in the dialog from changing the shared state and the
    // card's tally.
    view.onPick = nullptr;
    plot = new FluxPlotWidget(std::move(view), std::move(texts));
    column->addWidget(plot, 1);
    column->addWidget(new common::ThemedText(
        attribution, {.sizeFactor = 0.8, .color = [](const auto& c) { return c.dimText; }, .alignment = Qt::AlignHCenter,
                      .maxLines = 2}));
  }
  FluxPlotWidget* plot = nullptr;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Theme::of(this).colors().background);
  }
};

// The returned formatter outlives this call, so it holds its own share of the messages and a copy
// of the clock format. The context widget is read only here and may go away afterwards.
FluxPlotTexts plotTexts(const QWidget* context, std::shared_ptr<const common::AppLocalizations> messages) {
  const common::FormatContext format = common::viewFormatContext(context);
  std::string fluxLabel = messages->message("sun_stat_flux");
  return {[messages, format](const base::DateTime& date) {
            return common::shortMonthDayLabel(*messages, date) + " " + common::formatClockTime(format, date);
          },
          std::move(fluxLabel)};
}

}  // namespace

// Gives an empty string for a shower without a network window.
std::string meteorNetworkPlotUrl(const MeteorShowerDetailsState& state, bool showFull) {
  const std::optional<MeteorNetworkWindow> window = meteorNetworkWindow(state.shower());
  if (!window) return {};
  return meteorNetworkUrl(meteorNetworkPlotAddress(*window, state.shower().code, state.year(), showFull));
}

// The nested optional carries three states. An empty outer one means the download is still running
// and shows a spinner, a set outer with an empty inner one means it ended without a tally, and a
// full one is searched for the block nearest to the solar longitude.
QWidget* meteorTallySection(const common::AppLocalizations& messages,
                            const std::optional<std::optional<MeteorTally>>& tally, double solarLongitude,
                            QWidget* parent) {
  auto* section = new QWidget(parent);
  section->setObjectName("meteorTallySection");
  auto* column = new QVBoxLayout(section);
  column->setContentsMargins(0, 4, 0, 0);
  column->setSpacing(4);
  if (!tally) {
    auto* row = new QHBoxLayout;
    row->addWidget(new common::LoadingSpinner(14, 2));
    row->addWidget(new common::ThemedText(QStringLiteral("GMN camera tally"), {.sizeFactor = 0.8}), 1);
    column->addLayout(row);
    return section;
  }
  // A missing tally and a tally without a matching block both end up empty here, so they share the
  // same message below.
  const std::optional<TallyBlock> block = *tally ? nearestTallyBlock(**tally, solarLongitude) : std::nullopt;
  if (!block) {
    column->addWidget(new common::ThemedText(qText(messages.message("meteor_observed_none")),
                                             {.sizeFactor = 0.8, .color = [](const auto& c) { return c.dimText; }}));
    return section;
  }
  column->addWidget(new common::ThemedText(
      qText("GMN camera tally · λ☉ " + base::fixedTextTiesAway(block->solarLongitude, 3) + "°"), {.weight = 700}));
  // The first text of each pair is the heading shown. The second is the key passed to the block's
  // rows lookup and must match the block's categories.
  const std::pair<const char*, const char*> groups[] = {{"Meteor #", "meteor number"},
                                                        {"TAP", "TAP"},
                                                        {"Rad elev", "highest radiant elevation"},
                                                        {"Ang vel", "highest angular velocity"}};
  for (const auto& [label, category] : groups) {
    const std::vector<TallyRow>* rows = block->rows(category);
    // A category without rows is left out together with its heading.
    if (!rows || rows->empty()) continue;
    column->addWidget(new common::ThemedText(QString::fromUtf8(label), {.sizeFactor = 0.8, .weight = 700}));
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The rows stretch with a wide card, but their minimum width stops them from shrinking, so a
    // card narrower than 402 px scrolls sideways.
    scroll->setWidgetResizable(true);
    // Lets the card's own surface show through the scroll area.
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto* rowsView = new QWidget;
    rowsView->setObjectName(QString::fromUtf8(category));
    rowsView->setMinimumWidth(58 + 44 + 72 + 54 + 48 + 56 + 70);
    auto* rowsColumn = new QVBoxLayout(rowsView);
    rowsColumn->setContentsMargins(0, 0, 0, 0);
    rowsColumn->setSpacing(2);
    for (const TallyRow& row : *rows) rowsColumn->addWidget(tallyRowView(row));
    scroll->setWidget(rowsView);
    // Set once the rows are in, as the size hint depends on them. The vertical bar is off, so the
    // area must be tall enough for all the rows, and the extra 12 px leave room beneath them where
    // the horizontal bar appears.
    scroll->setFixedHeight(rowsView->sizeHint().height() + 12);
    column->addWidget(scroll);
  }
  return section;
}

// The toggle does not change its own look. It only reports the wanted value, false from Flux and
// true from Full, and the owner puts a new toggle in its place.
QWidget* fluxPlotToggle(bool showFull, std::function<void(bool)> onChange, QWidget* parent) {
  auto* toggle = new QWidget(parent);
  toggle->setObjectName("fluxPlotToggle");
  auto* row = new QHBoxLayout(toggle);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  auto* flux = new ToggleHalf(QStringLiteral("Flux"), !showFull, [onChange] { onChange(false); });
  flux->setObjectName("fluxHalf");
  auto* full = new ToggleHalf(QStringLiteral("Full"), showFull, [onChange] { onChange(true); });
  full->setObjectName("fullHalf");
  row->addWidget(flux, 1);
  row->addWidget(full, 1);
  return toggle;
}

// The state and messages must not be null, and the shower needs a network window, as the plot view
// and the tally address both read it directly. The plot is built before the tally because each
// first build appends to the column, which fixes their order on the card.
MeteorNetworkCard::MeteorNetworkCard(std::shared_ptr<MeteorShowerDetailsState> state,
                                     std::shared_ptr<const common::AppLocalizations> messages, QWidget* parent)
    : QWidget(parent), state_(std::move(state)), messages_(std::move(messages)) {
  setObjectName("meteorNetworkCard");
  Theme::repaintOnChange(this);
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(12, 10, 12, 12);
  column_->setSpacing(6);
  auto* header = new QHBoxLayout;
  header->setSpacing(6);
  header->addWidget(new IconView("monitor_heart", kObservedGreen, 18));
  header->addWidget(new common::ThemedText(qText("GMN · " + messages_->message("sun_stat_flux")), {.weight = 700}), 1);
  // The dialog reads plot_, which is still null here but is set by rebuildPlot() below, before any
  // click can arrive.
  auto* fullScreen = new common::RoundIconButton("fullscreen", [this] { openFluxPlotDialog(); }, {.iconSize = 18});
  fullScreen->setObjectName("fluxPlotFullScreen");
  header->addWidget(fullScreen);
  column_->addLayout(header);
  column_->addWidget(new common::ThemedText(qText(messages_->message("meteor_legend_observed")),
                                            {.sizeFactor = 0.8, .color = [](const auto& c) { return c.dimText; }}));
  rebuildPlot();
  // The tally download starts with the card's first build and serves the page's life.
  if (!state_->tallyResult) {
    // A null holder means that no card has asked for the tally yet. Creating it before the
    // download starts makes a later card on the same state skip the request, and the empty
    // optional inside reads as loading.
    state_->tallyResult = std::make_shared<std::optional<std::optional<MeteorTally>>>();
    const std::optional<MeteorNetworkWindow> window = meteorNetworkWindow(state_->shower());
    const std::string address =
        meteorNetworkUrl(meteorNetworkTallyAddress(*window, state_->shower().code, state_->year()));
    // The lambda captures nothing and takes the state and address as parameters, because
    // parameters are kept in the coroutine while captures would go with the temporary lambda. It
    // touches only the shared state after the wait, so the card may be gone by then.
    platform::runDetached([](std::shared_ptr<MeteorShowerDetailsState> state, std::string url) -> QCoro::Task<> {
      std::optional<MeteorTally> tally = co_await fetchMeteorTally(url);
      *state->tallyResult = std::move(tally);
      // The result is stored either way, but listeners are told only while the page is still
      // alive.
      if (*state->alive) state->bump();
    }(state_, address));
  }
  // Needs the holder created above, as rebuildTally() dereferences it.
  rebuildTally();
  // Any bump of the revision rebuilds the tally, whether from a pick or from the finished
  // download. The plot is not rebuilt by it.
  listening_.push_back(state_->revision.addListener([this] { rebuildTally(); }));
}

double MeteorNetworkCard::tallyLongitude() const {
  // A longitude picked in the plot wins over the one worked out from the picked time.
  return state_->pickedSolarLongitude.value_or(solarLongitudeAt(state_->pickedTime.value()));
}

FluxPlotView MeteorNetworkCard::plotView() const {
  FluxPlotView view;
  view.address = meteorNetworkPlotUrl(*state_, state_->showFullPlot);
  view.window = *meteorNetworkWindow(state_->shower());
  view.year = state_->year();
  // The plot's longitude follows the picked time alone, while the tally prefers a longitude picked
  // in the plot.
  view.solarLongitude = solarLongitudeAt(state_->pickedTime.value());
  view.errorText = qText(messages_->message("meteor_observed_none"));
  view.height = state_->showFullPlot ? 220 : 150;
  view.showFull = state_->showFullPlot;
  // A weak pointer keeps the plot's callback from holding the state alive, and a pick after the
  // state has gone is ignored.
  std::weak_ptr<MeteorShowerDetailsState> weak = state_;
  view.onPick = [weak](double longitude) {
    if (auto state = weak.lock()) {
      state->pickedSolarLongitude = longitude;
      state->bump();
    }
  };
  return view;
}

void MeteorNetworkCard::rebuildPlot() {
  QWidget* toggle = fluxPlotToggle(state_->showFullPlot, [this](bool full) { setShowFullPlot(full); });
  if (toggle_) {
    delete column_->replaceWidget(toggle_, toggle);
    delete toggle_;
  } else {
    column_->addWidget(toggle);
  }
  toggle_ = toggle;
  // The plot view follows its new inputs rather than starting over.
  if (plot_) {
    plot_->setView(plotView());
  } else {
    plot_ = new FluxPlotWidget(plotView(), plotTexts(this, messages_));
    column_->addWidget(plot_);
  }
}

void MeteorNetworkCard::rebuildTally() {
  QWidget* next = meteorTallySection(*messages_, *state_->tallyResult, tallyLongitude());
  if (tally_) {
    // replaceWidget hands back the old layout item, which the caller then owns, so it is deleted
    // here. The old widget itself is not deleted by that and is dealt with below.
    delete column_->replaceWidget(tally_, next);
    // deleteLater() waits for the event loop, so hiding the old section first stops it from
    // showing through beside its replacement.
    tally_->hide();
    tally_->deleteLater();
  } else {
    column_->addWidget(next);
  }
  tally_ = next;
}

// The flag goes into the state before the rebuild because both the new toggle and plotView() read
// it from there. No bump is sent, so the tally is left as it is.
void MeteorNetworkCard::setShowFullPlot(bool showFull) {
  if (state_->showFullPlot == showFull) return;
  state_->showFullPlot = showFull;
  rebuildPlot();
}

void MeteorNetworkCard::openFluxPlotDialog() {
  auto* navigator = platform::ui::Navigator::of(this);
  // Without a navigator there is nowhere to show the dialog, so the button has no effect.
  if (!navigator) return;
  FluxPlotView view = plot_->view();
  // plotView() set the longitude when the plot was last rebuilt, and the picked time may have
  // moved since, so it is worked out again for the copy.
  view.solarLongitude = solarLongitudeAt(state_->pickedTime.value());
  const QString title = qText(meteorShowerName(state_->shower(), *messages_) + " · GMN");
  auto* dialog = new FluxPlotDialog(title, std::move(view), plotTexts(this, messages_),
                                    qText(messages_->message("meteor_attribution")));
  dialog->setObjectName("fluxPlotDialog");
  // Run detached because nothing here waits for the dialog to close.
  platform::runDetached(navigator->push(std::make_unique<platform::ui::PageRoute>(dialog)));
}

void MeteorNetworkCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const platform::ui::ThemeColors& colours = Theme::of(this).colors();
  painter.setPen(QPen(colours.border, 1));
  painter.setBrush(colours.surface);
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

}  // namespace orvane::planning
