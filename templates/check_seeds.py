#!/usr/bin/env python3
"""Consistency check of the chart-of-accounts seed files and statement layouts.

Usage: check_seeds.py [folder]   (default: the folder of this script)
Exit code 0 when every check passes, 1 otherwise.
"""
import os, sys

DIR = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
errors = []

def err(msg):
    errors.append(msg)

def lines_of(name, maxlen):
    raw = open(os.path.join(DIR, name), "rb").read()
    text = raw.decode("cp1254")
    if not text.endswith("\r\n") or text.count("\n") != text.count("\r\n") or text.count("\r") != text.count("\r\n"):
        err(f"{name}: line ends are not CR LF throughout")
    out = text[:-2].split("\r\n") if text.endswith("\r\n") else text.split("\r\n")
    for i, ln in enumerate(out, 1):
        if len(ln) > maxlen:
            err(f"{name}:{i}: line longer than {maxlen}")
        if "'" in ln:
            err(f"{name}:{i}: quote character in line")
    return list(enumerate(out, 1))

def num(s, where):
    """A number field: digits only, a leading blank allowed."""
    t = s[1:] if s.startswith(" ") else s
    if not t.isdigit():
        err(f"{where}: number field {s!r} is not digits")
        return -1
    return int(t)

def col(ln, a, b):           # columns a..b, counted from 1, inclusive
    return ln[a - 1:b]

# ---- SINIF.TXT: 1 class digit, 2 type letter, 4-38 name
classes = {}
for i, ln in lines_of("SINIF.TXT", 38):
    w = f"SINIF.TXT:{i}"
    c = num(col(ln, 1, 1), w)
    if col(ln, 2, 2) not in "APX-" or col(ln, 3, 3) != " " or not col(ln, 4, 38).strip():
        err(f"{w}: bad type letter, separator or name")
    if c in classes:
        err(f"{w}: class {c} twice")
    classes[c] = col(ln, 2, 2)
if sorted(classes) != list(range(10)):
    err("SINIF.TXT: classes 0-9 expected")
if any(classes.get(c) != "A" for c in (1, 2)) or any(classes.get(c) != "P" for c in (3, 4, 5)):
    err("SINIF.TXT: classes 1-2 must be A, 3-5 P")

# ---- GRUP.TXT: 1-2 group, 4 type letter, 6-50 name
groups = {}
for i, ln in lines_of("GRUP.TXT", 50):
    w = f"GRUP.TXT:{i}"
    g = num(col(ln, 1, 2), w)
    if col(ln, 4, 4) not in "APT" or col(ln, 3, 3) + col(ln, 5, 5) != "  " or not col(ln, 6, 50).strip():
        err(f"{w}: bad type letter, separators or name")
    if g in groups or g // 10 not in classes or g < 10:
        err(f"{w}: group {g} repeated, 0 or of an unknown class")
    groups[g] = col(ln, 4, 4)
    if g // 10 in (1, 2, 3, 4, 5) and groups[g] != classes[g // 10]:
        err(f"{w}: group type differs from its class")

# ---- HPL.TXT: 1-3 main code, 4 "-" for a contra account, 5-54 name
hpl = {}
for i, ln in lines_of("HPL.TXT", 54):
    w = f"HPL.TXT:{i}"
    m = num(col(ln, 1, 3), w)
    name, neg = col(ln, 5, 54), col(ln, 4, 4)
    if neg not in " -" or not name.strip() or name != name.strip():
        err(f"{w}: bad sign column or name")
    if name.endswith("(-)") != (neg == "-"):
        err(f"{w}: (-) in the name and sign column disagree")
    if m in hpl:
        err(f"{w}: main code {m} twice")
    if m // 10 not in groups:
        err(f"{w}: group of {m} missing in GRUP.TXT")
    hpl[m] = neg == "-"
for g in groups:
    if 1 <= g // 10 <= 7 and not any(m // 10 == g for m in hpl):
        err(f"HPL.TXT: group {g} has no ledger account")
for m in (100, 101, 102, 103, 108, 120, 153, 191, 255, 257, 300, 320, 360, 391, 400, 500, 570,
          580, 590, 591, 600, 610, 621, 632, 642, 656, 660, 679, 689, 690, 691, 692, 700, 710,
          740, 770, 790, 798, 900, 901):
    if m not in hpl:
        err(f"HPL.TXT: main code {m} missing")
balance = sorted(m for m in hpl if 100 <= m <= 599)

def ranges_of(lines, kinds=("E",)):
    return [(l, lo, hi) for l in lines if l["kind"] in kinds for lo, hi in l["ranges"]]

def exactly_once(name, what, codes, rngs, side_of=None):
    for m in codes:
        hit = [(l, lo, hi) for l, lo, hi in rngs if lo <= m <= hi]
        if len(hit) != 1:
            err(f"{name}: {m} falls in {len(hit)} {what} ranges")
        elif side_of and hit[0][0]["side"] != side_of(m):
            err(f"{name}: {m} on the wrong side")

