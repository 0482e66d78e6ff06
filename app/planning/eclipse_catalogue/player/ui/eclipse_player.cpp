/*
 * Builds the player card and joins its rows to one shared EclipsePlayerState. User actions go from
 * the controls, header and canvas into the state; the state then calls its listener, and rebuild
 * pushes the new position back into the widgets. Rows are placed by hand in layOut, while
 * heightForWidth reports the matching height to the parent's layout. Both must be changed together
 * whenever a row or gap changes.
 */
#include "planning/eclipse_catalogue/player/ui/eclipse_player.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/themed_text.h"
#include "planning/eclipse_catalogue/player/ui/eclipse_player_canvas.h"
#include "planning/eclipse_catalogue/player/ui/eclipse_player_controls.h"
#include "planning/eclipse_catalogue/player/ui/eclipse_player_full_screen.h"
#include "planning/eclipse_catalogue/player/ui/eclipse_player_header.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

constexpr int kPaddingY = 14;
constexpr int kInset = 14;
constexpr double kCornerRadius = 16;
// Width over height, rounded to whole pixels: a card 360 wide gets a canvas 267 high (360 / 1.35 =
// 266.7).
constexpr double kCanvasAspect = 1.35;
constexpr int kTitleGap = 10;
constexpr int kCanvasGap = 6;
constexpr int kHeaderGap = 4;
constexpr int kNoteGap = 4;

// Rows whose text wraps get their height from the width offered; for the others the size hint is
// enough.
int rowHeight(const QWidget* row, int width) {
  return row->hasHeightForWidth() ? row->heightForWidth(width) : row->sizeHint().height();
}

}  // namespace

EclipsePlayer::EclipsePlayer(EclipsePlayerInput input, QWidget* parent)
    : EclipsePlayer(std::move(input), appEclipsePlayerServices(), parent) {}

EclipsePlayer::EclipsePlayer(EclipsePlayerInput input, EclipsePlayerServices services, QWidget* parent)
    : QWidget(parent), state_(std::make_shared<EclipsePlayerState>(std::move(input), std::move(services))) {
  setObjectName(QStringLiteral("eclipsePlayer"));
  const auto messages = common::appLocalizationsOf(parent);
  // The callbacks hold a plain pointer, which adds no owner to the state. It stays the right one
  // because state_ is set only in the constructor; setInput changes the state's contents, not the
  // object.
  EclipsePlayerState* s = state_.get();
  title_ = new EclipsePlayerTitle(QString::fromStdString(messages->message("eclipse_player_title")), this);
  canvas_ = new EclipsePlayerCanvas(s->zoom(), [this] { openPlayerFullScreen(); }, this);
  header_ = new EclipsePlayerHeader([s] { s->applyPlayerTime(); }, this);
  controls_ = new EclipsePlayerControls({.onPlayPause = [s] { s->togglePlayback(); },
                                         .onScrub = [s](double p) { s->scrubTo(p); },
                                         .onScrubEnd = [s](double p) { s->finishScrub(p); }},
                                        false, this);
  terrainNote_ = new common::ThemedText(
      QString::fromStdString(messages->message("eclipse_player_terrain_unavailable")),
      {.sizeFactor = 0.72, .color = [](const platform::ui::ThemeColors& c) { return c.dimText; }}, this);
  terrainNote_->setObjectName(QStringLiteral("eclipsePlayerTerrainNote"));
  // The handle is the class's last member, so it is destroyed first, before the card lets go of
  // the state that a full-screen page may still share.
  stateListener_ = state_->addListener([this] { rebuild(); });
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  rebuild();
}

EclipsePlayer::~EclipsePlayer() = default;

void EclipsePlayer::setInput(EclipsePlayerInput input) { state_->setInput(std::move(input)); }

void EclipsePlayer::openPlayerFullScreen() { planning::openPlayerFullScreen(this, state_); }

// Tests isHidden, not isVisible: isVisible is also false while the card itself is not on screen,
// even if the note is meant to show.
QWidget* EclipsePlayer::terrainNote() const { return terrainNote_->isHidden() ? nullptr : terrainNote_; }

// Runs on each state change, replay ticks included, so the rows are laid out again only when the
// note appears or goes. The first call comes from the constructor, where the new note does not yet
// count as hidden and is hidden unless needed.
void EclipsePlayer::rebuild() {
  showPlayerPosition(*state_, *canvas_, *header_, *controls_);
  const bool note = state_->terrainUnavailable();
  if (note != !terrainNote_->isHidden()) {
    terrainNote_->setVisible(note);
    // Tells the parent's layout that the height has changed. The rows are then placed at once,
    // since a resize event may not follow if the size stays the same.
    updateGeometry();
    layOut(width());
  }
}

// At width 360 the rows get 332, the paddings and gaps add up to 48 and the canvas takes 267, so
// the height is 315 plus the title, header and controls. A shown note adds 4 and its own height.
int EclipsePlayer::heightForWidth(int width) const {
  const int inner = width - 2 * kInset;
  int height = kPaddingY + rowHeight(title_, inner) + kTitleGap +
               static_cast<int>(std::lround(width / kCanvasAspect)) + kCanvasGap + rowHeight(header_, inner) +
               kHeaderGap + rowHeight(controls_, inner);
  if (!terrainNote_->isHidden()) height += kNoteGap + rowHeight(terrainNote_, inner);
  return height + kPaddingY;
}

QSize EclipsePlayer::sizeHint() const { return {360, heightForWidth(360)}; }

void EclipsePlayer::layOut(int width) {
  const int inner = width - 2 * kInset;
  int y = kPaddingY;
  // Each placed row moves y to its lower edge, so the calls must run from top to bottom with the
  // gaps added in between.
  const auto place = [&](QWidget* row, int x, int w, int h) {
    row->setGeometry(x, y, w, h);
    y += h;
  };
  place(title_, kInset, inner, rowHeight(title_, inner));
  y += kTitleGap;
  // The canvas alone ignores the side inset and spans the full card width, which is why its height
  // comes from width and not from inner.
  place(canvas_, 0, width, static_cast<int>(std::lround(width / kCanvasAspect)));
  y += kCanvasGap;
  place(header_, kInset, inner, rowHeight(header_, inner));
  y += kHeaderGap;
  place(controls_, kInset, inner, rowHeight(controls_, inner));
  if (!terrainNote_->isHidden()) {
    y += kNoteGap;
    place(terrainNote_, kInset, inner, rowHeight(terrainNote_, inner));
  }
}

void EclipsePlayer::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layOut(width());
}

void EclipsePlayer::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(platform::ui::Theme::of(this).colors().surface);
  painter.drawRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
}

}  // namespace orvane::planning
