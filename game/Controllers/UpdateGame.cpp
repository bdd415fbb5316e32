// The update check and the immediate update flow.
#include "game/Controllers/UpdateGame.h"

#include <memory>
#include <optional>

#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "game/Controllers/LaunchSessionCounter.h"
#include "game/Hooks/AppServices.h"

namespace Quorvane::Controllers {

using ninefold::prefInt;
using ninefold::setPrefInt;

namespace {
// The service answers through a callback while a routine waits, so both hold this object by
// shared_ptr and it outlives whichever ends first. An empty optional means no answer yet.
struct CheckAnswer {
  std::optional<nf::UpdateCheck> check;
};
struct FlowAnswer {
  std::optional<nf::UpdateFlowResult> result;
};
std::function<bool()> checked(std::shared_ptr<CheckAnswer> a) {
  return [a] { return a->check.has_value(); };
}
std::function<bool()> flowEnded(std::shared_ptr<FlowAnswer> a) {
  return [a] { return a->result.has_value(); };
}
void askCheck(nf::UpdateService& u, const std::shared_ptr<CheckAnswer>& a) {
  u.checkForUpdate([a](const nf::UpdateCheck& c) { a->check = c; });
}
void askFlow(nf::UpdateService& u, const nf::AppUpdateInfo& info, nf::UpdateType type,
             const std::shared_ptr<FlowAnswer>& a) {
  u.startUpdate(info, type, [a](nf::UpdateFlowResult r) { a->result = r; });
}
}  // namespace

void UpdateGame::Awake() {
  Singleton<UpdateGame>::Awake();
  appUpdateManager = nf::Services::current().update;
}

// The "GameUpdatePatch" flag reads 0 until it is first stored, so the session threshold in
// "UpdateGame" is cleared once and later launches keep it. This must come before the check, which
// reads that threshold.
void UpdateGame::Start() {
  if (prefInt("GameUpdatePatch", 0) == 0) {
    setPrefInt("GameUpdatePatch", 1);
    setPrefInt("UpdateGame", 0);
  }
  startRoutine(CheckForUpdate());
}

// Without a counter or its session info the count is 0, which holds the prompt back whenever a
// threshold above 0 is stored.
int UpdateGame::sessionCount() {
  LaunchSessionCounter* c = LaunchSessionCounter::hasInstance() ? LaunchSessionCounter::Instance() : nullptr;
  return c && c->currentSessionInfo ? c->currentSessionInfo->currentSessionCount : 0;
}

nf::Routine UpdateGame::CheckForUpdate() {
  nf::UpdateService* u = appUpdateManager;
  if (!u) {
    setPrefInt("UpdateGame", 0);
    nf::Log::write("there is no update for now");
    co_return;
  }
  auto answer = std::make_shared<CheckAnswer>();
  askCheck(*u, answer);
  // An answer given inside askCheck itself is not missed, because the condition looks at the
  // stored value and not at the moment of the call.
  co_await nf::Wait::until(checked(answer));
  const nf::UpdateCheck c = *answer->check;
  if (c.errorCode == nf::UpdateService::kUnknownError) nf::Log::write("there is some errors");
  if (!c.succeeded) {
    setPrefInt("UpdateGame", 0);
    nf::Log::write("there is no update for now");
    co_return;
  }
  if (c.info.availability == nf::UpdateAvailability::Available && c.info.immediateAllowed) {
    // The count is read now, after the launch has been counted; a session that passed without
    // a check does not lose the prompt for good.
    if (!PromptAllowed(prefInt("UpdateGame", 0), sessionCount())) co_return;
    startRoutine(StartImmediateUpdate(c.info, nf::UpdateType::Immediate));
  } else {
    // Nothing to offer also ends a running pause: with 0 stored, the next immediate update found
    // is offered whatever the session count.
    setPrefInt("UpdateGame", 0);
  }
}

nf::Routine UpdateGame::StartImmediateUpdate(nf::AppUpdateInfo appUpdateInfo_i, nf::UpdateType appUpdateOptions_i) {
  nf::UpdateService* u = appUpdateManager;
  if (!u) co_return;
  auto answer = std::make_shared<FlowAnswer>();
  askFlow(*u, appUpdateInfo_i, appUpdateOptions_i, answer);
  co_await nf::Wait::until(flowEnded(answer));
  // Every result of the flow sets the pause, as the result itself is not looked at. Ending in
  // session 7 stores 7 + 5 = 12, so sessions 8 to 11 stay quiet and 12 may prompt, unless a check
  // in between resets the value to 0.
  const int next = sessionCount() + kSessionsUntilNextPrompt;
  setPrefInt("UpdateGame", next);
  nf::Log::error("<><> StartImmediateUpdate : UpdateGame " + std::to_string(next));
}

}  // namespace Quorvane::Controllers
