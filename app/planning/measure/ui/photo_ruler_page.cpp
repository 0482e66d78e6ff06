#include "planning/measure/ui/photo_ruler_page.h"

#include <QDateTime>
#include <QPointer>
#include <QVBoxLayout>
#include <cmath>

#include "common/format/length_formatters.h"
#include "common/format/value_formatters.h"
#include "common/l10n/view_message.h"
#include "common/settings/camera_preferences.h"
#include "common/widgets/controls/tool_page_controls.h"
#include "planning/measure/core/length_or_infinity_text.h"
#include "planning/measure/core/photo_edge_annotation.h"
#include "planning/measure/core/photo_edge_snap.h"
#include "planning/measure/core/photo_edge_subject.h"
#include "planning/measure/photo_edge_map_loader.h"
#include "planning/measure/ui/measure_history_list.h"
#include "planning/measure/ui/measure_input_rows.h"
#include "planning/measure/ui/measure_result_tile.h"
#include "planning/measure/ui/photo_ruler_shared.h"
#include "platform/core/async.h"

namespace orvane::planning {
namespace {

using common::viewMessage;

QString qs(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

PhotoRulerPage::PhotoRulerPage(PhotoRulerServices services, QWidget* parent)
    : MeasurePageFrame("photoRulerPage",
                       {"title_photo_height", "info_photo_height_body", "photo_size_select_large", true}, parent),
      services_(std::move(services)),
      state_(std::make_unique<MeasurePhotoPageState>()) {}

PhotoRulerPage::~PhotoRulerPage() = default;

std::vector<platform::ListenerHandle> PhotoRulerPage::startListening() {
  const auto changed = [page = QPointer<PhotoRulerPage>(this)] {
    if (page) page->commit([] {});
  };
  std::vector<platform::ListenerHandle> listeners;
  if (services_.pins.listenToPins) listeners = services_.pins.listenToPins(changed);
  if (services_.listenToCamera) listeners.push_back(services_.listenToCamera(changed));
  return listeners;
}

void PhotoRulerPage::loadStored() {
  common::loadCameraBodyPrefs();
  MeasurePhotoPageState& s = *state_;
  s.prefs.load();
  s.history.loadHistory();
  const std::optional<double> distance = s.prefs.getDouble("distance");
  commit([&] {
    if (distance && *distance > 0 && std::isfinite(*distance)) s.distance = *distance;
  });
}

template <class Change>
void PhotoRulerPage::commit(Change&& change) {
  change();
  rebuildCard();
  state_->revision.setValue(state_->revision.value() + 1);
}

PhotoRuler PhotoRulerPage::ruler() const {
  const auto from = [](const std::function<std::optional<double>()>& f) { return f ? f() : std::nullopt; };
  return state_->ruler(services_.cameraSensor ? services_.cameraSensor() : std::nullopt,
                       from(services_.pins.eyeHeightAboveGround), from(services_.pins.groundDropToSubject));
}

void PhotoRulerPage::rebuildCard() {
  QVBoxLayout* column = cardColumn();
  if (!column) return;
  if (body_) {
    column->removeWidget(body_);
    body_->deleteLater();
  }
  body_ = new QWidget(cardColumnWidget());
  body_->setObjectName("photoRulerBody");
  auto* rows = new QVBoxLayout(body_);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(0);
  const QPointer<PhotoRulerPage> page(this);
  rows->addWidget(new MeasureHistoryList(
      {.sessions = state_->history.sessions(),
       .open = [page](const MeasureSession& s) { if (page) platform::runDetached(page->openSaved(s)); },
       .remove = [page](const MeasureSession& s) { if (page) page->deleteSaved(s); },
       .loadPhoto = [page] { if (page) platform::runDetached(page->newPhoto()); },
       .needsPhoto = true,
       .photoPickerAvailable = measurePhotoServicesInstalled()},
      body_));
  const MeasureLine* line = primaryMeasureLine(state_->lines);
  const PhotoRuler r = ruler();
  const std::optional<MeasuredValue> length = line ? photoLineLength(r, *line) : std::nullopt;
  if (length) {
    rows->addSpacing(12);
    rows->addWidget(buildMeasureDivider(body_));
    rows->addSpacing(12);
    auto* tile = new MeasureResultTile(viewMessage(body_, "measure_measured_length"), *length, std::nullopt,
                                       std::nullopt, body_);
    tile->setObjectName("measureResultTile");
    rows->addWidget(tile);
    rows->addWidget(new MeasureResultActions(length->value, body_));
    rows->addSpacing(8);
    auto* eye = new common::LabeledValueRow({.label = viewMessage(body_, "measure_eye_above_base"),
                                             .value = qs(common::formatDistanceMetres(r.eyeHeight + r.groundDrop))},
                                            body_);
    eye->setObjectName("measureEyeAboveBase");
    rows->addWidget(eye);
    if (state_->lines.hasWidthLine()) {
      rows->addWidget(new MeasureResultNote(viewMessage(body_, "measure_width_approximate"), body_));
    }
    rows->addWidget(new MeasureResultNote(viewMessage(body_, "measure_photo_note"), body_));
  }
  column->addWidget(body_);
}

QCoro::Task<> PhotoRulerPage::newPhoto() {
  const QPointer<PhotoRulerPage> page(this);
  std::optional<MeasurePhoto> photo = co_await pickMeasurePhoto(this);
  if (!page || !photo) co_return;
  if (!isDecodablePhoto(photo->bytes)) {
    services_.showMessage(this, viewMessage(this, "measure_photo_unreadable"));
    co_return;
  }
  commit([&] {
    MeasurePhotoPageState& s = *state_;
    s.pixelSize.reset();
    s.edgeMap.reset();
    s.typedFocalLength.reset();
    s.baseRow = 0.8;
    s.lines.lines.clear();
    s.lines.selectedId.reset();
    addMeasureLine(s.lines, MeasureLineRole::free, ImageFraction{0.5, 0.8}, ImageFraction{0.5, 0.25});
    const auto now = QDateTime::currentMSecsSinceEpoch();
    MeasureSession session{.id = std::to_string(now), .photo = photo->name, .label = photo->label, .timeMs = now};
    session.distance = s.distance;
    s.session = std::move(session);
    s.photo = std::move(*photo);
  });
  platform::runDetached(buildEdgeMap());
  co_await openEditor();
}

QCoro::Task<> PhotoRulerPage::openSaved(MeasureSession session) {
  const QPointer<PhotoRulerPage> page(this);
  std::optional<MeasurePhoto> photo;
  if (session.photo && !session.photo->empty()) photo = co_await loadMeasurePhoto(*session.photo);
  if (!page) co_return;
  if (!photo) {
    services_.showMessage(this, viewMessage(this, "measure_history_photo_gone"));
    co_return;
  }
  commit([&] {
    MeasurePhotoPageState& s = *state_;
    s.photo = std::move(*photo);
    s.pixelSize.reset();
    s.edgeMap.reset();
    if (session.distance) s.distance = *session.distance;
    s.typedFocalLength = session.focal;
    s.baseRow = session.base.value_or(0.8);
    linesFromJson(s.lines, nlohmann::json(session.lines));
    s.session = std::move(session);
  });
  platform::runDetached(buildEdgeMap());
  co_await openEditor();
}

void PhotoRulerPage::deleteSaved(const MeasureSession& session) {
  commit([&] { state_->history.removeFromHistory(session.id); });
}

// A map that arrives after another photo was loaded, or the page closed, is dropped.
QCoro::Task<> PhotoRulerPage::buildEdgeMap() {
  if (!state_->photo) co_return;
  const QPointer<PhotoRulerPage> page(this);
  const QByteArray bytes = state_->photo->bytes;
  std::optional<PhotoEdgeMap> map = co_await loadPhotoEdgeMap(bytes, state_->photo->name);
  if (!page || !map || !state_->photo || state_->photo->bytes.constData() != bytes.constData()) co_return;
  commit([&] { state_->edgeMap = std::make_shared<PhotoEdgeMap>(std::move(*map)); });
}

QCoro::Task<> PhotoRulerPage::openEditor() {
  if (!state_->photo || !services_.openEditor) co_return;
  const QPointer<PhotoRulerPage> page(this);
  co_await services_.openEditor(this, viewMessage(this, "title_photo_height"), state_->revision,
                                [page](QWidget* context) { return page ? page->editorContent(context) : PhotoEditorContent{}; });
}

QString PhotoRulerPage::lineLabel(const MeasureLine& line) const {
  const std::optional<MeasuredValue> length = photoLineLength(ruler(), line);
  return length ? qs(common::formatDistanceMetres(length->value)) : QStringLiteral("—");
}

PhotoEditorContent PhotoRulerPage::editorContent(QWidget* context) {
  MeasurePhotoPageState& s = *state_;
  PhotoEditorContent c;
  if (!s.photo) return c;
  const QPointer<PhotoRulerPage> page(this);
  const bool usFeet = services_.pins.usFeet && services_.pins.usFeet();
  c.photoBytes = s.photo->bytes;
  c.guides = {{"base", viewMessage(context, "measure_guide_subject_base").toStdString(), s.baseRow, 0xFFFFC400}};
  c.lineOverlays = lineOverlays(s.lines, [this](const MeasureLine& l) { return lineLabel(l).toStdString(); });
  c.onGuideMoved = [page](const std::string&, double row) {
    if (page) page->commit([&] { page->state_->baseRow = row; });
  };
  c.onEndMoved = [page](const std::string& id, MeasureSegmentEnd end, ImageFraction point) {
    if (page) page->commit([&] { page->state_->lines.moveEnd(id, end, point); });
  };
  c.onLineSelected = [page](const std::string& id) {
    if (page) page->commit([&] { page->state_->lines.select(id); });
  };
  c.onImageSize = [page](int width, int height) {
    if (page) page->commit([&] { page->state_->pixelSize = PhotoPixelSize{width, height}; });
  };
  c.edgeMap = s.edgeMap;
  c.actions.push_back({"auto_awesome", viewMessage(context, "measure_auto_annotate"),
                       s.edgeMap ? std::function<void()>([page] { if (page) page->findSubjectEdges(); }) : nullptr});
  c.actions.push_back({"straighten", viewMessage(context, "measure_snap_to_edges"),
                       s.edgeMap && !s.lines.lines.empty()
                           ? std::function<void()>([page] { if (page) page->snapEveryLine(); })
                           : nullptr});
  c.lineTools.addLabel = viewMessage(context, "measure_add_line");
  c.lineTools.add = [page] {
    if (page) page->commit([&] { addMeasureLine(page->state_->lines); });
  };
  const MeasureLine* selected = nullptr;
  for (const MeasureLine& l : s.lines.lines) {
    if (s.lines.selectedId && l.id == *s.lines.selectedId) selected = &l;
  }
  if (selected) {
    c.lineTools.selectedColour = selected->colour;
    c.lineTools.deleteLine = [page] {
      if (page) page->commit([&] { page->state_->lines.deleteSelected(); });
    };
  }
  c.lineTools.recolour = [page](std::uint32_t colour) {
    if (page) page->commit([&] { page->state_->lines.recolourSelected(colour); });
  };
  const std::optional<PhotoFocalChoice> focal = photoFocalChoice(ruler());
  const QString distanceText = qs(formatLengthOrInfinity(s.distance, usFeet) + " " + lengthUnitSuffix(usFeet));
  const QString focalText = focal ? qs(common::formatNumberTrimmed(focal->focalLength)) + QStringLiteral(" mm")
                                  : QStringLiteral("—");
  const QString distanceLabel = viewMessage(context, "measure_distance");
  const QString focalLabel = viewMessage(context, "text_focal_length");
  const bool missingFocal = !focal;
  c.bottomTiles = [page, context, distanceLabel, distanceText, focalLabel, focalText, missingFocal]() -> QWidget* {
    return new MeasureChoiceTiles(
        distanceLabel, distanceText, [page, context] { if (page) platform::runDetached(page->editDistance(context)); },
        focalLabel, focalText, missingFocal,
        [page, context] { if (page) platform::runDetached(page->editFocalLength(context)); });
  };
  c.hint = viewMessage(context, "measure_distance_editor_hint");
  c.onSave = [page](QWidget* editor) -> QCoro::Task<> {
    if (page) co_await page->save(editor);
  };
  return c;
}

void PhotoRulerPage::findSubjectEdges() {
  MeasurePhotoPageState& s = *state_;
  if (!s.edgeMap) return;
  const std::optional<SubjectBox> box = detectSubject(*s.edgeMap, s.baseRow);
  if (!box) {
    services_.showMessage(this, viewMessage(this, "measure_auto_not_found"));
    return;
  }
  commit([&] {
    s.baseRow = box->bottom;
    annotateSubject(s.lines, *box, *s.edgeMap);
  });
}

void PhotoRulerPage::snapEveryLine() {
  if (!state_->edgeMap) return;
  commit([&] {
    for (MeasureLine& line : state_->lines.lines) snapLineToEdges(*state_->edgeMap, line);
  });
}

QCoro::Task<> PhotoRulerPage::editDistance(QWidget* context) {
  const QPointer<PhotoRulerPage> page(this);
  const bool usFeet = services_.pins.usFeet && services_.pins.usFeet();
  NumberEntryDialog dialog{.title = viewMessage(context, "measure_distance"),
                           .unit = qs(lengthUnitSuffix(usFeet)),
                           .initialValue = fromMetres(state_->distance, usFeet),
                           .step = 0.01,
                           .helpText = viewMessage(context, "measure_distance_help")};
  const std::optional<double> pins = services_.pins.pinDistance ? services_.pins.pinDistance() : std::nullopt;
  if (pins && *pins > 0) {
    dialog.presets = {fromMetres(*pins, usFeet)};
    const QString pinsLabel = viewMessage(context, "measure_use_pins");
    dialog.presetLabel = [pinsLabel, usFeet](double v) {
      return pinsLabel + QStringLiteral("  ·  ") + qs(common::formatDistanceMetres(toMetres(v, usFeet)));
    };
  }
  const std::optional<double> value = co_await services_.askNumber(context, std::move(dialog));
  if (!page || !value || !(*value > 0)) co_return;
  commit([&] { state_->distance = toMetres(*value, usFeet); });
  state_->prefs.setDouble("distance", state_->distance);
}

QCoro::Task<> PhotoRulerPage::editFocalLength(QWidget* context) {
  const QPointer<PhotoRulerPage> page(this);
  const std::optional<PhotoFocalChoice> focal = photoFocalChoice(ruler());
  NumberEntryDialog dialog{.title = viewMessage(context, "text_focal_length"),
                           .unit = QStringLiteral("mm"),
                           .initialValue = focal ? focal->focalLength : 24.0,
                           .step = 1};
  const std::optional<double> value = co_await services_.askNumber(context, std::move(dialog));
  if (!page || !value || !(*value > 0)) co_return;
  commit([&] { state_->typedFocalLength = *value; });
}

QCoro::Task<> PhotoRulerPage::save(QWidget* context) {
  MeasurePhotoPageState& s = *state_;
  if (!s.session || !s.session->photo || s.session->photo->empty() || !hasMeasuredLine(s.lines)) co_return;
  const QPointer<PhotoRulerPage> page(this);
  if (!s.session->name || s.session->name->empty()) {
    const std::optional<std::string> name = co_await services_.askName(context, s.session->label.value_or(""));
    if (!page || !name || !s.session) co_return;
    s.session->name = *name;
  }
  MeasureSession& session = *s.session;
  session.timeMs = QDateTime::currentMSecsSinceEpoch();
  session.distance = s.distance;
  session.focal = s.typedFocalLength;
  session.base = s.baseRow;
  session.lines = linesToJsonList(s.lines);
  s.history.addToHistory(session);
  commit([] {});
}

QWidget* buildPhotoRulerPage() { return new PhotoRulerPage(); }

}  // namespace orvane::planning
