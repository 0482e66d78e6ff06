/*
 * Builds the card that presents a selection: a header with title, coordinates and actions, and
 * beside it a body, by default the ground elevation. SelectionPanel turns its Content into a fresh
 * SelectionPanelHeader and body on each rebuild, which a change of the display settings or the
 * language sets off. PointElevationRow uses the same header class and replaces its header when its
 * loading state or value changes. Its lookups run as detached coroutines, and a shared generation
 * counter decides which reply still counts.
 */
#include "map/selection/ui/selection_panel.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/format/coordinate_formatters.h"
#include "common/format/length_formatters.h"
#include "common/geo/geodesy.h"
#include "common/settings/display_settings.h"
#include "common/widgets/controls/loading_spinner.h"
#include "geodata/map_apps/map_app_opener.h"
#include "map/selection/ports.h"
#include "map/selection/ui/selection_messages.h"
#include "map/selection/ui/selection_text_styles.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::map {

namespace {

using platform::ui::Theme;

constexpr int kBadgeSize = 34;
constexpr int kActionSize = 26;
constexpr double kReloadMetres = 5;

// Catches std::exception, so a missing provider and an unknown key both end in the English text.
QString textOr(const QObject* context, std::string_view key, const char* english) {
  try {
    return selectionText(context, key);
  } catch (const std::exception&) {
    return QString::fromUtf8(english);
  }
}

QString formattedPoint(const common::GeoPoint& point) {
  return QString::fromStdString(common::formatCoordinatePair(point.latitude, point.longitude, 6));
}

QString colourCss(const QColor& colour) { return colour.name(QColor::HexArgb); }

// The round tinted badge at the start of a header.
class HeaderBadge : public QWidget {
 public:
  // Takes over `leading` as a child and places it by hand, which works because the badge has a
  // fixed size: 34 less 5 on both sides leaves a 24 by 24 square.
  HeaderBadge(std::string icon, QColor accent, bool emphasised, QWidget* leading, QWidget* parent)
      : QWidget(parent), icon_(std::move(icon)), accent_(std::move(accent)), emphasised_(emphasised) {
    setFixedSize(kBadgeSize, kBadgeSize);
    if (leading != nullptr) {
      leading->setParent(this);
      leading->setGeometry(rect().adjusted(5, 5, -5, -5));
      hasLeading_ = true;
    }
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor tint = accent_;
    tint.setAlphaF(emphasised_ ? 0.28 : 0.16);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint);
    painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    if (!hasLeading_ && platform::ui::materialIconCodepoint(icon_)) {
      platform::ui::paintMaterialIcon(painter, QRectF(rect()), icon_, accent_, 20);
    }
  }

 private:
  std::string icon_;
  QColor accent_;
  bool emphasised_;
  bool hasLeading_ = false;
};

// The arguments are taken by value, so the coroutine keeps its own share of the counter and can
// read it after the row is gone. Without a lookup service nothing is awaited and `store` gets an
// empty value.
QCoro::Task<> loadElevation(QPointer<PointElevationRow> row, std::shared_ptr<int> generation, int request,
                            common::GeoPoint point, std::function<void(std::optional<double>)> store) {
  std::optional<double> elevation;
  if (const auto& lookup = selectionPanelServicesPort.get().lookupElevation) elevation = co_await lookup(point);
  // If request 1 is still pending when request 2 starts, the counter reads 2 and the late reply 1
  // is dropped. This check also lets `store` use the row without testing it again.
  if (!row || *generation != request) co_return;
  store(elevation);
}

}  // namespace

QColor markerIconAccent(int code) {
  if (const auto& colour = selectionPanelServicesPort.get().markerIconColor) {
    // Forces the alpha byte to opaque: 0x3366CC becomes 0xFF3366CC.
    return QColor::fromRgb(static_cast<QRgb>(0xFF000000u | colour(code)));
  }
  return QColor(102, 102, 102);
}

// ---- SelectionPanelHeader ----

