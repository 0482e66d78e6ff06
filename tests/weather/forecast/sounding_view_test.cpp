/*
 * Tests the sounding widgets from the single view up to the card that loads its data. The first
 * fixture shows widgets in a real window, acts on them by mouse or by method, lets the queued work
 * run with settle, and reads back label texts, object names and state. The card fixture builds on
 * it and replaces the fetch with coroutines that stay suspended until the test calls answer, so
 * loads can end late, out of order or after the card is gone. Units, palette and model choice are
 * shared by the whole process and are set back between tests.
 */
#include "weather/forecast/ui/sounding_view.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTest>
#include <coroutine>

#include "common/settings/display_settings.h"
#include "common/settings/theme_palette.h"
#include "common/settings/theme_state.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/value_notifier.h"
#include "root/locales/root_localization.h"
#include "weather/forecast/core/forecast_service_error.h"
#include "weather/forecast/ui/skew_t_axes_painter.h"
#include "weather/forecast/ui/sounding_card.h"
#include "weather/forecast/ui/sounding_controls.h"
#include "weather/forecast/ui/sounding_readout.h"
#include "weather/forecast/ui/wind_barb.h"
#include "common/settings/argb_color_qt.h"
#include "weather/forecast/weather_model_choice.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using map::SoundingLevel;

// A summer afternoon column with wind at every level but one.
std::vector<SoundingLevel> afternoon() {
  // Index 2 (850 hPa) has no humidity, index 3 (700 hPa) has the one high cloud cover, and index 4
  // (600 hPa) has no wind. Other tests pick levels by these indexes, so keep the order, lowest
  // level first.
  const double pressures[] = {1000, 925, 850, 700, 600, 500, 400, 300, 250, 200};
  const double heights[] = {110, 780, 1490, 3100, 4300, 5700, 7400, 9500, 10800, 12200};
  std::vector<SoundingLevel> levels;
  for (int i = 0; i < 10; ++i) {
    // At 110 m this gives 30 - 0.748 = 29.252 °C, which the Fahrenheit check in ReadoutTexts
    // relies on.
    const double t = 30 - heights[i] * 0.0068;
    SoundingLevel level{.pressure = pressures[i], .height = heights[i], .temperature = t,
                        .dewPoint = t - 4 - i * 1.5, .cloudCover = i == 3 ? 60.0 : 5.0};
    if (i != 4) {
      level.windSpeed = 10.0 + 12 * i;
      level.windDirection = 200.0 + 10 * i;
    }
    if (i != 2) level.relativeHumidity = 70.0 - 5 * i;
    levels.push_back(level);
  }
  return levels;
}

QStringList texts(const QWidget* root) {
  QStringList out;
  // findChildren searches the whole tree below root, so labels nested in rows and panels are
  // included, but not those of sibling widgets in the same window.
  for (const QLabel* label : root->findChildren<QLabel*>()) out << label->text();
  return out;
}

// Matches a label's entire text; a part such as "110 m" would not find "110 m · 1000.0 hPa".
bool hasText(const QWidget* root, const QString& text) { return texts(root).contains(text); }

class SoundingViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<QWidget>();
    // The window carries the localization, and the widgets under test are created as its
    // descendants, so it has to be in place before the first of them is built.
    root::provideRootLocalization(window.get());
    window->resize(440, 900);
    weatherModelChoice().setValue(std::nullopt);
    common::applyThemePalette(common::builtInPalette(common::ThemePreset::auroraTeal));
  }
  void TearDown() override {
    // The widgets go first, so none of them is left to react while units and palette are set back.
    window.reset();
    auto& settings = common::DisplaySettings::instance();
    settings.setTemperatureUnit(common::TemperatureUnit::celsius);
    settings.setWindSpeedUnit(common::WindSpeedUnit::kmh);
    settings.setUnitSystem(common::UnitSystem::metric);
    common::applyThemePalette(common::builtInPalette(common::ThemePreset::auroraTeal));
    settle();
  }
  void settle() {
    // Running one kind of queued work may queue another, so the three kinds are drained in three
    // rounds.
    for (int i = 0; i < 3; ++i) {
      platform::drainMicrotasks();
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  // Puts the widget under the window, which then owns it, and returns it for chaining. A height of
  // 0 takes the widget's own size hint. The show call comes after setParent because moving a
  // widget to a new parent hides it.
  template <typename W>
  W* show(W* widget, int height = 0) {
    widget->setParent(window.get());
    widget->resize(440, height > 0 ? height : widget->sizeHint().height());
    window->show();
    widget->show();
    settle();
    return widget;
  }
  void snapshot(QWidget* widget, const char* name) {
    settle();
    const QString dir = QDir::currentPath() + "/screens";
    QDir().mkpath(dir);
    // Only the children flag is passed to render, not the window background, so places the widget
    // does not paint keep this dark fill. The picture is for looking at: the test checks that it
    // was saved, not what it shows.
    QImage image(widget->size(), QImage::Format_ARGB32);
    image.fill(QColor(0x12, 0x16, 0x26));
    QPainter painter(&image);
    widget->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    painter.end();
    EXPECT_TRUE(image.save(dir + "/" + name + ".png"));
  }
  SoundingView* view(bool skew = true, bool fullScreen = false) {
    // The constructor takes fullScreen before skew, the reverse of this helper's own parameters.
    auto* v = new SoundingView(afternoon(), DateTime::local(2024, 6, 15, 12), fullScreen, skew, nullptr, window.get());
    return show(v, 640);
  }
  std::unique_ptr<QWidget> window;
};

TEST_F(SoundingViewTest, ControlsFollowTheModeAndTheTable) {
  SoundingView* v = view(false);
  // Looks the chip up again on each call, so no pointer is held while the view changes its
  // content.
  const auto chip = [&](const char* name) { return v->findChild<SoundingModeChip*>(name); };
  ASSERT_NE(chip("sounding-height-mode"), nullptr);
  EXPECT_TRUE(chip("sounding-height-mode")->selected());
  EXPECT_FALSE(chip("sounding-skewt-mode")->selected());
  EXPECT_FALSE(v->findChild<QWidget*>("sounding-fit")->isEnabled()) << "unzoomed with nothing picked";
  EXPECT_NE(v->findChild<QWidget*>("sounding-fullscreen"), nullptr);
  snapshot(v, "sounding_view_height");

  v->toggleTable();
  settle();
  EXPECT_FALSE(chip("sounding-height-mode")->selected()) << "in the table neither chip is selected";
  EXPECT_FALSE(chip("sounding-skewt-mode")->selected());
  EXPECT_NE(v->findChild<QWidget*>("sounding-level-table"), nullptr);
  EXPECT_EQ(v->findChild<QWidget*>("sounding-plot"), nullptr);
  EXPECT_EQ(v->findChild<QWidget*>("sounding-legend"), nullptr);
  // Nothing is zoomed or picked here either, so it is the open table alone that enables the
  // button.
  EXPECT_TRUE(v->findChild<QWidget*>("sounding-fit")->isEnabled());
  snapshot(v, "sounding_level_table");

  // A real click instead of chooseMode, so the link from the chip to the view is tested too.
  QTest::mouseClick(chip("sounding-skewt-mode"), Qt::LeftButton);
  settle();
  EXPECT_FALSE(v->state().tableMode) << "choosing a chip leaves the table";
  EXPECT_TRUE(*v->state().skew);
  EXPECT_TRUE(chip("sounding-skewt-mode")->selected());
  snapshot(v, "sounding_view_skewt");
}

TEST_F(SoundingViewTest, PickingZoomingAndFitting) {
  SoundingView* v = view(true);
  SoundingPlotArea* area = v->plotArea();
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(v->findChild<QWidget*>("sounding-plot")->parentWidget(), area);
  EXPECT_NE(v->findChild<QWidget*>("sounding-fixed-axes"), nullptr);
  // No selection: the readout shows the lowest level, as supplied.
  EXPECT_TRUE(hasText(v, "110 m · 1000.0 hPa"));
  // A tap in the plot picks the level under it; the readout says it is interpolated.
  QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(200, area->height() / 2));
  settle();
  ASSERT_TRUE(v->state().selectedHeight);
  EXPECT_GT(*v->state().selectedHeight, 110);
  EXPECT_TRUE(hasText(v, "Interpolated"));
  EXPECT_TRUE(v->findChild<QWidget*>("sounding-fit")->isEnabled());
  // A tap on the top margin (outside the plot rectangle) changes nothing.
  const double picked = *v->state().selectedHeight;
  QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(200, 4));
  settle();
  EXPECT_EQ(*v->state().selectedHeight, picked);

  // At 2× a one-finger drag pans and picks nothing.
  QWheelEvent wheel(QPointF(200, 200), area->mapToGlobal(QPointF(200, 200)), {}, QPoint(0, 480), Qt::NoButton, {},
                    Qt::NoScrollPhase, false);
  // sendEvent delivers the event at once, and the scale follows from the wheel distance: 1.0015 to
  // the power of 480 is about 2.05.
  QCoreApplication::sendEvent(area, &wheel);
  settle();
  EXPECT_NEAR(v->state().transformation->maxScale(), std::pow(1.0015, 480), 1e-9);
  const auto before = *v->state().transformation;
  // The finger moves 20 px left and 30 px up. The pan has to change dx, and the selection has to
  // stay where the tap put it.
  QTest::mousePress(area, Qt::LeftButton, {}, QPoint(200, 250));
  QTest::mouseMove(area, QPoint(180, 220));
  QTest::mouseRelease(area, Qt::LeftButton, {}, QPoint(180, 220));
  settle();
  EXPECT_EQ(*v->state().selectedHeight, picked);
  EXPECT_NE(v->state().transformation->dx, before.dx);

  // Switching the mode keeps the selection, resets the zoom and leaves the table.
  const int generation = v->state().viewGeneration;
  v->chooseMode(false);
  settle();
  // The height survives because it is kept in metres, not as a position on the plot, which differs
  // between the two modes.
  EXPECT_EQ(*v->state().selectedHeight, picked);
  EXPECT_TRUE(v->state().transformation->isIdentity());
  EXPECT_EQ(v->state().viewGeneration, generation + 1);
  // At 1× a drag picks as it goes.
  v->plotArea()->resize(440, 310);
  // The area is 310 px high now, so the drag runs from near its bottom edge (280) to near its top
  // (60). The last position counts, and it lies higher than the earlier pick at half height.
  QTest::mousePress(v->plotArea(), Qt::LeftButton, {}, QPoint(200, 280));
  QTest::mouseMove(v->plotArea(), QPoint(200, 60));
  QTest::mouseRelease(v->plotArea(), Qt::LeftButton, {}, QPoint(200, 60));
  settle();
  EXPECT_GT(*v->state().selectedHeight, picked);
  // "Fit Chart" clears the selection: the readout is back at the lowest level.
  v->fit();
  settle();
  EXPECT_FALSE(v->state().selectedHeight);
  EXPECT_TRUE(hasText(v, "110 m · 1000.0 hPa"));
  // With neither zoom nor selection left there is nothing to fit, so the button is disabled again.
  EXPECT_FALSE(v->findChild<QWidget*>("sounding-fit")->isEnabled());
}

