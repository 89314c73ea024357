package storybook.jvmtest;

import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.HashSet;
import java.util.List;
import java.util.Set;
import org.storybook.engine.BookRenderer;

/**
 * The book as the activity's accessibility helper reaches it: the menu read from the screen
 * reader's tree (its buttons named, their bounds inside the view), reduced motion turned on as
 * Android's "remove animations" would (the story picker's page stays still), the story button
 * pressed by its id, page 1 read by myself with each of its lines announced once, and names that
 * are not plain ASCII handed to the VM as well-formed strings.
 *
 * <p>Arguments: the library, the probe library, the asset folder, a writable data folder and,
 * for a library drawing with GL ES 2, the GL probe library.
 */
public final class ReaderDriver extends BookDriver {
    /** One item of the reader's tree. */
    record Item(int id, String role, int left, int top, int right, int bottom, String name) {}

    /** The reader's tree as the helper would parse it. */
    record Tree(int revision, String scene, String title, List<Item> items) {
        static Tree now() {
            String[] lines = BookRenderer.nativeReaderTree().split("\n");
            String[] head = lines[0].split("\t", -1);
            List<Item> items = new ArrayList<>();
            for (int i = 1; i < lines.length; ++i) {
                String[] f = lines[i].split("\t", 7);
                items.add(new Item(Integer.parseInt(f[0]), f[1], Integer.parseInt(f[2]), Integer.parseInt(f[3]),
                        Integer.parseInt(f[4]), Integer.parseInt(f[5]), f[6]));
            }
            return new Tree(Integer.parseInt(head[0]), head[1], head[2], items);
        }

        Item button(String name) {
            for (Item i : items)
                if (i.role.equals("button") && i.name.equals(name)) return i;
            return null;
        }

        List<String> texts() {
            List<String> out = new ArrayList<>();
            for (Item i : items)
                if (i.role.equals("text")) out.add(i.name);
            return out;
        }
    }

    public static void main(String[] args) throws Exception {
        if (args.length != 4 && args.length != 5) {
            System.err.println("usage: ReaderDriver LIBRARY PROBE_LIBRARY ASSET_DIR DATA_DIR [GL_PROBE_LIBRARY]");
            System.exit(2);
        }
        System.load(Path.of(args[0]).toAbsolutePath().toString());
        System.load(Path.of(args[1]).toAbsolutePath().toString());
        Files.createDirectories(Path.of(args[3]));
        ReaderDriver d = new ReaderDriver();
        if (args.length == 5) {
            System.load(Path.of(args[4]).toAbsolutePath().toString());
            d.drawOffscreen();
        }
        d.strings();
        d.run(Path.of(args[2]).toAbsolutePath().toString(), args[3]);
        d.report("the screen reader's tree and reduced motion");
    }

    void strings() {
        String[][] cases = {
            {"Café", "Café"},
            {"a 😀 b", "a 😀 b"},
            {"zero\0byte", "zero\0byte"},
        };
        for (String[] c : cases)
            checkEqual(c[1], BridgeProbe.javaString(c[0].getBytes(StandardCharsets.UTF_8)), "the Java string of " + c[0]);
        // Bytes that are no UTF-8: a stray continuation, an overlong zero, a cut sequence, a surrogate.
        byte[][] broken = {{'x', (byte) 0x80}, {(byte) 0xC0, (byte) 0x80}, {'y', (byte) 0xE2, (byte) 0x82},
            {(byte) 0xED, (byte) 0xA0, (byte) 0x80}};
        String[] expected = {"x\uFFFD", "\uFFFD\uFFFD", "y\uFFFD\uFFFD", "\uFFFD\uFFFD\uFFFD"};
        for (int i = 0; i < broken.length; ++i)
            checkEqual(expected[i], BridgeProbe.javaString(broken[i]), "the Java string of broken bytes #" + i);
    }

    void run(String assets, String dataDir) {
        // Every clip sounds a little longer than the longest line of page 1 (4.4 s).
        AudioLog.effectSeconds = 4.6;
        BookRenderer.nativeSetPaths(assets, dataDir);
        renderer.nativeInit(WIDTH, HEIGHT);
        frames(7.5);

        Tree menu = Tree.now();
        checkEqual("SceneMenu", menu.scene, "the scene the reader is told of");
        checkEqual("Menu", menu.title, "the menu's title");
        checkEqual(menu.revision, BookRenderer.nativeReaderRevision(), "the revision the tree gives");
        for (String name : new String[] {"Stories", "Games", "Settings"})
            check(menu.button(name) != null, "the menu's button \"" + name + "\" in " + menu.items);
        Set<Integer> ids = new HashSet<>();
        for (Item i : menu.items) {
            check(ids.add(i.id), "the id of " + i + " is another item's too");
            check(0 <= i.left && i.left < i.right && i.right <= WIDTH && 0 <= i.top && i.top < i.bottom
                    && i.bottom <= HEIGHT, "the bounds of " + i + " inside the view");
        }
        Item stories = menu.button("Stories");
        if (stories == null) return;
        // The story button's picture stands at (582, 330) in design points.
        check(stories.left < px(582) && px(582) < stories.right && stories.top < py(330) && py(330) < stories.bottom,
                "the story button's bounds " + stories + " around its place");

        // Android's "remove animations" is on: the menu comes to rest.
        BookRenderer.nativeSetReducedMotion(true);
        frames(FRAME);
        checkEqual(false, BookRenderer.nativeReaderPress(-5), "a press of an id the tree has not");
        checkEqual(false, BookRenderer.nativeReaderPress(Integer.MAX_VALUE), "a press of an id the tree has not");
        check(BookRenderer.nativeReaderPress(stories.id), "the story button's press");
        frames(1.2);
        Tree picker = Tree.now();
        check(picker.revision > menu.revision, "the tree's revision after the story picker opened");
        Item first = picker.button("Page 1"), alone = picker.button("Read by myself");
        check(first != null && alone != null, "the story picker's page 1 and \"Read by myself\" in " + picker.items);
        if (first == null || alone == null) return;
        // The chosen page pulses while motion is not reduced.
        for (int i = 0; i < 30; ++i) {
            frames(FRAME);
            Item now = Tree.now().button("Page 1");
            check(first.equals(now), "page 1 stays still with reduced motion: " + first + ", then " + now);
            if (!first.equals(now)) break;
        }

        int revision = BookRenderer.nativeReaderRevision();
        check(BookRenderer.nativeReaderPress(alone.id), "the press of \"Read by myself\"");
        // The first clip plays a second after the tap; the last line starts 14.4 s after the first
        // and is 4.4 s long.
        List<String> said = new ArrayList<>();
        double end = now() + 21;
        while (now() < end) {
            frames(FRAME);
            String say = BookRenderer.nativeReaderAnnouncement();
            if (say == null) continue;
            said.add(say);
            check(Tree.now().texts().contains(say), "the announced \"" + say + "\" among the page's words");
        }
        Tree page = Tree.now();
        check(page.revision > revision, "the tree's revision after the page came");
        checkEqual("Page 1", page.title, "the page's title");
        checkEqual(4, page.texts().size(), "the lines of page 1 in " + page.items);
        checkEqual(page.texts(), said, "the lines announced while page 1 was read");
        checkEqual(null, BookRenderer.nativeReaderAnnouncement(), "the announcement once said");
        Item text = page.items.isEmpty() ? null : page.items.get(0);
        if (text != null && text.role.equals("text"))
            checkEqual(false, BookRenderer.nativeReaderPress(text.id), "a press of a line of words");
    }
}
