package com.dorvak.util;

/** The native side of the game: the Java part reports the account, the server and events here. */
public final class JNIHelper {
    private JNIHelper() {}

    public static native void setEntries(int port, String host);

    public static native void setUserInfo(long userId, String text, int sexFlag, int diamonds, int userType);

    public static native void onNetworkStateChanged(int state);

    public static native void onLoginCallBack(boolean success);

    public static native void exitGame();
}
