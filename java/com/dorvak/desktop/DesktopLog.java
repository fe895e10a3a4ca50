package com.dorvak.desktop;

/** Log lines of the desktop Java part, on standard error beside the game's own. */
public final class DesktopLog {
    private DesktopLog() {}

    public static void line(String text) {
        System.err.println("[java] " + text);
        System.err.flush();
    }
}
