// Closes VendorHeadersBegin.h: our warning flags apply again from here.
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
