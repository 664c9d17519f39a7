#!/usr/bin/env python3
"""Writes the world map's 121 cities and the defence set-ups they are fought with.

Run it from anywhere (it writes relative to the repository) after editing it; never edit
the files it writes by hand.

data/Map/WorldMap.json, the 121 cities in city-number order:
  - city 0 is the Roman capital, at (8, -1), in view where the map opens; cities 1..120 stand on a jittered 12 x 10
    grid over the map's 38.8 x 21 bounds (x in [-19.4, 19.4], y in [-10.5, 10.5]), kept a
    margin of 1 inside them, none nearer the capital than 1.5, and ordered by their
    distance from the capital, so city 1 is the nearest;
  - faction: the 30 nearest cities are Italian; of the others, those north of y = 2 are
    Gallic, those south of y = -3 Carthaginian, the rest Iberian;
  - strength: 1 + the city's distance from the capital scaled to 1..120, so strength
    grows with distance (several cities may share one); city 1, the first tour's
    guided conquest, has strength 1 whatever its distance;
  - neighbours: each city is joined to its three nearest, both ways; a city left with
    more than five drops its longest links (never below two on either side); components
    are then joined by their closest pair, so every city is reachable from the capital.
    Every list ends with 2 to 5 cities and the lists are symmetric.
The generator is seeded, so running it again writes the same files.

data/Cities/City_NNN.json, one defence set-up for every strength that some city has
(NNN: the strength written with three digits). Walls, towers, catapults, archers and
soldiers grow with the strength; the rebels of a colony defence come in three armies of
18 formation slots, by the colony's stars (0, 1, 2). Strength 1 is the first tour's town
(city 1): a low gate, no towers, catapults or wall archers and one defender, so the lone
cohort of a new player takes it.
"""
import json
import math
import os
import random

REPO = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
MAP = os.path.join(REPO, 'data', 'Map', 'WorldMap.json')
CITIES = os.path.join(REPO, 'data', 'Cities')
TERRAINS = ['Beach', 'GreenRiver', 'PlainsGreen', 'MountainSnow', 'Mountain', 'Rocky', 'Cascade']
UNITS = ['Spear', 'Archer', 'Sword', 'Mounted']
HALF_W, HALF_H, MARGIN = 19.4, 10.5, 1.0
CAPITAL = (8.0, -1.0)
MIN_LINKS, MAX_LINKS, NEAREST = 2, 5, 3
CLEAR = 1.5


def place(rng):
    cols, rows = 12, 10
    w = (2 * (HALF_W - MARGIN)) / cols
    h = (2 * (HALF_H - MARGIN)) / rows
    points = []
    for r in range(rows):
        for c in range(cols):
            x = -HALF_W + MARGIN + (c + 0.5) * w + rng.uniform(-0.3, 0.3) * w
            y = -HALF_H + MARGIN + (r + 0.5) * h + rng.uniform(-0.3, 0.3) * h
            # No city stands on the capital: one too near is pushed out to CLEAR.
            d = math.dist((x, y), CAPITAL)
            if d < CLEAR:
                k = CLEAR / d if d > 0 else 0
                x, y = (CAPITAL[0] + (x - CAPITAL[0]) * k, CAPITAL[1] + (y - CAPITAL[1]) * k) if d > 0 else (CAPITAL[0] + CLEAR, CAPITAL[1])
            points.append((round(x, 2), round(y, 2)))
    points.sort(key=lambda p: (math.dist(p, CAPITAL), p))
    return [CAPITAL] + points


def link(points):
    n = len(points)
    d = lambda a, b: math.dist(points[a], points[b])
    links = [set() for _ in range(n)]
    for a in range(n):
        for b in sorted((b for b in range(n) if b != a), key=lambda b: (d(a, b), b))[:NEAREST]:
            links[a].add(b)
            links[b].add(a)
    for a in range(n):
        for b in sorted(links[a], key=lambda b: (-d(a, b), b)):
            if len(links[a]) <= MAX_LINKS:
                break
            if len(links[b]) > MIN_LINKS:
                links[a].discard(b)
                links[b].discard(a)
    while True:
        seen, todo = {0}, [0]
        while todo:
            for b in links[todo.pop()]:
                if b not in seen:
                    seen.add(b)
                    todo.append(b)
        if len(seen) == n:
            break
        a, b = min(((a, b) for a in seen for b in range(n) if b not in seen
                    and len(links[a]) < MAX_LINKS and len(links[b]) < MAX_LINKS), key=lambda p: (d(*p), p))
        links[a].add(b)
        links[b].add(a)
    for a in range(n):
        assert MIN_LINKS <= len(links[a]) <= MAX_LINKS, (a, links[a])
    return [sorted(s) for s in links]


