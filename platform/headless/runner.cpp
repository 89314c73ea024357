/*
 * Plays a script of timed events against the book on a virtual clock and prints what the book
 * traces. runMain parses the arguments, reads the script and refuses bad input before anything
 * starts; run then hands both to a Run, which owns the book. For each event it advances the book
 * frame by frame to the event's time, delivers it and writes out the events collected so far. A
 * run that reaches its stop time closes the trace with an "end" event; a failed screenshot cuts it
 * short with a nonzero status.
 */
#include "headless/runner.h"

#include <charconv>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <ostream>

#include "app/java_table.h"
#include "common/book_entry.h"
#include "common/option_reader.h"
#include "headless/render_backend.h"

namespace headless {

const char* usage() {
    return "usage: storybook-headless [options] SCRIPT\n"
           "Runs the picture book from launch on a virtual clock (frames of 1/60 s), delivers the\n"
           "script's events and prints the trace, one JSON object a line.\n"
           "\n"
           "options:\n"
           "  --assets DIR        asset folder (default: the repo's assets/ when it holds real\n"
           "                      pictures, else the generated placeholder pack)\n"
           "  --store FILE        file of the persisted settings, in a folder that exists\n"
           "                      (default: kept in memory)\n"
           "  --microphone FILE.wav\n"
           "                      a WAV file heard as the microphone, from its start at each\n"
           "                      take (default: no microphone); recordings are kept beside\n"
           "                      the --store file, or in memory without one\n"
           "  --size WxH          view size in pixels (default 1024x768)\n"
           "  --density D         view pixels per dp, 0.5 to 8 (default 1; a phone: --size 2532x1170 --density 3)\n"
           "  --epoch SECONDS     what the clock reads at launch\n"
           "  --java-volume V     what the Java side's getVolume answers (default 1.0)\n"
           "  --java-missing NAME the Java side lacks this method (repeatable)\n"
           "  --java-throws NAME  this Java method throws (repeatable)\n"
           "  --until SECONDS     run until this time (default: the script's last event)\n"
           "  --parental-gate on|off\n"
           "                      ask grown-ups a question before rate, mail, more apps and\n"
           "                      review (default off)\n"
           "  --render            draw the frames (needed by screenshot)\n"
           "  --help              this text\n"
           "An option's value may also follow an equals sign: --size=1920x1080.\n"
           "\n"
           "script lines: <seconds> <verb> [args], '#' starts a comment; verbs:\n"
           "  tap X Y, down X Y, move X Y, up X Y (design points), tap-px X Y (view pixels),\n"
           "  back, background, foreground, context-lost, volume V, close, dump,\n"
           "  screenshot FILE, end\n";
}

std::string defaultAssets() {
    namespace fs = std::filesystem;
    // Keeps is_directory from throwing; a folder that cannot be examined counts as absent and the
    // pack is used.
    std::error_code ec;
    if (fs::is_directory(fs::path(STORYBOOK_REAL_ASSETS) / "gfx", ec)) return STORYBOOK_REAL_ASSETS;
    return STORYBOOK_PACK_ASSETS;
}

namespace {

// Lets the parser refuse a misspelt method name, which would otherwise be recorded and match
// nothing.
bool isWrapperMethod(const std::string& name) {
    for (auto& [method, sig] : app::JavaTable::wrapperMethods())
        if (method == name) return true;
    return false;
}

// Accepts a whole decimal number and nothing around it: "12s" stops at the "s", so `end` is not
// `e`, and "+5" or a leading blank is refused by from_chars. A number too large for a long comes
// back as an error code. A minus sign is allowed.
bool parseEpoch(const std::string& text, long& out) {
    const char* b = text.data();
    const char* e = b + text.size();
    auto [end, ec] = std::from_chars(b, e, out);
    return !text.empty() && ec == std::errc() && end == e;
}

// The clock reads the epoch plus the run's time, so it must hold the epoch plus a day (and the
// frame that passes it).
constexpr long kLatestEpoch = std::numeric_limits<std::time_t>::max() - long(kMaxBookTime) - 1;

}  // namespace

// Returns nullopt in two cases, told apart by `help`: true when --help was met, false with `error`
// filled in otherwise. Arguments are taken in order, so a mistake before --help is reported, while
// anything after it is not looked at.
std::optional<RunOptions> parseOptions(const std::vector<std::string>& args, std::string& error, bool& help) {
    RunOptions o;
    // Cleared so that an empty root after the loop means --assets was not given.
    o.host.assetRoot.clear();
    help = false;
    bool haveScript = false;
    options::OptionReader reader(args);
    while (reader.next()) {
        const std::string& arg = reader.name();
        std::string value;
        auto needValue = [&] { return reader.value(value, error); };
        // Quotes `value` in the message, so it is for use after needValue has filled it. It
        // returns nullopt so that a branch can report and leave in one statement.
        auto bad = [&](const std::string& what) {
            error = arg + ": " + quoteToken(value) + " is not " + what;
            return std::nullopt;
        };

        if (arg == "--help" || arg == "-h") {
            if (!reader.noValue(error)) return std::nullopt;
            help = true;
            return std::nullopt;
        } else if (arg == "--render") {
            if (!reader.noValue(error)) return std::nullopt;
            o.render = true;
        } else if (arg == "--assets") {
            if (!needValue()) return std::nullopt;
            std::error_code ec;
            if (!std::filesystem::is_directory(value, ec)) return bad("a folder");
            o.host.assetRoot = value;
        } else if (arg == "--store") {
            if (!needValue()) return std::nullopt;
            if (value.empty()) return bad("a file name");
            if (const std::string why = options::settingsFileProblem(value); !why.empty()) {
                error = arg + ": " + quoteToken(value) + ": " + why;
                return std::nullopt;
            }
            o.host.storePath = value;
        } else if (arg == "--microphone") {
            if (!needValue()) return std::nullopt;
            if (const std::string why = options::microphoneFileProblem(value); !why.empty()) {
                error = arg + ": " + quoteToken(value) + ": " + why;
                return std::nullopt;
            }
            o.host.microphone = value;
        } else if (arg == "--size") {
            if (!needValue()) return std::nullopt;
            int w = 0, h = 0;
            if (!options::parseSize(value, w, h) || w <= 0 || h <= 0)
                return bad("a size WxH in pixels, such as 1920x1080");
            o.host.viewSize = {float(w), float(h)};
        } else if (arg == "--density") {
            if (!needValue()) return std::nullopt;
            if (!options::parseDensity(value, o.host.density)) return bad(options::kDensityWanted);
        } else if (arg == "--epoch") {
            if (!needValue()) return std::nullopt;
            // The form is checked before the range, so the message says which of the two was
            // wrong.
            if (!parseEpoch(value, o.host.epoch)) return bad("a whole number of seconds");
            if (o.host.epoch > kLatestEpoch)
                return bad("an epoch the clock can hold a day past (at most " + std::to_string(kLatestEpoch) + ")");
        } else if (arg == "--java-volume") {
            if (!needValue()) return std::nullopt;
            // Out-of-range answers are allowed on purpose: they show how the app copes.
            if (!parseFloat(value, o.host.javaVolume, false)) return bad("a number");
        } else if (arg == "--java-missing" || arg == "--java-throws") {
            if (!needValue()) return std::nullopt;
            if (!isWrapperMethod(value)) return bad("a method of the Java wrapper class");
            (arg == "--java-missing" ? o.host.javaMissing : o.host.javaThrows).push_back(value);
        } else if (arg == "--parental-gate") {
            if (!needValue()) return std::nullopt;
            if (value != "on" && value != "off") return bad("on or off");
            o.host.parentalGate = value == "on";
        } else if (arg == "--until") {
            if (!needValue()) return std::nullopt;
            // A limit on the time also bounds the run, which plays every frame up to it, and keeps
            // epoch plus time within what kLatestEpoch allows for.
            double t = 0;
            if (!parseNumber(value, t) || t < 0) return bad("a time in seconds (a number from 0 on)");
            if (t > kMaxBookTime)
                return bad("within a day of book time (at most " + std::to_string(int(kMaxBookTime)) + " s)");
            o.until = t;
        } else if (reader.isOption()) {
            error = "unknown option " + quoteToken(arg);
            return std::nullopt;
        } else {
            // An argument that is not an option is the script's path. A second one is an error, as
            // it would otherwise silently replace the first.
            if (haveScript) {
                error = "only one script may be given (" + quoteToken(o.scriptPath) + " and " + quoteToken(arg) + ")";
                return std::nullopt;
            }
            o.scriptPath = arg;
            haveScript = true;
        }
    }
    if (!haveScript) {
        error = "no script given";
        return std::nullopt;
    }
    // Looked up only when needed, after the whole line has been accepted.
    if (o.host.assetRoot.empty()) o.host.assetRoot = defaultAssets();
    return o;
}

// Writes "t" first with exactly three decimals and the other members after it in their own order,
// so {"ev":"end","t":2} becomes {"t":2.000,"ev":"end"}. An event without a time gets 0.000.
std::string traceLine(const eng::Json& event) {
    char t[32];
    const eng::Json* time = event.find("t");
    std::snprintf(t, sizeof t, "%.3f", time ? time->asNumber() : 0.0);
    std::string line = "{\"t\":";
    line += t;
    for (auto& [key, value] : event.members()) {
        if (key == "t") continue;
        line += ',';
        // The key goes through Json as well, so that it is quoted and escaped like any string.
        eng::Json(key).dumpTo(line);
        line += ':';
        value.dumpTo(line);
    }
    line += '}';
    return line;
}

namespace {

// One run of one script. It keeps references to the options and both streams, so the caller must
// hold them until `go` returns.
class Run {
public:
    Run(const RunOptions& options, std::ostream& out, std::ostream& err)
        : options_(options), out_(out), err_(err), book_(options.host) {}

