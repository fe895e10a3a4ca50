package com.dorvak;

import com.dorvak.test.Calls;

/** Test version: values no default could give, and a record of every call. */
public final class AppHandler {
    private AppHandler() {}

    public static boolean isNetWorkOK() { return true; }
    public static boolean isWifiNetWork() { return true; }
    public static String GetNetWorkType() { return "4g"; }
    public static int getNetworkProvider() { return 3; }
    public static void doVibrate(int ms) { Calls.record("doVibrate " + ms); }
    public static String getGameVer() { return "9.9"; }
    public static int getGameVerCode() { return 77; }
    public static int getGameId() { return 5; }
    public static int getModuleFlag() { return 2; }
    public static String getImei() { return "imei-1"; }
    public static String getMAC() { return "mac-1"; }
    public static String getSIMInfo() { return "sim-1"; }
    public static String getImsi() { return "imsi-1"; }
    public static void dial(String number) { Calls.record("dial " + number); }
    public static void copyToClipboard(String text) { Calls.record("copyToClipboard " + text); }
    public static void onPressBack() { Calls.record("onPressBack"); }
}