TEST_F(SoundingViewTest, ASelectedHeightAboveNewLevelsIsClampedForTheReadout) {
  const auto levels = afternoon();
  // 99999 m is brought down to the top level at 12200 m. That is a supplied level, so it must not
  // be marked as interpolated. Without a selection the lowest level is taken, and a single level
  // gives no readout at all.
  EXPECT_EQ(soundingReadoutLevel(levels, 99999)->height, 12200);
  EXPECT_FALSE(soundingReadoutLevel(levels, 99999)->interpolated);
  EXPECT_EQ(soundingReadoutLevel(levels, std::nullopt)->height, 110);
  EXPECT_FALSE(soundingReadoutLevel({levels[0]}, 500));
}

TEST_F(SoundingViewTest, FullScreenAndCompactLayouts) {
  SoundingView* full = view(true, true);
  EXPECT_EQ(full->findChild<QWidget*>("sounding-fullscreen"), nullptr);
  // 300 px or more: the caption stands below the readout, not in it.
  EXPECT_EQ(full->findChild<QWidget*>("sounding-readout")->findChild<QWidget*>("sounding-caption"), nullptr);
  full->resize(440, 280);
  settle();
  // The readout is looked up again after the resize, because the other layout may have been built
  // with new widgets.
  ASSERT_NE(full->findChild<QWidget*>("sounding-readout"), nullptr);
  EXPECT_NE(full->findChild<QWidget*>("sounding-readout")->findChild<QWidget*>("sounding-caption"), nullptr)
      << "below 300 px the caption moves into the readout row";
  // Fewer than two levels: only the message.
  auto* empty = show(new SoundingView({afternoon()[0]}, DateTime::local(2024, 6, 15, 12), false, true, nullptr, window.get()), 200);
  // One level is too few for a chart, so the controls are missing along with the plot.
  EXPECT_TRUE(hasText(empty, "No forecast available at this time."));
  EXPECT_EQ(empty->findChild<QWidget*>("sounding-controls"), nullptr);
  snapshot(empty, "sounding_view_empty");
}

