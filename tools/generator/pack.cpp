/*
 * Brings an output folder up to date with the asset list, redoing an asset when its recipe or its
 * file has changed. generatePack hashes each selected asset's recipe into a stamp and compares it
 * with the one saved by the last run. Real files, pictures, word timings and fonts are made on the
 * calling thread, while sounds are queued for a pool of workers started after that loop. Results
 * pass through finish and then record, which updates the stamps and counters the threads share.
 * The stamps are saved once, after the workers have joined.
 */
#include "pack.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include "picture.h"
#include "sound.h"

namespace manifest::gen {
namespace {

namespace fs = std::filesystem;

// Bump when the look or sound of the placeholders changes, so stamps no longer match.
constexpr std::string_view kGeneratorVersion = "storybook-assets 10";
constexpr std::string_view kStampFile = ".storybook-pack-stamps";

// Zero-padded to 16 digits, so 255 gives 00000000000000ff; the 17th byte of the buffer holds the
// terminator.
std::string hex(std::uint64_t v) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

// Everything that decides a placeholder's bytes; equal recipes give equal files.
std::string recipe(const Asset& a, const SoundTools& tools, const fs::path& real) {
    std::ostringstream r;
    r << kGeneratorVersion << '|' << a.path << '|' << kindName(a.kind) << '|';
    if (!real.empty()) {
        std::error_code ec;
        // A real file is known by its path, size and write time, and its contents are not read.
        // The placeholder's own fields are left out, since they have no effect on a copy.
        r << "real|" << real.string() << '|' << fs::file_size(real, ec)
          << '|'
          // libc++ counts file times in a 128-bit integer, which streams cannot print.
          << static_cast<long long>(fs::last_write_time(real, ec).time_since_epoch().count());
        return r.str();
    }
    if (isPicture(a.kind)) {
        r << a.width << 'x' << a.height << '|' << static_cast<int>(a.fill) << static_cast<int>(a.label);
        for (const Frame& f : a.frames) r << '|' << f.letter << f.x << ',' << f.y << ',' << f.width << ',' << f.height;
        const PuzzlePiece& p = a.piece;
        if (p.number != 0)
            r << "|piece" << p.number << ',' << p.puzzle << ',' << p.pictureSize << ',' << p.x << ',' << p.y << ','
              << p.cellX << ',' << p.cellY << ',' << p.cellWidth << ',' << p.cellHeight;
        if (a.grid.cols > 0) r << "|grid" << a.grid.cols << 'x' << a.grid.rows << '+' << a.grid.margin;
    } else if (isSound(a.kind) || a.kind == Kind::WordTimings) {
        // The tool flags print as 0 or 1, so installing lame turns 1110 into 1111. The stamp then
        // differs, and clips written silent for want of it are made again.
        r << a.seconds << '|' << a.speech << '|' << tools.flite << tools.espeak << tools.sox << tools.lame;
    } else {
        // The chosen font's path is part of the recipe, so installing a font that ranks higher in
        // the list replaces the earlier copy.
        r << fontSource(a.path).string();
    }
    return r.str();
}

// A missing file gives an empty map, so every asset looks new. Lines without a tab are skipped,
// and if a path occurs twice the later line wins.
std::map<std::string, std::string> readStamps(const fs::path& file) {
    std::map<std::string, std::string> stamps;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const auto tab = line.find('\t');
        // The stamp comes first and the path is all that follows the first tab, the order
        // writeStamps uses.
        if (tab != std::string::npos) stamps[line.substr(tab + 1)] = line.substr(0, tab);
    }
    return stamps;
}

void writeStamps(const fs::path& file, const std::map<std::string, std::string>& stamps) {
    const fs::path tmp = file.string() + ".tmp";
    {
        // The inner block closes the stream, flushing its buffer, before the rename puts the file
        // in place.
        std::ofstream out(tmp);
        for (const auto& [path, stamp] : stamps) out << stamp << '\t' << path << '\n';
    }
    std::error_code ec;
    fs::rename(tmp, file, ec);
}

bool writeBytes(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

fs::path fontSource(std::string_view path) {
    // MarkerFelt is a rounded hand-lettered face, Arial Rounded Bold a rounded sans.
    static const std::vector<const char*> marker{
        "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf",
        "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    };
    static const std::vector<const char*> rounded{
        "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    };
    // Order is preference: the first file present wins. An empty path means none was found, which
    // generatePack reports as an error for that font.
    const auto& list = path == "fonts/MarkerFelt.ttf" ? marker : rounded;
    for (const char* candidate : list) {
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    return {};
}

PackResult generatePack(const fs::path& outDir, const PackOptions& options) {
    const auto started = std::chrono::steady_clock::now();
    PackResult result;
    std::error_code ec;
    fs::create_directories(outDir, ec);
    const fs::path stampFile = outDir / kStampFile;
    std::map<std::string, std::string> stamps =
        options.force ? std::map<std::string, std::string>{} : readStamps(stampFile);
    // Looked up once, so the recipes and makeSound work from the same set of tools.
    const SoundTools tools = SoundTools::find();
    // Guards stamps and result while the workers run.
    std::mutex mutex;

    struct Job {
        // Borrowed from the asset list, not owned; it must stay valid until the workers have
        // joined.
        const Asset* asset;
        fs::path file;
        std::string stamp;
    };
    std::vector<Job> soundJobs;

    auto record = [&](const Job& job, bool ok, const std::string& what) {
        std::lock_guard<std::mutex> lock(mutex);
        if (ok) {
            stamps[std::string(job.asset->path)] = job.stamp;
            ++result.written;
        } else {
            // Dropping the stamp makes the next run try this asset again, even if an older file is
            // still in place.
            stamps.erase(std::string(job.asset->path));
            result.errors.push_back(std::string(job.asset->path) + ": " + what);
        }
    };
    // Writes through a temporary name so an interrupted run never leaves half a file behind.
    auto finish = [&](const Job& job, const fs::path& tmp, bool ok, const std::string& what) {
        std::error_code e;
        if (ok) fs::rename(tmp, job.file, e);
        if (!ok || e) fs::remove(tmp, e);
        record(job, ok && !e, what);
    };

    for (const Asset& asset : allAssets()) {
        if (options.filter && !options.filter(asset)) continue;
        // Word timings go with the sounds; a kind that is neither picture, sound nor timings
        // counts as a font.
        const bool wanted = isPicture(asset.kind)                                    ? options.pictures
                            : isSound(asset.kind) || asset.kind == Kind::WordTimings ? options.sounds
                                                                                     : options.fonts;
        if (!wanted) continue;
        Job job{&asset, outDir / std::string(asset.path), {}};
        fs::path real;
        if (!options.realAssets.empty() && fs::is_regular_file(options.realAssets / std::string(asset.path), ec))
            real = options.realAssets / std::string(asset.path);
        job.stamp = hex(hashOf(recipe(asset, tools, real)));
        const auto known = stamps.find(std::string(asset.path));
        // A matching stamp is not enough: a file deleted from the folder is made again.
        if (known != stamps.end() && known->second == job.stamp && fs::is_regular_file(job.file, ec)) {
            ++result.upToDate;
            continue;
        }
        fs::create_directories(job.file.parent_path(), ec);
        const fs::path tmp = job.file.string() + ".part";
        if (!real.empty()) {
            // copy_file refuses an existing target, so a .part left by an interrupted run has to
            // go first.
            fs::remove(tmp, ec);
            fs::copy_file(real, tmp, ec);
            finish(job, tmp, !ec, "cannot copy the real file");
            ++result.fromReal;
        } else if (isPicture(asset.kind)) {
            finish(job, tmp, writeBytes(tmp, renderPicturePng(asset)), "cannot write the PNG");
        } else if (asset.kind == Kind::WordTimings) {
            std::string note;
            const bool ok = makeWordTimings(asset, tmp, note);
            if (ok && !note.empty()) ++result.silent;
            finish(job, tmp, ok, note);
        } else if (asset.kind == Kind::Font) {
            const fs::path source = fontSource(asset.path);
            fs::remove(tmp, ec);
            if (!source.empty()) fs::copy_file(source, tmp, ec);
            finish(job, tmp, !source.empty() && !ec,
                   "no free font found (install fonts-liberation or fonts-dejavu-core)");
        } else {
            soundJobs.push_back(std::move(job));
        }
    }

    // Sounds are made by external tools, a few at a time.
    std::atomic<std::size_t> nextJob{0};
    auto worker = [&](int id) {
        // Each fetch-and-add claims one index for one worker. With 5 jobs and 2 workers, indices 0
        // to 4 are handed out, then each worker draws one past the end and stops. soundJobs no
        // longer changes by now, so it is read without the lock.
        for (std::size_t i = nextJob++; i < soundJobs.size(); i = nextJob++) {
            const Job& job = soundJobs[i];
            const fs::path tmp = job.file.string() + ".part";
            // One scratch name per worker, so the temporary WAV files that makeSound derives from
            // it do not collide.
            const fs::path work = outDir / (".work" + std::to_string(id));
            std::string note;
            const bool ok = makeSound(*job.asset, tools, tmp, work, note);
            if (ok && !note.empty()) {
                // The lock must end with this block: finish calls record, which takes the same
                // non-recursive mutex.
                std::lock_guard<std::mutex> lock(mutex);
                ++result.silent;
            }
            finish(job, tmp, ok, note);
        }
    };
    std::vector<std::thread> workers;
    // A jobs value of zero or less still gives one worker, otherwise queued sounds would never be
    // made.
    for (int id = 0; id < std::max(1, options.jobs); ++id) workers.emplace_back(worker, id);
    for (std::thread& t : workers) t.join();

    // Stamps loaded for assets that were filtered out or switched off are written back unchanged.
    writeStamps(stampFile, stamps);
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return result;
}

}  // namespace manifest::gen
