package com.dorvak;

import com.dorvak.desktop.DesktopLog;

/** Advertising on the desktop: every advert is a log line. */
public final class AdManager {
    private AdManager() {}

    public static void showInsertStatic() {
        DesktopLog.line("advert: interstitial");
    }

    public static void showNativeStatic() {
        DesktopLog.line("advert: native");
    }

    public static void showNativeStaticHall() {
        DesktopLog.line("advert: native (hall)");
    }

    public static void showBannerStatic() {
        DesktopLog.line("advert: banner shown");
    }

    public static void closeBannerStatic() {
        DesktopLog.line("advert: banner closed");
    }

    public static void showRedioAdStatic() {
        DesktopLog.line("advert: video");
    }
}
