// Picks the coroutine header the toolchain has: <coroutine> on g++, the experimental one on the
// libc++ of Debian's Emscripten. Engine code names everything through nf::co.
#pragma once
#if __has_include(<coroutine>) && !defined(__EMSCRIPTEN__)
#include <coroutine>
namespace nf::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace nf::co
#else
#include <experimental/coroutine>
namespace nf::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace nf::co
#endif
