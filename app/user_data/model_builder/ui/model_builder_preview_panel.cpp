#include "user_data/model_builder/ui/model_builder_preview_panel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "common/geo/map_datum.h"
#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_messages.h"
#include "l10n/generated/viviz_messages.h"
#include "map/engines/providers/provider_credentials_store.h"
#include "platform/ui/theme.h"
#include "user_data/model_builder/ui/model_orbit_preview.h"
#include "user_data/model_builder/ui/model_satellite_preview.h"
#include "user_data/model_builder/ui/preview_mesh.h"
#include "user_data/model_builder/ui/satellite_mosaic_loader.h"

namespace orvane::user_data {
namespace {

using geodata::ViewfinderSatelliteSource;

QString sourceName(ViewfinderSatelliteSource source) {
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

}  // namespace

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
  setFixedHeight(190 + 10 + 4);
  setContentsMargins(12, 10, 12, 4);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(12, 10, 12, 4);
  body_ = new QWidget(this);
  outer->addWidget(body_);
  stack_ = new QStackedLayout(body_);
  orbit_ = new ModelOrbitPreview(body_);
  stack_->addWidget(orbit_);
  chips_ = new QWidget(this);
  chips_->setObjectName("previewViewChips");
  chipRow_ = new QHBoxLayout(chips_);
  chipRow_->setContentsMargins(0, 0, 0, 0);
  chipRow_->setSpacing(6);
  rebuildChips();
}

void ModelBuilderPreviewPanel::setInputs(const std::string& text, common::GeoPoint location,
                                         std::optional<LineRange> range, std::optional<std::string> selectedName,
                                         std::function<void()> clearSelection) {
  if (hasLocation_ && (location.latitude != location_.latitude || location.longitude != location_.longitude)) {
    source_ = defaultViewfinderSatelliteSource();
  }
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
  if (std::find(sources.begin(), sources.end(), source_) == sources.end()) source_ = sources.front();
  if (mapMode_) {
    if (satellite_ == nullptr) {
      satellite_ = new ModelSatellitePreview(location_, readPreviewMesh(text_), source_, body_);
      stack_->addWidget(satellite_);
    } else {
      satellite_->setInputs(location_, readPreviewMesh(text_), source_);
    }
    stack_->setCurrentWidget(satellite_);
  } else {
    stack_->setCurrentWidget(orbit_);
  }
  rebuildChips();
  update();
}

void ModelBuilderPreviewPanel::rebuildChips() {
  if (common::LocalizationScope::nearest(this) == nullptr) return;
  // A chip may be the sender of the click that rebuilds them: later.
  while (auto* item = chipRow_->takeAt(0)) {
    if (auto* widget = item->widget()) {
      widget->hide();
      widget->deleteLater();
    }
    delete item;
  }
  const auto messages = common::appMessagesOf(this);
  const auto cards = common::appLocalizationsOf(this);
  const auto& colors = platform::ui::Theme::of(this).colors();
  const auto chip = [&](const QString& label, bool current, const char* name, std::function<void()> action) {
    auto* button = new QPushButton(label, chips_);
    button->setObjectName(name);
    button->setCheckable(true);
    button->setChecked(current);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:%2;border:1px solid %3;border-radius:11px;"
                                         "padding:2px 10px;}QPushButton:checked{background:%4;color:%5;}")
                              .arg(colors.surface.name(), colors.text.name(), colors.border.name(),
                                   colors.accent.name(), colors.accentInk.name()));
    connect(button, &QPushButton::clicked, this, [action = std::move(action)] { action(); });
    chipRow_->addWidget(button);
    button->show();  // now, so that the row's height counts it
  };
  const QString threeD = QString::fromStdString(l10n::viviz::Messages(*messages).mbView3d());
  chip(threeD, !mapMode_, "previewChip3d", [this] { chooseOrbit(); });
  if (mapMode_ && hasLocation_ && common::isInChina(location_)) {
    for (const auto source : satelliteSourcesForPreview(location_)) {
      chip(sourceName(source), source == source_, "previewChipSource", [this, source] { chooseSource(source); });
    }
  } else {
    chip(QString::fromStdString(l10n::cards::Messages(*cards).textMap()), mapMode_, "previewChipMap",
         [this] { chooseMap(); });
  }
  chipRow_->addStretch();
  chipRow_->activate();
  chips_->setGeometry(12 + 6, 10 + 6, std::max(0, width() - 24 - 12), chips_->sizeHint().height());
  chips_->raise();
}

void ModelBuilderPreviewPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  chips_->setGeometry(12 + 6, 10 + 6, std::max(0, width() - 24 - 12), chips_->sizeHint().height());
  // Corners rounded 12 and clipped.
  QPainterPath path;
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
  painter.drawRoundedRect(QRectF(body_->geometry()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

}  // namespace orvane::user_data
