/*
 * Shows the height presets as radio rows and returns the chosen camera height together with the
 * height of a raised surface. The options are computed once, when the sheet is built; a tap on a
 * row or a change in the surface field only rebuilds the rows and the total on the confirm button.
 * The surface field works in display units, and the result is computed from the selected option
 * and that field at the moment of confirming. showCameraHeightPresets() wraps the sheet in an
 * overlay and carries the result back as JSON.
 */
#include "map/pins/ui/camera_height_preset_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>
#include <nlohmann/json.hpp>

#include "common/l10n/message_lookup.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/sheets/overlay_sheet.h"
#include "map/selection/ui/labeled_number_field.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::map {
namespace {

QString text(const QWidget* context, const std::string& key) {
  return QString::fromStdString(common::appMessagesOf(context)->message(key));
}

// One option: a radio mark, the title over the description, the value at the end.
class PresetRow : public QWidget {
 public:
  PresetRow(const QString& title, const QString& detail, const QString& value, bool checked,
            std::function<void()> onTap, QWidget* parent)
      : QWidget(parent), onTap_(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
    // The selected row has its own object name, so it can be told apart from outside without
    // reading the icon.
    setObjectName(checked ? "preset_row_selected" : "preset_row");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 6, 8, 6);
    const QColor accent = platform::ui::Theme::of(this).colors().accent;
    auto* mark = new QLabel(this);
    mark->setPixmap(platform::ui::materialIconPixmap(checked ? "radio_button_checked" : "radio_button_unchecked",
                                                     checked ? accent : palette().color(QPalette::WindowText), 22,
                                                     devicePixelRatioF()));
    row->addWidget(mark);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    auto* titleLabel = new QLabel(title, this);
    QFont bold = titleLabel->font();
    bold.setWeight(QFont::DemiBold);
    titleLabel->setFont(bold);
    auto* detailLabel = new QLabel(detail, this);
    detailLabel->setWordWrap(true);
    detailLabel->setStyleSheet(QStringLiteral("color: palette(mid);"));
    texts->addWidget(titleLabel);
    texts->addWidget(detailLabel);
    row->addLayout(texts, 1);
    row->addWidget(new QLabel(value, this));
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    // Only a release inside the row counts as a tap, so dragging off the row before letting go
    // cancels it. The callback may replace all rows, this one included, so nothing should use the
    // row after it.
    if (rect().contains(event->position().toPoint()) && onTap_) onTap_();
  }

 private:
  std::function<void()> onTap_;
};

}  // namespace

CameraHeightPresetSheet::CameraHeightPresetSheet(HeightPresetRequest request,
                                                 std::function<void(HeightPresetResult)> onConfirm, QWidget* parent)
    : QWidget(parent), request_(request), onConfirm_(std::move(onConfirm)) {
  setObjectName("home.selection.camera.height.presets");
  // The request carries the surface in display units, while the choices need metres, so feet are
  // divided first: 10 ft become about 3.05 m. The camera height is already in metres.
  choices_ = heightPresetChoices(request_.cameraHeightM,
                                 request_.useFeet ? request_.surfaceHeight / kFeetPerMetre : request_.surfaceHeight,
                                 request_.useFeet);
  selected_ = choices_.selected;

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 8, 16, 16);
  auto* title = new QLabel(text(this, "hmsel_raised_surface_title"), this);
  QFont titleFont = title->font();
  titleFont.setWeight(QFont::DemiBold);
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.1);
  title->setFont(titleFont);
  auto* hint = new QLabel(text(this, "hmsel_raised_surface_hint"), this);
  hint->setWordWrap(true);
  column->addWidget(title);
  column->addWidget(hint);
  surfaceField_ = new LabeledNumberField({.label = text(this, "hmsel_raised_surface_label"),
                                          .unit = unit(),
                                          .onChanged = [this](const QString&) { rebuild(); }},
                                         this);
  // A surface of 0 leaves the field blank, so no stray zero has to be deleted before typing.
  if (request_.surfaceHeight > 0) {
    surfaceField_->setText(QString::fromStdString(trimmedNumberText(request_.surfaceHeight)));
  }
  column->addWidget(surfaceField_);
  rowsLayout_ = new QVBoxLayout;
  rowsLayout_->setSpacing(2);
  column->addLayout(rowsLayout_);
  confirm_ = new QPushButton(this);
  confirm_->setObjectName("preset_confirm");
  confirm_->setIcon(platform::ui::materialQIcon("check", palette().color(QPalette::ButtonText)));
  // The sheet does not close itself. It only hands over the result, and the callback decides what
  // happens next.
  connect(confirm_, &QPushButton::clicked, this, [this] {
    if (onConfirm_) onConfirm_(result());
  });
  column->addWidget(confirm_);
  // The first build comes last because it needs the surface field, the row layout and the confirm
  // button.
  rebuild();
}

