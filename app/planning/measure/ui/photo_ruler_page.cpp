/*
 * Measures lengths on a photo from the subject's distance, the focal length, the camera's sensor
 * and the eye's height. A new or reopened photo is committed to the page state together with its
 * lines; then edge detection starts on its own and the editor opens. The editor receives a builder
 * that turns the state into content, and the callbacks in that content write back through
 * commit(). The result card and the line labels both compute through ruler(), so they work from
 * the same inputs. The coroutines hold a QPointer to the page and test it after a wait before
 * touching the page again.
 */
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
#include "planning/measure/core/photo_edge_subject.h"
#include "planning/measure/photo_edge_map_loader.h"
#include "planning/measure/ui/measure_input_rows.h"
#include "planning/measure/ui/measure_result_tile.h"
#include "planning/measure/ui/photo_ruler_shared.h"
#include "platform/core/async.h"

namespace orvane::planning {
namespace {

using common::viewMessage;

QString qs(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// followsCamera is set because ruler() reads the sensor of the selected camera. The storedKey must
// stay the same as the key editDistance() writes.
PhotoRulerPage::PhotoRulerPage(PhotoRulerServices services, QWidget* parent)
    : MeasurePhotoPage("photoRulerPage",
                       {.card = {"title_photo_height", "info_photo_height_body", "photo_size_select_large", true},
                        .bodyName = "photoRulerBody",
                        .storedKey = "distance",
                        .followsCamera = true},
                       std::move(services), parent) {}

PhotoRulerPage::~PhotoRulerPage() = default;

// The camera settings are loaded ahead of the base's stored state, so they are in place when the
// base does its part.
void PhotoRulerPage::loadStored() {
  common::loadCameraBodyPrefs();
  MeasurePhotoPage::loadStored();
}

// Built afresh from the state and the services on each call, so callers must not keep a result
// across a change. A service that is not set counts as one that has no value.
PhotoRuler PhotoRulerPage::ruler() const {
  const auto from = [](const std::function<std::optional<double>()>& f) { return f ? f() : std::nullopt; };
  return state_->ruler(services_.cameraSensor ? services_.cameraSensor() : std::nullopt,
                       from(services_.pins.eyeHeightAboveGround), from(services_.pins.groundDropToSubject));
}

void PhotoRulerPage::addResult(QVBoxLayout* rows) {
  const MeasureLine* line = primaryMeasureLine(state_->lines);
  const PhotoRuler r = ruler();
  const std::optional<MeasuredValue> length = line ? photoLineLength(r, *line) : std::nullopt;
  // Without a primary line, or when its length can't be worked out, the card gets no result
  // section at all.
  if (!length) return;
  QWidget* body = cardBody();
  beginResult(rows);
  auto* tile = new MeasureResultTile(viewMessage(body, "measure_measured_length"), *length, std::nullopt, std::nullopt,
                                     body);
  tile->setObjectName("measureResultTile");
  rows->addWidget(tile);
  rows->addWidget(new MeasureResultActions(length->value, body));
  rows->addSpacing(8);
  // The eye's height above the subject's base is the eye height plus the drop of the ground to the
  // subject: 1.6 m and a drop of 2.4 m give 4 m.
  auto* eye = new common::LabeledValueRow({.label = viewMessage(body, "measure_eye_above_base"),
                                           .value = qs(common::formatDistanceMetres(r.eyeHeight + r.groundDrop))},
                                          body);
  eye->setObjectName("measureEyeAboveBase");
  rows->addWidget(eye);
  endResult(rows, "measure_photo_note");
}

// The present measurement is untouched until a readable photo has been picked: cancelling the
// picker or choosing an unreadable file returns before the commit.
QCoro::Task<> PhotoRulerPage::newPhoto() {
  const QPointer<PhotoRulerPage> page(this);
  std::optional<MeasurePhoto> photo = co_await pickMeasurePhoto(this);
  if (!page || !photo) co_return;
  if (!isDecodablePhoto(photo->bytes)) {
    services_.showMessage(this, viewMessage(this, "measure_photo_unreadable"));
    co_return;
  }
  // Everything tied to the old photo is replaced in one commit: its size, edges, typed focal
  // length, base row and lines. Only the distance carries over, and it is copied into the new
  // session.
  commit([&] {
    MeasurePhotoPageState& s = *state_;
    s.pixelSize.reset();
    s.edgeMap.reset();
    s.typedFocalLength.reset();
    s.baseRow = 0.8;
    s.lines.lines.clear();
    s.lines.selectedId.reset();
    // A first upright line in the middle of the picture, starting on the base row. Rows count
    // downwards as fractions of the height, so on a photo 4000 px high it runs from row 3200 up to
    // row 1000.
    addMeasureLine(s.lines, MeasureLineRole::free, ImageFraction{0.5, 0.8}, ImageFraction{0.5, 0.25});
    // One reading of the clock serves as both the id and the time of the session, so the two
    // agree.
    const auto now = QDateTime::currentMSecsSinceEpoch();
    MeasureSession session{.id = std::to_string(now), .photo = photo->name, .label = photo->label, .timeMs = now};
    session.distance = s.distance;
    s.session = std::move(session);
    // The photo is moved last, because the session above still reads its name and label.
    s.photo = std::move(*photo);
  });
  // Detached, so the editor opens without waiting for the edge map. The actions that need the map
  // get their callbacks once content is built with it.
  platform::runDetached(buildEdgeMap());
  co_await openEditor();
}

// The session is taken by value because it has to outlive the wait for the photo. A session
// without a photo name ends in the same message as one whose photo can't be loaded.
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
    // A session without a distance keeps the page's present one, whereas a missing focal length
    // clears the typed one and a missing base row falls back to 0.8.
    if (session.distance) s.distance = *session.distance;
    s.typedFocalLength = session.focal;
    s.baseRow = session.base.value_or(0.8);
    // The lines are read before the session is moved into the state two steps below; the other way
    // round they would be read from a moved-from object.
    linesFromJson(s.lines, nlohmann::json(session.lines));
    s.session = std::move(session);
  });
  platform::runDetached(buildEdgeMap());
  co_await openEditor();
}

