/*
 * Pins the exact text of the key built from the scene settings, so a reordered, dropped or
 * differently printed part fails the comparison.
 */
#include "viewfinder/scene_loading/core/scene_content_key.h"

#include <gtest/gtest.h>

namespace orvane::viewfinder {
namespace {

TEST(SceneContentKeyTest, TheKeyJoinsItsFourteenPartsInOrderWithTheTagsSorted) {
  SceneContentKeyInputs in{.demSourceName = "srtm90",
                           .googleChinaImagery = false,
                           .showOnlineBuildingModels = true,
                           .showMyBuildingModels = true,
                           .showOsm = false,
                           .showTerrain = true,
                           .showSatellite = true,
                           .flattenTerrain = false,
                           .showPeaks = true,
                           .userMarkerRevision = 4,
                           .markerOverrideRevision = 2,
                           .signedInUserId = std::nullopt,
                           .hiddenMarkerTags = {"zeta", "alpha"}};
  // An absent user id is printed as null, and the tags given as zeta, alpha come out sorted and
  // joined by a bar.
  EXPECT_EQ(completeSatelliteKey(in),
            "complete-satellite-v2:srtm90:googleOfficial:true:true:false:true:true:false:true:4:2:null:alpha|zeta");

  // All eight booleans flip from the first key, so none can be printed as a constant; the
  // revisions stay 4 and 2.
  in.demSourceName = "copernicus";
  in.googleChinaImagery = true;
  in.showOnlineBuildingModels = false;
  in.showMyBuildingModels = false;
  in.showOsm = true;
  in.showTerrain = false;
  in.showSatellite = false;
  in.flattenTerrain = true;
  in.showPeaks = false;
  in.signedInUserId = "u8Xk";
  // With no tags the key still ends in its last colon, leaving an empty fourteenth part.
  in.hiddenMarkerTags = {};
  EXPECT_EQ(completeSatelliteKey(in),
            "complete-satellite-v2:copernicus:googleChina:false:false:true:false:false:true:false:4:2:u8Xk:");
}

}  // namespace
}  // namespace orvane::viewfinder
