package storybook.jvmtest;

import java.io.ByteArrayOutputStream;
import java.io.File;
import java.io.IOException;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import javax.sound.sampled.AudioFormat;
import javax.sound.sampled.AudioInputStream;
import javax.sound.sampled.AudioSystem;
import org.storybook.engine.BookMicrophone;

/**
 * A grown-up's own voice on the phone, inside a real VM: the voice probe's copy of the book
 * records through the Java microphone class and plays through the Java audio class. The driver
 * goes as a grown-up goes, reading the screen and tapping it: the settings, the gate (its sum read
 * off the screen and typed on its keypad), the grown-ups' page, "record the story in my voice".
 * The stand-in microphone hears a known WAV; line 1 of page 1 is recorded on the recording screen,
 * kept in the data folder's recordings, and page 1 read aloud plays it for line 1 and the book's
 * clip for line 2. A microphone whose user refused the permission shows the message and records
 * nothing.
 *
 * <p>Arguments: the probe library, the asset folder, a writable data folder.
 */
public final class VoiceDriver extends Checks {
    static final int RATE = 44100;
    // The known take: 0.4 s of quiet, 1.2 s of a soft hum, 0.4 s of quiet.
    static final double LEAD = 0.4, VOICED = 1.2, TAIL = 0.4;
    static final String REFUSED = "The book may not use the microphone. Allow it in the device's settings, then press "
            + "record again.";

    public static void main(String[] args) throws Exception {
        if (args.length != 3) {
            System.err.println("usage: VoiceDriver PROBE_LIBRARY ASSET_DIR DATA_DIR");
            System.exit(2);
        }
        System.load(Path.of(args[0]).toAbsolutePath().toString());
        String assets = Path.of(args[1]).toAbsolutePath().toString();
        Path data = Path.of(args[2]).toAbsolutePath();
        VoiceDriver d = new VoiceDriver();
        d.recordedAndRead(assets, data.resolve("granted"));
        d.refused(assets, data.resolve("refused"));
        d.report("voice driver");
    }

    /** The known take as a 16-bit mono WAV file, and the samples read back from it. */
    static short[] knownWav(Path file) throws Exception {
        int total = (int) ((LEAD + VOICED + TAIL) * RATE);
        ByteBuffer pcm = ByteBuffer.allocate(total * 2).order(ByteOrder.LITTLE_ENDIAN);
        for (int i = 0; i < total; ++i) {
            double t = (double) i / RATE;
            boolean voiced = t >= LEAD && t < LEAD + VOICED;
            pcm.putShort((short) (voiced ? Math.round(0.05 * 32767 * Math.sin(2 * Math.PI * 220 * t)) : 0));
        }
        AudioFormat format = new AudioFormat(RATE, 16, 1, true, false);
        try (AudioInputStream in = new AudioInputStream(new java.io.ByteArrayInputStream(pcm.array()), format, total)) {
            AudioSystem.write(in, javax.sound.sampled.AudioFileFormat.Type.WAVE, file.toFile());
        }
        return samplesOf(file);
    }

    static short[] samplesOf(Path file) throws IOException, javax.sound.sampled.UnsupportedAudioFileException {
        try (AudioInputStream in = AudioSystem.getAudioInputStream(new File(file.toString()))) {
            ByteArrayOutputStream bytes = new ByteArrayOutputStream();
            in.transferTo(bytes);
            ByteBuffer b = ByteBuffer.wrap(bytes.toByteArray()).order(ByteOrder.LITTLE_ENDIAN);
            short[] out = new short[b.remaining() / 2];
            b.asShortBuffer().get(out);
            return out;
        }
    }

    static double secondsOf(Path wav) throws Exception {
        try (AudioInputStream in = AudioSystem.getAudioInputStream(new File(wav.toString()))) {
            return in.getFrameLength() / in.getFormat().getFrameRate();
        }
    }

    /** The playEffect calls' files, in order. */
    static List<String> played(List<AudioLog.Call> calls) {
        List<String> files = new ArrayList<>();
        for (AudioLog.Call c : AudioLog.named(calls, "playEffect")) files.add((String) c.args.get(0));
        return files;
    }

    /** Taps the middle of the shown node of that name; false (and a failed check) when it is not shown. */
    boolean tapShown(String name) {
        Screen.Shown n = Screen.now().find(name);
        check(n != null, name + " is not on the screen");
        if (n == null) return false;
        VoiceProbe.tap(n.x(), n.y());
        return true;
    }

    static final Pattern QUESTION = Pattern.compile("For grown-ups: what is ([a-z-]+) plus ([a-z-]+)\\?");