TEST_F(SoundingViewTest, LegendEntries) {
  // Each call adds another legend to the window; texts reads only the new one, so the earlier
  // legends do not mix in.
  const auto labels = [&](bool skew, bool energy) { return texts(show(new SoundingLegend(skew, energy, window.get()))); };
  const QStringList full = labels(true, true);
  for (const char* text : {"Temperature", "Dew Point", "CAPE", "CIN", "Cloud Cover %", "Wind · kt", "Lifted Parcel",
                           "Dry Adiabats", "Moist Adiabats", "Mixing Ratio"}) {
    EXPECT_TRUE(full.contains(text)) << text;
  }
  // Both flags are off at once, so this covers the entries that depend on either of them, without
  // telling which flag rules which entry.
  const QStringList plain = labels(false, false);
  for (const char* text : {"CAPE", "CIN", "Lifted Parcel", "Dry Adiabats", "Moist Adiabats", "Mixing Ratio"}) {
    EXPECT_FALSE(plain.contains(text)) << text;
  }
  EXPECT_TRUE(plain.contains("Temperature"));
}

TEST_F(SoundingViewTest, ReadoutTexts) {
  const auto levels = afternoon();
  ParcelAnalysis partial;
  // A partial analysis still shows its numbers, marked with an asterisk and rounded to whole
  // units: 812.4 becomes 812, -23.6 becomes -24, and the 412.3 hPa where the profile ends becomes
  // 412 in the tooltip.
  partial.status = SoundingConvectionQuality::partial;
  partial.cape = 812.4;
  partial.cin = -23.6;
  partial.lastValidPressure = 412.3;
  // levels[2] is the level without humidity, which gives the dash checked below.
  auto* panel = show(new SoundingParcelPanel(levels[2], partial, nullptr, window.get()));
  const QStringList shown = texts(panel);
  EXPECT_TRUE(shown.contains("CAPE*: 812 J/kg"));
  EXPECT_TRUE(shown.contains("CIN*: -24 J/kg"));
  EXPECT_TRUE(shown.contains("Relative Humidity: —%")) << "missing humidity";
  EXPECT_FALSE(shown.contains("Interpolated")) << "a supplied level";
  EXPECT_FALSE(shown.contains("CAPE/CIN unavailable: incomplete profile or unreliable energy integral"));
  for (const QLabel* label : panel->findChildren<QLabel*>()) {
    // The check above already found a label that starts with "CAPE*", so this comparison runs at
    // least once.
    if (label->text().startsWith("CAPE*")) EXPECT_EQ(label->toolTip(), "Limited CAPE/CIN: Valid Profile Ends at 412 hPa");
  }
  snapshot(panel, "sounding_readout");
  ParcelAnalysis none;
  // 1000 m lies between the supplied 780 m and 1490 m, so the level is interpolated. The default
  // analysis holds no energy values, which brings the dashes and the line explaining them.
  const QStringList empty = texts(show(new SoundingParcelPanel(*map::levelAtHeight(levels, 1000), none, nullptr, window.get())));
  EXPECT_TRUE(empty.contains("CAPE: — J/kg"));
  EXPECT_TRUE(empty.contains("CIN: — J/kg"));
  EXPECT_TRUE(empty.contains("Interpolated"));
  EXPECT_TRUE(empty.contains("CAPE/CIN unavailable: incomplete profile or unreliable energy integral"));
  // Fahrenheit: whole °F in the readout.
  common::DisplaySettings::instance().setTemperatureUnit(common::TemperatureUnit::fahrenheit);
  const QStringList fahrenheit = texts(show(new SoundingParcelPanel(levels[0], none, nullptr, window.get())));
  // 29.252 °C is 84.65 °F, shown as 85.
  EXPECT_TRUE(fahrenheit.contains(QString::fromUtf8("Temperature: 85°F"))) << fahrenheit.join(" | ").toStdString();
}

