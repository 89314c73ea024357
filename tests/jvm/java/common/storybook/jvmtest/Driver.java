package storybook.jvmtest;

import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import org.storybook.engine.BookRenderer;

/**
 * Drives libstorybook.so inside this VM as the activity and the engine's renderer would: one
 * thread, frames of 1/60 s, touches in view pixels of a 16:9 screen. Checks what the stand-in
 * wrapper class received.
 *
 * <p>Arguments: variant (full, missing or throwing), the library, the probe library, the asset
 * folder, a writable data folder and, for a library drawing with GL ES 2, the GL probe library
 * (the book then draws into an offscreen context, as into a phone's surface).
 */
public final class Driver extends BookDriver {
    /** A wrapper method as the native side must find it. */
    record Method(String name, String signature) {}

    /** Every static method of the wrapper class, in the order the probe calls them. */
    static final List<Method> WRAPPER = List.of(
            new Method("showBanner", "()V"),
            new Method("hideBanner", "()V"),
            new Method("showRectangleAds", "()V"),
            new Method("hideRectangleAds", "()V"),
            new Method("loadAds", "()V"),
            new Method("showVideo", "(IILjava/lang/String;)V"),
            new Method("changeBannerToTop", "()V"),
            new Method("changeBannerToBottom", "()V"),
            new Method("showInterstitial", "()V"),
            new Method("showCrossPromotion", "()V"),
            new Method("showCloseAds", "()V"),
            new Method("logEvent", "(Ljava/lang/String;)V"),
            new Method("shareFB", "()V"),
            new Method("showRate", "()V"),
            new Method("showFacebook", "()V"),
            new Method("showTwitter", "()V"),
            new Method("showUrl", "(Ljava/lang/String;)V"),
            new Method("showMore", "()V"),
            new Method("showMail", "()V"),
            new Method("restartApp", "()V"),
            new Method("setVolume", "(F)V"),
            new Method("getVolume", "()F"),
            new Method("isBannerLoaded", "()Z"),
            new Method("isRectangleLoaded", "()Z"),
            new Method("isTablet", "()Z"),
            new Method("copyScreenShot", "()V"),
            new Method("getPackageName", "()Ljava/lang/String;"));

    /** The arguments the probe passes, for the methods that take any. */
    static final Map<String, List<Object>> PROBE_ARGS = Map.of(
            "showVideo", List.of(7, -3, "vidéo ✓"),
            "logEvent", List.of("SceneMenu"),
            "showUrl", List.of("https://mirvalo.com/ä?a=1&b=2"),
            "setVolume", List.of(0.625f));

    /** What each stand-in variant lacks and where it throws. */
    record Variant(String name, List<String> missing, List<String> throwing) {
        boolean answers(String method) {
            return !missing.contains(method) && !throwing.contains(method);
        }
    }

    static final Map<String, Variant> VARIANTS = Map.of(
            "full", new Variant("full", List.of(), List.of()),
            "missing", new Variant("missing", List.of("getVolume", "isTablet", "getPackageName"), List.of()),
            "throwing", new Variant("throwing", List.of(),
                    List.of("showRate", "getVolume", "isBannerLoaded", "getPackageName")));

    final Variant variant;

    Driver(Variant variant) {
        this.variant = variant;
    }

    public static void main(String[] args) throws Exception {
        if ((args.length != 5 && args.length != 6) || !VARIANTS.containsKey(args[0])) {
            System.err.println(
                    "usage: Driver full|missing|throwing LIBRARY PROBE_LIBRARY ASSET_DIR DATA_DIR [GL_PROBE_LIBRARY]");
            System.exit(2);
        }
        System.load(Path.of(args[1]).toAbsolutePath().toString());
        System.load(Path.of(args[2]).toAbsolutePath().toString());
        Files.createDirectories(Path.of(args[4]));

        Driver d = new Driver(VARIANTS.get(args[0]));
        if (args.length == 6) {
            System.load(Path.of(args[5]).toAbsolutePath().toString());
            d.drawOffscreen();
        }
        d.everyBridgeFunction();
        d.manyCallsInOneNativeCall();
        d.callFromNewThread();
        d.exceptionPendingOnEntry();
        d.book(args[3], args[4]);

        d.report("jvm driver (" + args[0] + ")");
    }

    void checkOnRenderingThread(List<CallLog.Call> calls) {
        for (CallLog.Call c : calls) check(c.thread == renderingThread, c.method + " arrived on thread " + c.thread);
    }

    // --- the bridge, called natively ---

