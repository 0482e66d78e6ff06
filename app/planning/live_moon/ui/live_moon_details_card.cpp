/*
 * Turns one lunar snapshot, and a selected landmark if there is one, into a card of labelled
 * values. Plain functions format the texts first, without needing a widget, and small helpers then
 * place them in cells, rows of two cells and event tiles that take their theme from the given
 * parent. The card has no way to take a new snapshot, so new values need a new card. Only the
 * landmark section changes itself after construction: it can fade in once placed, and it picks its
 * thumbnail size again on each resize.
 */
#include "planning/live_moon/ui/live_moon_details_card.h"

#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>
#include <utility>

#include "common/context/sky_body_positions.h"
#include "common/format/small_values.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/cards/card_controls.h"
#include "common/widgets/controls/fitted_label.h"
#include "planning/live_moon/core/live_moon_readouts.h"
#include "planning/live_moon/ui/live_moon_view_texts.h"
#include "planning/live_moon/ui/lunar_disc_painters.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

namespace {

// fromStdString reads the bytes as UTF-8, which the degree, prime and middle dot signs in the
// detail texts rely on.
QString qs(const std::string& text) { return QString::fromStdString(text); }

// A round thumbnail ringed in the kind colour.
class LandmarkThumbnail : public QWidget {
 public:
  // Keeps the address of the landmark, not a copy, because paintEvent reads it on every repaint.
  // The landmark must therefore outlive the widget.
  LandmarkThumbnail(const LunarLandmark& landmark, QWidget* parent) : QWidget(parent), landmark_(&landmark) {
    setObjectName(QStringLiteral("liveMoonCraterThumbnail"));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // The picture goes down first so that the ring is drawn over its edge.
    LandmarkThumbnailPainter{landmark_}.paint(painter, size());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(landmarkKindColour(landmark_->kind), 2));
    painter.setBrush(Qt::NoBrush);
    // A pen 2 wide reaches 1 to each side of its path, so an inset of 1 puts the outer edge of the
    // ring on the widget's border. Without it half of the ring would be clipped at the four
    // extremes.
    painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
  }

 private:
  const LunarLandmark* landmark_;
};

// A label in the dim colour over its value in bold.
QWidget* statCell(const QString& label, const QString& value, bool fit, QWidget* parent) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(parent);
  auto* cell = new QWidget(parent);
  auto* column = new QVBoxLayout(cell);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  column->addWidget(liveMoonLabel(label, theme.font(0.85), theme.colors().dimText, cell));
  if (fit) {
    column->addWidget(new common::FittedLabel(value, 1.0, 700, &platform::ui::ThemeColors::text, cell));
  } else {
    auto* text = liveMoonLabel(value, theme.font(1.0, 700), theme.colors().text, cell);
    text->setWordWrap(true);
    // Caps a wrapped value at two lines so that a long translation cannot stretch the card; with a
    // line spacing of 18 the label stops at 36.
    text->setMaximumHeight(2 * QFontMetrics(text->font()).lineSpacing());
    column->addWidget(text);
  }
  return cell;
}

// Two cells side by side, each half the width.
QWidget* cellRow(QWidget* left, QWidget* right, QWidget* parent) {
  // The cells arrive with another parent because the row does not exist when they are built. From
  // here the row owns them and deletes them with itself. The equal stretch of 1 shares out what is
  // left after the gap of 12: a row 312 wide gives each cell 150, as long as neither needs more.
  auto* row = new QWidget(parent);
  auto* grid = new QHBoxLayout(row);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(12);
  grid->addWidget(left, 1);
  grid->addWidget(right, 1);
  left->setParent(row);
  right->setParent(row);
  return row;
}

