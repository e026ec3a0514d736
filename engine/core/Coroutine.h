#pragma once
// The standard library's coroutine types under one name for every toolchain the game builds with: the browser
// build's libc++ still keeps them in <experimental/coroutine>, which its compiler understands the same way.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coroutine {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace engine::coroutine
#else
#include <experimental/coroutine>
namespace engine::coroutine {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace engine::coroutine
#endif