// A map that arrives after another photo was loaded, or the page closed, is dropped.
QCoro::Task<> PhotoRulerPage::buildEdgeMap() {
  if (!state_->photo) co_return;
  const QPointer<PhotoRulerPage> page(this);
  // This copy shares its buffer with the page's photo and keeps it alive during the load, so no
  // other photo can come to lie at the same address. The check after the wait relies on that.
  const QByteArray bytes = state_->photo->bytes;
  std::optional<PhotoEdgeMap> map = co_await loadPhotoEdgeMap(bytes, state_->photo->name);
  // Compares the addresses of the buffers, not their contents. It is cheap, and it also tells
  // apart two loads of the same picture.
  if (!page || !map || !state_->photo || state_->photo->bytes.constData() != bytes.constData()) co_return;
  commit([&] { state_->edgeMap = std::make_shared<PhotoEdgeMap>(std::move(*map)); });
}

QCoro::Task<> PhotoRulerPage::openEditor() {
  if (!state_->photo || !services_.openEditor) co_return;
  const QPointer<PhotoRulerPage> page(this);
  // The builder may be called after the page is gone and then returns empty content.
  co_await services_.openEditor(this, viewMessage(this, "title_photo_height"), state_->revision,
                                [page](QWidget* context) { return page ? page->editorContent(context) : PhotoEditorContent{}; });
}

// A dash stands for a length that can't be worked out, so the line still has a label.
QString PhotoRulerPage::lineLabel(const MeasureLine& line) const {
  const std::optional<MeasuredValue> length = photoLineLength(ruler(), line);
  return length ? qs(common::formatDistanceMetres(length->value)) : QStringLiteral("—");
}

// Builds a snapshot of the state for the editor. Texts and flags are fixed at this moment, while
// the callbacks reach the live page through a QPointer and do nothing once it is gone.
PhotoEditorContent PhotoRulerPage::editorContent(QWidget* context) {
  MeasurePhotoPageState& s = *state_;
  PhotoEditorContent c;
  if (!s.photo) return c;
  const QPointer<PhotoRulerPage> page(this);
  const bool usFeet = services_.pins.usFeet && services_.pins.usFeet();
  c.photoBytes = s.photo->bytes;
  c.guides = {{"base", viewMessage(context, "measure_guide_subject_base").toStdString(), s.baseRow, 0xFFFFC400}};
  c.lineOverlays = lineOverlays(s.lines, [this](const MeasureLine& l) { return lineLabel(l).toStdString(); });
  // The guide's id is ignored because "base" is the only guide this page hands out.
  c.onGuideMoved = [page](const std::string&, double row) {
    if (page) page->commit([&] { page->state_->baseRow = row; });
  };
  c.onLineSelected = [page](const std::string& id) {
    if (page) page->commit([&] { page->state_->lines.select(id); });
  };
  // The pixel size is unknown after a photo is loaded, since both loading paths reset it; the
  // editor reports it here.
  c.onImageSize = [page](int width, int height) {
    if (page) page->commit([&] { page->state_->pixelSize = PhotoPixelSize{width, height}; });
  };
  c.edgeMap = s.edgeMap;
  // The callback stays empty until there is an edge map. Snapping below also needs at least one
  // line.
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
  addLineEditing(c);
  const std::optional<PhotoFocalChoice> focal = photoFocalChoice(ruler());
  const QString distanceText = qs(formatLengthOrInfinity(s.distance, usFeet) + " " + lengthUnitSuffix(usFeet));
  const QString focalText = focal ? qs(common::formatNumberTrimmed(focal->focalLength)) + QStringLiteral(" mm")
                                  : QStringLiteral("—");
  const QString distanceLabel = viewMessage(context, "measure_distance");
  const QString focalLabel = viewMessage(context, "text_focal_length");
  const bool missingFocal = !focal;
  // A factory that makes new tiles on each call. It captures the finished texts by value because
  // the locals here are gone by then.
  c.bottomTiles = [page, context, distanceLabel, distanceText, focalLabel, focalText, missingFocal]() -> QWidget* {
    return new MeasureChoiceTiles(
        distanceLabel, distanceText, [page, context] { if (page) platform::runDetached(page->editDistance(context)); },
        focalLabel, focalText, missingFocal,
        [page, context] { if (page) platform::runDetached(page->editFocalLength(context)); });
  };
  c.hint = viewMessage(context, "measure_distance_editor_hint");
  return c;
}

