package com.dorvak.test;

/** What the test versions of the app's Java classes were called with, one line per call. */
public final class Calls {
    private static final StringBuilder lines = new StringBuilder();

    private Calls() {}

    public static synchronized void record(String line) {
        if (lines.length() > 0) lines.append('\n');
        lines.append(line);
    }

    public static synchronized String take() {
        String all = lines.toString();
        lines.setLength(0);
        return all;
    }
}