    // Returns the exit status: kExitBadInput when drawing cannot be set up, the status of a failed
    // event, or 0.
    int go(const Script& script) {
        // The renderer has to be in place before launch, so that the book starts with it.
        if (options_.render && !startRendering()) return kExitBadInput;
        book_.launch();
        flush();
        double stop = 0;
        bool ended = false;
        for (const ScriptEvent& e : script.events) {
            // The first event past --until ends the loop, which relies on the script's events
            // being in time order. An event exactly at that time is still delivered.
            if (options_.until && e.t > *options_.until) break;
            // The frames up to the event's time run first, so the event meets the book as it
            // stands at that moment.
            advanceTo(e.t);
            stop = e.t;
            if (e.verb == Verb::End) {
                ended = true;
                break;
            }
            // A failure leaves at once, without the closing "end" event.
            if (int status = deliver(e)) return status;
            flush();
        }
        // With --until 10 and a last event at 4, the book runs on to 10; an `end` line at 4 wins
        // and stops it there. Without --until the run stops at the last event, or at 0 for an
        // empty script.
        if (options_.until && !ended) stop = *options_.until;
        advanceTo(stop);
        book_.host().emit(eng::Json::object().set("ev", "end"));
        flush();
        out_.flush();
        return 0;
    }

private:
    bool startRendering() {
        // A null backend means this build cannot draw at all, while a null renderer further down
        // means that no context could be made; each has its own message.
        render_ = makeRenderBackend();
        if (!render_) {
            err_ << "storybook-headless: --render: this build has no renderer (it needs OpenGL ES 2 on EGL)\n";
            return false;
        }
        std::string error;
        auto renderer = render_->createRenderer(options_.host.viewSize, error);
        if (!renderer) {
            err_ << "storybook-headless: --render: " << error << "\n";
            return false;
        }
        // The director takes the renderer, but `render_` stays here because screenshots are asked
        // of the backend.
        eng::director().setRenderer(std::move(renderer));
        return true;
    }

