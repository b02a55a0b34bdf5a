/*
 * Turns the command line into an Options value and writes the help text that goes with it.
 * parseOptions walks the arguments once from left to right; a branch either sets a flag or pulls
 * in the following argument as its value, so a single-value option given twice keeps the later
 * one. Rules about the finished values are checked after that walk. Bad input leaves as
 * std::invalid_argument, with a message that can be shown to the player.
 */
#include "platform/app/options.hpp"

#include <algorithm>
#include <stdexcept>

#include "platform/app/debug_views.hpp"

namespace platform::app {

namespace {
// Converts the whole of `value` or throws; `flag` only serves the message. The standard parsers
// stop at the first character they can't use, so the count of used characters is compared with the
// length: "12abc" uses 2 of 5 and is refused, and so is "1.5" for an integer type, which stops
// after the 1.
template <class T>
T number(const std::string& flag, const std::string& value) {
    // std::stod and std::stoll throw by themselves for text without a number, an empty value
    // included, and for one outside their range. The catch turns these and the length mismatch
    // into one message that names the option.
    try {
        size_t used = 0;
        T v;
        if constexpr (std::is_floating_point_v<T>)
            v = static_cast<T>(std::stod(value, &used));
        else
            v = static_cast<T>(std::stoll(value, &used));
        if (used != value.size()) throw std::invalid_argument(value);
        return v;
    } catch (const std::exception&) {
        throw std::invalid_argument(flag + " expects a number, got '" + value + "'");
    }
}
// The game's debug view that `--NAME-view` names, if any.
const DebugView* viewOf(const std::string& option) {
    const std::string prefix = "--", suffix = "-view";
    // The size test comes first because the subtraction after it would wrap around for a short
    // option such as "-h". "--foo-view" has 10 characters, of which 2 and 5 are cut, so "foo" is
    // looked up. A null result sends parseOptions on to its next branches.
    if (option.size() <= prefix.size() + suffix.size() || option.rfind(prefix, 0) != 0 ||
        option.compare(option.size() - suffix.size(), suffix.size(), suffix) != 0)
        return nullptr;
    return findDebugView(option.substr(prefix.size(), option.size() - prefix.size() - suffix.size()));
}
}  // namespace

std::string usage() {
    std::string views;
    for (const DebugView& v : debugViews()) {
        std::string flag = "  --" + v.name + "-view";
        // Pads to 25 columns, where the descriptions of the fixed text begin; a longer flag still
        // gets one space before its description.
        flag.resize(std::max<size_t>(flag.size() + 1, 25), ' ');
        views += flag + "start with " + v.about + " on (" + v.key + " toggles it)\n";
    }
    return "usage: fivedays [options]\n"
           "  --headless             no window or audio; fixed frame time\n"
           "  --scene NAME           start in this scene (default: the first of the build order)\n"
           "  --frames N             stop after N frames\n"
           "  --seed S               seed of the random generator (default: 1 headless and for\n"
           "                         screenshots; a fresh one in the window, printed at start)\n"
           "  --frame-time SECONDS   headless frame time (default 1/60)\n"
           "  --check-scene NAME     check a scene file and exit (non-zero on error)\n"
           "  --screenshot FILE      render offscreen and write a PNG after the last frame\n"
           "  --size WxH             window or screenshot size in pixels (default 1280x720)\n"
           "  --nav-view             start with the navigation mesh view on (F4 toggles it)\n" +
           views +
           "  --adverts none|test    advert service: none (no network, the default) or a local test one\n"
           "  --input FILE           scripted input for repeatable runs (window, --headless, --screenshot)\n"
           "  --record FILE          write the run's input as a script (the window then steps the fixed\n"
           "                         frame time, so --input FILE replays it exactly)\n"
           "  --monkey SEED          seeded random input: stick, look drags, on-screen buttons, taps\n"
           "  --trace FILE           write a JSON line of the game's state every --trace-every frames\n"
           "  --trace-every N        frames between trace lines (default 50)\n"
           "  --state-hash           print a hash of the whole game state at the end of the run\n"
           "  --state-listing FILE   write each object's part of that hash at the end (diff two runs)\n"
           "  --data-dir DIR         where settings are kept (else $FIVEDAYS_DATA_DIR)\n"
           "  --assets DIR           asset folder (else $FIVEDAYS_ASSETS or the built-in one)\n"
           "  --list-components      print every component type scene files may use, with its fields\n";
}

// Separate from launchSeed because the runner asks the same question to decide whether to print
// the seed, without which a fresh game could not be played again.
bool takesFreshSeed(const Options& o) {
    return !o.seed && !o.headless && !o.screenshot && !o.checkScene;
}

std::uint32_t launchSeed(const Options& o, std::uint32_t (*freshSeed)()) {
    // Tests whether a seed is present, not its value, so `--seed 0` counts as given. `freshSeed`
    // is called only when its result is used.
    if (o.seed) return *o.seed;
    return takesFreshSeed(o) ? freshSeed() : kFixedSeed;
}

Options parseOptions(const std::vector<std::string>& args) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the argument after the option and moves `i` onto it, so that the loop doesn't read
        // it as an option. A branch must call this once and keep the result, since a second call
        // takes one more argument. A leading dash is not tested, so "--frames -1" works.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
            return args[++i];
        };
        // `--nav-view` has to be tried before viewOf, because it fits the --NAME-view pattern too.
        if (a == "--headless")
            o.headless = true;
        else if (a == "--scene")
            o.scene = value();
        else if (a == "--frames")
            o.frames = number<int>(a, value());
        else if (a == "--seed")
            o.seed = number<std::uint32_t>(a, value());
        else if (a == "--frame-time")
            o.frameTime = number<float>(a, value());
        else if (a == "--check-scene")
            o.checkScene = value();
        else if (a == "--screenshot")
            o.screenshot = value();
        else if (a == "--input")
            o.inputScript = value();
        else if (a == "--record")
            o.record = value();
        else if (a == "--monkey")
            o.monkey = number<std::uint32_t>(a, value());
        else if (a == "--trace")
            o.trace = value();
        else if (a == "--trace-every")
            o.traceEvery = number<int>(a, value());
        else if (a == "--state-hash")
            o.stateHash = true;
        else if (a == "--state-listing")
            o.stateListing = value();
        else if (a == "--nav-view")
            o.navigationView = true;
        else if (const DebugView* view = viewOf(a))
            o.debugViews.push_back(view->name);
        else if (a == "--adverts") {
            const std::string& v = value();
            if (v != "none" && v != "test")
                throw std::invalid_argument("--adverts expects none or test, got '" + v + "'");
            o.testAdverts = v == "test";
        } else if (a == "--size") {
            const std::string& v = value();
            // Splits at the first x: "1280x720" gives 1280 and 720, while "12x34x5" leaves "34x5"
            // for the second number, which is refused. An empty side, as in "x720", fails in
            // `number` as well.
            auto x = v.find('x');
            if (x == std::string::npos) throw std::invalid_argument("--size expects WIDTHxHEIGHT, got '" + v + "'");
            o.windowWidth = number<int>(a, v.substr(0, x));
            o.windowHeight = number<int>(a, v.substr(x + 1));
            if (o.windowWidth < 16 || o.windowHeight < 16 || o.windowWidth > 8192 || o.windowHeight > 8192)
                throw std::invalid_argument("--size must be between 16x16 and 8192x8192");
        } else if (a == "--data-dir")
            o.dataDir = value();
        else if (a == "--assets")
            o.assetDir = value();
        else if (a == "--list-components")
            o.listComponents = true;
        else if (a == "--help" || a == "-h")
            o.help = true;
        else
            throw std::invalid_argument("unknown option '" + a + "'");
    }
    // The negated form also refuses NaN, which std::stod reads from "nan" and which `frameTime <=
    // 0` would let through.
    if (!(o.frameTime > 0)) throw std::invalid_argument("--frame-time must be positive");
    if (o.traceEvery < 1) throw std::invalid_argument("--trace-every must be at least 1");
    // Compared after the loop because the two options may come in either order. RunSession
    // truncates the record when it opens it.
    if (!o.record.empty() && o.record == o.inputScript)
        throw std::invalid_argument("--record would overwrite the --input script it replays");
    return o;
}

}  // namespace platform::app
