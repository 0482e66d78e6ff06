#include "viewfinder/overlays/ui/focal_length_picker.h"

#include <QFontMetricsF>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "common/l10n/message_lookup.h"
#include "common/settings/camera_sensor.h"
#include "common/settings/core/focal_length_text.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/controls/focal_length_entry_forms.h"
#include "common/widgets/controls/number_field.h"
#include "l10n/generated/cards_messages.h"
#include "platform/ui/text_controller.h"
#include "platform/ui/theme.h"
#include "viewfinder/overlays/core/focal_length_picker_rules.h"

namespace orvane::viewfinder {
namespace {

// Frames the anchor row may still be waiting for its place after the first.
constexpr int kCentreRetries = 5;

// One standard focal length: a divider over a dense row with the
// millimetres and the horizontal and vertical angles of view, side by side
// from kWideRow px of width, else the angles under the millimetres.
class FocalLengthRow : public QWidget {
 public:
  static constexpr int kInset = 10;
  static constexpr int kHeight = 48;

  FocalLengthRow(double valueMm, QString angles, std::function<void(double)> onTap, QWidget* parent)
      : QWidget(parent), value_(valueMm), angles_(std::move(angles)), onTap_(std::move(onTap)) {
    setObjectName("focalLengthRow");
    setFixedHeight(kHeight);
    label_ = QString::number(std::lround(valueMm)) + " mm";
    setAccessibleName(label_);
    setAccessibleDescription(angles_);
    platform::ui::Theme::repaintOnChange(this);
  }

  void setState(bool selected, bool tappable) {
    selected_ = selected;
    setEnabled(tappable);
    setCursor(tappable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
  }
  bool selected() const { return selected_; }
  const QString& angles() const { return angles_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    const platform::ui::Theme& theme = platform::ui::Theme::of(this);
    const platform::ui::ThemeColors& colors = theme.colors();
    QPainter painter(this);
    painter.fillRect(QRect(0, 0, width(), 1), colors.border);
    const auto faded = [this](QColor ink) { return isEnabled() ? ink : platform::ui::withAlpha(ink, 0.38); };
    const QFont millimetres = theme.font(1, selected_ ? 700 : 500);
    QFont small = theme.font();
    small.setPixelSize(13);
    const QRect box = rect().adjusted(kInset, 1, -kInset, 0);
    const bool wide = width() >= FocalLengthPicker::kWideRow;
    QRect mmBox = box;
    QRect anglesBox = box;
    if (wide) {
      const int anglesWidth =
          std::min(box.width() / 2, int(std::ceil(QFontMetricsF(small).horizontalAdvance(angles_))));
      anglesBox.setLeft(box.right() - anglesWidth);
      mmBox.setRight(anglesBox.left() - 8);
    } else {
      mmBox.setBottom(box.top() + box.height() / 2 + 2);
      anglesBox.setTop(mmBox.bottom());
    }
    painter.setFont(millimetres);
    painter.setPen(faded(selected_ ? colors.accent : colors.text));
    painter.drawText(mmBox, Qt::AlignLeft | (wide ? Qt::AlignVCenter : Qt::AlignBottom),
                     QFontMetricsF(millimetres).elidedText(label_, Qt::ElideRight, mmBox.width()));
    painter.setFont(small);
    painter.setPen(faded(selected_ ? colors.accent : colors.dimText));
    painter.drawText(anglesBox, (wide ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignTop),
                     QFontMetricsF(small).elidedText(angles_, Qt::ElideRight, anglesBox.width()));
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (isEnabled() && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) {
      onTap_(value_);
    }
  }

 private:
  double value_;
  QString angles_;
  std::function<void(double)> onTap_;
  QString label_;
  bool selected_ = false;
};

// The body, which tells its owner when its height changes.
class PickerBody : public QWidget {
 public:
  PickerBody(std::function<void()> onResize, QWidget* parent) : QWidget(parent), onResize_(std::move(onResize)) {
    setObjectName("focalLengthPickerBody");
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    if (onResize_) onResize_();
  }