QString CameraHeightPresetSheet::unit() const { return request_.useFeet ? QStringLiteral("ft") : QStringLiteral("m"); }

// An index out of range is ignored. This keeps selected_ valid for the checked at() calls in
// result() and rebuild().
void CameraHeightPresetSheet::select(std::size_t index) {
  if (index >= choices_.options.size()) return;
  selected_ = index;
  rebuild();
}

// Reads the field afresh, so the result matches what is typed now. The list of options must not be
// empty, or at() throws.
HeightPresetResult CameraHeightPresetSheet::result() const {
  return heightPresetResult(choices_.options.at(selected_), surfaceFieldValue(surfaceField_->text().toStdString()),
                            request_.useFeet);
}

void CameraHeightPresetSheet::rebuild() {
  // Rows are deleted later and not at once, because a tap reaches this point from inside the
  // tapped row's own mouse handler. Deleting it directly would destroy the object whose code is
  // still running.
  for (QWidget* row : rows_) row->deleteLater();
  rows_.clear();
  const auto messages = common::appMessagesOf(this);
  for (std::size_t i = 0; i < choices_.options.size(); ++i) {
    const HeightPresetOption& option = choices_.options[i];
    // An option without a preset stands for the current height, which matches none of the presets,
    // and gets its own title and description.
    const QString title = option.preset ? QString::fromStdString(messages->message(option.preset->nameKey))
                                        : text(this, "hmsel_current");
    const QString detail = option.preset ? QString::fromStdString(messages->message(option.preset->detailKey))
                                         : text(this, "hmsel_preset_current_detail");
    const QString value = QString::fromStdString(trimmedNumberText(option.valueIn(request_.useFeet))) + " " + unit();
    // The index is captured by value, so each row keeps its own position after the loop moves on.
    auto* row = new PresetRow(title, detail, value, i == selected_, [this, i] { select(i); }, this);
    rowsLayout_->addWidget(row);
    rows_.push_back(row);
  }
  // Both parts are in display units, so they can be added directly: an option of 1.5 m on a
  // surface of 2 m gives a total of 3.5 on the button.
  const double total =
      choices_.options.at(selected_).valueIn(request_.useFeet) + surfaceFieldValue(surfaceField_->text().toStdString());
  confirm_->setText(QString::fromStdString(common::appMessagesOf(this)->formatMessage(
      "hmsel_use_camera_height", {{"height", trimmedNumberText(total) + " " + unit().toStdString()}})));
}

QCoro::Task<std::optional<HeightPresetResult>> showCameraHeightPresets(const QWidget* context, bool useFeet,
                                                                      double cameraHeightM, double surfaceHeightM) {
  // The callback has to be passed to the constructor before the sheet's address is known. It
  // therefore captures this shared holder, which is filled right after construction and turns null
  // if the sheet is deleted.
  auto holder = std::make_shared<QPointer<CameraHeightPresetSheet>>();
  // Made under the context so that it finds its messages; the popup takes it over.
  auto* sheet = new CameraHeightPresetSheet(
      {.useFeet = useFeet,
       .cameraHeightM = cameraHeightM,
       .surfaceHeight = useFeet ? surfaceHeightM * kFeetPerMetre : surfaceHeightM},
      [holder](HeightPresetResult result) {
        if (!*holder) return;
        common::closeSheetOrPop(holder->data(), nlohmann::json{{"cameraHeightM", result.cameraHeightM},
                                                                {"surfaceHeightM", result.surfaceHeightM}});
      },
      const_cast<QWidget*>(context));
  // Hidden explicitly so that it does not appear inside the context before the overlay shows it.
  sheet->hide();
  *holder = sheet;
  const nlohmann::json answer = co_await common::showOverlaySheet(context, sheet);
  // Only the confirm button answers with an object. Anything else means the sheet was dismissed,
  // and the caller then keeps its values.
  if (!answer.is_object()) co_return std::nullopt;
  // The keys must match those written by the callback above, since a missing key would silently
  // read as 0.
  co_return HeightPresetResult{.cameraHeightM = answer.value("cameraHeightM", 0.0),
                               .surfaceHeightM = answer.value("surfaceHeightM", 0.0)};
}

}  // namespace orvane::map