TEST_F(SoundingViewTest, LevelTableCellsAndUnits) {
  SoundingLevel level{.pressure = 850, .height = 1490, .temperature = 19.87, .dewPoint = std::nullopt,
                      .cloudCover = 12.4, .windSpeed = 25.0, .windDirection = 271.6, .relativeHumidity = std::nullopt};
  // The cells run pressure, height, temperature, dew point, humidity, cloud cover, wind speed,
  // wind direction. Temperature and wind speed keep one decimal (19.87 becomes 19.9), the others
  // are whole numbers (271.6 becomes 272), and a missing value is a dash.
  EXPECT_EQ(soundingLevelCells(level),
            (std::vector<std::string>{"850", "1490", "19.9", "—", "—", "12", "25.0", "272"}));
  auto& settings = common::DisplaySettings::instance();
  settings.setTemperatureUnit(common::TemperatureUnit::fahrenheit);
  settings.setWindSpeedUnit(common::WindSpeedUnit::beaufort);
  settings.setUnitSystem(common::UnitSystem::us);
  level.dewPoint = 10.0;
  level.temperature = NAN;
  // 1490 m is 4888 ft, a dew point of 10 °C is 50.0 °F, and 25 km/h is Beaufort 4, still printed
  // with one decimal. A temperature that is not a number reads "NaN", while a missing one would be
  // a dash.
  EXPECT_EQ(soundingLevelCells(level), (std::vector<std::string>{"850", "4888", "NaN", "50.0", "—", "12", "4.0", "272"}));
  // The table lists the highest level first, with the unit lines of the settings.
  auto* table = show(new SoundingLevelDetails(afternoon(), window.get()));
  const QStringList shown = texts(table);
  EXPECT_TRUE(shown.contains(QString::fromUtf8("Altitude\nft")));
  EXPECT_TRUE(shown.contains(QString::fromUtf8("Wind\nBft")));
  EXPECT_TRUE(shown.contains(QString::fromUtf8("Temperature\n°F")));
  // "200" is also the wind direction of the lowest level, and indexOf returns the first match. The
  // check still holds: with the lowest level first, "1000" would come before both.
  const int top = shown.indexOf("200");
  const int bottom = shown.indexOf("1000");
  EXPECT_GE(top, 0);
  EXPECT_LT(top, bottom);
}

TEST_F(SoundingViewTest, ColoursFollowThePalette) {
  // The legend's first label takes the dark column on a dark theme, the light one on a light theme.
  const auto firstColour = [&] {
    auto* legend = show(new SoundingLegend(true, true, window.get()));
    for (const QLabel* label : legend->findChildren<QLabel*>()) {
      // Masks out the alpha byte, so the result compares with a plain RGB value. If no such label
      // exists the function returns 0, which matches neither expected colour.
      if (label->text() == "Temperature") return label->palette().color(QPalette::WindowText).rgb() & 0xFFFFFF;
    }
    return 0u;
  };
  EXPECT_EQ(firstColour(), 0xFF8A80u);
  // The next call builds a new legend, so this tests the colours chosen when a legend is created,
  // not the recolouring of one already on screen.
  common::applyThemePalette(common::builtInPalette(common::ThemePreset::daylight));
  EXPECT_EQ(firstColour(), 0xD32F2Fu);
}

TEST_F(SoundingViewTest, AxesOverlayRepaintsAlwaysAndDrawsItsMarkers) {
  const auto levels = afternoon();
  const ParcelAnalysis analysis = analyseParcel(levels);
  // The scale gets the parcel path and energy segments of the same analysis that supplies the
  // marker pressures, so lines and markers describe one column.
  SkewTAxesPainter painter{.view = SkewTView(map::SoundingPlotScale({0, 18, 400, 382}, levels, true,
                                                                    analysis.parcelPath, analysis.energySegments),
                                             {}),
                           .parcelStartPressure = analysis.startPressure,
                           .lfcPressure = analysis.lfcPressure,
                           .elPressure = analysis.elPressure,
                           .parcelStartLabel = QStringLiteral("CAPE/CIN Start Level: 1000 hPa"),
                           .lfcLabel = QStringLiteral("LFC"),
                           .elLabel = QStringLiteral("EL"),
                           .labelFont = QFont(),
                           .labelColour = Qt::white};
  // The painter is compared with itself, so nothing differs and the answer is still true.
  EXPECT_TRUE(painter.shouldRepaint(painter)) << "the overlay repaints on every rebuild";
  QImage image(400, 400, QImage::Format_ARGB32);
  image.fill(QColor(0x12, 0x16, 0x26));
  QPainter p(&image);
  painter.paint(p, QSizeF(400, 400));
  p.end();
  // paint records the labels it places. The start marker counts in any case, the LFC and EL
  // markers only if the analysis found them, so one to three are expected.
  EXPECT_EQ(painter.placedLabels.size(),
            std::size_t{1} + (analysis.lfcPressure ? 1 : 0) + (analysis.elPressure ? 1 : 0));
  QDir().mkpath(QDir::currentPath() + "/screens");
  EXPECT_TRUE(image.save(QDir::currentPath() + "/screens/sounding_axes_overlay.png"));
  // A marker without a label draws nothing, not even its line.
  SkewTAxesPainter unlabelled = painter;
  // The copy was taken after painting and still holds the labels placed then, so the empty list at
  // the end also shows that paint starts its record afresh.
  unlabelled.parcelStartLabel.reset();
  unlabelled.lfcLabel.reset();
  unlabelled.elLabel.reset();
  QImage bare(400, 400, QImage::Format_ARGB32);
  bare.fill(Qt::black);
  QPainter q(&bare);
  unlabelled.paint(q, QSizeF(400, 400));
  q.end();
  EXPECT_TRUE(unlabelled.placedLabels.empty());
}