// Looks for the subject with the help of the current base row. When nothing is found, the lines
// and the guide stay as they were and a message is shown.
void PhotoRulerPage::findSubjectEdges() {
  MeasurePhotoPageState& s = *state_;
  if (!s.edgeMap) return;
  const std::optional<SubjectBox> box = detectSubject(*s.edgeMap, s.baseRow);
  if (!box) {
    services_.showMessage(this, viewMessage(this, "measure_auto_not_found"));
    return;
  }
  // The base guide moves to the bottom of the subject in the same commit as the lines, so the two
  // are never shown out of step.
  commit([&] {
    s.baseRow = box->bottom;
    annotateSubject(s.lines, *box, *s.edgeMap);
  });
}

QCoro::Task<> PhotoRulerPage::editDistance(QWidget* context) {
  const QPointer<PhotoRulerPage> page(this);
  // The unit is read once, and the answer is converted with it even if the setting changes while
  // the dialog is open. With feet, an entry of 30 becomes about 9.14 m.
  const bool usFeet = services_.pins.usFeet && services_.pins.usFeet();
  NumberEntryDialog dialog{.title = viewMessage(context, "measure_distance"),
                           .unit = qs(lengthUnitSuffix(usFeet)),
                           .initialValue = fromMetres(state_->distance, usFeet),
                           .step = 0.01,
                           .helpText = viewMessage(context, "measure_distance_help")};
  const std::optional<double> pins = services_.pins.pinDistance ? services_.pins.pinDistance() : std::nullopt;
  // The distance between the pins is offered only when it is above zero. Presets are in the
  // dialog's unit, so the label converts back to metres before formatting.
  if (pins && *pins > 0) {
    dialog.presets = {fromMetres(*pins, usFeet)};
    const QString pinsLabel = viewMessage(context, "measure_use_pins");
    dialog.presetLabel = [pinsLabel, usFeet](double v) {
      return pinsLabel + QStringLiteral("  ·  ") + qs(common::formatDistanceMetres(toMetres(v, usFeet)));
    };
  }
  const std::optional<double> value = co_await services_.askNumber(context, std::move(dialog));
  // Written as a negated test so that NaN is refused along with zero and negative numbers. A
  // cancelled dialog has no value and changes nothing.
  if (!page || !value || !(*value > 0)) co_return;
  commit([&] { state_->distance = toMetres(*value, usFeet); });
  state_->prefs.setDouble("distance", state_->distance);
}

QCoro::Task<> PhotoRulerPage::editFocalLength(QWidget* context) {
  const QPointer<PhotoRulerPage> page(this);
  const std::optional<PhotoFocalChoice> focal = photoFocalChoice(ruler());
  // Starts from the focal length in use, or from 24 mm when there is none.
  NumberEntryDialog dialog{.title = viewMessage(context, "text_focal_length"),
                           .unit = QStringLiteral("mm"),
                           .initialValue = focal ? focal->focalLength : 24.0,
                           .step = 1};
  const std::optional<double> value = co_await services_.askNumber(context, std::move(dialog));
  if (!page || !value || !(*value > 0)) co_return;
  // Not written to the preferences: a typed focal length belongs to this photo, is saved with its
  // session and is cleared by a new photo.
  commit([&] { state_->typedFocalLength = *value; });
}

// The counterpart of openSaved(), which reads these three fields back. The focal length is the
// typed one only, so a session without one stays open to the automatic choice.
void PhotoRulerPage::fillSession(MeasureSession& session) {
  session.distance = state_->distance;
  session.focal = state_->typedFocalLength;
  session.base = state_->baseRow;
}

QWidget* buildPhotoRulerPage() { return new PhotoRulerPage(); }

}  // namespace orvane::planning
