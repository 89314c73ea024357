package storybook.jvmtest;

import java.util.ArrayList;
import java.util.List;

/** A microphone class whose user refused RECORD_AUDIO: every start answers 1, nothing is read. */
public final class MicrophoneRefusing {
    private MicrophoneRefusing() {}

    public static final List<String> calls = new ArrayList<>();

    public static int start(int sampleRate) {
        calls.add("start " + sampleRate);
        return 1;
    }

    public static int read(short[] buffer) {
        calls.add("read");
        return -1;
    }

    public static void stop() {
        calls.add("stop");
    }
}
