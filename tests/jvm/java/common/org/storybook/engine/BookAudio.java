package org.storybook.engine;

import storybook.jvmtest.AudioLog;

/**
 * The engine's audio class as a stand-in: every static method the native side calls records
 * its call and plays it on the small player of {@link AudioLog}.
 */
public final class BookAudio {
    private BookAudio() {}

    public static void playMusic(String path, boolean loop) {
        AudioLog.record(path, loop);
        AudioLog.playMusic(path, loop);
    }

    public static void stopMusic(boolean release) {
        AudioLog.record(release);
        AudioLog.stopMusic();
    }

    public static void pauseMusic() {
        AudioLog.record();
        AudioLog.pauseMusic();
    }

    public static void resumeMusic() {
        AudioLog.record();
        AudioLog.resumeMusic();
    }

    public static boolean isMusicPlaying() {
        AudioLog.record();
        return AudioLog.isMusicPlaying();
    }

    public static void setMusicVolume(float volume) {
        AudioLog.record(volume);
        AudioLog.musicVolume = volume;
    }

    public static void preloadEffect(String path) {
        AudioLog.record(path);
        AudioLog.preload(path);
    }

    public static void unloadEffect(String path) {
        AudioLog.record(path);
        AudioLog.unload(path);
    }

    public static int playEffect(String path, boolean loop) {
        return AudioLog.playEffect(AudioLog.record(path, loop), path, loop);
    }

    public static int playEffectStretch(String path, double from, double to) {
        return AudioLog.playEffectStretch(AudioLog.record(path, from, to), path, from, to);
    }

    /** Answers from the stand-in's clock; not recorded, as it is asked every frame. */
    public static double effectPosition(int id) { return AudioLog.effectPosition(id); }

    public static void stopEffect(int id) { AudioLog.stopEffect(AudioLog.record(id), id); }

    public static void pauseAllEffects() { AudioLog.record(); }

    public static void resumeAllEffects() { AudioLog.record(); }

    public static void stopAllEffects() {
        AudioLog.record();
        AudioLog.stopAllEffects();
    }

    public static void setEffectsVolume(float volume) {
        AudioLog.record(volume);
        AudioLog.effectsVolume = volume;
    }
}
