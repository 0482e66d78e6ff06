/*
 * Checks the text a plan is exported as, the file name it is shared under, and the renaming of a
 * plan from its sheet. Plans are stored through the real service, while the ports for documents,
 * dialogs, the active plan and sharing are filled from an ExportWorld that supplies answers and
 * records calls. A test sets the world's fields, runs the task, then reads back what was shared or
 * called. The exported document nests the live shots of a plan under its plans key, ordered by
 * time.
 */
#include "user_data/plans/plan_export.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/l10n/message_lookup.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "user_data/plans/ports.h"
#include "user_data/store/user_data_writes.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;
using orvane::testing::runTask;
using orvane::testing::ScopedPortFill;

// Messages that answer their key, so the dialog's texts name what was asked.
class KeyMessages : public common::AppLocalizations {
 public:
  std::string_view messageNamespace() const override { return "viviz"; }
  std::string localeName() const override { return "en"; }
  std::string message(std::string_view key) const override { return std::string(key); }
  // The arguments are dropped, so a formatted message also reads as its bare key.
  std::string formatMessage(std::string_view key, const common::MessageArguments&) const override {
    return std::string(key);
  }
};

UserDataSyncService& service() { return userDataSyncService(); }

UserDataItem storePlan(const std::string& sid, json document, const std::string& parent = {}) {
  // The key is written just for a given parent, so a top-level plan has no parentSid instead of an
  // empty one.
  if (!parent.empty()) document["parentSid"] = parent;
  return runTask(service().savePlanRecord(document.dump(), sid));
}

// The plan records' side of the export: the shared document is the plan's
// own JSON with a marker that pictures were embedded; a text that is no JSON
// object is no plan.
struct ExportWorld {
  // Sid and title of the plan taken as active. Unset means that no plan is active.
  std::optional<std::pair<std::string, std::string>> active;
  std::optional<UserDataItem> activeRow;
  std::vector<std::pair<std::string, std::string>> shared;  // file name, text
  std::vector<std::string> calls;
  // The next answer of the text dialog; unset stands for a cancelled dialog.
  std::optional<std::string> typedName;

  // Three overloads, chosen by the port's type. Their callbacks hold a pointer to this object, so
  // it must outlive the fills and must not be moved.
  void fill(PlanExportPort& port) {
    port.sharedPlanDocument = [](std::string text) -> QCoro::Task<ordered_json> {
      // Parsing with exceptions off gives a discarded value for bad text. That is no object
      // either, so bad text and other JSON types both end in an empty object, the sign for "no
      // document".
      ordered_json document = ordered_json::parse(text, nullptr, false);
      if (!document.is_object()) co_return ordered_json::object();
      document["picturesEmbedded"] = true;
      co_return document;
    };
    port.activePlanRow = [this]() -> QCoro::Task<std::optional<UserDataItem>> {
      // Copies: co_return of a member would move it away.
      std::optional<UserDataItem> row = activeRow;
      co_return row;
    };
    port.activePlanTitle = [] { return std::string("Orvane Zuzur"); };
    port.askText = [this](const QWidget*, std::string initial, std::string title,
                          std::string hint) -> QCoro::Task<std::optional<std::string>> {
      // Recorded before the answer is given, so a cancelled dialog leaves a trace as well.
      calls.push_back("ask " + title + " / " + hint + " / " + initial);
      std::optional<std::string> answer = typedName;
      co_return answer;
    };
    port.renamePlan = [this](std::string sid, std::string title) -> QCoro::Task<> {
      calls.push_back("rename " + sid + " " + title);
      co_return;
    };
    port.reloadPlanSheet = [this](QWidget*) { calls.push_back("reload"); };
  }
  void fill(PlanOpeningPort& port) {
    port.activePlanReference = [this] { return active; };
  }
  void fill(PlanShareSheetPort& port) {
    port.shareTextFile = [this](const QWidget*, std::string text, std::string fileName) -> QCoro::Task<> {
      // Stored as name first and text second, the reverse of the argument order.
      shared.emplace_back(std::move(fileName), std::move(text));
      co_return;
    };
  }
};