// Stacks icon, name and time, all centred. The index only goes into the object names of the tile
// and its time label, so it has to differ between the tiles of one card for them to be found
// separately.
QWidget* skyEventTile(const char* icon, const QString& label, const QString& time, int index, QWidget* parent) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(parent);
  auto* tile = new QWidget(parent);
  tile->setObjectName(QStringLiteral("liveMoonSkyEventTile%1").arg(index));
  auto* column = new QVBoxLayout(tile);
  column->setContentsMargins(0, 4, 0, 4);
  column->setSpacing(2);
  auto* glyph = liveMoonLabel(platform::ui::materialIcon(icon), platform::ui::materialIconFont(20), liveMoonColour(), tile);
  glyph->setAlignment(Qt::AlignHCenter);
  column->addWidget(glyph);
  auto* name = liveMoonLabel(label, theme.font(0.85, 600), theme.colors().text, tile);
  name->setAlignment(Qt::AlignHCenter);
  column->addWidget(name);
  auto* when = liveMoonLabel(time, theme.font(0.85), theme.colors().dimText, tile);
  when->setObjectName(QStringLiteral("liveMoonSkyEventTime%1").arg(index));
  when->setAlignment(Qt::AlignHCenter);
  // Date and time together can be wider than a third of the card, so the text may break onto a
  // second line.
  when->setWordWrap(true);
  column->addWidget(when);
  return tile;
}

QWidget* verticalLine(QWidget* parent) {
  auto* line = new QWidget(parent);
  line->setFixedWidth(1);
  // A plain QWidget paints no background of its own here; auto fill makes it paint the palette's
  // Window colour, which is set to the border colour below. The line is that fill, 1 wide and as
  // tall as the layout makes it.
  line->setAutoFillBackground(true);
  QPalette palette = line->palette();
  palette.setColor(QPalette::Window, platform::ui::Theme::of(parent).colors().border);
  line->setPalette(palette);
  return line;
}

const char* descriptionKey(LunarLandmarkKind kind) {
  switch (kind) {
    case LunarLandmarkKind::crater: return "live_moon_crater_description";
    case LunarLandmarkKind::mare: return "live_moon_mare_description";
    case LunarLandmarkKind::mountain: return "live_moon_mountain_description";
  }
  // Reached only by a value outside the three named kinds. The crater text serves as the fallback,
  // so the caller still gets a valid key.
  return "live_moon_crater_description";
}

}  // namespace

// Brings the raw values to the units shown. The lit fraction is multiplied by 100, so 0.5 reads
// "50.0%", and the apparent diameter by 60 to go from degrees to arcminutes, so 0.52 reads 31.2.
// Altitude and libration go through the signed formatter, azimuth through the unsigned one.
// Libration is written longitude first, then latitude.
LiveMoonDetailTexts liveMoonDetailTexts(const common::AppLocalizations& cards,
                                        const common::AppLocalizations& viviz, const LiveMoonSnapshot& snapshot,
                                        const LandmarkLocale& locale) {
  return {
      .phase = cards.message(common::moonPhaseMessageKey(common::moonPhaseOf(snapshot.phaseAngle))),
      .illumination = formatOneDecimal(snapshot.litFraction * 100) + "%",
      // The catalogue's day count takes the age with its one decimal as written.
      .age = viviz.formatMessage("message_days", {{"days", formatOneDecimal(snapshot.ageDays)}}),
      .apparentSize = formatOneDecimal(snapshot.apparentDiameter * 60) + "\u2032",
      .distance = common::formatKmOrMiles(snapshot.skyState.distanceKm, true),
      .altitude = formatSignedOneDecimal(snapshot.skyState.altitude) + "°",
      .azimuth = formatOneDecimal(snapshot.skyState.azimuth) + "°",
      .constellation = constellationDisplayName(snapshot.constellationSymbol, snapshot.constellationName, locale),
      .libration = formatSignedOneDecimal(snapshot.libration.longitude) + "° · " +
                   formatSignedOneDecimal(snapshot.libration.latitude) + "°",
  };
}