    /** All 27 bridge functions reach their wrapper method with its exact name, signature and arguments. */
    void everyBridgeFunction() {
        CallLog.volumeAnswer = 0.25f;
        CallLog.bannerLoadedAnswer = true;
        CallLog.rectangleLoadedAnswer = true;
        CallLog.tabletAnswer = true;
        CallLog.packageNameAnswer = "com.mirvalo.tiwusambarungaen.Ünï€";
        int mark = CallLog.mark();
        String answers = BridgeProbe.callEveryBridgeFunction();
        List<CallLog.Call> calls = CallLog.since(mark);

        List<String> expected = new ArrayList<>();
        for (Method m : WRAPPER) {
            if (variant.missing.contains(m.name)) continue;
            expected.add(m.name + " " + m.signature + " " + PROBE_ARGS.getOrDefault(m.name, List.of()));
        }
        List<String> received = new ArrayList<>();
        for (CallLog.Call c : calls) received.add(c.method + " " + c.signature + " " + c.args);
        checkEqual(expected, received, "wrapper methods the bridge reached");
        checkOnRenderingThread(calls);

        Map<String, String> got = new HashMap<>();
        for (String line : answers.split("\n")) {
            int eq = line.indexOf('=');
            got.put(line.substring(0, eq), line.substring(eq + 1));
        }
        checkEqual(variant.answers("getVolume") ? "0.250000" : "0.000000", got.get("getVolume"), "getVolume");
        for (String b : List.of("isBannerLoaded", "isRectangleLoaded", "isTablet")) {
            checkEqual(variant.answers(b) ? "1" : "0", got.get(b), b);
        }
        checkEqual(variant.answers("getPackageName") ? CallLog.packageNameAnswer : "", got.get("getPackageName"),
                "getPackageName");
        CallLog.packageNameAnswer = "com.mirvalo.tiwusambarungaen";
    }

    /**
     * Thousands of calls inside one native call: each makes Java strings and looks the class up,
     * so local references that piled up would overflow the table (and -Xcheck:jni warns long
     * before). A throwing method is called often enough to exceed the table's initial capacity.
     */
    void manyCallsInOneNativeCall() {
        int count = variant.throwing.isEmpty() ? 5000 : 40;
        int mark = CallLog.mark();
        BridgeProbe.callMany(count);
        List<CallLog.Call> calls = CallLog.since(mark);
        checkEqual(count, CallLog.named(calls, "logEvent").size(), "logEvent calls in one native call");
        checkEqual(count, CallLog.named(calls, "setVolume").size(), "setVolume calls in one native call");
        checkEqual(variant.missing.contains("getPackageName") ? 0 : count,
                CallLog.named(calls, "getPackageName").size(), "getPackageName calls in one native call");
        List<CallLog.Call> volumes = CallLog.named(calls, "setVolume");
        checkEqual(0.37f, volumes.get(37).args.get(0), "setVolume argument of the 38th call");
    }

    /** A native thread unknown to the VM is attached for its call, and detached when it ends. */
    void callFromNewThread() {
        int mark = CallLog.mark();
        BridgeProbe.callFromNewThread();
        List<CallLog.Call> calls = CallLog.since(mark);
        checkEqual(List.of("logEvent"), methods(calls), "calls from a new native thread");
        if (calls.size() == 1) {
            checkEqual(List.of("from a new thread"), calls.get(0).args, "logEvent argument from a new thread");
            check(calls.get(0).thread != renderingThread, "the new thread's call arrived on the rendering thread");
            check(!calls.get(0).thread.isAlive(), "the new native thread is still attached to the VM");
        }
    }

    /** An exception pending on entry stays the caller's: nothing is called, the defaults come back. */
    void exceptionPendingOnEntry() {
        CallLog.volumeAnswer = 0.25f;
        int mark = CallLog.mark();
        String message = null;
        try {
            BridgeProbe.callWithExceptionPending();
        } catch (IllegalArgumentException e) {
            message = e.getMessage();
        }
        checkEqual("pending on purpose", message, "the exception pending before the bridge calls");
        checkEqual(List.of(), methods(CallLog.since(mark)), "calls made with an exception pending");
        checkEqual("getVolume=0.000000\nisTablet=0\ngetPackageName=\n", BridgeProbe.answersWithExceptionPending(),
                "answers with an exception pending");
        // The bridge works as before once the exception is dealt with.
        mark = CallLog.mark();
        BridgeProbe.callFromNewThread();
        checkEqual(List.of("logEvent"), methods(CallLog.since(mark)), "calls after the pending exception");
    }

    // --- the book, frame by frame ---

