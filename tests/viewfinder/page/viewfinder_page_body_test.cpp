#include "viewfinder/page/ui/viewfinder_page_body.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QTest>

#include "common/widgets/controls/shared_controls.h"
#include "platform/ui/theme.h"
#include "viewfinder/page/viewfinder_aim_record.h"

namespace orvane::viewfinder {
namespace {

// A labelled, filled stand-in for one of the page's layers.
QWidget* layer(QWidget* parent, const QString& name, QColor colour, QSize hint = {120, 40}) {
  auto* label = new QLabel(name, parent);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignCenter);
  label->setAutoFillBackground(true);
  QPalette palette = label->palette();
  palette.setColor(QPalette::Window, colour);
  label->setPalette(palette);
  // In a layout an explicit minimum replaces the label's own minimumSizeHint, so the least room a
  // layer asks for does not depend on the font.
  label->setMinimumSize(hint);
  return label;
}

class ViewfinderPageBodyTest : public ::testing::Test {
 protected:
  // Several of these lambdas capture the fixture, so a body made from them must not outlive the
  // test object. The tests keep the body in a local variable, which is destroyed first.
  ViewfinderPageBodyLayers layers() {
    return {
        .scene = [](QWidget* p) { return layer(p, "scene", QColor(20, 40, 80)); },
        .listOverlay = [](QWidget* p) { return layer(p, "list", QColor(0, 0, 0, 60)); },
        .modeBar = [](QWidget* p) { return layer(p, "modeBar", QColor(60, 60, 90)); },
        .informationPanel =
            [this](QWidget* p, int turns, bool orientation) {
              panelTurns = turns;
              panelOrientation = orientation;
              return layer(p, "info", QColor(40, 90, 60), {160, 50});
            },
        .informationOverlay =
            [this](QWidget* p, bool shellOff) {
              overlayShellOff = shellOff;
              auto* overlay = new QWidget(p);
              overlay->setObjectName("overlay");
              // Lets mouse events through; otherwise a click meant for a widget beneath the
              // overlay could end here.
              overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
              return overlay;
            },
        .miniMap =
            [this](QWidget* p, const MiniMapParams& params) {
              miniMap = params;
              return layer(p, "miniMap", QColor(90, 60, 40));
            },
        .bottomPanel =
            [this](QWidget* p, double focal) {
              panelFocal = focal;
              return layer(p, "panelContent", QColor(50, 50, 50), {200, 80});
            },
    };
  }

  void snapshot(QWidget* view, const QString& name) {
    const QString dir = QCoreApplication::applicationDirPath() + "/viewfinder_snapshots";
    // Saving a pixmap does not create folders, so the path has to exist first.
    QDir().mkpath(dir);
    EXPECT_TRUE(view->grab().save(dir + "/" + name + ".png"));
  }

  // Starts at -1 so that the 0 expected for an upright panel proves the builder ran.
  int panelTurns = -1;
  bool panelOrientation = false;
  bool overlayShellOff = false;
  MiniMapParams miniMap{};
  double panelFocal = 0;
};

TEST_F(ViewfinderPageBodyTest, LayersStandInTheirPlacesAndTheAimIsPublished) {
  // The angle that 24 mm gives on a 36 mm wide frame: 2·atan(36 / 48), about 1.287 rad. The aim
  // record and the bottom panel must both turn it back into 24.
  const double fov24 = 2 * std::atan(36.0 / (2 * 24.0));
  ViewfinderPageBodyState state;
  state.view = {.azimuth = 1.0, .altitude = 0.1, .fieldOfView = fov24};
  state.imageSource = ViewfinderImageSource::scene;
  state.frameScaleFactor = 0.75;
  state.safeArea = QMargins(0, 20, 0, 10);
  state.switches.flagD = true;
  int backs = 0;
  state.onBack = [&] { ++backs; };
  ViewfinderPageBody body(layers(), state);
  body.resize(400, 800);
  body.show();

  EXPECT_EQ(body.shownLayers(), (ViewfinderBodyLayers{.modeBar = true, .backButton = true, .informationPanel = true,
                                                      .bottomPanel = true}));
  EXPECT_DOUBLE_EQ(body.state().view.renderScale, 0.75);
  ASSERT_TRUE(viewfinderAimRecord().value().has_value());
  EXPECT_NEAR(viewfinderAimRecord().value()->focalLength35, 24, 1e-9);
  EXPECT_NEAR(panelFocal, 24, 1e-9);
  EXPECT_EQ(body.findChild<QWidget*>("scene")->geometry(), QRect(0, 0, 400, 800));
  // The safe area's top of 20 puts the bar at y = 23, and 68 pixels stay free on either side,
  // leaving 264 of 400. The scene, by contrast, fills the whole body.
  EXPECT_EQ(body.findChild<QWidget*>("modeBar")->geometry().topLeft(), QPoint(68, 23));
  EXPECT_EQ(body.findChild<QWidget*>("modeBar")->width(), 400 - 136);
  auto* back = body.findChild<QWidget*>("viewfinderBack");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->geometry().topLeft(), QPoint(10, 23));
  QTest::mouseClick(back, Qt::LeftButton, {}, back->rect().center());
  EXPECT_EQ(backs, 1);
  const QRect info = body.findChild<QWidget*>("viewfinderInformationPanel")->geometry();
  EXPECT_EQ(info.left(), 60);
  EXPECT_EQ(info.top(), 20 + 56);
  EXPECT_EQ(info.width(), 400 - 120);
  EXPECT_EQ(panelTurns, 0);
  EXPECT_TRUE(panelOrientation);
  // The bottom panel takes its content's height without a stored one.
  QWidget* panel = body.bottomPanel();
  ASSERT_NE(panel, nullptr);
  // QRect::bottom() is top + height - 1, so 799 means flush with the lower edge of the 800 pixel
  // body. The safe area's 10 is not left free beneath the panel.
  EXPECT_EQ(panel->geometry().bottom(), 799);
  EXPECT_EQ(panel->height(), panel->sizeHint().height());
  EXPECT_EQ(panel->findChild<QWidget*>("viewfinderBottomPanelScroll"), nullptr);
  snapshot(&body, "viewfinder_page_body");
}

