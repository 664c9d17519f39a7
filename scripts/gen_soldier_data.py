#!/usr/bin/env python3
"""Writes the cohort, hero and cohort-template data files under data/.

The numbers are design values: speeds in units per second, reloads in seconds. Edit
this script and run it again (from the repository root) rather than the files, so the
families stay consistent.
"""
import json, os

ROOT = os.path.join(os.path.dirname(__file__), '..', 'data')

def write(rel, obj):
    path = os.path.join(ROOT, rel + '.json')
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w') as f:
        json.dump(obj, f, indent=2)
        f.write('\n')

# kind: (file part, type, subtype, mounted, base speed, reload, javelins, animation set)
KINDS = {
    'Ranged':  ('Cohort_Ranged_',  'Ranged', 'Javaline', False, 1.6, 2.5, 10, 'Animations/Soldier_Ranged'),
    'Spear':   ('Cohort_Spear_',   'Mixed',  'Spear',    False, 1.5, 3.0, 1,  'Animations/Soldier_Melee'),
    'Melee':   ('Cohort_Melee_',   'Mixed',  'None',     False, 1.5, 3.0, 2,  'Animations/Soldier_Melee'),
    'Mounted': ('Cohort_Mounted_', 'Mixed',  'Mounted',  True,  3.2, 3.5, 1,  'Animations/Soldier_Mounted'),
}
HORSES = ['Animations/Horse']

# Player tiers: one file per technology tier of each family.
ROMAN_TIERS = {'Ranged': 5, 'Spear': 7, 'Melee': 10, 'Mounted': 4}
ENEMIES = {'Italian': 1.0, 'Gallic': 1.05, 'Iberian': 1.08, 'Carthaginian': 1.1}

def cohort(faction, kind, level, speed_factor):
    part, ctype, sub, mounted, speed, reload, jav, anim = KINDS[kind]
    d = {
        'faction': faction,
        'type': ctype,
        'subtype': sub,
        'isMounted': mounted,
        'movementSpeed': round(speed * speed_factor * (1 + 0.02 * level), 3),
        'javalineReloadSpeed': round(reload * (1 - 0.03 * min(level, 5)), 3),
        'javalineAmount': jav,
        'javelineOverride': 'Projectiles/Javaline_' + faction,
        'soldierAnimatorController': anim,
    }
    if mounted:
        d['horseAnimatorController'] = HORSES
    return part + str(level), d

for kind, tiers in ROMAN_TIERS.items():
    for level in range(tiers):
        name, d = cohort('Roman', kind, level, 1.0)
        write('Soldiers/CohortData/Roman/' + name, d)
# Roman siege engines: one per siege technology tier.
for level in range(4):
    write('Soldiers/CohortData/Roman/' + str(level), {
        'faction': 'Roman', 'type': 'Siege', 'subtype': 'None', 'isMounted': False,
        'movementSpeed': 0.8 + 0.05 * level, 'javalineReloadSpeed': 5.0, 'javalineAmount': 0,
        'soldierAnimatorController': 'Animations/Siege'})

for faction, factor in ENEMIES.items():
    for kind in KINDS:
        for level in (0, 1):
            name, d = cohort(faction, kind, level, factor)
            write('Soldiers/CohortData/%s/%s' % (faction, name), d)
    # Siege entries by level: battering rams (the boss of an army wave is level
    # faction - 1; a colony's ram is its difficulty + 1). The Carthaginians' levels 0
    # and 1 are their war elephants, which share these paths.
    for level in range(4):
        if faction == 'Carthaginian' and level <= 1:
            d = {'faction': faction, 'type': 'Siege', 'subtype': 'Mounted', 'isMounted': False,
                 'movementSpeed': 1.2 + 0.1 * level, 'javalineReloadSpeed': 4.0, 'javalineAmount': 0,
                 'soldierAnimatorController': 'Animations/Elephant'}
        else:
            d = {'faction': faction, 'type': 'Siege', 'subtype': 'None', 'isMounted': False,
                 'movementSpeed': 0.8 + 0.05 * level, 'javalineReloadSpeed': 5.0, 'javalineAmount': 0,
                 'soldierAnimatorController': 'Animations/Siege'}
        write('Soldiers/CohortData/%s/%d' % (faction, level), d)

