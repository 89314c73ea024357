package storybook.jvmtest;

import java.util.LinkedHashMap;
import java.util.Map;

/** What the voice probe's book shows at one moment, read off its tree: each shown node by name. */
final class Screen {
    /** A shown node: its centre in design points and, for a label, its text. */
    record Shown(double x, double y, String text) {}

    final String scene;
    private final Map<String, Shown> nodes = new LinkedHashMap<>();

    private Screen(String dump) {
        String[] lines = dump.split("\n");
        scene = lines[0];
        for (int i = 1; i < lines.length; ++i) {
            String[] f = lines[i].split("\t", 4);
            nodes.put(f[0], new Shown(Double.parseDouble(f[1]), Double.parseDouble(f[2]), f.length > 3 ? f[3] : ""));
        }
    }

    static Screen now() {
        return new Screen(VoiceProbe.screen());
    }

    /** The shown node of that name, or null when nothing of that name is on the screen. */
    Shown find(String name) {
        return nodes.get(name);
    }

    /** The text of the shown label of that name, or null. */
    String text(String name) {
        Shown s = nodes.get(name);
        return s == null ? null : s.text();
    }

    private static final String[] ONES = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight",
        "nine", "ten", "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen",
        "nineteen"};
    private static final String[] TENS = {"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty",
        "ninety"};

    /** A number from 0 to 99 as it is written out ("seven", "forty", "twenty-three"); -1 for anything else. */
    static int numberInWords(String words) {
        String[] parts = words.split("-", -1);
        int tens = 0;
        if (parts.length == 2 || parts.length == 1) {
            for (int t = 2; t < TENS.length; ++t)
                if (TENS[t].equals(parts[0])) tens = 10 * t;
        }
        if (tens > 0 && parts.length == 1) return tens;
        String ones = tens > 0 ? parts[1] : words;
        for (int n = 0; n < (tens > 0 ? 10 : ONES.length); ++n)
            if (ONES[n].equals(ones) && (tens == 0 || n > 0)) return tens + n;
        return -1;
    }
}
