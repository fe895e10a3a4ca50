// The page in Debian's headless chromium, served on 127.0.0.1: every scenario without the hall
// server or the Java part run in the page, a session played with human-timed input and a phone's
// touch, saved data across reloads, a tab closed right after a claim and a full browser database,
// an offline start, the shop through the WebSocket gateway, the size of the first load, and a
// minute of the star game's autoplay drawn in the page.
//   GAMEHALL_PAGE=build-web/page HALLSERVER=build/tools/hallserver/hallserver \
//     node --test tests/web/page_tests.mjs
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import net from "node:net";
import path from "node:path";
import zlib from "node:zlib";
import { chromium } from "playwright-core";

const here = path.dirname(new URL(import.meta.url).pathname);
const pageDir = path.resolve(process.env.GAMEHALL_PAGE || "build-web/page");
const hallServer = process.env.HALLSERVER || "build/tools/hallserver/hallserver";
const scenarioDir = path.resolve(here, "../scenarios");
const parallel = Math.max(1, Number(process.env.WEB_JOBS || 2));
const MB = 1048576;

let browser;
let site;

// ---- the page's server: static files, and the bytes each file takes compressed

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".png": "image/png",
                ".webmanifest": "application/manifest+json", ".mp3": "audio/mpeg" };
const compressedSizes = new Map();
function compressedSize(file, data) {
  if (!compressedSizes.has(file)) compressedSizes.set(file, zlib.gzipSync(data, { level: 9 }).length);
  return compressedSizes.get(file);
}

function startSite() {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://host").pathname);
    const file = path.join(pageDir, name === "/" ? "index.html" : name);
    if (!file.startsWith(pageDir)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream",
                                "Content-Length": data.length, "Cache-Control": "no-store" });
      response.end(data);
    });
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}
const siteUrl = (query = "") => `http://127.0.0.1:${site.address().port}/index.html${query}`;

before(async () => {
  site = await startSite();
  browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    args: ["--disable-quic", "--no-first-run", "--disable-background-networking", "--disable-component-update",
           "--disable-sync", "--autoplay-policy=no-user-gesture-required", "--use-angle=swiftshader",
           "--enable-unsafe-swiftshader"],
  });
});

after(async () => {
  await browser?.close();
  site?.close();
});

// ---- helpers

// A page of a new browser profile (its own saved data), its console kept.
async function newPage(context) {
  const page = await context.newPage();
  page.logs = [];
  page.on("console", (message) => page.logs.push(message.text()));
  page.on("pageerror", (error) => page.logs.push("page error: " + error.message));
  return page;
}

async function started(page) {
  await page.waitForFunction(() => window.gamehallStarted || window.gamehallExitCode !== undefined, null,
                             { timeout: 60000 });
}

// Until the page's writes of the saved data are done.
async function savesWritten(page) {
  await page.waitForFunction(() => window.gamehallSaving && !window.gamehallSaving(), null, { timeout: 10000 });
}

// Scenario lines run against the session in the page; "" when they held, else the failure.
const check = (page, lines) => page.evaluate((text) => Module.ccall("gamehall_check", "string", ["string"], [text]),
                                             lines);

async function expectHolds(page, lines, timeoutMs = 5000) {
  const deadline = Date.now() + timeoutMs;
  let verdict;
  while ((verdict = await check(page, lines)) !== "" && Date.now() < deadline) await page.waitForTimeout(100);
  assert.equal(verdict, "", lines);
}

// The design point of the visible node NAME (the program's "where"); its line comes through the
// console, which reports it a little later.
async function designPoint(page, name) {
  const line = page.waitForEvent("console", (message) => message.text().startsWith(`where ${name} `));
  assert.equal(await check(page, `where ${name}`), "");
  return /^where \S+ (\S+ \S+)$/.exec((await line).text())[1];
}

// Where the visible node NAME is on the screen, in the page's pixels, once it has stopped moving
// (a dialog grows in when it opens).
async function screenPoint(page, name) {
  await expectHolds(page, `expect visible ${name}`);
  let at = await designPoint(page, name);
  for (let tries = 0; tries < 20; ++tries) {
    await page.waitForTimeout(150);
    const now = await designPoint(page, name);
    if (now === at) break;
    at = now;
  }
  const [x, y] = at.split(" ").map(Number);
  const box = await page.locator("#canvas").boundingBox();
  return { x: box.x + (x * box.width) / 540, y: box.y + ((960 - y) * box.height) / 960 };
}

