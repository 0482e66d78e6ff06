/*
 * Keeps what the user edits in the marker override sheet and runs the flows that store, remove or
 * submit it. Edits change the text fields and then notify the view; comparisons with the published
 * marker are worked out from those texts on demand. The flows are coroutines that hold a shared
 * pointer to the state and look again at whether the sheet is shown before they touch the view.
 * Save and Clear compare with a baseline, the override last known to be stored, to skip needless
 * writes. An attached plan is held twice, as raw bytes for sending and as text inside the stored
 * override, and both copies change together.
 */
#include "map/selection/override/marker_override_sheet_state.h"

#include <QString>
#include <algorithm>
#include <exception>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "base/angle_math.h"
#include "base/text_trim.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"
#include "user_data/markers/marker_pictures_directory.h"
#include "user_data/server_markers/server_marker.h"

namespace orvane::map {
namespace {

// An exception_ptr cannot be inspected directly, so the error is rethrown here to learn its type.
// Standard exceptions give their own message and others go through describeError.
std::string errorText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& known) {
    return known.what();
  } catch (...) {
    return platform::describeError(error);
  }
}

// Writes through a temporary file so a failed write leaves no half photo.
void writeFileAtomically(const std::filesystem::path& file, const std::string& bytes) {
  // The temporary file sits beside its target, so the final rename stays within one folder and
  // need not copy between file systems.
  const std::filesystem::path partial = file.string() + ".part";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so a full disk may only show up now. The stream is
    // therefore tested after the close, not after the write.
    out.close();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(partial, ignored);
      throw std::runtime_error("could not write " + file.string());
    }
  }
  std::filesystem::rename(partial, file);
}

// None when the file cannot be opened; an empty file gives an empty string, which submit still
// counts as read.
std::optional<std::string> readWholeFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

// The comparison is case-sensitive, which suits the lower-cased extensions markerPhotoFileName
// produces: "m_17.png" gives "image/png". A name without a dot or with another extension counts as
// JPEG.
std::string photoContentType(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot + 1);
  if (extension == "png") return "image/png";
  if (extension == "heic") return "image/heic";
  if (extension == "webp") return "image/webp";
  if (extension == "gif") return "image/gif";
  return "image/jpeg";
}

// Malformed UTF-8 is replaced rather than refused: a plan that went through
// other devices must still open.
std::string decodedUtf8(const std::string& bytes) {
  // Each malformed sequence becomes U+FFFD, which takes three bytes in UTF-8, so the result can be
  // longer than the input.
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())).toStdString();
}

}  // namespace

// The switch has no default, so compilers can warn when a requirement is added without a key.
const char* submitRequirementKey(SubmitRequirement requirement) {
  switch (requirement) {
    case SubmitRequirement::correction: return "hmsel_needs_correction";
    case SubmitRequirement::attachment: return "hmsel_needs_attachment";
    case SubmitRequirement::photo: return "hmsel_needs_photo";
    case SubmitRequirement::plan: return "hmsel_needs_plan";
    case SubmitRequirement::notes: return "hmsel_needs_notes";
  }
  return "hmsel_needs_correction";
}

// `services` is a reference that is used again after the wait, so the caller must keep it alive
// until the task ends; attachPhotos does so by holding its own state.
QCoro::Task<std::vector<std::string>> pickCorrectionPhotos(const MarkerOverrideServices& services, int limit) {
  std::vector<std::string> names;
  if (!services.pickImages) co_return names;
  const std::vector<PickedImage> picked = co_await services.pickImages(limit);
  if (picked.empty()) co_return names;
  const std::filesystem::path folder = services.picturesDirectory();
  std::filesystem::create_directories(folder);
  std::int64_t lastStamp = 0;
  for (const PickedImage& image : picked) {
    // A photo of exactly 2,097,152 bytes is kept. Larger ones are dropped without a message as
    // long as at least one other photo passes.
    if (image.bytes.size() > kCorrectionPhotoByteLimit) continue;
    // Two photos copied within one microsecond would share a name.
    const std::int64_t stamp = std::max(services.nowMicroseconds(), lastStamp + 1);
    // With a last stamp of 500, a clock reading of 500 or even 400 gives 501, so stamps rise
    // strictly within one pick.
    lastStamp = stamp;
    const std::string name = markerPhotoFileName(image.baseName, stamp);
    writeFileAtomically(folder / name, image.bytes);
    names.push_back(name);
  }
  // The pick was not empty, so having no names here means that the size limit dropped every photo.
  if (names.empty()) throw std::runtime_error("Selected photos are still larger than 2 MB after scaling.");
  co_return names;
}

