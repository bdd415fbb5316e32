// Timed removal; the delayed call dies with the node, so nothing outlives it.
#include "game/Scripts/Anim/DestroyInTime.h"

#include "engine/scene/Node.h"

namespace ninefold {

void DestroyInTime::Awake() {
  registerCall("DestroySelf", [this] { node()->destroy(); });
}

void DestroyInTime::OnEnable() { invoke("DestroySelf", DestroyTime); }

}  // namespace ninefold
