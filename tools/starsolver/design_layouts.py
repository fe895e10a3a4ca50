#!/usr/bin/env python3
"""Designs the star level layouts 3-75 and writes assets/stars/levels.txt (levels 1 and 2 are fixed).

Each layout is a picture or pattern (a skyline of column heights and a colour picture over it) with
some levels of the pattern's cells stirred for difficulty. Every candidate goes through starsolver;
only clearable ones are kept. The chosen 73 are ordered by how random play fares on them (stars left
at the end, on average), so later levels are harder. Colours are then permuted per layout to use
the five colours about equally, and the empty cells across all 75 layouts add up to 2122.

  python3 tools/starsolver/design_layouts.py BUILD_DIR      (BUILD_DIR holds tools/starsolver/starsolver)
Then refresh the verdicts: starsolver --write tools/starsolver/verdicts.txt
"""
import itertools
import math
import os
import random
import re
import subprocess
import sys
import tempfile

SIDE = 10
EMPTY = 6
LEVELS = 75
EMPTY_TOTAL = 2122
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
OUT = os.path.join(ROOT, "assets", "stars", "levels.txt")

LEVEL_1 = """1 2 1 2 1 2 1 3 1 3 / 1 2 1 2 1 2 1 3 1 1 / 1 2 1 2 1 2 1 3 3 3 / 1 2 1 2 1 2 1 1 1 1 /
1 2 1 2 1 3 2 2 2 2 / 1 2 1 2 1 1 1 1 1 1 / 1 2 1 3 2 2 2 2 2 2 / 1 2 1 1 1 1 1 1 1 1 /
1 3 2 2 2 2 2 2 2 2 / 1 1 1 1 1 1 1 1 1 1"""
LEVEL_2 = """. . 0 0 0 0 0 0 . . / . . 0 0 0 0 0 0 . . / . 0 0 0 0 0 0 0 0 . / . 2 4 4 4 4 4 2 2 . /
. 2 4 0 4 4 0 2 2 . / . 2 4 4 4 4 4 2 2 . / . 2 4 4 0 4 4 2 2 . / . 2 4 4 3 3 4 2 2 . /
. 2 2 2 3 3 2 2 2 . / . 2 2 2 3 3 2 2 2 ."""


def drawn(text):
    """A layout drawn top row first, as [column][row] with EMPTY for '.'."""
    rows = [r.split() for r in text.replace("\n", " ").split("/")]
    grid = [[EMPTY] * SIDE for _ in range(SIDE)]
    for i, row in enumerate(rows):
        for c, token in enumerate(row):
            grid[c][SIDE - 1 - i] = EMPTY if token == "." else int(token)
    return grid


# Skylines: the height of each column; cells above it are empty.
SKYLINES = {
    "full": [10] * 10,
    "pyramid": [2, 4, 6, 8, 10, 10, 8, 6, 4, 2],
    "hill": [5, 6, 7, 8, 9, 9, 8, 7, 6, 5],
    "valley": [10, 9, 8, 7, 6, 6, 7, 8, 9, 10],
    "castle": [10, 10, 8, 8, 10, 10, 8, 8, 10, 10],
    "towers": [10, 10, 6, 6, 6, 6, 6, 6, 10, 10],
    "gable": [6, 7, 8, 9, 10, 10, 9, 8, 7, 6],
    "crown": [4, 5, 7, 9, 10, 10, 9, 7, 5, 4],
    "range": [6, 8, 10, 8, 6, 7, 9, 7, 5, 4],
    "arch": [7, 8, 9, 9, 10, 10, 9, 9, 8, 7],
    "frame": [0, 6, 8, 10, 10, 10, 10, 8, 6, 0],
    "vase": [0, 8, 10, 10, 10, 10, 10, 10, 8, 0],
    "stairs": [3, 4, 5, 6, 7, 8, 9, 10, 10, 10],
    "cake": [4, 4, 7, 7, 10, 10, 7, 7, 4, 4],
    "wave": [7, 8, 9, 8, 7, 6, 7, 8, 9, 8],
    "dome": [5, 7, 8, 9, 9, 9, 9, 8, 7, 5],
}


def dist(c, r, cx=4.5, cy=4.5):
    return math.hypot(c - cx, r - cy)


