import com.dorvak.util.JNIHelper;

/**
 * Loads the game's shared library the way the app's Java part does and calls every native entry
 * point once: an entry point missing from the library fails with UnsatisfiedLinkError.
 */
public final class LoadCore {
    public static void main(String[] args) {
        System.load(args[0]);
        JNIHelper.setEntries(47400, "127.0.0.1");
        JNIHelper.setUserInfo(1001L, "player", 1, 50, 1);
        JNIHelper.onNetworkStateChanged(1);
        JNIHelper.onLoginCallBack(true);
        JNIHelper.exitGame();
        System.out.println("entry points resolved");
    }
}
