package com.mirvalo.tiwusambarungaen;

/** The activity's two notifications to the native side, as the app's activity declares them. */
public class TiwuSambarungaEN {
    public native void closeApp();

    public native void updateVolume(float volume);
}
