package com.dorvak.desktop;

import java.io.FileInputStream;
import java.io.IOException;
import java.io.InputStream;
import java.util.Properties;

/**
 * The desktop account and hall-server address. Each value comes from the system property
 * "gamehall.NAME" (given on the command line as -Dgamehall.NAME=VALUE), else from the properties
 * file named by "gamehall.config" (key NAME), else from the default.
 *
 * Names: user (the account id; no account means the login fails), text, sex (1 male, 0 female),
 * diamonds, userType, host, port, network (true/false), versionCode, gameId, hallType.
 */
public final class DesktopConfig {
    private static Properties file;

    private DesktopConfig() {}

    public static synchronized String get(String name, String fallback) {
        String value = System.getProperty("gamehall." + name);
        if (value != null) return value;
        value = fileProperties().getProperty(name);
        return value != null ? value : fallback;
    }

    public static int getInt(String name, int fallback) {
        try {
            return Integer.parseInt(get(name, Integer.toString(fallback)).trim());
        } catch (NumberFormatException e) {
            DesktopLog.line("setting " + name + " is not a number; using " + fallback);
            return fallback;
        }
    }

    public static long getLong(String name, long fallback) {
        try {
            return Long.parseLong(get(name, Long.toString(fallback)).trim());
        } catch (NumberFormatException e) {
            DesktopLog.line("setting " + name + " is not a number; using " + fallback);
            return fallback;
        }
    }

    private static Properties fileProperties() {
        if (file != null) return file;
        file = new Properties();
        String path = System.getProperty("gamehall.config");
        if (path != null && !path.isEmpty()) {
            try (InputStream in = new FileInputStream(path)) {
                file.load(in);
            } catch (IOException e) {
                DesktopLog.line("cannot read " + path + ": " + e.getMessage());
            }
        }
        return file;
    }
}
