package storybook.jvmtest;

/** Natives of the test library that give this thread a GL ES 2 context, as a phone's surface does. */
final class GlProbe {
    private GlProbe() {}

    /** Makes an offscreen context with a width × height framebuffer current; null, or why not. */
    static native String makeCurrent(int width, int height);

    /** Pixels in the view rectangle (origin top left) whose red is over minRed and green, blue under maxOther. */
    static native int countReddish(int x, int y, int width, int height, int minRed, int maxOther);

    /** Pixels in the view rectangle (origin top left) darker than maxLevel in every channel. */
    static native int countDark(int x, int y, int width, int height, int maxLevel);

    /** The pixel at a view point (origin top left) as 0xRRGGBB. */
    static native int pixel(int x, int y);
}
