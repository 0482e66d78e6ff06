/*
 * Checks the English texts for forecast model names and for how well cloud models agree. The
 * fixture loads one message catalogue, and the label functions take their wording from it.
 */
#include "weather/forecast/forecast_model_labels.h"

#include <gtest/gtest.h>

#include "common/l10n/message_lookup.h"
#include "root/locales/message_classes.h"
#include "weather/forecast/core/forecast_model_table.h"

namespace orvane::weather {
namespace {

class ForecastModelLabelsTest : public ::testing::Test {
 protected:
  // Must stay above texts, which is built from *cards: members are initialised in declaration
  // order, so swapping the two would read the pointer before it is set.
  std::shared_ptr<const common::AppLocalizations> cards = root::lookupCardMessages(common::parseLocaleName("en"));
  l10n::cards::Messages texts{*cards};
};

TEST_F(ForecastModelLabelsTest, ModelsAreLabelledFromTheTableElseByTheirId) {
  EXPECT_EQ(forecastModelLabel(texts, std::nullopt), "Best match (auto)");
  EXPECT_EQ(forecastModelLabel(texts, "icon_d2"), "ICON-D2 · C. Europe");
  EXPECT_EQ(forecastModelLabel(texts, "ecmwf_ifs025"), "ECMWF");
  EXPECT_EQ(forecastModelLabel(texts, "old_model_v1"), "old_model_v1");
  for (const ForecastModelRow& row : forecastModelTable()) {
    // A row may have no id, and then there is nothing to look up here.
    if (row.id) EXPECT_EQ(forecastModelLabel(texts, row.id), row.label);
  }
}

TEST_F(ForecastModelLabelsTest, AgreementTextsNameTheConfidenceOrTheOrder) {
  EXPECT_EQ(cloudConfidenceText(texts, Confidence::high), "Cloud models mostly agree");
  EXPECT_EQ(cloudConfidenceText(texts, Confidence::medium), "Some cloud model spread");
  EXPECT_EQ(cloudConfidenceText(texts, Confidence::low), "Cloud models disagree");
  EXPECT_EQ(cloudAgreementText(texts, {Confidence::low, std::nullopt}), "Cloud models disagree");
  // An order takes over from the confidence: even high reads as disagreement once an order is
  // given.
  EXPECT_EQ(cloudAgreementText(texts, {Confidence::high, "ECMWF ≥ GFS > ICON"}),
            "Cloud models disagree: ECMWF ≥ GFS > ICON");
}

}  // namespace
}  // namespace orvane::weather