def faction(index, point):
    if index == 0:
        return 'Roman'
    if index <= 30:
        return 'Italian'
    if point[1] > 2:
        return 'Gallic'
    if point[1] < -3:
        return 'Carthaginian'
    return 'Iberian'


def tour_town():
    """City 1, taken in the first tour by a new player's one cohort of two or three."""
    return {
        'terrain': 'GreenRiver', 'wallLvl': 0, 'wallSkin': 0,
        'towerLvl': 1, 'towerAmmoBigLvl': 1, 'towerAmmoSmallLvl': 1, 'towerAmmo': [],
        'catapultLvl': 1, 'catapultAmmoBigLvl': 1, 'catapultAmmoSmallLvl': 1, 'catapultAmmo': [],
        'areArchersSecondLevel': False, 'archersAmount': 0, 'archersLvl': 0,
        'allSoldiersStrengthIndex': 1,
        'preSoldiers': [{'unit': 'Sword', 'soldiers': 1, 'secondLevel': False}],
        'areSoldiersSecondLevel': False, 'soldiersPerCohort': 1, 'soldiersSpawnTime': 0.1,
        'colony': [{
            'strengthIndex': [1, 4, 8][stars],
            'army': [{'unit': 'Siege' if (stars == 2 and slot == 12) else UNITS[(slot + stars) % 4],
                      'soldiers': 1 + stars, 'secondLevel': False} for slot in range(18)],
        } for stars in range(3)],
    }


def defence(s):
    """The set-up of a city of strength s (1..120)."""
    if s == 1:
        return tour_town()
    p = (s - 1) / 119.0
    towers = 1 + int(p * 5)
    catapults = 0 if p < 0.3 else (1 if p < 0.7 else 2)
    archers = 4 + int(p * 16)
    pre = 3 + int(p * 6)
    return {
        'terrain': TERRAINS[s % 7],
        'wallLvl': 5 + int(s * 1.5),
        'wallSkin': min(3, int(p * 4)),
        'towerLvl': 1 + s // 4,
        'towerAmmoBigLvl': 1 + s // 8,
        'towerAmmoSmallLvl': 1 + s // 10,
        'towerAmmo': ['Big' if i % 2 == 0 else 'Small' for i in range(towers)],
        'catapultLvl': 1 + s // 6,
        'catapultAmmoBigLvl': 1 + s // 9,
        'catapultAmmoSmallLvl': 1 + s // 12,
        'catapultAmmo': ['Big' if i == 0 else 'Small' for i in range(catapults)],
        'areArchersSecondLevel': p > 0.5,
        'archersAmount': archers,
        'archersLvl': archers + int(p * 20),
        'allSoldiersStrengthIndex': s * 8,
        'preSoldiers': [{'unit': UNITS[i % 4], 'soldiers': 3 + (s + i) % 6, 'secondLevel': p > 0.6 and i % 2 == 0}
                        for i in range(pre)],
        'areSoldiersSecondLevel': p > 0.5,
        'soldiersPerCohort': 3 + int(p * 5),
        'soldiersSpawnTime': round(0.8 + 0.4 * p, 3),
        # The rebels of a colony defence by the colony's stars (0, 1, 2).
        'colony': [{
            'strengthIndex': s * 8 + stars * 10,
            'army': [{'unit': 'Siege' if (stars == 2 and slot == 12) else UNITS[(slot + stars) % 4],
                      'soldiers': 2 + stars * 2 + int(p * 2),
                      'secondLevel': stars >= 1 and slot % 3 == 0} for slot in range(18)],
        } for stars in range(3)],
    }


def main():
    rng = random.Random(121)
    points = place(rng)
    links = link(points)
    far = max(math.dist(p, CAPITAL) for p in points)
    cities = []
    for i, p in enumerate(points):
        strength = 0 if i == 0 else 1 + int(round(math.dist(p, CAPITAL) / far * 119))
        if i == 1:
            strength = 1
        cities.append({'x': p[0], 'y': p[1], 'faction': faction(i, p), 'strength': strength,
                       'neighbours': links[i]})
    os.makedirs(os.path.dirname(MAP), exist_ok=True)
    with open(MAP, 'w') as f:
        json.dump({'cities': cities}, f, indent=1)
        f.write('\n')
    os.makedirs(CITIES, exist_ok=True)
    for name in os.listdir(CITIES):
        if name.startswith('City_') and name.endswith('.json'):
            os.remove(os.path.join(CITIES, name))
    for s in sorted({c['strength'] for c in cities if c['strength'] > 0}):
        with open(os.path.join(CITIES, 'City_%03d.json' % s), 'w') as f:
            json.dump(defence(s), f, indent=1)
            f.write('\n')


if __name__ == '__main__':
    main()