PublishedModelValues publishedModelValues(const std::optional<common::OnlineMarker>& marker) {
  PublishedModelValues values;
  // Without a marker the values stay none, and changedNumber then has no reference and takes any
  // typed number as a change.
  if (!marker) return values;
  values.latitude = marker->latitude;
  values.longitude = marker->longitude;
  values.heightAbove = marker->heightAboveGround;
  values.width = marker->width;
  values.height = marker->height;
  values.rotation = marker->modelRotation;
  values.fromSeaLevel = marker->fromSeaLevel;
  values.hasModel = user_data::markerHasModel(*marker);
  return values;
}

std::shared_ptr<MarkerOverrideSheetState> MarkerOverrideSheetState::create(Inputs inputs,
                                                                           MarkerOverrideServices services) {
  // The constructor is private, which rules out make_shared. The flows call shared_from_this,
  // which throws unless a shared pointer owns the object.
  return std::shared_ptr<MarkerOverrideSheetState>(new MarkerOverrideSheetState(std::move(inputs), std::move(services)));
}

MarkerOverrideSheetState::MarkerOverrideSheetState(Inputs inputs, MarkerOverrideServices services)
    : inputs_(std::move(inputs)), services_(std::move(services)) {
  // The published values must come first, because the fields and the base size fall back to them
  // where the stored override has no value.
  published_ = publishedModelValues(inputs_.published);
  fields_ = initialOverrideFields(inputs_.savedOverride, published_, inputs_.imperial);
  baseSize_ = baseModelSize(inputs_.savedOverride, published_);
  if (fields_.plan) {
    plan_ = CorrectionAttachment{fields_.plan->fileName, fields_.plan->json, "application/json"};
  }
  // An empty override stands for nothing stored, so that save and clear can compare against one
  // value in both cases.
  baseline_ = inputs_.savedOverride.value_or(user_data::MarkerOverride{});
  tab_ = initialOverrideTab(inputs_.savedOverride);
  openedMeaningful_ = inputs_.savedOverride && user_data::hasOverrideContent(*inputs_.savedOverride);
}

user_data::MarkerOverride MarkerOverrideSheetState::editedOverride() const {
  // The map:: prefix is needed: inside the class the plain name finds this method, which hides the
  // free function.
  return map::editedOverride(fields_, published_, inputs_.imperial);
}

bool MarkerOverrideSheetState::positionTabChanged() const {
  return map::positionTabChanged(fields_, published_, inputs_.imperial);
}

bool MarkerOverrideSheetState::elevationTabChanged() const {
  return map::elevationTabChanged(fields_, published_, inputs_.imperial);
}

bool MarkerOverrideSheetState::hasGeometryCorrection() const {
  return map::hasGeometryCorrection(fields_, published_, inputs_.imperial);
}

common::GeoPoint MarkerOverrideSheetState::typedPosition() const { return map::typedPosition(fields_, published_); }

std::optional<double> MarkerOverrideSheetState::distanceFromPublished() const {
  return map::distanceFromPublished(fields_, published_);
}

double MarkerOverrideSheetState::currentRotation() const { return map::currentRotation(fields_, published_); }

std::pair<double, double> MarkerOverrideSheetState::currentScaleRatios() const {
  return map::currentScaleRatios(fields_, baseSize_, inputs_.imperial);
}

std::optional<SubmitRequirement> MarkerOverrideSheetState::missingSubmitRequirement() const {
  // Photos count by name here; whether their files can still be read is found out in submit.
  return map::missingSubmitRequirement(hasGeometryCorrection(), !fields_.photoNames.empty(), plan_.has_value(),
                                       notes_);
}

void MarkerOverrideSheetState::selectTab(MarkerOverrideTab tab) {
  if (busy_ || tab == tab_) return;
  tab_ = tab;
  refresh();
}

void MarkerOverrideSheetState::setHidden(bool hidden) {
  fields_.hidden = hidden;
  refresh();
}

