// The orbit view's gestures (drag, wheel, trackpad pinch, double click) and
// its fit to the model's size as first read.
#include "user_data/model_builder/ui/model_orbit_preview.h"

#include <gtest/gtest.h>

#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QTest>
#include <QWheelEvent>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "common/models/core/model_box_diagonal.h"
#include "user_data/model_builder/ui/preview_mesh.h"

namespace orvane::user_data {
namespace {

// A box of the given size (OBJ text, metres), its six faces on lines 9 to 14.
std::string boxText(double x, double y, double z) {
  std::string text;
  for (int corner = 0; corner < 8; ++corner) {
    text += "v " + std::to_string(corner & 1 ? x : 0) + " " + std::to_string(corner & 2 ? y : 0) + " " +
            std::to_string(corner & 4 ? z : 0) + "\n";
  }
  return text + "f 1 2 4 3\nf 5 6 8 7\nf 1 2 6 5\nf 3 4 8 7\nf 1 3 7 5\nf 2 4 8 6\n";
}

void nativeGesture(QWidget& view, Qt::NativeGestureType type, double value = 0) {
  QNativeGestureEvent event(type, QPointingDevice::primaryPointingDevice(), 2, QPointF(50, 50), QPointF(50, 50),
                            view.mapToGlobal(QPointF(50, 50)), value, QPointF());
  QCoreApplication::sendEvent(&view, &event);
}

void wheel(QWidget& view, int steps) {
  // A positive step turns the wheel towards the user (a scroll down).
  QWheelEvent event(QPointF(50, 50), view.mapToGlobal(QPointF(50, 50)), {}, QPoint(0, -120 * steps), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(&view, &event);
}

TEST(ModelOrbitPreview, PinchWheelAndDragMoveTheCameraWithinItsLimits) {
  struct Case {
    const char* what;
    std::function<void(ModelOrbitPreview&)> act;
    double zoom;
  };
  const auto pinch = [](std::vector<double> steps) {
    return [steps](ModelOrbitPreview& view) {
      nativeGesture(view, Qt::BeginNativeGesture);
      for (const double step : steps) nativeGesture(view, Qt::ZoomNativeGesture, step);
      nativeGesture(view, Qt::EndNativeGesture);
    };
  };
  const Case cases[] = {
      {"a pinch apart in two steps", pinch({0.5, 0.2}), 1.8},
      {"a pinch together", pinch({-0.5}), 0.5},
      {"a pinch far apart stops at 8", pinch({3, 3, 3}), 8},
      {"a pinch far together stops at 0.3", pinch({-0.9, -0.9}), 0.3},
      {"ten wheel steps down", [](ModelOrbitPreview& view) { for (int i = 0; i < 10; ++i) wheel(view, 1); },
       std::pow(1.1, -10)},
      {"a pinch after the wheel starts from the wheel's zoom",
       [&](ModelOrbitPreview& view) {
         wheel(view, -1);
         pinch({1})(view);
       },
       2.2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ModelOrbitPreview view;
    view.resize(300, 190);
    view.setModel(boxText(2, 1, 4), std::nullopt);
    c.act(view);
    EXPECT_NEAR(view.camera().zoom, c.zoom, 1e-9);
  }
  ModelOrbitPreview view;
  view.resize(300, 190);
  view.show();
  view.setModel(boxText(2, 1, 4), std::nullopt);
  QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(100, 100));
  QTest::mouseMove(&view, QPoint(150, 90));
  EXPECT_NEAR(view.camera().yaw, 0.5, 1e-9);
  EXPECT_NEAR(view.camera().pitch, 1.5, 1e-9) << "pitch stays within 1.5";
  pinch({1})(view);
  QTest::mouseDClick(&view, Qt::LeftButton, {}, QPoint(100, 100));
  EXPECT_EQ(view.camera().yaw, 0);
  EXPECT_EQ(view.camera().zoom, 1);
}

// Fitted, the view keeps the size it first read across a resize of the same
// model, so the drawing grows with it; another model, or a double click,
// measures anew. Without the fit there is no size.
TEST(ModelOrbitPreview, AFittedViewKeepsTheModelsFirstSize) {
  const auto diagonal = [](const std::string& text) {
    std::vector<int> lines;
    return common::modelBoxDiagonal(readPreviewMeshWithLines(text, lines).vertices);
  };
  ModelOrbitPreview fitted(nullptr, true);
  fitted.setModel(boxText(2, 1, 4), std::nullopt);
  ASSERT_TRUE(fitted.modelSize());
  EXPECT_GT(*fitted.modelSize(), 0);
  EXPECT_DOUBLE_EQ(*fitted.modelSize(), diagonal(boxText(2, 1, 4)));
  fitted.setModel(boxText(4, 2, 8), std::nullopt);
  EXPECT_DOUBLE_EQ(*fitted.modelSize(), diagonal(boxText(2, 1, 4))) << "a resize keeps the first size";
  fitted.setModel(boxText(4, 2, 8) + "f 1 2 3\n", std::nullopt);
  EXPECT_DOUBLE_EQ(*fitted.modelSize(), diagonal(boxText(4, 2, 8))) << "another face count is another model";
  fitted.setModel(boxText(1, 1, 1) + "f 1 2 3\n", std::nullopt);
  QTest::mouseDClick(&fitted, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_DOUBLE_EQ(*fitted.modelSize(), diagonal(boxText(1, 1, 1))) << "a double click measures again";

  ModelOrbitPreview free;
  free.setModel(boxText(2, 1, 4), std::nullopt);
  EXPECT_EQ(free.modelSize(), std::nullopt);
}

}  // namespace
}  // namespace orvane::user_data