    // Frame by frame, so the trace streams out as the run goes.
    void advanceTo(double t) {
        auto& host = book_.host();
        // Frames are whole steps, so the clock may pass `t`: from 0 with frames of 1/60 s, a time
        // of 0.02 is reached by the second frame, at about 0.033. The small tolerance absorbs
        // rounding, so a clock a hair below `t` does not cost an extra frame.
        while (host.now() < t - 1e-9) {
            host.frame();
            flush();
        }
    }

    // Passes one event to the book. The result is 0 except for a screenshot that cannot be
    // written, which gives 1.
    int deliver(const ScriptEvent& e) {
        auto& host = book_.host();
        // Design points or view pixels, depending on the verb; only TapPx takes them as pixels.
        eng::Vec2 p{e.x, e.y};
        switch (e.verb) {
            case Verb::Tap:
                host.tap(p);
                break;
            case Verb::Down:
                host.down(p);
                break;
            case Verb::Move:
                host.move(p);
                break;
            case Verb::Up:
                host.up(p);
                break;
            case Verb::TapPx:
                host.tapPx(p);
                break;
            case Verb::Back:
                host.back();
                break;
            case Verb::Background:
                book_.background();
                break;
            case Verb::Foreground:
                book_.foreground();
                break;
            case Verb::ContextLost:
                book_.contextLost();
                break;
            case Verb::Volume:
                book_.volume(e.value);
                break;
            case Verb::Close:
                book_.close();
                break;
            case Verb::Dump:
                // Goes through the director's trace like the book's own events, so the dump takes
                // its place in the same output.
                eng::director().trace(book_.dump());
                break;
            case Verb::Screenshot: {
                std::string error;
                if (!render_ || !render_->screenshot(e.file, error)) {
                    // The trace so far is written before the message, so the output shows how far
                    // the run came.
                    flush();
                    err_ << printable(options_.scriptPath) << ":" << e.line << ": screenshot " << printable(e.file)
                         << ": " << error << "\n";
                    return 1;
                }
                break;
            }
            // `go` stops at this verb before delivering it; the case is here to cover the whole
            // enum.
            case Verb::End:
                break;
        }
        return 0;
    }

