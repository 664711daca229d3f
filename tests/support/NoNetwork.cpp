// The test binary never reaches past 127.0.0.1, however it is started: the web client refuses
// every other host (see WebFetchService). Set before main, so before any runtime exists.

#include <cstdlib>

namespace {

const bool g_onlyLoopback = [] { return setenv("GARAGE_WEB_ONLY_LOOPBACK", "1", 0) == 0; }();

} // namespace
