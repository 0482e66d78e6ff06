/*
 * Offers a focal length in two ways, a typed entry and a list of standard lengths, and keeps the
 * value in current_. An accepted typed value updates current_, then the rows, then goes to
 * onChanged. A tapped row calls onChanged and then onDone without touching current_ or the
 * highlight. The rows stand in the order of standardFocalLengths, and several methods match them
 * by index. A small wrapper at the end puts off building the picker until it can find its
 * translations.
 */
#include "viewfinder/overlays/ui/viewfinder_focal_length_picker.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "common/format/value_formatters.h"
#include "common/l10n/message_lookup.h"
#include "common/settings/camera_sensor.h"
#include "common/widgets/controls/focal_length_entry_forms.h"
#include "common/widgets/controls/unit_value_field.h"
#include "platform/ui/theme.h"
#include "viewfinder/overlays/core/focal_length_picker_rules.h"

namespace orvane::viewfinder {
namespace {

// One standard focal length: a divider over a dense row whose label is
// elided to its width.
class FocalLengthRow : public QWidget {
 public:
  static constexpr int kInset = 10;
  static constexpr int kHeight = 40;

  FocalLengthRow(double valueMm, std::function<void(double)> onTap, QWidget* parent)
      : QWidget(parent), value_(valueMm), onTap_(std::move(onTap)) {
    setObjectName("focalLengthRow");
    setFixedHeight(kHeight);
    label_ = QString::fromStdString(common::formatNumberTrimmed(valueMm)) + " mm";
    setAccessibleName(label_);
    platform::ui::Theme::repaintOnChange(this);
  }

  // The widget's enabled flag doubles as the tappable state: paintEvent fades the text by it and
  // mouseReleaseEvent refuses taps by it.
  void setState(bool selected, bool tappable) {
    selected_ = selected;
    setEnabled(tappable);
    setCursor(tappable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
  }
  bool selected() const { return selected_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    const platform::ui::Theme& theme = platform::ui::Theme::of(this);
    const platform::ui::ThemeColors& colors = theme.colors();
    QPainter painter(this);
    painter.fillRect(QRect(0, 0, width(), 1), colors.border);
    QColor ink = selected_ ? colors.accent : colors.text;
    if (!isEnabled()) ink = platform::ui::withAlpha(ink, 0.38);
    const QFont font = theme.font(1, selected_ ? 700 : 400);
    painter.setFont(font);
    painter.setPen(ink);
    // The top edge moves down 1 px to clear the divider, so the text is centred in the remaining
    // 39 px of the row.
    const QRect text = rect().adjusted(kInset, 1, -kInset, 0);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(font).elidedText(label_, Qt::ElideRight, text.width()));
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (isEnabled() && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) {
      onTap_(value_);
    }
  }

 private:
  double value_;
  std::function<void(double)> onTap_;
  QString label_;
  bool selected_ = false;
};

}  // namespace

// Members are initialised in their order of declaration, so params_ must be declared before
// current_, which reads from it after the move.
ViewfinderFocalLengthPicker::ViewfinderFocalLengthPicker(FocalLengthPickerParams params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)), current_(params_.valueMm) {
  setObjectName("viewfinderFocalLengthPicker");
  const std::vector<double>& lengths = common::standardFocalLengths();
  // The anchor is settled once from the opening value; typing another length later does not move
  // it.
  anchor_ = anchorFocalLength(lengths, params_.valueMm);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  if (params_.header) {
    // Reparenting hands the header to the picker, which from then on deletes it along with its
    // other children.
    params_.header->setParent(this);
    column->addWidget(params_.header);
  }
  entry_ = makeEntry();
  column->addWidget(entry_);

  list_ = new QScrollArea(this);
  list_->setObjectName("focalLengthList");
  list_->setWidgetResizable(true);
  list_->setFrameShape(QFrame::NoFrame);
  auto* rowsBox = new QWidget(list_);
  auto* rowsColumn = new QVBoxLayout(rowsBox);
  rowsColumn->setContentsMargins(0, 0, 0, 0);
  rowsColumn->setSpacing(0);
  for (const double mm : lengths) {
    auto* row = new FocalLengthRow(
        mm,
        [this](double tapped) {
          // The value is reported before the end of the picking, so onDone can rely on onChanged
          // having run.
          if (params_.onChanged) params_.onChanged(tapped);
          if (params_.onDone) params_.onDone();
        },
        rowsBox);
    // Row i must stay the row of lengths[i]: anchorRow and refreshRows find rows by that index.
    rows_.push_back(row);
    rowsColumn->addWidget(row);
  }
  rowsColumn->addStretch(1);
  list_->setWidget(rowsBox);
  column->addWidget(list_, 1);
  refreshRows();
}

