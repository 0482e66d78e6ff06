/*
 * Shows the panel, buttons and centre crosshair with which a track is drawn on the map.
 * TrackSketcher holds the sketch, and the panel is a snapshot of it: buttons call the sketcher,
 * its listener makes the overlay rebuild, and a new panel replaces the old one instead of being
 * updated. The overlay also rebuilds when the map gains or loses its centre, on which two buttons
 * depend. Because a press can replace the very panel it came from, deletion is deferred and saving
 * hangs on the overlay.
 */
#include "map/selection/ui/tracks/track_draw_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <utility>

#include "common/widgets/messages/snack_messages.h"
#include "map/selection/tracks/track_sketcher.h"
#include "map/selection/ui/selection_messages.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_model_changes.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::map {
namespace {

// resizeEvent() adds this gap to the widths from drawPanelButtonWidth(), so both must reckon with
// the same gap for a row to fill the grid.
constexpr int kGap = 8;
constexpr int kButtonHeight = 52;
constexpr int kPanelMaxWidth = 640;

const platform::ui::ThemeColors& colours() { return platform::ui::Theme::application().colors(); }

// The colour comes in by value, so the theme's own colour keeps its alpha.
QColor withAlpha(QColor colour, double alpha) {
  colour.setAlphaF(alpha);
  return colour;
}

QLabel* textLabel(QString text, double factor, int weight, QColor colour, QWidget* parent) {
  auto* label = new QLabel(std::move(text), parent);
  label->setFont(platform::ui::Theme::application().font(factor, weight));
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  return label;
}

}  // namespace

