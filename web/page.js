// The page's side of the game: it starts the program on the canvas, keeps the saved data in the
// browser's database, fetches each song's music when the song is first played, and stands in for
// the app's Java part (login from the page's address, the network state, vibration; adverts and
// payment are log lines, as on the desktop).
//
// Address options: ?user=ID logs in as that account (a whole number from 1); &hall=ws://HOST:PORT
// is the hall server's WebSocket gateway (default ws://127.0.0.1:47401, see scripts/web.sh serve).
"use strict";

(function () {
  const SAVES = "/saves";
  const params = new URLSearchParams(location.search);
  const $ = (id) => document.getElementById(id);

  function showMessage(text) {
    const box = $("message");
    box.textContent = text;
    box.style.display = "block";
    console.warn(text);
  }

  // The loading bar: the toolchain reports "… (loaded/total)" while the packages come in.
  function showStatus(text) {
    const bytes = /\((\d+)\/(\d+)\)/.exec(text || "");
    if (!bytes) return;
    const [loaded, total] = [Number(bytes[1]), Number(bytes[2])];
    const mb = (n) => (n / 1048576).toFixed(1);
    $("loading-text").textContent = `正在加载 ${mb(loaded)} / ${mb(total)} MB`;
    $("loading-fill").style.width = `${total ? (100 * loaded) / total : 0}%`;
  }

  // Saved data: the data folder lives in IndexedDB. It is read before the program starts, and
  // written back after every commit of the settings store (and when the page goes away). One
  // write runs at a time; a commit during a write is written right after it.
  // A write that fails is tried once more (a file the store removed while it was being copied
  // fails it); a second failure in a row (the quota used up) goes to the program, which tells the
  // player as for a failed flush and keeps the values.
  let writing = false;
  let writeAgain = false;
  let failedWrites = 0;
  function writeSaves() {
    if (writing) {
      writeAgain = true;
      return;
    }
    writing = true;
    Module.FS.syncfs(false, (error) => {
      writing = false;
      failedWrites = error ? failedWrites + 1 : 0;
      if (failedWrites === 1) writeAgain = true;
      if (failedWrites === 2) {
        console.warn("the saved data could not be written: " + error);
        if (Module._gamehall_savesNotKept) Module._gamehall_savesNotKept();
      }
      if (!error) window.gamehallSavedWrites = (window.gamehallSavedWrites || 0) + 1;
      if (writeAgain) {
        writeAgain = false;
        writeSaves();
      }
    });
  }

  window.gamehallSaving = () => writing || writeAgain;

  function mountSaves() {
    const FS = Module.FS;
    FS.mkdir(SAVES);
    FS.mount(FS.filesystems.IDBFS, {}, SAVES);
    Module.addRunDependency("saves");
    FS.syncfs(true, (error) => {
      if (error) showMessage("无法读取保存的进度：" + error);
      Module.removeRunDependency("saves");
    });
  }

  // A song's music, fetched the first time the program asks for it, with a progress mark.
  const fetching = new Set();
  async function fetchAsset(name, path) {
    if (fetching.has(path)) return;
    fetching.add(path);
    const mark = $("song");
    mark.style.display = "block";
    mark.textContent = "♪ 歌曲加载中";
    try {
      const response = await fetch("songs/" + name.split("/").pop());
      if (!response.ok) throw new Error(response.status + " " + response.statusText);
      const total = Number(response.headers.get("Content-Length")) || 0;
      const reader = response.body.getReader();
      const parts = [];
      let loaded = 0;
      for (;;) {
        const { done, value } = await reader.read();
        if (done) break;
        parts.push(value);
        loaded += value.length;
        if (total) mark.textContent = `♪ 歌曲加载中 ${Math.floor((100 * loaded) / total)}%`;
      }
      const data = new Uint8Array(loaded);
      let at = 0;
      for (const part of parts) {
        data.set(part, at);
        at += part.length;
      }
      Module.FS.writeFile(path, data);
      Module.ccall("gamehall_assetArrived", null, ["string"], [name]);
    } catch (error) {
      console.warn("cannot fetch " + path + ": " + error);
    } finally {
      fetching.delete(path);
      mark.style.display = "none";
    }
  }

  // The account and the gateway from the address; a message on the page for a value out of range.
  function loginDetails() {
    const user = params.get("user");
    if (user === null) return { error: null };
    const id = /^[0-9]{1,16}$/.test(user) ? Number(user) : 0;
    if (!(id >= 1 && Number.isSafeInteger(id))) {
      return { error: `登录失败：user=${user} 不是有效的账号（须为 1 起的整数）` };
    }
    const hall = params.get("hall") || "ws://127.0.0.1:47401";
    const address = /^ws:\/\/([A-Za-z0-9.-]+):([0-9]{1,5})\/?$/.exec(hall);
    const port = address ? Number(address[2]) : 0;
    if (!address || port < 1 || port > 65535) {
      return { error: `登录失败：hall=${hall} 不是有效的地址（ws://主机:端口）` };
    }
    return { id, host: address[1], port };
  }

  function reportLogin() {
    const details = loginDetails();
    if (!details.id) {
      if (details.error) showMessage(details.error);
      else console.log("login: no account in the address (?user=ID); staying offline");
      Module._JNIHelper_onLoginCallBack(0);
      return;
    }
    Module.ccall("JNIHelper_setUserInfo", null, ["number", "string", "number", "number", "number"],
                 [details.id, "web-" + details.id, 1, 0, 2]);
    Module.ccall("JNIHelper_setEntries", null, ["number", "string"], [details.port, details.host]);
    console.log(`login: user ${details.id}, hall server ${details.host}:${details.port}`);
    Module._JNIHelper_onLoginCallBack(1);
  }

  const log = (text) => () => console.log(text);
  const java = {
    AppHandler: {
      isNetWorkOK: () => navigator.onLine,
      isWifiNetWork: () => navigator.onLine,
      GetNetWorkType: () => (navigator.onLine ? "wifi" : "none"),
      getNetworkProvider: () => 0,
      doVibrate: (ms) => {
        if (navigator.vibrate) navigator.vibrate(ms);
      },
      getGameVer: () => "1.0-web",
      getGameVerCode: () => 20,
      getGameId: () => 1,
      getModuleFlag: () => 0,
      getImei: () => "web-imei",
      getMAC: () => "00:00:00:00:00:00",
      getSIMInfo: () => "web-sim",
      getImsi: () => "web-imsi",
      dial: log("dial (not in a browser)"),
      copyToClipboard: (text) => {
        if (navigator.clipboard) navigator.clipboard.writeText(text).catch(() => {});
      },
      onPressBack: log("back key on the hall"),
    },
    PlatformSDK: {
      login: () => setTimeout(reportLogin, 0),
      payPlatform: (orderId, goods, extra, amount, kind) =>
        console.log(`payPlatform order=${orderId} goods=${goods} extra=${extra} amount=${amount} kind=${kind}`),
    },
    AdManager: {
      showInsertStatic: log("advert: interstitial"),
      showNativeStatic: log("advert: native"),
      showNativeStaticHall: log("advert: native (hall)"),
      showBannerStatic: log("advert: banner shown"),
      closeBannerStatic: log("advert: banner closed"),
      showRedioAdStatic: log("advert: video"),
    },
  };

  const Module = (window.Module = {
    canvas: $("canvas"),
    // Tests add their own arguments (a scenario to run) before the page loads.
    arguments: ["--data-dir", SAVES + "/"].concat(window.gamehallArguments || []),
    preRun: [mountSaves].concat(window.gamehallPreRun || []),
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    setStatus: showStatus,
    onRuntimeInitialized: () => {
      $("loading").style.display = "none";
      window.gamehallStarted = performance.now();
    },
    onExit: (code) => {
      window.gamehallExitCode = code;
    },
    onAbort: (what) => {
      window.gamehallExitCode = "abort";
      showMessage("程序出错：" + what);
    },
    java,
    savesChanged: writeSaves,
    fetchAsset,
  });

  const networkChanged = () => {
    if (Module._JNIHelper_onNetworkStateChanged) Module._JNIHelper_onNetworkStateChanged(navigator.onLine ? 1 : 0);
  };
  addEventListener("online", networkChanged);
  addEventListener("offline", networkChanged);
  addEventListener("pagehide", () => {
    if (Module.FS && window.gamehallStarted) writeSaves();
  });
  // The first load and the songs played so far stay for offline play.
  if ("serviceWorker" in navigator && !window.gamehallArguments) {
    navigator.serviceWorker.register("service-worker.js").catch((error) => console.warn("no offline copy: " + error));
  }
  const problem = loginDetails().error;
  if (problem) showMessage(problem);
})();