// Starts from current_ rather than the opening value, so an entry rebuilt after a language change
// keeps what was typed.
common::UnitValueField* ViewfinderFocalLengthPicker::makeEntry() {
  const auto cards = common::appLocalizationsOf(parentWidget() ? parentWidget() : this);
  common::UnitValueField* entry = common::makeUnitValueField<double>(
      current_, common::focalLengthEntryForms(*cards, params_.sensorHeightMm, params_.sensorWidthMm),
      [this](std::optional<double> mm) { applyTyped(mm); }, this);
  entry->setEnabled(params_.enabled);
  return entry;
}

void ViewfinderFocalLengthPicker::rebuildEntry() {
  auto* column = static_cast<QVBoxLayout*>(layout());
  // The unit is read while the old entry is still in place, because the fresh one does not know
  // which unit was chosen.
  const int unit = entry_->unitIndex();
  common::UnitValueField* fresh = makeEntry();
  // With a header the old entry sits at index 1: the fresh one goes in at 1, the old one moves to
  // 2 and is then taken out, so the list stays below.
  column->insertWidget(column->indexOf(entry_), fresh);
  column->removeWidget(entry_);
  // The change is still being handed to this picker's children, the old
  // entry among them: it goes once that is over.
  entry_->hide();
  entry_->deleteLater();
  entry_ = fresh;
  // The fresh entry holds the current value in millimetres; selecting the
  // unit writes it in that unit.
  if (unit != 0) entry_->selectUnit(unit);
}

void ViewfinderFocalLengthPicker::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The null check covers a change that arrives before the entry is made. The rows use no
  // looked-up messages, so the entry alone is replaced.
  if (event->type() == QEvent::LanguageChange && entry_ != nullptr) rebuildEntry();
}

QWidget* ViewfinderFocalLengthPicker::anchorRow() const {
  if (!anchor_) return nullptr;
  const std::vector<double>& lengths = common::standardFocalLengths();
  // The comparison is exact: an anchor that equals no standard length gives null, and showEvent
  // then does not scroll.
  const auto it = std::find(lengths.begin(), lengths.end(), *anchor_);
  return it == lengths.end() ? nullptr : rows_.at(static_cast<std::size_t>(it - lengths.begin()));
}

void ViewfinderFocalLengthPicker::applyTyped(std::optional<double> mm) {
  // A refused value leaves current_, the rows and the owner untouched.
  const std::optional<double> accepted =
      acceptedTypedFocalLength(mm, params_.enabled, params_.minimumMm, params_.maximumMm, current_);
  if (!accepted) return;
  // refreshRows reads current_, so the assignment comes first; the owner is told last, when the
  // picker already shows the new value.
  current_ = *accepted;
  refreshRows();
  if (params_.onChanged) params_.onChanged(current_);
}

void ViewfinderFocalLengthPicker::refreshRows() {
  const std::vector<double>& lengths = common::standardFocalLengths();
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    static_cast<FocalLengthRow*>(rows_[i])->setState(
        focalRowSelected(lengths[i], current_),
        focalRowTappable(lengths[i], params_.enabled, params_.minimumMm, params_.maximumMm));
  }
}

void ViewfinderFocalLengthPicker::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Scrolling happens on the first show alone, so hiding and showing the picker again keeps the
  // user's scroll position.
  if (scrolledToAnchor_) return;
  scrolledToAnchor_ = true;
  // A third of the list's height is kept as a margin above and below the row where the scroll
  // range allows: 100 px in a list 300 px high.
  if (QWidget* row = anchorRow()) list_->ensureWidgetVisible(row, 0, list_->height() / 3);
}

namespace {

// Stands in for the picker until it is shown under a localization scope. The picker looks up its
// texts through its parent while it is being constructed, so it cannot be built before this widget
// has its place in the tree.
class DeferredFocalLengthPicker : public QWidget {
 public:
  explicit DeferredFocalLengthPicker(FocalLengthPickerParams params) : params_(std::move(params)) {
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
  }

 protected:
  void showEvent(QShowEvent* event) override {
    QWidget::showEvent(event);
    // Without a scope above, made_ stays false and the next show tries again.
    if (made_ || common::LocalizationScope::nearest(this) == nullptr) return;
    // The parameters are moved out below, so a second build would start from emptied ones; this
    // flag rules that out.
    made_ = true;
    layout()->addWidget(new ViewfinderFocalLengthPicker(std::move(params_), this));
  }

 private:
  FocalLengthPickerParams params_;
  bool made_ = false;
};

}  // namespace

// The widget is returned without a parent, so the caller owns it until it is placed under one.
QWidget* deferredFocalLengthPicker(FocalLengthPickerParams params) {
  return new DeferredFocalLengthPicker(std::move(params));
}

}  // namespace orvane::viewfinder
