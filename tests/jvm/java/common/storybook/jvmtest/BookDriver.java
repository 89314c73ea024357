package storybook.jvmtest;

import com.mirvalo.tiwusambarungaen.TiwuSambarungaEN;
import org.storybook.engine.BookRenderer;

/**
 * What every driver of the book does as the activity and the engine's renderer would: frames of
 * 1/60 s on the thread that made the driver, touches at design points of a 1280 × 720 view, and
 * the offscreen GL ES 2 context a drawing library draws into.
 */
class BookDriver extends Checks {
    static final double FRAME = 1.0 / 60;
    static final double EPS = 1e-6;
    static final int WIDTH = 1280;
    static final int HEIGHT = 720;

    final Thread renderingThread = Thread.currentThread();
    final BookRenderer renderer = new BookRenderer();
    final TiwuSambarungaEN activity = new TiwuSambarungaEN();
    long frame = 0;

    double now() {
        return frame * FRAME;
    }

    /** Renders frames for this long; the wrapper's call log is told each frame's time. */
    void frames(double seconds) {
        long n = Math.round(seconds / FRAME);
        for (long i = 0; i < n; ++i) {
            ++frame;
            CallLog.now = now();
            renderer.nativeRender(now());
        }
    }

    /** Runs frames until the clock reaches t. */
    void until(double t) {
        frames(Math.max(0, t - now()));
    }

    /** A design point's view pixels (origin top left). */
    static float px(double designX) {
        return (float) (designX * WIDTH / 1024);
    }

    static float py(double designY) {
        return (float) ((768 - designY) * HEIGHT / 768);
    }

    /** A touch down and up at a design point, a frame after each; returns the time it ended. */
    double tap(double x, double y) {
        renderer.nativeTouchBegan(0, px(x), py(y));
        frames(FRAME);
        renderer.nativeTouchEnded(0, px(x), py(y));
        double at = now();
        frames(FRAME);
        return at;
    }

    /** Makes an offscreen context of the view's size current on this thread (the GL probe is loaded). */
    void drawOffscreen() {
        String why = GlProbe.makeCurrent(WIDTH, HEIGHT);
        check(why == null, "no GL ES 2 context: " + why);
    }

    /** Whether two 0xRRGGBB colours are within the tolerance in every channel. */
    static boolean near(int a, int b, int tolerance) {
        for (int shift = 0; shift < 24; shift += 8)
            if (Math.abs(((a >> shift) & 0xFF) - ((b >> shift) & 0xFF)) > tolerance) return false;
        return true;
    }
}
