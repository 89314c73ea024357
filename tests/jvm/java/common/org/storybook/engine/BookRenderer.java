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
}
