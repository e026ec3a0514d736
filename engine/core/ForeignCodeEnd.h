// No include guard: closes what ForeignCodeBegin.h opened.
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
