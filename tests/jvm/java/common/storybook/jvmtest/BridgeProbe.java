package storybook.jvmtest;

/** Natives of the test library that call the book library's bridge functions. */
final class BridgeProbe {
    private BridgeProbe() {}

    /** Calls every bridge function once; returns the answers as "name=value" lines. */
    static native String callEveryBridgeFunction();

    /** Calls logEvent, setVolume and getPackageName count times each within one native call. */
    static native void callMany(int count);

    /** Calls logEvent once from a native thread the VM does not know. */
    static native void callFromNewThread();

    /**
     * Throws an IllegalArgumentException ("pending on purpose") and, with it pending, calls
     * logEvent, setVolume, getVolume, isTablet and getPackageName.
     */
    static native void callWithExceptionPending();

    /** The answers the bridge gave in callWithExceptionPending, as "name=value" lines. */
    static native String answersWithExceptionPending();

    /** The library's Java string of these UTF-8 bytes (a name the screen reader's tree holds). */
    static native String javaString(byte[] utf8);
}