void MarkerOverrideSheetState::setFromSeaLevel(bool fromSeaLevel) {
  fields_.fromSeaLevel = fromSeaLevel;
  refresh();
}

void MarkerOverrideSheetState::setLatitude(double degrees) {
  // The field text is the only place the coordinate is kept, so it is rounded on entry: 48.1234567
  // becomes "48.123457", and 12.5 stays "12.5".
  fields_.latitude = formatTrimmed6(degrees);
  refresh();
}

void MarkerOverrideSheetState::setLongitude(double degrees) {
  fields_.longitude = formatTrimmed6(degrees);
  refresh();
}

void MarkerOverrideSheetState::resetLatitude() {
  // Without a published latitude this empties the field.
  fields_.latitude = formatTrimmed6(published_.latitude);
  refresh();
}

void MarkerOverrideSheetState::resetLongitude() {
  fields_.longitude = formatTrimmed6(published_.longitude);
  refresh();
}

void MarkerOverrideSheetState::setLength(OverrideLengthField field, double displayValue) {
  // lockedAspect_ is passed by reference: the first linked edit fills it, and later edits reuse it
  // so that rounding in the fields does not make the aspect drift.
  setLengthField(fields_, field, displayValue, linked_, lockedAspect_);
  refresh();
}

void MarkerOverrideSheetState::resetLength(OverrideLengthField field) {
  const std::optional<double> published =
      field == OverrideLengthField::width ? published_.width : published_.height;
  if (published) {
    // setLength expects the display unit, so 10 m becomes 32.80839895 under US customary units.
    // Going through it also makes the other dimension follow when the two are linked.
    setLength(field, inputs_.imperial ? *published * kOverrideFeetPerMetre : *published);
    return;
  }
  (field == OverrideLengthField::width ? fields_.width : fields_.height).clear();
  refresh();
}

void MarkerOverrideSheetState::toggleDimensionsLinked() {
  linked_ = !linked_;
  // Forgetting the aspect makes the next linked edit take it afresh from the fields as they are
  // then.
  lockedAspect_.reset();
  refresh();
}

void MarkerOverrideSheetState::setRotation(double degrees) {
  // The angle is normalized first and then kept to two decimals, so 12.346 is stored as "12.35".
  fields_.rotation = formatTrimmed2(base::normalizeDegrees(degrees));
  refresh();
}

void MarkerOverrideSheetState::resetRotation() { setRotation(published_.rotation.value_or(0)); }

void MarkerOverrideSheetState::setElevationText(std::string text) {
  // The text is kept as typed, even when it is not a number; the comparisons and the correction
  // request then read it as none.
  fields_.elevation = std::move(text);
  refresh();
}

void MarkerOverrideSheetState::resetElevation() {
  setElevationText(formatLengthField(published_.heightAbove, inputs_.imperial));
}

void MarkerOverrideSheetState::setNotes(std::string text) {
  notes_ = std::move(text);
  refresh();
}

void MarkerOverrideSheetState::removeCorrectionPhoto(const std::string& name) {
  // Only the first matching name leaves the list; the photo file itself is not touched.
  const auto found = std::find(fields_.photoNames.begin(), fields_.photoNames.end(), name);
  if (found == fields_.photoNames.end()) return;
  fields_.photoNames.erase(found);
  refresh();
}

void MarkerOverrideSheetState::removePlanAttachment() {
  // Both copies go together. Dropping just one would still send the plan with a correction or
  // still store it with the override.
  plan_.reset();
  fields_.plan.reset();
  refresh();
}

void MarkerOverrideSheetState::snack(std::string key, common::MessageArguments arguments) const {
  if (presenter_.showSnack) presenter_.showSnack(std::move(key), std::move(arguments));
}

