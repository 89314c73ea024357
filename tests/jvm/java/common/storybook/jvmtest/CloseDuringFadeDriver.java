package storybook.jvmtest;

import java.nio.file.Files;
import java.nio.file.Path;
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
public final class CloseDuringFadeDriver extends BookDriver {
    public static void main(String[] args) throws Exception {
        if (args.length != 3 && args.length != 4) {
            System.err.println("usage: CloseDuringFadeDriver LIBRARY ASSET_DIR DATA_DIR [GL_PROBE_LIBRARY]");
            System.exit(2);
        }
        System.load(Path.of(args[0]).toAbsolutePath().toString());
        Files.createDirectories(Path.of(args[2]));
        CloseDuringFadeDriver d = new CloseDuringFadeDriver();
        if (args.length == 4) {
            System.load(Path.of(args[3]).toAbsolutePath().toString());
            d.drawOffscreen();
        }
        d.run(args[1], args[2]);
        d.report("close during the fade");
    }

    void run(String assets, String dataDir) {
        BookRenderer.nativeSetPaths(assets, dataDir);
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
        check(CallLog.mark() == calls, "wrapper calls after closeApp: " + CallLog.since(calls));
        check(AudioLog.mark() == sounds,
                "audio calls after closeApp: " + AudioLog.calls().subList(sounds, AudioLog.mark()));
    }
}