TEST_F(SoundingViewTest, WindBarbPointsWhereTheWindComesFrom) {
  const auto paint = [](double direction, bool halo) {
    QImage image(80, 80, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    // A pennant stands for 50 kt, and 185.2 km/h divided by 1.852 is 100 kt. The barb is anchored
    // at the centre of the image.
    drawWindBarb(p, QPointF(40, 40), 185.2, direction, halo);  // 100 kt: two pennants
    p.end();
    return image;
  };
  const auto lit = [](const QImage& image, int x, int y) { return image.pixelColor(x, y) != QColor(Qt::black); };
  // The two probes lie 12 px above and 12 px to the right of the anchor. One must be lit and the
  // other black, so a staff pointing the wrong way fails both checks.
  const QImage north = paint(0, false);
  EXPECT_TRUE(lit(north, 40, 28)) << "the staff points up for a north wind";
  EXPECT_FALSE(lit(north, 52, 40));
  const QImage east = paint(90, false);
  EXPECT_TRUE(lit(east, 52, 40)) << "and to the right for an east wind";
  EXPECT_FALSE(lit(east, 40, 28));
  // The halo pass fills its pennants with the halo colour: a solid triangle.
  const QImage halo = paint(0, true);
  const QColor surface = common::toQColor(common::currentPalette().surface);
  // 17 px up the staff and 2 px to its right, which is inside a pennant and not on the line
  // itself.
  const QColor inside = halo.pixelColor(42, 23);
  // A colour laid over black at 90 percent opacity comes out at 0.9 times its value; the tolerance
  // of 8 leaves room for rounding and soft edges.
  EXPECT_NEAR(inside.red(), surface.red() * 0.9, 8);
  EXPECT_NEAR(inside.blue(), surface.blue() * 0.9, 8);
}

// The card's services: a fetch the test answers when it likes.
struct PendingSounding {
  // The suspended coroutine that waits on this fetch. There is room for one, so each call of the
  // service needs its own PendingSounding.
  std::coroutine_handle<> waiter;
  std::optional<PressureLevelSounding> answer;
  std::exception_ptr error;
  // Returning false suspends the coroutine even if an answer is already set, so it goes on only
  // when someone resumes the waiter.
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> handle) noexcept { waiter = handle; }
  void await_resume() const noexcept {}
};

// The shared pointer is taken by value and lives in the coroutine's frame, so the fetch stays
// alive until the coroutine ends, even after the test has cleared its list.
QCoro::Task<PressureLevelSounding> pending(std::shared_ptr<PendingSounding> fetch) {
  co_await *fetch;
  // The error is looked at first, and the answer is then read without a check, so one of the two
  // must be set before the waiter is resumed.
  if (fetch->error) std::rethrow_exception(fetch->error);
  co_return *fetch->answer;
}

PressureLevelSounding seriesAt(DateTime hour) {
  PressureLevelSounding series;
  // times and levels run in parallel: the entry at an index of levels belongs to the hour at that
  // index of times.
  series.times.push_back(hour);
  series.levels.push_back(afternoon());
  return series;
}

