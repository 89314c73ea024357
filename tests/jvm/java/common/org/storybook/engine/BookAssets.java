package org.storybook.engine;

import java.io.IOException;
import java.io.InputStream;
import java.util.ArrayList;
import java.util.List;
import java.util.zip.ZipEntry;
import java.util.zip.ZipFile;

/**
 * The engine's asset class as a stand-in: on a phone it reads the APK's assets through the
 * activity's AssetManager; here it reads a zip laid out like an APK (every asset under
 * "assets/"), with java.util.zip. Every call is recorded with its thread.
 */
public final class BookAssets {
    private BookAssets() {}

    /** One call: the method, the asset name and the thread it came on. */
    public record Call(String method, String name, Thread thread) {}

    private static ZipFile apk;
    private static final List<Call> calls = new ArrayList<>();

    /** Test only: the "APK" whose assets are read from now on. */
    public static synchronized void openApk(String zipPath) throws IOException {
        if (apk != null) apk.close();
        apk = new ZipFile(zipPath);
    }

    public static synchronized List<Call> calls() { return new ArrayList<>(calls); }

    private static ZipEntry entry(String name) {
        if (apk == null) return null;
        ZipEntry e = apk.getEntry("assets/" + name);
        return e == null || e.isDirectory() ? null : e;
    }

    /** The asset's bytes, or null when there is no such asset. */
    public static synchronized byte[] readAsset(String name) {
        calls.add(new Call("readAsset", name, Thread.currentThread()));
        ZipEntry e = entry(name);
        if (e == null) return null;
        try (InputStream in = apk.getInputStream(e)) {
            return in.readAllBytes();
        } catch (IOException ex) {
            return null;
        }
    }

    /** Whether the asset is there. */
    public static synchronized boolean hasAsset(String name) {
        calls.add(new Call("hasAsset", name, Thread.currentThread()));
        return entry(name) != null;
    }
}
