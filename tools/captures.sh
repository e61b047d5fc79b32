#!/usr/bin/env bash
# Captures every screen a change to drawing code must leave alone, so two builds can be
# compared byte for byte:
#   tools/captures.sh BUILD_A/bin/quillo14 /tmp/a
#   tools/captures.sh BUILD_B/bin/quillo14 /tmp/b
#   tools/captures.sh --compare /tmp/a /tmp/b
# On each device preset (phone, phone-16x9, tablet): the title, the game select, every game's
# tutorial card and its first screen, the title's panels (settings, credits, the social links and
# their gate, the album), and every game at its finish (the album pictures a bot's whole run
# leaves); beside them, every reward picture and the sticker game's pictures (q14_pictures, next
# to the app in the build). The randomness is seeded (QUILLO14_RANDOM_SEED), the clock is the virtual one.
set -euo pipefail

if [[ ${1:-} == --compare ]]; then
    a=$2 b=$3 same=0 differ=0
    while IFS= read -r f; do
        if cmp -s "$a/$f" "$b/$f"; then same=$((same + 1)); else
            differ=$((differ + 1)); echo "differs: $f"; fi
    done < <(cd "$a" && find . -name '*.png' | sort)
    missing=$(comm -13 <(cd "$a" && find . -name '*.png' | sort) <(cd "$b" && find . -name '*.png' | sort) | wc -l)
    echo "identical: $same  different: $differ  only in $b: $missing"
    [[ $differ -eq 0 && $missing -eq 0 ]]
    exit
fi

bin=$(realpath "$1")
out=$2
jobs=${JOBS:-4}
mkdir -p "$out"
out=$(realpath "$out")
here=$(cd "$(dirname "$0")/.." && pwd)
games=(Game0101 Game0102 Game0201 Game0202 Game0301 Game0401)
presets=(phone phone-16x9 tablet)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One scenario per game: title, select, the game's first screen (its tutorial card, for the games
# that show one) and, past the card, the game itself.
tutorial=" Game0101 Game0102 Game0401 "
for g in "${games[@]}"; do
    {
        printf '%s\n' "wait 3" "screen title.png" \
            "tap-object Title/TitleController/Canvas/CanvasTitle/ButtonStart" "wait 1.5" \
            "screen select.png" \
            "tap-object Title/TitleController/Canvas/CanvasGameSelect/ButtonGame${g#Game}" "wait 3"
        if [[ $tutorial == *" $g "* ]]; then
            printf '%s\n' "screen ${g}_tutorial.png" \
                "tap-object $g/GameController/Canvas/CanvasTutorial/ButtonOk" "wait 2"
        fi
        printf '%s\n' "screen ${g}_start.png" "quit"
    } >"$work/$g.scenario"
done
cp "$here/tests/e2e/title_panels/title_panels.scenario" "$work/panels.scenario"

runs=()
for p in "${presets[@]}"; do
    for s in "${games[@]}"; do runs+=("$p $s"); done
    runs+=("$p autoplay")  # then the panels, with the album the bot's run filled
done

run_one() {
    local preset=$1 what=$2 dir="$out/$1/$2"
    mkdir -p "$dir/data"
    local args=(--headless --fast --device "$preset" --language English)
    if [[ $what == autoplay ]]; then
        (cd "$dir" && QUILLO14_RANDOM_SEED=14 timeout 600 "$bin" "${args[@]}" \
            --data-dir data --autoplay >log.txt 2>&1)
        local panels="$out/$preset/panels"
        mkdir -p "$panels"
        cp -r "$dir/data" "$panels/data"
        # The album shows when a picture was written: the same for every run.
        find "$panels/data" -name '*.png' -exec touch -d "$(date +%F) 00:00:00" {} +
        local n f
        (cd "$panels" && QUILLO14_RANDOM_SEED=14 timeout 300 "$bin" "${args[@]}" \
            --data-dir data --script "$work/panels.scenario" >log.txt 2>&1)
        rm -rf "$panels/data" "$panels"/*.json
        # The album names its pictures by the wall clock: keep the order, drop the time.
        n=0
        while IFS= read -r f; do
            n=$((n + 1))
            # The name up to its first "-", not the folder's (an output folder may hold one).
            local name
            name=$(basename "$f")
            mv "$f" "$dir/finish$(printf %02d $n)_${name%%-*}.png"
        done < <(find "$dir/data" -name '*.png' | sort)
    else
        (cd "$dir" && QUILLO14_RANDOM_SEED=14 timeout 300 "$bin" "${args[@]}" \
            --data-dir data --script "$work/$what.scenario" >log.txt 2>&1)
    fi
    rm -rf "$dir/data" "$dir"/*.json
}
export -f run_one
export bin out work
pictures="$(dirname "$bin")/q14_pictures"
if [[ -x $pictures ]]; then
    "$pictures" --rewards "$out/rewards"
    "$pictures" "$out/stickers"
fi
printf '%s\n' "${runs[@]}" | xargs -P "$jobs" -L 1 bash -c 'run_one $0 $1'
echo "$(find "$out" -name '*.png' | wc -l) captures in $out"
