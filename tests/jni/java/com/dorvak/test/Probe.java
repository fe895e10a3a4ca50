package com.dorvak.test;

/** One static method per call helper signature; each records its arguments. */
public final class Probe {
    private Probe() {}

    public static void v() { Calls.record("v"); }
    public static boolean z() { Calls.record("z"); return true; }
    public static int i() { Calls.record("i"); return 42; }
    public static String s() { Calls.record("s"); return "héllo"; }
    public static void vs(String a) { Calls.record("vs " + a); }
    public static void vi(int a) { Calls.record("vi " + a); }
    public static void vis(int a, String b) { Calls.record("vis " + a + " " + b); }
    public static void vss(String a, String b) { Calls.record("vss " + a + " " + b); }
    public static void vsss(String a, String b, String c) { Calls.record("vsss " + a + " " + b + " " + c); }
    public static void vssi(String a, String b, int c) { Calls.record("vssi " + a + " " + b + " " + c); }
    public static void vsssi(String a, String b, String c, int d) {
        Calls.record("vsssi " + a + " " + b + " " + c + " " + d);
    }
    public static void vsssii(String a, String b, String c, int d, int e) {
        Calls.record("vsssii " + a + " " + b + " " + c + " " + d + " " + e);
    }
    public static void vsssiii(String a, String b, String c, int d, int e, int f) {
        Calls.record("vsssiii " + a + " " + b + " " + c + " " + d + " " + e + " " + f);
    }
    public static String si(int a) { Calls.record("si " + a); return "int:" + a; }
    public static String ss(String a) { Calls.record("ss " + a); return "str:" + a; }
    public static void thrower() { throw new IllegalStateException("from Java"); }

    /** The code points of a text, in hex, so that how it crossed the bridge shows in ASCII. */
    public static void codes(String a) {
        StringBuilder line = new StringBuilder("codes");
        a.codePoints().forEach(c -> line.append(' ').append(Integer.toHexString(c)));
        Calls.record(line.toString());
    }
    /** A character outside the basic plane, and a lone surrogate. */
    public static String astral() { return new String(Character.toChars(0x1F600)) + "|\ud800"; }
}