TEST_F(ViewfinderPageBodyTest, StoredPanelHeightScrollsAndTheHandleReportsDrags) {
  ViewfinderPageBodyState state;
  state.switches.flagD = true;
  // Taller than the body itself, so the limit applies: 0.7 · 800 = 560.
  state.bottomPanelStoredHeight = 900;
  std::vector<std::string> drags;
  double moved = 0;
  state.onPanelDragStart = [&] { drags.push_back("start"); };
  state.onPanelDragUpdate = [&](double dy) {
    drags.push_back("update");
    moved += dy;
  };
  state.onPanelDragEnd = [&] { drags.push_back("end"); };
  ViewfinderPageBody body(layers(), state);
  body.resize(400, 800);
  body.show();
  QWidget* panel = body.bottomPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->height(), 560) << "held at 0.7 of the screen";
  EXPECT_NE(panel->findChild<QWidget*>("viewfinderBottomPanelScroll"), nullptr);
  QWidget* handle = panel->findChild<QWidget*>("viewfinderPanelHandle");
  ASSERT_NE(handle, nullptr);
  QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(200, 10));
  QTest::mouseMove(handle, QPoint(200, 40));
  QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(200, 40));
  ASSERT_GE(drags.size(), 2u);
  EXPECT_EQ(drags.front(), "start");
  EXPECT_EQ(drags.back(), "end");
}

TEST_F(ViewfinderPageBodyTest, SideTurnedPanelAndMiniMapAndAnInactiveBody) {
  ViewfinderPageBodyState state;
  state.quarterTurns = 1;
  state.keepClear = {300, 0, 400, 100};
  state.view.projection = ViewfinderProjection::fisheye;
  ViewfinderPageBody body(layers(), state);
  body.resize(400, 800);
  body.show();
  const QRect info = body.findChild<QWidget*>("viewfinderInformationPanel")->geometry();
  // QRect::right() is left + width - 1, so 291 means a gap of 108 pixels to the body's right edge.
  EXPECT_EQ(info.right(), 400 - 108 - 1);
  EXPECT_EQ(info.top(), (800 - info.height()) / 2) << "at the vertical centre";
  EXPECT_EQ(panelTurns, 1);
  EXPECT_FALSE(panelOrientation) << "a side panel leaves its own orientation out";
  EXPECT_TRUE(overlayShellOff);

  state.switches.miniMapOpen = true;
  state.miniMapZoom = 8;
  state.cameraLatitude = 60;
  state.active = false;
  body.setState(state);
  // Widgets dropped with deleteLater go only when this event is handled, and no event loop runs
  // here to do it.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(body.shownLayers(), (ViewfinderBodyLayers{.miniMap = true}));
  // A third of the body's height, about 266.67, not rounded to whole pixels.
  EXPECT_DOUBLE_EQ(miniMap.height, 800 / 3.0);
  EXPECT_DOUBLE_EQ(miniMap.groundScale, miniMapGroundScale(60.0, 8));
  EXPECT_TRUE(body.testAttribute(Qt::WA_TransparentForMouseEvents)) << "an inactive body takes no input";
}

}  // namespace
}  // namespace orvane::viewfinder
