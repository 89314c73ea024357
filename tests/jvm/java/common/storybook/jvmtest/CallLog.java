package storybook.jvmtest;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/** What the stand-in wrapper classes received, and what they answer. */
public final class CallLog {
    /** One call into the wrapper class, as the VM dispatched it. */
    public static final class Call {
        public final String method;
        public final String signature;
        public final List<Object> args;
        public final Thread thread;
        /** The frame time the driver was at when the call came in. */
        public final double time;

        Call(String method, String signature, Object[] args, Thread thread, double time) {
            this.method = method;
            this.signature = signature;
            this.args = Arrays.asList(args);
            this.thread = thread;
            this.time = time;
        }

        @Override
        public String toString() {
            return String.format("%.4f %s %s %s", time, method, signature, args);
        }
    }

    public static float volumeAnswer = 1.0f;
    public static boolean bannerLoadedAnswer = true;
    public static boolean rectangleLoadedAnswer = false;
    public static boolean tabletAnswer = true;
    public static String packageNameAnswer = "com.mirvalo.tiwusambarungaen";
    /** Set by the driver before each frame or event. */
    public static double now = 0.0;

    private static final List<Call> calls = new ArrayList<>();
    private static final StackWalker walker = StackWalker.getInstance(StackWalker.Option.RETAIN_CLASS_REFERENCE);

    private CallLog() {}

    /**
     * Records a call of the stand-in method that calls this. Its name and JNI signature are read
     * from the calling frame, so they are exactly those of the Java method the native side found.
     */
    public static void record(Object... args) {
        StackWalker.StackFrame caller = walker.walk(frames -> frames.skip(1).findFirst()).orElseThrow();
        calls.add(new Call(caller.getMethodName(), caller.getDescriptor(), args, Thread.currentThread(), now));
    }

    public static List<Call> calls() { return calls; }

    public static List<Call> since(int mark) { return new ArrayList<>(calls.subList(mark, calls.size())); }

    public static int mark() { return calls.size(); }

    public static List<Call> named(List<Call> from, String method) {
        List<Call> out = new ArrayList<>();
        for (Call c : from) if (c.method.equals(method)) out.add(c);
        return out;
    }
}