# ---- BILAN*.TXT: 1-5 code, 6 side, 8-52 name, 54 kind, 56 level, 58 sign, 60-119 20 x 3
def bilan(name):
    out = []
    for i, ln in lines_of(name, 119):
        w = f"{name}:{i}"
        code, flds = col(ln, 1, 5), col(ln, 60, 119).strip()
        if not (code[:3].isdigit() and code[3:] == "  "):
            err(f"{w}: line code must be 3 digits in columns 1-3")
        f = [num(flds[k:k + 3], w) for k in range(0, 60, 3)]
        l = dict(code=code.strip(), side=num(col(ln, 6, 6), w), kind=col(ln, 54, 54),
                 level=num(col(ln, 56, 56), w), sign=col(ln, 58, 58), f=f, where=w)
        if l["side"] not in (1, 2) or l["kind"] not in "ETH" or l["level"] not in (1, 2, 3) \
                or l["sign"] not in "+-" or not col(ln, 8, 52).strip() or len(flds) != 60:
            err(f"{w}: bad side, kind, level, sign, name or content")
        l["ranges"] = [(f[2 * k], f[2 * k + 1]) for k in range(10) if f[2 * k] > 0 and f[2 * k + 1] > 0] \
            if l["kind"] == "E" else []
        if any(lo > hi for lo, hi in l["ranges"]):
            err(f"{w}: range from above to")
        out.append(l)
    keys = [(l["side"], l["code"]) for l in out]
    if len(set(keys)) != len(keys):
        err(f"{name}: side and code not unique")
    byk = dict(zip(keys, out))
    for l in out:
        if l["kind"] == "T":
            for r in l["f"]:
                t = byk.get((l["side"], "%03d" % r))
                if r and (t is None or t["kind"] == "T"):
                    err(f"{l['where']}: total reference {r:03d} missing or itself a total")
    pl = [l for l in out if l["kind"] == "E" and any(x >= 590 for x in l["f"][::2])]
    if len(pl) != 1 or pl[0]["side"] != 2 or pl[0]["level"] != 2 or pl[0]["f"][0] < 590 \
            or not any(int(pl[0]["code"]) in t["f"] for t in out if t["kind"] == "T" and t["side"] == 2):
        err(f"{name}: one pasif level-2 profit-or-loss line, referenced by a total, expected")
    side_of = lambda m: 1 if m < 300 else 2
    exactly_once(name, "level-2", balance, ranges_of([l for l in out if l["level"] == 2]), side_of)
    return out, pl

b1, _ = bilan("BILAN1.TXT")
b2, pl2 = bilan("BILAN2.TXT")
if any(l["level"] == 3 for l in b1):
    err("BILAN1.TXT: the summary layout has group lines only")
det = [l for l in b2 if l["level"] == 3]
plr = pl2[0]["ranges"][0] if pl2 else (0, -1)
exactly_once("BILAN2.TXT", "account-level", [m for m in balance if not plr[0] <= m <= plr[1]],
             ranges_of(det), lambda m: 1 if m < 300 else 2)
parent = None
for l in b2:
    parent = l if l["level"] == 2 else parent
    if l["level"] == 3 and not all(parent and any(a <= lo <= hi <= b for a, b in parent["ranges"])
                                   for lo, hi in l["ranges"]):
        err(f"{l['where']}: account line outside the range of its group line")
for l in det:
    for lo, hi in l["ranges"]:
        if any(hpl.get(m) is not None and hpl[m] != (l["sign"] == "-") for m in range(lo, hi + 1)):
            err(f"{l['where']}: sign differs from the chart")
        if plr[0] <= lo <= plr[1]:
            err(f"{l['where']}: a second line would take the profit-or-loss mark")

# ---- GELIR*.TXT: 1-5 code, 6-40 name, 42, 44-49, 51-56, 58 kind, 60 level, 62 sign, 64-143 20 x 4
def gelir(name):
    out = []
    for i, ln in lines_of(name, 143):
        w = f"{name}:{i}"
        code = col(ln, 1, 5)
        g = [col(ln, 64 + 4 * k, 67 + 4 * k) for k in range(20)]
        c = [num(x[:3], w) for x in g]
        l = dict(code=code.strip(), kind=col(ln, 58, 58), level=num(col(ln, 60, 60), w),
                 sign=col(ln, 62, 62), name=col(ln, 6, 40), f=c, where=w)
        if not (code[:3].isdigit() and code[3:] == "  ") or l["kind"] not in "ETH" or l["sign"] not in "+-" \
                or not l["name"].strip() or any(x[3:] not in ("+", "-", " ") for x in g):
            err(f"{w}: bad code, kind, sign, name or side letters")
        l["ranges"] = [(c[2 * k], c[2 * k + 1]) for k in range(10) if c[2 * k] > 0 and c[2 * k + 1] > 0] \
            if l["kind"] == "E" else []
        if ("KAR VEYA ZARAR" in l["name"] or "KARI VEYA ZARARI" in l["name"]) and l["kind"] != "T":
            err(f"{w}: profit-or-loss wording only on total lines")
        out.append(l)
    codes = [l["code"] for l in out]
    if not codes or codes[0] != "001" or codes != sorted(set(codes)):
        err(f"{name}: codes must start at 001 and rise")
    for n, l in enumerate(out):
        if l["kind"] == "T" and any(r and "%03d" % r not in codes[:n] for r in l["f"]):
            err(f"{l['where']}: total refers to a line not above it")
        for lo, hi in l["ranges"]:
            if any(hpl.get(m) is not None and hpl[m] != (l["sign"] == "-") for m in range(lo, hi + 1)):
                err(f"{l['where']}: line sign differs from the chart")
    income = [m for m in hpl if 600 <= m <= 699 and m not in (690, 692, 697, 698)]
    exactly_once(name, "level-1", income, ranges_of([l for l in out if l["level"] == 1]))
    return out, income

g1, _ = gelir("GELIR1.TXT")
g2, inc = gelir("GELIR2.TXT")
exactly_once("GELIR2.TXT", "level-2", inc, ranges_of([l for l in g2 if l["level"] == 2]))
if any(l["level"] != 1 for l in g1):
    err("GELIR1.TXT: the summary layout has level-1 lines only")

for e in errors:
    print(e)
print("FAILED" if errors else "OK", f"({len(hpl)} ledger accounts, {len(b1)}/{len(b2)} balance-sheet lines,"
      f" {len(g1)}/{len(g2)} income lines)")
sys.exit(1 if errors else 0)