// lround rounds halves away from zero, so 92.5 km is shown as 93 and anything under 0.5 km as 0.
std::string landmarkSizeText(const common::AppLocalizations& cards, const LunarLandmark& landmark) {
  const std::string km = std::to_string(std::lround(landmark.sizeKm));
  if (landmark.kind == LunarLandmarkKind::crater) {
    return cards.formatMessage("live_moon_crater_diameter", {{"diameter", km}});
  }
  return cards.formatMessage("live_moon_feature_extent", {{"extent", km}});
}

// The thumbnail starts at 64 and gets its final size from resizeEvent, once the layout has given
// the section a width. The minimum height is set for the larger size from the start, so switching
// between the two sizes does not change it.
LunarFeatureInfo::LunarFeatureInfo(const LunarLandmark& landmark, QWidget* parent)
    : QWidget(parent),
      thumbnail_(new LandmarkThumbnail(landmark, this)),
      appear_({.duration = std::chrono::milliseconds(180), .curve = platform::ui::curves::linear}) {
  setObjectName(QStringLiteral("liveMoonCraterDetail"));
  const auto cards = common::appLocalizationsOf(parent);
  const platform::ui::Theme& theme = platform::ui::Theme::of(parent);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  thumbnail_->setFixedSize(64, 64);
  // Room for the larger thumbnail, whichever the width turns out to be.
  setMinimumHeight(static_cast<int>(landmarkThumbnailDiameter(310)));
  row->addWidget(thumbnail_, 0, Qt::AlignTop);
  auto* column = new QVBoxLayout();
  column->setSpacing(2);
  column->addWidget(liveMoonLabel(qs(landmarkDisplayName(landmark, landmarkLocaleOf(parent))), theme.font(1.0, 700),
                                  theme.colors().text, this));
  auto* position = liveMoonLabel(qs(landmarkPositionText(landmark.latitude, landmark.longitude)), theme.font(0.85, 600),
                                 landmarkKindColour(landmark.kind), this);
  position->setObjectName(QStringLiteral("liveMoonCraterPosition"));
  column->addWidget(position);
  auto* size = liveMoonLabel(qs(landmarkSizeText(*cards, landmark)), theme.font(0.85), theme.colors().dimText, this);
  size->setObjectName(QStringLiteral("liveMoonCraterSize"));
  column->addWidget(size);
  column->addWidget(
      liveMoonLabel(qs(cards->message(descriptionKey(landmark.kind))), theme.font(0.85), theme.colors().dimText, this));
  row->addLayout(column, 1);
}

// Reports the width the thumbnail has now, which is the starting 64 until a resize has chosen
// another.
double LunarFeatureInfo::thumbnailDiameter() const { return thumbnail_->width(); }

// Starts the entrance and returns at once; the listener then does the work on each animation step.
// The card calls this after the section is in its layout.
void LunarFeatureInfo::appear() {
  auto* fade = new QGraphicsOpacityEffect(this);
  setGraphicsEffect(fade);
  // The target height is worked out once, before the cap is lowered, and every step scales this
  // same number: with 120, t = 0.5 sets a cap of 60.
  const int height = std::max(sizeHint().height(), minimumHeight());
  // The listener is in place before the value is reset and started, so it sees the whole run. On
  // the last step it lifts the cap, letting the section grow later if its text wraps, and drops
  // the effect. setGraphicsEffect deletes the effect it replaces, so fade must not be used after
  // that call; the return also keeps the cap from being set again.
  appearListener_ = appear_.addListener([this, fade, height] {
    const double t = appear_.value();
    fade->setOpacity(t);
    if (t >= 1) {
      setMaximumHeight(QWIDGETSIZE_MAX);
      setGraphicsEffect(nullptr);  // drawn plainly again once in place
      return;
    }
    setMaximumHeight(static_cast<int>(height * t));
  });
  // Height and opacity are also set by hand, so the first frame starts closed and transparent
  // whether or not setValue calls the listener.
  appear_.setValue(0);
  setMaximumHeight(0);
  fade->setOpacity(0);
  appear_.forward();
}

