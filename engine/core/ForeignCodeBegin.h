// No include guard: included before a library's single-file implementation (stb's) that is compiled into our
// own code, it turns off the warnings our flags would raise there; ForeignCodeEnd.h turns them back on.
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wcast-align"
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wshadow=local"
#endif
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
