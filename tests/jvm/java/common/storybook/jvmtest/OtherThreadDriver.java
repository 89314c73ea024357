package storybook.jvmtest;

import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.HashSet;
import java.util.List;
import java.util.Random;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;
import java.util.concurrent.atomic.AtomicBoolean;
import java.util.concurrent.atomic.AtomicLong;
import org.storybook.engine.BookRenderer;

/**
 * An activity that calls the natives from its main thread instead of queueing them onto the
 * rendering thread: the paths before the first frame, then touches, the back key, volume changes
 * and closeApp from a second thread while the rendering thread renders. The book must change as
 * if each had been called on the rendering thread between two frames (within a frame), every call
 * into Java must come on the rendering thread, and nothing may crash.
 *
 * <p>Arguments: the library, the asset folder, a writable data folder, when the second thread
 * ends the app (splash: amid a stream of events on the splash; fade: while the fade into the
 * menu runs; book: after a trip to page 1 and the settings made from the second thread) and, for
 * a library drawing with GL ES 2, the GL probe library.
 */
public final class OtherThreadDriver extends BookDriver {
    final ExecutorService other = Executors.newSingleThreadExecutor(r -> new Thread(r, "activity main"));
    final AtomicLong framesDone = new AtomicLong();
    final String assets;

    OtherThreadDriver(String assets) {
        this.assets = assets;
    }

    public static void main(String[] args) throws Exception {
        if (args.length != 4 && args.length != 5) {
            System.err.println("usage: OtherThreadDriver LIBRARY ASSET_DIR DATA_DIR splash|fade|book [GL_PROBE_LIBRARY]");
            System.exit(2);
        }
        System.load(Path.of(args[0]).toAbsolutePath().toString());
        Files.createDirectories(Path.of(args[2]));
        OtherThreadDriver d = new OtherThreadDriver(Path.of(args[1]).toAbsolutePath().toString());
        if (args.length == 5) {
            System.load(Path.of(args[4]).toAbsolutePath().toString());
            d.drawOffscreen();
        }
        d.run(args[2], args[3]);
        d.other.shutdown();
        d.report("natives from another thread (" + args[3] + ")");
    }

    @Override
    void frames(double seconds) {
        long n = Math.round(seconds / FRAME);
        for (long i = 0; i < n; ++i) {
            super.frames(FRAME);
            framesDone.incrementAndGet();
        }
    }

    /**
     * Runs the event on the second thread while this one renders a frame, and waits for it before
     * the next: it may arrive before, during or after that frame.
     */
    void fromOther(Runnable event) {
        Future<?> done = other.submit(event);
        frames(FRAME);
        try {
            done.get();
        } catch (Exception e) {
            throw new IllegalStateException(e);
        }
    }

    /**
     * Touches at random points and ids (each one down, moved and up), the back key and volume
     * changes from the second thread, a few each frame, while this thread renders for this long.
     */
    void stream(double seconds) {
        AtomicBoolean stop = new AtomicBoolean(false);
        Future<?> done = other.submit(() -> {
            Random random = new Random(7);
            long frameSeen = framesDone.get();
            int sent = 0;
            while (!stop.get()) {
                // No more than a few a frame, as a finger and a volume rocker could.
                if (sent >= 6) {
                    while (framesDone.get() == frameSeen && !stop.get()) Thread.onSpinWait();
                    frameSeen = framesDone.get();
                    sent = 0;
                }
                int id = random.nextInt(4);
                float x = random.nextFloat() * WIDTH, y = random.nextFloat() * HEIGHT;
                renderer.nativeTouchBegan(id, x, y);
                renderer.nativeTouchMoved(id, x + 5, y + 5);
                renderer.nativeTouchEnded(id, x + 5, y + 5);
                if (random.nextInt(4) == 0) renderer.nativeTouchCancelled(id + 4, x, y);
                if (random.nextInt(3) == 0) renderer.nativeBackKey();
                activity.updateVolume(random.nextFloat());
                sent += 5;
            }
        });
        frames(seconds);
        stop.set(true);
        try {
            done.get();
        } catch (Exception e) {
            throw new IllegalStateException(e);
        }
    }

    String file(String assetPath) {
        return Path.of(assets, assetPath).toString();
    }

