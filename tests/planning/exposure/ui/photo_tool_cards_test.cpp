// Each photo tool card opens its own calculator page.

#include <gtest/gtest.h>

#include <functional>

#include "exposure_tool_page_fixture.h"
#include "planning/exposure/framing/ui/focal_length_page.h"
#include "planning/exposure/ui/depth_of_field_calculator_body.h"
#include "planning/exposure/ui/exposure_calculator_page.h"
#include "planning/exposure/ui/focus_stack_page.h"
#include "planning/exposure/ui/hyperlapse_page.h"
#include "planning/photo_calculators/tools/ui/photo_metadata_card.h"

namespace orvane::planning {
namespace {

class PhotoToolCardsTest : public testing::ExposureToolPageTest {};

template <typename Page>
bool isPage(QWidget* body) {
  // The cast goes by C++ type, so any page class works with no object name or Qt meta-object. A
  // null body casts to null and counts as not the page.
  return dynamic_cast<Page*>(body) != nullptr;
}

TEST_F(PhotoToolCardsTest, EachPhotoToolCardOpensItsPage) {
  // A table cannot hold types, so each row carries a predicate with its page type already filled
  // in.
  const struct {
    const char* id;
    std::function<bool(QWidget*)> isItsPage;
  } rows[] = {
      {"dof_calculator", &isPage<DepthOfFieldCalculatorBody>},
      {"exif_tool", &isPage<PhotoMetadataCard>},
      {"exposure_calculator", &isPage<ExposureCalculatorPage>},
      {"focal_length_calculator", &isPage<FocalLengthPage>},
      {"focus_stack_calculator", &isPage<FocusStackPage>},
      {"hyperlapse_calculator", &isPage<HyperlapsePage>},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.id);
    // Asked for as a plain QWidget because the type differs per row; the row's predicate does the
    // real check.
    QWidget* body = openToolCard<QWidget>(row.id);
    // A card that opens nothing ends the whole test here, while a page of the wrong type fails its
    // own row and the loop goes on.
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(row.isItsPage(body));
  }
}

}  // namespace
}  // namespace orvane::planning