void LunarFeatureInfo::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The width meant here is the section's own, inside the card's margins of 12 on both sides: a
  // card 334 wide leaves 310, just enough for the larger thumbnail. Resizing only on a real change
  // avoids needless layout passes.
  const int side = static_cast<int>(landmarkThumbnailDiameter(width()));
  if (thumbnail_->width() != side) thumbnail_->setFixedSize(side, side);
}

// All texts are formatted up front, then the sections are added from top to bottom with a divider
// between them. Without a selected landmark info_ stays null and the card begins with the phase
// row.
LiveMoonDetailsCard::LiveMoonDetailsCard(const LiveMoonSnapshot& snapshot, const LunarLandmark* selectedLandmark,
                                         bool landmarkChanged, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("liveMoonDetailsCard"));
  const auto cards = common::appLocalizationsOf(parent);
  const auto viviz = common::appMessagesOf(parent);
  const LiveMoonDetailTexts texts = liveMoonDetailTexts(*cards, *viviz, snapshot, landmarkLocaleOf(parent));
  const auto label = [&cards](const char* key) { return qs(cards->message(key)); };
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 12, 12, 12);
  column->setSpacing(0);
  if (selectedLandmark) {
    info_ = new LunarFeatureInfo(*selectedLandmark, this);
    column->addWidget(info_);
    column->addWidget(new common::ToolDivider(this));
    if (landmarkChanged) info_->appear();
  }
  // The phase name is the one value that asks for the fitted label; the others wrap.
  column->addWidget(cellRow(statCell(label("text_phase"), qs(texts.phase), true, this),
                            statCell(label("calx_moon_illumination"), qs(texts.illumination), false, this), this));
  column->addWidget(new common::ToolDivider(this));
  column->addWidget(cellRow(statCell(label("calx_moon_age"), qs(texts.age), false, this),
                            statCell(label("text_apparent_size"), qs(texts.apparentSize), false, this), this));
  column->addWidget(new common::ToolDivider(this));
  column->addWidget(statCell(label("text_distance"), qs(texts.distance), false, this));
  column->addWidget(new common::ToolDivider(this));
  column->addWidget(cellRow(statCell(label("text_altitude"), qs(texts.altitude), false, this),
                            statCell(label("text_azimuth"), qs(texts.azimuth), false, this), this));
  column->addWidget(new common::ToolDivider(this));
  column->addWidget(cellRow(statCell(label("text_constellation"), qs(texts.constellation), false, this),
                            statCell(label("live_moon_libration"), qs(texts.libration), false, this), this));
  column->addWidget(new common::ToolDivider(this));
  auto* times = new QWidget(this);
  auto* timesRow = new QHBoxLayout(times);
  timesRow->setContentsMargins(0, 0, 0, 0);
  timesRow->setSpacing(4);
  // The order here is the order on screen from left to right, and it also fixes the numbers 0 to 2
  // in the tiles' object names.
  const struct {
    const char* icon;
    const char* key;
    std::int64_t time;
  } events[] = {{"north_east", "text_moonrise", snapshot.moonrise},
                {"vertical_align_top", "live_sun_upper_transit", snapshot.transit},
                {"south_east", "text_moonset", snapshot.moonset}};
  for (int i = 0; i < 3; ++i) {
    // A line goes before every tile but the first, giving two lines for three tiles. Lines get no
    // stretch, so the tiles alone share the spare width.
    if (i > 0) timesRow->addWidget(verticalLine(times));
    timesRow->addWidget(skyEventTile(events[i].icon, label(events[i].key),
                                     qs(liveMoonDateTimeText(this, events[i].time)), i, times),
                        1);
  }
  column->addWidget(times);
}

}  // namespace orvane::planning