QCoro::Task<> MarkerOverrideSheetState::save() {
  const auto self = shared_from_this();
  if (busy_ || inputs_.markerId.empty()) co_return;
  if (const std::optional<double> far = farOverrideDistance(fields_, published_)) {
    // A view without this callback counts as a refusal, so a far position is not stored
    // unconfirmed.
    const bool confirmed = presenter_.confirmFarOverride ? co_await presenter_.confirmFarOverride(*far) : false;
    if (!confirmed || !shown()) co_return;
  }
  busy_ = true;
  refresh();
  // The fields can change during the wait below, so this copy is what gets stored, becomes the
  // baseline and is reported.
  const user_data::MarkerOverride edited = editedOverride();
  if (edited != baseline_) {
    try {
      co_await services_.storeOverride(inputs_.markerId, edited);
    } catch (...) {
      // The sheet stays open with what the user typed; the caller reports it.
      busy_ = false;
      refresh();
      throw;
    }
    // The baseline moves only after the store succeeded, so after a failure the sheet still has
    // unsaved changes. The listener is told even if the sheet was closed meanwhile, because the
    // stored override did change.
    baseline_ = edited;
    if (inputs_.onOverrideChanged) inputs_.onOverrideChanged(edited);
  }
  // Also reached when nothing differed, in which case the sheet closes without a write. busy_
  // stays set, which keeps a second save, clear or submit from starting on a finished sheet.
  saved_ = true;
  if (shown() && presenter_.close) presenter_.close(true);
}

QCoro::Task<> MarkerOverrideSheetState::clear() {
  const auto self = shared_from_this();
  if (busy_ || inputs_.markerId.empty()) co_return;
  busy_ = true;
  refresh();
  // With an empty baseline there is nothing to remove, so the store and the listener are left
  // alone and the sheet just closes.
  if (baseline_ != user_data::MarkerOverride{}) {
    try {
      co_await services_.removeOverride(inputs_.markerId);
    } catch (...) {
      busy_ = false;
      refresh();
      throw;
    }
    baseline_ = user_data::MarkerOverride{};
    if (inputs_.onOverrideChanged) inputs_.onOverrideChanged(std::nullopt);
  }
  if (shown() && presenter_.close) presenter_.close(true);
}

// Takes the typed values whether or not they differ, next to the published ones for comparison.
// Lengths go out in metres, and a field that does not parse is none. The photos are left for
// submit, which has to read their files.
common::MarkerCorrectionRequest MarkerOverrideSheetState::correctionRequest() const {
  common::MarkerCorrectionRequest request;
  request.markerId = inputs_.markerId;
  request.latitude = parseFieldNumber(fields_.latitude);
  request.longitude = parseFieldNumber(fields_.longitude);
  request.width = parseLengthMetres(fields_.width, inputs_.imperial);
  request.height = parseLengthMetres(fields_.height, inputs_.imperial);
  request.heightAbove = parseLengthMetres(fields_.elevation, inputs_.imperial);
  request.modelRotate = parseFieldNumber(fields_.rotation);
  request.originalLatitude = published_.latitude;
  request.originalLongitude = published_.longitude;
  request.originalWidth = published_.width;
  request.originalHeight = published_.height;
  request.originalHeightAbove = published_.heightAbove;
  request.originalModelRotate = published_.rotation;
  request.notes = std::string(base::trimmedText(notes_));
  if (plan_) request.planFiles.push_back({plan_->fileName, plan_->bytes, plan_->mimeType});
  return request;
}

QCoro::Task<> MarkerOverrideSheetState::submit() {
  const auto self = shared_from_this();
  if (busy_ || inputs_.markerId.empty()) co_return;
  if (const std::optional<SubmitRequirement> missing = missingSubmitRequirement()) {
    snack(submitRequirementKey(*missing));
    co_return;
  }
  common::MarkerCorrectionRequest request = correctionRequest();
  busy_ = true;
  refresh();
  // A catch block cannot contain co_await, so the error is kept here and the dialog is shown after
  // the block.
  std::exception_ptr failure;
  try {
    const std::filesystem::path folder = services_.picturesDirectory();
    for (const std::string& name : fields_.photoNames) {
      std::optional<std::string> bytes;
      // A name that fails the check is not joined to the folder path; it is logged and left out
      // like an unreadable file.
      if (user_data::isSafeMarkerPictureName(name)) bytes = readWholeFile(folder / name);
      if (!bytes) {
        platform::logLine("[override] correction photo " + name + " could not be read; left out");
        continue;
      }
      request.photos.push_back({name, std::move(*bytes), photoContentType(name)});
    }
    // missingSubmitRequirement counted names, so two listed photos whose files are both gone get
    // this far. With a plan attached the correction still goes out; without one this error ends in
    // the failure dialog below.
    if (request.photos.empty() && request.planFiles.empty()) {
      throw std::runtime_error("Could not read attached photos.");
    }
    co_await services_.submitCorrection(std::move(request));
  } catch (...) {
    failure = std::current_exception();
  }
  // After the sheet is closed neither success nor failure is shown, as there is no view left to
  // show it.
  if (!shown()) co_return;
  if (failure) {
    // Cleared before the dialog, so the sheet is usable again with its fields, notes and
    // attachments intact.
    busy_ = false;
    refresh();
    if (presenter_.showInfo) {
      // Built outside the co_await: GCC 12 cannot keep a braced list of literals across it.
      common::MessageArguments arguments;
      arguments.emplace("error", errorText(failure));
      co_await presenter_.showInfo(std::string("hmsel_submit_failed"), std::string("hmsel_could_not_submit"),
                                   std::move(arguments));
    }
    co_return;
  }
  if (presenter_.showInfo) {
    co_await presenter_.showInfo(std::string("hmsel_correction_submitted"),
                                 std::string("hmsel_correction_submitted_body"), common::MessageArguments{});
  }
  if (shown() && presenter_.close) presenter_.close(true);
}