# Heroes: (type, escort unit type, ranged, hp, atk, ratk, def, price, aura rgba, ring rgba)
HEROES = [
    ('RomanCommander', 'Sword', False, 520, 42, 0, 18, 0, [1.0, 0.85, 0.3, 1], [1.0, 0.7, 0.1, 1]),
    ('Gladiator', 'Sword', False, 600, 48, 0, 14, 250, [0.9, 0.3, 0.2, 1], [0.8, 0.2, 0.1, 1]),
    ('Arcani', 'Archer', True, 380, 20, 36, 8, 300, [0.3, 0.9, 0.4, 1], [0.2, 0.7, 0.3, 1]),
    ('BarbarianCommander', 'Mounted', False, 560, 46, 0, 16, 350, [0.6, 0.4, 0.9, 1], [0.5, 0.3, 0.8, 1]),
    ('Gladiatrix', 'Spear', False, 480, 44, 0, 12, 400, [0.9, 0.4, 0.7, 1], [0.8, 0.3, 0.6, 1]),
    ('Vesta', 'Archer', True, 360, 18, 40, 8, 450, [0.4, 0.7, 1.0, 1], [0.3, 0.5, 0.9, 1]),
    ('Ripper', 'Sword', False, 640, 52, 0, 20, 500, [0.5, 0.1, 0.1, 1], [0.3, 0.0, 0.0, 1]),
]
files = []
for i, (name, unit, ranged, hp, atk, ratk, de, price, aura, ring) in enumerate(HEROES):
    template = 'Hero_' + name
    write('Heroes/' + name, {
        'heroType': name, 'cohortType': unit, 'faction': 'Roman',
        'baseHealthPoints': hp, 'baseAttack': atk, 'baseRangedAttack': ratk, 'baseDefence': de,
        'rangedHero': ranged, 'pucharseable': i != 0, 'purchasePrice': price,
        'keyHeroName': 'HEROES/name_' + name.lower(),
        'keyHeroPowerDescription': 'HEROES/power_' + name.lower(),
        'keyHeroPowerValues': [],
        'templateName': template,
        'animator': 'Animations/Hero',
        'heroPortrait': 'Portraits/' + name,
    })
    files.append('Heroes/' + name)
    _, ctype, sub, mounted, speed, reload, jav, _ = KINDS[{'Sword': 'Melee', 'Archer': 'Ranged'}.get(unit, unit)]
    d = {'faction': 'Roman', 'type': ctype, 'subtype': sub, 'heroeType': name, 'isMounted': mounted,
         'isHero': True, 'movementSpeed': speed, 'javalineReloadSpeed': reload * 0.8, 'javalineAmount': jav,
         'javelineOverride': 'Projectiles/Javaline_Roman',
         'soldierAnimatorController': 'Animations/Hero',
         'heroAuraColor': aura, 'heroAuraRingColor': ring}
    if mounted:
        d['horseAnimatorController'] = HORSES[:1]
    write('Soldiers/CohortData/Roman/' + template, d)
write('Heroes/ConfigHeroesData', {'heroes': files})

# Cohort templates: the values nothing sets at run time.
def template(slots, mounted=False, riders=0, auras=0, body=(0.6, 1.7, 0.6), capsule=(0.3, 1.7),
             receiver=(0.8, 1.9, 0.8), safe=4.0, search=14.0, javrange=12.0, error=0.5, destroy=3.0):
    return {'slots': slots, 'mounted': mounted, 'riders': riders, 'auras': auras,
            'safeDistance': safe, 'findTargetDistance': search, 'javalineRange': javrange,
            'precisionRadiusError': error, 'destroyTime': destroy,
            'bodySize': list(body), 'capsuleRadius': capsule[0], 'capsuleHeight': capsule[1],
            'arrowReceiverSize': list(receiver),
            'sfxAttackMelee': ['Sounds/Battle/SwordHit_0', 'Sounds/Battle/SwordHit_1'],
            'sfxAttackRanged': ['Sounds/Battle/Throw_0'],
            'sfxDie': ['Sounds/Battle/Die_0', 'Sounds/Battle/Die_1']}

write('Soldiers/Templates/BaseGroundCohort', template(8))
write('Soldiers/Templates/BaseMountedCohort', template(8, mounted=True, body=(0.8, 2.2, 1.6), capsule=(0.45, 2.2),
                                                          receiver=(1.0, 2.4, 1.8)))
write('Soldiers/Templates/BaseGroundHero', template(1, auras=2, destroy=4.0))
write('Soldiers/Templates/BaseMountedHero', template(1, mounted=True, auras=2, body=(0.8, 2.2, 1.6),
                                                        capsule=(0.45, 2.2), receiver=(1.0, 2.4, 1.8), destroy=4.0))
for level in range(2):
    write('Soldiers/Templates/WarElephant_%d' % level,
          template(1, riders=2, body=(2.4, 3.2, 1.6), capsule=(1.0, 3.2), receiver=(2.6, 3.4, 1.8), search=16.0,
                   destroy=5.0))
for level in range(4):
    write('Soldiers/Templates/BatteringRam_%d' % level,
          template(1, body=(3.0, 2.0, 1.6), capsule=(0.9, 2.0), receiver=(3.2, 2.2, 1.8), search=6.0, destroy=4.0))
