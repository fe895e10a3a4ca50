package com.dorvak;

import com.dorvak.desktop.DesktopConfig;
import com.dorvak.desktop.DesktopLog;

/** Device and app services on the desktop: the network is up, vibration is a log line. */
public final class AppHandler {
    private AppHandler() {}

    public static boolean isNetWorkOK() {
        return Boolean.parseBoolean(DesktopConfig.get("network", "true"));
    }

    public static boolean isWifiNetWork() {
        return isNetWorkOK();
    }

    public static String GetNetWorkType() {
        return isNetWorkOK() ? "wifi" : "none";
    }

    public static int getNetworkProvider() {
        return 0;
    }

    public static void doVibrate(int ms) {
        DesktopLog.line("vibrate " + ms + " ms");
    }

    public static String getGameVer() {
        return "1.0-desktop";
    }

    public static int getGameVerCode() {
        return DesktopConfig.getInt("versionCode", 20);
    }

    public static int getGameId() {
        return DesktopConfig.getInt("gameId", 1);
    }

    public static int getModuleFlag() {
        return DesktopConfig.getInt("hallType", 0);
    }

    // A desktop has no telephone identifiers; these stand-ins are only sent to the hall server.
    public static String getImei() {
        return "desktop-imei";
    }

    public static String getMAC() {
        return "00:00:00:00:00:00";
    }

    public static String getSIMInfo() {
        return "desktop-sim";
    }

    public static String getImsi() {
        return "desktop-imsi";
    }

    public static void dial(String number) {
        DesktopLog.line("dial (not on the desktop)");
    }

    public static void copyToClipboard(String text) {
        DesktopLog.line("copy to clipboard: " + text.length() + " characters");
    }

    public static void onPressBack() {
        DesktopLog.line("back key on the hall");
    }
}
