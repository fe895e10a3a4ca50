package com.dorvak;

import com.dorvak.test.Calls;

/** Test version: records each advert asked for. */
public final class AdManager {
    private AdManager() {}

    public static void showInsertStatic() { Calls.record("showInsertStatic"); }
    public static void showNativeStatic() { Calls.record("showNativeStatic"); }
    public static void showNativeStaticHall() { Calls.record("showNativeStaticHall"); }
    public static void showBannerStatic() { Calls.record("showBannerStatic"); }
    public static void closeBannerStatic() { Calls.record("closeBannerStatic"); }
    public static void showRedioAdStatic() { Calls.record("showRedioAdStatic"); }
}
