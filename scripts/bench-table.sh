#!/usr/bin/env bash
# Runs the benchmark programs (release tree with debug info, three repetitions each) and rewrites
# the README's performance table from their medians:
#   bash scripts/bench-table.sh
# Each row below is "What | Time | Goal"; in the time and the goal, {PROGRAM:BENCHMARK} is that
# benchmark's median wall time, {rate:PROGRAM:BENCHMARK} its bytes per second, {ratio:P:A:P:B}
# how many times A's time is B's, and {speed:PROGRAM:BENCHMARK:SECONDS} how many times faster than
# SECONDS of real time it runs.
set -euo pipefail
cd "$(dirname "$0")/.."

rows=$(
  cat <<'ROWS'
One frame of the idle hall (update and null drawing) | {bench_app:IdleHallFrame} | < 20 µs
One frame of 10 000 sprites each running an action (update and null drawing) | {platform_bench:BM_FrameOfSpritesEachRunningAnAction/10000} | < 2 ms
1 000 active timers, all firing / on a 0.5 s interval | {platform_bench:BM_SchedulerWithActiveTimers/1000/0} / {platform_bench:BM_SchedulerWithActiveTimers/1000/1} |
Launch to the first frame (the first screen of every game decoded) | {bench_app:LaunchToFirstFrame} | < 150 ms
Settings store: one set and flush | {bench_settings_store:SetAndFlushOneKey} | < 200 µs
Settings store: 100 set-and-flush pairs | {bench_settings_store:HundredSetAndFlushPairs} | < 10 ms
The same flush in a store that rewrites and syncs its whole file | {bench_settings_store:WholeFileStoreSetAndFlushOneKey} | ours ≥ 10× faster ({ratio:bench_settings_store:WholeFileStoreSetAndFlushOneKey:bench_settings_store:SetAndFlushOneKey})
Off-screen drawing: one frame of the hall | {sdl_scene_bench:HallFrame} | < 2 ms
Off-screen drawing: the hall under a bare dialog dim / under the shop | {hall_bench:HallUnderBareDimFrame} / {hall_bench:HallWithShopFrame} | < 3 ms
Off-screen drawing: a full-screen dialog dim, through SDL / our own pixel loops | {sdl_renderer_bench:BM_FullScreenDim/direct:0} / {sdl_renderer_bench:BM_FullScreenDim/direct:1} |
Off-screen drawing: 100 stars with 300 particles | {sdl_scene_bench:StarsWithParticlesFrame} |
Off-screen drawing: 2 000 opaque sprites (the tile board at its worst) | {sdl_renderer_bench:BM_TwoThousandOpaqueSprites} | < 8 ms
Off-screen drawing: 2 000 sprites with soft edges / faded / turned | {sdl_renderer_bench:BM_TwoThousandBlendedSprites} / {sdl_renderer_bench:BM_TwoThousandFadedSprites} / {sdl_renderer_bench:BM_TwoThousandTurnedSprites} | faded < 6 ms, turned < 8 ms
Opening the song list: its first frame cold / with its pictures decoded ahead | {sdl_scene_bench:EntryFrame/game:1/warm:0} / {sdl_scene_bench:EntryFrame/game:1/warm:1} | warm < 4 ms
Opening the star hall: cold / ahead | {sdl_scene_bench:EntryFrame/game:2/warm:0} / {sdl_scene_bench:EntryFrame/game:2/warm:1} | warm < 4 ms
Opening the blocks hall: cold / ahead | {sdl_scene_bench:EntryFrame/game:3/warm:0} / {sdl_scene_bench:EntryFrame/game:3/warm:1} | warm < 4 ms
Opening the row hall: cold / ahead | {sdl_scene_bench:EntryFrame/game:4/warm:0} / {sdl_scene_bench:EntryFrame/game:4/warm:1} | warm < 4 ms
Opening the puzzle hall: cold / ahead | {sdl_scene_bench:EntryFrame/game:5/warm:0} / {sdl_scene_bench:EntryFrame/game:5/warm:1} | warm < 4 ms
c74 frame: encode and encipher / n74: decipher and decode / c74 round trip | {net_codec_bench:C74EncodeEncipher} / {net_codec_bench:N74DecipherDecode} / {net_codec_bench:C74RoundTrip} | < 5 µs
TEA on a 16 KiB body: ours / a plain reference loop | {rate:net_codec_bench:TeaProject} / {rate:net_codec_bench:TeaReference} | within 10 %
Connection driver: one idle tick while connected | {link_bench:BM_IdleDriveWhileConnected} |
A frame while a loopback peer floods diamond updates / exchange answers (the driver takes 32 commands a frame, the store commits once) | {link_bench:BM_FrameUnderAFlood/0} / {link_bench:BM_FrameUnderAFlood/1} | < 16.7 ms
Cutting 1 000 frames from one buffer | {link_bench:BM_CutThousandFramesFromOneBuffer} |
Tiles: building the longest song / one tick / touch scan of 49 tiles / loading all 20 songs | {tiles_bench:BM_BuildLongestSong} / {tiles_bench:BM_Tick} / {tiles_bench:BM_TouchScan49Tiles} / {tiles_bench:BM_LoadAllSongs} | tick < 1 µs, songs < 10 ms
Falling blocks: landing with a four-row clear / rotation with kicks / bot search per piece | {blocks_bench:BM_LandingWithFourRowClear} / {blocks_bench:BM_RotationWithKicks} / {blocks_bench:BM_BotPlacementSearch} |
Stars: a tap on a full board / the solver on the hardest layout | {stars_bench:BM_TapFullBoard} / {stars_bench:BM_SolveHardestLayout} | tap < 5 µs
Sliding puzzle: a slide of nine tiles / reading line L of the 10 × 10 file | {slide_bench:BM_SlideNineTiles} / {slide_bench:BM_ReadLineOfTenByTen} |
Row sliding: parsing both XML files / a settle clearing two rows | {rows_bench:BM_ParseBothFiles} / {rows_bench:BM_SettleClearingTwoRows} | parse < 5 ms
A minute of the hall headless (3 600 frames updated, none drawn) | {bench_app:HeadlessHallMinute} ({speed:bench_app:HeadlessHallMinute:60} real time) | ≥ 200× real time
Tile game near the end of the longest song, circle / skinned look | {tiles_frame_bench:CircleFrameNearEnd/iterations:240} / {tiles_frame_bench:SkinnedFrameNearEnd/iterations:240} | < 4 ms
Falling blocks: a full well, the ghost and the held-down speed | {blocks_frame_bench:GameScreenFullWellFrame} | < 3 ms
Stars: a tap's removal with its particles on a full board, off-screen / null drawing | {stars_screen_bench:TapRemovalFrame/sdl:1} / {stars_screen_bench:TapRemovalFrame/sdl:0} | < 3 ms
Sliding puzzle: the 10 × 10 grid during a slide | {slide_frame_bench:TenByTenSlidingFrame} | < 3 ms
Row sliding: a frame of a lightning clear (off-screen drawing) | {rows_screen_bench:LightningFrame} | < 3 ms
ROWS
)

cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" >/dev/null

# "PROGRAM BENCHMARK NANOSECONDS BYTES_PER_SECOND" for the median of each benchmark the rows name.
medians=$(mktemp)
trap 'rm -f "$medians"' EXIT
for program in $(grep -o '{[^}]*}' <<<"$rows" | sed 's/^{\(rate:\|ratio:\|speed:\)\?\([^:}]*\).*/\2/' | sort -u); do
  binary=$(find build/bench -type f -name "$program" -perm -u+x | head -n 1)
  [ -n "$binary" ] || { echo "bench-table: no benchmark program $program under build/bench" >&2; exit 1; }
  echo "bench-table: $program" >&2
  "$binary" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true --benchmark_format=json 2>/dev/null |
    awk -v program="$program" '
      function text(line) { sub(/^[^:]*: *"?/, "", line); sub(/"?,?$/, "", line); return line }
      /"name":/ { name = text($0); aggregate = ""; rate = 0 }
      /"aggregate_name":/ { aggregate = text($0) }
      /"real_time":/ { time = text($0) }
      /"bytes_per_second":/ { rate = text($0) }
      /"time_unit":/ { unit = text($0) }
      /^ *}/ && aggregate == "median" {
        scale = unit == "ms" ? 1e6 : unit == "us" ? 1e3 : unit == "s" ? 1e9 : 1
        sub(/_median$/, "", name)
        print program, name, time * scale, rate
        aggregate = ""
      }' >>"$medians"
done

table=$(awk -v medians="$medians" '
  BEGIN {
    while ((getline line < medians) > 0) {
      split(line, f, " "); key = f[1] ":" f[2]; ns[key] = f[3]; rate[key] = f[4]
    }
  }
  function figure(x) { return x >= 100 ? sprintf("%.0f", x) : x >= 10 ? sprintf("%.1f", x) : sprintf("%.2g", x) }
  # Whole, to three figures, in groups of three digits: 134 635 -> "135 000".
  function grouped(x,   s, out, unit) {
    for (unit = 1; x / unit >= 1000; unit *= 10) {}
    s = sprintf("%.0f", int(x / unit + 0.5) * unit); out = ""
    while (length(s) > 3) { out = " " substr(s, length(s) - 2) out; s = substr(s, 1, length(s) - 3) }
    return s out
  }
  function time(t) {
    if (t >= 1e6) return figure(t / 1e6) " ms"
    if (t >= 1e3) return figure(t / 1e3) " µs"
    return figure(t) " ns"
  }
  function need(key) { if (!(key in ns)) { print "bench-table: no result for " key > "/dev/stderr"; failed = 1; exit 1 } }
  function value(field,   p, n) {
    n = split(field, p, ":")
    if (p[1] == "rate") { need(p[2] ":" p[3]); return figure(rate[p[2] ":" p[3]] / 1e6) " MB/s" }
    if (p[1] == "ratio") { need(p[2] ":" p[3]); need(p[4] ":" p[5]); return figure(ns[p[2] ":" p[3]] / ns[p[4] ":" p[5]]) "×" }
    if (p[1] == "speed") { need(p[2] ":" p[3]); return grouped(p[4] * 1e9 / ns[p[2] ":" p[3]]) "×" }
    need(field)
    return time(ns[field])
  }
  function fill(text,   out, start, field) {
    out = ""
    while ((start = index(text, "{")) > 0) {
      field = substr(text, start + 1, index(text, "}") - start - 1)
      out = out substr(text, 1, start - 1) value(field)
      text = substr(text, index(text, "}") + 1)
    }
    return out text
  }
  {
    split($0, cell, " \\| ")
    sub(/ \|$/, "", cell[2]); sub(/ \|$/, "", $0)
    goal = fill(cell[3])
    printf "| %s | %s |%s|\n", cell[1], fill(cell[2]), goal == "" ? " " : " " goal " "
  }' <<<"$rows")

# The table sits under the README's "| What | Time | Goal |" header and its rule.
awk -v table="$table" '
  /^\| What \| Time \| Goal \|$/ { print; getline; print; print table; skipping = 1; next }
  skipping && /^\|/ { next }
  { skipping = 0; print }' README.md >README.md.new
mv README.md.new README.md
echo "bench-table: README.md rewritten" >&2
