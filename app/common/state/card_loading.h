#pragma once

namespace orvane::common::inline state {

// Ends a card's load, whether it succeeded or failed: the card no longer
// loads nor refreshes, and it rebuilds once. Serves every card state with a
// `loading` and a `refreshing` flag and a `notifyChanged` that rebuilds it.
template <class CardState>
  requires requires(CardState& state) {
    state.loading = false;
    state.refreshing = false;
    state.notifyChanged();
  }
void endLoading(CardState& state) {
  state.loading = false;
  state.refreshing = false;
  state.notifyChanged();
}

}  // namespace orvane::common::state