class SoundingCardTest : public SoundingViewTest {
 protected:
  SoundingViewServices services() {
    SoundingViewServices s;
    s.currentPlace = [] { return common::GeoPoint{47.0, 8.0}; };
    s.nowInDisplayZone = [] { return DateTime::local(2024, 6, 15, 12); };
    // Each call adds one entry to both lists, so fetches[i] and forces[i] belong to the same load,
    // and the size of fetches counts the loads started.
    s.fetch = [this](DateTime, bool force, double, double) {
      forces.push_back(force);
      fetches.push_back(std::make_shared<PendingSounding>());
      return pending(fetches.back());
    };
    // This is the real shared notifier, so a test changes the model with
    // weatherModelChoice().setValue, and the card hears of it as it would in the app.
    s.modelSignal = [] { return static_cast<platform::Listenable*>(&weatherModelChoice()); };
    return s;
  }
  void answer(std::size_t i, std::optional<PressureLevelSounding> series, std::exception_ptr error = nullptr) {
    fetches[i]->answer = std::move(series);
    fetches[i]->error = error;
    // The handle is taken out before the resume, so TearDown finds it empty and does not resume a
    // finished coroutine. The result is stored beforehand because resume runs the waiting code
    // straight away.
    std::exchange(fetches[i]->waiter, {}).resume();
    settle();
  }
  SoundingCard* card() {
    auto* c = show(new SoundingCard(services(), window.get()), 700);
    return c;
  }
  SoundingToggleRow* row() { return new SoundingToggleRow(WeatherForecastCategory::all, true, [] {}, nullptr, window.get()); }
  void TearDown() override {
    // The card goes first. Then loads that are still waiting are ended with an error, so their
    // coroutines run to the end and release their frames; a suspended one would otherwise stay in
    // memory.
    window.reset();
    for (const auto& f : fetches) {
      if (f->waiter) {
        f->error = std::make_exception_ptr(std::runtime_error("test over"));
        std::exchange(f->waiter, {}).resume();
      }
    }
    SoundingViewTest::TearDown();
  }
  std::vector<std::shared_ptr<PendingSounding>> fetches;
  std::vector<bool> forces;
};

TEST_F(SoundingCardTest, LoadsTheDayAndPicksTheHour) {
  SoundingCard* c = card();
  const DateTime noon = DateTime::local(2024, 6, 15, 12);
  // The arguments are the hour, the numbers mode, the toggle row and a refresh counter. The card
  // starts a load when the day or the counter changes, not when only the hour does.
  c->setInputs(noon, false, row(), 0);
  settle();
  ASSERT_EQ(fetches.size(), 1u);
  EXPECT_TRUE(c->state().loading);
  snapshot(c, "sounding_card_loading");
  // Same date and hour with other minutes still matches.
  answer(0, seriesAt(DateTime::local(2024, 6, 15, 12, 30)));
  ASSERT_NE(c->soundingView(), nullptr);
  EXPECT_NE(c->findChild<QWidget*>("sounding-plot"), nullptr);
  EXPECT_NE(c->findChild<QWidget*>("sounding-controls")->findChild<QWidget*>("weather-sounding-toggle"), nullptr)
      << "the toggle row leads the chart's controls";
  snapshot(c, "sounding_card");
  // Another hour of the same day asks for nothing and the series has no such hour.
  c->setInputs(DateTime::local(2024, 6, 15, 13), false, row(), 0);
  settle();
  EXPECT_EQ(fetches.size(), 1u);
  EXPECT_TRUE(hasText(c, "No forecast available at this time."));
  // The numbers mode shows the table under the toggle row, never the chart.
  c->setInputs(noon, true, row(), 0);
  // The mode changes for the hour that is already loaded, so the table comes from the series at
  // hand; the next load has index 1.
  settle();
  EXPECT_EQ(c->findChild<QWidget*>("sounding-plot"), nullptr);
  EXPECT_NE(c->findChild<QWidget*>("sounding-level-table"), nullptr);
  EXPECT_NE(c->findChild<QWidget*>("weather-sounding-toggle"), nullptr);
  // Another day loads; the page's refresh forces.
  c->setInputs(DateTime::local(2024, 6, 16, 12), false, row(), 0);
  settle();
  ASSERT_EQ(fetches.size(), 2u);
  EXPECT_FALSE(forces[1]);
  // Day and hour are the same as before, so the counter going from 0 to 1 is the only reason for
  // this load, and it is what sets the force flag.
  c->setInputs(DateTime::local(2024, 6, 16, 12), false, row(), 1);
  settle();
  ASSERT_EQ(fetches.size(), 3u);
  EXPECT_TRUE(forces[2]);
}