    /**
     * From the menu to the recording screen as a grown-up goes: the settings, the gate answered with
     * the sum it asks, the grown-ups' page, its record row. False (with the failed checks) when a
     * step does not lead on.
     */
    boolean toRecordingScreen() {
        VoiceProbe.advance(3.0);  // the menu's title has landed
        if (!tapShown("btnMenu")) return false;
        VoiceProbe.advance(1.5);  // the settings panel has dropped
        if (!tapShown("btnGrownUps")) return false;
        VoiceProbe.advance(0.5);
        String question = Screen.now().text("gateQuestion");
        check(question != null, "the grown-ups' button did not open the gate");
        if (question == null) return false;
        Matcher m = QUESTION.matcher(question);
        check(m.matches(), "the gate's question: " + question);
        if (!m.matches()) return false;
        int a = Screen.numberInWords(m.group(1)), b = Screen.numberInWords(m.group(2));
        check(a >= 0 && b >= 0 && a + b >= 10 && a + b <= 99, "a sum of two digits: " + question);
        for (char digit : String.valueOf(a + b).toCharArray())
            if (!tapShown("gateKey[" + digit + "]")) return false;
        VoiceProbe.advance(0.5);
        Screen page = Screen.now();
        check(page.find("gateQuestion") == null, "the gate stayed open after " + (a + b) + " for: " + question);
        checkEqual("record the story in my voice", page.text("recordWords"), "the grown-ups' page's record row");
        if (page.find("recordRow") == null || !tapShown("recordRow")) return false;
        VoiceProbe.advance(0.5);
        boolean opened = Screen.now().find("recRecord") != null;
        check(opened, "the record row did not open the recording screen");
        return opened;
    }

    /** Records line 1 with a take of takeSeconds; the screen's message after each press, one a line. */
    String recordLine1(double takeSeconds) {
        StringBuilder said = new StringBuilder();
        tapShown("recLine[0]");
        tapShown("recRecord");
        said.append("record ").append(Screen.now().text("recMessage")).append('\n');
        VoiceProbe.advance(takeSeconds);
        if ("stop".equals(Screen.now().text("recRecordText"))) {
            tapShown("recRecord");
            said.append("stop ").append(Screen.now().text("recMessage")).append('\n');
            tapShown("recKeep");
            said.append("keep ").append(Screen.now().text("recMessage")).append('\n');
        }
        return said.toString();
    }

    /** The book at the menu, walked to the recording screen, line 1 recorded; the messages, or "" when the way failed. */
    String recordThroughTheMenu(String assets, Path data, String microphone, double takeSeconds) {
        VoiceProbe.open(assets, data.toString(), microphone);
        try {
            return toRecordingScreen() ? recordLine1(takeSeconds) : "";
        } finally {
            VoiceProbe.close();
        }
    }

    void recordedAndRead(String assets, Path data) throws Exception {
        Files.createDirectories(data);
        BookMicrophone.heard = knownWav(data.resolve("known.wav"));
        BookMicrophone.calls.clear();
        AudioLog.reset();
        String microphone = "org/storybook/engine/BookMicrophone";
        String said = recordThroughTheMenu(assets, data, microphone, 2.2);
        checkEqual("record Recording: read the line aloud, then press stop.\n"
                + "stop Listen: keep this take, or record again.\n"
                + "keep Kept.\n", said, "the recording screen's steps");
        VoiceProbe.readPage1(assets, data.toString(), microphone, 8.5);
        List<String> mic = BookMicrophone.calls;
        checkEqual(List.of("start " + RATE, "stop"), mic, "the microphone's starts and stops");

        // Kept: the hum without its quiet ends (a margin of 0.05 s left at each).
        Path kept = data.resolve("recordings").resolve("1_1.wav");
        check(Files.isRegularFile(kept), "no recording " + kept);
        if (Files.isRegularFile(kept)) checkNear(VOICED + 0.1, secondsOf(kept), 0.03, "the kept take's length");

        // Page 1 read aloud: the take was heard back first (a scratch file), then line 1 in the
        // recording and line 2 in the book's clip; the book's own clip of line 1 never plays.
        List<String> files = played(AudioLog.calls());
        String own = kept.toString();
        String line2 = Path.of(assets, "voice_id/1_2.mp3").toString();
        int ownAt = files.indexOf(own), line2At = files.indexOf(line2);
        check(ownAt >= 0 && line2At > ownAt, "line 1 in the recording, then line 2 in the book's voice: " + files);
        checkEqual(1L, files.stream().filter(own::equals).count(), "plays of the recording");
        check(!files.contains(Path.of(assets, "voice_id/1_1.mp3").toString()), "the book's clip of line 1 played");
        check(ownAt > 0 && !files.get(0).equals(own), "the take was not heard back before it was kept: " + files);
    }

    void refused(String assets, Path data) throws Exception {
        Files.createDirectories(data);
        MicrophoneRefusing.calls.clear();
        AudioLog.reset();
        String said = recordThroughTheMenu(assets, data, "storybook/jvmtest/MicrophoneRefusing", 2.2);
        checkEqual("record " + REFUSED + "\n", said, "the recording screen, permission refused");
        checkEqual(List.of("start " + RATE, "stop"), MicrophoneRefusing.calls, "the refusing microphone's calls");
        Path recordings = data.resolve("recordings");
        long files = Files.isDirectory(recordings) ? Files.list(recordings).count() : 0;
        checkEqual(0L, files, "files in the recordings after a refusal");
    }
}
