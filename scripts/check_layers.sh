#!/usr/bin/env bash
# Fails when an include climbs a layer: engine/ sees no game code, framework/ only engine/.
root=${1:-.}
cd "$root" || exit 2
bad=0
game='(framework|services|interface|state|battle|ui|progression|map|tavern|devtools)/'
if grep -rnE "#include \"$game" engine/ 2>/dev/null; then bad=1; fi
if grep -rnE '#include "(services|interface|state|battle|ui|progression|map|tavern|devtools)/' framework/ 2>/dev/null; then bad=1; fi
# Game code reaches the platform only through engine/.
if grep -rnE '#include [<"](SDL|sqlite3|curl/|btBullet|Bullet|LinearMath)' framework services interface state battle ui progression map tavern devtools app 2>/dev/null; then bad=1; fi
[ $bad -eq 0 ] && echo "layers: ok"
exit $bad