// A person's tap on the node NAME: pressed, held 100 ms, released.
async function humanTap(page, name) {
  const at = await screenPoint(page, name);
  await page.mouse.move(at.x, at.y);
  await page.mouse.down();
  await page.waitForTimeout(100);
  await page.mouse.up();
}

// The day's other popups (red packet, wheel) closed with the back key, as a player would.
async function dismissPopups(page) {
  const bare = "expect missing LoginAwardLayer\nexpect missing RedPacketLayer\nexpect missing TurnableLayer";
  for (let tries = 0; tries < 6 && (await check(page, bare)) !== ""; ++tries) {
    await page.keyboard.press("Escape");
    await page.waitForTimeout(400);
  }
  assert.equal(await check(page, bare), "");
}

function freePort() {
  return new Promise((resolve) => {
    const probe = net.createServer().listen(0, "127.0.0.1", () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// A scenario run by the page program headless, with the runner's own options; its exit code.
async function runScenarioInPage(page, file) {
  const script = "/scenarios/" + path.basename(file);
  await page.addInitScript(([name, text]) => {
    window.gamehallArguments = ["--headless", "--seed", "1", "--script", name];
    // A scenario runs as the native program does: without the Java part.
    window.gamehallPreRun = [() => {
      delete Module.java;
      Module.FS.mkdirTree("/scenarios");
      Module.FS.writeFile(name, text);
    }];
  }, [script, fs.readFileSync(file, "utf8")]);
  await page.goto(siteUrl());
  await page.waitForFunction(() => window.gamehallExitCode !== undefined, null, { timeout: 120000 });
  await savesWritten(page);
  return page.evaluate(() => window.gamehallExitCode);
}

// The scenario files that run on their own (not only as a later part of a chain), without the
// hall server or the Java part, each with its chain.
function offlineChains() {
  const files = fs.readdirSync(scenarioDir, { withFileTypes: true }).filter((entry) => entry.isDirectory())
    .flatMap((folder) => fs.readdirSync(path.join(scenarioDir, folder.name)).filter((name) => name.endsWith(".scn"))
      .map((name) => path.join(scenarioDir, folder.name, name)));
  const next = (file) => {
    const line = /^# then:[ \t]*(\S+)/m.exec(fs.readFileSync(file, "utf8"));
    return line ? path.join(path.dirname(file), line[1]) : null;
  };
  const chained = new Set(files.map(next).filter(Boolean));
  return files.filter((file) => !chained.has(file) && !/^# (java|hallserver):/m.test(fs.readFileSync(file, "utf8")))
    .map((file) => {
      const chain = [file];
      for (let part = next(file); part; part = next(part)) chain.push(part);
      return chain;
    });
}

// ---- the tests

test("every offline scenario passes in the page, its exit code read from the page", async () => {
  const chains = offlineChains();
  const failures = [];
  const queue = [...chains];
  const started = Date.now();
  await Promise.all(Array.from({ length: parallel }, async () => {
    for (let chain; (chain = queue.shift());) {
      const context = await browser.newContext();
      try {
        for (const file of chain) {
          const page = await newPage(context);
          const code = await runScenarioInPage(page, file);
          const lost = page.logs.filter((line) => /TextureCache: (missing|unreadable) picture/.test(line));
          await page.close();
          if (code !== 0 || lost.length) {
            failures.push(`${path.relative(scenarioDir, file)}: exit ${code}\n  ${page.logs.slice(-8).join("\n  ")}`);
            break;
          }
        }
      } catch (error) {
        failures.push(`${path.relative(scenarioDir, chain[0])}: ${error.message}`);
      } finally {
        await context.close();
      }
    }
  }));
  console.log(`${chains.length} scenario chains in the page in ${((Date.now() - started) / 1000).toFixed(0)} s`);
  assert.deepEqual(failures, []);
});

test("a failing scenario fails in the page", async () => {
  const context = await browser.newContext();
  const page = await newPage(context);
  const file = path.join(fs.mkdtempSync("/tmp/gamehall-web-"), "fails.scn");
  fs.writeFileSync(file, "expect scene NoSuchScene\n");
  assert.equal(await runScenarioInPage(page, file), 1);
  await context.close();
});

test("human-timed taps, keys and a drag play the hall; the claim survives a reload", async () => {
  const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
  let page = await newPage(context);
  await page.goto(siteUrl());
  await started(page);
  await expectHolds(page, "expect visible LoginAwardLayer");
  await humanTap(page, "Button_get");  // the sign-in's claim
  await expectHolds(page, "expect setting system_prop_1 15\nexpect setting isLogin_1 true");
  await page.keyboard.press("Escape");  // the back key closes the award, then the sign-in
  await page.waitForTimeout(300);
  await page.keyboard.press("Backspace");
  await expectHolds(page, "expect missing LoginAwardLayer");
  await dismissPopups(page);
  await humanTap(page, "Button_game_1");  // the tile game's song list
  // The list scrolls under a drag held like a finger's.
  const first = await screenPoint(page, "Button_1");
  await page.mouse.move(first.x, first.y);
  await page.mouse.down();
  for (let step = 1; step <= 12; ++step) {
    await page.mouse.move(first.x, first.y - step * 20);
    await page.waitForTimeout(25);
  }
  await page.mouse.up();
  await page.waitForTimeout(500);
  assert.ok((await screenPoint(page, "Button_1")).y < first.y - 100, "the list followed the drag");
  await savesWritten(page);

  await page.reload();
  await started(page);
  await page.waitForTimeout(500);
  assert.equal(await check(page, "expect setting system_prop_1 15\nexpect missing LoginAwardLayer"), "");
  await context.close();
});

test("a phone's touch claims the sign-in", async () => {
  const context = await browser.newContext({ viewport: { width: 540, height: 960 }, hasTouch: true, isMobile: true });
  const page = await newPage(context);
  await page.goto(siteUrl());
  await started(page);
  const at = await screenPoint(page, "Button_get");
  await page.touchscreen.tap(at.x, at.y);
  await expectHolds(page, "expect setting system_prop_1 15");
  await context.close();
});

test("a tab closed right after a claim keeps the claim", async () => {
  const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
  let page = await newPage(context);
  await page.goto(siteUrl());
  await started(page);
  await expectHolds(page, "expect visible LoginAwardLayer");
  await savesWritten(page);
  const writes = await page.evaluate(() => window.gamehallSavedWrites || 0);
  await humanTap(page, "Button_get");
  const claimed = Date.now();
  await expectHolds(page, "expect setting system_prop_1 15");
  // The claim's own write, started by its flush, is the only wait.
  await page.waitForFunction((before) => window.gamehallSavedWrites > before && !window.gamehallSaving(), writes);
  console.log(`the claim was in the browser's database ${Date.now() - claimed} ms after the tap`);
  await page.close();
  page = await newPage(context);
  await page.goto(siteUrl());
  await started(page);
  await page.waitForTimeout(300);
  assert.equal(await check(page, "expect setting system_prop_1 15\nexpect setting isLogin_1 true"), "");
  await context.close();
});

test("a full browser database: the toast of a failed save, the values kept in memory", async () => {
  const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
  const page = await newPage(context);
  await page.goto(siteUrl());
  await started(page);
  await expectHolds(page, "expect visible LoginAwardLayer");
  await savesWritten(page);
  await page.evaluate(() => {
    Module.FS.filesystems.IDBFS.storeRemoteEntry = (store, path, entry, done) =>
      done(new DOMException("the quota is used up", "QuotaExceededError"));
  });
  await humanTap(page, "Button_get");
  await expectHolds(page, "expect text GameToastText 温馨提示：游戏进度无法保存\nexpect setting system_prop_1 15");
  await context.close();
});

test("once loaded, the page starts again offline", async () => {
  const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
  const page = await newPage(context);
  await page.goto(siteUrl());
  await started(page);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await context.setOffline(true);
  await page.reload();
  await started(page);
  await expectHolds(page, "expect scene HallScene");
  await context.close();
});

test("the first load stays under 8 MB compressed", async () => {
  const context = await browser.newContext();
  const page = await newPage(context);
  const files = [];
  page.on("requestfinished", (request) => {
    const name = new URL(request.url()).pathname;
    const file = path.join(pageDir, name === "/" ? "index.html" : name);
    if (fs.existsSync(file)) files.push(file);
  });
  await page.goto(siteUrl());
  await started(page);
  const firstLoad = [...new Set(files)];
  const raw = firstLoad.reduce((sum, file) => sum + fs.statSync(file).size, 0);
  const packed = firstLoad.reduce((sum, file) => sum + compressedSize(file, fs.readFileSync(file)), 0);
  console.log(`first load: ${firstLoad.length} files, ${(raw / MB).toFixed(2)} MB, ${(packed / MB).toFixed(2)} MB gzip`);
  assert.ok(!firstLoad.some((file) => file.includes("/songs/")), "no song's music before the hall shows");
  assert.ok(packed < 8 * MB);
  await context.close();
});

test("a minute of the star game's autoplay in the page", async () => {
  const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
  const page = await newPage(context);
  await page.addInitScript(() => {
    window.gamehallArguments = ["--autoplay"];
  });
  await page.goto(siteUrl());
  await started(page);
  await expectHolds(page, "expect visible LoginAwardLayer");
  await dismissPopups(page);
  await humanTap(page, "Button_game_2");  // the star game
  await humanTap(page, "Button_start");
  await expectHolds(page, "expect scene StarGameLayer", 10000);
  const frames = await page.evaluate(() => new Promise((resolve) => {
    const gaps = [];
    let last = performance.now();
    const end = last + 60000;
    const tick = (now) => {
      gaps.push(now - last);
      last = now;
      if (now < end) requestAnimationFrame(tick);
      else resolve(gaps);
    };
    requestAnimationFrame(tick);
  }));
  const worst = Math.max(...frames.slice(1));
  console.log(`star autoplay: ${frames.length} frames in 60 s, worst ${worst.toFixed(1)} ms`);
  assert.equal(await check(page, "expect scene StarGameLayer"), "", "still in the star game");
  assert.ok(frames.length > 600, "the page kept drawing");
  await context.close();
});

test("logged in through the WebSocket gateway, the shop shows the server's goods and orders one", async () => {
  const stop = [];
  const line = (child, pattern) => new Promise((resolve, reject) => {
    let seen = "";
    const look = (chunk) => {
      seen += chunk;
      const found = pattern.exec(seen);
      if (found) resolve(found);
    };
    child.stdout.on("data", look);
    child.stderr.on("data", look);
    child.on("exit", () => reject(new Error("stopped early: " + seen)));
  });
  try {
    const server = spawn(hallServer, ["--port", "0", "--seconds", "120", "--goods", "6"]);
    stop.push(server);
    const [, hallPort] = await line(server, /127\.0\.0\.1:(\d+)/);
    const gatewayPort = await freePort();
    const gateway = spawn("websockify", [`127.0.0.1:${gatewayPort}`, `127.0.0.1:${hallPort}`]);
    stop.push(gateway);
    await line(gateway, /proxying from/);
    const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
    const page = await newPage(context);
    await page.goto(siteUrl(`?user=1001&hall=ws://127.0.0.1:${gatewayPort}`));
    await started(page);
    await expectHolds(page, "expect log \"###goodsnum=6\"", 15000);
    await dismissPopups(page);
    await humanTap(page, "Button_shop");
    await expectHolds(page, "expect visible Image_bg_1\nexpect text AtlasLabel_price_1 6");
    await humanTap(page, "Button_1");  // the first row's order
    const deadline = Date.now() + 10000;
    while (!page.logs.some((text) => text.startsWith("payPlatform order=")) && Date.now() < deadline) {
      await page.waitForTimeout(100);
    }
    assert.ok(page.logs.some((text) => text.startsWith("payPlatform order=")), page.logs.slice(-10).join("\n"));
    await context.close();
  } finally {
    for (const child of stop) child.kill();
  }
});
