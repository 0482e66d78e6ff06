#include "common/widgets/settings/settings_section.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

#include "common/l10n/message_lookup.h"
#include "common/widgets/settings/settings_section_note.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {
namespace {

using platform::ui::Theme;

constexpr double kRadius = 18;
constexpr int kBelow = 16;

// The rounded card behind the section's parts. It names its corner radius
// (property "cornerRadius") so that rows keep their ink inside the corners.
class SectionCard : public QWidget {
 public:
  SectionCard() {
    setProperty("cornerRadius", kRadius);
    Theme::repaintOnChange(this);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const auto& colors = Theme::of(this).colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colors.border, 1));
    painter.setBrush(colors.surface);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
  }
};

// A 1-pixel line across the card.
class CardDivider : public QWidget {
 public:
  CardDivider() {
    setFixedHeight(1);
    Theme::repaintOnChange(this);
  }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Theme::of(this).colors().border); }
};

// The section title, upper-cased in the language of the view's messages.
class SectionTitle : public QWidget {
 public:
  explicit SectionTitle(SettingsSection* section) : section_(section) {
    setFixedHeight(neededHeight());
    Theme::repaintOnChange(this, [this] {
      setFixedHeight(neededHeight());
      update();
    });
  }

  static QFont titleFont(const QWidget* view) {
    QFont font = Theme::of(view).font(0.85, 700);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.7);
    return font;
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(titleFont(this));
    painter.setPen(Theme::of(this).colors().dimText);
    const QRect box = rect().adjusted(18, 13, -18, -11);
    const QString text = section_->shownTitle();
    painter.drawText(box, Qt::AlignLeading | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(text, Qt::ElideRight, box.width()));
  }

 private:
  int neededHeight() const {
    return 13 + static_cast<int>(std::ceil(QFontMetricsF(titleFont(this)).height())) + 11;
  }

  SettingsSection* section_;
};

}  // namespace

SettingsSection::SettingsSection(Params params, QWidget* parent)
    : QWidget(parent), title_(std::move(params.title)), titleShown_(params.titleShown), rows_(std::move(params.rows)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, kBelow);
  auto* card = new SectionCard;
  card->setObjectName(QStringLiteral("settingsSectionCard"));
  outer->addWidget(card);
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  if (titleShown_ && !title_.isEmpty()) {
    column->addWidget(new SectionTitle(this));
    column->addWidget(new CardDivider);
  }
  for (QWidget* row : rows_) column->addWidget(row);
  if (params.footnote) {
    column->addWidget(new CardDivider);
    column->addWidget(new SettingsSectionNote(*params.footnote));
  }
}

QString SettingsSection::shownTitle() const {
  if (!titleShown_) return {};
  // Upper case follows the language's rules (Turkish dotted I).
  const auto* scope = LocalizationScope::nearest(this);
  if (scope != nullptr && scope->cards() != nullptr) {
    return QLocale(QString::fromStdString(scope->cards()->localeName())).toUpper(title_);
  }
  return title_.toUpper();
}

SettingsOptionList::SettingsOptionList(std::vector<QWidget*> rows, QWidget* parent)
    : SettingsSection(Params{.title = {}, .rows = std::move(rows), .titleShown = false, .footnote = {}}, parent) {}

}  // namespace orvane::common::widgets
