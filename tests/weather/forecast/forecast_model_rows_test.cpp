/*
 * Checks the rows that compare forecast models: short labels, verdict lines, the star for models
 * close to the best match, verdict colours and the place for a chart. Three fixed summaries feed
 * the widget tests, which find child widgets by object name and read their text. The chart comes
 * through a port that is filled for a limited scope, so both the filled and the empty case are
 * seen. The last test saves pictures of the rows and of basic weather cells.
 */
#include "weather/forecast/ui/forecast_model_rows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/themed_text.h"
#include "common/widgets/view_test_support.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "root/locales/message_classes.h"
#include "support/scoped_port_fill.h"
#include "weather/forecast/ports.h"
#include "weather/forecast/ui/verdict_color.h"
#include "weather/forecast/weather_table_cells.h"
#include "weather/forecast/core/forecast_model_table.h"

namespace orvane::weather {
namespace {

using base::DateTime;

std::shared_ptr<const common::AppLocalizations> cards(std::string_view locale) {
  return root::lookupCardMessages(common::parseLocaleName(locale));
}

// The run end is derived from the start and the minutes, so the chart test can recover the length
// from the two times: 150 minutes from 18:00 UTC end at 20:30, and 0 minutes make start and end
// equal.
ForecastModelSummary summary(std::string id, ForecastVerdict verdict, double mean, int minutes,
                             std::optional<double> difference) {
  const DateTime start = DateTime::utc(2026, 10, 3, 18);
  return {.modelId = std::move(id),
          .verdict = verdict,
          .meanValue = mean,
          .bestRunMinutes = minutes,
          .runStart = start,
          .runEnd = start.add(base::Duration::minutes(minutes)),
          .meanDifference = difference};
}

// The differences lie below, exactly on and above the five-point limit for the star: 3.2, 5.0 and
// 9.1. The run lengths of 150, 59 and 0 minutes reappear in the chart test.
std::vector<ForecastModelSummary> threeModels() {
  return {summary("gfs_seamless", ForecastVerdict::good, 12.4, 150, 3.2),
          summary("icon_seamless", ForecastVerdict::fair, 47.5, 59, 5.0),
          summary("ecmwf_ifs025", ForecastVerdict::poor, 88, 0, 9.1)};
}

QString textOf(const QWidget* root, const QString& name) {
  const auto* text = root->findChild<QWidget*>(name);
  return text ? static_cast<const common::ThemedText*>(text)->text() : QString("<none>");
}

void snapshot(QWidget* view, const QString& name) {
  const QString path = common::testing::snapshotDir() + "/" + name + ".png";
  EXPECT_TRUE(view->grab().save(path)) << path.toStdString();
}

TEST(ForecastModelRowsTest, ShortLabelsOfTheComparedModels) {
  EXPECT_EQ(forecastModelShortLabel("gfs_seamless"), "GFS");
  EXPECT_EQ(forecastModelShortLabel("icon_seamless"), "ICON");
  EXPECT_EQ(forecastModelShortLabel("ecmwf_ifs025"), "ECMWF");
  EXPECT_EQ(forecastModelShortLabel("meteofrance_arome"), "meteofrance_arome");
}

TEST(ForecastModelRowsTest, VerdictLineWithWordMeanAndRunLength) {
  const auto en = cards("en");
  // The mean is rounded to a whole percent, 12.4 to 12, and 150 minutes split into 2h 30m.
  EXPECT_EQ(forecastModelVerdictLine(*en, summary("gfs_seamless", ForecastVerdict::good, 12.4, 150, {})),
            "GO · 12% · 2h 30m");
  // 47.5 rounds up to 48, and a run under an hour drops the hour part.
  EXPECT_EQ(forecastModelVerdictLine(*en, summary("gfs_seamless", ForecastVerdict::fair, 47.5, 59, {})),
            "MAYBE · 48% · 59m");
  EXPECT_EQ(forecastModelVerdictLine(*en, summary("gfs_seamless", ForecastVerdict::poor, 88, 0, {})),
            "SKIP · 88% · 0s");
  // Without a verdict a dash takes the word's place, while mean and length stay.
  EXPECT_EQ(forecastModelVerdictLine(*en, summary("gfs_seamless", ForecastVerdict::none, 0, 30, {})),
            "— · 0% · 30m");
  EXPECT_EQ(forecastModelVerdictLine(*cards("zh"), summary("gfs_seamless", ForecastVerdict::good, 12.4, 150, {})),
            "出发 · 12% · 2时30分");
}

TEST(ForecastModelRowsTest, ModelsWithinFivePointsOfTheBestMatchAreStarred) {
  ForecastModelRows rows(*cards("en"), threeModels());
  EXPECT_EQ(textOf(&rows, "modelHeader"), "Model");
  EXPECT_EQ(textOf(&rows, "bestMatchNote"), "* = Best match (auto)");
  EXPECT_EQ(textOf(rows.findChild<QWidget*>("model_gfs_seamless"), "modelLabel"), "GFS*");
  EXPECT_EQ(textOf(rows.findChild<QWidget*>("model_icon_seamless"), "modelLabel"), "ICON*") << "exactly five";
  EXPECT_EQ(textOf(rows.findChild<QWidget*>("model_ecmwf_ifs025"), "modelLabel"), "ECMWF");
}

TEST(ForecastModelRowsTest, NoNoteAndNoStarWithoutAgreement) {
  auto models = threeModels();
  // Just past the limit of five: rounding the difference before comparing would wrongly star this
  // model.
  models[0].meanDifference = 5.01;
  // A model without a difference counts as not agreeing. The third stays at 9.1, so no model
  // qualifies and the note must be missing altogether.
  models[1].meanDifference.reset();
  ForecastModelRows rows(*cards("en"), models);
  EXPECT_EQ(rows.findChild<QWidget*>("bestMatchNote"), nullptr);
  for (auto* label : rows.findChildren<QWidget*>("modelLabel")) {
    EXPECT_FALSE(static_cast<common::ThemedText*>(label)->text().endsWith("*"));
  }
}

TEST(ForecastModelRowsTest, VerdictColoursAndTheChartsPlace) {
  const auto& colors = platform::ui::Theme::application().colors();
  EXPECT_EQ(verdictColor(colors, ForecastVerdict::good), colors.statusGood);
  EXPECT_EQ(verdictColor(colors, ForecastVerdict::fair), colors.statusCaution);
  EXPECT_EQ(verdictColor(colors, ForecastVerdict::poor), colors.statusBad);
  EXPECT_EQ(verdictColor(colors, ForecastVerdict::none), colors.dimText);

  std::vector<std::string> charted;
  {
    // The planner's chart goes in when it is there; without it the place stays empty.
    orvane::testing::ScopedPortFill fill(forecastModelChartPort, [&](ForecastModelChartPort& port) {
      // Records the model and its run length in minutes, which shows that the rows hand over each
      // summary's own start and end. The list is captured by reference and declared outside the
      // block, so it outlives this callback.
      port.buildModelRunChart = [&](const std::string& id, const DateTime& start, const DateTime& end) {
        charted.push_back(id + " " + std::to_string(end.difference(start).inMinutes()));
        return new QWidget;
      };
    });
    ForecastModelRows rows(*cards("en"), threeModels());
  }
  EXPECT_EQ(charted, (std::vector<std::string>{"gfs_seamless 150", "icon_seamless 59", "ecmwf_ifs025 0"}));
  // Built after the fill has gone out of scope, so no chart is supplied; the three places must
  // still be there with their height.
  ForecastModelRows rows(*cards("en"), threeModels());
  const auto charts = rows.findChildren<QWidget*>("modelRunChart");
  ASSERT_EQ(charts.size(), 3);
  // These rows are not shown, so a layout may not have set the height yet; a maximum height of 46
  // is accepted too.
  for (auto* chart : charts) EXPECT_EQ(chart->height() == 46 || chart->maximumHeight() == 46, true);
}

// Draws basic-row cells the way a table column shows them: the bar at the
// cell's level in its colour, the text, and the icon.
class CellStrip : public QWidget {
 public:
  // 34 pixels per row plus 4 above and 4 below: five rows make 178. Eight cells at steps of 56
  // pixels from x = 190 end at 634, inside the width of 640.
  CellStrip(std::vector<std::pair<QString, std::vector<WeatherMetricCell>>> rows) : rows_(std::move(rows)) {
    setFixedSize(640, static_cast<int>(rows_.size()) * 34 + 8);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const auto& colors = platform::ui::Theme::application().colors();
    QPainter painter(this);
    painter.fillRect(rect(), colors.background);
    painter.setRenderHint(QPainter::Antialiasing);
    int y = 4;
    for (const auto& [title, cells] : rows_) {
      painter.setPen(colors.dimText);
      painter.setFont(platform::ui::Theme::application().font(0.72));
      painter.drawText(QRectF(6, y, 180, 30), Qt::AlignVCenter | Qt::TextWordWrap, title);
      int x = 190;
      for (const auto& cell : cells) {
        const QColor tint = cell.colour ? QColor::fromRgba(*cell.colour) : colors.accent;
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors.surfaceAlt);
        painter.drawRoundedRect(QRectF(x, y, 52, 30), 4, 4);
        if (cell.barPercent) {
          painter.setBrush(tint);
          // The bar grows from the foot of the 30-pixel cell: 50 percent is 15 high and starts 15
          // below the top.
          painter.drawRoundedRect(QRectF(x, y + 30 - 30 * *cell.barPercent / 100.0, 52, 30 * *cell.barPercent / 100.0), 4, 4);
        }
        painter.setPen(colors.text);
        painter.setFont(platform::ui::Theme::application().font(0.85, 600));
        if (cell.icon) {
          platform::ui::paintMaterialIcon(painter, QRectF(x + 2, y + 7, 16, 16), *cell.icon, tint, 16);
          // The icon takes the left 18 pixels, so the text is centred in the 34 that remain of the
          // 52.
          painter.drawText(QRectF(x + 18, y, 34, 30), Qt::AlignCenter, QString::fromStdString(cell.shortText));
        } else {
          painter.drawText(QRectF(x, y, 52, 30), Qt::AlignCenter, QString::fromStdString(cell.shortText));
        }
        x += 56;
      }
      y += 34;
    }
  }

