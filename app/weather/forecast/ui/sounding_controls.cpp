/*
 * Builds the two rows that go with a sounding chart: the controls that drive it and the legend
 * that names its traces. Both are scroll areas that share one mechanism, where add() places each
 * widget before a closing stretch and hands it to the inner content widget. Chips, buttons and
 * legend entries take their flags, texts and colours at construction and have no setters, so a new
 * state is shown by building a new row. A click travels from the button's clicked signal to the
 * callback it was given, and the owner of those callbacks changes the state.
 */
#include "weather/forecast/ui/sounding_controls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "common/l10n/view_message.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/controls/thin_scroll_bars.h"
#include "map/painters/sounding_colors.h"
#include "map/painters/sounding_legend_line_painter.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::weather {

using platform::ui::Theme;

namespace {

// Being part of the content's margins, this room is counted in sizeHint() too, so the row's fixed
// height grows by it.
constexpr int kScrollBarRoom = 7;

// The 16 × 2 line sample of a legend entry.
class LegendLineSample : public QWidget {
 public:
  LegendLineSample(map::SoundingLegendLinePainter painter, QWidget* parent) : QWidget(parent), painter_(painter) {
    setFixedSize(16, 2);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    painter_.paint(p, QSizeF(size()));
  }

 private:
  map::SoundingLegendLinePainter painter_;
};

// The 16 × 10 area swatch: the colour at 30 % inside a 1-px outline.
class LegendAreaSwatch : public QWidget {
 public:
  LegendAreaSwatch(QColor colour, QWidget* parent) : QWidget(parent), colour_(colour) { setFixedSize(16, 10); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // The fill is a copy so that the outline below keeps the full colour while the inside is drawn
    // at 0.3.
    QColor fill = colour_;
    fill.setAlphaF(0.3);
    p.setPen(QPen(colour_, 1));
    p.setBrush(fill);
    // A 1-px pen is centred on the path, so the rectangle is pulled in by half a pixel. For 16 ×
    // 10 it runs from 0.5 to 15.5 and from 0.5 to 9.5, and the stroke then covers whole pixels
    // right up to the edge without being cut.
    p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
  }

 private:
  QColor colour_;
};

}  // namespace

SoundingLineRow::SoundingLineRow(QWidget* parent) : QScrollArea(parent), content_(new QWidget) {
  setFrameShape(QFrame::NoFrame);
  // Lets the content stretch to the viewport when there is room, which gives the closing stretch
  // something to fill. When the items need more width than that, the content keeps its minimum and
  // the row scrolls.
  setWidgetResizable(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // With a fixed vertical policy the height comes straight from sizeHint(), so a surrounding
  // layout neither stretches nor squeezes the row.
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  viewport()->setAutoFillBackground(false);
  content_->setAutoFillBackground(false);
  auto* row = new QHBoxLayout(content_);
  // Room under the items for the thin scroll bar, which is drawn over the bottom of the viewport.
  row->setContentsMargins(0, 0, 0, kScrollBarRoom);
  row->setSpacing(0);
  // Has to stay the last item of the layout: add() finds its insertion point by counting back from
  // it.
  row->addStretch(1);
  // The layout must already be set on the content at this point, as QScrollArea requires. From
  // here on the scroll area owns content_, which was created without a parent.
  setWidget(content_);
  common::useThinScrollBars(this);
}

// Takes over the widget by making it a child of content_, so it is destroyed with the row unless
// someone moves it out first. Each call adds two layout items, the widget and a spacer. An empty
// row has a count of 1, so the first widget goes to index 0 and its spacer to 1; the count is then
// 3 and the next widget goes to index 2, again just before the stretch.
void SoundingLineRow::add(QWidget* widget, int spacing) {
  auto* row = static_cast<QHBoxLayout*>(content_->layout());
  const int at = row->count() - 1;  // before the closing stretch
  widget->setParent(content_);
  row->insertWidget(at, widget, 0, Qt::AlignVCenter);
  row->insertSpacing(at + 1, spacing);
}

// QScrollArea's own hint is replaced by the content's, so the row asks for exactly the height of
// its items and the scroll bar room.
QSize SoundingLineRow::sizeHint() const { return content_->sizeHint(); }

// A minimum width of 0 lets a narrow parent shrink the row below its content, which is what makes
// it scroll instead of widening the page.
QSize SoundingLineRow::minimumSizeHint() const { return QSize(0, sizeHint().height()); }

SoundingModeChip::SoundingModeChip(const QString& label, bool selected, std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent), selected_(selected) {
  setText(label);
  setCursor(Qt::PointingHandCursor);
  setFont(Theme::of(this).font(0.85, 600));
  setFixedHeight(33);
  // The callback is moved into the lambda and checked there, so a chip may be built without one.
  // Using the chip as context ends the connection with it.
  connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
    if (onTap) onTap();
  });
}

// Leaves 12 px on each side of the centred label: a text 60 px wide gives a chip of 84 × 33.
QSize SoundingModeChip::sizeHint() const { return QSize(fontMetrics().horizontalAdvance(text()) + 24, 33); }

void SoundingModeChip::paintEvent(QPaintEvent*) {
  const auto& colors = Theme::of(this).colors();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  p.setPen(QPen(selected_ ? colors.accent : colors.border, 1));
  p.setBrush(selected_ ? colors.accent : colors.surfaceAlt);
  p.drawRoundedRect(box, 8, 8);
  p.setPen(selected_ ? colors.accentInk : colors.text);
  p.setFont(font());
  p.drawText(rect(), Qt::AlignCenter, text());
}

