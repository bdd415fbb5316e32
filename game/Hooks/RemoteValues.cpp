// Reads the remote values through the handler's hook.
#include "game/Hooks/RemoteValues.h"

namespace ninefold {

RemoteValues remoteValues() { return RemoteValueHook::current ? RemoteValueHook::current() : RemoteValues{}; }

}  // namespace ninefold
