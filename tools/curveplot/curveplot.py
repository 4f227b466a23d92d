#!/usr/bin/env python3
"""Measures the difficulty curve with the autopilot and draws it.

Runs `loopsnake autoplay` over the levels band by band (ten levels a band, each band from its
own prepared profile, a few processes at once), once per upgrade policy, keeps every attempt
line in a text file and draws the pass rate per band as a PNG:

    python3 tools/curveplot/curveplot.py --binary build/release/loopsnake \
        --out docs/images/difficulty-curve.png --table docs/images/difficulty-curve.txt

With --from-table it only redraws from a table written before. Drawing needs matplotlib
(python3-matplotlib, installed by scripts/install-deps.sh).
"""
import argparse
import concurrent.futures
import os
import re
import subprocess
import sys

LINE = re.compile(r"^level (\d+): (passed|failed) in")
BAND = 10


def run_band(binary, extra, policy, first, last, seed):
    cmd = [binary, "autoplay", "--levels", f"{first}-{last}", "--upgrade-policy", policy, "--seed", str(seed)] + extra
    done = subprocess.run(cmd, capture_output=True, text=True, timeout=3600)
    if done.returncode not in (0, 1):
        sys.exit(f"curveplot: {' '.join(cmd)} exited with {done.returncode}: {done.stderr.strip()}")
    return done.stdout


def measure(binary, extra, policy, levels, jobs, seeds):
    """The attempt lines of every band and seed, band by band (seeds in the order given)."""
    bands = [(a, min(a + BAND - 1, levels)) for a in range(1, levels + 1, BAND)]
    runs = [(a, b, seed) for a, b in bands for seed in seeds]
    lines = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        # The late bands play longest: started first, they do not hold up the end.
        futures = {pool.submit(run_band, binary, extra, policy, a, b, seed): (a, seed) for a, b, seed in reversed(runs)}
        for f in concurrent.futures.as_completed(futures):
            first, seed = futures[f]
            lines[(first, seed)] = f.result()
            print(f"{policy}: levels {first}-{first + BAND - 1}, seed {seed} done", file=sys.stderr)
    return "".join(f"# seed {seed}\n" + lines[(a, seed)] for a, _, seed in runs)


def rates(text):
    """Pass rate (passes per attempt) per band, from the attempt lines of all seeds together."""
    tally = {}
    for line in text.splitlines():
        m = LINE.match(line)
        if not m:
            continue
        band = (int(m.group(1)) - 1) // BAND
        passes, attempts = tally.get(band, (0, 0))
        tally[band] = (passes + (m.group(2) == "passed"), attempts + 1)
    return {b: 100.0 * p / a for b, (p, a) in sorted(tally.items())}


def write_table(path, curves):
    bands = sorted({b for c in curves.values() for b in c})
    with open(path, "w", encoding="utf-8") as f:
        f.write("# pass rate (passes per attempt, %) per band of ten levels, measured by loopsnake autoplay\n")
        f.write("band," + ",".join(curves) + "\n")
        for b in bands:
            f.write(f"{b * BAND + 1}-{b * BAND + BAND}," + ",".join(
                f"{curves[p][b]:.1f}" if b in curves[p] else "" for p in curves) + "\n")


def read_table(path):
    curves = {}
    with open(path, encoding="utf-8") as f:
        rows = [l.strip() for l in f if l.strip() and not l.startswith("#")]
    policies = rows[0].split(",")[1:]
    for p in policies:
        curves[p] = {}
    for row in rows[1:]:
        cells = row.split(",")
        band = (int(cells[0].split("-")[0]) - 1) // BAND
        for p, v in zip(policies, cells[1:]):
            if v:
                curves[p][band] = float(v)
    return curves


def draw(path, curves):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    fig, ax = plt.subplots(figsize=(8, 4.5), dpi=100)
    for policy, curve in curves.items():
        bands = sorted(curve)
        ax.plot([b * BAND + BAND / 2 + 0.5 for b in bands], [curve[b] for b in bands], marker="o", label=policy)
    ax.set_xlabel("level (band of ten)")
    ax.set_ylabel("pass rate, passes per attempt (%)")
    ax.set_ylim(0, 105)
    ax.set_title("Difficulty curve measured by the autopilot")
    ax.grid(True, alpha=0.3)
    ax.legend(title="upgrade policy")
    fig.tight_layout()
    fig.savefig(path)


def main():
    try:
        import matplotlib  # noqa: F401
    except ImportError:
        # The Debian package serves the system's interpreter; another python3 first on the
        # path (a version manager's) does not see it.
        if sys.executable != "/usr/bin/python3" and os.path.exists("/usr/bin/python3"):
            os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
        sys.exit("curveplot: matplotlib is missing (python3-matplotlib, scripts/install-deps.sh)")
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--binary", default="build/release/loopsnake")
    ap.add_argument("--levels", type=int, default=200)
    ap.add_argument("--jobs", type=int, default=4, help="processes at once (default 4)")
    ap.add_argument("--seeds", default="1,2,3,4",
                    help="comma-separated seeds; a band's rate counts the attempts of all (default 1,2,3,4)")
    ap.add_argument("--assets-dir", default="", help="assets folder for the game (default: its own)")
    ap.add_argument("--policies", default="greedy,none")
    ap.add_argument("--out", default="docs/images/difficulty-curve.png")
    ap.add_argument("--table", default="docs/images/difficulty-curve.txt")
    ap.add_argument("--logs", default="", help="folder for the attempt lines of each policy")
    ap.add_argument("--from-table", action="store_true", help="only draw the table written before")
    args = ap.parse_args()
    if args.from_table:
        curves = read_table(args.table)
    else:
        curves = {}
        seeds = [int(x) for x in args.seeds.split(",")]
        extra = ["--assets-dir", args.assets_dir] if args.assets_dir else []
        for policy in args.policies.split(","):
            text = measure(args.binary, extra, policy, args.levels, args.jobs, seeds)
            if args.logs:
                os.makedirs(args.logs, exist_ok=True)
                with open(os.path.join(args.logs, f"{policy}.txt"), "w", encoding="utf-8") as f:
                    f.write(text)
            curves[policy] = rates(text)
        write_table(args.table, curves)
    draw(args.out, curves)


if __name__ == "__main__":
    main()
