package com.dorvak;

import com.dorvak.desktop.DesktopConfig;
import com.dorvak.desktop.DesktopLog;
import com.dorvak.util.JNIHelper;

/** Login and payment on the desktop. */
public final class PlatformSDK {
    private PlatformSDK() {}

    /**
     * Logs in with the configured account, as a phone's account service does: from a worker thread
     * it reports the user and the server address, then the outcome.
     */
    public static void login() {
        Thread worker = new Thread(PlatformSDK::reportLogin, "desktop-login");
        worker.setDaemon(true);
        worker.start();
    }

    private static void reportLogin() {
        String user = DesktopConfig.get("user", "").trim();
        if (user.isEmpty()) {
            DesktopLog.line("login: no account configured (gamehall.user); staying offline");
            JNIHelper.onLoginCallBack(false);
            return;
        }
        long userId = accountId(user);
        if (userId <= 0) {
            DesktopLog.line("login: the account id \"" + user
                    + "\" (gamehall.user) is not a positive number; staying offline");
            JNIHelper.onLoginCallBack(false);
            return;
        }
        JNIHelper.setUserInfo(userId, DesktopConfig.get("text", "desktop-" + user), DesktopConfig.getInt("sex", 1),
                DesktopConfig.getInt("diamonds", 0), DesktopConfig.getInt("userType", 2));
        String host = DesktopConfig.get("host", "127.0.0.1");
        int port = DesktopConfig.getInt("port", 47400);
        JNIHelper.setEntries(port, host);
        DesktopLog.line("login: user " + userId + ", hall server " + host + ":" + port);
        JNIHelper.onLoginCallBack(true);
    }

    /** The account id, or 0 when the text is not a whole number. */
    private static long accountId(String text) {
        try {
            return Long.parseLong(text);
        } catch (NumberFormatException e) {
            return 0;
        }
    }

    public static void payPlatform(String orderId, String goodsName, String extra, int amount, int kind) {
        DesktopLog.line("payPlatform order=" + orderId + " goods=" + goodsName + " extra=" + extra + " amount="
                + amount + " kind=" + kind);
    }
}
