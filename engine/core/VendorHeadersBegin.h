// Included just before a single-header library (stb) is pulled in with its implementation: that code is not
// ours and is not held to our warning flags. Pair it with VendorHeadersEnd.h right after the include.
// No include guard on purpose: each use pushes and pops the diagnostic state once.
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wcast-align"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wunused-function"
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wshadow=local"
#endif
#endif