SelectionPanelHeader::SelectionPanelHeader(Content content, QWidget* parent)
    : QWidget(parent), content_(std::move(content)) {
  setObjectName(QStringLiteral("selection_panel_header"));
  if (content_.onTap) setCursor(Qt::PointingHandCursor);
  const auto& colors = Theme::of(this).colors();
  const QColor accent = content_.accentColor.value_or(colors.accent);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(8, 6, 8, 6);
  row->setSpacing(8);
  if (!content_.noBadge) {
    // The view factories run once, here in the constructor, and may return null. A null leading
    // view brings back the icon; a null accessory or trailing view is left out.
    QWidget* leading = content_.leading ? content_.leading() : nullptr;
    row->addWidget(new HeaderBadge(content_.icon, accent, content_.emphasised, leading, this), 0, Qt::AlignVCenter);
  }
  auto* column = new QVBoxLayout();
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* titleLine = new QHBoxLayout();
  titleLine->setContentsMargins(0, 0, 0, 0);
  titleLine->setSpacing(4);
  title_ = new QLabel(content_.title, this);
  title_->setObjectName(QStringLiteral("selection_panel_title"));
  title_->setFont(selectionCaptionFont(this));
  title_->setStyleSheet(QStringLiteral("color: %1;").arg(colourCss(selectionCaptionColor(this))));
  title_->setWordWrap(true);
  title_->setMinimumHeight(selectionCaptionLineHeight(this));
  titleLine->addWidget(title_, 1);
  if (content_.titleAccessory) {
    if (QWidget* accessory = content_.titleAccessory()) titleLine->addWidget(accessory);
  }
  for (const PanelAction& action : content_.actions) {
    auto* button = new QToolButton(this);
    button->setAutoRaise(true);
    button->setFixedSize(kActionSize, kActionSize);
    button->setToolTip(action.tooltip);
    button->setCursor(Qt::PointingHandCursor);
    if (action.iconView) {
      // With iconView set the icon name is not used, even if the factory returns null; the button
      // then stays blank.
      if (QWidget* view = action.iconView()) {
        auto* layout = new QHBoxLayout(button);
        layout->setContentsMargins(3, 3, 3, 3);
        layout->addWidget(view);
      }
    } else {
      button->setIcon(platform::ui::materialQIcon(action.icon, colors.dimText, 18));
      button->setIconSize(QSize(18, 18));
    }
    const auto run = action.action;
    connect(button, &QToolButton::clicked, button, [run, button] {
      if (run) run(button);
    });
    actionButtons_.push_back(button);
    titleLine->addWidget(button, 0, Qt::AlignRight | Qt::AlignVCenter);
  }
  column->addLayout(titleLine);
  auto* subtitleLine = new QHBoxLayout();
  subtitleLine->setContentsMargins(0, 0, 0, 0);
  subtitleLine->setSpacing(6);
  subtitle_ = new QLabel(content_.subtitle, this);
  subtitle_->setObjectName(QStringLiteral("selection_panel_subtitle"));
  subtitle_->setFont(selectionValueFont(this, content_.emphasised));
  subtitle_->setStyleSheet(QStringLiteral("color: %1;").arg(colourCss(selectionValueColor(this))));
  subtitle_->setWordWrap(true);
  subtitleLine->addWidget(subtitle_, 1);
  if (content_.trailing) {
    if (QWidget* trailing = content_.trailing()) subtitleLine->addWidget(trailing, 0, Qt::AlignVCenter);
  }
  column->addLayout(subtitleLine);
  row->addLayout(column, 1);
}

// Acts on release, and only inside the header, so dragging off it cancels the tap. The labels
// leave plain clicks unhandled and Qt passes them up to here, whereas an action button consumes
// its own click.
void SelectionPanelHeader::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && content_.onTap) {
    content_.onTap();
  }
}

// Paints nothing, so the panel's card shows through between the labels.
void SelectionPanelHeader::paintEvent(QPaintEvent*) {}

// ---- PointElevationRow ----

