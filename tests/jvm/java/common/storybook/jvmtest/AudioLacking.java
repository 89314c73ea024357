package storybook.jvmtest;

/** An audio class without isMusicPlaying, stopEffect and setEffectsVolume: the rest still works. */
public final class AudioLacking {
    private AudioLacking() {}

    public static void playMusic(String path, boolean loop) {
        AudioLog.record(path, loop);
        AudioLog.playMusic(path, loop);
    }

    public static void stopMusic(boolean release) {
        AudioLog.record(release);
        AudioLog.stopMusic();
    }

    public static void pauseMusic() { AudioLog.record(); }

    public static void resumeMusic() { AudioLog.record(); }

    public static void setMusicVolume(float volume) { AudioLog.record(volume); }

    public static void preloadEffect(String path) { AudioLog.record(path); }

    public static void unloadEffect(String path) { AudioLog.record(path); }

    public static int playEffect(String path, boolean loop) {
        return AudioLog.playEffect(AudioLog.record(path, loop), path, loop);
    }

    public static void pauseAllEffects() { AudioLog.record(); }

    public static void resumeAllEffects() { AudioLog.record(); }

    public static void stopAllEffects() {
        AudioLog.record();
        AudioLog.stopAllEffects();
    }
}