 private:
  std::function<void()> onResize_;
};

QString anglesText(double mm, double widthMm, double heightMm) {
  return QString::fromStdString(common::formatAngleOfView(common::angleOfViewDegrees(mm, widthMm))) + "° × " +
         QString::fromStdString(common::formatAngleOfView(common::angleOfViewDegrees(mm, heightMm))) + "°";
}

}  // namespace

FocalLengthPicker::FocalLengthPicker(FocalLengthPickerParams params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)), current_(params_.valueMm) {
  setObjectName("viewfinderFocalLengthPicker");
  const std::vector<double>& lengths = common::standardFocalLengths();
  anchor_ = anchorFocalLength(lengths, params_.valueMm);
  const auto cards = common::appLocalizationsOf(parentWidget() ? parentWidget() : this);
  const l10n::cards::Messages texts(*cards);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(params_.horizontalPadding, 0, params_.horizontalPadding, 8);
  column->setSpacing(0);

  auto* header = new QHBoxLayout;
  header->setContentsMargins(0, 0, 0, 0);
  title_ = new QLabel(QString::fromStdString(texts.textFocalLength()), this);
  title_->setObjectName("focalLengthPickerTitle");
  QFont titleFont = platform::ui::Theme::of(this).font(1, 700);
  titleFont.setPixelSize(20);
  title_->setFont(titleFont);
  header->addWidget(title_, 1);
  auto* close = new common::CompactIconButton("close", {}, QString::fromStdString(texts.actionClose()), this);
  close->setObjectName("focalLengthPickerClose");
  QObject::connect(close, &QAbstractButton::clicked, this, [this] {
    if (params_.onDone) params_.onDone();
  });
  close_ = close;
  header->addWidget(close_);
  column->addLayout(header);
  if (params_.header) {
    column->addSpacing(8);
    params_.header->setParent(this);
    column->addWidget(params_.header);
  }
  column->addSpacing(12);

  body_ = new PickerBody([this] { placeEntry(); }, this);
  bodyColumn_ = new QVBoxLayout(body_);
  bodyColumn_->setContentsMargins(0, 0, 0, 0);
  bodyColumn_->setSpacing(0);
  entryBlock_ = new QWidget(body_);
  entryBlock_->setObjectName("focalLengthEntryBlock");
  auto* entryColumn = new QVBoxLayout(entryBlock_);
  entryColumn->setContentsMargins(0, 0, 0, 8);
  entry_ = makeEntry();
  entryColumn->addWidget(entry_);
  bodyColumn_->addWidget(entryBlock_);

  list_ = new QScrollArea(body_);
  list_->setObjectName("focalLengthList");
  list_->setWidgetResizable(true);
  list_->setFrameShape(QFrame::NoFrame);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The rows stand on the picker's own background, faded with it when disabled.
  list_->viewport()->setAutoFillBackground(false);
  auto* rowsBox = new QWidget(list_);
  rowsColumn_ = new QVBoxLayout(rowsBox);
  rowsColumn_->setContentsMargins(0, 0, 0, 0);
  rowsColumn_->setSpacing(0);
  for (const double mm : lengths) {
    auto* row = new FocalLengthRow(
        mm, anglesText(mm, params_.sensorWidthMm, params_.sensorHeightMm),
        [this](double tapped) {
          if (params_.onChanged) params_.onChanged(tapped);
          if (params_.onDone) params_.onDone();
        },
        rowsBox);
    rows_.push_back(row);
    rowsColumn_->addWidget(row);
  }
  rowsColumn_->addStretch(1);
  list_->setWidget(rowsBox);
  rowsBox->setAutoFillBackground(false);
  bodyColumn_->addWidget(list_, 1);
  column->addWidget(body_, 1);
  applyEntryBounds(0);
  if (!params_.enabled) {
    auto* fade = new QGraphicsOpacityEffect(body_);
    fade->setOpacity(0.4);
    body_->setGraphicsEffect(fade);
    body_->setEnabled(false);
  }
  refreshRows();
}

common::UnitValueField* FocalLengthPicker::makeEntry() {
  const auto cards = common::appLocalizationsOf(parentWidget() ? parentWidget() : this);
  forms_ = common::focalLengthEntryForms(*cards, params_.sensorHeightMm, params_.sensorWidthMm);
  common::UnitValueField::Params entry;
  entry.initialText = forms_.front().format(current_);
  for (const auto& form : forms_) entry.units.push_back({form.label, form.suffix, form.step});
  // A new mode shows the current value in it; that text is the picker's, not typed.
  entry.convert = [this](const QString&, int, int to) -> std::optional<QString> {
    applyEntryBounds(to);
    syncText_ = forms_[static_cast<std::size_t>(to)].format(current_);
    return syncText_;
  };
  entry.onApply = [this](const QString& text, int unit) {
    applyTyped(forms_[static_cast<std::size_t>(unit)].parse(text));
  };
  auto* field = new common::UnitValueField(std::move(entry), entryBlock_);
  field->setEnabled(params_.enabled);
  typing_ = field->controller().addListener([this] { onTextChanged(); });
  return field;
}

void FocalLengthPicker::onTextChanged() {
  if (entry_ == nullptr) return;
  const QString text = entry_->controller().text();
  if (syncText_) {
    const bool ours = text == *syncText_;
    syncText_.reset();
    if (ours) return;
  }
  if (!params_.enabled) return;
  applyTyped(forms_[static_cast<std::size_t>(entry_->unitIndex())].parse(text.trimmed()));
}

void FocalLengthPicker::applyEntryBounds(int unit) {
  if (entry_ == nullptr) return;
  const std::optional<double> dimension = unit == 1   ? std::optional(params_.sensorWidthMm)
                                          : unit == 2 ? std::optional(params_.sensorHeightMm)
                                          : unit == 3
                                              ? std::optional(std::hypot(params_.sensorWidthMm, params_.sensorHeightMm))
                                              : std::nullopt;
  const FocalEntryBounds bounds = focalEntryBounds(dimension, params_.minimumMm, params_.maximumMm);
  common::NumberFieldParams field = entry_->field()->params();
  field.min = bounds.lower;
  field.max = bounds.upper;
  entry_->field()->setParams(std::move(field));
}

void FocalLengthPicker::rebuildEntry() {
  auto* column = static_cast<QVBoxLayout*>(entryBlock_->layout());
  const int unit = entry_->unitIndex();
  common::UnitValueField* old = entry_;
  typing_ = {};
  entry_ = nullptr;
  common::UnitValueField* fresh = makeEntry();
  column->insertWidget(column->indexOf(old), fresh);
  column->removeWidget(old);
  // The change is still being handed to this picker's children, the old
  // entry among them: it goes once that is over.
  old->hide();
  old->deleteLater();
  entry_ = fresh;
  applyEntryBounds(0);
  // The fresh entry holds the current value in millimetres; selecting the
  // mode writes it in that mode.
  if (unit != 0) entry_->selectUnit(unit);
}

void FocalLengthPicker::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::LanguageChange || entry_ == nullptr) return;
  const auto cards = common::appLocalizationsOf(this);
  const l10n::cards::Messages texts(*cards);
  title_->setText(QString::fromStdString(texts.textFocalLength()));
  close_->setToolTip(QString::fromStdString(texts.actionClose()));
  rebuildEntry();
}