    /**
     * Drags from design point (x, y) by the given horizontal steps, a frame between moves (a move
     * of 0 goes 40 points up instead), and returns the volumes sent meanwhile.
     */
    List<Float> drag(double x, double y, double... steps) {
        int mark = CallLog.mark();
        renderer.nativeTouchBegan(0, px(x), py(y));
        frames(FRAME);
        for (double dx : steps) {
            if (dx == 0) y += 40;
            x += dx;
            renderer.nativeTouchMoved(0, px(x), py(y));
            frames(FRAME);
        }
        renderer.nativeTouchEnded(0, px(x), py(y));
        frames(FRAME);
        List<Float> sent = new ArrayList<>();
        for (CallLog.Call c : CallLog.since(mark)) {
            check(c.method.equals("setVolume"), "a knob drag called " + c.method);
            if (c.method.equals("setVolume")) sent.add((Float) c.args.get(0));
        }
        return sent;
    }

    void checkVolumes(double[] expected, List<Float> sent, String what) {
        checkEqual(expected.length, sent.size(), what + ": setVolume calls (one per move)");
        for (int i = 0; i < Math.min(expected.length, sent.size()); ++i) {
            float v = sent.get(i);
            check(v >= 0.0f && v <= 1.0f, what + ": setVolume(" + v + ") outside 0.0 … 1.0");
            checkNear(expected[i], v, 1e-4, what + ": volume after move " + (i + 1));
        }
    }

