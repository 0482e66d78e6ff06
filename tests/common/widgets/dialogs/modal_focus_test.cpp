#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <vector>

#include "common/widgets/dialogs/app_dialogs.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "platform/ui/page_route.h"
#include "platform/ui/scope.h"
#include "support/task_runner.h"
#include "common/widgets/view_test_fixture.h"

namespace orvane::common {
namespace {

using nlohmann::json;
using orvane::testing::runTask;
using platform::ui::Navigator;
using testing::SizedPage;
using testing::ViewTest;

// Two fields, the content of the dialog or sheet under test.
struct TwoFields {
  QWidget* content = new SizedPage({320, 160});
  QLineEdit* first = new QLineEdit(content);
  QLineEdit* second = new QLineEdit(content);
  TwoFields() {
    auto* column = new QVBoxLayout(content);
    column->addWidget(first);
    column->addWidget(second);
  }
};

using Open = std::function<QCoro::Task<json>(const QWidget* context, QWidget* content)>;

class ModalFocusTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }

  // A field on `page`, holding keyboard focus.
  QLineEdit* focusedField(QWidget* page) {
    auto* field = new QLineEdit(page);
    field->setGeometry(10, 10, 200, 30);
    field->show();
    field->setFocus();
    EXPECT_TRUE(field->hasFocus());
    return field;
  }

  static void tab(bool forward = true) {
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    QTest::keyClick(focused, Qt::Key_Tab, forward ? Qt::NoModifier : Qt::ShiftModifier);
  }
};

TEST_F(ModalFocusTest, FocusCyclesWithinAnOpenDialogOrSheetAndReturnsWhenItCloses) {
  struct Case {
    const char* name;
    bool inPane;
    Open open;
  };
  const std::vector<Case> cases = {
      {"dialog", false, [](const QWidget* context, QWidget* content) {
         return showAdaptiveDialog([content] { return content; }, context);
       }},
      {"dialog in a pane", true, [](const QWidget* context, QWidget* content) {
         return showAdaptiveDialog([content] { return content; }, context);
       }},
      {"sheet", false, [](const QWidget* context, QWidget* content) {
         return showAppModalSheet([content] { return content; }, context);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget* page = home;
    Navigator* covered = navigator;
    if (c.inPane) {
      // A workspace pane with its own page stack: the dialog covers only the pane.
      auto* pane = new SizedPage({600, 500});
      auto paneTask = navigator->push(std::make_unique<platform::ui::PageRoute>(pane));
      covered = new Navigator(pane);
      covered->resize(600, 500);
      covered->show();
      platform::ui::provideScope(pane, std::make_shared<NestedNavigatorScope>());
      page = new SizedPage({600, 500});
      covered->push(std::make_unique<platform::ui::PageRoute>(page));
      settle();
    }
    QLineEdit* pageField = focusedField(page);
    TwoFields fields;
    auto task = c.open(pageField, fields.content);
    settle();
    EXPECT_EQ(covered->routes().size(), 2u);
    // Opening takes keyboard input from the covered page.
    EXPECT_FALSE(pageField->hasFocus());

    tab();
    EXPECT_TRUE(fields.first->hasFocus());
    tab();
    EXPECT_TRUE(fields.second->hasFocus());
    tab();  // past the last field: back to the first, never to the page
    EXPECT_TRUE(fields.first->hasFocus());
    tab(false);  // and backwards round the other way
    EXPECT_TRUE(fields.second->hasFocus());
    tab(false);
    EXPECT_TRUE(fields.first->hasFocus());

    covered->pop("done");
    settle();
    EXPECT_EQ(runTask(std::move(task)), "done");
    EXPECT_TRUE(pageField->hasFocus()) << "closing hands focus back to the page";
    while (navigator->canPop()) navigator->pop();
    settle();
  }
}

}  // namespace
}  // namespace orvane::common