    void run(String dataDir, String closeWhen) {
        CallLog.volumeAnswer = 0.5f;
        // The paths from the activity's onCreate, before the renderer's thread draws its first frame.
        fromOtherBeforeFirstFrame(() -> BookRenderer.nativeSetPaths(assets, dataDir));
        renderer.nativeInit(WIDTH, HEIGHT);

        // The splash ignores touches and the back key, and only the menu takes a volume change: the
        // stream changes nothing, and the menu comes at 6 s.
        stream(closeWhen.equals("splash") ? 3.0 : 5.5);
        List<AudioLog.Call> splash = AudioLog.since(0);
        for (String s : List.of("sfx/touch.mp3", "sfx/title.mp3", "sfx/splash_tiwu.mp3", "sfx/splash_star.mp3"))
            checkEqual(1L, AudioLog.named(splash, "preloadEffect").stream()
                    .filter(c -> c.args.get(0).equals(file(s)) && c.time == 0.0).count(), "preloads of " + s + " at 0 s");
        if (closeWhen.equals("splash")) {
            closeFromOther();
            return;
        }
        until(6.5);
        List<CallLog.Call> menu = CallLog.since(0);
        checkEqual(List.of("logEvent", "getVolume"), Driver.methods(menu), "calls up to the fade into the menu");
        if (!menu.isEmpty()) checkNear(6.0, menu.get(0).time, FRAME + EPS, "the menu built");
        if (closeWhen.equals("fade")) {
            closeFromOther();
            return;
        }
        until(7.5);

        // To page 1 and home again with the back key, all from the second thread.
        int mark = CallLog.mark();
        tapFromOther(582, 330);
        frames(1.2);
        tapFromOther(905, 244);
        frames(2.5);
        fromOther(() -> activity.updateVolume(0.9f));
        frames(0.5);
        checkEqual(List.of(), Driver.methods(CallLog.since(mark)), "calls from the story picker to page 1");
        mark = CallLog.mark();
        double pressed = now();
        fromOther(renderer::nativeBackKey);
        frames(2.0);
        List<CallLog.Call> rebuilt = CallLog.since(mark);
        checkEqual(List.of("logEvent", "getVolume"), Driver.methods(rebuilt), "calls when the menu is built again");
        for (CallLog.Call c : rebuilt) checkNear(pressed + 0.5, c.time, FRAME + EPS, c.method + " time on return");

        // The settings: the knob follows the volume the second thread reports.
        tapFromOther(960, 64);
        frames(1.2);
        fromOther(() -> activity.updateVolume(0.75f));
        frames(0.2);
        mark = CallLog.mark();
        double knob = 202 + 620 * 0.75;
        renderer.nativeTouchBegan(0, px(knob), py(242));
        frames(FRAME);
        renderer.nativeTouchMoved(0, px(knob + 31), py(242));
        frames(FRAME);
        renderer.nativeTouchEnded(0, px(knob + 31), py(242));
        frames(FRAME);
        List<CallLog.Call> sent = CallLog.since(mark);
        checkEqual(List.of("setVolume"), Driver.methods(sent), "calls of a drag after the volume changed");
        if (sent.size() == 1) checkNear(0.8, (Float) sent.get(0).args.get(0), 1e-4, "the volume after the drag");
        closeFromOther();
    }

    void fromOtherBeforeFirstFrame(Runnable event) {
        try {
            other.submit(event).get();
        } catch (Exception e) {
            throw new IllegalStateException(e);
        }
    }

    void tapFromOther(double x, double y) {
        fromOther(() -> renderer.nativeTouchBegan(0, px(x), py(y)));
        fromOther(() -> renderer.nativeTouchEnded(0, px(x), py(y)));
    }

    /**
     * closeApp from the second thread while a frame renders ends the app at that frame or the next:
     * the music released, the effects stopped, every loaded sound unloaded, all on the rendering
     * thread, and afterwards nothing reaches Java, whatever arrives from either thread.
     */
    void closeFromOther() {
        int calls = CallLog.mark(), sounds = AudioLog.mark();
        fromOther(activity::closeApp);
        frames(FRAME);
        List<AudioLog.Call> closing = AudioLog.since(sounds);
        List<String> expected = new ArrayList<>(List.of("stopMusic", "stopAllEffects"));
        while (expected.size() < closing.size()) expected.add("unloadEffect");
        checkEqual(expected, SoundDriver.methods(closing), "calls at closeApp");
        if (!closing.isEmpty()) checkEqual(List.of(true), closing.get(0).args, "closeApp releases the music");
        checkEqual(new HashSet<String>(), AudioLog.loaded(), "sounds still loaded after closeApp");

        int afterSounds = AudioLog.mark();
        stream(1.0);
        fromOther(activity::closeApp);
        tap(960, 64);
        renderer.nativeBackKey();
        renderer.nativeOnPause();
        renderer.nativeInit(WIDTH, HEIGHT);
        renderer.nativeOnResume();
        frames(1.0);
        checkEqual(List.of(), CallLog.since(calls), "wrapper calls from closeApp on");
        checkEqual(List.of(), AudioLog.since(afterSounds), "audio calls after closeApp");
        for (CallLog.Call c : CallLog.since(0))
            check(c.thread == renderingThread, c.method + " arrived on thread " + c.thread);
        for (AudioLog.Call c : AudioLog.since(0))
            check(c.thread == renderingThread, c.method + " arrived on thread " + c.thread);
    }
}