class PlanExportTest : public ::testing::Test {
 protected:
  PlanExportTest() {
    // The sheet is the last member declared, yet it can be used here because members are
    // constructed before the constructor body runs.
    common::LocalizationScope::provide(&sheet, std::make_shared<KeyMessages>(), std::make_shared<KeyMessages>());
  }
  // Must stay ahead of the fills: members are destroyed in reverse order, so the ports are
  // released before the world their callbacks point to.
  ExportWorld world;
  ScopedPortFill<PlanExportPort> exportFill{planExportPort, [this](PlanExportPort& p) { world.fill(p); }};
  ScopedPortFill<PlanOpeningPort> openingFill{planOpeningPort, [this](PlanOpeningPort& p) { world.fill(p); }};
  ScopedPortFill<PlanShareSheetPort> shareFill{planShareSheetPort, [this](PlanShareSheetPort& p) { world.fill(p); }};
  QWidget sheet;
};

TEST_F(PlanExportTest, APlanCarriesItsLiveShotsEarliestFirstWithTheirNames) {
  const UserDataItem plan = storePlan("exportplan01", {{"title", "Alps"}, {"map", {{"lat", 46.5}}}});
  // Stored out of order on purpose: the shot at time 2000 goes in before the one at 1000, so the
  // order of storing cannot pass for the order by time.
  storePlan("exportshot01", {{"title", "Late"}, {"ephemeris", {{"currentTime", 2000}}}}, plan.sid);
  storePlan("exportshot02", {{"title", "Early"}, {"priority", 3}, {"ephemeris", {{"currentTime", 1000}}}}, plan.sid);
  storePlan("exportshot03", {{"title", "Gone"}, {"ephemeris", {{"currentTime", 500}}}}, plan.sid);
  // The deleted shot has the earliest time, 500, and would stand first in the list if deleted
  // records were not left out.
  runTask(service().deletePlanRecord("exportshot03"));

  const ordered_json document = ordered_json::parse(runTask(buildPlanDocumentText(plan)));
  EXPECT_EQ(document["title"], "Alps");
  EXPECT_EQ(document["picturesEmbedded"], true);
  ASSERT_EQ(document["plans"].size(), 2u);
  // The shot's title appears as name in the nested entry.
  EXPECT_EQ(document["plans"][0]["name"], "Early");
  EXPECT_EQ(document["plans"][0]["priority"], 3);
  // The mark on a nested shot shows that shots pass through the shared document step too, not just
  // the plan.
  EXPECT_EQ(document["plans"][0]["picturesEmbedded"], true);
  EXPECT_EQ(document["plans"][1]["name"], "Late");
  EXPECT_FALSE(document["plans"][1].contains("priority")) << "no priority is written for 0";
}

TEST_F(PlanExportTest, AShotExportsAloneAndAPlanWithoutShotsHasNoPlansKey) {
  const UserDataItem plan = storePlan("exportplan02", {{"title", "Coast"}});
  const UserDataItem shot = storePlan("exportshot04", {{"title", "Arch"}}, plan.sid);
  // A sibling under the same parent, so that the check below also catches a shot that exports the
  // other shots of its plan.
  storePlan("exportshot05", {{"title", "Pier"}}, plan.sid);
  EXPECT_FALSE(ordered_json::parse(runTask(buildPlanDocumentText(shot))).contains("plans"));
  const UserDataItem lone = storePlan("exportplan03", {{"title", "Lone"}});
  EXPECT_FALSE(ordered_json::parse(runTask(buildPlanDocumentText(lone))).contains("plans"));
}

TEST_F(PlanExportTest, AnItemThatMakesNoSharedDocumentExportsItsRawText) {
  // Built by hand and not stored. Its text yields the empty document from the port, and the export
  // then falls back to the raw text unchanged.
  UserDataItem broken;
  broken.sid = "exportbroken";
  broken.data = "not json {";
  EXPECT_EQ(runTask(buildPlanDocumentText(broken)), "not json {");
}

