#!/usr/bin/env python3
"""Writes the 120 enemy cities of the world map under data/Cities/ (City_1 .. City_120).

Cities 1-30 are Italian, 31-60 Gallic, 61-90 Iberian, 91-120 Carthaginian; within a
faction the defences grow with the city number. Strength indexes are the wave numbers
whose soldier statistics the city's soldiers take. Edit this script and run it again
(from the repository root) rather than the files.
"""
import json, os

ROOT = os.path.join(os.path.dirname(__file__), '..', 'data', 'Cities')
FACTIONS = ['Italian', 'Gallic', 'Iberian', 'Carthaginian']
TERRAINS = ['Beach', 'GreenRiver', 'PlainsGreen', 'MountainSnow', 'Mountain', 'Rocky', 'Cascade']
UNITS = ['Spear', 'Archer', 'Sword', 'Mounted']

os.makedirs(ROOT, exist_ok=True)
for c in range(1, 121):
    t = (c - 1) // 30
    p = ((c - 1) % 30) / 29.0
    towers = 1 + int(p * 5)
    catapults = 0 if p < 0.3 else (1 if p < 0.7 else 2)
    archers = 4 + int(p * 16)
    pre = 3 + int(p * 6)
    city = {
        'levelIndex': c,
        'terrain': TERRAINS[c % 7],
        'faction': FACTIONS[t],
        'wallLvl': 5 + int(c * 1.5),
        'wallSkin': min(3, int(p * 4)),
        'towerLvl': 1 + c // 4,
        'towerAmmoBigLvl': 1 + c // 8,
        'towerAmmoSmallLvl': 1 + c // 10,
        'towerAmmo': ['Big' if i % 2 == 0 else 'Small' for i in range(towers)],
        'catapultLvl': 1 + c // 6,
        'catapultAmmoBigLvl': 1 + c // 9,
        'catapultAmmoSmallLvl': 1 + c // 12,
        'catapultAmmo': ['Big' if i == 0 else 'Small' for i in range(catapults)],
        'areArchersSecondLevel': p > 0.5,
        'archersAmount': archers,
        'archersLvl': archers + int(p * 20),
        'allSoldiersStrengthIndex': c * 8,
        'preSoldiers': [{'unit': UNITS[i % 4], 'soldiers': 3 + (c + i) % 6, 'secondLevel': p > 0.6 and i % 2 == 0}
                        for i in range(pre)],
        'areSoldiersSecondLevel': p > 0.5,
        'soldiersPerCohort': 3 + int(p * 5),
        'soldiersSpawnTime': round(0.8 + 0.4 * p, 3),
        # The rebels of a colony defence by the colony's stars (0, 1, 2).
        'colony': [{
            'strengthIndex': c * 8 + stars * 10,
            'army': [{'unit': 'Siege' if (stars == 2 and s == 12) else UNITS[(s + stars) % 4],
                      'soldiers': 2 + stars * 2 + int(p * 2),
                      'secondLevel': stars >= 1 and s % 3 == 0} for s in range(18)],
        } for stars in range(3)],
    }
    with open(os.path.join(ROOT, 'City_%d.json' % c), 'w') as f:
        json.dump(city, f, indent=1)
        f.write('\n')
