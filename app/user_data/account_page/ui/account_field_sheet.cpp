/*
 * Lays out a sheet around one text field and lets the account actions drive it through a shared
 * state object instead of the widget. The button and the return key both lead to runSubmit(),
 * which hands that state to the submit callback. What is set in its busy, error and target members
 * appears when refresh() comes back to showState(). The state can outlive the widget, so it checks
 * for the widget before using it.
 */
#include "user_data/account_page/ui/account_field_sheet.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>
#include <utility>

#include "platform/ui/route.h"
#include "user_data/account_page/ui/account_controls.h"
#include "user_data/account_page/ui/account_sheet_frame.h"
#include "user_data/account_page/ui/account_text_field.h"

namespace orvane::user_data {

// The sheet as the account actions see it. It counts as shown while its
// widget exists, has not been closed by the actions and its route is still in
// the navigator's stack: a sheet dismissed while a request ran is gone for
// them even during its closing animation.
class AccountFieldSheet::State : public AccountFieldDialog {
 public:
  explicit State(AccountFieldSheet* sheet) : sheet_(sheet) {}
  // A sheet with no route above it counts as shown until close() is called.
  bool isShown() const override {
    if (!sheet_ || closed_) return false;
    const platform::ui::Route* route = platform::ui::Route::of(sheet_);
    return route == nullptr || route->isActive();
  }
  std::string fieldText() const override { return sheet_ ? sheet_->field_->text().toStdString() : std::string(); }
  void close() override {
    if (!isShown()) return;
    // Set before the route is asked to close, so a second close() or an isShown() during the
    // closing already finds the sheet gone.
    closed_ = true;
    if (platform::ui::Route* route = platform::ui::Route::of(sheet_)) route->close();
  }
  void refresh() override {
    if (sheet_) sheet_->showState();
  }

 private:
  // Becomes null when the widget is deleted, which can happen while an action still holds this
  // state.
  QPointer<AccountFieldSheet> sheet_;
  bool closed_ = false;
};

AccountFieldSheet::AccountFieldSheet(const AccountPageConfig& config, AccountFieldSheetContent content, Submit submit,
                                     QWidget* parent)
    : QWidget(parent),
      config_(config),
      content_(std::move(content)),
      submit_(std::move(submit)),
      stateImpl_(std::make_shared<State>(this)),
      state_(stateImpl_) {
  setObjectName(QStringLiteral("accountFieldSheet"));
  const AccountPalette& palette = config_.palette;
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* frame = new AccountSheetFrame(palette);
  outer->addWidget(frame);

  form_ = new QWidget;
  auto* column = new QVBoxLayout(form_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(sheetTitle(palette, content_.title, this));
  if (!content_.hintAbove.isEmpty()) {
    column->addSpacing(8);
    column->addWidget(accountLabel(content_.hintAbove, this, 13, palette.secondaryText));
  }
  column->addSpacing(12);
  field_ = new AccountTextField(config_, AccountTextFieldOptions{.label = content_.fieldLabel,
                                                                 .identifier = content_.identifier,
                                                                 .emailKeyboard = content_.emailKeyboard,
                                                                 .onSubmitted = [this] { runSubmit(); }});
  field_->setText(content_.initialText);
  column->addWidget(field_);
  if (!content_.hintBelow.isEmpty()) {
    column->addSpacing(10);
    column->addWidget(accountLabel(content_.hintBelow, this, 13, palette.secondaryText));
  }
  // The 10-pixel gap above the error is the label's own margin, so it disappears with the label
  // while there is no error.
  error_ = accountLabel({}, this, 13, palette.error);
  error_->setObjectName(QStringLiteral("accountSheetError"));
  error_->setContentsMargins(0, 10, 0, 0);
  error_->hide();
  column->addWidget(error_);
  column->addSpacing(16);
  action_ = new PrimaryActionButton(palette, content_.action, [this] { runSubmit(); });
  column->addWidget(action_);
  frame->content()->addWidget(form_);

  // Without sentText there is no second view: sent_ and done_ stay null and showState() only
  // updates the form.
  if (content_.sentText) {
    sent_ = new QWidget;
    auto* sentColumn = new QVBoxLayout(sent_);
    sentColumn->setContentsMargins(0, 0, 0, 0);
    sentColumn->setSpacing(0);
    sentColumn->addWidget(sheetTitle(palette, content_.title, this));
    sentColumn->addSpacing(12);
    // The notice is inserted between these two gaps later: the title is item 0, the 12 pixels item
    // 1 and the notice item 2, which leaves the 10 pixels between it and the hint.
    sentColumn->addSpacing(10);
    sentColumn->addWidget(accountLabel(content_.sentHint, this, 13, palette.secondaryText));
    sentColumn->addSpacing(16);
    done_ = new PrimaryActionButton(palette, content_.doneAction, [this] { state_->close(); });
    sentColumn->addWidget(done_);
    sent_->hide();
    frame->content()->addWidget(sent_);
  }
  // Focus goes to the inner line edit because the field around it sets no focus proxy.
  field_->input()->setFocus();
}

AccountFieldSheet::~AccountFieldSheet() = default;

// Does nothing once the state has a target, so a sheet that has reached its sent view is not
// submitted again.
void AccountFieldSheet::runSubmit() {
  if (submit_ && !state_->target) submit_(state_);
}

void AccountFieldSheet::showState() {
  // notice_ also marks that the switch has been made, so repeated calls do not insert a second
  // notice.
  if (sent_ != nullptr && state_->target && notice_ == nullptr) {
    notice_ = noticeBox(config_.palette, content_.sentText(*state_->target), config_.palette.positive, this);
    // After the title and its 12-pixel gap.
    static_cast<QVBoxLayout*>(sent_->layout())->insertWidget(2, notice_);
    form_->hide();
    sent_->show();
  }
  error_->setText(QString::fromStdString(state_->error.value_or("")));
  error_->setVisible(state_->error.has_value());
  action_->setBusy(state_->busy);
}

QCoro::Task<> showAccountFieldSheet(const QWidget* context, AccountPageConfig config, AccountFieldSheetContent content,
                                    AccountFieldSheet::Submit submit) {
  // Copied first, because config is moved into the builder while the palette is still needed for
  // the call after it.
  const AccountPalette palette = config.palette;
  std::function<QWidget*()> builder = [config = std::move(config), content = std::move(content),
                                       submit = std::move(submit)] {
    return new AccountFieldSheet(config, content, submit);
  };
  QCoro::Task<nlohmann::json> shown = showAccountSheet(context, palette, std::move(builder));
  co_await std::move(shown);
}

}  // namespace orvane::user_data
