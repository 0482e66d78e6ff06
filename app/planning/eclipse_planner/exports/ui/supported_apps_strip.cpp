/*
 * Builds the export sheet's automation block: the section stacks a divider, a heading and the
 * strip, and the strip fills a sideways scrolling row with one tile per entry of
 * kSupportedCameraApps. Each tile sets its texts at once and starts a detached icon load, which
 * comes back through showIcon with either the picture or a null image that selects the glyph. The
 * icon variant and the label colours and fonts are read once, in the constructors, from the
 * parent's theme.
 */
#include "planning/eclipse_planner/exports/ui/supported_apps_strip.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <exception>

#include "common/l10n/view_message.h"
#include "common/widgets/controls/package_image.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

// In logical pixels; the label, the pixmap and the clip share it, so the drawn icon fills its
// label exactly.
constexpr int kIconSide = 32;

// The parameters are taken by value because the coroutine outlives the constructor that starts it.
// The tile is a QPointer, which turns null if the widget is destroyed during the load. `show` is
// passed in because showIcon is private, and only a lambda written inside the class can call it.
QCoro::Task<> loadTileIcon(QPointer<SupportedAppTile> tile, std::string asset,
                           std::function<void(SupportedAppTile&, const QImage&)> show) {
  // Stays null when the load throws; showIcon takes a null image as the sign of failure.
  QImage image;
  try {
    image = co_await common::loadPackageImage(asset);
  } catch (const std::exception& error) {
    // The tile keeps its glyph; the sheet works without the picture.
    platform::logLine(std::string("[eclipse] app icon unavailable: ") + error.what());
  }
  // Checked after the await, since the sheet may have been closed while the picture was loading.
  if (tile) show(*tile, image);
}

// The picture cut to a 32 px square with rounded corners.
QPixmap roundedIcon(const QImage& image, double ratio) {
  // The buffer is sized in device pixels while the drawing below stays in logical ones: at a ratio
  // of 2 it is 64 x 64, and the 32 x 32 rectangle still covers all of it. The ratio has to be set
  // before the painter opens for that to hold.
  QPixmap pixmap(static_cast<int>(kIconSide * ratio), static_cast<int>(kIconSide * ratio));
  pixmap.setDevicePixelRatio(ratio);
  // A new pixmap's contents are undefined, and the corners outside the clip are never painted.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  QPainterPath clip;
  clip.addRoundedRect(QRectF(0, 0, kIconSide, kIconSide), 8, 8);
  painter.setClipPath(clip);
  painter.drawImage(QRectF(0, 0, kIconSide, kIconSide), image);
  return pixmap;
}

}  // namespace

SupportedAppTile::SupportedAppTile(const SupportedApp& app, const QObject* texts, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("supportedAppTile"));
  const auto& theme = platform::ui::Theme::of(parent);
  iconAsset_ = std::string(supportedAppIcon(app, theme.brightness() == platform::ui::Brightness::light));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 12, 0);
  row->setSpacing(8);
  icon_ = new QLabel(this);
  icon_->setFixedSize(kIconSide, kIconSide);
  icon_->setAlignment(Qt::AlignCenter);
  row->addWidget(icon_);
  auto* column = new QVBoxLayout;
  column->setSpacing(0);
  // The name is either a message key or literal text. The literal is converted with its explicit
  // length, so it need not end in a null character.
  name_ = new QLabel(app.appNameIsKey ? common::viewMessage(texts, app.appName)
                                      : QString::fromUtf8(app.appName.data(), static_cast<qsizetype>(app.appName.size())),
                     this);
  name_->setFont(theme.font(0.72, 600));
  name_->setStyleSheet(QStringLiteral("color: %1;").arg(theme.colors().text.name()));
  maker_ = new QLabel(common::viewMessage(texts, app.makerKey), this);
  maker_->setFont(theme.font(0.6));
  maker_->setStyleSheet(QStringLiteral("color: %1;").arg(theme.colors().dimText.name()));
  column->addWidget(name_);
  column->addWidget(maker_);
  row->addLayout(column);
  // Started last because showIcon writes to icon_, and a load that finishes without suspending
  // would reach it before this constructor returns.
  platform::runDetached(loadTileIcon(this, iconAsset_, [](SupportedAppTile& tile, const QImage& image) {
    tile.showIcon(image);
  }));
}

// Marks the end of the attempt, not its success: after a failure both iconLoaded() and
// showsFallback() are true, and before this call both are false.
void SupportedAppTile::showIcon(const QImage& image) {
  loaded_ = true;
  fallback_ = image.isNull();
  if (fallback_) {
    icon_->setPixmap(platform::ui::materialIconPixmap("apps", platform::ui::Theme::of(this).colors().dimText, 24,
                                                      devicePixelRatioF()));
  } else {
    icon_->setPixmap(roundedIcon(image, devicePixelRatioF()));
  }
}

QString SupportedAppTile::appName() const { return name_->text(); }
QString SupportedAppTile::makerName() const { return maker_->text(); }

SupportedAppsStrip::SupportedAppsStrip(const QObject* texts, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("supportedAppsStrip"));
  const auto& theme = platform::ui::Theme::of(parent);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  auto* caption = new QLabel(common::viewMessage(texts, "eclipse_exposure_export_supported_apps") + QStringLiteral(":"),
                             this);
  caption->setObjectName(QStringLiteral("supportedAppsCaption"));
  caption->setFont(theme.font(0.72));
  caption->setStyleSheet(QStringLiteral("color: %1;").arg(theme.colors().dimText.name()));
  column->addWidget(caption);
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  scroll->setWidgetResizable(true);
  scroll->setStyleSheet(QStringLiteral("background: transparent;"));
  auto* tiles = new QWidget(scroll);
  auto* row = new QHBoxLayout(tiles);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  for (const SupportedApp& app : kSupportedCameraApps) row->addWidget(new SupportedAppTile(app, texts, tiles));
  // The scroll area widens the row to its viewport, and this stretch takes the spare width so that
  // the tiles stay packed at the start.
  row->addStretch(1);
  // Handed over once the tiles are in, so the size hint read below already counts them.
  scroll->setWidget(tiles);
  // Room for the tiles and, when they overflow, the scroll bar under them.
  scroll->setFixedHeight(tiles->sizeHint().height() + scroll->horizontalScrollBar()->sizeHint().height() + 2);
  column->addWidget(scroll);
}

ExportAutomationSection::ExportAutomationSection(const QObject* texts, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("exportAutomationSection"));
  const auto& theme = platform::ui::Theme::of(parent);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 8, 16, 4);
  column->setSpacing(8);
  auto* divider = new QFrame(this);
  divider->setFrameShape(QFrame::HLine);
  QColor border = theme.colors().border;
  border.setAlphaF(0.5);
  // HexArgb keeps the half opacity in the style sheet, as #80 before the colour digits; the plain
  // name() would drop it.
  divider->setStyleSheet(QStringLiteral("color: %1").arg(border.name(QColor::HexArgb)));
  auto* label = new QLabel(common::viewMessage(texts, "eclipse_exposure_export_automation"), this);
  label->setObjectName(QStringLiteral("exportAutomationHeading"));
  label->setFont(theme.font(1.0, 700));
  label->setStyleSheet(QStringLiteral("color: %1;").arg(theme.colors().text.name()));
  column->addWidget(divider);
  column->addWidget(label);
  column->addWidget(new SupportedAppsStrip(texts, this));
}

}  // namespace orvane::planning