// Keeps the icon name as a bare pointer, so the string must outlive the button; the controls row
// passes literals. The button shows no text, which is why the tooltip doubles as its accessible
// name.
SoundingIconButton::SoundingIconButton(const char* icon, const QString& tooltip, bool on,
                                       std::function<void()> onPress, QWidget* parent)
    : QAbstractButton(parent), icon_(icon), on_(on) {
  setToolTip(tooltip);
  setAccessibleName(tooltip);
  setCursor(Qt::PointingHandCursor);
  setFixedSize(33, 33);
  connect(this, &QAbstractButton::clicked, this, [onPress = std::move(onPress)] {
    if (onPress) onPress();
  });
}

void SoundingIconButton::paintEvent(QPaintEvent*) {
  const auto& colors = Theme::of(this).colors();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Set before anything is drawn so that the box and the icon fade together.
  if (!isEnabled()) p.setOpacity(0.4);
  p.setPen(Qt::NoPen);
  p.setBrush(on_ ? colors.accent : colors.surfaceAlt);
  p.drawRoundedRect(QRectF(rect()), 8, 8);
  platform::ui::paintMaterialIcon(p, QRectF(rect()), icon_, on_ ? colors.accentInk : colors.text, 18);
}

SkewTControls::SkewTControls(QWidget* leading, bool skew, bool tableMode, bool fullScreen, bool fitEnabled,
                             SkewTControlsActions actions, QWidget* parent)
    : SoundingLineRow(parent) {
  setObjectName("sounding-controls");
  if (leading) {
    add(leading, 8);
    // Changing a widget's parent hides it, and the leading control is moved from row to row as
    // rows are replaced, so it has to be shown again.
    leading->show();
  }
  // Table mode wins over both chips: with tableMode set neither is selected, whatever skew says,
  // and the table button is lit instead. Otherwise exactly one of the two is selected.
  auto* height = new SoundingModeChip(common::viewMessage(this, "weather_sounding_height"), !skew && !tableMode,
                                      [choose = actions.chooseMode] { choose(false); });
  height->setObjectName("sounding-height-mode");
  add(height, 6);
  auto* skewT = new SoundingModeChip(common::viewMessage(this, "weather_sounding_skewt"), skew && !tableMode,
                                     [choose = actions.chooseMode] { choose(true); });
  skewT->setObjectName("sounding-skewt-mode");
  add(skewT, 6);
  auto* table = new SoundingIconButton(tableMode ? "table_chart" : "table_view",
                                       common::viewMessage(this, "weather_sounding_levels"), tableMode,
                                       actions.toggleTable);
  table->setObjectName("sounding-table-toggle");
  add(table, 6);
  auto* fit = new SoundingIconButton("fit_screen", common::viewMessage(this, "weather_sounding_fit"), false,
                                     actions.fit);
  fit->setObjectName("sounding-fit");
  // A disabled button emits no clicked signal, so the action cannot run, and it is painted faded.
  fit->setEnabled(fitEnabled);
  add(fit, 6);
  if (!fullScreen) {
    auto* full = new SoundingIconButton("fullscreen", common::viewMessage(this, "weather_sounding_fullscreen"), false,
                                        actions.openFullScreen);
    full->setObjectName("sounding-fullscreen");
    add(full, 6);
  }
  auto* help = new SoundingIconButton("info_outline", common::viewMessage(this, "weather_sounding_help_title"), false,
                                      actions.openHelp);
  help->setObjectName("sounding-help");
  add(help, 0);
}

// The label shares the colour of its sample. For an area swatch the dashed flag has no effect.
SoundingLegendItem::SoundingLegendItem(const QString& label, QColor colour, bool dashed, bool areaSwatch,
                                       QWidget* parent)
    : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(5);
  if (areaSwatch) {
    row->addWidget(new LegendAreaSwatch(colour, this), 0, Qt::AlignVCenter);
  } else {
    row->addWidget(new LegendLineSample({colour, dashed}, this), 0, Qt::AlignVCenter);
  }
  row->addWidget(common::themedLabel(label, this, 0.78, 500, colour, false), 0, Qt::AlignVCenter);
}

// The parcel trace depends on energyAvailable just as the CAPE and CIN swatches do. With both
// flags set there are ten entries, with neither just four: temperature, dew point, cloud and wind.
SoundingLegend::SoundingLegend(bool skew, bool energyAvailable, QWidget* parent) : SoundingLineRow(parent) {
  setObjectName("sounding-legend");
  // Entries are created without a parent because add() gives them one; the message is therefore
  // looked up through the legend itself.
  const auto item = [&](const char* key, QColor colour, bool dashed, bool area = false) {
    add(new SoundingLegendItem(common::viewMessage(this, key), colour, dashed, area), 12);
  };
  const auto plain = [&](const QString& text) {
    add(common::themedLabel(text, this, 0.78, 500, Theme::of(this).colors().dimText, false), 12);
  };
  item("text_temperature", map::soundingTemperatureColor(), false);
  item("weather_row_dew_point", map::soundingDewPointColor(), true);
  if (energyAvailable) {
    item("weather_row_cape", map::soundingCapeColor(), false, true);
    item("weather_sounding_cin", map::soundingCinColor(), false, true);
  }
  plain(common::viewMessage(this, "weather_cp_cloud") + " %");
  plain(common::viewMessage(this, "weather_row_wind") + " · kt");
  if (energyAvailable) item("weather_sounding_parcel", map::soundingParcelColor(), true);
  if (skew) {
    item("weather_sounding_dry", map::soundingDryAdiabatColor(), false);
    item("weather_sounding_moist", map::soundingMoistAdiabatColor(), false);
    // Shares the dew point's colour and dashes, so the label alone tells these two entries apart.
    item("weather_sounding_mixing", map::soundingDewPointColor(), true);
  }
}

}  // namespace orvane::weather