    // Empties the host's list after writing it, so that no event is printed twice. It runs after
    // launch, each frame and each delivered event, which keeps the list short.
    void flush() {
        auto& host = book_.host();
        for (const eng::Json& e : host.events()) out_ << traceLine(e) << '\n';
        host.clearEvents();
    }

    const RunOptions& options_;
    std::ostream& out_;
    std::ostream& err_;
    // Built from the options in the constructor but not launched until `go`, which leaves room to
    // install the renderer in between.
    book::BookHost book_;
    // Null unless --render was given and the build can draw.
    std::unique_ptr<RenderBackend> render_;
};

}  // namespace

int run(const RunOptions& options, const Script& script, std::ostream& out, std::ostream& err) {
    Run r(options, out, err);
    return r.go(script);
}

int runMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string error;
    bool help = false;
    auto options = parseOptions(args, error, help);
    // Tested before `options`, because a request for help also comes back as nullopt and would be
    // reported as an error.
    if (help) {
        out << usage();
        return 0;
    }
    if (!options) {
        err << "storybook-headless: " << error << "; --help lists the options\n";
        return kExitBadInput;
    }
    std::ifstream file(options->scriptPath);
    std::error_code ec;
    // Opening a folder as a stream can succeed on some systems, so a folder is ruled out by name
    // as well.
    if (!file || std::filesystem::is_directory(options->scriptPath, ec)) {
        err << "storybook-headless: " << printable(options->scriptPath) << ": cannot read the script\n";
        return kExitBadInput;
    }
    auto script = parseScript(file, options->scriptPath, error);
    if (!script) {
        err << "storybook-headless: " << error << "\n";
        return kExitBadInput;
    }
    // Looks through the whole script beforehand, so a screenshot late in it is refused at once
    // instead of after a long run. The message points to the first such line.
    if (!options->render)
        for (auto& e : script->events)
            if (e.verb == Verb::Screenshot) {
                err << "storybook-headless: " << printable(options->scriptPath) << ":" << e.line
                    << ": screenshot needs --render (without it nothing is drawn)\n";
                return kExitBadInput;
            }
    return run(*options, *script, out, err);
}

}  // namespace headless
