/*
 * Turns the argument list into Options, or into one error message for the user. Two tables drive
 * the work: plain flags map to the bool they set, and options with a value map to a reader that
 * checks and stores it, paired with the phrase that describes what it accepts. One pass over the
 * arguments stops at the first error. Only after a full pass are the options checked against each
 * other, since they may come in any order.
 */
#include "app/CommandLine.h"

#include "engine/sdk/ClickHouseRows.h"
#include "engine/sdk/HttpClient.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <optional>

#include "engine/core/NumberText.h"

namespace crushwell {
namespace {

// The whole text must be the number: from_chars stops at the first character it cannot use, so
// "12x" leaves ptr short of the end and is refused. Empty text, a leading space, a leading plus
// sign and a value too large for T are refused as well, and out then keeps its old value or, for
// "12x", holds the 12.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Infinity and NaN are refused even if the text reads as one. out may already hold such a value by
// then, so callers use it only after true.
bool ParseSeconds(const std::string& text, double& out) {
    const std::optional<double> read = engine::NumberText::ParseDouble(text);
    if (read) out = *read;
    return read && std::isfinite(*read);
}

// UrlProblem answers with a description of what is wrong, so an empty one means the address can be
// used. A refused address leaves out untouched.
bool ParseAddress(const std::string& text, std::optional<std::string>& out) {
    if (!engine::sdk::HttpClient::UrlProblem(text).empty()) return false;
    out = text;
    return true;
}

// Splits at the first 'x': "540x960" gives 540 and 960, while "540x960x2" fails because "960x2" is
// not a whole number. The range is tested after both numbers are stored, so on false width and
// height may hold refused values.
bool ParseSize(const std::string& text, int& width, int& height) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    return ParseNumber(text.substr(0, x), width) && ParseNumber(text.substr(x + 1), height) && width >= 64 &&
           height >= 64 && width <= 8192 && height <= 8192;
}

}  // namespace

// The raw string is kept exactly as typed, line breaks and column spacing included. Nothing ties
// it to the tables in ParseCommandLine, so an option added or changed there has to be edited here
// as well.
std::string UsageText() {
    return R"(usage: crushwell [options]
  --headless          no window, no audio; simulated clock, as fast as the machine goes
  --realtime          with --headless: pace the clock to the wall clock
  --fixed-step        in a window: one 0.02 s step of every clock a frame, every frame drawn, no sound;
                      the same moments at the same game time on any machine (screenshots)
  --data-dir DIR      where the save lives (default $XDG_DATA_HOME/crushwell)
  --assets DIR        content root (default: the built content)
  --autoplay          a built-in player taps through the screens and drives the vehicle
  --levels N          exit after N completed levels
  --frames N          exit after N frames
  --max-seconds S     exit after S seconds of game time
  --seed N            seed of the game's random numbers
  --scene NAME        start in this scene instead of the build list's first
  --dev               developer mode: debug keys and test aids
  --level N           with --dev: start as if N levels had been completed
  --size WxH          window and render size (default 540x960)
  --screenshot FILE   write the last frame as PNG at exit (needs a renderer)
  --report FILE|-     JSON report at exit ("-" for standard output)
  --offline           report the network as unreachable: analytics events wait in the queue
  --analytics-url URL the event store's HTTP address (http://host:port); the password, if any, comes from
                      the environment variable that Settings/Services.json names
  --analytics-table T the store's table (default from Settings/Services.json)
  --remote-config-url URL  where the remote configuration (a JSON object) is fetched from
  --reset             erase the save first
  --log-level L       error | warning (default) | info | debug
  --help, --version
exit codes: 0 done; 2 bad usage or output file; 3 bad or missing content; 4 unusable save location, another copy
  running on it, or a save write failed; 5 no display or GL context
)";
}

