/*
 * Stores mirror objects in a backend peer and checks the list that fetchGoogleTileMirrors makes of
 * them. Which objects count and in what order is decided by the backend, while addresses are read
 * and tidied on the way out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/backend/backend_rest_client.h"
#include "map/engines/google_tile_host.h"
#include "map/engines/tile_catalogue_settings.h"
#include "support/backend_peer.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

using orvane::testing::runTask;

// The mirror list as the real backend serves the class "GoogleTileMirror":
// only active objects, in the order of "sort", then host, then template.
class GoogleTileMirrorPeerTest : public testing::BackendPeerTest {
 protected:
  // Waits until the object is stored, so the objects exist before the list is fetched.
  void addMirror(common::BackendJson body) {
    runTask(common::BackendRestClient().createBackendObject("GoogleTileMirror", std::move(body)));
  }
};

TEST_F(GoogleTileMirrorPeerTest, ListsTheActiveMirrorsInTheBackendsOrder) {
  addMirror({{"host", "third.example"}, {"sort", 3}, {"active", true}});
  addMirror({{"urlTemplate", "https://first.example/{x}/{y}/{z}"}, {"sort", 1}, {"active", true}});
  addMirror({{"host", "retired.example"}, {"sort", 0}, {"active", false}});
  // Active, but without any address field, so it gives no entry. The next object shares its sort
  // value and shows that blanks around a url are trimmed.
  addMirror({{"label", "no address"}, {"sort", 2}, {"active", true}});
  addMirror({{"url", " https://second.example "}, {"sort", 2}, {"active", true}});
  EXPECT_EQ(runTask(fetchGoogleTileMirrors()),
            (std::vector<std::string>{"https://first.example/{x}/{y}/{z}", "https://second.example",
                                      "third.example"}));
}

TEST_F(GoogleTileMirrorPeerTest, AnEmptyClassGivesTheBuiltInMirror) {
  EXPECT_EQ(runTask(fetchGoogleTileMirrors()), (std::vector<std::string>{tileHostSettings().googleDefaultMirror}));
}

}  // namespace
}  // namespace orvane::map