bool FocalLengthPicker::entryScrolls() const { return entryBlock_->parentWidget() != body_; }

void FocalLengthPicker::placeEntry() {
  const bool scrolls = body_->height() <= kTallBody;
  if (scrolls == entryScrolls()) return;
  if (scrolls) {
    bodyColumn_->removeWidget(entryBlock_);
    rowsColumn_->insertWidget(0, entryBlock_);
  } else {
    rowsColumn_->removeWidget(entryBlock_);
    bodyColumn_->insertWidget(0, entryBlock_);
  }
  entryBlock_->show();
}

QWidget* FocalLengthPicker::anchorRow() const {
  if (!anchor_) return nullptr;
  const std::vector<double>& lengths = common::standardFocalLengths();
  const auto it = std::find(lengths.begin(), lengths.end(), *anchor_);
  return it == lengths.end() ? nullptr : rows_.at(static_cast<std::size_t>(it - lengths.begin()));
}

void FocalLengthPicker::applyTyped(std::optional<double> mm) {
  const std::optional<double> accepted =
      acceptedTypedFocalLength(mm, params_.enabled, params_.minimumMm, params_.maximumMm, current_);
  if (!accepted) return;
  current_ = *accepted;
  refreshRows();
  if (params_.onChanged) params_.onChanged(current_);
}

void FocalLengthPicker::refreshRows() {
  const std::vector<double>& lengths = common::standardFocalLengths();
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    static_cast<FocalLengthRow*>(rows_[i])->setState(
        focalRowSelected(lengths[i], current_),
        focalRowTappable(lengths[i], params_.enabled, params_.minimumMm, params_.maximumMm));
  }
}

void FocalLengthPicker::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (scrolledToAnchor_) return;
  scrolledToAnchor_ = true;
  applyEntryBounds(entry_->unitIndex());
  // After the first frame, when the rows have their places.
  QTimer::singleShot(0, this, [this] { centreAnchor(kCentreRetries); });
}

void FocalLengthPicker::centreAnchor(int attemptsLeft) {
  QWidget* row = anchorRow();
  if (row == nullptr) return;
  QWidget* rows = list_->widget();
  const bool laidOut =
      row->height() > 0 && rows->height() >= row->geometry().bottom() && list_->viewport()->height() > 0;
  if (!laidOut) {
    if (attemptsLeft > 0) QTimer::singleShot(0, this, [this, attemptsLeft] { centreAnchor(attemptsLeft - 1); });
    return;
  }
  const int middle = row->geometry().center().y();
  list_->verticalScrollBar()->setValue(middle - list_->viewport()->height() / 2);
}

namespace {

class DeferredFocalLengthPicker : public QWidget {
 public:
  explicit DeferredFocalLengthPicker(FocalLengthPickerParams params) : params_(std::move(params)) {
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
  }

 protected:
  void showEvent(QShowEvent* event) override {
    QWidget::showEvent(event);
    if (made_ || common::LocalizationScope::nearest(this) == nullptr) return;
    made_ = true;
    layout()->addWidget(new FocalLengthPicker(std::move(params_), this));
  }

 private:
  FocalLengthPickerParams params_;
  bool made_ = false;
};

}  // namespace

QWidget* deferredFocalLengthPicker(FocalLengthPickerParams params) {
  return new DeferredFocalLengthPicker(std::move(params));
}

}  // namespace orvane::viewfinder
