#!/usr/bin/env python3
"""Random sessions of purchases, rewards, exchanges, revives and refusals through the real dialogs.

A seed starts from everyday balances, from every count at 0 or from every count at or just below
the top (by the seed, mod 3), and makes a sequence of segments; a segment is one scenario run on
the same data folder, in one area (the hub's skin dialog, the shop, the row game, the star game).
After every step the scenario expects the store and the labels to hold what this script's own
model of the wallet says, and every count to lie within 0 ... 2^31 - 1. A refusal ends its
segment: the same segment without the refusal runs on a copy of the folder, and the two stores
must be equal key by key.

  wallet.py --gamehall G --hallserver S --seeds 1-3      a few seeds (the CTest run)
  wallet.py --gamehall G --hallserver S --seeds 1-500    many, by hand
  wallet.py --gamehall G --hallserver S --seed 17 --keep /tmp/w17   replay one, keep its files
"""
import argparse
import os
import random
import shutil
import sqlite3
import subprocess
import sys
import tempfile

from model import MOST, Wallet
import areas


class Failure(Exception):
    pass


def read_store(folder):
    path = os.path.join(folder, "settings.db")
    if not os.path.exists(path):
        return {}
    db = sqlite3.connect(path)
    try:
        return dict(db.execute("select key, value from settings"))
    finally:
        db.close()


def start_server(hallserver, diamonds, log_path):
    log = open(log_path, "w")
    server = subprocess.Popen([hallserver, "--port", "0", "--seconds", "120", "--diamonds", str(diamonds)],
                              stdout=log, stderr=subprocess.STDOUT, text=True)
    for _ in range(200):
        with open(log_path) as text:
            for word in text.read().split():
                if word.startswith("127.0.0.1:"):
                    return server, word.split(":")[1]
        if server.poll() is not None:
            break
        subprocess.run(["sleep", "0.02"])
    server.kill()
    raise Failure("hallserver did not start")


def run_scenario(args, lines, folder, path, server_diamonds):
    server = None
    text = "\n".join(lines) + "\n"
    try:
        if server_diamonds is not None:
            server, port = start_server(args.hallserver, server_diamonds, path + ".server.log")
            text = text.replace("HALL_PORT", port)
        with open(path, "w") as out:
            out.write(text)
        result = subprocess.run([args.gamehall, "--headless", "--seed", "1", "--data-dir", folder,
                                 "--script", path], capture_output=True, text=True, timeout=300)
    finally:
        if server:
            server.kill()
            server.wait()
    if result.returncode != 0:
        raise Failure(f"{path} failed:\n{result.stdout}{result.stderr}")


def check_bounds(store, wallet):
    for key in wallet.currency_keys():
        if key in store and not 0 <= int(store[key]) <= MOST:
            raise Failure(f"{key} is outside 0 ... {MOST}: {store[key]}")


def check_refusal(args, segment, folder, work, name):
    without = os.path.join(work, name + ".without")
    shutil.copytree(folder, without)
    run_scenario(args, segment.without_refusal(), without, os.path.join(work, name + ".without.scn"),
                 segment.server_diamonds)
    return read_store(without)


def differences(before, after):
    keys = sorted(set(before) | set(after))
    return [f"  {k}: {before.get(k)} -> {after.get(k)}" for k in keys if before.get(k) != after.get(k)]


def run_segment(args, segment, wallet, folder, work, index):
    name = f"segment_{index:02d}"
    expected = check_refusal(args, segment, folder, work, name) if segment.refusal else None
    run_scenario(args, segment.lines, folder, os.path.join(work, name + ".scn"), segment.server_diamonds)
    store = read_store(folder)
    check_bounds(store, wallet)
    if expected is not None and expected != store:
        raise Failure(f"the refusal in {name} changed the store:\n" + "\n".join(differences(expected, store)))


def run_seed(args, seed, work):
    rng = random.Random(seed)
    wallet = Wallet.random_start(rng, Wallet.STARTS[seed % len(Wallet.STARTS)])
    folder = os.path.join(work, "data")
    os.makedirs(folder)
    for index in range(args.segments):
        segment = areas.make_segment(rng, wallet, first=index == 0)
        run_segment(args, segment, wallet, folder, work, index)


def seeds_of(args):
    if args.seed is not None:
        return [args.seed]
    first, _, last = args.seeds.partition("-")
    return range(int(first), int(last or first) + 1)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--gamehall", required=True)
    parser.add_argument("--hallserver", required=True)
    parser.add_argument("--seeds", default="1-3", help="A-B, inclusive")
    parser.add_argument("--seed", type=int, help="one seed (overrides --seeds)")
    parser.add_argument("--segments", type=int, default=8, help="scenario runs per seed")
    parser.add_argument("--keep", help="keep the scenarios and the data folder here")
    args = parser.parse_args()
    failed = []
    for seed in seeds_of(args):
        work = args.keep or tempfile.mkdtemp(prefix=f"wallet{seed}.")
        if args.keep and os.path.exists(work):
            shutil.rmtree(work)
        os.makedirs(work, exist_ok=True)
        try:
            run_seed(args, seed, work)
            if not args.keep:
                shutil.rmtree(work)
        except Failure as failure:
            print(f"seed {seed} FAILED: {failure}")
            print(f"replay: {sys.argv[0]} --gamehall {args.gamehall} --hallserver {args.hallserver} "
                  f"--seed {seed} --segments {args.segments} --keep {work}")
            failed.append(seed)
    if failed:
        print("failing seeds:", " ".join(map(str, failed)))
        return 1
    print("the wallet held for every seed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
