#!/usr/bin/env bash
# Fails when an include climbs a layer. The folders build on each other in this order:
#   engine, framework, services, state, interface, then the subsystems lowest first
#   (battle progression tavern map ui devtools), game, app.
# Each may include only the folders before it, with one exception: the hubs that every
# subsystem is made to call (listed in docs/ARCHITECTURE.md, and below).
root=${1:-.}
cd "$root" || exit 2
bad=0

# The hubs that code below game/ may include by name. MainController holds the outcome
# entry points every subsystem reports to; the display's UIController is the hub the battle
# and the windows refresh; the first-time tutorial's TutorialController is the tour every
# subsystem moves on.
hubs='game/MainController\.h|ui/UIController\.h|tavern/TutorialController\.h'

climbs() {  # climbs <folder> <regex of folders it must not include>
  local folder=$1 forbidden=$2
  [ -d "$folder" ] || return 0
  local hits
  hits=$(grep -rnE "#include \"($forbidden)/" "$folder" 2>/dev/null | grep -vE "#include \"($hubs)\"")
  if [ -n "$hits" ]; then echo "$hits"; bad=1; fi
}

subsystems='battle|progression|tavern|map|ui|devtools'
# engine/ sees no game code at all, not even the hubs.
if grep -rnE '#include "(framework|services|state|interface|battle|ui|progression|map|tavern|devtools|game)/' engine/ 2>/dev/null; then bad=1; fi
if grep -rnE '#include "(services|state|interface|battle|ui|progression|map|tavern|devtools|game)/' framework/ 2>/dev/null; then bad=1; fi
if grep -rnE '#include "(state|interface|battle|ui|progression|map|tavern|devtools|game)/' services/ 2>/dev/null; then bad=1; fi
# The player's state sits on engine/ and framework/ alone: it names no hub either.
if grep -rnE "#include \"(services|interface|$subsystems|game)/" state/ 2>/dev/null; then bad=1; fi
# The windows' base sits below every subsystem and names no hub either: what it needs of
# the flow (the current screen) comes down to it through state/.
if grep -rnE "#include \"($subsystems|game|app)/" interface/ 2>/dev/null; then bad=1; fi
# Each subsystem includes only the subsystems before it (and the hubs).
climbs battle "progression|tavern|map|ui|devtools|game"
climbs progression "tavern|map|ui|devtools|game"
climbs tavern "map|ui|devtools|game"
climbs map "ui|devtools|game"
climbs ui "devtools|game"
climbs devtools game
# Nothing below app/ includes it.
if grep -rnE '#include "app/' engine framework services state interface battle progression tavern map ui devtools game 2>/dev/null; then bad=1; fi

# The developer tools are left out of a player's build, so nothing outside them (and their
# own tests) may include them: they add themselves through engine/Plugins.
if grep -rnE '#include "devtools/' engine framework services state interface battle ui progression map tavern game app bench tests 2>/dev/null | grep -v '^tests/devtools/'; then bad=1; fi

# Game code reaches the platform only through engine/.
if grep -rnE '#include [<"](SDL|sqlite3|curl/|btBullet|Bullet|LinearMath)' framework services interface state battle ui progression map tavern devtools game app 2>/dev/null; then bad=1; fi
[ $bad -eq 0 ] && echo "layers: ok"
exit $bad
