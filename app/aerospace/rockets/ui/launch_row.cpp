/*
 * Draws one launch as a framed row that can be tapped, and builds the strings it shows. The
 * constructor lays everything out once: picture and texts at the top, chips for the sighting
 * badges, then the location line, a divider and the countdown row. The text helpers skip absent
 * data, so a launch with few details gives shorter lines rather than stray separators. A left
 * press and release inside the row lead to click(), which starts the visibility action on the
 * context widget if that widget still exists.
 */
#include "aerospace/rockets/ui/launch_row.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "aerospace/rockets/core/launch_list_texts.h"
#include "aerospace/rockets/ui/launch_countdown_row.h"
#include "aerospace/rockets/ui/launch_labels.h"
#include "aerospace/rockets/ui/launch_list_actions.h"
#include "aerospace/rockets/ui/rocket_placeholder_tile.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/controls/wrap_layout.h"
#include "platform/core/async.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {
namespace {

constexpr int kThumbnailSide = 56;

// A transit takes the accent colour before the verdict is looked at, so its verdict has no effect
// on the chip. The return after the switch covers a verdict outside the listed values.
QColor badgeColour(const platform::ui::ThemeColors& colours, const LaunchSightingBadge& badge) {
  if (badge.kind == BadgeKind::transit) return colours.accent;
  switch (badge.verdict) {
    case PhotoVerdict::likely: return colours.statusGood;
    case PhotoVerdict::marginal: return colours.statusCaution;
    case PhotoVerdict::no: return colours.dimText;
  }
  return colours.dimText;
}

const char* badgeIcon(BadgeKind kind) {
  switch (kind) {
    case BadgeKind::twilight: return "wb_twilight";
    case BadgeKind::trail: return "nights_stay";
    case BadgeKind::transit: return "wb_sunny";
  }
  return "wb_sunny";
}

QWidget* badgeChip(const QString& label, const LaunchSightingBadge& badge, QWidget* parent) {
  const QColor colour = badgeColour(platform::ui::Theme::of(parent).colors(), badge);
  auto* chip = new QFrame(parent);
  chip->setObjectName("launchBadge");
  // The tint is a copy, so the icon and the text keep the full colour while only the background
  // drops to 16% opacity. HexArgb is needed below because the default colour name leaves the alpha
  // out.
  QColor tint = colour;
  tint.setAlphaF(0.16);
  chip->setStyleSheet(QStringLiteral("QFrame#launchBadge{background:%1;border-radius:6px;}").arg(tint.name(QColor::HexArgb)));
  auto* row = new QHBoxLayout(chip);
  row->setContentsMargins(6, 2, 7, 2);
  row->setSpacing(3);
  row->addWidget(common::iconLabel(badgeIcon(badge.kind), 13, colour, chip));
  row->addWidget(common::themedLabel(label, chip, 0.78, 600, colour, false));
  return chip;
}

}  // namespace

// The bodies matter only for a transit, where sun and none share the solar text. A value outside
// the enums falls through to an empty string.
QString launchBadgeLabel(const QWidget* context, const LaunchSightingBadge& badge) {
  switch (badge.kind) {
    case BadgeKind::twilight: return common::viewMessage(context, "rocket_badge_twilight");
    case BadgeKind::trail: return common::viewMessage(context, "rocket_badge_trail");
    case BadgeKind::transit:
      switch (badge.bodies) {
        case LaunchTransitBodies::moon: return common::viewMessage(context, "rocket_transit_moon");
        case LaunchTransitBodies::both: return common::viewMessage(context, "rocket_transit_both");
        case LaunchTransitBodies::sun:
        case LaunchTransitBodies::none: return common::viewMessage(context, "rocket_transit_sun");
      }
  }
  return {};
}

std::string launchRowSubtitle(const QObject* context, const RocketLaunch& launch) {
  const std::string location = launch.padLocationName.value_or("");
  std::vector<std::string> parts;
  // The vehicle is left out when the launch name already mentions it, so the title and the
  // subtitle do not say the same thing twice.
  if (!mentionsVehicle(launch.name, launch.vehicleName)) {
    parts.push_back(launchVehicleLabel(context, launch.vehicleName, location));
  }
  if (!launch.providerName.empty()) parts.push_back(launchProviderLabel(context, launch.providerName, location));
  std::string out;
  // The separator is added only once something stands before it: parts "A" and "B" give "A", then
  // "A · B". With no parts the result stays empty.
  for (const std::string& part : parts) out += (out.empty() ? "" : " · ") + part;
  return out;
}