// On failure the error is set and the options read before it stay filled in, so the caller must
// look at the error before using them.
ParseResult ParseCommandLine(const std::vector<std::string>& arguments) {
    ParseResult result;
    Options& o = result.options;
    std::map<std::string, bool*> flags = {
        {"--headless", &o.headless}, {"--realtime", &o.realtime}, {"--fixed-step", &o.fixedStep},
        {"--autoplay", &o.autoplay}, {"--dev", &o.dev},           {"--offline", &o.offline},
        {"--reset", &o.reset},       {"--help", &o.help},         {"--version", &o.version},
    };
    using Reader = std::function<bool(const std::string&)>;
    // The readers hold references into result, so the table must not outlive this call. The
    // numeric ones parse into a local and use the comma operator to store it only once it passes:
    // "--levels 0" parses, fails n > 0 and leaves o.levels alone. The text ones store first and
    // test afterwards, which is harmless because a refusal ends the parse.
    std::map<std::string, std::pair<Reader, const char*>> valued = {
        {"--data-dir", {[&](const std::string& v) { o.dataDir = v; return !v.empty(); }, "a directory"}},
        {"--assets", {[&](const std::string& v) { o.assets = v; return !v.empty(); }, "a directory"}},
        {"--scene", {[&](const std::string& v) { o.scene = v; return !v.empty(); }, "a scene name"}},
        {"--screenshot", {[&](const std::string& v) { o.screenshot = v; return !v.empty(); }, "a PNG file"}},
        {"--report", {[&](const std::string& v) { o.report = v; return !v.empty(); }, "a file or -"}},
        {"--levels", {[&](const std::string& v) { int n; return ParseNumber(v, n) && n > 0 && (o.levels = n, true); },
                      "a positive whole number"}},
        {"--frames", {[&](const std::string& v) { long long n; return ParseNumber(v, n) && n > 0 && (o.frames = n, true); },
                      "a positive whole number"}},
        {"--max-seconds", {[&](const std::string& v) { double s; return ParseSeconds(v, s) && s > 0 && (o.maxSeconds = s, true); },
                           "a positive number of seconds"}},
        {"--level", {[&](const std::string& v) { int n; return ParseNumber(v, n) && n >= 0 && (o.level = n, true); },
                     "a whole number, 0 or more"}},
        {"--seed", {[&](const std::string& v) { return ParseNumber(v, o.seed); }, "a whole number from 0 to 4294967295"}},
        {"--size", {[&](const std::string& v) { return ParseSize(v, o.width, o.height); },
                    "WIDTHxHEIGHT, each from 64 to 8192"}},
        {"--analytics-url", {[&](const std::string& v) { return ParseAddress(v, o.analyticsUrl); },
                             "an http:// or https:// address without credentials"}},
        {"--analytics-table", {[&](const std::string& v) { o.analyticsTable = v; return engine::sdk::ClickHouseRows::IsTableName(v); },
                               "a table name (letters, digits, '_', one optional '.')"}},
        {"--remote-config-url", {[&](const std::string& v) { return ParseAddress(v, o.remoteConfigUrl); },
                                 "an http:// or https:// address without credentials"}},
        {"--log-level", {[&](const std::string& v) { return engine::Log::ParseLevel(v, o.logLevel); },
                         "error, warning, info or debug"}},
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Flags take no value, so the next argument is read as an option of its own.
        if (auto flag = flags.find(argument); flag != flags.end()) {
            *flag->second = true;
            continue;
        }
        auto option = valued.find(argument);
        if (option == valued.end()) {
            result.error = "unknown option '" + argument + "'";
            return result;
        }
        if (i + 1 >= arguments.size()) {
            result.error = argument + " needs " + option->second.second;
            return result;
        }
        // Advancing i here keeps the loop from reading the value as an option. The value is taken
        // whatever it looks like, which is what lets "--report -" through. When an option is
        // repeated, the last value wins.
        const std::string& value = arguments[++i];
        if (!option->second.first(value)) {
            // An address with credentials in it is refused without echoing it: the password stays off the screen.
            const bool credentials = argument.find("-url") != std::string::npos && value.find('@') != std::string::npos;
            // The phrase from the table completes the sentence: "--level -1" gives "--level needs
            // a whole number, 0 or more, not '-1'".
            result.error = argument + " needs " + option->second.second +
                           (credentials ? std::string(", not an address with credentials") : ", not '" + value + "'");
            return result;
        }
    }
    // Asking for help or the version skips the checks on combinations, so "--realtime --help" is
    // no error. A bad argument anywhere in the list has already returned above.
    if (o.help || o.version) return result;
    // The chain reports one conflict at a time, the first that applies in this order.
    if (o.realtime && !o.headless) result.error = "--realtime works only with --headless";
    else if (o.fixedStep && o.headless)
        result.error = "--fixed-step is for a window: --headless always takes one step a frame";
    else if (o.level && !o.dev) result.error = "--level works only with --dev";
    else if (o.screenshot && o.headless) result.error = "--screenshot needs a renderer: run without --headless";
    return result;
}

}  // namespace crushwell