DrawPanelButton::DrawPanelButton(DrawPanelButtonOptions options, QWidget* parent) : QWidget(parent), options_(std::move(options)) {
  setObjectName(QString::fromStdString(options_.name));
  setMinimumHeight(kButtonHeight);
  // A disabled button is not disabled as a QWidget. It still gets mouse events, and press() is
  // what turns them away.
  setCursor(options_.enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
  setAccessibleName(options_.label);
}

QSize DrawPanelButton::sizeHint() const { return {96, kButtonHeight}; }

void DrawPanelButton::press() {
  if (options_.enabled && options_.onPressed) options_.onPressed();
}

void DrawPanelButton::mouseReleaseEvent(QMouseEvent* event) {
  // Acting on release lets the user back out by sliding off the button before letting go.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) press();
}

void DrawPanelButton::paintEvent(QPaintEvent*) {
  const auto& c = colours();
  // A busy primary button stays filled although it is disabled, so Done keeps its look while the
  // sketch is being saved.
  const bool filled = options_.primary && (options_.enabled || options_.busy);
  QColor content = c.accent;
  // The order of these cases matters: disabled comes before destructive, so a Delete that can't be
  // used is dimmed, not shown in the warning colour.
  if (!options_.enabled && !options_.busy) {
    content = withAlpha(c.dimText, 0.45);
  } else if (filled) {
    content = c.accentInk;
  } else if (options_.destructive) {
    content = c.statusBad;
  }
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The half-unit inset keeps the 1-unit outline, which is drawn centred on the edge, wholly
  // inside the widget.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(filled ? c.accent : c.border, 1));
  painter.setBrush(filled ? c.accent : withAlpha(c.surfaceAlt, options_.enabled ? 0.72 : 0.35));
  painter.drawRoundedRect(box, 14, 14);
  const QRectF inner = QRectF(rect()).adjusted(6, 8, -6, -8);
  const QRectF iconBox(inner.center().x() - 10, inner.top(), 20, 20);
  if (options_.busy) {
    painter.setPen(QPen(content, 2, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    // QPainter counts angles in sixteenths of a degree, and negative spans run clockwise. The arc
    // starts at the top and covers three quarters, leaving the upper left quarter open.
    painter.drawArc(iconBox.adjusted(1, 1, -1, -1), 90 * 16, -270 * 16);
  } else {
    platform::ui::paintMaterialIcon(painter, iconBox, options_.icon, content, 20);
  }
  QFont font = platform::ui::Theme::application().font(0.85, 600);
  painter.setFont(font);
  painter.setPen(content);
  const QRectF textBox(inner.left(), iconBox.bottom() + 3, inner.width(), inner.bottom() - iconBox.bottom() - 3);
  const QFontMetricsF metrics(font);
  const QString text = metrics.elidedText(options_.label, Qt::ElideRight, textBox.width() * 2 - metrics.averageCharWidth());
  painter.drawText(textBox, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text);
}

DrawPanelButtonGrid::DrawPanelButtonGrid(std::vector<DrawPanelButtonOptions> buttons, QWidget* parent) : QWidget(parent) {
  // The grid is the Qt parent of the buttons and deletes them; `buttons_` only keeps pointers for
  // the layout.
  for (DrawPanelButtonOptions& options : buttons) buttons_.push_back(new DrawPanelButton(std::move(options), this));
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  // Without this flag a parent layout would not ask heightForWidth(), and the height would not
  // follow the number of rows.
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

int DrawPanelButtonGrid::heightForWidth(int width) const {
  const int columns = drawPanelColumns(width);
  // Rounds up to whole rows. With 6 buttons in 4 columns, (6 + 4 - 1) / 4 gives 2 rows, so the
  // height is 2 * 52 + 8 = 112. The column count must be at least 1.
  const int rows = (static_cast<int>(buttons_.size()) + columns - 1) / columns;
  return rows * kButtonHeight + std::max(0, rows - 1) * kGap;
}

QSize DrawPanelButtonGrid::sizeHint() const { return {360, heightForWidth(360)}; }

void DrawPanelButtonGrid::resizeEvent(QResizeEvent*) {
  const int columns = drawPanelColumns(width());
  const double buttonWidth = drawPanelButtonWidth(width());
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    const int column = static_cast<int>(i) % columns;
    const int row = static_cast<int>(i) / columns;
    // Both edges are rounded from the exact position, so rounding errors don't add up across a
    // row. Three columns of 98.67 in a width of 312 span 0 to 99, 107 to 205 and 213 to 312:
    // widths differ by one, but the last ends on the edge.
    const int left = static_cast<int>(std::lround(column * (buttonWidth + kGap)));
    const int right = static_cast<int>(std::lround(column * (buttonWidth + kGap) + buttonWidth));
    buttons_[i]->setGeometry(left, row * (kButtonHeight + kGap), right - left, kButtonHeight);
  }
}

DrawCrosshair::DrawCrosshair(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setObjectName("track_draw.crosshair");
  // The shadow's blur reaches past the circle.
  setFixedSize(30 + 2 * 8, 30 + 2 * 8);
}

void DrawCrosshair::paintEvent(QPaintEvent*) {
  const auto& c = colours();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPointF centre = QRectF(rect()).center();
  painter.setPen(Qt::NoPen);
  // The shadow is eight stacked discs with radii from 23 down to 16, each with an alpha of 7 out
  // of 255, so it darkens towards the circle. The largest radius is half the widget's 46 units; a
  // wider blur needs a larger fixed size.
  for (int i = 8; i >= 1; --i) {
    painter.setBrush(QColor(0, 0, 0, static_cast<int>(255 * 0.22 / 8)));
    painter.drawEllipse(centre, 15.0 + i, 15.0 + i);
  }
  painter.setBrush(withAlpha(c.background, 0.74));
  painter.setPen(QPen(c.accent, 1.5));
  painter.drawEllipse(centre, 15, 15);
  platform::ui::paintMaterialIcon(painter, QRectF(centre.x() - 11, centre.y() - 11, 22, 22), "add", c.accent, 22);
}

// `sketch` is read only during construction, and what is needed later is copied into the Done
// handler. Texts and enabled states stay as built here, so a changed sketch needs a new panel.
TrackDrawPanel::TrackDrawPanel(const TrackSketch& sketch, QWidget* parent) : QWidget(parent) {
  setObjectName("track_draw.panel");
  const auto& c = colours();
  auto* column = new QVBoxLayout(this);
  // The drag handle's 9 + 4 + 9 units stand above the content.
  column->setContentsMargins(8, 22, 8, 8);
  column->setSpacing(0);

  auto* header = new QHBoxLayout();
  header->setSpacing(8);
  auto* icon = new QLabel(this);
  icon->setPixmap(platform::ui::materialIconPixmap("gesture", c.accent, 20, devicePixelRatioF()));
  header->addWidget(icon);
  header->addWidget(textLabel(selectionText(this, "trk_draw_title"), 1.0, 700, c.text, this), 1);
  count_ = textLabel(selectionText(this, "trk_draw_points",
                                   {{"count", static_cast<std::int64_t>(sketch.points.size())}}),
                     0.85, 600, c.dimText, this);
  header->addWidget(count_);
  column->addLayout(header);
  column->addSpacing(8);

  // Points are counted from 0 in the sketch but from 1 in the hint: `selectedIndex` 0 reads as
  // point 1.
  hint_ = sketch.selectedIndex
              ? textLabel(selectionText(this, "trk_draw_selected_hint",
                                        {{"index", std::to_string(*sketch.selectedIndex + 1)}}),
                          0.85, 400, c.dimText, this)
              : textLabel(selectionText(this, "trk_draw_hint"), 0.85, 400, c.dimText, this);
  hint_->setWordWrap(true);
  column->addWidget(hint_);
  column->addSpacing(10);

  TrackSketcher& sketcher = TrackSketcher::instance();
  const bool target = homeMapCamera().currentCameraTarget().has_value();
  const bool idle = !sketch.saving;
  const bool selected = sketch.selectedIndex.has_value();
  // The message is shown after the sketcher call, and that call may already have led to this
  // panel's replacement.
  QPointer<TrackDrawPanel> self(this);
  const auto noMapUnless = [self](bool done) {
    if (!done && self) common::showSnackMessage(self, selectionText(self, "trk_draw_no_map"));
  };
  // The order of this list is the order in the grid, filled row by row from the left. While a save
  // runs, `idle` is false and disables all of the buttons.
  std::vector<DrawPanelButtonOptions> buttons;
  buttons.push_back({.icon = "add_location_alt", .label = selectionText(this, "trk_draw_add_point"),
                     .enabled = target && idle,
                     .onPressed = [&sketcher, noMapUnless] { noMapUnless(sketcher.addPointAtMapCentre()); },
                     .name = "track_draw.add"});
  buttons.push_back({.icon = "my_location", .label = selectionText(this, "trk_draw_move_here"),
                     .enabled = target && selected && idle,
                     .onPressed = [&sketcher, noMapUnless] { noMapUnless(sketcher.movePointToMapCentre()); },
                     .name = "track_draw.move"});
  buttons.push_back({.icon = "undo", .label = selectionText(this, "text_undo"),
                     .enabled = !sketch.points.empty() && idle, .onPressed = [&sketcher] { sketcher.undoLastPoint(); },
                     .name = "track_draw.undo"});
  buttons.push_back({.icon = "delete_outline", .label = selectionText(this, "action_delete"),
                     .enabled = selected && idle, .onPressed = [&sketcher] { sketcher.deleteSelectedPoint(); },
                     .destructive = true, .name = "track_draw.delete"});
  buttons.push_back({.icon = "close", .label = selectionText(this, "action_cancel"), .enabled = idle,
                     .onPressed = [&sketcher] { sketcher.cancel(); }, .name = "track_draw.cancel"});
  // The handler keeps its own copy of the sketch, because save() needs the points after the
  // sketcher may have dropped them. Capturing `this` works because the button is a descendant of
  // the panel.
  buttons.push_back({.icon = "check", .label = selectionText(this, "action_done"),
                     .enabled = sketch.points.size() >= 2 && idle, .onPressed = [this, sketch] { save(sketch); },
                     .primary = true, .busy = sketch.saving, .name = "track_draw.done"});
  grid_ = new DrawPanelButtonGrid(std::move(buttons), this);
  column->addWidget(grid_);
}

// The coroutine lambda captures nothing and takes its data as parameters, which are copied into
// the coroutine frame. Captures would live in the temporary closure and be gone after the first
// wait.
void TrackDrawPanel::save(const TrackSketch& before) {
  // The overlay outlives this panel, which is rebuilt as the sketch changes.
  platform::runDetached([](QPointer<QWidget> overlay, TrackSketch before) -> QCoro::Task<> {
    if (!overlay) co_return;
    const std::string title = selectionText(overlay, "trk_draw_default_title").toStdString();
    const std::string source = selectionText(overlay, "trk_source_drawn").toStdString();
    std::optional<user_data::Track> track;
    // The task runs detached, with no caller to receive an exception, so a failure is turned into
    // a message here.
    try {
      auto saving = TrackSketcher::instance().save(title, source);
      track = co_await std::move(saving);
    } catch (const std::exception& error) {
      if (overlay) common::showSnackMessage(overlay, QString::fromStdString(error.what()));
      co_return;
    }
    // The overlay may have been destroyed during the save; the saved track stays, but there is
    // nowhere left to show a message and the camera is not moved.
    if (!overlay) co_return;
    if (!track) {
      common::showSnackMessage(overlay, selectionText(overlay, "trk_draw_need_two_points"));
      co_return;
    }
    common::showSnackMessage(overlay, selectionText(overlay, "trk_draw_saved", {{"name", track->title}}));
    // The camera goes to the last point of the copy taken before saving. The size check also
    // guards back(), which must not be called on an empty list.
    if (before.points.size() >= 2) {
      homeMapCamera().moveCamera({.target = before.points.back().position, .animate = true});
    }
  }(QPointer<QWidget>(parentWidget()), before));
}

void TrackDrawPanel::paintEvent(QPaintEvent*) {
  const auto& c = colours();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath surface;
  // The shape reaches 20 units below the widget, where it is cut off, so only the upper corners
  // look rounded.
  surface.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, 20), 20, 20);
  painter.fillPath(surface, withAlpha(c.surface, 0.96));
  painter.setPen(Qt::NoPen);
  painter.setBrush(withAlpha(c.dimText, 0.4));
  painter.drawRoundedRect(QRectF(width() / 2.0 - 20, 9, 40, 4), 2, 2);
}

TrackDrawOverlay::TrackDrawOverlay(QWidget* parent) : QWidget(parent) {
  setObjectName("track_draw.overlay");
  // The crosshair sits beside the overlay, not in it, so that the overlay can
  // take input only over its panel while the crosshair lets every tap through.
  crosshair_ = new DrawCrosshair(parent);
  sketcherListener_ = TrackSketcher::instance().addListener([this] { rebuild(); });
  // The add and move buttons follow whether the map has a centre.
  cameraListener_ = homeMapModelChanges().addListener([this] {
    const bool known = homeMapCamera().currentCameraTarget().has_value();
    if (known != targetKnown_) rebuild();
  });
  // Builds the first state directly, without waiting for a listener to report a change.
  rebuild();
}

// The crosshair is a child of the overlay's parent, so Qt would not delete it along with the
// overlay.
TrackDrawOverlay::~TrackDrawOverlay() { delete crosshair_; }

void TrackDrawOverlay::rebuild() {
  const std::optional<TrackSketch>& sketch = TrackSketcher::instance().sketch();
  // Recorded together with the rebuild, so that the camera listener compares against the state the
  // current buttons were built for.
  targetKnown_ = homeMapCamera().currentCameraTarget().has_value();
  if (panel_ != nullptr) {
    // The old panel is hidden at once but deleted later, as this may run from inside one of its
    // buttons' press handlers; deleting it here would destroy that button while its code is still
    // running.
    panel_->hide();
    panel_->deleteLater();
    panel_ = nullptr;
  }
  if (!sketch) {
    hide();
    if (crosshair_ != nullptr) crosshair_->hide();
    return;
  }
  panel_ = new TrackDrawPanel(*sketch, this);
  panel_->show();
  show();
  if (crosshair_ != nullptr) crosshair_->show();
  // A new panel has no geometry yet, and show() brings no resize event if the overlay keeps its
  // size, so it is placed explicitly.
  place();
}

void TrackDrawOverlay::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place();
}

