package storybook.jvmtest;

/** Natives of the test library that drive a copy of the Java side's audio backend directly. */
final class AudioProbe {
    private AudioProbe() {}

    /** Runs the steps on a new backend over the static methods of javaClass; returns the answers. */
    static native String run(String javaClass, String[] steps);
}