    void book(String assets, String dataDir) {
        CallLog.volumeAnswer = 0.25f;
        BookRenderer.nativeSetPaths(assets, dataDir);
        int start = CallLog.mark();
        CallLog.now = now();
        renderer.nativeInit(WIDTH, HEIGHT);

        // The splash hands over to the menu at 6 s; the menu logs itself and reads the volume once.
        frames(7.5);
        List<CallLog.Call> menuBuilt = CallLog.since(start);
        List<CallLog.Call> logged = CallLog.named(menuBuilt, "logEvent");
        checkEqual(1, logged.size(), "logEvent calls up to 7.5 s");
        if (logged.size() == 1) {
            checkEqual(List.of("SceneMenu"), logged.get(0).args, "logEvent argument");
            checkNear(6.0, logged.get(0).time, FRAME + EPS, "logEvent \"SceneMenu\" time");
        }
        List<CallLog.Call> volumeRead = CallLog.named(menuBuilt, "getVolume");
        checkEqual(variant.missing.contains("getVolume") ? 0 : 1, volumeRead.size(), "getVolume calls");
        if (volumeRead.size() == 1 && logged.size() == 1) {
            checkEqual(logged.get(0).time, volumeRead.get(0).time, "getVolume read in the frame the menu is built");
        }
        checkEqual(menuBuilt.size(), logged.size() + volumeRead.size(), "Java calls up to 7.5 s: " + menuBuilt);
        checkEqual(0.0, renderer.nativeSecondsUntilFrame(), "the menu's endless animations want every frame");

        // To page 1 and back: a volume notification on the page changes nothing, and the menu,
        // built again, logs itself again and reads the volume again.
        int mark = CallLog.mark();
        tap(582, 330);
        frames(1.2);
        tap(905, 244);
        frames(2.5);
        activity.updateVolume(0.9f);
        frames(0.5);
        checkEqual(List.of(), methods(CallLog.since(mark)), "calls from the story picker to page 1");
        CallLog.volumeAnswer = 0.5f;
        mark = CallLog.mark();
        // The back key presses the page's home button; the menu is built when its 0.5 s pulse ends.
        renderer.nativeBackKey();
        double menuAgain = now() + 0.5;
        frames(2.0);
        List<CallLog.Call> rebuilt = CallLog.since(mark);
        List<String> expectedCalls = variant.missing.contains("getVolume") ? List.of("logEvent")
                                                                           : List.of("logEvent", "getVolume");
        checkEqual(expectedCalls, methods(rebuilt), "calls when the menu is built again");
        for (CallLog.Call c : rebuilt) checkNear(menuAgain, c.time, FRAME + EPS, c.method + " time on return");

        // Settings: the knob starts at what getVolume answered, or at the silent end without it.
        double v0 = variant.answers("getVolume") ? 0.5 : 0.0;
        tap(960, 64);
        frames(1.2);
        double knobX = 202 + 620 * v0;
        double[] expected = v0 > 0 ? new double[] {0.7, 0.9, 1.0, 1.0, 1.0, 1.0, 0.9, 0.8, 0.8}
                                   : new double[] {0.2, 0.4, 0.6, 0.8, 1.0, 1.0, 0.9, 0.8, 0.8};
        checkVolumes(expected, drag(knobX, 242, 124, 124, 124, 124, 124, 124, -62, -62, 0), "first drag");
        double knobNow = 202 + 620 * 0.8;
        checkVolumes(new double[0], drag(knobNow - 150, 242, 100, 100), "drag beside the knob");
        // At a phone's density the view is 240 dp tall: the whole bar takes the finger, the knob
        // comes to it and follows it. Back at 1, the bar beside the knob is dead again.
        BookRenderer.nativeSetDensity(3f);
        frames(FRAME);
        double grabbed = (knobNow - 150 - 202) / 620;
        checkVolumes(new double[] {grabbed, grabbed + 100.0 / 620}, drag(knobNow - 150, 242, 100),
                     "drag beside the knob at density 3");
        BookRenderer.nativeSetDensity(1f);
        frames(FRAME);
        checkVolumes(new double[0], drag(202 + 620 * 0.2, 242, 50), "drag beside the knob at density 1 again");

        // Rate: the phone asks grown-ups first, a question from the platform's randomness that
        // cannot be known from here. The back key closes it with nothing called; typed "00" (never
        // a sum it asks) is wrong and leaves its keys dead for a while, so every key tapped after
        // it gets nothing through either; the back key closes it again. (The right sum, and the
        // bridge's showRate in every variant, are proven in-process and by the bridge probe.)
        mark = CallLog.mark();
        tap(435, 360);
        renderer.nativeBackKey();
        frames(FRAME);
        tap(435, 360);
        tap(760, 216);
        tap(760, 216);
        for (int key = 0; key < 5; ++key) {
            tap(264 + 124 * key, 340);
            tap(264 + 124 * key, 216);
        }
        renderer.nativeBackKey();
        frames(FRAME);
        checkEqual(List.of(), methods(CallLog.since(mark)), "the rate button's calls behind the gate");

        // The music switch is stored in the data folder handed over with nativeSetPaths.
        mark = CallLog.mark();
        tap(281, 360);
        checkEqual(List.of(), methods(CallLog.since(mark)), "the music button's calls");
        check(Files.exists(Path.of(dataDir, "settings.store")), "no settings file in " + dataDir);

        // The device volume changes: the knob follows and nothing goes back to the Java side.
        mark = CallLog.mark();
        activity.updateVolume(0.75f);
        frames(0.2);
        checkEqual(List.of(), methods(CallLog.since(mark)), "calls after the volume notification");
        checkVolumes(new double[] {0.8}, drag(202 + 620 * 0.75, 242, 31), "drag after the volume notification");

        // Back closes the settings, back again opens the exit dialog, its leave button the goodbye scene.
        mark = CallLog.mark();
        renderer.nativeBackKey();
        frames(1.0);
        renderer.nativeBackKey();
        frames(1.2);
        renderer.nativeTouchBegan(0, px(312), py(210));
        frames(FRAME);
        renderer.nativeTouchEnded(0, px(312), py(210));
        double byeBuilt = now();

        // Half a second in, the app goes away for one second (the surface is re-created on the way
        // back); the closing advert comes 2.0 s of running time after the scene was built.
        frames(0.5);
        renderer.nativeOnPause();
        frames(1.0);
        renderer.nativeInit(WIDTH, HEIGHT);
        renderer.nativeOnResume();
        frames(2.0);
        List<CallLog.Call> leaving = CallLog.since(mark);
        checkEqual(List.of("showCloseAds"), methods(leaving), "calls from the exit dialog to the goodbye scene's end");
        if (leaving.size() == 1) checkNear(byeBuilt + 3.0, leaving.get(0).time, FRAME + EPS, "showCloseAds time");
        check(renderer.nativeSecondsUntilFrame() < 0, "the goodbye scene, standing still, wants no frame");

        // The Java side ends the app; whatever still arrives reaches nothing.
        activity.closeApp();
        mark = CallLog.mark();
        frames(1.0);
        tap(960, 64);
        renderer.nativeBackKey();
        activity.updateVolume(0.5f);
        renderer.nativeOnPause();
        renderer.nativeInit(WIDTH, HEIGHT);
        renderer.nativeOnResume();
        frames(3.0);
        activity.closeApp();
        frames(0.5);
        checkEqual(List.of(), methods(CallLog.since(mark)), "calls after closeApp");

        List<CallLog.Call> all = CallLog.since(start);
        checkEqual(2, CallLog.named(all, "logEvent").size(), "logEvent calls while the book ran (two menu builds)");
        checkOnRenderingThread(all);
    }

    static List<String> methods(List<CallLog.Call> calls) {
        List<String> names = new ArrayList<>();
        for (CallLog.Call c : calls) names.add(c.method);
        return names;
    }
}
