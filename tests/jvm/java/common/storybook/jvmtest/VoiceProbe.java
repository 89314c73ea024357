package storybook.jvmtest;

/**
 * The natives of the voice probe: a copy of the book with the phone's microphone and audio and the
 * gate on, driven as a grown-up would, by reading the screen and touching it.
 */
final class VoiceProbe {
    private VoiceProbe() {}

    /** Starts the book at the menu, its recordings in dataDir, the microphone microphoneClass. */
    static native void open(String assets, String dataDir, String microphoneClass);

    /** The running scene's name, then one line a shown node: name, centre x and y, a label's text (tabs between). */
    static native String screen();

    /** A tap at a design point, then one frame. */
    static native void tap(double x, double y);

    static native void advance(double seconds);

    static native void close();

    /** Page 1 read aloud for the given seconds, from a new start on the same data folder. */
    static native void readPage1(String assets, String dataDir, String microphoneClass, double seconds);
}
