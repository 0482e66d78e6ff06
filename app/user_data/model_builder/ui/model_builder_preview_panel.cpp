/*
 * Shows a model in a preview card, either in an orbit view or over satellite imagery, with chips
 * at the top left to switch. setInputs() and the choose methods update the stored text, location,
 * mode and source and then call rebuild(), which brings the view stack into line with them and
 * remakes the chips. A click on a chip leads back to a choose method. The orbit view lives as long
 * as the panel, while the imagery view exists only in map mode.
 */
#include "user_data/model_builder/ui/model_builder_preview_panel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "common/geo/map_datum.h"
#include "common/l10n/message_lookup.h"
#include "geodata/imagery/terrain_imagery_sources.h"
#include "l10n/generated/cards_messages.h"
#include "l10n/generated/viviz_messages.h"
#include "map/engines/providers/provider_credentials_store.h"
#include "platform/core/async.h"
#include "platform/ui/theme.h"
#include "user_data/model_builder/ui/builder_widgets.h"
#include "user_data/model_builder/ui/imagery_footprint_view.h"
#include "user_data/model_builder/ui/imagery_mosaic_loader.h"
#include "user_data/model_builder/ui/model_orbit_preview.h"
#include "user_data/model_builder/ui/preview_mesh.h"

namespace orvane::user_data {
namespace {

using geodata::ViewfinderSatelliteSource;

// Used both for the layout's margins and for placing the chips, which lie outside the layout, so
// that chips and card stay aligned.
constexpr int kCardMargin = 12;
constexpr int kCardTop = 10;
constexpr int kChipInset = 6;

}  // namespace

std::string previewSourceLabel(ViewfinderSatelliteSource source) {
  // There is no default case, so a compiler can warn about an enumerator without a label. A value
  // that matches no case gets the empty text below.
  switch (source) {
    case ViewfinderSatelliteSource::googleOfficial:
    case ViewfinderSatelliteSource::googleChina: return "Google";
    case ViewfinderSatelliteSource::amapSatellite: return "AMap";
    case ViewfinderSatelliteSource::tencentSatellite: return "Tencent";
    case ViewfinderSatelliteSource::tiandituSatellite: return "Tianditu";
    case ViewfinderSatelliteSource::geovisSatellite: return "Geovis";
  }
  return {};
}

// The default source comes first, and chooseMap() and the fallback in rebuild() rely on that with
// front(); the list is never empty. In China two more follow, or four when both provider keys are
// active. The keys are asked at each call, so a change shows at the next rebuild().
std::vector<ViewfinderSatelliteSource> satelliteSourcesForPreview(const common::GeoPoint& location) {
  std::vector<ViewfinderSatelliteSource> sources = {defaultViewfinderSatelliteSource()};
  if (!common::isInChina(location)) return sources;
  sources.push_back(ViewfinderSatelliteSource::amapSatellite);
  sources.push_back(ViewfinderSatelliteSource::tencentSatellite);
  const auto& keys = map::ProviderCredentialsStore::instance();
  if (keys.isProviderKeyActive("tianditu")) sources.push_back(ViewfinderSatelliteSource::tiandituSatellite);
  if (keys.isProviderKeyActive("geovisearth")) sources.push_back(ViewfinderSatelliteSource::geovisSatellite);
  return sources;
}

ModelBuilderPreviewPanel::ModelBuilderPreviewPanel(QWidget* parent)
    : QWidget(parent), source_(defaultViewfinderSatelliteSource()) {
  setObjectName("modelBuilderPreviewPanel");
  // This leaves 190 px for the card: 204 in all, less the layout's margins of 10 above and 4
  // below.
  setFixedHeight(190 + kCardTop + 4);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(kCardMargin, kCardTop, kCardMargin, 4);
  body_ = new QWidget(this);
  outer->addWidget(body_);
  stack_ = new QStackedLayout(body_);
  orbit_ = new ModelOrbitPreview(body_);
  stack_->addWidget(orbit_);
  // The chips scroll sideways inside a rounded box at the card's top left.
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName("previewModeChips");
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Off, so the row keeps the size that adjustSize() gives it in rebuildChips() instead of being
  // fitted to the viewport.
  scroll->setWidgetResizable(false);
  chipBox_ = scroll;
  chips_ = new QWidget;
  chips_->setObjectName("previewViewChips");
  chipRow_ = new QHBoxLayout(chips_);
  chipRow_->setContentsMargins(3, 3, 3, 3);
  chipRow_->setSpacing(2);
  // Takes ownership of chips_, which was made without a parent.
  scroll->setWidget(chips_);
  rebuildChips();
  // Sources behind a provider key appear once the keys are known.
  const std::weak_ptr<int> alive = alive_;
  // Panel and token are parameters because these are copied into the coroutine, whereas a lambda's
  // captures would be gone after the first suspension. The panel may be deleted while the keys
  // load, so self is used only if the token still lives.
  platform::runDetached([](ModelBuilderPreviewPanel* self, std::weak_ptr<int> shown) -> QCoro::Task<> {
    co_await map::ProviderCredentialsStore::instance().load();
    if (!shown.expired()) self->rebuild();
  }(this, alive));
}

// The orbit view is updated in map mode too, so that it is current when the user switches back;
// the imagery view gets its data through rebuild().
void ModelBuilderPreviewPanel::setInputs(const std::string& text, common::GeoPoint location,
                                         std::optional<LineRange> range, std::optional<std::string> selectedName,
                                         std::function<void()> clearSelection) {
  text_ = text;
  location_ = location;
  hasLocation_ = true;
  orbit_->setModel(text, range);
  orbit_->setSelection(std::move(selectedName), std::move(clearSelection));
  rebuild();
}

void ModelBuilderPreviewPanel::chooseOrbit() {
  mapMode_ = false;
  rebuild();
}

void ModelBuilderPreviewPanel::chooseMap() {
  mapMode_ = true;
  // Starts with the default source each time; one chosen earlier is not remembered.
  source_ = satelliteSourcesForPreview(location_).front();
  rebuild();
}

void ModelBuilderPreviewPanel::chooseSource(ViewfinderSatelliteSource source) {
  mapMode_ = true;
  source_ = source;
  rebuild();
}

void ModelBuilderPreviewPanel::rebuild() {
  const auto sources = satelliteSourcesForPreview(location_);
  // The chosen source can drop out of the list, for example when AMap is selected and the location
  // moves out of China. This must be settled before source_ is passed on below.
  if (std::find(sources.begin(), sources.end(), source_) == sources.end()) source_ = sources.front();
  if (mapMode_) {
    // Read only for the map, and again at each rebuild() there, as text_ may have changed.
    auto mesh = std::make_shared<const common::MeshModel>(readPreviewMesh(text_));
    if (satellite_ == nullptr) {
      satellite_ = new ImageryFootprintView(location_, std::move(mesh), geodata::terrainImageryFor(source_), body_);
      stack_->addWidget(satellite_);
    } else {
      satellite_->setInputs(location_, std::move(mesh), geodata::terrainImageryFor(source_));
    }
    stack_->setCurrentWidget(satellite_);
  } else {
    // Switching first hides the imagery view, so it does not stay visible in body_ once it is out
    // of the stack.
    stack_->setCurrentWidget(orbit_);
    // Leaving the map ends the imagery view and its loads.
    if (satellite_ != nullptr) {
      stack_->removeWidget(satellite_);
      satellite_->stop();
      satellite_->deleteLater();
      // Null makes the next switch to the map create a fresh view.
      satellite_ = nullptr;
    }
  }
  rebuildChips();
  update();
}

void ModelBuilderPreviewPanel::rebuildChips() {
  // Without a scope there are no messages for the labels; the chips stay as they are until a later
  // call finds one.
  if (common::LocalizationScope::nearest(this) == nullptr) return;
  // A chip may be the sender of the click that rebuilds them: later.
  while (auto* item = chipRow_->takeAt(0)) {
    // takeAt() hands over the item, but the button stays a child of chips_; hiding it takes it out
    // of sight until it is deleted.
    if (auto* widget = item->widget()) {
      widget->hide();
      widget->deleteLater();
    }
    delete item;
  }
  const auto messages = common::appMessagesOf(this);
  const auto cards = common::appLocalizationsOf(this);
  const auto& colors = platform::ui::Theme::of(this).colors();
  chipBox_->setStyleSheet(QStringLiteral("#previewModeChips{background:%1;border-radius:10px;}"
                                         "#previewViewChips{background:transparent;}")
                              .arg(withAlpha(colors.surface, 0.9).name(QColor::HexArgb)));
  const auto chip = [&](const QString& label, bool selected, const char* name, std::function<void()> action) {
    auto* button = new QPushButton(label, chips_);
    button->setObjectName(name);
    button->setCheckable(true);
    // A click flips a checkable button by itself; setting the state from the caller's values keeps
    // a selected chip selected when it is clicked again.
    button->setChecked(selected);
    button->setCursor(Qt::PointingHandCursor);
    QFont font = button->font();
    font.setPixelSize(11);
    font.setWeight(QFont::Bold);
    button->setFont(font);
    button->setStyleSheet(QStringLiteral("QPushButton{background:transparent;color:%1;border:none;border-radius:8px;"
                                         "padding:3px 10px;}QPushButton:checked{background:%2;color:%3;}")
                              .arg(colors.dimText.name(), colors.accent.name(), colors.accentInk.name()));
    connect(button, &QPushButton::clicked, this, [action = std::move(action)] { action(); });
    chipRow_->addWidget(button);
    button->show();  // now, so that the row's size counts it
  };
  const QString threeD = QString::fromStdString(l10n::viviz::Messages(*messages).mbView3d());
  // On the map in China one chip per source replaces the single map chip: without provider keys
  // that makes four chips, 3D and three sources. Until setInputs() has given a location, the short
  // row is used.
  if (mapMode_ && hasLocation_ && common::isInChina(location_)) {
    chip(threeD, false, "previewChip3d", [this] { chooseOrbit(); });
    for (const auto source : satelliteSourcesForPreview(location_)) {
      chip(QString::fromStdString(previewSourceLabel(source)), source == source_, "previewChipSource",
           [this, source] { chooseSource(source); });
    }
  } else {
    chip(threeD, !mapMode_, "previewChip3d", [this] { chooseOrbit(); });
    chip(QString::fromStdString(l10n::cards::Messages(*cards).textMap()), mapMode_, "previewChipMap",
         [this] { chooseMap(); });
  }
  // The layout must count the new buttons before the row takes its size, and the box is cut to
  // that size last.
  chipRow_->activate();
  chips_->adjustSize();
  placeChips();
}

void ModelBuilderPreviewPanel::placeChips() {
  // Margin and inset take 36 px, so a panel of 360 leaves 324: a row of 400 is shown 324 wide and
  // scrolls, one of 200 keeps its 200. The floor of 0 covers a panel narrower than 36.
  const int available = std::max(0, width() - 2 * kCardMargin - 2 * kChipInset);
  const QSize wanted = chips_->sizeHint();
  chipBox_->setGeometry(kCardMargin + kChipInset, kCardTop + kChipInset, std::min(available, wanted.width()),
                        wanted.height());
  // The box overlaps its sibling body_ and must lie above it to be seen and clicked.
  chipBox_->raise();
}

void ModelBuilderPreviewPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeChips();
  // Corners rounded 12 and clipped.
  QPainterPath path;
  // A mask does not follow the widget's size, so it is made anew at each resize. It clips the
  // views inside body_ too.
  path.addRoundedRect(QRectF(0, 0, body_->width(), body_->height()), 12, 12);
  body_->setMask(QRegion(path.toFillPolygon().toPolygon()));
}

void ModelBuilderPreviewPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& colors = platform::ui::Theme::of(this).colors();
  // The page background blended 12% toward black, with a thin border.
  const QColor background = colors.background;
  const QColor box(static_cast<int>(background.red() * 0.88), static_cast<int>(background.green() * 0.88),
                   static_cast<int>(background.blue() * 0.88));
  painter.setBrush(box);
  painter.setPen(QPen(colors.border, 1));
  // Half a pixel inwards puts the 1 px pen on pixel centres, so the border stays sharp. The radius
  // has to match the mask in resizeEvent().
  painter.drawRoundedRect(QRectF(body_->geometry()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

}  // namespace orvane::user_data
