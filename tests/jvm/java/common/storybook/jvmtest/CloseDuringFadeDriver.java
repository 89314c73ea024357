package storybook.jvmtest;

import com.mirvalo.tiwusambarungaen.TiwuSambarungaEN;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import org.storybook.engine.BookRenderer;

/**
 * The activity ends the app while the fade from the splash into the menu runs, then reports a
 * changed media volume, and more arrives after it: the menu that was coming in must be gone
 * with everything else, so nothing reaches the wrapper class or the audio class and nothing
 * crashes.
 *
 * <p>Arguments: the library, the asset folder, a writable data folder and, for a library drawing
 * with GL ES 2, the GL probe library.
 */
public final class CloseDuringFadeDriver {
    static final double FRAME = 1.0 / 60;
    static final int WIDTH = 1280;
    static final int HEIGHT = 720;

    static final BookRenderer renderer = new BookRenderer();
    static long frame = 0;

    static void frames(double seconds) {
        long n = Math.round(seconds / FRAME);
        for (long i = 0; i < n; ++i) {
            ++frame;
            CallLog.now = frame * FRAME;
            renderer.nativeRender(frame * FRAME);
        }
    }

    public static void main(String[] args) throws Exception {
        if (args.length != 3 && args.length != 4) {
            System.err.println("usage: CloseDuringFadeDriver LIBRARY ASSET_DIR DATA_DIR [GL_PROBE_LIBRARY]");
            System.exit(2);
        }
        System.load(Path.of(args[0]).toAbsolutePath().toString());
        Files.createDirectories(Path.of(args[2]));
        List<String> failures = new ArrayList<>();
        if (args.length == 4) {
            System.load(Path.of(args[3]).toAbsolutePath().toString());
            String why = GlProbe.makeCurrent(WIDTH, HEIGHT);
            if (why != null) failures.add("no GL ES 2 context: " + why);
        }
        TiwuSambarungaEN activity = new TiwuSambarungaEN();
        BookRenderer.nativeSetPaths(args[1], args[2]);
        renderer.nativeInit(WIDTH, HEIGHT);
        // The splash gives way to the menu at 6 s through a fade of 1 s.
        frames(6.5);
        activity.closeApp();
        int calls = CallLog.mark(), sounds = AudioLog.mark();
        activity.updateVolume(0.5f);
        frames(1.0);
        renderer.nativeTouchBegan(0, WIDTH - 60, HEIGHT - 40);
        renderer.nativeTouchMoved(0, WIDTH / 2, HEIGHT / 2);
        renderer.nativeTouchEnded(0, WIDTH / 2, HEIGHT / 2);
        renderer.nativeTouchCancelled(1, 10, 10);
        renderer.nativeBackKey();
        renderer.nativeOnPause();
        renderer.nativeInit(WIDTH, HEIGHT);
        renderer.nativeOnResume();
        activity.updateVolume(0.25f);
        activity.closeApp();
        frames(2.0);
        if (CallLog.mark() != calls) failures.add("wrapper calls after closeApp: " + CallLog.since(calls));
        if (AudioLog.mark() != sounds)
            failures.add("audio calls after closeApp: " + AudioLog.calls().subList(sounds, AudioLog.mark()));

        if (!failures.isEmpty()) {
            for (String f : failures) System.out.println("FAIL: " + f);
            System.exit(1);
        }
        System.out.println("close during the fade: all checks passed");
    }
}