# Pictures: a colour label (0..k-1) for each cell, given the column heights.
def p_bands(k, w):
    return lambda c, r, h: (r // w) % k


def p_stripes(k, w):
    return lambda c, r, h: (c // w) % k


def p_checker(k, b):
    return lambda c, r, h: ((c // b) + (r // b)) % k


def p_rings(k, w):
    return lambda c, r, h: int(max(abs(c - 4.5), abs(r - 4.5)) // w) % k


def p_targets(k, w):
    return lambda c, r, h: int(dist(c, r) // w) % k


def p_diagonal(k, w):
    return lambda c, r, h: ((c + r) // w) % k


def p_chevron(k, w):
    return lambda c, r, h: int((r + abs(c - 4.5)) // w) % k


def p_layers(k, w):
    # Layers follow the skyline: a cap on top of every column, then the layers below it.
    return lambda c, r, h: min((h[c] - 1 - r) // w, k - 1)


def p_bricks(k, w):
    return lambda c, r, h: (((c + (r % 2) * (w // 2 or 1)) // w) + r) % k


def p_heart(k, w):
    def colour(c, r, h):
        x, y = (c - 4.5) / 4.2, (r - 4.2) / 4.2
        inside = (x * x + y * y - 0.35) ** 3 - x * x * y ** 3 * 1.2 < 0
        return 0 if inside else 1 + (r // w) % (k - 1)
    return colour


def p_smiley(k, w):
    def colour(c, r, h):
        if (c, r) in {(3, 6), (3, 5), (6, 6), (6, 5)}:
            return 1
        if r == 3 and 2 <= c <= 7 or r == 2 and 3 <= c <= 6:
            return 2 % k
        return 0 if dist(c, r) < 4.6 else 3 % k
    return colour


def p_house(k, w):
    def colour(c, r, h):
        if r >= 6:
            return 0  # roof
        if 4 <= c <= 5 and r <= 2:
            return 1  # door
        if (c in (1, 2) or c in (7, 8)) and 3 <= r <= 4:
            return 2 % k  # windows
        return 3 % k
    return colour


def p_tree(k, w):
    def colour(c, r, h):
        if 4 <= c <= 5 and r <= 3:
            return 1  # trunk
        if r <= 1:
            return 2 % k  # grass
        return 0 if r >= 4 else 3 % k
    return colour


def p_flower(k, w):
    def colour(c, r, h):
        if c in (4, 5) and r <= 4:
            return 1  # stem
        if (c, r) in {(3, 2), (2, 2), (6, 3), (7, 3)}:
            return 1  # leaves
        if 4 <= c <= 5 and 6 <= r <= 7:
            return 2 % k  # centre
        if 3 <= c <= 6 and 5 <= r <= 8:
            return 0  # petals
        return 3 % k
    return colour


def p_cross(k, w):
    def colour(c, r, h):
        if 4 <= c <= 5 or 4 <= r <= 5:
            return 0
        return 1 + ((c // 5) + (r // 5)) % (k - 1)
    return colour


def p_saltire(k, w):
    def colour(c, r, h):
        if abs(c - r) <= w - 1 or abs(c + r - 9) <= w - 1:
            return 0
        return 1 + ((c + r) // 4) % (k - 1)
    return colour


def p_arrow(k, w):
    def colour(c, r, h):
        if r >= 5 and abs(c - 4.5) <= r - 4.5 - 0 and abs(c - 4.5) <= 9.5 - r:
            return 0
        if 4 <= c <= 5 and r < 6:
            return 0
        return 1 + (c // 3) % (k - 1)
    return colour


def p_boat(k, w):
    def colour(c, r, h):
        if r <= 1:
            return 0  # sea
        if r <= 3 and r - 2 <= c <= 11 - r:
            return 1  # hull
        if c == 5 and r <= 8:
            return 2 % k  # mast
        if 4 <= r <= 8 and 6 <= c <= 6 + (8 - r) // 2:
            return 3 % k  # sail
        return 4 % k if k > 4 else 0
    return colour


def p_sun(k, w):
    def colour(c, r, h):
        d = dist(c, r)
        if d < 2.3:
            return 0
        if abs(c - 4.5) < 0.6 or abs(r - 4.5) < 0.6 or abs(abs(c - 4.5) - abs(r - 4.5)) < 0.6:
            return 1
        return 2 + int(d // 3) % (k - 2)
    return colour


def p_fish(k, w):
    def colour(c, r, h):
        if (c, r) == (6, 5):
            return 2 % k  # eye
        if ((c - 5.2) / 3.3) ** 2 + ((r - 4.5) / 2.4) ** 2 < 1:
            return 0
        if c <= 2 and abs(r - 4.5) <= 3 - c:
            return 1  # tail
        return 3 % k
    return colour


def p_spiral(k, w):
    def colour(c, r, h):
        angle = math.atan2(r - 4.5, c - 4.5)
        return int((dist(c, r) / 1.5 + angle / math.pi * k) % k)
    return colour


def p_mushroom(k, w):
    def colour(c, r, h):
        if r >= 5 and dist(c, r, 4.5, 4.5) < 5.2:
            return 2 % k if (c, r) in {(3, 7), (6, 8), (7, 6), (2, 6)} else 0
        if 3 <= c <= 6 and r < 5:
            return 1
        return 3 % k
    return colour


def p_snowman(k, w):
    def colour(c, r, h):
        if dist(c, r, 4.5, 2.5) < 2.6 or dist(c, r, 4.5, 6.8) < 1.9:
            return 2 % k if (c, r) in {(4, 7), (5, 7)} else 0
        if r >= 9:
            return 1
        return 3 % k if r < 1 else 1
    return colour


PICTURES = {
    "bands": p_bands, "stripes": p_stripes, "checker": p_checker, "rings": p_rings, "targets": p_targets,
    "diagonal": p_diagonal, "chevron": p_chevron, "layers": p_layers, "bricks": p_bricks, "heart": p_heart,
    "smiley": p_smiley, "house": p_house, "tree": p_tree, "flower": p_flower, "cross": p_cross,
    "saltire": p_saltire, "arrow": p_arrow, "boat": p_boat, "sun": p_sun, "fish": p_fish, "spiral": p_spiral,
    "mushroom": p_mushroom, "snowman": p_snowman,
}
# Which skylines suit a picture (full board by default).
SUITS = {
    "bands": ["full", "pyramid", "hill", "valley", "stairs", "wave", "cake"],
    "stripes": ["full", "castle", "towers", "range", "wave", "stairs"],
    "checker": ["full", "castle", "frame", "vase", "arch"],
    "rings": ["full", "dome", "arch", "vase"],
    "targets": ["full", "dome", "arch", "frame"],
    "diagonal": ["full", "stairs", "valley", "range"],
    "chevron": ["full", "pyramid", "crown", "gable"],
    "layers": ["pyramid", "range", "crown", "wave", "dome", "hill", "cake", "stairs"],
    "bricks": ["full", "castle", "towers", "cake"],
    "heart": ["full", "dome", "vase"],
    "smiley": ["full", "dome"],
    "house": ["gable"],
    "tree": ["crown", "pyramid"],
    "flower": ["full", "vase", "arch"],
    "cross": ["full", "frame", "vase"],
    "saltire": ["full", "vase"],
    "arrow": ["full", "crown", "pyramid"],
    "boat": ["full", "arch"],
    "sun": ["full", "dome"],
    "fish": ["full", "wave"],
    "spiral": ["full", "dome", "arch"],
    "mushroom": ["dome", "full"],
    "snowman": ["full", "arch"],
}


def design(picture, skyline, k, w, stir, seed):
    rng = random.Random(seed)
    heights = SKYLINES[skyline]
    paint = PICTURES[picture](k, w)
    grid = [[EMPTY] * SIDE for _ in range(SIDE)]
    for c in range(SIDE):
        for r in range(heights[c]):
            grid[c][r] = paint(c, r, heights) % k
    # Stir: some cells take a random colour, for difficulty.
    for c in range(SIDE):
        for r in range(heights[c]):
            if rng.random() < stir:
                grid[c][r] = rng.randrange(k)
    return grid


def as_text(level, grid):
    lines = ["level %d" % level]
    for r in range(SIDE - 1, -1, -1):
        lines.append(" ".join("." if grid[c][r] == EMPTY else str(grid[c][r]) for c in range(SIDE)))
    return "\n".join(lines) + "\n"


def empties(grid):
    return sum(v == EMPTY for col in grid for v in col)


def judge(solver, grids):
    """Runs the solver over the grids: (clearable, mean stars left in random play) per grid."""
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
        for i, g in enumerate(grids):
            f.write(as_text(i + 1, g) + "\n")
        path = f.name
    out = subprocess.run([solver, "--levels", path, "--max-nodes", "200000", "--playouts", "300"],
                         capture_output=True, text=True, check=True).stdout
    os.unlink(path)
    verdicts = {int(m.group(1)): m.group(2) for m in re.finditer(r"^level (\d+) (\S+)", out, re.M)}
    left = {int(m.group(1)): float(m.group(2)) for m in re.finditer(r"level (\d+) playouts .* mean left ([\d.]+)", out)}
    return [(verdicts[i + 1] == "clearable", left[i + 1]) for i in range(len(grids))]


def candidates():
    rng = random.Random(2024)
    pool = []
    for picture, skylines in SUITS.items():
        for skyline in skylines:
            for k in (3, 4, 5):
                for w in (1, 2, 3):
                    for stir in (0.0, 0.08, 0.16):
                        pool.append((picture, skyline, k, w, stir, rng.randrange(1 << 30)))
    return pool


def balance(grids, fixed_counts):
    """Permutes each grid's colours so that the totals of the five colours come out about equal."""
    totals = list(fixed_counts)
    out = []
    for g in grids:
        counts = [sum(v == x for col in g for v in col) for x in range(5)]
        best = None
        for perm in itertools.permutations(range(5)):
            t = totals[:]
            for x in range(5):
                t[perm[x]] += counts[x]
            spread = max(t) - min(t)
            if best is None or spread < best[0]:
                best = (spread, perm, t)
        _, perm, totals = best
        out.append([[EMPTY if v == EMPTY else perm[v] for v in col] for col in g])
    return out, totals


def choose(scored, count, empty_target):
    """Picks `count` candidates spread over difficulty, each picture at most four times, with the
    empty cells adding up to the target."""
    scored.sort(key=lambda s: s["left"])
    # Each slot draws from its own stretch of the difficulty order and the two beside it.
    bins = [scored[max(0, i - 1) * len(scored) // count:min(count, i + 2) * len(scored) // count]
            for i in range(count)]
    rng = random.Random(7)
    pick = [rng.choice(b) for b in bins]

    def cost(p):
        uses = {}
        for s in p:
            uses[s["picture"]] = uses.get(s["picture"], 0) + 1
        over = sum(max(0, n - 4) for n in uses.values())
        repeats = len(p) - len({id(s) for s in p})
        return abs(sum(s["empty"] for s in p) - empty_target) + 50 * (over + repeats)

    best = cost(pick)
    for _ in range(200000):
        if best == 0:
            break
        i = rng.randrange(count)
        old = pick[i]
        pick[i] = rng.choice(bins[i])
        c = cost(pick)
        if c <= best:
            best = c
        else:
            pick[i] = old
    if best != 0:
        sys.exit("could not meet the empty-cell total (%d of %d) and the picture limit (cost %d)"
                 % (sum(s["empty"] for s in pick), empty_target, best))
    return sorted(pick, key=lambda s: s["left"])


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build")
    solver = os.path.join(build, "tools", "starsolver", "starsolver")
    fixed = [drawn(LEVEL_1), drawn(LEVEL_2)]
    pool = candidates()
    grids = [design(*c) for c in pool]
    verdicts = judge(solver, grids)
    scored = []
    seen = set()
    for c, g, (ok, left) in zip(pool, grids, verdicts):
        key = str(g)
        if ok and key not in seen:
            seen.add(key)
            scored.append({"picture": c[0], "design": c, "grid": g, "empty": empties(g), "left": left})
    print("%d of %d candidates clearable" % (len(scored), len(pool)))
    chosen = choose(scored, LEVELS - 2, EMPTY_TOTAL - sum(empties(g) for g in fixed))
    fixed_counts = [sum(v == x for g in fixed for col in g for v in col) for x in range(5)]
    balanced, totals = balance([s["grid"] for s in chosen], fixed_counts)
    with open(OUT, "w") as f:
        f.write("# Star level layouts, one picture per level, drawn as on screen: the top row first, column 0 on\n"
                "# the left. 0 blue, 1 green, 2 purple, 3 red, 4 yellow, '.' an empty cell.\n"
                "# Levels 3-75 come from tools/starsolver/design_layouts.py; each names its design below.\n\n")
        for level, g in enumerate(fixed, 1):
            f.write(as_text(level, g) + "\n")
        for level, (s, g) in enumerate(zip(chosen, balanced), 3):
            picture, skyline, k, w, stir, _ = s["design"]
            f.write("# %s on %s, %d colours, width %d, stirred %d%%, random play leaves %.1f\n"
                    % (picture, skyline, k, w, round(stir * 100), s["left"]))
            f.write(as_text(level, g) + "\n")
    print("colour totals", totals)


if __name__ == "__main__":
    main()
