#!/usr/bin/env bash
# Runs the checks of the real program on displays of their own (touches
# nothing, odd desktops, spoken by Orca) round after round: every row of
# them in each round, as the build's CTest names them, four side by side on
# the cores it is given, while other X servers start and stop beside them.
# Stops at the first round that fails; its X servers end with it.
#
# usage: [taskset -c 0,1] scripts/real-display-rounds.sh BUILD_DIR ROUNDS [LOG_DIR]
set -euo pipefail

build=$(realpath "$1")
rounds=$2
logs=${3:-$(mktemp -d)}
mkdir -p "$logs"
rows='^(touches_nothing|hostile_desktops|spoken_by_orca)(/|$)'

# Other X servers, started three at a time by -displayfd and ended again,
# and with the churn when it is ended.
churn() {
    local servers=()
    trap 'kill "${servers[@]}" 2> /dev/null; wait; exit 0' TERM
    while :; do
        servers=()
        for _ in 1 2 3; do
            Xvfb -displayfd 3 -nolisten tcp -screen 0 320x240x24 3> /dev/null 2> /dev/null &
            servers+=($!)
        done
        sleep "0.$((RANDOM % 5 + 1))"
        kill "${servers[@]}" 2> /dev/null || true
        wait "${servers[@]}" 2> /dev/null || true
    done
}
churn &
churner=$!
trap 'kill $churner 2> /dev/null; wait $churner 2> /dev/null || true' EXIT
# An interrupted run ends through the trap above too: Ctrl+C at once, with
# the round's tests, which get it as well; a TERM of this script alone once
# the round's CTest has ended.
trap 'exit 130' INT TERM

# Each round one CTest run, so that the long rows share every round with
# the short ones rather than running on alone at the end, as repeating each
# test in its place (--repeat) would have them.
for round in $(seq "$rounds"); do
    log="$logs/round-$round.log"
    if ! ctest --test-dir "$build" -R "$rows" --parallel 4 --stop-on-failure \
        --no-tests=error --output-on-failure > "$log" 2>&1; then
        sed -n '/The following tests FAILED/,$p' "$log" >&2
        echo "round $round failed; its log: $log" >&2
        exit 1
    fi
    echo "round $round: $(grep -o '[0-9]*% tests passed.*' "$log")"
done
echo "$rounds rounds passed, 0 failed"
