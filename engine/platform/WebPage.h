#pragma once
#include <functional>
#include <string>

namespace engine {

// What the game tells the web page it runs in (engine/platform/web/page.js), and what the page may ask of it.
// On the desktop every call is a no-op.
class WebPage {
public:
    // The first frame is on the canvas: the page takes its loading bar away.
    static void FirstFrameShown();
    // The run is over with this exit code.
    static void RunOver(int exitCode);
    // A change of the save was committed: the page copies the save's files to IndexedDB.
    static void SaveCommitted();
    // The page's `status()` answers with this text (a JSON object the game writes: the run so far).
    static void SetStatusSource(std::function<std::string()> source);
    static std::string Status();
};

}  // namespace engine
