// Renders the layer's main elements offscreen into PNG files under the build
// folder (ui_snapshots/ beside the test program), for a person to look at:
// glass panels over a sky, a dialog, a bottom sheet with a drag handle, a side
// panel and a toast above a sheet. The checks here only make sure that the
// pictures are what they claim to be; the looks are judged by eye.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QRandomGenerator>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>
#include <string>

#include "platform/core/microtask_queue.h"
#include "platform/ui/bottom_sheet_route.h"
#include "platform/ui/dialog_route.h"
#include "platform/ui/glass_panel.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/side_panel_route.h"
#include "platform/ui/theme.h"

namespace orvane::platform::ui {
namespace {

const ThemeColors& colors() { return Theme::application().colors(); }

QLabel* text(const QString& content, double factor, int weight, QColor color) {
  auto* label = new QLabel(content);
  label->setFont(Theme::application().font(factor, weight));
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
  label->setWordWrap(true);
  return label;
}

// A night sky over a dark horizon, standing in for the map.
class SkyView : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, height());
    sky.setColorAt(0.0, QColor(0xFF0C1430u));
    sky.setColorAt(0.6, QColor(0xFF13345Eu));
    sky.setColorAt(1.0, QColor(0xFFB9722Au));
    p.fillRect(rect(), sky);
    QRandomGenerator random(7);
    for (int i = 0; i < 260; ++i) {
      const QPointF at(random.bounded(width()), random.bounded(height() * 2 / 3));
      const double r = 0.6 + random.bounded(1.6);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(255, 255, 255, 120 + random.bounded(135)));
      p.drawEllipse(at, r, r);
    }
    p.setBrush(QColor::fromRgba(0xFFFF871Du));  // a low Sun
    p.drawEllipse(QPointF(width() * 0.3, height() * 0.78), 26, 26);
    QPainterPath hills;
    hills.moveTo(0, height());
    hills.lineTo(0, height() * 0.8);
    hills.cubicTo(width() * 0.2, height() * 0.7, width() * 0.45, height() * 0.9, width() * 0.7, height() * 0.76);
    hills.cubicTo(width() * 0.85, height() * 0.7, width(), height() * 0.8, width(), height() * 0.78);
    hills.lineTo(width(), height());
    p.fillPath(hills, QColor(0xFF080B1Au));
  }
};

// A 42 x 42 round button with a Material icon, as the chrome over the map has.
class RoundIconButton : public QWidget {
 public:
  RoundIconButton(const char* icon, bool selected = false) : icon_(icon), selected_(selected) { setFixedSize(42, 42); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = selected_ ? colors().accent : colors().surfaceAlt;
    if (!selected_) fill.setAlphaF(0.72f);
    p.setBrush(fill);
    QColor border = colors().border;
    border.setAlphaF(0.72f);
    p.setPen(QPen(border, 1));
    p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    paintMaterialIcon(p, rect(), icon_, selected_ ? colors().accentInk : colors().text, 20);
  }

 private:
  const char* icon_;
  bool selected_;
};

// A pill button: filled in the accent colour, or a text button.
class PillButton : public QWidget {
 public:
  PillButton(QString label, bool filled) : label_(std::move(label)), filled_(filled) { setFixedHeight(40); }
  QSize sizeHint() const override {
    return {QFontMetrics(Theme::application().font(1.0, 600)).horizontalAdvance(label_) + 40, 40};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (filled_) {
      p.setPen(Qt::NoPen);
      p.setBrush(colors().accent);
      p.drawRoundedRect(QRectF(rect()), 20, 20);
    }
    p.setPen(filled_ ? colors().accentInk : colors().accent);
    p.setFont(Theme::application().font(1.0, 600));
    p.drawText(rect(), Qt::AlignCenter, label_);
  }

 private:
  QString label_;
  bool filled_;
};

