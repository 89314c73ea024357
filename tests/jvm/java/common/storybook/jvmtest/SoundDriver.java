package storybook.jvmtest;

import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.HashSet;
import java.util.List;
import org.storybook.engine.BookRenderer;

/**
 * The book's sound reaching the engine's Java audio class inside a real VM. First the audio
 * backend on its own, through the audio probe: ids, volumes, the end, throwing and lacking
 * classes, thousands of calls in one native call. Then the book, as the activity and the
 * renderer drive it on one thread with frames of 1/60 s on a 16:9 view: the menu's theme, page
 * 1's four clips at their times, the voice switched off (stale handles stop nothing), the trip to
 * the background, back to the menu, and closeApp, after which nothing reaches Java.
 *
 * <p>Arguments: the library, the probe library, the asset folder, a writable data folder and,
 * for a library drawing with GL ES 2, the GL probe library (the book then draws into an
 * offscreen context and its text panel is looked at).
 */
public final class SoundDriver extends BookDriver {
    static final String AUDIO_CLASS = "org/storybook/engine/BookAudio";

    final String assets;
    final boolean drawing;
    String answers = "";

    SoundDriver(String assets, boolean drawing) {
        this.assets = assets;
        this.drawing = drawing;
    }

    public static void main(String[] args) throws Exception {
        if (args.length != 4 && args.length != 5) {
            System.err.println("usage: SoundDriver LIBRARY PROBE_LIBRARY ASSET_DIR DATA_DIR [GL_PROBE_LIBRARY]");
            System.exit(2);
        }
        System.load(Path.of(args[0]).toAbsolutePath().toString());
        System.load(Path.of(args[1]).toAbsolutePath().toString());
        if (args.length == 5) System.load(Path.of(args[4]).toAbsolutePath().toString());
        Files.createDirectories(Path.of(args[3]));

        SoundDriver d = new SoundDriver(Path.of(args[2]).toAbsolutePath().toString(), args.length == 5);
        d.backendOnItsOwn();
        AudioLog.reset();
        d.book(args[3]);
        d.report("sound driver" + (d.drawing ? " (drawing)" : ""));
    }

    String file(String assetPath) {
        return Path.of(assets, assetPath).toString();
    }

    /** A call as "method args", with the id a play answered. */
    static String describe(AudioLog.Call c) {
        String s = c.method + " " + c.args;
        return c.method.equals("playEffect") ? s + " -> " + c.outcome : s;
    }

    static List<String> describe(List<AudioLog.Call> calls) {
        List<String> out = new ArrayList<>();
        for (AudioLog.Call c : calls) out.add(describe(c));
        return out;
    }

    // --- the backend on its own ---

    List<AudioLog.Call> probe(String javaClass, String... steps) {
        int mark = AudioLog.mark();
        answers = AudioProbe.run(javaClass, steps);
        return AudioLog.since(mark);
    }

