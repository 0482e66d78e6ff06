/*
 * Checks the thumbnail renderer that the user data module registers, by drawing one model whose
 * text a scripted port supplies and one for which it returns none. The renderer port and the
 * thumbnail store are shared by the whole process, so the test takes the earlier renderer out
 * first and puts it back last, and resets the store at both ends.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <optional>
#include <string>

#include "common/models/core/mesh_cache.h"
#include "common/models/model_thumbnails.h"
#include "user_data/user_data_module.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "user_data/landmark_plans/ports.h"

namespace orvane::root {
namespace {

// Four vertices and four triangles with indices counted from 1: a closed solid that reaches 2
// units along each axis.
constexpr const char* kPyramid = "v 0 0 0\nv 2 0 0\nv 0 2 0\nv 0 0 2\nf 1 2 3\nf 1 2 4\nf 2 3 4\nf 1 3 4\n";

// The list rows' model pictures go through the shared queue: a model with a
// text is drawn and cached, one without answers none and waits out its retry.
TEST(ModelThumbnailsInstallTest, ListRowsDrawThroughTheSharedThumbnailQueue) {
  // Emptied first, so that the filled() check below can only pass through the registration.
  const auto previous = user_data::modelThumbnailRendererPort.exchange(std::nullopt);
  common::modelThumbnails().reset();
  user_data::registerUserDataModule();
  ASSERT_TRUE(user_data::modelThumbnailRendererPort.filled());
  const auto& render = user_data::modelThumbnailRendererPort.get().renderModelThumbnail;
  ASSERT_TRUE(render);
  {
    orvane::testing::ScopedPortFill<common::ModelTextPort> texts(
        common::modelTextPort, [](common::ModelTextPort& port) {
          port.loadModelText = [](common::ModelRecord record) -> QCoro::Task<std::optional<std::string>> {
            co_return record.id == "pyramid" ? std::optional<std::string>(kPyramid) : std::nullopt;
          };
        });
    const std::optional<QImage> image =
        orvane::testing::runTask(render({.modelId = "pyramid", .modelVersion = 2, .pixelSize = 40, .colour = Qt::black}));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), QSize(40, 40));
    // The key holds id, pixel size and colour; the model version 2 passed to the renderer has no
    // part in it.
    EXPECT_TRUE(common::modelThumbnails().cachedThumbnail(common::modelThumbnailKey("pyramid", 40, QColor(Qt::black).rgba())));

    // The retry period is asked for by model id alone, without size or colour.
    EXPECT_FALSE(orvane::testing::runTask(render({.modelId = "gone", .pixelSize = 40, .colour = Qt::black})));
    EXPECT_TRUE(common::modelThumbnails().inRetryPeriod("gone"));
  }
  common::modelThumbnails().reset();
  user_data::modelThumbnailRendererPort.exchange(previous);
}

}  // namespace
}  // namespace orvane::root