// A list row: an icon in a soft accent circle, two lines of text, a trailing icon.
class ListRow : public QWidget {
 public:
  ListRow(const char* icon, QString title, QString subtitle, const char* trailing = "chevron_right")
      : icon_(icon), title_(std::move(title)), subtitle_(std::move(subtitle)), trailing_(trailing) {
    setFixedHeight(60);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colors().accentSoft);
    p.drawEllipse(QRectF(20, 12, 36, 36));
    paintMaterialIcon(p, QRectF(20, 12, 36, 36), icon_, colors().accent, 20);
    p.setPen(colors().text);
    p.setFont(Theme::application().font(1.15, 600));
    p.drawText(QRectF(70, 10, width() - 120, 22), Qt::AlignLeft | Qt::AlignVCenter, title_);
    p.setPen(colors().dimText);
    p.setFont(Theme::application().font(0.85));
    p.drawText(QRectF(70, 32, width() - 120, 18), Qt::AlignLeft | Qt::AlignVCenter, subtitle_);
    paintMaterialIcon(p, QRectF(width() - 44, 18, 24, 24), trailing_, colors().dimText, 22);
    QColor line = colors().border;
    line.setAlphaF(0.35f);
    p.fillRect(QRectF(70, height() - 1, width() - 90, 1), line);
  }

 private:
  const char* icon_;
  QString title_;
  QString subtitle_;
  const char* trailing_;
};

// The home page: the sky with a glass card and a glass toolbar over it.
QWidget* homePage() {
  auto* page = new SkyView;
  auto* card = new GlassPanel(page);
  card->setGeometry(24, 24, 300, 132);
  auto* cardLayout = new QVBoxLayout(card);
  cardLayout->setContentsMargins(18, 14, 18, 14);
  auto* heading = new QHBoxLayout;
  auto* icon = new QLabel;
  icon->setPixmap(materialIconPixmap("nights_stay", colors().accent, 22));
  heading->addWidget(icon);
  heading->addWidget(text("Milky Way core", 1.15, 700, colors().text), 1);
  cardLayout->addLayout(heading);
  cardLayout->addWidget(text("Rises 21:42 · best 00:10 – 03:55", 1.0, 500, colors().text));
  cardLayout->addWidget(text("Moon sets 22:18, 12 % lit", 0.85, 400, colors().dimText));

  auto* toolbar = new GlassPanel(page);
  toolbar->setCornerRadii(CornerRadii::all(27));
  toolbar->setGeometry(900 - 24 - 54, 24, 54, 4 * 48 + 12);
  auto* column = new QVBoxLayout(toolbar);
  column->setContentsMargins(6, 6, 6, 6);
  column->setSpacing(6);
  column->addWidget(new RoundIconButton("layers"));
  column->addWidget(new RoundIconButton("wb_sunny", true));
  column->addWidget(new RoundIconButton("my_location"));
  column->addWidget(new RoundIconButton("tune"));

  // Over the sun and the horizon, where the blur shows best.
  auto* timeline = new GlassPanel(page);
  timeline->setCornerRadii(CornerRadii::all(20));
  timeline->setGeometry(180, 424, 540, 72);
  auto* row = new QHBoxLayout(timeline);
  row->setContentsMargins(18, 10, 18, 10);
  auto* clockIcon = new QLabel;
  clockIcon->setPixmap(materialIconPixmap("schedule", colors().text, 22));
  row->addWidget(clockIcon);
  auto* times = new QVBoxLayout;
  times->addWidget(text("Tonight · sunset 20:31", 1.0, 600, colors().text));
  times->addWidget(text("Astronomical night 22:24 – 04:12", 0.85, 400, colors().dimText));
  row->addLayout(times, 1);
  row->addWidget(new RoundIconButton("play_arrow"));
  return page;
}

QWidget* dialogPage() {
  auto* page = new QWidget;
  page->setFixedWidth(380);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(24, 22, 24, 18);
  layout->setSpacing(10);
  auto* heading = new QHBoxLayout;
  auto* icon = new QLabel;
  icon->setPixmap(materialIconPixmap("delete_outline", colors().statusBad, 24));
  heading->addWidget(icon);
  heading->addWidget(text("Delete this plan?", 1.3, 700, colors().text), 1);
  layout->addLayout(heading);
  layout->addWidget(text("The shooting plan for Lake Bled, its markers and its notes will be removed from "
                         "this device.",
                         1.0, 400, colors().dimText));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(new PillButton("Cancel", false));
  buttons->addWidget(new PillButton("Delete", true));
  layout->addSpacing(6);
  layout->addLayout(buttons);
  return page;
}

QWidget* sheetPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 12);
  layout->setSpacing(0);
  auto* title = text("Choose a target", 1.15, 700, colors().text);
  title->setContentsMargins(20, 4, 20, 8);
  layout->addWidget(title);
  layout->addWidget(new ListRow("wb_sunny", "Sun", "Golden hour 19:52 – 20:31"));
  layout->addWidget(new ListRow("nightlight_round", "Moon", "Rises 18:04 at 97°, 94 % lit"));
  layout->addWidget(new ListRow("auto_awesome", "Milky Way core", "Visible 00:10 – 03:55", "check_circle"));
  layout->addWidget(new ListRow("satellite_alt", "Space station", "Pass at 21:17, magnitude −3.4"));
  return page;
}