std::string launchRowLocation(const QObject* context, const RocketLaunch& launch) {
  std::string out;
  if (launch.padName) out = launchPadLabel(context, *launch.padName, launch.padLocationName.value_or(""));
  if (launch.padLocationName) {
    // A location without a pad starts the line itself, with no separator in front.
    out += (out.empty() ? "" : " · ") + launchLocationLabel(context, *launch.padLocationName);
  }
  return out;
}

// The launch is moved into launch_, so the body must read launch_ and not the parameter. Without a
// context the row acts as its own.
LaunchRow::LaunchRow(RocketLaunch launch, std::vector<LaunchSightingBadge> badges, std::function<void()> onOpenDetail,
                     QWidget* context, const LaunchThumbnailBuilder& thumbnail, QWidget* parent)
    : QFrame(parent), context_(context ? context : this), launch_(std::move(launch)) {
  setObjectName("launchRow");
  setCursor(Qt::PointingHandCursor);
  const platform::ui::ThemeColors& colours = platform::ui::Theme::of(this).colors();
  setStyleSheet(QStringLiteral("QFrame#launchRow{border:1px solid %1;border-radius:12px;background:transparent;}")
                    .arg(colours.border.name(QColor::HexArgb)));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(10, 10, 10, 8);
  column->setSpacing(6);

  const std::string location = launch_.padLocationName.value_or("");
  auto* top = new QHBoxLayout;
  top->setSpacing(10);
  // The builder may be absent or may return null; both end in the placeholder tile. The fixed size
  // is set afterwards, so either widget takes the same square.
  QWidget* picture = thumbnail ? thumbnail(launch_, kThumbnailSide, this) : nullptr;
  if (!picture) picture = rocketPlaceholderTile(kThumbnailSide, this);
  picture->setFixedSize(kThumbnailSide, kThumbnailSide);
  top->addWidget(picture, 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(3);
  title_ = common::themedLabel(QString::fromStdString(localizeLaunchTitle(this, launch_.name, location)), this, 1.0, 700);
  title_->setObjectName("launchRowTitle");
  texts->addWidget(title_);
  subtitle_ = common::themedLabel(QString::fromStdString(launchRowSubtitle(this, launch_)), this, 0.85, 400,
                                  colours.dimText);
  subtitle_->setObjectName("launchRowSubtitle");
  texts->addWidget(subtitle_);
  // The chip container is made only when there are badges, so a row without them has no empty item
  // in its text column.
  if (!badges.empty()) {
    auto* chips = new QWidget(this);
    auto* wrap = new common::WrapLayout(chips, 4, 4);
    for (const LaunchSightingBadge& badge : badges) {
      const QString label = launchBadgeLabel(this, badge);
      // Texts are stored in the same pass that adds the chips, which keeps badgeTexts() in the
      // order shown.
      badgeTexts_.push_back(label);
      wrap->addWidget(badgeChip(label, badge, chips));
    }
    texts->addWidget(chips);
  }
  top->addLayout(texts, 1);
  column->addLayout(top);

  // With neither pad nor location no line is added and location_ stays null, so users of
  // locationLabel() must allow for null.
  if (const std::string text = launchRowLocation(this, launch_); !text.empty()) {
    auto* line = new QHBoxLayout;
    line->setSpacing(4);
    line->addWidget(common::iconLabel("place", 14, colours.dimText, this), 0, Qt::AlignTop);
    location_ = common::themedLabel(QString::fromStdString(text), this, 0.85, 400, colours.dimText);
    location_->setObjectName("launchRowLocation");
    line->addWidget(location_, 1);
    column->addLayout(line);
  }
  auto* divider = new QFrame(this);
  divider->setFixedHeight(1);
  divider->setStyleSheet(QStringLiteral("background:%1;").arg(colours.border.name(QColor::HexArgb)));
  column->addWidget(divider);
  countdown_ = new LaunchCountdownRow(launch_, std::move(onOpenDetail), false, false, this);
  column->addWidget(countdown_);

}

// context_ is a QPointer and turns null when its widget is destroyed; a tap after that does
// nothing.
void LaunchRow::click() {
  if (context_) platform::runDetached(openLaunchVisibility(context_, launch_));
}

// Only a left press arms the tap; pressing another button meanwhile disarms it. Accepting the
// event keeps it from going on to the parent widget.
void LaunchRow::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  event->accept();
}

void LaunchRow::mouseReleaseEvent(QMouseEvent* event) {
  // A press that is dragged off the row and released outside does not count as a tap. pressed_ is
  // cleared either way, so an old press cannot pair with a later release.
  const bool tap = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  event->accept();
  if (tap) click();
}

}  // namespace orvane::aerospace
