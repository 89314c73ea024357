package storybook.jvmtest;

import java.io.File;
import java.util.ArrayDeque;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Deque;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;
import java.util.TreeMap;
import org.storybook.engine.BookAssets;

/**
 * What the stand-in audio classes received, and the small player they stand for: one music
 * track, effects that sound for {@link #effectSeconds} of driver time and whose ids are given
 * out again (the lowest free one) once their sound has ended, as a pooled player may do.
 */
public final class AudioLog {
    /** One call into an audio class. */
    public static final class Call {
        public final String method;
        public final String signature;
        public final List<Object> args;
        public final Thread thread;
        public final double time;
        /** For playEffect the id answered; for stopEffect the file whose sound it stopped, or null. */
        public Object outcome;

        Call(String method, String signature, Object[] args, Thread thread, double time) {
            this.method = method;
            this.signature = signature;
            this.args = Arrays.asList(args);
            this.thread = thread;
            this.time = time;
        }

        @Override
        public String toString() {
            return String.format("%.4f %s%s %s -> %s", time, method, signature, args, outcome);
        }
    }

    /** A sounding effect: from `start` on the test's clock, for `length` seconds (each time round). */
    record Stream(String path, double start, boolean loop, double length) {}

    /** How long every effect sounds. */
    public static double effectSeconds = 2.0;
    /** Methods that throw after recording their call. */
    public static final Set<String> throwing = new HashSet<>();
    /** Ids playEffect answers before it picks its own (to force reuse, 0 or nonsense). */
    public static final Deque<Integer> forcedIds = new ArrayDeque<>();

    private static final List<Call> calls = new ArrayList<>();
    private static final StackWalker walker = StackWalker.getInstance();

    static String music;
    static boolean musicLoops;
    static boolean musicPaused;
    static final Map<Integer, Stream> streams = new TreeMap<>();
    static final Set<String> loaded = new HashSet<>();
    public static float musicVolume = 1.0f;
    public static float effectsVolume = 1.0f;

    private AudioLog() {}

    /** Forgets every call and the player's state (between runs of the audio probe). */
    public static void reset() {
        calls.clear();
        throwing.clear();
        forcedIds.clear();
        music = null;
        musicPaused = false;
        streams.clear();
        loaded.clear();
        musicVolume = effectsVolume = 1.0f;
    }

    /** Records a call of the stand-in method that calls this, named and typed as the VM found it. */
    public static Call record(Object... args) {
        StackWalker.StackFrame caller = walker.walk(frames -> frames.skip(1).findFirst()).orElseThrow();
        Call c = new Call(caller.getMethodName(), caller.getDescriptor(), args, Thread.currentThread(), CallLog.now);
        calls.add(c);
        if (throwing.contains(c.method)) throw new IllegalStateException("stand-in " + c.method + " throws");
        return c;
    }

    public static List<Call> calls() { return calls; }

    public static int mark() { return calls.size(); }

    public static List<Call> since(int mark) { return new ArrayList<>(calls.subList(mark, calls.size())); }

    public static List<Call> named(List<Call> from, String method) {
        List<Call> out = new ArrayList<>();
        for (Call c : from) if (c.method.equals(method)) out.add(c);
        return out;
    }

    // --- the player ---

    static void endStreams() {
        streams.values().removeIf(s -> !s.loop && CallLog.now >= s.start + s.length - 1e-9);
    }

    public static boolean isSounding(int id) {
        endStreams();
        return streams.containsKey(id);
    }

    public static String soundingFile(int id) {
        endStreams();
        Stream s = streams.get(id);
        return s == null ? null : s.path;
    }

    public static String music() { return music; }

    public static boolean musicPaused() { return musicPaused; }

    public static Set<String> loaded() { return loaded; }

    public static void preload(String path) { loaded.add(path); }

    public static void unload(String path) { loaded.remove(path); }

    public static void playMusic(String path, boolean loop) {
        music = path;
        musicLoops = loop;
        musicPaused = false;
    }

    public static void stopMusic() {
        music = null;
        musicPaused = false;
    }

    public static void pauseMusic() {
        if (music != null) musicPaused = true;
    }

    public static void resumeMusic() { musicPaused = false; }

    public static boolean isMusicPlaying() { return music != null && !musicPaused; }

    /**
     * A file that does not exist plays nothing and answers 0, as SoundPool does. A path that is
     * not absolute is an asset name, opened from the APK's assets as AssetManager.openFd would.
     */
    public static int playEffect(Call call, String path, boolean loop) {
        return play(call, path, loop, effectSeconds);
    }

    /** A stretch of a sound, `from` to `to` seconds of it: it sounds for its own length. */
    public static int playEffectStretch(Call call, String path, double from, double to) {
        return play(call, path, false, Math.max(0, to - from));
    }

    /** Seconds heard of a sounding effect, by the test's clock; -1 once it is over or stopped. */
    public static double effectPosition(int id) {
        endStreams();
        Stream s = streams.get(id);
        if (s == null) return -1;
        double heard = CallLog.now - s.start;
        return s.loop && s.length > 0 ? heard % s.length : heard;
    }

    private static int play(Call call, String path, boolean loop, double length) {
        endStreams();
        loaded.add(path);
        int id;
        if (!forcedIds.isEmpty()) {
            id = forcedIds.removeFirst();
        } else if (!(path.startsWith("/") ? new File(path).isFile() : BookAssets.hasAsset(path))) {
            id = 0;
        } else {
            id = 1;
            while (streams.containsKey(id)) ++id;
        }
        if (id > 0) streams.put(id, new Stream(path, CallLog.now, loop, length));
        call.outcome = id;
        return id;
    }

    public static void stopEffect(Call call, int id) {
        endStreams();
        Stream s = streams.remove(id);
        call.outcome = s == null ? null : s.path;
    }

    public static void stopAllEffects() { streams.clear(); }
}