    void backendOnItsOwn() {
        String a = file("sfx/touch.mp3");
        String b = file("sfx/title.mp3");
        String missing = file("sfx/no-such-sound.mp3");

        // The Java side's ids: one given out again makes the older handle stale; 0 and below
        // mean nothing plays; stop-all leaves every handle stale.
        AudioLog.reset();
        AudioLog.forcedIds.addAll(List.of(7, 7, 0, -3, 9));
        List<AudioLog.Call> calls = probe(AUDIO_CLASS, "play " + a + " 1", "play " + b + " 2", "id 1", "id 2",
                "stop 1", "stop 2", "play " + a + " 3", "stop 3", "play " + a + " 4", "stop 4", "play-loop " + b + " 5",
                "stop-all", "stop 5", "play " + missing + " 6", "stop 6");
        checkEqual(List.of("playEffect [" + a + ", false] -> 7", "playEffect [" + b + ", false] -> 7", "stopEffect [7]",
                "playEffect [" + a + ", false] -> 0", "playEffect [" + a + ", false] -> -3",
                "playEffect [" + b + ", true] -> 9", "stopAllEffects []", "playEffect [" + missing + ", false] -> 0"),
                describe(calls), "calls for reused, empty and stopped ids");
        checkEqual("id 1=0\nid 2=7\n", answers, "ids held after a reuse");
        if (calls.size() > 2) checkEqual(b, calls.get(2).outcome, "the sound the stop of handle 2 stopped");

        // Volumes are brought into 0 … 1; not a number is full volume.
        AudioLog.reset();
        calls = probe(AUDIO_CLASS, "music-volume 0.5", "effects-volume 2", "music-volume -1", "effects-volume nan");
        checkEqual(List.of("setMusicVolume [0.5]", "setEffectsVolume [1.0]", "setMusicVolume [0.0]",
                "setEffectsVolume [1.0]"), describe(calls), "volume calls");

        // The music track as the player reports it.
        AudioLog.reset();
        calls = probe(AUDIO_CLASS, "music " + b, "playing?", "music-pause", "playing?", "music-resume", "playing?",
                "music-release", "playing?", "music-once " + a, "music-stop");
        checkEqual(List.of("playMusic [" + b + ", true]", "isMusicPlaying []", "pauseMusic []", "isMusicPlaying []",
                "resumeMusic []", "isMusicPlaying []", "stopMusic [true]", "isMusicPlaying []",
                "playMusic [" + a + ", false]", "stopMusic [false]"), describe(calls), "music calls");
        checkEqual("playing=1\nplaying=0\nplaying=1\nplaying=0\n", answers, "isMusicPlaying answers");

        // The end stops everything and unloads what was loaded; after it nothing reaches Java.
        AudioLog.reset();
        calls = probe(AUDIO_CLASS, "preload " + b, "play " + a + " 1", "preload " + missing, "unload " + missing,
                "music " + b, "end", "play " + a + " 2", "stop 1", "music " + b, "playing?", "preload " + a,
                "stop-all", "pause-all", "resume-all", "effects-volume 0.5", "end");
        checkEqual(List.of("preloadEffect [" + b + "]", "playEffect [" + a + ", false] -> 1",
                "preloadEffect [" + missing + "]", "unloadEffect [" + missing + "]", "playMusic [" + b + ", true]",
                "stopMusic [true]", "stopAllEffects []", "unloadEffect [" + b + "]", "unloadEffect [" + a + "]"),
                describe(calls), "calls up to and after the end");
        checkEqual("playing=0\n", answers, "isMusicPlaying after the end");
        checkEqual(new HashSet<String>(), AudioLog.loaded(), "sounds still loaded after the end");

        // Methods that throw: each exception is cleared (-Xcheck:jni would warn at the next call)
        // and the call answers its default; the calls after it still arrive.
        AudioLog.reset();
        AudioLog.throwing.addAll(List.of("playEffect", "isMusicPlaying", "stopAllEffects", "preloadEffect"));
        calls = probe(AUDIO_CLASS, "preload " + a, "play " + a + " 1", "id 1", "stop 1", "playing?", "stop-all",
                "music " + b, "play-loop " + b + " 2", "end");
        checkEqual(List.of("preloadEffect", "playEffect", "isMusicPlaying", "stopAllEffects", "playMusic",
                "playEffect", "stopMusic", "stopAllEffects", "unloadEffect", "unloadEffect"), methods(calls),
                "calls to a class that throws");
        checkEqual("id 1=0\nplaying=0\n", answers, "answers of throwing methods");

        // An exception pending on entry is the caller's: nothing is called past it.
        AudioLog.reset();
        int mark = AudioLog.mark();
        String message = null;
        try {
            probe(AUDIO_CLASS, "pending", "music " + b, "playing?", "play " + a + " 1", "stop-all", "end");
        } catch (IllegalArgumentException e) {
            message = e.getMessage();
        }
        checkEqual("pending on purpose", message, "the exception pending before the audio calls");
        checkEqual(List.of(), methods(AudioLog.since(mark)), "audio calls made with an exception pending");

        // Thousands of calls within one native call keep the local references flat.
        AudioLog.reset();
        int count = 3000;
        calls = probe(AUDIO_CLASS, "many " + count + " " + a);
        for (String m : List.of("preloadEffect", "playEffect", "isMusicPlaying", "stopEffect")) {
            checkEqual(count, AudioLog.named(calls, m).size(), m + " calls in one native call");
        }
        int stoppedTheirOwn = 0;
        for (AudioLog.Call c : AudioLog.named(calls, "stopEffect")) stoppedTheirOwn += a.equals(c.outcome) ? 1 : 0;
        checkEqual(count, stoppedTheirOwn, "stops that stopped the sound just played");

        // Ids of sounds that were never stopped are kept for the latest 256 handles only.
        AudioLog.reset();
        List<String> steps = new ArrayList<>();
        for (int h = 1; h <= 300; ++h) steps.add("play " + a + " " + h);
        steps.addAll(List.of("stop 1", "stop 44", "stop 45", "stop 300"));
        calls = probe(AUDIO_CLASS, steps.toArray(new String[0]));
        checkEqual(List.of("stopEffect [45]", "stopEffect [300]"), describe(AudioLog.named(calls, "stopEffect")),
                "stops after 300 sounds never stopped");

        // A class lacking methods: those are never called, the others work.
        AudioLog.reset();
        calls = probe("storybook/jvmtest/AudioLacking", "music " + b, "playing?", "play " + a + " 1", "stop 1",
                "effects-volume 0.5", "stop-all");
        checkEqual(List.of("playMusic", "playEffect", "stopAllEffects"), methods(calls), "calls to a lacking class");
        checkEqual("playing=0\n", answers, "isMusicPlaying of a class without it");

        // No class at all: silence, and nothing breaks.
        AudioLog.reset();
        calls = probe("storybook/jvmtest/NoSuchAudio", "music " + b, "playing?", "play " + a + " 1", "stop 1", "end");
        checkEqual(List.of(), methods(calls), "calls without a class");
        checkEqual("playing=0\n", answers, "isMusicPlaying without a class");
        checkOnRenderingThread(AudioLog.calls());
    }

