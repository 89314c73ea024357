package org.storybook.engine;

import java.util.ArrayList;
import java.util.List;

/**
 * The engine's microphone class as a stand-in: it hears {@link #heard} (16-bit mono samples, a
 * known WAV's), a frame's worth (1/60 s at the rate asked for) each read, then silence, and
 * records every call in {@link #calls}. Without samples it is a device with no microphone.
 */
public final class BookMicrophone {
    private BookMicrophone() {}

    public static short[] heard;
    public static final List<String> calls = new ArrayList<>();
    private static int rate;
    private static int at;
    private static boolean recording;

    public static int start(int sampleRate) {
        calls.add("start " + sampleRate);
        if (heard == null) return 2;
        rate = sampleRate;
        at = 0;
        recording = true;
        return 0;
    }

    public static int read(short[] buffer) {
        if (!recording) return -1;
        int n = Math.min(buffer.length, rate / 60);
        for (int i = 0; i < n; ++i, ++at) buffer[i] = at < heard.length ? heard[at] : 0;
        return n;
    }

    public static void stop() {
        calls.add("stop");
        recording = false;
    }
}
