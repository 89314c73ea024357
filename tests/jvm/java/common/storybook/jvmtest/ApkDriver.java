package storybook.jvmtest;

import java.awt.image.BufferedImage;
import java.io.ByteArrayInputStream;
import java.io.IOException;
import java.io.OutputStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.HashSet;
import java.util.List;
import java.util.Set;
import java.util.stream.Stream;
import java.util.zip.ZipEntry;
import java.util.zip.ZipOutputStream;
import javax.imageio.ImageIO;
import org.storybook.engine.BookAssets;
import org.storybook.engine.BookRenderer;

/**
 * The book reading its assets from inside an "APK": a zip with every asset under "assets/",
 * read through the stand-in asset class with java.util.zip, and no asset folder handed to the
 * library. The zip lacks one picture and one sound, holds a broken picture and a broken font,
 * and the settings file is a folder: each is warned about once in the log (the run script checks
 * the lines).
 *
 * <p>Arguments: the library, the asset pack to pack, a work folder and, for a library drawing
 * with GL ES 2, the GL probe library (the menu's pixels are then looked at).
 */
public final class ApkDriver extends BookDriver {
    static final String MISSING_PICTURE = "gfx/LogoMirvalo.png";
    static final String MISSING_SOUND = "sfx/title.mp3";
    static final String BROKEN_PICTURE = "gfx/LogoTiwu.png";
    static final String BROKEN_FONT = "fonts/MarkerFelt.ttf";

    final boolean drawing;
    final Path pack;

    ApkDriver(Path pack, boolean drawing) {
        this.pack = pack;
        this.drawing = drawing;
    }

    public static void main(String[] args) throws Exception {
        if (args.length != 3 && args.length != 4) {
            System.err.println("usage: ApkDriver LIBRARY ASSET_PACK WORK_DIR [GL_PROBE_LIBRARY]");
            System.exit(2);
        }
        System.load(Path.of(args[0]).toAbsolutePath().toString());
        if (args.length == 4) System.load(Path.of(args[3]).toAbsolutePath().toString());
        Path work = Path.of(args[2]).toAbsolutePath();
        Files.createDirectories(work);
        ApkDriver d = new ApkDriver(Path.of(args[1]).toAbsolutePath(), args.length == 4);
        Path apk = work.resolve("book.apk");
        d.pack(apk);
        BookAssets.openApk(apk.toString());
        // The settings file's place is taken by a folder: saving it fails.
        Path data = work.resolve("data");
        Files.createDirectories(data.resolve("settings.store"));
        d.run(data.toString());
        d.report("apk driver" + (d.drawing ? " (drawing)" : ""));
    }

    /** The pack as an APK lays its assets out, with the damage described above. */
    void pack(Path apk) throws IOException {
        List<Path> files;
        try (Stream<Path> all = Files.walk(pack)) {
            files = all.filter(Files::isRegularFile).sorted().toList();
        }
        try (OutputStream out = Files.newOutputStream(apk); ZipOutputStream zip = new ZipOutputStream(out)) {
            for (Path f : files) {
                String name = pack.relativize(f).toString().replace('\\', '/');
                if (name.equals(MISSING_PICTURE) || name.equals(MISSING_SOUND)) continue;
                byte[] bytes = Files.readAllBytes(f);
                // A picture whose header is whole but whose data stops short; a font of noise.
                if (name.equals(BROKEN_PICTURE)) bytes = Arrays.copyOf(bytes, Math.min(bytes.length, 60));
                if (name.equals(BROKEN_FONT)) Arrays.fill(bytes, (byte) 0x5A);
                zip.putNextEntry(new ZipEntry("assets/" + name));
                zip.write(bytes);
                zip.closeEntry();
            }
        }
    }

    /** The assets read since the mark, by name. */
    static Set<String> read(int mark) {
        Set<String> names = new HashSet<>();
        List<BookAssets.Call> calls = BookAssets.calls();
        for (BookAssets.Call c : calls.subList(mark, calls.size()))
            if (c.method().equals("readAsset")) names.add(c.name());
        return names;
    }

    List<String> picturesOf(String folder) throws IOException {
        List<String> names = new ArrayList<>();
        try (Stream<Path> all = Files.list(pack.resolve(folder))) {
            all.filter(p -> p.toString().endsWith(".png")).sorted()
                    .forEach(p -> names.add(folder + "/" + p.getFileName()));
        }
        return names;
    }

    void run(String dataDir) throws IOException {
        // No folder: the APK's assets.
        BookRenderer.nativeSetPaths(null, dataDir);
        if (drawing) {
            drawOffscreen();
        }
        renderer.nativeInit(WIDTH, HEIGHT);
        frames(8.0);
        Set<String> menu = read(0);
        for (String s : List.of("gfx/BackgroundMenu.png", "gfx/Title.png", "gfx/ButtonCerita.png"))
            check(menu.contains(s), s + " was not read from the APK for the menu");
        if (drawing) lookAtTheMenu();

        // The settings' music switch: the settings cannot be saved.
        tap(960, 64);
        frames(1.0);
        tap(281, 360);
        frames(0.5);
        tap(970, 714);
        frames(1.0);

        // Read by myself: page 1 and every one of its pictures.
        int mark = BookAssets.calls().size();
        tap(582, 330);
        frames(1.2);
        tap(905, 244);
        frames(2.0);
        Set<String> page = new HashSet<>(read(0));
        List<String> pictures = picturesOf("gfx/SceneRead01");
        check(!pictures.isEmpty(), "page 1 has no pictures in the pack");
        List<String> notRead = new ArrayList<>();
        for (String p : pictures)
            if (!page.contains(p)) notRead.add(p);
        checkEqual(List.of(), notRead, "page 1's pictures not read from the APK");
        check(read(mark).size() > 0, "nothing read from the APK for page 1");

        // Home, then game 3, whose labels ask for the broken font.
        renderer.nativeBackKey();
        frames(2.0);
        tap(832, 330);
        frames(1.0);
        tap(627, 385);
        frames(3.0);

        for (BookAssets.Call c : BookAssets.calls())
            check(c.thread() == renderingThread, c.method() + " " + c.name() + " came on thread " + c.thread());
    }

    /** The menu's background, decoded from the APK here, is what the library drew. */
    void lookAtTheMenu() throws IOException {
        byte[] png = BookAssets.readAsset("gfx/BackgroundMenu.png");
        check(png != null, "no menu background in the APK");
        if (png == null) return;
        BufferedImage bg = ImageIO.read(new ByteArrayInputStream(png));
        int same = 0, tried = 0;
        // Along the bottom of the screen, below the buttons, and between the logos at the top.
        double[][] spots = {{300, 20}, {420, 20}, {512, 20}, {640, 20}, {760, 20}, {400, 740}, {460, 740}};
        for (double[] s : spots) {
            int drawn = GlProbe.pixel(Math.round(px(s[0])), Math.round(py(s[1])));
            int x = (int) (s[0] * bg.getWidth() / 1024), y = (int) ((768 - s[1]) * bg.getHeight() / 768);
            int want = bg.getRGB(Math.min(x, bg.getWidth() - 1), Math.min(y, bg.getHeight() - 1)) & 0xFFFFFF;
            ++tried;
            if (near(drawn, want, 24)) ++same;
            else System.out.printf("menu pixel at (%.0f, %.0f): drawn %06x, picture %06x%n", s[0], s[1], drawn, want);
        }
        check(same * 4 >= tried * 3, "the menu's background was not drawn: " + same + " of " + tried + " pixels match");
    }
}
