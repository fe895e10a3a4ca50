package com.dorvak.test;

import com.dorvak.util.JNIHelper;
import java.util.ArrayList;
import java.util.List;

/** Calls the native entry points the way the app's Java part does, also from several threads. */
public final class Harness {
    private Harness() {}

    public static void user(long userId, String text, int sexFlag, int diamonds, int userType) {
        JNIHelper.setUserInfo(userId, text, sexFlag, diamonds, userType);
    }

    public static void entries(int port, String host) { JNIHelper.setEntries(port, host); }

    public static void exit() { JNIHelper.exitGame(); }

    /** Thread t reports the network states t * 1000 + 0 ... perThread - 1, then a login. */
    public static void fromThreads(int threads, int perThread) throws InterruptedException {
        List<Thread> started = new ArrayList<>();
        for (int t = 0; t < threads; ++t) {
            final int base = t * 1000;
            final boolean success = t % 2 == 0;
            Thread thread = new Thread(() -> {
                for (int i = 0; i < perThread; ++i) JNIHelper.onNetworkStateChanged(base + i);
                JNIHelper.onLoginCallBack(success);
            });
            started.add(thread);
            thread.start();
        }
        for (Thread thread : started) thread.join();
    }

    /** A login as a phone's account service reports it: from a worker thread. */
    public static void login(long userId, int userType, int port) throws InterruptedException {
        Thread worker = new Thread(() -> {
            JNIHelper.setUserInfo(userId, "acct-" + userId, 1, 0, userType);
            JNIHelper.setEntries(port, "127.0.0.1");
            JNIHelper.onLoginCallBack(true);
        });
        worker.start();
        worker.join();
    }
}
