package storybook.jvmtest;

/** The natives of the voice probe: a copy of the book with the phone's microphone and audio. */
final class VoiceProbe {
    private VoiceProbe() {}

    /** Records line 1 of page 1 through microphoneClass, then reads page 1 aloud; the screen's words. */
    static native String recordAndRead(String assets, String dataDir, String microphoneClass, double takeSeconds,
            double readSeconds);
}
