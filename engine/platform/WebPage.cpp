/*
 * Links the run and its web page: notices go out through the page's own functions, and the page
 * reads the status back through crushwell_status. Outside the browser the notices do nothing, but
 * the status source still works.
 */
#include "engine/platform/WebPage.h"

#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

// The page's side, from engine/platform/web/library.js.
extern "C" {
void crushwell_page_first_frame();
void crushwell_page_run_over(int exitCode);
void crushwell_page_save_committed();
}
#endif

namespace engine {
namespace {
// Built on first use, so it exists whenever a caller sets or reads it, even during static
// initialisation.
std::function<std::string()>& StatusSource() {
    static std::function<std::string()> source;
    return source;
}
}  // namespace

#ifdef __EMSCRIPTEN__
void WebPage::FirstFrameShown() { crushwell_page_first_frame(); }
void WebPage::RunOver(int exitCode) { crushwell_page_run_over(exitCode); }
void WebPage::SaveCommitted() { crushwell_page_save_committed(); }
#else
void WebPage::FirstFrameShown() {}
void WebPage::RunOver(int) {}
void WebPage::SaveCommitted() {}
#endif

void WebPage::SetStatusSource(std::function<std::string()> source) { StatusSource() = std::move(source); }

// Until a source is set the answer is an empty JSON object.
std::string WebPage::Status() { return StatusSource() ? StatusSource()() : std::string("{}"); }

}  // namespace engine

#ifdef __EMSCRIPTEN__
// The page reads the run's status through this; the text lives until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* crushwell_status() {
    // Static, so the returned pointer stays valid after the function ends.
    static std::string text;
    text = engine::WebPage::Status();
    return text.c_str();
}
#endif
