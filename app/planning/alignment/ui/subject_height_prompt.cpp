/*
 * Asks for a height in a dialog and answers in metres, whichever unit is typed.
 * promptSubjectHeight shows the widget and waits; the buttons lead to answer, which closes the
 * route with a JSON number or null, and the waiting coroutine turns that back into an optional.
 * Each text change is parsed into value_, which both enables the set button and supplies the
 * submitted height. The unit is chosen once, at construction.
 */
#include "planning/alignment/ui/subject_height_prompt.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "common/settings/display_settings.h"
#include "common/widgets/dialogs/app_dialogs.h"
#include "planning/alignment/ui/alignment_texts.h"
#include "planning/alignment/ui/subject_height_prompt_body.h"
#include "planning/alignment/ui/surface_height_row.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

// Texts and the heading's font come from messagesFrom rather than the parent; promptSubjectHeight
// passes only the former.
SubjectHeightPrompt::SubjectHeightPrompt(const QWidget* messagesFrom, QWidget* parent)
    : QWidget(parent),
      controller_(std::make_shared<platform::ui::TextController>()),
      feet_(common::DisplaySettings::instance().unitSystem() == common::UnitSystem::us) {
  setObjectName(QStringLiteral("subjectHeightPrompt"));
  setMinimumWidth(320);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 22, 24, 16);
  column->setSpacing(16);
  auto* heading = new QLabel(alignText(messagesFrom, "measure_subject_height"), this);
  heading->setFont(platform::ui::Theme::of(messagesFrom).font(1.2, 700));
  column->addWidget(heading);
  body_ = new SubjectHeightPromptBody(controller_, feet_ ? QStringLiteral("ft") : QStringLiteral("m"),
                                      [this] { submit(); }, this, messagesFrom);
  column->addWidget(body_);
  auto* row = new QHBoxLayout();
  row->addStretch(1);
  const auto button = [&](const char* key, const char* name) {
    auto* b = new QPushButton(alignText(messagesFrom, key), this);
    b->setObjectName(QString::fromLatin1(name));
    // Keeps a surrounding QDialog from making one of these its default button, which Enter would
    // press.
    b->setAutoDefault(false);
    row->addWidget(b);
    return b;
  };
  cancel_ = button("action_cancel", "subjectHeightCancel");
  terrain_ = button("align_height_prompt_terrain", "subjectHeightTerrain");
  set_ = button("action_set", "subjectHeightSet");
  set_->setEnabled(false);
  connect(cancel_, &QPushButton::clicked, this, [this] { answer(std::nullopt); });
  // Ground level is a real answer of 0 metres, unlike cancel, which gives none. A typed 0 is
  // refused by valueIsValid.
  connect(terrain_, &QPushButton::clicked, this, [this] { answer(SubjectHeightAnswer{0}); });
  connect(set_, &QPushButton::clicked, this, [this] { submit(); });
  column->addLayout(row);
  // Text that is not a number, the empty field included, clears the value. value_ has to be
  // updated before the button, because valueIsValid reads it.
  textListener_ = controller_->addListener([this] {
    bool ok = false;
    const double parsed = controller_->text().trimmed().toDouble(&ok);
    value_ = ok ? std::optional(parsed) : std::nullopt;
    set_->setEnabled(valueIsValid());
  });
}

SubjectHeightPrompt::~SubjectHeightPrompt() = default;

bool SubjectHeightPrompt::valueIsValid() const { return value_ && std::isfinite(*value_) && *value_ > 0; }

std::optional<SubjectHeightAnswer> SubjectHeightPrompt::setAnswer() const {
  if (!valueIsValid()) return std::nullopt;
  // Only a height typed in feet is converted; one in metres passes through unchanged.
  return SubjectHeightAnswer{feet_ ? *value_ / kHeightFeetPerMetre : *value_};
}

void SubjectHeightPrompt::submit() {
  // Checked again here because the body's callback also calls submit, without going through the
  // set button and its enabled state.
  if (const auto result = setAnswer()) answer(result);
}

void SubjectHeightPrompt::answer(std::optional<SubjectHeightAnswer> result) {
  platform::ui::Route* route = platform::ui::Route::of(this);
  // Once the route is no longer active, a further click or submit is dropped, so the dialog
  // answers once.
  if (route == nullptr || !route->isActive()) return;
  // A JSON null stands for cancel and a number for a height, so 0 stays distinct from no answer.
  route->navigator()->removeRoute(*route, result ? nlohmann::json(result->metres) : nlohmann::json());
}

QCoro::Task<std::optional<SubjectHeightAnswer>> promptSubjectHeight(const QWidget* context) {
  QCoro::Task<nlohmann::json> shown =
      common::widgets::showAdaptiveDialog([context] { return new SubjectHeightPrompt(context); }, context);
  const nlohmann::json result = co_await std::move(shown);
  // Covers the null from cancel and any other result that is not a number.
  if (!result.is_number()) co_return std::nullopt;
  co_return SubjectHeightAnswer{result.get<double>()};
}

}  // namespace orvane::planning
