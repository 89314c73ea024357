package org.storybook.engine;

/**
 * The engine's renderer natives, as the engine's Java side declares them. Every method must be
 * called on the rendering thread.
 */
public class BookRenderer {
    /** Where the pictures, sounds and fonts are, and a writable folder for the settings file. */
    public static native void nativeSetPaths(String assetRoot, String dataDir);

    /** The screen's density, DisplayMetrics.density: view pixels per dp. */
    public static native void nativeSetDensity(float pixelsPerDp);

    /** The drawing surface exists: first frame, or the rendering context was re-created. */
    public native void nativeInit(int width, int height);

    /** One frame; frameTimeSeconds is a monotonic clock reading for this frame. */
    public native void nativeRender(double frameTimeSeconds);

    /**
     * After a frame: 0 when the next frame is wanted at once, a positive number of seconds until
     * one is wanted, below 0 when only input or a return to the foreground needs one.
     */
    public native double nativeSecondsUntilFrame();

    public native void nativeTouchBegan(int id, float x, float y);

    public native void nativeTouchMoved(int id, float x, float y);

    public native void nativeTouchEnded(int id, float x, float y);

    public native void nativeTouchCancelled(int id, float x, float y);

    public native void nativeBackKey();

    public native void nativeOnPause();

    public native void nativeOnResume();

    /**
     * What a screen reader is told of the running scene after the latest frame, one item a line,
     * fields apart by tabs: first "revision scene title", then "id role left top right bottom
     * name" for each line of words (role "text") and each button (role "button"), bounds in view
     * pixels. Any thread.
     */
    public static native String nativeReaderTree();

    /** Grows whenever the reader's tree changes. Any thread. */
    public static native int nativeReaderRevision();

    /** The line being read, once as it begins; null when there is nothing new to say. Any thread. */
    public static native String nativeReaderAnnouncement();

    /** Presses the tree's button of that id as a finger would; false when there is none. Any thread. */
    public static native boolean nativeReaderPress(int id);

    /** Android's "remove animations": reduced motion for this session, or not. Any thread. */
    public static native void nativeSetReducedMotion(boolean reduce);
}
