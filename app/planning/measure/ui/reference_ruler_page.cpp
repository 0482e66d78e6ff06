/*
 * Measures heights on a photo against a reference line of known length, taking a vanishing point
 * into account when there is one. A picked or reopened photo is committed to the state, analysed
 * on its own and opened in the editor. There the first line added by hand becomes the reference
 * and asks for its length; later ones are measured against it. Automatic annotation instead
 * replaces the lines with one storey as the reference and one line for the whole height. State
 * changes go through commit(), and the coroutines test a QPointer to the page after a wait before
 * using it.
 */
#include "planning/measure/ui/reference_ruler_page.h"

#include <QDateTime>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "common/format/length_formatters.h"
#include "common/l10n/view_message.h"
#include "planning/measure/core/length_or_infinity_text.h"
#include "planning/measure/core/photo_edge_annotation.h"
#include "planning/measure/core/photo_edge_snap.h"
#include "planning/measure/core/photo_edge_subject.h"
#include "planning/measure/core/storey_estimate.h"
#include "planning/measure/photo_edge_map_loader.h"
#include "planning/measure/ui/measure_result_tile.h"
#include "planning/measure/ui/photo_ruler_shared.h"
#include "platform/core/async.h"

namespace orvane::planning {
namespace {

using common::viewMessage;

QString qs(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

ReferenceRulerPage::ReferenceRulerPage(PhotoRulerServices services, QWidget* parent)
    : MeasurePhotoPage("referenceRulerPage",
                       {.card = {"title_reference_height", "info_reference_height_body", "straighten", true},
                        .bodyName = "referenceRulerBody",
                        .storedKey = "refHeight"},
                       std::move(services), parent) {}

ReferenceRulerPage::~ReferenceRulerPage() = default;

// Metres are used when the service is not set.
bool ReferenceRulerPage::usFeet() const { return services_.pins.usFeet && services_.pins.usFeet(); }

void ReferenceRulerPage::addResult(QVBoxLayout* rows) {
  const MeasureHeightPageState& s = *state_;
  const ReferenceScale scale = s.scale();
  // The height needs both a measured line and a reference with a length in pixels. If either is
  // missing, the card shows no result.
  const std::optional<double> referencePixels = referencePixelLength(s.lines, scale);
  const MeasureLine* line = primaryMeasureLine(s.lines);
  const std::optional<double> height = line && referencePixels ? lineHeight(s.lines, scale, *line) : std::nullopt;
  if (!height) return;
  QWidget* body = cardBody();
  beginResult(rows);
  const ReferenceVerdict verdict = referenceVerdict(s.lines, scale);
  std::optional<QString> note;
  if (verdict.noteKey) note = viewMessage(body, *verdict.noteKey);
  // The tile receives a range around the height together with the verdict's quality and note,
  // while the actions below receive the plain height.
  auto* tile = new MeasureResultTile(viewMessage(body, "measure_measured_length"),
                                     lineHeightRange(s.lines, scale, *line, *height, *referencePixels),
                                     verdict.quality, note, body);
  tile->setObjectName("measureResultTile");
  rows->addWidget(tile);
  rows->addWidget(new MeasureResultActions(*height, body));
  endResult(rows, "measure_reference_note");
}

// Does nothing when the photo services are not installed. A cancelled picker or an unreadable file
// leaves the present measurement as it was.
QCoro::Task<> ReferenceRulerPage::pickReferencePhoto() {
  if (!measurePhotoServicesInstalled()) co_return;
  const QPointer<ReferenceRulerPage> page(this);
  std::optional<MeasurePhoto> photo = co_await pickMeasurePhoto(this);
  if (!page || !photo) co_return;
  if (!isDecodablePhoto(photo->bytes)) {
    services_.showMessage(this, viewMessage(this, "measure_photo_unreadable"));
    co_return;
  }
  commit([&] {
    MeasureHeightPageState& s = *state_;
    s.imageSize.reset();
    s.edgeMap.reset();
    // Has to be cleared here: the analysis fills in only a missing vanishing point, so the old
    // photo's would otherwise stay in use for the new one.
    s.vanishingPoint.reset();
    // No starting line is added, unlike on the distance page, because the first line drawn here
    // has to be the reference.
    s.lines.lines.clear();
    s.lines.selectedId.reset();
    const auto now = QDateTime::currentMSecsSinceEpoch();
    s.session = MeasureSession{.id = std::to_string(now), .photo = photo->name, .label = photo->label, .timeMs = now};
    // The reference length carries over from the previous photo, and the session records it from
    // the start.
    s.session->reference = s.referenceHeight;
    s.photo = *photo;
  });
  // Hands over a copy that shares the byte buffer with the page's photo. The analysis later
  // compares buffer addresses, so it has to be given the photo from the state.
  platform::runDetached(analyseReferencePhoto(*state_->photo));
  co_await openReferenceEditor();
}

// A session without a photo name is ignored silently; a message appears only when a named photo
// can't be loaded.
QCoro::Task<> ReferenceRulerPage::openReferenceSession(MeasureSession session) {
  if (!session.photo || session.photo->empty() || !measurePhotoServicesInstalled()) co_return;
  const QPointer<ReferenceRulerPage> page(this);
  std::optional<MeasurePhoto> photo = co_await loadMeasurePhoto(*session.photo);
  if (!page) co_return;
  if (!photo) {
    services_.showMessage(this, viewMessage(this, "measure_history_photo_gone"));
    co_return;
  }
  commit([&] {
    MeasureHeightPageState& s = *state_;
    s.photo = *photo;
    s.imageSize.reset();
    s.edgeMap.reset();
    // A session without a reference length keeps the page's present one. The vanishing point is
    // taken over even when empty, which lets the analysis supply it.
    if (session.reference) s.referenceHeight = *session.reference;
    s.vanishingPoint = session.vanishingPoint;
    // Read before the session is moved into the state, which would leave its lines in an
    // unspecified condition.
    linesFromJson(s.lines, nlohmann::json(session.lines));
    s.session = std::move(session);
  });
  platform::runDetached(analyseReferencePhoto(*state_->photo));
  co_await openReferenceEditor();
}

// A result for a photo that is no longer the page's, or for a closed page, is dropped.
QCoro::Task<> ReferenceRulerPage::analyseReferencePhoto(MeasurePhoto photo) {
  const QPointer<ReferenceRulerPage> page(this);
  std::optional<PhotoEdgeMap> map = co_await loadPhotoEdgeMap(photo.bytes, photo.name);
  // The parameter keeps its buffer alive during the wait, so an equal address means the page still
  // holds this very load of the photo.
  if (!page || !state_->photo || state_->photo->name != photo.name ||
      state_->photo->bytes.constData() != photo.bytes.constData()) {
    co_return;
  }
  // Each step needs the one before: no map means no subject, and no subject means no storeys. The
  // commit still runs with whatever was found.
  std::shared_ptr<PhotoEdgeMap> edges = map ? std::make_shared<PhotoEdgeMap>(std::move(*map)) : nullptr;
  std::optional<SubjectBox> box = edges ? detectSubject(*edges, std::nullopt) : std::nullopt;
  std::optional<StoreyEstimate> storeys = box ? detectStoreys(*edges, *box) : std::nullopt;
  commit([&] {
    MeasureHeightPageState& s = *state_;
    s.edgeMap = edges;
    // A vanishing point that came with a saved session is kept, so reopening doesn't change its
    // heights. Otherwise the one from the storeys is preferred to the one from the subject's
    // outline.
    if (!s.vanishingPoint) {
      if (storeys && storeys->vanishingPoint) {
        s.vanishingPoint = storeys->vanishingPoint;
      } else if (box && box->vanishingRow) {
        s.vanishingPoint = box->vanishingRow;
      }
    }
    // Copied into the session as well, so the session matches the state without waiting for
    // fillSession().
    if (s.session) s.session->vanishingPoint = s.vanishingPoint;
  });
}

// Returns at once without a photo or an editor service. The builder gives empty content when the
// page is gone.
QCoro::Task<> ReferenceRulerPage::openReferenceEditor() {
  if (!state_->photo || !services_.openEditor) co_return;
  const QPointer<ReferenceRulerPage> page(this);
  co_await services_.openEditor(this, viewMessage(this, "title_reference_height"), state_->revision,
                                [page](QWidget* context) {
                                  return page ? page->buildReferenceEditorContent(context) : PhotoEditorContent{};
                                });
}

// Collects the state into content for the editor. The callbacks that may open a dialog also carry
// the editor's widget, so the dialog appears over the editor and not over the page beneath it.
PhotoEditorContent ReferenceRulerPage::buildReferenceEditorContent(QWidget* context) {
  const MeasureHeightPageState& s = *state_;
  PhotoEditorContent c;
  if (!s.photo) return c;
  const QPointer<ReferenceRulerPage> page(this);
  const ReferenceScale scale = s.scale();
  c.photoBytes = s.photo->bytes;
  // The label shows the height against the current reference, or a dash while none can be
  // computed.
  c.lineOverlays = lineOverlays(s.lines, [&](const MeasureLine& l) {
    const std::optional<double> h = lineHeight(s.lines, scale, l);
    return h ? common::formatDistanceMetres(*h) : std::string("—");
  });
  c.onLineSelected = [page, context](const std::string& id) {
    if (page) page->selectReferenceLine(context, id);
  };
  c.onImageSize = [page](int width, int height) {
    if (page) page->commit([&] { page->state_->imageSize = PhotoPixelSize{width, height}; });
  };
  c.edgeMap = s.edgeMap;
  // Offered with an empty callback until the analysis has delivered an edge map.
  c.actions.push_back(
      {"auto_awesome", viewMessage(context, "measure_auto_annotate"),
       s.edgeMap ? std::function<void()>([page, context] {
         if (page) platform::runDetached(page->autoAnnotateStoreys(context));
       })
                 : nullptr});
  c.actions.push_back({"straighten", viewMessage(context, "measure_snap_to_edges"),
                       s.edgeMap && !s.lines.lines.empty()
                           ? std::function<void()>([page] { if (page) page->snapEveryLine(); })
                           : nullptr});
  if (s.vanishingPoint) c.perspectiveNote = viewMessage(context, "measure_perspective_pill");
  // Decides what the add button does next, so its label and the hint ask for the reference first
  // and for further lines afterwards.
  const bool hasReference = referenceLine(s.lines) != nullptr;
  c.lineTools.addLabel = viewMessage(context, hasReference ? "measure_add_line" : "measure_add_reference");
  c.lineTools.add = [page, context] {
    if (page) platform::runDetached(page->addLineOrReference(context));
  };
  addLineEditing(c);
  c.hint = viewMessage(context, hasReference ? "measure_editor_hint" : "measure_reference_first_hint");
  return c;
}

// The reference line is committed before its length is asked for. Cancelling the dialog therefore
// keeps the line, with the length that was already set.
QCoro::Task<> ReferenceRulerPage::addLineOrReference(QWidget* context) {
  if (referenceLine(state_->lines)) {
    commit([&] { addMeasureLine(state_->lines); });
    co_return;
  }
  commit([&] { addReferenceLine(state_->lines); });
  co_await editReferenceHeight(context, std::nullopt);
}

// A second tap on the selected reference line edits its length.
void ReferenceRulerPage::selectReferenceLine(QWidget* context, const std::string& id) {
  const MeasureLine* reference = referenceLine(state_->lines);
  // Worked out before select() changes the selection; afterwards even the first tap on the
  // reference would look like a second one.
  const bool again = state_->lines.selectedId == id && reference && reference->id == id;
  commit([&] { state_->lines.select(id); });
  if (again) platform::runDetached(editReferenceHeight(context, std::nullopt));
}

// The value arrives in the dialog's unit and is turned back into metres to find the preset it came
// from. A tolerance of 1 cm absorbs the rounding of that round trip. The pins are tried first, so
// they win when a fixed preset lies just as close.
QString ReferenceRulerPage::referencePresetLabel(const QWidget* context, double value) const {
  const double m = toMetres(value, usFeet());
  const std::optional<double> pins = services_.pins.pinDistance ? services_.pins.pinDistance() : std::nullopt;
  const QString separator = QStringLiteral("  ·  ");
  if (pins && std::abs(m - *pins) < 0.01) {
    return viewMessage(context, "measure_use_pins") + separator + qs(common::formatDistanceMetres(m));
  }
  for (const ReferencePreset& preset : kReferencePresets) {
    if (std::abs(m - preset.metres) < 0.01) {
      return viewMessage(context, preset.labelKey) + separator +
             qs(formatLengthOrInfinity(m, usFeet()) + " " + lengthUnitSuffix(usFeet()));
    }
  }
  // A value that matches no preset gets its bare length, without a name or unit.
  return qs(formatLengthOrInfinity(m, usFeet()));
}

// Asks for the reference length and, on a positive answer, applies and stores it. A note, when
// given, stands above the help text with a blank line between them.
QCoro::Task<> ReferenceRulerPage::editReferenceHeight(QWidget* context, std::optional<QString> note) {
  const QPointer<ReferenceRulerPage> page(this);
  const bool feet = usFeet();
  // Metres per unit of the dialog: 1 for metres, about 0.3048 for feet. Dividing by it turns 3.2 m
  // into about 10.5 ft.
  const double unit = toMetres(1, feet);
  NumberEntryDialog dialog{.title = viewMessage(context, "measure_reference_length"),
                           .unit = qs(lengthUnitSuffix(feet)),
                           .initialValue = state_->referenceHeight / unit,
                           .helpText = (note ? *note + QStringLiteral("\n\n") : QString()) +
                                       viewMessage(context, "measure_reference_length_help")};
  const std::optional<double> pins = services_.pins.pinDistance ? services_.pins.pinDistance() : std::nullopt;
  // The pins' distance, when above zero, comes first in the list, ahead of the fixed presets.
  if (pins && *pins > 0) dialog.presets.push_back(*pins / unit);
  for (const ReferencePreset& preset : kReferencePresets) dialog.presets.push_back(preset.metres / unit);
  // The label function may outlive the widget. It then falls back to the page for its texts, and
  // to an empty string once the page is gone too.
  const QPointer<const QWidget> labelContext(context);
  dialog.presetLabel = [page, labelContext](double v) {
    return page ? page->referencePresetLabel(labelContext ? labelContext.data() : page.data(), v) : QString();
  };
  const std::optional<double> value = co_await services_.askNumber(context, std::move(dialog));
  // The negated test also refuses NaN. Without a usable answer the old length stays.
  if (!page || !value || !(*value > 0)) co_return;
  commit([&] { state_->referenceHeight = toMetres(*value, feet); });
  // The same key as the constructor's storedKey, so the length is there for the next visit.
  state_->prefs.setDouble("refHeight", state_->referenceHeight);
}

// Has three outcomes: no subject gives a message, a subject without storeys is annotated only
// against an existing reference, and found storeys replace all lines with a new pair.
QCoro::Task<> ReferenceRulerPage::autoAnnotateStoreys(QWidget* context) {
  MeasureHeightPageState& s = *state_;
  if (!s.edgeMap) co_return;
  const QPointer<QWidget> editor(context);
  const std::optional<SubjectBox> box = detectSubject(*s.edgeMap, std::nullopt);
  if (!box) {
    services_.showMessage(this, viewMessage(this, "measure_auto_not_found"));
    co_return;
  }
  const std::optional<StoreyEstimate> storeys = detectStoreys(*s.edgeMap, *box);
  if (!storeys) {
    // Without storeys there is nothing to take a scale from, so a reference must already exist for
    // the new lines to have heights.
    if (!referenceLine(s.lines)) {
      services_.showMessage(this, viewMessage(this, "measure_auto_no_storeys"));
    } else {
      commit([&] { annotateSubject(s.lines, *box, *s.edgeMap); });
    }
    co_return;
  }
  commit([&] {
    // Lines drawn by hand go too, including the old reference, since the new reference comes with
    // a different length.
    s.lines.lines.clear();
    s.lines.selectedId.reset();
    // Keeps the reference within the subject's sides: with a box from 0.30 to 0.70, a centre at
    // 0.76 is drawn at 0.70.
    const double x = std::clamp(storeys->centerX, box->left, box->right);
    addReferenceLine(s.lines, {x, storeys->storeyBottom}, {x, storeys->storeyTop});
    const double middle = (box->left + box->right) / 2;
    addMeasureLine(s.lines, MeasureLineRole::height, ImageFraction{middle, box->bottom}, ImageFraction{middle, box->top});
    // Relies on the line just added being the last in the list, as does the selection below.
    snapLineToEdges(*s.edgeMap, s.lines.lines.back());
    s.lines.select(s.lines.lines.back().id);
    // The reference spans one storey, so this counts a storey as 3.2 m. In plain proportion, a
    // subject five storeys high comes to 16 m.
    s.referenceHeight = 3.2;
    // Unlike in the analysis, a vanishing point found here replaces the present one; if none is
    // found, the present one stays.
    if (storeys->vanishingPoint) {
      s.vanishingPoint = storeys->vanishingPoint;
    } else if (box->vanishingRow) {
      s.vanishingPoint = box->vanishingRow;
    }
  });
  // Stored before the user is asked, so the value remains when the dialog is cancelled or not
  // shown.
  s.prefs.setDouble("refHeight", 3.2);
  // The question is asked only over an editor that is still on screen; the new lines stay either
  // way.
  if (!editor || !editor->isVisible()) co_return;
  // The estimated count need not be whole, so it is rounded for the text: 4.6 is shown as 5.
  QString note = viewMessage(context, "measure_auto_storeys",
                             {{"count", static_cast<std::int64_t>(std::llround(storeys->storeyCount))}});
  if (storeys->vanishingPoint) note += QStringLiteral("\n\n") + viewMessage(context, "measure_auto_perspective");
  co_await editReferenceHeight(context, note);
}

// The counterpart of openReferenceSession(), which restores both values. The vanishing point is
// saved even when empty.
void ReferenceRulerPage::fillSession(MeasureSession& session) {
  session.reference = state_->referenceHeight;
  session.vanishingPoint = state_->vanishingPoint;
}

QWidget* buildReferenceRulerPage() { return new ReferenceRulerPage(); }

}  // namespace orvane::planning
