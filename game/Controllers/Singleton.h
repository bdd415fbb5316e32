// The framework's single-instance base: `Singleton<T>::Instance()` finds the live T or creates a
// hidden holder for one; a second T created while one is registered removes its object.
#pragma once
#include "engine/scene/Singleton.h"

namespace Quorvane::Controllers {

template <class T, bool duplicateCheck = true>
using Singleton = nf::Singleton<T, duplicateCheck>;

}  // namespace Quorvane::Controllers