QCoro::Task<> MarkerOverrideSheetState::attachPhotos() {
  const auto self = shared_from_this();
  // Picking has its own flag instead of busy_, so a second picker cannot open while save, clear
  // and submit are not held up.
  if (pickingPhotos_) co_return;
  pickingPhotos_ = true;
  refresh();
  try {
    const std::vector<std::string> names = co_await pickCorrectionPhotos(services_);
    // The list is read after the wait, so a photo removed while the picker was open stays removed.
    // It is cut to four names: with three present and three picked, only the first new one is
    // added.
    if (shown() && !names.empty()) fields_.photoNames = addCorrectionPhotos(std::move(fields_.photoNames), names);
  } catch (...) {
    const std::exception_ptr error = std::current_exception();
    platform::logLine("[override] adding correction photos failed: " + platform::describeError(error));
    // Unlike save and clear, which rethrow, this flow ends the error here with a log line and a
    // message.
    if (shown()) snack("hmsel_could_not_add_photos", {{"error", errorText(error)}});
  }
  // Runs after success and failure alike; otherwise the guard at the top would block further
  // picking.
  pickingPhotos_ = false;
  refresh();
}

QCoro::Task<> MarkerOverrideSheetState::attachPlan() {
  const auto self = shared_from_this();
  if (attachingPlan_) co_return;
  attachingPlan_ = true;
  refresh();
  try {
    std::optional<OpenPlanDocument> plan;
    if (services_.currentOpenPlan) plan = co_await services_.currentOpenPlan();
    if (shown()) {
      if (!plan) {
        snack("feedback_plan_none");
      } else {
        const std::string fileName = sanitizePlanFileName(plan->title) + ".ruv";
        // plan_ keeps the bytes unchanged for the correction and for opening, while the stored
        // override gets them as valid UTF-8 text.
        plan_ = CorrectionAttachment{fileName, plan->json, "application/json"};
        fields_.plan = AttachedPlanText{fileName, decodedUtf8(plan->json)};
        snack("hmsel_plan_attached");
      }
    }
  } catch (...) {
    const std::exception_ptr error = std::current_exception();
    if (shown()) snack("hmsel_could_not_attach_plan", {{"error", errorText(error)}});
  }
  attachingPlan_ = false;
  refresh();
}

QCoro::Task<> MarkerOverrideSheetState::openAttachedPlan() {
  const auto self = shared_from_this();
  if (!plan_) co_return;
  // The name is copied because the plan can be removed while the question is open; plan_ is
  // therefore tested again after the answer.
  const std::string fileName = plan_->fileName;
  const bool open = presenter_.confirmOpenAttachedPlan ? co_await presenter_.confirmOpenAttachedPlan(fileName) : false;
  if (!open || !shown() || !plan_) co_return;
  try {
    // The sheet closes only once the document was opened; on an error it stays open and shows the
    // reason.
    co_await services_.openPlanDocumentText(decodedUtf8(plan_->bytes));
  } catch (...) {
    if (shown()) snack("hmsel_could_not_open_plan", {{"error", errorText(std::current_exception())}});
    co_return;
  }
  if (shown() && presenter_.close) presenter_.close(true);
}

}  // namespace orvane::map
