#!/usr/bin/env python3
"""Writes the archery mini-game's data under data/Challenge/.

WaveConfig/ChallengeWaveConfig_<day>.json, day 0..14 (three weeks of five days):
  - the faction turns with the day (Italian, Gallic, Iberian, Carthaginian, ...);
  - the difficulty (health and shield factor) grows by 0.05 a day, from 1.0 to 1.7;
  - the wave grows from 5 enemies to 14; shielded soldiers join from day 2, horsemen
    from day 3, a siege engine from day 5 (two in the last week);
  - the share of advanced enemies is 0 in week 1, 30 % in week 2, 60 % in week 3;
  - spawn times (percent of the 60 s clock) are spread evenly over the first 85 %.
SoldierData/<Faction>/<Basic|Advanced>/<Type>.json: health, shield, speed and critical
points by kind; advanced kinds have half again the health and walk 10 % faster; the
Gauls are quicker, the Iberian horse faster still, the Carthaginians tougher.
Run from the repository root; the output is deterministic.
"""
import json
import os

FACTIONS = ["Italian", "Gallic", "Iberian", "Carthaginian"]
FOLDERS = {"Italian": "Italian", "Gallic": "Gaul", "Iberian": "Iberian", "Carthaginian": "Carthaginian"}
BASE = {
    "Soldier": dict(maxHealth=1.0, speed=1.0),
    "ShieldedSoldier": dict(maxHealth=1.0, shieldMaxHealth=1.0, speed=0.9, shieldSpeedModifier=0.8, shieldSize=[0.2, 1.2]),
    "Mounted": dict(maxHealth=1.5, speed=1.6),
    "Siege": dict(maxHealth=4.0, speed=0.5, criticalPoints=3),
}


def enemy_data(faction, level, kind):
    d = dict(BASE[kind])
    if level == "Advanced":
        d["maxHealth"] = d["maxHealth"] * 1.5
        if "shieldMaxHealth" in d:
            d["shieldMaxHealth"] = d["shieldMaxHealth"] * 1.5
        if kind == "Siege":
            d["criticalPoints"] = 4
        d["speed"] = round(d["speed"] * 1.1, 3)
    if faction == "Gallic":
        d["speed"] = round(d["speed"] * 1.1, 3)
    if faction == "Iberian" and kind == "Mounted":
        d["speed"] = round(d["speed"] * 1.15, 3)
    if faction == "Carthaginian":
        d["maxHealth"] = round(d["maxHealth"] * 1.25, 3)
    return d


def wave(day):
    week = day // 5
    count = 5 + (2 * day) // 3
    kinds = ["Soldier"] * count
    if day >= 2:
        for i in range(1, count, 3):
            kinds[i] = "SoldierShield"
    if day >= 3:
        for i in range(2, count, 4):
            kinds[i] = "Mounted"
    if day >= 5:
        kinds[count - 1] = "Siege"
    if week == 2:
        kinds[count // 2] = "Siege"
    advanced_share = [0.0, 0.3, 0.6][week]
    enemies = []
    for i, kind in enumerate(kinds):
        advanced = (i * 7 % 10) / 10.0 < advanced_share
        enemies.append({"position": round(85.0 * i / max(count - 1, 1), 2),
                        "level": "Advanced" if advanced else "Basic", "type": kind})
    return {"duration": 60, "faction": FACTIONS[day % 4], "dificulty": round(1.0 + 0.05 * day, 2), "enemies": enemies}


def write(path, value):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(value, f, indent=2)
        f.write("\n")


def main():
    root = os.path.join("data", "Challenge")
    for day in range(15):
        write(os.path.join(root, "WaveConfig", "ChallengeWaveConfig_%d.json" % day), wave(day))
    for faction in FACTIONS:
        for level in ("Basic", "Advanced"):
            for kind in BASE:
                write(os.path.join(root, "SoldierData", FOLDERS[faction], level, kind + ".json"),
                      enemy_data(faction, level, kind))


if __name__ == "__main__":
    main()