 private:
  std::vector<std::pair<QString, std::vector<WeatherMetricCell>>> rows_;
};

TEST(ForecastModelRowsTest, LooksOfTheModelRowsAndTheBasicCells) {
  for (const char* locale : {"en", "ja"}) {
    QWidget page;
    page.setAutoFillBackground(true);
    page.setFixedWidth(420);
    auto* column = new QVBoxLayout(&page);
    column->setContentsMargins(16, 16, 16, 16);
    column->addWidget(new ForecastModelRows(*cards(locale), threeModels()));
    page.adjustSize();
    page.show();
    QApplication::processEvents();
    snapshot(&page, QString("forecast_model_rows_%1").arg(locale));
  }

  const auto en = cards("en");
  // The values run from frost to heat and from light wind to storm, and include a negative wind
  // direction. The fifth and the last hour leave fields unset, so the cells must also draw with
  // missing values.
  const std::vector<ForecastHour> hours{
      {.cloudTotal = 5, .temperature = -18, .windSpeed = 3, .windGusts = 9, .windDirection = 0, .precipitation = 0},
      {.cloudTotal = 35, .temperature = 2, .windSpeed = 14, .windGusts = 30, .windDirection = 60, .precipitation = 0.24},
      {.cloudTotal = 70, .temperature = 14, .windSpeed = 30, .windGusts = 55, .windDirection = 135, .precipitation = 1.6},
      {.cloudTotal = 100, .temperature = 27, .windSpeed = 62, .windGusts = 95, .windDirection = 200, .precipitation = 12.34},
      {.cloudTotal = 90, .temperature = 41},
      {.cloudTotal = 20, .temperature = 33, .windSpeed = 110, .windGusts = 160, .windDirection = -45, .precipitation = 4},
      {.cloudTotal = 0, .temperature = 8, .windSpeed = 20, .windGusts = 40, .windDirection = 270, .precipitation = 0.5},
      {.cloudTotal = 50},
  };
  const auto titles = basicWeatherRowTitles(*en, common::WindSpeedUnit::kmh);
  const std::uint32_t textColor = platform::ui::Theme::application().colors().text.rgba();
  // Five titles are picked by their position in the title list, and the cells pushed below must
  // keep the same row order: temperature, cloud, precipitation, wind, wind direction. If the title
  // list changes its order, these indexes must follow, or wrong names stand beside the cells.
  std::vector<std::pair<QString, std::vector<WeatherMetricCell>>> rows(5);
  rows[0].first = QString::fromStdString(titles[1].title);
  rows[1].first = QString::fromStdString(titles[2].title);
  rows[2].first = QString::fromStdString(titles[4].title);
  rows[3].first = QString::fromStdString(titles[6].title);
  rows[4].first = QString::fromStdString(titles[7].title);
  for (const auto& hour : hours) {
    rows[0].second.push_back(temperatureCell(hour));
    rows[1].second.push_back(cloudCoverCell(hour));
    rows[2].second.push_back(precipitationCell(hour, common::UnitSystem::metric));
    rows[3].second.push_back(windCell(hour.windSpeed, common::WindSpeedUnit::kmh));
    rows[4].second.push_back(windDirectionCell(hour.windDirection, textColor));
  }
  CellStrip strip(std::move(rows));
  snapshot(&strip, "weather_basic_cells");
}

}  // namespace
}  // namespace orvane::weather
