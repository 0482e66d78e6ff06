// Renders the shared presenters offscreen into PNG files under the build
// folder (common_view_snapshots/ beside the test program) for a person to look
// at: a choice sheet, a snack bar, a toast above a sheet, the error details
// dialog, a side panel and a choice sheet on glass. The checks only make sure
// the pictures were made, and that glass shows what lies behind it.
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "common/settings/glass_chrome_settings.h"
#include "common/widgets/dialogs/app_dialogs.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "common/widgets/sheets/choice_sheet.h"
#include "common/widgets/sheets/sheet_glass_surface.h"
#include "common/widgets/messages/snack_messages.h"
#include "platform/ui/dialog_route.h"
#include "platform/ui/glass_panel.h"
#include "platform/ui/overlay_host.h"
#include "platform/ui/theme.h"
#include "common/widgets/view_test_fixture.h"

namespace orvane::common {
namespace {

using platform::ui::Theme;

// A plain page with a heading, standing in for a tool page.
class BackdropPage : public testing::SizedPage {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const auto& colors = Theme::application().colors();
    p.fillRect(rect(), colors.background);
    p.setPen(colors.text);
    p.setFont(Theme::application().font(1.3, 700));
    p.drawText(QRect(24, 20, width() - 48, 40), Qt::AlignLeft | Qt::AlignVCenter, "Exposure planner");
    p.setPen(colors.border);
    for (int y = 80; y < height(); y += 64) p.drawRoundedRect(QRectF(24, y, width() - 48, 52), 12, 12);
  }
};

// Bold stripes of colour, where glass shows whether it lets them through.
class StripedPage : public testing::SizedPage {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QColor stripes[] = {QColor(0xE0, 0x6C, 0x3C), QColor(0x2E, 0x86, 0xDE), QColor(0xF2, 0xC1, 0x4E),
                              QColor(0x3C, 0xB3, 0x71)};
    for (int x = 0, i = 0; x < width(); x += 60, ++i) p.fillRect(QRect(x, 0, 60, height()), stripes[i % 4]);
  }
};

class ViewsSnapshotTest : public testing::MessengerViewTest {
 protected:
  void SetUp() override { openMessengerWindow({720, 640}, new BackdropPage); }

  void snapshot(const char* name) {
    settle();
    const QString folder = QCoreApplication::applicationDirPath() + "/common_view_snapshots";
    QDir().mkpath(folder);
    for (QWidget* w : window->findChildren<QWidget*>()) {
      if (auto* glass = dynamic_cast<platform::ui::GlassPanel*>(w)) glass->refreshBackdrop();
    }
    image = window->grab().toImage();
    EXPECT_TRUE(image.save(folder + "/" + name + ".png"));
    EXPECT_EQ(image.size(), window->size());
  }

  QImage image;
};

TEST_F(ViewsSnapshotTest, SharedPresenters) {
  showSnackMessage(home, "Plan saved to the library",
                   SnackAction{.label = "Undo", .color = {}, .onPressed = [] {}});
  snapshot("snack_bar");
  messenger->hideCurrent();

  struct Lens {
    int mm;
    QString name;
    bool operator==(const Lens&) const = default;
  };
  std::vector<Lens> lenses;
  for (int mm : {14, 20, 24, 35, 50, 85, 105, 135, 200, 300, 400, 600}) {
    lenses.push_back({mm, QStringLiteral("Prime %1 mm").arg(mm)});
  }
  auto choice = showChoiceSheet<Lens>(
      home, lenses[6],
      {.labelOf = [](const Lens& l) { return l.name; },
       .leadingOf = [](const Lens& l) { return QStringLiteral("%1").arg(l.mm); },
       .subtitleOf = [](const Lens& l) { return l.mm >= 200 ? QString("Telephoto") : QString(); }},
      {}, "Focal length", lenses);
  snapshot("choice_sheet");

  auto* sheetContent = window->findChild<ChoiceListView*>("choices");
  ASSERT_NE(sheetContent, nullptr);
  showSnackMessage(sheetContent, "Lens list refreshed");
  snapshot("toast_over_sheet");
  navigator->pop();
  settle();

  auto details = showAdaptiveDialog(
      [] {
        return buildErrorDetailsPage("Error details",
                                     "HTTP 503 Service Unavailable\n\nat fetchForecast (weather.cpp:212)\n"
                                     "at refreshCards (cards.cpp:88)");
      },
      home);
  snapshot("error_details_dialog");
  navigator->pop();
  settle();

  auto panel = showAppDialog(home, [] {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    auto* title = new QLabel("Settings");
    title->setFont(Theme::application().font(1.3, 700));
    column->addWidget(title);
    column->addStretch(1);
    return page;
  });
  snapshot("side_panel");
  navigator->pop();
}

class GlassSheetSnapshotTest : public ViewsSnapshotTest {
 protected:
  void SetUp() override {
    openMessengerWindow({720, 640}, new StripedPage);
    GlassChromeSettings::instance().resetForTesting();
    GlassChromeSettings::instance().load();
  }
  void TearDown() override {
    ViewsSnapshotTest::TearDown();
    GlassChromeSettings::instance().resetForTesting();
  }
};

TEST_F(GlassSheetSnapshotTest, ASheetOnGlassShowsTheBlurredPageThroughIt) {
  std::vector<int> apertures = {14, 16, 18, 20, 22, 28, 32, 40, 56, 80};
  auto choice = showChoiceSheet<int>(
      home, 28, {.labelOf = [](const int& f) { return QStringLiteral("f/%1").arg(f / 10.0); }}, {}, "Aperture",
      apertures, {.dragHandle = true});
  settle();
  SheetGlassSurface* surface = nullptr;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (auto* found = dynamic_cast<SheetGlassSurface*>(w)) surface = found;
  }
  ASSERT_NE(surface, nullptr);
  // Two points of the handle strip, over the middles of a yellow and a green stripe.
  const int y = surface->mapTo(window.get(), QPoint(0, 4)).y();
  const QPoint a(150, y);
  const QPoint b(210, y);

  snapshot("choice_sheet_glass_off");
  EXPECT_EQ(image.pixel(a), image.pixel(b)) << "the look off: one plain colour";

  GlassChromeSettings::instance().setEnabled(true);
  snapshot("choice_sheet_glass");
  // Glass lets the stripes through: more red over the yellow one than over the green.
  EXPECT_GT(qRed(image.pixel(a)), qRed(image.pixel(b)) + 8);
  navigator->pop();
}

}  // namespace
}  // namespace orvane::common