TEST_F(PlanExportTest, TheActivePlanExportsItsUnsavedStateUnderACleanedFileName) {
  UserDataItem plan = storePlan("exportplan04", {{"title", "Old"}});
  // Changed in the passed item and not in the store, so the file name below has to come from the
  // item.
  plan.title = "Sunset: \"Lake\"/West?";
  UserDataItem current = plan;
  // The store still says Old. The sid matches the active one, so the export takes this row and its
  // unsaved text.
  current.data = json{{"title", "Unsaved edits"}}.dump();
  world.active = {plan.sid, "Old"};
  world.activeRow = current;
  runTask(exportPlanDocument(&sheet, plan));
  ASSERT_EQ(world.shared.size(), 1u);
  // The colon, both quotes, the slash and the question mark each become one underscore, while
  // spaces stay. The closing quote and the slash are neighbours, hence the double underscore
  // before West.
  EXPECT_EQ(world.shared[0].first, "Sunset_ _Lake__West_.ruv");
  EXPECT_EQ(ordered_json::parse(world.shared[0].second)["title"], "Unsaved edits");
  EXPECT_NE(world.shared[0].second.find("\n  \"title\""), std::string::npos) << "indented by two spaces";

  // Another plan is exported as stored; a blank title takes the active plan's.
  UserDataItem other = storePlan("exportplan05", {{"title", "Stored"}});
  other.title = "  ";
  runTask(exportPlanDocument(&sheet, other));
  ASSERT_EQ(world.shared.size(), 2u);
  // The title of the item is blank, so the name comes from activePlanTitle, although this plan is
  // not the active one and its content is the stored one.
  EXPECT_EQ(world.shared[1].first, "Orvane Zuzur.ruv");
  EXPECT_EQ(ordered_json::parse(world.shared[1].second)["title"], "Stored");
}

TEST_F(PlanExportTest, WithoutTheShareSheetTheExportSaysWhatIsMissing) {
  // Laid over the fixture's fill for the length of this test, with an empty function where sharing
  // would be.
  ScopedPortFill<PlanShareSheetPort> noShare{planShareSheetPort, [](PlanShareSheetPort& p) { p.shareTextFile = {}; }};
  const UserDataItem plan = storePlan("exportplan06", {{"title", "x"}});
  try {
    runTask(exportPlanDocument(&sheet, plan));
    FAIL() << "the export claimed success";
  } catch (const PlanExportUnavailable& error) {
    EXPECT_STREQ(error.what(), "Sharing files is not available");
  }
}

TEST_F(PlanExportTest, RenamingAsksWithTheCurrentTitleAndIgnoresCancelledOrBlankAnswers) {
  struct Case {
    std::optional<std::string> typed;
    std::vector<std::string> expected;
  };
  // What the dialog stub records: the message keys of title and hint, then the current title as
  // the initial text.
  const std::string ask = "ask shot_rename_title / shot_rename_hint / Dawn";
  const Case cases[] = {
      {std::nullopt, {ask}},
      {std::string("   "), {ask}},
      {std::string("  Dusk "), {ask, "rename p1 Dusk"}},
  };
  for (const Case& c : cases) {
    // The whole list of calls is compared, so an extra call fails the case too. The sheet is not
    // shown yet, which is why no reload is expected after the rename.
    world.calls.clear();
    world.typedName = c.typed;
    runTask(renamePlanFromSheet(&sheet, "p1", "Dawn"));
    EXPECT_EQ(world.calls, c.expected);
  }
  // A shown sheet is loaded again after the rename.
  sheet.show();
  world.calls.clear();
  // The typed name of the last case is still set, so this call does rename.
  runTask(renamePlanFromSheet(&sheet, "p1", "Dawn"));
  EXPECT_EQ(world.calls.back(), "reload");
}

}  // namespace
}  // namespace orvane::user_data