TEST_F(SoundingCardTest, OnlyTheNewestLoadShowsAndErrorsOfferRetry) {
  SoundingCard* c = card();
  c->setInputs(DateTime::local(2024, 6, 15, 12), false, row(), 0);
  settle();
  // A model change while the first load runs starts a second; the first answer is dropped.
  weatherModelChoice().setValue(std::string("icon_seamless"));
  settle();
  ASSERT_EQ(fetches.size(), 2u);
  answer(0, seriesAt(DateTime::local(2024, 6, 15, 12)));
  EXPECT_TRUE(c->state().loading);
  EXPECT_EQ(c->soundingView(), nullptr);
  answer(1, std::nullopt,
         std::make_exception_ptr(ForecastServiceError(ForecastServiceError::Kind::quota, "quota")));
  EXPECT_TRUE(hasText(c, "quota limit"));
  auto* retry = c->findChild<QAbstractButton*>("sounding-retry");
  ASSERT_NE(retry, nullptr);
  snapshot(c, "sounding_card_error");
  QTest::mouseClick(retry, Qt::LeftButton);
  settle();
  ASSERT_EQ(fetches.size(), 3u);
  // Missing coverage reads like an hour without data, unlike the quota error before it, which has
  // its own text and a retry button.
  answer(2, std::nullopt,
         std::make_exception_ptr(ForecastServiceError(ForecastServiceError::Kind::noCoverage, "no coverage")));
  EXPECT_TRUE(hasText(c, "No forecast available at this time."));
}

TEST_F(SoundingCardTest, ClosingTheCardWhileItLoadsDropsTheAnswerAndItsListeners) {
  platform::ValueNotifier<int> place{0};
  const struct {
    const char* name;
    bool fails;
  } cases[] = {{"an answer", false}, {"a failure", true}};
  for (const auto& c : cases) {
    // Starts each round with an empty list, so that index 0 and the count of one refer to this
    // round's card.
    fetches.clear();
    SoundingViewServices s = services();
    s.placeSignal = [&place] { return static_cast<platform::Listenable*>(&place); };
    auto* card = show(new SoundingCard(std::move(s), window.get()), 700);
    EXPECT_TRUE(card->state().loading) << "a new card waits for its first load";
    card->setInputs(DateTime::local(2024, 6, 15, 12), false, row(), 0);
    settle();
    ASSERT_EQ(fetches.size(), 1u) << c.name;
    ASSERT_TRUE(card->state().loading) << c.name;
    const QPointer<SoundingCard> watched(card);
    // The load is still suspended at this point, so its coroutine outlives the card and is resumed
    // below by answer.
    delete card;
    ASSERT_TRUE(watched.isNull());
    // The load ends after the close: nothing of the card is touched (the
    // sanitizers watch the freed card).
    if (c.fails) {
      answer(0, std::nullopt, std::make_exception_ptr(ForecastServiceError(ForecastServiceError::Kind::quota, "q")));
    } else {
      answer(0, seriesAt(DateTime::local(2024, 6, 15, 12)));
    }
    // No listener is left: a new place or model starts no load.
    place.setValue(place.value() + 1);
    weatherModelChoice().setValue(std::string(c.fails ? "gfs_seamless" : "icon_seamless"));
    settle();
    EXPECT_EQ(fetches.size(), 1u) << c.name;
  }
  weatherModelChoice().setValue(std::nullopt);
}

TEST(SoundingForecastHour, SameHourComparesTheFieldsAsTheyStand) {
  // Date and hour are compared without converting zones, so noon UTC equals local noon even where
  // the two are hours apart. Minutes are ignored: 12:00 and 12:45 match, while the same hour on
  // another date does not.
  const struct {
    DateTime hour, requested;
    bool same;
  } cases[] = {
      {DateTime::local(2024, 6, 15, 12, 0), DateTime::local(2024, 6, 15, 12, 45), true},
      {DateTime::local(2024, 6, 15, 12), DateTime::local(2024, 6, 15, 13), false},
      {DateTime::local(2024, 6, 15, 12), DateTime::local(2024, 6, 16, 12), false},
      {DateTime::utc(2024, 6, 15, 12), DateTime::local(2024, 6, 15, 12), true},
  };
  for (const auto& c : cases) EXPECT_EQ(isSameForecastHour(c.hour, c.requested), c.same) << c.hour.toIso8601String();
}

}  // namespace
}  // namespace orvane::weather