void TrackDrawOverlay::place() {
  if (crosshair_ == nullptr) return;
  // geometry() is in the parent's coordinates, which is what the crosshair needs as a sibling of
  // the overlay; rect() would be off whenever the overlay is not at the parent's origin.
  crosshair_->move(geometry().center() - QPoint(crosshair_->width() / 2, crosshair_->height() / 2));
  crosshair_->raise();
  if (panel_ == nullptr) return;
  // The panel is centred at the bottom and at most 640 wide: an overlay 1000 wide puts its left
  // edge at 180.
  const int panelWidth = std::min(width(), kPanelMaxWidth);
  // The wrapped hint and the button rows change height with the width, so the height is asked for
  // the final width and not taken from the size hint.
  const int panelHeight = panel_->layout()->hasHeightForWidth() ? panel_->layout()->totalHeightForWidth(panelWidth)
                                                                 : panel_->sizeHint().height();
  panel_->setGeometry((width() - panelWidth) / 2, height() - panelHeight, panelWidth, panelHeight);
  // The mask limits painting and mouse input to the panel, leaving the rest of the map reachable.
  // It has to be set again whenever the panel's geometry changes, or it would cut off the new
  // panel.
  setMask(QRegion(panel_->geometry()));
}

}  // namespace orvane::map
