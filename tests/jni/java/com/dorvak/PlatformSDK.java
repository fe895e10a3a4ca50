package com.dorvak;

import com.dorvak.test.Calls;

/** Test version: records the login request and the payment's arguments. */
public final class PlatformSDK {
    private PlatformSDK() {}

    public static void login() { Calls.record("login"); }

    public static void payPlatform(String orderId, String goodsName, String extra, int amount, int kind) {
        Calls.record("payPlatform " + orderId + "|" + goodsName + "|" + extra + "|" + amount + "|" + kind);
    }
}
