// The coroutine support types, from <coroutine> or, where the standard library only has
// <experimental/coroutine> (libc++ 13 in the browser toolchain), from there.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace sky::co {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace sky::co
#else
#include <experimental/coroutine>
namespace sky::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace sky::co
#endif
