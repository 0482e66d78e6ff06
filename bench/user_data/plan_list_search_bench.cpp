// One search keystroke over a library of 2,000 plans: the folder list's filter
// pass with its sort, as the page runs it after the search field's delay.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "user_data/lists/plan_list_filter.h"

namespace {

using orvane::user_data::PlanFilterInputs;
using orvane::user_data::PlanRowSet;
using orvane::user_data::UserDataListRow;

constexpr std::int64_t kNow = 1'800'000'000'000;

// 200 folders of 9 plans each and their 200 folders' own rows: 2,000 rows.
PlanRowSet library() {
  std::vector<UserDataListRow> rows;
  const char* places[] = {"tower", "lake", "ridge", "harbour", "chapel", "dunes", "glacier", "bridge"};
  for (int f = 0; f < 200; ++f) {
    UserDataListRow folder;
    folder.sid = "folder" + std::to_string(f);
    folder.title = std::string("Trip ") + places[f % 8] + " " + std::to_string(f);
    folder.searchText = "trip " + std::string(places[f % 8]) + " " + std::to_string(f);
    folder.modifiedAt = kNow - f * 3'600'000LL;
    rows.push_back(folder);
    for (int p = 0; p < 9; ++p) {
      UserDataListRow plan;
      plan.sid = folder.sid + "plan" + std::to_string(p);
      plan.title = std::string(places[(f + p) % 8]) + " at dawn " + std::to_string(p);
      plan.searchText = plan.title + " milky way sunrise tag" + std::to_string(p);
      plan.parentSid = folder.sid;
      plan.planTime = kNow + (p - 4) * 86'400'000LL + f * 60'000LL;
      plan.modifiedAt = kNow - p * 60'000LL;
      plan.latitude = 45.0 + f * 0.01;
      plan.longitude = 7.0 + p * 0.01;
      plan.priority = p % 4;
      rows.push_back(plan);
    }
  }
  return PlanRowSet(std::move(rows), true);
}

void BM_PlanSearchKeystroke(benchmark::State& state) {
  const PlanRowSet set = library();
  PlanFilterInputs in;
  in.nowMs = kNow;
  in.query = "glacier at";
  in.reference = orvane::common::GeoPoint{46.0, 7.5};
  for (auto _ : state) {
    benchmark::DoNotOptimize(orvane::user_data::filterPlanRows(set, in));
  }
}
BENCHMARK(BM_PlanSearchKeystroke)->Unit(benchmark::kMillisecond);

}  // namespace