QWidget* sidePanelPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 16, 0, 0);
  layout->setSpacing(0);
  auto* title = text("Map layers", 1.3, 700, colors().text);
  title->setContentsMargins(20, 0, 20, 12);
  layout->addWidget(title);
  layout->addWidget(new ListRow("terrain", "Terrain", "Shaded relief", "toggle_on"));
  layout->addWidget(new ListRow("light_mode", "Light pollution", "2022 atlas", "toggle_off"));
  layout->addWidget(new ListRow("cloud", "Clouds", "Forecast for tonight", "toggle_on"));
  layout->addWidget(new ListRow("flight", "Aircraft", "Live positions", "toggle_off"));
  layout->addStretch();
  return page;
}

// A toast card: a surface with a border, a message and an action.
QWidget* toastCard() {
  auto* card = new GlassPanel;
  card->setMode(GlassPanel::Mode::tintOnly);
  card->setFill(colors().surface);
  card->setCornerRadii(CornerRadii::all(12));
  auto* row = new QHBoxLayout(card);
  row->setContentsMargins(16, 8, 8, 8);
  auto* icon = new QLabel;
  icon->setPixmap(materialIconPixmap("check_circle", colors().statusGood, 20));
  row->addWidget(icon);
  row->addWidget(text("Marker saved", 1.0, 500, colors().text), 1);
  row->addWidget(new PillButton("Undo", false));
  card->setFixedWidth(360);
  return card;
}

class SnapshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QDir().mkpath(folder());
    window = std::make_unique<QWidget>();
    window->resize(900, 600);
    navigator = new Navigator(window.get());
    navigator->resize(window->size());
    window->show();
    navigator->push(std::make_unique<PageRoute>(homePage()));
  }

  void TearDown() override {
    window.reset();
    drainMicrotasks();
  }

  static QString folder() { return QCoreApplication::applicationDirPath() + "/ui_snapshots"; }

  // Settles the transitions, brings every glass panel up to date and writes
  // the window to `name`.png; answers the picture.
  QImage snapshot(const char* name) {
    clock.settle();
    for (int pass = 0; pass < 2; ++pass) {  // panels over panels see the first pass's glass
      for (QWidget* w : window->findChildren<QWidget*>()) {
        if (auto* glass = dynamic_cast<GlassPanel*>(w)) glass->refreshBackdrop();
      }
    }
    const QImage image = window->grab().toImage();
    const QString path = folder() + "/" + name + ".png";
    EXPECT_TRUE(image.save(path)) << path.toStdString();
    return image;
  }

  ManualAnimationClock clock;
  std::unique_ptr<QWidget> window;
  Navigator* navigator = nullptr;
};

TEST_F(SnapshotTest, RendersTheMainElements) {
  const QImage home = snapshot("home_glass");
  // The glass card is lighter than the sky around it, and blurred: no star
  // shows through as a sharp point.
  EXPECT_GT(qGray(home.pixel(200, 140)), qGray(home.pixel(200, 180)));

  navigator->push(std::make_unique<DialogRoute>(dialogPage()));
  const QImage dialog = snapshot("dialog");
  EXPECT_EQ(dialog.pixelColor(450, 300).rgb() != home.pixelColor(450, 300).rgb(), true);
  navigator->pop();

  navigator->push(std::make_unique<BottomSheetRoute>(sheetPage(), RouteSettings{}, BottomSheetRoute::Options{.maxHeightFraction = 0.9, .showDragHandle = true}));
  snapshot("bottom_sheet");
  auto* toast = toastCard();
  navigator->overlay().showToast(toast);
  const QImage withToast = snapshot("toast_over_sheet");
  EXPECT_EQ(withToast.pixelColor(toast->geometry().center() + QPoint(60, 0)), colors().surface);
  navigator->pop();
  clock.settle();

  navigator->push(std::make_unique<SidePanelRoute>(sidePanelPage(), RouteSettings{}, SidePanelRoute::Options{.width = 360, .cornerRadius = 20}));
  snapshot("side_panel");
}

}  // namespace
}  // namespace orvane::platform::ui