PointElevationRow::PointElevationRow(common::GeoPoint point, QWidget* parent) : QWidget(parent), point_(point) {
  setObjectName(QStringLiteral("point_elevation_row"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  load();
  rebuildHeader();
}

// Outdates a request still in flight; the counter itself lives on in the coroutine's copy of the
// pointer.
PointElevationRow::~PointElevationRow() { ++*generation_; }

// Measures from the point last loaded, not from the previous one, so small steps add up: with
// steps of 3 m in one direction the first is skipped (3 < 5) and the second loads (6 >= 5). Until
// the first reply arrives there is no loaded point, and each call starts a new lookup.
void PointElevationRow::setPoint(common::GeoPoint point) {
  point_ = point;
  if (!loadedPoint_ || common::distanceBetween(*loadedPoint_, point) >= kReloadMetres) load();
}

void PointElevationRow::load() {
  const int request = ++*generation_;
  // Only a row without a value shows the loading state; otherwise the old elevation stays on
  // screen until the reply replaces it.
  if (!elevation_ && !loading_) {
    loading_ = true;
    rebuildHeader();
  }
  QPointer<PointElevationRow> self(this);
  const common::GeoPoint point = point_;
  // A QCoro task starts running at once, so without a lookup service the callback finishes inside
  // this call. loading_ has to be set before it, or it would stay true.
  platform::runDetached(loadElevation(self, generation_, request, point, [self, point](std::optional<double> value) {
    self->elevation_ = value;
    self->loading_ = false;
    // Set for an empty reply too, so a point without an elevation is not asked for again until it
    // has moved far enough.
    self->loadedPoint_ = point;
    self->rebuildHeader();
  }));
}

// The cases are tried in order: a pending load, a value, then the reason for its absence. Without
// a network check the device counts as online and the text says unavailable; the dash is left for
// a known offline state.
QString PointElevationRow::subtitleText() const {
  if (loading_) return textOr(this, "calx_loading", "Loading…");
  if (elevation_) return QString::fromStdString(common::formatHeightPrecise(*elevation_));
  const auto& online = selectionPanelServicesPort.get().networkOnline;
  if (!online || online()) return textOr(this, "hmap_elevation_unavailable", "Elevation unavailable");
  return QStringLiteral("—");
}

void PointElevationRow::rebuildHeader() {
  if (layout() == nullptr) return;
  // Deleted at once, and Qt takes it out of the layout, so this method must not run from inside
  // one of the header's own event handlers.
  delete header_;
  const bool loading = loading_;
  QPointer<PointElevationRow> self(this);
  header_ = new SelectionPanelHeader(
      {.icon = "terrain",
       .title = textOr(this, "text_elevation", "Elevation"),
       .subtitle = subtitleText(),
       .onTap =
           [self] {
             if (self) showElevationComparison(self, self->point_);
           },
       .trailing =
           [loading]() -> QWidget* {
         if (loading) return new common::LoadingSpinner(14, 2);
         auto* chevron = new QLabel();
         chevron->setPixmap(platform::ui::materialIconPixmap("chevron_right", QColor(160, 160, 160), 18));
         return chevron;
       },
       .emphasised = true,
       .noBadge = true},
      this);
  layout()->addWidget(header_);
}

// ---- SelectionPanel ----

SelectionPanel::SelectionPanel(Content content, QWidget* parent) : QWidget(parent), content_(std::move(content)) {
  setObjectName(content_.identifier ? QString::fromStdString(*content_.identifier) : QStringLiteral("selection_panel"));
  row_ = new QHBoxLayout(this);
  row_->setContentsMargins(4, 4, 4, 4);
  row_->setSpacing(0);
  // The subtitle follows the coordinate format of the display settings.
  settingsListener_ = common::DisplaySettings::instance().addListener([this] { rebuild(); });
  Theme::repaintOnChange(this);
  rebuild();
}

// Starts over from content_ and calls its factories again, so each must return a new view on every
// call: the former one is already due for deletion. A default elevation row is new as well and
// starts its lookup afresh.
void SelectionPanel::rebuild() {
  while (QLayoutItem* item = row_->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      // Hidden now but deleted from the event loop, so a rebuild set off inside a child's handler
      // does not destroy that child while it runs.
      widget->hide();
      widget->deleteLater();
    }
    delete item;
  }
  const auto& colors = Theme::of(this).colors();
  std::optional<QColor> accent = content_.accentColor;
  // An explicit accent wins, then the marker code's colour; with neither, the header takes the
  // theme accent.
  if (!accent && content_.markerIconCode) accent = markerIconAccent(*content_.markerIconCode);
  std::function<QWidget*()> leading = content_.leading;
  if (!leading && content_.markerIconCode) {
    // Until a marker icon image is at hand the badge shows the code's colour.
    const QColor disc = markerIconAccent(*content_.markerIconCode);
    leading = [disc]() -> QWidget* {
      auto* dot = new QLabel();
      QPixmap pixmap(16, 16);
      pixmap.fill(Qt::transparent);
      QPainter painter(&pixmap);
      painter.setRenderHint(QPainter::Antialiasing);
      painter.setPen(Qt::NoPen);
      painter.setBrush(disc);
      painter.drawEllipse(QRectF(2, 2, 12, 12));
      painter.end();
      dot->setPixmap(pixmap);
      dot->setAlignment(Qt::AlignCenter);
      return dot;
    };
  }
  std::vector<PanelAction> actions;
  // The extra action comes first and moves the others along: copy is button 0 without it and
  // button 1 with it.
  if (content_.extraAction) actions.push_back(*content_.extraAction);
  QPointer<SelectionPanel> self(this);
  actions.push_back({.icon = "content_copy",
                     .action =
                         [self](QWidget* button) {
                           if (self) self->copy(button);
                         },
                     .tooltip = textOr(this, "hmap_copy_coordinates", "Copy coordinates")});
  actions.push_back({.icon = "near_me_outlined",
                     .action =
                         [self](QWidget*) {
                           // The desktop's maps application is the browser's
                           // map search, which takes the point alone.
                           if (self) geodata::openPlaceInMapApp(self->content_.point);
                         },
                     .tooltip = textOr(this, "hmap_open_in_maps", "Open in maps")});
  header_ = new SelectionPanelHeader(
      {.icon = content_.icon,
       .leading = leading,
       .accentColor = accent,
       .title = content_.title.value_or(textOr(this, "hmap_selected_point", "Selected point")),
       .subtitle = formattedPoint(content_.point),
       .onTap =
           [self] {
             if (self) showCoordinateFormatChooser(self, self->content_.point);
           },
       .actions = std::move(actions),
       .titleAccessory = content_.titleAccessory},
      this);
  auto* divider = new QFrame(this);
  divider->setFrameShape(QFrame::VLine);
  divider->setFixedWidth(1);
  divider->setStyleSheet(QStringLiteral("color: %1; background: %1;").arg(colourCss(colors.border)));
  if (content_.body) {
    body_ = content_.body();
    if (body_ != nullptr) body_->setParent(this);
  } else {
    body_ = new PointElevationRow(content_.point, this);
  }
  // At natural width the header takes the spare room and the body keeps its hinted width.
  // Otherwise the stretch of 2 to 1 gives the header about two thirds, so 600 px split into
  // roughly 400 and 200.
  const bool natural = !content_.body || content_.bodyAtNaturalWidth;
  row_->addWidget(header_, natural ? 1 : 2);
  row_->addWidget(divider);
  if (body_ != nullptr) row_->addWidget(body_, natural ? 0 : 1);
  setMinimumHeight(selectionRowHeight(this));
}

// Without a name, or with one made of blanks only, there is nothing to choose and the coordinates
// are copied directly; otherwise a menu offers both.
void SelectionPanel::copy(QWidget* button) {
  const QString coordinates = formattedPoint(content_.point);
  const QString name = content_.copyName ? content_.copyName->trimmed() : QString();
  if (name.isEmpty()) {
    QApplication::clipboard()->setText(coordinates);
    return;
  }
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  QAction* coordinatesEntry = menu->addAction(platform::ui::materialQIcon("explore_outlined", Qt::gray, 18),
                                              textOr(this, "hmap_copy_coordinates", "Copy coordinates") +
                                                  QStringLiteral("\n") + coordinates);
  QAction* nameEntry = menu->addAction(platform::ui::materialQIcon("title", Qt::gray, 18),
                                       textOr(this, "hmap_copy_name", "Copy name") + QStringLiteral("\n") + name);
  coordinatesEntry->setObjectName(QStringLiteral("coordinates"));
  nameEntry->setObjectName(QStringLiteral("name"));
  QPointer<SelectionPanel> self(this);
  // popup() returns at once, so the handler holds its own copies of both texts. nameEntry is
  // compared, not dereferenced.
  connect(menu, &QMenu::triggered, this, [self, nameEntry, name, coordinates](QAction* chosen) {
    if (!self) return;
    QApplication::clipboard()->setText(chosen == nameEntry ? name : coordinates);
  });
  menu->popup(button != nullptr ? button->mapToGlobal(QPoint(0, button->height())) : QCursor::pos());
}

QSize SelectionPanel::minimumSizeHint() const {
  QSize hint = QWidget::minimumSizeHint();
  hint.setHeight(std::max(hint.height(), selectionRowHeight(this)));
  return hint;
}

void SelectionPanel::paintEvent(QPaintEvent*) {
  const auto& colors = Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath card;
  // The inset of half a pixel puts the 1 px outline on whole pixels and keeps it from being cut at
  // the widget's edge.
  card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
  QColor fill = colors.surfaceAlt;
  fill.setAlphaF(0.78);
  painter.fillPath(card, fill);
  painter.setPen(QPen(colors.border, 1));
  painter.drawPath(card);
}

void SelectionPanel::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The texts are looked up while building, so a new language needs a rebuild.
  if (event->type() == QEvent::LanguageChange) rebuild();
}

}  // namespace orvane::map
