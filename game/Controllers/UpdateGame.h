// The in-app update check at launch: asks the store once per run whether an update is out and,
// when an immediate one is allowed, offers it; a declined offer comes back five sessions later.
#pragma once
#include "engine/services/StoreServices.h"
#include "engine/time/Routine.h"
#include "game/Controllers/Singleton.h"

namespace Quorvane::Controllers {

class UpdateGame : public Singleton<UpdateGame> {
 public:
  nf::UpdateService* appUpdateManager = nullptr;

  static constexpr int kSessionsUntilNextPrompt = 5;

  nf::Routine CheckForUpdate();
  nf::Routine StartImmediateUpdate(nf::AppUpdateInfo appUpdateInfo_i, nf::UpdateType appUpdateOptions_i);
  // Whether a prompt may come in the session with this count, given the stored "UpdateGame".
  static bool PromptAllowed(int stored, int sessionCount) { return stored == 0 || sessionCount >= stored; }

  void Awake() override;
  void Start() override;

 private:
  static int sessionCount();
};

}  // namespace Quorvane::Controllers