    // --- the book ---

    void checkOnRenderingThread(List<AudioLog.Call> calls) {
        for (AudioLog.Call c : calls) check(c.thread == renderingThread, c.method + " arrived on thread " + c.thread);
    }

    static List<String> methods(List<AudioLog.Call> calls) {
        List<String> names = new ArrayList<>();
        for (AudioLog.Call c : calls) names.add(c.method);
        return names;
    }

    /** The one call of a method with these first arguments, or null (and a failure). */
    AudioLog.Call only(List<AudioLog.Call> calls, String method, Object... args) {
        List<AudioLog.Call> found = new ArrayList<>();
        for (AudioLog.Call c : AudioLog.named(calls, method)) {
            if (c.args.subList(0, Math.min(args.length, c.args.size())).equals(List.of(args))) found.add(c);
        }
        checkEqual(1, found.size(), method + " " + List.of(args) + " calls in " + describe(calls));
        return found.size() == 1 ? found.get(0) : null;
    }

    void book(String dataDir) {
        // Effects of 4 s: clip 3 must take id 2 while clip 2 still sounds, and clip 4 id 1 again.
        AudioLog.effectSeconds = 4.0;
        BookRenderer.nativeSetPaths(assets, dataDir);
        if (drawing) {
            drawOffscreen();
        }
        CallLog.now = now();
        renderer.nativeInit(WIDTH, HEIGHT);

        // The splash preloads its sounds on its first frame; the menu's theme loops from 2.4 s
        // after the menu was built at 6 s.
        frames(7.5);
        List<AudioLog.Call> splash = AudioLog.since(0);
        for (String s : List.of("sfx/touch.mp3", "sfx/title.mp3", "sfx/splash_tiwu.mp3", "sfx/splash_star.mp3")) {
            AudioLog.Call c = only(splash, "preloadEffect", file(s));
            if (c != null) checkNear(0.0, c.time, EPS, "preload of " + s);
        }
        tap(582, 330);  // the story picker
        frames(1.2);
        AudioLog.Call theme = only(AudioLog.since(0), "playMusic", file("sfx/theme.mp3"), true);
        if (theme != null) checkNear(8.4, theme.time, FRAME + EPS, "the menu's theme");
        check(AudioLog.isMusicPlaying(), "no music playing on the menu");

        // Read by myself: page 1 is built 0.5 s later with its own track, and its four clips play
        // at 0.5, 6.3, 9.9 and 14.9 s.
        int mark = AudioLog.mark();
        double tapped = tap(905, 244);
        until(tapped + 0.5 + 3 * FRAME);
        AudioLog.Call track = only(AudioLog.since(mark), "playMusic", file("sfx/07Backsound.mp3"), true);
        double built = track == null ? tapped + 0.5 : track.time;
        checkNear(tapped + 0.5, built, FRAME + EPS, "page 1 built");
        if (drawing) lookAtTheTextPanel(built);
        until(built + 15.3);
        List<AudioLog.Call> page = AudioLog.since(mark);
        AudioLog.Call stopTheme = only(page, "stopMusic", false);
        if (stopTheme != null) checkEqual(built, stopTheme.time, "the theme stopped as page 1 is built");
        double[] at = {0.5, 6.3, 9.9, 14.9};
        List<Integer> clipIds = new ArrayList<>();
        for (int n = 1; n <= 4; ++n) {
            AudioLog.Call clip = only(page, "playEffect", file("voice_id/1_" + n + ".mp3"), false);
            if (clip == null) continue;
            checkNear(built + at[n - 1], clip.time, FRAME + EPS, "clip 1_" + n);
            clipIds.add((Integer) clip.outcome);
        }
        // The player gives the ids of ended sounds out again.
        checkEqual(List.of(1, 1, 2, 1), clipIds, "the clips' Java ids");

        // The voice switched off 0.4 s into clip 4: the touch sound plays with id 2, clip 3's old
        // id. Of the four clip handles only clip 4's still holds an id, so exactly that sound is
        // stopped; clip 3's stale handle stops nothing, and the touch sound plays on.
        mark = AudioLog.mark();
        tap(870, 590);
        // The track also comes back up from under the voice, in small steps of its volume.
        List<AudioLog.Call> voiceOff = new ArrayList<>();
        for (AudioLog.Call c : AudioLog.since(mark))
            if (!c.method.equals("setMusicVolume")) voiceOff.add(c);
        checkEqual(List.of("playEffect", "stopEffect"), methods(voiceOff),
                "calls when the voice is switched off, clip ids " + clipIds + ": " + describe(voiceOff));
        if (voiceOff.size() == 2 && clipIds.size() == 4) {
            int touchId = (Integer) voiceOff.get(0).outcome;
            checkEqual(List.of(clipIds.get(3)), voiceOff.get(1).args, "the id the voice's stop went to");
            checkEqual(file("voice_id/1_4.mp3"), voiceOff.get(1).outcome, "the sound the voice's stop stopped");
            checkEqual(2, touchId, "the touch sound's id");
            check(AudioLog.isSounding(touchId), "the touch sound was stopped by a stale handle");
        }

        // To the background and back: effects pause, the playing track pauses, both resume.
        frames(0.5);
        mark = AudioLog.mark();
        renderer.nativeOnPause();
        frames(1.0);
        renderer.nativeOnResume();
        frames(0.5);
        checkEqual(List.of("pauseAllEffects", "isMusicPlaying", "pauseMusic", "resumeAllEffects", "resumeMusic"),
                methods(AudioLog.since(mark)), "calls on the way to the background and back");

        // Home: the touch sound, and when the pulse ends the page stops everything; the menu,
        // built again, plays its theme again 2.4 s later.
        mark = AudioLog.mark();
        renderer.nativeBackKey();
        double back = now();
        frames(3.5);
        List<AudioLog.Call> home = AudioLog.since(mark);
        AudioLog.Call stopAll = only(home, "stopAllEffects");
        if (stopAll != null) checkNear(back + 0.5, stopAll.time, FRAME + EPS, "the page stops its effects");
        theme = only(home, "playMusic", file("sfx/theme.mp3"), true);
        if (theme != null) checkNear(back + 0.5 + 2.4, theme.time, FRAME + EPS, "the theme on the menu again");

        // closeApp ends the audio: music released, effects stopped, every loaded sound unloaded.
        mark = AudioLog.mark();
        activity.closeApp();
        List<AudioLog.Call> closing = AudioLog.since(mark);
        List<String> expected = new ArrayList<>(List.of("stopMusic", "stopAllEffects"));
        while (expected.size() < closing.size()) expected.add("unloadEffect");
        checkEqual(expected, methods(closing), "calls at closeApp");
        if (!closing.isEmpty()) checkEqual(List.of(true), closing.get(0).args, "closeApp releases the music");
        checkEqual(new HashSet<String>(), AudioLog.loaded(), "sounds still loaded after closeApp");

        // Whatever still arrives reaches nothing.
        mark = AudioLog.mark();
        frames(1.0);
        tap(870, 590);
        renderer.nativeBackKey();
        activity.updateVolume(0.5f);
        renderer.nativeOnPause();
        renderer.nativeInit(WIDTH, HEIGHT);
        renderer.nativeOnResume();
        frames(3.0);
        activity.closeApp();
        frames(0.5);
        checkEqual(List.of(), describe(AudioLog.since(mark)), "audio calls after closeApp");
        checkOnRenderingThread(AudioLog.calls());
    }

    /**
     * The phone's own text rasteriser drew the panel: the line being read is red, the others
     * black, and the red moves on with the narration.
     */
    void lookAtTheTextPanel(double built) {
        // Lines 1 and 2 of the panel, 24 points high, centred at y 747 and 721, x 293 … 823.
        int[] lineTop = {Math.round(py(747 + 12)), Math.round(py(721 + 12))};
        int left = Math.round(px(293));
        int width = Math.round(px(823)) - left;
        int height = Math.round(py(0) - py(24));
        double[] when = {built + 3.0, built + 8.0};
        for (int k = 0; k < 2; ++k) {
            until(when[k]);
            int[] red = new int[2];
            for (int line = 0; line < 2; ++line) {
                red[line] = GlProbe.countReddish(left, lineTop[line], width, height, 180, 90);
            }
            int other = 1 - k;
            check(red[k] > 100 && red[other] == 0,
                    "line " + (k + 1) + " red while clip " + (k + 1) + " plays: red pixels " + red[0] + ", " + red[1]);
        }
        int dark = GlProbe.countDark(left, lineTop[0], width, height * 4, 60);
        check(dark > 300, "the black lines of the panel: " + dark + " dark pixels");
    }
}
