package storybook.jvmtest;

import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import org.storybook.engine.BookAudio;
import org.storybook.engine.BookRenderer;

/**
 * Page 1 read alone, long enough for its four lines, with the library writing its trace to the
 * file STORYBOOK_TRACE names: every word of the page's lines must be lit once, in the order the
 * lines are read, as the stand-in audio class's position in each clip reaches it. The words are
 * those of the clips' timings files in the asset folder.
 *
 * <p>Arguments: the library, the asset folder, a writable data folder and, for a library drawing
 * with GL ES 2, the GL probe library.
 */
public final class WordsDriver extends BookDriver {
    static final Pattern WORD = Pattern.compile(
            "^\\{\"ev\":\"word\",\"page\":(\\d+),\"line\":(\\d+),\"index\":(-?\\d+),\"text\":\"((?:[^\"\\\\]|\\\\.)*)\",\"op\":\"(\\w+)\"\\}$");

    public static void main(String[] args) throws Exception {
        if (args.length != 3 && args.length != 4) {
            System.err.println("usage: WordsDriver LIBRARY ASSET_DIR DATA_DIR [GL_PROBE_LIBRARY] (STORYBOOK_TRACE names the trace file)");
            System.exit(2);
        }
        String trace = System.getenv("STORYBOOK_TRACE");
        if (trace == null || trace.isEmpty()) {
            System.err.println("WordsDriver: STORYBOOK_TRACE names no trace file");
            System.exit(2);
        }
        System.load(Path.of(args[0]).toAbsolutePath().toString());
        Files.createDirectories(Path.of(args[2]));
        WordsDriver d = new WordsDriver();
        if (args.length == 4) {
            System.load(Path.of(args[3]).toAbsolutePath().toString());
            d.drawOffscreen();
        }
        d.run(Path.of(args[1]).toAbsolutePath().toString(), args[2], Path.of(trace));
        d.report("words lit on page 1");
    }

    void run(String assets, String dataDir, Path trace) throws Exception {
        // Every clip sounds a little longer than the longest line of page 1 (4.4 s).
        AudioLog.effectSeconds = 4.6;
        BookRenderer.nativeSetPaths(assets, dataDir);
        renderer.nativeInit(WIDTH, HEIGHT);
        // The menu comes at 6 s; its story picker, then read by myself: page 1 is built 0.5 s
        // after the tap, and its first clip plays 0.5 s after that.
        frames(7.5);
        tap(582, 330);
        frames(1.2);
        int sounds = AudioLog.mark();
        double picked = tap(905, 244);
        double firstClip = picked + 1.0;
        until(firstClip + 1.0);

        // The stand-in hears the first clip by the driver's clock: a second of it now, 1.5 s half
        // a second later.
        String clip = Path.of(assets, "voice_id/1_1.mp3").toString();
        List<AudioLog.Call> played = AudioLog.named(AudioLog.since(sounds), "playEffect");
        played.removeIf(c -> !c.args.get(0).equals(clip));
        checkEqual(1, played.size(), "plays of " + clip);
        if (played.size() == 1) {
            int id = (Integer) played.get(0).outcome;
            checkNear(firstClip, played.get(0).time, FRAME + EPS, "the first clip's start");
            checkNear(now() - played.get(0).time, BookAudio.effectPosition(id), EPS, "the first clip's position");
            frames(0.5);
            checkNear(now() - played.get(0).time, BookAudio.effectPosition(id), EPS, "the first clip's position later");
        }
        // The last line starts 14.4 s after the first and is 4.4 s long.
        until(firstClip + 19.5);

        List<String> expected = new ArrayList<>(), lit = new ArrayList<>();
        for (int line = 1; line <= 4; ++line) {
            List<String> words = Files.readAllLines(Path.of(assets, "voice_id/1_" + line + ".words.txt"));
            for (int i = 0; i < words.size(); ++i) expected.add(line + "." + i + " " + words.get(i).split("\t")[2]);
        }
        check(expected.size() > 20, "page 1's timings hold only " + expected.size() + " words");
        if (!Files.isRegularFile(trace)) {
            check(false, "the library wrote no trace to " + trace);
            return;
        }
        for (String event : Files.readAllLines(trace)) {
            if (!event.startsWith("{\"ev\":\"word\"")) continue;
            Matcher m = WORD.matcher(event);
            if (!m.matches()) {
                check(false, "a word event of another shape: " + event);
                continue;
            }
            if (m.group(1).equals("1") && m.group(5).equals("lit"))
                lit.add(m.group(2) + "." + m.group(3) + " " + m.group(4));
        }
        checkEqual(expected, lit, "page 1's lit words (line.index word)");
    }
}
